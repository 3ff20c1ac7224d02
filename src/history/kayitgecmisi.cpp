/*
 * Reads the history rows a filter picks, names the records they touch and turns each stored change
 * into readable text. GecmisSatirlari builds its statement with GecmisSorgusu, reads every row raw
 * into HamSatir, and only then, with the query closed, lets adlariOku gather all keys the rows
 * name and read their names in a few batched queries. adlariOku follows collections to their notes
 * and notes to their vouchers through kayitlariOku, which falls back to the history itself for
 * deleted rows. Each row then gets its record's name from GecmisKaydi, its operation's heading and
 * a change text built by GecmisDegisiklikMetni, GecmisAlanDegeri and the same name tables.
 */
#include "kayitgecmisi.h"

#include "alanlar.h"
#include "ceza.h"
#include "dm.h"
#include "gecmis.h"
#include "para.h"

#include <QHash>
#include <QSet>

namespace {

// The catalogue's entry of a column the history wrote; null for one it does not know.
const Alan *katalogAlani(const QString &tablo, const QString &alan)
{
    // A table the catalogue does not hold gives null before any column lookup.
    const Tablo *t = KatalogTablosu(tablo);
    return t ? t->alan(alan) : nullptr;
}

// A coded value in words, where the column has codes.
QString kodAnlami(const QString &tablo, const QString &alan, const QString &deger)
{
    // Only these table and column pairs are decoded; any other value gives an empty string, which
    // callers take as no meaning.
    if (alan == QLatin1String("DURUM") && tablo == QLatin1String("SENET")) {
        if (deger == QLatin1String("1"))
            return QStringLiteral("Açık");
        if (deger == QLatin1String("0"))
            return QStringLiteral("Ödendi");
    }
    if (alan == QLatin1String("DURUM") && tablo == QLatin1String("CARI")) {
        if (deger == QLatin1String("0"))
            return QStringLiteral("Hepsi ödendi");
        if (deger == QLatin1String("1"))
            return QStringLiteral("Ödenecek var");
        if (deger == QLatin1String("2"))
            return QStringLiteral("Fişi yok");
    }
    // Unlike DURUM, this column is decoded whatever table it is in.
    if (alan == QLatin1String("YEDEK_NE_ZAMAN")) {
        if (deger == QLatin1String("0"))
            return QStringLiteral("Program başlarken");
        if (deger == QLatin1String("1"))
            return QStringLiteral("Program kapanırken");
    }
    return QString();
}

// The comma-separated keys of |anahtarlar|, |parca| at a time: numbers of our
// own reading, written into the statement as numbers.
QList<QString> anahtarListeleri(const QSet<qint64> &anahtarlar, int parca = 500)
{
    // With the default of 500, 1200 keys give three lists of 500, 500 and 200; an empty set gives
    // no list, so no statement runs. QSet has no set order, so which key lands in which list is
    // not fixed.
    QList<QString> r;
    QStringList l;
    for (const qint64 a : anahtarlar) {
        l << QString::number(a);
        if (l.size() == parca) {
            r << l.join(u',');
            l.clear();
        }
    }
    if (!l.isEmpty())
        r << l.join(u',');
    return r;
}

using Degerler = QHash<QString, QString>;

// The columns |alanlar| of the rows of |tablo| whose key column |anahtar| is
// in |anahtarlar|: as they are now, and for rows no longer there as their
// history last wrote them (an insert's or a delete's row holds them all).
QHash<qint64, Degerler> kayitlariOku(fb::Database &db, const QString &tablo, const QString &anahtar,
                                     const QStringList &alanlar, const QSet<qint64> &anahtarlar)
{
    QHash<qint64, Degerler> r;
    for (const QString &liste : anahtarListeleri(anahtarlar)) {
        fb::Query q(db);
        // The key lists hold only numbers from QString::number; the table and column names come
        // from this file's own literals.
        q.prepare(QStringLiteral("select %1, %2 from %3 where %1 in (%4)")
                      .arg(anahtar, alanlar.join(QStringLiteral(", ")), tablo, liste));
        q.open();
        while (q.next()) {
            // operator[] makes the entry on first sight; a null column is stored as an empty
            // string.
            Degerler &d = r[q.value(0).toLongLong()];
            for (int i = 0; i < alanlar.size(); ++i)
                d.insert(alanlar.at(i),
                         q.value(i + 1).isNull() ? QString() : q.value(i + 1).toString());
        }
    }
    // Keys the current table no longer holds, looked up next in the history.
    QSet<qint64> gidenler;
    for (const qint64 a : anahtarlar)
        if (!r.contains(a))
            gidenler.insert(a);
    for (const QString &liste : anahtarListeleri(gidenler)) {
        fb::Query q(db);
        // Read in GECMIS_NO order, so a later row overwrites an earlier one; each column takes its
        // new value, or its old one when the new is empty, as on a delete, and an empty result
        // never overwrites.
        q.prepare(QStringLiteral("select ANAHTAR, DEGISIKLIK from GECMIS where TABLO = :TABLO "
                                 "and ANAHTAR in (%1) order by GECMIS_NO")
                      .arg(liste));
        q.setParam(QStringLiteral("TABLO"), tablo);
        q.open();
        while (q.next()) {
            Degerler &d = r[q.value(0).toLongLong()];
            for (const GecmisAlani &a : GecmisAlanlari(q.value(1).toString())) {
                if (!alanlar.contains(a.alan))
                    continue;
                const QString v = a.yeni.isEmpty() ? a.eski : a.yeni;
                if (!v.isEmpty())
                    d.insert(a.alan, v);
            }
        }
    }
    return r;
}

// Trims and parses, giving 0 for anything not a whole number: " 42 " gives 42, "abc" or "" gives
// 0.
qint64 sayi(const QString &metin)
{
    bool tamam = false;
    const qint64 n = metin.trimmed().toLongLong(&tamam);
    return tamam ? n : 0;
}

// A history row with the raw columns still needed after reading: the key, operation code, stored
// change text and linked customer and voucher.
struct HamSatir
{
    GecmisGorunumu g;
    QVariant anahtar;
    QString islem;
    QString degisiklik;
    QVariant cariNo;
    QVariant fisNo;
};

// The names of every record |satirlar| name, by table and key, through the
// records they hang on (a collection's note, a note's voucher).
GecmisAdlari adlariOku(fb::Database &db, const QList<HamSatir> &satirlar)
{
    QSet<qint64> cari, fis, senet, tahsilat, kullanici, birim;
    // Null and non-positive keys are dropped, so a failed sayi (0) never becomes a lookup.
    const auto ekle = [](QSet<qint64> &s, const QVariant &v) {
        if (!v.isNull() && v.toLongLong() > 0)
            s.insert(v.toLongLong());
    };
    for (const HamSatir &h : satirlar) {
        const QString &t = h.g.tablo;
        ekle(cari, h.cariNo);
        ekle(fis, h.fisNo);
        if (t == QLatin1String("CARI"))
            ekle(cari, h.anahtar);
        else if (t == QLatin1String("FISLER"))
            ekle(fis, h.anahtar);
        else if (t == QLatin1String("SENET"))
            ekle(senet, h.anahtar);
        else if (t == QLatin1String("TAHSILAT"))
            ekle(tahsilat, h.anahtar);
        else if (t == QLatin1String("USERS"))
            ekle(kullanici, h.anahtar);
        else if (t == QLatin1String("PARABIRIM"))
            ekle(birim, h.anahtar);
        // Keys inside the change text count too, both old and new, so a change of CARI_NO from 5
        // to 7 names both customers.
        for (const GecmisAlani &a : GecmisAlanlari(h.degisiklik)) {
            for (const QString &v : {a.eski, a.yeni}) {
                if (a.alan == QLatin1String("CARI_NO"))
                    ekle(cari, sayi(v));
                else if (a.alan == QLatin1String("FIS_NO"))
                    ekle(fis, sayi(v));
                else if (a.alan == QLatin1String("SENET_NO"))
                    ekle(senet, sayi(v));
            }
        }
    }
    GecmisAdlari adlar;
    // From the collections down to the vouchers they hang on.
    const auto tahsilatlar =
        kayitlariOku(db, QStringLiteral("TAHSILAT"), QStringLiteral("TAHSILAT_NO"),
                     {QStringLiteral("MAKBUZ_NO"), QStringLiteral("SENET_NO")}, tahsilat);
    // The order matters: collections add note keys and notes add voucher keys, so the vouchers
    // must be read last or those keys would go unnamed.
    for (const Degerler &d : tahsilatlar)
        ekle(senet, sayi(d.value(QStringLiteral("SENET_NO"))));
    const auto senetler = kayitlariOku(db, QStringLiteral("SENET"), QStringLiteral("SENET_NO"),
                                       {QStringLiteral("FIS_NO"), QStringLiteral("TAKSIT")}, senet);
    for (const Degerler &d : senetler)
        ekle(fis, sayi(d.value(QStringLiteral("FIS_NO"))));
    const auto fisler = kayitlariOku(db, QStringLiteral("FISLER"), QStringLiteral("FIS_NO"),
                                     {QStringLiteral("FIS_NUM")}, fis);
    for (auto it = fisler.cbegin(); it != fisler.cend(); ++it)
        if (!it->value(QStringLiteral("FIS_NUM")).isEmpty())
            adlar.fis.insert(it.key(), it->value(QStringLiteral("FIS_NUM")));
    // A note is named after its voucher (its FIS_NUM, else "Fiş" and the number) and its TAKSIT;
    // for voucher 12 without FIS_NUM and TAKSIT 3 this gives "Fiş 12 3". It needs adlar.fis filled
    // first.
    for (auto it = senetler.cbegin(); it != senetler.cend(); ++it) {
        const qint64 f = sayi(it->value(QStringLiteral("FIS_NO")));
        const QString fisAdi =
            adlar.fis.value(f, f > 0 ? QStringLiteral("Fiş %1").arg(f) : QString());
        const QString ad = (fisAdi + u' ' + it->value(QStringLiteral("TAKSIT"))).trimmed();
        if (!ad.isEmpty())
            adlar.senet.insert(it.key(), ad);
    }
    // A collection's name joins its receipt and its note's name, e.g. "Makbuz 7, Fiş 12 3"; it
    // needs adlar.senet filled first.
    for (auto it = tahsilatlar.cbegin(); it != tahsilatlar.cend(); ++it) {
        QStringList parcalar;
        if (!it->value(QStringLiteral("MAKBUZ_NO")).isEmpty())
            parcalar << QStringLiteral("Makbuz ") + it->value(QStringLiteral("MAKBUZ_NO"));
        const QString s = adlar.senet.value(sayi(it->value(QStringLiteral("SENET_NO"))));
        if (!s.isEmpty())
            parcalar << s;
        if (!parcalar.isEmpty())
            adlar.tahsilat.insert(it.key(), parcalar.join(QStringLiteral(", ")));
    }
    // The tables named by one column of their own; keys with no row or an empty name stay out of
    // |hedef|.
    const auto ad = [&](QHash<qint64, QString> &hedef, const char *tablo, const char *anahtar,
                        const char *alan, const QSet<qint64> &anahtarlar) {
        const auto k = kayitlariOku(db, QLatin1String(tablo), QLatin1String(anahtar),
                                    {QLatin1String(alan)}, anahtarlar);
        for (auto it = k.cbegin(); it != k.cend(); ++it)
            if (!it->value(QLatin1String(alan)).isEmpty())
                hedef.insert(it.key(), it->value(QLatin1String(alan)));
    };
    ad(adlar.musteri, "CARI", "CARI_NO", "CARI_ADI", cari);
    ad(adlar.kullanici, "USERS", "USER_ID", "USER_NAME", kullanici);
    ad(adlar.birim, "PARABIRIM", "BIRIM_ID", "SIMGESI", birim);
    return adlar;
}

} // namespace

