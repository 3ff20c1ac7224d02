// kelvasa_takas [--aralik MS] [--bekleme SN] [--artik SN] [--bir-kez] FOLDER:
// the database server's swap step (see takas.h), run on the server's machine
// as the server's user over the folder of the database (scripts/server-setup
// installs it as the service kelvasa-takas). It looks every MS milliseconds
// (default 200) until SIGTERM or SIGINT; --bir-kez looks once and ends.
// --bekleme: how long a swap waits for the seats to leave the database
// (default 15 s); --artik: after how long a new file nobody holds and no
// seat marked ready is removed (default 30 s).
#include "takas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

std::atomic<bool> g_dur{false};

void durdur(int)
{
    g_dur = true;
}

void yaz(const QString &satir)
{
    std::fprintf(stderr, "%s kelvasa-takas: %s\n",
                 qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)), qPrintable(satir));
    std::fflush(stderr);
}

int kullanim()
{
    std::fprintf(stderr,
                 "usage: kelvasa_takas [--aralik MS] [--bekleme SN] [--artik SN] [--bir-kez] "
                 "FOLDER\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int aralik = 200;
    bool birKez = false;
    TakasAyarlari ayarlar;
    ayarlar.gunluk = yaz;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString a = args.takeFirst();
        bool ok = true;
        if (a == QLatin1String("--bir-kez"))
            birKez = true;
        else if (a == QLatin1String("--aralik") && !args.isEmpty())
            aralik = args.takeFirst().toInt(&ok);
        else if (a == QLatin1String("--bekleme") && !args.isEmpty())
            ayarlar.kullanimdaBeklemeMs = args.takeFirst().toInt(&ok) * 1000;
        else if (a == QLatin1String("--artik") && !args.isEmpty())
            ayarlar.artikBeklemeMs = args.takeFirst().toInt(&ok) * 1000;
        else
            return kullanim();
        if (!ok || aralik <= 0 || ayarlar.kullanimdaBeklemeMs <= 0 || ayarlar.artikBeklemeMs <= 0)
            return kullanim();
    }
    if (args.size() != 1 || !QFileInfo(args.first()).isDir())
        return kullanim();

    struct sigaction sa = {};
    sa.sa_handler = durdur;
    sigemptyset(&sa.sa_mask);
    for (const int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &sa, nullptr);

    SunucuTakasi takas(args.first(), ayarlar);
    if (!birKez)
        yaz(QStringLiteral("%1 izleniyor").arg(QFileInfo(args.first()).absoluteFilePath()));
    for (;;) {
        takas.tara();
        if (birKez || g_dur)
            break;
        // A signal cuts the wait short.
        timespec t{aralik / 1000, long(aralik % 1000) * 1000000L};
        ::nanosleep(&t, nullptr);
        if (g_dur)
            break;
    }
    // A swap left waiting starts again on the next run, from its journal.
    return 0;
}
