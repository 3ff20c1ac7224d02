// What the record history costs. The same work with the history on (ours)
// and with its triggers made inactive (baseline), each on a fresh copy of a
// new database:
//   - confirming a plan: one voucher and N notes posted through the shared
//     datasets as one unit, committed (the history rows sealed after it);
//   - collecting: N collections posted one by one, each committed and sealed;
// then the least a history row can cost, the floor of both: the same notes and
// collections written raw through the Firebird layer, each with a history row
// beside it (its text as the trigger writes it, sealed as it is written)
// against without, on a copy whose history triggers are off;
// and the viewer's first page over a database of 1,000,000 history rows (made
// once in the benchmark folder and reused) against the raw select of the
// same rows without reading them as text.
//
//   bench_gecmis [--tsv] [--tur N] [--klasor DIR] [notes ...]   (default 100 1000)
#include "dm.h"
#include "fb.h"
#include "fisyazimi.h"
#include "gecmis.h"
#include "hamgecmis.h"
#include "kayitgecmisi.h"
#include "olcum.h"
#include "tahsilat.h"
#include "yenivt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

const QStringList kTablolar{"CARI", "FISLER",    "SENET", "TAHSILAT", "USERS",
                            "AYAR", "PARABIRIM", "FIRMA", "SENETAYAR"};

fb::ConnectParams baglanti(const QString &yol)
{
    fb::ConnectParams p;
    p.database = yol;
    p.user = QStringLiteral("SYSDBA");
    p.charset = QStringLiteral("UTF8");
    return p;
}

