// Several seats on one database through the Firebird server: two copies of
// the program, each in its own folder whose IniFile/Server.ini names the
// server, reach the login window; and two seats in one process, each logged
// in on its own connection, see each other's customers after a re-read.
#include "anapencere.h"
#include "girispenceresi.h"
#include "grid.h"
#include "mesaj.h"
#include "musteripenceresi.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// One seat in this process: its own connection to the server's database, its
// own login and main window. The program's windows read the global data
// module, so a seat is made current before anything is done on it.
struct Koltuk
{
    std::unique_ptr<TDm> dm;
    std::unique_ptr<TAnaForm> ana;

    explicit Koltuk(const QString &veritabani) : dm(std::make_unique<TDm>())
    {
        dm->baglan(veritabani);
    }
    ~Koltuk()
    {
        sec();
        if (ana)
            ana->sessizKapat(); // closes the lists and saves the layouts as on any exit
        ana.reset();
        dm->baglantiyiKapat();
        Dm = nullptr;
    }
    void sec() { Dm = dm.get(); }

    QStringList listedekiler() const
    {
        QStringList l;
        QTableView *v = ana->MusteriGrid->view();
        const int k = ana->MusteriGrid->kolonIndeksi(QStringLiteral("CARI_ADI"));
        for (int r = 0; r < v->model()->rowCount(); ++r)
            l << v->model()->index(r, k).data().toString();
        return l;
    }
};

// A program folder for one copy of the program: the executable and an
// IniFile/Server.ini naming the server. No NVData: a copy that fell back to
// server mode would find no database and end.
bool programKlasoru(const QString &yol, const QString &sunucu, const QString &dizin)
{
    if (!QDir().mkpath(yol + QStringLiteral("IniFile")))
        return false;
    const QString program = yol + QStringLiteral("Kelvasa");
    if (!QFile::copy(QStringLiteral(KELVASA_PROGRAMI), program) ||
        !QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    QFile ini(yol + QStringLiteral("IniFile/Server.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[SERVER OPTIMIZE]\r\nClient=1\r\nIP=%1\r\nDizin=%2\r\n"
                             "VeritabaniKullanicisi=KELVASA\r\nVeritabaniSifresi=%3\r\n")
                  .arg(sunucu, dizin, TestKoltukSifresi())
                  .toUtf8());
    return true;
}

} // namespace

class TstKoltuklar : public QObject
{
    Q_OBJECT

    QString sunucu;
    std::optional<MesajBetigi> betik;

