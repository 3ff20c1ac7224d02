// The server's swap step on real files: a restore marked ready takes the
// database's place whole; cut off at any step (here: the work ends there, its
// handles and locks go as with a kill) the next run finishes or undoes it, and
// the database is always the old file or the new one. A file held the way the
// engine holds an open database is never renamed. The files stand for
// databases: the swap step never opens one.
#include "takas.h"
#include "yedek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(TakasAdimi)

namespace {

const QByteArray kEski = QByteArrayLiteral("eski veritabanı");
const QByteArray kYeni = QByteArrayLiteral("geri yüklenen veritabanı");

void yaz(const QString &dosya, const QByteArray &icerik)
{
    QFile f(dosya);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(icerik), icerik.size());
}

QByteArray oku(const QString &dosya)
{
    QFile f(dosya);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(yok)");
}

int mod(const QString &dosya)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(dosya).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Holds a file as an engine that has it open holds it.
class Tutucu
{
public:
    explicit Tutucu(const QString &dosya)
        : m_fd(::open(QFile::encodeName(dosya).constData(), O_RDONLY | O_CLOEXEC))
    {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~Tutucu() { birak(); }
    bool tutuyor() const { return m_fd >= 0; }
    void birak()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

struct Kesildi
{
};

// A database folder with the database and a restore marked ready beside it.
struct Klasor
{
    QTemporaryDir dir;
    QString vt;
    Klasor()
    {
        vt = dir.filePath(QStringLiteral("Kelvasa.Fdb"));
        yaz(vt, kEski);
        QFile::setPermissions(vt, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::WriteGroup);
        yaz(GeriYuklemeYeniDosyasi(vt), kYeni);
        QFile::setPermissions(GeriYuklemeYeniDosyasi(vt), QFile::ReadOwner | QFile::WriteOwner);
        yaz(GeriYuklemeHazirIsareti(vt), "işaret");
    }
    QStringList dosyalar() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

// Runs passes until nothing waits, at most |ms|.
void bitir(SunucuTakasi &t, int ms = 3000)
{
    QElapsedTimer s;
    s.start();
    do {
        t.tara();
    } while (t.bekleyenVar() && s.elapsed() < ms);
}

} // namespace

class TstTakas : public QObject
{
    Q_OBJECT

private slots:
    void takas()
    {
        Klasor k;
        QStringList gunluk;
        TakasAyarlari a;
        a.gunluk = [&](const QString &s) { gunluk << s; };
        SunucuTakasi t(k.dir.path(), a);
        t.tara();
        QVERIFY(!t.bekleyenVar());
        QCOMPARE(oku(k.vt), kYeni);
        QCOMPARE(oku(OncekiVeritabaniDosyasi(k.vt)), kEski);
        QCOMPARE(k.dosyalar(), (QStringList{"Kelvasa.Fdb", "Kelvasa.Fdb.onceki"}));
        // The new file takes the database's mode (the server's group may use it).
        QCOMPARE(mod(k.vt), 0660);
        QVERIFY2(gunluk.join('\n').contains("yerinde"), qPrintable(gunluk.join('\n')));

        // The next restore replaces the old file of the one before.
        yaz(GeriYuklemeYeniDosyasi(k.vt), "üçüncü");
        yaz(GeriYuklemeHazirIsareti(k.vt), "işaret");
        t.tara();
        QCOMPARE(oku(k.vt), QByteArray("üçüncü"));
        QCOMPARE(oku(OncekiVeritabaniDosyasi(k.vt)), kYeni);
    }

    // Cut off before each step, then a new run (the restarted service):
    // the database is whole at every moment, and the swap is finished.
    void kesilirse_data()
    {
        QTest::addColumn<TakasAdimi>("adim");
        QTest::newRow("before the mark is claimed") << TakasAdimi::Sahiplenildi;
        QTest::newRow("before the new file is on the disk") << TakasAdimi::DiskeYazildi;
        QTest::newRow("before the old file of the last restore goes")
            << TakasAdimi::OncekiKaldirildi;
        QTest::newRow("before the database is renamed") << TakasAdimi::EskisiAyrildi;
        QTest::newRow("between the two renames") << TakasAdimi::YenisiYerinde;
        QTest::newRow("before the journal goes") << TakasAdimi::Bitti;
    }
    void kesilirse()
    {
        QFETCH(TakasAdimi, adim);
        Klasor k;
        yaz(OncekiVeritabaniDosyasi(k.vt), "bir önceki geri yüklemeden");
        {
            TakasAyarlari a;
            a.adim = [&](const QString &vt, TakasAdimi s) {
                QCOMPARE(vt, k.vt);
                if (s == adim)
                    throw Kesildi();
            };
            SunucuTakasi t(k.dir.path(), a);
            QVERIFY_THROWS_EXCEPTION(Kesildi, t.tara());
        }
        // Whatever stands now: the database, or between the renames the
        // journal with the old file and the proven new one.
        const bool arada = !QFile::exists(k.vt);
        if (arada) {
            QCOMPARE(adim, TakasAdimi::YenisiYerinde);
            QVERIFY(QFile::exists(GeriYuklemeTakasIsareti(k.vt)));
            QCOMPARE(oku(OncekiVeritabaniDosyasi(k.vt)), kEski);
            QCOMPARE(oku(GeriYuklemeYeniDosyasi(k.vt)), kYeni);
        } else {
            QVERIFY(oku(k.vt) == kEski || oku(k.vt) == kYeni);
        }
        QStringList gunluk;
        TakasAyarlari a;
        a.gunluk = [&](const QString &s) { gunluk << s; };
        SunucuTakasi yeniden(k.dir.path(), a);
        bitir(yeniden);
        QCOMPARE(oku(k.vt), kYeni);
        QCOMPARE(oku(OncekiVeritabaniDosyasi(k.vt)), kEski);
        QCOMPARE(k.dosyalar(), (QStringList{"Kelvasa.Fdb", "Kelvasa.Fdb.onceki"}));
        QVERIFY(!gunluk.isEmpty());
    }

    // A seat still in the database: the swap waits for it, and goes through
    // once it has left; one that stays past the wait keeps its database,
    // and the new file goes.
    void kullanimdayken_data()
    {
        QTest::addColumn<QString>("tutulan");
        QTest::addColumn<bool>("birakilir");
        QTest::newRow("database, left") << "Kelvasa.Fdb" << true;
        QTest::newRow("database, stays") << "Kelvasa.Fdb" << false;
        QTest::newRow("new file, let go") << "Kelvasa.Fdb.yeni" << true;
        QTest::newRow("new file, held on") << "Kelvasa.Fdb.yeni" << false;
    }
    void kullanimdayken()
    {
        QFETCH(QString, tutulan);
        QFETCH(bool, birakilir);
        Klasor k;
        Tutucu koltuk(k.dir.filePath(tutulan));
        QVERIFY(koltuk.tutuyor());
        QStringList gunluk;
        TakasAyarlari a;
        a.kullanimdaBeklemeMs = 400;
        a.gunluk = [&](const QString &s) { gunluk << s; };
        SunucuTakasi t(k.dir.path(), a);
        t.tara();
        t.tara();
        QVERIFY(t.bekleyenVar());
        QCOMPARE(oku(k.vt), kEski);
        QVERIFY(QFile::exists(GeriYuklemeTakasIsareti(k.vt)));
        if (birakilir) {
            koltuk.birak();
            t.tara();
            QVERIFY(!t.bekleyenVar());
            QCOMPARE(oku(k.vt), kYeni);
            QCOMPARE(k.dosyalar(), (QStringList{"Kelvasa.Fdb", "Kelvasa.Fdb.onceki"}));
            return;
        }
        QTest::qWait(500);
        t.tara();
        QVERIFY(!t.bekleyenVar());
        QCOMPARE(oku(k.vt), kEski);
        QCOMPARE(k.dosyalar(), QStringList{"Kelvasa.Fdb"});
        QVERIFY2(gunluk.join('\n').contains("değişmedi"), qPrintable(gunluk.join('\n')));
    }

    // The seat still making its mark, or knocking: left alone until it
    // lets go.
    void isaretTutulurken()
    {
        Klasor k;
        const QString yokla = GeriYuklemeYoklamaIsareti(k.vt);
        yaz(yokla, "kapı");
        std::optional<Tutucu> hazir(std::in_place, GeriYuklemeHazirIsareti(k.vt));
        std::optional<Tutucu> kapi(std::in_place, yokla);
        SunucuTakasi t(k.dir.path());
        t.tara();
        QCOMPARE(oku(k.vt), kEski);
        QVERIFY(QFile::exists(GeriYuklemeHazirIsareti(k.vt)));
        QVERIFY(QFile::exists(yokla));
        kapi.reset();
        t.tara();
        QVERIFY(!QFile::exists(yokla));
        hazir.reset();
        t.tara();
        QCOMPARE(oku(k.vt), kYeni);
    }

    // A new file with no mark: a restore cut off before its end. Removed
    // once nobody has held it for the while; never while it is held.
    void artik()
    {
        QTemporaryDir d;
        const QString vt = d.filePath("Kelvasa.Fdb");
        yaz(vt, kEski);
        const QString yeni = GeriYuklemeYeniDosyasi(vt);
        yaz(yeni, "yarım");
        TakasAyarlari a;
        a.artikBeklemeMs = 300;
        SunucuTakasi t(d.path(), a);
        {
            Tutucu restore(yeni);
            for (int i = 0; i < 4; ++i) {
                t.tara();
                QTest::qWait(100);
            }
            QVERIFY(QFile::exists(yeni));
        }
        t.tara();
        QVERIFY(QFile::exists(yeni));
        QTest::qWait(350);
        t.tara();
        QVERIFY(!QFile::exists(yeni));
        QCOMPARE(oku(vt), kEski);
    }

    // What the next run finds after a cut-off, and what it makes of it.
    void bulunan_data()
    {
        QTest::addColumn<QStringList>("dosyalar");
        QTest::addColumn<QByteArray>("sonra");
        QTest::addColumn<QStringList>("kalan");
        const QStringList ikisi{"Kelvasa.Fdb", "Kelvasa.Fdb.onceki"};
        QTest::newRow("between the renames: finished")
            << QStringList{"Kelvasa.Fdb.onceki", "Kelvasa.Fdb.yeni", "Kelvasa.Fdb.takasta"} << kYeni
            << ikisi;
        QTest::newRow("renamed away, no new file: the old one back")
            << QStringList{"Kelvasa.Fdb.onceki", "Kelvasa.Fdb.takasta"} << kEski
            << QStringList{"Kelvasa.Fdb"};
        QTest::newRow("claimed, not renamed: swapped")
            << QStringList{"Kelvasa.Fdb", "Kelvasa.Fdb.yeni", "Kelvasa.Fdb.takasta"} << kYeni
            << ikisi;
        QTest::newRow("done but for the journal")
            << QStringList{"Kelvasa.Fdb", "Kelvasa.Fdb.takasta"} << kEski
            << QStringList{"Kelvasa.Fdb"};
        QTest::newRow("no database, no journal: the old one back")
            << QStringList{"Kelvasa.Fdb.onceki"} << kEski << QStringList{"Kelvasa.Fdb"};
        QTest::newRow("a mark without a new file: nothing to do")
            << QStringList{"Kelvasa.Fdb", "Kelvasa.Fdb.hazir"} << kEski
            << QStringList{"Kelvasa.Fdb"};
    }
    void bulunan()
    {
        QFETCH(QStringList, dosyalar);
        QFETCH(QByteArray, sonra);
        QFETCH(QStringList, kalan);
        QTemporaryDir d;
        const QString vt = d.filePath("Kelvasa.Fdb");
        for (const QString &ad : dosyalar)
            yaz(d.filePath(ad), ad.endsWith(".yeni")                            ? kYeni
                                : ad == "Kelvasa.Fdb" || ad.endsWith(".onceki") ? kEski
                                                                                : "işaret");
        SunucuTakasi t(d.path());
        bitir(t);
        QCOMPARE(oku(vt), sonra);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files, QDir::Name), kalan);
    }

