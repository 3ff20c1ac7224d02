/*
 * Writes vouchers and their notes for one customer, and resets the customers, in one of two modes
 * chosen by toplamlar. With toplamlar, the code sets the customer's totals itself and ends with
 * commitRetaining. Without it, the code leaves the totals to the database's triggers and ends with
 * GecmisiMuhurle. SenetleriYaz returns the voucher numbers and the open notes as written, so
 * callers can use them without reading them back.
 */
#include "senetyazici.h"

#include "gecmis.h"
#include "para.h"

#include <algorithm>

namespace {

// At most 12 notes go on one voucher. Each note carries kTutar, which kurusToDouble converts
// before binding.
constexpr int kFisBasinaSenet = 12;
constexpr qint64 kTutar = 100000;

} // namespace

namespace {

// Commits what was written. With the database's triggers on, the history rows they wrote
// are sealed first, in the same transaction, as the program's own saves seal theirs.
void bitir(fb::Database &db, bool toplamlar)
{
    // commitRetaining commits the work but keeps the transaction context open for the next
    // statements.
    if (toplamlar)
        db.commitRetaining();
    else
        GecmisiMuhurle(db);
}

} // namespace

YazilanSenetler SenetleriYaz(fb::Database &db, int cariNo, int n, const QDate &ilkVade,
                             bool toplamlar)
{
    YazilanSenetler r;
    fb::Query fis(db);
    fis.prepare(QStringLiteral(
        "INSERT INTO FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, "
        "ADET, AISLE, BIRIM, YAPILANDIRILAN) VALUES (:FIS_NO, :CARI_NO, 'ÖLÇÜM', :FIS_NUM, "
        ":TARIH, :TUTAR, 0, :TUTAR2, :ADET, 'H', 'TL', 0)"));
    fb::Query senet(db);
    senet.prepare(QStringLiteral(
        "INSERT INTO SENET (SENET_NO, S_NO, ACIKLAMA, CARI_NO, TUTAR, KAYIT_TARIHI, VADE_TARIHI, "
        "TAKSIT, TAHSIL, KALAN, DURUM, CARI_ADI, FIS_NO, GEC_YUZDESI, GECIKME, BIRIM, "
        "YAPILANDIRILAN) VALUES (:SENET_NO, :S_NO, 'ÖLÇÜM', :CARI_NO, :TUTAR, :KAYIT, :VADE, "
        ":TAKSIT, 0, :KALAN, 1, 'ÖLÇÜM', :FIS_NO, 3, 0, 'TL', 0)"));
    // n = 30 gives vouchers of 12, 12 and 6 notes; n = 0 writes no voucher at all.
    for (int i = 0; i < n; i += kFisBasinaSenet) {
        const int adet = std::min(kFisBasinaSenet, n - i);
        // Voucher and note numbers are taken from the generators, one call per row, so they
        // continue past the keys already in use.
        const qint64 fisNo = db.generatorNext(QStringLiteral("GEN_FISLER_ID"));
        fis.setParam(QStringLiteral("FIS_NO"), fisNo);
        fis.setParam(QStringLiteral("CARI_NO"), cariNo);
        fis.setParam(QStringLiteral("FIS_NUM"), QStringLiteral("B%1").arg(fisNo));
        fis.setParam(QStringLiteral("TARIH"), ilkVade.addDays(-30));
        // The voucher total is adet × kTutar, so 6 notes give 600000 before conversion. KALAN is
        // the same amount, since nothing is paid yet.
        fis.setParam(QStringLiteral("TUTAR"), kurusToDouble(adet * kTutar));
        fis.setParam(QStringLiteral("TUTAR2"), kurusToDouble(adet * kTutar));
        fis.setParam(QStringLiteral("ADET"), adet);
        fis.execute();
        r.fisler << fisNo;
        for (int j = 0; j < adet; ++j) {
            AcikSenet s;
            s.senetNo = db.generatorNext(QStringLiteral("GEN_SENET_ID"));
            s.fisNo = fisNo;
            s.fisNum = QStringLiteral("B%1").arg(fisNo);
            // The instalment label counts within its voucher; the third note of a full voucher is
            // "(3/12)".
            s.taksit = QStringLiteral("(%1/%2)").arg(j + 1).arg(adet);
            // Due dates run one day apart across all the notes: note 13 (i = 12, j = 0) is due 12
            // days after ilkVade.
            s.vade = ilkVade.addDays(i + j);
            s.tutar = s.kalan = kTutar;
            s.birim = QStringLiteral("TL");
            s.gecYuzdesi = 3;
            senet.setParam(QStringLiteral("SENET_NO"), s.senetNo);
            senet.setParam(QStringLiteral("S_NO"), QString::number(j + 1));
            senet.setParam(QStringLiteral("CARI_NO"), cariNo);
            senet.setParam(QStringLiteral("TUTAR"), kurusToDouble(kTutar));
            senet.setParam(QStringLiteral("KAYIT"), ilkVade.addDays(-30));
            senet.setParam(QStringLiteral("VADE"), s.vade);
            senet.setParam(QStringLiteral("TAKSIT"), s.taksit);
            senet.setParam(QStringLiteral("KALAN"), kurusToDouble(kTutar));
            senet.setParam(QStringLiteral("FIS_NO"), fisNo);
            senet.execute();
            r.senetler << s;
        }
    }
    // Only in this mode are the customer's debt and balance set directly, to n × kTutar, with
    // status 1.
    if (toplamlar) {
        fb::Query c(db);
        c.prepare(QStringLiteral("UPDATE CARI SET BORC = :T, ALACAK = 0, BAKIYE = :T2, DURUM = 1 "
                                 "WHERE CARI_NO = :CARI_NO"));
        c.setParam(QStringLiteral("T"), kurusToDouble(n * kTutar));
        c.setParam(QStringLiteral("T2"), kurusToDouble(n * kTutar));
        c.setParam(QStringLiteral("CARI_NO"), cariNo);
        c.execute();
    }
    bitir(db, toplamlar);
    return r;
}

void MusteriyiYenidenYaz(fb::Database &db, int cariNo, bool toplamlar)
{
    // With toplamlar, every table is emptied, child tables before parents: collections, then
    // notes, then vouchers, then customers. Otherwise only CARI is emptied. Either way, all
    // customers are deleted, not just cariNo.
    const QStringList komutlar = toplamlar ? QStringList{QStringLiteral("DELETE FROM TAHSILAT"),
                                                         QStringLiteral("DELETE FROM SENET"),
                                                         QStringLiteral("DELETE FROM FISLER"),
                                                         QStringLiteral("DELETE FROM CARI")}
                                           : QStringList{QStringLiteral("DELETE FROM CARI")};
    for (const QString &k : komutlar) {
        fb::Query q(db);
        q.prepare(k);
        q.execute();
    }
    fb::Query q(db);
    // Adds the customer back fresh, with zero totals, status 2 and KARA 'H'.
    q.prepare(QStringLiteral("INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, DURUM, "
                             "KARA) VALUES (:CARI_NO, 'ÖLÇÜM', 0, 0, 0, 2, 'H')"));
    q.setParam(QStringLiteral("CARI_NO"), cariNo);
    q.execute();
    bitir(db, toplamlar);
}
