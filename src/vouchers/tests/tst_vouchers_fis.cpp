// The voucher window: entries, checks, the plan grid, and the confirmation that stores the
// voucher with its notes.
#include "editors.h"
#include "fispenceresi.h"
#include "kilit.h"
#include "mesaj.h"
#include "planmodel.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>

namespace {
// Two-digit day and month, so day 5 of month 3 gives "05.03." followed by the year; it matches the
// grid's display text and is also the text fed to setData for Vade.
QString tarihMetni(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}
} // namespace

// Each test starts with a fresh message script, a fresh database and the customer ALİ VELİ
// current; the window made by ac() lives until cleanup.
class TstFis : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;

    std::unique_ptr<TestVeritabani> db;
    // Kept in a member so tests can reopen it through ac() and cleanup can destroy it before the
    // database.
    std::unique_ptr<TFisForm> form;
    // Every expected date is built relative to this one value.
    const QDate bugun = QDate::currentDate();
    int cariNo = 0;

    // Replaces any earlier window; showing it is what fills in the defaults the tests check.
    TFisForm &ac()
    {
        form = std::make_unique<TFisForm>();
        form->show();
        return *form;
    }
    // A sale that passes every check: 1000 with 100 down, 4 instalments, in TL.
    void doldur(TFisForm &f, const QString &toplam = "1000", const QString &pesinat = "100")
    {
        f.ToplamTutarEdit()->setText(toplam);
        f.PesinatEdit()->setText(pesinat);
        f.ParaBirimiCombo()->setCurrentIndex(f.ParaBirimiCombo()->findText("TL"));
        f.KefilEdit()->setText("HASAN");
        f.AciklamaEdit()->setText("BUZDOLABI");
    }
    // F2 calculates and F3 confirms; both are sent to the description field, which the form
    // handles like any other entry.
    void hesapla(TFisForm &f) { QTest::keyClick(f.AciklamaEdit(), Qt::Key_F2); }
    void onayla(TFisForm &f) { QTest::keyClick(f.AciklamaEdit(), Qt::Key_F3); }
    QVariant deger(const QString &sql) { return db->deger(sql); }
    int sayi(const QString &sql) { return deger(sql).toInt(); }
    // Turns on approval and sets the lock date; a date on the lock date is refused and the next
    // day passes, as the lock tests show.
    void kilitle(const QDate &d)
    {
        Dm->Oturum.AktifKullanici.OnaySistemi = "E";
        Dm->Oturum.OnayTarihi = tarihMetni(d);
    }
    // Reads the raw kuruş value, so comparisons do not depend on number formatting.
    qint64 kurus(int satir, int kolon)
    {
        return form->Plan()->index(satir, kolon).data(Qt::UserRole).toLongLong();
    }

