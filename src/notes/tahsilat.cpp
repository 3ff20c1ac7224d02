#include "tahsilat.h"

#include "ceza.h"
#include "dm.h"
#include "numara.h"
#include "numaralama.h"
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
        TahsilatUstSinir(g.kalanKurus, kurusToDouble(g.cezaKurus), g.cezaUygulansin);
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
    QVariant fisNo, cariNo;
    {
        fb::Query q(dm.NVDB);
        q.prepare(QStringLiteral("SELECT FIS_NO, CARI_NO FROM SENET WHERE SENET_NO = :SENET_NO"));
        q.setParam(QStringLiteral("SENET_NO"), senetNo);
        q.open();
        if (!q.next())
            return std::nullopt;
        fisNo = q.value(0);
        cariNo = q.value(1);
        q.close();
    }
    // The collection raises the voucher's and the customer's totals too: their
    // rows are taken first, in the order every save takes them, so a seat
    // collecting on another note of the same voucher waits its turn instead
    // of failing halfway. A row another seat is saving is waited for as long
    // as the connection waits.
    if (!cariNo.isNull())
        dm.SatiriKilitle(QStringLiteral("CARI"), QStringLiteral("CARI_NO"), cariNo);
    if (!fisNo.isNull())
        dm.SatiriKilitle(QStringLiteral("FISLER"), QStringLiteral("FIS_NO"), fisNo);
    fb::Query q(dm.NVDB);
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

TahsilatYazimi TahsilatiYaz(TDm &dm, const QString &kullaniciNo, const TahsilatKaydi &k)
{
    TahsilatYazimi y;
    // The note's check, the receipt number and the collection are one unit; the note's row
    // stays locked until it ends.
    TDm::IslemBirimi birim(dm);
    const std::optional<SenetTutarlari> simdiki = SenediKilitleOku(dm, k.senetNo);
    if (!simdiki) {
        y.sonuc = TahsilatSonucu::SenetSilinmis;
        return y;
    }
    if (*simdiki != k.gosterilen) {
        // The limit the window checked no longer holds.
        y.sonuc = TahsilatSonucu::SenetDegismis;
        y.simdiki = *simdiki;
        return y;
    }
    // The user's row is locked until the unit ends, so two seats of one user never take the
    // same number.
    const QString sayac = CurrentReceiptNumber(dm, kullaniciNo, SatirKilidi::Tut);
    y.makbuzNo = KullanilacakMakbuzNumarasi(k.onerilenMakbuz, k.girilenMakbuz, sayac);
    AdvanceReceiptCounter(dm, kullaniciNo, y.makbuzNo);

    Dataset *t = dm.TahsilTB;
    try {
        if (!t->isOpen())
            t->open();
        t->append();
        t->setValue(QStringLiteral("SENET_NO"), k.senetNo);
        t->setValue(QStringLiteral("FIS_NO"), k.fisNo);
        t->setValue(QStringLiteral("TARIH"), k.tarih);
        t->setValue(QStringLiteral("TUTAR"), kurusToDouble(k.tutarKurus));
        t->setValue(QStringLiteral("ACIKLAMA"), k.aciklama);
        t->setValue(QStringLiteral("MAKBUZ_NO"), y.makbuzNo);
        t->setValue(QStringLiteral("GECIKME_UYGULANSINMI"),
                    k.cezaUygulansin ? QStringLiteral("E") : QStringLiteral("H"));
        t->setValue(QStringLiteral("GECIKME_YUZDESI"), k.cezaUygulansin ? k.gecikmeYuzdesi : 0);
        t->setValue(QStringLiteral("GECIKME"), k.cezaUygulansin ? kurusToDouble(k.cezaKurus) : 0.0);
        t->post();
    } catch (...) {
        // A row the database refused must not stay behind in the grid.
        if (t->state() == DsState::Insert)
            t->cancel();
        throw;
    }
    birim.commit();
    return y;
}

MakbuzCezaSatirlari MakbuzCezaSatirlariniBul(qint64 tutarKurus, qint64 gecikmeKurus,
                                             const QString &birim)
{
    if (gecikmeKurus == 0)
        return {};
    return {QStringLiteral("Senet karşılığı : ") + BirimliTutar(tutarKurus - gecikmeKurus, birim),
            QStringLiteral("Gecikme cezası : ") + BirimliTutar(gecikmeKurus, birim)};
}
