#include "tahsilat.h"

#include "ceza.h"
#include "yazi.h"

TahsilatEngeli TahsilatEngeliBul(const TahsilatGirdisi &g,
                                 const std::function<bool(const QDate &)> &kilitliMi)
{
    if (!TarihMi(g.tarihMetni))
        return TahsilatEngeli::TarihGecersiz;
    if (kilitliMi && kilitliMi(TarihCevir(g.tarihMetni)))
        return TahsilatEngeli::TarihKilitli;
    if (g.tutarKurus == 0)
        return TahsilatEngeli::TutarGirilmemis;
    const qint64 sinir =
        TahsilatUstSinir(g.kalanKurus, double(g.cezaKurus) / 100.0, g.cezaUygulansin);
    if (g.tutarKurus > sinir)
        return TahsilatEngeli::TutarFazla;
    return TahsilatEngeli::Yok;
}

qint64 CezaKurus(double ceza)
{
    return TahsilatUstSinir(0, ceza, true);
}
