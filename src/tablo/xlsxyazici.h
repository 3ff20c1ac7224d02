#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// An .xlsx workbook of one sheet or more, each written a row at a time (the
// rows go to a temporary file as they come, so a list of any length takes
// little memory).
// Cells are typed: texts stay texts (a telephone number keeps its leading
// zero), amounts are numbers shown with two decimals and thousands
// separators, dates are dates, whole numbers are numbers. Column widths
// follow the longest content of each column.
//
// Number formats are stored as the file format wants them, in the invariant
// form ("#,##0.00"); the spreadsheet program shows them with the reader's own
// separators, a Turkish one as "1.234,56". Dates are stored as "dd.mm.yyyy".
class XlsxYazici
{
public:
    enum class Bicim
    {
        Metin,
        Para,    // two decimals with thousands separators
        Tarih,   // day.month.year
        TamSayi, // a whole number
        Sayi     // a number as it is
    };

    // Opens |yol| for writing with one sheet named |sayfaAdi| (made fit for a
    // sheet name: at most 31 characters, none of []:*?/\).
    XlsxYazici(const QString &yol, const QString &sayfaAdi);
    ~XlsxYazici();
    XlsxYazici(const XlsxYazici &) = delete;
    XlsxYazici &operator=(const XlsxYazici &) = delete;

    static QString sayfaAdiYap(const QString &ad);

    // Ends the sheet being written (its widths, its filter) and starts another
    // named |sayfaAdi| (made fit, and made different from the others' names).
    void yeniSayfa(const QString &sayfaAdi);

    // The header row of a list: bold, frozen above the rows, with an
    // autofilter over the list's columns (set when the workbook is closed).
    void baslikYaz(const QStringList &basliklar);

    // Cells of the current row; columns from 0. A row once left (sonrakiSatir)
    // cannot be written again.
    void metin(int kolon, const QString &deger, bool kalin = false);
    void para(int kolon, qint64 kurus, bool kalin = false);
    void sayi(int kolon, double deger, Bicim bicim = Bicim::Sayi, bool kalin = false);
    void tarih(int kolon, const QDate &deger);
    // A sum: the formula, with the value it has now stored beside it so that
    // a reader that does not calculate sees the figure too.
    void toplamFormulu(int kolon, const QString &formul, qint64 kurus);
    void sonrakiSatir();
    // The rows of the list end before the current row (the totals below it
    // stay out of the autofilter). Called before anything is written below.
    void listeyiBitir();

    // The totals under a list, after listeyiBitir: an empty row, then a line
    // for each entry of |toplamlar| ("Toplam" in column |etiketKolonu| unless
    // it is summed or negative, the currency in |birimKolonu|), each summed
    // column's sum under it as a formula over the list's rows with its value
    // beside it.
    // With |birimli| (the rows carry a currency) a line sums its currency's
    // rows (SUMIF over the currency column; without one the sum alone, the
    // label naming the currency); otherwise one line sums what the filter
    // shows (SUBTOTAL). No entry writes one line of zeros.
    struct Toplam
    {
        QString birim;
        QHash<int, qint64> kurus; // by column
    };
    void toplamlariYaz(const QList<int> &toplananlar, int birimKolonu, bool birimli,
                       QList<Toplam> toplamlar, int etiketKolonu = 0);
    int satir() const { return m_satir; } // the current row, from 0

    // The column's address letters: 0 -> "A", 26 -> "AA".
    static QString kolonHarfi(int kolon);

    // Writes the file. False with the reason when it cannot be written.
    bool kapat(QString *hata = nullptr);

private:
    void genislikKat(int kolon, int uzunluk);
    void suzgeciKur(int sonSatir);
    void sayfayiBitir();
    void sayfaEkle(const QString &ad);
    struct Ozel;
    std::unique_ptr<Ozel> d;
    int m_satir = 0;
};

// The serial number of a date in a spreadsheet (days since 30.12.1899).
double TabloTarihSayisi(const QDate &d);
