// The .xlsx writer read back by a real reader (openpyxl) and by our own, and
// the .csv reader over every encoding and separator it finds by itself.
#include "openpyxl.h"
#include "tablookuyucu.h"
#include "win1254.h"
#include "xlsxyazici.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The cells of the first sheet as openpyxl reads them: for each cell its
// value (formulas as written, and again their stored results), its type
// ('s' text, 'n' number, 'd' date, 'f' formula), number format and weight;
// and the sheet's name, frozen cell, autofilter and column widths.
const char *const OkuyucuBetigi = R"(
import json, sys, openpyxl
from openpyxl.utils import get_column_letter
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
wv = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]
rows = []
for row, vrow in zip(ws.iter_rows(), wv.iter_rows()):
    rows.append([{"v": (c.value.strftime("%Y-%m-%d") if c.data_type == "d" else c.value),
                  "t": c.data_type, "f": c.number_format, "b": bool(c.font.b),
                  "sonuc": (v.value if c.data_type == "f" else None)} for c, v in zip(row, vrow)])
print(json.dumps({"ad": ws.title, "donuk": ws.freeze_panes, "suzgec": ws.auto_filter.ref,
                  "genislik": [ws.column_dimensions[get_column_letter(i + 1)].width
                               for i in range(ws.max_column)],
                  "satirlar": rows}, ensure_ascii=False))
)";

QJsonObject openpyxlOku(const QString &yol)
{
    return openpyxlIleOku(OkuyucuBetigi, yol).object();
}

QJsonObject hucre(const QJsonObject &sayfa, int satir, int kolon)
{
    return sayfa[QStringLiteral("satirlar")].toArray().at(satir).toArray().at(kolon).toObject();
}

} // namespace

class TstTablo : public QObject
{
    Q_OBJECT

private slots:
    void sayfaAdlari_data();
    void sayfaAdlari();
    void kolonHarfleri();
    void xlsxGercekOkuyucuda();
    void xlsxKendiOkuyucumuzda();
    void bozukXlsx();
    void csvKodlamaVeAyirici_data();
    void csvKodlamaVeAyirici();
    void csvTirnaklar();
    void csvYazilaniOkur();
};

void TstTablo::sayfaAdlari_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("olduğu gibi") << "Müşteri Listesi"
                                 << "Müşteri Listesi";
    QTest::newRow("yasak harfler") << "Fiş [1/2]: *?\\"
                                   << "Fiş 12";
    QTest::newRow("uzun") << "Müşteriye Özel Taksit Analizi ve Ötesi"
                          << "Müşteriye Özel Taksit Analizi v";
    QTest::newRow("boş") << "  "
                         << "Liste";
    QTest::newRow("tırnaklı") << "'Vade'"
                              << "Vade";
}

void TstTablo::sayfaAdlari()
{
    QFETCH(QString, ad);
    QFETCH(QString, beklenen);
    QCOMPARE(XlsxYazici::sayfaAdiYap(ad), beklenen);
}

void TstTablo::kolonHarfleri()
{
    QCOMPARE(XlsxYazici::kolonHarfi(0), QStringLiteral("A"));
    QCOMPARE(XlsxYazici::kolonHarfi(25), QStringLiteral("Z"));
    QCOMPARE(XlsxYazici::kolonHarfi(26), QStringLiteral("AA"));
    QCOMPARE(XlsxYazici::kolonHarfi(701), QStringLiteral("ZZ"));
    QCOMPARE(XlsxYazici::kolonHarfi(702), QStringLiteral("AAA"));
}

