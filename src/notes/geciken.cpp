#include "geciken.h"

#include "ceza.h"
#include "gunundekisenetler.h"
#include "parabirimleri.h"

namespace {

// The overdue notes of the row's customer and currency (S), for the sums of a
// row when nothing was collected after the day. Only the customer's own index
// is to be used for them (a customer has a handful of notes): the other
// conditions are written so that the database does not reach for the indexes
// over every note (the "+ 0", the COALESCE).
QString gecikenNotlari(const QString &alanlar)
{
    return QStringLiteral("(SELECT ") + alanlar +
           QStringLiteral(" FROM SENET N WHERE N.CARI_NO = S.CARI_NO AND COALESCE(N.BIRIM, '') = "
                          "COALESCE(S.BIRIM, '') AND N.DURUM + 0 = 1 AND N.VADE_TARIHI + 0 < "
                          ":TARIH AND N.KAYIT_TARIHI <= :TARIH)");
}

// A sum of penalties in kuruş as an amount of two decimals.
QString cezaToplami(const QString &kalan, const QString &yuzde, const QString &vade)
{
    return QStringLiteral("CAST(COALESCE(SUM(") +
           GecikmeCezasiSql(kalan, yuzde, vade, QStringLiteral(":TARIH")) +
           QStringLiteral("), 0) AS BIGINT) * 0.01");
}

// The longest late first, straight from the index of the open notes by
// currency and due date, of the notes whose currency |birim| (a condition on
// S.BIRIM) selects: each row is the oldest open note of its customer and
// currency, and its sums are read from that customer's notes alone. The first
// rows are there before the rest is read.
QString enGecikenler(const QString &birim)
{
    const QString tutar = gecikenNotlari(QStringLiteral("SUM(N.KALAN)"));
    return QStringLiteral(
               "SELECT S.CARI_NO, C.CARI_ADI, C.TEL1, C.TEL2, C.TEL3, C.CEP_TEL, S.BIRIM, ") +
           gecikenNotlari(QStringLiteral("COUNT(*)")) +
           QStringLiteral(" AS ADET, S.VADE_TARIHI AS EN_ESKI_VADE, DATEDIFF(DAY FROM "
                          "S.VADE_TARIHI TO CAST(:TARIH AS DATE)) AS GUN, ") +
           tutar + QStringLiteral(" AS TUTAR, ") +
           gecikenNotlari(cezaToplami(QStringLiteral("N.KALAN"), QStringLiteral("N.GEC_YUZDESI"),
                                      QStringLiteral("N.VADE_TARIHI"))) +
           QStringLiteral(" AS CEZA FROM SENET S LEFT JOIN CARI C ON C.CARI_NO = S.CARI_NO "
                          "WHERE S.DURUM = 1 AND ") +
           birim +
           QStringLiteral(" AND S.VADE_TARIHI + 0 < :TARIH AND S.VADE_TARIHI + 0 <= :SINIR "
                          "AND S.KAYIT_TARIHI <= :TARIH AND NOT EXISTS (SELECT 1 FROM SENET "
                          "O WHERE O.CARI_NO = S.CARI_NO AND COALESCE(O.BIRIM, '') = "
                          "COALESCE(S.BIRIM, '') AND O.DURUM + 0 = 1 AND O.KAYIT_TARIHI <= "
                          ":TARIH AND (O.VADE_TARIHI + 0 < S.VADE_TARIHI OR (O.VADE_TARIHI + "
                          "0 = S.VADE_TARIHI AND O.SENET_NO + 0 < S.SENET_NO))) AND ") +
           tutar + QStringLiteral(" >= :ENAZ ORDER BY S.DURUM, S.BIRIM, S.VADE_TARIHI");
}

// The parameter of the table's |i|th currency, from 1.
QString birimParametresi(int i)
{
    return QStringLiteral("BIRIM_%1").arg(i);
}

} // namespace

