// The program folder: which folder it is, and how a new one is laid out.
#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes a file after making its parent folders. A failed open ends only this helper through
// QVERIFY, and the calling test goes on to fail on its own checks.
void yaz(const QString &yol, const QByteArray &icerik)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

QByteArray oku(const QString &yol)
{
    QFile f(yol);
    // A missing or unreadable file reads as a marker text, so a failed comparison shows it instead
    // of an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

// ProgramKlasoruSec() as the user nobody sees it; for root, to whom every
// folder is writable.
QString nobodyIcinSec(const QString &exe, const QString &kullanici)
{
    const passwd *pw = ::getpwnam("nobody");
    // An empty result means the check could not run or the child failed, and no comparison expects
    // it.
    if (!pw)
        return QString();
    int boru[2];
    if (::pipe(boru) != 0)
        return QString();
    const QByteArray exeB = QFile::encodeName(exe), kullaniciB = QFile::encodeName(kullanici);
    // The child drops to the user nobody, makes the choice and writes it to the pipe; the parent
    // collects it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(boru[0]);
        // The group is set before the user, because once the user is nobody the process can no
        // longer change its group.
        if (::setgid(pw->pw_gid) != 0 || ::setuid(pw->pw_uid) != 0)
            ::_exit(1);
        const QByteArray s = QFile::encodeName(
            ProgramKlasoruSec(QFile::decodeName(exeB), QFile::decodeName(kullaniciB)));
        if (::write(boru[1], s.constData(), size_t(s.size())) < 0)
            ::_exit(1);
        ::_exit(0);
    }
    ::close(boru[1]);
    QByteArray s;
    char buf[512];
    ssize_t n;
    // Reading stops at end of file, which comes when the child's write end closes. The parent
    // closed its own write end first, or the read would never end.
    while ((n = ::read(boru[0], buf, sizeof buf)) > 0)
        s.append(buf, n);
    ::close(boru[0]);
    int durum = 0;
    ::waitpid(pid, &durum, 0);
    // The child's text is used only if it exited normally with status 0. A failed setuid or write
    // gives an empty string.
    return WIFEXITED(durum) && WEXITSTATUS(durum) == 0 ? QFile::decodeName(s) : QString();
}

} // namespace

class TstPaths : public QObject
{
    Q_OBJECT

private slots:
    // Each row makes the executable's folder under a temporary root, and, if asked, a
    // share/kelvasa folder beside it.
    void choice_data()
    {
        QTest::addColumn<QString>("exe");        // the executable's folder, under the temp root
        QTest::addColumn<QString>("paylasilan"); // a share/kelvasa to make there, or empty
        QTest::addColumn<bool>("kendiKlasoru");  // the executable's folder is the program folder
        QTest::newRow("a built program") << "build/app"
                                         << "" << true;
        QTest::newRow("a copy in a folder of its own") << "Kelvasa"
                                                       << "" << true;
        // A lib/kelvasa with a matching share/kelvasa counts as installed. The user folder is
        // chosen, and the share folder is the package folder.
        QTest::newRow("installed") << "usr/lib/kelvasa"
                                   << "usr/share/kelvasa" << false;
        // Without the share folder, the same lib/kelvasa counts as the program's own folder.
        QTest::newRow("lib/kelvasa without share") << "opt/lib/kelvasa"
                                                   << "" << true;
    }
    void choice()
    {
        QFETCH(QString, exe);
        QFETCH(QString, paylasilan);
        QFETCH(bool, kendiKlasoru);
        QTemporaryDir kok;
        QVERIFY(QDir(kok.path()).mkpath(exe));
        if (!paylasilan.isEmpty())
            QVERIFY(QDir(kok.path()).mkpath(paylasilan));
        const QString exeKlasoru = kok.path() + u'/' + exe;
        const QString kullanici = kok.path() + QStringLiteral("/ev/Kelvasa/");
        // Either folder comes back with a trailing slash.
        QCOMPARE(ProgramKlasoruSec(exeKlasoru, kullanici),
                 kendiKlasoru ? exeKlasoru + u'/' : kullanici);
        // PaketKlasoru points at share/kelvasa when it exists, and at the executable's folder
        // otherwise.
        QCOMPARE(PaketKlasoru(exeKlasoru),
                 paylasilan.isEmpty() ? exeKlasoru + u'/' : kok.path() + u'/' + paylasilan + u'/');
    }

