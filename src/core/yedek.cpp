/*
 * Backup and restore helpers that need no window or database connection. They build the backup
 * file's name in the chosen folder and check a folder or a restore file before work starts. They
 * also step the progress bar, split a connection's database name into server and path, name the
 * side files a restore keeps beside the database, keep the restore note in an INI file, and turn
 * the engine's error text into the clerk's message. The functions keep no state; the note's
 * section name and the stage-name table are shared, and the table's order must follow
 * GeriYuklemeAsamasi.
 */
#include "yedek.h"

#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iterator>

namespace {

// The folder without trailing separators ("/" and "C:\" keep their root).
QString klasorKoku(const QString &klasor)
{
    // Separators become "/" first, so trailing backslashes are stripped too; the size test keeps a
    // lone "/" as the root. A drive root "C:\" becomes "C:", to which dosyaYolu adds the "/" back.
    QString k = QDir::fromNativeSeparators(klasor);
    while (k.size() > 1 && k.endsWith(u'/'))
        k.chop(1);
    return k;
}

QString dosyaYolu(const QString &klasor, const QString &ad)
{
    const QString k = klasorKoku(klasor);
    // The endsWith test only holds for the root "/", which already ends in a separator: it gives
    // "/x.fbk" rather than "//x.fbk".
    return QDir::toNativeSeparators(k.endsWith(u'/') ? k + ad : k + u'/' + ad);
}

QString adGovdesi(const QDateTime &an)
{
    const QDate d = an.date();
    const QTime t = an.time();
    return QStringLiteral("Yedek_") + d.toString(QStringLiteral("dd_MM_yyyy")) + u'_' +
           QString::number(t.hour()) + QString::number(t.minute());
}

} // namespace

QString YedekDosyaAdi(const QString &klasor, const QDateTime &an)
{
    return dosyaYolu(klasor, adGovdesi(an) + QStringLiteral(".fbk"));
}

QString BosYedekDosyaAdi(const QString &klasor, const QDateTime &an)
{
    QString ad = YedekDosyaAdi(klasor, an);
    // The counter starts at 2, so the plain name counts as the first: with "..._95.fbk" and
    // "..._95_2.fbk" present, the loop returns "..._95_3.fbk".
    for (int n = 2; QFileInfo::exists(ad); ++n)
        ad = dosyaYolu(klasor, adGovdesi(an) + u'_' + QString::number(n) + QStringLiteral(".fbk"));
    return ad;
}

YedekEngeli YedekEngeliBul(const QString &klasor)
{
    // The empty name is tested first so that no folder chosen is told apart from a folder that
    // does not exist.
    if (klasor.isEmpty())
        return YedekEngeli::KlasorSecilmedi;
    if (!QFileInfo(klasor).isDir())
        return YedekEngeli::KlasorYok;
    return YedekEngeli::Yok;
}

GeriYuklemeEngeli GeriYuklemeEngeliBul(const QString &yonetici, const QString &dosya)
{
    // The administrator test comes before the file tests; only the exact text "E" passes, so "e"
    // or an empty field is refused.
    if (yonetici != QLatin1String("E"))
        return GeriYuklemeEngeli::YoneticiDegil;
    if (dosya.isEmpty())
        return GeriYuklemeEngeli::DosyaSecilmedi;
    if (!QFileInfo(dosya).isFile())
        return GeriYuklemeEngeli::DosyaYok;
    return GeriYuklemeEngeli::Yok;
}

bool OtoYedekKlasoruGecerli(const QString &klasor)
{
    return YedekEngeliBul(klasor) == YedekEngeli::Yok;
}

int IlerlemeAdimi(int konum)
{
    // Trace: 0 -> 1, 49 -> 50, then 50 -> 1, so the bar wraps instead of staying full; any value
    // above 50 also gives 1.
    return (konum >= kIlerlemeEnFazla ? 0 : konum) + 1;
}

VeritabaniAdresi VeritabaniAdresiniAyir(const QString &ad)
{
    const qsizetype iki = ad.indexOf(u':');
    // No colon, or a drive letter ("C:"): a file on this machine.
    if (iki < 0 || (iki == 1 && ad.at(0).isLetter()))
        return {QString(), ad};
    return {ad.left(iki), ad.mid(iki + 1)};
}

QString GeriYuklemeYeniDosyasi(const QString &veritabani)
{
    return veritabani + QStringLiteral(".yeni");
}

QString OncekiVeritabaniDosyasi(const QString &veritabani)
{
    return veritabani + QStringLiteral(".onceki");
}

