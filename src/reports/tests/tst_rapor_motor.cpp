/*
 * Tests the report engine on definitions built in code over MemoryDataSource rows. Formatting is
 * tested directly through formatValue; expressions and their limits go through a summary band.
 * Pagination with page counts and sums, group headers and footers, dialogs, source opening,
 * missing or broken templates, PDF text and stretching bands each get their own test. listReport
 * and appendGroupedRows build the layouts several tests share. Results are read through printed(),
 * used here as the texts an object printed in order, with their zero-based page indices when a
 * list is passed.
 */
#include "raportestsupport.h"
#include "reportengine.h"
#include "reportexport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Rapor;
using namespace RaporTest;

namespace {

// The columns fill() gives values to, in this order; tests that append rows themselves give only
// the first two.
const QStringList senetFields = {"CARI_ADI", "TUTAR", "TAHSIL", "VADE_TARIHI"};

// A list over SorList: page header with page numbers, a data band, a summary,
// and a page footer.
ReportDefinition listReport(double pageHeight, double rowHeight, const ReportObject &summaryObject)
{
    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    // In millimetres. pagination_data counts 10 mm margins, so 100 leaves 80 mm printable and 60
    // mm between header and footer.
    p.paperHeight = pageHeight;
    p.bands.append(
        band(QStringLiteral("PageHeader1"), BandType::PageHeader, 10,
             {text(QStringLiteral("Sayfalar"), QStringLiteral("[Page] / [TotalPages#]"))}));
    p.bands.append(
        band(QStringLiteral("MasterData1"), BandType::MasterData, rowHeight,
             {text(QStringLiteral("Sira"), QStringLiteral("[Line#]"), 0, 10),
              text(QStringLiteral("Ad"), QStringLiteral("[SorList.\"CARI_ADI\"]"), 10, 50),
              text(QStringLiteral("Tutar"), QStringLiteral("[SorList.\"TUTAR\"]"), 60, 30)},
             QStringLiteral("SorList")));
    p.bands.append(
        band(QStringLiteral("ReportSummary1"), BandType::ReportSummary, 10, {summaryObject}));
    p.bands.append(
        band(QStringLiteral("PageFooter1"), BandType::PageFooter, 10,
             {text(QStringLiteral("Altlik"), QStringLiteral("Sayfa [Page] / [TotalPages#]")), [] {
                  // The same SUM over MasterData1, placed in the page footer. pagination expects
                  // these figures to add up to the summary's total, so each covers only its own
                  // page's rows.
                  ReportObject o =
                      text(QStringLiteral("SayfaToplam"),
                           QStringLiteral("[SUM(<SorList.\"TUTAR\">,MasterData1)]"), 100, 40);
                  o.displayFormat = QStringLiteral("%2.2n");
                  return o;
              }()}));
    d.pages.append(p);
    return d;
}

// Opens |src| and appends |rows| rows. Row i gets the name "Müşteri i+1", an amount of 0.10 × (i +
// 1), nothing collected and a due date i days after a fixed start. Three rows give amounts 0.1,
// 0.2 and 0.3, which add up to 0.6.
void fill(MemoryDataSource &src, int rows)
{
    src.open();
    for (int i = 0; i < rows; ++i)
        src.appendRow({QStringLiteral("Müşteri %1").arg(i + 1), 0.10 * (i + 1), 0.0,
                       QDate(2008, 3, 1).addDays(i)});
    // Row 0 is left current; expressions() then moves it to row 1.
    src.setCurrentRow(0);
}

// A group header on |condition| over SorList's rows, the rows by name, and
// an empty page footer.
void appendGroupedRows(ReportPage &p, const QString &condition)
{
    // The heading is 6 mm against 5 mm rows; the page figures of pageCountWithGroups and
    // headingStaysWithItsFirstRow rest on both heights.
    ReportBand gh = band(QStringLiteral("GroupHeader1"), BandType::GroupHeader, 6,
                         {text(QStringLiteral("Grup"), QStringLiteral("[SorList.\"CARI_ADI\"]"))});
    // The heading prints whenever this expression's value differs from the row before, and before
    // the first row.
    gh.condition = condition;
    p.bands.append(gh);
    p.bands.append(band(QStringLiteral("MasterData1"), BandType::MasterData, 5,
                        {text(QStringLiteral("Satir"), QStringLiteral("[SorList.\"CARI_ADI\"]"))},
                        QStringLiteral("SorList")));
    // Has no objects but is 10 mm tall. It takes that height on every page, which is why rows end
    // at 80 mm on a 100 mm page.
    p.bands.append(band(QStringLiteral("PageFooter1"), BandType::PageFooter, 10));
}

// A row of formats(): a value, a display format, and the text it prints.
void formatRow(const char *name, const QVariant &value, const QString &format,
               const QString &expected)
{
    QTest::newRow(name) << value << format << expected;
}

// A row of expressions(): the object's text and display format, what it
// prints, and a part of the complaint (empty: none expected).
void expressionRow(const char *name, const QString &content, const QString &format,
                   const QString &expected, const QString &errorPart)
{
    QTest::newRow(name) << content << format << expected << errorPart;
}

} // namespace

class TstRaporMotor : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void expressions_data();
    void expressions();
    void pagination_data();
    void pagination();
    void groupTotals();
    void groupStartsNewPage();
    void pageCountWithGroups_data();
    void pageCountWithGroups();
    void headingStaysWithItsFirstRow_data();
    void headingStaysWithItsFirstRow();
    void dialogChoosesField_data();
    void dialogChoosesField();
    void engineDoesNotCloseSources();
    void missingTemplateGivesEmptyDefinition();
    void pdfKeepsTurkishText();
    void stretchingRowHoldsItsText_data();
    void stretchingRowHoldsItsText();
};

