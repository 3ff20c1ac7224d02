#include "tahsilat.h"

#include "ceza.h"
#include "dm.h"
#include "para.h"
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

std::optional<SenetTutarlari> SenediKilitleOku(TDm &dm, const QVariant &senetNo)
{
    fb::Query q(dm.NVDB);
    // With the one transaction's no-wait, a note another seat is writing at
    // this moment fails at once with the lock conflict instead of waiting.
    q.prepare(QStringLiteral(
        "SELECT TUTAR, TAHSIL, KALAN FROM SENET WHERE SENET_NO = :SENET_NO WITH LOCK"));
    q.setParam(QStringLiteral("SENET_NO"), senetNo);
    q.open();
    std::optional<SenetTutarlari> r;
    if (q.next())
        r = SenetTutarlari{kurusFromDouble(q.value(0).toDouble()),
                           kurusFromDouble(q.value(1).toDouble()),
                           kurusFromDouble(q.value(2).toDouble())};
    q.close();
    return r;
}

MakbuzCezaSatirlari MakbuzCezaSatirlariniBul(qint64 tutarKurus, qint64 gecikmeKurus,
                                             const QString &birim)
{
    if (gecikmeKurus == 0)
        return {};
    return {QStringLiteral("Senet karşılığı : ") + BirimliTutar(tutarKurus - gecikmeKurus, birim),
            QStringLiteral("Gecikme cezası : ") + BirimliTutar(gecikmeKurus, birim)};
}
