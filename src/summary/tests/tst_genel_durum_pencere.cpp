// The summary window on a real database: the figures of both currency blocks
// on a day and on a day in the past, the chart series, the customers most in
// arrears and the double click that opens one in the main window, the key of
// the main window, the printed page (with the charts as pictures), and a
// window that answers while it reads.
#include "dm.h"
#include "editors.h"
#include "fb.h"
#include "gecmis.h"
#include "geneldurumfixture.h"
#include "listefixture.h"
#include "mesaj.h"
#include "ozetpenceresi.h"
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
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QThread>
#include <QToolButton>

#include <atomic>

namespace {

// Holds the work of the second connection until opened.
struct Kapi
{
    // The semaphore starts with no permit, so every run of the hook blocks until ac() releases
    // one.
    QSemaphore semafor{0};
    Kapi()
    {
        // The hook takes the permit and hands it straight back. Once the gate is opened it stays
        // open for every later piece of work, not just the first.
        fb::Database::setArkaKapi([this] {
            semafor.acquire();
            semafor.release();
        });
    }
    void ac() { semafor.release(); }
    ~Kapi()
    {
        // The permit is released before the hook is removed, so work still waiting is let through
        // and the second connection is not left blocked after the test.
        semafor.release();
        fb::Database::setArkaKapi({});
    }
};

// The text of a prepared report as pdftotext reads its PDF.
QString pdfMetniniOku(const Rapor::PreparedReport &r)
{
    // The PDF sits in a temporary folder that is removed when dir goes out of scope. A failed
    // export returns an empty text, which makes the caller's contains checks false.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("genel.pdf"));
    if (!Rapor::exportPdf(r, pdf))
        return QString();
    return RaporTest::pdfText(pdf);
}

} // namespace

class TstGenelDurumPencere : public QObject, public ListeFixture
{
    Q_OBJECT

    GenelDurumVerisi veri;