QString GecmisKaydi(const QString &tablo, const QVariant &anahtar, const GecmisAdlari &adlar)
{
    const QString baslik = GecmisTabloBasligi(tablo);
    // The tables of one row, and the rows that name no record.
    static const QStringList tekSatir{QStringLiteral("AYAR"), QStringLiteral("FIRMA"),
                                      QStringLiteral("SENETAYAR"), QStringLiteral("GECMIS"),
                                      QStringLiteral("MANTIK")};
    // Tables of one row, and rows with no key, are named by the table's heading alone.
    if (tekSatir.contains(tablo) || anahtar.isNull())
        return baslik;
    const qint64 no = anahtar.toLongLong();
    const QHash<qint64, QString> *adlari = nullptr;
    if (tablo == QLatin1String("CARI"))
        adlari = &adlar.musteri;
    else if (tablo == QLatin1String("FISLER"))
        adlari = &adlar.fis;
    else if (tablo == QLatin1String("SENET"))
        adlari = &adlar.senet;
    else if (tablo == QLatin1String("TAHSILAT"))
        adlari = &adlar.tahsilat;
    else if (tablo == QLatin1String("USERS"))
        adlari = &adlar.kullanici;
    else if (tablo == QLatin1String("PARABIRIM"))
        adlari = &adlar.birim;
    // A table without a name map, or a key with no name, falls back to the key itself, giving the
    // heading followed by e.g. "42".
    const QString ad = adlari ? adlari->value(no) : QString();
    return baslik + u' ' + (ad.isEmpty() ? anahtar.toString() : ad);
}