    // Logs in on the current seat through the real login window.
    bool girisYap(const QString &sifre)
    {
        TUserForm f;
        f.show();
        f.sifre()->setText(sifre);
        QTest::mouseClick(f.tamamBtn(), Qt::LeftButton);
        const bool girdi = f.result() == QDialog::Accepted && !f.isVisible();
        if (f.isVisible())
            f.kapat();
        return girdi;
    }

private slots:
    void initTestCase() { sunucu = qEnvironmentVariable("KELVASA_TEST_SERVER"); }
    void init()
    {
        if (sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        betik.emplace();
    }
    void cleanup()
    {
        Dm = nullptr;
        betik.reset();
    }

    // Two copies of the program at once, each in its own folder, both in
    // client mode on the server's database, both up to the login window.
    void ikiProgramGirisPenceresine()
    {
        TestKlasoru k;
        const QString dosya = SunucuKopyasi(k);
        QVERIFY(!dosya.isEmpty());
        const QString dizin = QFileInfo(dosya).path();

        std::unique_ptr<QProcess> programlar[2];
        for (int i = 0; i < 2; ++i) {
            const QString yol = k.yol() + QStringLiteral("koltuk%1/").arg(i + 1);
            QVERIFY(programKlasoru(yol, sunucu, dizin));
            auto &p = programlar[i];
            p = std::make_unique<QProcess>();
            p->setProgram(yol + QStringLiteral("Kelvasa"));
            p->setWorkingDirectory(yol);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("KELVASA_GIRIS_DENEMESI"), QStringLiteral("1"));
            p->setProcessEnvironment(env);
            p->start();
        }
        // Both run side by side; each is waited for with a limit and killed
        // when it does not end (a message box it could not show, a hang).
        QStringList ciktilar;
        bool hepsiBitti = true;
        for (auto &p : programlar) {
            bool bitti = p->waitForStarted(10000) && p->waitForFinished(60000);
            if (!bitti) {
                p->kill();
                p->waitForFinished(5000);
            }
            hepsiBitti = hepsiBitti && bitti;
            ciktilar << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
        }
        QVERIFY2(hepsiBitti, qPrintable(ciktilar.join(u'|')));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(programlar[i]->exitStatus(), QProcess::NormalExit);
            QCOMPARE(programlar[i]->exitCode(), 0);
            QVERIFY2(ciktilar[i].split(u'\n').contains(QStringLiteral("giris: CLIENT NERVIO")),
                     qPrintable(ciktilar[i]));
            QVERIFY2(!ciktilar[i].contains(QStringLiteral("mesaj: ")), qPrintable(ciktilar[i]));
        }
        // Neither copy created a database of its own.
        QVERIFY(!QFile::exists(k.yol() + QStringLiteral("koltuk1/NVData")));
        QVERIFY(!QFile::exists(k.yol() + QStringLiteral("koltuk2/NVData")));
    }

    // A wrong address in a seat's Server.ini: the copy ends with the
    // connection message instead of reaching the login window.
    void yanlisAdresGirisPenceresineVarmaz()
    {
        TestKlasoru k;
        const QString yol = k.yol() + QStringLiteral("koltuk/");
        // Nothing listens on this port of the loopback address.
        QVERIFY(programKlasoru(yol, QStringLiteral("127.0.0.1/3999"), k.yol() + "sunucu"));
        QProcess p;
        p.setProgram(yol + QStringLiteral("Kelvasa"));
        p.setWorkingDirectory(yol);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KELVASA_GIRIS_DENEMESI"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.start();
        QVERIFY(p.waitForStarted(10000));
        // Messages are recorded, not shown: the copy ends after the
        // connection message and never reports the login window.
        const bool bitti = p.waitForFinished(60000);
        if (!bitti) {
            p.kill();
            p.waitForFinished(5000);
        }
        QVERIFY(bitti);
        const QString cikti = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(cikti.contains(QStringLiteral("mesaj: Veritabanına Bağlanılamıyor")),
                 qPrintable(cikti));
        QVERIFY2(!cikti.contains(QStringLiteral("giris:")), qPrintable(cikti));
    }

    // Two seats log in on their own connections; a customer added through
    // the card on one is in the other's list once it reads the list again
    // ("Hepsi"), not before.
    void birininEklediginiDigeriGorur()
    {
        TestKlasoru k;
        const QString dosya = SunucuKopyasi(k);
        QVERIFY(!dosya.isEmpty());
        Koltuk a(sunucu + u':' + dosya);
        Koltuk b(sunucu + u':' + dosya);

        for (Koltuk *s : {&a, &b}) {
            s->sec();
            Dm->Oturum.BaglantiModu = QStringLiteral("CLIENT");
            QVERIFY(girisYap(QStringLiteral("PAVLIK")));
            QCOMPARE(Dm->Oturum.AktifKullanici.KullaniciAdi, QStringLiteral("NERVIO"));
            s->ana = std::make_unique<TAnaForm>(*Dm);
            s->ana->show();
            QVERIFY(QTest::qWaitForWindowExposed(s->ana.get()));
            QCOMPARE(s->ana->BaglantiLbl->text(), QStringLiteral("CLIENT"));
        }
        const QString ad = QStringLiteral("KOLTUK İKİ MÜŞTERİ");
        QVERIFY(!b.listedekiler().contains(ad));

        a.sec();
        if (!modalda<TMusForm>([&] { a.ana->MusteriKartiBtn->click(); },
                               [&](TMusForm *kart) {
                                   kart->YeniBtn->click();
                                   harfYaz(kart->CariAdiEdit, ad);
                                   kart->KaydetBtn->click();
                                   QVERIFY(!kart->KaydetBtn->isEnabled());
                                   kart->KapatBtn->click();
                               }))
            return;
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QVERIFY(a.listedekiler().contains(ad));

        // Seat B has not read the list since: the customer is not there yet.
        b.sec();
        QVERIFY(!b.listedekiler().contains(ad));
        b.ana->HepsiBtn->click();
        QVERIFY2(b.listedekiler().contains(ad), qPrintable(b.listedekiler().join(u'|')));
        QVERIFY(b.dm->CariTB->locate(QStringLiteral("CARI_ADI"), ad));
        QCOMPARE(b.dm->CariTB->asString(QStringLiteral("DURUM")), QStringLiteral("2"));
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
    }

    // A seat with a wrong password stays at the login window; the other
    // seat's login is not affected.
    void yanlisSifreYalnizOKoltukta()
    {
        TestKlasoru k;
        const QString dosya = SunucuKopyasi(k);
        QVERIFY(!dosya.isEmpty());
        Koltuk a(sunucu + u':' + dosya);
        Koltuk b(sunucu + u':' + dosya);
        a.sec();
        QVERIFY(!girisYap(QStringLiteral("pavlik")));
        QCOMPARE(Mesaj::metinler(), QStringList{QStringLiteral("Yanlış Şifre..")});
        Mesaj::temizle();
        b.sec();
        QVERIFY(girisYap(QStringLiteral("PAVLIK")));
        QVERIFY(Mesaj::metinler().isEmpty());
    }
};

QTEST_MAIN(TstKoltuklar)
#include "tst_koltuklar.moc"
