// Backup and restore of the benchmark database through our service code,
// against gbak on the same file in the same run: one untimed warm-up of each
// side, then interleaved rounds (the side that goes first alternates), the
// median of each. Both sides do the same work: a verbose backup ignoring
// checksum errors, and a verbose restore with page size 2048 into a new file
// (ours also puts it in place of the old one, as the program does).
//
// "ours" is the data layer's call; "window" is the same call through the
// loop the windows use (a worker thread, each line shown in a label and the
// progress bar moved on).
//
//   QT_QPA_PLATFORM=offscreen bench_yedek [--tur N] <folder> [customers ...]
//
// The database of n customers (one voucher of ten notes each, so 10·n notes)
// is made once in the folder as Kelvasa-<n>.Fdb and reused.
#include "dm.h"
#include "fb.h"
#include "yedek.h"
#include "yedekislemi.h"
#include "yedekleme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

void veriUret(fb::Database &db, int musteri)
{
    db.executeImmediate(QStringLiteral(R"(
EXECUTE BLOCK AS
DECLARE i INTEGER = 1;
DECLARE j INTEGER;
BEGIN
  WHILE (i <= %1) DO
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
END)")
                            .arg(musteri));
    db.commitRetaining();
}

QString veritabani(const QString &klasor, int musteri)
{
    const QString yol = klasor + QStringLiteral("/Kelvasa-%1.Fdb").arg(musteri);
    if (QFile::exists(yol))
        return yol;
    const QString yeni = yol + QStringLiteral(".uretiliyor");
    QFile::remove(yeni);
    if (QProcess::execute(QStringLiteral(KELVASA_SOURCE_DIR "/scripts/create-db"), {yeni}) != 0)
        qFatal("create-db failed");
    {
        fb::Database db;
        fb::ConnectParams p;
        p.database = yeni;
        db.attach(p);
        QElapsedTimer t;
        t.start();
        veriUret(db, musteri);
        std::fprintf(stderr, "database of %d customers made in %.1f s\n", musteri,
                     t.elapsed() / 1000.0);
    }
    QFile::rename(yeni, yol);
    return yol;
}

double medyan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double sure(const std::function<void()> &is)
{
    QElapsedTimer t;
    t.start();
    is();
    return t.nsecsElapsed() / 1e6;
}

void gbak(const QStringList &args)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral("gbak"), QStringList{"-user", "SYSDBA"} + args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        qFatal("gbak failed: %s", p.readAllStandardError().constData());
}

// Rounds of several sides; each side returns nothing and is timed whole.
std::vector<double> karsilastir(int tur, const std::vector<std::function<void()>> &taraflar)
{
    const size_t n = taraflar.size();
    for (const auto &t : taraflar)
        t(); // warm-up
    std::vector<std::vector<double>> sureler(n);
    for (int r = 0; r < tur; ++r)
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (k + size_t(r)) % n;
            sureler[i].push_back(sure(taraflar[i]));
        }
    std::vector<double> m;
    for (auto &s : sureler)
        m.push_back(medyan(s));
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int tur = 5;
    if (args.size() >= 2 && args.first() == QStringLiteral("--tur")) {
        tur = qMax(5, args.at(1).toInt());
        args = args.mid(2);
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_yedek [--tur N] <folder> [customers ...]\n");
        return 2;
    }
    const QString klasor = QDir(args.takeFirst()).absolutePath();
    QDir().mkpath(klasor);
    QList<int> boyutlar;
    for (const QString &a : args)
        boyutlar << a.toInt();
    if (boyutlar.isEmpty())
        boyutlar << 10000;

    QLabel etiket;
    QProgressBar bar;
    bar.setRange(0, kIlerlemeEnFazla);

    std::printf("%-8s %-8s %10s %10s %10s %7s %7s\n", "what", "cust.", "ours ms", "window ms",
                "gbak ms", "ratio", "win/gb");
    for (int musteri : boyutlar) {
        const QString kaynak = veritabani(klasor, musteri);
        const YedekHedefi hedef = YedekHedefi::kur(kaynak, QStringLiteral("SYSDBA"), QString());
        const QString bizimYedek = klasor + QStringLiteral("/bizim.fbk");
        const QString pencereYedek = klasor + QStringLiteral("/pencere.fbk");
        const QString gbakYedek = klasor + QStringLiteral("/gbak.fbk");
        int satir = 0;

        const auto y = karsilastir(
            tur, {[&] {
                      QFile::remove(bizimYedek);
                      VeritabaniniYedekle(hedef, bizimYedek, true,
                                          [&](const QString &) { ++satir; });
                  },
                  [&] {
                      QFile::remove(pencereYedek);
                      ServisiCalistir(&etiket, &bar, nullptr,
                                      [&](const YedekSatirFn &s, const YedekDenetimi &d) {
                                          VeritabaniniYedekle(hedef, pencereYedek, true, s, d);
                                      });
                  },
                  [&] {
                      QFile::remove(gbakYedek);
                      gbak({"-b", "-v", "-ig", kaynak, gbakYedek});
                  }});
        std::printf("%-8s %-8d %10.0f %10.0f %10.0f %7.2f %7.2f\n", "backup", musteri, y[0], y[1],
                    y[2], y[0] / y[2], y[1] / y[2]);
        std::fprintf(stderr, "  backup: %d lines per run, file %lld KB (gbak %lld KB)\n",
                     satir / (tur + 1), QFileInfo(bizimYedek).size() / 1024,
                     QFileInfo(gbakYedek).size() / 1024);

        // Restores of the same backup file: ours into a "live" database it
        // then replaces, gbak into a new file.
        const QString bizimDb = klasor + QStringLiteral("/geri-bizim.Fdb");
        const QString pencereDb = klasor + QStringLiteral("/geri-pencere.Fdb");
        const QString gbakDb = klasor + QStringLiteral("/geri-gbak.Fdb");
        for (const QString &d : {bizimDb, pencereDb}) {
            QFile::remove(d);
            QFile::copy(kaynak, d);
        }
        const YedekHedefi bizimHedef =
            YedekHedefi::kur(bizimDb, QStringLiteral("SYSDBA"), QString());
        const YedekHedefi pencereHedef =
            YedekHedefi::kur(pencereDb, QStringLiteral("SYSDBA"), QString());
        const auto g = karsilastir(
            tur, {[&] { VeritabaniniGeriYukle(bizimHedef, gbakYedek, {}); },
                  [&] {
                      ServisiCalistir(&etiket, &bar, nullptr,
                                      [&](const YedekSatirFn &s, const YedekDenetimi &d) {
                                          VeritabaniniGeriYukle(pencereHedef, gbakYedek, s, d);
                                      });
                  },
                  [&] {
                      QFile::remove(gbakDb);
                      gbak({"-c", "-v", "-p", QString::number(kGeriYuklemeSayfaBoyutu), gbakYedek,
                            gbakDb});
                  }});
        std::printf("%-8s %-8d %10.0f %10.0f %10.0f %7.2f %7.2f\n", "restore", musteri, g[0], g[1],
                    g[2], g[0] / g[2], g[1] / g[2]);
        std::fflush(stdout);
        for (const QString &d :
             {bizimDb, pencereDb, gbakDb, bizimYedek, pencereYedek, gbakYedek,
              OncekiVeritabaniDosyasi(bizimDb), OncekiVeritabaniDosyasi(pencereDb)})
            QFile::remove(d);
    }
    return 0;
}
