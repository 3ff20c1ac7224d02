/*
 * Writes a restructuring in steps. First it checks that the plan adds up to what the chosen notes
 * leave plus the penalty, and that no date involved is locked. Then, inside one transaction unit,
 * it locks and rereads the notes. Only when every note still matches does it write the new voucher
 * through FisiYaz and close the notes against it with SENETLERI_YAPILANDIR. When a note has
 * changed, commit is never reached and the customer's open notes are read afresh for the window to
 * compute again.
 */
#include "yapilandirmayazimi.h"

#include "dm.h"
#include "fisyazimi.h"
#include "musterisenetleri.h"
#include "yazi.h"

YapilandirmaYazimi YapilandirmayiYaz(TDm &dm, const QString &kullaniciNo,
                                     const YapilandirmaKaydi &k)
{
    YapilandirmaYazimi y;
    // The sum of what the chosen notes leave; e.g. notes leaving 300 and 200 with a penalty of 50
    // give a toplam of 550, which the plan's rows must add up to.
    qint64 kalan = 0;
    for (const AcikSenet &s : k.senetler)
        kalan += s.kalan;
    const qint64 toplam = kalan + k.ceza;
    if (k.senetler.isEmpty() || toplam <= 0 || !planToplamUyuyor(k.plan, toplam)) {
        y.sonuc = YapilandirmaSonucu::TutarTutmuyor;
        return y;
    }
    // One lock test serves both the voucher date and OnayEngeliBul's check of the plan's dates.
    const KilitSinamasi kilitli = [&](const QDate &d) { return dm.Oturum.IsDateLocked(d); };
    const QDate tarih = TarihCevir(k.fis.fisTarihi);
    if (!tarih.isValid() || kilitli(tarih) ||
        OnayEngeliBul(true, k.plan, toplam, kilitli) != OnayEngeli::Yok) {
        y.sonuc = YapilandirmaSonucu::TarihKilitli;
        return y;
    }

    FisKaydi fis;
    fis.cariNo = k.cariNo;
    fis.cariAdi = k.cariAdi;
    fis.tarih = tarih;
    fis.toplam = toplam;
    fis.aciklama = k.fis.aciklama;
    fis.kefil = k.kefil;
    fis.birim = k.fis.paraBirimi;
    fis.baslamaTarihi = TarihCevir(k.fis.baslamaTarihi);
    fis.adet = k.fis.taksitSayisi;
    fis.satirlar = k.plan;

    QVector<qint64> senetNolari;
    for (const AcikSenet &s : k.senetler)
        senetNolari << s.senetNo;
    {
        // The unit spans the locked reread and both writes; commit() is reached only when every
        // note matched and the voucher was written.
        TDm::IslemBirimi birim(dm);
        const KilitliSenetler kilitliSenetler =
            SenetleriKilitleOku(dm, k.cariNo, kullaniciNo, senetNolari);
        const qint64 cari = k.cariNo.toLongLong();
        // A note missing from the locked read, or not standing for this customer as the window
        // showed it, is recorded as changed.
        for (const AcikSenet &s : k.senetler) {
            const KilitliSenet *ks = kilitliSenetler.bul(s.senetNo);
            if (!ks || !ks->gorulenGibi(s, cari))
                y.degisenler << s.senetNo;
        }
        if (y.degisenler.isEmpty()) {
            const FisYazimi yazim = FisiYaz(dm, kullaniciNo, fis);
            if (!yazim.yazildi) {
                y.sonuc = YapilandirmaSonucu::KullaniciYok;
                return y;
            }
            y.fisNumarasi = yazim.fisNumarasi;
            // The key is read from FisTB, whose current row is the voucher FisiYaz has just
            // written.
            y.fisNo = dm.FisTB->value(QStringLiteral("FIS_NO"));
            fb::Query q(dm.NVDB);
            q.prepare(QStringLiteral("EXECUTE PROCEDURE SENETLERI_YAPILANDIR(:FIS_NO, :SENETLER)"));
            // Each note number becomes a one-value row; SayiListeleri packs them into one or more
            // lists, and each list gets its own procedure call.
            QVector<QVector<qint64>> satirlar;
            for (const qint64 n : senetNolari)
                satirlar << QVector<qint64>{n};
            for (const QByteArray &liste : SayiListeleri(satirlar)) {
                q.setParam(QStringLiteral("FIS_NO"), y.fisNo);
                q.setParam(QStringLiteral("SENETLER"), liste);
                q.execute();
            }
            birim.commit();
        }
    }
    if (!y.degisenler.isEmpty()) {
        y.sonuc = YapilandirmaSonucu::SenetlerDegisti;
        // Read after the unit has ended, so the window recomputes from the notes as they now
        // stand.
        y.simdiki = AcikSenetleriOku(dm, k.cariNo);
        return y;
    }
    Dataset *cariTB = dm.CariTB;
    // Refreshed only when a row is being browsed, so the customer's figures update without
    // disturbing an edit.
    if (cariTB->isOpen() && cariTB->recNo() >= 0 && cariTB->state() == DsState::Browse)
        cariTB->refresh();
    return y;
}