QString GecmisSorgusu(const GecmisSuzgeci &s, int enFazla)
{
    // Each filter field adds its condition only when set; the placeholders are bound later by
    // GecmisSatirlari.
    QStringList kosullar;
    if (s.baslangic.isValid())
        kosullar << QStringLiteral("ZAMAN >= :BAS");
    if (s.bitis.isValid())
        kosullar << QStringLiteral("ZAMAN < :BIT");
    if (!s.kullanici.isEmpty())
        kosullar << QStringLiteral("KULLANICI = :KULLANICI");
    if (!s.tablo.isEmpty())
        kosullar << QStringLiteral("TABLO = :TABLO");
    if (!s.cariNo.isNull())
        kosullar << QStringLiteral("CARI_NO = :CARI");
    if (!s.fisNo.isNull())
        kosullar << QStringLiteral("FIS_NO = :FIS");
    // The newest rows are chosen on their keys alone, so that sorting moves two
    // narrow columns, not the changes' texts; the time index (time, number)
    // then finds each. One record's history is a few rows: they are found by
    // the record and sorted ("+ 0" keeps the time index out of it). Any wider
    // filter reads the time index from its newest end and stops at the page
    // (sorting a month of a busy shop's history would read all of it).
    const bool birKayit = !s.cariNo.isNull() || !s.fisNo.isNull();
    // The arguments fill %1 with the row limit, %2 with the where clause (or nothing) and %3 with
    // the sort column, in that order.
    return QStringLiteral("select g.GECMIS_NO, g.ZAMAN, g.KULLANICI, g.KOLTUK, g.TABLO, "
                          "g.ANAHTAR, g.ISLEM, g.DEGISIKLIK, g.ZINCIR_SIRA, g.CARI_NO, g.FIS_NO "
                          "from (select first %1 GECMIS_NO, "
                          "ZAMAN from GECMIS%2 order by %3 desc, GECMIS_NO desc) k join GECMIS g "
                          "on g.ZAMAN = k.ZAMAN and g.GECMIS_NO = k.GECMIS_NO "
                          "order by k.ZAMAN desc, k.GECMIS_NO desc")
        .arg(enFazla)
        .arg(kosullar.isEmpty()
                 ? QString()
                 : QStringLiteral(" where ") + kosullar.join(QStringLiteral(" and ")))
        .arg(birKayit ? QStringLiteral("ZAMAN + 0") : QStringLiteral("ZAMAN"));
}