void TstTablo::xlsxGercekOkuyucuda()
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("liste.xlsx"));
    {
        XlsxYazici y(yol, QStringLiteral("Müşteri Listesi"));
        y.baslikYaz({"Müşteri Adı", "Telefon", "Tarih", "Adet", "Tutar"});
        y.metin(0, QStringLiteral("ŞÜKRÜ ÇİFTÇİOĞLU ığüşöç"));
        y.metin(1, QStringLiteral("05321234567"));
        y.tarih(2, QDate(2024, 3, 15));
        y.sayi(3, 12, XlsxYazici::Bicim::TamSayi);
        y.para(4, 123456789);
        y.sonrakiSatir();
        y.metin(0, QStringLiteral("AHMET"));
        y.tarih(2, QDate()); // no date: an empty cell
        y.sayi(3, 1, XlsxYazici::Bicim::TamSayi);
        y.para(4, -5);
        y.sonrakiSatir();
        y.listeyiBitir();
        y.sonrakiSatir();
        y.metin(0, QStringLiteral("Toplam"), true);
        y.toplamFormulu(4, QStringLiteral("SUBTOTAL(109,E2:E3)"), 123456784);
        QString hata;
        QVERIFY2(y.kapat(&hata), qPrintable(hata));
    }
    const QJsonObject s = openpyxlOku(yol);
    QVERIFY2(!s.isEmpty(), "python3-openpyxl could not read the file");
    QCOMPARE(s["ad"].toString(), QStringLiteral("Müşteri Listesi"));
    QCOMPARE(s["donuk"].toString(), QStringLiteral("A2"));
    QCOMPARE(s["suzgec"].toString(), QStringLiteral("A1:E3"));

    struct Beklenen
    {
        int satir, kolon;
        QVariant deger;
        QString tur, bicim;
        bool kalin;
    };
    const QList<Beklenen> beklenen = {
        {0, 0, "Müşteri Adı", "s", "General", true},
        {0, 4, "Tutar", "s", "General", true},
        {1, 0, "ŞÜKRÜ ÇİFTÇİOĞLU ığüşöç", "s", "General", false},
        {1, 1, "05321234567", "s", "General", false},
        {1, 2, "2024-03-15", "d", "dd.mm.yyyy", false},
        {1, 3, 12, "n", "0", false},
        {1, 4, 1234567.89, "n", "#,##0.00", false},
        {2, 0, "AHMET", "s", "General", false},
        {2, 2, QVariant(), "n", "General", false},
        {2, 3, 1, "n", "0", false},
        {2, 4, -0.05, "n", "#,##0.00", false},
        {4, 0, "Toplam", "s", "General", true},
        {4, 4, "=SUBTOTAL(109,E2:E3)", "f", "#,##0.00", true},
    };
    for (const Beklenen &b : beklenen) {
        const QJsonObject h = hucre(s, b.satir, b.kolon);
        const QString yer =
            QStringLiteral("%1%2").arg(XlsxYazici::kolonHarfi(b.kolon)).arg(b.satir + 1);
        const QJsonValue v = h[QStringLiteral("v")];
        QVERIFY2(b.deger.isValid() ? v.toVariant() == b.deger : v.isNull(),
                 qPrintable(yer + ": " + h[QStringLiteral("v")].toVariant().toString()));
        QVERIFY2(h[QStringLiteral("t")].toString() == b.tur, qPrintable(yer));
        QVERIFY2(h[QStringLiteral("f")].toString() == b.bicim, qPrintable(yer));
        QVERIFY2(h[QStringLiteral("b")].toBool() == b.kalin, qPrintable(yer));
    }
    QCOMPARE(hucre(s, 4, 4)[QStringLiteral("sonuc")].toDouble(), 1234567.84);
    // Widths follow the content: the long name, the amount with its separators.
    const QJsonArray g = s["genislik"].toArray();
    QCOMPARE(g.size(), 5);
    QVERIFY(g[0].toDouble() >= 22);
    QVERIFY(g[4].toDouble() >= 12 && g[4].toDouble() < 20);
    QVERIFY(g[3].toDouble() < g[0].toDouble());
}

void TstTablo::xlsxKendiOkuyucumuzda()
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("k.xlsx"));
    {
        XlsxYazici y(yol, QStringLiteral("Sayfa"));
        y.baslikYaz({"Ad", "Tel", "Tutar"});
        y.metin(0, QStringLiteral("İĞNE \"ŞİŞ\" <&>"));
        y.metin(1, QStringLiteral("0212 555 44 33"));
        y.para(2, 150);
        y.sonrakiSatir();
        y.sonrakiSatir(); // an empty row is left out
        y.metin(2, QStringLiteral("son"));
        y.sayi(0, 5321234567.0, XlsxYazici::Bicim::TamSayi);
        QVERIFY(y.kapat());
    }
    const TabloVerisi v = XlsxOku(yol);
    QVERIFY2(v.gecerli(), qPrintable(v.hata));
    QCOMPARE(v.satirlar.size(), 3);
    QCOMPARE(v.satirlar[0], (QStringList{"Ad", "Tel", "Tutar"}));
    QCOMPARE(v.satirlar[1], (QStringList{"İĞNE \"ŞİŞ\" <&>", "0212 555 44 33", "1.5"}));
    QCOMPARE(v.satirlar[2], (QStringList{"5321234567", "", "son"}));
    QCOMPARE(v.satirNolari, (QList<int>{1, 2, 4}));
}

