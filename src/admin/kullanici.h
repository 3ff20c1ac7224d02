#pragma once

#include <QString>

class Dataset;
class TDm;

// The rules of the users window, without the window. The window maps each refusal to its
// message and caption below.

// Why a user row is not saved.
enum class KullaniciKayitEngeli
{
    Yok,
    AdVeyaSifreBos, // the name, or the password being set, is empty as typed
};
// |sifreBelirleniyor|: the row's password is being set (a new user, or one was typed); a
// saved user's password that is left alone is not asked for again.
KullaniciKayitEngeli KullaniciKayitEngeliBul(const QString &ad, const QString &sifre,
                                             bool sifreBelirleniyor = true);

// Why the selected user is not deleted.
enum class KullaniciSilmeEngeli
{
    Yok,
    SeciliKullaniciYok, // an empty list: nothing to delete, nothing to say
    SonKullanici,       // the list holds a single user
};
KullaniciSilmeEngeli KullaniciSilmeEngeliBul(int kullaniciSayisi, bool satirSecili);

// Why the users window stays open.
enum class KullaniciKapanisEngeli
{
    Yok,
    KayitTamamlanmadi, // a row is being edited or is new and unsaved
    YoneticiYok,       // no user with the administrator flag "E" in the database
};
KullaniciKapanisEngeli KullaniciKapanisEngeliBul(bool duzenleniyor, bool yoneticiVar);

// Whether the database holds a user whose administrator flag is "E": the statement runs on
// the data module's shared query, which is closed again.
bool YoneticiVar(TDm &dm);

// A freshly started user row: no administrator, voucher counter 1 of width 4 with the affix
// before the number, receipt counter 1. The approval flag stays unset.
void SetNewUserDefaults(Dataset &users);

inline const QString KullaniciMesajBasligi = QStringLiteral(".::!::.");
inline const QString KullaniciSoruBasligi = QStringLiteral(".::?::.");
inline const QString AdVeyaSifreBosMesaji =
    QStringLiteral("Lütfen Kullanıcı Adı veya Şifresini Boş Geçmeyiniz..");
inline const QString SonKullaniciMesaji =
    QStringLiteral("Sistemde en az 1 kullanıcı tanımlı olmalıdır..");
inline const QString KullaniciSilmeSorusu =
    QStringLiteral("Bu Kullanıcıyı Silmek İstediğinizden Emin misiniz ?");
inline const QString KayitTamamlanmadiMesaji =
    QStringLiteral("Lütfen Önce Kayıt İşlemini Tamamlayınız..");
inline const QString YoneticiYokMesaji = QStringLiteral("En az 1 Yönetici Kullanıcı Olmalıdır.");