QList<GecmisGorunumu> GecmisSatirlari(TDm &dm, const GecmisSuzgeci &s, int enFazla)
{
    fb::Query q(dm.NVDB);
    q.prepare(GecmisSorgusu(s, enFazla));
    // Only placeholders the statement holds are bound, since the conditions vary with the filter.
    const QStringList adlar = q.paramNames();
    const auto ver = [&](const char *ad, const QVariant &v) {
        if (adlar.contains(QLatin1String(ad)))
            q.setParam(QLatin1String(ad), v);
    };
    ver("BAS", QDateTime(s.baslangic, QTime(0, 0)));
    // The end day is made exclusive at the midnight after it, so with "ZAMAN < :BIT" all of the
    // last day is kept: an end of day D reads up to the start of day D+1.
    ver("BIT", QDateTime(s.bitis.addDays(1), QTime(0, 0)));
    ver("KULLANICI", s.kullanici);
    ver("TABLO", s.tablo);
    ver("CARI", s.cariNo);
    ver("FIS", s.fisNo);
    q.open();
    QList<HamSatir> hamlar;
    while (q.next()) {
        HamSatir h;
        GecmisGorunumu &g = h.g;
        g.no = q.value(0).toLongLong();
        g.zaman = q.value(1).toDateTime();
        g.kullanici = q.value(2).toString();
        g.koltuk = q.value(3).toString();
        g.tablo = q.value(4).toString();
        h.anahtar = q.value(5);
        // Trimmed before being matched against the one-letter codes below.
        h.islem = q.value(6).toString().trimmed();
        h.degisiklik = q.value(7).toString();
        g.sira = q.value(8).toLongLong();
        h.cariNo = q.value(9);
        h.fisNo = q.value(10);
        hamlar.append(h);
    }
    // Closed before adlariOku runs its own queries on the same database.
    q.close();
    const GecmisAdlari kayitAdlari = adlariOku(dm.NVDB, hamlar);
    QList<GecmisGorunumu> r;
    r.reserve(hamlar.size());
    // Names are read once for all rows, then applied row by row.
    for (HamSatir &h : hamlar) {
        h.g.kayit = GecmisKaydi(h.g.tablo, h.anahtar, kayitAdlari);
        h.g.islem = GecmisIslemBasligi(h.islem);
        h.g.metin = GecmisDegisiklikMetni(h.g.tablo, h.islem, h.degisiklik, &kayitAdlari);
        r.append(std::move(h.g));
    }
    return r;
}

