// Confirming a plan in the voucher window (one voucher row and one note per
// instalment posted through the shared datasets, the user's counter advanced,
// the totals of voucher and customer kept by the database, all as one unit),
// against the physical floor: the same rows (taken from the window's own
// calculated plan) inserted raw through the Firebird layer into a second
// database whose triggers are switched off, with the history rows the
// database keeps for them (written sealed), the customer's totals written
// once at the end, the same counter update, one transaction. Plans of 100,
// 1,000 and 9,999 instalments.
//
//   bench_onay [--tsv] [--tur N] [instalments ...]
//   (makes its two databases from the schema in a temporary folder)
#include "dm.h"
#include "editors.h"
#include "fb.h"
#include "fispenceresi.h"
#include "gecmis.h"
#include "hamgecmis.h"
#include "mesaj.h"
#include "olcum.h"
#include "para.h"
#include "paths.h"
#include "planmodel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// One voucher header and its calculated plan as read back from the window, so the raw side writes
// the same values. Amounts stay qint64 and pass through kurusToDouble only when bound as
// parameters or formatted into history text.
struct Fis
{
    QDate tarih, baslama, bitis;
    QString fisNum, aciklama, birim, kefil;
    qint64 tutar = 0, odenen = 0, kalan = 0;
    int adet = 0;
    // Copied from the window's Plan(). main stops the run unless this holds exactly n rows, and
    // bitis is the due date of its last row.
    QVector<PlanSatiri> satirlar;
};

