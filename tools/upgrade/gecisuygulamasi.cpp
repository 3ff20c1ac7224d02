#include "gecisuygulamasi.h"

#include "ceviri.h"
#include "fb.h"
#include "mesaj.h"

#include <QLocale>

GecisUygulamasi::GecisUygulamasi(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("KelvasaGecis"));
    // The tool's title is the caption of its error boxes; not the display
    // name, which Qt would append to every window's caption.
    Mesaj::setUygulamaBasligi(QStringLiteral("Nervio Dorvani Geçiş"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Message box buttons in Turkish.
    QtTurkcesiniYukle();
}

bool GecisUygulamasi::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &) {
        hatayiGoster();
    }
    return false;
}

void GecisUygulamasi::hatayiGoster()
{
    try {
        throw;
    } catch (const Hata &e) {
        Mesaj::hata(activeWindow(), e);
    } catch (const std::exception &e) {
        Mesaj::hata(activeWindow(), QString::fromUtf8(e.what()));
    }
}
