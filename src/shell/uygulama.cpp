#include "uygulama.h"

#include "ceviri.h"
#include "hata.h"
#include "mesaj.h"

#include <QLocale>

KelvasaUygulamasi::KelvasaUygulamasi(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kelvasa"));
    // The program's title is the caption of its error boxes. It is not the
    // application's display name, which Qt would append to every window's
    // caption.
    Mesaj::setUygulamaBasligi(QStringLiteral("Nervio Yazılım Dorvani Programı"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QtTurkcesiniYukle();
}

bool KelvasaUygulamasi::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Hata &e) {
        Mesaj::hata(activeWindow(), e);
    } catch (const std::exception &e) {
        Mesaj::hata(activeWindow(), QString::fromUtf8(e.what()));
    }
    return false;
}
