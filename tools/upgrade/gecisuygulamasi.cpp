#include "gecisuygulamasi.h"

#include "fb.h"
#include "mesaj.h"

#include <QLocale>

GecisUygulamasi::GecisUygulamasi(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("KelvasaGecis"));
    setApplicationDisplayName(QStringLiteral("Nervio Dorvani Geçiş"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

bool GecisUygulamasi::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const fb::Error &e) {
        Mesaj::hata(activeWindow(), e.text());
    } catch (const std::exception &e) {
        Mesaj::hata(activeWindow(), QString::fromUtf8(e.what()));
    }
    return false;
}
