#include "takas.h"

#include "yedek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kVeritabaniAdi = QStringLiteral("Kelvasa.Fdb");

QByteArray yolu(const QString &dosya)
{
    return QFile::encodeName(dosya);
}

bool var(const QString &dosya)
{
    struct stat st = {};
    return ::lstat(yolu(dosya).constData(), &st) == 0;
}

bool sil(const QString &dosya)
{
    return ::unlink(yolu(dosya).constData()) == 0 || errno == ENOENT;
}

bool adlandir(const QString &eski, const QString &yeni)
{
    return ::rename(yolu(eski).constData(), yolu(yeni).constData()) == 0;
}

QString sistemHatasi()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The folder's entries as they stand, on the disk: a rename is kept once this
// returns.
void klasoruDiskeYaz(const QString &dosya)
{
    const int fd = ::open(yolu(QFileInfo(dosya).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// A handle on a file that holds the lock the database engine takes on a
// database it has open (an exclusive flock): while it is held no engine has
// the file open, and none can open it.
class DosyaKilidi
{
public:
    DosyaKilidi() = default;
    ~DosyaKilidi() { birak(); }
    DosyaKilidi(const DosyaKilidi &) = delete;
    DosyaKilidi &operator=(const DosyaKilidi &) = delete;

    // Without waiting: false when the file is not there or someone holds it.
    bool al(const QString &dosya)
    {
        birak();
        const int fd = ::open(yolu(dosya).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return false;
        // The name must still be this file once it is locked, not another
        // one put in its place meanwhile.
        struct stat tutulan = {};
        struct stat adli = {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &tutulan) != 0 ||
            ::stat(yolu(dosya).constData(), &adli) != 0 || tutulan.st_ino != adli.st_ino ||
            tutulan.st_dev != adli.st_dev) {
            ::close(fd);
            return false;
        }
        m_fd = fd;
        return true;
    }
    bool tutuyor() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void birak()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

struct SunucuTakasi::Takas
{
    DosyaKilidi gunluk; // the journal, "Kelvasa.Fdb.takasta"
    DosyaKilidi yeni;
    QElapsedTimer basladi;
};

SunucuTakasi::SunucuTakasi(const QString &kok, TakasAyarlari ayarlar)
    : m_kok(QDir(kok).absolutePath()), m_ayarlar(std::move(ayarlar))
{}

SunucuTakasi::~SunucuTakasi() = default;

void SunucuTakasi::yaz(const QString &satir)
{
    if (m_ayarlar.gunluk)
        m_ayarlar.gunluk(satir);
}

void SunucuTakasi::adim(const QString &veritabani, TakasAdimi a)
{
    if (m_ayarlar.adim)
        m_ayarlar.adim(veritabani, a);
}

void SunucuTakasi::tara()
{
    // The folders to look at, breadth first, down to the depth.
    QStringList klasorler{m_kok};
    QStringList sonraki{m_kok};
    for (int d = 0; d < m_ayarlar.derinlik && !sonraki.isEmpty(); ++d) {
        QStringList alt;
        for (const QString &k : std::as_const(sonraki))
            for (const QString &ad :
                 QDir(k).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
                alt << k + u'/' + ad;
        klasorler += alt;
        sonraki = alt;
    }
    for (const QString &k : std::as_const(klasorler)) {
        const QStringList adlar =
            QDir(k).entryList({kVeritabaniAdi + u'*'}, QDir::Files | QDir::System);
        if (!adlar.isEmpty())
            isle(k + u'/' + kVeritabaniAdi);
    }
}

void SunucuTakasi::isle(const QString &veritabani)
{
    if (auto it = m_takaslar.find(veritabani); it != m_takaslar.end()) {
        takasiSurdur(veritabani, *it->second);
        return;
    }
    // The knock of a seat about to restore: answered once the seat has let go.
    const QString yokla = GeriYuklemeYoklamaIsareti(veritabani);
    if (var(yokla)) {
        DosyaKilidi k;
        if (k.al(yokla))
            sil(yokla);
    }
    const QString gunluk = GeriYuklemeTakasIsareti(veritabani);
    if (var(gunluk)) {
        yarimKalaniBitir(veritabani);
        return;
    }
    const QString hazir = GeriYuklemeHazirIsareti(veritabani);
    if (var(hazir)) {
        auto t = std::make_unique<Takas>();
        // The seat lets go of its mark once it has made it.
        if (!t->gunluk.al(hazir))
            return;
        adim(veritabani, TakasAdimi::Sahiplenildi);
        if (!adlandir(hazir, gunluk)) {
            yaz(QStringLiteral("%1: hazır işareti alınamadı: %2").arg(veritabani, sistemHatasi()));
            return;
        }
        klasoruDiskeYaz(veritabani);
        yaz(QStringLiteral("%1: geri yüklenen veritabanı hazır, yerine konuyor").arg(veritabani));
        t->basladi.start();
        Takas &ref = *t;
        m_takaslar[veritabani] = std::move(t);
        m_serbestYeni.erase(veritabani);
        takasiSurdur(veritabani, ref);
        return;
    }
    artigiTemizle(veritabani);
}

bool SunucuTakasi::yarimKalaniBitir(const QString &veritabani)
{
    const QString gunluk = GeriYuklemeTakasIsareti(veritabani);
    const QString yeni = GeriYuklemeYeniDosyasi(veritabani);
    const QString onceki = OncekiVeritabaniDosyasi(veritabani);
    auto t = std::make_unique<Takas>();
    // Another swap step at work on it.
    if (!t->gunluk.al(gunluk))
        return false;
    const bool canli = var(veritabani);
    if (!canli && var(yeni)) {
        // Cut off between the two renames: the new file was proven by the
        // seat and written through to the disk before the first.
        adim(veritabani, TakasAdimi::YenisiYerinde);
        if (!adlandir(yeni, veritabani)) {
            yaz(QStringLiteral("%1: yarım kalan takas tamamlanamadı: %2")
                    .arg(veritabani, sistemHatasi()));
            return false;
        }
        klasoruDiskeYaz(veritabani);
        adim(veritabani, TakasAdimi::Bitti);
        sil(gunluk);
        klasoruDiskeYaz(veritabani);
        yaz(QStringLiteral("%1: yarım kalan takas tamamlandı, geri yüklenen veritabanı yerinde")
                .arg(veritabani));
        return true;
    }
    if (!canli && var(onceki)) {
        if (!adlandir(onceki, veritabani)) {
            yaz(QStringLiteral("%1: önceki veritabanı yerine konamadı: %2")
                    .arg(veritabani, sistemHatasi()));
            return false;
        }
        klasoruDiskeYaz(veritabani);
        sil(gunluk);
        klasoruDiskeYaz(veritabani);
        yaz(QStringLiteral("%1: yarım kalan takas geri alındı, önceki veritabanı yerinde")
                .arg(veritabani));
        return true;
    }
    if (canli && var(yeni)) {
        // Not renamed yet: the swap starts again.
        yaz(QStringLiteral("%1: yarım kalan takas yeniden başlıyor").arg(veritabani));
        t->basladi.start();
        Takas &ref = *t;
        m_takaslar[veritabani] = std::move(t);
        takasiSurdur(veritabani, ref);
        return true;
    }
    // Done but for its journal, or refused.
    sil(gunluk);
    klasoruDiskeYaz(veritabani);
    yaz(QStringLiteral("%1: biten takasın günlüğü silindi").arg(veritabani));
    return true;
}

void SunucuTakasi::takasiSurdur(const QString &veritabani, Takas &t)
{
    const QString yeni = GeriYuklemeYeniDosyasi(veritabani);
    if (!var(yeni)) {
        reddet(veritabani, QStringLiteral("yerine konacak dosya yok"));
        return;
    }
    const bool sureDoldu = t.basladi.elapsed() > m_ayarlar.kullanimdaBeklemeMs;
    if (!t.yeni.tutuyor() && !t.yeni.al(yeni)) {
        if (sureDoldu)
            reddet(veritabani, QStringLiteral("yeni dosya bırakılmadı"));
        return;
    }
    // The database is locked only for the swap itself: seats are kept out
    // for no longer than the renames take.
    DosyaKilidi canli;
    if (var(veritabani) && !canli.al(veritabani)) {
        if (sureDoldu)
            reddet(veritabani, QStringLiteral("veritabanı kullanımda"));
        return;
    }
    takasiYap(veritabani, t);
}

void SunucuTakasi::takasiYap(const QString &veritabani, Takas &t)
{
    const QString yeni = GeriYuklemeYeniDosyasi(veritabani);
    const QString onceki = OncekiVeritabaniDosyasi(veritabani);
    const QString gunluk = GeriYuklemeTakasIsareti(veritabani);

    adim(veritabani, TakasAdimi::DiskeYazildi);
    // The new file takes the database's owner and mode, and is whole on the
    // disk before any name changes.
    struct stat st = {};
    if (::stat(yolu(veritabani).constData(), &st) == 0) {
        [[maybe_unused]] const int a = ::fchmod(t.yeni.fd(), st.st_mode & 07777);
        [[maybe_unused]] const int b = ::fchown(t.yeni.fd(), st.st_uid, st.st_gid);
    }
    if (::fsync(t.yeni.fd()) != 0) {
        reddet(veritabani, QStringLiteral("yeni dosya diske yazılamadı: ") + sistemHatasi());
        return;
    }
    adim(veritabani, TakasAdimi::OncekiKaldirildi);
    if (!sil(onceki)) {
        reddet(veritabani, QStringLiteral("%1 silinemedi: %2").arg(onceki, sistemHatasi()));
        return;
    }
    adim(veritabani, TakasAdimi::EskisiAyrildi);
    const bool eskisiVar = var(veritabani);
    if (eskisiVar && !adlandir(veritabani, onceki)) {
        reddet(veritabani, QStringLiteral("veritabanının adı değiştirilemedi: ") + sistemHatasi());
        return;
    }
    klasoruDiskeYaz(veritabani);
    adim(veritabani, TakasAdimi::YenisiYerinde);
    if (!adlandir(yeni, veritabani)) {
        const QString neden = sistemHatasi();
        if (eskisiVar)
            adlandir(onceki, veritabani);
        klasoruDiskeYaz(veritabani);
        reddet(veritabani, QStringLiteral("yeni dosya yerine konamadı: ") + neden);
        return;
    }
    klasoruDiskeYaz(veritabani);
    adim(veritabani, TakasAdimi::Bitti);
    sil(gunluk);
    klasoruDiskeYaz(veritabani);
    yaz(QStringLiteral("%1: geri yüklenen veritabanı yerinde; önceki %2").arg(veritabani, onceki));
    m_takaslar.erase(veritabani);
}

void SunucuTakasi::reddet(const QString &veritabani, const QString &neden)
{
    sil(GeriYuklemeYeniDosyasi(veritabani));
    sil(GeriYuklemeTakasIsareti(veritabani));
    klasoruDiskeYaz(veritabani);
    yaz(QStringLiteral("%1: geri yükleme yerine konmadı (%2); veritabanı değişmedi")
            .arg(veritabani, neden));
    m_takaslar.erase(veritabani);
}

void SunucuTakasi::artigiTemizle(const QString &veritabani)
{
    const QString yeni = GeriYuklemeYeniDosyasi(veritabani);
    const QString onceki = OncekiVeritabaniDosyasi(veritabani);
    // No database and no journal, but the old one beside it: a swap was cut
    // off in a way only hands can leave. The old file is put back; the new
    // one has no proof here.
    if (!var(veritabani) && var(onceki)) {
        DosyaKilidi k;
        if (k.al(onceki) && adlandir(onceki, veritabani)) {
            klasoruDiskeYaz(veritabani);
            yaz(QStringLiteral("%1 yoktu: önceki veritabanı yerine kondu").arg(veritabani));
        }
    }
    DosyaKilidi k;
    if (!var(yeni) || !k.al(yeni)) {
        // Not there, or held: a restore at work.
        m_serbestYeni.erase(veritabani);
        return;
    }
    QElapsedTimer &serbest = m_serbestYeni[veritabani];
    if (!serbest.isValid()) {
        serbest.start();
        return;
    }
    if (serbest.elapsed() < m_ayarlar.artikBeklemeMs)
        return;
    if (sil(yeni)) {
        klasoruDiskeYaz(veritabani);
        yaz(QStringLiteral("%1: yarım kalan geri yüklemenin dosyası silindi").arg(yeni));
    }
    m_serbestYeni.erase(veritabani);
}
