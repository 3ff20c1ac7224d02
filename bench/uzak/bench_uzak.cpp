// A seat far from its server: a proxy of our own (GecikmeliVekil) in front of
// a private Firebird server, as scripts/test starts one, adds a round trip of
// 0 and 50 ms (25 ms each way). For each work a clerk waits for:
// - connect: the data module's connection (TDm::baglan);
// - customer save: the post of a new customer, as the card saves it (its key
//   was taken when the row was started);
// - sale 12 notes: FisiYaz with a plan of twelve notes;
// - collection: TahsilatiYaz on a note;
// - login: the login window from shown to closed with the right password
//   (its statements prepared while the clerk types, as the program does);
// - first customer rows: the main window from shown to its first painted
//   customer row, after the login;
// - start to login: the program (KELVASA_GIRIS_DENEMESI) from its start to
//   its login window;
// the milliseconds and the round trips (the proxy counts them; on the seat's
// own connection for the main window, whose footer sums come on a second one
// in the background) of:
// - ours: the program's own functions;
// - raw ("ham"): the same statements sent one by one, each prepared where it
//   is sent, as a program without a plan for distance sends them;
// - floor: the least the work can take: its writes in one call that commits
//   (the history's seal left out), the first screen in one select, the login
//   as the users' list, the salt and the database's check that commits; a start is
//   the splash's two seconds and a bare attach.
//
// Rows: "bench_uzak <work>" (size: the round trip in ms; ours against the
// floor), "bench_uzak <work> ham" (raw against the floor), and
// "bench_uzak <work> tur", "... ham tur": round trips instead of ms (counts,
// the same at every delay; written at the largest).
//
//   KELVASA_TEST_SERVER=127.0.0.1/PORT bench_uzak [--tsv] [--tur N] [delay ms ...]
#include "anapencere.h"
#include "dm.h"
#include "fb.h"
#include "fislistesi.h"
#include "fisyazimi.h"
#include "gecikmelivekil.h"
#include "gecmis.h"
#include "girispenceresi.h"
#include "grid.h"
#include "mesaj.h"
#include "numaralama.h"
#include "olcum.h"
#include "para.h"
#include "paths.h"
#include "sifre.h"
#include "tahsilat.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <algorithm>
#include <functional>

