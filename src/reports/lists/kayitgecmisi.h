#pragma once

// The record history viewer's rules: which rows a filter selects, and how a
// row reads for a clerk (Turkish captions, the program's money and date
// formats). No window here.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class TDm;

struct GecmisSuzgeci
{
    QDate baslangic; // null: no lower bound
    QDate bitis;     // null: no upper bound (both bounds inclusive)
    QString kullanici;
    QString tablo; // GECMIS.TABLO, e.g. "TAHSILAT"
    QVariant cariNo;
    QVariant fisNo;
};

// The select of one filter, newest first, at most |enFazla| rows; every value
// is a bound parameter (:BAS, :BIT, :KULLANICI, :TABLO, :CARI, :FIS) and only
// the conditions in use appear.
QString GecmisSorgusu(const GecmisSuzgeci &s, int enFazla);

// One history row as the viewer shows and prints it.
struct GecmisGorunumu
{
    qint64 no = 0;
    QDateTime zaman;
    QString kullanici;
    QString koltuk;
    QString kayit; // "Tahsilat 12"
    QString islem; // "Eklendi", "Değiştirildi", "Silindi"
    QString metin; // "Tahsilat Tutarı: 300,00 → 350,00"
    QString tablo; // as stored
};

// Reads the rows of a filter through the data module's connection.
QList<GecmisGorunumu> GecmisSatirlari(TDm &dm, const GecmisSuzgeci &s, int enFazla);

// The tables the history covers, as (TABLO, caption) in the viewer's order.
QList<QPair<QString, QString>> GecmisTablolari();
QString GecmisTabloBasligi(const QString &tablo);
QString GecmisIslemBasligi(const QString &islem);
// The caption of a column as the windows label it ("Tahsilat Tutarı").
QString GecmisAlanBasligi(const QString &tablo, const QString &alan);
// A stored value as the windows show it: money "1.234,50", a date
// "13.12.2026", a flag "Evet"/"Hayır".
QString GecmisAlanDegeri(const QString &alan, const QString &deger);
// The changed columns of a row in one line: "Tahsilat Tutarı: 300,00 → 350,00";
// for an insert the new values, for a delete the old ones.
QString GecmisDegisiklikMetni(const QString &tablo, const QString &islem,
                              const QString &degisiklik);
