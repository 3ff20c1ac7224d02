/*
 * Checks a collection before it is saved, stores it with one database call, and builds the penalty
 * lines printed on its receipt. TahsilatEngeliBul applies the window's checks in a fixed order.
 * TahsilatiYaz fills the call that tahsilatCagrisi builds and sends it up to three times, each
 * time using the receipt counter the database last reported. It then puts the stored collection
 * and its customer into dm's datasets from the call's own results. The per-user counter guess in
 * dm.SayacTahmini is shared with other callers and kept current here.
 */
#include "tahsilat.h"

#include "ceza.h"
#include "dm.h"
#include "numara.h"
#include "numaralama.h"
#include "para.h"
#include "yazi.h"

// Returns the first check that fails: the date text must parse, its date must not be locked, the
// amount must not be zero, and it must not exceed the limit. Only an exact zero counts as missing.
TahsilatEngeli TahsilatEngeliBul(const TahsilatGirdisi &g,
                                 const std::function<bool(const QDate &)> &kilitliMi)
{
    if (!TarihMi(g.tarihMetni))
        return TahsilatEngeli::TarihGecersiz;
    // An empty kilitliMi skips the lock check, so no date counts as locked.
    if (kilitliMi && kilitliMi(TarihCevir(g.tarihMetni)))
        return TahsilatEngeli::TarihKilitli;
    if (g.tutarKurus == 0)
        return TahsilatEngeli::TutarGirilmemis;
    // The penalty travels to TahsilatUstSinir in money units, not kuruş; the flag decides whether
    // it belongs in the limit.
    const qint64 sinir =
        TahsilatUstSinir(g.kalanKurus, kurusToDouble(g.cezaKurus), g.cezaUygulansin);
    if (g.tutarKurus > sinir)
        return TahsilatEngeli::TutarFazla;
    return TahsilatEngeli::Yok;
}

