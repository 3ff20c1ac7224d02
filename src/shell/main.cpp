#include "AcUnit.h"
#include "Ana.h"
#include "UserUnit.h"
#include "form.h"
#include "pencereler.h"
#include "uygulama.h"

#include <memory>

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
        if (login->exec() != QDialog::Accepted)
            return 0;
    }
    TAnaForm ana;
    EkraniKapla(&ana);
    ana.show();
    return app.exec();
}
