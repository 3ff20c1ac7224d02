// The main window with the backup windows wired as the program wires them:
// "Yedek Servisi" opens the backup window, and the automatic backup runs at
// start (the program goes on) or at exit (the program ends), showing its
// folder message once when the folder is missing.
#include "anapencere.h"
#include "komutlar.h"
#include "mesaj.h"
#include "otomatikyedekpenceresi.h"
#include "pencereler.h"
#include "testsupport.h"
#include "yedekislemi.h"
#include "yedekpenceresi.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {
// The exact text of the missing-folder message; the tests compare the recorded messages against
// it, so it must match the program's text letter for letter.
const QString kKlasorYok = QStringLiteral("Yedek Alınacak Klasör Bulunamadı.. Lütfen Yedek "
                                          "Servisinden Yolu Kontrol Ediniz..");
// The exit question that closing a visible main window asks; every close here queues an Evet
// answer before it.
const QString kCikis = QStringLiteral("Programdan Çıkmak İstediğinizden Emin misiniz ?");
} // namespace

class TstAnaYedek : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    std::unique_ptr<TAnaForm> ana;
    // Emplaced first in init and reset last in cleanup, so it is in place for everything the test
    // builds and tears down.
    std::optional<MesajBetigi> betik;
    std::optional<KomutKapsami> komutlar;

    // Builds the main window on the test database and waits until it is exposed; in start mode the
    // automatic backup window appears during this call, which is why the tests run it inside
    // modalda.
    void anaAc()
    {
        ana = std::make_unique<TAnaForm>(db->dm());
        ana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ana.get()));
    }

    // Turns the automatic backup on for every AYAR row; neZaman "0" runs it at start and "1" at
    // exit, and yol is the target folder.
    void ayarla(const QString &neZaman, const QString &yol)
    {
        db->sql(QStringLiteral("UPDATE AYAR SET OTO_YEDEK = 'E', YEDEK_NE_ZAMAN = '%1', "
                               "YEDEK_YOLU = '%2'")
                    .arg(neZaman, yol));
    }

private slots:
    // YedekSaati is pinned to 7 March 2024 09:05, so the backup's name is predictable: day 07,
    // month 03, year 2024, then hour 9 and minute 5 written unpadded give "Yedek_07_03_2024_95".
    void init()
    {
        betik.emplace();
        ProgramBaglantilariniKur();
        db = std::make_unique<TestVeritabani>();
        komutlar.emplace();
        KomutlariKaydet(komutlar->tablo(), db->dm());
        testMusterisiEkle(db->dm(), QStringLiteral("AYŞE YILMAZ"));
        YedekSaati = [] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5)); };
    }
    // A window still shown would ask the exit question on close, so Evet is queued first; the
    // resets undo init in reverse order and give YedekSaati the real clock back.
    void cleanup()
    {
        if (ana && ana->isVisible()) {
            Mesaj::cevapla(Mesaj::Cevap::Evet);
            ana->close();
        }
        ana.reset();
        komutlar.reset();
        db.reset();
        betik.reset();
        YedekSaati = [] { return QDateTime::currentDateTime(); };
    }

    void baslarkenKlasorYok()
    {
        ayarla("0", "/olmayan/klasor");
        // The automatic backup window opens while the main window is shown,
        // tells and closes itself.
        if (!modalda<TOtoYedekForm>([&] { anaAc(); }, [](TOtoYedekForm *) {}))
            return;
        // The folder message is the only one, shown once.
        QCOMPARE(Mesaj::metinler(), QStringList{kKlasorYok});
        // The program goes on: the lists are filled as usual.
        QVERIFY(ana->isVisible());
        QVERIFY(db->dm().CariTB->isOpen());
        QCOMPARE(db->dm().CariTB->recordCount(), 1);
        // Cleared so that the next comparison sees only the exit question.
        Mesaj::temizle();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        ana->close();
        QCOMPARE(Mesaj::metinler(), QStringList{kCikis});
    }

    void baslarkenYedekAlinir()
    {
        QTemporaryDir d;
        ayarla("0", d.path());
        if (!modalda<TOtoYedekForm>([&] { anaAc(); }, [](TOtoYedekForm *) {}))
            return;
        // A backup that succeeds shows no message.
        QCOMPARE(Mesaj::metinler(), QStringList{});
        // The backup, and beside it the chain's end it holds.
        QCOMPARE(QDir(d.path()).entryList({"*.fbk"}, QDir::Files),
                 QStringList{"Yedek_07_03_2024_95.fbk"});
        // The folder holds the backup and its .capa file and nothing else.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files),
                 (QStringList{"Yedek_07_03_2024_95.fbk", "Yedek_07_03_2024_95.fbk.capa"}));
        QCOMPARE(db->dm().CariTB->recordCount(), 1);
    }

    void kapanirkenKlasorYok()
    {
        // The empty path only matters at exit, so start runs without a modal window.
        ayarla("1", "");
        // Nothing at start.
        if (!modalsiz([&] { anaAc(); }))
            return;
        QCOMPARE(Mesaj::metinler(), QStringList{});
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        // Closing uses the Evet queued just before; only then does the automatic backup window
        // open.
        if (!modalda<TOtoYedekForm>([&] { ana->close(); }, [](TOtoYedekForm *) {}))
            return;
        // Once, and the program then ends.
        QCOMPARE(Mesaj::metinler(), (QStringList{kCikis, kKlasorYok}));
        // The program has ended: the window is hidden and the customer table is closed.
        QVERIFY(!ana->isVisible());
        QVERIFY(!db->dm().CariTB->isOpen());
    }

    void kapanirkenYedekAlinir()
    {
        QTemporaryDir d;
        ayarla("1", d.path());
        if (!modalsiz([&] { anaAc(); }))
            return;
        // In exit mode the start writes nothing to the folder.
        QVERIFY(QDir(d.path()).isEmpty());
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        if (!modalda<TOtoYedekForm>([&] { ana->close(); }, [](TOtoYedekForm *) {}))
            return;
        QCOMPARE(Mesaj::metinler(), QStringList{kCikis});
        QCOMPARE(QDir(d.path()).entryList({"*.fbk"}, QDir::Files),
                 QStringList{"Yedek_07_03_2024_95.fbk"});
        QCOMPARE(QDir(d.path()).entryList(QDir::Files),
                 (QStringList{"Yedek_07_03_2024_95.fbk", "Yedek_07_03_2024_95.fbk.capa"}));
        QVERIFY(!ana->isVisible());
    }

    void yedekServisi()
    {
        anaAc();
        QVERIFY(ana->YedekServisiBtn->isEnabled());
        QString acilan;
        // The handler reads the title while the modal window is open, then closes it through
        // kapat.
        if (!modalda<TYedekForm>([&] { QTest::mouseClick(ana->YedekServisiBtn, Qt::LeftButton); },
                                 [&](TYedekForm *f) {
                                     acilan = f->windowTitle();
                                     f->kapat();
                                 }))
            return;
        QCOMPARE(acilan, QStringLiteral("Yedekleme İşlemleri"));
        // After kapat no modal window is left, and the settings table is no longer open.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!db->dm().AyarTB->isOpen());
    }
};

QTEST_MAIN(TstAnaYedek)
#include "tst_ana_yedek.moc"