namespace {

// The seats' user's password on the private server (bench/run reads it
// from the server's set-up, as scripts/test does).
QString koltukSifresi()
{
    // Read from the environment on each call, so an unset variable yields an empty password and
    // the attach that uses it is refused by the server.
    return qEnvironmentVariable("KELVASA_TEST_SEAT_PASSWORD");
}

// One side's round: the milliseconds of its timed part and the round trips in it.
struct Olcu
{
    // Milliseconds summed over every timed part of one round; raw, floor and ours are compared on
    // this after the medians are taken.
    double ms = 0;
    // Round trips summed over the same timed parts; karsilastir turns it into a double for the
    // median and back to long, dropping any half.
    long tur = 0;
};

// Accumulates one side's round from one or more timed sections: each olc adds its own milliseconds
// and round trips, so a side may leave its set-up and clean-up between two olc calls untimed, as
// the login does around the preparation of its statements.
class Kronometre
{
public:
    Kronometre(GecikmeliVekil &v, bool eskiBaglantilar) : m_v(v), m_eski(eskiBaglantilar) {}
    // Times only the callable: everything a side does before or after olc is neither timed nor
    // counted.
    template <typename F> void olc(F &&f)
    {
        // The proxy's counters are reset right before the work, so the trips added below are those
        // of this call alone, not those of the untimed set-up around it.
        m_v.sifirla();
        QElapsedTimer t;
        t.start();
        f();
        // Nanoseconds divided by 1e6 give fractional milliseconds, e.g. 51 234 000 ns adds 51.234
        // ms.
        m_olcu.ms += t.nsecsElapsed() / 1e6;
        // With eskiBaglantilar the proxy's eskiBaglantilarinTurlari are added, otherwise all its
        // turlar; the connect and start sides pass false because their work opens the connection
        // being counted.
        m_olcu.tur += m_eski ? m_v.eskiBaglantilarinTurlari() : m_v.turlar();
    }
    // A part counted, not measured.
    void ekle(const Olcu &o)
    {
        // Lets a side add a value it has not timed itself, as the start-to-login floor adds the
        // splash's 2000 ms and the median bare attach.
        m_olcu.ms += o.ms;
        m_olcu.tur += o.tur;
    }
    Olcu olcu() const { return m_olcu; }

private:
    // Shared proxy: every Kronometre on it resets the same counters, so two must not time at once;
    // the benchmark runs sides strictly one after another.
    GecikmeliVekil &m_v;
    // Chooses which of the proxy's two counts olc reads; fixed for the whole round.
    bool m_eski;
    Olcu m_olcu;
};

using Taraf = std::function<void(Kronometre &)>;

struct Sonuclar
{
    // The three sides' medians in the order ours, raw, floor, as karsilastir fills them from its
    // index 0, 1 and 2.
    Olcu bizim, ham, taban;
};

// A warm-up of each side, then |tur| rounds in which the side that goes first
// changes; the medians.
Sonuclar karsilastir(GecikmeliVekil &v, int tur, bool eskiBaglantilar, const Taraf &bizim,
                     const Taraf &ham, const Taraf &taban)
{
    // Index 0, 1, 2 stand for ours, raw and floor throughout; the rotation and the result both
    // rely on this order.
    const Taraf *taraflar[3] = {&bizim, &ham, &taban};
    std::vector<double> ms[3];
    std::vector<double> turlar[3];
    // r starts at -1 for the warm-up round, whose results are run but not kept, so caches and
    // prepared statements on the server are warm for the measured rounds.
    for (int r = -1; r < tur; ++r)
        for (int i = 0; i < 3; ++i) {
            // The starting side rotates with the round: r = -1 and r = 0 both run 0, 1, 2; r = 1
            // runs 1, 2, 0; r = 2 runs 2, 0, 1; so no side is always first or always last after
            // another side's writes.
            const int k = (std::max(r, 0) + i) % 3;
            // An empty std::function is skipped, which is how the start-to-login comparison runs
            // without a raw side; that side's vectors stay empty.
            if (!*taraflar[k])
                continue;
            Kronometre kr(v, eskiBaglantilar);
            (*taraflar[k])(kr);
            // Only rounds 0 to tur-1 are kept: a tur of 5 runs six rounds per side and takes the
            // median of five.
            if (r >= 0) {
                ms[k].push_back(kr.olcu().ms);
                turlar[k].push_back(double(kr.olcu().tur));
            }
        }
    // Each side's ms and round trips get separate medians, so the reported ms and trip count of a
    // side may come from different rounds.
    const auto olcu = [&](int k) {
        return Olcu{Olcum::medyan(ms[k]), long(Olcum::medyan(turlar[k]))};
    };
    return {olcu(0), olcu(1), olcu(2)};
}

// Writes the rows for one work at one delay; each row passes a pair with the measured side first
// and the floor second.
void satirlar(const Olcum::Secenekler &s, const QString &is, int gecikme, bool turlariYaz,
              const Sonuclar &r)
{
    const QString ad = QStringLiteral("bench_uzak ") + is;
    Olcum::yaz(s, ad, gecikme, {r.bizim.ms, r.taban.ms});
    // The raw rows are written only when raw's median ms is above zero, which leaves them out for
    // a work that has no raw side.
    if (r.ham.ms > 0)
        Olcum::yaz(s, ad + QStringLiteral(" ham"), gecikme, {r.ham.ms, r.taban.ms});
    // Round-trip rows are written only when the caller asks, which main does only at the last
    // delay, since the counts do not depend on the delay.
    if (turlariYaz) {
        Olcum::yaz(s, ad + QStringLiteral(" tur"), gecikme,
                   {double(r.bizim.tur), double(r.taban.tur)});
        if (r.ham.ms > 0)
            Olcum::yaz(s, ad + QStringLiteral(" ham tur"), gecikme,
                       {double(r.ham.tur), double(r.taban.tur)});
    }
}

// A statement prepared, run (a select: its first |satir| rows read) and freed.
void hamCalistir(fb::Database &db, const QString &sql, const QMap<QString, QVariant> &p = {},
                 int satir = 1)
{
    // Query is created, prepared and destroyed here on every call, so each raw statement pays its
    // own prepare round trip, as a program without kept statements would.
    fb::Query q(db);
    q.prepare(sql);
    for (auto it = p.begin(); it != p.end(); ++it)
        q.setParam(it.key(), it.value());
    // Statements with result columns are opened and read, except EXECUTE PROCEDURE, which has
    // output columns too but is run with execute.
    if (q.columnCount() > 0 && !sql.startsWith(QLatin1String("EXECUTE PROCEDURE"))) {
        q.open();
        // Reads at most satir rows and stops early when the set ends: 64 rows of a 300-row
        // customer list, or all of a shorter one.
        for (int i = 0; i < satir && q.next(); ++i) {
        }
        q.close();
    } else {
        q.execute();
    }
}

// Untimed helper for set-up reads: the first column of the first row of a select.
QVariant deger(fb::Database &db, const QString &sql)
{
    fb::Query q(db);
    q.prepare(sql);
    q.open();
    // With no row the result is an invalid QVariant; a MIN or MAX over rows always returns one
    // row, so that case only arises from other selects.
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    return v;
}

// Builds the same kind of sale record the sales window would hand to FisiYaz, with senetSayisi
// notes of 100000 each.
FisKaydi satis(const QVariant &cariNo, int senetSayisi)
{
    FisKaydi k;
    k.cariNo = cariNo;
    k.cariAdi = QStringLiteral("UZAK MÜŞTERİ");
    k.tarih = QDate::currentDate();
    k.birim = QStringLiteral("TL");
    // Payments start thirty days after today.
    k.baslamaTarihi = k.tarih.addDays(30);
    k.adet = senetSayisi;
    for (int i = 1; i <= senetSayisi; ++i) {
        PlanSatiri s;
        s.senetNo = QString::number(i);
        // Note i falls due i-1 months after the start: note 1 on the start date, note 12 eleven
        // months later.
        s.vade = k.baslamaTarihi.addMonths(i - 1);
        // Each note starts fully unpaid, its remainder equal to its amount.
        s.tutar = s.kalan = 100000;
        s.taksit = QStringLiteral("(%1/%2)").arg(i).arg(senetSayisi);
        s.birim = QStringLiteral("TL");
        k.satirlar << s;
        // The total is the sum of the notes: twelve notes give 1 200 000.
        k.toplam += s.tutar;
    }
    return k;
}

// Spins the Qt event loop until kosul holds or saniye seconds pass; returns false on timeout so
// the caller can report it instead of hanging.
template <typename F> bool bekle(F kosul, int saniye = 120)
{
    QDeadlineTimer son(std::chrono::seconds{saniye});
    while (!kosul()) {
        if (son.hasExpired())
            return false;
        // Each pass processes events for at most 5 ms, so widgets can paint and queued results
        // arrive while the condition is rechecked.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Event filter that records whether its watched object has received a Paint event; the main-window
// side installs it on the customer grid's viewport.
class BoyamaBekcisi : public QObject
{
public:
    bool boyandi = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Any Paint event sets the flag, and nothing resets it, so one instance serves for one
        // window only.
        if (e->type() == QEvent::Paint)
            boyandi = true;
        // Returning false lets the paint event reach the viewport; the filter only watches.
        return false;
    }
};

// A bare attach through the engine's own interface, no transaction: timed
// without its detach.
void yalinBaglan(Kronometre &k, const QString &veritabani)
{
    using namespace Firebird;
    // ThrowStatusWrapper turns an engine error into a thrown exception instead of a status to be
    // checked after each call.
    ThrowStatusWrapper st(fb::master()->getStatus());
    IXpbBuilder *dpb =
        fb::master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, kKoltukKullanicisi.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_password, koltukSifresi().toUtf8().constData());
    dpb->insertString(&st, isc_dpb_sql_role_name, kKoltukRolu.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    IProvider *prov = fb::master()->getDispatcher();
    IAttachment *att = nullptr;
    // Only attachDatabase is timed: building the parameter block before and the detach after are
    // outside the measurement.
    k.olc([&] {
        att = prov->attachDatabase(&st, veritabani.toUtf8().constData(), dpb->getBufferLength(&st),
                                   dpb->getBuffer(&st));
    });
    // The parameter block, provider and status are released after the timing; the attachment is
    // detached before the status it uses is disposed.
    dpb->dispose();
    prov->release();
    att->detach(&st);
    st.dispose();
}

} // namespace

int main(int argc, char **argv)
{
    // Without a display the windows are made offscreen, so the login and main window sides run
    // headless; a platform given in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The delays are sizes of 0 and more: taken out before the common options.
    QStringList args;
    QList<int> gecikmeler;
    // Splits the arguments: non-negative integers become delays, the rest go to the common option
    // parser.
    for (const QString &a : app.arguments()) {
        bool sayi = false;
        const int g = a.toInt(&sayi);
        // A number is a delay unless it is the program name's place (args still empty) or follows
        // --tur; e.g. "--tur 5 0 50 100" gives tur 5 and delays 0, 50, 100.
        if (sayi && g >= 0 && !args.isEmpty() && args.last() != QLatin1String("--tur"))
            gecikmeler << g;
        else
            args << a;
    }
    // Without delays on the command line the two the header names, 0 and 50 ms, are run.
    if (gecikmeler.isEmpty())
        gecikmeler = {0, 50};
    const Olcum::Secenekler s = Olcum::oku(args, {1});
    // The server is given as host/port, split below into the host for the proxy and the port
    // number.
    const QString sunucu = qEnvironmentVariable("KELVASA_TEST_SERVER");
    if (sunucu.isEmpty()) {
        Olcum::not_("bench_uzak: KELVASA_TEST_SERVER names no server (bench/run starts one)");
        return 1;
    }
    QTemporaryDir klasor;
    const QString yol = klasor.path() + u'/';
    QDir(yol).mkpath(QStringLiteral("IniFile"));
    QDir(yol).mkpath(QStringLiteral("sunucu"));
    setProgramKlasoru(yol);
    const QString dosya = yol + QStringLiteral("sunucu/Kelvasa.Fdb");
    // The database is a fresh copy of the template under the temporary folder, so every run starts
    // from the same rows and the template is never written.
    if (!QFile::copy(QStringLiteral(KELVASA_SABLON_VT), dosya)) {
        Olcum::not_("bench_uzak: the template database %s cannot be copied", KELVASA_SABLON_VT);
        return 1;
    }
    // Owner and group get read and write on the copy; the private server opens this file by its
    // path.
    QFile::setPermissions(dosya, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::WriteGroup);
    Mesaj::betikBaslat();

    GecikmeliVekil vekil(sunucu.section(u'/', 0, 0).toStdString(), sunucu.section(u'/', 1).toInt());
    if (!vekil.calisiyor()) {
        Olcum::not_("bench_uzak: the proxy cannot listen");
        return 1;
    }
    // Every measured connection uses this string, proxy address then path, so all its traffic
    // passes the delay and is counted.
    const QString uzak = QString::fromStdString(vekil.adres()) + u':' + dosya;
    // Connection parameters for a plain fb::Database with the seat's user, role and lock wait, as
    // the raw connect side uses them.
    const auto baglanti = [&] {
        fb::ConnectParams p;
        p.database = uzak;
        p.user = kKoltukKullanicisi;
        p.password = koltukSifresi();
        p.role = kKoltukRolu;
        p.lockTimeoutSec = fb::kKilitBeklemeSaniye;
        return p;
    };
    {
        // Server.ini sends the copied program to the proxy's address with the seat's credentials;
        // the block closes the file before the program is started.
        QFile ini(yol + QStringLiteral("IniFile/Server.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[SERVER OPTIMIZE]\nClient=1\nIP=%1\nDizin=%2\n"
                                 "VeritabaniKullanicisi=%3\nVeritabaniSifresi=%4\n")
                      .arg(QString::fromStdString(vekil.adres()), yol + QStringLiteral("sunucu"),
                           kKoltukKullanicisi, koltukSifresi())
                      .toUtf8());
    }

    // 300 customers, as a first screen and more; the first holds the vouchers.
    {
        // The seeding connection goes straight to the server, not through the proxy, so it neither
        // waits nor adds to any count.
        fb::Database db;
        fb::ConnectParams p = baglanti();
        // sunucu keeps its host/port form, which Firebird accepts before the colon and path.
        p.database = sunucu + u':' + dosya;
        db.attach(p);
        db.executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN "
            "INSERT INTO CARI (CARI_NO, CARI_ADI, TEL1, BORC, ALACAK, BAKIYE, DURUM, KARA) "
            "VALUES (GEN_ID(GEN_CARI_ID, 1), 'UZAK MÜŞTERİ ' || :I, '0212 555 ' || :I, 0, 0, 0, "
            "2, 'H'); I = I + 1; END END"));
        // The 300 rows are committed and the history sealed before the seat connects, so later
        // sides find no seeding rows left to seal.
        db.commitRetaining();
        GecmisiMuhurle(db);
        db.detach();
    }

    // The global Dm points to this seat; sides that need another seat swap it and always restore
    // it to this one.
    TDm dm;
    Dm = &dm;
    dm.baglan(uzak);
    if (!dm.girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK"))) {
        Olcum::not_("bench_uzak: NERVIO's login was refused");
        return 1;
    }
    // The session is set to client mode, the mode the copied program reports as "giris: CLIENT"
    // when it runs through Server.ini.
    dm.Oturum.BaglantiModu = QStringLiteral("CLIENT");
    // The lowest customer number is the customer every sale, collection and customer-save side
    // returns to.
    const QVariant cariNo = deger(dm.NVDB, QStringLiteral("SELECT MIN(CARI_NO) FROM CARI"));
    // The customer table is opened and placed on that customer so the customer-save side's append
    // starts from, and returns to, a known row.
    dm.CariTB->open();
    dm.CariTB->locate(QStringLiteral("CARI_NO"), cariNo);
    FisListesiniAc(dm);
    // The floor's calls, prepared once (a program keeps them).
    fb::Query tabanMusteri(dm.NVDB), tabanSatis(dm.NVDB), tabanTahsilat(dm.NVDB),
        tabanSecim(dm.NVDB);
    // The floor's customer insert: one call whose autonomous transaction commits the row and
    // returns its new key, so open, next and close make the whole save.
    tabanMusteri.prepare(QStringLiteral(
        "EXECUTE BLOCK (AD VARCHAR(50) CHARACTER SET UTF8 = :AD, TEL VARCHAR(20) = :TEL) "
        "RETURNS (CARI_NO INTEGER) AS BEGIN IN AUTONOMOUS TRANSACTION DO INSERT INTO CARI "
        "(CARI_NO, CARI_ADI, TEL1, BORC, ALACAK, BAKIYE, DURUM, KARA) VALUES "
        "(GEN_ID(GEN_CARI_ID, 1), :AD, :TEL, 0, 0, 0, 2, 'H') RETURNING CARI_NO INTO :CARI_NO; "
        "SUSPEND; END"));
    {
        QStringList girdiler, senetler;
        // Twelve date inputs V1 to V12 and twelve note inserts, one per note, each reading its own
        // due date and written with "(i/12)".
        for (int i = 1; i <= 12; ++i) {
            girdiler << QStringLiteral("V%1 DATE = :V%1").arg(i);
            senetler << QStringLiteral(
                            "INSERT INTO SENET (SENET_NO, S_NO, ACIKLAMA, CARI_NO, TUTAR, "
                            "KAYIT_TARIHI, VADE_TARIHI, TAKSIT, TAHSIL, FIS_NO, GEC_YUZDESI, "
                            "BIRIM) VALUES (GEN_ID(GEN_SENET_ID, 1), '%1', '', :C, 1000, "
                            "CURRENT_DATE, :V%1, '(%1/12)', 0, :F, 0, 'TL');")
                            .arg(i);
        }
        // The floor's sale: header, twelve notes of 1000 (total 12000), FIS_YAZIM_BITIR and the
        // next sale number, all in one autonomous transaction called once.
        tabanSatis.prepare(
            QStringLiteral(
                "EXECUTE BLOCK (C INTEGER = :C, N VARCHAR(20) = :N, %1) RETURNS (FIS_NO INTEGER) "
                "AS DECLARE F INTEGER; BEGIN IN AUTONOMOUS TRANSACTION DO BEGIN "
                "F = GEN_ID(GEN_FISLER_ID, 1); RDB$SET_CONTEXT('USER_TRANSACTION', "
                "'KLV_FIS_YAZIM', F); INSERT INTO FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, "
                "TARIH, TUTAR, ODENEN, KALAN, AISLE, BIRIM, ADET) VALUES (:F, :C, 'UZAK', :N, "
                "CURRENT_DATE, 12000, 0, 12000, 'H', 'TL', 12); %2 "
                "EXECUTE PROCEDURE FIS_YAZIM_BITIR(:F); UPDATE USERS SET HAZIR_FIS_NO = "
                "HAZIR_FIS_NO + 1 WHERE USER_ID = 1; FIS_NO = F; END SUSPEND; END")
                .arg(girdiler.join(QStringLiteral(", ")), senetler.join(u' ')));
    }
    // The floor's collection: an insert of one unit plus the receipt counter bump, in one call
    // that commits, returning the new collection's key.
    tabanTahsilat.prepare(QStringLiteral(
        "EXECUTE BLOCK (S INTEGER = :S, F INTEGER = :F) RETURNS (T INTEGER) AS BEGIN "
        "IN AUTONOMOUS TRANSACTION DO BEGIN INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, "
        "TUTAR, TARIH, MAKBUZ_NO, FIS_NO, GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI) "
        "VALUES (GEN_ID(GEN_TAHSILAT_ID, 1), :S, 1, CURRENT_DATE, 'T', :F, 0, 0, 'H') "
        "RETURNING TAHSILAT_NO INTO :T; UPDATE USERS SET MAKBUZ_NO = MAKBUZ_NO + 1 WHERE "
        "USER_ID = 1; END SUSPEND; END"));

    // A note to collect on, far from paid.
    FisiYaz(dm, QStringLiteral("1"), satis(cariNo, 12));
    // The sale just written is the one with the largest FIS_NO, and its lowest SENET_NO is the
    // note every collection side pays on.
    const QVariant fisNo = deger(dm.NVDB, QStringLiteral("SELECT MAX(FIS_NO) FROM FISLER"));
    const QVariant senetNo = deger(
        dm.NVDB,
        QStringLiteral("SELECT MIN(SENET_NO) FROM SENET WHERE FIS_NO = %1").arg(fisNo.toInt()));
    // The note's amount is raised to 100000000 so collections of one unit over every round and
    // delay never pay it off.
    dm.NVDB.executeImmediate(
        QStringLiteral("UPDATE SENET SET TUTAR = 100000000 WHERE SENET_NO = %1")
            .arg(senetNo.toInt()));
    dm.NVDB.commitRetaining();
    GecmisiMuhurle(dm.NVDB);
    // The program in the folder whose Server.ini leads through the proxy.
    const QString program = yol + QStringLiteral("Kelvasa");
    // The program is copied next to Server.ini and made executable by its owner; the
    // start-to-login side runs this copy with yol as working directory.
    if (!QFile::copy(QStringLiteral(KELVASA_PROGRAMI), program) ||
        !QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        Olcum::not_("bench_uzak: the program cannot be copied");
        return 1;
    }
    // A single counter shared by all sides and delays gives each new customer name and floor sale
    // number a value not used before.
    int musteriSayaci = 0;

    for (int gi = 0; gi < gecikmeler.size(); ++gi) {
        const int gecikme = gecikmeler[gi];
        // Round-trip rows are written only at the last delay, the largest when delays are given in
        // rising order.
        const bool turlariYaz = gi == gecikmeler.size() - 1;
        vekil.setGecikme(gecikme);
        Olcum::not_("bench_uzak: round trip %d ms", gecikme);
        // The seat connects at this distance: it measures how far its
        // server is when it connects and saves accordingly.
        dm.yenidenBaglan();

        // connect
        satirlar(s, QStringLiteral("connect"), gecikme, turlariYaz,
                 karsilastir(
                     vekil, s.tur, false,
                     [&](Kronometre &k) {
                         // A whole TDm connect is timed; closing it is outside the timing so only
                         // the connect counts.
                         TDm d;
                         k.olc([&] { d.baglan(uzak); });
                         d.baglantiyiKapat();
                     },
                     [&](Kronometre &k) {
                         // The raw connect is a plain attach with the same credentials, without
                         // the data module's work after it.
                         fb::Database db;
                         k.olc([&] { db.attach(baglanti()); });
                         db.detach();
                     },
                     [&](Kronometre &k) { yalinBaglan(k, uzak); }));

        // customer save
        satirlar(s, QStringLiteral("customer save"), gecikme, turlariYaz,
                 karsilastir(
                     vekil, s.tur, true,
                     [&](Kronometre &k) {
                         // The new row's fields are filled before the timing, as the clerk types
                         // them; only the post, which sends the row, is timed.
                         Dataset *c = dm.CariTB;
                         c->append();
                         c->setValue(QStringLiteral("CARI_ADI"),
                                     QStringLiteral("YENİ MÜŞTERİ %1").arg(++musteriSayaci));
                         c->setValue(QStringLiteral("TEL1"), QStringLiteral("0212 444 55 66"));
                         c->setValue(QStringLiteral("DURUM"), 2);
                         c->setValue(QStringLiteral("KARA"), QStringLiteral("H"));
                         c->setValue(QStringLiteral("BORC"), 0.0);
                         c->setValue(QStringLiteral("ALACAK"), 0.0);
                         c->setValue(QStringLiteral("BAKIYE"), 0.0);
                         k.olc([&] { c->post(); });
                         // Returns the table to the first customer so the next round's append
                         // starts from the same place.
                         c->locate(QStringLiteral("CARI_NO"), cariNo);
                     },
                     [&](Kronometre &k) {
                         // The key is drawn untimed, as the card takes it when the row is started;
                         // the timed part is the insert, the history's seal and a reread of the
                         // row.
                         const qint64 no = dm.NVDB.generatorNext(QStringLiteral("GEN_CARI_ID"));
                         k.olc([&] {
                             hamCalistir(
                                 dm.NVDB,
                                 QStringLiteral("INSERT INTO CARI (CARI_NO, CARI_ADI, TEL1, "
                                                "BORC, ALACAK, BAKIYE, DURUM, KARA) VALUES "
                                                "(:NO, :AD, :TEL, 0, 0, 0, 2, 'H')"),
                                 {{QStringLiteral("NO"), no},
                                  {QStringLiteral("AD"), QStringLiteral("HAM MÜŞTERİ %1").arg(no)},
                                  {QStringLiteral("TEL"), QStringLiteral("0212 444 55 66")}});
                             // The raw side seals its own history inside the timing, as a program
                             // saving step by step must.
                             GecmisiMuhurle(dm.NVDB);
                             hamCalistir(dm.NVDB,
                                         QStringLiteral("SELECT * FROM CARI WHERE CARI_NO = :NO"),
                                         {{QStringLiteral("NO"), no}});
                         });
                     },
                     [&](Kronometre &k) {
                         // Name and phone are bound before the timing, so only the one call that
                         // inserts and commits is measured.
                         tabanMusteri.setParam(QStringLiteral("AD"),
                                               QStringLiteral("TABAN %1").arg(++musteriSayaci));
                         tabanMusteri.setParam(QStringLiteral("TEL"), QStringLiteral("0212"));
                         k.olc([&] {
                             tabanMusteri.open();
                             tabanMusteri.next();
                             tabanMusteri.close();
                         });
                         // Its history sealed untimed, as the seat that saved would: the
                         // next side finds only its own rows to seal.
                         GecmisiMuhurle(dm.NVDB);
                     }));

        // sale 12 notes
        satirlar(
            s, QStringLiteral("sale 12 notes"), gecikme, turlariYaz,
            karsilastir(
                vekil, s.tur, true,
                [&](Kronometre &k) {
                    // The record is built before the timing; FisiYaz alone is measured.
                    const FisKaydi kayit = satis(cariNo, 12);
                    k.olc([&] { FisiYaz(dm, QStringLiteral("1"), kayit); });
                },
                [&](Kronometre &k) {
                    const FisKaydi kayit = satis(cariNo, 12);
                    k.olc([&] {
                        fb::Database &db = dm.NVDB;
                        // Raw sale: the customer and the user's row are locked, the header is
                        // inserted, FIS_YAZIM_BASLA and FIS_YAZIM_BITIR bracket the notes, the
                        // sale number is bumped and the history sealed, each statement prepared
                        // where it is sent.
                        hamCalistir(
                            db,
                            QStringLiteral("SELECT CARI_NO FROM CARI WHERE CARI_NO = :C WITH LOCK"),
                            {{QStringLiteral("C"), cariNo}});
                        hamCalistir(db, QStringLiteral("SELECT * FROM USERS WHERE USER_ID = 1 "
                                                       "FOR UPDATE WITH LOCK"));
                        const qint64 f = db.generatorNext(QStringLiteral("GEN_FISLER_ID"));
                        hamCalistir(db,
                                    QStringLiteral("INSERT INTO FISLER (FIS_NO, CARI_NO, "
                                                   "CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, "
                                                   "KALAN, AISLE, BIRIM, ADET) VALUES (:F, :C, "
                                                   "'UZAK', 'H' || :F, CURRENT_DATE, 12000, 0, "
                                                   "12000, 'H', 'TL', 12)"),
                                    {{QStringLiteral("F"), f}, {QStringLiteral("C"), cariNo}});
                        hamCalistir(db, QStringLiteral("EXECUTE PROCEDURE FIS_YAZIM_BASLA(:F)"),
                                    {{QStringLiteral("F"), f}});
                        // The note insert is prepared once inside the timing and run for each of
                        // the twelve plan lines with their own number, due date and installment
                        // text.
                        fb::Query senet(db);
                        senet.prepare(QStringLiteral(
                            "INSERT INTO SENET (SENET_NO, S_NO, ACIKLAMA, CARI_NO, TUTAR, "
                            "KAYIT_TARIHI, VADE_TARIHI, TAKSIT, TAHSIL, FIS_NO, GEC_YUZDESI, "
                            "BIRIM) VALUES (GEN_ID(GEN_SENET_ID, 1), :S, '', :C, 1000, "
                            "CURRENT_DATE, :V, :T, 0, :F, 0, 'TL')"));
                        for (const PlanSatiri &p : kayit.satirlar) {
                            senet.setParam(QStringLiteral("S"), p.senetNo);
                            senet.setParam(QStringLiteral("C"), cariNo);
                            senet.setParam(QStringLiteral("V"), p.vade);
                            senet.setParam(QStringLiteral("T"), p.taksit);
                            senet.setParam(QStringLiteral("F"), f);
                            senet.execute();
                        }
                        hamCalistir(db, QStringLiteral("EXECUTE PROCEDURE FIS_YAZIM_BITIR(:F)"),
                                    {{QStringLiteral("F"), f}});
                        hamCalistir(db, QStringLiteral("UPDATE USERS SET HAZIR_FIS_NO = "
                                                       "HAZIR_FIS_NO + 1 WHERE USER_ID = 1"));
                        // Sealing inside the timing is part of the raw sale's cost, unlike the
                        // floor, which seals after its timing.
                        GecmisiMuhurle(db);
                    });
                },
                [&](Kronometre &k) {
                    // The sale number "T" plus the shared counter keeps each floor sale's FIS_NUM
                    // distinct.
                    tabanSatis.setParam(QStringLiteral("C"), cariNo);
                    tabanSatis.setParam(QStringLiteral("N"),
                                        QStringLiteral("T%1").arg(++musteriSayaci));
                    // Note i of the floor falls due i months from today; only the value differs
                    // from the plan of satis, the count of statements is the same.
                    for (int i = 1; i <= 12; ++i)
                        tabanSatis.setParam(QStringLiteral("V%1").arg(i),
                                            QDate::currentDate().addMonths(i));
                    k.olc([&] {
                        tabanSatis.open();
                        tabanSatis.next();
                        tabanSatis.close();
                    });
                    // Its history sealed untimed, as the seat that saved would: the
                    // next side finds only its own rows to seal.
                    GecmisiMuhurle(dm.NVDB);
                }));

        // collection
        satirlar(
            s, QStringLiteral("collection"), gecikme, turlariYaz,
            karsilastir(
                vekil, s.tur, true,
                [&](Kronometre &k) {
                    // The collection record is filled before the timing with what the collection
                    // window shows: the note, its sale, its amounts and a receipt number.
                    TahsilatKaydi t;
                    t.senetNo = senetNo;
                    t.fisNo = fisNo;
                    {
                        fb::Query q(dm.NVDB);
                        q.prepare(QStringLiteral("SELECT TUTAR, TAHSIL, KALAN FROM SENET WHERE "
                                                 "SENET_NO = :S"));
                        q.setParam(QStringLiteral("S"), senetNo);
                        q.open();
                        q.next();
                        // Amount, collected and remaining are read untimed and converted with
                        // kurusFromDouble into the shown values the window would hold.
                        t.gosterilen = {kurusFromDouble(q.value(0).toDouble()),
                                        kurusFromDouble(q.value(1).toDouble()),
                                        kurusFromDouble(q.value(2).toDouble())};
                        q.close();
                    }
                    t.tarih = QDate::currentDate();
                    // 100 kurus is collected each round, so the note's huge amount stays far from
                    // paid.
                    t.tutarKurus = 100;
                    // The proposed and entered receipt numbers are the same, as when the clerk
                    // accepts the number offered.
                    t.onerilenMakbuz = t.girilenMakbuz =
                        CurrentReceiptNumber(dm, QStringLiteral("1"));
                    k.olc([&] { TahsilatiYaz(dm, QStringLiteral("1"), t); });
                },
                [&](Kronometre &k) {
                    // Raw collection: the note is read, the customer, sale, note and user rows
                    // locked, the collection inserted, the receipt counter bumped and history
                    // sealed, all inside one timing.
                    k.olc([&] {
                        fb::Database &db = dm.NVDB;
                        const QMap<QString, QVariant> sp{{QStringLiteral("S"), senetNo}};
                        hamCalistir(db,
                                    QStringLiteral("SELECT FIS_NO, CARI_NO FROM SENET WHERE "
                                                   "SENET_NO = :S"),
                                    sp);
                        hamCalistir(
                            db,
                            QStringLiteral("SELECT CARI_NO FROM CARI WHERE CARI_NO = :C WITH LOCK"),
                            {{QStringLiteral("C"), cariNo}});
                        hamCalistir(
                            db,
                            QStringLiteral("SELECT FIS_NO FROM FISLER WHERE FIS_NO = :F WITH LOCK"),
                            {{QStringLiteral("F"), fisNo}});
                        hamCalistir(db,
                                    QStringLiteral("SELECT TUTAR, TAHSIL, KALAN FROM SENET WHERE "
                                                   "SENET_NO = :S WITH LOCK"),
                                    sp);
                        hamCalistir(db, QStringLiteral("SELECT * FROM USERS WHERE USER_ID = 1 "
                                                       "FOR UPDATE WITH LOCK"));
                        // The raw insert writes one unit, matching the floor's amount of 1.
                        hamCalistir(db,
                                    QStringLiteral("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, "
                                                   "TUTAR, TARIH, MAKBUZ_NO, FIS_NO, "
                                                   "GECIKME_YUZDESI, GECIKME, "
                                                   "GECIKME_UYGULANSINMI) VALUES "
                                                   "(GEN_ID(GEN_TAHSILAT_ID, 1), :S, 1, "
                                                   "CURRENT_DATE, 'H', :F, 0, 0, 'H')"),
                                    {{QStringLiteral("S"), senetNo}, {QStringLiteral("F"), fisNo}});
                        hamCalistir(db, QStringLiteral("UPDATE USERS SET MAKBUZ_NO = MAKBUZ_NO + "
                                                       "1 WHERE USER_ID = 1"));
                        GecmisiMuhurle(db);
                    });
                },
                [&](Kronometre &k) {
                    // The note and sale are bound before the timing; the single call inserts,
                    // bumps the receipt number and commits.
                    tabanTahsilat.setParam(QStringLiteral("S"), senetNo);
                    tabanTahsilat.setParam(QStringLiteral("F"), fisNo);
                    k.olc([&] {
                        tabanTahsilat.open();
                        tabanTahsilat.next();
                        tabanTahsilat.close();
                    });
                    // Its history sealed untimed, as the seat that saved would: the
                    // next side finds only its own rows to seal.
                    GecmisiMuhurle(dm.NVDB);
                }));

        // login and the first customer rows, each on a connection of its own
        // as a program has after its start
        Sonuclar giris, ilkSatirlar;
        {
            // Each login and main-window round gets a new seat connected through the proxy in
            // client mode, built before any timing and closed after it.
            const auto yeniKoltuk = [&] {
                auto d = std::make_unique<TDm>();
                d->baglan(uzak);
                d->Oturum.BaglantiModu = QStringLiteral("CLIENT");
                return d;
            };
            giris = karsilastir(
                vekil, s.tur, true,
                [&](Kronometre &k) {
                    // The login form reads the global Dm, so it is pointed at the new seat for the
                    // form's life and back at dm before that seat is closed.
                    auto d = yeniKoltuk();
                    Dm = d.get();
                    {
                        TUserForm f;
                        // Showing the form is the first timed part; preparing the login statements
                        // happens after it, untimed, as while the clerk types.
                        k.olc([&] { f.show(); });
                        // As the program does while the clerk types.
                        GirisSorgulariniHazirla(d->NVDB);
                        // Typing the password and pressing OK is the second timed part; Kronometre
                        // adds it to the first.
                        k.olc([&] {
                            f.sifre()->setText(QStringLiteral("PAVLIK"));
                            f.tamamBtn()->click();
                        });
                        // A refused login is reported but the round's numbers are still kept.
                        if (f.result() != QDialog::Accepted)
                            Olcum::not_("bench_uzak: the login was refused");
                    }
                    // Dm goes back to the main seat before the new one closes, so it never points
                    // at a closed seat.
                    Dm = &dm;
                    d->baglantiyiKapat();
                },
                [&](Kronometre &k) {
                    auto d = yeniKoltuk();
                    k.olc([&] {
                        // The users' list, up to 100 rows, the salt and iteration count, the GIRIS
                        // check with the hash worked out here, and a commit, each statement
                        // prepared where it is sent.
                        hamCalistir(d->NVDB, QStringLiteral("SELECT * FROM USERS"), {}, 100);
                        QString tuz;
                        int tekrar = 0;
                        {
                            fb::Query q(d->NVDB);
                            q.prepare(QStringLiteral("SELECT TUZ, TEKRAR FROM KULLANICI_TUZU(1)"));
                            q.open();
                            if (q.next()) {
                                tuz = q.value(0).toString();
                                tekrar = q.value(1).toInt();
                            }
                            q.close();
                        }
                        hamCalistir(d->NVDB, QStringLiteral("SELECT USER_ID FROM GIRIS(1, :O)"),
                                    {{QStringLiteral("O"),
                                      SifreOzeti(QStringLiteral("PAVLIK"), tuz, tekrar)}});
                        // The commit closes the check as the floor's autonomous block does, so
                        // both sides end in the same committed state.
                        d->NVDB.commitRetaining();
                    });
                    d->baglantiyiKapat();
                },
                [&](Kronometre &k) {
                    // The salt, the hash worked out here, and the database's
                    // check that also names the user, committed as it ends.
                    auto d = yeniKoltuk();
                    {
                        // The three floor statements are prepared before the timing, as a program
                        // that keeps them would have done.
                        fb::Query liste(d->NVDB), tuzu(d->NVDB), giris(d->NVDB);
                        liste.prepare(QStringLiteral("SELECT USER_ID, USER_NAME FROM USERS"));
                        tuzu.prepare(QStringLiteral("SELECT TUZ, TEKRAR FROM KULLANICI_TUZU(1)"));
                        giris.prepare(QStringLiteral(
                            "EXECUTE BLOCK (O VARCHAR(64) = :O) RETURNS (U INTEGER) AS BEGIN IN "
                            "AUTONOMOUS TRANSACTION DO SELECT USER_ID FROM GIRIS(1, :O) INTO :U; "
                            "SUSPEND; END"));
                        // The list is read to its end, then the salt; the hash is worked out
                        // locally between the two database calls.
                        k.olc([&] {
                            liste.open();
                            while (liste.next()) {
                            }
                            liste.close();
                            tuzu.open();
                            tuzu.next();
                            const QString ozet =
                                SifreOzeti(QStringLiteral("PAVLIK"), tuzu.value(0).toString(),
                                           tuzu.value(1).toInt());
                            tuzu.close();
                            giris.setParam(QStringLiteral("O"), ozet);
                            giris.open();
                            giris.next();
                            giris.close();
                        });
                    }
                    d->baglantiyiKapat();
                });
            const QString cariSecimi = QStringLiteral("SELECT * FROM CARI");
            ilkSatirlar = karsilastir(
                vekil, s.tur, true,
                [&](Kronometre &k) {
                    // Login and the main window's statement preparation happen before the timing,
                    // as during the program's login window; only showing the window up to its
                    // first customer row is timed.
                    auto d = yeniKoltuk();
                    Dm = d.get();
                    // Dm points at the new seat before girisYap and the main window, and is
                    // restored before the seat closes.
                    d->girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK"));
                    // As the program does while its login window waits.
                    AnaPencereSorgulariniHazirla(*d);
                    {
                        TAnaForm ana(*d);
                        // The watcher on the grid's viewport tells when the grid has painted at
                        // least once.
                        BoyamaBekcisi bekci;
                        QTableView *v = ana.MusteriGrid->view();
                        v->viewport()->installEventFilter(&bekci);
                        // A fixed size gives every round the same grid height and so the same
                        // number of visible rows to fetch.
                        ana.resize(1280, 800);
                        // The timing ends when the viewport has painted and the grid's model has
                        // at least one row; after 120 s it gives up and reports, and that round's
                        // time still counts.
                        k.olc([&] {
                            ana.show();
                            if (!bekle([&] { return bekci.boyandi && v->model()->rowCount() > 0; }))
                                Olcum::not_("bench_uzak: the main window listed no customer");
                        });
                        // The window is hidden and the seat's two tables closed before the seat
                        // disconnects.
                        ana.hide();
                        d->FisTB->close();
                        d->CariTB->close();
                    }
                    Dm = &dm;
                    d->baglantiyiKapat();
                },
                [&](Kronometre &k) {
                    auto d = yeniKoltuk();
                    // Raw first screen: the settings read twice, the first 64 customers, the count
                    // of currency symbols and the first 64 of the customer's sales, each prepared
                    // where it is sent.
                    k.olc([&] {
                        fb::Database &db = d->NVDB;
                        hamCalistir(db, QStringLiteral("SELECT * FROM AYAR"));
                        hamCalistir(db, QStringLiteral("SELECT * FROM AYAR"));
                        // 64 rows are read, as many as the floor reads for its first screen.
                        hamCalistir(db, cariSecimi, {}, 64);
                        hamCalistir(db, QStringLiteral("SELECT COUNT(DISTINCT SIMGESI) FROM "
                                                       "PARABIRIM"));
                        hamCalistir(db, QStringLiteral("SELECT * FROM FISLER WHERE CARI_NO = :C"),
                                    {{QStringLiteral("C"), cariNo}}, 64);
                    });
                    d->baglantiyiKapat();
                },
                [&](Kronometre &k) {
                    auto d = yeniKoltuk();
                    {
                        // The floor times the customer select's prepare, open and first 64 rows;
                        // the query is freed untimed when its block ends.
                        fb::Query q(d->NVDB);
                        k.olc([&] {
                            q.prepare(cariSecimi);
                            q.open();
                            for (int i = 0; i < 64 && q.next(); ++i) {
                            }
                        });
                    }
                    d->baglantiyiKapat();
                });
        }
        satirlar(s, QStringLiteral("login"), gecikme, turlariYaz, giris);
        satirlar(s, QStringLiteral("first customer rows"), gecikme, turlariYaz, ilkSatirlar);

        // start to login: the program itself; the floor is the splash's two
        // seconds and a bare attach.
        Olcu yalin;
        {
            // s.tur+1 bare attaches: the first is a warm-up dropped from the median, the same
            // count of measured ones as karsilastir takes.
            std::vector<double> ms;
            for (int r = 0; r <= s.tur; ++r) {
                Kronometre k(vekil, false);
                yalinBaglan(k, uzak);
                if (r > 0)
                    ms.push_back(k.olcu().ms);
                // The trip count is taken from the last attach; it is the same for each.
                yalin.tur = k.olcu().tur;
            }
            yalin.ms = Olcum::medyan(ms);
        }
        satirlar(s, QStringLiteral("start to login"), gecikme, turlariYaz,
                 karsilastir(
                     vekil, s.tur, false,
                     [&](Kronometre &k) {
                         // The copied program runs from the temporary folder, so it reads the
                         // Server.ini written there and connects through the proxy.
                         QProcess p;
                         p.setProgram(program);
                         p.setWorkingDirectory(yol);
                         QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                         // KELVASA_GIRIS_DENEMESI makes the program print a "giris:" line when its
                         // login window is reached, which is where the timing stops.
                         env.insert(QStringLiteral("KELVASA_GIRIS_DENEMESI"), QStringLiteral("1"));
                         p.setProcessEnvironment(env);
                         QByteArray cikti;
                         k.olc([&] {
                             p.start();
                             // Standard output is gathered in 5 ms waits until a "giris:" line
                             // appears or the program stops, for at most 60 s.
                             bekle(
                                 [&] {
                                     p.waitForReadyRead(5);
                                     cikti += p.readAllStandardOutput();
                                     return cikti.contains("giris:") ||
                                            p.state() == QProcess::NotRunning;
                                 },
                                 60);
                         });
                         // "giris: CLIENT" shows the program reached its login window in client
                         // mode; otherwise what it printed is reported.
                         if (!cikti.contains("giris: CLIENT"))
                             Olcum::not_("bench_uzak: the program did not reach its login "
                                         "window: %s",
                                         cikti.constData());
                         // The wait for the program to exit is outside the timing, so a round
                         // never overlaps the next one's start.
                         p.waitForFinished(30000);
                     },
                     {},
                     [&](Kronometre &k) {
                         // The floor is added, not measured: 2000 ms for the splash plus the
                         // median bare attach and its round trips.
                         k.ekle({2000 + yalin.ms, yalin.tur});
                     }));
    }
    // Dm is cleared before the main seat's connection closes, so no global pointer outlives it.
    Dm = nullptr;
    dm.baglantiyiKapat();
    return 0;
}
