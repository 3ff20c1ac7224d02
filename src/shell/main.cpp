#include "acilispenceresi.h"
#include "anapencere.h"
#include "disaridan.h"
#include "dm.h"
#include "form.h"
#include "girispenceresi.h"
#include "hata.h"
#include "kapanis.h"
#include "komutlar.h"
#include "mesaj.h"
#include "paths.h"
#include "pencereler.h"
#include "sifre.h"
#include "uygulama.h"

#include <QComboBox>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// KELVASA_GIRIS_DENEMESI=1, for tests that start real copies of the program
// (an installed package, several seats): the start runs as always, but
// every message is recorded instead of shown, and the program ends once the
// login window is up, printing what was said, the program folder and a line
// "giris: <mode> <names the login offers>".
bool girisDenemesi()
{
    return qEnvironmentVariableIntValue("KELVASA_GIRIS_DENEMESI") == 1;
}

void denemeRaporu(const QStringList &satirlar)
{
    for (const QString &m : Mesaj::metinler())
        std::printf("mesaj: %s\n", qPrintable(m));
    for (const QString &s : satirlar)
        std::printf("%s\n", qPrintable(s));
    std::fflush(stdout);
}

int calistir(KelvasaUygulamasi &app)
{
    const bool deneme = girisDenemesi();
    if (deneme)
        Mesaj::betikBaslat();
    ProgramBaglantilariniKur();
    // From the start: a message box of the start-up ends with the program too.
    KapanisSinyaliniKur();
    QString hata;
    if (!ProgramKlasorunuHazirla(&hata)) {
        Mesaj::bilgi(nullptr, hata);
        if (deneme)
            denemeRaporu({});
        return 1;
    }
    {
        auto splash = std::make_unique<TAcForm>();
        splash->exec();
        if (!splash->basarili()) {
            if (deneme)
                denemeRaporu({});
            return 0;
        }
    }
    {
        auto login = std::make_unique<TUserForm>();
        if (deneme) {
            // Runs in the window's own event loop, after it has been shown.
            TUserForm *f = login.get();
            QTimer::singleShot(0, f, [f] {
                QStringList adlar;
                for (int i = 0; i < f->kullaniciListesi()->count(); ++i)
                    adlar << f->kullaniciListesi()->itemText(i);
                QStringList satirlar{QStringLiteral("program klasörü: ") + ProgramKlasoru()};
                if (f->isVisible())
                    satirlar << QStringLiteral("giris: ") + Dm->Oturum.BaglantiModu + u' ' +
                                    adlar.join(u',');
                denemeRaporu(satirlar);
                f->reject();
            });
        }
        // Once the login window is up and painted: the login's and the main
        // window's statements are prepared while the clerk types his password.
        QTimer::singleShot(250, login.get(), [] {
            try {
                GirisSorgulariniHazirla(Dm->NVDB);
                AnaPencereSorgulariniHazirla(*Dm);
            } catch (const Hata &) {
                // The login and the main window prepare them themselves, and
                // say what fails.
            }
        });
        if (login->exec() != QDialog::Accepted)
            return 0;
    }
    // The session's data module, from the login on.
    TDm &dm = *Dm;
    KomutlariKaydet(KomutTablosu::program(), dm);
    TAnaForm ana(dm);
    EkraniKapla(&ana);
    ana.show();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // Before any other thread exists: see KapanisSinyaliniKur.
    BitisSinyalleriniEngelle();
    KelvasaUygulamasi app(argc, argv);
    return ProgramSonu(calistir(app));
}
