// Opening the customers dataset and scrolling through it, against the raw
// fetch of the same select through the Firebird layer, on a database of
// 100,000 customers and 1,000,000 notes (made once, then reused).
//
//   bench_cari <path/to/Kelvasa.Fdb>   (created from the template when missing)
#include "dm.h"
#include "fb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace {

void veriUret(fb::Database &db)
{
    // One voucher of ten notes per customer; the triggers keep the totals.
    db.executeImmediate(R"(
EXECUTE BLOCK AS
DECLARE i INTEGER = 1;
DECLARE j INTEGER;
BEGIN
  WHILE (i <= 100000) DO
  BEGIN
    INSERT INTO CARI (CARI_NO, CARI_ADI, TEL1, CEP_TEL, BORC, ALACAK, BAKIYE, DURUM, KARA)
    VALUES (:i, 'MÜŞTERİ ' || :i || ' ŞİŞLİ ÇARŞI', '0212 555 00 00', '0532 000 00 00',
            0, 0, 0, 2, IIF(MOD(:i, 50) = 0, 'E', 'H'));
    INSERT INTO FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, ADET, AISLE, BIRIM)
    VALUES (:i, :i, 'MÜŞTERİ ' || :i, 'F' || :i, CURRENT_DATE, 1000, 0, 1000, 10, 'H', 'TL');
    j = 1;
    WHILE (j <= 10) DO
    BEGIN
      INSERT INTO SENET (SENET_NO, S_NO, CARI_NO, TUTAR, KAYIT_TARIHI, VADE_TARIHI, TAKSIT, TAHSIL,
                         KALAN, DURUM, FIS_NO, GEC_YUZDESI, BIRIM)
      VALUES ((:i - 1) * 10 + :j, :j, :i, 100, CURRENT_DATE, DATEADD(:j MONTH TO CURRENT_DATE),
              '(' || :j || '/10)', 0, 100, 1, :i, 10, 'TL');
      j = j + 1;
    END
    i = i + 1;
  END
END)");
    db.commitRetaining();
}

double medyan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_cari <Kelvasa.Fdb>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const bool yeni = !QFile::exists(path);
    if (yeni) {
        const QString script = QStringLiteral(KELVASA_SOURCE_DIR "/scripts/create-db");
        if (QProcess::execute(script, {path}) != 0)
            return 1;
    }
    TDm dm;
    dm.baglan(path);
    if (yeni) {
        QElapsedTimer t;
        t.start();
        veriUret(dm.NVDB);
        std::printf("data made in %.1f s\n", t.elapsed() / 1000.0);
    }

    const int runs = 5;
    std::vector<double> ds, raw;
    qint64 kontrol = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        fb::Query q(dm.NVDB);
        q.prepare(QStringLiteral("SELECT * FROM CARI"));
        q.open();
        QVector<QVariant> row;
        int n = 0;
        while (q.next()) {
            q.readRow(row);
            ++n;
        }
        q.close();
        raw.push_back(t.nsecsElapsed() / 1e6);
        kontrol += n;

        t.restart();
        dm.CariTB->close();
        dm.CariTB->open();
        // Scrolling row by row, as the grid moves the current row.
        for (dm.CariTB->first(); !dm.CariTB->eof(); dm.CariTB->next())
            kontrol += dm.CariTB->asInteger(QStringLiteral("CARI_NO")) > 0;
        ds.push_back(t.nsecsElapsed() / 1e6);
    }
    const double a = medyan(raw), b = medyan(ds);
    std::printf("rows: %d\n", dm.CariTB->recordCount());
    std::printf("raw fetch of SELECT * FROM CARI: median %.1f ms\n", a);
    std::printf("CariTB open + scroll to the end: median %.1f ms\n", b);
    std::printf("ratio (dataset / raw): %.2f\n", b / a);
    return kontrol > 0 ? 0 : 1;
}
