// kelvasa_geriyukleme_penceresi PROGRAM-FOLDER BACKUP: the program's own
// restore, in a process of its own as in the program: the backup window over
// the folder's database (NERVIO logged in, the question answered Yes), the
// program's handler of ending signals in place. It prints "satir N" as the
// bar moves with each line of the engine's output, so that a test can send
// SIGTERM at a chosen line; at its end the messages it would have shown
// ("mesaj: ..."), and "yeniden" when it would start the program again.
#include "disaridan.h"
#include "diyalog.h"
#include "dm.h"
#include "kapanis.h"
#include "mesaj.h"
#include "paths.h"
#include "uygulama.h"
#include "yedekislemi.h"
#include "yedekpenceresi.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

void mesajlariYaz()
{
    for (const QString &m : Mesaj::metinler())
        std::printf("mesaj: %s\n", qPrintable(m));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program does.
    BitisSinyalleriniEngelle();
    KelvasaUygulamasi app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 3) {
        std::fprintf(stderr, "usage: kelvasa_geriyukleme_penceresi PROGRAM-FOLDER BACKUP\n");
        return 2;
    }
    setProgramKlasoru(a[1]);
    Mesaj::betikBaslat();
    KapanisSinyaliniKur();
    Dm = new TDm(&app);
    Dm->baglan(ProgramKlasoru() + QStringLiteral("NVData/Kelvasa.Fdb"));
    if (!Dm->girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK")))
        return 3;
    Dm->Oturum.BaglantiModu = QStringLiteral("SERVER");
    ProgramiYenidenBaslat = [](const YenidenBaslatmaKomutu &) {
        mesajlariYaz();
        std::printf("yeniden\n");
        std::fflush(stdout);
        std::exit(0);
    };
    TYedekForm f;
    f.show();
    f.PageControl1->setCurrentIndex(1);
    Diyalog::cevapla(a[2]);
    f.DosyaBtn->click();
    Mesaj::cevapla(Mesaj::Cevap::Evet);
    QObject::connect(f.GeriIlerlemeBar, &QProgressBar::valueChanged, [n = 0](int) mutable {
        std::printf("satir %d\n", ++n);
        std::fflush(stdout);
    });
    QTimer::singleShot(0, &f, [&f] { f.GeriYukleBtn->click(); });
    app.exec();
    mesajlariYaz();
    std::printf("son\n");
    std::fflush(stdout);
    return ProgramSonu(0);
}