    // The window, shown, with the figures of |gun| read.
    std::unique_ptr<TOzetForm> ac(const QDate &gun)
    {
        // Each slot gets its own window, and the unique_ptr deletes it when the slot ends.
        auto form = std::make_unique<TOzetForm>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("window not exposed");
        tarihVer(*form, gun);
        return form;
    }
    static void tarihVer(TOzetForm &form, const QDate &gun)
    {
        // The spy is made before the date is set, so a hazir emitted during setText itself is not
        // missed.
        QSignalSpy hazir(&form, &TOzetForm::hazir);
        form.TarihEdt()->setText(gun.toString(QStringLiteral("dd.MM.yyyy")));
        // It waits only while the figures are not yet computed; waiting after hazir had already
        // fired would run into the 20-second timeout.
        if (!form.hesaplandi())
            QVERIFY(hazir.wait(20000));
        // This confirms that the figures shown belong to the day asked for and not to a day read
        // earlier.
        QCOMPARE(form.durum().tarih, gun);
    }
    static QString etiket(TOzetForm &form, const QString &birim, const QString &ad)
    {
        // A missing block or label returns a marker text, so QCOMPARE prints what was missing
        // instead of crashing on a null pointer.
        QWidget *blok = form.birimBlogu(birim);
        if (!blok)
            return QStringLiteral("<no block>");
        auto *l = blok->findChild<QLabel *>(ad);
        return l ? l->text() : QStringLiteral("<no label>");
    }
    // No amount, count or bar shown anywhere in the window.
    static bool rakamYok(TOzetForm &form)
    {
        // Only labels named Tutar_ or Adet_ count as figures, and only when they would be visible
        // and hold some text; captions may stay.
        for (QLabel *l : form.findChildren<QLabel *>())
            if ((l->objectName().startsWith(QStringLiteral("Tutar_")) ||
                 l->objectName().startsWith(QStringLiteral("Adet_"))) &&
                l->isVisibleTo(&form) && !l->text().isEmpty())
                return false;
        // A visible series in any chart view counts as bars on screen.
        for (QChartView *v : form.findChildren<QChartView *>())
            for (QAbstractSeries *d : v->chart()->series())
                if (d->isVisible())
                    return false;
        return form.GecikenGrid()->rowCount() == 0;
    }
    // It reads bar set |kume| of the first bar series: 0 is collections and 1 is dues in the past
    // chart. A missing chart, series or set gives an empty list, which fails the comparison.
    static QList<double> seri(QChart *grafik, int kume)
    {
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
    void init()
    {
        // init and cleanup run around every slot, so each test starts from a fresh environment
        // with the data set written again and the company name set.
        ortamiKur();
        // veri is reset before writing, so numbers such as ali refer to this slot's database.
        veri = GenelDurumVerisi{};
        veri.yaz(*db);
        db->sql(QStringLiteral("UPDATE FIRMA SET FIRMA_UNVANI = 'ÇAĞDAŞ MOBİLYA'"));
    }
    void cleanup() { ortamiKapat(); }

    void rakamlarEkranda_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("adet");
        const QDate d = GenelDurumVerisi::gun(), g = GenelDurumVerisi::gecmis();
        // satir is the figure's index in block order: 0 open, 1 overdue, 2-5 age groups, 6-8 day,
        // week and month, 9-11 collections, 12 penalties. The stored 1160000 shows as 11.600,00.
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
        // Collections count no notes, so their count label stays empty.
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
        // Reading and showing must not raise any message text.
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    void grafikSerileri()
    {
        auto form = ac(GenelDurumVerisi::gun());
        QChart *gecmis = form->gecmisGrafik(QStringLiteral("TL"));
        QVERIFY(gecmis);
        // Bars show whole currency units: the stored 100000 becomes a bar of 1000, and 52000
        // becomes 520.
        QList<double> tahsilat(8, 0), vade(8, 0);
        tahsilat << 0 << 0 << 1000 << 520;
        vade << 1300 << 900 << 1500 << 6400;
        QCOMPARE(seri(gecmis, 0), tahsilat);
        QCOMPARE(seri(gecmis, 1), vade);
        QList<double> gelecek = {2700, 1100};
        while (gelecek.size() < 12)
            gelecek << 0;
        // The bars to come, 2700 and 1100, are the 270000 and 110000 due in June and July.
        QCOMPARE(seri(form->gelecekGrafik(QStringLiteral("TL")), 0), gelecek);
        // The USD collections 2000 and 2500 fall in May and June and show as 20 and 25.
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
        // The twelve months end with the day's month, from July 2024 to June 2025.
        QCOMPARE(aylar.first(), QStringLiteral("Tem 24"));
        QCOMPARE(aylar.last(), QStringLiteral("Haz 25"));
    }

    void gecikenMusteriler()
    {
        auto form = ac(GenelDurumVerisi::gun());
        QTableWidget *t = form->GecikenGrid();
        // The three late payers are listed in the same order as gecikenler of the computed
        // summary.
        QCOMPARE(t->rowCount(), 3);
        QStringList l;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList h;
            for (int k = 0; k < t->columnCount(); ++k)
                h << t->item(r, k)->text();
            l << h.join(u'|');
        }
        // The columns are name, phones, currency, overdue amount and oldest due date; amounts here
        // carry no currency name.
        QCOMPARE(l, QStringList({"AYŞE||TL|5.000,00|06.06.2025",
                                 "ALİ|0212 111, 0532 222|TL|2.800,00|12.03.2025",
                                 "VELİ||USD|90,00|01.05.2025"}));
    }

