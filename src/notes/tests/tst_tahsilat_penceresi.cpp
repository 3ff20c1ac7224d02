// The collection window: opening values, the late-payment penalty, the save
// checks, the row written and the receipt counter.
#include "commitreddi.h"
#include "editors.h"
#include "mesaj.h"
#include "notlarfixture.h"
#include "senetpenceresi.h"
#include "tahsilatpenceresi.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <optional>

namespace {

// A row of saveChecks(): the date and amount typed, whether the penalty is
// ticked and the penalty typed, the message and its title (empty: none), and
// the box that has the focus after it.
void kayitDenetimi(const char *ad, const QString &tarih, const QString &tutar, bool cezali,
                   const QString &cezaMetni, const QString &mesaj, const QString &baslik,
                   const QString &odak)
{
    // Appends one row in the column order that saveChecks_data() declares: tarih, tutar, cezali,
    // cezaMetni, mesaj, baslik, odak. Rows are streamed by position, so this order must change
    // whenever that declaration changes.
    QTest::newRow(ad) << tarih << tutar << cezali << cezaMetni << mesaj << baslik << odak;
}

} // namespace

// Single-seat tests of the collection window on an embedded database. init() gives each test
// function and each data row a new MesajBetigi and TestVeritabani, and cleanup() removes them
// again, so no TAHSILAT row, receipt counter or recorded message carries over from one case to the
// next.
class TstTahsilatPenceresi : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;

    // Created by init() for each case. dm() and every query helper below go through it, so none of
    // them may run before init().
    std::unique_ptr<TestVeritabani> db;
    // The note list that the collection window is parented to. It is kept here so that it outlives
    // each window, and cleanup() closes it before the database is dropped.
    std::unique_ptr<TSenetForm> liste;
    // The voucher that pencere() last wrote. senetNolari is indexed by the same position that
    // pencere()'s `senet` argument and senetKurus() use.
    YazilanFis fis;

    // Every helper reaches the data module through the test database, so each case talks to its
    // own data module.
    TDm &dm() { return db->dm(); }

    // The note list over one voucher, the note of `senet` focused, and the
    // collection window over it.
    std::unique_ptr<TTahsilForm> pencere(const QList<SenetSatiri> &senetler, int senet = 0,
                                         const QString &birim = QStringLiteral("TL"))
    {
        // Each call adds a customer and writes a new voucher, so each test calls pencere() once.
        // openingValues() expects this customer name in musteriLabel.
        const int cari = testMusterisiEkle(dm(), QStringLiteral("MEHMET ÖZ"));
        fis = fisYaz(*db, cari, senetler, birim);
        // The voucher is selected and the list shown before the note is located on SenetTB. The
        // window is built only after that, so it opens over the chosen note.
        fisiSec(dm(), fis);
        liste = std::make_unique<TSenetForm>();
        liste->show();
        dm().SenetTB->locate(QStringLiteral("SENET_NO"), fis.senetNolari[senet]);
        // The list is the parent, but the unique_ptr owns the window. The window is destroyed when
        // the test function returns, which is before cleanup() closes the list.
        auto t = std::make_unique<TTahsilForm>(liste.get());
        t->show();
        return t;
    }

    // Reads one SENET column of the note at index `senet` in whole kuruş through kurusOku. `alan`
    // is pasted straight into the SQL, so it must be a column name.
    qint64 senetKurus(const char *alan, int senet = 0)
    {
        return kurusOku(*db, QStringLiteral("SELECT %1 FROM SENET WHERE SENET_NO = %2")
                                 .arg(QString::fromLatin1(alan))
                                 .arg(fis.senetNolari[senet]));
    }
    // USERS.MAKBUZ_NO for user 1 is the receipt number the window offers, as openingValues() and
    // receiptCounter() show.
    int makbuzSayaci()
    {
        return db->deger(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")).toInt();
    }
    // Counts every collection row in the database. It is 0 at the start of each case, because
    // init() makes a fresh database.
    int tahsilatSayisi()
    {
        return db->deger(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")).toInt();
    }

private slots:
    // The message script is set up before the database, so every message shown while a case runs
    // is recorded.
    void init()
    {
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
    }
    void cleanup()
    {
        // The list is closed while its database still exists. After that, the list, the database
        // and the script are reset in that order.
        if (liste)
            liste->kapat();
        liste.reset();
        db.reset();
        betik.reset();
    }

    void openingValues()
    {
        // The counter is set before the window opens, so the 7 in MakbuzEdit shows that the
        // offered number is read from USERS.
        db->sql(QStringLiteral("UPDATE USERS SET MAKBUZ_NO = 7 WHERE USER_ID = 1"));
        auto t = pencere({{g(10, 6), 123456, 2.5}});
        QCOMPARE(t->windowTitle(), QStringLiteral("Tahsilat"));
        QCOMPARE(t->musteriLabel()->text(), QStringLiteral("MEHMET ÖZ"));
        // The date box opens on today's date, not on the due date.
        QCOMPARE(t->DateEdit1()->date(), QDate::currentDate());
        QCOMPARE(t->TutarEdit()->kurus(), 123456);
        // 123456 kuruş is shown with a dot for thousands and a comma before the kuruş.
        QCOMPARE(t->TutarEdit()->text(), QStringLiteral("1.234,56"));
        // The stored percent as it is, never another whole number.
        QCOMPARE(t->SpinEdit1()->value(), 2.5);
        // The stored 2.5 is shown with two decimals and a comma.
        QCOMPARE(t->SpinEdit1()->text(), QStringLiteral("2,50"));
        QCOMPARE(t->MakbuzEdit()->text(), QStringLiteral("7"));
        QVERIFY(t->AciklamaEdit()->text().isEmpty());
        // As long as the columns they are written to.
        QCOMPARE(t->MakbuzEdit()->maxLength(), 20);
        QCOMPARE(t->AciklamaEdit()->maxLength(), 100);
        QVERIFY(!t->CheckBox1()->isChecked());
        QVERIFY(!t->SpinEdit1()->isVisible());
        QVERIFY(!t->CezaEdit()->isVisible());
        // focusWidget() is null while no window of the application is active, so the window's own
        // focus widget is compared in that case.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget() : t->focusWidget(),
                 t->TutarEdit());
        // The header shows the note.
        const QStringList degerler = [&] {
            QStringList l;
            // All label texts are collected, so the header checks below do not depend on which
            // label holds which value.
            for (auto *lbl : t->findChildren<QLabel *>())
                l << lbl->text();
            return l;
        }();
        QVERIFY(degerler.contains(QStringLiteral("1.234,56 TL")));
        // Nothing has been paid yet on a freshly written note.
        QVERIFY(degerler.contains(QStringLiteral("0,00 TL")));
        QVERIFY(degerler.contains(QStringLiteral("10.06.2025")));
    }

    // "Ödenen" over its amount keeps its dots: no label cuts its text.
    void etiketlerKesilmez()
    {
        auto t = pencere({{g(10, 6), 123456, 2.5}});
        // The window is exposed first so that labels have their laid-out sizes before
        // kesikEtiketler looks at them.
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        const QStringList kesik = kesikEtiketler(t.get());
        QVERIFY2(kesik.isEmpty(), qPrintable(kesik.join(u'|')));
    }

    // A note in USD: its currency beside every amount of the window, the
    // note's, the amount's and the penalty's.
    void amountsNameTheNotesCurrency()
    {
        // The USD unit is added before fisYaz writes the voucher in it.
        birimEkle(*db, QStringLiteral("USD"), QStringLiteral("Dolar"));
        auto t = pencere({{g(10, 6), 83300, 3}}, 0, QStringLiteral("USD"));
        QCOMPARE(t->tutarLabel()->text(), QStringLiteral("833,00 USD"));
        QCOMPARE(t->odenenLabel()->text(), QStringLiteral("0,00 USD"));
        QCOMPARE(t->kalanLabel()->text(), QStringLiteral("833,00 USD"));
        QCOMPARE(t->tutarBirimLabel()->text(), QStringLiteral("USD"));
        QVERIFY(t->tutarBirimLabel()->isVisible());
        // The penalty's unit label stays hidden until the penalty box is ticked.
        QVERIFY(!t->cezaBirimLabel()->isVisible());
        t->CheckBox1()->setChecked(true);
        QCOMPARE(t->cezaBirimLabel()->text(), QStringLiteral("USD"));
        QVERIFY(t->cezaBirimLabel()->isVisible());
        // A screenshot for a manual look. It is written only when KELVASA_LISTE_PNG names a
        // folder.
        if (const QString k = qEnvironmentVariable("KELVASA_LISTE_PNG"); !k.isEmpty())
            t->grab().save(k + QStringLiteral("/tahsilat-usd.png"));
        // Once the note is in USD, no label may still carry TL.
        for (auto *lbl : t->findChildren<QLabel *>())
            QVERIFY2(!lbl->text().contains(QStringLiteral("TL")), qPrintable(lbl->text()));
    }

    // The rows fit a penalty of yuzde percent of kalan for each 30 days late, rounded to the
    // kuruş. For example, 100000 kuruş at 3 % over 45 days gives 100000 × 0.03 × 45 / 30 = 4500.
    void penalty_data()
    {
        QTest::addColumn<qint64>("kalan");
        QTest::addColumn<double>("yuzde");
        QTest::addColumn<QDate>("vade");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<qint64>("ceza");

        QTest::newRow("45 gün geç")
            << qint64(100000) << 3.0 << g(1, 3) << "15.04.2025" << qint64(4500);
        // Paying early gives a penalty of zero, never a negative one.
        QTest::newRow("45 gün erken")
            << qint64(100000) << 3.0 << g(15, 4) << "1.3.2025" << qint64(0);
        // A zero percent gives no penalty, even 45 days late.
        QTest::newRow("yüzde sıfır")
            << qint64(100000) << 0.0 << g(1, 3) << "15.04.2025" << qint64(0);
        // Paying on the due day itself counts as no days late.
        QTest::newRow("vade günü") << qint64(100000) << 3.0 << g(1, 3) << "01.03.2025" << qint64(0);
        // 33333 × 0.07 × 10 / 30 = 777.77 kuruş, which rounds to 778.
        QTest::newRow("kuruşa yuvarlanır")
            << qint64(33333) << 7.0 << g(1, 3) << "11.03.2025" << qint64(778); // 7,777..
        // A stored 2,5 % is charged as 2,5 %, never as 3 %.
        QTest::newRow("kesirli yüzde")
            << qint64(100000) << 2.5 << g(1, 3) << "31.03.2025" << qint64(2500);
        // 0,125: the half kuruş goes to the even neighbour.
        QTest::newRow("yarım kuruş")
            << qint64(12500) << 3.0 << g(1, 3) << "02.03.2025" << qint64(12);
    }
    void penalty()
    {
        QFETCH(qint64, kalan);
        QFETCH(double, yuzde);
        QFETCH(QDate, vade);
        QFETCH(QString, tarih);
        QFETCH(qint64, ceza);
        // One note per row, so the window's remaining amount is the row's kalan.
        auto t = pencere({{vade, kalan, yuzde}});
        // The date is typed before the box is ticked. Ticking shows SpinEdit1 and CezaEdit and
        // computes the penalty from the date already there.
        t->DateEdit1()->setText(tarih);
        t->CheckBox1()->setChecked(true);
        QVERIFY(t->SpinEdit1()->isVisible());
        QVERIFY(t->CezaEdit()->isVisible());
        QCOMPARE(t->CezaEdit()->kurus(), ceza);
        // Ticking puts remaining plus penalty into the amount box.
        QCOMPARE(t->TutarEdit()->kurus(), kalan + ceza);

        // The offered amount is saved as it stands.
        const int sayac = makbuzSayaci();
        t->KaydetBtnClick();
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QVERIFY(t->kaydedildi());
        // TUTAR holds the whole payment including the penalty, and GECIKME holds the penalty
        // alone.
        QCOMPARE(kurusOku(*db, QStringLiteral("SELECT TUTAR FROM TAHSILAT")), kalan + ceza);
        QCOMPARE(kurusOku(*db, QStringLiteral("SELECT GECIKME FROM TAHSILAT")), ceza);
        // The row keeps that the penalty was applied, with E, and the percent used.
        QCOMPARE(db->deger(QStringLiteral("SELECT GECIKME_UYGULANSINMI FROM TAHSILAT")).toString(),
                 QStringLiteral("E"));
        QCOMPARE(db->deger(QStringLiteral("SELECT GECIKME_YUZDESI FROM TAHSILAT")).toDouble(),
                 yuzde);
        // TAHSIL rises only by kalan, because the penalty is not counted against the note. The
        // note ends with nothing left.
        QCOMPARE(senetKurus("TAHSIL"), kalan);
        QCOMPARE(senetKurus("KALAN"), 0);
        // A save that uses the offered number raises the counter by one.
        QCOMPARE(makbuzSayaci(), sayac + 1);
    }

    void recalculatedOnEachTrigger()
    {
        auto t = pencere({{g(1, 3), 100000, 3}});
        t->DateEdit1()->setText(QStringLiteral("15.04.2025"));
        t->CheckBox1()->setChecked(true);
        QCOMPARE(t->CezaEdit()->kurus(), 4500);
        // Changing the percent recomputes at once: at 6 %, 100000 × 0.06 × 45 / 30 = 9000, and the
        // amount becomes 109000.
        t->SpinEdit1()->setValue(6);
        QCOMPARE(t->CezaEdit()->kurus(), 9000);
        QCOMPARE(t->TutarEdit()->kurus(), 109000);
        // A half-typed date changes nothing; the finished one does.
        t->DateEdit1()->setText(QStringLiteral("31.03."));
        QCOMPARE(t->CezaEdit()->kurus(), 9000);
        t->DateEdit1()->setText(QStringLiteral("31.03.2025"));
        // 31.03.2025 is 15 days before 15.04.2025, so this is 30 days late: 100000 × 0.06 × 30 /
        // 30 = 6000.
        QCOMPARE(t->CezaEdit()->kurus(), 6000);
        // Typing a penalty leaves the amount alone.
        t->CezaEdit()->setText(QStringLiteral("10,00"));
        // The amount stays at 100000 plus the last computed 6000, not 100000 plus the typed 1000.
        QCOMPARE(t->TutarEdit()->kurus(), 106000);
        // Clearing the box gives the remaining amount back.
        t->CheckBox1()->setChecked(false);
        // Unticking drops the penalty from the amount and hides both penalty boxes.
        QCOMPARE(t->TutarEdit()->kurus(), 100000);
        QVERIFY(!t->SpinEdit1()->isVisible());
        QVERIFY(!t->CezaEdit()->isVisible());
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<bool>("cezali");
        QTest::addColumn<QString>("cezaMetni");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("odak");

        // Shared by both over-the-limit rows.
        const QString fazla = QStringLiteral("Tahsilat Tutarı Kalan Tutardan Büyük olamaz..");
        // Remaining 500,00; due 01.03.2025; 3 %; lock date 10.04.2025.
        kayitDenetimi("sıfır", "20.04.2025", "0,00", false, QString(),
                      "Tahsilat Tutarı Girilmemiş..", ".:: ! ::.", "tutar");
        kayitDenetimi("boş tutar", "20.04.2025", "", false, QString(),
                      "Tahsilat Tutarı Girilmemiş..", ".:: ! ::.", "tutar");
        // 500,01 is one kuruş over the 500,00 remaining. After that message the focus goes to
        // AciklamaEdit, not back to the amount.
        kayitDenetimi("bir kuruş fazla", "20.04.2025", "500,01", false, QString(), fazla,
                      ".:: ! ::.", "aciklama");
        kayitDenetimi("kalan kadar", "20.04.2025", "500,00", false, QString(), QString(), QString(),
                      QString());
        kayitDenetimi("eksi tutar", "20.04.2025", "-5,00", false, QString(), QString(), QString(),
                      QString());
        // 50 days: 25,00 penalty.
        kayitDenetimi("cezalı sınır", "20.04.2025", "525,00", true, QString(), QString(), QString(),
                      QString());
        kayitDenetimi("cezalı bir kuruş fazla", "20.04.2025", "525,01", true, QString(), fazla,
                      ".:: ! ::.", "aciklama");
        // A typed penalty of 30,00 takes the place of the computed 25,00 in the limit, so 530,00
        // passes.
        kayitDenetimi("elle yazılan ceza sınırı belirler", "20.04.2025", "530,00", true, "30,00",
                      QString(), QString(), QString());
        // A save dated on the lock date itself is refused. This message's title has no spaces,
        // unlike the others.
        kayitDenetimi("kilit günü", "10.04.2025", "100,00", false, QString(),
                      "Kilitlenmiş tarihe işlem yapamazsınız..", ".::!::.", "aciklama");
        // The day after the lock date is accepted.
        kayitDenetimi("kilitten bir gün sonra", "11.04.2025", "100,00", false, QString(), QString(),
                      QString(), QString());
        // 31.02.2025 is not a calendar date, and it is refused the same way as an empty date.
        kayitDenetimi("geçersiz tarih", "31.02.2025", "100,00", false, QString(),
                      "Tahsilat Tarihi Geçersiz..", ".:: ! ::.", "tarih");
        kayitDenetimi("tarih yok", "", "100,00", false, QString(), "Tahsilat Tarihi Geçersiz..",
                      ".:: ! ::.", "tarih");
        // The date is checked first.
        kayitDenetimi("geçersiz tarih ve sıfır", "32.01.2025", "0", false, QString(),
                      "Tahsilat Tarihi Geçersiz..", ".:: ! ::.", "tarih");
        // 01.04.2025 is before the lock date. The lock check also comes before the zero-amount
        // check.
        kayitDenetimi("kilitli ve sıfır", "01.04.2025", "0", false, QString(),
                      "Kilitlenmiş tarihe işlem yapamazsınız..", ".::!::.", "aciklama");
    }
    void saveChecks()
    {
        QFETCH(QString, tarih);
        QFETCH(QString, tutar);
        QFETCH(bool, cezali);
        QFETCH(QString, cezaMetni);
        QFETCH(QString, mesaj);
        QFETCH(QString, baslik);
        QFETCH(QString, odak);
        // These two session values set up the lock that the kilit rows rely on. They are set
        // before pencere() opens the window.
        Dm->Oturum.AktifKullanici.OnaySistemi = QStringLiteral("E");
        Dm->Oturum.OnayTarihi = QStringLiteral("10.04.2025");
        auto t = pencere({{g(1, 3), 50000, 3}});
        t->activateWindow();
        // The window must be active so that focus moves after a refusal, and the focusWidget()
        // check further down, mean something.
        QVERIFY(QTest::qWaitForWindowActive(t.get()));
        t->DateEdit1()->setText(tarih);
        // The box is ticked before the amount is typed. Ticking rewrites TutarEdit, as
        // recalculatedOnEachTrigger() shows, so the typed amount is the one that gets saved.
        t->CheckBox1()->setChecked(cezali);
        // A typed penalty goes in after ticking, replacing the computed one.
        if (!cezaMetni.isEmpty())
            t->CezaEdit()->setText(cezaMetni);
        t->TutarEdit()->setText(tutar);
        // The counter is read before the click, so both outcomes can be compared against it.
        const int sayac = makbuzSayaci();
        t->KaydetBtn()->click();
        // Rows with no message must save: one TAHSILAT row, the counter up by one, and the window
        // closed.
        if (mesaj.isEmpty()) {
            QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
            QVERIFY(t->kaydedildi());
            QVERIFY(!t->isVisible());
            QCOMPARE(tahsilatSayisi(), 1);
            QCOMPARE(makbuzSayaci(), sayac + 1);
            return;
        }
        // A refusal writes no row, leaves the counter where it was and keeps the window open.
        QCOMPARE(Mesaj::metinler(), QStringList{mesaj});
        QCOMPARE(Mesaj::gosterilenler().first().baslik, baslik);
        QVERIFY(t->isVisible());
        QCOMPARE(tahsilatSayisi(), 0);
        QCOMPARE(makbuzSayaci(), sayac);
        // The date box's inner line edit is the widget that takes focus, so it is the one
        // compared.
        QWidget *beklenen = odak == QLatin1String("tarih") ? t->DateEdit1()->lineEdit()
                            : odak == QLatin1String("tutar")
                                ? static_cast<QWidget *>(t->TutarEdit())
                                : t->AciklamaEdit();
        QCOMPARE(t->focusWidget(), beklenen);
    }

    void rowWrittenAsEntered()
    {
        // The counter is set to 41, so MAKBUZ_NO below shows that the offered number was stored.
        db->sql(QStringLiteral("UPDATE USERS SET MAKBUZ_NO = 41 WHERE USER_ID = 1"));
        // There are two notes and the window is over the second. SENET_NO, and TAHSIL on both
        // notes, show that the row goes to the focused note only.
        auto t = pencere({{g(1, 3), 100000, 3}, {g(1, 4), 100000, 3}}, 1);
        t->DateEdit1()->setText(QStringLiteral("5.4.2025"));
        // "250,5" with one decimal is read as 250,50 and is stored as TUTAR 250.5.
        t->TutarEdit()->setText(QStringLiteral("250,5"));
        t->AciklamaEdit()->setFocus();
        // Lower-case typing is stored upper-cased, with the Turkish İ and Ö.
        yaz(t->AciklamaEdit(), QStringLiteral("kısmi ödeme"));
        t->KaydetBtnClick();
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        fb::Query q(dm().NVDB);
        q.prepare(QStringLiteral("SELECT SENET_NO, FIS_NO, TARIH, TUTAR, ACIKLAMA, MAKBUZ_NO, "
                                 "GECIKME_UYGULANSINMI, GECIKME_YUZDESI, GECIKME FROM TAHSILAT"));
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), fis.senetNolari[1]);
        QCOMPARE(q.value(1).toInt(), fis.fisNo);
        QCOMPARE(q.value(2).toDate(), g(5, 4));
        QCOMPARE(q.value(3).toDouble(), 250.5);
        QCOMPARE(q.value(4).toString(), QStringLiteral("KISMİ ÖDEME"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("41"));
        // With the penalty box not ticked, the row stores H, a zero percent and a zero penalty,
        // even though the note carries 3 %.
        QCOMPARE(q.value(6).toString(), QStringLiteral("H"));
        QCOMPARE(q.value(7).toDouble(), 0.0);
        QCOMPARE(q.value(8).toDouble(), 0.0);
        QVERIFY(!q.next());
        q.close();
        // 25050 kuruş goes to the second note, and the first note is untouched.
        QCOMPARE(senetKurus("TAHSIL", 1), 25050);
        QCOMPARE(senetKurus("TAHSIL", 0), 0);
    }

    // Box ticked, amount below the penalty: the penalty is written whole and
    // the collected total falls by the difference.
    void amountSmallerThanPenalty()
    {
        auto t = pencere({{g(1, 3), 100000, 3}});
        t->DateEdit1()->setText(QStringLiteral("15.04.2025"));
        t->CheckBox1()->setChecked(true);
        t->TutarEdit()->setText(QStringLiteral("20,00"));
        t->KaydetBtnClick();
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        // 20,00 is paid against a 45,00 penalty. GECIKME is 4500, TAHSIL is 2000 − 4500 = −2500
        // kuruş, and KALAN becomes 100000 + 2500 = 102500.
        QCOMPARE(kurusOku(*db, QStringLiteral("SELECT GECIKME FROM TAHSILAT")), 4500);
        QCOMPARE(senetKurus("TAHSIL"), -2500);
        QCOMPARE(senetKurus("KALAN"), 102500);
    }

    // Only the exact counter text moves the counter on. 9, whether offered or typed, takes it to
    // 10, while 120 or 09 is stored as typed and leaves it at 9.
    void receiptCounter_data()
    {
        QTest::addColumn<int>("sayac");
        QTest::addColumn<QString>("makbuz");
        QTest::addColumn<int>("sonra");

        QTest::newRow("önerilen") << 9 << QString() << 10;
        QTest::newRow("elle değiştirilen") << 9 << "120" << 9;
        QTest::newRow("baştaki sıfır") << 9 << "09" << 9;
        QTest::newRow("sayacın kendisi yazılırsa") << 9 << "9" << 10;
    }
    void receiptCounter()
    {
        QFETCH(int, sayac);
        QFETCH(QString, makbuz);
        QFETCH(int, sonra);
        // The counter is set before the window opens, so the offered number is the row's sayac.
        db->sql(QStringLiteral("UPDATE USERS SET MAKBUZ_NO = %1 WHERE USER_ID = 1").arg(sayac));
        auto t = pencere({{g(1, 3), 100000, 3}});
        QCOMPARE(t->MakbuzEdit()->text(), QString::number(sayac));
        if (!makbuz.isEmpty())
            t->MakbuzEdit()->setText(makbuz);
        t->KaydetBtnClick();
        QVERIFY(t->kaydedildi());
        QCOMPARE(makbuzSayaci(), sonra);
        // The stored receipt is the typed text, with its leading zero kept.
        QCOMPARE(db->deger(QStringLiteral("SELECT MAKBUZ_NO FROM TAHSILAT")).toString(),
                 makbuz.isEmpty() ? QString::number(sayac) : makbuz);
    }

    // The database refuses the row: nothing is written, the counter stays,
    // the window stays open and the grid keeps no phantom row.
    void refusedRowLeavesCounter()
    {
        // The owner's constraint, in place before the seat reads anything.
        db->sahipSql(QStringLiteral(
            "ALTER TABLE TAHSILAT ADD CONSTRAINT CK_TEST_TUTAR CHECK (TUTAR < 500)"));
        // This call comes after the constraint is added and before pencere(), as the comment above
        // requires.
        db->yenidenBaglan();
        // The whole 1000,00 is offered, which breaks TUTAR < 500, so the insert is refused.
        auto t = pencere({{g(1, 3), 100000, 3}});
        const int sayac = makbuzSayaci();
        t->KaydetBtn()->click();
        QCOMPARE(Mesaj::gosterilenler().size(), 1);
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Hata);
        QVERIFY(!t->kaydedildi());
        QVERIFY(t->isVisible());
        QCOMPARE(tahsilatSayisi(), 0);
        QCOMPARE(makbuzSayaci(), sayac);
        // The grid has no row left and is not in edit mode after the refused insert.
        QCOMPARE(dm().TahsilTB->recordCount(), 0);
        QVERIFY(!dm().TahsilTB->isEditing());
    }

    // The counter cannot be raised: the collection goes too.
    void collectionAndCounterAreOneUnit()
    {
        // The owner's constraint, in place before the seat reads anything.
        const int sayac = makbuzSayaci();
        // The check lets MAKBUZ_NO stay at its current value but not rise, so only the counter
        // update can fail.
        db->sahipSql(QStringLiteral(
                         "ALTER TABLE USERS ADD CONSTRAINT CK_TEST_MAKBUZ CHECK (MAKBUZ_NO <= %1)")
                         .arg(sayac));
        db->yenidenBaglan();
        auto t = pencere({{g(1, 3), 100000, 3}});
        // Adding the constraint does not move the counter itself.
        QCOMPARE(makbuzSayaci(), sayac);
        t->KaydetBtn()->click();
        QCOMPARE(Mesaj::gosterilenler().size(), 1);
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Hata);
        QVERIFY(!t->kaydedildi());
        QCOMPARE(tahsilatSayisi(), 0);
        // The note's TAHSIL is unchanged, so the note update fails along with the counter.
        QCOMPARE(senetKurus("TAHSIL"), 0);
        QCOMPARE(makbuzSayaci(), sayac);
        QCOMPARE(dm().TahsilTB->recordCount(), 0);
    }

    // Another program collected on the note after this window read it: the
    // save is refused plainly, nothing is written, and the window offers what
    // the note still owes.
    void noteChangedMeanwhile()
    {
        auto t = pencere({{g(1, 3), 60000, 3}});
        // A second connection to the same database file, standing for another program.
        fb::Database other;
        other.attach(koltukParametreleri(db->klasor().veritabani()));
        {
            fb::Query q(other);
            // 450 TL, which is 45000 kuruş, is collected behind the window's back. Receipt X has
            // nothing to do with the counter.
            q.prepare("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME, "
                      "MAKBUZ_NO) VALUES (GEN_ID(GEN_TAHSILAT_ID, 1), :S, :F, 450, 0, 'X')");
            q.setParam("S", fis.senetNolari[0]);
            q.setParam("F", fis.fisNo);
            q.execute();
        }
        // This is committed before the click, so the window's save meets the changed note.
        other.commit();
        const int sayac = makbuzSayaci();
        t->KaydetBtn()->click();
        QCOMPARE(Mesaj::metinler(),
                 QStringList{"Bu senet siz tahsilatı girerken başka bir yerden değiştirildi; "
                             "tahsilat kaydedilmedi. Senedin güncel kalan tutarı gösteriliyor, "
                             "lütfen kontrol edip yeniden kaydediniz.."});
        QVERIFY(!t->kaydedildi());
        QVERIFY(t->isVisible());
        // The other program's row stays. The window now offers 60000 − 45000 = 15000.
        QCOMPARE(tahsilatSayisi(), 1);
        QCOMPARE(senetKurus("TAHSIL"), 45000);
        QCOMPARE(makbuzSayaci(), sayac);
        QCOMPARE(t->TutarEdit()->kurus(), 15000);
        // What is left is accepted; more than that is not.
        Mesaj::temizle();
        // One kuruş over the new remaining amount is refused, even though it is far under the
        // amount the window first read.
        t->TutarEdit()->setText(QStringLiteral("150,01"));
        t->KaydetBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList{"Tahsilat Tutarı Kalan Tutardan Büyük olamaz.."});
        Mesaj::temizle();
        t->TutarEdit()->setText(QStringLiteral("150,00"));
        t->KaydetBtn()->click();
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QVERIFY(t->kaydedildi());
        QCOMPARE(senetKurus("TAHSIL"), 60000);
        QCOMPARE(senetKurus("KALAN"), 0);
        QCOMPARE(makbuzSayaci(), sayac + 1);
    }

    // The database refuses the commit of a save once: the clerk sees the
    // error, saves again, and the note is collected once, with one receipt.
    void refusedCommitThenRetry()
    {
        // commitHatasiKur runs before yenidenBaglan and pencere. commitReddet arms the refusal
        // just before the first click, and the second click goes through.
        commitHatasiKur(*db);
        db->yenidenBaglan();
        auto t = pencere({{g(1, 3), 60000, 3}});
        const int sayac = makbuzSayaci();
        commitReddet(*db);
        t->KaydetBtn()->click();
        QCOMPARE(Mesaj::gosterilenler().size(), 1);
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Hata);
        QVERIFY(!t->kaydedildi());
        QVERIFY(t->isVisible());
        QCOMPARE(tahsilatSayisi(), 0);
        QCOMPARE(senetKurus("TAHSIL"), 0);
        // The refused commit leaves no row, no TAHSIL and no counter change behind.
        QCOMPARE(makbuzSayaci(), sayac);
        QCOMPARE(dm().TahsilTB->recordCount(), 0);
        Mesaj::temizle();
        t->KaydetBtn()->click();
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QVERIFY(t->kaydedildi());
        QCOMPARE(tahsilatSayisi(), 1);
        QCOMPARE(senetKurus("TAHSIL"), 60000);
        QCOMPARE(makbuzSayaci(), sayac + 1);
        // The receipt stored is the number offered before the refusal, so the refused save used up
        // no number.
        QCOMPARE(db->deger("SELECT MAKBUZ_NO FROM TAHSILAT").toString(), QString::number(sayac));
    }

    void keys()
    {
        auto t = pencere({{g(1, 3), 100000, 3}});
        t->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.get()));
        // Enter walks the fields in order; typed text is upper-cased.
        t->DateEdit1()->setFocus();
        // Return moves the focus from date to receipt to amount to description.
        QTest::keyClick(t->DateEdit1()->lineEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t->MakbuzEdit());
        QTest::keyClick(t->MakbuzEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t->TutarEdit());
        QTest::keyClick(t->TutarEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t->AciklamaEdit());
        yaz(t->AciklamaEdit(), QStringLiteral("şık"));
        // "şık" comes back as "ŞIK" under Turkish case rules: ş becomes Ş and ı becomes I.
        QCOMPARE(t->AciklamaEdit()->text(), QStringLiteral("ŞIK"));
        // Escape closes without writing or asking.
        QTest::keyClick(t->AciklamaEdit(), Qt::Key_Escape);
        QVERIFY(!t->isVisible());
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(tahsilatSayisi(), 0);
    }

    void f2SavesWithModifiers()
    {
        auto t = pencere({{g(1, 3), 100000, 3}});
        t->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.get()));
        // Ctrl+F2 saves just like F2: the modifier does not block the shortcut.
        QTest::keyClick(t->TutarEdit(), Qt::Key_F2, Qt::ControlModifier);
        QVERIFY(t->kaydedildi());
        QCOMPARE(tahsilatSayisi(), 1);
    }
};

QTEST_MAIN(TstTahsilatPenceresi)
#include "tst_tahsilat_penceresi.moc"