// Writes, in order: the voucher row, one note row per plan row (each followed by its history row),
// the seal, the customer's totals, and the user's counter. One commitRetaining at the end makes
// the whole confirmation land as a single transaction, like the window's. The customer row for
// cariNo must already exist, or the UPDATE CARI changes nothing.
void hamEkle(fb::Database &db, int cariNo, const QString &cariAdi, const Fis &f)
{
    fb::Query fis(db);
    fis.prepare(QStringLiteral(
        "INSERT INTO FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, "
        "ACIKLAMA, BASLAMA_TARIHI, BITIS_TARIHI, ADET, KEFIL, AISLE, BIRIM) VALUES (:FIS_NO, "
        ":CARI_NO, :CARI_ADI, :FIS_NUM, :TARIH, :TUTAR, :ODENEN, :KALAN, :ACIKLAMA, "
        ":BASLAMA_TARIHI, :BITIS_TARIHI, :ADET, :KEFIL, :AISLE, :BIRIM)"));
    // The voucher's key comes from the generator here. The same value is bound as FIS_NO on every
    // note and on every history row.
    const QVariant fisNo = db.generatorNext(QStringLiteral("GEN_FISLER_ID"));
    fis.setParam(QStringLiteral("FIS_NO"), fisNo);
    fis.setParam(QStringLiteral("CARI_NO"), cariNo);
    fis.setParam(QStringLiteral("CARI_ADI"), cariAdi);
    fis.setParam(QStringLiteral("FIS_NUM"), f.fisNum);
    fis.setParam(QStringLiteral("TARIH"), f.tarih);
    fis.setParam(QStringLiteral("TUTAR"), kurusToDouble(f.tutar));
    fis.setParam(QStringLiteral("ODENEN"), kurusToDouble(f.odenen));
    fis.setParam(QStringLiteral("KALAN"), kurusToDouble(f.kalan));
    fis.setParam(QStringLiteral("ACIKLAMA"), f.aciklama);
    fis.setParam(QStringLiteral("BASLAMA_TARIHI"), f.baslama);
    fis.setParam(QStringLiteral("BITIS_TARIHI"), f.bitis);
    fis.setParam(QStringLiteral("ADET"), f.adet);
    fis.setParam(QStringLiteral("KEFIL"), f.kefil);
    fis.setParam(QStringLiteral("AISLE"), QStringLiteral("H"));
    fis.setParam(QStringLiteral("BIRIM"), f.birim);
    fis.execute();
    // The database keeps a history row for the voucher and each note: the
    // floor writes them too, sealed as they go in.
    HamGecmis gecmis(db);
    // A single generator call reserves size + 1 history keys. The returned value is the last of
    // them, so subtracting size gives the first. Example: with 100 rows and a returned value of
    // 601, the voucher's history row gets 501 and the notes get 502 to 601.
    qint64 gecmisNo =
        db.generatorNext(QStringLiteral("GEN_GECMIS_ID"), int(f.satirlar.size()) + 1) -
        f.satirlar.size();
    // Amounts go into the history text with two decimals and dates in ISO form, the same
    // formatting on every row.
    const auto para = [](qint64 k) { return QString::number(kurusToDouble(k), 'f', 2); };
    const auto gun = [](const QDate &d) { return d.toString(Qt::ISODate); };
    // The voucher's own history row is written right after its insert, under the voucher's key,
    // and comes before any note's row.
    gecmis.yaz(gecmisNo++, QStringLiteral("FISLER"), fisNo, cariNo, fisNo,
               eklenenler({{QStringLiteral("CARI_NO"), QString::number(cariNo)},
                           {QStringLiteral("CARI_ADI"), cariAdi},
                           {QStringLiteral("FIS_NUM"), f.fisNum},
                           {QStringLiteral("TARIH"), gun(f.tarih)},
                           {QStringLiteral("ACIKLAMA"), f.aciklama},
                           {QStringLiteral("BASLAMA_TARIHI"), gun(f.baslama)},
                           {QStringLiteral("BITIS_TARIHI"), gun(f.bitis)},
                           {QStringLiteral("ADET"), QString::number(f.adet)},
                           {QStringLiteral("KEFIL"), f.kefil},
                           {QStringLiteral("AISLE"), QStringLiteral("H")},
                           {QStringLiteral("BIRIM"), f.birim},
                           {QStringLiteral("TUTAR"), para(f.tutar)},
                           {QStringLiteral("ODENEN"), para(f.odenen)},
                           {QStringLiteral("KALAN"), para(f.kalan)}}));

    fb::Query senet(db);
    senet.prepare(QStringLiteral(
        "INSERT INTO SENET (SENET_NO, S_NO, ACIKLAMA, CARI_NO, TUTAR, KAYIT_TARIHI, VADE_TARIHI, "
        "TAKSIT, TAHSIL, KALAN, DURUM, CARI_ADI, FIS_NO, GEC_YUZDESI, OZEL_ACIKLAMA, BIRIM) VALUES "
        "(:SENET_NO, :S_NO, :ACIKLAMA, :CARI_NO, :TUTAR, :KAYIT_TARIHI, :VADE_TARIHI, :TAKSIT, "
        ":TAHSIL, :KALAN, :DURUM, :CARI_ADI, :FIS_NO, :GEC_YUZDESI, :OZEL_ACIKLAMA, :BIRIM)"));
    // The notes' keys in one step, as the window takes them for a plan.
    qint64 senetNo = db.generatorNext(QStringLiteral("GEN_SENET_ID"), int(f.satirlar.size())) -
                     f.satirlar.size() + 1;
    // The block of note keys ends at the generator's returned value. Example: with 100 rows and a
    // returned value of 1100, the notes get 1001 to 1100 in plan order.
    for (const PlanSatiri &s : f.satirlar) {
        senet.setParam(QStringLiteral("SENET_NO"), senetNo++);
        senet.setParam(QStringLiteral("S_NO"), s.senetNo);
        senet.setParam(QStringLiteral("ACIKLAMA"), s.aciklama);
        senet.setParam(QStringLiteral("CARI_NO"), cariNo);
        senet.setParam(QStringLiteral("TUTAR"), kurusToDouble(s.tutar));
        senet.setParam(QStringLiteral("KAYIT_TARIHI"), f.tarih);
        senet.setParam(QStringLiteral("VADE_TARIHI"), s.vade);
        senet.setParam(QStringLiteral("TAKSIT"), s.taksit);
        senet.setParam(QStringLiteral("TAHSIL"), kurusToDouble(s.odenen));
        senet.setParam(QStringLiteral("KALAN"), kurusToDouble(s.kalan));
        // DURUM is 1 while anything is left to pay on the note and 0 once kalan is zero. The
        // history row below writes the same rule as text.
        senet.setParam(QStringLiteral("DURUM"), s.kalan > 0 ? QVariant(1) : QVariant(0));
        senet.setParam(QStringLiteral("CARI_ADI"), cariAdi);
        senet.setParam(QStringLiteral("FIS_NO"), fisNo);
        senet.setParam(QStringLiteral("GEC_YUZDESI"), s.gecYuzdesi);
        senet.setParam(QStringLiteral("OZEL_ACIKLAMA"), s.ozelAciklama);
        senet.setParam(QStringLiteral("BIRIM"), s.birim);
        senet.execute();
        // senetNo was post-incremented when bound, so senetNo - 1 is the key of the note just
        // inserted.
        gecmis.yaz(gecmisNo++, QStringLiteral("SENET"), senetNo - 1, cariNo, fisNo,
                   eklenenler({{QStringLiteral("S_NO"), s.senetNo},
                               {QStringLiteral("ACIKLAMA"), s.aciklama},
                               {QStringLiteral("CARI_NO"), QString::number(cariNo)},
                               {QStringLiteral("TUTAR"), para(s.tutar)},
                               {QStringLiteral("KAYIT_TARIHI"), gun(f.tarih)},
                               {QStringLiteral("VADE_TARIHI"), gun(s.vade)},
                               {QStringLiteral("TAKSIT"), s.taksit},
                               {QStringLiteral("CARI_ADI"), cariAdi},
                               {QStringLiteral("FIS_NO"), fisNo.toString()},
                               {QStringLiteral("GEC_YUZDESI"), QString::number(s.gecYuzdesi)},
                               {QStringLiteral("OZEL_ACIKLAMA"), s.ozelAciklama},
                               {QStringLiteral("BIRIM"), s.birim},
                               {QStringLiteral("TAHSIL"), para(s.odenen)},
                               {QStringLiteral("KALAN"), para(s.kalan)},
                               {QStringLiteral("DURUM"),
                                s.kalan > 0 ? QStringLiteral("1") : QStringLiteral("0")}}));
    }
    // Sealed once, after the last history row and before the commit, so the sealing falls inside
    // the same transaction as the rows it covers.
    gecmis.muhurle();
    // The voucher went in with its totals; the customer's are written once.
    fb::Query cari(db);
    // COALESCE treats a NULL total as zero. In the CASE, BAKIYE is the value before this update,
    // so the test is on the new balance. Example: BAKIYE 0 and KALAN 950.00 gives 950.00 > 0, so
    // DURUM becomes 1.
    cari.prepare(QStringLiteral(
        "UPDATE CARI SET BORC = COALESCE(BORC, 0) + :TUTAR, ALACAK = COALESCE(ALACAK, 0) + "
        ":ODENEN, BAKIYE = COALESCE(BAKIYE, 0) + :KALAN, DURUM = CASE WHEN COALESCE(BAKIYE, 0) + "
        ":KALAN > 0 THEN 1 ELSE 0 END WHERE CARI_NO = :CARI_NO"));
    cari.setParam(QStringLiteral("TUTAR"), kurusToDouble(f.tutar));
    cari.setParam(QStringLiteral("ODENEN"), kurusToDouble(f.odenen));
    cari.setParam(QStringLiteral("KALAN"), kurusToDouble(f.kalan));
    cari.setParam(QStringLiteral("CARI_NO"), cariNo);
    cari.execute();
    // The counter moves by one per confirmation. USER_ID 1 is the user main makes active on the
    // window's side.
    fb::Query sayac(db);
    sayac.prepare(QStringLiteral(
        "UPDATE USERS SET HAZIR_FIS_NO = COALESCE(HAZIR_FIS_NO, 0) + 1 WHERE USER_ID = 1"));
    sayac.execute();
    // Everything since the previous commit lands here at once. The retained context lets the next
    // round reuse the connection.
    db.commitRetaining();
}