    // The figures are read on the second connection: with its work held, the
    // window takes keys and clicks, shows no figures of the day before, and
    // of the days typed only the last is ever shown.
    void okurkenCevapVerir()
    {
        auto form = ac(GenelDurumVerisi::gun());
        QCOMPARE(etiket(*form, QStringLiteral("TL"), QStringLiteral("Tutar_0")),
                 QStringLiteral("11.600,00 TL"));
        // The gate is set up after the first reading has finished. From here on, work on the
        // second connection waits until kapi.ac().
        Kapi kapi;
        QSignalSpy hazir(form.get(), &TOzetForm::hazir);
        // This reading cannot finish, so everything checked next is the window's state while it
        // waits.
        form->TarihEdt()->setText(QStringLiteral("15.05.2025"));
        QVERIFY(!form->hesaplandi());
        QCOMPARE(form->DurumLbl()->text(), QStringLiteral("Hesaplanıyor..."));
        QVERIFY(!form->OnizlemeBtn()->isEnabled());
        // Nothing of the day before stays on screen.
        QVERIFY(!form->birimBlogu(QStringLiteral("TL")));
        QVERIFY2(rakamYok(*form), "figures of the day before on screen");
        // A screenshot is taken only when the folder variable is set.
        if (const QString klasor = qEnvironmentVariable("KELVASA_GORUNTU_KLASORU");
            !klasor.isEmpty())
            QVERIFY(form->grab().save(klasor + QStringLiteral("/GenelDurum-okunurken.png")));
        QCOMPARE(form->GecikenGrid()->rowCount(), 0);
        QVERIFY(form->durum().birimler.isEmpty());

        // Keys typed while it reads go into the field at once, each day
        // typed starting the reading over.
        QLineEdit *alan = form->TarihEdt()->lineEdit();
        alan->setFocus();
        alan->selectAll();
        // The keys go through the window's event loop. The field showing them at once means that
        // thread is not blocked by the held reading.
        QTest::keyClicks(alan, QStringLiteral("14.05.2025"));
        QCOMPARE(form->TarihEdt()->text(), QStringLiteral("14.05.2025"));
        // The short wait gives any answer a chance to arrive; none may, because the gate is still
        // closed.
        QTest::qWait(100);
        QVERIFY(hazir.isEmpty());
        QVERIFY(!form->birimBlogu(QStringLiteral("TL")));
        QVERIFY(rakamYok(*form));
        alan->selectAll();
        // The last day typed is the first day again, so only its reading may end up on screen.
        QTest::keyClicks(alan, QStringLiteral("11.06.2025"));
        QCOMPARE(form->DurumLbl()->text(), QStringLiteral("Hesaplanıyor..."));
        QVERIFY(!form->hesaplandi());

        // Opening the gate runs the held readings. hazir must fire once, for the last day typed,
        // so the earlier readings' answers are dropped.
        kapi.ac();
        QVERIFY(hazir.wait(20000));
        // The extra wait would catch a second hazir caused by a stale answer arriving late.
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
        form->TarihEdt()->setText(
            GenelDurumVerisi::gecmis().toString(QStringLiteral("dd.MM.yyyy")));
        // A select queued behind the reading: once it has run, the reading's
        // answer waits in the event queue.
        std::atomic<bool> bitti{false};
        // The query is queued on the second connection behind the reading, and the flag is atomic
        // because the callback may set it from another thread.
        Dm->NVDB.arkadaSor(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), {},
                           [&bitti](const QVector<QVariant> &, const QString &) { bitti = true; });
        QDeadlineTimer son(20000);
        // The loop sleeps without processing events, so the reading's answer stays queued and
        // cannot reach the window yet.
        while (!bitti && !son.hasExpired())
            QThread::msleep(5);
        QVERIFY(bitti);
        // The day changes while the old answer is still waiting; when it is delivered, it must not
        // be shown.
        form->TarihEdt()->setText(GenelDurumVerisi::gun().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(hazir.wait(20000));
        QTest::qWait(100);
        // Only the reading of the day now in the field may emit hazir.
        QCOMPARE(hazir.size(), 1);
        QCOMPARE(form->durum().tarih, GenelDurumVerisi::gun());
        QCOMPARE(etiket(*form, QStringLiteral("TL"), QStringLiteral("Tutar_0")),
                 QStringLiteral("11.600,00 TL"));
        QCOMPARE(etiket(*form, QStringLiteral("TL"), QStringLiteral("Adet_0")),
                 QStringLiteral("12 senet"));
        // The past day again: the same blocks and charts, other figures.
        QChart *grafik = form->gecmisGrafik(QStringLiteral("TL"));
        tarihVer(*form, GenelDurumVerisi::gecmis());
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
        // value() gives an empty string for a missing index instead of asserting, so a short axis
        // fails the comparison cleanly.
        QCOMPARE(aylar.value(0), QStringLiteral("Tem 24"));
        QCOMPARE(aylar.value(11), QStringLiteral("Haz 25"));
        QVERIFY(!rakamYok(*form));
    }

    // A day given before the window is shown is the day it opens on.
    void gosterilmedenVerilenGun()
    {
        // The date is set before show, so the first reading must use that date and not the
        // window's default.
        TOzetForm form;
        QSignalSpy hazir(&form, &TOzetForm::hazir);
        form.TarihEdt()->setText(GenelDurumVerisi::gecmis().toString(QStringLiteral("dd.MM.yyyy")));
        form.show();
        QVERIFY(hazir.wait(20000));
        QCOMPARE(form.TarihEdt()->date(), GenelDurumVerisi::gecmis());
        QCOMPARE(form.durum().tarih, GenelDurumVerisi::gecmis());
        QCOMPARE(etiket(form, QStringLiteral("TL"), QStringLiteral("Tutar_0")),
                 QStringLiteral("13.100,00 TL"));
        form.kapat();
    }

