#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
    QString kodlama;             // "UTF-8" or "Windows-1254" (csv)
    QChar ayirici;               // ';', ',' or '\t' (csv)
    QString hata;                // why the file could not be read; empty when it was

    bool gecerli() const { return hata.isEmpty(); }
    // "UTF-8, ayırıcı ;" as the import window shows it.
    QString aciklama() const;
};

// The name of a separator as shown: ";", ",", "Sekme".
QString AyiriciAdi(QChar c);

// Text of a .csv file: UTF-8 (with or without a byte order mark) when the
// bytes are valid UTF-8, otherwise Windows-1254. The separator is the one of
// ';', ',' and tab that splits the first lines most evenly; quoted fields
// ("a;b", "a ""b""", line breaks inside quotes) are read as RFC 4180 says.
TabloVerisi CsvOku(const QByteArray &baytlar);

// The first sheet of an .xlsx file. Texts (shared or inline), numbers (a
// whole number without decimals), and the cached results of formulas.
TabloVerisi XlsxOku(const QString &yol);

// By the file's name: .xlsx through XlsxOku, anything else as .csv.
TabloVerisi TabloDosyasiOku(const QString &yol);

// A .csv text of rows: fields joined by |ayirici|, quoted when they hold the
// separator, a quote or a line break; lines end in CRLF.
QByteArray CsvYaz(const QList<QStringList> &satirlar, QChar ayirici = QLatin1Char(';'));