// The floor's database: every trigger of the schema switched off, so that
// nothing but the rows themselves is written.
void tetikleyicileriKapat(fb::Database &db)
{
    // All trigger names are read, and the query's scope ends, before any ALTER runs.
    QStringList adlar;
    {
        fb::Query q(db);
        // Only non-system triggers bound to a table are selected, so triggers with no relation are
        // left as they are.
        q.prepare(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE "
                                 "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$RELATION_NAME IS NOT "
                                 "NULL"));
        q.open();
        while (q.next())
            adlar << q.value(0).toString();
    }
    // Ends the read transaction before the first DDL statement.
    db.commitRetaining();
    for (const QString &ad : adlar) {
        db.executeImmediate(QStringLiteral("ALTER TRIGGER \"%1\" INACTIVE").arg(ad));
        // Each ALTER is committed as it runs, so every table trigger is inactive before the first
        // row of the floor goes in.
        db.commitRetaining();
    }
}

// Returns the first column of the first row as an integer. Callers pass only COUNT(*) queries,
// which always yield one row.
qint64 sayi(fb::Database &db, const QString &sql)
{
    fb::Query q(db);
    q.prepare(sql);
    q.open();
    q.next();
    return q.value(0).toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    // A platform the caller set is kept; otherwise offscreen lets the windows be shown and clicked
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // These sizes are used when none are given on the command line.
    const Olcum::Secenekler sec = Olcum::oku(app.arguments(), {100, 1000, 9999});

    QTemporaryDir klasor;
    const QString yol = klasor.path() + u'/';
    QDir(yol).mkpath(QStringLiteral("NVData"));
    QDir(yol).mkpath(QStringLiteral("IniFile"));
    const QString vt = yol + QStringLiteral("NVData/Kelvasa.Fdb");
    const QString tabanVt = yol + QStringLiteral("Taban.Fdb");
    // Both databases are made by the same schema script. A nonzero exit from it ends the run with
    // 1.
    for (const QString &v : {vt, tabanVt})
        if (QProcess::execute(QStringLiteral(KELVASA_SOURCE_DIR "/scripts/create-db"), {v}) != 0)
            return 1;
    // The NVData and IniFile folders made above sit under this folder, and vt lies in NVData.
    setProgramKlasoru(yol);

    TDm dm;
    Dm = &dm;
    dm.baglan(vt);
    // The active user is set directly rather than through a login. Its id "1" matches USER_ID = 1
    // in the floor's counter update.
    Dm->Oturum.AktifKullanici = {QStringLiteral("1"), QStringLiteral("NERVIO"), QStringLiteral("E"),
                                 QString()};
    // Switches message boxes to the scripted mode used by the later cevapla, temizle and metinler
    // calls.
    Mesaj::betikBaslat();

    const QString cariAdi = QStringLiteral("ÖLÇÜM");
    dm.CariTB->open();
    dm.CariTB->append();
    dm.CariTB->setValue(QStringLiteral("CARI_ADI"), cariAdi);
    dm.CariTB->setValue(QStringLiteral("DURUM"), 2);
    dm.CariTB->setValue(QStringLiteral("KARA"), QStringLiteral("H"));
    dm.CariTB->post();
    // The key the dataset gave the customer is reused for the floor's customer row, so both sides
    // post against the same number.
    const int cariNo = int(dm.CariTB->asInteger(QStringLiteral("CARI_NO")));
    dm.FisTB->open();

    // Each round starts with the history sealed: the deletion's history rows
    // are not the next confirmation's to seal.
    auto temizle = [&] {
        fb::Query q(dm.NVDB);
        q.prepare(QStringLiteral("DELETE FROM FISLER"));
        q.execute();
        dm.NVDB.commitRetaining();
        GecmisiMuhurle(dm.NVDB);
        // Reopened so the dataset reads the table again after the delete.
        dm.FisTB->close();
        dm.FisTB->open();
    };
    // Checked on both sides after each round: exactly n notes must be present.
    const QString senetSayisi = QStringLiteral("SELECT COUNT(*) FROM SENET");

    // The floor: its own database and connection, the same customer.
    fb::Database taban;
    {
        fb::ConnectParams p;
        p.database = tabanVt;
        // The character set both connections use for the Turkish text in names and descriptions.
        p.charset = QStringLiteral("WIN1254");
        taban.attach(p);
        // Triggers are switched off before the customer row goes in, so this insert sets the
        // totals to zero by itself.
        tetikleyicileriKapat(taban);
        fb::Query q(taban);
        q.prepare(QStringLiteral("INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, "
                                 "DURUM, KARA) VALUES (:CARI_NO, :CARI_ADI, 0, 0, 0, 2, 'H')"));
        q.setParam(QStringLiteral("CARI_NO"), cariNo);
        q.setParam(QStringLiteral("CARI_ADI"), cariAdi);
        q.execute();
        taban.commitRetaining();
    }
    // Notes are deleted before vouchers, and the customer's totals go back to the values inserted
    // above, so every raw round starts from the same state.
    auto tabaniTemizle = [&] {
        for (const char *sql : {"DELETE FROM SENET", "DELETE FROM FISLER",
                                "UPDATE CARI SET BORC = 0, ALACAK = 0, BAKIYE = 0, DURUM = 2"}) {
            fb::Query q(taban);
            q.prepare(QString::fromLatin1(sql));
            q.execute();
        }
        taban.commitRetaining();
    };

    for (const qint64 n : sec.boyutlar) {
        // Both forms get the same inputs: a total of 100000 split into n instalments in the first
        // currency. Clicking Hesapla fills the plan.
        auto formKur = [&](TFisForm &form) {
            form.show();
            form.ToplamTutarEdit()->setText(QStringLiteral("100000"));
            form.TaksitSayisiEdit()->setText(QString::number(n));
            form.ParaBirimiCombo()->setCurrentIndex(0);
            form.AciklamaEdit()->setText(QStringLiteral("BUZDOLABI"));
            form.HesaplaBtn()->click();
        };
        // The rows the window will write, for the raw side.
        Fis fis;
        {
            // This form only calculates. Its rows and totals feed the raw side and it is never
            // confirmed.
            TFisForm form;
            formKur(form);
            fis.satirlar = form.Plan()->satirlar();
            const PlanToplamlari t = form.Plan()->toplamlar();
            fis.tarih = form.FisTarihiEdit()->date();
            fis.baslama = form.BaslamaTarihiEdit()->date();
            // An empty plan leaves the end date null. The size check below stops the run in that
            // case whenever n > 0.
            fis.bitis = fis.satirlar.isEmpty() ? QDate() : fis.satirlar.last().vade;
            fis.fisNum = form.FisNumarasiEdit()->text();
            fis.aciklama = form.AciklamaEdit()->text();
            fis.birim = form.ParaBirimiCombo()->currentText();
            fis.kefil = form.KefilEdit()->text();
            fis.tutar = form.ToplamTutarEdit()->kurus();
            fis.odenen = t.odenen;
            fis.kalan = t.kalan;
            fis.adet = int(n);
            Mesaj::cevapla(Mesaj::Cevap::Evet); // leave the calculated plan unconfirmed
            form.close();
            // Clears the recorded messages so they do not count toward the next round's check of
            // one message.
            Mesaj::temizle();
        }
        // Unless the window produced n rows, the two sides would not write the same amount, so the
        // run stops.
        if (fis.satirlar.size() != n) {
            Olcum::not_("bench_onay: the window computed %lld rows for %lld instalments",
                        qint64(fis.satirlar.size()), n);
            return 1;
        }

        int hata = 0;
        // Form setup and the queued Evet happen before the clock starts, so only the click on
        // Onayla is timed. A round counts as failed if the window stays open, if anything other
        // than exactly one message was shown, or if the notes do not number n.
        const auto onay = [&] {
            TFisForm form;
            formKur(form);
            Mesaj::temizle();
            Mesaj::cevapla(Mesaj::Cevap::Evet);
            QElapsedTimer t;
            t.start();
            form.OnaylaBtn()->click();
            const double ms = t.nsecsElapsed() / 1e6;
            if (form.isVisible() || Mesaj::metinler().size() != 1 ||
                sayi(dm.NVDB, senetSayisi) != n)
                ++hata;
            // Cleanup runs after the time is taken, so it stays out of the measurement.
            temizle();
            return ms;
        };
        // Only hamEkle is timed. The count check and the reset run after the clock stops.
        const auto ham = [&] {
            QElapsedTimer t;
            t.start();
            hamEkle(taban, cariNo, cariAdi, fis);
            const double ms = t.nsecsElapsed() / 1e6;
            if (sayi(taban, senetSayisi) != n)
                ++hata;
            tabaniTemizle();
            return ms;
        };
        // Both rounds go to Olcum::karsilastir together with the round count read from the
        // options.
        const Olcum::Sonuc r = Olcum::karsilastir(sec.tur, onay, ham);
        // Any failed round ends the run with 1 before this size's results are written.
        if (hata) {
            Olcum::not_("bench_onay: %d rounds did not write %lld notes", hata, n);
            return 1;
        }
        Olcum::yaz(sec, QStringLiteral("bench_onay"), n, r);
    }
    // The final commit closes the transaction that commitRetaining kept open, before the
    // connection is detached.
    taban.commit();
    taban.detach();
    // The global is cleared before the connection is closed and dm leaves scope.
    Dm = nullptr;
    dm.baglantiyiKapat();
    return 0;
}