// Turkish conventions throughout: '.' groups thousands and ',' separates decimals. %2.2n groups,
// %2.2f does not, and %2.2m groups and appends " TL". A date ignores a numeric format, and text
// prints as it is.
void TstRaporMotor::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    formatRow("number, thousands", QVariant(1234.5), "%2.2n", "1.234,50");
    formatRow("number, millions negative", QVariant(-1234567.891), "%2.2n", "-1.234.567,89");
    formatRow("number, below one negative", QVariant(-0.05), "%2.2n", "-0,05");
    formatRow("number, just below a million", QVariant(999999.99), "%2.2n", "999.999,99");
    formatRow("number, a million", QVariant(1000000), "%2.2n", "1.000.000,00");
    formatRow("plain, millions negative", QVariant(-1234567.891), "%2.2f", "-1234567,89");
    formatRow("money, negative", QVariant(-1234.5), "%2.2m", "-1.234,50 TL");
    formatRow("number, zero", QVariant(0.0), "%2.2n", "0,00");
    // 2.675 is held as a double just below 2.675, so plain binary rounding would give 2,67.
    // Expecting 2,68 means rounding goes by the decimal value.
    formatRow("number, rounding half cent", QVariant(2.675), "%2.2n", "2,68");
    formatRow("number, integer input", QVariant(1000), "%2.2n", "1.000,00");
    formatRow("number from text", QVariant(QStringLiteral("1234.5")), "%2.2n", "1.234,50");
    formatRow("money", QVariant(1234.5), "%2.2m", "1.234,50 TL");
    formatRow("money, small", QVariant(0.75), "%2.2m", "0,75 TL");
    formatRow("plain two decimals", QVariant(1234.5), "%2.2f", "1234,50");
    // With no format, a number prints in its shortest form with a decimal comma, and a whole value
    // drops its fraction: 12.0 gives 12.
    formatRow("no format, fraction", QVariant(12.5), "", "12,5");
    formatRow("no format, whole", QVariant(12.0), "", "12");
    // With no format, a date prints as zero-padded day, month and four-digit year joined by dots;
    // a year below 1000 gets a leading zero.
    formatRow("date, default short", QVariant(QDate(2008, 3, 1)), "", "01.03.2008");
    formatRow("date, early year", QVariant(QDate(987, 12, 31)), "", "31.12.0987");
    formatRow("date, numeric format prints the date", QVariant(QDate(2008, 3, 1)), "%2.2n",
              "01.03.2008");
    formatRow("date, invalid", QVariant(QDate()), "", "");
    formatRow("date, datetime midnight", QVariant(QDateTime(QDate(2008, 3, 1), QTime(0, 0))), "",
              "01.03.2008");
    formatRow("date, short pattern", QVariant(QDate(2008, 3, 1)), "dd.mm.yyyy", "01.03.2008");
    // mmmm gives the Turkish month name and dddd the Turkish day name; a single d leaves the day
    // unpadded.
    formatRow("date, Ocak", QVariant(QDate(2008, 1, 5)), "dd mmmm yyyy", "05 Ocak 2008");
    formatRow("date, Şubat", QVariant(QDate(2008, 2, 29)), "dd mmmm yyyy", "29 Şubat 2008");
    formatRow("date, Mayıs", QVariant(QDate(2009, 5, 19)), "dd mmmm yyyy", "19 Mayıs 2009");
    formatRow("date, Ağustos", QVariant(QDate(2010, 8, 30)), "dd mmmm yyyy", "30 Ağustos 2010");
    formatRow("date, Eylül", QVariant(QDate(2010, 9, 1)), "dd mmmm yyyy", "01 Eylül 2010");
    formatRow("date, Kasım", QVariant(QDate(2010, 11, 10)), "d mmmm yyyy", "10 Kasım 2010");
    formatRow("date, Aralık", QVariant(QDate(2011, 12, 31)), "dd mmmm yyyy", "31 Aralık 2011");
    formatRow("date, day name", QVariant(QDate(2008, 3, 1)), "dddd, d mmmm", "Cumartesi, 1 Mart");
    formatRow("text ignores number format", QVariant(QStringLiteral("Peşinat")), "%2.2n",
              "Peşinat");
    formatRow("null", QVariant(), "%2.2n", "");
    // A format beyond what can be asked for prints the value as without one.
    formatRow("decimals beyond int", QVariant(1234.5), "%2.2147483647f", "1234,5");
    formatRow("a million decimals", QVariant(1234.5), "%999999.999999n", "1234,5");
    // Eleven decimals is refused, while the next row keeps ten in full (1,5000000000), so ten is
    // the most accepted.
    formatRow("eleven decimals", QVariant(1.5), "%2.11n", "1,5");
    formatRow("ten decimals", QVariant(1.5), "%2.10f", "1,5000000000");
    // A date pattern of 101 characters is refused, and the default short date prints.
    formatRow("too long a date pattern", QVariant(QDate(2008, 3, 1)), QString(101, 'd'),
              "01.03.2008");
    // Infinite and NaN values print nothing, whatever the format asks.
    formatRow("infinity", QVariant(qInf()), "%2.2n", "");
    formatRow("not a number", QVariant(qQNaN()), "%2.2f", "");
    formatRow("infinity, whole", QVariant(-qInf()), "%d", "");
    // 1e20 prints in full with grouping, not in exponent form.
    formatRow("beyond whole kurus", QVariant(1e20), "%2.2n", "100.000.000.000.000.000.000,00");
    // Formats are read once and kept: a refused one stays refused after good ones.
    formatRow("refused after good ones", QVariant(1234.5), "%2.11n", "1234,5");
    formatRow("good after a refused one", QVariant(1234.5), "%2.3n", "1.234,500");
}

// Calls formatValue directly, with the value wrapped in a Value, with no engine or data source.
void TstRaporMotor::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    Value v;
    v.data = value;
    QCOMPARE(formatValue(v, format), expected);
}

