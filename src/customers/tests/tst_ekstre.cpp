// The customer statement on a real database (HesaplarFixture's accounts):
// every statement line with its balance for several ranges, the template
// printed to PDF and read back, the spreadsheet export, the empty result, a
// missing template, and the commands that open the statement and the
// follow-up from the main window.

#include "ceza.h"
#include "diyalog.h"
#include "editors.h"
#include "ekstre.h"
#include "ekstrepenceresi.h"
#include "fb.h"
#include "grid.h"
#include "gunundekisenetler.h"
#include "hesaplarfixture.h"
#include "mesaj.h"
#include "musteripenceresi.h"
#include "notlarfixture.h"
#include "openpyxl.h"
#include "para.h"
#include "parabirimleri.h"
#include "paths.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportdatasource.h"
#include "reportengine.h"
#include "reportexport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

// A statement line as one text: date, kind, document, note, debit, credit, balance.
QString satirMetni(const EkstreSatiri &s)
{
    // A zero debit or credit reads "-", so each expected line shows which side it is on. The
    // balance is printed even when it is zero.
    auto para = [](qint64 k) { return k ? ParaBicimle(k) : QStringLiteral("-"); };
    // Fields are joined by "|" with the currency first, in the same shape as the expected rows of
    // ekstreSatirlari_data.
    return QStringList{s.birim,
                       s.tarih.toString(QStringLiteral("dd.MM.yyyy")),
                       EkstreIslemAdi(s.tur),
                       s.belgeNo.isEmpty() ? QStringLiteral("-") : s.belgeNo,
                       s.senet.isEmpty() ? QStringLiteral("-") : s.senet,
                       para(s.borcKurus),
                       para(s.alacakKurus),
                       ParaBicimle(s.bakiyeKurus)}
        .join(u'|');
}

// Keeps the statement's order, so a mismatch shows which line differs, as text.
QStringList metinler(const QList<EkstreSatiri> &l)
{
    QStringList out;
    for (const EkstreSatiri &s : l)
        out << satirMetni(s);
    return out;
}

} // namespace

class TstEkstre : public QObject, public HesaplarFixture
{
    Q_OBJECT

private slots:
    // Each slot starts from a fresh environment with the fixture's accounts, so edits to vouchers,
    // triggers or templates do not carry over into the next slot.
    void init()
    {
        ortamiKur();
        hesaplariKur();
    }

    void cleanup() { ortamiKapat(); }

    // ------------------------------------------------------------ statement

