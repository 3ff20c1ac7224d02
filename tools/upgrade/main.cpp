#include "gecispenceresi.h"
#include "gecisuygulamasi.h"
#include "mesaj.h"
#include "paths.h"

int main(int argc, char *argv[])
{
    GecisUygulamasi app(argc, argv);
    // The same program folder, and so the same database and engine lock
    // folder, as the program's.
    QString hata;
    if (!ProgramKlasorunuHazirla(&hata)) {
        Mesaj::bilgi(nullptr, hata, QStringLiteral(".::!::."));
        return 1;
    }
    TForm1 form;
    form.show();
    return app.exec();
}
