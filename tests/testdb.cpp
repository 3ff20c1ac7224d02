/*
 * Builds the per-test environment. TestKlasoru fills a temporary program folder from a template
 * database and the source tree's report files, and can copy that database to a folder a Firebird
 * server can reach. TestVeritabani opens a data module on the folder's database, installs it as
 * the global Dm and logs in, with an owner connection opened on demand beside it for schema work.
 * Free helpers read the tests' passwords from the environment, write the seat settings file, and
 * add customers and users or check a password the way the program does.
 */
#include "testdb.h"

#include "fb.h"
#include "paths.h"
#include "sifre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// The folders must exist before the copies below. The template path comes from
// KELVASA_TEMPLATE_DB, and a failed copy (a missing file or an unset variable) stops the whole run
// with qFatal.
TestKlasoru::TestKlasoru()
{
    const QString tmpl = qEnvironmentVariable("KELVASA_TEMPLATE_DB");
    QDir d(m_dir.path());
    d.mkpath(QStringLiteral("NVData"));
    d.mkpath(QStringLiteral("IniFile"));
    d.mkpath(QStringLiteral("Raporlar"));
    if (!QFile::copy(tmpl, veritabani()))
        qFatal("template database missing: %s", qPrintable(tmpl));
    // Owner read and write only, whatever mode the template file had, so that the copy can be
    // written through the embedded connection.
    QFile::setPermissions(veritabani(), QFile::ReadOwner | QFile::WriteOwner);
    // Only *.fr3 files are taken from the source tree's Raporlar, and a failed copy of one is
    // ignored.
    const QDir raporlar(qEnvironmentVariable("KELVASA_SOURCE_DIR") + QStringLiteral("/Raporlar"));
    for (const QString &f : raporlar.entryList({QStringLiteral("*.fr3")}, QDir::Files))
        QFile::copy(raporlar.filePath(f), yol() + QStringLiteral("Raporlar/") + f);
    setProgramKlasoru(yol());
}

// A failed test keeps both the temporary folder and any server copy for inspection. Only a passing
// test removes the server folder, which lies outside the temporary folder and so is not removed
// with it.
TestKlasoru::~TestKlasoru()
{
    if (QTest::currentTestFailed())
        m_dir.setAutoRemove(false);
    else if (!m_sunucuKlasoru.isEmpty())
        QDir(m_sunucuKlasoru).removeRecursively();
}

// The trailing separator lets callers append relative paths such as "NVData/..." directly.
QString TestKlasoru::yol() const
{
    return m_dir.path() + u'/';
}

QString TestKlasoru::veritabani() const
{
    return yol() + QStringLiteral("NVData/Kelvasa.Fdb");
}

QString TestKoltukSifresi()
{
    return qEnvironmentVariable("KELVASA_TEST_SEAT_PASSWORD");
}

QString TestSahipSifresi()
{
    return qEnvironmentVariable("KELVASA_TEST_OWNER_PASSWORD");
}

fb::ConnectParams koltukParametreleri(const QString &veritabani)
{
    fb::ConnectParams p;
    p.database = veritabani;
    p.user = kKoltukKullanicisi;
    p.password = TestKoltukSifresi();
    p.role = kKoltukRolu;
    p.connectTimeoutSec = 5;
    return p;
}

void KoltukAyariniYaz(const QString &programKlasoru)
{
    const QString yol = programKlasoru + QStringLiteral("/IniFile/Server.ini");
    if (QFile::exists(yol))
        return;
    QDir().mkpath(programKlasoru + QStringLiteral("/IniFile"));
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write(QStringLiteral("[SERVER OPTIMIZE]\r\nVeritabaniKullanicisi=KELVASA\r\n"
                           "VeritabaniSifresi=%1\r\n")
                .arg(TestKoltukSifresi())
                .toUtf8());
}

QString SunucuKopyasi(const TestKlasoru &klasor, bool takasli)
{
    return klasor.sunucuKopyasi(takasli);
}

// Writes Server.ini first, then picks the target: a per-test folder under KELVASA_TEST_SERVER_DIR
// when swapping is asked for and that variable is set, otherwise yol() + "sunucu". Only the first
// kind is remembered for removal in the destructor.
QString TestKlasoru::sunucuKopyasi(bool takasli) const
{
    const TestKlasoru &klasor = *this;
    KoltukAyariniYaz(klasor.yol());
    const QString takasKoku = qEnvironmentVariable("KELVASA_TEST_SERVER_DIR");
    QString dizin = klasor.yol() + QStringLiteral("sunucu");
    if (takasli && !takasKoku.isEmpty()) {
        // Named after the test folder: one of its own per test.
        dizin = takasKoku + u'/' + QFileInfo(m_dir.path()).fileName();
        m_sunucuKlasoru = dizin;
    }
    // QFile::copy does not overwrite, so a second call for the same folder finds the copy already
    // there and returns empty.
    const QString dosya = dizin + QStringLiteral("/Kelvasa.Fdb");
    if (!QDir().mkpath(dizin) || !QFile::copy(klasor.veritabani(), dosya))
        return {};
    using P = QFileDevice::Permission;
    const auto oku = P::ReadOwner | P::ReadGroup | P::ReadOther;
    const auto yaz = P::WriteOwner | P::WriteGroup | P::WriteOther;
    const auto gir = P::ExeOwner | P::ExeGroup | P::ExeOther;
    // The way down to the copy is open to the server's user; the folder
    // itself is writable too, for the server's own files beside the database.
    if (!QFile::setPermissions(klasor.yol(), QFile::permissions(klasor.yol()) | gir) ||
        !QFile::setPermissions(dizin, oku | yaz | gir) || !QFile::setPermissions(dosya, oku | yaz))
        return {};
    return dosya;
}