    // The databases are found in the folder and its subfolders, down to the
    // depth; a marked file deeper is left alone.
    void derinlik()
    {
        QTemporaryDir d;
        QStringList vtler;
        for (const char *k : {"", "/a", "/a/b", "/a/b/c", "/a/b/c/d"}) {
            QVERIFY(QDir().mkpath(d.path() + k));
            const QString vt = d.path() + k + "/Kelvasa.Fdb";
            yaz(vt, kEski);
            yaz(GeriYuklemeYeniDosyasi(vt), kYeni);
            yaz(GeriYuklemeHazirIsareti(vt), "işaret");
            vtler << vt;
        }
        SunucuTakasi t(d.path());
        t.tara();
        for (int i = 0; i < vtler.size(); ++i)
            QCOMPARE(oku(vtler[i]), i < 4 ? kYeni : kEski);
    }

    // The service itself: it swaps what is marked, and SIGTERM ends it
    // at once.
    void servis()
    {
        Klasor k;
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(KELVASA_TAKAS), {"--aralik", "50", k.dir.path()});
        QVERIFY(p.waitForStarted(10000));
        QElapsedTimer s;
        s.start();
        while (oku(k.vt) != kYeni && s.elapsed() < 10000)
            QTest::qWait(20);
        QCOMPARE(oku(k.vt), kYeni);
        ::kill(pid_t(p.processId()), SIGTERM);
        s.restart();
        QVERIFY(p.waitForFinished(5000));
        QVERIFY2(s.elapsed() < 2000, qPrintable(QString::number(s.elapsed())));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(k.dosyalar(), (QStringList{"Kelvasa.Fdb", "Kelvasa.Fdb.onceki"}));
    }
};

QTEST_GUILESS_MAIN(TstTakas)
#include "tst_takas.moc"