QString OncekiVeritabaniYedegi(const QString &veritabani)
{
    return veritabani + QStringLiteral(".onceki.fbk");
}

QString GeriYuklemeHazirIsareti(const QString &veritabani)
{
    return veritabani + QStringLiteral(".hazir");
}

QString GeriYuklemeTakasIsareti(const QString &veritabani)
{
    return veritabani + QStringLiteral(".takasta");
}

QString GeriYuklemeYoklamaIsareti(const QString &veritabani)
{
    return veritabani + QStringLiteral(".yokla");
}

namespace {

const QString kNotBolumu = QStringLiteral("GERI YUKLEME");

// Each name's position is the GeriYuklemeAsamasi value it stands for: the note is written by
// indexing with the stage and read back by searching, so the entries must follow the enum's order,
// one per value.
const char *const kAsamaAdlari[] = {"basliyor", "yuklendi",    "dogrulandi",
                                    "hazir",    "isaretlendi", "ayrildi"};

} // namespace

GeriYuklemeNotu GeriYuklemeNotuOku(const QString &dosya)
{
    const IniFile ini(dosya);
    GeriYuklemeNotu n;
    n.veritabani = ini.readString(kNotBolumu, QStringLiteral("Veritabani"));
    n.kimlik = ini.readString(kNotBolumu, QStringLiteral("Kimlik"));
    const QString asama = ini.readString(kNotBolumu, QStringLiteral("Asama"));
    // A stage text that matches no name, a missing key included, leaves the default Basliyor.
    for (int i = 0; i < int(std::size(kAsamaAdlari)); ++i)
        if (asama == QLatin1String(kAsamaAdlari[i]))
            n.asama = GeriYuklemeAsamasi(i);
    return n;
}

bool GeriYuklemeNotuYaz(const QString &dosya, const GeriYuklemeNotu &not_)
{
    IniFile ini(dosya);
    ini.writeString(kNotBolumu, QStringLiteral("Veritabani"), not_.veritabani);
    ini.writeString(kNotBolumu, QStringLiteral("Asama"),
                    QLatin1String(kAsamaAdlari[int(not_.asama)]));
    ini.writeString(kNotBolumu, QStringLiteral("Kimlik"), not_.kimlik);
    return ini.save();
}

void GeriYuklemeNotunuSil(const QString &dosya)
{
    QFile::remove(dosya);
}

YenidenBaslatmaKomutu YenidenBaslatmaKomutuKur(const QString &calisanProgram)
{
    const QFileInfo fi(calisanProgram);
    return {fi.absoluteFilePath(), QDir::toNativeSeparators(fi.absolutePath())};
}

namespace {

bool iceriyor(const QString &metin, std::initializer_list<const char *> parcalar)
{
    for (const char *p : parcalar)
        if (metin.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

bool diskDolu(const QString &m)
{
    return iceriyor(m, {"free disk space exhausted", "No space left on device", "disk full"});
}

} // namespace

QString YedekHataMetni(const QString &motorMetni)
{
    // A full disk is tested first, so a text that also mentions a permission or file error still
    // reports the lack of space.
    if (diskDolu(motorMetni))
        return QStringLiteral("Yedek Alınamadı: Yedek Klasörünün Bulunduğu Diskte Yer Kalmadı..");
    if (iceriyor(motorMetni, {"cannot open backup file", "Permission denied", "cannot create"}))
        return QStringLiteral(
            "Yedek Alınamadı: Yedek Dosyası Oluşturulamıyor. Klasörün Yazılabilir "
            "Olduğunu Kontrol Ediniz..");
    return QStringLiteral("Yedek Alınamadı..");
}

QString GeriYuklemeHataMetni(const QString &motorMetni)
{
    if (diskDolu(motorMetni))
        return QStringLiteral("Geri Yükleme Yapılamadı: Veritabanının Bulunduğu Diskte Yer "
                              "Kalmadı..");
    // This test must come before the next one: "cannot open backup file" also contains "backup
    // file", and would otherwise be reported as an invalid backup.
    if (iceriyor(motorMetni, {"cannot open backup file", "Yedek dosyası okunamıyor"}))
        return QStringLiteral("Yedek Dosyası Okunamıyor..");
    if (iceriyor(motorMetni,
                 {"expected backup", "backup file", "end of file", "unexpected", "not a valid",
                  "invalid", "wrong", "bad", "corrupt", "damaged", "format"}))
        return QStringLiteral("Seçilen Dosya Geçerli Bir Yedek Dosyası Değil ya da Yarım "
                              "Kalmış..");
    return QStringLiteral("Yedek Dosyası Geri Yüklenemedi..");
}
