// kelvasa_ilk_acilis_kesici PROGRAM-FOLDER STOP: the first start's making of
// the database, killed (SIGKILL, as a power cut would end it) at the moment
// STOP names: "komut:N" before the Nth statement of the schema script ("son"
// for N: after the last one, before the rename), or "bitti" once the database
// is made, before its message could be shown. It prints "komutlar N" (how
// many there are) and "durak" before it dies.
#include "acilispenceresi.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

[[noreturn]] void ol()
{
    std::printf("durak\n");
    std::fflush(stdout);
    ::raise(SIGKILL);
    std::abort();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 3) {
        std::fprintf(stderr, "usage: kelvasa_ilk_acilis_kesici PROGRAM-FOLDER STOP\n");
        return 2;
    }
    const QString durak = a[2];
    const QString komut = durak.startsWith(QLatin1String("komut:")) ? durak.mid(6) : QString();
    IlkVeritabaniniOlustur(a[1], [&](int i, int n) {
        if (i == 0) {
            std::printf("komutlar %d\n", n);
            std::fflush(stdout);
        }
        if (!komut.isEmpty() &&
            (komut == QLatin1String("son") ? i == n : komut.toInt() == i && i < n))
            ol();
    });
    if (durak == QLatin1String("bitti"))
        ol();
    std::printf("yapilmadi\n");
    return 1;
}