private slots:
    // The customer is added, then CariTB is reopened and positioned on it, so the window opens for
    // that customer; FisTB is opened as the main window would have it.
    void init()
    {
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
        cariNo = testMusterisiEkle(db->dm(), "ALİ VELİ");
        db->dm().CariTB->close();
        db->dm().CariTB->open();
        db->dm().CariTB->locate("CARI_NO", cariNo);
        db->dm().FisTB->open();
    }
    void cleanup()
    {
        // The window goes first, so it closes while the database it uses still exists.
        form.reset();
        db.reset();
        betik.reset();
    }

    // A freshly shown window: today's dates, the first due date 30 days on, number F001 from
    // counter 1, four instalments, 10 % penalty, and no currency chosen yet.
    void showingSetsDefaults()
    {
        TFisForm &f = ac();
        QCOMPARE(f.windowTitle(), QStringLiteral("Senet Ekleme"));
        QCOMPARE(f.FisTarihiEdit()->date(), bugun);
        QCOMPARE(f.PesinatTarihiEdit()->date(), bugun);
        QCOMPARE(f.BaslamaTarihiEdit()->date(), bugun.addDays(30));
        QCOMPARE(f.FisNumarasiEdit()->text(), QStringLiteral("F001"));
        QVERIFY(f.FisNumarasiEdit()->isReadOnly());
        // As long as the columns they are written to.
        QCOMPARE(f.KefilEdit()->maxLength(), 50);
        QCOMPARE(f.AciklamaEdit()->maxLength(), 250);
        // One currency row exists in the list, but none is selected until the user picks it.
        QCOMPARE(f.ParaBirimiCombo()->currentText(), QString());
        QCOMPARE(f.ParaBirimiCombo()->count(), 1);
        QCOMPARE(f.ParaBirimiCombo()->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Para Birimi"));
        QCOMPARE(f.ToplamTutarEdit()->kurus(), 0);
        QCOMPARE(f.PesinatEdit()->kurus(), 0);
        QCOMPARE(f.TaksitSayisiEdit()->deger(), 4);
        QCOMPARE(f.GecCezEdit()->deger(), 10);
        QCOMPARE(f.AralikAyEdit()->deger(), 1);
        QCOMPARE(f.AralikGunEdit()->deger(), 0);
        QCOMPARE(f.YuvarlamaEdit()->text(), QStringLiteral("1"));
        QCOMPARE(f.KusuratCombo()->currentText(), QStringLiteral("Son Senede işle"));
        QVERIFY(!f.PlanCalculated());
        QVERIFY(db->dm().ParaTB->isOpen());
        QCOMPARE(db->dm().ParaTB->selectSql(), QStringLiteral("SELECT * FROM PARABIRIM"));
        // Nine columns, one for each Kolon value before KolonSayisi.
        QCOMPARE(f.Plan()->columnCount(), 9);
        QStringList basliklar;
        for (int k = 0; k < f.Plan()->columnCount(); ++k)
            basliklar << f.Plan()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(basliklar, QStringList({"S.No", "Vade Tar.", "Tutar", "Ödenen", "Kalan", "Taksit",
                                         "P.Birim", "Açıklama", "Senet Bazlı Özel Açıklama"}));
        // Opening and closing without a plan asks nothing and leaves the counter.
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_Escape);
        // Escape with no plan closes at once, with no question and no change to the counter.
        QVERIFY(!f.isVisible());
        QVERIFY(Mesaj::metinler().isEmpty());
        // The currency table opened for the window is closed again when it goes away.
        QVERIFY(!db->dm().ParaTB->isOpen());
        QCOMPARE(sayi("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID=1"), 1);
    }

    // Return walks the fields in this fixed order, and the guarantor field upper-cases in the
    // Turkish way.
    void enterMovesThroughTheEntriesAndKeysAreUpperCased()
    {
        TFisForm &f = ac();
        const QList<QWidget *> sira = {f.FisTarihiEdit()->lineEdit(),
                                       f.FisNumarasiEdit(),
                                       f.ParaBirimiCombo(),
                                       f.ToplamTutarEdit(),
                                       f.PesinatEdit(),
                                       f.PesinatTarihiEdit()->lineEdit(),
                                       f.BaslamaTarihiEdit()->lineEdit(),
                                       f.TaksitSayisiEdit(),
                                       f.GecCezEdit(),
                                       f.AralikAyEdit(),
                                       f.AralikGunEdit(),
                                       f.YuvarlamaEdit(),
                                       f.KusuratCombo(),
                                       f.KefilEdit(),
                                       f.AciklamaEdit()};
        f.FisTarihiEdit()->setFocus();
        // Each Return must land on the next widget in the list; for the date fields that is their
        // inner line edit.
        for (int i = 1; i < sira.size(); ++i) {
            QTest::keyClick(sira[i - 1], Qt::Key_Return);
            QCOMPARE(f.focusWidget(), sira[i]);
        }
        QTest::keyClicks(f.KefilEdit(), "ali isik");
        // A plain i becomes a dotted İ, as Turkish casing requires, so "ali isik" reads "ALİ
        // İSİK".
        QCOMPARE(f.KefilEdit()->text(), QStringLiteral("ALİ İSİK"));
    }

    // Every entry wrong at once: F2 names the first fault, and each fix uncovers the next.
    void checksComeInOrder()
    {
        // A lock five days back, so fixes that use this date trip the lock checks later in the
        // sequence.
        const QDate kilit = bugun.addDays(-5);
        kilitle(kilit);
        TFisForm &f = ac();
        doldur(f);
        // 31 February does not exist, so the voucher date is invalid from the start.
        f.FisTarihiEdit()->setText("31.02.2024");
        f.FisNumarasiEdit()->setText("");
        f.ToplamTutarEdit()->setText("0");
        f.BaslamaTarihiEdit()->setText("");
        f.PesinatTarihiEdit()->setText("1.1");
        // A count of 0 is refused, and the fix below tries 10000, which is refused in turn before
        // 4 passes.
        f.TaksitSayisiEdit()->setText("0");
        f.AralikAyEdit()->setText("0");
        f.ParaBirimiCombo()->setCurrentIndex(-1);
        // A negative rounding step is refused only after the currency check, matching the order of
        // the steps.
        f.YuvarlamaEdit()->setText("-5");

        struct Adim
        {
            QString mesaj;
            QString baslik;
            QWidget *odak; // nullptr: the focus stays where it was
            std::function<void()> duzelt;
        };
        const QString bilgi = ".:: ! ::.";
        // The steps follow the form's check order. The down-payment date set to the lock date is
        // caught right after its own check, while the voucher date and the first due date, also
        // set on or before the lock, are caught only at the end.
        const QList<Adim> adimlar = {
            {"Fiş Kayıt Tarihi Geçersiz..", bilgi, f.FisTarihiEdit()->lineEdit(),
             [&] { f.FisTarihiEdit()->setDate(kilit); }},
            {"Fiş Numarası Geçersiz..", bilgi, f.FisNumarasiEdit(),
             [&] { f.FisNumarasiEdit()->setText("F001"); }},
            {"Toplam Tutar Geçersiz..", bilgi, f.ToplamTutarEdit(),
             [&] { f.ToplamTutarEdit()->setText("1000"); }},
            {"Başlama Tarihi Geçersiz..", bilgi, f.BaslamaTarihiEdit()->lineEdit(),
             [&] { f.BaslamaTarihiEdit()->setDate(kilit.addDays(-1)); }},
            {"Peşinat Tarihi Geçersiz..", bilgi, f.PesinatTarihiEdit()->lineEdit(),
             [&] { f.PesinatTarihiEdit()->setDate(kilit); }},
            {KilitliTarihMesaji, KilitliMesajBasligi, nullptr,
             [&] { f.PesinatTarihiEdit()->setDate(bugun); }},
            {"Taksit Sayısı Geçersiz..", bilgi, f.TaksitSayisiEdit(),
             [&] { f.TaksitSayisiEdit()->setText("10000"); }},
            {"Taksit Sayısı Geçersiz..", bilgi, f.TaksitSayisiEdit(),
             [&] { f.TaksitSayisiEdit()->setText("4"); }},
            {"Taksit Aralığı Geçersiz..", bilgi, f.AralikAyEdit(),
             [&] { f.AralikAyEdit()->setText("1"); }},
            {"Para Birimi Seçilmemiş...", bilgi, f.ParaBirimiCombo(),
             [&] { f.ParaBirimiCombo()->setCurrentIndex(0); }},
            {"Küsürat Yuvarlama Geçersiz..", bilgi, f.YuvarlamaEdit(),
             [&] { f.YuvarlamaEdit()->setText("1"); }},
            // The voucher date, then the first due date.
            {KilitliTarihMesaji, KilitliMesajBasligi, nullptr,
             [&] { f.FisTarihiEdit()->setDate(kilit.addDays(1)); }},
            {KilitliTarihMesaji, KilitliMesajBasligi, nullptr,
             [&] { f.BaslamaTarihiEdit()->setDate(kilit.addDays(1)); }},
        };
        // Each round clears the messages and puts focus on the guarantor field, so the focus check
        // can tell whether the form moved it.
        for (const Adim &a : adimlar) {
            Mesaj::temizle();
            f.KefilEdit()->setFocus();
            hesapla(f);
            const auto kayitlar = Mesaj::gosterilenler();
            // Exactly one box per F2: the form stops at the first fault it finds.
            QCOMPARE(kayitlar.size(), 1);
            QCOMPARE(kayitlar[0].metin, a.mesaj);
            QCOMPARE(kayitlar[0].baslik, a.baslik);
            QCOMPARE(kayitlar[0].simge, Mesaj::Simge::Bilgi);
            // Lock messages leave the focus where it was; the others move it to the wrong field.
            QCOMPARE(f.focusWidget(), a.odak ? a.odak : static_cast<QWidget *>(f.KefilEdit()));
            QVERIFY(!f.PlanCalculated());
            // A refused calculation leaves the grid empty, because no plan existed before.
            QCOMPARE(f.Plan()->rowCount(), 0);
            a.duzelt();
        }
        Mesaj::temizle();
        hesapla(f);
        QVERIFY(Mesaj::metinler().isEmpty());
        QVERIFY(f.PlanCalculated());
        // Five rows: the down payment and four instalments.
        QCOMPARE(f.Plan()->rowCount(), 5);
    }

    void lockedDownPaymentDateRefusedWithoutDownPayment()
    {
        // The lock sits on today, the down-payment date's default value.
        kilitle(bugun);
        TFisForm &f = ac();
        // No down payment is typed, yet its date still has to pass the lock check.
        doldur(f, "1000", "");
        // The voucher date is moved past the lock, so only the down-payment date can be the one
        // refused.
        f.FisTarihiEdit()->setDate(bugun.addDays(1));
        hesapla(f);
        QCOMPARE(Mesaj::metinler(), QStringList{KilitliTarihMesaji});
        QVERIFY(!f.PlanCalculated());
        // Without the approval flag the lock does not bind.
        Dm->Oturum.AktifKullanici.OnaySistemi = "H";
        Mesaj::temizle();
        hesapla(f);
        QVERIFY(Mesaj::metinler().isEmpty());
        QVERIFY(f.PlanCalculated());
    }

    void failedCheckKeepsThePreviousPlan_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("months 0 with days 0") << "ay"
                                              << "Taksit Aralığı Geçersiz..";
        QTest::newRow("no currency") << "birim"
                                     << "Para Birimi Seçilmemiş...";
    }
    // A failing recalculation shows only its fault; the plan from before stays as it was and still
    // counts as calculated.
    void failedCheckKeepsThePreviousPlan()
    {
        QFETCH(QString, alan);
        QFETCH(QString, mesaj);
        TFisForm &f = ac();
        doldur(f);
        hesapla(f);
        QCOMPARE(f.Plan()->rowCount(), 5);
        const QVector<PlanSatiri> once = f.Plan()->satirlar();
        // Months at 0 with days already at 0 leaves no interval; index -1 clears the currency.
        if (alan == "ay")
            f.AralikAyEdit()->setText("0");
        else
            f.ParaBirimiCombo()->setCurrentIndex(-1);
        hesapla(f);
        QCOMPARE(Mesaj::metinler(), QStringList{mesaj});
        QVERIFY(f.PlanCalculated());
        QCOMPARE(f.Plan()->satirlar(), once);
    }

    // A plan in dollars says so under its sums, and a new calculation in
    // lira says lira.
    void planToplamiBirimiAdlandirir()
    {
        // Adds a second currency, so the plan can be calculated in dollars.
        db->sql("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) VALUES "
                "(GEN_ID(GEN_PARABIRIM_ID, 1), 'Amerikan Doları', 'USD')");
        TFisForm &f = ac();
        doldur(f);
        f.ParaBirimiCombo()->setCurrentIndex(f.ParaBirimiCombo()->findText("USD"));
        hesapla(f);
        QVERIFY(f.PlanCalculated());
        QCOMPARE(f.Grid()->altToplamMetni(PlanModel::SNo), QStringLiteral("Toplam"));
        // The sum is 1.000,00 because the down payment row counts toward Tutar.
        QCOMPARE(f.Grid()->altToplamMetni(PlanModel::Tutar), QStringLiteral("1.000,00"));
        QCOMPARE(f.Grid()->altToplamMetni(PlanModel::Birim), QStringLiteral("USD"));
        f.ParaBirimiCombo()->setCurrentIndex(f.ParaBirimiCombo()->findText("TL"));
        f.TaksitSayisiEdit()->setText("5");
        hesapla(f);
        // The footer follows the new plan's first row, so TL replaces USD after recalculating.
        QCOMPARE(f.Grid()->altToplamMetni(PlanModel::Birim), QStringLiteral("TL"));
        // When the variable names a path, a picture of the window at 1366×740 is saved there;
        // otherwise nothing is saved.
        const QString png = qEnvironmentVariable("KELVASA_FIS_PNG");
        if (!png.isEmpty()) {
            f.resize(1366, 740);
            f.grab().save(png);
        }
    }

    // The worked plan: (1000 − 100) / 4 = 225,00 per instalment; row 0 holds the down payment,
    // paid in full on today's date.
    void planOfTheExample()
    {
        TFisForm &f = ac();
        doldur(f);
        f.GecCezEdit()->setText("5");
        // F2 acts whatever modifier is held.
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.PlanCalculated());
        PlanModel *m = f.Plan();
        QCOMPARE(m->rowCount(), 5);
        // Instalment due dates start 30 days on and each next one comes from NextDueDate with 1
        // month and 0 days, the window's default interval.
        QDate vade = bugun.addDays(30);
        QCOMPARE(m->index(0, PlanModel::Taksit).data().toString(), QStringLiteral("Peşinat"));
        QCOMPARE(m->index(0, PlanModel::Vade).data().toString(), tarihMetni(bugun));
        QCOMPARE(m->index(0, PlanModel::Odenen).data().toString(), QStringLiteral("100,00"));
        QCOMPARE(m->index(0, PlanModel::Kalan).data().toString(), QStringLiteral("0,00"));
        for (int i = 1; i <= 4; ++i) {
            // S.No counts from 1 with the down payment, so instalment i shows i + 1.
            QCOMPARE(m->index(i, PlanModel::SNo).data().toString(), QString::number(i + 1));
            QCOMPARE(m->index(i, PlanModel::Taksit).data().toString(),
                     QStringLiteral("(%1/4)").arg(i));
            QCOMPARE(m->index(i, PlanModel::Tutar).data().toString(), QStringLiteral("225,00"));
            QCOMPARE(m->index(i, PlanModel::Vade).data(Qt::UserRole).toDate(), vade);
            vade = NextDueDate(vade, 1, 0);
            QCOMPARE(m->index(i, PlanModel::Birim).data().toString(), QStringLiteral("TL"));
            QCOMPARE(m->index(i, PlanModel::Aciklama).data().toString(),
                     QStringLiteral("BUZDOLABI"));
            // The penalty percent typed above, 5, goes onto every instalment row.
            QCOMPARE(m->satirlar()[i].gecYuzdesi, 5);
        }
        QCOMPARE(f.Grid()->altToplamMetni(PlanModel::Tutar), QStringLiteral("1.000,00"));
        QCOMPARE(f.Grid()->altToplamMetni(PlanModel::Odenen), QStringLiteral("100,00"));
        // Kalan is 900,00: the 1000 total less the 100 already paid.
        QCOMPARE(f.Grid()->altToplamMetni(PlanModel::Kalan), QStringLiteral("900,00"));
        // The sums name their currency.
        QCOMPARE(f.Grid()->altToplamMetni(PlanModel::SNo), QStringLiteral("Toplam"));
        QCOMPARE(f.Grid()->altToplamMetni(PlanModel::Birim), QStringLiteral("TL"));
        // Only due date, amount (not of the down payment) and the own remark are editable.
        for (int k = 0; k < PlanModel::KolonSayisi; ++k) {
            const bool duzenlenir =
                k == PlanModel::Vade || k == PlanModel::Tutar || k == PlanModel::OzelAciklama;
            QCOMPARE(bool(m->flags(m->index(1, k)) & Qt::ItemIsEditable), duzenlenir);
        }
        // The down-payment row's amount is locked even though Tutar is editable on instalment
        // rows.
        QVERIFY(!(m->flags(m->index(0, PlanModel::Tutar)) & Qt::ItemIsEditable));
    }

    void changesDiscardThePlanOrNot_data()
    {
        // Each row names one field and whether changing it throws the plan away.
        QTest::addColumn<QString>("alan");
        QTest::addColumn<bool>("atilir");
        QTest::newRow("voucher date") << "fisTarihi" << true;
        QTest::newRow("total") << "toplam" << true;
        QTest::newRow("down payment") << "pesinat" << true;
        QTest::newRow("down-payment date") << "pesinatTarihi" << true;
        QTest::newRow("first due date") << "baslama" << true;
        QTest::newRow("count") << "taksit" << true;
        QTest::newRow("penalty percent") << "gecCez" << true;
        QTest::newRow("days") << "gun" << true;
        QTest::newRow("rounding step") << "yuvarlama" << true;
        QTest::newRow("months") << "ay" << false;
        QTest::newRow("remainder place") << "kusurat" << false;
        QTest::newRow("currency") << "birim" << false;
        QTest::newRow("guarantor") << "kefil" << false;
        QTest::newRow("description") << "aciklama" << false;
    }
    void changesDiscardThePlanOrNot()
    {
        QFETCH(QString, alan);
        QFETCH(bool, atilir);
        // A second currency, so the currency change has something to switch to.
        db->sql("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) "
                "VALUES (GEN_ID(GEN_PARABIRIM_ID, 1), 'Dolar', 'USD')");
        TFisForm &f = ac();
        doldur(f);
        hesapla(f);
        QVERIFY(f.PlanCalculated());
        const QVector<PlanSatiri> once = f.Plan()->satirlar();
        // Typing appends a character to the text already there (for example the total becomes
        // 10000), so every change gives a value different from before.
        const QHash<QString, std::function<void()>> degistir = {
            {"fisTarihi", [&] { f.FisTarihiEdit()->setDate(bugun.addDays(-1)); }},
            {"toplam", [&] { QTest::keyClicks(f.ToplamTutarEdit(), "0"); }},
            {"pesinat", [&] { QTest::keyClicks(f.PesinatEdit(), "1"); }},
            {"pesinatTarihi", [&] { f.PesinatTarihiEdit()->setDate(bugun.addDays(1)); }},
            {"baslama", [&] { f.BaslamaTarihiEdit()->setDate(bugun.addDays(31)); }},
            {"taksit", [&] { QTest::keyClicks(f.TaksitSayisiEdit(), "2"); }},
            {"gecCez", [&] { QTest::keyClicks(f.GecCezEdit(), "2"); }},
            {"gun", [&] { QTest::keyClicks(f.AralikGunEdit(), "5"); }},
            {"yuvarlama", [&] { QTest::keyClicks(f.YuvarlamaEdit(), "0"); }},
            {"ay", [&] { QTest::keyClicks(f.AralikAyEdit(), "2"); }},
            {"kusurat", [&] { f.KusuratCombo()->setCurrentIndex(0); }},
            {"birim",
             [&] { f.ParaBirimiCombo()->setCurrentIndex(f.ParaBirimiCombo()->findText("USD")); }},
            {"kefil", [&] { QTest::keyClicks(f.KefilEdit(), "X"); }},
            {"aciklama", [&] { QTest::keyClicks(f.AciklamaEdit(), "X"); }},
        };
        // Runs the change named by the data row.
        degistir.value(alan)();
        QCOMPARE(f.PlanCalculated(), !atilir);
        if (atilir) {
            QCOMPARE(f.Plan()->rowCount(), 0);
            // A discarded plan cannot be confirmed: F3 asks for a calculation first.
            onayla(f);
            QCOMPARE(Mesaj::metinler(), QStringList{"Lütfen Önce Hesaplama Yaptırınız.."});
        } else {
            // A change that keeps the plan leaves its rows exactly as calculated.
            QCOMPARE(f.Plan()->satirlar(), once);
        }
    }

    void confirmBeforeCalculating()
    {
        TFisForm &f = ac();
        doldur(f);
        onayla(f);
        QCOMPARE(Mesaj::metinler(), QStringList{"Lütfen Önce Hesaplama Yaptırınız.."});
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
        // Nothing is written without a plan.
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 0);
    }

    void gridEditsMustAddUp()
    {
        TFisForm &f = ac();
        // No down payment and 3 instalments: 1000 / 3 with a rounding step of 1 and the remainder
        // on the last note gives 333, 333 and 334.
        doldur(f, "1000", "");
        f.TaksitSayisiEdit()->setText("3");
        hesapla(f);
        PlanModel *m = f.Plan();
        QCOMPARE(m->rowCount(), 3);
        // The last note carries the remainder: 33400 kuruş, that is 334,00.
        QCOMPARE(kurus(2, PlanModel::Tutar), 33400);
        // Raise the first by 10: the sums no longer match.
        QVERIFY(m->setData(m->index(0, PlanModel::Tutar), "343", Qt::EditRole));
        // The remaining amount follows the new amount, since nothing of it is paid yet.
        QCOMPARE(kurus(0, PlanModel::Kalan), 34300);
        // 343 + 333 + 334 = 1010, so the footer no longer shows the 1000 total.
        QCOMPARE(f.Grid()->altToplamMetni(PlanModel::Tutar), QStringLiteral("1.010,00"));
        // Text that is not money is refused and the row is left as it was.
        QVERIFY(!m->setData(m->index(1, PlanModel::Tutar), "abc", Qt::EditRole));
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        onayla(f);
        // The mismatch is reported before any question, so the queued Yes is never asked for and
        // nothing is written.
        QCOMPARE(Mesaj::metinler(),
                 QStringList{"Toplam Tutar ile Tablodaki Tutar birbirini tutmuyor..."});
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 0);
        QVERIFY(f.isVisible());
        QVERIFY(f.PlanCalculated());

        // Escape in a cell drops the typed amount and leaves the window open.
        QTableView *v0 = f.Grid()->view();
        v0->setCurrentIndex(m->index(2, PlanModel::Tutar));
        // The view's own editor is opened, as a double-click would open it.
        v0->edit(m->index(2, PlanModel::Tutar));
        auto *ed0 = qobject_cast<QLineEdit *>(v0->indexWidget(m->index(2, PlanModel::Tutar)));
        QVERIFY(ed0);
        ed0->selectAll();
        QTest::keyClicks(ed0, "1");
        // Escape goes to the cell editor and drops the typed 1; it does not reach the window, so
        // no close question is added.
        QTest::keyClick(ed0, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        QCOMPARE(kurus(2, PlanModel::Tutar), 33400);
        // Still only the mismatch message from before.
        QCOMPARE(Mesaj::metinler().size(), 1);

        // Lower the second by 10 through the grid's own editor, still open when F3 comes.
        Mesaj::temizle();
        QTableView *v = f.Grid()->view();
        const QModelIndex hucre = m->index(1, PlanModel::Tutar);
        v->setCurrentIndex(hucre);
        v->edit(hucre);
        auto *editor = qobject_cast<QLineEdit *>(v->indexWidget(hucre));
        QVERIFY(editor);
        editor->selectAll();
        // Lowering 333 to 323 brings the sum back to 343 + 323 + 334 = 1000.
        QTest::keyClicks(editor, "323,00");
        // S.No 3 is row index 2, which the database check below reads back.
        m->setData(m->index(2, PlanModel::OzelAciklama), "KAPIDA", Qt::EditRole);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        // F3 is pressed inside the open editor, and the stored amounts show that the pending
        // 323,00 was written before the sums were compared.
        QTest::keyClick(editor, Qt::Key_F3);
        QCOMPARE(Mesaj::metinler(), QStringList{"Hesaplanan Senetler Müşteriye Aktarılsın mı ?"});
        QVERIFY(!f.isVisible());
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET"), 3);
        // LIST joins the amounts in note order; each is stored with two decimals.
        QCOMPARE(deger("SELECT LIST(TUTAR, ';') FROM (SELECT TUTAR FROM SENET ORDER BY SENET_NO)")
                     .toString(),
                 QStringLiteral("343.00;323.00;334.00"));
        QCOMPARE(deger("SELECT LIST(KALAN, ';') FROM (SELECT KALAN FROM SENET ORDER BY SENET_NO)")
                     .toString(),
                 QStringLiteral("343.00;323.00;334.00"));
        QCOMPARE(deger("SELECT OZEL_ACIKLAMA FROM SENET WHERE S_NO='3'").toString(),
                 QStringLiteral("KAPIDA"));
    }

    void lockRefusesMovedDueDateAtConfirmation()
    {
        // A lock ten days back, well before any date in the calculated plan.
        const QDate kilit = bugun.addDays(-10);
        kilitle(kilit);
        TFisForm &f = ac();
        doldur(f);
        hesapla(f);
        QVERIFY(f.PlanCalculated());
        PlanModel *m = f.Plan();
        // The fourth row's due date moved onto the lock date through text, as a user would type
        // it.
        QVERIFY(m->setData(m->index(3, PlanModel::Vade), tarihMetni(kilit), Qt::EditRole));
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        onayla(f);
        const auto kayitlar = Mesaj::gosterilenler();
        // The lock is reported on its own, before the question is asked, and nothing is written.
        QCOMPARE(kayitlar.size(), 1);
        QCOMPARE(kayitlar[0].metin, KilitliTarihMesaji);
        QCOMPARE(kayitlar[0].baslik, KilitliMesajBasligi);
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 0);
        QVERIFY(f.isVisible());
        // The day after the lock date passes; the voucher ends on the last row's moved date.
        Mesaj::temizle();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        // The day after the lock date is accepted.
        QVERIFY(
            m->setData(m->index(3, PlanModel::Vade), tarihMetni(kilit.addDays(1)), Qt::EditRole));
        const QDate son = bugun.addYears(3);
        // A QDate value, so the date is taken directly without parsing text.
        QVERIFY(m->setData(m->index(4, PlanModel::Vade), son, Qt::EditRole));
        onayla(f);
        QCOMPARE(Mesaj::metinler(), QStringList{"Hesaplanan Senetler Müşteriye Aktarılsın mı ?"});
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET"), 5);
        QCOMPARE(deger("SELECT VADE_TARIHI FROM SENET WHERE S_NO='4'").toDate(), kilit.addDays(1));
        // The voucher's end date comes from the last row's due date, even after it was moved.
        QCOMPARE(deger("SELECT BITIS_TARIHI FROM FISLER").toDate(), son);
    }

    void answeringNoWritesNothing()
    {
        TFisForm &f = ac();
        doldur(f);
        hesapla(f);
        // With no answer queued the question gets No, so the window stays open with its plan.
        onayla(f); // no answer queued: No
        const auto kayitlar = Mesaj::gosterilenler();
        QCOMPARE(kayitlar.size(), 1);
        QCOMPARE(kayitlar[0].metin,
                 QStringLiteral("Hesaplanan Senetler Müşteriye Aktarılsın mı ?"));
        QCOMPARE(kayitlar[0].baslik, QStringLiteral(".:: ? ::."));
        QCOMPARE(kayitlar[0].simge, Mesaj::Simge::Soru);
        QVERIFY(f.isVisible());
        QVERIFY(f.PlanCalculated());
        QCOMPARE(f.Plan()->rowCount(), 5);
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 0);
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET"), 0);
        // The counter is unchanged, so the next window would still offer F001.
        QCOMPARE(sayi("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID=1"), 1);
    }

    void confirmationStoresVoucherAndNotes()
    {
        TFisForm &f = ac();
        doldur(f);
        f.GecCezEdit()->setText("7");
        // 120 characters: within the voucher's 250, but longer than the notes keep.
        const QString uzun = QString(120, u'Ü');
        f.AciklamaEdit()->setText(uzun);
        hesapla(f);
        QVERIFY(f.PlanCalculated());
        const QVector<PlanSatiri> plan = f.Plan()->satirlar();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        onayla(f);
        QVERIFY(!f.isVisible());
        // A confirmed window closes as accepted and clears its plan.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(!f.PlanCalculated());
        QCOMPARE(f.Plan()->rowCount(), 0);

        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 1);
        fb::Query q(db->dm().NVDB);
        q.prepare(
            "SELECT FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, ACIKLAMA, "
            "AISLE, KEFIL, BIRIM, BASLAMA_TARIHI, BITIS_TARIHI, ADET FROM FISLER");
        q.open();
        QVERIFY(q.next());
        const int fisNo = q.value(0).toInt();
        QCOMPARE(q.value(1).toInt(), cariNo);
        QCOMPARE(q.value(2).toString(), QStringLiteral("ALİ VELİ"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("F001"));
        QCOMPARE(q.value(4).toDate(), bugun);
        // Amounts come back as decimals in lira: 1000 total, 100 paid, 900 left.
        QCOMPARE(q.value(5).toDouble(), 1000.0);
        QCOMPARE(q.value(6).toDouble(), 100.0);
        QCOMPARE(q.value(7).toDouble(), 900.0);
        QCOMPARE(q.value(8).toString(), uzun);
        // AISLE is stored as H for a new voucher.
        QCOMPARE(q.value(9).toString(), QStringLiteral("H"));
        QCOMPARE(q.value(10).toString(), QStringLiteral("HASAN"));
        QCOMPARE(q.value(11).toString(), QStringLiteral("TL"));
        QCOMPARE(q.value(12).toDate(), bugun.addDays(30));
        QCOMPARE(q.value(13).toDate(), plan.last().vade);
        // ADET counts the four instalments, not the down-payment note.
        QCOMPARE(q.value(14).toInt(), 4);
        q.close();

        q.prepare(
            "SELECT SENET_NO, FIS_NO, CARI_NO, CARI_ADI, S_NO, ACIKLAMA, TUTAR, KAYIT_TARIHI, "
            "VADE_TARIHI, TAKSIT, BIRIM, TAHSIL, GEC_YUZDESI, KALAN, DURUM, GECIKME "
            "FROM SENET ORDER BY SENET_NO");
        q.open();
        // Five notes in SENET_NO order match the plan's rows in order.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(q.next());
            QCOMPARE(q.value(1).toInt(), fisNo);
            QCOMPARE(q.value(2).toInt(), cariNo);
            QCOMPARE(q.value(3).toString(), QStringLiteral("ALİ VELİ"));
            QCOMPARE(q.value(4).toString(), QString::number(i + 1));
            // The note's description keeps only the first 100 of the 120 characters.
            QCOMPARE(q.value(5).toString(), uzun.left(100));
            QCOMPARE(q.value(7).toDate(), bugun);
            QCOMPARE(q.value(8).toDate(), plan[i].vade);
            QCOMPARE(q.value(10).toString(), QStringLiteral("TL"));
            QCOMPARE(q.value(12).toDouble(), 7.0);
            // A new note has no delay recorded yet.
            QVERIFY(q.value(15).isNull());
            // The down-payment note is settled at once: paid 100, 0 left, state 0; instalments are
            // open with state 1.
            if (i == 0) {
                QCOMPARE(q.value(9).toString(), QStringLiteral("Peşinat"));
                QCOMPARE(q.value(6).toDouble(), 100.0);
                QCOMPARE(q.value(11).toDouble(), 100.0);
                QCOMPARE(q.value(13).toDouble(), 0.0);
                QCOMPARE(q.value(14).toInt(), 0);
            } else {
                QCOMPARE(q.value(9).toString(), QStringLiteral("(%1/4)").arg(i));
                QCOMPARE(q.value(6).toDouble(), 225.0);
                QCOMPARE(q.value(11).toDouble(), 0.0);
                QCOMPARE(q.value(13).toDouble(), 225.0);
                QCOMPARE(q.value(14).toInt(), 1);
            }
        }
        QVERIFY(!q.next());
        q.close();

        // The counter moved by exactly one; the next window shows the next number.
        QCOMPARE(sayi("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID=1"), 2);
        QVERIFY(!db->dm().UsersTb->isOpen());
        // The main window's lists: the new voucher is current, the customer shows the debt.
        TDm &dm = db->dm();
        QCOMPARE(dm.FisTB->value("FIS_NO").toInt(), fisNo);
        QCOMPARE(dm.FisTB->state(), DsState::Browse);
        // BORC, ALACAK and BAKIYE are in kuruş: 1000 owed, 100 paid, 900 balance.
        QCOMPARE(dm.CariTB->asKurus("BORC"), 100000);
        QCOMPARE(dm.CariTB->asKurus("ALACAK"), 10000);
        QCOMPARE(dm.CariTB->asKurus("BAKIYE"), 90000);
        QVERIFY(!dm.SenetTB->isOpen());
        QVERIFY(!dm.ParaTB->isOpen());

        TFisForm ikinci;
        ikinci.show();
        // A new window reads the moved counter and offers F002.
        QCOMPARE(ikinci.FisNumarasiEdit()->text(), QStringLiteral("F002"));
    }

    void downPaymentEqualToTotalGivesSettledNotes()
    {
        TFisForm &f = ac();
        // A down payment equal to the total leaves nothing to spread over the 2 instalments.
        doldur(f, "1000", "1000");
        f.TaksitSayisiEdit()->setText("2");
        hesapla(f);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        onayla(f);
        // All three notes, the down payment and both instalments, are stored as settled.
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET WHERE KALAN = 0 AND DURUM = 0"), 3);
    }

    void negativeDownPaymentIsRefusedAtConfirmation()
    {
        TFisForm &f = ac();
        doldur(f, "1000", "-100");
        hesapla(f);
        // A negative down payment gets no row of its own, leaving just the four instalments.
        QCOMPARE(f.Plan()->rowCount(), 4);
        onayla(f);
        // The rows cannot add up to the total, so confirmation is refused.
        QCOMPARE(Mesaj::metinler(),
                 QStringList{"Toplam Tutar ile Tablodaki Tutar birbirini tutmuyor..."});
    }

    // Currency, guarantor and description do not discard the plan, so they can change after F2.
    void fieldsAreReadAgainAtConfirmation()
    {
        db->sql("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) "
                "VALUES (GEN_ID(GEN_PARABIRIM_ID, 1), 'Dolar', 'USD')");
        TFisForm &f = ac();
        doldur(f);
        hesapla(f);
        f.ParaBirimiCombo()->setCurrentIndex(f.ParaBirimiCombo()->findText("USD"));
        f.KefilEdit()->setText("YENİ KEFİL");
        f.AciklamaEdit()->setText("YENİ");
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        onayla(f);
        // The voucher takes the fields as they are at F3.
        QCOMPARE(deger("SELECT BIRIM || '/' || KEFIL || '/' || ACIKLAMA FROM FISLER").toString(),
                 QStringLiteral("USD/YENİ KEFİL/YENİ"));
        // The notes keep the currency and description they were calculated with.
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET WHERE BIRIM = 'TL' AND ACIKLAMA = 'BUZDOLABI'"),
                 5);
    }

    // A write that fails part-way leaves nothing: no voucher, no note, the counter as it was,
    // and the window open with its plan.
    void confirmationIsAllOrNothing_data()
    {
        QTest::addColumn<QString>("nerede");
        QTest::newRow("a note") << "senet";
        QTest::newRow("the counter") << "sayac";
    }
    void confirmationIsAllOrNothing()
    {
        // Either a note insert fails, or the counter update fails after the notes are in.
        QFETCH(QString, nerede);
        // Logic of the shop's own, put in by the database's owner.
        db->sahipSql("CREATE EXCEPTION KLV_DENEME_HATASI 'Deneme hatası'");
        db->sahipSql("CREATE TABLE KLV_DENEME (ACIK INTEGER)");
        // Fails any note whose own remark is HATA.
        db->sahipSql(
            "CREATE TRIGGER KLV_DENEME_SENET FOR SENET ACTIVE BEFORE INSERT POSITION 20 AS "
            "BEGIN IF (NEW.OZEL_ACIKLAMA = 'HATA') THEN EXCEPTION KLV_DENEME_HATASI; END");
        // Fails the counter update whenever the table has a row.
        db->sahipSql(
            "CREATE TRIGGER KLV_DENEME_USERS FOR USERS ACTIVE BEFORE UPDATE POSITION 20 AS "
            "BEGIN IF (EXISTS (SELECT 1 FROM KLV_DENEME)) THEN EXCEPTION KLV_DENEME_HATASI; END");
        // Triggers need these grants to raise the exception and read the table.
        for (const char *tetik : {"KLV_DENEME_SENET", "KLV_DENEME_USERS"})
            db->sahipSql(QStringLiteral("GRANT USAGE ON EXCEPTION KLV_DENEME_HATASI TO TRIGGER %1")
                             .arg(tetik));
        db->sahipSql("GRANT SELECT ON KLV_DENEME TO TRIGGER KLV_DENEME_USERS");
        if (nerede == "sayac")
            db->sahipSql("INSERT INTO KLV_DENEME VALUES (1)");

        TFisForm &f = ac();
        doldur(f);
        hesapla(f);
        PlanModel *m = f.Plan();
        // Row 3's remark makes the fourth note's insert fail.
        if (nerede == "senet")
            m->setData(m->index(3, PlanModel::OzelAciklama), "HATA", Qt::EditRole);
        const QVector<PlanSatiri> plan = m->satirlar();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        onayla(f);

        const auto kayitlar = Mesaj::gosterilenler();
        // The question first, then an error box carrying the trigger's exception text.
        QCOMPARE(kayitlar.size(), 2);
        QCOMPARE(kayitlar[1].simge, Mesaj::Simge::Hata);
        QVERIFY2(kayitlar[1].metin.contains("Deneme hatası"), qPrintable(kayitlar[1].metin));
        // Nothing survives: no voucher, no note, and the counter as it was.
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 0);
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET"), 0);
        QCOMPARE(sayi("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID=1"), 1);
        QVERIFY(f.isVisible());
        QVERIFY(f.PlanCalculated());
        // The window keeps the very plan it tried to store, so the user can retry.
        QCOMPARE(m->satirlar(), plan);
        TDm &dm = db->dm();
        // The main window's lists are left browsing with no new record and no debt added.
        QCOMPARE(dm.FisTB->state(), DsState::Browse);
        QCOMPARE(dm.FisTB->recordCount(), 0);
        QCOMPARE(dm.CariTB->asKurus("BORC"), 0);
        QVERIFY(!dm.SenetTB->isOpen());
        QVERIFY(!dm.UsersTb->isOpen());

        // Once the cause is gone the same plan goes through.
        if (nerede == "senet")
            m->setData(m->index(3, PlanModel::OzelAciklama), "TAMAM", Qt::EditRole);
        else
            db->sahipSql("DELETE FROM KLV_DENEME");
        Mesaj::temizle();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        onayla(f);
        QVERIFY(!f.isVisible());
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 1);
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET"), 5);
        // The counter moves once, for the one voucher that was stored.
        QCOMPARE(sayi("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID=1"), 2);
        QCOMPARE(dm.CariTB->asKurus("BORC"), 100000);
    }

    // Two windows opened one after the other show the same number; the one confirmed second
    // stores the next number and says so.
    void secondWindowStoresTheNextNumber()
    {
        TFisForm &f = ac();
        TFisForm ikinci;
        ikinci.show();
        QCOMPARE(f.FisNumarasiEdit()->text(), QStringLiteral("F001"));
        // Both windows read the counter before either stored, so both offer F001.
        QCOMPARE(ikinci.FisNumarasiEdit()->text(), QStringLiteral("F001"));
        for (TFisForm *p : {&f, &ikinci}) {
            doldur(*p);
            hesapla(*p);
            Mesaj::cevapla(Mesaj::Cevap::Evet);
            onayla(*p);
            QVERIFY(!p->isVisible());
        }
        const auto kayitlar = Mesaj::gosterilenler();
        // Two questions, then a notice from the second window that its number was taken.
        QCOMPARE(kayitlar.size(), 3);
        QCOMPARE(kayitlar[2].metin, QStringLiteral("Fiş Numarası Başka Bir Fişe Verildi. Fiş "
                                                   "F002 Numarası ile Kaydedildi.."));
        QCOMPARE(kayitlar[2].baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(kayitlar[2].simge, Mesaj::Simge::Bilgi);
        QCOMPARE(deger("SELECT LIST(FIS_NUM, ';') FROM (SELECT FIS_NUM FROM FISLER "
                       "ORDER BY FIS_NO)")
                     .toString(),
                 QStringLiteral("F001;F002"));
        // F001 and F002 are stored in that order, and the counter has moved past both.
        QCOMPARE(sayi("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID=1"), 3);
    }

    // The user's row went away after the window showed its number: nothing is stored.
    void userRowGoneAtConfirmation()
    {
        TFisForm &f = ac();
        doldur(f);
        hesapla(f);
        // The user's row is removed after the window has read its number.
        db->sql("DELETE FROM USERS WHERE USER_ID=1");
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        onayla(f);
        // The question is answered Yes; then the missing row stops the write with its own message.
        QCOMPARE(Mesaj::metinler(), QStringList({"Hesaplanan Senetler Müşteriye Aktarılsın mı ?",
                                                 "NERVIO Kullanıcısına ait Tanım Bulunamadı"}));
        QVERIFY(f.isVisible());
        // The window stays open with its plan, as after any failed write.
        QVERIFY(f.PlanCalculated());
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 0);
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET"), 0);
    }

    void closingAsksWhileAPlanIsPending()
    {
        TFisForm &f = ac();
        doldur(f);
        hesapla(f);
        // With a plan pending, Escape asks first instead of closing.
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_Escape);
        QVERIFY(f.isVisible());
        const auto kayitlar = Mesaj::gosterilenler();
        QCOMPARE(kayitlar.size(), 1);
        QCOMPARE(kayitlar[0].metin, QStringLiteral("Yapılan Hesaplama Henüz Onaylanmadı. Çıkmak "
                                                   "İstediğinizden Emin misiniz ?"));
        QCOMPARE(kayitlar[0].baslik, QStringLiteral(".:: ? ::."));
        // A reflex Enter answers No: the plan stays.
        QCOMPARE(kayitlar[0].enter, Mesaj::Cevap::Hayir);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        // Cancel asks the same question; the queued Yes closes the window without storing
        // anything.
        f.IptalBtn()->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 0);
        QCOMPARE(sayi("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID=1"), 1);
        // The counter is untouched and the currency table is closed with the window.
        QVERIFY(!db->dm().ParaTB->isOpen());
    }
};

QTEST_MAIN(TstFis)
#include "tst_vouchers_fis.moc"
