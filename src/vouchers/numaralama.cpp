/*
 * Reads and raises the numbering counters on a user's USERS row through the shared dm.UsersTb.
 * satiriAc reopens that dataset for the user, with a locking select when asked, and copies the
 * counter columns into dm.SayacTahmini. KullaniciSatiri holds the row for one operation and closes
 * the dataset when it goes out of scope. The public functions build numbers from that refreshed
 * copy or raise a counter by one through edit and post. KullaniciSatiriniAc opens the row outside
 * the wrapper and leaves it open.
 */
#include "numaralama.h"

#include "dm.h"
#include "numara.h"

namespace {

QString secimMetni(SatirKilidi kilit)
{
    return kilit == SatirKilidi::Tut
               ? QStringLiteral("SELECT * FROM USERS WHERE USER_ID=:USER_ID FOR UPDATE WITH LOCK")
               : QStringLiteral("SELECT * FROM USERS WHERE USER_ID=:USER_ID");
}

bool satiriAc(TDm &dm, const QString &kullaniciNo, SatirKilidi kilit)
{
    Dataset *u = dm.UsersTb;
    // Closed first so the new select text and parameter take effect on open.
    u->close();
    u->setSelectSql(secimMetni(kilit));
    u->setParam(QStringLiteral("USER_ID"), kullaniciNo.toLongLong());
    u->open();
    // With no row, the user's cached counters are left as they were.
    if (u->isEmpty())
        return false;
    // operator[] creates the user's entry if absent; it is then refilled in SayacKolonlari order,
    // so SayacKolonu values index it.
    QVector<QVariant> &tahmin = dm.SayacTahmini[kullaniciNo];
    tahmin.clear();
    for (const QString &alan : SayacKolonlari())
        tahmin << u->value(alan);
    return true;
}

// The user's row, open for as long as this lives: closed however the operation ends, and
// nothing half-edited is left behind.
class KullaniciSatiri
{
public:
    KullaniciSatiri(TDm &dm, const QString &kullaniciNo, SatirKilidi kilit = SatirKilidi::Yok)
        : m_u(dm.UsersTb), m_var(satiriAc(dm, kullaniciNo, kilit))
    {}
    // Runs on every exit path, including when no row was found.
    ~KullaniciSatiri()
    {
        if (m_u->isEditing())
            m_u->cancel();
        m_u->close();
    }
    KullaniciSatiri(const KullaniciSatiri &) = delete;
    KullaniciSatiri &operator=(const KullaniciSatiri &) = delete;

    explicit operator bool() const { return m_var; }
    Dataset *operator->() const { return m_u; }

    // An empty column reads as empty text, never as "0".
    QString sayacMetni(const QString &alan) const
    {
        // Example: a MAKBUZ_NO of 42 gives "42"; a null column gives empty text.
        return m_u->value(alan).isNull() ? QString() : QString::number(m_u->asInteger(alan));
    }
    void sayaciIlerlet(const QString &alan)
    {
        m_u->edit();
        // Adds one to the value stored in the row just opened, not to the cached copy.
        m_u->setValue(alan, m_u->asInteger(alan) + 1);
        m_u->post();
    }

private:
    Dataset *m_u;
    bool m_var;
};

} // namespace

const QStringList &SayacKolonlari()
{
    static const QStringList kolonlar = {
        QStringLiteral("HAZIR_FIS_NO"), QStringLiteral("FIS_NO_HANE_SAYISI"),
        QStringLiteral("FIS_NO_EK"), QStringLiteral("FIS_NO_EK_NEREYE"),
        QStringLiteral("MAKBUZ_NO")};
    return kolonlar;
}

QString FisNumarasi(const QVector<QVariant> &sayac)
{
    // Indexes missing from a short vector read as null, giving 0 or empty text.
    return FisNumarasiOlustur(sayac.value(HazirFisNo).toLongLong(),
                              sayac.value(FisNoHaneSayisi).toInt(), sayac.value(FisNoEk).toString(),
                              sayac.value(FisNoEkNereye).toString());
}

QString TanimBulunamadiMetni(const QString &kullaniciAdi)
{
    return kullaniciAdi + QStringLiteral(" Kullanıcısına ait Tanım Bulunamadı");
}

bool KullaniciSatiriniAc(TDm &dm, const QString &kullaniciNo)
{
    return satiriAc(dm, kullaniciNo, SatirKilidi::Yok);
}

QString MakeVoucherNumber(TDm &dm, const QString &kullaniciNo, SatirKilidi kilit)
{
    KullaniciSatiri u(dm, kullaniciNo, kilit);
    if (!u)
        return {};
    // The cache was refreshed by the constructor just above, so it matches the row read now.
    return FisNumarasi(dm.SayacTahmini.value(kullaniciNo));
}

bool AdvanceVoucherCounter(TDm &dm, const QString &kullaniciNo)
{
    KullaniciSatiri u(dm, kullaniciNo);
    if (!u)
        return false;
    u.sayaciIlerlet(QStringLiteral("HAZIR_FIS_NO"));
    return true;
}

QString CurrentReceiptNumber(TDm &dm, const QString &kullaniciNo, SatirKilidi kilit)
{
    KullaniciSatiri u(dm, kullaniciNo, kilit);
    if (!u)
        return {};
    return u.sayacMetni(QStringLiteral("MAKBUZ_NO"));
}

bool AdvanceReceiptCounter(TDm &dm, const QString &kullaniciNo, const QString &used)
{
    KullaniciSatiri u(dm, kullaniciNo);
    if (!u)
        return false;
    // A null receipt counter is never raised.
    if (u->value(QStringLiteral("MAKBUZ_NO")).isNull() ||
        !MakbuzSayaciIlerlesinMi(u->asInteger(QStringLiteral("MAKBUZ_NO")), used))
        return false;
    u.sayaciIlerlet(QStringLiteral("MAKBUZ_NO"));
    return true;
}

void OnaySisteminiYenidenOku(TDm &dm)
{
    KullaniciSatiriniAc(dm, dm.Oturum.AktifKullanici.KullaniciNo);
    // Read while the row is still open, then the dataset is closed.
    dm.Oturum.AktifKullanici.OnaySistemi = dm.UsersTb->asString(QStringLiteral("ONAY_SISTEMI"));
    dm.UsersTb->close();
}
