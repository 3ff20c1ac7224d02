#pragma once

#include <QString>

class TDm;

// The voucher and receipt counters on the user's own row of USERS (kullaniciNo: his USER_ID
// as text), always read afresh through dm.UsersTb, which is closed again afterwards. Nothing
// here shows a message: a user without a row gives an empty number or false, and the caller
// says so (TanimBulunamadiMetni).

// How the user's row is read. Inside a saving unit, Tut locks it until the unit ends, so that
// two seats of one user never take the same number: another seat confirming meanwhile fails
// on the lock at once (the transaction does not wait), one confirming later reads the raised
// counter.
enum class SatirKilidi
{
    Yok,
    Tut
};

// The numbering columns of a user's row, in the order TDm::SayacTahmini keeps them.
enum SayacKolonu
{
    HazirFisNo,
    FisNoHaneSayisi,
    FisNoEk,
    FisNoEkNereye,
    MakbuzNo,
    SayacKolonSayisi
};
// Their names in USERS, in that order.
const QStringList &SayacKolonlari();
// The voucher number the given numbering columns make (FisNumarasiOlustur).
QString FisNumarasi(const QVector<QVariant> &sayac);

// The voucher number the counter gives now.
QString MakeVoucherNumber(TDm &dm, const QString &kullaniciNo,
                          SatirKilidi kilit = SatirKilidi::Yok);
// Raises the stored voucher counter by one (the value stored now, not the number a window
// showed); called once per confirmed voucher.
bool AdvanceVoucherCounter(TDm &dm, const QString &kullaniciNo);
// The receipt counter as decimal text.
QString CurrentReceiptNumber(TDm &dm, const QString &kullaniciNo,
                             SatirKilidi kilit = SatirKilidi::Yok);
// Raises the receipt counter only when `used` is exactly its decimal text.
bool AdvanceReceiptCounter(TDm &dm, const QString &kullaniciNo, const QString &used);

// Selects the user's row in dm.UsersTb and leaves it open (for a window that shows it); false
// when there is none.
bool KullaniciSatiriniAc(TDm &dm, const QString &kullaniciNo);

// Reads the current user's approval flag again into the login state.
void OnaySisteminiYenidenOku(TDm &dm);

// The message for a user without a row of his own.
QString TanimBulunamadiMetni(const QString &kullaniciAdi);
