// A grid's list exported to .xlsx and read back by a real reader (openpyxl):
// every cell's value and type against the database, the whole list beyond
// what the grid fetched, the columns as the grid shows them, the totals per
// currency; and the command from the grid's key and menu.
#include "diyalog.h"
#include "grid.h"
#include "gridaktarim.h"
#include "gridfixture.h"
#include "ilerleme.h"
#include "mesaj.h"
#include "openpyxl.h"
#include "testsupport.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each cell of the first sheet as [value, type, number format, bold, stored
// result of a formula]; dates as yyyy-mm-dd.
const char *const OkuyucuBetigi = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
wv = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]
rows = [[[c.value.strftime("%Y-%m-%d") if c.data_type == "d" else c.value, c.data_type,
          c.number_format, bool(c.font.b), v.value if c.data_type == "f" else None]
         for c, v in zip(r, vr)] for r, vr in zip(ws.iter_rows(), wv.iter_rows())]
print(json.dumps({"ad": ws.title, "donuk": ws.freeze_panes, "suzgec": ws.auto_filter.ref,
                  "satirlar": rows}, ensure_ascii=False))
)";

// Runs the reader script on the file; an empty object is what the tests treat as openpyxl failing
// to read it.
QJsonObject oku(const QString &yol)
{
    return openpyxlIleOku(OkuyucuBetigi, yol).object();
}

QJsonArray satir(const QJsonObject &s, int i)
{
    // Row i of the first sheet, each cell a five-entry array; row 0 is the header.
    return s[QStringLiteral("satirlar")].toArray().at(i).toArray();
}

// Vouchers in three currencies and none, with Turkish texts; more rows than
// the grid fetches at first.
constexpr int FisSayisi = 150;

void veriKur(TestVeritabani &db)
{
    db.sql(QStringLiteral("INSERT INTO CARI (CARI_NO, CARI_ADI, KARA, BORC, ALACAK, BAKIYE, DURUM) "
                          "VALUES (1, 'ŞÜKRÜ ÇİFTÇİ', 'E', 0, 0, 0, 1)"));
    db.sql(QStringLiteral("INSERT INTO CARI (CARI_NO, CARI_ADI, KARA, TEL1, BORC, ALACAK, BAKIYE, "
                          "DURUM) VALUES (2, 'AYŞE IŞIK', NULL, '05321234567', 10.5, 2, 8.5, 0)"));
    db.dm().NVDB.executeImmediate(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO FISLER (FIS_NO, CARI_NO, FIS_NUM, TARIH, ADET, TUTAR, ODENEN, KALAN, "
            "AISLE, BIRIM, ACIKLAMA) VALUES (:I, 1, LPAD(:I, 4, '0'), DATEADD(:I DAY TO DATE "
            "'2024-12-31'), MOD(:I, 12) + 1, 1000.25 * :I, 100, 1000.25 * :I - 100, 'H', "
            "CASE MOD(:I, 4) WHEN 0 THEN 'TL' WHEN 1 THEN 'USD' WHEN 2 THEN 'EUR' ELSE NULL END, "
            "'Çeyiz ğüşiöç ' || :I); I = I + 1; END END")
            .arg(FisSayisi));
    // Commits the vouchers so that the dataset's select reads them.
    db.dm().NVDB.commitRetaining();
}

QList<GridKolon> fisKolonlari()
{
    using K = GridKolon;
    // KEFIL is last; one test hides it and expects it to be left out of the sheet.
    QList<GridKolon> k = {{"FIS_NUM", "Fiş No"},
                          {"TARIH", "Kayıt Tar.", K::Tarih},
                          {"ADET", "Adet", K::TamSayi},
                          {"BIRIM", "Birim"},
                          {"TUTAR", "Tutar", K::Para},
                          {"ODENEN", "Ödenen", K::Para},
                          {"KALAN", "Kalan", K::Para},
                          {"ACIKLAMA", "Açıklama"},
                          {"KEFIL", "Kefil"}};
    // Tutar, Ödenen and Kalan are the summed columns.
    for (int i : {4, 5, 6})
        k[i].toplam = true;
    return k;
}

// Keeps the default block size as it was when this object was made, and puts it back when the
// object is destroyed.
struct BlokGeriAl
{
    int eski = Dataset::varsayilanBlokBoyu();
    ~BlokGeriAl() { Dataset::setVarsayilanBlokBoyu(eski); }
};

} // namespace

