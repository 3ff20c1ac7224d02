#include "yedekislemi.h"

#include "capa.h"
#include "disaridan.h"
#include "diyalog.h"
#include "dm.h"
#include "ilerleme.h"
#include "mesaj.h"
#include "paths.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <thread>

std::function<QDateTime()> YedekSaati = [] { return QDateTime::currentDateTime(); };

std::function<void(const YenidenBaslatmaKomutu &)> ProgramiYenidenBaslat =
    [](const YenidenBaslatmaKomutu &k) {
        // A program being ended from outside is not started again.
        if (DisaridanKapaniyor())
            return;
        // The new program gets the signals as any program does.
        BitisSinyalleriniAc();
        QProcess::startDetached(k.program, {}, k.klasor);
        // The connection is closed already; nothing of this run is to be kept.
        std::exit(0);
    };

YedekHedefi BaglantininYedekHedefi(TDm &dm, const QString &sahipSifresi)
{
    const SunucuAyarlari ayar = SunucuAyarlari::oku(SunucuIniDosyasi());
    YedekHedefi h = YedekHedefi::kur(dm.NVDB.databaseName(), kYerelSahip, QString());
    if (h.uzak()) {
        h.kullanici = ayar.sahip;
        h.sifre = sahipSifresi;
    }
    return h;
}

std::optional<YedekHedefi> SahipYedekHedefi(TDm &dm, QWidget *pencere)
{
    YedekHedefi h = BaglantininYedekHedefi(dm);
    if (!h.uzak())
        return h;
    QString sifre;
    if (!Diyalog::sifre(pencere, kSahipSifresiBasligi,
                        QStringLiteral("Veritabanı sahibinin (%1) şifresi:").arg(h.kullanici),
                        &sifre) ||
        sifre.isEmpty()) {
        Mesaj::bilgi(pencere,
                     QStringLiteral("Bu işlem için veritabanı sahibinin (%1) şifresi "
                                    "gerekir..")
                         .arg(h.kullanici),
                     QStringLiteral(".:: ! ::."),
                     QStringLiteral("Koltuklar veritabanına yalnızca kendi haklarıyla bağlanır; "
                                    "yedek alma ve geri yükleme veritabanının tamamını okuyup "
                                    "yazdığı için sahibinin şifresiyle yapılır. Şifre yalnızca bu "
                                    "işlem için kullanılır, hiçbir yere kaydedilmez. Sunucu her "
                                    "gece kendi yedeğini zaten alır."),
                     QString());
        return std::nullopt;
    }
    h.sifre = sifre;
    return h;
}

QString GeriYuklemeNotuDosyasi()
{
    return IniKlasoru() + QStringLiteral("GeriYukleme.ini");
}

void IlerlemeyiHazirla(QWidget *pencere, QProgressBar *bar)
{
    bar->setRange(0, kIlerlemeEnFazla);
    bar->setValue(0);
    pencere->repaint();
}

