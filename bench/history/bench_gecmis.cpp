// What the record history costs. The same work with the history on (ours)
// and with its triggers made inactive (baseline), each on a fresh copy of a
// new database:
//   - confirming a plan: one voucher and N notes posted through the shared
//     datasets as one unit, committed (the history rows sealed after it);
//   - collecting: N collections posted one by one, each committed and sealed;
// and the viewer's first page over a database of 1,000,000 history rows (made
// once in the benchmark folder and reused) against the raw select of the
// same rows without reading them as text.
//
//   bench_gecmis [--tsv] [--tur N] [--klasor DIR] [notes ...]   (default 100 1000)
#include "dm.h"
#include "fb.h"
#include "gecmis.h"
#include "kayitgecmisi.h"
#include "olcum.h"
#include "yenivt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QStringList kTablolar{"CARI", "FISLER",    "SENET", "TAHSILAT", "USERS",
                            "AYAR", "PARABIRIM", "FIRMA", "SENETAYAR"};

fb::ConnectParams baglanti(const QString &yol)
{
    fb::ConnectParams p;
    p.database = yol;
    p.user = QStringLiteral("SYSDBA");
    p.password = QStringLiteral("kolavepin");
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

void fisYaz(TDm &dm, int adet)
{
    TDm::IslemBirimi birim(dm);
    Dataset *f = dm.FisTB;
    f->append();
    f->setValue("CARI_NO", 1);
    f->setValue("CARI_ADI", QStringLiteral("ÖLÇÜM MÜŞTERİSİ"));
    f->setValue("FIS_NUM", QStringLiteral("F0001"));
    f->setValue("TARIH", QDate(2026, 12, 1));
    f->setValue("TUTAR", adet * 100.0);
    f->setValue("ODENEN", 0.0);
    f->setValue("KALAN", adet * 100.0);
    f->setValue("AISLE", QStringLiteral("H"));
    f->setValue("BIRIM", QStringLiteral("TL"));
    f->setValue("ADET", adet);
    f->post();
    const QVariant fisNo = f->value("FIS_NO");
    Dataset *s = dm.SenetTB;
    for (int i = 0; i < adet; ++i) {
        s->append();
        s->setValue("FIS_NO", fisNo);
        s->setValue("CARI_NO", 1);
        s->setValue("S_NO", QString::number(i + 1));
        s->setValue("TUTAR", 100.0);
        s->setValue("TAHSIL", 0.0);
        s->setValue("KALAN", 100.0);
        s->setValue("DURUM", 1);
        s->setValue("KAYIT_TARIHI", QDate(2026, 12, 1));
        s->setValue("VADE_TARIHI", QDate(2027, 1, 1).addDays(7 * i));
        s->setValue("TAKSIT", QString::number(i + 1));
        s->setValue("BIRIM", QStringLiteral("TL"));
        s->post();
    }
    birim.commit();
}

double onay(const QString &sablon, const QString &klasor, int adet, bool acik)
{
    const QString yol = kopya(sablon, klasor, acik);
    TDm dm;
    dm.baglan(yol);
    GecmisKullanicisiniBildir(dm.NVDB, QStringLiteral("NERVIO"));
    dm.FisTB->open();
    dm.SenetTB->open();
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
    dm.baglan(yol);
    GecmisKullanicisiniBildir(dm.NVDB, QStringLiteral("NERVIO"));
    dm.FisTB->open();
    dm.SenetTB->open();
    fisYaz(dm, adet);
    QList<QVariant> senetler;
    for (dm.SenetTB->first(); !dm.SenetTB->eof(); dm.SenetTB->next())
        senetler << dm.SenetTB->value("SENET_NO");
    Dataset *t = dm.TahsilTB;
    t->open();
    QElapsedTimer sure;
    sure.start();
    for (const QVariant &no : senetler) {
        t->append();
        t->setValue("SENET_NO", no);
        t->setValue("FIS_NO", dm.FisTB->value("FIS_NO"));
        t->setValue("TUTAR", 60.0);
        t->setValue("TARIH", QDate(2026, 12, 13));
        t->setValue("MAKBUZ_NO", QStringLiteral("1"));
        t->setValue("GECIKME_YUZDESI", 0);
        t->setValue("GECIKME", 0.0);
        t->setValue("GECIKME_UYGULANSINMI", QStringLiteral("H"));
        t->post();
        dm.CariTBAfterPost(t);
    }
    const double ms = sure.nsecsElapsed() / 1e6;
    dm.baglantiyiKapat();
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