QList<QPair<QString, QString>> GecmisTablolari()
{
    QList<QPair<QString, QString>> r;
    for (const Tablo &t : AlanKatalogu())
        r.append({t.adi(), t.etiket()});
    // MANTIK is no catalogue table but has history rows of its own, so it is added after them.
    r.append({QStringLiteral("MANTIK"), QStringLiteral("Veritabanı Mantığı")});
    return r;
}

QString GecmisTabloBasligi(const QString &tablo)
{
    // The first match wins; GECMIS gets its own heading, and any other name is returned unchanged.
    for (const auto &[ad, baslik] : GecmisTablolari())
        if (ad == tablo)
            return baslik;
    if (tablo == QLatin1String("GECMIS"))
        return QStringLiteral("Kayıt Geçmişi");
    return tablo;
}

QString GecmisIslemBasligi(const QString &islem)
{
    // Any other code is shown as stored.
    if (islem == QLatin1String("E"))
        return QStringLiteral("Eklendi");
    if (islem == QLatin1String("D"))
        return QStringLiteral("Değiştirildi");
    if (islem == QLatin1String("S"))
        return QStringLiteral("Silindi");
    if (islem == QLatin1String("B"))
        return QStringLiteral("Başladı");
    if (islem == QLatin1String("U"))
        return QStringLiteral("Uyarı");
    return islem;
}

QString GecmisAlanBasligi(const QString &tablo, const QString &alan)
{
    const Alan *a = katalogAlani(tablo, alan);
    return a ? a->etiket() : alan;
}

