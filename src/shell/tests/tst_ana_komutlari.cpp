// The main window's commands as the program wires them, over a real
// database: which open, who may open them, and what the main window reads
// again after them.
#include "anapencere.h"
#include "editors.h"
#include "ekstrepenceresi.h"
#include "gecikenpenceresi.h"
#include "geneldurumfixture.h"
#include "grid.h"
#include "komutlar.h"
#include "kullanicipenceresi.h"
#include "listefixture.h"
#include "mesaj.h"
#include "musteripenceresi.h"
#include "ozetpenceresi.h"
#include "pencereler.h"
#include "tahsilatlistesipenceresi.h"
#include "taksitanalizipenceresi.h"
#include "testsupport.h"
#include "vadelistesipenceresi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// Searches depth-first by exact text, checking each action before descending into its submenu, so
// the first match in menu order wins; returns nullptr when nothing in the menu tree matches.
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

// Each test function runs between init and cleanup, so each one starts from a fresh two-customer
// setup with the commands registered anew.
class TstAnaKomutlari : public QObject, public ListeFixture
{
    Q_OBJECT

    // Every part's windows, as the program registers them.
    std::optional<KomutKapsami> komutlar;

    // Returns the query's value as text, so a stored column can be compared with a plain string.
    QString metin(const QString &sql) { return db->deger(sql).toString(); }
    Dataset *users() { return db->dm().UsersTb; }
    // The summary's figures of |gun|, read.
    static void tarihVer(TOzetForm &form, const QDate &gun)
    {
        // The spy exists before the date is typed so that a `hazir` emitted during setText is not
        // missed; the wait is skipped when the form reports it has already computed, and times out
        // after 20 seconds.
        QSignalSpy hazir(&form, &TOzetForm::hazir);
        form.TarihEdt()->setText(gun.toString(QStringLiteral("dd.MM.yyyy")));
        if (!form.hesaplandi())
            QVERIFY(hazir.wait(20000));
        QCOMPARE(form.durum().tarih, gun);
    }

private slots:
    // Runs once for the whole class, before the first init.
    void initTestCase() { ProgramBaglantilariniKur(); }
    void init()
    {
        // The customers are set up before the command scope is built, and registration uses the
        // same dm() the windows will read.
        ikiMusteriyleKur();
        komutlar.emplace();
        KomutlariKaydet(komutlar->tablo(), db->dm());
    }
    void cleanup()
    {
        // Dropping the registrations before ortamiKapat undoes init in reverse order.
        komutlar.reset();
        ortamiKapat();
    }

    // The main window: the three commands are wired, and one's own approval flag binds, or
    // frees, at once while the status bar keeps the values of the start.
    void anaPencereKomutlari()
    {
        TAnaForm ana(dm());
        ana.show();
        // On failure the message names the button that was disabled.
        for (QToolButton *b : {ana.FirmaBilgileriBtn, ana.ParaBirimleriBtn, ana.KullanicilarBtn})
            QVERIFY2(b->isEnabled(), qPrintable(b->text()));
        QVERIFY(eylemBul(ana.MusteriMenu, QStringLiteral("Şifre değiştir"))->isEnabled());
        QVERIFY(eylemBul(ana.MusteriMenu, QStringLiteral("Firma Bilgileri"))->isEnabled());

        // A clerk who is not an administrator never sees the window.
        Dm->Oturum.AktifKullanici.Yonetici = QStringLiteral("H");
        // modalsiz runs the action expecting no modal window; a false result ends the test here.
        if (!modalsiz([&] { ana.KullanicilarBtn->click(); }))
            return;
        // The list must hold exactly this one message, not merely contain it.
        QCOMPARE(Mesaj::metinler(),
                 QStringList{"Kullanıcı Tanımlarını Sadece Yönetici Değiştirebilir.."});

        // Cleared so the final emptiness check sees only what the administrator's command
        // produced.
        Mesaj::temizle();
        Dm->Oturum.AktifKullanici.Yonetici = QStringLiteral("E");
        QString baslik;
        // modalda runs the first callback and hands the modal window of the named type to the
        // second; here the password entry opens the user definitions window.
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
        // An empty string stands for a NULL column, so the three rows cover NULL, "H" and "E" as
        // the stored value.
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
        // Empty maps to the SQL literal NULL; any other value is quoted, e.g. "H" becomes 'H'.
        db->sql(QStringLiteral("UPDATE USERS SET ONAY_SISTEMI = %1")
                    .arg(kayitli.isEmpty() ? QStringLiteral("NULL") : "'" + kayitli + "'"));
        db->sql(QStringLiteral("UPDATE AYAR SET ONAY_TARIHI = '2026-02-01'"));
        Dm->Oturum.AktifKullanici.OnaySistemi = kayitli;
        TAnaForm ana(dm());
        ana.show();
        // Building the main window leaves the ISO date from AYAR in the session as dd.MM.yyyy.
        QCOMPARE(Dm->Oturum.OnayTarihi, QStringLiteral("01.02.2026"));
        // The status labels are captured now to prove later that saving the flag does not change
        // them.
        const QString durum = ana.KullaniciLbl->text() + ana.OnayTarihiLbl->text();
        // 15 January lies before the 1 February approval date, so it is locked only while the flag
        // is "E"; both NULL and "H" leave it open.
        const bool onceKilitli = Dm->Oturum.IsDateLocked(QDate(2026, 1, 15));
        QCOMPARE(onceKilitli, kayitli == "E");

        QString kutuOnce;
        bool kapandi = false;
        if (!modalda<TKulTanForm>([&] { ana.KullanicilarBtn->click(); },
                                  [&](TKulTanForm *f) {
                                      // Selecting user 1 makes the check box show that user's
                                      // stored flag.
                                      f->KullaniciGrid->dataset()->locate("USER_ID", 1);
                                      kutuOnce = f->OnayCheck->isChecked() ? "E" : "H";
                                      // One click toggles the box, so each row's "sonra" is the
                                      // opposite of its stored value, with NULL treated as "H".
                                      f->OnayCheck->click();
                                      f->KaydetBtn->click();
                                      kapandi = f->kapat();
                                  }))
            return;
        QVERIFY(kapandi);
        // A NULL flag must show as unchecked, the same as "H".
        QCOMPARE(kutuOnce, kayitli == "E" ? QStringLiteral("E") : QStringLiteral("H"));
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        // The new flag must reach the database row, the session's user and the date lock at once,
        // without reopening the main window.
        QCOMPARE(metin("SELECT ONAY_SISTEMI FROM USERS WHERE USER_ID=1"), sonra);
        QCOMPARE(Dm->Oturum.AktifKullanici.OnaySistemi, sonra);
        QCOMPARE(Dm->Oturum.IsDateLocked(QDate(2026, 1, 15)), sonra == "E");
        // 2 February is after the approval date and stays open whatever the flag.
        QCOMPARE(Dm->Oturum.IsDateLocked(QDate(2026, 2, 2)), false);
        QCOMPARE(ana.KullaniciLbl->text() + ana.OnayTarihiLbl->text(), durum);
        // The users dataset must not be left open once the window has closed.
        QVERIFY(!users()->isOpen());
    }

