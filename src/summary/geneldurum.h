#pragma once

#include "parabirimleri.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>

class TDm;
namespace fb {
class Database;
}

// The owner's summary ("Genel Durum") without windows: what is owed, how much
// of it is late and by how long, what falls due soon, how collections go,
// per currency and as it stood on a given day.
//
// As of a day D: a note counts when it was recorded on or before D, a
// collection when it is dated on or before D. A note's open amount on D is
// its remaining amount now plus what was collected on it after D (less the
// penalty in those collections): a note paid later was still open on D. The
// figures come from a few grouped selects; the days are put into periods here.

// An amount and the number of notes it is made of.
struct OzetKalem
{
    qint64 tutar = 0; // kuruş
    int adet = 0;

    void ekle(qint64 t, int a)
    {
        tutar += t;
        adet += a;
    }
    bool operator==(const OzetKalem &) const = default;
};

// The overdue age groups: days past the due date.
enum class GecikmeDilimi
{
    Gun1_30,
    Gun31_60,
    Gun61_90,
    Gun90Ustu
};
constexpr int GecikmeDilimiSayisi = 4;
// The group of a note |gun| days past due (at least 1).
GecikmeDilimi GecikmeDilimiBul(int gun);
// "1-30 gün", "31-60 gün", "61-90 gün", "90 günden fazla".
QString GecikmeDilimiAdi(GecikmeDilimi d);

// The last day of "this week" for |gun|: the Sunday of its week (Monday first).
QDate HaftaSonu(const QDate &gun);
// The first day of the month |ay| months after (before, when negative) |gun|'s month.
QDate AyBasi(const QDate &gun, int ay = 0);
// Short Turkish month and year of a chart's column: "Oca 26".
QString GrafikAyEtiketi(const QDate &ayBasi);
// How a currency is shown: its symbol, "Birimsiz" for notes without one.
QString BirimAdi(const QString &birim);

constexpr int OzetAySayisi = 12;

struct ParaBirimiOzeti
{
    QString birim; // the notes' BIRIM; empty for notes without a currency

    OzetKalem acik;     // open on the day
    OzetKalem gecikmis; // open and past due on the day
    std::array<OzetKalem, GecikmeDilimiSayisi> yas;
    OzetKalem bugun;   // due on the day
    OzetKalem buHafta; // due from the day to the end of its week
    OzetKalem buAy;    // due from the day to the end of its month

    // Collections (amount received, penalty included) and down payments.
    qint64 tahsilBugun = 0;
    qint64 tahsilBuAy = 0;    // from the first of the month to the day
    qint64 tahsilGecenAy = 0; // the whole month before
    qint64 cezaBuAy = 0;      // penalties in this month's collections

    // The charts: the 12 months ending with the day's month (oldest first),
    // collected and fallen due (on or before the day); the 12 months from the
    // day's month on, open amounts due from the day on.
    std::array<qint64, OzetAySayisi> aylikTahsilat{};
    std::array<qint64, OzetAySayisi> aylikVade{};
    std::array<qint64, OzetAySayisi> gelecekVade{};

    bool bos() const;
};

// A customer among those most overdue in one currency.
struct GecikenMusteri
{
    QVariant cariNo;
    QString adi;
    QString telefonlar; // the phones that are filled in, ", " between
    QString birim;
    qint64 gecikmis = 0;
    QDate enEskiVade;
};

struct GenelDurum
{
    QDate tarih;
    QList<ParaBirimiOzeti> birimler;  // the currencies in use, table order first
    QList<GecikenMusteri> gecikenler; // ten per currency at most, largest first
    const ParaBirimiOzeti *birim(const QString &simge) const;
    // First days of the chart months.
    QDate gecmisAy(int i) const { return AyBasi(tarih, i - (OzetAySayisi - 1)); }
    QDate gelecekAy(int i) const { return AyBasi(tarih, i); }
};

constexpr int GecikenMusteriSayisi = 10;

// The grouped selects behind the figures; parameters D (the day), ILK (the
// first day of the oldest chart month). What was open on the day comes from
// the one rule of a day's notes (GunundekiSenetler in gunundekisenetler.h).
extern const QString
    OzetAcikSorgusu; // notes open on D: BIRIM, VADE_TARIHI, ACIK, ADET, EN_ESKI_VADE
extern const QString
    OzetTahsilatSorgusu; // collections ILK..D: BIRIM, TARIH, sum TUTAR, sum GECIKME
extern const QString
    OzetVadeSorgusu; // notes due ILK..D: BIRIM, VADE_TARIHI, sum TUTAR, down payments
extern const QString
    OzetGecikenSorgusu; // notes overdue on D per customer: BIRIM, CARI_NO, ACIK, ADET, oldest
extern const QString OzetMusteriSorgusu;    // a late payer's name and phones (CARI)
extern const QString OzetParaBirimiSorgusu; // currency symbols in table order
// The grouped selects in the order the summary runs them.
QStringList OzetSorgulari();

// The summary, one select at a time, so that a window can paint between them.
class GenelDurumHesabi
{
public:
    GenelDurumHesabi(fb::Database &db, const QDate &tarih);
    ~GenelDurumHesabi();

    // Runs the next select; false once all have run.
    bool adim();
    bool bitti() const;
    // Runs what is left.
    void hepsi();
    const GenelDurum &sonuc() const { return m_sonuc; }

private:
    ParaBirimiOzeti &birim(const QVariant &deger);
    void gecikenleriSec();
    void bitir();

    struct Gecikme
    {
        qint64 tutar = 0;
        QDate ilk;
    };

    fb::Database &m_db;
    QStringList m_sorgular;
    GenelDurum m_sonuc;
    int m_adim = 0;
    ParaBirimleri m_birimler; // the currency table, read as the first step
    QHash<std::pair<QString, int>, Gecikme> m_gecikmeler; // currency and customer
};

// The whole summary at once.
GenelDurum GenelDurumHesapla(TDm &dm, const QDate &tarih);