    void ekstreSatirlari_data()
    {
        QTest::addColumn<QDate>("ilk");
        QTest::addColumn<QDate>("son");
        QTest::addColumn<QStringList>("satirlar");
        // The TL sale line with its document number left open. tlSatis.arg(1) gives the F1 row.
        const QString tlSatis = QStringLiteral("TL|02.01.2025|Satış|F%1|-|1.000,00|-|1.000,00");
        // Whole range, TL: 1.000,00 less the 100,00 down payment is 900,00, less 150,00 is 750,00,
        // plus the 4,50 late fee is 754,50, less 154,50 is 600,00. Each currency is its own block
        // with its own running balance, and USD goes 1.000,00 to 800,00.
        QTest::newRow("everything") << g(2, 1) << g(31, 12)
                                    << QStringList{
                                           tlSatis.arg(1),
                                           "TL|02.01.2025|Peşinat|F1|F1 Peşinat|-|100,00|900,00",
                                           "TL|01.02.2025|Tahsilat|M1|F1 (2/4)|-|150,00|750,00",
                                           "TL|03.03.2025|Gecikme Cezası|M2|F1 (2/4)|4,50|-|754,50",
                                           "TL|03.03.2025|Tahsilat|M2|F1 (2/4)|-|154,50|600,00",
                                           "USD|10.02.2025|Satış|F2|-|1.000,00|-|1.000,00",
                                           "USD|20.03.2025|Tahsilat|M4|F2 (1/2)|-|200,00|800,00",
                                       };
        // From 1 March, each currency opens with a Devir line dated the first day that carries its
        // balance so far: 750,00 in TL and 1.000,00 in USD.
        QTest::newRow("March, with what came before brought forward")
            << g(1, 3) << g(31, 3)
            << QStringList{
                   "TL|01.03.2025|Devir|-|-|750,00|-|750,00",
                   "TL|03.03.2025|Gecikme Cezası|M2|F1 (2/4)|4,50|-|754,50",
                   "TL|03.03.2025|Tahsilat|M2|F1 (2/4)|-|154,50|600,00",
                   "USD|01.03.2025|Devir|-|-|1.000,00|-|1.000,00",
                   "USD|20.03.2025|Tahsilat|M4|F2 (1/2)|-|200,00|800,00",
               };
        // Ending on 10 February keeps the dollar sale on its day and drops March. No Devir
        // appears, because nothing lies before 1 January.
        QTest::newRow("up to the dollar sale, later movements left out")
            << g(1, 1) << g(10, 2)
            << QStringList{
                   tlSatis.arg(1),
                   "TL|02.01.2025|Peşinat|F1|F1 Peşinat|-|100,00|900,00",
                   "TL|01.02.2025|Tahsilat|M1|F1 (2/4)|-|150,00|750,00",
                   "USD|10.02.2025|Satış|F2|-|1.000,00|-|1.000,00",
               };
        // A range with no movement still shows each currency's carried balance, as a lone Devir
        // line.
        QTest::newRow("after the last movement: the balances alone")
            << g(1, 6) << g(30, 6)
            << QStringList{"TL|01.06.2025|Devir|-|-|600,00|-|600,00",
                           "USD|01.06.2025|Devir|-|-|800,00|-|800,00"};
        // With no earlier balance and no movement, the list is empty rather than holding zero
        // Devir lines.
        QTest::newRow("before the first voucher: nothing")
            << g(1, 1, 2024) << g(31, 12, 2024) << QStringList{};
    }
    void ekstreSatirlari()
    {
        QFETCH(QDate, ilk);
        QFETCH(QDate, son);
        QFETCH(QStringList, satirlar);
        // The customer's movements are read once, and EkstreSatirlari cuts the range in memory,
        // using the currency table for the order of the blocks.
        const QList<EkstreHareketi> h = EkstreHareketleriniOku(dm().NVDB, ali);
        QCOMPARE(metinler(EkstreSatirlari(h, ilk, son, ParaBirimleri::oku(dm().NVDB))), satirlar);
    }

    // The closing balance of each currency is what the customer's notes still
    // owe, and a block's debits less its credits are its closing balance.
    void ekstreNotlarlaUyusur()
    {
        const QList<EkstreSatiri> l =
            EkstreSatirlari(EkstreHareketleriniOku(dm().NVDB, ali), g(1, 3), g(31, 12),
                            ParaBirimleri::oku(dm().NVDB));
        for (const QString &birim : {QStringLiteral("TL"), QStringLiteral("USD")}) {
            // For each currency, debits less credits over its block, Devir included, must equal
            // its last running balance. For TL from March: 750,00 + 4,50 - 154,50 = 600,00.
            qint64 borc = 0, alacak = 0, son = 0;
            for (const EkstreSatiri &s : l)
                if (s.birim == birim) {
                    borc += s.borcKurus;
                    alacak += s.alacakKurus;
                    son = s.bakiyeKurus;
                }
            QCOMPARE(borc - alacak, son);
            // That balance must also equal the sum of KALAN over the customer's notes in that
            // currency, read as kuruş.
            QCOMPARE(son, kurusOku(*db, QStringLiteral("SELECT SUM(KALAN) FROM SENET WHERE "
                                                       "CARI_NO = %1 AND BIRIM = '%2'")
                                            .arg(ali)
                                            .arg(birim)));
        }
        // Computed from the rows: stored totals that went wrong change nothing.
        // (The owner's work: no seat may switch the database's logic off.)
        db->sahipSql(QStringLiteral("ALTER TRIGGER SENET_AIUD_FIS INACTIVE"));
        // With the trigger off, the voucher's stored TUTAR and ODENEN are made wrong without being
        // recomputed. The trigger is switched back on before the statement is read again.
        db->sahipSql(QStringLiteral("UPDATE FISLER SET TUTAR = 1, ODENEN = 1 WHERE FIS_NO = %1")
                         .arg(tl.fisNo));
        db->sahipSql(QStringLiteral("ALTER TRIGGER SENET_AIUD_FIS ACTIVE"));
        // The same list as before shows that the statement takes nothing from those stored voucher
        // totals.
        QCOMPARE(EkstreSatirlari(EkstreHareketleriniOku(dm().NVDB, ali), g(1, 3), g(31, 12),
                                 ParaBirimleri::oku(dm().NVDB)),
                 l);
        // A note moved to a later day moves nothing on the statement.
        db->sql(QStringLiteral("UPDATE SENET SET VADE_TARIHI = '2025-09-01' WHERE SENET_NO = %1")
                    .arg(tl.senetNolari[2]));
        // The note's due date is not what dates its lines, so the list is unchanged.
        QCOMPARE(EkstreSatirlari(EkstreHareketleriniOku(dm().NVDB, ali), g(1, 3), g(31, 12),
                                 ParaBirimleri::oku(dm().NVDB)),
                 l);
    }

