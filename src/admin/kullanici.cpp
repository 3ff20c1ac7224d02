/*
 * Holds the users window's rules as plain checks, each returning the first refusal it finds in a
 * fixed order. It also has the administrator lookup on the shared query and the default values of
 * a new user row.
 */
#include "kullanici.h"

#include "dm.h"

KullaniciKayitEngeli KullaniciKayitEngeliBul(const QString &ad, const QString &sifre,
                                             bool sifreBelirleniyor)
{
    // A password is required only when it is being set: ("ALI", "", false) gives Yok.
    if (ad.isEmpty() || (sifreBelirleniyor && sifre.isEmpty()))
        return KullaniciKayitEngeli::AdVeyaSifreBos;
    return KullaniciKayitEngeli::Yok;
}

KullaniciSilmeEngeli KullaniciSilmeEngeliBul(int kullaniciSayisi, bool satirSecili)
{
    // A missing selection or a non-positive count is checked before the single-user case.
    if (!satirSecili || kullaniciSayisi <= 0)
        return KullaniciSilmeEngeli::SeciliKullaniciYok;
    if (kullaniciSayisi == 1)
        return KullaniciSilmeEngeli::SonKullanici;
    return KullaniciSilmeEngeli::Yok;
}

KullaniciKapanisEngeli KullaniciKapanisEngeliBul(bool duzenleniyor, bool yoneticiVar)
{
    // An unfinished edit takes precedence over the missing administrator.
    if (duzenleniyor)
        return KullaniciKapanisEngeli::KayitTamamlanmadi;
    if (!yoneticiVar)
        return KullaniciKapanisEngeli::YoneticiYok;
    return KullaniciKapanisEngeli::Yok;
}

bool YoneticiVar(TDm &dm)
{
    Dataset *q = dm.SorQR;
    q->close();
    q->setSelectSql(QStringLiteral("SELECT * FROM USERS WHERE USER_ADMIN='E'"));
    q->open();
    const bool var = !q->isEmpty();
    // Closing again leaves the shared query free for its next user.
    q->close();
    return var;
}

void SetNewUserDefaults(Dataset &users)
{
    users.setValue(QStringLiteral("USER_ADMIN"), QStringLiteral("H"));
    users.setValue(QStringLiteral("HAZIR_FIS_NO"), 1);
    users.setValue(QStringLiteral("FIS_NO_HANE_SAYISI"), 4);
    users.setValue(QStringLiteral("FIS_NO_EK_NEREYE"), QStringLiteral("Başına"));
    users.setValue(QStringLiteral("MAKBUZ_NO"), 1);
}