// Each row's object prints in a summary band that follows a master data band over three rows
// (amounts 0.1, 0.2, 0.3), with row 1 current, a fixed today and two variables answered. The
// complaint is looked for as a part of all errors joined.
void TstRaporMotor::expressions_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("errorPart"); // empty: no error expected

    // Row 1 is current, so the field gives the second row's name, Müşteri 2.
    expressionRow("field of current row", "Sayın : [SorList.\"CARI_ADI\"]", "", "Sayın : Müşteri 2",
                  "");
    expressionRow("field in angle brackets", "[<SorList.\"CARI_ADI\">]", "", "Müşteri 2", "");
    // Row 1's VADE_TARIHI is one day after the start fill() uses; the format spells the month in
    // Turkish.
    expressionRow("date field long form", "[SorList.\"VADE_TARIHI\"] tarihinde", "dd mmmm yyyy",
                  "02 Mart 2008 tarihinde", "");
    expressionRow("today", "[Date]", "", "15.04.2008", "");
    expressionRow("variable", "[SEKIL] taksitlerinizin listesi aşağıdadır..", "",
                  "Ödenmiş taksitlerinizin listesi aşağıdadır..", "");
    expressionRow("variable with dates", "Tarih Aralığı : [TARIH_ARALIGI]", "",
                  "Tarih Aralığı : 01.03.2008 - 31.03.2008", "");
    // A variable the handler leaves alone prints nothing and raises no complaint.
    expressionRow("unanswered variable", "<[BILINMEYEN]>", "", "<>", "");
    // 0.1 + 0.2 + 0.3 over MasterData1 is 0.6, printed with two decimals as 0,60.
    expressionRow("sum over band", "[SUM(<SorList.\"TUTAR\">,MasterData1)]", "%2.2n", "0,60", "");
    // Without a band name the sum covers the same rows, here formatted as money.
    expressionRow("sum without band name", "[SUM(<SorList.\"TUTAR\">)]", "%2.2m", "0,60 TL", "");
    // Reads what the other objects printed: Toplam1 is 0.6 and Toplam2 is 1000.3. Their sum,
    // 1000.9, prints as 1.000,90, and the difference in the next row, 1000.3 − 0.6, as 999,70.
    expressionRow("object value arithmetic", "[Toplam1.value+Toplam2.value]", "%2.2n", "1.000,90",
                  "");
    expressionRow("object value difference", "[Toplam2.value - Toplam1.value]", "%2.2n", "999,70",
                  "");
    expressionRow("arithmetic with parentheses", "[(2+3)*4/2]", "", "10", "");
    expressionRow("string literal", "['a'+'b']", "", "ab", "");
    // An unknown field leaves an empty gap between the literal parts, and the complaint starts
    // with the object's name.
    expressionRow("unknown field", "x[SorList.\"YOK\"]y", "", "xy",
                  "Deneme: bilinmeyen alan SorList.\"YOK\"");
    expressionRow("unknown source", "[Yok.\"A\"]", "", "", "Deneme: bilinmeyen veri kaynağı Yok");
    // A bracket that does not parse prints nothing while the text around it stays; the complaint
    // quotes the bracket.
    expressionRow("syntax error keeps the rest", "a[1+]b", "", "ab", "Deneme: [1+]");
    // A bracket that never closes is no expression: the whole text prints as written, with a
    // complaint.
    expressionRow("unclosed bracket", "a[SorList.\"CARI_ADI\"", "", "a[SorList.\"CARI_ADI\"",
                  "Deneme:");
    expressionRow("unknown function", "[AVG(<SorList.\"TUTAR\">,MasterData1)]", "", "", "AVG");
    // Summing over a band that does not exist gives 0, and the complaint names the band.
    expressionRow("sum over unknown band", "[SUM(<SorList.\"TUTAR\">,Yok)]", "", "0", "Yok");

    // A template is outside input: what would exhaust the stack or the clock is
    // refused with a complaint, and the rest of the report still prints.
    const auto repeat = [](const QString &part, int n) { return part.repeated(n); };
    // 19999 "1+" pairs and a final 1 make 39999 characters, far past the 2000-character cap. The
    // expression is refused before parsing, and "a" and "b" still print.
    expressionRow("20000 terms", "a[" + repeat("1+", 19999) + "1]b", "", "ab", "Deneme: [1+1+");
    expressionRow("20000 terms, said why", "[" + repeat("1+", 19999) + "1]", "", "",
                  "ifade çok uzun (en çok 2000 karakter)");
    // 60001 characters, refused by length before its depth matters; the 50001-character minus row
    // below goes the same way.
    expressionRow("30000 parentheses", "[" + repeat("(", 30000) + "1" + repeat(")", 30000) + "]",
                  "", "", "çok uzun");
    expressionRow("50000 minus signs", "[" + repeat("-", 50000) + "1]", "", "", "çok uzun");
    // 150 terms take 299 characters, within the length cap, but nest deeper than 100 levels. 90
    // terms, at 179 characters, still print their sum, 90.
    expressionRow("150 terms", "[" + repeat("1+", 149) + "1]", "", "",
                  "ifade çok derin (en çok 100 düzey)");
    expressionRow("150 parentheses", "[" + repeat("(", 150) + "1" + repeat(")", 150) + "]", "", "",
                  "ifade çok derin");
    expressionRow("150 minus signs", "[" + repeat("-", 150) + "1]", "", "", "ifade çok derin");
    // 90 levels of parentheses stay under the depth cap and print the 7 inside.
    expressionRow("90 parentheses still print", "[" + repeat("(", 90) + "7" + repeat(")", 90) + "]",
                  "", "7", "");
    expressionRow("90 terms still print", "[" + repeat("1+", 89) + "1]", "", "90", "");
    // Plain text one character over the 50000 cap: none of it prints.
    expressionRow("text too long", repeat("x", 50001), "", "",
                  "Deneme: metin çok uzun (en çok 50000 karakter)");
    // Division by zero blanks only the bracket, so "a" and "b" still print.
    expressionRow("division by zero", "a[1/0]b", "%2.2n", "ab", "Deneme: sıfıra bölme");
    // Row 1's TUTAR is 0.2, so the divisor 0.2 − 0.2 is zero; the zero comes from the data, not
    // from a literal.
    expressionRow("division by a zero field", "[SorList.\"TUTAR\" / (SorList.\"TUTAR\" - 0.2)]", "",
                  "", "Deneme: sıfıra bölme");
    // Sixteen factors of twenty nines each, about 1e20 apiece, multiply to about 1e320, past the
    // largest double, and the result is reported as an overflow.
    expressionRow("overflow", "[" + repeat("99999999999999999999*", 16) + "9]", "%2.2n", "",
                  "Deneme: sayı taşması");
    // The invalid format is named in the complaint, and the value prints as if no format were set.
    expressionRow("format with absurd decimals", "[1234.5]", "%2.2147483647f", "1234,5",
                  "Deneme: biçim %2.2147483647f geçersiz");
    expressionRow("format with a million decimals", "[1234.5]", "%999999.999999n", "1234,5",
                  "Deneme: biçim %999999.999999n geçersiz");
}

