// A lump payment ("Toplu Tahsilat") saved: the split proposed over the customer's open notes
// and every collection written as one unit by TopluTahsilatiYaz (locks, notes read again, one
// receipt number, the totals kept by the database, the history sealed), against the floor:
// the same collections inserted raw through the Firebird layer into a second database whose
// triggers are off, with the notes', vouchers' and customer's totals and the receipt counter
// written by hand and the history rows the database keeps for the collections written sealed,
// one transaction. Payments over 10, 120 and 1,200 notes, each overdue, each with its penalty.
//
//   bench_toplutahsilat [--tsv] [--tur N] [notes ...]
//   (makes its two databases from the schema in a temporary folder)
#include "dm.h"
#include "fb.h"
#include "gecmis.h"
#include "hamgecmis.h"
#include "musterisenetleri.h"
#include "olcum.h"
#include "para.h"
#include "paths.h"
#include "senetyazici.h"
#include "toplutahsilatyazimi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The payment is dated n + 30 days after this first due date. With 10 notes that is 2024-02-10,
// and with 1,200 notes it is 2027-05-15.
const QDate kIlkVade(2024, 1, 1);
// The one customer whose notes, collections and balance both databases write. It is the CARI_NO of
// the customer update and the customer passed to each history row.
constexpr int kCari = 1;

// Reads the first column of the first row. It is used only with COUNT(*) selects, which always
// return exactly one row.
qint64 sayi(fb::Database &db, const QString &sql)
{
    fb::Query q(db);
    q.prepare(sql);
    q.open();
    q.next();
    return q.value(0).toLongLong();
}

// Switches off every table trigger of the floor database so that no totals or history are kept for
// it. Database-level triggers (no relation) and system triggers are left alone.
void tetikleyicileriKapat(fb::Database &db)
{
    QStringList adlar;
    {
        // The select lives in its own block so that its cursor is closed before the names are
        // altered.
        fb::Query q(db);
        q.prepare(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE "
                                 "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$RELATION_NAME IS NOT "
                                 "NULL"));
        q.open();
        while (q.next())
            adlar << q.value(0).toString();
    }
    db.commitRetaining();
    for (const QString &ad : adlar) {
        // The stored name is quoted so that it is matched exactly as it is kept. Each ALTER is
        // committed at once, and the transaction is kept open for the next one.
        db.executeImmediate(QStringLiteral("ALTER TRIGGER \"%1\" INACTIVE").arg(ad));
        db.commitRetaining();
    }
}

// Builds the save's input for paying the whole open amount in TL on the given day, with penalties
// applied. The proposal therefore pays every note in full.
TopluTahsilatGirdisi girdi(const QVector<AcikSenet> &senetler, const QDate &tarih)
{
    TopluTahsilatGirdisi g;
    g.senetler = senetler;
    g.birim = QStringLiteral("TL");
    g.tarih = tarih;
    g.cezaUygulansin = true;
    g.tutar = TopluTahsilatOner(g, {}).acikToplam; // everything open, penalties too
    return g;
}

