#pragma once

// The record history viewer's rules: which rows a filter selects, and how a
// row reads for a clerk (Turkish captions, the program's money and date
// formats). No window here.
#include <QDate>
#include <QDateTime>
#include <QHash>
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
    qint64 sira = 0; // its place in the chain (0: not sealed yet)
    QDateTime zaman;
    QString kullanici;
    QString koltuk;
    QString kayit; // "Senet F010 (3/12)", "Tahsilat Makbuz 17, F010 (3/12)"
    QString islem; // "Eklendi", "Değiştirildi", "Silindi"
    QString metin; // "Tahsilat Tutarı: 300,00 → 350,00"
    QString tablo; // as stored
};

// What a clerk calls the records the history names, by their keys: a
// customer by name, a voucher by its number ("F010"), a note by its voucher's
// number and instalment ("F010 (3/12)"), a collection by its receipt number
// and note ("Makbuz 17, F010 (3/12)"), a user by name, a currency by symbol.
struct GecmisAdlari
{
    QHash<qint64, QString> musteri;
    QHash<qint64, QString> fis;
    QHash<qint64, QString> senet;
    QHash<qint64, QString> tahsilat;
    QHash<qint64, QString> kullanici;
    QHash<qint64, QString> birim;
};
// The record a row names as the clerk knows it: the table's caption and the
// record's name ("Müşteri AYŞE YILMAZ"); the key when the name is not known
// ("Senet 12"); the caption alone for the one-row tables.
QString GecmisKaydi(const QString &tablo, const QVariant &anahtar, const GecmisAdlari &adlar);

// Reads the rows of a filter through the data module's connection.
QList<GecmisGorunumu> GecmisSatirlari(TDm &dm, const GecmisSuzgeci &s, int enFazla);

// The tables the history covers, as (TABLO, caption) in the viewer's order.
QList<QPair<QString, QString>> GecmisTablolari();
QString GecmisTabloBasligi(const QString &tablo);
QString GecmisIslemBasligi(const QString &islem);
// The caption of a column as the windows label it ("Tahsilat Tutarı").
QString GecmisAlanBasligi(const QString &tablo, const QString &alan);
// A stored value as the windows show it: money "1.234,50", a date
// "13.12.2026", a flag "Evet"/"Hayır", a coded value in words (a note's
// DURUM 0 "Ödendi").
QString GecmisAlanDegeri(const QString &tablo, const QString &alan, const QString &deger);
// The changed columns of a row in one line: "Tahsilat Tutarı: 300,00 → 350,00";
// for an insert the new values, for a delete the old ones. With |adlar|, a
// customer, voucher or note a column refers to by key is named as the clerk
// knows it ("Senet: F010 (3/12)").
QString GecmisDegisiklikMetni(const QString &tablo, const QString &islem, const QString &degisiklik,
                              const GecmisAdlari *adlar = nullptr);