void TstRaporMotor::expressions()
{
    QFETCH(QString, content);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QFETCH(QString, errorPart);

    MemoryDataSource sor(QStringLiteral("SorList"), senetFields);
    fill(sor, 3); // TUTAR 0.1, 0.2, 0.3
    // Row 1 is the row the single-field rows above expect.
    sor.setCurrentRow(1);

    ReportObject t1 =
        text(QStringLiteral("Toplam1"), QStringLiteral("[SUM(<SorList.\"TUTAR\">,MasterData1)]"));
    ReportObject t2 = text(QStringLiteral("Toplam2"), QStringLiteral("[1000.3]"));
    ReportObject tested = text(QStringLiteral("Deneme"), content);
    tested.displayFormat = format;
    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    // Holds no objects; it gives SUM(…, MasterData1) the three rows to add up.
    p.bands.append(band(QStringLiteral("MasterData1"), BandType::MasterData, 5, {},
                        QStringLiteral("SorList")));
    // Toplam1 and Toplam2 are the operands of the object-value rows; Toplam1 is checked afterwards
    // to show one failing object leaves the others printing.
    p.bands.append(
        band(QStringLiteral("ReportSummary1"), BandType::ReportSummary, 20, {t1, t2, tested}));
    d.pages.append(p);

    ReportEngine engine;
    engine.addDataSource(&sor);
    engine.setToday(QDate(2008, 4, 15));
    engine.setVariableHandler([](const QString &name, QVariant &value) {
        if (name == QLatin1String("SEKIL"))
            value = QStringLiteral("Ödenmiş");
        else if (name == QLatin1String("TARIH_ARALIGI"))
            value = QStringLiteral("01.03.2008 - 31.03.2008");
    });
    engine.setDefinition(d);
    QVERIFY(engine.prepare());
    QCOMPARE(printed(engine.prepared(), QStringLiteral("Deneme")), QStringList{expected});
    const QString errors = engine.errors().join(QLatin1Char('\n'));
    if (errorPart.isEmpty())
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    else
        QVERIFY2(errors.contains(errorPart), qPrintable(errors));
    // The other objects print whatever happened to this one.
    QCOMPARE(printed(engine.prepared(), QStringLiteral("Toplam1")),
             QStringList{QStringLiteral("0,6")});
}

void TstRaporMotor::pagination_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("rowHeight");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("total");

    // Page 100 mm, margins 10: 80 mm printable, 60 mm between header and footer.
    QTest::newRow("no rows") << 0 << 5.0 << 1 << "0,00";
    // 5 mm rows fit twelve into the 60 mm. Ten rows take 50 mm, and the 10 mm summary ends at
    // exactly 60; the amounts 0.1 to 1.0 add up to 5,50.
    QTest::newRow("summary fits") << 10 << 5.0 << 1 << "5,50";
    // Eleven rows take 55 mm, and the 5 mm left is too little for the summary, which opens page 2.
    QTest::newRow("summary pushed to next page") << 11 << 5.0 << 2 << "6,60";
    // Twelve rows fill all 60 mm, so the summary goes alone onto page 2.
    QTest::newRow("rows fill the page exactly") << 12 << 5.0 << 2 << "7,80";
    // 25 rows split 12, 12 and 1, with the summary on page 3; 0.1 × 25 × 26 / 2 = 32,50.
    QTest::newRow("three pages") << 25 << 5.0 << 3 << "32,50";
    // 20 mm rows fit three to a page: 3, 3, then 1 with the summary, three pages.
    QTest::newRow("tall rows") << 7 << 20.0 << 3 << "2,80";
    // 83 full pages hold 996 rows; the last four and the summary make page 84. The total, 0.1 ×
    // 1000 × 1001 / 2 = 50.050,00, must come out exact to the kuruş.
    QTest::newRow("many kurus stay exact") << 1000 << 5.0 << 84 << "50.050,00";
}

void TstRaporMotor::pagination()
{
    QFETCH(int, rows);
    QFETCH(double, rowHeight);
    QFETCH(int, pages);
    QFETCH(QString, total);

    MemoryDataSource sor(QStringLiteral("SorList"), senetFields);
    fill(sor, rows);
    ReportObject sum =
        text(QStringLiteral("Toplam"), QStringLiteral("[SUM(<SorList.\"TUTAR\">,MasterData1)]"));
    sum.displayFormat = QStringLiteral("%2.2n");
    ReportEngine engine;
    engine.addDataSource(&sor);
    // The 100 mm page gives the figures of pagination_data.
    engine.setDefinition(listReport(100, rowHeight, sum));
    QVERIFY(engine.prepare());
    QVERIFY2(engine.errors().isEmpty(), qPrintable(engine.errors().join('\n')));
    const PreparedReport &r = engine.prepared();
    QCOMPARE(r.pages.size(), pages);

    // The final page count on every page, the first included.
    const QStringList headers = printed(r, QStringLiteral("Sayfalar"));
    QCOMPARE(headers.size(), pages);
    // The first page already shows the final count, so [TotalPages#] is filled in after the whole
    // report is laid out.
    QCOMPARE(headers.first(), QStringLiteral("1 / %1").arg(pages));
    QCOMPARE(printed(r, QStringLiteral("Altlik")).last(),
             QStringLiteral("Sayfa %1 / %1").arg(pages));

    // Line numbers run 1..rows across pages.
    const QStringList lines = printed(r, QStringLiteral("Sira"));
    // [Line#] keeps counting across page breaks instead of restarting on each page.
    QCOMPARE(lines.size(), rows);
    for (int i = 0; i < rows; ++i)
        QCOMPARE(lines.at(i), QString::number(i + 1));

    // The summary comes once, on the last page, below the last row.
    QList<int> summaryPages;
    QCOMPARE(printed(r, QStringLiteral("Toplam"), &summaryPages), QStringList{total});
    // Page indices are zero-based, so pages − 1 is the last page.
    QCOMPARE(summaryPages.first(), pages - 1);

    // Page totals add up to the grand total.
    qint64 kurus = 0;
    // A page total such as "1.234,50" becomes 123450 kuruş once dots and commas are removed.
    // Adding whole numbers keeps the comparison exact where adding doubles could drift.
    for (const QString &s : printed(r, QStringLiteral("SayfaToplam"))) {
        QString t = s;
        t.remove(QLatin1Char('.'));
        t.remove(QLatin1Char(','));
        kurus += t.toLongLong();
    }
    QString g = total;
    g.remove(QLatin1Char('.'));
    g.remove(QLatin1Char(','));
    QCOMPARE(kurus, g.toLongLong());

    // Every item lies inside the paper.
    for (const PreparedPage &pg : r.pages)
        for (const PreparedItem &it : pg.items)
            QVERIFY(it.rect.bottom() <= pg.height - 10 + 0.001);
}

