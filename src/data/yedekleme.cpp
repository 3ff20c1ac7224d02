#include "yedekleme.h"

#include "yedek.h"
#include "yenivt.h"

#include <QDir>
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

// The restored file |baglanti| (as the engine reaches it) must be this
// program's database; one of the earlier version is brought up to this one
// first. Returns whether it was; throws GeriYuklemeHatasi (the database is
// unchanged) when it is not this program's.
bool programinVeritabaniMi(const YedekHedefi &h, const QString &baglanti, const QString &gunluk)
{
    fb::ConnectParams p;
    p.database = baglanti;
    p.user = h.kullanici;
    p.password = h.sifre;
    p.charset = QStringLiteral("WIN1254");
    fb::Database db;
    QStringList eksik;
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
        db.detach();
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
    p.database = h.veritabani;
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
    } catch (const Hata &e) {
        throw GeriYuklemeHatasi(e.text(), GeriYuklemeHatasi::Durum::Degismedi);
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
    } catch (const Hata &e) {
        yarimKalaniKaldir(yeni);
        throw GeriYuklemeHatasi(GeriYuklemeHataMetni(e.text()), Durum::Degismedi, QString(),
                                e.text());
    }
    try {
        programinVeritabaniMi(h, yeni, klasoru(veritabani) + QStringLiteral("/KelvasaGecis.log"));
    } catch (...) {
        QFile::remove(yeni);
        throw;
    }
    donusYok(denetim);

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

bool acilabilir(const YedekHedefi &h)
{
    try {
        fb::Database db;
        fb::ConnectParams p;
        p.database = h.sunucu + u':' + h.veritabani;
        p.user = h.kullanici;
        p.password = h.sifre;
        db.attach(p);
        db.detach();
        return true;
    } catch (const Hata &) {
        return false;
    }
}

// Removes the database |dosya| on the server of |h|, when it is there and
// whole enough to be opened.
void sunucudakiniSil(const YedekHedefi &h, const QString &dosya)
{
    fb::ConnectParams p;
    p.database = h.sunucu + u':' + dosya;
    p.user = h.kullanici;
    p.password = h.sifre;
    // A restore that has just failed may hold the file a moment longer on the
    // server: tried again for up to two seconds, unless it is not there.
    for (int deneme = 0; deneme < 10; ++deneme) {
        try {
            fb::Database db;
            db.attach(p);
            db.drop();
            return;
        } catch (const fb::Error &e) {
            if (e.tur() == fb::Error::Tur::DosyaYok)
                return;
        } catch (const Hata &) {
            return;
        }
        QThread::msleep(200);
    }
}

// The upgrade of the database restored in place, when its proof needed it.
void yerindeYukselt(const YedekHedefi &h)
{
    fb::ConnectParams p;
    p.database = h.sunucu + u':' + h.veritabani;
    p.user = h.kullanici;
    p.password = h.sifre;
    p.charset = QStringLiteral("WIN1254");
    fb::Database db;
    db.attach(p);
    EskiSurumuYukselt(db, QString());
    db.detach();
}

void uzaktanGeriYukle(const YedekHedefi &h, const QString &dosya, const YedekSatirFn &satir,
                      const YedekDenetimi &denetim)
{
    const QString veritabani = h.veritabani;
    const QString yeni = GeriYuklemeYeniDosyasi(veritabani);
    const QString onceki = OncekiVeritabaniYedegi(veritabani);
    bool yukselt = false;
    try {
        // The proof: the backup restored in full into a file of its own,
        // which must be this program's database. The server's disk keeps
        // nothing of it, whatever the outcome.
        try {
            fb::Service kanit;
            baglan(kanit, h, denetim);
            akisliGeriYukle(kanit, dosya, yeni, kGeriYuklemeSayfaBoyutu, true, satir);
            kanit.detach();
        } catch (const YedekIptalEdildi &) {
            throw;
        } catch (const Hata &e) {
            throw GeriYuklemeHatasi(GeriYuklemeHataMetni(e.text()), Durum::Degismedi, QString(),
                                    e.text());
        }
        yukselt = programinVeritabaniMi(h, h.sunucu + u':' + yeni, QString());
    } catch (...) {
        sunucudakiniSil(h, yeni);
        throw;
    }
    sunucudakiniSil(h, yeni);
    donusYok(denetim);
    fb::Service s;
    try {
        // The old database kept on the server, for the server's own user and
        // group only: the engine gives a database file that mode, and the
        // backup then writes into the emptied file, keeping it.
        {
            fb::Database yer;
            fb::ConnectParams p;
            p.database = h.sunucu + u':' + onceki;
            p.user = h.kullanici;
            p.password = h.sifre;
            yer.create(p, QStringLiteral("NONE"), 4096, true);
            yer.detach();
        }
        baglan(s, h);
        fb::Service::Backup b;
        b.database = veritabani;
        b.file = onceki;
        s.backup(b, satir);
    } catch (const Hata &e) {
        throw GeriYuklemeHatasi(e.text(), Durum::Degismedi);
    }
    try {
        akisliGeriYukle(s, dosya, veritabani, kGeriYuklemeSayfaBoyutu, true, satir);
        if (yukselt)
            yerindeYukselt(h);
    } catch (const Hata &e) {
        const QString ilk = e.text();
        try {
            fb::Service geri;
            baglan(geri, h);
            fb::Service::Restore r;
            r.file = onceki;
            r.database = veritabani;
            r.replace = true;
            geri.restore(r, satir);
        } catch (const Hata &) {
            // A replace refused at once (the database in use) left it as it was.
            throw GeriYuklemeHatasi(ilk, acilabilir(h) ? Durum::Degismedi : Durum::Bozuk,
                                    h.sunucu + u':' + onceki);
        }
        throw GeriYuklemeHatasi(ilk, Durum::EskiHalineGetirildi, h.sunucu + u':' + onceki);
    }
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
                                       const QString &sifre)
{
    const QString yeni = GeriYuklemeYeniDosyasi(veritabani);
    const QString onceki = OncekiVeritabaniDosyasi(veritabani);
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
    if (tam && QFile::rename(yeni, veritabani))
        metin = QStringLiteral("Yarım Kalan Geri Yükleme Tamamlandı: Geri Yüklenen Veritabanı "
                               "%1 Yerine Kondu. Önceki Veritabanınız %2 Dosyasında Saklanıyor..")
                    .arg(ad, QDir::toNativeSeparators(onceki));
    else if (QFile::rename(onceki, veritabani))
        metin = QStringLiteral("Yarım Kalan Geri Yükleme Geri Alındı: Önceki Veritabanınız %1 "
                               "Yerine Kondu..")
                    .arg(ad);
    else
        return QStringLiteral("Yarım Kalan Geri Yükleme Düzeltilemedi: %1 Bulunamıyor. "
                              "Veritabanınız %2 Dosyasında..")
            .arg(ad, QDir::toNativeSeparators(onceki));
    diskeYaz(klasoru(veritabani));
    return metin;
}
