// kelvasa_geriyukleme_kesici DATABASE BACKUP STOP [NOTE]: a restore as the
// program makes one (through a server as the database's owner, with the
// password of the tests' server in KELVASA_TEST_OWNER_PASSWORD), killed (SIGKILL, as a
// power cut or a pulled cable would end it) at the moment STOP names:
// "satir:N" at the Nth line of the engine's output, a step of the restore
// ("yuklendi", "dogrulandi", "hazir", "isaretlendi", "ayrildi"), or "yok" to
// let it run to its end. It notes the steps in NOTE as the backup window
// does in client mode, and prints "durak" before it dies, "bitti" or the
// error's text after the end.
#include "dm.h"
#include "yedek.h"
#include "yedekleme.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

[[noreturn]] void ol()
{
    std::printf("durak\n");
    std::fflush(stdout);
    ::raise(SIGKILL);
    std::abort();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "usage: kelvasa_geriyukleme_kesici DATABASE BACKUP STOP [NOTE]\n");
        return 2;
    }
    const QString veritabani = a[1];
    const QString yedek = a[2];
    const QString durak = a[3];
    const QString notDosyasi = a.value(4);
    YedekHedefi h = YedekHedefi::kur(veritabani, kYerelSahip, QString());
    if (h.uzak()) {
        h.kullanici = kVeritabaniSahibi;
        h.sifre = qEnvironmentVariable("KELVASA_TEST_OWNER_PASSWORD");
    }
    int satirSayisi = 0;
    const int olumSatiri = durak.startsWith(QLatin1String("satir:")) ? durak.mid(6).toInt() : -1;
    YedekDenetimi d;
    d.asama = [&](GeriYuklemeAsamasi asama, const QString &kimlik) {
        if (!notDosyasi.isEmpty())
            GeriYuklemeNotuYaz(notDosyasi, {veritabani, asama, kimlik});
        static const char *const adlar[] = {"basliyor", "yuklendi",    "dogrulandi",
                                            "hazir",    "isaretlendi", "ayrildi"};
        if (durak == QLatin1String(adlar[int(asama)]))
            ol();
    };
    try {
        VeritabaniniGeriYukle(
            h, yedek,
            [&](const QString &) {
                if (++satirSayisi == olumSatiri)
                    ol();
            },
            d);
    } catch (const Hata &e) {
        std::printf("hata: %s\n", qPrintable(e.text()));
        return 1;
    }
    if (!notDosyasi.isEmpty())
        GeriYuklemeNotunuSil(notDosyasi);
    std::printf("bitti\n");
    return 0;
}
