// A restructuring ("Senet Yapılandırma") saved: the new plan computed over the customer's open
// notes with their penalties to date, and YapilandirmayiYaz writing the new voucher with its
// twelve notes and closing the old notes onto it as one unit (locks, notes read again, the
// voucher number from the user's counter, the totals kept by the database, the history
// sealed), against the floor: the same rows written raw through the Firebird layer into a
// second database whose triggers are off, with the old notes', their vouchers' and the
// customer's totals and the counter written by hand and the history rows the database keeps
// (the new voucher and its notes, each old note's change) written sealed, one transaction.
// Restructurings of 10, 120 and 1,200 notes.
//
//   bench_yapilandirma [--tsv] [--tur N] [notes ...]
//   (makes its two databases from the schema in a temporary folder)
#include "dm.h"
#include "fb.h"
#include "gecmis.h"
#include "hamgecmis.h"
#include "musterisenetleri.h"
#include "numaralama.h"
#include "olcum.h"
#include "para.h"
#include "paths.h"
#include "senetyazici.h"
#include "yapilandirma.h"
#include "yapilandirmayazimi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The notes SenetleriYaz writes start from this due date. The restructuring date in main is this
// date plus n + 30 days; for example, n = 120 gives 2024-05-30.
const QDate kIlkVade(2024, 1, 1);
// The customer whose notes both sides write and then restructure.
constexpr int kCari = 1;

// Returns the first column of the first row. It is used only with COUNT(*) queries.
qint64 sayi(fb::Database &db, const QString &sql)
{
    fb::Query q(db);
    q.prepare(sql);
    q.open();
    q.next();
    return q.value(0).toLongLong();
}

// The same switch-off as on the floor database: every non-system trigger bound to a table is made
// inactive, one commit each.
void tetikleyicileriKapat(fb::Database &db)
{
    QStringList adlar;
    {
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
        db.executeImmediate(QStringLiteral("ALTER TRIGGER \"%1\" INACTIVE").arg(ad));
        db.commitRetaining();
    }
}

// Every open note into twelve monthly instalments from a month after |tarih|, the penalty
// to date added.
YapilandirmaGirdisi girdi(const QVector<AcikSenet> &senetler, const QDate &tarih,
                          const QString &fisNumarasi)
{
    YapilandirmaGirdisi g;
    g.senetler = senetler;
    g.cezaEklensin = true;
    // Dates are passed as dd.MM.yyyy text. The down payment falls on the voucher date and the
    // first instalment a month later; for example, 30.05.2024 starts on 30.06.2024.
    g.fis.fisTarihi = tarih.toString(QStringLiteral("dd.MM.yyyy"));
    g.fis.fisNumarasi = fisNumarasi;
    g.fis.paraBirimi = QStringLiteral("TL");
    g.fis.pesinatTarihi = g.fis.fisTarihi;
    g.fis.baslamaTarihi = tarih.addMonths(1).toString(QStringLiteral("dd.MM.yyyy"));
    // hamYaz writes ADET 12 and GEC_YUZDESI 3 as literals, so these two values must stay equal to
    // those.
    g.fis.taksitSayisi = 12;
    g.fis.gecYuzdesi = 3;
    g.fis.aciklama = QStringLiteral("YAPILANDIRMA");
    return g;
}