    // A folder this user may not write to is never the program folder.
    void folderNotWritable()
    {
        QTemporaryDir kok;
        const QString exe = kok.path() + QStringLiteral("/salt-okunur");
        const QString yazilabilir = kok.path() + QStringLiteral("/yazilabilir");
        QVERIFY(QDir().mkpath(exe));
        QVERIFY(QDir().mkpath(yazilabilir));
        // Read and enter rights for everyone; the write bits are added per folder below.
        const auto herkes = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(kok.path(), herkes | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(exe, herkes));
        // WriteOther lets nobody write here too, so this folder must be chosen whether the test
        // runs as its owner or as nobody.
        QVERIFY(QFile::setPermissions(yazilabilir, herkes | QFile::WriteOther));
        const QString kullanici = kok.path() + QStringLiteral("/ev/Kelvasa/");
        // Root may write to any folder, so the check runs as nobody in a child process instead.
        if (::geteuid() == 0) {
            if (!::getpwnam("nobody"))
                QSKIP("no user nobody to try it as");
            QCOMPARE(nobodyIcinSec(exe, kullanici), kullanici);
            QCOMPARE(nobodyIcinSec(yazilabilir, kullanici), yazilabilir + u'/');
        } else {
            QCOMPARE(ProgramKlasoruSec(exe, kullanici), kullanici);
            QCOMPARE(ProgramKlasoruSec(yazilabilir, kullanici), yazilabilir + u'/');
        }
    }

