// Writes the templates the program ships into a folder:
//   kelvasa_sablon_uret <folder>
// The .fr3 files in Raporlar/ are this program's output; change the layouts
// in the families' files (each domain's *sablon*.cpp) and run it again rather than
// editing the files by hand.

#include "ekstresablonu.h"
#include "gecikensablonlari.h"
#include "gecmissablonu.h"
#include "geneldurumsablonu.h"
#include "listesablonlari.h"
#include "senetsablonlari.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace Rapor;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "kullanım: kelvasa_sablon_uret <klasör>\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QList<ReportDefinition> all;
    all << SenetSablonlari() << ListeSablonlari() << EkstreSablonlari() << GecikenSablonlari()
        << GecmisSablonlari() << GenelDurumSablonlari();
    for (const ReportDefinition &d : all) {
        QString error;
        if (!d.save(dir.filePath(d.name + QStringLiteral(".fr3")), &error)) {
            err << error << '\n';
            return 1;
        }
    }
    return 0;
}
