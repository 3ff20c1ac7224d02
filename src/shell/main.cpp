#include "AcUnit.h"
#include "Ana.h"
#include "UserUnit.h"
#include "form.h"
#include "mesaj.h"
#include "paths.h"
#include "pencereler.h"
#include "uygulama.h"

#include <QComboBox>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// KELVASA_GIRIS_DENEMESI=1, for the test of an installed package: the start
// runs as always, but every message is recorded instead of shown, and the
// program ends once the login window is up, printing what was said, the
// program folder and the names the login offers.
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

} // namespace

int main(int argc, char *argv[])
{
    KelvasaUygulamasi app(argc, argv);
    const bool deneme = girisDenemesi();
    if (deneme)
        Mesaj::betikBaslat();
    PencereleriBagla();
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
            QTimer::singleShot(0, login.get(), [&login] {
                QStringList adlar;
                for (int i = 0; i < login->kullaniciListesi()->count(); ++i)
                    adlar << login->kullaniciListesi()->itemText(i);
                denemeRaporu(
                    {QStringLiteral("program klasörü: ") + ProgramKlasoru(),
                     QStringLiteral("giriş penceresi: ") +
                         (login->isVisible() ? adlar.join(u',') : QStringLiteral("görünmüyor"))});
                login->reject();
            });
        }
        if (login->exec() != QDialog::Accepted)
            return 0;
    }
    TAnaForm ana;
    EkraniKapla(&ana);
    ana.show();
    return app.exec();
}