QString GecmisAlanDegeri(const QString &tablo, const QString &alan, const QString &deger)
{
    // The checks run in order: empty, coded meaning, unknown column (raw), hidden column, then
    // formatting by type.
    if (deger.isEmpty())
        return QStringLiteral("(boş)");
    if (const QString anlam = kodAnlami(tablo, alan, deger); !anlam.isEmpty())
        return anlam;
    const Alan *a = katalogAlani(tablo, alan);
    if (!a)
        return deger;
    if (a->gecmis == GecmisYazimi::Gizli)
        return QStringLiteral("(gizli)");
    bool tamam = false;
    switch (a->tur) {
    case AlanTuru::Resim:
        return QStringLiteral("(resim)");
    case AlanTuru::Para: {
        // A value that does not parse as a number is shown as stored rather than as zero.
        const double v = deger.toDouble(&tamam);
        return tamam ? ParaBicimle(v) : deger;
    }
    case AlanTuru::Yuzde: {
        const double v = deger.toDouble(&tamam);
        return tamam ? QStringLiteral("%") + YuzdeMetni(v) : deger;
    }
    case AlanTuru::Tarih: {
        const QDate d = QDate::fromString(deger, Qt::ISODate);
        // Stored as ISO dates and shown day first; anything else stays as it is.
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : deger;
    }
    case AlanTuru::EvetHayir:
        if (deger == QLatin1String("E"))
            return QStringLiteral("Evet");
        if (deger == QLatin1String("H"))
            return QStringLiteral("Hayır");
        // Other values of a yes/no column fall through and are shown raw.
        break;
    case AlanTuru::Anahtar:
    case AlanTuru::Metin:
    case AlanTuru::TamSayi:
        break;
    }
    return deger;
}

QString GecmisDegisiklikMetni(const QString &tablo, const QString &islem, const QString &degisiklik,
                              const GecmisAdlari *adlar)
{
    const QList<GecmisAlani> alanlar = GecmisAlanlari(degisiklik);
    // Text that holds no columns is shown as it stands.
    if (alanlar.isEmpty())
        return degisiklik; // the first row's, or a finding's, own words
    QStringList parcalar;
    for (const GecmisAlani &a : alanlar) {
        // A key to another record: its name, when it is known.
        const QHash<qint64, QString> *adlari = nullptr;
        QString baslik;
        // A column naming another record's key is looked up by name, except in its own table,
        // where CARI_NO in CARI is the row's own key and is shown as an ordinary column.
        if (adlar && tablo != QLatin1String("CARI") && a.alan == QLatin1String("CARI_NO")) {
            adlari = &adlar->musteri;
            baslik = QStringLiteral("Müşteri");
        } else if (adlar && tablo != QLatin1String("FISLER") && a.alan == QLatin1String("FIS_NO")) {
            adlari = &adlar->fis;
            baslik = QStringLiteral("Fiş");
        } else if (adlar && tablo != QLatin1String("SENET") &&
                   a.alan == QLatin1String("SENET_NO")) {
            adlari = &adlar->senet;
            baslik = QStringLiteral("Senet");
        }
        const auto deger = [&](const QString &v) {
            if (adlari && !v.isEmpty()) {
                const QString ad = adlari->value(sayi(v));
                if (!ad.isEmpty())
                    return ad;
            }
            return GecmisAlanDegeri(tablo, a.alan, v);
        };
        // The heading becomes "Müşteri", "Fiş" or "Senet" only when either value has a name;
        // otherwise the catalogue's column label is kept, as the values will show raw.
        const bool adli = adlari && (!adlari->value(sayi(a.eski)).isEmpty() ||
                                     !adlari->value(sayi(a.yeni)).isEmpty());
        const QString onu =
            (adli ? baslik : GecmisAlanBasligi(tablo, a.alan)) + QStringLiteral(": ");
        // An insert shows the new value, a delete the old, and anything else both, e.g. "Fiyat: 10
        // → 12".
        if (islem == QLatin1String("E"))
            parcalar << onu + deger(a.yeni);
        else if (islem == QLatin1String("S"))
            parcalar << onu + deger(a.eski);
        else
            parcalar << onu + deger(a.eski) + QStringLiteral(" → ") + deger(a.yeni);
    }
    // One part for each column, joined with "; " in the order the change text lists them.
    return parcalar.join(QStringLiteral("; "));
}