namespace {

// The call that stores one collection: the customer's, the voucher's and the note's rows
// locked first, as every save takes them (the collection's triggers raise their totals from
// the bottom up), then the user's. It goes ahead only while the note holds the amounts its
// window showed and the receipt counter is the one the number was made from; otherwise
// nothing is written and the call says why (SONUC 1: the note is gone, 2: its amounts moved,
// 3: the counter moved) with the values as they are now.
KayitCagrisi tahsilatCagrisi(TDm &dm)
{
    // Looks up each column's declared type so that every input and output of the call is typed
    // like the column it carries.
    const auto tip = [](const char *tablo, const char *kolon) {
        return KolonTuru(QLatin1String(tablo), QLatin1String(kolon));
    };
    // The GOR_ inputs are integer kuruş and are compared with the note's stored amounts times 100.
    // B_MAKBUZ is the counter the caller expects, and ILERLET says whether to raise it.
    QStringList girdiler{
        QStringLiteral("SENET %1 = :SENET").arg(tip("TAHSILAT", "SENET_NO")),
        QStringLiteral("FIS %1 = :FIS").arg(tip("TAHSILAT", "FIS_NO")),
        QStringLiteral("GOR_TUTAR BIGINT = :GOR_TUTAR"),
        QStringLiteral("GOR_TAHSIL BIGINT = :GOR_TAHSIL"),
        QStringLiteral("GOR_KALAN BIGINT = :GOR_KALAN"),
        QStringLiteral("U %1 = :U").arg(tip("USERS", "USER_ID")),
        QStringLiteral("B_MAKBUZ %1 = :B_MAKBUZ").arg(tip("USERS", "MAKBUZ_NO")),
        QStringLiteral("ILERLET SMALLINT = :ILERLET"),
    };
    // Each stored column gets an input of its own name, e.g. "TARIH <type> = :TARIH".
    for (const char *k : {"TARIH", "TUTAR", "ACIKLAMA", "MAKBUZ_NO", "GECIKME_UYGULANSINMI",
                          "GECIKME_YUZDESI", "GECIKME"})
        girdiler << QStringLiteral("%1 %2 = :%1").arg(QLatin1String(k), tip("TAHSILAT", k));
    const QStringList tahsilKolonlari = dm.TahsilTB->tabloKolonlari();
    const QStringList cariKolonlari = dm.CariTB->tabloKolonlari();
    QStringList ciktilar{QStringLiteral("SONUC INTEGER"),
                         QStringLiteral("T_NO %1").arg(tip("TAHSILAT", "TAHSILAT_NO")),
                         QStringLiteral("S_TUTAR %1").arg(tip("SENET", "TUTAR")),
                         QStringLiteral("S_TAHSIL %1").arg(tip("SENET", "TAHSIL")),
                         QStringLiteral("S_KALAN %1").arg(tip("SENET", "KALAN")),
                         QStringLiteral("U_MAKBUZ_NO %1").arg(tip("USERS", "MAKBUZ_NO"))};
    const QStringList tahsilHedef = GeriOkunanKolonlar(ciktilar, QStringLiteral("T"),
                                                       QStringLiteral("TAHSILAT"), tahsilKolonlari);
    const QStringList cariHedef =
        GeriOkunanKolonlar(ciktilar, QStringLiteral("C"), QStringLiteral("CARI"), cariKolonlari);
    KayitCagrisi c;
    c.girdiler = girdiler.join(QStringLiteral(", "));
    c.ciktilar = ciktilar.join(QStringLiteral(", "));
    // The note is looked up twice: once unlocked to find its voucher and customer, and again under
    // lock, because it can vanish in between (SONUC 1 either time). COALESCE makes a NULL amount
    // equal to 0 kuruş. IS DISTINCT FROM makes a NULL expected counter match only a NULL stored
    // one. SONUC 3 returns the counter as it stands, and a raised counter comes back through
    // RETURNING.
    c.yazim = QStringLiteral(
        "SONUC = 0; "
        "SELECT S.FIS_NO, F.CARI_NO FROM SENET S LEFT JOIN FISLER F ON F.FIS_NO = S.FIS_NO "
        "WHERE S.SENET_NO = :SENET INTO :K_FIS, :K_CARI; "
        "IF (ROW_COUNT = 0) THEN SONUC = 1; "
        "ELSE BEGIN "
        "IF (K_CARI IS NOT NULL) THEN SELECT 1 FROM CARI WHERE CARI_NO = :K_CARI WITH LOCK INTO "
        ":K_X; "
        "IF (K_FIS IS NOT NULL) THEN SELECT 1 FROM FISLER WHERE FIS_NO = :K_FIS WITH LOCK INTO "
        ":K_X; "
        "SELECT TUTAR, TAHSIL, KALAN FROM SENET WHERE SENET_NO = :SENET WITH LOCK INTO "
        ":S_TUTAR, :S_TAHSIL, :S_KALAN; "
        "IF (ROW_COUNT = 0) THEN SONUC = 1; "
        "ELSE IF (COALESCE(CAST(S_TUTAR * 100 AS BIGINT), 0) <> GOR_TUTAR OR "
        "COALESCE(CAST(S_TAHSIL * 100 AS BIGINT), 0) <> GOR_TAHSIL OR "
        "COALESCE(CAST(S_KALAN * 100 AS BIGINT), 0) <> GOR_KALAN) THEN SONUC = 2; "
        "ELSE BEGIN "
        "SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = :U WITH LOCK INTO :U_MAKBUZ_NO; "
        "IF (U_MAKBUZ_NO IS DISTINCT FROM B_MAKBUZ) THEN SONUC = 3; "
        "ELSE BEGIN "
        "INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TARIH, TUTAR, ACIKLAMA, MAKBUZ_NO, "
        "GECIKME_UYGULANSINMI, GECIKME_YUZDESI, GECIKME) VALUES (GEN_ID(GEN_TAHSILAT_ID, 1), "
        ":SENET, :FIS, :TARIH, :TUTAR, :ACIKLAMA, :MAKBUZ_NO, :GECIKME_UYGULANSINMI, "
        ":GECIKME_YUZDESI, :GECIKME) RETURNING TAHSILAT_NO INTO :T_NO; "
        "IF (ILERLET = 1) THEN UPDATE USERS SET MAKBUZ_NO = MAKBUZ_NO + 1 WHERE USER_ID = :U "
        "RETURNING MAKBUZ_NO INTO :U_MAKBUZ_NO; "
        "END END END");
    // The collection and its customer as they stand now, for the lists.
    c.okuma =
        QStringLiteral("IF (SONUC = 0) THEN BEGIN SELECT %1 FROM TAHSILAT WHERE "
                       "TAHSILAT_NO = :T_NO INTO %2; SELECT %3 FROM CARI WHERE CARI_NO = "
                       ":K_CARI INTO %4; END SUSPEND;")
            .arg(tahsilKolonlari.join(QStringLiteral(", ")), tahsilHedef.join(QStringLiteral(", ")),
                 cariKolonlari.join(QStringLiteral(", ")), cariHedef.join(QStringLiteral(", ")));
    return c;
}

} // namespace

