#include "yedekleme.h"

#include "paths.h"
#include "semadenetimi.h"
#include "yedek.h"
#include "yenivt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

std::function<void(fb::Database &db, const QString &gunluk)> EskiSurumuYukselt;

namespace {

using Durum = GeriYuklemeHatasi::Durum;

constexpr auto kSahibinin = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Writes what the system still holds of |yol| (a file or a folder) through
// to the disk.
bool diskeYaz(const QString &yol)
{
    const int fd = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tamam = ::fsync(fd) == 0;
    ::close(fd);
    return tamam;
}

QString klasoru(const QString &dosya)
{
    return QFileInfo(dosya).absolutePath();
}

// The tables every version of the program has had: a database with them all
// and without the newer ones is one of the earlier version.
bool eskiSurumMu(const QStringList &eksik)
{
    for (const char *t : {"CARI", "FISLER", "SENET", "TAHSILAT", "AYAR"})
        if (eksik.contains(QLatin1String(t)))
            return false;
    return true;
}

const QString kBaskaVeritabani =
    QStringLiteral("Seçilen Yedek Bu Programın Veritabanına Ait Değil..");

QString eksikMetni(const QStringList &eksik)
{
    constexpr int kEnFazla = 16;
    QStringList l = eksik.mid(0, kEnFazla);
    if (eksik.size() > kEnFazla)
        l << QStringLiteral("… (%1 tane daha)").arg(eksik.size() - kEnFazla);
    return QStringLiteral("Yedekte bulunmayan tablo ve sütunlar: ") + l.join(QStringLiteral(", "));
}

// What a restored file whose tables are all there lacks of a whole database
// of this program: at least one user, and its logic (a restore cut short has
// its tables and no trigger). A backup of a database from which some of the
// logic was removed is restored: the start's check of the logic names what
// it lacks, and the upgrade tool puts it back.
QStringList eksikIcerik(fb::Database &db)
{
    const auto sayi = [&](const QString &sql) {
        fb::Query q(db);
        q.prepare(sql);
        q.open();
        const int n = q.next() ? q.value(0).toInt() : 0;
        q.close();
        return n;
    };
    QStringList eksik;
    if (sayi(QStringLiteral("SELECT COUNT(*) FROM USERS")) == 0)
        eksik << QStringLiteral("kullanıcılar (USERS boş)");
    if (sayi(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS t WHERE "
                            "COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
                            "RDB$CHECK_CONSTRAINTS c WHERE c.RDB$TRIGGER_NAME = "
                            "t.RDB$TRIGGER_NAME)")) == 0)
        eksik << QStringLiteral("tetikleyiciler");
    return eksik;
}

// The restored file |baglanti| (as the engine reaches it) must be this
// program's database, whole; one of the earlier version is brought up to this
// one first. Returns whether it was; throws GeriYuklemeHatasi (the database is
// unchanged) when it is not this program's or not whole.
bool programinVeritabaniMi(const YedekHedefi &h, const QString &baglanti, const QString &gunluk)
{
    fb::ConnectParams p;
    p.database = baglanti;
    p.user = h.kullanici;
    p.password = h.sifre;
    p.charset = QStringLiteral("WIN1254");
    fb::Database db;
    QStringList eksik;
    QStringList eksikParca;
    bool yukseltildi = false;
    QString yukseltmeHatasi;
    try {
        db.attach(p);
        eksik = SemaEksikleri(db);
        if (!eksik.isEmpty() && EskiSurumuYukselt && eskiSurumMu(eksik)) {
            try {
                EskiSurumuYukselt(db, gunluk);
                yukseltildi = true;
            } catch (const Hata &e) {
                yukseltmeHatasi = e.text();
            }
            // The changed tables read afresh.
            db.detach();
            db.attach(p);
            eksik = SemaEksikleri(db);
        }
        if (eksik.isEmpty())
            eksikParca = eksikIcerik(db);
        db.detach();
    } catch (const fb::Error &e) {
        throw GeriYuklemeHatasi(QStringLiteral("Geri Yüklenen Veritabanı Açılamıyor.."),
                                Durum::Degismedi, QString(), e.motorMetni());
    } catch (const Hata &e) {
        throw GeriYuklemeHatasi(QStringLiteral("Geri Yüklenen Veritabanı Açılamıyor.."),
                                Durum::Degismedi, QString(), e.text());
    }
    if (!eksik.isEmpty()) {
        QString detay = eksikMetni(eksik);
        if (!yukseltmeHatasi.isEmpty())
            detay += u'\n' + yukseltmeHatasi;
        throw GeriYuklemeHatasi(kBaskaVeritabani, Durum::Degismedi, QString(), detay);
    }
    if (!eksikParca.isEmpty())
        throw GeriYuklemeHatasi(
            QStringLiteral("Geri Yüklenen Veritabanı Eksik: Yedek Dosyası Yarım Kalmış ya da "
                           "Bozuk Olabilir.."),
            Durum::Degismedi, QString(),
            QStringLiteral("Geri yüklenen veritabanında olmayanlar: ") +
                eksikParca.join(QStringLiteral(", ")));
    return yukseltildi;
}

