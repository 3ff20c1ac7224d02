// The report engine on the due-date list (VadeLis): load the template, lay
// out the rows and export the PDF, against drawing exactly the same page
// items (the texts of the engine's own prepared pages at the same positions
// in the same fonts, and the same lines, frames and fills) straight onto a
// QPdfWriter. Data sources are filled before the timing on both sides.
//
//   bench_rapor [--tsv] [--tur N] [rows ...]      (default 1,000 / 10,000 / 25,000 rows)

#include "olcum.h"
#include "pdftaban.h"
#include "reportengine.h"
#include "reportexport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace Rapor;
using namespace PdfTaban;

namespace {

const QStringList senetKolonlari = {
    "SENET_NO",    "S_NO",        "ACIKLAMA", "CARI_NO",       "TUTAR", "KAYIT_TARIHI",
    "VADE_TARIHI", "TAKSIT",      "TAHSIL",   "KALAN",         "DURUM", "CARI_ADI",
    "FIS_NO",      "GEC_YUZDESI", "GECIKME",  "OZEL_ACIKLAMA", "BIRIM"};

// Fills the due-date source with n rows whose values follow from the row index alone, so every
// size and every round gets the same data; rows come in groups of 12 instalments that share one
// voucher number (fis).
void satirlariDoldur(MemoryDataSource &sor, int n)
{
    sor.open();
    for (int i = 0; i < n; ++i) {
        const int fis = i / 12;
        // For i = 25 this is 100 + 925 + 0.25 = 1025.25; the fraction (i % 100) / 100.0 adds
        // kuruş, so the money columns are not all whole.
        const double tutar = 100 + (i * 37 % 5000) + (i % 100) / 100.0;
        // Every third row is half collected, so i = 24 (tutar 988.24) gets 494.12 and KALAN is
        // 494.12, while i = 25 keeps its whole 1025.25 as KALAN.
        const double tahsil = i % 3 == 0 ? tutar / 2 : 0.0;
        // Values go in the order of senetKolonlari; the first, fis * 12 + i % 12, works out to i
        // itself.
        sor.appendRow({fis * 12 + i % 12, QString::number(i % 12 + 1),
                       QStringLiteral("Çamaşır makinesi"), fis, tutar,
                       QDate(2008, 1, 1).addDays(fis % 300), QDate(2008, 2, 1).addDays(i % 365),
                       QStringLiteral("(%1/12)").arg(i % 12 + 1), tahsil, tutar - tahsil, 1,
                       QStringLiteral("Müşteri Şükrü %1").arg(fis), fis, 2.0, 0.0, QString(),
                       QStringLiteral("TL")});
    }
}

// Stops at the first failing step (load, prepare, export) and returns false, leaving sonuc
// untouched; sonuc gets a copy of the prepared report only after the PDF is written.
bool motorCalistir(MemoryDataSource &sor, MemoryDataSource &firma, const QString &pdf,
                   PreparedReport *sonuc = nullptr)
{
    ReportEngine engine;
    engine.addDataSource(&sor);
    engine.addDataSource(&firma);
    if (!engine.load(QStringLiteral(KELVASA_RAPORLAR_DIR "/VadeLis.fr3")) || !engine.prepare())
        return false;
    QString hata;
    if (!exportPdf(engine.prepared(), pdf, &hata))
        return false;
    if (sonuc)
        *sonuc = engine.prepared();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Lets the benchmark run without a display unless a platform is already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Olcum::Secenekler s = Olcum::oku(app.arguments(), {1000, 10000, 25000});
    QTemporaryDir dir;
    const QString motorPdf = dir.filePath(QStringLiteral("motor.pdf"));
    const QString tabanPdf = dir.filePath(QStringLiteral("taban.pdf"));

    for (const qint64 n : s.boyutlar) {
        MemoryDataSource sor(QStringLiteral("SorList"), senetKolonlari);
        satirlariDoldur(sor, int(n));
        MemoryDataSource firma(
            QStringLiteral("FirmaList"),
            {"FIRMA_NO", "FIRMA_UNVANI", "TEL_1", "TEL_2", "FAKS", "ADRES", "LOGO", "V_D", "V_N"});
        firma.open();
        firma.appendRow(
            {1, QStringLiteral("Çağdaş Mobilya Ltd. Şti."), QStringLiteral("0212 555 11 22")});

        // The untimed first run gives the prepared pages the baseline draws from, and it fails the
        // benchmark before any timing if the engine cannot make the report.
        PreparedReport hazir;
        if (!motorCalistir(sor, firma, motorPdf, &hazir)) {
            Olcum::not_("bench_rapor: the engine could not make the report");
            return 1;
        }
        QList<QFont> fontlar;
        // The baseline's page items are taken from the engine's own pages once, outside the
        // timing, so the timed baseline only draws them.
        const std::vector<TabanSayfasi> sayfalar = tabanCizimleri(hazir, fontlar);
        const qsizetype yazilar = yaziSayisi(sayfalar);

        // Gathered over every timed engine round; one failure makes main return 1 after the
        // comparison.
        bool tamam = true;
        const auto motor = [&] {
            QElapsedTimer t;
            t.start();
            // No PreparedReport is passed here, so the timed rounds do not pay for copying the
            // prepared report.
            tamam &= motorCalistir(sor, firma, motorPdf);
            return t.nsecsElapsed() / 1e6;
        };
        const auto taban = [&] {
            QElapsedTimer t;
            t.start();
            tabanCiz(sayfalar, fontlar, tabanPdf);
            return t.nsecsElapsed() / 1e6;
        };
        const Olcum::Sonuc r = Olcum::karsilastir(s.tur, motor, taban);
        if (!tamam)
            return 1;
        Olcum::not_("bench_rapor %lld rows: %lld pages, %lld texts on both sides; PDF %lld B "
                    "(engine) / %lld B (baseline)",
                    n, qint64(hazir.pages.size()), qint64(yazilar), QFile(motorPdf).size(),
                    QFile(tabanPdf).size());
        Olcum::yaz(s, QStringLiteral("bench_rapor"), n, r);
    }
    return 0;
}
