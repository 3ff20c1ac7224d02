#include "numaralama.h"

#include "dm.h"
#include "mesaj.h"
#include "numara.h"

namespace {

void tanimYokMesaji()
{
    Mesaj::bilgi(nullptr, TanimBulunamadiMetni(AktifKullanici.KullaniciAdi));
}

// Closes the user's row however the operation ends.
struct SatirKapatici
{
    ~SatirKapatici()
    {
        if (Dm->UsersTb->isEditing())
            Dm->UsersTb->cancel();
        Dm->UsersTb->close();
    }
};

// The same for the user's row of a given data module.
struct DmSatirKapatici
{
    TDm &dm;
    ~DmSatirKapatici()
    {
        if (dm.UsersTb->isEditing())
            dm.UsersTb->cancel();
        dm.UsersTb->close();
    }
};

bool satiriAc(TDm &dm, const QString &kullaniciNo, const QString &sql)
{
    Dataset *u = dm.UsersTb;
    u->close();
    u->setSelectSql(sql);
    u->setParam(QStringLiteral("USER_ID"), kullaniciNo.toLongLong());
    u->open();
    return !u->isEmpty();
}

QString numara(const Dataset *u)
{
    return FisNumarasiOlustur(u->asInteger(QStringLiteral("HAZIR_FIS_NO")),
                              int(u->asInteger(QStringLiteral("FIS_NO_HANE_SAYISI"))),
                              u->asString(QStringLiteral("FIS_NO_EK")),
                              u->asString(QStringLiteral("FIS_NO_EK_NEREYE")));
}

// An empty column reads as empty text, never as "0".
QString sayacMetni(const Dataset *u, const QString &alan)
{
    const QVariant v = u->value(alan);
    return v.isNull() ? QString() : QString::number(u->asInteger(alan));
}

} // namespace

QString TanimBulunamadiMetni(const QString &kullaniciAdi)
{
    return kullaniciAdi + QStringLiteral(" Kullanıcısına ait Tanım Bulunamadı");
}

bool KullaniciSatiriniAc()
{
    return satiriAc(*Dm, AktifKullanici.KullaniciNo,
                    QStringLiteral("SELECT * FROM USERS WHERE USER_ID=:USER_ID"));
}

QString MakeVoucherNumber()
{
    SatirKapatici kapatici;
    if (!KullaniciSatiriniAc()) {
        tanimYokMesaji();
        return {};
    }
    return numara(Dm->UsersTb);
}

void AdvanceVoucherCounter()
{
    if (!FisSayaciniIlerlet(*Dm, AktifKullanici.KullaniciNo))
        tanimYokMesaji();
}

QString FisNumarasiniAyir(TDm &dm, const QString &kullaniciNo)
{
    DmSatirKapatici kapatici{dm};
    if (!satiriAc(
            dm, kullaniciNo,
            QStringLiteral("SELECT * FROM USERS WHERE USER_ID=:USER_ID FOR UPDATE WITH LOCK")))
        return {};
    return numara(dm.UsersTb);
}

bool FisSayaciniIlerlet(TDm &dm, const QString &kullaniciNo)
{
    DmSatirKapatici kapatici{dm};
    if (!satiriAc(dm, kullaniciNo, QStringLiteral("SELECT * FROM USERS WHERE USER_ID=:USER_ID")))
        return false;
    // The value now stored, not the number a window showed.
    Dataset *u = dm.UsersTb;
    u->edit();
    u->setValue(QStringLiteral("HAZIR_FIS_NO"), u->asInteger(QStringLiteral("HAZIR_FIS_NO")) + 1);
    u->post();
    return true;
}

QString CurrentReceiptNumber()
{
    SatirKapatici kapatici;
    if (!KullaniciSatiriniAc())
        return {};
    return sayacMetni(Dm->UsersTb, QStringLiteral("MAKBUZ_NO"));
}

void AdvanceReceiptCounter(const QString &used)
{
    SatirKapatici kapatici;
    if (!KullaniciSatiriniAc())
        return;
    Dataset *u = Dm->UsersTb;
    if (sayacMetni(u, QStringLiteral("MAKBUZ_NO")) != used)
        return;
    u->edit();
    u->setValue(QStringLiteral("MAKBUZ_NO"), u->asInteger(QStringLiteral("MAKBUZ_NO")) + 1);
    u->post();
}

QString MakbuzNumarasiAl(const QString &offered, const QString &entered)
{
    SatirKapatici kapatici;
    Dataset *u = Dm->UsersTb;
    u->close();
    u->setSelectSql(QStringLiteral("SELECT * FROM USERS WHERE USER_ID=:USER_ID WITH LOCK"));
    u->setParam(QStringLiteral("USER_ID"), AktifKullanici.KullaniciNo.toLongLong());
    u->open();
    if (u->isEmpty())
        return entered;
    const QString sayac = sayacMetni(u, QStringLiteral("MAKBUZ_NO"));
    const QString used = entered == offered && !sayac.isEmpty() ? sayac : entered;
    if (sayac.isEmpty() || used != sayac)
        return used;
    u->edit();
    u->setValue(QStringLiteral("MAKBUZ_NO"), u->asInteger(QStringLiteral("MAKBUZ_NO")) + 1);
    u->post();
    return used;
}