// The floor: the rows the restructuring leaves, written one statement each.
void hamYaz(fb::Database &db, const YapilandirmaOnerisi &o, const QDate &tarih)
{
    const auto para = [](qint64 k) { return QString::number(kurusToDouble(k), 'f', 2); };
    const auto gun = [](const QDate &d) { return d.toString(Qt::ISODate); };
    // The floor's voucher number is "F" followed by the generated key. Only the counts are
    // compared against the save, never this text.
    const QVariant fisNo = db.generatorNext(QStringLiteral("GEN_FISLER_ID"));
    const QString fisNum = QStringLiteral("F%1").arg(fisNo.toLongLong());
    // ODENEN and KALAN come from the plan's totals. TUTAR is the proposal's overall total.
    const PlanToplamlari t = planToplamlari(o.plan);
    // Reserves one history key for the voucher, one per new note and one per closed note, ending
    // at the returned value. Example: 12 plan rows, 120 old notes and a returned value of 1000
    // give 868 to 1000, which is 133 keys.
    qint64 gecmisNo = db.generatorNext(QStringLiteral("GEN_GECMIS_ID"),
                                       int(o.plan.size() + o.senetler.size()) + 1) -
                      (o.plan.size() + o.senetler.size());
    HamGecmis gecmis(db);

    fb::Query fis(db);
    fis.prepare(QStringLiteral(
        "INSERT INTO FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, "
        "ACIKLAMA, BASLAMA_TARIHI, BITIS_TARIHI, ADET, KEFIL, AISLE, BIRIM) VALUES (:FIS_NO, "
        ":CARI_NO, 'ÖLÇÜM', :FIS_NUM, :TARIH, :TUTAR, :ODENEN, :KALAN, 'YAPILANDIRMA', "
        ":BASLAMA, :BITIS, 12, '', 'H', 'TL')"));
    fis.setParam(QStringLiteral("FIS_NO"), fisNo);
    fis.setParam(QStringLiteral("CARI_NO"), kCari);
    fis.setParam(QStringLiteral("FIS_NUM"), fisNum);
    fis.setParam(QStringLiteral("TARIH"), tarih);
    fis.setParam(QStringLiteral("TUTAR"), kurusToDouble(o.toplam));
    fis.setParam(QStringLiteral("ODENEN"), kurusToDouble(t.odenen));
    fis.setParam(QStringLiteral("KALAN"), kurusToDouble(t.kalan));
    // The start and end dates are the due dates of the plan's first and last rows.
    fis.setParam(QStringLiteral("BASLAMA"), o.plan.first().vade);
    fis.setParam(QStringLiteral("BITIS"), o.plan.last().vade);
    fis.execute();
    gecmis.yaz(gecmisNo++, QStringLiteral("FISLER"), fisNo, kCari, fisNo,
               eklenenler({{QStringLiteral("CARI_NO"), QString::number(kCari)},
                           {QStringLiteral("CARI_ADI"), QStringLiteral("ÖLÇÜM")},
                           {QStringLiteral("FIS_NUM"), fisNum},
                           {QStringLiteral("TARIH"), gun(tarih)},
                           {QStringLiteral("ACIKLAMA"), QStringLiteral("YAPILANDIRMA")},
                           {QStringLiteral("BASLAMA_TARIHI"), gun(o.plan.first().vade)},
                           {QStringLiteral("BITIS_TARIHI"), gun(o.plan.last().vade)},
                           {QStringLiteral("ADET"), QStringLiteral("12")},
                           {QStringLiteral("AISLE"), QStringLiteral("H")},
                           {QStringLiteral("BIRIM"), QStringLiteral("TL")},
                           {QStringLiteral("TUTAR"), para(o.toplam)},
                           {QStringLiteral("ODENEN"), para(t.odenen)},
                           {QStringLiteral("KALAN"), para(t.kalan)}}));

    fb::Query senet(db);
    senet.prepare(QStringLiteral(
        "INSERT INTO SENET (SENET_NO, S_NO, ACIKLAMA, CARI_NO, TUTAR, KAYIT_TARIHI, VADE_TARIHI, "
        "TAKSIT, TAHSIL, KALAN, DURUM, CARI_ADI, FIS_NO, GEC_YUZDESI, BIRIM, YAPILANDIRILAN) "
        "VALUES (:SENET_NO, :S_NO, 'YAPILANDIRMA', :CARI_NO, :TUTAR, :KAYIT, :VADE, :TAKSIT, 0, "
        ":KALAN, 1, 'ÖLÇÜM', :FIS_NO, 3, 'TL', 0)"));
    for (const PlanSatiri &s : o.plan) {
        // Each new note takes its key from its own generator call, in plan order.
        const QVariant no = db.generatorNext(QStringLiteral("GEN_SENET_ID"));
        senet.setParam(QStringLiteral("SENET_NO"), no);
        senet.setParam(QStringLiteral("S_NO"), s.senetNo);
        senet.setParam(QStringLiteral("CARI_NO"), kCari);
        senet.setParam(QStringLiteral("TUTAR"), kurusToDouble(s.tutar));
        senet.setParam(QStringLiteral("KAYIT"), tarih);
        senet.setParam(QStringLiteral("VADE"), s.vade);
        senet.setParam(QStringLiteral("TAKSIT"), s.taksit);
        senet.setParam(QStringLiteral("KALAN"), kurusToDouble(s.kalan));
        senet.setParam(QStringLiteral("FIS_NO"), fisNo);
        senet.execute();
        gecmis.yaz(gecmisNo++, QStringLiteral("SENET"), no, kCari, fisNo,
                   eklenenler({{QStringLiteral("S_NO"), s.senetNo},
                               {QStringLiteral("ACIKLAMA"), QStringLiteral("YAPILANDIRMA")},
                               {QStringLiteral("CARI_NO"), QString::number(kCari)},
                               {QStringLiteral("TUTAR"), para(s.tutar)},
                               {QStringLiteral("KAYIT_TARIHI"), gun(tarih)},
                               {QStringLiteral("VADE_TARIHI"), gun(s.vade)},
                               {QStringLiteral("TAKSIT"), s.taksit},
                               {QStringLiteral("CARI_ADI"), QStringLiteral("ÖLÇÜM")},
                               {QStringLiteral("FIS_NO"), fisNo.toString()},
                               {QStringLiteral("GEC_YUZDESI"), QStringLiteral("3.00")},
                               {QStringLiteral("BIRIM"), QStringLiteral("TL")},
                               {QStringLiteral("TAHSIL"), QStringLiteral("0.00")},
                               {QStringLiteral("KALAN"), para(s.kalan)},
                               {QStringLiteral("DURUM"), QStringLiteral("1")},
                               {QStringLiteral("YAPILANDIRILAN"), QStringLiteral("0.00")}}));
    }

    // Each old note points to the new voucher, its remaining amount moves into YAPILANDIRILAN,
    // KALAN becomes 0 and DURUM becomes 2. main's check counts DURUM = 2 rows and expects exactly
    // n.
    fb::Query eski(db);
    eski.prepare(QStringLiteral("UPDATE SENET SET YAPILANDIRMA_FIS_NO = :FIS_NO, KALAN = 0, "
                                "DURUM = 2, YAPILANDIRILAN = :Y WHERE SENET_NO = :SENET_NO"));
    // Amounts are summed per old voucher so that each voucher gets a single update. Example: notes
    // of 300 and 200 on voucher 7 give fisler[7] = 500.
    QHash<qint64, qint64> fisler;
    for (const YapilandirilanSenet &y : o.senetler) {
        eski.setParam(QStringLiteral("FIS_NO"), fisNo);
        eski.setParam(QStringLiteral("Y"), kurusToDouble(y.senet.kalan));
        eski.setParam(QStringLiteral("SENET_NO"), y.senet.senetNo);
        eski.execute();
        // The history row records the change under the old note's key and its own voucher. The old
        // values written are those of an open note: no restructuring voucher, DURUM 1 and nothing
        // yet restructured.
        gecmis.yaz(
            gecmisNo++, QStringLiteral("SENET"), y.senet.senetNo, kCari, y.senet.fisNo,
            degisenler(
                {{QStringLiteral("YAPILANDIRMA_FIS_NO"), QString(), fisNo.toString()},
                 {QStringLiteral("KALAN"), para(y.senet.kalan), QStringLiteral("0.00")},
                 {QStringLiteral("DURUM"), QStringLiteral("1"), QStringLiteral("2")},
                 {QStringLiteral("YAPILANDIRILAN"), QStringLiteral("0.00"), para(y.senet.kalan)}}),
            QStringLiteral("D"));
        fisler[y.senet.fisNo] += y.senet.kalan;
    }
    // Sealing comes after the last history row. The voucher, customer and counter updates below
    // add no history rows.
    gecmis.muhurle();
    fb::Query eskiFis(db);
    // The same amount is bound under two names: KALAN goes down by it and YAPILANDIRILAN goes up
    // by it.
    eskiFis.prepare(QStringLiteral("UPDATE FISLER SET KALAN = KALAN - :Y, YAPILANDIRILAN = "
                                   "COALESCE(YAPILANDIRILAN, 0) + :Y2 WHERE FIS_NO = :FIS_NO"));
    for (auto i = fisler.cbegin(); i != fisler.cend(); ++i) {
        eskiFis.setParam(QStringLiteral("Y"), kurusToDouble(i.value()));
        eskiFis.setParam(QStringLiteral("Y2"), kurusToDouble(i.value()));
        eskiFis.setParam(QStringLiteral("FIS_NO"), i.key());
        eskiFis.execute();
    }
    fb::Query cari(db);
    // Only the penalty is added to BORC and BAKIYE. The old notes' remaining amount is not added
    // again here.
    cari.prepare(QStringLiteral("UPDATE CARI SET BORC = BORC + :C, BAKIYE = BAKIYE + :C2, DURUM "
                                "= 1 WHERE CARI_NO = :CARI_NO"));
    cari.setParam(QStringLiteral("C"), kurusToDouble(o.ceza));
    cari.setParam(QStringLiteral("C2"), kurusToDouble(o.ceza));
    cari.setParam(QStringLiteral("CARI_NO"), kCari);
    cari.execute();
    fb::Query sayac(db);
    // The counter moves by one per restructuring for USER_ID 1, the user main logs in.
    sayac.prepare(
        QStringLiteral("UPDATE USERS SET HAZIR_FIS_NO = HAZIR_FIS_NO + 1 WHERE USER_ID = 1"));
    sayac.execute();
    db.commitRetaining();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // These sizes are used when none are given on the command line.
    const Olcum::Secenekler sec = Olcum::oku(app.arguments(), {10, 120, 1200});

    QTemporaryDir klasor;
    const QString yol = klasor.path() + u'/';
    QDir(yol).mkpath(QStringLiteral("NVData"));
    QDir(yol).mkpath(QStringLiteral("IniFile"));
    const QString vt = yol + QStringLiteral("NVData/Kelvasa.Fdb");
    const QString tabanVt = yol + QStringLiteral("Taban.Fdb");
    for (const QString &v : {vt, tabanVt})
        if (QProcess::execute(QStringLiteral(KELVASA_SOURCE_DIR "/scripts/create-db"), {v}) != 0)
            return 1;
    setProgramKlasoru(yol);

    TDm dm;
    Dm = &dm;
    dm.baglan(vt);
    // Logs in as user "1", the USER_ID that the floor's counter update targets.
    dm.girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK"));

    fb::Database taban;
    {
        fb::ConnectParams p;
        p.database = tabanVt;
        p.password = QStringLiteral("kolavepin");
        p.charset = QStringLiteral("WIN1254");
        taban.attach(p);
        // Only the triggers are set here. The customer and its notes are written again in each
        // round.
        tetikleyicileriKapat(taban);
    }
    // kapali counts closed notes and must equal n after a save. gecmisSayisi gives the history row
    // counts compared between the two sides.
    const QString kapali = QStringLiteral("SELECT COUNT(*) FROM SENET WHERE DURUM = 2");
    const QString gecmisSayisi = QStringLiteral("SELECT COUNT(*) FROM GECMIS");

    for (const qint64 n : sec.boyutlar) {
        const QDate tarih = kIlkVade.addDays(n + 30);
        int hata = 0;
        // Each side's history rows of its last round: the floor writes the same as the save.
        qint64 bizimGecmis = -1, hamGecmis = -2;
        const auto bizim = [&] {
            // The customer and n notes are rewritten and their history sealed before the count is
            // taken, so the round's history difference covers only the save.
            MusteriyiYenidenYaz(dm.NVDB, kCari, false);
            SenetleriYaz(dm.NVDB, kCari, int(n), kIlkVade, false);
            GecmisiMuhurle(dm.NVDB);
            const QVector<AcikSenet> acik = AcikSenetleriOku(dm, kCari);
            const QString numara = MakeVoucherNumber(dm, QStringLiteral("1"));
            dm.FisTB->close();
            // The plan is worked out before the clock starts, as the floor's is.
            const YapilandirmaGirdisi g = girdi(acik, tarih, numara);
            const YapilandirmaOnerisi o = YapilandirmaHesapla(g, {});
            YapilandirmaKaydi k;
            k.cariNo = kCari;
            k.cariAdi = QStringLiteral("ÖLÇÜM");
            k.senetler = acik;
            k.ceza = o.ceza;
            k.fis = YapilandirmaFisGirdisi(g, o);
            k.plan = o.plan;
            // The history count is taken before the clock starts and taken again after the save.
            const qint64 gecmis = sayi(dm.NVDB, gecmisSayisi);
            QElapsedTimer t;
            t.start();
            const YapilandirmaYazimi y = YapilandirmayiYaz(dm, QStringLiteral("1"), k);
            const double ms = t.nsecsElapsed() / 1e6;
            // A round fails if the plan was not computed successfully, if the save did not report
            // Yazildi, or if the closed notes do not number n.
            if (!o.basarili() || y.sonuc != YapilandirmaSonucu::Yazildi ||
                sayi(dm.NVDB, kapali) != n)
                ++hata;
            bizimGecmis = sayi(dm.NVDB, gecmisSayisi) - gecmis;
            return ms;
        };
        const auto ham = [&] {
            // The floor rewrites the same customer and n notes, and computes its plan from the
            // notes it wrote, all before its clock starts.
            MusteriyiYenidenYaz(taban, kCari, true);
            const YazilanSenetler y = SenetleriYaz(taban, kCari, int(n), kIlkVade, true);
            const YapilandirmaOnerisi o =
                YapilandirmaHesapla(girdi(y.senetler, tarih, QStringLiteral("F1")), {});
            const qint64 gecmis = sayi(taban, gecmisSayisi);
            QElapsedTimer t;
            t.start();
            hamYaz(taban, o, tarih);
            const double ms = t.nsecsElapsed() / 1e6;
            if (sayi(taban, kapali) != n)
                ++hata;
            hamGecmis = sayi(taban, gecmisSayisi) - gecmis;
            return ms;
        };
        const Olcum::Sonuc r = Olcum::karsilastir(sec.tur, bizim, ham);
        if (hata) {
            Olcum::not_("bench_yapilandirma: %d rounds did not close %lld notes", hata, n);
            return 1;
        }
        // Both sides must write the same number of history rows, so the floor cannot be faster by
        // skipping history rows.
        if (bizimGecmis != hamGecmis) {
            Olcum::not_("bench_yapilandirma: the save wrote %lld history rows, the floor %lld",
                        bizimGecmis, hamGecmis);
            return 1;
        }
        Olcum::yaz(sec, QStringLiteral("bench_yapilandirma"), n, r);
    }
    // The final commit closes the retained transaction before the floor connection is detached.
    taban.commit();
    taban.detach();
    Dm = nullptr;
    dm.baglantiyiKapat();
    return 0;
}
