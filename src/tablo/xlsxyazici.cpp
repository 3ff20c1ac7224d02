/*
 * Writes typed cells into an .xlsx workbook through libxlsxwriter, one sheet and one row at a
 * time. The constructor opens the workbook in constant-memory mode, adds the first sheet and
 * builds the shared cell formats. Each cell writer grows its column's width estimate, records the
 * row in sonSatir and keeps the first library error in hata; after that error the cell writers do
 * nothing. For each sheet the order is header (baslikYaz), rows with sonrakiSatir between them,
 * listeyiBitir, then totals. yeniSayfa and kapat finish a sheet by setting its column widths and,
 * if still unset, its autofilter.
 */
#include "xlsxyazici.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <clocale>
#include <cmath>
#include <locale.h>

struct XlsxYazici::Ozel
{
    // Null when the file could not be opened and again after kapat; the constructor, yeniSayfa and
    // kapat test it before touching the library.
    lxw_workbook *kitap = nullptr;
    // The sheet being written, replaced by each sayfaEkle; null when adding it failed, which makes
    // every cell writer return at once.
    lxw_worksheet *sayfa = nullptr;
    // These formats are created once per workbook and shared by all its sheets; kalinPara is the
    // amount format made bold, for totals.
    lxw_format *kalin = nullptr;
    lxw_format *para = nullptr;
    lxw_format *kalinPara = nullptr;
    lxw_format *tarih = nullptr;
    lxw_format *tamSayi = nullptr;
    QString yol;
    QVector<int> genislik; // characters, per column
    int baslikKolonu = 0;  // columns of the header row; 0 without one
    int sonSatir = -1;     // the last row written
    // Row index of the header, from 0; the autofilter and the total formulas' ranges start from
    // it.
    int baslikSatiri = 0;
    int listeSonu = -1; // the last row under the autofilter; -1: the last row written
    QStringList adlar;  // the sheets' names so far
    // The first error from a cell, sheet or autofilter call; kapat reports it instead of the close
    // result.
    lxw_error hata = LXW_NO_ERROR;
};

namespace {

// Amounts as the program shows them: thousands separators, two decimals, a
// minus sign before negatives. The file keeps the invariant form; a Turkish
// spreadsheet program shows it as "1.234,56".
const char *const ParaBicimi = "#,##0.00";
const char *const TarihBicimi = "dd.mm.yyyy";
// Whole numbers are shown without decimals.
const char *const TamSayiBicimi = "0";

// The library writes numbers with the C library's printf, which follows the
// process's locale: under tr_TR it would write 1.5 as "1,5", which no
// spreadsheet program reads as a number. Every call into it runs in the C
// locale of this thread, and the thread's own comes back afterwards.
class CYerelinde
{
public:
    // Only the calling thread's locale changes (uselocale), so other threads keep theirs; nested
    // instances each restore the locale they found.
    CYerelinde()
    {
        // Created once and never freed; a function-local static is initialised only once, even
        // across threads.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        m_onceki = uselocale(c);
    }
    ~CYerelinde() { uselocale(m_onceki); }
    CYerelinde(const CYerelinde &) = delete;
    CYerelinde &operator=(const CYerelinde &) = delete;

private:
    locale_t m_onceki;
};

} // namespace

// Serial numbers count whole days from 30.12.1899, so 31.12.1899 gives 1 and 1.1.1900 gives 2.
double TabloTarihSayisi(const QDate &d)
{
    static const QDate sifir(1899, 12, 30);
    return double(sifir.daysTo(d));
}

// Example: "'Satış: Mart/Nisan'" loses ':' and '/' to become "'Satış MartNisan'", then its
// apostrophes at both ends, giving "Satış MartNisan".
QString XlsxYazici::sayfaAdiYap(const QString &ad)
{
    QString s;
    for (const QChar c : ad.simplified())
        if (!QStringLiteral("[]:*?/\\").contains(c))
            s += c;
    s = s.trimmed();
    while (s.startsWith(QLatin1Char('\'')))
        s.remove(0, 1);
    while (s.endsWith(QLatin1Char('\'')))
        s.chop(1);
    // Trimmed again because the cut at 31 characters may end on a space.
    s = s.left(31).trimmed();
    return s.isEmpty() ? QStringLiteral("Liste") : s;
}