    // -------------------------------------------------------- lists

    void listeKomutlari()
    {
        TAnaForm ana(dm());
        ana.show();
        // Waiting for exposure ensures the buttons act on a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        QVERIFY(ana.VadeListesiBtn->isEnabled());
        QVERIFY(ana.TahsilatListesiBtn->isEnabled());
        // The analysis button is only checked for being enabled here; its menu is exercised in
        // taksitAnalizleri.
        QVERIFY(ana.TaksitAnaliziBtn->isEnabled());
        // Each list window is dismissed with its cancel button, which must close the modal so
        // modalda returns.
        if (!modalda<TVadeLisForm>([&] { ana.VadeListesiBtn->click(); },
                                   [](TVadeLisForm *f) { f->VazgecBtn()->click(); }))
            return;
        if (!modalda<TTahLisForm>([&] { ana.TahsilatListesiBtn->click(); },
                                  [](TTahLisForm *f) { f->VazgecBtn()->click(); }))
            return;
        ana.sessizKapat();
    }

    void taksitAnalizleri()
    {
        TAnaForm ana(dm());
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        QVERIFY(ana.TaksitAnaliziBtn->isEnabled());
        // The menu may hang on the button itself or on its default action, so both places are
        // tried.
        QMenu *menu = ana.TaksitAnaliziBtn->menu();
        if (!menu && ana.TaksitAnaliziBtn->defaultAction())
            menu = ana.TaksitAnaliziBtn->defaultAction()->menu();
        QVERIFY(menu);
        QList<QAction *> eylemler = menu->actions();
        // Exactly two entries: the first opens the current customer's analysis, the second the
        // general one.
        QCOMPARE(eylemler.size(), 2);
        for (QAction *e : eylemler)
            QVERIFY(e->isEnabled());
        QString musteriAdi;
        if (!modalda<TMusTakAnaForm>([&] { eylemler.at(0)->trigger(); },
                                     [&](TMusTakAnaForm *f) {
                                         musteriAdi = f->MusteriLbl()->text();
                                         f->KapatBtn()->click();
                                     }))
            return;
        // The per-customer window must name the customer that is current in CariTB.
        QCOMPARE(musteriAdi, dm().CariTB->asString(QStringLiteral("CARI_ADI")));
        if (!modalda<TTakAnaForm>([&] { eylemler.at(1)->trigger(); },
                                  [](TTakAnaForm *f) { f->KapatBtn()->click(); }))
            return;
        // Neither analysis window may leave the shared SorQR query open.
        QVERIFY(!dm().SorQR->isOpen());
        ana.sessizKapat();
    }

    // ------------------------------------------------ statement, follow-up

