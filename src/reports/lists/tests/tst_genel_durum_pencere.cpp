// The summary window on a real database: the figures of both currency blocks
// on a day and on a day in the past, the chart series, the customers most in
// arrears and the double click that opens one in the main window, the key of
// the main window, the printed page (with the charts as pictures), and a
// window that answers while it reads.
#include "anapencere.h"
#include "dm.h"
#include "editors.h"
#include "fb.h"
#include "gecmis.h"
#include "geneldurumfixture.h"
#include "listefixture.h"
#include "mesaj.h"
#include "ozetpenceresi.h"
#include "pencereler.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportexport.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <atomic>

namespace {

// Holds the work of the second connection until opened.
struct Kapi
{
    // Starts with no permits, so the first pass through the hook blocks until ac() or the
    // destructor releases one.
    QSemaphore semafor{0};
    Kapi()
    {
        // Each pass takes the permit and gives it straight back, so once one permit exists every
        // later pass goes through without lowering the count.
        fb::Database::setArkaKapi([this] {
            semafor.acquire();
            semafor.release();
        });
    }
    // Lets the waiting work go on, and all work after it.
    void ac() { semafor.release(); }
    ~Kapi()
    {
        // Releasing before the hook is cleared frees any work still waiting even when ac() was
        // never called, so no reading stays blocked after the test.
        semafor.release();
        fb::Database::setArkaKapi({});
    }
};

} // namespace

// Each test starts from freshly written summary data in init and from a torn-down environment in
// cleanup; each window a test opens is owned by the test body and goes away when that test
// returns.
class TstGenelDurumPencere : public QObject, public ListeFixture
{
    Q_OBJECT

    GenelDurumVerisi veri;

    // The window, shown, with the figures of |gun| read.
    std::unique_ptr<TOzetForm> ac(const QDate &gun)
    {
        // Shown and exposed before the day is set, so the reading runs on a visible window; the
        // window is destroyed with the returned pointer at the end of the test.
        auto form = std::make_unique<TOzetForm>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("window not exposed");
        tarihVer(*form, gun);
        return form;
    }
    static void tarihVer(TOzetForm &form, const QDate &gun)
    {
        // The spy exists before the text changes, so a hazir sent while setText runs is still
        // counted.
        QSignalSpy hazir(&form, &TOzetForm::hazir);
        form.TarihEdt()->setText(gun.toString(QStringLiteral("dd.MM.yyyy")));
        // When the window already reports its figures as computed for the new text there is
        // nothing to wait for; otherwise it waits up to 20 seconds for hazir.
        if (!form.hesaplandi())
            QVERIFY(hazir.wait(20000));
        // Fails when the figures shown belong to another day than the one typed.
        QCOMPARE(form.durum().tarih, gun);
    }
    static QString etiket(TOzetForm &form, const QString &birim, const QString &ad)
    {
        // A missing block or label gives a marker text instead of a null pointer, so QCOMPARE
        // fails showing which one was missing rather than crashing.
        QWidget *blok = form.birimBlogu(birim);
        if (!blok)
            return QStringLiteral("<no block>");
        auto *l = blok->findChild<QLabel *>(ad);
        return l ? l->text() : QStringLiteral("<no label>");
    }
    // No amount, count or bar shown anywhere in the window.
    static bool rakamYok(TOzetForm &form)
    {
        // Only labels named Tutar_ or Adet_ count, and only when they would be visible with the
        // window and hold text; a blank label on screen is allowed.
        for (QLabel *l : form.findChildren<QLabel *>())
            if ((l->objectName().startsWith(QStringLiteral("Tutar_")) ||
                 l->objectName().startsWith(QStringLiteral("Adet_"))) &&
                l->isVisibleTo(&form) && !l->text().isEmpty())
                return false;
        // Any visible series in any chart view counts as figures on screen, whatever its values.
        for (QChartView *v : form.findChildren<QChartView *>())
            for (QAbstractSeries *d : v->chart()->series())
                if (d->isVisible())
                    return false;
        // With no such labels and no series, the answer rests on the overdue grid having no rows.
        return form.GecikenGrid()->rowCount() == 0;
    }
    static QList<double> seri(QChart *grafik, int kume)
    {
        // A missing chart, a chart without series, a first series that is not a bar series or a
        // set index past the end all give an empty list, so the compare fails with the expected
        // values in its message.
        if (!grafik || grafik->series().isEmpty())
            return {};
        auto *s = qobject_cast<QBarSeries *>(grafik->series().first());
        if (!s || kume >= s->count())
            return {};
        QList<double> l;
        for (int i = 0; i < s->barSets().at(kume)->count(); ++i)
            l << s->barSets().at(kume)->at(i);
        return l;
    }

private slots:
    // Runs once before all tests, while init and cleanup run around each one.
    void initTestCase() { PencereleriBagla(); }