    void userFolderFollowsXdg()
    {
        QTemporaryDir ev;
        const QByteArray eski = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(ev.path()));
        const QString k = KullaniciKlasoru();
        // XDG_DATA_HOME is restored before the comparison, so a failure doesn't leave it changed
        // for later tests.
        qputenv("XDG_DATA_HOME", eski);
        QCOMPARE(k, ev.path() + QStringLiteral("/Kelvasa/"));
    }

    void layoutOfNewFolder()
    {
        QTemporaryDir kok;
        const QString paket = kok.path() + QStringLiteral("/share/kelvasa/");
        yaz(paket + "Raporlar/msenet.fr3", "msenet 1");
        yaz(paket + "Raporlar/TahMak.fr3", "TahMak 1");
        yaz(paket + "Raporlar/okubeni.txt", "not a template");
        // The source template is read-only, yet its copy must end up writable by its owner.
        QFile::setPermissions(paket + "Raporlar/msenet.fr3", QFile::ReadOwner | QFile::ReadOther);
        const QString k = kok.path() + QStringLiteral("/ev/Kelvasa/");
        QString hata;
        QVERIFY2(ProgramKlasorunuDuzenle(k, paket, &hata), qPrintable(hata));
        QVERIFY(QFileInfo(k + "IniFile").isDir());
        // Only .fr3 templates are copied; the text file stays behind. sort() orders by code point,
        // which puts the capital T before the small m.
        QStringList kopyalar = QDir(k + "Raporlar").entryList(QDir::Files);
        kopyalar.sort();
        QCOMPARE(kopyalar, QStringList({"TahMak.fr3", "msenet.fr3"}));
        QCOMPARE(oku(k + "Raporlar/msenet.fr3"), QByteArray("msenet 1"));
        // The user's alone, and his copies his to edit.
        const auto sahip = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const auto baskasi = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // The new folder has every right for its owner and none for group or others.
        QCOMPARE(QFileInfo(k).permissions() & (sahip | baskasi), QFile::Permissions(sahip));
        QVERIFY(QFileInfo(k + "Raporlar/msenet.fr3").permission(QFile::WriteOwner));
        QVERIFY(!QFileInfo(k + "Raporlar/msenet.fr3").permission(QFile::ReadOther));
        // NVData/ and the database are the first start's (the splash's) work.
        QVERIFY(!QFileInfo::exists(k + "NVData"));
    }

    void layoutKeepsExistingFiles()
    {
        QTemporaryDir kok;
        const QString paket = kok.path() + QStringLiteral("/paket/");
        yaz(paket + "Raporlar/msenet.fr3", "msenet 2");
        yaz(paket + "Raporlar/VadeLis.fr3", "VadeLis 2");
        const QString k = kok.path() + QStringLiteral("/klasor/");
        yaz(k + "Raporlar/msenet.fr3", "designer's edit");
        yaz(k + "IniFile/Formlar.ini", "[TAnaForm]\nWidth=900\n");
        // Other users may read this existing folder, and the layout must not take that away.
        QFile::setPermissions(k, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadOther | QFile::ExeOther);
        QVERIFY(ProgramKlasorunuDuzenle(k, paket));
        QCOMPARE(oku(k + "Raporlar/msenet.fr3"), QByteArray("designer's edit"));
        QCOMPARE(oku(k + "IniFile/Formlar.ini"), QByteArray("[TAnaForm]\nWidth=900\n"));
        // A template the folder lacks (new in this version) is added.
        QCOMPARE(oku(k + "Raporlar/VadeLis.fr3"), QByteArray("VadeLis 2"));
        // An existing folder keeps its rights.
        QVERIFY(QFileInfo(k).permission(QFile::ReadOther));
    }

    // A program in its own folder: the templates are already in place.
    void layoutOfOwnFolder()
    {
        QTemporaryDir kok;
        const QString k = kok.path() + u'/';
        yaz(k + "Raporlar/msenet.fr3", "msenet");
        QString hata;
        // Package and program folder are the same, so the template stays a single file and is not
        // copied onto itself.
        QVERIFY2(ProgramKlasorunuDuzenle(k, k, &hata), qPrintable(hata));
        QCOMPARE(QDir(k + "Raporlar").entryList(QDir::Files), QStringList{"msenet.fr3"});
        QVERIFY(QFileInfo(k + "IniFile").isDir());
    }

    void layoutFailsWithReason()
    {
        QTemporaryDir kok;
        // A plain file stands where a parent folder would have to be made, so the layout must fail
        // and give a reason.
        yaz(kok.path() + "/dosya", "a file where the folder should be");
        QString hata;
        QVERIFY(!ProgramKlasorunuDuzenle(kok.path() + "/dosya/Kelvasa/", kok.path(), &hata));
        QVERIFY2(hata.contains("oluşturulamıyor"), qPrintable(hata));
    }

    void engineFolderInsideProgramFolder()
    {
        // The engine folder is .firebird/ inside the program folder, with or without a trailing
        // slash on the input.
        QCOMPARE(MotorKlasoru("/ev/veri/Kelvasa/"), QStringLiteral("/ev/veri/Kelvasa/.firebird/"));
        QCOMPARE(MotorKlasoru("/ev/veri/Kelvasa"), QStringLiteral("/ev/veri/Kelvasa/.firebird/"));
    }

    // A test's own folder is never the user's folder.
    void overrideIsNotUserFolder()
    {
        QTemporaryDir kok;
        // The override gains a trailing slash. It is cleared with an empty string at the end, so
        // later tests get the normal choice.
        setProgramKlasoru(kok.path());
        QCOMPARE(ProgramKlasoru(), kok.path() + u'/');
        QVERIFY(!KullaniciKlasorunde());
        setProgramKlasoru(QString());
    }
};

QTEST_GUILESS_MAIN(TstPaths)
#include "tst_paths.moc"