void TstRaporMotor::groupTotals()
{
    MemoryDataSource sor(QStringLiteral("SorList"), senetFields);
    sor.open();
    // Three groups in order: 100.10 + 200.20 = 300,30, then 0.01 + 0.02 + 0.03 = 0,06, then 5
    // alone as 5,00; all six rows make 305,36. Only the name and amount columns get values.
    const QList<QPair<QString, double>> rows = {{"ALİ", 100.10}, {"ALİ", 200.20}, {"VELİ", 0.01},
                                                {"VELİ", 0.02},  {"VELİ", 0.03},  {"ZEKİ", 5}};
    for (const auto &r : rows)
        sor.appendRow({r.first, r.second});

    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    ReportBand gh = band(QStringLiteral("GroupHeader1"), BandType::GroupHeader, 5,
                         {text(QStringLiteral("Grup"), QStringLiteral("[SorList.\"CARI_ADI\"]"))});
    gh.condition = QStringLiteral("SorList.\"CARI_ADI\"");
    p.bands.append(gh);
    p.bands.append(band(QStringLiteral("MasterData1"), BandType::MasterData, 5,
                        {text(QStringLiteral("Sira"), QStringLiteral("[Line#]"))},
                        QStringLiteral("SorList")));
    // In a group footer the SUM over MasterData1 adds only the rows of its own group; the copy in
    // the report summary adds all rows.
    ReportObject gsum = text(QStringLiteral("GrupToplam"),
                             QStringLiteral("[SUM(<SorList.\"TUTAR\">,MasterData1)]"));
    gsum.displayFormat = QStringLiteral("%2.2n");
    p.bands.append(band(QStringLiteral("GroupFooter1"), BandType::GroupFooter, 5, {gsum}));
    // Renamed so the printed texts of the two sums can be told apart.
    ReportObject all = gsum;
    all.name = QStringLiteral("Genel");
    p.bands.append(band(QStringLiteral("ReportSummary1"), BandType::ReportSummary, 5, {all}));
    d.pages.append(p);

    ReportEngine engine;
    engine.addDataSource(&sor);
    engine.setDefinition(d);
    QVERIFY(engine.prepare());
    const PreparedReport &r = engine.prepared();
    QCOMPARE(printed(r, QStringLiteral("Grup")), (QStringList{"ALİ", "VELİ", "ZEKİ"}));
    QCOMPARE(printed(r, QStringLiteral("GrupToplam")), (QStringList{"300,30", "0,06", "5,00"}));
    QCOMPARE(printed(r, QStringLiteral("Genel")), QStringList{"305,36"});
    QCOMPARE(printed(r, QStringLiteral("Sira")).size(), 6);
}

// A group heading that starts a page puts each group on pages of its own (a
// letter per customer); the first group stays on the first page, under the
// page header, and the page header and [TotalPages#] follow.
void TstRaporMotor::groupStartsNewPage()
{
    MemoryDataSource sor(QStringLiteral("SorList"), senetFields);
    sor.open();
    // Group sums 1 + 2 = 3, then 3, then 4 + 5 = 9.
    for (const auto &r : QList<QPair<QString, double>>{
             {"ALİ", 1}, {"ALİ", 2}, {"VELİ", 3}, {"ZEKİ", 4}, {"ZEKİ", 5}})
        sor.appendRow({r.first, r.second});

    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    p.bands.append(band(QStringLiteral("PageHeader1"), BandType::PageHeader, 10,
                        {text(QStringLiteral("Sayfa"), QStringLiteral("[Page]/[TotalPages#]"))}));
    ReportBand gh = band(QStringLiteral("GroupHeader1"), BandType::GroupHeader, 5,
                         {text(QStringLiteral("Grup"), QStringLiteral("[SorList.\"CARI_ADI\"]"))});
    gh.condition = QStringLiteral("SorList.\"CARI_ADI\"");
    gh.startNewPage = true;
    p.bands.append(gh);
    p.bands.append(band(QStringLiteral("MasterData1"), BandType::MasterData, 5,
                        {text(QStringLiteral("Tutar"), QStringLiteral("[SorList.\"TUTAR\"]"))},
                        QStringLiteral("SorList")));
    ReportObject gsum = text(QStringLiteral("GrupToplam"),
                             QStringLiteral("[SUM(<SorList.\"TUTAR\">,MasterData1)]"));
    gsum.displayFormat = QStringLiteral("%2.2n");
    p.bands.append(band(QStringLiteral("GroupFooter1"), BandType::GroupFooter, 5, {gsum}));
    d.pages.append(p);

    ReportEngine engine;
    engine.addDataSource(&sor);
    engine.setDefinition(d);
    QVERIFY(engine.prepare());
    const PreparedReport &r = engine.prepared();
    // Three groups make three pages: the first group stays on page 1 under the page header, and no
    // empty page comes first.
    QCOMPARE(r.pages.size(), 3);
    QList<int> sayfalar;
    QCOMPARE(printed(r, QStringLiteral("Grup"), &sayfalar), (QStringList{"ALİ", "VELİ", "ZEKİ"}));
    QCOMPARE(sayfalar, (QList<int>{0, 1, 2}));
    sayfalar.clear();
    QCOMPARE(printed(r, QStringLiteral("GrupToplam"), &sayfalar),
             (QStringList{"3,00", "3,00", "9,00"}));
    QCOMPARE(sayfalar, (QList<int>{0, 1, 2}));
    // Every page header shows the final count of 3.
    QCOMPARE(printed(r, QStringLiteral("Sayfa")), (QStringList{"1/3", "2/3", "3/3"}));

    // Without the flag the groups run on.
    engine.definition().pages[0].bands[1].startNewPage = false;
    QVERIFY(engine.prepare());
    QCOMPARE(engine.prepared().pages.size(), 1);
}

