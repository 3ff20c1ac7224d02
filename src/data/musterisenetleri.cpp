/*
 * Reads a customer's notes for the lump payment, the restructuring and the payment record, and
 * locks notes for a save. Amounts come back as whole integers through kurus, so a null column
 * counts as 0. OdemeKarneleriniOku gathers notes and collections per customer and hands each set
 * to OdemeKarnesiHesapla. SenetleriKilitleOku packs note numbers into fixed-width texts with
 * SayiListeleri, feeds them to SENETLERI_KILITLE part by part, and sorts what comes back so that
 * bul can binary-search it.
 */
#include "musterisenetleri.h"

#include "dm.h"
#include "para.h"
#include "plan.h"

#include <algorithm>

namespace {

// The database's list parameter: VARCHAR(32000) CHARACTER SET OCTETS (bytes, so that the
// connection's character set does not shrink it), 20 characters to a number.
constexpr int kSayiGenisligi = 20;
// 1600 numbers of 20 characters fill one text exactly.
constexpr int kListeGenisligi = 32000;

qint64 kurus(const QVariant &v)
{
    return v.isNull() ? 0 : kurusFromDouble(v.toDouble());
}

} // namespace

bool KilitliSenet::gorulenGibi(const AcikSenet &s, qint64 cari) const
{
    // Durum 1 is the open state AcikSenetleriOku selects. Every amount, the currency and the due
    // date must match, so any change made by another seat since the clerk read the note fails the
    // test.
    return durum == 1 && cariNo == cari && fisNo == s.fisNo && tutar == s.tutar &&
           tahsil == s.tahsil && kalan == s.kalan && birim == s.birim && vade == s.vade;
}

const KilitliSenet *KilitliSenetler::bul(qint64 senetNo) const
{
    // Binary search: it needs senetler sorted by senetNo, which SenetleriKilitleOku does before it
    // returns. With duplicate numbers the first is found.
    const auto i =
        std::lower_bound(senetler.begin(), senetler.end(), senetNo,
                         [](const KilitliSenet &s, qint64 no) { return s.senetNo < no; });
    return i != senetler.end() && i->senetNo == senetNo ? &*i : nullptr;
}

QList<QByteArray> SayiListeleri(const QVector<QVector<qint64>> &satirlar)
{
    QList<QByteArray> listeler;
    QByteArray liste;
    for (const QVector<qint64> &satir : satirlar) {
        // A row goes whole into the next text when it would push this one past 32000 bytes. With
        // one number to a row, the 1601st number starts a second text.
        if (liste.size() + satir.size() * kSayiGenisligi > kListeGenisligi) {
            listeler << liste;
            liste.clear();
        }
        for (const qint64 n : satir)
            liste += QByteArray::number(n).rightJustified(kSayiGenisligi, ' ');
    }
    // An empty input gives an empty list.
    if (!liste.isEmpty())
        listeler << liste;
    return listeler;
}

QVector<AcikSenet> AcikSenetleriOku(TDm &dm, const QVariant &cariNo)
{
    fb::Query q(dm.NVDB);
    // Only open notes with something left. The LEFT JOIN keeps a note without a voucher, whose
    // fisNum then reads empty.
    q.prepare(QStringLiteral(
        "SELECT S.SENET_NO, S.FIS_NO, F.FIS_NUM, S.TAKSIT, S.VADE_TARIHI, S.TUTAR, S.TAHSIL, "
        "S.KALAN, S.BIRIM, S.GEC_YUZDESI FROM SENET S LEFT JOIN FISLER F ON F.FIS_NO = S.FIS_NO "
        "WHERE S.CARI_NO = :CARI_NO AND S.DURUM = 1 AND S.KALAN > 0 "
        "ORDER BY S.VADE_TARIHI, S.SENET_NO"));
    q.setParam(QStringLiteral("CARI_NO"), cariNo);
    q.open();
    QVector<AcikSenet> r;
    while (q.next()) {
        AcikSenet s;
        s.senetNo = q.value(0).toLongLong();
        s.fisNo = q.value(1).toLongLong();
        s.fisNum = q.value(2).toString();
        s.taksit = q.value(3).toString();
        s.vade = q.value(4).toDate();
        s.tutar = kurus(q.value(5));
        s.tahsil = kurus(q.value(6));
        s.kalan = kurus(q.value(7));
        s.birim = q.value(8).toString();
        s.gecYuzdesi = q.value(9).toDouble();
        r << s;
    }
    q.close();
    return r;
}

OdemeKarnesi OdemeKarnesiOku(TDm &dm, const QVariant &cariNo, const QDate &bugun)
{
    // The batch always inserts every customer it was asked for, so value finds it.
    return OdemeKarneleriniOku(dm, {cariNo.toLongLong()}, bugun).value(cariNo.toLongLong());
}

