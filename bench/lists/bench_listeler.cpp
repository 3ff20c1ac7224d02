// The lists on the benchmark databases of 10,000, 100,000 and 1,000,000
// customers (as many notes):
//
// - "Tüm Taksitler": the instalment analysis of all customers from its
//   creation to the first painted grid page, the notes of the first currency
//   listed; against the raw fetch of the same select through the Firebird
//   layer, prepared inside the timing as the window prepares it, keeping as
//   many rows as the window holds at that paint.
// - the due-date list "on or before" a date that selects one note in twenty
//   (50,000 of a million): from "Ö&nizleme" to the first painted page of the
//   preview window, and from "Ö&nizleme" to the finished PDF; against the raw
//   fetch of the same select plus drawing the same strings (the engine's own
//   prepared pages) straight onto a QPdfWriter. The list runs on a copy of
//   the benchmark database in which half the notes of the first month fall
//   due a day later.
//
// - "Geciken Ödemeler": the overdue follow-up, longest late first as it
//   opens, from its creation to the first painted grid page (every note of
//   the benchmark database is overdue today: one row per customer with a
//   voucher, 100,000 rows over 1,000,000 notes at the largest size), against
//   the raw fetch of the same select with the same parameters, keeping as
//   many rows as the window holds then.
//
//   bench_listeler [--tsv] [--tur N] [--klasor DIR] [customers ...]
#include "benchvt.h"
#include "dm.h"
#include "editors.h"
#include "fb.h"
#include "geciken.h"
#include "gecikenpenceresi.h"
#include "grid.h"
#include "gunundekisenetler.h"
#include "mesaj.h"
#include "olcum.h"
#include "parabirimleri.h"
#include "paths.h"
#include "pdftaban.h"
#include "raporservisi.h"
#include "reportexport.h"
#include "reportpreview.h"
#include "taksitanalizi.h"
#include "taksitanalizipenceresi.h"
#include "vadelistesi.h"
#include "vadelistesipenceresi.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The one day of the benchmark database's first instalments.
const QDate kIlkVade(2024, 2, 15);

class BoyamaBekcisi : public QObject
{
public:
    bool boyandi = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            boyandi = true;
        return false;
    }
};

// Closes the preview window once its page has been painted, and says when.
class OnizlemeBekcisi : public QObject
{
public:
    QElapsedTimer *saat = nullptr;
    double ms = -1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || ms >= 0)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        auto *onizleme = w ? qobject_cast<Rapor::ReportPreview *>(w->window()) : nullptr;
        // The page: the widget inside the preview's scroll area.
        if (!onizleme || !w->parentWidget() ||
            !qobject_cast<QScrollArea *>(w->parentWidget()->parentWidget()))
            return false;
        // Timed once the page has been drawn, then the window is closed.
        QTimer::singleShot(0, onizleme, [this, onizleme] {
            if (ms < 0)
                ms = saat->nsecsElapsed() / 1e6;
            onizleme->reject();
        });
        return false;
    }
};

template <typename F> void bekle(F kosul)
{
    QDeadlineTimer son(std::chrono::minutes(10));
    while (!kosul()) {
        if (son.hasExpired()) {
            Olcum::not_("bench_listeler: the window did not paint in time");
            std::exit(1);
        }
        QCoreApplication::processEvents();
    }
}

int hamSorgu(fb::Database &db, const QString &sql, const QString &param, const QVariant &deger,
             int enFazla = -1)
{
    fb::Query q(db);
    q.prepare(sql);
    q.setParam(param, deger);
    q.open();
    std::vector<QVector<QVariant>> satirlar;
    while ((enFazla < 0 || int(satirlar.size()) < enFazla) && q.next()) {
        satirlar.emplace_back();
        q.readRow(satirlar.back());
    }
    q.close();
    return int(satirlar.size());
}

