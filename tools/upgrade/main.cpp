#include "Form1.h"
#include "gecisuygulamasi.h"

int main(int argc, char *argv[])
{
    GecisUygulamasi app(argc, argv);
    TForm1 form;
    form.show();
    return app.exec();
}
