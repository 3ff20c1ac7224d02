#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <optional>

// Instalment plan of a sale: the notes a voucher will carry, computed without any window or
// database. All amounts are whole kuruş.

inline constexpr int kEnFazlaTaksitSayisi = 9999;
inline constexpr int kTaksitGenisligi = 10;    // plan table TAKSIT
inline constexpr int kAciklamaGenisligi = 100; // plan table ACIKLAMA
inline constexpr int kBirimGenisligi = 5;      // plan table BIRIM
inline const QString kPesinatEtiketi = QStringLiteral("Peşinat");

// A rounding step must not be negative; 0 means "keep the kuruş".
inline bool stepValid(qint64 stepWhole)
{
    return stepWhole >= 0;
}

// Rounds an amount to a multiple of a whole-lira step: first to whole lira (half to even),
// then down to a multiple of the step, one step up when the rest is at least half a step.
// Step 0 returns the amount as it is. The whole calculation is 64-bit, so amounts far above
// the 32-bit range are rounded by the same rule. *ok is false for a negative step or when the
// result does not fit; the returned value is then meaningless.
qint64 RoundToStep(qint64 tutarKurus, qint64 stepWhole, bool *ok = nullptr);

// Due date following v. Months are added first, the day of the month kept and cut at the end
// of a short month; extra days then run on into the next month. With no months only calendar
// days are added. Invalid v or a negative interval gives an invalid date.
QDate NextDueDate(QDate v, int months, int days);

enum class KusuratYeri
{
    IlkSenede, // "İlk Senede işle"
    SonSenede, // "Son Senede işle"
};

struct PlanGirdisi
{
    qint64 toplam = 0;  // kuruş
    qint64 pesinat = 0; // kuruş
    QDate pesinatTarihi;
    QDate ilkVade;
    int taksitSayisi = 4;
    int aralikAy = 1;
    int aralikGun = 0;
    qint64 yuvarlamaAdimi = 1; // whole lira
    KusuratYeri kusurat = KusuratYeri::SonSenede;
    QString aciklama;
    QString birim;
    int gecYuzdesi = 10;
};

// One row of the plan table (SENET_NO, VADE, TUTAR, ODENEN, KALAN, TAKSIT, ACIKLAMA, BIRIM,
// GECYUZDESI, OZEL_ACIKLAMA).
struct PlanSatiri
{
    QString senetNo;
    QDate vade;
    qint64 tutar = 0;
    qint64 odenen = 0;
    qint64 kalan = 0;
    QString taksit;
    QString aciklama;
    QString birim;
    int gecYuzdesi = 0;
    QString ozelAciklama;

    bool operator==(const PlanSatiri &) const = default;
};

enum class PlanHatasi
{
    Yok,
    TaksitSayisiGecersiz, // not 1..kEnFazlaTaksitSayisi
    AralikGecersiz,       // negative, or months and days both 0
    AdimGecersiz,         // negative rounding step
    IlkVadeGecersiz,
    PesinatTarihiGecersiz, // a down payment without a valid date
    TutarTasmasi,          // amounts too large to compute exactly
};

struct PlanSonucu
{
    PlanHatasi hata = PlanHatasi::Yok;
    QVector<PlanSatiri> satirlar;

    bool basarili() const { return hata == PlanHatasi::Yok; }
};

// Computes the plan: a "Peşinat" row when the down payment is above 0, then one row per
// instalment. On failure the rows are empty.
PlanSonucu HesaplaPlan(const PlanGirdisi &in);

// Grid footer: sums of the Tutar, Ödenen and Kalan columns.
struct PlanToplamlari
{
    qint64 tutar = 0;
    qint64 odenen = 0;
    qint64 kalan = 0;
};

PlanToplamlari planToplamlari(const QVector<PlanSatiri> &satirlar);

// True when the Tutar column adds up to the total to the kuruş.
bool planToplamUyuyor(const QVector<PlanSatiri> &satirlar, qint64 total);

// The down-payment row's amount is fixed; instalments may be edited in the grid.
bool tutarDuzenlenebilir(const PlanSatiri &satir);

// An edited amount; KALAN follows TUTAR.
void tutarDegistir(PlanSatiri &satir, qint64 yeniTutar);

// State of a stored note from its remaining amount: 1 open, 0 settled, none when negative.
std::optional<int> senetDurumu(qint64 kalanKurus);