void TstRaporMotor::pageCountWithGroups_data()
{
    // Each customer needs 31 mm, a 6 mm heading and 25 mm of rows, so the four need 124 mm against
    // 60 mm a page. That is three pages when the heading follows the field.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("pages");

    // Four customers of five rows; a heading of 6 mm before each, 5 mm rows,
    // 60 mm between header and footer.
    QTest::newRow("condition on a field") << "SorList.\"CARI_ADI\"" << 3;
    // The value the row's own text printed the row before: the heading comes
    // a row late, so the third customer's heading starts page 2 in its middle.
    QTest::newRow("condition on a printed text") << "Satir.value" << 3;
    // With the page as condition, a heading prints only when the page changes. The heading and ten
    // rows take 56 mm of page 1, and an eleventh row would end at 61, so page 2 holds a heading
    // and the last ten rows.
    QTest::newRow("condition on the page") << "Page" << 2;
}

// [TotalPages#] is the count of the pages printed, whatever the page breaks hang on.
void TstRaporMotor::pageCountWithGroups()
{
    QFETCH(QString, condition);
    QFETCH(int, pages);

    MemoryDataSource sor(QStringLiteral("SorList"), senetFields);
    sor.open();
    // Four customers with five rows each, every amount 1.
    for (const char *ad : {"ALİ", "VELİ", "ZEKİ", "NURİ"})
        for (int i = 0; i < 5; ++i)
            sor.appendRow({QString::fromUtf8(ad), 1.0});

    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    p.paperHeight = 100;
    p.bands.append(
        band(QStringLiteral("PageHeader1"), BandType::PageHeader, 10,
             {text(QStringLiteral("Sayfalar"), QStringLiteral("[Page] / [TotalPages#]"))}));
    appendGroupedRows(p, condition);
    d.pages.append(p);

    ReportEngine engine;
    engine.addDataSource(&sor);
    engine.setDefinition(d);
    QVERIFY(engine.prepare());
    QVERIFY2(engine.errors().isEmpty(), qPrintable(engine.errors().join('\n')));
    const PreparedReport &r = engine.prepared();
    QCOMPARE(r.pages.size(), pages);
    QStringList expected;
    for (int i = 1; i <= pages; ++i)
        expected << QStringLiteral("%1 / %2").arg(i).arg(pages);
    QCOMPARE(printed(r, QStringLiteral("Sayfalar")), expected);
    // All 20 rows print, whatever the condition.
    QCOMPARE(printed(r, QStringLiteral("Satir")).size(), 20);
}

void TstRaporMotor::headingStaysWithItsFirstRow_data()
{
    // With no page header, rows lie between 10 mm and the footer's top at 80 mm, 70 mm in all.
    QTest::addColumn<int>("firstGroupRows");
    QTest::addColumn<double>("titleHeight");
    QTest::addColumn<bool>("dataHeader");

    // Page 100 mm, margins 10, footer 10: rows from 10 to 80 mm. Heading 6 mm, rows 5 mm.
    QTest::newRow("second heading would be alone") << 11 << 0.0 << false;
    // With eleven rows the first group ends at 71 mm. The second heading would end at 77 mm, but
    // its first row at 82 mm, so both move on. With twelve rows the group ends at 76 mm, and the
    // heading itself no longer fits.
    QTest::newRow("second heading does not fit") << 12 << 0.0 << false;
    // Thirteen rows need 6 + 65 = 71 mm, one more than there is. The first group itself breaks,
    // and its heading stays on page 1 with its first row.
    QTest::newRow("first group runs over a page") << 13 << 0.0 << false;
    // A 5 mm title makes ten rows end at 71 mm, the same squeeze as eleven rows without it.
    QTest::newRow("below a title") << 10 << 5.0 << false;
    // A 59 mm title ends at 69 mm. The data heading would end at 75 mm and the group heading at 81
    // mm, so both go to page 2 with the first row.
    QTest::newRow("data heading and first heading after a title") << 2 << 59.0 << true;
}

void TstRaporMotor::headingStaysWithItsFirstRow()
{
    QFETCH(int, firstGroupRows);
    QFETCH(double, titleHeight);
    QFETCH(bool, dataHeader);

    MemoryDataSource sor(QStringLiteral("SorList"), senetFields);
    sor.open();
    for (int i = 0; i < firstGroupRows; ++i)
        sor.appendRow({QStringLiteral("ALİ"), 1.0});
    for (int i = 0; i < 3; ++i)
        sor.appendRow({QStringLiteral("VELİ"), 1.0});

    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    p.paperHeight = 100;
    // The title has no objects; only its height matters.
    if (titleHeight > 0)
        p.bands.append(band(QStringLiteral("ReportTitle1"), BandType::ReportTitle, titleHeight));
    if (dataHeader)
        p.bands.append(band(QStringLiteral("DataHeader1"), BandType::DataHeader, 6,
                            {text(QStringLiteral("Basliklar"), QStringLiteral("Ad Tutar"))}));
    appendGroupedRows(p, QStringLiteral("SorList.\"CARI_ADI\""));
    d.pages.append(p);

    ReportEngine engine;
    engine.addDataSource(&sor);
    engine.setDefinition(d);
    QVERIFY(engine.prepare());
    QVERIFY2(engine.errors().isEmpty(), qPrintable(engine.errors().join('\n')));
    const PreparedReport &r = engine.prepared();

    // Each heading is on the page of the first row under it.
    QList<int> headingPages, rowPages, dataHeadingPages;
    QCOMPARE(printed(r, QStringLiteral("Grup"), &headingPages),
             (QStringList{QStringLiteral("ALİ"), QStringLiteral("VELİ")}));
    const QStringList rows = printed(r, QStringLiteral("Satir"), &rowPages);
    QCOMPARE(rows.size(), firstGroupRows + 3);
    // Compares each heading's page with the page of its first row: the first group's row 0, and
    // the second's row at index firstGroupRows.
    QCOMPARE(headingPages.at(0), rowPages.at(0));
    QCOMPARE(headingPages.at(1), rowPages.at(firstGroupRows));
    if (dataHeader) {
        printed(r, QStringLiteral("Basliklar"), &dataHeadingPages);
        // The data heading prints once, on the first row's page.
        QCOMPARE(dataHeadingPages, QList<int>{rowPages.at(0)});
    }
    // Nothing runs into the footer.
    for (const PreparedPage &pg : r.pages)
        for (const PreparedItem &it : pg.items)
            QVERIFY(it.rect.bottom() <= 80 + 0.001);
}