    // The captions of the figures of the day, its week and its month name
    // today as today and another day as that day, on screen and on paper.
    void gunAdlari_data()
    {
        QTest::addColumn<bool>("bugun");
        QTest::addColumn<QStringList>("basliklar");
        QTest::newRow("today") << true
                               << QStringList{"Bugün vadesi gelen",  "Bu hafta gelecek",
                                              "Bu ay gelecek",       "Bugün tahsil edilen",
                                              "Bu ay tahsil edilen", "Geçen ay tahsil edilen",
                                              "Bu ay gecikme cezası"};
        QTest::newRow("a day in the past")
            << false
            << QStringList{"O gün vadesi gelen",  "O hafta gelecek",    "O ay gelecek",
                           "O gün tahsil edilen", "O ay tahsil edilen", "Önceki ay tahsil edilen",
                           "O ay gecikme cezası"};
    }
    void gunAdlari()
    {
        QFETCH(bool, bugun);
        QFETCH(QStringList, basliklar);
        // Today after the past day: the same blocks take the captions again.
        auto form = ac(GenelDurumVerisi::gun());
        if (bugun)
            tarihVer(*form, QDate::currentDate());
        for (const QString &birim : {QStringLiteral("TL"), QStringLiteral("USD")}) {
            QStringList ekranda;
            // Baslik_6 to Baslik_12 are the captions of the seven day-dependent figures, in the
            // same order as alanlar below.
            for (int i = 6; i <= 12; ++i)
                ekranda << etiket(*form, birim, QStringLiteral("Baslik_%1").arg(i));
            QCOMPARE(ekranda, basliklar);
            QCOMPARE(etiket(*form, birim, QStringLiteral("Baslik_0")),
                     QStringLiteral("Toplam açık"));
        }
        // The preview is expected to add exactly one prepared report to basilanlar.
        form->OnizlemeBtn()->click();
        QCOMPARE(basilanlar.size(), 1);
        using RaporTest::printed;
        const QStringList alanlar = {"Bugun",        "Bu_hafta",        "Bu_ay",     "Tahsil_bugun",
                                     "Tahsil_bu_ay", "Tahsil_gecen_ay", "Ceza_bu_ay"};
        // Each caption field is printed twice, once per currency block, with the same text as on
        // screen.
        for (int i = 0; i < alanlar.size(); ++i)
            QCOMPARE(printed(basilanlar.first(), QStringLiteral("Baslik") + alanlar.at(i)),
                     QStringList({basliklar.at(i), basliklar.at(i)}));
        // In the PDF text, "Bugün" and "Bu hafta" appear only when the day is today.
        const QString metin = RaporTest::simplified(pdfMetniniOku(basilanlar.first()));
        QCOMPARE(metin.contains(QStringLiteral("Bugün")), bugun);
        QCOMPARE(metin.contains(QStringLiteral("Bu hafta")), bugun);
    }

