#include "uygulama.h"

#include "hata.h"
#include "mesaj.h"

#include <QLocale>

KelvasaUygulamasi::KelvasaUygulamasi(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kelvasa"));
    setApplicationDisplayName(QStringLiteral("Nervio Yazılım Dorvani Programı"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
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
