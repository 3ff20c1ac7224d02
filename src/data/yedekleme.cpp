#include "yedekleme.h"

#include "yedek.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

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
        if (hedef.write(veri, boy) != boy)
            throw Hata(QStringLiteral("Yedek dosyasına yazılamıyor: %1 (%2)")
                           .arg(hedef.fileName(), hedef.errorString()));
        yazilan += boy;
        if (satir && yazilan - sonBildirim >= kAkisBildirimAraligi) {
            sonBildirim = yazilan;
            satir(QStringLiteral("%1 KB alındı..").arg(kb(yazilan)));
        }
    });
    if (!hedef.flush())
        throw Hata(QStringLiteral("Yedek dosyasına yazılamıyor: %1 (%2)")
                       .arg(hedef.fileName(), hedef.errorString()));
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

void yerelGeriYukle(const YedekHedefi &h, const QString &dosya, const YedekSatirFn &satir,
                    const YedekDenetimi &denetim)
{
    using Durum = GeriYuklemeHatasi::Durum;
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
        QFile::remove(yeni);
        throw;
    } catch (const Hata &e) {
        QFile::remove(yeni);
        throw GeriYuklemeHatasi(e.text(), Durum::Degismedi);
    }
    donusYok(denetim);

    try {
        kullanilmiyor(h);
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
        throw GeriYuklemeHatasi(
            QStringLiteral("Geri yüklenen veritabanı %1 adına taşınamıyor.").arg(veritabani),
            geri ? Durum::Degismedi : Durum::Bozuk, onceki);
    }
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

void uzaktanGeriYukle(const YedekHedefi &h, const QString &dosya, const YedekSatirFn &satir,
                      const YedekDenetimi &denetim)
{
    using Durum = GeriYuklemeHatasi::Durum;
    const QString veritabani = h.veritabani;
    const QString onceki = OncekiVeritabaniYedegi(veritabani);
    try {
        // The proof: the backup restored in full into a file of its own.
        fb::Service kanit;
        baglan(kanit, h, denetim);
        akisliGeriYukle(kanit, dosya, GeriYuklemeYeniDosyasi(veritabani), kGeriYuklemeSayfaBoyutu,
                        true, satir);
        kanit.detach();
    } catch (const YedekIptalEdildi &) {
        throw;
    } catch (const Hata &e) {
        throw GeriYuklemeHatasi(e.text(), Durum::Degismedi);
    }
    donusYok(denetim);
    fb::Service s;
    try {
        baglan(s, h);
        // The old database kept on the server, as the server can keep it.
        fb::Service::Backup b;
        b.database = veritabani;
        b.file = onceki;
        s.backup(b, satir);
    } catch (const Hata &e) {
        throw GeriYuklemeHatasi(e.text(), Durum::Degismedi);
    }
    try {
        akisliGeriYukle(s, dosya, veritabani, kGeriYuklemeSayfaBoyutu, true, satir);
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
    QFile hedef(dosya);
    if (h.uzak() ? !hedef.open(QIODevice::WriteOnly | QIODevice::NewOnly) : hedef.exists())
        throw Hata(QStringLiteral("Yedek dosyası oluşturulamıyor: %1 (%2)")
                       .arg(dosya, hedef.exists() ? QStringLiteral("dosya zaten var")
                                                  : hedef.errorString()));
    // The services interface cannot stop a backup that the server writes
    // itself: let go of, it runs on into its file. So a stop is heeded only
    // once that file is there, and the file is removed then; what the server
    // still writes goes to no name. A streamed backup is ours to stop at once.
    YedekDenetimi yerelDenetim = denetim;
    if (!h.uzak() && denetim.durdur)
        yerelDenetim.durdur = [&dosya, durdur = denetim.durdur] {
            return durdur() && QFileInfo::exists(dosya);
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
