/*
 * Answers questions about the currency list that the currency window asks before it stores or
 * deletes a row. ParaBirimiKullanimiOku counts the vouchers (FISLER) and notes (SENET) that carry
 * a symbol. ParaBirimiSilmeEngeli and ParaBirimiKayitEngeli build on that count and on the
 * PARABIRIM rows, and return the clerk's message, or an empty string when nothing stands in the
 * way.
 */
#include "parabirimi.h"

#include "dm.h"

namespace {

// Returns the first column of the first row, or an invalid QVariant when the query returns no row.
QVariant tekDeger(TDm &dm, const QString &select, const QString &ad, const QVariant &deger)
{
    fb::Query q(dm.NVDB);
    q.prepare(select);
    q.setParam(ad, deger);
    q.open();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    return v;
}

QString kullanimMetni(const ParaBirimiKullanimi &k)
{
    // For example fis 3 and senet 1 give "3 fişte ve 1 senette".
    return QStringLiteral("%1 fişte ve %2 senette").arg(k.fis).arg(k.senet);
}

} // namespace

ParaBirimiKullanimi ParaBirimiKullanimiOku(TDm &dm, const QString &simge)
{
    ParaBirimiKullanimi k;
    // COUNT(*) always returns one row, so each count is a number, 0 when the symbol is unused.
    k.fis = tekDeger(dm, QStringLiteral("SELECT COUNT(*) FROM FISLER WHERE BIRIM = :S"),
                     QStringLiteral("S"), simge)
                .toInt();
    k.senet = tekDeger(dm, QStringLiteral("SELECT COUNT(*) FROM SENET WHERE BIRIM = :S"),
                       QStringLiteral("S"), simge)
                  .toInt();
    return k;
}

QString ParaBirimiSilmeEngeli(TDm &dm, const QVariant &birimId)
{
    const QVariant simge =
        tekDeger(dm, QStringLiteral("SELECT SIMGESI FROM PARABIRIM WHERE BIRIM_ID = :B"),
                 QStringLiteral("B"), birimId);
    // An unknown BIRIM_ID, or a row whose symbol is NULL, gives a null value here, and the delete
    // is not blocked.
    if (simge.isNull())
        return QString();
    const ParaBirimiKullanimi k = ParaBirimiKullanimiOku(dm, simge.toString());
    if (!k.kullaniliyor())
        return QString();
    return QStringLiteral("%1 para birimi %2 kullanılıyor; silinemez. Silinirse bu fiş ve "
                          "senetler taksit analizlerinde görünmez..")
        .arg(simge.toString(), kullanimMetni(k));
}

QString ParaBirimiKayitEngeli(TDm &dm, const QVariant &birimId, const QString &simge)
{
    const QString yeni = simge.trimmed();
    const QVariant eskiSimge =
        tekDeger(dm, QStringLiteral("SELECT SIMGESI FROM PARABIRIM WHERE BIRIM_ID = :B"),
                 QStringLiteral("B"), birimId);
    // The stored symbol is compared with simge as passed, before trimming; a new row has no stored
    // symbol, so this check does not apply to it.
    if (!eskiSimge.isNull() && eskiSimge.toString() != simge) {
        const ParaBirimiKullanimi k = ParaBirimiKullanimiOku(dm, eskiSimge.toString());
        if (k.kullaniliyor())
            return QStringLiteral("%1 simgesi %2 kullanılıyor; değiştirilemez. Başka bir simge "
                                  "için yeni bir para birimi ekleyiniz..")
                .arg(eskiSimge.toString(), kullanimMetni(k));
    }
    // An empty symbol is not checked for duplicates.
    if (yeni.isEmpty())
        return QString();
    fb::Query q(dm.NVDB);
    // TRIM and UPPER on both sides make "usd " match a stored "USD". IS DISTINCT FROM also holds
    // when :B is NULL, so a row with no key yet is compared against every currency. The CAST gives
    // the parameter a declared type inside UPPER.
    q.prepare(QStringLiteral("SELECT BIRIM_ADI FROM PARABIRIM WHERE UPPER(TRIM(SIMGESI)) = "
                             "UPPER(CAST(:S AS VARCHAR(20))) AND BIRIM_ID IS DISTINCT FROM :B"));
    q.setParam(QStringLiteral("S"), yeni);
    q.setParam(QStringLiteral("B"), birimId);
    q.open();
    QString r;
    if (q.next())
        r = QStringLiteral("%1 simgesi \"%2\" para biriminde tanımlı; aynı simgeyle ikinci bir "
                           "para birimi tanımlanamaz..")
                .arg(yeni, q.value(0).toString().trimmed());
    q.close();
    return r;
}