    void acanKomutlar()
    {
        TAnaForm ana(dm());
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        // Making ali current is what makes the statement windows below show "ALİ ÇELİK".
        QVERIFY(dm().CariTB->locate(QStringLiteral("CARI_NO"), ali));
        QVERIFY(ana.GecikenOdemelerBtn->isEnabled());
        if (!modalda<TGecikenForm>([&] { ana.GecikenOdemelerBtn->click(); },
                                   [](TGecikenForm *f) { f->KapatBtn()->click(); }))
            return;
        // The customer menu's entry, and F8 on the list.
        QAction *menude = nullptr;
        // Only top-level actions are scanned, unlike eylemBul, and the last matching entry is
        // kept.
        for (QAction *a : ana.MusteriMenu->actions())
            if (a->text() == QStringLiteral("Cari Hesap Ekstresi"))
                menude = a;
        QVERIFY(menude);
        if (!modalda<TEkstreForm>([&] { menude->trigger(); },
                                  [](TEkstreForm *f) {
                                      QCOMPARE(f->MusteriLbl()->text(),
                                               QStringLiteral("ALİ ÇELİK"));
                                      f->KapatBtn()->click();
                                  }))
            return;
        if (!modalda<TEkstreForm>(
                [&] {
                    // Both press and release are sent to the grid's view so the F8 shortcut sees a
                    // full keystroke.
                    QTest::keyPress(ana.MusteriGrid->view(), Qt::Key_F8);
                    QTest::keyRelease(ana.MusteriGrid->view(), Qt::Key_F8);
                },
                [](TEkstreForm *f) { f->KapatBtn()->click(); }))
            return;
        // From the customer card: "Ekstre : F8".
        if (!modalda<TMusForm>([&] { ana.MusteriKartiBtn->click(); },
                               [](TMusForm *kart) {
                                   // The card's statement button must be usable while the card
                                   // itself is modal, so a second modal opens above the first.
                                   QVERIFY(kart->EkstreBtn->isVisible());
                                   QVERIFY(kart->EkstreBtn->isEnabled());
                                   if (!modalda<TEkstreForm>([&] { kart->EkstreBtn->click(); },
                                                             [](TEkstreForm *f) {
                                                                 QCOMPARE(
                                                                     f->MusteriLbl()->text(),
                                                                     QStringLiteral("ALİ ÇELİK"));
                                                                 f->KapatBtn()->click();
                                                             }))
                                       return;
                                   // The card is closed only after its statement window has
                                   // closed.
                                   kart->KapatBtn->click();
                               }))
            return;
        ana.sessizKapat();
    }

    // -------------------------------------------------------- summary

    // The summary's double click selects its customer in the main window.
    void genelDurumCiftTiklamasi()
    {
        GenelDurumVerisi veri;
        // The summary data is written before the main window is built, so the window reads it on
        // construction.
        veri.yaz(*db);
        TAnaForm ana(dm());
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        // A search filter is typed first, so the check at 287 shows that the double click clears
        // the filter.
        ana.AraEdit->setText(QStringLiteral("VEL"));
        QVERIFY(ana.GenelDurumBtn->isEnabled());
        QVERIFY(modalda<TOzetForm>(
            [&] { ana.GenelDurumBtn->click(); },
            [&](TOzetForm *f) {
                // The grid is read only after the figures for the fixture's day are computed.
                tarihVer(*f, GenelDurumVerisi::gun());
                QTableWidget *t = f->GecikenGrid();
                // Row 1 of the overdue grid is expected to hold ali's row in this data.
                const QRect r = t->visualItemRect(t->item(1, 0));
                // The press of the first click, then the second.
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
            }));
        QCOMPARE(ana.AraEdit->text(), QString());
        // The customer chosen in the summary becomes the main window's current customer.
        QCOMPARE(db->dm().CariTB->value(QStringLiteral("CARI_NO")).toInt(), veri.ali);
        // Ctrl+G opens it too; closing it without a choice leaves the customer.
        QVERIFY(modalda<TOzetForm>(
            [&] {
                // The shortcut only reaches the main window once it is active again; keys go to
                // the focused widget, or to the window if nothing has focus.
                ana.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&ana));
                QWidget *odak = QApplication::focusWidget();
                QTest::keyClick(odak ? odak : &ana, Qt::Key_G, Qt::ControlModifier);
            },
            [&](TOzetForm *f) { f->KapatBtn()->click(); }));
        // Closing without a choice keeps ali current.
        QCOMPARE(db->dm().CariTB->value(QStringLiteral("CARI_NO")).toInt(), veri.ali);
        ana.sessizKapat();
    }

    // -------------------------------------------------------- history

    // Only an administrator opens the record history.
    void kayitGecmisiniYoneticiAcar()
    {
        // The flag is set before the window is built, and the command is called directly rather
        // than through a button.
        Dm->Oturum.AktifKullanici.Yonetici = QStringLiteral("H");
        TAnaForm ana(dm());
        if (!modalsiz([&] { ana.KayitGecmisiClick(); }))
            return;
        // Checked with contains, so other messages may also be present.
        QVERIFY(Mesaj::metinler().contains(
            QStringLiteral("Kayıt Geçmişini Sadece Yönetici Görebilir..")));
        Dm->Oturum.AktifKullanici.Yonetici = QStringLiteral("E");
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(TstAnaKomutlari)
#include "tst_ana_komutlari.moc"
