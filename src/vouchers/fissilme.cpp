/*
 * Decides whether the current voucher of dm.FisTB may be deleted, deletes it, and words the
 * outcome for the clerk. FisDurumuOku reads a voucher's totals and the counts under it in one
 * query. It serves both when the clerk asks and again inside FisiSil. FisiSil locks the customer
 * and then the voucher in one unit, re-reads the figures and checks the restructuring links. It
 * removes the row only when the figures still match what the clerk saw. FisSilmeMetni turns any
 * result other than Silindi into text built from the figures found under the lock.
 */
#include "fissilme.h"

#include "dm.h"
#include "para.h"

std::optional<FisDurumu> FisDurumuOku(TDm &dm, const QVariant &fisNo)
{
    // The collection sum is COALESCEd to 0, so a voucher without collections reads 0, not null,
    // and compares equal to a default FisDurumu field.
    fb::Query q(dm.NVDB);
    q.prepare(QStringLiteral(
        "SELECT F.TUTAR, F.ODENEN, F.KALAN, "
        "(SELECT COUNT(*) FROM SENET S WHERE S.FIS_NO = F.FIS_NO), "
        "(SELECT COUNT(*) FROM TAHSILAT T WHERE T.FIS_NO = F.FIS_NO), "
        "(SELECT COALESCE(SUM(T.TUTAR), 0) FROM TAHSILAT T WHERE T.FIS_NO = F.FIS_NO) "
        "FROM FISLER F WHERE F.FIS_NO = :FIS_NO"));
    q.setParam(QStringLiteral("FIS_NO"), fisNo);
    q.open();
    std::optional<FisDurumu> r;
    // No row means the voucher is gone, and the optional stays empty.
    if (q.next())
        r = FisDurumu{kurusFromDouble(q.value(0).toDouble()),
                      kurusFromDouble(q.value(1).toDouble()),
                      kurusFromDouble(q.value(2).toDouble()),
                      q.value(3).toInt(),
                      q.value(4).toInt(),
                      kurusFromDouble(q.value(5).toDouble())};
    q.close();
    return r;
}

FisSilme FisiSil(TDm &dm, const FisDurumu &sorulanda)
{
    Dataset *fis = dm.FisTB;
    const QVariant fisNo = fis->value(QStringLiteral("FIS_NO"));
    const QVariant cariNo = fis->value(QStringLiteral("CARI_NO"));
    // The totals the list shows: a screen opened before another seat's
    // collection still shows the voucher without it.
    FisDurumu gorulen = sorulanda;
    // Only the three totals come from the dataset row; the counts and the collection sum stay as
    // they were when the clerk asked, so one comparison covers both.
    gorulen.tutar = kurusFromDouble(fis->asFloat(QStringLiteral("TUTAR")));
    gorulen.odenen = kurusFromDouble(fis->asFloat(QStringLiteral("ODENEN")));
    gorulen.kalan = kurusFromDouble(fis->asFloat(QStringLiteral("KALAN")));

    // s starts as Yok, so every early return below reports Yok unless it sets another result.
    FisSilme s;
    {
        TDm::IslemBirimi birim(dm);
        // Customer before voucher, as every save takes them.
        if (!cariNo.isNull())
            dm.SatiriKilitle(QStringLiteral("CARI"), QStringLiteral("CARI_NO"), cariNo);
        if (!dm.SatiriKilitle(QStringLiteral("FISLER"), QStringLiteral("FIS_NO"), fisNo))
            return s;
        const std::optional<FisDurumu> simdi = FisDurumuOku(dm, fisNo);
        if (!simdi)
            return s;
        s.guncel = *simdi;
        // What the database refuses too, told with its reason before anything is tried.
        fb::Query y(dm.NVDB);
        // Selecting from RDB$DATABASE yields exactly one row. Its first column is the number
        // (FIS_NUM, or FIS_NO as text) of a voucher that restructured one of these notes. Its
        // second is how many notes name this voucher as their restructuring.
        y.prepare(QStringLiteral(
            "SELECT (SELECT FIRST 1 COALESCE(F.FIS_NUM, CAST(F.FIS_NO AS VARCHAR(20))) FROM SENET "
            "S JOIN FISLER F ON F.FIS_NO = S.YAPILANDIRMA_FIS_NO WHERE S.FIS_NO = :FIS_NO AND "
            "S.YAPILANDIRMA_FIS_NO IS NOT NULL), (SELECT COUNT(*) FROM SENET S WHERE "
            "S.YAPILANDIRMA_FIS_NO = :FIS_NO) FROM RDB$DATABASE"));
        y.setParam(QStringLiteral("FIS_NO"), fisNo);
        y.open();
        y.next();
        const QVariant yeniFis = y.value(0);
        const bool yapilandirma = y.value(1).toInt() > 0;
        y.close();
        // A voucher whose notes went into a restructuring is refused before the figures are even
        // compared.
        if (!yeniFis.isNull()) {
            s.sonuc = FisSilmeSonucu::Yapilandirildi;
            s.yapilandirmaFisi = yeniFis.toString();
            return s;
        }
        // A restructuring voucher with no collections falls through to the figure check.
        if (yapilandirma && simdi->tahsilatSayisi > 0) {
            s.sonuc = FisSilmeSonucu::YapilandirmaTahsilatli;
            return s;
        }
        // Defaulted equality compares all six fields. Example: another seat entered a collection,
        // so tahsilatSayisi reads 2 against the 1 counted earlier, giving Degisti, and guncel
        // carries the new figures into the message.
        if (*simdi != gorulen) {
            s.sonuc = FisSilmeSonucu::Degisti;
            return s;
        }
        fis->remove();
        birim.commit();
    }
    s.sonuc = FisSilmeSonucu::Silindi;
    return s;
}

QString FisSilmeMetni(const FisSilme &s)
{
    switch (s.sonuc) {
    case FisSilmeSonucu::Silindi:
        break;
    case FisSilmeSonucu::Yok:
        return QStringLiteral("Bu fiş bu arada başka bir yerden silinmiş..");
    // The three amounts fill %1 to %3 in one call; the chained calls fill %4, %5 and %6 in that
    // order.
    case FisSilmeSonucu::Degisti:
        return QStringLiteral("Bu fişin senetleri ya da tahsilatları siz silmeye karar verirken "
                              "başka bir yerden değiştirildi; fiş silinmedi. Fişin güncel "
                              "durumu: Tutar %1, Ödenen %2, Kalan %3; %4 senet, %5 tahsilat "
                              "(toplam %6). Lütfen kontrol edip yeniden deneyiniz..")
            .arg(ParaBicimle(s.guncel.tutar), ParaBicimle(s.guncel.odenen),
                 ParaBicimle(s.guncel.kalan))
            .arg(s.guncel.senetSayisi)
            .arg(s.guncel.tahsilatSayisi)
            .arg(ParaBicimle(s.guncel.tahsilatToplami));
    case FisSilmeSonucu::Yapilandirildi:
        return QStringLiteral("Bu fişin senetleri %1 numaralı fişle yapılandırıldı; önce o fiş "
                              "silinmelidir..")
            .arg(s.yapilandirmaFisi);
    case FisSilmeSonucu::YapilandirmaTahsilatli:
        return QStringLiteral("Bu yapılandırma fişine tahsilat yapıldı (%1 tahsilat, toplam %2); "
                              "fiş silinemez. Yapılandırılan senetler ancak bu tahsilatlar "
                              "silindikten sonra yeniden açılabilir..")
            .arg(s.guncel.tahsilatSayisi)
            .arg(ParaBicimle(s.guncel.tahsilatToplami));
    }
    return QString();
}