// How often a streamed backup, which has no lines of its own, reports.
constexpr qint64 kAkisBildirimAraligi = 1024 * 1024;

QString kb(qint64 bayt)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString((bayt + 1023) / 1024);
}

void baglan(fb::Service &s, const YedekHedefi &h, const YedekDenetimi &d = {})
{
    s.attach(h.sunucu, h.kullanici, h.sifre);
    if (d.durdur)
        s.setCheck([durdur = d.durdur] {
            if (durdur())
                throw YedekIptalEdildi(QStringLiteral("İşlem kullanıcı tarafından durduruldu"));
        });
}

void asama(const YedekDenetimi &d, GeriYuklemeAsamasi a, const QString &kimlik = QString())
{
    if (d.asama)
        d.asama(a, kimlik);
}

void donusYok(const YedekDenetimi &d)
{
    if (d.donusYok)
        d.donusYok();
}

// Why a write to |f| failed, in the system's words ("No space left on
// device"), which Qt does not always keep.
QString yazmaHatasi(const QFile &f)
{
    if (errno != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return f.errorString();
}

// A backup of the database streamed from its server into |hedef|.
void akisliYedekle(fb::Service &s, const YedekHedefi &h, QFile &hedef, bool saglamaHatalariniGec,
                   const YedekSatirFn &satir)
{
    qint64 yazilan = 0;
    qint64 sonBildirim = 0;
    fb::Service::Backup b;
    b.database = h.veritabani;
    b.ignoreChecksums = saglamaHatalariniGec;
    s.backup(b, satir, [&](const char *veri, qsizetype boy) {
        errno = 0;
        if (hedef.write(veri, boy) != boy)
            throw Hata(QStringLiteral("Yedek dosyasına yazılamıyor: %1 (%2)")
                           .arg(hedef.fileName(), yazmaHatasi(hedef)));
        yazilan += boy;
        if (satir && yazilan - sonBildirim >= kAkisBildirimAraligi) {
            sonBildirim = yazilan;
            satir(QStringLiteral("%1 KB alındı..").arg(kb(yazilan)));
        }
    });
    errno = 0;
    if (!hedef.flush() || ::fsync(hedef.handle()) != 0)
        throw Hata(QStringLiteral("Yedek dosyasına yazılamıyor: %1 (%2)")
                       .arg(hedef.fileName(), yazmaHatasi(hedef)));
    if (satir)
        satir(QStringLiteral("%1 KB alındı..").arg(kb(yazilan)));
}

// A restore of |dosya| on this machine streamed to the server, into |veritabani|.
void akisliGeriYukle(fb::Service &s, const QString &dosya, const QString &veritabani, int sayfa,
                     bool uzerineYaz, const YedekSatirFn &satir)
{
    QFile kaynak(dosya);
    if (!kaynak.open(QIODevice::ReadOnly))
        throw Hata(
            QStringLiteral("Yedek dosyası okunamıyor: %1 (%2)").arg(dosya, kaynak.errorString()));
    fb::Service::Restore r;
    r.database = veritabani;
    r.pageSize = sayfa;
    r.replace = uzerineYaz;
    s.restore(r, satir, [&](char *veri, qsizetype en) -> qsizetype {
        const qint64 n = kaynak.read(veri, en);
        if (n < 0)
            throw Hata(QStringLiteral("Yedek dosyası okunamıyor: %1 (%2)")
                           .arg(dosya, kaynak.errorString()));
        return qsizetype(n);
    });
}

// Connections to the database other than the one asking; a replace is
// refused while there are any, as the server refuses one.
int digerBaglantilar(const YedekHedefi &h)
{
    fb::Database db;
    fb::ConnectParams p;
    p.database = h.uzak() ? h.sunucu + u':' + h.veritabani : h.veritabani;
    p.user = h.kullanici;
    p.password = h.sifre;
    db.attach(p);
    fb::Query q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                             "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
    q.open();
    const int n = q.next() ? q.value(0).toInt() : 0;
    q.close();
    return n;
}

void kullanilmiyor(const YedekHedefi &h)
{
    int n = 0;
    try {
        n = digerBaglantilar(h);
    } catch (const fb::Error &e) {
        throw GeriYuklemeHatasi(QStringLiteral("Veritabanına Bağlanılamıyor; Geri Yükleme "
                                               "Yapılmadı.."),
                                GeriYuklemeHatasi::Durum::Degismedi, QString(), e.motorMetni());
    }
    if (n > 0)
        throw GeriYuklemeHatasi(
            QStringLiteral("Veritabanı başka kullanıcılar tarafından kullanılıyor (%1 "
                           "bağlantı). Diğer kullanıcıların sistemden çıktığından emin olunuz..")
                .arg(n),
            GeriYuklemeHatasi::Durum::Degismedi);
}

// A stopped restore may still be ending in the engine's own thread and write
// its file once more a moment later: removed until it stays away (at most
// two seconds).
void yarimKalaniKaldir(const QString &yeni)
{
    int yok = 0;
    for (int i = 0; i < 40 && yok < 5; ++i) {
        if (QFile::exists(yeni)) {
            QFile::remove(yeni);
            yok = 0;
        } else {
            ++yok;
        }
        QThread::msleep(50);
    }
}

void yerelGeriYukle(const YedekHedefi &h, const QString &dosya, const YedekSatirFn &satir,
                    const YedekDenetimi &denetim)
{
    const QString veritabani = h.veritabani;
    const QString yeni = GeriYuklemeYeniDosyasi(veritabani);
    const QString onceki = OncekiVeritabaniDosyasi(veritabani);

    // Before the work, and again before the files change places: a file
    // renamed under another program's connection would take its later work
    // with it.
    kullanilmiyor(h);

    // What an earlier, interrupted restore may have left.
    if (QFile::exists(yeni) && !QFile::remove(yeni))
        throw GeriYuklemeHatasi(QStringLiteral("%1 silinemiyor.").arg(yeni), Durum::Degismedi);
    asama(denetim, GeriYuklemeAsamasi::Basliyor);
    try {
        // Streamed, as to a server on another machine: read from a file, the
        // engine takes the end of a truncated backup for the end of a volume,
        // asks on the console for the next one and ends as if it had
        // finished; from a stream it reports the truncation as an error.
        fb::Service s;
        baglan(s, h, denetim);
        akisliGeriYukle(s, dosya, yeni, kGeriYuklemeSayfaBoyutu, true, satir);
        s.detach();
    } catch (const YedekIptalEdildi &) {
        yarimKalaniKaldir(yeni);
        throw;
    } catch (const fb::Error &e) {
        yarimKalaniKaldir(yeni);
        throw GeriYuklemeHatasi(GeriYuklemeHataMetni(e.motorMetni()), Durum::Degismedi, QString(),
                                e.motorMetni());
    } catch (const Hata &e) {
        yarimKalaniKaldir(yeni);
        throw GeriYuklemeHatasi(GeriYuklemeHataMetni(e.text()), Durum::Degismedi, QString(),
                                e.text());
    }
    asama(denetim, GeriYuklemeAsamasi::YeniDosyaYuklendi);
    try {
        programinVeritabaniMi(h, yeni, klasoru(veritabani) + QStringLiteral("/KelvasaGecis.log"));
        asama(denetim, GeriYuklemeAsamasi::Dogrulandi);
    } catch (...) {
        QFile::remove(yeni);
        throw;
    }
    donusYok(denetim);
    asama(denetim, GeriYuklemeAsamasi::Hazir);

    try {
        kullanilmiyor(h);
        // The database is its owner's alone, and whole on the disk before
        // the names change: a crash between the renames finds it complete.
        QFile::setPermissions(yeni, kSahibinin);
        if (!diskeYaz(yeni) || !diskeYaz(veritabani))
            throw GeriYuklemeHatasi(QStringLiteral("Geri Yüklenen Veritabanı Diske Yazılamıyor.."),
                                    Durum::Degismedi, QString(),
                                    QString::fromLocal8Bit(std::strerror(errno)));
    } catch (...) {
        QFile::remove(yeni);
        throw;
    }
    if (QFile::exists(onceki) && !QFile::remove(onceki)) {
        QFile::remove(yeni);
        throw GeriYuklemeHatasi(QStringLiteral("%1 silinemiyor.").arg(onceki), Durum::Degismedi);
    }
    if (!QFile::rename(veritabani, onceki)) {
        QFile::remove(yeni);
        throw GeriYuklemeHatasi(
            QStringLiteral("%1 dosyasının adı değiştirilemiyor; başka bir program kullanıyor "
                           "olabilir.")
                .arg(veritabani),
            Durum::Degismedi);
    }
    asama(denetim, GeriYuklemeAsamasi::EskisiAyrildi);
    if (!QFile::rename(yeni, veritabani)) {
        const bool geri = QFile::rename(onceki, veritabani);
        QFile::remove(yeni);
        diskeYaz(klasoru(veritabani));
        throw GeriYuklemeHatasi(
            QStringLiteral("Geri yüklenen veritabanı %1 adına taşınamıyor.").arg(veritabani),
            geri ? Durum::Degismedi : Durum::Bozuk, onceki);
    }
    diskeYaz(klasoru(veritabani));
}

fb::ConnectParams sunucudaki(const YedekHedefi &h, const QString &dosya)
{
    fb::ConnectParams p;
    p.database = h.sunucu + u':' + dosya;
    p.user = h.kullanici;
    p.password = h.sifre;
    return p;
}

// Whether |dosya| is there on the server of |h|: the server is asked to open
// it. One that another attachment or the swap step holds is there too.
bool sunucudaVar(const YedekHedefi &h, const QString &dosya)
{
    try {
        fb::Database db;
        db.attach(sunucudaki(h, dosya));
        db.detach();
        return true;
    } catch (const fb::Error &e) {
        switch (e.tur()) {
        case fb::Error::Tur::DosyaYok:
            return false;
        case fb::Error::Tur::DosyaKullanimda:
        case fb::Error::Tur::VeritabaniDegil:
            return true;
        default:
            throw;
        }
    }
}

// Removes the database |dosya| on the server of |h| (a restore's new file, a
// mark), when it is there and whole enough to be opened. False when it is
// not there or could not be opened (held by the swap step, say).
bool sunucudakiniSil(const YedekHedefi &h, const QString &dosya)
{
    // A restore that has just failed may hold the file a moment longer on the
    // server: tried again for up to two seconds, unless it is not there.
    for (int deneme = 0; deneme < 10; ++deneme) {
        try {
            fb::Database db;
            db.attach(sunucudaki(h, dosya));
            db.drop();
            return true;
        } catch (const fb::Error &e) {
            if (e.tur() == fb::Error::Tur::DosyaYok)
                return false;
        } catch (const Hata &) {
            return false;
        }
        QThread::msleep(200);
    }
    return false;
}

// A mark for the server's swap step: an empty database made through the
// server, let go of at once.
void isaretKoy(const YedekHedefi &h, const QString &dosya)
{
    fb::Database db;
    db.create(sunucudaki(h, dosya), QStringLiteral("NONE"), 4096);
    db.detach();
}

// The identity of a database on the server: its creation time, which a
// restore sets anew.
QString kimlikOku(fb::Database &db)
{
    fb::Query q(db);
    q.prepare(QStringLiteral("SELECT CAST(MON$CREATION_DATE AS VARCHAR(32)) FROM MON$DATABASE"));
    q.open();
    const QString k = q.next() ? q.value(0).toString().trimmed() : QString();
    q.close();
    return k;
}

// The identity of the database |dosya| on the server as it stands, once the
// swap step has let go of it (tried for a few seconds); empty when it cannot
// be opened.
QString sunucudakininKimligi(const YedekHedefi &h, const QString &dosya, QString *hata = nullptr)
{
    for (int deneme = 0;; ++deneme) {
        try {
            fb::Database db;
            db.attach(sunucudaki(h, dosya));
            const QString k = kimlikOku(db);
            db.detach();
            return k;
        } catch (const fb::Error &e) {
            const bool gecici =
                e.tur() == fb::Error::Tur::DosyaKullanimda || e.tur() == fb::Error::Tur::DosyaYok;
            if (!gecici || deneme >= 25) {
                if (hata)
                    *hata = e.motorMetni();
                return QString();
            }
        }
        QThread::msleep(200);
    }
}

// How long the seat waits for the swap step: to answer a knock, to take the
// ready mark, and to end a swap it has taken (which itself waits at most
// TakasAyarlari::kullanimdaBeklemeMs for the database to be free).
constexpr int kYoklamaMs = 5000;
constexpr int kAlinmaMs = 10000;
constexpr int kTakasMs = 60000;
constexpr int kSunucuAraligiMs = 150;

const QString kTakasAdimiYok =
    QStringLiteral("Sunucudaki Geri Yükleme Servisi (kelvasa-takas) Yanıt Vermiyor; Geri Yükleme "
                   "Yapılmadı..");
const QString kTakasAdimiYokDetay = QStringLiteral(
    "Sunucu, geri yüklenen veritabanını yerine koyan servis olmadan dosyaların adını "
    "değiştiremez. Sunucuda scripts/server-setup ile kurulan kelvasa-takas servisinin "
    "çalıştığını kontrol ediniz (systemctl status kelvasa-takas).");

// The swap step answers a knock by removing it: it runs, and the long
// restore will not have been in vain.
void takasAdiminiYokla(const YedekHedefi &h)
{
    const QString yokla = GeriYuklemeYoklamaIsareti(h.veritabani);
    // A knock nobody answered earlier is still there: it is waited for too.
    if (!sunucudaVar(h, yokla))
        isaretKoy(h, yokla);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kYoklamaMs) {
        QThread::msleep(kSunucuAraligiMs);
        if (!sunucudaVar(h, yokla))
            return;
    }
    sunucudakiniSil(h, yokla);
    throw GeriYuklemeHatasi(kTakasAdimiYok, Durum::Degismedi, QString(), kTakasAdimiYokDetay);
}