    // The blocks come in the currency table's order, not by symbol: euros entered
    // after dollars come after them, in the rules and on the window; a currency
    // the table does not hold comes after the table's.
    void ekstreParaBirimiSirasi()
    {
        // EUR enters the currency table after USD, and a voucher in it is written on 1 June.
        birimEkle(*db, QStringLiteral("EUR"), QStringLiteral("Avro"));
        fisYaz(*db, ali, {sn(g(1, 6), 20000)}, QStringLiteral("EUR"));
        QList<EkstreHareketi> h = EkstreHareketleriniOku(dm().NVDB, ali);
        // XAU exists only in memory, so the table does not hold it and its block must come after
        // all of the table's currencies.
        EkstreHareketi altin;
        altin.birim = QStringLiteral("XAU");
        altin.tarih = g(5, 1);
        altin.belgeNo = QStringLiteral("F9");
        altin.tutarKurus = 100;
        h << altin;
        // Lists each currency once per run of equal birim, in the order the blocks appear.
        const auto bloklar = [](const QList<EkstreSatiri> &l) {
            QStringList b;
            for (const EkstreSatiri &s : l)
                if (b.isEmpty() || b.last() != s.birim)
                    b << s.birim;
            return b;
        };
        QCOMPARE(bloklar(EkstreSatirlari(h, g(1, 1), g(31, 12), ParaBirimleri::oku(dm().NVDB))),
                 QStringList({"TL", "USD", "EUR", "XAU"}));

        musteriSec(ali);
        auto form = ac<TEkstreForm>();
        // The window reads from the database, where there is no XAU, so it shows the other three
        // blocks in the same order.
        QCOMPARE(bloklar(form->Satirlar()), QStringList({"TL", "USD", "EUR"}));
        form->kapat();
    }

    void ekstreBaslangici()
    {
        // The statement starts on the first voucher's date, 2 January. With no movements it falls
        // back to today.
        QCOMPARE(EkstreBaslangici(EkstreHareketleriniOku(dm().NVDB, ali)), g(2, 1));
        QCOMPARE(EkstreBaslangici({}), QDate::currentDate());
        // The customer's selects take him as a parameter.
        for (const QString &s : {EkstreSatisSorgusu, EkstrePesinatSorgusu, EkstreTahsilatSorgusu})
            QVERIFY(s.contains(QStringLiteral(":CARI_NO")));
    }

    void ekstrePenceresi()
    {
        // ac opens the statement window for the customer just selected.
        musteriSec(ali);
        auto form = ac<TEkstreForm>();
        QCOMPARE(form->windowTitle(), QStringLiteral("Cari Hesap Ekstresi"));
        QCOMPARE(form->yerlesimBolumu(), QStringLiteral("Cari Hesap Ekstresi"));
        QCOMPARE(form->MusteriLbl()->text(), QStringLiteral("ALİ ÇELİK"));
        // From the first voucher to today.
        QCOMPARE(form->IlkTarihEdit()->text(), QStringLiteral("02.01.2025"));
        QCOMPARE(form->SonTarihEdit()->date(), QDate::currentDate());
        // Seven lines: the default range runs from 2 January to today, so it holds every movement.
        QCOMPARE(form->Liste()->model()->rowCount(), 7);
        // Row 4 is the TL collection of 3 March, and column 8, Bakiye, reads 600,00.
        QCOMPARE(form->Liste()->model()->index(4, 8).data().toString(), QStringLiteral("600,00"));
        QStringList kaynaklar;
        for (auto *k : form->Report1().dataSources())
            kaynaklar << k->name();
        // The template gets the company, the customer and the statement lines as three named
        // sources, in that order.
        QCOMPARE(kaynaklar, QStringList({"FirmaList", "CariList", "EkstreList"}));
        resim(form.get(), QStringLiteral("ekstre-penceresi"));

        form->IlkTarihEdit()->setText(QStringLiteral("01.03.2025"));
        form->SonTarihEdit()->setText(QStringLiteral("31.03.2025"));
        // The preview is captured as one PDF, whose text is read back and searched for the header,
        // both currency blocks with their totals, and the page count.
        form->OnizlemeBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList());
        QCOMPARE(basilanlar.size(), 1);
        const QString yazi = pdfMetni(basilanlar.first());
        pdfSakla(basilanlar.first(), QStringLiteral("ekstre"));
        for (const QString &parca :
             {QStringLiteral("ÇAĞDAŞ MOBİLYA"),
              QStringLiteral("CARİ HESAP EKSTRESİ\nSayın : ALİ "
                             "ÇELİK\nTarih Aralığı : 01.03.2025 "
                             "- 31.03.2025"),
              QStringLiteral("Tarih İşlem Belge No Senet Açıklama Borç Alacak Bakiye\n"
                             "Para Birimi : TL\n"
                             "01.03.2025 Devir Önceki dönemden devir 750,00 750,00\n"
                             "03.03.2025 Gecikme Cezası M2 F1 (2/4) 4,50 754,50\n"
                             "03.03.2025 Tahsilat M2 F1 (2/4) 154,50 600,00\n"
                             "TL Toplam 754,50 154,50 600,00\n"
                             "Para Birimi : USD\n"
                             "01.03.2025 Devir Önceki dönemden devir 1.000,00 1.000,00\n"
                             "20.03.2025 Tahsilat M4 F2 (1/2) 200,00 800,00\n"
                             "USD Toplam 1.000,00 200,00 800,00"),
              QStringLiteral("Sayfa 1 / 1")})
            QVERIFY2(yazi.contains(parca), qPrintable(yazi));

