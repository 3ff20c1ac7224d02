// The main window's commands as the program wires them, over a real
// database: which open, who may open them, and what the main window reads
// again after them.
#include "anapencere.h"
#include "grid.h"
#include "komutlar.h"
#include "kullanicipenceresi.h"
#include "mesaj.h"
#include "pencereler.h"
#include "testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

namespace {

QAction *eylemBul(QMenu *menu, const QString &metin)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == metin)
            return a;
        if (a->menu())
            if (QAction *b = eylemBul(a->menu(), metin))
                return b;
    }
    return nullptr;
}

} // namespace

class TstAnaKomutlari : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;
    std::unique_ptr<TestVeritabani> db;
    // Every part's windows, as the program registers them.
    std::optional<KomutKapsami> komutlar;

    QString metin(const QString &sql) { return db->deger(sql).toString(); }
    Dataset *users() { return db->dm().UsersTb; }

private slots:
    void initTestCase() { ProgramBaglantilariniKur(); }
    void init()
    {
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
        komutlar.emplace();
        KomutlariKaydet(komutlar->tablo(), db->dm());
    }
    void cleanup()
    {
        komutlar.reset();
        db.reset();
        betik.reset();
    }

    // The main window: the three commands are wired, and one's own approval flag binds, or
    // frees, at once while the status bar keeps the values of the start.
    void anaPencereKomutlari()
    {
        TAnaForm ana;
        ana.show();
        for (QToolButton *b : {ana.FirmaBilgileriBtn, ana.ParaBirimleriBtn, ana.KullanicilarBtn})
            QVERIFY2(b->isEnabled(), qPrintable(b->text()));
        QVERIFY(eylemBul(ana.MusteriMenu, QStringLiteral("Şifre değiştir"))->isEnabled());
        QVERIFY(eylemBul(ana.MusteriMenu, QStringLiteral("Firma Bilgileri"))->isEnabled());

        // A clerk who is not an administrator never sees the window.
        Dm->Oturum.AktifKullanici.Yonetici = QStringLiteral("H");
        if (!modalsiz([&] { ana.KullanicilarBtn->click(); }))
            return;
        QCOMPARE(Mesaj::metinler(),
                 QStringList{"Kullanıcı Tanımlarını Sadece Yönetici Değiştirebilir.."});

        Mesaj::temizle();
        Dm->Oturum.AktifKullanici.Yonetici = QStringLiteral("E");
        QString baslik;
        if (!modalda<TKulTanForm>(
                [&] { eylemBul(ana.MusteriMenu, QStringLiteral("Şifre değiştir"))->trigger(); },
                [&](TKulTanForm *f) {
                    baslik = f->windowTitle();
                    f->kapat();
                }))
            return;
        QCOMPARE(baslik, QStringLiteral("Kullanıcı Tanımları"));
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    void kendiOnayBayragiHemenEtkili_data()
    {
        QTest::addColumn<QString>("kayitli"); // "" = null
        QTest::addColumn<QString>("sonra");
        QTest::newRow("boştan E") << ""
                                  << "E";
        QTest::newRow("H'den E") << "H"
                                 << "E";
        QTest::newRow("E'den H") << "E"
                                 << "H";
    }
    void kendiOnayBayragiHemenEtkili()
    {
        QFETCH(QString, kayitli);
        QFETCH(QString, sonra);
        db->sql(QStringLiteral("UPDATE USERS SET ONAY_SISTEMI = %1")
                    .arg(kayitli.isEmpty() ? QStringLiteral("NULL") : "'" + kayitli + "'"));
        db->sql(QStringLiteral("UPDATE AYAR SET ONAY_TARIHI = '2026-02-01'"));
        Dm->Oturum.AktifKullanici.OnaySistemi = kayitli;
        TAnaForm ana;
        ana.show();
        QCOMPARE(Dm->Oturum.OnayTarihi, QStringLiteral("01.02.2026"));
        const QString durum = ana.KullaniciLbl->text() + ana.OnayTarihiLbl->text();
        const bool onceKilitli = Dm->Oturum.IsDateLocked(QDate(2026, 1, 15));
        QCOMPARE(onceKilitli, kayitli == "E");

        QString kutuOnce;
        bool kapandi = false;
        if (!modalda<TKulTanForm>([&] { ana.KullanicilarBtn->click(); },
                                  [&](TKulTanForm *f) {
                                      f->KullaniciGrid->dataset()->locate("USER_ID", 1);
                                      kutuOnce = f->OnayCheck->isChecked() ? "E" : "H";
                                      f->OnayCheck->click();
                                      f->KaydetBtn->click();
                                      kapandi = f->kapat();
                                  }))
            return;
        QVERIFY(kapandi);
        QCOMPARE(kutuOnce, kayitli == "E" ? QStringLiteral("E") : QStringLiteral("H"));
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(metin("SELECT ONAY_SISTEMI FROM USERS WHERE USER_ID=1"), sonra);
        QCOMPARE(Dm->Oturum.AktifKullanici.OnaySistemi, sonra);
        QCOMPARE(Dm->Oturum.IsDateLocked(QDate(2026, 1, 15)), sonra == "E");
        QCOMPARE(Dm->Oturum.IsDateLocked(QDate(2026, 2, 2)), false);
        QCOMPARE(ana.KullaniciLbl->text() + ana.OnayTarihiLbl->text(), durum);
        QVERIFY(!users()->isOpen());
    }
};

QTEST_MAIN(TstAnaKomutlari)
#include "tst_ana_komutlari.moc"
