#pragma once

#include "tablookuyucu.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Hata;
class TDm;

// Customers brought in from a spreadsheet (.csv or .xlsx): which column fills
// which field, the checks of every row, and the write of the accepted rows in
// one unit of work. No window here; TAktarForm shows the results.

// A field of CARI that a file may fill, with its caption and its length in
// the database.
struct MusteriAlani
{
    QString alan;
    QString baslik;
    int uzunluk;
};
const QList<MusteriAlani> &MusteriAlanlari();
// The index in MusteriAlanlari() of a field; -1 when it is not there.
int MusteriAlaniIndeksi(const QString &alan);

// For each heading of the file, the field it names (an index of
// MusteriAlanlari()) or -1: Turkish or English headings, upper or lower
// case, with or without Turkish letters, blanks or punctuation ("Müşteri
// Adı", "musteri_adi", "Name", "Cep Tel", "V.No/TC Kimlik No"). A field is
// given to its first column only. A surname column is left to the clerk
// (SoyadiSutunlari).
QList<int> EslemeOner(const QStringList &basliklar);

// In a column map: the column holds surnames, joined to the name after a
// blank.
inline constexpr int SoyadiSutunu = -2;
// The columns whose heading names a surname ("Soyadı", "Soyad", "Soy İsim",
// "Last Name", "Surname"): a file with separate first and last names.
QList<int> SoyadiSutunlari(const QStringList &basliklar);

// Customers already in the database, to find a row that repeats one: the
// same name (as stored, upper case) and a telephone in common, or the same
// name and no telephone on either side. Telephones compare by their last ten
// digits, so "0532 123 45 67" and "+90 532 1234567" are one number.
class MusteriAnahtarlari
{
public:
    // |etiket|: what bul() gives back for this customer (a row number).
    void ekle(const QString &ad, const QStringList &telefonlar, int etiket = 0);
    bool var(const QString &ad, const QStringList &telefonlar) const
    {
        return bul(ad, telefonlar) >= 0;
    }
    // The label of the customer this one repeats; -1 when it repeats none.
    int bul(const QString &ad, const QStringList &telefonlar) const;
    int size() const { return m_sayi; }

private:
    // At most four numbers a customer: a list compares faster than a set.
    static QStringList numaralar(const QStringList &telefonlar);
    struct Kayit
    {
        QStringList numaralar;
        int etiket;
    };
    QHash<QString, QList<Kayit>> m_adlar;
    int m_sayi = 0;
};
// The customers of the database; only those whose name is in |adlar| (as
// AktarimAdlari gives them) when it is given, so that a large customer list
// costs a pass over its names and no more.
MusteriAnahtarlari MevcutMusteriler(TDm &dm, const std::optional<QSet<QString>> &adlar = {});

struct AktarimSatiri
{
    int dosyaSatiri = 0;  // its row in the file, from 1
    QStringList ham;      // the row as the file has it
    QStringList degerler; // per field of MusteriAlanlari(): trimmed, Turkish upper case
    QStringList sebepler; // why the row is refused; empty when it is accepted
};

struct AktarimDenetimi
{
    QList<AktarimSatiri> kabul;
    QList<AktarimSatiri> red;
    bool iptalEdildi = false; // the clerk stopped the check; the lists are not whole
};

struct AktarimSecenekleri
{
    // A telephone that a number cell of an .xlsx holds as ten digits (the
    // leading zero gone: 5321234567) is written with it (05321234567).
    bool telefonaSifirEkle = false;
    // Told the rows checked now and then; false stops the check.
    std::function<bool(int denetlenen)> ilerleme;
};

// Telephones that lost their leading zero in a number cell of an .xlsx:
// ten digits, the first not a zero, in a column mapped to a telephone.
struct SifirsizTelefonlar
{
    int sayi = 0;
    int ornekSatir = 0; // the file's row of the first
    QString ornek;      // the first, as the file has it
};
SifirsizTelefonlar SifiriDusenTelefonlar(const TabloVerisi &veri, bool baslikVar,
                                         const QList<int> &esleme);

// The names of the file's rows as they would be stored, to look up in the
// database.
QSet<QString> AktarimAdlari(const TabloVerisi &veri, bool baslikVar, const QList<int> &esleme);

// Checks every row after the heading (|baslikVar|): a name is required;
// every value fits its field's length; every character can be stored in
// Windows-1254 and none is a control character (NUL and the like); the
// blacklist column reads as yes or no; the row repeats no customer of
// |mevcut| nor an earlier accepted row of the file. The reasons are written
// as a clerk reads them.
AktarimDenetimi SatirlariDenetle(const TabloVerisi &veri, bool baslikVar, const QList<int> &esleme,
                                 const MusteriAnahtarlari &mevcut,
                                 const AktarimSecenekleri &secenek = {});

// The refused rows as a .csv file (UTF-8, ';'): the file's own heading and
// columns, then "Satır" and "Sebep".
QByteArray RedDosyasi(const TabloVerisi &veri, bool baslikVar, const QList<AktarimSatiri> &red);

// Writes the rows as new customers (state 2, not blacklisted unless the file
// says so, no money), all in one unit of work: every row or none. A database
// error rolls everything back and is thrown; |hataSatiri| is then the file's
// row that the database refused (0 when the commit itself failed).
// |ilerleme| is told the rows written now and then; false cancels, and
// nothing is written. Returns the number written (0 after a cancel).
int MusterileriYaz(TDm &dm, const QList<AktarimSatiri> &satirlar,
                   const std::function<bool(int yazilan)> &ilerleme = {},
                   int *hataSatiri = nullptr);

// What the clerk reads when the write failed: that nothing was written, the
// row, and what to do; the database's own words go under the details.
QString AktarimHatasiMetni(const Hata &hata, int hataSatiri);
