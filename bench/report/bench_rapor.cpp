// The report engine on the due-date list (VadeLis): load the template, lay
// out the rows and export the PDF, against drawing exactly the same page
// items (the texts of the engine's own prepared pages at the same positions
// in the same fonts, and the same lines, frames and fills) straight onto a
// QPdfWriter. Data sources are filled before the timing on both sides.
//
//   bench_rapor [--tsv] [--tur N] [rows ...]      (default 1,000 / 10,000 / 25,000 rows)

#include "olcum.h"
#include "reportengine.h"
#include "reportexport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace Rapor;

namespace {

const QStringList senetKolonlari = {
    "SENET_NO",    "S_NO",        "ACIKLAMA", "CARI_NO",       "TUTAR", "KAYIT_TARIHI",
    "VADE_TARIHI", "TAKSIT",      "TAHSIL",   "KALAN",         "DURUM", "CARI_ADI",
    "FIS_NO",      "GEC_YUZDESI", "GECIKME",  "OZEL_ACIKLAMA", "BIRIM"};

void satirlariDoldur(MemoryDataSource &sor, int n)
{
    sor.open();
    for (int i = 0; i < n; ++i) {
        const int fis = i / 12;
        const double tutar = 100 + (i * 37 % 5000) + (i % 100) / 100.0;
        const double tahsil = i % 3 == 0 ? tutar / 2 : 0.0;
        sor.appendRow({fis * 12 + i % 12, QString::number(i % 12 + 1),
                       QStringLiteral("Çamaşır makinesi"), fis, tutar,
                       QDate(2008, 1, 1).addDays(fis % 300), QDate(2008, 2, 1).addDays(i % 365),
                       QStringLiteral("(%1/12)").arg(i % 12 + 1), tahsil, tutar - tahsil, 1,
                       QStringLiteral("Müşteri Şükrü %1").arg(fis), fis, 2.0, 0.0, QString(),
                       QStringLiteral("TL")});
    }
}

// One drawing call of the baseline, already in device units.
struct Cizim
{
    enum Tur
    {
        Yazi,
        Dolgu,
        Cizgi,
        Resim
    } tur;
    QRectF r; // Cizgi: from topLeft to bottomRight
    QString metin;
    int font = 0;
    int bayraklar = 0;
    QColor renk;
    double kalem = 0;
    QImage resim;
};

struct TabanSayfasi
{
    QSizeF mm;
    std::vector<Cizim> cizimler;
};

constexpr int kDpi = 600;
constexpr double kNoktaMm = kDpi / 25.4;

// The prepared pages turned into plain drawing calls: the baseline draws the
// very strings, at the very places, that the engine drew.
std::vector<TabanSayfasi> tabanCizimleri(const PreparedReport &rapor, QList<QFont> &fontlar)
{
    std::vector<TabanSayfasi> sayfalar;
    auto cihaz = [](const QRectF &mm) {
        return QRectF(mm.x() * kNoktaMm, mm.y() * kNoktaMm, mm.width() * kNoktaMm,
                      mm.height() * kNoktaMm);
    };
    auto kalem = [](double nokta) { return qMax(1.0, nokta * 25.4 / 72.0 * kNoktaMm); };
    auto fontNo = [&](const ReportFont &f) {
        QFont q(f.family);
        q.setPointSizeF(f.size);
        q.setBold(f.bold);
        q.setItalic(f.italic);
        q.setUnderline(f.underline);
        int i = int(fontlar.indexOf(q));
        if (i < 0) {
            i = int(fontlar.size());
            fontlar.append(q);
        }
        return i;
    };
    for (const PreparedPage &p : rapor.pages) {
        TabanSayfasi s;
        s.mm = QSizeF(p.width, p.height);
        for (const PreparedItem &it : p.items) {
            const QRectF r = cihaz(it.rect);
            switch (it.kind) {
            case PreparedItem::Kind::Line:
                s.cizimler.push_back({Cizim::Cizgi, r, {}, 0, 0, Qt::black, kalem(it.frameWidth)});
                continue;
            case PreparedItem::Kind::Picture:
                if (!it.image.isNull())
                    s.cizimler.push_back({Cizim::Resim, r, {}, 0, 0, {}, 0, it.image});
                break;
            case PreparedItem::Kind::Text: {
                if (it.fillColor.isValid())
                    s.cizimler.push_back({Cizim::Dolgu, r, {}, 0, 0, it.fillColor});
                if (it.text.isEmpty())
                    break;
                int bayrak = 0;
                bayrak |= it.hAlign == HAlign::Center    ? Qt::AlignHCenter
                          : it.hAlign == HAlign::Right   ? Qt::AlignRight
                          : it.hAlign == HAlign::Justify ? Qt::AlignJustify
                                                         : Qt::AlignLeft;
                bayrak |= it.vAlign == VAlign::Center   ? Qt::AlignVCenter
                          : it.vAlign == VAlign::Bottom ? Qt::AlignBottom
                                                        : Qt::AlignTop;
                if (it.wordWrap)
                    bayrak |= Qt::TextWordWrap;
                s.cizimler.push_back({Cizim::Yazi, r.adjusted(kNoktaMm, 0, -kNoktaMm, 0), it.text,
                                      fontNo(it.font), bayrak, it.textColor});
                break;
            }
            }
            if (it.frame) {
                const double k = kalem(it.frameWidth);
                if (it.frame & FrameLeft)
                    s.cizimler.push_back({Cizim::Cizgi,
                                          QRectF(r.topLeft(), r.bottomLeft()),
                                          {},
                                          0,
                                          0,
                                          Qt::black,
                                          k});
                if (it.frame & FrameTop)
                    s.cizimler.push_back(
                        {Cizim::Cizgi, QRectF(r.topLeft(), r.topRight()), {}, 0, 0, Qt::black, k});
                if (it.frame & FrameRight)
                    s.cizimler.push_back({Cizim::Cizgi,
                                          QRectF(r.topRight(), r.bottomRight()),
                                          {},
                                          0,
                                          0,
                                          Qt::black,
                                          k});
                if (it.frame & FrameBottom)
                    s.cizimler.push_back({Cizim::Cizgi,
                                          QRectF(r.bottomLeft(), r.bottomRight()),
                                          {},
                                          0,
                                          0,
                                          Qt::black,
                                          k});
            }
        }
        sayfalar.push_back(std::move(s));
    }
    return sayfalar;
}

void tabanCiz(const std::vector<TabanSayfasi> &sayfalar, const QList<QFont> &fontlar,
              const QString &pdf)
{
    QPdfWriter writer(pdf);
    writer.setResolution(kDpi);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    auto boyut = [](const QSizeF &mm) {
        return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    };
    writer.setPageSize(boyut(sayfalar.front().mm));
    QPainter p(&writer);
    for (size_t i = 0; i < sayfalar.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(boyut(sayfalar[i].mm));
            writer.newPage();
        }
        for (const Cizim &c : sayfalar[i].cizimler) {
            switch (c.tur) {
            case Cizim::Yazi:
                p.setFont(fontlar.at(c.font));
                p.setPen(c.renk);
                p.drawText(c.r, c.bayraklar, c.metin);
                break;
            case Cizim::Dolgu:
                p.fillRect(c.r, c.renk);
                break;
            case Cizim::Cizgi:
                p.setPen(QPen(c.renk, c.kalem));
                p.drawLine(c.r.topLeft(), c.r.bottomRight());
                break;
            case Cizim::Resim:
                p.drawImage(c.r, c.resim);
                break;
            }
        }
    }
}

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

        PreparedReport hazir;
        if (!motorCalistir(sor, firma, motorPdf, &hazir)) {
            Olcum::not_("bench_rapor: the engine could not make the report");
            return 1;
        }
        QList<QFont> fontlar;
        const std::vector<TabanSayfasi> sayfalar = tabanCizimleri(hazir, fontlar);
        qsizetype yazilar = 0;
        for (const TabanSayfasi &p : sayfalar)
            for (const Cizim &c : p.cizimler)
                yazilar += c.tur == Cizim::Yazi;

        bool tamam = true;
        const auto motor = [&] {
            QElapsedTimer t;
            t.start();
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
