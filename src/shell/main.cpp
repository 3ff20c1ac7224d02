#include "AcUnit.h"
#include "Ana.h"
#include "UserUnit.h"
#include "dm.h"
#include "form.h"
#include "pencereler.h"
#include "uygulama.h"

#include <QComboBox>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Test hook for runs of several real copies of the program: once the login
// window is up, one line on standard output (the connection mode and the
// names the window offers), then the program ends as Escape would end it.
void GiristeBitir(TUserForm *login)
{
    QStringList adlar;
    for (int i = 0; i < login->kullaniciListesi()->count(); ++i)
        adlar << login->kullaniciListesi()->itemText(i);
    const QByteArray satir =
        "giris: " + BaglantiModu.toUtf8() + ' ' + adlar.join(u',').toUtf8() + '\n';
    std::fputs(satir.constData(), stdout);
    std::fflush(stdout);
    login->reject();
}

} // namespace

int main(int argc, char *argv[])
{
    KelvasaUygulamasi app(argc, argv);
    PencereleriBagla();
    {
        auto splash = std::make_unique<TAcForm>();
        splash->exec();
        if (!splash->basarili())
            return 0;
    }
    {
        auto login = std::make_unique<TUserForm>();
        if (qEnvironmentVariableIsSet("KELVASA_TEST_QUIT_AT_LOGIN")) {
            // Runs in the window's own event loop, after it has been shown.
            TUserForm *f = login.get();
            QTimer::singleShot(0, f, [f] { GiristeBitir(f); });
        }
        if (login->exec() != QDialog::Accepted)
            return 0;
    }
    TAnaForm ana;
    EkraniKapla(&ana);
    ana.show();
    return app.exec();
}