    void init()
    {
        ortamiKur();
        // A fresh data set for each test, so ids such as veri.ali refer to rows written in this
        // run.
        veri = GenelDurumVerisi{};
        veri.yaz(*db);
        // Sets FIRMA_UNVANI on every FIRMA row to a title with non-ASCII capital letters.
        db->sql(QStringLiteral("UPDATE FIRMA SET FIRMA_UNVANI = 'ÇAĞDAŞ MOBİLYA'"));
    }
    void cleanup() { ortamiKapat(); }

    void rakamlarEkranda_data()
    {
        // Each row names the day, the currency block, the number N of its Tutar_N and Adet_N
        // labels, and the texts those two labels must show; an empty count means the label is
        // there but blank.
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("adet");
        // The same row read on g gives other figures than on d: the open total is 13.100,00 TL
        // over 14 senet against 11.600,00 TL over 12.
        const QDate d = GenelDurumVerisi::gun(), g = GenelDurumVerisi::gecmis();
        QTest::newRow("TL open") << d << "TL" << 0 << "11.600,00 TL"
                                 << "12 senet";
        QTest::newRow("TL overdue") << d << "TL" << 1 << "7.800,00 TL"
                                    << "8 senet";
        QTest::newRow("TL 1-30") << d << "TL" << 2 << "5.300,00 TL"
                                 << "3 senet";
        QTest::newRow("TL over 90") << d << "TL" << 5 << "700,00 TL"
                                    << "1 senet";
        QTest::newRow("TL this week") << d << "TL" << 7 << "1.700,00 TL"
                                      << "2 senet";
        QTest::newRow("TL collected today") << d << "TL" << 9 << "520,00 TL"
                                            << "";
        QTest::newRow("TL penalties") << d << "TL" << 12 << "20,00 TL"
                                      << "";
        QTest::newRow("USD open") << d << "USD" << 0 << "90,00 USD"
                                  << "2 senet";
        QTest::newRow("USD this month") << d << "USD" << 10 << "25,00 USD"
                                        << "";
        QTest::newRow("TL open in the past") << g << "TL" << 0 << "13.100,00 TL"
                                             << "14 senet";
        QTest::newRow("TL 61-90 in the past") << g << "TL" << 4 << "1.300,00 TL"
                                              << "2 senet";
    }
    void rakamlarEkranda()
    {
        QFETCH(QDate, gun);
        QFETCH(QString, birim);
        QFETCH(int, satir);
        QFETCH(QString, tutar);
        QFETCH(QString, adet);
        auto form = ac(gun);
        QCOMPARE(etiket(*form, birim, QStringLiteral("Tutar_%1").arg(satir)), tutar);
        QCOMPARE(etiket(*form, birim, QStringLiteral("Adet_%1").arg(satir)), adet);
        // No message may have been recorded while the window read its figures.
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    void grafikSerileri()
    {
        auto form = ac(GenelDurumVerisi::gun());
        QChart *gecmis = form->gecmisGrafik(QStringLiteral("TL"));
        QVERIFY(gecmis);
        // The past chart has twelve months: eight empty ones, then four with values, the last
        // month holding 520 collected and 6400 due.
        QList<double> tahsilat(8, 0), vade(8, 0);
        tahsilat << 0 << 0 << 1000 << 520;
        vade << 1300 << 900 << 1500 << 6400;
        QCOMPARE(seri(gecmis, 0), tahsilat);
        QCOMPARE(seri(gecmis, 1), vade);
        // The future chart also has twelve entries: the first two hold values and the rest are
        // padded with zeros.
        QList<double> gelecek = {2700, 1100};
        while (gelecek.size() < 12)
            gelecek << 0;
        QCOMPARE(seri(form->gelecekGrafik(QStringLiteral("TL")), 0), gelecek);
        // The USD block has charts of its own; its past collections are non-zero only in the last
        // two months.
        QList<double> usd(10, 0);
        usd << 20 << 25;
        QCOMPARE(seri(form->gecmisGrafik(QStringLiteral("USD")), 0), usd);
        // Turkish month names on the month axis, oldest first.
        auto *s = qobject_cast<QBarSeries *>(gecmis->series().first());
        QCOMPARE(s->barSets().at(0)->label(), QStringLiteral("Tahsilat"));
        QCOMPARE(s->barSets().at(1)->label(), QStringLiteral("Vadesi gelen"));
        QStringList aylar;
        for (QAbstractAxis *e : gecmis->axes(Qt::Horizontal))
            if (auto *k = qobject_cast<QBarCategoryAxis *>(e))
                aylar = k->categories();
        QCOMPARE(aylar.first(), QStringLiteral("Tem 24"));
        QCOMPARE(aylar.last(), QStringLiteral("Haz 25"));
    }

    void gecikenMusteriler()
    {
        auto form = ac(GenelDurumVerisi::gun());
        QTableWidget *t = form->GecikenGrid();
        // Three customers in arrears, in the order the window lists them; each row is read as its
        // cells joined by |, an empty cell giving an empty field.
        QCOMPARE(t->rowCount(), 3);
        QStringList l;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList h;
            for (int k = 0; k < t->columnCount(); ++k)
                h << t->item(r, k)->text();
            l << h.join(u'|');
        }
        // The second customer's two phone numbers share one cell, joined by a comma and a space.
        QCOMPARE(l, QStringList({"AYŞE||TL|5.000,00|06.06.2025",
                                 "ALİ|0212 111, 0532 222|TL|2.800,00|12.03.2025",
                                 "VELİ||USD|90,00|01.05.2025"}));
    }