void TstTablo::bozukXlsx()
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("bozuk.xlsx"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("bu bir zip değil");
    f.close();
    const TabloVerisi v = TabloDosyasiOku(yol);
    QVERIFY(!v.gecerli());
    QVERIFY(v.hata.contains(QStringLiteral("bozuk.xlsx")));
}

void TstTablo::csvKodlamaVeAyirici_data()
{
    QTest::addColumn<QByteArray>("baytlar");
    QTest::addColumn<QString>("kodlama");
    QTest::addColumn<QString>("ayirici");

    const QString metin = QStringLiteral("Müşteri Adı;Telefon;Açıklama\nŞÜKRÜ IŞIK;0532;\"a;b\"\n"
                                         "İSMAİL ĞÜNEŞ;0212;çiğ\n");
    auto ayir = [](QString m, QChar c) {
        m.replace(QStringLiteral("\"a;b\""), QStringLiteral("\"a") + c + QStringLiteral("b\""));
        m.replace(QStringLiteral(";"), QString(c));
        return m;
    };
    for (const QChar c : {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')}) {
        const QString m = ayir(metin, c);
        const QString ad = AyiriciAdi(c);
        QTest::addRow("utf8 %s", qPrintable(ad)) << m.toUtf8() << "UTF-8" << QString(c);
        QTest::addRow("utf8 bom %s", qPrintable(ad))
            << QByteArray("\xEF\xBB\xBF") + m.toUtf8() << "UTF-8" << QString(c);
        QTest::addRow("1254 %s", qPrintable(ad)) << Win1254Kodla(m) << "Windows-1254" << QString(c);
        QString crlf = m;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QTest::addRow("1254 crlf %s", qPrintable(ad))
            << Win1254Kodla(crlf) << "Windows-1254" << QString(c);
    }
}

void TstTablo::csvKodlamaVeAyirici()
{
    QFETCH(QByteArray, baytlar);
    QFETCH(QString, kodlama);
    QFETCH(QString, ayirici);
    const TabloVerisi v = CsvOku(baytlar);
    QVERIFY(v.gecerli());
    QCOMPARE(v.kodlama, kodlama);
    QCOMPARE(QString(v.ayirici), ayirici);
    QCOMPARE(v.satirlar.size(), 3);
    QCOMPARE(v.satirlar[0], (QStringList{"Müşteri Adı", "Telefon", "Açıklama"}));
    QCOMPARE(v.satirlar[1], (QStringList{"ŞÜKRÜ IŞIK", "0532", "a" + ayirici + "b"}));
    QCOMPARE(v.satirlar[2], (QStringList{"İSMAİL ĞÜNEŞ", "0212", "çiğ"}));
}

void TstTablo::csvTirnaklar()
{
    const TabloVerisi v = CsvOku("ad,not\n\"ALİ \"\"KÜÇÜK\"\"\",\"iki\nsatır\"\n\n,\nVELİ,\n");
    QCOMPARE(QString(v.ayirici), QStringLiteral(","));
    QCOMPARE(v.satirlar.size(), 3);
    QCOMPARE(v.satirlar[1], (QStringList{"ALİ \"KÜÇÜK\"", "iki\nsatır"}));
    QCOMPARE(v.satirlar[2], (QStringList{"VELİ", ""}));
    // Line numbers in the file: a field over two lines, empty lines skipped.
    QCOMPARE(v.satirNolari, (QList<int>{1, 2, 6}));
}

void TstTablo::csvYazilaniOkur()
{
    const QList<QStringList> satirlar = {{"a;b", "\"x\"", "Şç"}, {"iki\nsatır", "", "son"}};
    const TabloVerisi v = CsvOku(CsvYaz(satirlar));
    QCOMPARE(v.satirlar, satirlar);
}

QTEST_GUILESS_MAIN(TstTablo)
#include "tst_tablo.moc"