QString GecikenSorgusu(GecikenSirasi sira, bool birimSecili, int birimSayisi, bool sonradanTahsilat)
{
    if (sira == GecikenSirasi::Gun && !sonradanTahsilat) {
        if (birimSecili)
            return enGecikenler(QStringLiteral("S.BIRIM = :BIRIM"));
        // Every currency: one part per currency of the table, each from the
        // index, read one after another in the table's order; then the
        // symbols it does not hold, then the notes without one.
        QStringList parcalar, yerler;
        for (int i = 1; i <= birimSayisi; ++i) {
            parcalar << enGecikenler(QStringLiteral("S.BIRIM = :") + birimParametresi(i));
            yerler << u':' + birimParametresi(i);
        }
        parcalar << enGecikenler(QStringLiteral("S.BIRIM <> ''") +
                                 (yerler.isEmpty() ? QString()
                                                   : QStringLiteral(" AND S.BIRIM NOT IN (") +
                                                         yerler.join(QStringLiteral(", ")) + u')'));
        parcalar << enGecikenler(QStringLiteral("COALESCE(S.BIRIM, '') = ''"));
        QStringList birlesik;
        for (int i = 0; i < parcalar.size(); ++i)
            birlesik << QStringLiteral("SELECT * FROM (%1) P%2").arg(parcalar.at(i)).arg(i + 1);
        return birlesik.join(QStringLiteral(" UNION ALL "));
    }
    // Every row summed first: the notes as they stood on the day, each with
    // what was open on it then, summed per customer and currency; the
    // customer's name and phones are joined to the sums only.
    const QString notlar = GunundekiSenetler(
        {QStringLiteral("SENET_NO"), QStringLiteral("CARI_NO"), QStringLiteral("BIRIM"),
         QStringLiteral("VADE_TARIHI"), QStringLiteral("GEC_YUZDESI")},
        QStringLiteral("TARIH"),
        QStringLiteral("S.VADE_TARIHI < :TARIH") +
            (birimSecili ? QStringLiteral(" AND S.BIRIM = :BIRIM") : QString()),
        sonradanTahsilat);
    return QStringLiteral(
               "SELECT G.CARI_NO, C.CARI_ADI, C.TEL1, C.TEL2, C.TEL3, C.CEP_TEL, G.BIRIM, "
               "G.ADET, G.EN_ESKI_VADE, DATEDIFF(DAY FROM G.EN_ESKI_VADE TO CAST(:TARIH AS DATE)) "
               "AS GUN, G.TUTAR, G.CEZA FROM (SELECT N.CARI_NO, N.BIRIM, COUNT(*) AS ADET, "
               "MIN(N.VADE_TARIHI) AS EN_ESKI_VADE, SUM(N.ACIK) AS TUTAR, ") +
           cezaToplami(QStringLiteral("N.ACIK"), QStringLiteral("N.GEC_YUZDESI"),
                       QStringLiteral("N.VADE_TARIHI")) +
           QStringLiteral(" AS CEZA FROM (") + notlar +
           QStringLiteral(") N WHERE N.ACIK > 0 GROUP BY N.CARI_NO, N.BIRIM HAVING "
                          "MIN(N.VADE_TARIHI) <= :SINIR AND SUM(N.ACIK) >= :ENAZ) G LEFT JOIN "
                          "CARI C ON C.CARI_NO = G.CARI_NO ORDER BY ") +
           ParaBirimleri::siraSql(QStringLiteral("G.BIRIM")) + QStringLiteral(", ") +
           (sira == GecikenSirasi::Gun
                ? QStringLiteral("G.EN_ESKI_VADE, G.CARI_NO")
                : QStringLiteral("G.TUTAR DESC, G.EN_ESKI_VADE, C.CARI_ADI, G.CARI_NO"));
}

QString HatirlatmaSorgusu(bool tekMusteri, bool birimSecili)
{
    const QString notlar = GunundekiSenetler(
        {QStringLiteral("SENET_NO"), QStringLiteral("CARI_NO"), QStringLiteral("BIRIM"),
         QStringLiteral("FIS_NO"), QStringLiteral("TAKSIT"), QStringLiteral("VADE_TARIHI"),
         QStringLiteral("TUTAR")},
        QStringLiteral("TARIH"),
        QStringLiteral("S.VADE_TARIHI < :TARIH") +
            (tekMusteri ? QStringLiteral(" AND S.CARI_NO = :CARI_NO") : QString()) +
            (birimSecili ? QStringLiteral(" AND S.BIRIM = :BIRIM") : QString()));
    return QStringLiteral("SELECT N.CARI_NO, C.CARI_ADI, C.EV_ADRES, N.BIRIM, F.FIS_NUM, "
                          "N.TAKSIT, N.VADE_TARIHI, DATEDIFF(DAY FROM N.VADE_TARIHI TO CAST(:TARIH "
                          "AS DATE)) AS GUN, N.TUTAR, N.ACIK AS KALAN FROM (") +
           notlar +
           QStringLiteral(") N JOIN CARI C ON C.CARI_NO = N.CARI_NO LEFT JOIN FISLER F ON "
                          "F.FIS_NO = N.FIS_NO WHERE N.ACIK > 0 ORDER BY N.CARI_NO, ") +
           ParaBirimleri::siraSql(QStringLiteral("N.BIRIM")) +
           QStringLiteral(", N.VADE_TARIHI, N.SENET_NO");
}

void GecikenParametreleri(const GecikenFiltresi &f, const QStringList &birimler,
                          const std::function<void(const QString &, const QVariant &)> &ata)
{
    ata(QStringLiteral("TARIH"), f.tarih);
    ata(QStringLiteral("SINIR"), f.tarih.addDays(-qMax(0, f.enAzGun)));
    ata(QStringLiteral("ENAZ"), double(f.enAzKurus) / 100.0);
    if (!f.birim.isEmpty())
        ata(QStringLiteral("BIRIM"), f.birim);
    for (int i = 0; i < birimler.size(); ++i)
        ata(birimParametresi(i + 1), birimler.at(i));
}

QStringList HatirlatmaAlanlari()
{
    return {QStringLiteral("CARI_NO"),     QStringLiteral("CARI_ADI"), QStringLiteral("EV_ADRES"),
            QStringLiteral("BIRIM"),       QStringLiteral("FIS_NUM"),  QStringLiteral("TAKSIT"),
            QStringLiteral("VADE_TARIHI"), QStringLiteral("GUN"),      QStringLiteral("TUTAR"),
            QStringLiteral("KALAN")};
}