        // Not a range: the message of the other lists; nothing printed.
        form->IlkTarihEdit()->setText(QStringLiteral("01.04.2025"));
        form->OnizlemeBtn()->click();
        // A start after the end gets the shared message, and basilanlar still holds only the
        // earlier print.
        QCOMPARE(Mesaj::metinler(), QStringList{"İlk Tarih Son Tarihden Büyük Olamaz.."});
        QCOMPARE(basilanlar.size(), 1);
        form->kapat();
    }

    // Under the list, a line of totals per currency; Ctrl+E writes the lines
    // and those totals to a spreadsheet, each currency summed over its own rows.
    void ekstreToplamlariVeAktarim()
    {
        musteriSec(ali);
        auto form = ac<TEkstreForm>();
        form->resize(1366, 700);
        form->IlkTarihEdit()->setText(QStringLiteral("01.03.2025"));
        form->SonTarihEdit()->setText(QStringLiteral("31.03.2025"));
        // ListeleBtnClick reports whether the list was read. The totals below come from the lines
        // it shows.
        QVERIFY(form->ListeleBtnClick());
        const QList<EkstreToplami> toplamlar = EkstreToplamlari(form->Satirlar());
        QCOMPARE(toplamlar.size(), 2);
        // In kuruş: TL debit 750,00 + 4,50 = 75450, credit 15450, balance 60000. USD is 100000,
        // 20000 and 80000.
        QCOMPARE(toplamlar.at(0), (EkstreToplami{QStringLiteral("TL"), 75450, 15450, 60000}));
        QCOMPARE(toplamlar.at(1), (EkstreToplami{QStringLiteral("USD"), 100000, 20000, 80000}));
        QAbstractItemModel *m = form->Toplamlar()->model();
        QCOMPARE(m->rowCount(), 2);
        QStringList ekranda;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList h;
            // Columns 0, 2, 6, 7 and 8 are the currency, the kind column that carries the "TL
            // Toplam" label, debit, credit and balance.
            for (int k : {0, 2, 6, 7, 8})
                h << m->index(r, k).data().toString();
            ekranda << h.join(u'|');
        }
        QCOMPARE(ekranda, QStringList({"TL|TL Toplam|754,50|154,50|600,00",
                                       "USD|USD Toplam|1.000,00|200,00|800,00"}));
        // Under their columns, whole.
        for (int k : {6, 7, 8}) {
            // Each total column must match the list's width and viewport position, so every figure
            // sits under its own column.
            QCOMPARE(form->Toplamlar()->columnWidth(k), form->Liste()->columnWidth(k));
            QCOMPARE(form->Toplamlar()->columnViewportPosition(k),
                     form->Liste()->columnViewportPosition(k));
        }
        // Tall enough to show both currency lines at once.
        QVERIFY(form->Toplamlar()->height() >= 2 * form->Toplamlar()->rowHeight(0));
        resim(form.get(), QStringLiteral("ekstre-toplamlar"));

        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("ekstre.xlsx"));
        // The save dialog is answered in advance with the temporary path. Ctrl+E must then ask
        // exactly once, with a default name built from the title and the customer.
        Diyalog::cevapla(yol);
        form->Liste()->setFocus();
        QTest::keyClick(form->Liste(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(Diyalog::sorulanlar().size(), 1);
        QCOMPARE(Diyalog::sorulanlar().first().tur, Diyalog::Tur::DosyaKaydet);
        QVERIFY(Diyalog::sorulanlar().first().varsayilan.endsWith(
            QStringLiteral("Cari Hesap Ekstresi ALİ ÇELİK.xlsx")));
        QCOMPARE(Mesaj::metinler(),
                 QStringList{QStringLiteral("%1 satır ekstre.xlsx dosyasına aktarıldı..")
                                 .arg(form->Satirlar().size())});
        // openpyxl opens the workbook twice: once for the formulas, and once with cached values,
        // so formula cells give their computed numbers. Dates come out as dd.MM.yyyy.
        const QJsonObject okunan = openpyxlIleOku(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
wv = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]
rows = [[(v.value.strftime("%d.%m.%Y") if c.data_type == "d" else
          (v.value if c.data_type == "f" else c.value)) for c, v in zip(r, vr)]
        for r, vr in zip(ws.iter_rows(), wv.iter_rows())]
formulas = [c.value for r in ws.iter_rows() for c in r if c.data_type == "f"]
print(json.dumps({"satirlar": rows, "formuller": formulas}, ensure_ascii=False))
)",
                                                  yol)
                                       .object();
        const QJsonArray satirlar = okunan[QStringLiteral("satirlar")].toArray();
        QStringList l;
        for (const QJsonValue &r : satirlar) {
            QStringList h;
            for (const QJsonValue &c : r.toArray())
                h << (c.isDouble() ? QString::number(c.toDouble(), 'f', 2) : c.toString());
            l << h.join(u'|');
        }
        QCOMPARE(l.first(), QStringLiteral("Birim|Tarih|İşlem|Belge No|Senet|Açıklama|Borç|Alacak|"
                                           "Bakiye"));
        // Expected rows: the header, one per statement line, one more row, and the two currency
        // totals.
        QVERIFY2(l.size() == form->Satirlar().size() + 1 + 1 + 2, qPrintable(l.join(u'\n')));
        QVERIFY2(l.contains(QStringLiteral("TL||Toplam||||754.50|154.50|600.00")),
                 qPrintable(l.join(u'\n')));
        QVERIFY2(l.contains(QStringLiteral("USD||Toplam||||1000.00|200.00|800.00")),
                 qPrintable(l.join(u'\n')));
        // Each currency's sums add only its own rows.
        for (const QJsonValue &f : okunan[QStringLiteral("formuller")].toArray())
            QVERIFY2(f.toString().startsWith(QStringLiteral("=SUMIF(A2:A")),
                     qPrintable(f.toString()));
        form->kapat();
    }

    void ekstreBos()
    {
        // Ayşe's range before her first voucher: nothing brought forward, nothing in it.
        musteriSec(ayse);
        auto form = ac<TEkstreForm>();
        form->IlkTarihEdit()->setText(QStringLiteral("01.02.2024"));
        form->SonTarihEdit()->setText(QStringLiteral("28.02.2024"));
        form->OnizlemeBtn()->click();
        // With nothing to carry and nothing in the range, the preview shows the empty-list message
        // and prints nothing.
        QCOMPARE(Mesaj::metinler(), QStringList{"Listelenecek bilgi bulunamadı.."});
        QVERIFY(basilanlar.isEmpty());
        form->kapat();
    }

    void ekstreSablonuYok()
    {
        musteriSec(ali);
        // With the installed template removed from the program folder, the preview stops at the
        // missing-file message before printing.
        QFile::remove(ProgramKlasoru() + QStringLiteral("Raporlar/Ekstre.fr3"));
        auto form = ac<TEkstreForm>();
        form->OnizlemeBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList{"Rapor Dosyası Bulunamıyor.."});
        QVERIFY(basilanlar.isEmpty());
        form->kapat();
    }
};

// QTEST_MAIN builds the application and runs every private slot, with init before and cleanup
// after each one.
QTEST_MAIN(TstEkstre)
#include "tst_ekstre.moc"