// A copy of the benchmark database in which every other voucher's first
// instalment falls due a day later, so that "on or before" the first day
// selects one note in twenty.
QString vadeVeritabani(const QString &vt, const QString &klasor)
{
    const QString kopya = QDir(klasor).filePath(QStringLiteral("VadeLis.Fdb"));
    QFile::remove(kopya);
    if (!QFile::copy(vt, kopya))
        throw Hata(QStringLiteral("cannot copy %1").arg(vt));
    fb::Database db;
    fb::ConnectParams p;
    p.database = kopya;
    db.attach(p);
    // The voucher and customer totals do not matter to the list.
    db.executeImmediate(QStringLiteral("ALTER TRIGGER SENET_AIUD_FIS INACTIVE"));
    db.commit();
    db.executeImmediate(QStringLiteral("UPDATE SENET SET VADE_TARIHI = DATE '2024-02-16' WHERE "
                                       "VADE_TARIHI = DATE '2024-02-15' AND MOD(FIS_NO, 2) = 0"));
    db.commit();
    db.detach();
    return kopya;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Olcum::Secenekler s = Olcum::oku(app.arguments(), {10000, 100000, 1000000});
    QTemporaryDir klasor;
    QDir(klasor.path()).mkpath(QStringLiteral("IniFile"));
    QDir(klasor.path()).mkpath(QStringLiteral("Raporlar"));
    QFile::copy(QStringLiteral(KELVASA_SOURCE_DIR "/Raporlar/VadeLis.fr3"),
                klasor.filePath(QStringLiteral("Raporlar/VadeLis.fr3")));
    setProgramKlasoru(klasor.path());
    Mesaj::betikBaslat();
    const QString pdf = klasor.filePath(QStringLiteral("liste.pdf"));
    const QString tabanPdf = klasor.filePath(QStringLiteral("taban.pdf"));

    for (const qint64 n : s.boyutlar) {
        const QString vt = benchVeritabani(s.klasor, int(n));

        // ---- "Tüm Taksitler" to the first painted grid page.
        {
            TDm dm;
            Dm = &dm;
            dm.baglan(vt);
            dm.Oturum.AktifKullanici = {
                QStringLiteral("1"), QStringLiteral("NERVIO"), QStringLiteral("E"), {}};
            int pencereSatiri = -1, hamSatir = -1;
            const auto pencere = [&] {
                QElapsedTimer t;
                t.start();
                auto *f = new TTakAnaForm;
                BoyamaBekcisi bekci;
                QTableView *v = f->Grid()->view();
                v->viewport()->installEventFilter(&bekci);
                f->resize(1280, 800);
                f->show();
                bekle([&] { return bekci.boyandi && v->model()->rowCount() > 0; });
                const double ms = t.nsecsElapsed() / 1e6;
                pencereSatiri = v->model()->rowCount();
                f->kapat();
                delete f;
                return ms;
            };
            // The rows the window holds at its first paint (it fetches the
            // rest as the clerk scrolls), fetched raw.
            const auto ham = [&] {
                QElapsedTimer t;
                t.start();
                hamSatir = hamSorgu(dm.NVDB, TaksitAnaliziSorgusu(TaksitFiltresi::Tum, false),
                                    QStringLiteral("BIRIM"), QStringLiteral("TL"),
                                    pencereSatiri < 0 ? 64 : pencereSatiri);
                return t.nsecsElapsed() / 1e6;
            };
            const Olcum::Sonuc r = Olcum::karsilastir(s.tur, pencere, ham);
            const int tumu = hamSorgu(dm.NVDB, TaksitAnaliziSorgusu(TaksitFiltresi::Tum, false),
                                      QStringLiteral("BIRIM"), QStringLiteral("TL"));
            Dm = nullptr;
            if (pencereSatiri <= 0 || hamSatir != pencereSatiri || tumu != n) {
                Olcum::not_("bench_listeler: the window held %d notes, the raw query %d of %d",
                            pencereSatiri, hamSatir, tumu);
                return 1;
            }
            Olcum::not_("bench_listeler %lld notes: %d held at the first paint", n, pencereSatiri);
            Olcum::yaz(s, QStringLiteral("bench_analiz show"), n, r);
        }

        // ---- "Geciken Ödemeler" to the first painted grid page.
        {
            TDm dm;
            Dm = &dm;
            dm.baglan(vt);
            dm.Oturum.AktifKullanici = {
                QStringLiteral("1"), QStringLiteral("NERVIO"), QStringLiteral("E"), {}};
            int pencereSatiri = -1, hamSatir = -1;
            GecikenFiltresi filtre;
            filtre.tarih = QDate::currentDate();
            // The select the window reads on that day.
            const bool sonradanTahsilat = GundenSonraTahsilatVar(dm.NVDB, filtre.tarih);
            const auto pencere = [&] {
                QElapsedTimer t;
                t.start();
                auto *f = new TGecikenForm;
                BoyamaBekcisi bekci;
                QTableView *v = f->Grid()->view();
                v->viewport()->installEventFilter(&bekci);
                f->resize(1280, 800);
                f->show();
                bekle([&] { return bekci.boyandi && v->model()->rowCount() > 0; });
                const double ms = t.nsecsElapsed() / 1e6;
                pencereSatiri = v->model()->rowCount();
                f->kapat();
                delete f;
                return ms;
            };
            const auto ham = [&] {
                QElapsedTimer t;
                t.start();
                const QStringList birimler = ParaBirimleri::oku(dm.NVDB).simgeler();
                fb::Query q(dm.NVDB);
                q.prepare(GecikenSorgusu(GecikenSirasi::Gun, false, int(birimler.size()),
                                         sonradanTahsilat));
                GecikenParametreleri(
                    filtre, birimler,
                    [&](const QString &ad, const QVariant &deger) { q.setParam(ad, deger); });
                q.open();
                std::vector<QVector<QVariant>> satirlar;
                const int enFazla = pencereSatiri < 0 ? 64 : pencereSatiri;
                while (int(satirlar.size()) < enFazla && q.next()) {
                    satirlar.emplace_back();
                    q.readRow(satirlar.back());
                }
                q.close();
                hamSatir = int(satirlar.size());
                return t.nsecsElapsed() / 1e6;
            };
            const Olcum::Sonuc r = Olcum::karsilastir(s.tur, pencere, ham);
            Dm = nullptr;
            if (pencereSatiri <= 0 || hamSatir != pencereSatiri) {
                Olcum::not_("bench_listeler: the follow-up held %d rows, the raw query %d",
                            pencereSatiri, hamSatir);
                return 1;
            }
            Olcum::not_("bench_listeler %lld notes: the follow-up held %d rows at the first paint",
                        n, pencereSatiri);
            Olcum::yaz(s, QStringLiteral("bench_geciken show"), n, r);
        }

        // ---- the due-date list to the first preview page and to the PDF.
        {
            const QString kopya = vadeVeritabani(vt, klasor.path());
            TDm dm;
            Dm = &dm;
            dm.baglan(kopya);
            dm.Oturum.AktifKullanici = {
                QStringLiteral("1"), QStringLiteral("NERVIO"), QStringLiteral("E"), {}};
            TVadeLisForm form;
            form.show();
            form.VadeTarihiEdit()->setDate(kIlkVade);
            form.TarihindenOnceRadio()->setChecked(true);

            // The engine's own pages, for the baseline to draw.
            Rapor::PreparedReport hazir;
            setRaporGosterici([&](const Rapor::PreparedReport &h) { hazir = h; });
            form.OnizlemeBtn()->click();
            QList<QFont> fontlar;
            const std::vector<PdfTaban::TabanSayfasi> sayfalar =
                PdfTaban::tabanCizimleri(hazir, fontlar);
            if (sayfalar.empty()) {
                Olcum::not_("bench_listeler: the due-date list printed nothing: %s",
                            qPrintable(Mesaj::metinler().join(u'|')));
                return 1;
            }

            int listelenen = -1, hamSatir = -1;
            OnizlemeBekcisi bekci;
            const auto pencere = [&] {
                // To the first painted page of the preview window.
                setRaporGosterici(nullptr);
                QElapsedTimer t;
                bekci.saat = &t;
                bekci.ms = -1;
                app.installEventFilter(&bekci);
                t.start();
                form.OnizlemeBtn()->click();
                app.removeEventFilter(&bekci);
                const double onizleme = bekci.ms;
                // To the finished PDF.
                setRaporGosterici([&](const Rapor::PreparedReport &h) {
                    listelenen = int(h.pages.size());
                    Rapor::exportPdf(h, pdf);
                });
                t.restart();
                form.OnizlemeBtn()->click();
                const double pdfMs = t.nsecsElapsed() / 1e6;
                return std::vector<double>{onizleme, pdfMs};
            };
            const auto taban = [&] {
                QElapsedTimer t;
                t.start();
                hamSatir = hamSorgu(dm.NVDB, VadeListesiSorgusu(VadeSecimi::TarihindenOnce),
                                    QStringLiteral("VADE"), kIlkVade);
                PdfTaban::tabanCiz(sayfalar, fontlar, tabanPdf);
                const double ms = t.nsecsElapsed() / 1e6;
                return std::vector<double>{ms, ms};
            };
            const std::vector<Olcum::Sonuc> r = Olcum::karsilastir(s.tur, pencere, taban);
            setRaporGosterici(nullptr);
            if (!Mesaj::metinler().isEmpty() || listelenen != int(hazir.pages.size()) ||
                r.at(0).bizim < 0) {
                Olcum::not_("bench_listeler: the due-date list went wrong: %s",
                            qPrintable(Mesaj::metinler().join(u'|')));
                return 1;
            }
            Olcum::not_("bench_listeler %lld customers: the due-date list holds %d notes on %lld "
                        "pages, %lld texts; PDF %lld B (window) / %lld B (baseline)",
                        n, hamSatir, qint64(hazir.pages.size()),
                        qint64(PdfTaban::yaziSayisi(sayfalar)), QFile(pdf).size(),
                        QFile(tabanPdf).size());
            Olcum::yaz(s, QStringLiteral("bench_vade preview"), n, r.at(0));
            Olcum::yaz(s, QStringLiteral("bench_vade pdf"), n, r.at(1));
            form.kapat();
            Dm = nullptr;
            dm.baglantiyiKapat();
            QFile::remove(kopya);
        }
    }
    return 0;
}
