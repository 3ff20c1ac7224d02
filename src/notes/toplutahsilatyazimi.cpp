/*
 * Stores a lump payment in three stages: it refuses a locked date, checks each row that pays
 * something and throws on a row the split could not have made, then does the rest inside one
 * transaction unit. Inside the unit the notes are locked and read again, and the stored procedure
 * TOPLU_TAHSILAT_YAZ is called only when every note still matches the row built from it. The
 * procedure is called once per packed list of rows and the unit is then committed. When a note
 * differs, the unit ends without a commit and the result carries the changed notes and a fresh
 * read of the open ones.
 */
#include "toplutahsilatyazimi.h"

#include "dm.h"
#include "musterisenetleri.h"
#include "numara.h"

#include <cmath>

TopluTahsilatYazimi TopluTahsilatiYaz(TDm &dm, const QString &kullaniciNo,
                                      const TopluTahsilatKaydi &k)
{
    TopluTahsilatYazimi y;
    // The date check comes first, so a locked date returns TarihKilitli even when a row would
    // otherwise throw.
    if (dm.Oturum.IsDateLocked(k.tarih)) {
        y.sonuc = TopluTahsilatSonucu::TarihKilitli;
        return y;
    }
    QVector<TopluSatir> satirlar;
    QVector<qint64> senetNolari;
    // A row paying 0 is dropped. A kept row's principal part is odenen - cezaPayi; for example
    // kalan 500, odenen 600 and cezaPayi 50 give 550, which is more than 500, so the row throws.
    for (const TopluSatir &r : k.satirlar) {
        if (r.odenen == 0)
            continue;
        // The split never makes these; a caller that does is wrong, not the clerk.
        if (r.odenen < 0 || r.cezaPayi < 0 || r.cezaPayi > r.odenen ||
            r.odenen - r.cezaPayi > r.senet.kalan)
            throw fb::Error(QStringLiteral("Toplu tahsilat satırı geçersiz: senet %1, %2 kuruş")
                                .arg(r.senet.senetNo)
                                .arg(r.odenen));
        satirlar << r;
        senetNolari << r.senet.senetNo;
    }
    // Throws when every row was 0 or there were no rows at all.
    if (satirlar.isEmpty())
        throw fb::Error(QStringLiteral("Toplu tahsilatta senede yazılacak tutar yok."));

    {
        // The unit covers the locks, the fresh read and every procedure call; leaving this block
        // without commit() discards all of it.
        TDm::IslemBirimi birim(dm);
        const KilitliSenetler kilitli = SenetleriKilitleOku(dm, k.cariNo, kullaniciNo, senetNolari);
        const qint64 cari = k.cariNo.toLongLong();
        for (const TopluSatir &r : satirlar) {
            const KilitliSenet *s = kilitli.bul(r.senet.senetNo);
            // A note missing under the lock, or no longer matching the row for this customer, is
            // listed. One such note stops the whole payment, not only its row.
            if (!s || !s->gorulenGibi(r.senet, cari))
                y.degisenler << r.senet.senetNo;
        }
        if (y.degisenler.isEmpty()) {
            y.makbuzNo =
                KullanilacakMakbuzNumarasi(k.onerilenMakbuz, k.girilenMakbuz, kilitli.makbuzSayaci);
            // The counter moves only when one was read and MakbuzSayaciIlerlesinMi agrees for the
            // number chosen.
            const bool sayacIlerler =
                !kilitli.makbuzSayaci.isEmpty() &&
                MakbuzSayaciIlerlesinMi(kilitli.makbuzSayaci.toLongLong(), y.makbuzNo);
            QVector<QVector<qint64>> veri;
            for (const TopluSatir &r : satirlar) {
                // The penalty percent is sent as a whole number in hundredths, for example 2.5
                // becomes 250. When no penalty applies, both the percent and the penalty part go
                // as 0.
                const qint64 yuzde =
                    k.cezaUygulansin ? std::llround(SenedinCezaYuzdesi(r.senet) * 100) : 0;
                veri << QVector<qint64>{r.senet.senetNo, r.odenen,
                                        k.cezaUygulansin ? r.cezaPayi : 0, yuzde};
            }
            fb::Query q(dm.NVDB);
            q.prepare(QStringLiteral(
                "SELECT TOPLU_NO FROM TOPLU_TAHSILAT_YAZ(:TOPLU_NO, :TARIH, :ACIKLAMA, :MAKBUZ_NO, "
                ":CEZALI, :USER_ID, :SAYAC, :SATIRLAR)"));
            // Each list from SayiListeleri means one call of the procedure, with the same header
            // parameters each time.
            const QList<QByteArray> listeler = SayiListeleri(veri);
            for (qsizetype i = 0; i < listeler.size(); ++i) {
                // The first call sends a null TOPLU_NO. The number it returns is sent with every
                // later call, so all the parts join one payment.
                q.setParam(QStringLiteral("TOPLU_NO"),
                           y.topluNo ? QVariant(y.topluNo) : QVariant());
                q.setParam(QStringLiteral("TARIH"), k.tarih);
                q.setParam(QStringLiteral("ACIKLAMA"), k.aciklama);
                q.setParam(QStringLiteral("MAKBUZ_NO"), y.makbuzNo);
                q.setParam(QStringLiteral("CEZALI"),
                           k.cezaUygulansin ? QStringLiteral("E") : QStringLiteral("H"));
                q.setParam(QStringLiteral("USER_ID"), kullaniciNo.toLongLong());
                // The counter is raised once for the payment, with its last part.
                q.setParam(QStringLiteral("SAYAC"), sayacIlerler && i + 1 == listeler.size()
                                                        ? QStringLiteral("E")
                                                        : QStringLiteral("H"));
                q.setParam(QStringLiteral("SATIRLAR"), listeler.at(i));
                q.open();
                if (q.next())
                    y.topluNo = q.value(0).toLongLong();
                q.close();
            }
            birim.commit();
        }
        // Otherwise the unit ends without a commit: the locks go and nothing was written.
    }
    if (!y.degisenler.isEmpty()) {
        y.sonuc = TopluTahsilatSonucu::SenetlerDegisti;
        y.makbuzNo.clear();
        // The notes are read again after the unit has ended, so this read runs outside it.
        y.simdiki = AcikSenetleriOku(dm, k.cariNo);
        return y;
    }
    Dataset *cari = dm.CariTB;
    // The customer dataset is refreshed only when it is open, positioned on a record and browsing;
    // in any other state it is left as it is.
    if (cari->isOpen() && cari->recNo() >= 0 && cari->state() == DsState::Browse)
        cari->refresh();
    return y;
}