void ServisiCalistir(QLabel *durum, QProgressBar *bar, Ilerleme::Is *ilerleme,
                     const std::function<void(const YedekSatirFn &, const YedekDenetimi &)> &is)
{
    QEventLoop dongu;
    QObject alici; // lines are delivered to it, on this thread, in their order
    QPointer<QLabel> lbl(durum);
    QPointer<QProgressBar> pb(bar);
    std::exception_ptr hata;
    std::atomic<bool> dur{false};
    int adim = 0;

    // The clerk's "İptal" is read here, between the lines too.
    QTimer yoklayici;
    yoklayici.setInterval(50);
    QObject::connect(&yoklayici, &QTimer::timeout, &alici, [&] {
        if (ilerleme && ilerleme->iptalIstendi())
            dur = true;
    });
    yoklayici.start();

    YedekDenetimi denetim;
    denetim.durdur = [&dur] { return dur.load(); };
    denetim.donusYok = [&] {
        QMetaObject::invokeMethod(
            &alici,
            [&] {
                if (ilerleme)
                    ilerleme->setIptalEdilebilir(false);
            },
            Qt::QueuedConnection);
    };

    std::atomic<bool> bitti{false};
    std::thread isci([&] {
        try {
            is(
                [&](const QString &satir) {
                    QMetaObject::invokeMethod(
                        &alici,
                        [&, lbl, pb, satir] {
                            if (lbl)
                                lbl->setText(satir);
                            if (pb)
                                pb->setValue(IlerlemeAdimi(pb->value()));
                            if (ilerleme && !ilerleme->ilerle(++adim, satir))
                                dur = true;
                        },
                        // The engine goes on once the line is shown: an
                        // "İptal" pressed on a line stops the work there,
                        // not some lines later or never.
                        Qt::BlockingQueuedConnection);
                },
                denetim);
        } catch (...) {
            hata = std::current_exception();
        }
        bitti = true;
        // Posted after every line, so it arrives after them.
        QMetaObject::invokeMethod(&dongu, &QEventLoop::quit, Qt::QueuedConnection);
    });
    dongu.exec();
    if (!bitti) {
        // The loop was ended from outside (the program is closing): the work
        // is asked to stop, and the lines it still sends are taken here, so
        // that it is never left waiting for this thread while this thread
        // waits for it.
        dur = true;
        while (!bitti) {
            QCoreApplication::sendPostedEvents(&alici);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    isci.join();
    yoklayici.stop();
    // Lines that were posted but not shown yet.
    QCoreApplication::sendPostedEvents(&alici);
    if (hata)
        std::rethrow_exception(hata);
}

void YedekCapasiniYaz(const QString &dosya, const ZincirSonu &son)
{
    const QString satir = ZincirSonuCapasi(
        son, QStringLiteral("yedek %1 %2")
                 .arg(QFileInfo(dosya).fileName(),
                      YedekSaati().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
    if (satir.isEmpty())
        return;
    CapaEkle(YedekCapasiDosyasi(dosya),
             QStringLiteral("# Kelvasa kayıt geçmişinin bu yedekteki sonu (kelvasa-denetle)\n") +
                 satir);
}

YedekSonucu YedegiAl(QWidget *pencere, const QString &baslik, QLabel *durum, QProgressBar *bar,
                     QAbstractButton *iptalDugmesi, const YedekHedefi &hedef, const QString &dosya,
                     bool saglamaHatalariniGec)
{
    YedekSonucu sonuc;
    // The chain's end before the backup begins: the backup holds that row
    // with that hash, whatever is written meanwhile.
    ZincirSonu son;
    if (Dm && Dm->NVDB.isAttached()) {
        try {
            son = ZincirinSonu(Dm->NVDB);
        } catch (const fb::Error &) {
        }
    }
    Ilerleme::Is ilerleme(pencere, baslik, iptalDugmesi);
    try {
        ServisiCalistir(durum, bar, &ilerleme,
                        [&](const YedekSatirFn &satir, const YedekDenetimi &denetim) {
                            VeritabaniniYedekle(hedef, dosya, saglamaHatalariniGec, satir, denetim);
                        });
        YedekCapasiniYaz(dosya, son);
    } catch (const YedekIptalEdildi &) {
        sonuc.iptal = true;
    } catch (const fb::Error &e) {
        // A refusal the data layer names in Turkish (a wrong password, an
        // unreachable server) keeps its name; the engine's other words are
        // told in Turkish, and go under the details.
        sonuc.detay = e.motorMetni();
        sonuc.hata = YedekHataMetni(sonuc.detay);
        if (sonuc.hata == YedekHataMetni(QString()) && e.tur() != fb::Error::Tur::Diger)
            sonuc.hata = fb::Error::turMetni(e.tur());
    } catch (const Hata &e) {
        sonuc.detay = e.detay().isEmpty() ? e.text() : e.text() + u'\n' + e.detay();
        sonuc.hata = YedekHataMetni(sonuc.detay);
    } catch (const std::exception &e) {
        sonuc.detay = QString::fromUtf8(e.what());
        sonuc.hata = YedekHataMetni(sonuc.detay);
    }
    return sonuc;
}

void YedekSonucunuGoster(QWidget *pencere, QLabel *durum, QProgressBar *bar,
                         const YedekSonucu &sonuc, const QString &dosya)
{
    // Nobody is there to read it.
    if (DisaridanKapaniyor())
        return;
    if (sonuc.iptal) {
        // Nothing was backed up: the bar goes back to the start.
        bar->setValue(0);
        durum->setText(kIslemIptalEdildi);
        Mesaj::bilgi(pencere, YedekIptalMetni(dosya));
        return;
    }
    bar->setValue(bar->maximum());
    durum->setText(sonuc.hata.isEmpty() ? QStringLiteral("İşlem Tamamlandı..")
                                        : QStringLiteral("İşlem Tamamlanamadı.."));
    if (!sonuc.hata.isEmpty())
        Mesaj::hata(pencere, sonuc.hata, sonuc.detay);
}

QString YedekIptalMetni(const QString &dosya)
{
    if (QFileInfo::exists(dosya))
        return QStringLiteral("Yedekleme İptal Edildi. Yarım Kalan Yedek Dosyası Silinemedi: %1..")
            .arg(dosya);
    return QStringLiteral("Yedekleme İptal Edildi. Yarım Kalan Yedek Dosyası Silindi..");
}

void Bekle(int ms)
{
    QEventLoop dongu;
    QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
    dongu.exec();
}