void uzaktanGeriYukle(const YedekHedefi &h, const QString &dosya, const YedekSatirFn &satir,
                      const YedekDenetimi &denetim)
{
    const QString veritabani = h.veritabani;
    const QString yeni = GeriYuklemeYeniDosyasi(veritabani);
    const QString hazir = GeriYuklemeHazirIsareti(veritabani);
    const QString takasta = GeriYuklemeTakasIsareti(veritabani);

    // Before the work: no swap of another restore under way, nobody else
    // in the database, and a swap step that answers.
    try {
        if (sunucudaVar(h, hazir) || sunucudaVar(h, takasta))
            throw GeriYuklemeHatasi(
                QStringLiteral("Sunucuda Yerine Konmayı Bekleyen Başka Bir Geri Yükleme Var; "
                               "Bir Süre Sonra Yeniden Deneyiniz.."),
                Durum::Degismedi);
        kullanilmiyor(h);
        takasAdiminiYokla(h);
    } catch (const GeriYuklemeHatasi &) {
        throw;
    } catch (const fb::Error &e) {
        throw GeriYuklemeHatasi(QStringLiteral("Geri Yükleme Başlatılamadı.."), Durum::Degismedi,
                                QString(), e.motorMetni());
    }
    asama(denetim, GeriYuklemeAsamasi::Basliyor);
    try {
        fb::Service s;
        baglan(s, h, denetim);
        akisliGeriYukle(s, dosya, yeni, kGeriYuklemeSayfaBoyutu, true, satir);
        s.detach();
    } catch (const YedekIptalEdildi &) {
        sunucudakiniSil(h, yeni);
        throw;
    } catch (const fb::Error &e) {
        sunucudakiniSil(h, yeni);
        throw GeriYuklemeHatasi(GeriYuklemeHataMetni(e.motorMetni()), Durum::Degismedi, QString(),
                                e.motorMetni());
    } catch (const Hata &e) {
        sunucudakiniSil(h, yeni);
        throw GeriYuklemeHatasi(GeriYuklemeHataMetni(e.text()), Durum::Degismedi, QString(),
                                e.text());
    }
    asama(denetim, GeriYuklemeAsamasi::YeniDosyaYuklendi);

    // The proof, then the mark, with the new file held all the while: the
    // swap step leaves a file alone while it is held.
    fb::Database tut;
    QString kimlik;
    try {
        programinVeritabaniMi(h, h.sunucu + u':' + yeni, QString());
        tut.attach(sunucudaki(h, yeni));
        kimlik = kimlikOku(tut);
        asama(denetim, GeriYuklemeAsamasi::Dogrulandi, kimlik);
        // Last look before the point of no return.
        kullanilmiyor(h);
    } catch (...) {
        try {
            if (tut.isAttached())
                tut.drop();
            else
                sunucudakiniSil(h, yeni);
        } catch (const Hata &) {
            // The swap step removes a new file nobody holds.
        }
        throw;
    }
    donusYok(denetim);
    asama(denetim, GeriYuklemeAsamasi::Hazir, kimlik);
    try {
        isaretKoy(h, hazir);
    } catch (const fb::Error &e) {
        try {
            tut.drop();
        } catch (const Hata &) {
        }
        throw GeriYuklemeHatasi(QStringLiteral("Geri Yüklenen Veritabanı Sunucuda Yerine "
                                               "Konamadı.."),
                                Durum::Degismedi, QString(), e.motorMetni());
    }
    tut.detach();
    asama(denetim, GeriYuklemeAsamasi::Isaretlendi, kimlik);

    // The swap step takes the mark (it becomes its journal) and removes the
    // journal when it is done.
    QElapsedTimer t;
    t.start();
    bool alindi = false;
    for (;;) {
        if (denetim.durdur && denetim.durdur())
            throw GeriYuklemeHatasi(QStringLiteral("Geri Yükleme Sunucuda Tamamlanacak.."),
                                    Durum::Sunucuda);
        bool hazirVar = true;
        bool takastaVar = false;
        try {
            hazirVar = sunucudaVar(h, hazir);
            takastaVar = !hazirVar && sunucudaVar(h, takasta);
        } catch (const Hata &) {
            // The server away for a moment: asked again.
        }
        if (!hazirVar && !takastaVar)
            break;
        alindi = alindi || takastaVar;
        // Not taken in time: taken back, unless the swap step takes it at
        // this very moment (then it cannot be opened here and is waited for).
        if (!alindi && t.elapsed() > kAlinmaMs && sunucudakiniSil(h, hazir)) {
            sunucudakiniSil(h, yeni);
            throw GeriYuklemeHatasi(kTakasAdimiYok, Durum::Degismedi, QString(),
                                    kTakasAdimiYokDetay);
        }
        if (t.elapsed() > kAlinmaMs + kTakasMs)
            throw GeriYuklemeHatasi(QStringLiteral("Sunucu Geri Yüklemeyi Henüz Bitirmedi.."),
                                    Durum::Sunucuda);
        QThread::msleep(kSunucuAraligiMs);
    }
    // Done: the database is the new file, or the old one when the swap was
    // refused.
    QString hata;
    const QString simdiki = sunucudakininKimligi(h, veritabani, &hata);
    if (simdiki != kimlik)
        throw GeriYuklemeHatasi(
            QStringLiteral("Sunucu Geri Yüklenen Veritabanını Yerine Koyamadı: Veritabanı "
                           "Kullanımdaydı.."),
            Durum::Degismedi, QString(), hata);
}

} // namespace

