#pragma once

#include <QBitArray>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// What a spreadsheet file may hold. A file beyond any of these is refused
// with a message that names the limit and the place, before it can take the
// memory or the minutes of the machine: a reader never holds more than the
// rows it keeps and the texts they use.
struct TabloSinirlari
{
    qint64 dosyaBayti = 100LL << 20;         // the file itself (.csv or .xlsx)
    qint64 acilmisBayt = 512LL << 20;        // one part of an .xlsx once unpacked
    int sikistirmaOrani = 200;               // unpacked / packed, past the first 16 MB of a part
    int zipGirdisi = 10000;                  // parts of an .xlsx
    int satir = 500000;                      // rows kept, the heading too
    int sutun = 256;                         // columns read (A to IV)
    int hucreKarakteri = 32767;              // characters of one cell, as Excel allows
    int paylasilanMetin = 4000000;           // texts of an .xlsx's shared text table
    qint64 paylasilanKarakter = 128LL << 20; // characters of all of them
    int bicim = 65536;                       // cell formats of an .xlsx
};

// The rows of a spreadsheet file as texts: a .csv file (its encoding and
// separator found from its content) or the first sheet of an .xlsx file.
struct TabloVerisi
{
    enum class Tur
    {
        Csv,
        Xlsx
    };
    Tur tur = Tur::Csv;
    QList<QStringList> satirlar; // every row, the heading row too; empty rows left out
    QList<int> satirNolari;      // each row's line (csv) or row (xlsx) number in the file, from 1
    QString kodlama;             // "UTF-8", "UTF-16 LE", "Windows-1254", ... (csv)
    QChar ayirici;               // ';', ',' or '\t' (csv)
    QString hata;                // why the file could not be read, in Turkish; empty when it was
    QString hataAyrintisi;    // what support needs beside it (a reader's own words); may be empty
    bool iptalEdildi = false; // the clerk stopped the reading

    // Cells of an .xlsx that hold a whole number shown as a plain number: a
    // telephone typed into one has lost its leading zero. Per column, a bit
    // per row of |satirlar|.
    QList<QBitArray> sayiHucreleri;
    bool sayiHucresi(int satir, int kolon) const;
    void sayiHucresiIsaretle(int satir, int kolon);

    bool gecerli() const { return hata.isEmpty(); }
    // "UTF-8, ayırıcı ;" as the import window shows it.
    QString aciklama() const;
};

// Told how far the reading is: bytes done of the whole. False stops it.
using TabloIlerlemesi = std::function<bool(qint64 yapilan, qint64 toplam)>;

// The name of a separator as shown: ";", ",", "Sekme".
QString AyiriciAdi(QChar c);

// Text of a .csv file: UTF-16 or UTF-32 when it starts with their byte order
// mark, UTF-16 without one when every other byte is zero as in Latin text;
// otherwise UTF-8 (with or without a byte order mark) when the bytes are
// valid UTF-8, else Windows-1254. The separator is the one of ';', ',' and
// tab that splits the first lines most evenly; quoted fields ("a;b",
// "a ""b""", line breaks inside quotes) are read as RFC 4180 says. The file
// is read twice, a piece at a time: once to find its encoding, once for the
// rows.
TabloVerisi CsvOku(QIODevice &dosya, const QString &ad, const TabloIlerlemesi &ilerleme = {},
                   const TabloSinirlari &sinir = {});
TabloVerisi CsvOku(const QByteArray &baytlar, const TabloSinirlari &sinir = {});

// The first sheet of an .xlsx file, unpacked and read a piece at a time.
// Texts (shared or inline, with Excel's _xHHHH_ escapes), numbers (a whole
// number without decimals, or as the cell's format shows it when that is a
// pattern of digits such as 00000000000 or 0 (###) ### ## ##), and the
// cached results of formulas.
TabloVerisi XlsxOku(const QString &yol, const TabloIlerlemesi &ilerleme = {},
                    const TabloSinirlari &sinir = {});

// By the file's content: a zip as .xlsx, an old Excel workbook (.xls)
// refused with what to do, anything else as .csv; a file named .xlsx that is
// not a zip is refused.
TabloVerisi TabloDosyasiOku(const QString &yol, const TabloIlerlemesi &ilerleme = {},
                            const TabloSinirlari &sinir = {});

// A whole number as a number format of digits shows it ("00000000000",
// "0 (###) ### ## ##", "\"0\"##########"); empty when the format is not such
// a pattern (General, decimals, dates, conditions, colours).
QString SayiBicimle(qint64 sayi, const QString &bicim);

// A .csv text of rows: fields joined by |ayirici|, quoted when they hold the
// separator, a quote or a line break; lines end in CRLF.
QByteArray CsvYaz(const QList<QStringList> &satirlar, QChar ayirici = QLatin1Char(';'));
