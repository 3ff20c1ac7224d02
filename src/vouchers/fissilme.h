#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class TDm;

// A voucher's figures: its own totals and what lies below it.
struct FisDurumu
{
    qint64 tutar = 0;
    qint64 odenen = 0;
    qint64 kalan = 0;
    int senetSayisi = 0;
    int tahsilatSayisi = 0;
    qint64 tahsilatToplami = 0;
    bool operator==(const FisDurumu &) const = default;
};

// The voucher's figures as they stand in the database now; empty when it is gone.
std::optional<FisDurumu> FisDurumuOku(TDm &dm, const QVariant &fisNo);

enum class FisSilmeSonucu
{
    Silindi,
    Yok,                   // another seat deleted it meanwhile
    Degisti,               // its notes or collections changed since the clerk looked
    Yapilandirildi,        // its notes went into a restructuring, whose voucher is still there
    YapilandirmaTahsilatli // a restructuring's voucher that something was collected on
};

struct FisSilme
{
    FisSilmeSonucu sonuc = FisSilmeSonucu::Yok;
    FisDurumu guncel;         // the figures found under lock
    QString yapilandirmaFisi; // Yapilandirildi: the number of the voucher that took them over
};

// Deletes the current voucher of the shared vouchers dataset with its notes
// and collections, only while it stands as the clerk saw it: its totals as
// the list shows them (the dataset's row) and the notes and collections
// counted when he asked for the delete (|sorulanda|). The voucher's row and
// its customer's are locked, and the figures read again under that lock, in
// the same unit as the delete: a collection another seat enters at that
// moment is either counted here, and the delete refused, or waits for it.
// A restructuring's voucher goes only while nothing was collected on it, and
// its old notes are open again; a voucher whose notes it took over goes only
// after it.
FisSilme FisiSil(TDm &dm, const FisDurumu &sorulanda);

// The clerk's text for a refused delete, with the figures as they stand.
QString FisSilmeMetni(const FisSilme &s);