YedekHedefi YedekHedefi::kur(const QString &baglantiAdi, const QString &kullanici,
                             const QString &sifre)
{
    const VeritabaniAdresi a = VeritabaniAdresiniAyir(baglantiAdi);
    return {a.sunucu, a.yol, kullanici, sifre};
}

void VeritabaniniYedekle(const YedekHedefi &h, const QString &dosya, bool saglamaHatalariniGec,
                         const YedekSatirFn &satir, const YedekDenetimi &denetim)
{
    // An existing file is never overwritten; NewOnly keeps to that even
    // against another program creating it meanwhile.
    // The backup holds every user's password: the file is made here for its
    // owner alone, also the one this machine's engine then writes into.
    QFile hedef(dosya);
    if (!hedef.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, kSahibinin))
        throw Hata(QStringLiteral("Yedek dosyası oluşturulamıyor: %1 (%2)")
                       .arg(dosya, hedef.exists() ? QStringLiteral("dosya zaten var")
                                                  : hedef.errorString()));
    if (!h.uzak())
        hedef.close();
    // The services interface cannot stop a backup that the server writes
    // itself: let go of, it runs on into its file. So a stop is heeded only
    // once the engine has begun writing that file, and the file is removed
    // then; what the engine still writes goes to no name. A streamed backup
    // is ours to stop at once.
    YedekDenetimi yerelDenetim = denetim;
    if (!h.uzak() && denetim.durdur)
        yerelDenetim.durdur = [&dosya, durdur = denetim.durdur] {
            return durdur() && QFileInfo(dosya).size() > 0;
        };
    try {
        // A service attachment for each run: one that failed keeps reporting
        // its failure.
        auto yedekle = [&](bool saglamaGec) {
            fb::Service s;
            baglan(s, h, yerelDenetim);
            if (h.uzak()) {
                akisliYedekle(s, h, hedef, saglamaGec, satir);
                hedef.close();
            } else {
                fb::Service::Backup b;
                b.database = h.veritabani;
                b.file = dosya;
                b.fileLength = kYedekDosyaUzunlugu;
                b.ignoreChecksums = saglamaGec;
                s.backup(b, satir);
            }
            s.detach();
        };
        try {
            yedekle(saglamaHatalariniGec);
        } catch (const fb::Error &e) {
            // The server ignores checksum errors only for a database nobody
            // else uses, and the program itself is attached: a backup without
            // that option is better than none. It is refused before anything
            // is written.
            if (!saglamaHatalariniGec || !fb::Service::refusedIgnoringChecksums(e))
                throw;
            if (satir)
                satir(QStringLiteral("Veritabanı kullanımda; sağlama hataları yok sayılmadan "
                                     "yedekleniyor.."));
            if (h.uzak() && !hedef.resize(0))
                throw;
            yedekle(false);
        }
    } catch (...) {
        // Half a backup must not be taken for one.
        if (hedef.isOpen())
            hedef.close();
        QFile::remove(dosya);
        throw;
    }
}