QHash<qint64, OdemeKarnesi> OdemeKarneleriniOku(TDm &dm, const QList<qint64> &cariler,
                                                const QDate &bugun)
{
    // Customers a list at a time, each number a bound parameter.
    constexpr int kParca = 50;
    QHash<qint64, QVector<KarneSenedi>> senetler;
    QHash<qint64, QVector<KarneTahsilati>> tahsilatlar;
    QList<qint64> hepsi = cariler;
    // Sorted and made unique so that a customer named twice is read once and falls into one part
    // only.
    std::sort(hepsi.begin(), hepsi.end());
    hepsi.erase(std::unique(hepsi.begin(), hepsi.end()), hepsi.end());
    // For example, 120 customers make parts of 50, 50 and 20, each with one select of notes and
    // one of collections.
    for (qsizetype i = 0; i < hepsi.size(); i += kParca) {
        const QList<qint64> parca = hepsi.mid(i, kParca);
        QStringList yer;
        for (qsizetype k = 0; k < parca.size(); ++k)
            yer << QStringLiteral(":C%1").arg(k);
        const QString liste = yer.join(QStringLiteral(", "));
        fb::Query s(dm.NVDB);
        s.prepare(QStringLiteral("SELECT CARI_NO, SENET_NO, VADE_TARIHI, TUTAR, KALAN, DURUM, "
                                 "BIRIM, TAKSIT FROM SENET WHERE CARI_NO IN (%1) ORDER BY "
                                 "SENET_NO")
                      .arg(liste));
        fb::Query t(dm.NVDB);
        t.prepare(QStringLiteral("SELECT S.CARI_NO, T.SENET_NO, T.TARIH, T.TUTAR, T.GECIKME FROM "
                                 "TAHSILAT T JOIN SENET S ON S.SENET_NO = T.SENET_NO WHERE "
                                 "S.CARI_NO IN (%1) ORDER BY T.TARIH, T.TAHSILAT_NO")
                      .arg(liste));
        for (qsizetype k = 0; k < parca.size(); ++k) {
            s.setParam(QStringLiteral("C%1").arg(k), parca[k]);
            t.setParam(QStringLiteral("C%1").arg(k), parca[k]);
        }
        s.open();
        while (s.next()) {
            KarneSenedi n;
            n.senetNo = s.value(1).toLongLong();
            n.vade = s.value(2).toDate();
            n.tutar = kurus(s.value(3));
            n.kalan = kurus(s.value(4));
            // A null state is kept apart from every real one as -1.
            n.durum = s.value(5).isNull() ? -1 : s.value(5).toInt();
            n.birim = s.value(6).toString();
            // The instalment text alone marks the down payment.
            n.pesinat = s.value(7).toString() == kPesinatEtiketi;
            senetler[s.value(0).toLongLong()] << n;
        }
        s.close();
        t.open();
        // Collections come in date order, then by number, per customer.
        while (t.next())
            tahsilatlar[t.value(0).toLongLong()] << KarneTahsilati{
                t.value(1).toLongLong(), t.value(2).toDate(), kurus(t.value(3)), kurus(t.value(4))};
        t.close();
    }
    QHash<qint64, OdemeKarnesi> r;
    for (const qint64 c : hepsi)
        r.insert(c, OdemeKarnesiHesapla(senetler.value(c), tahsilatlar.value(c), bugun));
    return r;
}

KilitliSenetler SenetleriKilitleOku(TDm &dm, const QVariant &cariNo, const QString &kullaniciNo,
                                    const QVector<qint64> &senetNolari)
{
    QVector<QVector<qint64>> satirlar;
    for (const qint64 n : senetNolari)
        satirlar << QVector<qint64>{n};
    QList<QByteArray> listeler = SayiListeleri(satirlar);
    // With no notes the procedure is still called once, so that the customer and the user are
    // locked all the same.
    if (listeler.isEmpty())
        listeler << QByteArray();
    KilitliSenetler r;
    fb::Query q(dm.NVDB);
    q.prepare(QStringLiteral(
        "SELECT SENET_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM, BIRIM, VADE_TARIHI, "
        "MAKBUZ_NO FROM SENETLERI_KILITLE(:CARI_NO, :USER_ID, :SENETLER)"));
    for (qsizetype i = 0; i < listeler.size(); ++i) {
        // The customer with the first part, the user with the last: the order stays that of
        // every save however long the list.
        q.setParam(QStringLiteral("CARI_NO"), i == 0 ? cariNo : QVariant());
        // An empty kullaniciNo sends a null, so no user row is locked and no counter comes back.
        q.setParam(QStringLiteral("USER_ID"), i + 1 == listeler.size() && !kullaniciNo.isEmpty()
                                                  ? QVariant(kullaniciNo.toLongLong())
                                                  : QVariant());
        q.setParam(QStringLiteral("SENETLER"), listeler.at(i));
        q.open();
        while (q.next()) {
            // A row without a note number carries the user's receipt counter in the MAKBUZ_NO
            // column; a null counter leaves makbuzSayaci empty.
            if (q.value(0).isNull()) {
                const QVariant sayac = q.value(9);
                r.makbuzSayaci = sayac.isNull() ? QString() : QString::number(sayac.toLongLong());
                continue;
            }
            KilitliSenet s;
            s.senetNo = q.value(0).toLongLong();
            s.fisNo = q.value(1).toLongLong();
            s.cariNo = q.value(2).toLongLong();
            s.tutar = kurus(q.value(3));
            s.tahsil = kurus(q.value(4));
            s.kalan = kurus(q.value(5));
            s.durum = q.value(6).isNull() ? -1 : q.value(6).toInt();
            s.birim = q.value(7).toString();
            s.vade = q.value(8).toDate();
            r.senetler << s;
        }
        q.close();
    }
    // Parts come back one after another, so the notes are sorted here for bul.
    std::sort(r.senetler.begin(), r.senetler.end(),
              [](const KilitliSenet &a, const KilitliSenet &b) { return a.senetNo < b.senetNo; });
    return r;
}