// m_klasor is declared before m_dm, so the folder and its database exist before the data module
// connects. The module becomes the global Dm before the login, and the session is marked SERVER
// only afterwards.
TestVeritabani::TestVeritabani() : m_dm(std::make_unique<TDm>())
{
    m_dm->baglan(m_klasor.veritabani());
    Dm = m_dm.get();
    // Logged in as the program logs in: the database checks the password.
    if (!Dm->girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK")))
        qFatal("NERVIO could not log in to the test database");
    Dm->Oturum.BaglantiModu = QStringLiteral("SERVER");
}

// Dm is cleared only while it still points at this module, so a Dm set meanwhile elsewhere is left
// alone. The owner connection, if it was ever opened, is detached last.
TestVeritabani::~TestVeritabani()
{
    if (Dm == m_dm.get())
        Dm = nullptr;
    m_dm->baglantiyiKapat();
    if (m_sahip)
        m_sahip->detach();
}

// Reopened whenever it is missing or detached, so callers may detach it between uses. No password
// is set for the owner user here, and the charset is UTF8.
fb::Database &TestVeritabani::sahip()
{
    if (!m_sahip || !m_sahip->isAttached()) {
        m_sahip = std::make_unique<fb::Database>();
        fb::ConnectParams p;
        p.database = m_klasor.veritabani();
        p.user = kYerelSahip;
        p.charset = QStringLiteral("UTF8");
        m_sahip->attach(p);
    }
    return *m_sahip;
}

// The same data module object is closed and reopened, so the global Dm pointer stays valid and
// needs no update.
void TestVeritabani::yenidenBaglan()
{
    m_dm->baglantiyiKapat();
    m_dm->baglan(m_klasor.veritabani());
    if (!m_dm->girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK")))
        qFatal("NERVIO could not log in to the test database");
}

// commitRetaining commits the change so that other connections see it, while keeping the owner's
// transaction context for the next statement.
void TestVeritabani::sahipSql(const QString &statement)
{
    fb::Database &db = sahip();
    fb::Query q(db);
    q.prepare(statement);
    q.execute();
    db.commitRetaining();
}

void TestVeritabani::sql(const QString &statement)
{
    fb::Query q(m_dm->NVDB);
    q.prepare(statement);
    q.execute();
    m_dm->NVDB.commitRetaining();
}

// Only the first column of the first row is read; a select that returns no rows gives an invalid
// QVariant.
QVariant TestVeritabani::deger(const QString &select)
{
    fb::Query q(m_dm->NVDB);
    q.prepare(select);
    q.open();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    return v;
}

// Opens the customer table when needed and posts a row with a fixed status, flag and zero
// balances. CARI_NO is not set here; it is read back from the dataset after post().
int testMusterisiEkle(TDm &dm, const QString &ad)
{
    Dataset *c = dm.CariTB;
    if (!c->isOpen())
        c->open();
    c->append();
    c->setValue(QStringLiteral("CARI_ADI"), ad);
    c->setValue(QStringLiteral("DURUM"), 2);
    c->setValue(QStringLiteral("KARA"), QStringLiteral("H"));
    c->setValue(QStringLiteral("BORC"), 0);
    c->setValue(QStringLiteral("ALACAK"), 0);
    c->setValue(QStringLiteral("BAKIYE"), 0);
    c->post();
    return int(c->asInteger(QStringLiteral("CARI_NO")));
}

QString testKullanicisiEkle(TDm &dm, const QString &ad, const QString &sifre, bool yonetici)
{
    // The USER_ID is drawn from the generator first, so the same number serves the insert, the
    // password step and the return value.
    const qint64 no = dm.NVDB.generatorNext(QStringLiteral("GEN_USERS_ID"));
    fb::Query q(dm.NVDB);
    q.prepare(QStringLiteral("insert into USERS (USER_ID, USER_ADMIN, USER_NAME, HAZIR_FIS_NO, "
                             "FIS_NO_HANE_SAYISI, FIS_NO_EK_NEREYE, MAKBUZ_NO) values (:NO, "
                             ":YONETICI, :AD, 1, 4, 'Başına', 1)"));
    q.setParam(QStringLiteral("NO"), no);
    q.setParam(QStringLiteral("YONETICI"), yonetici ? QStringLiteral("E") : QStringLiteral("H"));
    q.setParam(QStringLiteral("AD"), ad);
    q.execute();
    SifreyiBelirle(dm.NVDB, no, sifre);
    // A single commit covers both the row and its password.
    dm.NVDB.commitRetaining();
    return QString::number(no);
}

// A separate seat connection is opened, so the check sees only committed data. It is rolled back
// and detached whatever the result.
bool testSifresiTutar(const QString &veritabani, const QString &kullaniciNo, const QString &sifre)
{
    fb::Database db;
    db.attach(koltukParametreleri(veritabani));
    const bool tutar = GirisYap(db, kullaniciNo, sifre).has_value();
    db.rollback();
    db.detach();
    return tutar;
}