void VeritabaniniGeriYukle(const YedekHedefi &h, const QString &dosya, const YedekSatirFn &satir,
                           const YedekDenetimi &denetim)
{
    if (h.uzak())
        uzaktanGeriYukle(h, dosya, satir, denetim);
    else
        yerelGeriYukle(h, dosya, satir, denetim);
}

QMap<QString, QStringList> ProgramSemasi()
{
    static const QMap<QString, QStringList> sema = [] {
        QMap<QString, QStringList> m;
        const QString metin = QString::fromUtf8(GomuluSema());
        static const QRegularExpression tablo(
            QStringLiteral(R"(^CREATE\s+TABLE\s+(\w+)\s*\((.*?)^\);)"),
            QRegularExpression::DotMatchesEverythingOption |
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        static const QRegularExpression kolon(QStringLiteral(R"(^\s*(\w+)\s)"));
        for (auto it = tablo.globalMatch(metin); it.hasNext();) {
            const QRegularExpressionMatch t = it.next();
            QStringList kolonlar;
            for (const QString &satir : t.captured(2).split(u'\n')) {
                const QRegularExpressionMatch k = kolon.match(satir);
                if (!k.hasMatch())
                    continue;
                const QString ad = k.captured(1).toUpper();
                if (ad == QLatin1String("CONSTRAINT") || ad == QLatin1String("PRIMARY") ||
                    ad == QLatin1String("FOREIGN") || ad == QLatin1String("UNIQUE") ||
                    ad == QLatin1String("CHECK"))
                    continue;
                kolonlar << ad;
            }
            m.insert(t.captured(1).toUpper(), kolonlar);
        }
        return m;
    }();
    return sema;
}

QStringList SemaEksikleri(fb::Database &db)
{
    QSet<QString> var;
    fb::Query q(db);
    q.prepare(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM "
                             "RDB$RELATION_FIELDS"));
    q.open();
    while (q.next()) {
        const QString t = q.value(0).toString();
        var << t << t + u'.' + q.value(1).toString();
    }
    q.close();
    QStringList eksik;
    const QMap<QString, QStringList> sema = ProgramSemasi();
    for (auto it = sema.cbegin(); it != sema.cend(); ++it) {
        if (!var.contains(it.key())) {
            eksik << it.key();
            continue;
        }
        for (const QString &k : it.value())
            if (!var.contains(it.key() + u'.' + k))
                eksik << it.key() + u'.' + k;
    }
    return eksik;
}

