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

// A field of the row that the select writes itself (a column without ifade):
// |ilk| is the row's oldest note (S) or its sums (G), |vade| its due date.
QString satirAlani(const ListeKolonu &k, const QString &ilk, const QString &vade)
{
    const QString alan = k.ad();
    if (alan == u"BIRIM")
        return ilk + QStringLiteral(".BIRIM");
    if (alan == u"EN_ESKI_VADE")
        return vade + QStringLiteral(" AS EN_ESKI_VADE");
    if (alan == u"GUN")
        return QStringLiteral("DATEDIFF(DAY FROM ") + vade +
               QStringLiteral(" TO CAST(:TARIH AS DATE)) AS GUN");
    qFatal("The overdue list has no field %s of its own", k.alan);
}

bool musteriAlani(const ListeKolonu &k)
{
    return k.sql().startsWith(QLatin1StringView("C."));
}

// The longest late first, straight from the index of the open notes by
// currency and due date, of the notes whose currency |birim| (a condition on
// S.BIRIM) selects: each row is the oldest open note of its customer and
// currency, and its sums are read from that customer's notes alone. The first
// rows are there before the rest is read. Nothing was collected after the
// day, so what a note had open then is what it has open now (KALAN).
QString enGecikenler(const QString &birim)
{
    QStringList alanlar{QStringLiteral("S.CARI_NO")};
    for (const ListeKolonu &k : GecikenKolonlari()) {
        if (k.ad() == u"CARI_NO")
            continue;
        if (!k.ifade)
            alanlar << satirAlani(k, QStringLiteral("S"), QStringLiteral("S.VADE_TARIHI"));
        else if (musteriAlani(k))
            alanlar << k.sql() + QStringLiteral(" AS ") + k.ad();
        else
            alanlar << gecikenNotlari(
                           k.sql().replace(QStringLiteral("N.ACIK"), QStringLiteral("N.KALAN"))) +
                           QStringLiteral(" AS ") + k.ad();
    }
    return QStringLiteral("SELECT ") + alanlar.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM SENET S LEFT JOIN CARI C ON C.CARI_NO = S.CARI_NO "
                          "WHERE S.DURUM = 1 AND ") +
           birim +
           QStringLiteral(" AND S.VADE_TARIHI + 0 < :TARIH AND S.VADE_TARIHI + 0 <= :SINIR "
                          "AND S.KAYIT_TARIHI <= :TARIH AND NOT EXISTS (SELECT 1 FROM SENET "
                          "O WHERE O.CARI_NO = S.CARI_NO AND COALESCE(O.BIRIM, '') = "
                          "COALESCE(S.BIRIM, '') AND O.DURUM + 0 = 1 AND O.KAYIT_TARIHI <= "
                          ":TARIH AND (O.VADE_TARIHI + 0 < S.VADE_TARIHI OR (O.VADE_TARIHI + "
                          "0 = S.VADE_TARIHI AND O.SENET_NO + 0 < S.SENET_NO))) AND ") +
           gecikenNotlari(QStringLiteral("SUM(N.KALAN)")) +
           QStringLiteral(" >= :ENAZ ORDER BY S.DURUM, S.BIRIM, S.VADE_TARIHI");
}

// The parameter of the table's |i|th currency, from 1.
QString birimParametresi(int i)
{
    return QStringLiteral("BIRIM_%1").arg(i);
}

} // namespace

const QList<ListeKolonu> &GecikenKolonlari()
{
    using K = ListeKolonu;
    static const QByteArray ceza =
        cezaToplami(QStringLiteral("N.ACIK"), QStringLiteral("N.GEC_YUZDESI"),
                    QStringLiteral("N.VADE_TARIHI"))
            .toUtf8();
    static const QList<ListeKolonu> kolonlar = {
        K("CARI_ADI", "Müşteri Adı", K::Metin, 210).basilan(44).sorgu("C.CARI_ADI"),
        K("TEL1", "Telefon 1", K::Metin, 110).basilan(26, "Telefon").sorgu("C.TEL1"),
        K("TEL2", "Telefon 2", K::Metin, 110).ile(K::Gizli).sorgu("C.TEL2"),
        K("TEL3", "Telefon 3", K::Metin, 110).ile(K::Gizli).sorgu("C.TEL3"),
        K("CEP_TEL", "Cep Telefonu", K::Metin, 110).basilan(26).sorgu("C.CEP_TEL"),
        K("BIRIM", "Birim", K::Ortali, 50),
        K("ADET", "Senet", K::TamSayi, 50).basilan(11).sorgu("COUNT(*)"),
        K("EN_ESKI_VADE", "En Eski Vade", K::Tarih, 85).basilan(24),
        K("GUN", "Gün", K::TamSayi, 50).basilan(10),
        K("TUTAR", "Geciken Tutar", K::Para, 110)
            .basilan(26, "Tutar")
            .ile(K::SablonToplami)
            .vurgulu(K::Vurgu::Kalan)
            .sorgu("SUM(N.ACIK)"),
        K("CEZA", "Gecikme Cezası", K::Para, 105)
            .basilan(23, "Ceza")
            .ile(K::SablonToplami)
            .sorgu(ceza.constData()),
        // The customer's payment record grade, shown from the row's customer by the window.
        K("CARI_NO", "Karne", K::Ortali, 50),
    };
    return kolonlar;
}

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
    QStringList alanlar{QStringLiteral("G.CARI_NO")}, toplamlar;
    for (const ListeKolonu &k : GecikenKolonlari()) {
        if (k.ad() == u"CARI_NO")
            continue;
        if (!k.ifade) {
            alanlar << satirAlani(k, QStringLiteral("G"), QStringLiteral("G.EN_ESKI_VADE"));
        } else if (musteriAlani(k)) {
            alanlar << k.sql() + QStringLiteral(" AS ") + k.ad();
        } else {
            alanlar << QStringLiteral("G.") + k.ad();
            toplamlar << k.sql() + QStringLiteral(" AS ") + k.ad();
        }
    }
    return QStringLiteral("SELECT ") + alanlar.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM (SELECT N.CARI_NO, N.BIRIM, MIN(N.VADE_TARIHI) AS EN_ESKI_VADE, ") +
           toplamlar.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + notlar +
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
