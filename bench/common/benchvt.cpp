/*
 * Builds the benchmark database once and then reuses it. The database is made and filled under a
 * temporary name and only renamed into place at the end, so a run that stops midway leaves no file
 * that later runs would take as finished. calistir runs an external tool and throws Hata if it
 * fails. doldurmaBlogu yields the single statement that inserts every row. benchVeritabani strings
 * the steps together: create from the schema script, switch writes to async with gfix, fill, set
 * the generators, commit, detach and rename.
 */
#include "benchvt.h"

#include "fb.h"
#include "olcum.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace {

// Waits with no time limit. A process that fails to start, crashes or exits nonzero throws, with
// the program and its arguments in the message; the tool's own stderr is forwarded so its reason
// shows too.
void calistir(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw Hata(QStringLiteral("%1 %2 failed").arg(program, args.join(u' ')));
}

// One statement, one transaction: every row goes in through a single
// EXECUTE BLOCK, so a million rows cost no round trips.
QString doldurmaBlogu(int n)
{
    // The counters f and s number vouchers and notes from 1 upward, and customer i gets a voucher
    // only when i mod 10 is 1. For n = 25, customers 1, 11 and 21 get vouchers 1..3 and notes
    // 1..30. DECODE leaves KARA null when i mod 50 is 25.
    return QStringLiteral(R"(
EXECUTE BLOCK AS
DECLARE i INTEGER = 1;
DECLARE j INTEGER;
DECLARE f INTEGER = 0;
DECLARE s INTEGER = 0;
BEGIN
  WHILE (i <= %1) DO
  BEGIN
    INSERT INTO CARI (CARI_NO, CARI_ADI, TEL1, CEP_TEL, BORC, ALACAK, BAKIYE, DURUM, KARA)
    VALUES (:i, 'MÜŞTERİ ' || :i || ' ŞİŞLİ ÇARŞI', '0212 555 00 00', '0532 000 00 00',
            0, 0, 0, 2, DECODE(MOD(:i, 50), 0, 'E', 25, NULL, 'H'));
    IF (MOD(:i, 10) = 1) THEN
    BEGIN
      f = f + 1;
      INSERT INTO FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, ADET,
                          AISLE, BIRIM, BASLAMA_TARIHI, BITIS_TARIHI)
      VALUES (:f, :i, 'MÜŞTERİ ' || :i, 'F' || :f, DATE '2024-01-15', 1000, 0, 1000, 10, 'H', 'TL',
              DATE '2024-02-15', DATE '2024-11-15');
      j = 1;
      WHILE (j <= 10) DO
      BEGIN
        s = s + 1;
        INSERT INTO SENET (SENET_NO, S_NO, CARI_NO, CARI_ADI, TUTAR, KAYIT_TARIHI, VADE_TARIHI,
                           TAKSIT, TAHSIL, KALAN, DURUM, FIS_NO, GEC_YUZDESI, BIRIM)
        VALUES (:s, :j, :i, 'MÜŞTERİ ' || :i, 100, DATE '2024-01-15',
                DATEADD(:j MONTH TO DATE '2024-01-15'), '(' || :j || '/10)', 0, 100, 1, :f, 10,
                'TL');
        j = j + 1;
      END
    END
    i = i + 1;
  END
END)")
        .arg(n);
}

} // namespace

QString benchVeritabani(const QString &klasor, int musteri)
{
    const QString yol =
        QDir(klasor).absoluteFilePath(QStringLiteral("Kelvasa-%1.Fdb").arg(musteri));
    // A file at the final path is taken as finished, because only a completed build is renamed
    // there.
    if (QFile::exists(yol))
        return yol;
    QDir().mkpath(klasor);
    const QString yeni = yol + QStringLiteral(".yapiliyor");
    // Removes a partial file left by an interrupted run before create-db writes to that name.
    QFile::remove(yeni);
    QElapsedTimer t;
    t.start();
    calistir(QStringLiteral(KELVASA_SOURCE_DIR "/scripts/create-db"), {yeni});
    // A throw-away database: no waiting for the disk on every page write.
    calistir(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), yeni});
    {
        fb::Database db;
        fb::ConnectParams p;
        p.database = yeni;
        db.attach(p);
        db.executeImmediate(doldurmaBlogu(musteri));
        // Vouchers are counted as n/10 rounded up: n = 25 gives (25+9)/10 = 3, matching customers
        // 1, 11 and 21, with ten notes for each.
        const int fis = (musteri + 9) / 10;
        // The generators are set to the last keys the block used, so rows the benchmarks add later
        // take the next free key and do not collide with these.
        db.executeImmediate(QStringLiteral("SET GENERATOR GEN_CARI_ID TO %1").arg(musteri));
        db.executeImmediate(QStringLiteral("SET GENERATOR GEN_FISLER_ID TO %1").arg(fis));
        db.executeImmediate(QStringLiteral("SET GENERATOR GEN_SENET_ID TO %1").arg(fis * 10));
        db.commit();
        db.detach();
    }
    if (!QFile::rename(yeni, yol))
        throw Hata(QStringLiteral("cannot rename %1").arg(yeni));
    Olcum::not_("database of %d customers made in %.1f s: %s", musteri, t.elapsed() / 1000.0,
                qPrintable(yol));
    return yol;
}