TahsilatYazimi TahsilatiYaz(TDm &dm, const QString &kullaniciNo, const TahsilatKaydi &k)
{
    TahsilatYazimi y;
    // The receipt counter this seat last saw (the window offered its number); when another
    // seat of the user took a number meanwhile, the call says so and is sent again.
    QVariant sayac =
        dm.SayacTahmini.contains(kullaniciNo)
            ? dm.SayacTahmini.value(kullaniciNo).value(MakbuzNo)
            : (k.onerilenMakbuz.isEmpty() ? QVariant() : QVariant(k.onerilenMakbuz.toLongLong()));
    // Stays -1 if no result row is read, which is neither success nor a reason to stop.
    int sonuc = -1;
    QHash<QString, QVariant> tahsil, cari;
    QVariant cariNo;
    // Only a SONUC other than 1 or 2 repeats the loop. Example: this seat last saw counter 41 but
    // another seat raised it to 42. The first call returns SONUC 3 with U_MAKBUZ_NO 42, and the
    // second attempt derives the number from 42 and sends 42 as B_MAKBUZ.
    for (int deneme = 0; deneme < 3; ++deneme) {
        const QString sayacMetni = sayac.isNull() ? QString() : QString::number(sayac.toLongLong());
        y.makbuzNo = KullanilacakMakbuzNumarasi(k.onerilenMakbuz, k.girilenMakbuz, sayacMetni);
        // With no known counter, the counter is never raised.
        const bool ilerlet =
            !sayac.isNull() && MakbuzSayaciIlerlesinMi(sayac.toLongLong(), y.makbuzNo);
        QVariant simdikiSayac;
        dm.kayitCagir(
            tahsilatCagrisi(dm),
            [&](fb::Query &q) {
                q.clearParams();
                q.setParam(QStringLiteral("SENET"), k.senetNo);
                q.setParam(QStringLiteral("FIS"), k.fisNo);
                q.setParam(QStringLiteral("GOR_TUTAR"), k.gosterilen.tutar);
                q.setParam(QStringLiteral("GOR_TAHSIL"), k.gosterilen.tahsil);
                q.setParam(QStringLiteral("GOR_KALAN"), k.gosterilen.kalan);
                q.setParam(QStringLiteral("U"), kullaniciNo.toLongLong());
                // A null counter is sent as null, so the script then requires the user's MAKBUZ_NO
                // to be null as well.
                q.setParam(QStringLiteral("B_MAKBUZ"), sayac);
                q.setParam(QStringLiteral("ILERLET"), ilerlet ? 1 : 0);
                q.setParam(QStringLiteral("TARIH"), k.tarih);
                // Stored amounts go as doubles, while the GOR_ amounts stay integer kuruş for an
                // exact comparison.
                q.setParam(QStringLiteral("TUTAR"), kurusToDouble(k.tutarKurus));
                q.setParam(QStringLiteral("ACIKLAMA"), k.aciklama);
                q.setParam(QStringLiteral("MAKBUZ_NO"), y.makbuzNo);
                q.setParam(QStringLiteral("GECIKME_UYGULANSINMI"),
                           k.cezaUygulansin ? QStringLiteral("E") : QStringLiteral("H"));
                // Without a penalty, the flag is "H" and both the percentage and the penalty are
                // stored as 0, whatever the window held.
                q.setParam(QStringLiteral("GECIKME_YUZDESI"),
                           k.cezaUygulansin ? k.gecikmeYuzdesi : 0);
                q.setParam(QStringLiteral("GECIKME"),
                           k.cezaUygulansin ? kurusToDouble(k.cezaKurus) : 0.0);
            },
            [&](const fb::Query &q) {
                sonuc = q.value(QStringLiteral("SONUC")).toInt();
                // The note's current amounts are read on every outcome. The caller needs them when
                // SONUC is 2.
                y.simdiki = {kurusFromDouble(q.value(QStringLiteral("S_TUTAR")).toDouble()),
                             kurusFromDouble(q.value(QStringLiteral("S_TAHSIL")).toDouble()),
                             kurusFromDouble(q.value(QStringLiteral("S_KALAN")).toDouble())};
                simdikiSayac = q.value(QStringLiteral("U_MAKBUZ_NO"));
                for (const QString &kolon : dm.TahsilTB->tabloKolonlari())
                    tahsil.insert(kolon, q.value(QStringLiteral("T_") + kolon));
                for (const QString &kolon : dm.CariTB->tabloKolonlari())
                    cari.insert(kolon, q.value(QStringLiteral("C_") + kolon));
            },
            [&] { return sonuc == 0; });
        // These outcomes are final and are never retried. No receipt number was stored, so none is
        // reported.
        if (sonuc == 1 || sonuc == 2) {
            // Gone, or the limit the window checked no longer holds: nothing was stored.
            y.sonuc = sonuc == 1 ? TahsilatSonucu::SenetSilinmis : TahsilatSonucu::SenetDegismis;
            y.makbuzNo.clear();
            return y;
        }
        // After success this is the raised counter, and after SONUC 3 it is the current one. The
        // seat's guess is updated only if it already holds an entry for this user.
        sayac = simdikiSayac;
        if (dm.SayacTahmini.contains(kullaniciNo))
            dm.SayacTahmini[kullaniciNo][MakbuzNo] = sayac;
        if (sonuc == 0)
            break;
    }
    // Three results in a row that were neither success nor final mean the counter kept moving.
    // Nothing was stored.
    if (sonuc != 0)
        throw fb::Error(QStringLiteral("Makbuz numarası sayacı kayıt sırasında sürekli değişti; "
                                       "tahsilat kaydedilmedi. Yeniden deneyiniz.."));

    // The lists show what the database stored, without reading it again.
    Dataset *t = dm.TahsilTB;
    // Any pending edit is dropped so the new row is not mixed into a half-made one.
    if (t->isEditing())
        t->cancel();
    // An open dataset takes the row from the returned values. A closed one is opened and moved to
    // the new collection by its key.
    if (t->isOpen()) {
        t->eklenmisSatir([&](const QString &alan) { return tahsil.value(alan); });
    } else {
        t->open();
        t->locate(t->keyField(), tahsil.value(t->keyField()));
    }
    Dataset *c = dm.CariTB;
    // The customer row is refreshed only when it is the current, unedited row with the same
    // CARI_NO. Columns the call did not return become null.
    if (c->isOpen() && c->recNo() >= 0 && !c->isEditing() &&
        c->value(QStringLiteral("CARI_NO")) == cari.value(QStringLiteral("CARI_NO")))
        c->satiriYenile([&](const QString &alan) {
            return cari.contains(alan) ? cari.value(alan) : QVariant();
        });
    return y;
}

// The amount includes the penalty, so the note's part is the difference. For example, 63410 kuruş
// with a 12410 kuruş penalty gives 51000 kuruş to the note. A negative penalty still produces both
// lines.
MakbuzCezaSatirlari MakbuzCezaSatirlariniBul(qint64 tutarKurus, qint64 gecikmeKurus,
                                             const QString &birim)
{
    if (gecikmeKurus == 0)
        return {};
    return {QStringLiteral("Senet karşılığı : ") + BirimliTutar(tutarKurus - gecikmeKurus, birim),
            QStringLiteral("Gecikme cezası : ") + BirimliTutar(gecikmeKurus, birim)};
}