// Letters count in base 26 without a zero digit. Example: kolon 27 gives n = 28, whose remainder
// adds 'B'; n becomes 1, which adds 'A', so the result is "AB". A negative kolon gives an empty
// string.
QString XlsxYazici::kolonHarfi(int kolon)
{
    QString s;
    for (int n = kolon + 1; n > 0; n = (n - 1) / 26)
        s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

XlsxYazici::XlsxYazici(const QString &yol, const QString &sayfaAdi) : d(std::make_unique<Ozel>())
{
    const CYerelinde c;
    d->yol = yol;
    lxw_workbook_options secenekler{};
    // In constant-memory mode the library writes rows out as it goes, so a row that has been left
    // cannot be written again.
    secenekler.constant_memory = LXW_TRUE;
    // Zip64 lets the file grow past the plain zip size limits.
    secenekler.use_zip64 = LXW_TRUE;
    const QByteArray yolBaytlari = QFile::encodeName(yol);
    d->kitap = workbook_new_opt(yolBaytlari.constData(), &secenekler);
    // Without a workbook no sheet or format is made; kapat then reports that the file could not be
    // opened.
    if (!d->kitap)
        return;
    sayfaEkle(sayfaAdi);
    d->kalin = workbook_add_format(d->kitap);
    format_set_bold(d->kalin);
    d->para = workbook_add_format(d->kitap);
    format_set_num_format(d->para, ParaBicimi);
    d->kalinPara = workbook_add_format(d->kitap);
    format_set_num_format(d->kalinPara, ParaBicimi);
    format_set_bold(d->kalinPara);
    d->tarih = workbook_add_format(d->kitap);
    format_set_num_format(d->tarih, TarihBicimi);
    d->tamSayi = workbook_add_format(d->kitap);
    format_set_num_format(d->tamSayi, TamSayiBicimi);
}

void XlsxYazici::sayfaEkle(const QString &ad)
{
    // A workbook refuses a name it holds already, in any letter case.
    const QString temel = sayfaAdiYap(ad);
    QString s = temel;
    // Example: if "Liste" is taken, "Liste (2)" is tried, then "Liste (3)". The base is cut so
    // that base and suffix stay within 31 characters.
    for (int n = 2; d->adlar.contains(s, Qt::CaseInsensitive); ++n) {
        const QString ek = QStringLiteral(" (%1)").arg(n);
        s = temel.left(31 - ek.size()).trimmed() + ek;
    }
    d->adlar << s;
    d->sayfa = workbook_add_worksheet(d->kitap, s.toUtf8().constData());
    // A failed add with no earlier error still gets an error code, so kapat returns false.
    if (!d->sayfa && !d->hata)
        d->hata = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
}

void XlsxYazici::yeniSayfa(const QString &sayfaAdi)
{
    const CYerelinde c;
    if (!d->kitap)
        return;
    // Must run before the state is reset, because it uses the old sheet's widths, its last row and
    // its filter state.
    sayfayiBitir();
    d->genislik.clear();
    d->baslikKolonu = 0;
    d->sonSatir = -1;
    d->baslikSatiri = 0;
    d->listeSonu = -1;
    // Rows of the new sheet are counted from 0 again.
    m_satir = 0;
    sayfaEkle(sayfaAdi);
}

XlsxYazici::~XlsxYazici()
{
    // Closes here only if kapat has not run yet (kapat nulls kitap); the result is lost.
    if (d->kitap)
        kapat();
}

void XlsxYazici::genislikKat(int kolon, int uzunluk)
{
    if (kolon >= d->genislik.size())
        d->genislik.resize(kolon + 1, 0);
    if (uzunluk > d->genislik[kolon])
        d->genislik[kolon] = uzunluk;
}

void XlsxYazici::baslikYaz(const QStringList &basliklar)
{
    const CYerelinde c;
    for (int i = 0; i < basliklar.size(); ++i)
        metin(i, basliklar[i], true);
    d->baslikKolonu = int(basliklar.size());
    d->baslikSatiri = m_satir;
    if (d->sayfa)
        worksheet_freeze_panes(d->sayfa, lxw_row_t(m_satir + 1), 0);
    d->sonSatir = m_satir;
    sonrakiSatir();
}

void XlsxYazici::metin(int kolon, const QString &deger, bool kalin)
{
    const CYerelinde c;
    if (!d->sayfa || d->hata)
        return;
    // An empty text still counts toward the width; bold adds one character.
    genislikKat(kolon, int(deger.size()) + (kalin ? 1 : 0));
    if (deger.isEmpty())
        return;
    const lxw_error e =
        worksheet_write_string(d->sayfa, lxw_row_t(m_satir), lxw_col_t(kolon),
                               deger.toUtf8().constData(), kalin ? d->kalin : nullptr);
    // A string over the library's length limit is not recorded as a workbook error.
    if (e && e != LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        d->hata = e;
    d->sonSatir = m_satir;
}

void XlsxYazici::para(int kolon, qint64 kurus, bool kalin)
{
    const CYerelinde c;
    if (!d->sayfa || d->hata)
        return;
    // "-1.234.567,89": digits, their separators, the decimals and a sign.
    const int rakam = int(QString::number(std::llabs(kurus / 100)).size());
    genislikKat(kolon, rakam + (rakam - 1) / 3 + 3 + (kurus < 0 ? 1 : 0) + (kalin ? 1 : 0));
    const lxw_error e =
        worksheet_write_number(d->sayfa, lxw_row_t(m_satir), lxw_col_t(kolon),
                               double(kurus) / 100.0, kalin ? d->kalinPara : d->para);
    if (e)
        d->hata = e;
    d->sonSatir = m_satir;
}

void XlsxYazici::sayi(int kolon, double deger, Bicim bicim, bool kalin)
{
    const CYerelinde c;
    if (bicim == Bicim::Para) {
        // Rounded to whole kuruş first: 12.5 becomes 1250 and takes para's path and width rule.
        para(kolon, std::llround(deger * 100.0), kalin);
        return;
    }
    if (!d->sayfa || d->hata)
        return;
    // TamSayi ignores kalin. Metin, Tarih and Sayi are all written here as a plain number, bold or
    // unformatted.
    lxw_format *f = bicim == Bicim::TamSayi ? d->tamSayi : kalin ? d->kalin : nullptr;
    // Width from up to 15 significant digits: 1234.5 counts 6.
    genislikKat(kolon, int(QString::number(deger, 'g', 15).size()));
    const lxw_error e =
        worksheet_write_number(d->sayfa, lxw_row_t(m_satir), lxw_col_t(kolon), deger, f);
    if (e)
        d->hata = e;
    d->sonSatir = m_satir;
}

void XlsxYazici::tarih(int kolon, const QDate &deger)
{
    const CYerelinde c;
    // An invalid date leaves the cell empty.
    if (!d->sayfa || d->hata || !deger.isValid())
        return;
    // Ten characters, the length of "dd.mm.yyyy".
    genislikKat(kolon, 10);
    const lxw_error e = worksheet_write_number(d->sayfa, lxw_row_t(m_satir), lxw_col_t(kolon),
                                               TabloTarihSayisi(deger), d->tarih);
    if (e)
        d->hata = e;
    d->sonSatir = m_satir;
}

void XlsxYazici::toplamFormulu(int kolon, const QString &formul, qint64 kurus)
{
    const CYerelinde c;
    if (!d->sayfa || d->hata)
        return;
    const int rakam = int(QString::number(std::llabs(kurus / 100)).size());
    // Same count as a bold amount in para: digits, separators, three for the decimals, one for
    // bold, and one for the sign.
    genislikKat(kolon, rakam + (rakam - 1) / 3 + 4 + (kurus < 0 ? 1 : 0));
    const lxw_error e = worksheet_write_formula_num(d->sayfa, lxw_row_t(m_satir), lxw_col_t(kolon),
                                                    formul.toUtf8().constData(), d->kalinPara,
                                                    double(kurus) / 100.0);
    if (e)
        d->hata = e;
    d->sonSatir = m_satir;
}

// Rows are written out as they are left, and the library then refuses an
// autofilter whose last row is gone: it is set while that row is the last.
void XlsxYazici::suzgeciKur(int sonSatir)
{
    const CYerelinde c;
    // Never above the header row, so a list with no rows filters only its header. Example: header
    // at 0 and rows 1 to 5 give listeSonu 5.
    d->listeSonu = qMax(d->baslikSatiri, sonSatir);
    // Without a header no filter is set, but listeSonu is still recorded, so later calls do not
    // set one.
    if (d->sayfa && d->baslikKolonu > 0) {
        const lxw_error e =
            worksheet_autofilter(d->sayfa, lxw_row_t(d->baslikSatiri), 0, lxw_row_t(d->listeSonu),
                                 lxw_col_t(d->baslikKolonu - 1));
        if (e && !d->hata)
            d->hata = e;
    }
}

void XlsxYazici::listeyiBitir()
{
    // m_satir - 1 is the last written row of the list, since the current row is not yet written;
    // after the first call listeSonu is set and further calls do nothing.
    if (d->listeSonu < 0)
        suzgeciKur(m_satir - 1);
}

void XlsxYazici::sonrakiSatir()
{
    ++m_satir;
}

void XlsxYazici::toplamlariYaz(const QList<int> &toplananlar, int birimKolonu, bool birimli,
                               QList<Toplam> toplamlar, int etiketKolonu)
{
    sonrakiSatir(); // one empty row between the list and its totals
    // The list's rows as the sheet numbers them, from 1.
    const int ilk = d->baslikSatiri + 2;
    // Example: header 0 and listeSonu 5 give rows 2 to 6, so aralik(2) is "C2:C6".
    const int son = qMax(d->baslikSatiri, d->listeSonu) + 1;
    auto aralik = [&](int kolon) {
        return QStringLiteral("%1%2:%1%3").arg(kolonHarfi(kolon)).arg(ilk).arg(son);
    };
    // Without entries one line is still written, with no currency and zero sums.
    if (toplamlar.isEmpty())
        toplamlar.append(Toplam{});
    for (const Toplam &t : std::as_const(toplamlar)) {
        // No label when etiketKolonu is negative or is itself summed. The label names the currency
        // only when there is no currency column to show it.
        if (etiketKolonu >= 0 && !toplananlar.contains(etiketKolonu))
            metin(etiketKolonu,
                  birimli && birimKolonu < 0 && !t.birim.isEmpty()
                      ? QStringLiteral("Toplam %1").arg(t.birim)
                      : QStringLiteral("Toplam"),
                  true);
        // The currency goes into its own column unless that column already holds the label.
        if (birimli && birimKolonu >= 0 && birimKolonu != etiketKolonu)
            metin(birimKolonu, t.birim, true);
        for (int k : toplananlar) {
            QString formul;
            if (!birimli) {
                // Sums only the rows the autofilter lets through.
                formul = QStringLiteral("SUBTOTAL(109,%1)").arg(aralik(k));
            } else if (birimKolonu >= 0) {
                // A text in a formula: between double quotes, each quote doubled.
                QString b = t.birim;
                b.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                formul =
                    QStringLiteral("SUMIF(%1,\"%2\",%3)").arg(aralik(birimKolonu), b, aralik(k));
            }
            // With a currency but no currency column there is no formula; only the stored sum is
            // written.
            if (formul.isEmpty())
                para(k, t.kurus.value(k), true);
            else
                toplamFormulu(k, formul, t.kurus.value(k));
        }
        // Each entry gets its own row.
        sonrakiSatir();
    }
}

void XlsxYazici::sayfayiBitir()
{
    if (!d->sayfa)
        return;
    for (int i = 0; i < d->genislik.size(); ++i)
        worksheet_set_column(d->sayfa, lxw_col_t(i), lxw_col_t(i),
                             qBound(6, d->genislik[i] + 2, 60), nullptr);
    // Set here only if listeyiBitir did not; it then covers the rows up to the last one written.
    if (d->baslikKolonu > 0 && d->listeSonu < 0)
        suzgeciKur(d->sonSatir);
}

bool XlsxYazici::kapat(QString *hata)
{
    const CYerelinde c;
    if (!d->kitap) {
        if (hata)
            *hata = QStringLiteral("%1 dosyası yazılamıyor.").arg(QFileInfo(d->yol).fileName());
        return false;
    }
    sayfayiBitir();
    // A recorded error takes precedence over the close result.
    const lxw_error yazim = d->hata ? d->hata : workbook_close(d->kitap);
    if (d->hata)
        workbook_close(d->kitap);
    // Cleared so the destructor does not close again; a later kapat call reports the file as not
    // writable.
    d->kitap = nullptr;
    d->sayfa = nullptr;
    if (yazim != LXW_NO_ERROR) {
        if (hata)
            *hata = QStringLiteral("%1 dosyası yazılamadı: %2")
                        .arg(QFileInfo(d->yol).fileName(), QString::fromUtf8(lxw_strerror(yazim)));
        return false;
    }
    return true;
}