void TstRaporMotor::dialogChoosesField_data()
{
    // answer is what the dialog handler returns: a button index, or -1 for a closed dialog. With
    // -2 the test installs no handler at all.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("prepared");

    // The first button sets Adres to the work address field for this run.
    QTest::newRow("work address") << 0 << "İŞ" << true;
    // The second button lists no changes, so the designed home address field prints.
    QTest::newRow("home address") << 1 << "EV" << true;
    QTest::newRow("dialog closed") << -1 << "" << false;
    // With no handler, the designed text prints: the home address.
    QTest::newRow("no handler") << -2 << "EV" << true;
}

void TstRaporMotor::dialogChoosesField()
{
    QFETCH(int, answer);
    QFETCH(QString, expected);
    QFETCH(bool, prepared);

    MemoryDataSource m(QStringLiteral("MdataList"), {"ADRESEV", "ADRESIS"});
    m.open();
    m.appendRow({QStringLiteral("EV"), QStringLiteral("İŞ")});
    m.appendRow({QStringLiteral("EV"), QStringLiteral("İŞ")});

    ReportDefinition d;
    DialogPage dlg;
    dlg.name = QStringLiteral("Soru");
    dlg.question = QStringLiteral("Senette Hangi Adres Kullanılsın ?");
    // Each button has a name, a caption, and the object texts to set when it is chosen; the second
    // sets none.
    dlg.buttons = {{QStringLiteral("Is"),
                    QStringLiteral("İş Adresi"),
                    {{QStringLiteral("Adres"), QStringLiteral("[MdataList.\"ADRESIS\"]")}}},
                   {QStringLiteral("Ev"), QStringLiteral("Ev Adresi"), {}}};
    d.dialogs.append(dlg);
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    ReportBand data =
        band(QStringLiteral("MasterData1"), BandType::MasterData, 5,
             {text(QStringLiteral("Adres"), QStringLiteral("[MdataList.\"ADRESEV\"]"))},
             QStringLiteral("MdataList"));
    // fullHeight gives each row a page of its own, so the two rows make the two pages checked
    // below.
    data.fullHeight = true;
    p.bands.append(data);
    d.pages.append(p);

    ReportEngine engine;
    engine.addDataSource(&m);
    QString asked;
    if (answer != -2)
        engine.setDialogHandler([&](const DialogPage &page) {
            asked = page.question;
            return answer;
        });
    engine.setDefinition(d);
    QCOMPARE(engine.prepare(), prepared);
    if (!prepared) {
        // A closed dialog makes prepare return false, marks the run as cancelled and leaves
        // nothing prepared.
        QVERIFY(engine.wasCancelled());
        QVERIFY(engine.prepared().isEmpty());
        return;
    }
    if (answer != -2)
        QCOMPARE(asked, dlg.question);
    QCOMPARE(engine.prepared().pages.size(), 2); // one form per row
    QCOMPARE(printed(engine.prepared(), QStringLiteral("Adres")),
             (QStringList{expected, expected}));
    // The choice holds for this run only: the definition is as designed.
    QCOMPARE(engine.definition().findObject(QStringLiteral("Adres"))->text,
             QStringLiteral("[MdataList.\"ADRESEV\"]"));
}

void TstRaporMotor::engineDoesNotCloseSources()
{
    // This source is never opened by the test; the other one is opened before the run.
    MemoryDataSource closed(QStringLiteral("SorList"), senetFields);
    closed.appendRow({QStringLiteral("A"), 1.0});
    MemoryDataSource open(QStringLiteral("FirmaList"), {"FIRMA_UNVANI"});
    open.open();
    open.appendRow({QStringLiteral("Firma")});
    ReportDefinition d = listReport(
        297, 5, text(QStringLiteral("Firma"), QStringLiteral("[FirmaList.\"FIRMA_UNVANI\"]")));
    ReportEngine engine;
    engine.addDataSource(&closed);
    engine.addDataSource(&open);
    engine.setDefinition(d);
    QVERIFY(engine.prepare());
    // prepare opened the closed source to read it and left it open, and the source already open
    // stays open.
    QVERIFY(closed.isOpen()); // opened on first read
    QVERIFY(open.isOpen());
    QCOMPARE(printed(engine.prepared(), QStringLiteral("Firma")), QStringList{"Firma"});
    QCOMPARE(printed(engine.prepared(), QStringLiteral("Ad")), QStringList{"A"});
}

