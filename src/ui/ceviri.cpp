/*
 * Installs Qt's own Turkish qtbase translation from Qt's translations directory into the running
 * application; after one success later calls return true at once, and a failed load may be tried
 * again.
 */
#include "ceviri.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool QtTurkcesiniYukle()
{
    if (!QCoreApplication::instance())
        return false;
    static QTranslator *ceviri = nullptr;
    if (ceviri)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    ceviri = t;
    return true;
}
