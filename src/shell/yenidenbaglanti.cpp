/*
 * Handles a command's error that means the database connection was lost, instead of showing it as
 * a plain error. BaglantiKoptuysaYenile tells such errors apart from others, asks the clerk, and
 * calls Dm->yenidenBaglan until it succeeds or the answer is No. The three text functions supply
 * what it shows.
 */
#include "yenidenbaglanti.h"

#include "dm.h"
#include "fb.h"
#include "mesaj.h"

QString BaglantiKoptuSorusu()
{
    return QStringLiteral(
        "Veritabanı sunucusuyla bağlantı koptu. Son kaydınız ya tümüyle yapıldı ya hiç "
        "yapılmadı; yarım kalan bir kayıt yok. Aynı kullanıcıyla yeniden bağlanılsın mı ?");
}

QString BaglantiYenilendiMetni()
{
    return QStringLiteral("Bağlantı yeniden kuruldu. Son kaydınızın yapılıp yapılmadığını "
                          "listeden kontrol ediniz..");
}

QString BaglantiKurulamadiMetni(const QString &neden)
{
    return QStringLiteral("Sunucuya yeniden bağlanılamadı: %1 Ağ bağlantısını ve sunucunun "
                          "açık olduğunu kontrol ediniz..")
        .arg(neden);
}

bool BaglantiKoptuysaYenile(QWidget *parent, const Hata &e)
{
    if (!Dm)
        return false;
    // Only an fb::Error of the two lost-connection kinds sets koptu; any other Hata leaves it
    // false.
    const auto *fe = dynamic_cast<const fb::Error *>(&e);
    const bool koptu = fe && (fe->tur() == fb::Error::Tur::BaglantiKoptu ||
                              fe->tur() == fb::Error::Tur::SunucuyaUlasilamiyor);
    // A module left without its connection by a reconnect that failed.
    if (!koptu && Dm->NVDB.isAttached())
        return false;
    // A failed attempt shows the engine's reason and asks again. On No the loop ends, but the
    // error still counts as answered, so true is returned.
    while (Mesaj::soru(parent, BaglantiKoptuSorusu())) {
        try {
            Dm->yenidenBaglan();
            Mesaj::bilgi(parent, BaglantiYenilendiMetni());
            return true;
        } catch (const fb::Error &h) {
            Mesaj::bilgi(parent, BaglantiKurulamadiMetni(h.text()), QStringLiteral(".:: ! ::."),
                         QString(), h.motorMetni());
        }
    }
    return true;
}
