// kelvasa_yenivt PATH [OWNER]: a new, empty Kelvasa database at PATH, made as
// the program makes one at its first start, owned by OWNER (SYSDBA unless
// given; a shop's server names its owner user).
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
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(stderr, "usage: kelvasa_yenivt <path/Kelvasa.Fdb> [owner]\n");
        return 2;
    }
    const QString yol = QFileInfo(args[1]).absoluteFilePath();
    QDir().mkpath(QFileInfo(yol).absolutePath());
    try {
        YeniVeritabaniOlustur(yol, args.size() == 3 ? args[2] : QStringLiteral("SYSDBA"));
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.motorMetni()));
        return 1;
    }
    return 0;
}