void gecmisAcik(const QString &yol, bool acik)
{
    fb::Database db;
    db.attach(baglanti(yol));
    for (const QString &t : kTablolar)
        db.executeImmediate(
            QStringLiteral("ALTER TRIGGER %1_AIUD_GECMIS %2")
                .arg(t, acik ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
    db.commit();
    db.detach();
}

// A fresh copy of the new database, with one customer, the history on or off.
QString kopya(const QString &sablon, const QString &klasor, bool acik)
{
    const QString yol =
        klasor + (acik ? QStringLiteral("/acik.fdb") : QStringLiteral("/kapali.fdb"));
    QFile::remove(yol);
    QFile::copy(sablon, yol);
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner);
    gecmisAcik(yol, acik);
    fb::Database db;
    db.attach(baglanti(yol));
    db.executeImmediate(QStringLiteral(
        "insert into CARI (CARI_NO, CARI_ADI, KARA, DURUM, BORC, ALACAK, BAKIYE) values "
        "(gen_id(GEN_CARI_ID, 1), 'ÖLÇÜM MÜŞTERİSİ', 'H', 2, 0, 0, 0)"));
    db.commit();
    db.detach();
    return yol;
}

// A plan of |adet| weekly notes of 100,00 TL confirmed as the voucher window
// confirms it: FisiYaz writes the voucher, its notes and the user's counter
// as one unit.
void fisYaz(TDm &dm, int adet)
{
    FisKaydi k;
    k.cariNo = 1;
    k.cariAdi = QStringLiteral("ÖLÇÜM MÜŞTERİSİ");
    k.tarih = QDate(2026, 12, 1);
    k.toplam = qint64(adet) * 10000;
    k.birim = QStringLiteral("TL");
    k.baslamaTarihi = QDate(2027, 1, 1);
    k.adet = adet;
    for (int i = 0; i < adet; ++i) {
        PlanSatiri s;
        s.senetNo = QString::number(i + 1);
        s.vade = QDate(2027, 1, 1).addDays(7 * i);
        s.tutar = 10000;
        s.kalan = 10000;
        s.taksit = QString::number(i + 1);
        s.birim = QStringLiteral("TL");
        s.gecYuzdesi = 10;
        k.satirlar << s;
    }
    if (!FisiYaz(dm, QStringLiteral("1"), k).yazildi) {
        Olcum::not_("bench_gecmis: the plan was not written");
        std::exit(1);
    }
}

// A copy opened as the program opens it, its user named for the history and
// the datasets a plan is written through open.
void ac(TDm &dm, const QString &yol)
{
    dm.baglan(yol);
    dm.girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK"));
    dm.FisTB->open();
    dm.SenetTB->open();
}

double onay(const QString &sablon, const QString &klasor, int adet, bool acik)
{
    const QString yol = kopya(sablon, klasor, acik);
    TDm dm;
    ac(dm, yol);
    QElapsedTimer t;
    t.start();
    fisYaz(dm, adet);
    const double ms = t.nsecsElapsed() / 1e6;
    dm.baglantiyiKapat();
    return ms;
}

double tahsilat(const QString &sablon, const QString &klasor, int adet, bool acik)
{
    const QString yol = kopya(sablon, klasor, acik);
    TDm dm;
    ac(dm, yol);
    fisYaz(dm, adet);
    QList<std::pair<QVariant, QVariant>> senetler;
    {
        fb::Query q(dm.NVDB);
        q.prepare(QStringLiteral("select SENET_NO, FIS_NO from SENET order by SENET_NO"));
        q.open();
        while (q.next())
            senetler.append({q.value(0), q.value(1)});
        q.close();
    }
    // Each note collected as the collection window saves it: TahsilatiYaz
    // reads the note again under its lock, takes the receipt number, writes
    // the row and raises the counter, and commits.
    QElapsedTimer sure;
    sure.start();
    for (const auto &[senet, fis] : senetler) {
        TahsilatKaydi k;
        k.senetNo = senet;
        k.fisNo = fis;
        k.gosterilen = {10000, 0, 10000};
        k.tarih = QDate(2026, 12, 13);
        k.tutarKurus = 6000;
        k.aciklama = QStringLiteral("NAKİT");
        if (TahsilatiYaz(dm, QStringLiteral("1"), k).sonuc != TahsilatSonucu::Yazildi) {
            Olcum::not_("bench_gecmis: a collection was not written");
            std::exit(1);
        }
    }
    const double ms = sure.nsecsElapsed() / 1e6;
    dm.baglantiyiKapat();
    return ms;
}

// The floor of confirming: the voucher and its notes inserted raw, their keys
// taken in one step each, with or without a history row beside each.
double hamOnay(const QString &sablon, const QString &klasor, int adet, bool gecmisli)
{
    const QString yol = kopya(sablon, klasor, false);
    fb::Database db;
    db.attach(baglanti(yol));
    QElapsedTimer t;
    t.start();
    const qint64 fisNo = db.generatorNext(QStringLiteral("GEN_FISLER_ID"));
    const qint64 ilkSenet = db.generatorNext(QStringLiteral("GEN_SENET_ID"), adet) - adet + 1;
    qint64 gecmisNo =
        gecmisli ? db.generatorNext(QStringLiteral("GEN_GECMIS_ID"), adet + 1) - adet : 0;
    std::optional<HamGecmis> gecmis;
    if (gecmisli)
        gecmis.emplace(db);
    fb::Query fis(db);
    fis.prepare(QStringLiteral(
        "insert into FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, "
        "AISLE, BIRIM, ADET) values (:FIS_NO, 1, 'ÖLÇÜM MÜŞTERİSİ', 'F0001', :TARIH, :TUTAR, 0, "
        ":TUTAR2, 'H', 'TL', :ADET)"));
    fis.setParamAt(0, fisNo);
    fis.setParamAt(1, QDate(2026, 12, 1));
    fis.setParamAt(2, adet * 100.0);
    fis.setParamAt(3, adet * 100.0);
    fis.setParamAt(4, adet);
    fis.execute();
    if (gecmis)
        gecmis->yaz(gecmisNo++, QStringLiteral("FISLER"), fisNo, 1, fisNo,
                    eklenenler({{QStringLiteral("CARI_NO"), QStringLiteral("1")},
                                {QStringLiteral("CARI_ADI"), QStringLiteral("ÖLÇÜM MÜŞTERİSİ")},
                                {QStringLiteral("FIS_NUM"), QStringLiteral("F0001")},
                                {QStringLiteral("TARIH"), QStringLiteral("2026-12-01")},
                                {QStringLiteral("ADET"), QString::number(adet)},
                                {QStringLiteral("AISLE"), QStringLiteral("H")},
                                {QStringLiteral("BIRIM"), QStringLiteral("TL")},
                                {QStringLiteral("TUTAR"), QString::number(adet * 100.0, 'f', 2)},
                                {QStringLiteral("ODENEN"), QStringLiteral("0.00")},
                                {QStringLiteral("KALAN"), QString::number(adet * 100.0, 'f', 2)}}));
    fb::Query senet(db);
    senet.prepare(QStringLiteral(
        "insert into SENET (SENET_NO, FIS_NO, CARI_NO, S_NO, TUTAR, TAHSIL, KALAN, DURUM, "
        "KAYIT_TARIHI, VADE_TARIHI, TAKSIT, BIRIM) values (:SENET_NO, :FIS_NO, 1, :S_NO, 100, 0, "
        "100, 1, :KAYIT, :VADE, :TAKSIT, 'TL')"));
    for (int i = 0; i < adet; ++i) {
        const qint64 senetNo = ilkSenet + i;
        const QString sira = QString::number(i + 1);
        const QDate vade = QDate(2027, 1, 1).addDays(7 * i);
        senet.setParamAt(0, senetNo);
        senet.setParamAt(1, fisNo);
        senet.setParamAt(2, sira);
        senet.setParamAt(3, QDate(2026, 12, 1));
        senet.setParamAt(4, vade);
        senet.setParamAt(5, sira);
        senet.execute();
        if (gecmis)
            gecmis->yaz(gecmisNo++, QStringLiteral("SENET"), senetNo, 1, fisNo,
                        eklenenler({{QStringLiteral("S_NO"), sira},
                                    {QStringLiteral("CARI_NO"), QStringLiteral("1")},
                                    {QStringLiteral("TUTAR"), QStringLiteral("100.00")},
                                    {QStringLiteral("KAYIT_TARIHI"), QStringLiteral("2026-12-01")},
                                    {QStringLiteral("VADE_TARIHI"), vade.toString(Qt::ISODate)},
                                    {QStringLiteral("TAKSIT"), sira},
                                    {QStringLiteral("FIS_NO"), QString::number(fisNo)},
                                    {QStringLiteral("BIRIM"), QStringLiteral("TL")},
                                    {QStringLiteral("TAHSIL"), QStringLiteral("0.00")},
                                    {QStringLiteral("KALAN"), QStringLiteral("100.00")},
                                    {QStringLiteral("DURUM"), QStringLiteral("1")}}));
    }
    if (gecmis)
        gecmis->muhurle();
    db.commit();
    const double ms = t.nsecsElapsed() / 1e6;
    db.detach();
    return ms;
}

// The floor of collecting: collections inserted raw one by one, each
// committed, with or without its history row.
double hamTahsilat(const QString &sablon, const QString &klasor, int adet, bool gecmisli)
{
    const QString yol = kopya(sablon, klasor, false);
    {
        TDm dm;
        ac(dm, yol);
        fisYaz(dm, adet);
        dm.baglantiyiKapat();
    }
    fb::Database db;
    db.attach(baglanti(yol));
    QList<qint64> senetler;
    {
        fb::Query q(db);
        q.prepare(QStringLiteral("select SENET_NO, FIS_NO from SENET order by SENET_NO"));
        q.open();
        while (q.next())
            senetler << q.value(0).toLongLong();
        q.close();
    }
    db.commit();
    fb::Query ekle(db);
    ekle.prepare(QStringLiteral(
        "insert into TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, TARIH, MAKBUZ_NO, "
        "GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI) values (:NO, :SENET, 1, 60, :TARIH, "
        "'1', 0, 0, 'H')"));
    std::optional<HamGecmis> gecmis;
    if (gecmisli)
        gecmis.emplace(db);
    QElapsedTimer t;
    t.start();
    for (const qint64 senetNo : senetler) {
        const qint64 no = db.generatorNext(QStringLiteral("GEN_TAHSILAT_ID"));
        ekle.setParamAt(0, no);
        ekle.setParamAt(1, senetNo);
        ekle.setParamAt(2, QDate(2026, 12, 13));
        ekle.execute();
        if (gecmis) {
            gecmis->yaz(
                db.generatorNext(QStringLiteral("GEN_GECMIS_ID")), QStringLiteral("TAHSILAT"), no,
                1, 1,
                eklenenler({{QStringLiteral("SENET_NO"), QString::number(senetNo)},
                            {QStringLiteral("TUTAR"), QStringLiteral("60.00")},
                            {QStringLiteral("TARIH"), QStringLiteral("2026-12-13")},
                            {QStringLiteral("MAKBUZ_NO"), QStringLiteral("1")},
                            {QStringLiteral("FIS_NO"), QStringLiteral("1")},
                            {QStringLiteral("GECIKME_YUZDESI"), QStringLiteral("0.00")},
                            {QStringLiteral("GECIKME"), QStringLiteral("0.00")},
                            {QStringLiteral("GECIKME_UYGULANSINMI"), QStringLiteral("H")}}));
            gecmis->muhurle();
        }
        db.commitRetaining();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    db.commit();
    db.detach();
    return ms;
}

// A database of a million history rows over the last two years: 40,000
// customers, their vouchers, notes and collections, five users.
QString milyonluk(const QString &klasor)
{
    const QString yol = klasor + QStringLiteral("/Gecmis-1000000.Fdb");
    if (QFile::exists(yol))
        return yol;
    const QString gecici = yol + QStringLiteral(".yapiliyor");
    QFile::remove(gecici);
    YeniVeritabaniOlustur(gecici);
    fb::Database db;
    db.attach(baglanti(gecici));
    Olcum::not_("making 1,000,000 history rows (once)\n");
    db.executeImmediate(QStringLiteral(
        "execute block as declare i integer = 0; declare t varchar(31); begin "
        "while (i < 1000000) do begin "
        "t = decode(mod(i, 4), 0, 'CARI', 1, 'FISLER', 2, 'SENET', 'TAHSILAT'); "
        "insert into GECMIS (GECMIS_NO, ZAMAN, TABLO, ANAHTAR, ISLEM, KULLANICI, KOLTUK, "
        "CARI_NO, FIS_NO, DEGISIKLIK) values (gen_id(GEN_GECMIS_ID, 1), "
        "dateadd(-(1000000 - :i) * 63 second to current_timestamp), :t, :i, "
        "decode(mod(:i, 3), 0, 'E', 1, 'D', 'S'), decode(mod(:i, 5), 0, 'NERVIO', 1, 'AHMET', "
        "2, 'AYŞE', 3, 'MEHMET', 'VELİ'), '192.168.1.' || mod(:i, 7), mod(:i, 40000), "
        "mod(:i, 100000), 'TUTAR' || ascii_char(31) || '300.00' || ascii_char(31) || '350.00' "
        "|| ascii_char(30)); i = i + 1; end end"));
    db.commit();
    db.detach();
    QFile::rename(gecici, yol);
    return yol;
}

double hamSecim(fb::Database &db, const GecmisSuzgeci &s)
{
    QElapsedTimer t;
    t.start();
    fb::Query q(db);
    q.prepare(GecmisSorgusu(s, 1000));
    if (q.paramNames().contains(QStringLiteral("CARI")))
        q.setParam(QStringLiteral("CARI"), s.cariNo);
    if (q.paramNames().contains(QStringLiteral("BAS"))) {
        q.setParam(QStringLiteral("BAS"), QDateTime(s.baslangic, QTime(0, 0)));
        q.setParam(QStringLiteral("BIT"), QDateTime(s.bitis.addDays(1), QTime(0, 0)));
    }
    q.open();
    int n = 0;
    while (q.next())
        ++n;
    q.close();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Olcum::Secenekler sec = Olcum::oku(app.arguments(), {100, 1000});
    QDir().mkpath(sec.klasor);
    QTemporaryDir gecici;
    const QString sablon = gecici.path() + QStringLiteral("/sablon.fdb");
    YeniVeritabaniOlustur(sablon);

    for (qint64 n : sec.boyutlar) {
        const auto r = Olcum::karsilastir(
            sec.tur, [&] { return onay(sablon, gecici.path(), int(n), true); },
            [&] { return onay(sablon, gecici.path(), int(n), false); });
        Olcum::yaz(sec, QStringLiteral("history on/off: confirm a plan"), n, r);
    }
    const int tahsilatSayisi = 100;
    const auto t = Olcum::karsilastir(
        sec.tur, [&] { return tahsilat(sablon, gecici.path(), tahsilatSayisi, true); },
        [&] { return tahsilat(sablon, gecici.path(), tahsilatSayisi, false); });
    Olcum::yaz(sec, QStringLiteral("history on/off: collections, one by one"), tahsilatSayisi, t);

    // The floor: what the rows alone cost, written raw.
    for (qint64 n : sec.boyutlar) {
        const auto r = Olcum::karsilastir(
            sec.tur, [&] { return hamOnay(sablon, gecici.path(), int(n), true); },
            [&] { return hamOnay(sablon, gecici.path(), int(n), false); });
        Olcum::yaz(sec, QStringLiteral("history floor: notes raw"), n, r);
    }
    const auto h = Olcum::karsilastir(
        sec.tur, [&] { return hamTahsilat(sablon, gecici.path(), tahsilatSayisi, true); },
        [&] { return hamTahsilat(sablon, gecici.path(), tahsilatSayisi, false); });
    Olcum::yaz(sec, QStringLiteral("history floor: collections raw"), tahsilatSayisi, h);

    // The viewer's first page over a million rows: its default (the last
    // month) and one customer's history.
    const QString buyuk = milyonluk(sec.klasor);
    TDm dm;
    dm.baglan(buyuk);
    GecmisSuzgeci ay;
    ay.baslangic = QDate::currentDate().addMonths(-1);
    ay.bitis = QDate::currentDate();
    GecmisSuzgeci musteri;
    musteri.cariNo = 12345;
    for (const auto &[ad, s] :
         {std::pair{QStringLiteral("history viewer, last month"), ay},
          std::pair{QStringLiteral("history viewer, one customer"), musteri}}) {
        const GecmisSuzgeci suzgec = s;
        const auto r = Olcum::karsilastir(
            sec.tur,
            [&] {
                QElapsedTimer z;
                z.start();
                const QList<GecmisGorunumu> satirlar = GecmisSatirlari(dm, suzgec, 1000);
                return z.nsecsElapsed() / 1e6;
            },
            [&] { return hamSecim(dm.NVDB, suzgec); });
        Olcum::yaz(sec, ad, 1000000, r);
    }
    dm.baglantiyiKapat();
    return 0;
}
