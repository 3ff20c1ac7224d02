#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class TDm;

// Why a collection cannot be saved, in the order the checks are made.
enum class TahsilatEngeli
{
    Yok,
    TarihGecersiz,
    TarihKilitli,
    TutarGirilmemis,
    TutarFazla
};

struct TahsilatGirdisi
{
    QString tarihMetni;
    qint64 tutarKurus = 0;
    qint64 kalanKurus = 0; // the note's remaining amount
    qint64 cezaKurus = 0;  // the penalty amount field
    bool cezaUygulansin = false;
};

// The first check a collection fails. A negative amount is not refused.
TahsilatEngeli TahsilatEngeliBul(const TahsilatGirdisi &g,
                                 const std::function<bool(const QDate &)> &kilitliMi);

// A note's amounts, to the kuruş.
struct SenetTutarlari
{
    qint64 tutar = 0;
    qint64 tahsil = 0;
    qint64 kalan = 0;
    bool operator==(const SenetTutarlari &) const = default;
};

// A collection as its window took it, checked (TahsilatEngeliBul).
struct TahsilatKaydi
{
    QVariant senetNo;
    QVariant fisNo;
    // The note's amounts as the window showed and checked them.
    SenetTutarlari gosterilen;
    QDate tarih;
    qint64 tutarKurus = 0;
    QString aciklama;
    bool cezaUygulansin = false;
    double gecikmeYuzdesi = 0; // as the window holds it, with its decimals
    qint64 cezaKurus = 0;
    // The receipt number offered when the window opened, and the one in its field now.
    QString onerilenMakbuz;
    QString girilenMakbuz;
};

enum class TahsilatSonucu
{
    Yazildi,
    SenetSilinmis, // another seat removed the note meanwhile: nothing was written
    SenetDegismis  // another seat changed the note's amounts meanwhile: nothing was written
};

struct TahsilatYazimi
{
    TahsilatSonucu sonuc = TahsilatSonucu::Yazildi;
    // The receipt number stored; it differs from the one entered when another seat of the
    // user took the number offered meanwhile.
    QString makbuzNo;
    // The note as it stands now, for SenetDegismis.
    SenetTutarlari simdiki;
};

// Stores one collection for the user (his USER_ID as text), with its receipt number and the
// raised receipt counter, as one call (TDm::kayitCagir): the note's customer, voucher and the
// note itself are locked first and the note read again, and the collection goes ahead only
// while its amounts are those the window showed. Afterwards the new collection is the current
// row of dm.TahsilTB. A database error is passed on, with nothing written and no half-made row
// left in the grid.
TahsilatYazimi TahsilatiYaz(TDm &dm, const QString &kullaniciNo, const TahsilatKaydi &k);

// The receipt of a collection with a late-payment penalty prints what went
// to the note and the penalty on lines of their own, with the currency:
// "Senet karşılığı : 510,00 TL", "Gecikme cezası : 124,10 TL". Without a
// penalty both are empty and the receipt prints the amount alone.
struct MakbuzCezaSatirlari
{
    QString senetKismi;
    QString gecikme;
};
MakbuzCezaSatirlari MakbuzCezaSatirlariniBul(qint64 tutarKurus, qint64 gecikmeKurus,
                                             const QString &birim);