    // On a shop's screen, 1366 x 768: both currencies' blocks whole, every
    // late payer of the ten of each currency in view, without scrolling.
    void dukkanEkraninaSigar()
    {
        // Nine more late payers in each currency: ten of each are listed.
        for (int i = 0; i < 18; ++i) {
            // There are eighteen new customers, 10 to 27 days late; odd i move to USD. TL then has
            // eleven late payers cut to ten, USD has exactly ten, and the grid shows 20 rows.
            const int cari =
                testMusterisiEkle(db->dm(), QStringLiteral("GECİKEN MÜŞTERİ %1").arg(i));
            const YazilanFis f =
                fisYaz(*db, cari, {sn(GenelDurumVerisi::gun().addDays(-10 - i), 10000 + i * 100)});
            if (i % 2)
                db->sql(QStringLiteral("UPDATE SENET SET BIRIM = 'USD' WHERE FIS_NO = %1")
                            .arg(f.fisNo));
        }
        auto form = ac(GenelDurumVerisi::gun());
        form->resize(1366, 740);
        QTest::qWait(50);
        // processEvents lets the layout follow the resize before anything is measured.
        QCoreApplication::processEvents();
        QCOMPARE(form->size(), QSize(1366, 740));
        for (const QString &birim : {QStringLiteral("TL"), QStringLiteral("USD")}) {
            QWidget *blok = form->birimBlogu(birim);
            QVERIFY(blok);
            // The block sits three parents below the scroll area; the cast fails if the widgets
            // are nested differently.
            auto *kaydirma =
                qobject_cast<QScrollArea *>(blok->parentWidget()->parentWidget()->parentWidget());
            QVERIFY(kaydirma);
            // The block's rectangle, in viewport coordinates, must lie wholly inside the viewport,
            // so it is fully in view without scrolling.
            const QRect yer(blok->mapTo(kaydirma->viewport(), QPoint(0, 0)), blok->size());
            QVERIFY2(kaydirma->viewport()->rect().contains(yer),
                     qPrintable(QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
                                    .arg(birim)
                                    .arg(yer.x())
                                    .arg(yer.y())
                                    .arg(yer.width())
                                    .arg(yer.height())
                                    .arg(kaydirma->viewport()->width())
                                    .arg(kaydirma->viewport()->height())));
            // Every label of the block shows its whole text.
            for (QLabel *l : blok->findChildren<QLabel *>())
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
        }
        // The charts as wide as the texts of a year of months need.
        for (QChartView *v : form->findChildren<QChartView *>())
            if (v->isVisible())
                QVERIFY2(v->width() >= 250, qPrintable(QString::number(v->width())));
        QTableWidget *t = form->GecikenGrid();
        QCOMPARE(t->rowCount(), 20);
        // A scroll bar maximum of 0 means there is nothing to scroll: every row and column fits.
        QCOMPARE(t->verticalScrollBar()->maximum(), 0);
        QCOMPARE(t->horizontalScrollBar()->maximum(), 0);
        const QString klasor = qEnvironmentVariable("KELVASA_GORUNTU_KLASORU");
        if (!klasor.isEmpty())
            QVERIFY(form->grab().save(klasor + QStringLiteral("/GenelDurum-1366.png")));
    }

    // Another day fills the same columns: nothing narrows or widens.
    void kolonlarGenisliginiKorur()
    {
        auto form = ac(GenelDurumVerisi::gun());
        form->resize(1366, 740);
        QCoreApplication::processEvents();
        // It collects the widths of every grid column plus three labels of the TL block, with -1
        // when there is no block.
        auto genislikler = [&] {
            QList<int> l;
            for (int k = 0; k < form->GecikenGrid()->columnCount(); ++k)
                l << form->GecikenGrid()->columnWidth(k);
            QWidget *blok = form->birimBlogu(QStringLiteral("TL"));
            for (const char *ad : {"Baslik_0", "Adet_0", "Tutar_0"})
                l << (blok ? blok->findChild<QLabel *>(QLatin1String(ad))->width() : -1);
            return l;
        };
        const QList<int> once = genislikler();
        tarihVer(*form, GenelDurumVerisi::gecmis());
        QCoreApplication::processEvents();
        // The widths must be unchanged both after going to the earlier day and after coming back.
        QCOMPARE(genislikler(), once);
        tarihVer(*form, GenelDurumVerisi::gun());
        QCoreApplication::processEvents();
        QCOMPARE(genislikler(), once);
    }

