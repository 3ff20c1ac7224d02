// kelvasa_yenivt PATH: a new, empty Kelvasa database at PATH, made as the
// program makes one at its first start.
#include "fb.h"
#include "yenivt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kelvasa_yenivt <path/Kelvasa.Fdb>\n");
        return 2;
    }
    const QString yol = QFileInfo(args[1]).absoluteFilePath();
    QDir().mkpath(QFileInfo(yol).absolutePath());
    try {
        YeniVeritabaniOlustur(yol);
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.motorMetni()));
        return 1;
    }
    return 0;
}