QString YarimKalanGeriYuklemeyiTamamla(const QString &veritabani, const QString &kullanici,
                                       const QString &sifre, bool *geriYuklendi)
{
    if (geriYuklendi)
        *geriYuklendi = false;
    const QString yeni = GeriYuklemeYeniDosyasi(veritabani);
    const QString onceki = OncekiVeritabaniDosyasi(veritabani);
    if (QFileInfo::exists(veritabani) && QFileInfo::exists(yeni)) {
        // Cut off before its renames; unless another program restores into
        // it at this moment (its engine holds the file).
        if (DosyaTutuluyor(yeni) || !QFile::remove(yeni))
            return QString();
        diskeYaz(klasoru(veritabani));
        return QStringLiteral("Yarım Kalan Bir Geri Yükleme Bulundu: Veritabanınız "
                              "Değiştirilmedi, Yarım Kalan Dosya Silindi..");
    }
    if (QFileInfo::exists(veritabani) || !QFileInfo::exists(yeni) || !QFileInfo::exists(onceki))
        return QString();
    // The new file was whole on the disk before the first rename; still, it
    // takes the database's place only as this program's database.
    bool tam = false;
    try {
        fb::Database db;
        fb::ConnectParams p;
        p.database = yeni;
        p.user = kullanici;
        p.password = sifre;
        db.attach(p);
        tam = SemaEksikleri(db).isEmpty();
        db.detach();
    } catch (const Hata &) {
    }
    const QString ad = QDir::toNativeSeparators(veritabani);
    QString metin;
    if (tam && QFile::rename(yeni, veritabani)) {
        if (geriYuklendi)
            *geriYuklendi = true;
        metin = QStringLiteral("Yarım Kalan Geri Yükleme Tamamlandı: Geri Yüklenen Veritabanı "
                               "%1 Yerine Kondu. Önceki Veritabanınız %2 Dosyasında Saklanıyor..")
                    .arg(ad, QDir::toNativeSeparators(onceki));
    } else if (QFile::rename(onceki, veritabani)) {
        // What did not pass goes now, not with a second message at the next start.
        QFile::remove(yeni);
        metin = QStringLiteral("Yarım Kalan Geri Yükleme Geri Alındı: Önceki Veritabanınız %1 "
                               "Yerine Kondu..")
                    .arg(ad);
    } else
        return QStringLiteral("Yarım Kalan Geri Yükleme Düzeltilemedi: %1 Bulunamıyor. "
                              "Veritabanınız %2 Dosyasında..")
            .arg(ad, QDir::toNativeSeparators(onceki));
    diskeYaz(klasoru(veritabani));
    return metin;
}