    void ciftTiklamaAnaPenceredeAcar()
    {
        TAnaForm ana;
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        // Typed so that the check after the window closes can show the search text was cleared.
        ana.AraEdit->setText(QStringLiteral("VEL"));
        QVERIFY(ana.GenelDurumBtn->isEnabled());
        QVERIFY(modalda<TOzetForm>(
            [&] { ana.GenelDurumBtn->click(); },
            [&](TOzetForm *f) {
                tarihVer(*f, GenelDurumVerisi::gun());
                QTableWidget *t = f->GecikenGrid();
                // Row 1 is the second overdue customer, the one whose id is veri.ali, as the
                // checks after the window closes expect.
                const QRect r = t->visualItemRect(t->item(1, 0));
                // The press of the first click, then the second.
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
            }));
        // After the double click the search text is empty and CariTB stands on that customer's
        // CARI_NO.
        QCOMPARE(ana.AraEdit->text(), QString());
        QCOMPARE(db->dm().CariTB->value(QStringLiteral("CARI_NO")).toInt(), veri.ali);
        // Ctrl+G opens it too; closing it without a choice leaves the customer.
        QVERIFY(modalda<TOzetForm>(
            [&] {
                // The main window is made active again so the Ctrl+G reaches it, sent to its focus
                // widget when it has one.
                ana.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&ana));
                QWidget *odak = QApplication::focusWidget();
                QTest::keyClick(odak ? odak : &ana, Qt::Key_G, Qt::ControlModifier);
            },
            [&](TOzetForm *f) { f->KapatBtn()->click(); }));
        // Closing with KapatBtn chose no row, so the current customer is still the one from the
        // double click.
        QCOMPARE(db->dm().CariTB->value(QStringLiteral("CARI_NO")).toInt(), veri.ali);
        ana.sessizKapat();
    }

    // The figures are read on the second connection: with its work held, the
    // window takes keys and clicks, shows no figures of the day before, and
    // of the days typed only the last is ever shown.
    void okurkenCevapVerir()
    {
        // The first reading runs with no gate, so the day's figures are on screen before the gate
        // is made.
        auto form = ac(GenelDurumVerisi::gun());
        QCOMPARE(etiket(*form, QStringLiteral("TL"), QStringLiteral("Tutar_0")),
                 QStringLiteral("11.600,00 TL"));
        // From here every reading on the second connection waits until kapi.ac().
        Kapi kapi;
        QSignalSpy hazir(form.get(), &TOzetForm::hazir);
        // A different day starts a reading that cannot finish while the gate is shut.
        form->TarihEdt()->setText(QStringLiteral("15.05.2025"));
        QVERIFY(!form->hesaplandi());
        QCOMPARE(form->DurumLbl()->text(), QStringLiteral("Hesaplanıyor..."));
        // Preview stays disabled while no figures are computed.
        QVERIFY(!form->OnizlemeBtn()->isEnabled());
        // Nothing of the day before stays on screen.
        QVERIFY(!form->birimBlogu(QStringLiteral("TL")));
        QVERIFY2(rakamYok(*form), "figures of the day before on screen");
        if (const QString klasor = qEnvironmentVariable("KELVASA_GORUNTU_KLASORU");
            !klasor.isEmpty())
            QVERIFY(form->grab().save(klasor + QStringLiteral("/GenelDurum-okunurken.png")));
        // The overdue grid and the currency list of durum() are emptied as well.
        QCOMPARE(form->GecikenGrid()->rowCount(), 0);
        QVERIFY(form->durum().birimler.isEmpty());

        // Keys typed while it reads go into the field at once, each day
        // typed starting the reading over.
        QLineEdit *alan = form->TarihEdt()->lineEdit();
        alan->setFocus();
        alan->selectAll();
        QTest::keyClicks(alan, QStringLiteral("14.05.2025"));
        QCOMPARE(form->TarihEdt()->text(), QStringLiteral("14.05.2025"));
        // The wait would let any reading that could finish do so; none may while the gate is shut.
        QTest::qWait(100);
        QVERIFY(hazir.isEmpty());
        QVERIFY(!form->birimBlogu(QStringLiteral("TL")));
        QVERIFY(rakamYok(*form));
        alan->selectAll();
        // The last day typed is gun() again, the day of the first reading, so the figures to come
        // must match it.
        QTest::keyClicks(alan, QStringLiteral("11.06.2025"));
        QCOMPARE(form->DurumLbl()->text(), QStringLiteral("Hesaplanıyor..."));
        QVERIFY(!form->hesaplandi());

        // Opening the gate lets every held reading run; only the one for the last day may reach
        // the screen.
        kapi.ac();
        QVERIFY(hazir.wait(20000));
        // The extra wait gives a reading for an earlier day time to send a second hazir, which the
        // count below rules out.
        QTest::qWait(100);
        QCOMPARE(hazir.size(), 1);
        QCOMPARE(form->durum().tarih, GenelDurumVerisi::gun());
        QCOMPARE(etiket(*form, QStringLiteral("TL"), QStringLiteral("Tutar_0")),
                 QStringLiteral("11.600,00 TL"));
        QVERIFY(form->OnizlemeBtn()->isEnabled());
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    // An answer read to the end but not yet taken when the day changes is
    // not shown: the figures on screen are those of the day in the field.
    void gecGelenCevapGosterilmez()
    {
        auto form = ac(GenelDurumVerisi::gun());
        QSignalSpy hazir(form.get(), &TOzetForm::hazir);
        // Moving to the past day starts a reading on the second connection.
        form->TarihEdt()->setText(
            GenelDurumVerisi::gecmis().toString(QStringLiteral("dd.MM.yyyy")));
        // A select queued behind the reading: once it has run, the reading's
        // answer waits in the event queue.
        std::atomic<bool> bitti{false};
        // The flag is atomic because the callback writes it while this thread polls it in a loop.
        Dm->NVDB.arkadaSor(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), {},
                           [&bitti](const QVector<QVariant> &, const QString &) { bitti = true; });
        QDeadlineTimer son(20000);
        // QThread::msleep blocks without running the event loop, so the past day's answer is not
        // delivered while the test waits.
        while (!bitti && !son.hasExpired())
            QThread::msleep(5);
        QVERIFY(bitti);
        // The day changes with the past day's answer still queued, so that answer must be dropped.
        form->TarihEdt()->setText(GenelDurumVerisi::gun().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(hazir.wait(20000));
        QTest::qWait(100);
        // Exactly one hazir, for gun(): the queued answer for the past day sent none.
        QCOMPARE(hazir.size(), 1);
        QCOMPARE(form->durum().tarih, GenelDurumVerisi::gun());
        QCOMPARE(etiket(*form, QStringLiteral("TL"), QStringLiteral("Tutar_0")),
                 QStringLiteral("11.600,00 TL"));
        QCOMPARE(etiket(*form, QStringLiteral("TL"), QStringLiteral("Adet_0")),
                 QStringLiteral("12 senet"));
        // The past day again: the same blocks and charts, other figures.
        QChart *grafik = form->gecmisGrafik(QStringLiteral("TL"));
        tarihVer(*form, GenelDurumVerisi::gecmis());
        // The same chart object is reused for the new day, not replaced.
        QCOMPARE(form->gecmisGrafik(QStringLiteral("TL")), grafik);
        QCOMPARE(etiket(*form, QStringLiteral("TL"), QStringLiteral("Tutar_0")),
                 QStringLiteral("13.100,00 TL"));
        QCOMPARE(etiket(*form, QStringLiteral("TL"), QStringLiteral("Adet_0")),
                 QStringLiteral("14 senet"));
        // And back: the charts filled again hold the day's series and months.
        tarihVer(*form, GenelDurumVerisi::gun());
        QCOMPARE(form->gecmisGrafik(QStringLiteral("TL")), grafik);
        QList<double> tahsilat(8, 0);
        tahsilat << 0 << 0 << 1000 << 520;
        QCOMPARE(seri(grafik, 0), tahsilat);
        QStringList aylar;
        for (QAbstractAxis *e : grafik->axes(Qt::Horizontal))
            if (auto *k = qobject_cast<QBarCategoryAxis *>(e))
                aylar = k->categories();
        // value() gives an empty string when fewer categories exist, so a short axis fails the
        // compare instead of crashing.
        QCOMPARE(aylar.value(0), QStringLiteral("Tem 24"));
        QCOMPARE(aylar.value(11), QStringLiteral("Haz 25"));
        // Figures are on screen again after the switches.
        QVERIFY(!rakamYok(*form));
    }

    // A day given before the window is shown is the day it opens on.
    void gosterilmedenVerilenGun()
    {
        TOzetForm form;
        QSignalSpy hazir(&form, &TOzetForm::hazir);
        form.TarihEdt()->setText(GenelDurumVerisi::gecmis().toString(QStringLiteral("dd.MM.yyyy")));
        form.show();
        QVERIFY(hazir.wait(20000));
        // Showing the window keeps the day given before it rather than setting another.
        QCOMPARE(form.TarihEdt()->date(), GenelDurumVerisi::gecmis());
        QCOMPARE(form.durum().tarih, GenelDurumVerisi::gecmis());
        QCOMPARE(etiket(form, QStringLiteral("TL"), QStringLiteral("Tutar_0")),
                 QStringLiteral("13.100,00 TL"));
        form.kapat();
    }

    void basilanSayfa()
    {
        auto form = ac(GenelDurumVerisi::gun());
        // The screenshot folder comes from an environment variable; with none set, no files are
        // written.
        const QString klasor = qEnvironmentVariable("KELVASA_GORUNTU_KLASORU");
        if (!klasor.isEmpty())
            QVERIFY(form->grab().save(klasor + QStringLiteral("/GenelDurum-once.png")));
        form->OnizlemeBtn()->click();
        // The failure text lists any recorded messages, joined by |.
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(basilanlar.size(), 1);
        const Rapor::PreparedReport &r = basilanlar.first();
        QCOMPARE(r.pages.size(), 1);
        using RaporTest::printed;
        // Each per-currency field appears once per block, TL before USD, and each overdue field
        // once per customer, in the grid's order.
        QCOMPARE(printed(r, QStringLiteral("BaslikSatir1")),
                 QStringList{QStringLiteral("11.06.2025 tarihi itibarıyla")});
        QCOMPARE(printed(r, QStringLiteral("Birim")), QStringList({"TL", "USD"}));
        QCOMPARE(printed(r, QStringLiteral("TutarAcik")), QStringList({"11.600,00", "90,00"}));
        QCOMPARE(printed(r, QStringLiteral("AdetAcik")), QStringList({"12", "2"}));
        QCOMPARE(printed(r, QStringLiteral("TutarYas1")), QStringList({"5.300,00", "60,00"}));
        QCOMPARE(printed(r, QStringLiteral("TutarCeza_bu_ay")), QStringList({"20,00", "0,00"}));
        QCOMPARE(printed(r, QStringLiteral("GecikenCari_adi")),
                 QStringList({"AYŞE", "ALİ", "VELİ"}));
        QCOMPARE(printed(r, QStringLiteral("GecikenGecikmis")),
                 QStringList({"5.000,00", "2.800,00", "90,00"}));
        // Four pictures: the past and future charts of each of the two currency blocks, each with
        // a non-null image.
        int resim = 0;
        for (const auto &it : r.pages.first().items)
            if (it.kind == Rapor::PreparedItem::Kind::Picture &&
                it.objectName.startsWith(QStringLiteral("Grafik"))) {
                QVERIFY(!it.image.isNull());
                ++resim;
            }
        QCOMPARE(resim, 4);
        // The record history's end as the page was printed, written down
        // outside the database.
        QCOMPARE(printed(r, QStringLiteral("ZincirSonu")),
                 QStringList{ZincirSonuMetni(ZincirinSonu(dm().NVDB))});
        // The compare above accepts whatever the chain end gives; this also pins the fixed prefix
        // of the printed text.
        QVERIFY(printed(r, QStringLiteral("ZincirSonu")).first().startsWith("Zincirin sonu: "));
        // The page and the window, for a look.
        if (!klasor.isEmpty()) {
            // mkpath makes the folder if needed before the PDF goes into it.
            QDir().mkpath(klasor);
            QVERIFY(Rapor::exportPdf(r, klasor + QStringLiteral("/GenelDurum.pdf")));
            QVERIFY(form->grab().save(klasor + QStringLiteral("/GenelDurum.png")));
        }
    }
};

// Provides main(): makes the application and runs every private slot of the class as a test.
QTEST_MAIN(TstGenelDurumPencere)
#include "tst_genel_durum_pencere.moc"
