#include "testdb.h"

#include "fb.h"
#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

TestKlasoru::TestKlasoru()
{
    const QString tmpl = qEnvironmentVariable("KELVASA_TEMPLATE_DB");
    QDir d(m_dir.path());
    d.mkpath(QStringLiteral("NVData"));
    d.mkpath(QStringLiteral("IniFile"));
    d.mkpath(QStringLiteral("Raporlar"));
    if (!QFile::copy(tmpl, veritabani()))
        qFatal("template database missing: %s", qPrintable(tmpl));
    QFile::setPermissions(veritabani(), QFile::ReadOwner | QFile::WriteOwner);
    const QDir raporlar(qEnvironmentVariable("KELVASA_SOURCE_DIR") + QStringLiteral("/Raporlar"));
    for (const QString &f : raporlar.entryList({QStringLiteral("*.fr3")}, QDir::Files))
        QFile::copy(raporlar.filePath(f), yol() + QStringLiteral("Raporlar/") + f);
    setProgramKlasoru(yol());
}

TestKlasoru::~TestKlasoru()
{
    if (QTest::currentTestFailed())
        m_dir.setAutoRemove(false);
    else if (!m_sunucuKlasoru.isEmpty())
        QDir(m_sunucuKlasoru).removeRecursively();
}

QString TestKlasoru::yol() const
{
    return m_dir.path() + u'/';
}

QString TestKlasoru::veritabani() const
{
    return yol() + QStringLiteral("NVData/Kelvasa.Fdb");
}

QString SunucuKopyasi(const TestKlasoru &klasor, bool takasli)
{
    return klasor.sunucuKopyasi(takasli);
}

QString TestKlasoru::sunucuKopyasi(bool takasli) const
{
    const TestKlasoru &klasor = *this;
    const QString takasKoku = qEnvironmentVariable("KELVASA_TEST_SERVER_DIR");
    QString dizin = klasor.yol() + QStringLiteral("sunucu");
    if (takasli && !takasKoku.isEmpty()) {
        // Named after the test folder: one of its own per test.
        dizin = takasKoku + u'/' + QFileInfo(m_dir.path()).fileName();
        m_sunucuKlasoru = dizin;
    }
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

TestVeritabani::TestVeritabani() : m_dm(std::make_unique<TDm>())
{
    m_dm->baglan(m_klasor.veritabani());
    Dm = m_dm.get();
    Dm->oturumuAc({QStringLiteral("1"), QStringLiteral("NERVIO"), QStringLiteral("E"), QString()});
    Dm->Oturum.BaglantiModu = QStringLiteral("SERVER");
}

TestVeritabani::~TestVeritabani()
{
    if (Dm == m_dm.get())
        Dm = nullptr;
    m_dm->baglantiyiKapat();
}

void TestVeritabani::sql(const QString &statement)
{
    fb::Query q(m_dm->NVDB);
    q.prepare(statement);
    q.execute();
    m_dm->NVDB.commitRetaining();
}

QVariant TestVeritabani::deger(const QString &select)
{
    fb::Query q(m_dm->NVDB);
    q.prepare(select);
    q.open();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    return v;
}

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