void TstRaporMotor::missingTemplateGivesEmptyDefinition()
{
    QTemporaryDir dir;
    ReportEngine engine;
    engine.setDefinition(listReport(297, 5, ReportObject()));
    // Loading a file that does not exist fails and drops the definition set before. The prepare
    // that follows succeeds but has nothing to print.
    QVERIFY(!engine.load(dir.filePath(QStringLiteral("VadeLis.fr3"))));
    QVERIFY(engine.definition().isEmpty());
    QVERIFY(engine.prepare());
    QVERIFY(engine.prepared().isEmpty()); // nothing to print
    // An empty path is treated like a missing file.
    QVERIFY(!engine.load(QString()));
    QVERIFY(engine.definition().isEmpty());

    const QString broken = dir.filePath(QStringLiteral("Bozuk.fr3"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A header cut short: the file exists and loads, yet gives no definition and leaves a
    // complaint.
    f.write("<KelvasaReport version=\"1\"><Page");
    f.close();
    QVERIFY(engine.load(broken));           // the file exists...
    QVERIFY(engine.definition().isEmpty()); // ...but gives nothing
    QVERIFY(!engine.errors().isEmpty());
    QVERIFY(engine.prepare());
    QVERIFY(engine.prepared().isEmpty());
}

void TstRaporMotor::pdfKeepsTurkishText()
{
    MemoryDataSource sor(QStringLiteral("SorList"), senetFields);
    sor.open();
    sor.appendRow({QStringLiteral("ŞĞİışğüöç"), 1234.5});
    ReportObject sum = text(QStringLiteral("Toplam"),
                            QStringLiteral("Toplam [SUM(<SorList.\"TUTAR\">,MasterData1)]"));
    sum.displayFormat = QStringLiteral("%2.2m");
    ReportEngine engine;
    engine.addDataSource(&sor);
    engine.setDefinition(listReport(297, 5, sum));
    QVERIFY(engine.prepare());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
    QString error;
    // On failure, error holds the reason, which the assertion prints.
    QVERIFY2(exportPdf(engine.prepared(), pdf, &error), qPrintable(error));
    const QString txt = pdfText(pdf);
    QVERIFY2(txt.contains(QStringLiteral("ŞĞİışğüöç")), qPrintable(txt));
    // 1234.5 in money format, after the literal "Toplam ", as the summary prints it.
    QVERIFY2(txt.contains(QStringLiteral("Toplam 1.234,50 TL")), qPrintable(txt));
    QVERIFY2(txt.contains(QStringLiteral("Sayfa 1 / 1")), qPrintable(txt));
}

void TstRaporMotor::stretchingRowHoldsItsText_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::newRow("stretching band") << true;
    QTest::newRow("fixed band") << false;
}

// A band that grows with its texts: a long text wraps over a taller row
// instead of being cut, the row's other cells that reach its bottom grow with
// it (a cell above the bottom does not), short rows keep the band's height,
// the rows below move down and break onto the next page by their real height.
// A fixed band keeps its height and cuts.
void TstRaporMotor::stretchingRowHoldsItsText()
{
    QFETCH(bool, stretch);
    // Long enough to wrap over several lines in the 50 mm name cell at 8 points.
    const QString uzun = QStringLiteral("Ev Adresi: (boş) → ATATÜRK CAD. GÜL SOK. ÇINAR APT. "
                                        "NO:12 KAT:3 DAİRE:7 MECİDİYEKÖY MAH. BÜYÜKDERE YOLU "
                                        "KARŞISI ŞİŞLİ 34387 İSTANBUL; İş Adresi: (boş) → aynı");
    MemoryDataSource sor(QStringLiteral("SorList"), senetFields);
    sor.open();
    sor.appendRow({QStringLiteral("kısa"), 1.0});
    for (int i = 0; i < 8; ++i)
        sor.appendRow({uzun, 2.0});
    sor.appendRow({QStringLiteral("son"), 3.0});

    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    p.paperHeight = 100; // 80 mm printable
    ReportObject sira = text(QStringLiteral("Sira"), QStringLiteral("[Line#]"), 0, 10);
    // Sira and Ad reach the band's bottom, so in a stretching band they grow with the tallest
    // cell.
    sira.frame = FrameBottom;
    ReportObject ad = text(QStringLiteral("Ad"), QStringLiteral("[SorList.\"CARI_ADI\"]"), 10, 50);
    ad.frame = FrameBottom;
    // A cell above the bottom, on one line: it keeps its height.
    ReportObject ust = text(QStringLiteral("Ust"), QStringLiteral("x"), 60, 20, 4);
    // Kept to one line, so its text cannot make it grow.
    ust.wordWrap = false;
    for (ReportObject *o : {&sira, &ad, &ust})
        o->font.size = 8;
    ReportBand b = band(QStringLiteral("MasterData1"), BandType::MasterData, 5, {sira, ad, ust},
                        QStringLiteral("SorList"));
    b.stretch = stretch;
    p.bands.append(b);
    d.pages.append(p);
    // Kept with the template.
    ReportDefinition okunan;
    // Writing the definition out and reading it back must keep the stretch flag.
    QVERIFY(okunan.loadFromData(d.toData()));
    QCOMPARE(okunan.pages.first().bands.first().stretch, stretch);

    ReportEngine engine;
    engine.addDataSource(&sor);
    engine.setDefinition(d);
    QVERIFY(engine.prepare());
    QVERIFY2(engine.errors().isEmpty(), qPrintable(engine.errors().join('\n')));
    const PreparedReport &r = engine.prepared();
    QStringList kesilen;
    QList<QRectF> adlar, siralar, ustler;
    QList<int> sayfalar;
    for (int pg = 0; pg < r.pages.size(); ++pg) {
        // overflowing() gives the indices of the page's items whose text did not fit their
        // rectangle.
        for (int i : r.overflowing(pg))
            kesilen << r.pages[pg].items[i].objectName;
        for (const PreparedItem &it : r.pages[pg].items) {
            if (it.objectName == QLatin1String("Ad")) {
                adlar << it.rect;
                sayfalar << pg;
            } else if (it.objectName == QLatin1String("Sira")) {
                siralar << it.rect;
            } else if (it.objectName == QLatin1String("Ust")) {
                ustler << it.rect;
            }
            QVERIFY(it.rect.bottom() <= r.pages[pg].height - 10 + 0.001);
        }
    }
    QCOMPARE(adlar.size(), 10);
    // The short first and last rows keep the band's 5 mm height.
    QCOMPARE(adlar.first().height(), 5.0);
    QCOMPARE(adlar.last().height(), 5.0);
    if (!stretch) {
        // A fixed band cuts the long text, reports the cell as overflowing and keeps 5 mm.
        QVERIFY(!kesilen.isEmpty());
        QCOMPARE(adlar.at(1).height(), 5.0);
        return;
    }
    QVERIFY2(kesilen.isEmpty(), qPrintable(kesilen.join(u' ')));
    const double uzunluk = adlar.at(1).height();
    // A long row grows past twice the band's height.
    QVERIFY(uzunluk > 10);
    // Sira reaches the bottom, so it grows to the row's height; Ust above the bottom keeps its 4
    // mm.
    QCOMPARE(siralar.at(1).height(), uzunluk);
    QCOMPARE(ustler.at(1).height(), 4.0);
    // Each row below the one before it on its page, none past the page.
    for (int i = 1; i < adlar.size(); ++i)
        if (sayfalar.at(i) == sayfalar.at(i - 1))
            QVERIFY(adlar.at(i).top() >= adlar.at(i - 1).bottom() - 0.001);
    // Zero-based, so the last row must land on the third page or later.
    QVERIFY(sayfalar.last() >= 2);
}

QTEST_MAIN(TstRaporMotor)
#include "tst_rapor_motor.moc"