    // The texts of a chart stand clear of each other, on paper and on
    // screen: the highest amount of the value axis below the title, the
    // months above the legend.
    void grafikYazilariAyri_data()
    {
        QTest::addColumn<int>("yazi");
        QTest::addColumn<QSize>("boyut");
        // On paper the chart uses 26-pixel fonts at 740x780; on screen it uses the window's font
        // at 250x240, the narrowest chart width dukkanEkraninaSigar allows.
        QTest::newRow("printed") << 26 << QSize(740, 780);
        QTest::newRow("on screen") << 0 << QSize(250, 240);
    }
    void grafikYazilariAyri()
    {
        QFETCH(int, yazi);
        QFETCH(QSize, boyut);
        QStringList aylar;
        QList<qint64> degerler, digerleri;
        for (int i = 0; i < 12; ++i) {
            aylar << GrafikAyEtiketi(QDate(2025, 1, 1).addMonths(i));
            // One series grows to 148148136 and the other shrinks, so the value axis gets long
            // labels, the highest just under the title.
            degerler << qint64(12345678) * (i + 1);
            digerleri << qint64(9876543) * (12 - i);
        }
        QChart *grafik =
            // A title as wide as the chart: the axis's highest label below it.
            OzetGrafigi(QStringLiteral("Son 12 ay: tahsilat ve vadesi gelen"), aylar,
                        {{QStringLiteral("Tahsilat"), degerler},
                         {QStringLiteral("Vadesi gelen"), digerleri}},
                        yazi);
        // The view takes the chart. Both are resized, and rendering the scene settles the layout
        // so item positions are final before they are read.
        QChartView gorunum(grafik);
        gorunum.resize(boyut);
        grafik->resize(boyut);
        QImage resim(boyut, QImage::Format_RGB32);
        {
            QPainter p(&resim);
            gorunum.scene()->render(&p);
        }
        QList<QPair<QString, QRectF>> yazilar;
        // It gathers every visible text item that has non-blank text, with its rectangle in scene
        // coordinates.
        for (QGraphicsItem *o : gorunum.scene()->items()) {
            if (!o->isVisible())
                continue;
            QString metin;
            QRectF yer = o->boundingRect();
            if (auto *t = dynamic_cast<QGraphicsTextItem *>(o)) {
                metin = t->toPlainText();
                // The letters, without the margin the item keeps around them.
                const double m = t->document()->documentMargin();
                yer.adjust(m, m, -m, -m);
            } else if (auto *t = dynamic_cast<QGraphicsSimpleTextItem *>(o)) {
                metin = t->text();
            }
            if (metin.trimmed().isEmpty())
                continue;
            yazilar.append({metin, o->mapRectToScene(yer)});
        }
        // More than twelve texts means at least the twelve month labels plus other texts were
        // found, so the scan looked at a real layout.
        QVERIFY(yazilar.size() > 12);
        QStringList ust;
        // Every pair of texts is compared; each overlap is listed by its two texts, so a failure
        // names both.
        for (qsizetype i = 0; i < yazilar.size(); ++i)
            for (qsizetype j = i + 1; j < yazilar.size(); ++j)
                if (yazilar.at(i).second.intersects(yazilar.at(j).second))
                    ust << yazilar.at(i).first + QStringLiteral(" / ") + yazilar.at(j).first;
        QVERIFY2(ust.isEmpty(), qPrintable(ust.join(u'\n')));
    }

    void basilanSayfa()
    {
        auto form = ac(GenelDurumVerisi::gun());
        const QString klasor = qEnvironmentVariable("KELVASA_GORUNTU_KLASORU");
        if (!klasor.isEmpty())
            QVERIFY(form->grab().save(klasor + QStringLiteral("/GenelDurum-once.png")));
        form->OnizlemeBtn()->click();
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(basilanlar.size(), 1);
        const Rapor::PreparedReport &r = basilanlar.first();
        // The whole summary, with both currencies, must fit on one page.
        QCOMPARE(r.pages.size(), 1);
        using RaporTest::printed;
        QCOMPARE(printed(r, QStringLiteral("BaslikSatir1")),
                 QStringList{QStringLiteral("11.06.2025 tarihi itibarıyla")});
        QCOMPARE(printed(r, QStringLiteral("Birim")), QStringList({"TL", "USD"}));
        QCOMPARE(printed(r, QStringLiteral("TutarAcik")), QStringList({"11.600,00", "90,00"}));
        QCOMPARE(printed(r, QStringLiteral("AdetAcik")), QStringList({"12", "2"}));
        QCOMPARE(printed(r, QStringLiteral("TutarYas1")), QStringList({"5.300,00", "60,00"}));
        // A currency with no penalties prints 0,00 rather than a blank field.
        QCOMPARE(printed(r, QStringLiteral("TutarCeza_bu_ay")), QStringList({"20,00", "0,00"}));
        QCOMPARE(printed(r, QStringLiteral("GecikenCari_adi")),
                 QStringList({"AYŞE", "ALİ", "VELİ"}));
        QCOMPARE(printed(r, QStringLiteral("GecikenGecikmis")),
                 QStringList({"5.000,00", "2.800,00", "90,00"}));
        // Two charts per currency, each printed as a non-null picture, gives 4.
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
        // The printed line also has to start with its fixed caption.
        QVERIFY(printed(r, QStringLiteral("ZincirSonu")).first().startsWith("Zincirin sonu: "));
        // The page and the window, for a look.
        if (!klasor.isEmpty()) {
            QDir().mkpath(klasor);
            QVERIFY(Rapor::exportPdf(r, klasor + QStringLiteral("/GenelDurum.pdf")));
            QVERIFY(form->grab().save(klasor + QStringLiteral("/GenelDurum.png")));
        }
    }
};

QTEST_MAIN(TstGenelDurumPencere)
#include "tst_genel_durum_pencere.moc"