class TstGridAktarim : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    std::unique_ptr<BlokGeriAl> blok;

    Dataset *ac(const QString &select) { return sorguyuAc(db->dm(), select); }

private slots:
    void init()
    {
        blok = std::make_unique<BlokGeriAl>();
        // 32 rows a block, fewer than the 150 vouchers, so the export has to read past what the
        // grid fetched.
        Dataset::setVarsayilanBlokBoyu(32);
        db = std::make_unique<TestVeritabani>();
        veriKur(*db);
    }
    void cleanup()
    {
        db->dm().SorQR->close();
        db.reset();
        // The block size is restored only after the database is gone.
        blok.reset();
    }

    void butunListeTurleriyle()
    {
        Dataset *ds = ac(QStringLiteral("SELECT * FROM FISLER ORDER BY FIS_NO"));
        QWidget pencere;
        pencere.setWindowTitle(QStringLiteral("Fişler"));
        DataGrid g(ds, fisKolonlari(), &pencere);
        g.setAltToplamGoster(true);
        // The grid shows Kefil hidden and Açıklama moved to the front.
        g.kolonGoster(QStringLiteral("KEFIL"), false);
        // Section 7 is ACIKLAMA; it is moved to the front in the header only.
        g.view()->horizontalHeader()->moveSection(7, 0);
        QVERIFY(ds->fetchedCount() < FisSayisi);

        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("fisler.xlsx"));
        const GridAktarimSonucu sonuc = GridiXlsxYaz(&g, yol, g.aktarimAdi());
        QVERIFY2(sonuc.tamam, qPrintable(sonuc.hata));
        // Every voucher is counted, although the grid had not fetched them all.
        QCOMPARE(sonuc.satirSayisi, FisSayisi);

        const QJsonObject s = oku(yol);
        QVERIFY2(!s.isEmpty(), "python3-openpyxl could not read the file");
        // The sheet is named after the window title through aktarimAdi.
        QCOMPARE(s["ad"].toString(), QStringLiteral("Fişler"));
        // Panes frozen at A2 keep the header row in view.
        QCOMPARE(s["donuk"].toString(), QStringLiteral("A2"));
        // Eight columns, A to H, because Kefil is hidden; rows 1 to 151 are the header and the 150
        // vouchers.
        QCOMPARE(s["suzgec"].toString(), QStringLiteral("A1:H%1").arg(FisSayisi + 1));
        const QStringList basliklar = {"Açıklama", "Fiş No", "Kayıt Tar.", "Adet",
                                       "Birim",    "Tutar",  "Ödenen",     "Kalan"};
        const QJsonArray bas = satir(s, 0);
        QCOMPARE(bas.size(), basliklar.size());
        // The headers follow the grid's visual order, and each one is bold.
        for (int i = 0; i < basliklar.size(); ++i) {
            QCOMPARE(bas[i].toArray()[0].toString(), basliklar[i]);
            QVERIFY(bas[i].toArray()[3].toBool()); // bold
        }

        // Every cell against the database, value and type.
        fb::Query q(db->dm().NVDB);
        q.prepare(QStringLiteral("SELECT ACIKLAMA, FIS_NUM, TARIH, ADET, BIRIM, TUTAR, ODENEN, "
                                 "KALAN FROM FISLER ORDER BY FIS_NO"));
        q.open();
        QHash<QString, QList<qint64>> toplam; // by currency: Tutar, Ödenen, Kalan
        // Sheet row r holds the r-th voucher; yer names the sheet's own row, r+1, for the failure
        // message.
        for (int r = 1; q.next(); ++r) {
            const QJsonArray h = satir(s, r);
            const QString yer = QStringLiteral("row %1").arg(r + 1);
            auto hucre = [&](int k) { return h[k].toArray(); };
            QVERIFY2(hucre(0)[0].toString() == q.value(0).toString(), qPrintable(yer));
            QCOMPARE(hucre(0)[1].toString(), QStringLiteral("s"));
            QCOMPARE(hucre(1)[0].toString(), q.value(1).toString()); // "0007" stays a text
            QCOMPARE(hucre(1)[1].toString(), QStringLiteral("s"));
            QCOMPARE(hucre(2)[0].toString(), q.value(2).toDate().toString(Qt::ISODate));
            QCOMPARE(hucre(2)[1].toString(), QStringLiteral("d"));
            // Dates are real date cells with a dd.mm.yyyy format, not texts.
            QCOMPARE(hucre(2)[2].toString(), QStringLiteral("dd.mm.yyyy"));
            QCOMPARE(hucre(3)[0].toVariant().toLongLong(), q.value(3).toLongLong());
            QCOMPARE(hucre(3)[1].toString(), QStringLiteral("n"));
            const QString birim = q.value(4).toString();
            // A voucher without a currency leaves the cell empty rather than holding an empty
            // text.
            if (birim.isEmpty())
                QVERIFY(hucre(4)[0].isNull());
            else
                QCOMPARE(hucre(4)[0].toString(), birim);
            // Totals are collected in kuruş for each currency; rows with no currency collect under
            // the empty key.
            QList<qint64> &t = toplam[birim];
            t.resize(3);
            for (int k = 5; k <= 7; ++k) {
                QCOMPARE(hucre(k)[1].toString(), QStringLiteral("n"));
                QCOMPARE(hucre(k)[2].toString(), QStringLiteral("#,##0.00"));
                // Money is compared in kuruş, so two doubles are never compared directly.
                QCOMPARE(qRound64(hucre(k)[0].toDouble() * 100),
                         kurusFromDouble(q.value(k).toDouble()));
                t[k - 5] += kurusFromDouble(q.value(k).toDouble());
            }
        }
        // An empty row, then one total per currency (the table's first, then
        // the others by symbol, no currency last), each a SUMIF over the Birim
        // column with its figure stored.
        QCOMPARE(satir(s, FisSayisi + 1).size() == 0 ||
                     satir(s, FisSayisi + 1)[0].toArray()[0].isNull(),
                 true);
        const QStringList birimler = {"TL", "EUR", "USD", ""};
        for (int i = 0; i < birimler.size(); ++i) {
            const QJsonArray h = satir(s, FisSayisi + 2 + i);
            QCOMPARE(h[0].toArray()[0].toString(), QStringLiteral("Toplam"));
            QCOMPARE(h[0].toArray()[3].toBool(), true);
            if (!birimler[i].isEmpty())
                QCOMPARE(h[4].toArray()[0].toString(), birimler[i]);
            for (int k = 5; k <= 7; ++k) {
                // k = 5, 6, 7 give the columns F, G and H.
                const QString sutun = QString(QChar(u'A' + k));
                // For TL and Tutar this reads =SUMIF(E2:E151,"TL",F2:F151); the row with no
                // currency matches "".
                QCOMPARE(
                    h[k].toArray()[0].toString(),
                    QStringLiteral("=SUMIF(E2:E%1,\"%2\",").arg(FisSayisi + 1).arg(birimler[i]) +
                        sutun + QStringLiteral("2:") + sutun + QString::number(FisSayisi + 1) +
                        QStringLiteral(")"));
                // The stored figure times 100 has to equal the kuruş sum collected from the
                // database.
                QCOMPARE(qRound64(h[k].toArray()[4].toDouble() * 100), toplam[birimler[i]][k - 5]);
            }
        }
        // 151 rows of header and vouchers, the blank row and four totals: 156.
        QCOMPARE(s["satirlar"].toArray().size(), FisSayisi + 2 + birimler.size());
    }

    void tekToplamVeSozcukler()
    {
        Dataset *ds = ac(QStringLiteral("SELECT * FROM CARI ORDER BY CARI_NO"));
        using K = GridKolon;
        // EvetHayir and DurumIkonu columns are exported as their words.
        QList<GridKolon> k = {{"KARA", "Kara Liste", K::EvetHayir},
                              {"CARI_ADI", "Müşteri Adı"},
                              {"TEL1", "Telefon 1"},
                              {"BAKIYE", "Bakiye", K::Para},
                              {"DURUM", "Durum", K::DurumIkonu}};
        k[3].toplam = true;
        DataGrid g(ds, k);
        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("m.xlsx"));
        QVERIFY(GridiXlsxYaz(&g, yol, QStringLiteral("Müşteri Listesi")).tamam);
        const QJsonObject s = oku(yol);
        QVERIFY(!s.isEmpty());
        QCOMPARE(s["ad"].toString(), QStringLiteral("Müşteri Listesi"));
        auto h = [&](int r, int c) { return satir(s, r)[c].toArray(); };
        // The flag 'E' is exported as Evet, a NULL flag as Hayır.
        QCOMPARE(h(1, 0)[0].toString(), QStringLiteral("Evet"));
        QCOMPARE(h(1, 1)[0].toString(), QStringLiteral("ŞÜKRÜ ÇİFTÇİ"));
        // DURUM 1 reads "Ödenecek tutar var"; DURUM 0 reads "Ödendi".
        QCOMPARE(h(1, 4)[0].toString(), QStringLiteral("Ödenecek tutar var"));
        QCOMPARE(h(2, 0)[0].toString(), QStringLiteral("Hayır"));
        QCOMPARE(h(2, 2)[0].toString(), QStringLiteral("05321234567"));
        // A phone number with a leading zero stays text.
        QCOMPARE(h(2, 2)[1].toString(), QStringLiteral("s"));
        QCOMPARE(h(2, 3)[0].toDouble(), 8.5);
        QCOMPARE(h(2, 4)[0].toString(), QStringLiteral("Ödendi"));
        // No currency column: one total that follows the autofilter.
        QCOMPARE(h(4, 0)[0].toString(), QStringLiteral("Toplam"));
        // After the two customers and the blank row; SUBTOTAL 109 sums only the rows the filter
        // leaves visible.
        QCOMPARE(h(4, 3)[0].toString(), QStringLiteral("=SUBTOTAL(109,D2:D3)"));
        QCOMPARE(
            qRound64(h(4, 3)[4].toDouble() * 100),
            kurusFromDouble(db->deger(QStringLiteral("SELECT SUM(BAKIYE) FROM CARI")).toDouble()));
        // Five columns, A to E, and the rows for the header and the two customers.
        QCOMPARE(s["suzgec"].toString(), QStringLiteral("A1:E3"));
    }

    void tusVeMenuden()
    {
        MesajBetigi betik;
        Dataset *ds = ac(QStringLiteral("SELECT * FROM FISLER ORDER BY FIS_NO"));
        QWidget pencere;
        pencere.setWindowTitle(QStringLiteral("Senet Listesi"));
        auto *g = new DataGrid(ds, fisKolonlari(), &pencere);
        QMenu menu;
        menu.addAction(QStringLiteral("Fiş Kartını Aç"));
        g->setContextMenu(&menu);
        // The window's menu keeps its entries and gets the export below them.
        QCOMPARE(menu.actions().size(), 3);
        QCOMPARE(menu.actions().last(), g->xlsxEylemi());
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        g->view()->setFocus();

        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("tus.xlsx"));
        // The queued path answers the save chooser that the export opens.
        Diyalog::cevapla(yol);
        QTest::keyClick(g->view(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(QFile::exists(yol));
        QCOMPARE(Diyalog::sorulanlar().size(), 1);
        QCOMPARE(Diyalog::sorulanlar()[0].tur, Diyalog::Tur::DosyaKaydet);
        // The offered file name is the window title plus .xlsx.
        QVERIFY(Diyalog::sorulanlar()[0].varsayilan.endsWith(QStringLiteral("Senet Listesi.xlsx")));
        // The message gives the row count, 150, and the file name.
        QCOMPARE(
            Mesaj::metinler(),
            QStringList{QStringLiteral("%1 satır tus.xlsx dosyasına aktarıldı..").arg(FisSayisi)});

        // Giving up the file chooser writes nothing.
        Mesaj::temizle();
        Diyalog::temizle();
        // After temizle no answer is queued, so the chooser is given up on: one question is asked
        // and no message follows.
        g->xlsxEylemi()->trigger();
        QCOMPARE(Diyalog::sorulanlar().size(), 1);
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    void iptalDosyaBirakmaz()
    {
        MesajBetigi betik;
        // 2500 more customers, for a long list to cancel.
        db->dm().NVDB.executeImmediate(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1000; BEGIN WHILE (I < 3500) "
                           "DO BEGIN INSERT INTO CARI (CARI_NO, CARI_ADI) VALUES (:I, 'M' || "
                           ":I); I = I + 1; END END"));
        db->dm().NVDB.commitRetaining();
        Dataset *ds = ac(QStringLiteral("SELECT * FROM CARI"));
        DataGrid g(ds, {{"CARI_ADI", "Müşteri Adı"}});
        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("iptal.xlsx"));
        Diyalog::cevapla(yol);
        // The progress is scripted to be cancelled; the checks show no file left behind, no
        // message, and one progress record marked cancelled.
        Ilerleme::iptalEt(1);
        g.xlsxAktar();
        QVERIFY(!QFile::exists(yol));
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(Ilerleme::kayitlar().size(), 1);
        QVERIFY(Ilerleme::kayitlar()[0].iptalEdildi);
    }
};

QTEST_MAIN(TstGridAktarim)
#include "tst_grid_aktarim.moc"
