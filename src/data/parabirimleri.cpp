#include "parabirimleri.h"

QString birimSirasi(const QString &tablo)
{
    return QStringLiteral("COALESCE((SELECT MIN(P.BIRIM_ID) FROM PARABIRIM P WHERE P.SIMGESI=%1."
                          "BIRIM),2147483647),%1.BIRIM")
        .arg(tablo);
}