// The floor: the rows the lump payment leaves, written one statement each.
void hamYaz(fb::Database &db, const TopluTahsilatOnerisi &o, const QDate &tarih)
{
    // Prepared once and executed per note. The description 'TOPLU' and receipt '5' are the same
    // literals the timed save is given. The penalty percentage is a fixed 3.
    fb::Query tahsilat(db);
    tahsilat.prepare(QStringLiteral(
        "INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, TARIH, ACIKLAMA, MAKBUZ_NO, FIS_NO, "
        "GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI, TOPLU_NO) VALUES (:NO, :SENET_NO, "
        ":TUTAR, :TARIH, 'TOPLU', '5', :FIS_NO, 3, :GECIKME, 'E', :TOPLU_NO)"));
    fb::Query senet(db);
    senet.prepare(QStringLiteral("UPDATE SENET SET TAHSIL = :TAHSIL, KALAN = :KALAN, DURUM = "
                                 ":DURUM WHERE SENET_NO = :SENET_NO"));
    // Only the rows that receive money are written, one collection, one note update and one
    // history row each.
    const QVector<TopluSatir> satirlar = o.odenenler();
    // One lump-payment number is shared by every collection of this payment.
    const qint64 toplu = db.generatorNext(QStringLiteral("GEN_TOPLU_TAHSILAT_ID"));
    // The code takes the returned value as the last of a reserved block of size numbers and works
    // back to the first. For 10 rows and a returned 110, the numbers run 101 to 110.
    qint64 no = db.generatorNext(QStringLiteral("GEN_TAHSILAT_ID"), int(satirlar.size())) -
                satirlar.size() + 1;
    qint64 gecmisNo = db.generatorNext(QStringLiteral("GEN_GECMIS_ID"), int(satirlar.size())) -
                      satirlar.size() + 1;
    HamGecmis gecmis(db);
    const auto para = [](qint64 k) { return QString::number(kurusToDouble(k), 'f', 2); };
    // Keyed by voucher number. operator[] starts a new voucher at zero for both sums.
    QHash<qint64, std::pair<qint64, qint64>> fisler; // collected, remaining
    qint64 toplamTahsil = 0;
    for (const TopluSatir &r : satirlar) {
        tahsilat.setParam(QStringLiteral("NO"), no);
        tahsilat.setParam(QStringLiteral("SENET_NO"), r.senet.senetNo);
        tahsilat.setParam(QStringLiteral("TUTAR"), kurusToDouble(r.odenen));
        tahsilat.setParam(QStringLiteral("TARIH"), tarih);
        tahsilat.setParam(QStringLiteral("FIS_NO"), r.senet.fisNo);
        tahsilat.setParam(QStringLiteral("GECIKME"), kurusToDouble(r.cezaPayi));
        tahsilat.setParam(QStringLiteral("TOPLU_NO"), toplu);
        tahsilat.execute();
        // Only the principal part is added to the note's collected total. The penalty part goes to
        // the collection row alone.
        senet.setParam(QStringLiteral("TAHSIL"), kurusToDouble(r.senet.tahsil + r.anaPara));
        senet.setParam(QStringLiteral("KALAN"), kurusToDouble(r.kalanSonra));
        // The note stays open (1) while anything remains after this payment.
        senet.setParam(QStringLiteral("DURUM"), r.kalanSonra > 0 ? 1 : 0);
        senet.setParam(QStringLiteral("SENET_NO"), r.senet.senetNo);
        senet.execute();
        gecmis.yaz(gecmisNo++, QStringLiteral("TAHSILAT"), no, kCari, r.senet.fisNo,
                   eklenenler({{QStringLiteral("SENET_NO"), QString::number(r.senet.senetNo)},
                               {QStringLiteral("TUTAR"), para(r.odenen)},
                               {QStringLiteral("TARIH"), tarih.toString(Qt::ISODate)},
                               {QStringLiteral("ACIKLAMA"), QStringLiteral("TOPLU")},
                               {QStringLiteral("MAKBUZ_NO"), QStringLiteral("5")},
                               {QStringLiteral("FIS_NO"), QString::number(r.senet.fisNo)},
                               {QStringLiteral("GECIKME_YUZDESI"), QStringLiteral("3.00")},
                               {QStringLiteral("GECIKME"), para(r.cezaPayi)},
                               {QStringLiteral("GECIKME_UYGULANSINMI"), QStringLiteral("E")},
                               {QStringLiteral("TOPLU_NO"), QString::number(toplu)}}));
        ++no;
        auto &f = fisler[r.senet.fisNo];
        // Both the voucher's paid total and its remaining total move by the principal alone, as
        // the note did.
        f.first += r.anaPara;
        f.second += r.anaPara;
        toplamTahsil += r.anaPara;
    }
    // Sealed once, after every collection's history row has been written.
    gecmis.muhurle();
    fb::Query fis(db);
    fis.prepare(QStringLiteral("UPDATE FISLER SET ODENEN = ODENEN + :T, KALAN = KALAN - :T2 WHERE "
                               "FIS_NO = :FIS_NO"));
    for (auto i = fisler.cbegin(); i != fisler.cend(); ++i) {
        fis.setParam(QStringLiteral("T"), kurusToDouble(i->first));
        fis.setParam(QStringLiteral("T2"), kurusToDouble(i->second));
        fis.setParam(QStringLiteral("FIS_NO"), i.key());
        fis.execute();
    }
    fb::Query cari(db);
    // The CASE subtracts the total again because SET expressions read the balance from before this
    // update. The same amount is bound three times, once for each named parameter.
    cari.prepare(QStringLiteral("UPDATE CARI SET ALACAK = ALACAK + :T, BAKIYE = BAKIYE - :T2, "
                                "DURUM = CASE WHEN BAKIYE - :T3 > 0 THEN 1 ELSE 0 END WHERE "
                                "CARI_NO = :CARI_NO"));
    cari.setParam(QStringLiteral("T"), kurusToDouble(toplamTahsil));
    cari.setParam(QStringLiteral("T2"), kurusToDouble(toplamTahsil));
    cari.setParam(QStringLiteral("T3"), kurusToDouble(toplamTahsil));
    cari.setParam(QStringLiteral("CARI_NO"), kCari);
    cari.execute();
    fb::Query sayac(db);
    // One receipt number is used for the whole payment, so the counter rises by one, not once per
    // note.
    sayac.prepare(QStringLiteral("UPDATE USERS SET MAKBUZ_NO = MAKBUZ_NO + 1 WHERE USER_ID = 1"));
    sayac.execute();
    // Nothing is committed before this point, so the floor's writes land as one transaction, as
    // the save's do.
    db.commitRetaining();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The default sizes are 10, 120 and 1,200 notes.
    const Olcum::Secenekler sec = Olcum::oku(app.arguments(), {10, 120, 1200});

    QTemporaryDir klasor;
    const QString yol = klasor.path() + u'/';
    QDir(yol).mkpath(QStringLiteral("NVData"));
    QDir(yol).mkpath(QStringLiteral("IniFile"));
    const QString vt = yol + QStringLiteral("NVData/Kelvasa.Fdb");
    const QString tabanVt = yol + QStringLiteral("Taban.Fdb");
    // Both databases are built from the schema by the script. Any failure ends the run with 1.
    for (const QString &v : {vt, tabanVt})
        if (QProcess::execute(QStringLiteral(KELVASA_SOURCE_DIR "/scripts/create-db"), {v}) != 0)
            return 1;
    setProgramKlasoru(yol);

    TDm dm;
    Dm = &dm;
    dm.baglan(vt);
    // The save at the timed call is made for the same user "1".
    dm.girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK"));

    fb::Database taban;
    {
        fb::ConnectParams p;
        p.database = tabanVt;
        p.password = QStringLiteral("kolavepin");
        p.charset = QStringLiteral("WIN1254");
        taban.attach(p);
        // Only the floor database loses its triggers. The save's database keeps them and the
        // totals they maintain.
        tetikleyicileriKapat(taban);
    }
    const QString tahsilatSayisi = QStringLiteral("SELECT COUNT(*) FROM TAHSILAT");
    const QString gecmisSayisi = QStringLiteral("SELECT COUNT(*) FROM GECMIS");

    for (const qint64 n : sec.boyutlar) {
        // Later notes need a later day. With the date tied to n, a larger payment is never dated
        // before its last due dates.
        const QDate tarih = kIlkVade.addDays(n + 30);
        int hata = 0;
        // Each side's history rows of its last round: the floor writes the same as the save.
        qint64 bizimGecmis = -1, hamGecmis = -2;
        const auto bizim = [&] {
            // Each round rewrites the customer and the notes before the clock starts. The
            // collection count check compares the whole table to n, so no earlier round's
            // collections may be left.
            MusteriyiYenidenYaz(dm.NVDB, kCari, false);
            const YazilanSenetler y = SenetleriYaz(dm.NVDB, kCari, int(n), kIlkVade, false);
            // Each round starts with the history sealed: the set-up's rows are not the
            // payment's to seal.
            GecmisiMuhurle(dm.NVDB);
            const QVector<AcikSenet> acik = AcikSenetleriOku(dm, kCari);
            // The split is worked out before the clock starts, as the floor's is.
            const TopluTahsilatOnerisi o = TopluTahsilatOner(girdi(acik, tarih), {});
            TopluTahsilatKaydi k;
            k.cariNo = kCari;
            k.tarih = tarih;
            k.aciklama = QStringLiteral("TOPLU");
            k.cezaUygulansin = true;
            k.onerilenMakbuz = k.girilenMakbuz = QStringLiteral("5");
            k.satirlar = o.satirlar;
            // The history rows counted before the save are subtracted afterwards, leaving only the
            // rows this payment wrote.
            const qint64 gecmis = sayi(dm.NVDB, gecmisSayisi);
            QElapsedTimer t;
            t.start();
            const TopluTahsilatYazimi yazim = TopluTahsilatiYaz(dm, QStringLiteral("1"), k);
            const double ms = t.nsecsElapsed() / 1e6;
            // A round counts as failed if the split could not be made, if the save did not write,
            // or if the table does not hold exactly n collections.
            if (!o.basarili() || yazim.sonuc != TopluTahsilatSonucu::Yazildi ||
                sayi(dm.NVDB, tahsilatSayisi) != n)
                ++hata;
            bizimGecmis = sayi(dm.NVDB, gecmisSayisi) - gecmis;
            return ms;
        };
        const auto ham = [&] {
            // The floor proposes its split from the notes the writer returned rather than reading
            // them back, so the database read stays out of its set-up as well as its timing.
            MusteriyiYenidenYaz(taban, kCari, true);
            const YazilanSenetler y = SenetleriYaz(taban, kCari, int(n), kIlkVade, true);
            const TopluTahsilatOnerisi o = TopluTahsilatOner(girdi(y.senetler, tarih), {});
            const qint64 gecmis = sayi(taban, gecmisSayisi);
            QElapsedTimer t;
            t.start();
            hamYaz(taban, o, tarih);
            const double ms = t.nsecsElapsed() / 1e6;
            if (sayi(taban, tahsilatSayisi) != n)
                ++hata;
            hamGecmis = sayi(taban, gecmisSayisi) - gecmis;
            return ms;
        };
        // Each side's last round leaves its history count in the variables checked below.
        const Olcum::Sonuc r = Olcum::karsilastir(sec.tur, bizim, ham);
        if (hata) {
            Olcum::not_("bench_toplutahsilat: %d rounds did not write %lld collections", hata, n);
            return 1;
        }
        // Both sides must leave as many history rows, so the floor does the same work as the save.
        if (bizimGecmis != hamGecmis) {
            Olcum::not_("bench_toplutahsilat: the save wrote %lld history rows, the floor %lld",
                        bizimGecmis, hamGecmis);
            return 1;
        }
        Olcum::yaz(sec, QStringLiteral("bench_toplutahsilat"), n, r);
    }
    // The floor's retained transaction is committed before it is detached.
    taban.commit();
    taban.detach();
    Dm = nullptr;
    dm.baglantiyiKapat();
    return 0;
}
