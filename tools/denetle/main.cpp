// kelvasa-denetle DATABASE [ANCHOR_FILE ...]
//
// Checks a Kelvasa database's record history: the hash chain row by row,
// every anchor in the files given (a position and a hex hash per line, text
// after them allowed; "#" starts a comment), rows taken out of the chain, and
// the database's triggers and procedures against the program's own. It only
// reads. DATABASE is a file (this machine's engine) or server:path; the user
// and password for a server come from ISC_USER (default SYSDBA; the database
// owner or the seats' user KELVASA, under its role, will do) and
// ISC_PASSWORD, never from the command line.
//
// Exit status: 0 intact, 1 broken (the first broken row or the anchor that
// does not hold is named on the last line), 2 the database or an anchor file
// cannot be read.
#include "capa.h"
#include "dm.h"
#include "fb.h"
#include "gecmis.h"
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

constexpr int kSaglam = 0;
constexpr int kBozuk = 1;
constexpr int kDenetlenemedi = 2;

const char *const kKullanim =
    "Kullanım: kelvasa-denetle VERİTABANI [ÇAPA_DOSYASI ...]\n"
    "\n"
    "Kayıt geçmişinin zincirini, verilen dosyalardaki çapaları (her satırda bir sıra\n"
    "ve onaltılık bir özet, ardından istenen yazı) ve veritabanının tetikleyicileriyle\n"
    "yordamlarını denetler; veritabanına hiçbir şey yazmaz.\n"
    "VERİTABANI bir dosya ya da sunucu:yol; sunucu için kullanıcı ISC_USER (yoksa\n"
    "SYSDBA; veritabanının sahibi ya da koltukların kullanıcısı KELVASA da olur),\n"
    "şifre ISC_PASSWORD ortam değişkeninden okunur.\n"
    "Çıkış: 0 sağlam, 1 bozuk (son satır ilk bozuk kaydı ya da tutmayan çapayı\n"
    "söyler), 2 veritabanı ya da bir çapa dosyası okunamadı.\n";

// A database in a user's own program folder (NVData/ beside .firebird/) is
// locked in that folder's lock folder by the program: this engine must lock
// it there too, or both could open the file at once and corrupt it.
void motorKlasorunuSec(const QString &veritabani)
{
    const QFileInfo vt(veritabani);
    if (!vt.isFile())
        return;
    QDir nvdata = vt.absoluteDir();
    if (nvdata.dirName() != QLatin1String("NVData") || !nvdata.cdUp())
        return;
    const QString motor = MotorKlasoru(nvdata.absolutePath());
    if (!QFileInfo::exists(motor + QStringLiteral("kilit")))
        return;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(motor + QStringLiteral("kilit")));
    qputenv("FIREBIRD_TMP", QFile::encodeName(motor + QStringLiteral("gecici")));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("-h") ||
        args.first() == QLatin1String("--help")) {
        (args.isEmpty() ? err : out) << QString::fromUtf8(kKullanim);
        return args.isEmpty() ? kDenetlenemedi : kSaglam;
    }
    const QString veritabani = args.takeFirst();

    QList<ZincirCapasi> capalar;
    for (const QString &dosya : std::as_const(args)) {
        const CapaOkumasi o = CapaDosyasiniOku(dosya);
        if (!o.hatalar.isEmpty()) {
            for (const QString &h : o.hatalar)
                err << h << '\n';
            out << "DENETLENEMEDİ: " << o.hatalar.first() << '\n';
            return kDenetlenemedi;
        }
        capalar << o.capalar;
        out << QStringLiteral("Çapa dosyası: %1 (%2 çapa)").arg(dosya).arg(o.capalar.size())
            << '\n';
    }

    motorKlasorunuSec(veritabani);
    fb::Database db;
    try {
        fb::ConnectParams p;
        p.database = veritabani;
        const QString kullanici = qEnvironmentVariable("ISC_USER");
        if (!kullanici.isEmpty())
            p.user = kullanici;
        // The seats' user reads the catalogue and the history only under
        // the seats' role.
        if (p.user.toUpper() == kKoltukKullanicisi)
            p.role = kKoltukRolu;
        p.password = qEnvironmentVariable("ISC_PASSWORD");
        p.charset = QStringLiteral("UTF8");
        db.attach(p);
    } catch (const fb::Error &e) {
        out << "DENETLENEMEDİ: veritabanı açılamadı: " << e.text().simplified() << '\n';
        return kDenetlenemedi;
    }
    ZincirDenetimi d;
    try {
        d = VeritabaniniDenetle(db, capalar);
        db.rollback();
        db.detach();
    } catch (const fb::Error &e) {
        out << "DENETLENEMEDİ: veritabanı okunamadı: " << e.text().simplified() << '\n';
        return kDenetlenemedi;
    }
    out << QStringLiteral("Veritabanı: %1").arg(veritabani) << '\n'
        << QStringLiteral("Zincirde %1 kayıt; %2 kayıt henüz mühürlenmemiş.")
               .arg(d.muhurlu)
               .arg(d.muhursuz)
        << '\n'
        << ZincirSonuMetni(d.son) << '\n';
    if (d.saglam) {
        out << "SAĞLAM: " << d.aciklama << '\n';
        return kSaglam;
    }
    // Every finding, then the first one again on the last line.
    for (const QString &b : std::as_const(d.bulgular))
        out << "- " << b << '\n';
    out << "BOZUK: " << d.aciklama << '\n';
    return kBozuk;
}