YarimKalanGeriYukleme YarimKalanUzakGeriYukleme(const YedekHedefi &h, const GeriYuklemeNotu &not_,
                                                int beklemeMs)
{
    YarimKalanGeriYukleme r;
    if (not_.asama != GeriYuklemeAsamasi::Hazir && not_.asama != GeriYuklemeAsamasi::Isaretlendi) {
        // Never marked ready: the database was not touched; the server's
        // swap step removes the half-restored file.
        r.metin = QStringLiteral("Yarım Kalan Bir Geri Yükleme Bulundu: Yedek Sunucuya "
                                 "Yüklenirken Kesilmiş. Veritabanınız Değiştirilmedi..");
        return r;
    }
    const QString hazir = GeriYuklemeHazirIsareti(h.veritabani);
    const QString takasta = GeriYuklemeTakasIsareti(h.veritabani);
    QElapsedTimer t;
    t.start();
    for (;;) {
        bool bekliyor = true;
        try {
            bekliyor = sunucudaVar(h, hazir) || sunucudaVar(h, takasta);
        } catch (const Hata &) {
            // The server cannot be asked now: the note waits for a start
            // that reaches it.
            r.bitti = false;
            return r;
        }
        if (!bekliyor)
            break;
        if (t.elapsed() > beklemeMs) {
            r.metin = QStringLiteral("Yarım Kalan Geri Yükleme Sunucuda Yerine Konmayı "
                                     "Bekliyor; Sunucudaki Geri Yükleme Servisini "
                                     "(kelvasa-takas) Kontrol Ediniz..");
            r.bitti = false;
            return r;
        }
        QThread::msleep(kSunucuAraligiMs);
    }
    QString hata;
    const QString simdiki = sunucudakininKimligi(h, h.veritabani, &hata);
    if (simdiki.isEmpty()) {
        r.bitti = false;
        return r;
    }
    r.geriYuklendi = simdiki == not_.kimlik;
    if (r.geriYuklendi)
        r.metin = QStringLiteral("Yarım Kalan Geri Yükleme Tamamlandı: Geri Yüklenen Veritabanı "
                                 "Sunucuda Yerine Kondu..");
    else
        r.metin = QStringLiteral("Yarım Kalan Geri Yükleme Tamamlanamadı: Veritabanınız "
                                 "Değiştirilmedi..");
    return r;
}
