// The owner's summary ("Genel Durum") on the benchmark databases of 10,000,
// 100,000 and 1,000,000 notes: from the window's creation to its first
// complete paint (every figure, both charts, the late payers), against
// running the same grouped selects raw through the Firebird layer and
// reading every row they return.
//
// The benchmark database gets collections first, in a copy kept beside it
// ("Ozet-<n>.Fdb"): the first three instalments of every voucher paid three
// days after their due date, the fifth on 20.07.2024. The day asked for is
// 10.07.2024: four months of notes overdue, six to come, collections before
// the day and after it. The window is given the day before it is shown, as a
// caller opening it on a day does; the figures are read off its thread, and
// the wait for them sleeps as the program's event loop would.
//
//   bench_ozet [--tsv] [--tur N] [--klasor DIR] [notes ...]
#include "benchvt.h"
#include "dm.h"
#include "editors.h"
#include "fb.h"
#include "geneldurum.h"
#include "hata.h"
#include "mesaj.h"
#include "olcum.h"
#include "ozetpenceresi.h"
#include "paths.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QDate kGun(2024, 7, 10);

// Notes a paint of any widget of the window once the figures are in.
class BoyamaBekcisi : public QObject
{
public:
    QWidget *pencere = nullptr;
    bool hazir = false;
    bool boyandi = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (hazir && e->type() == QEvent::Paint)
            if (auto *w = qobject_cast<QWidget *>(o); w && w->window() == pencere)
                boyandi = true;
        return false;
    }
};

// Waits as the program's event loop does: asleep until an event comes (the
// figures come from another thread), not spinning against it.
template <typename F> void bekle(F kosul)
{
    QDeadlineTimer son(std::chrono::minutes(10));
    QTimer uyandir;
    uyandir.start(100);
    while (!kosul()) {
        if (son.hasExpired()) {
            Olcum::not_("bench_ozet: the window did not paint in time");
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

QString ozetVeritabani(const QString &vt, const QString &klasor, qint64 n)
{
    const QString yol = QDir(klasor).absoluteFilePath(QStringLiteral("Ozet-%1.Fdb").arg(n));
    if (QFile::exists(yol))
        return yol;
    const QString yeni = yol + QStringLiteral(".yapiliyor");
    QFile::remove(yeni);
    if (!QFile::copy(vt, yeni))
        throw Hata(QStringLiteral("cannot copy %1").arg(vt));
    QFile::setPermissions(yeni, QFile::ReadOwner | QFile::WriteOwner);
    QElapsedTimer t;
    t.start();
    fb::Database db;
    fb::ConnectParams p;
    p.database = yeni;
    db.attach(p);
    // The voucher and customer totals do not matter here; the notes are
    // written as the collections leave them.
    for (const char *tetik : {"TAHSILAT_BI0", "SENET_AIUD_FIS"})
        db.executeImmediate(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(QLatin1String(tetik)));
    db.commit();
    db.startTransaction();
    db.executeImmediate(QStringLiteral(
        "INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, TARIH, MAKBUZ_NO, FIS_NO, "
        "GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI) SELECT SENET_NO, SENET_NO, TUTAR, "
        "IIF(S_NO = '5', DATE '2024-07-20', DATEADD(3 DAY TO VADE_TARIHI)), S_NO, FIS_NO, 0, 0, "
        "'H' FROM SENET WHERE S_NO IN ('1', '2', '3', '5')"));
    db.executeImmediate(
        QStringLiteral("UPDATE SENET SET TAHSIL = TUTAR WHERE S_NO IN ('1', '2', '3', '5')"));
    db.commit();
    db.startTransaction();
    db.executeImmediate(QStringLiteral("SET GENERATOR GEN_TAHSILAT_ID TO %1").arg(n + 1));
    db.commit();
    for (const char *tetik : {"TAHSILAT_BI0", "SENET_AIUD_FIS"})
        db.executeImmediate(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(QLatin1String(tetik)));
    db.commit();
    db.detach();
    if (!QFile::rename(yeni, yol))
        throw Hata(QStringLiteral("cannot rename %1").arg(yeni));
    Olcum::not_("bench_ozet: collections added to %lld notes in %.1f s", n, t.elapsed() / 1000.0);
    return yol;
}

int hamSorgular(fb::Database &db, QStringList *sureler = nullptr)
{
    int satir = 0;
    for (const QString &sql : OzetSorgulari()) {
        QElapsedTimer t;
        t.start();
        fb::Query q(db);
        q.prepare(sql);
        if (q.paramNames().contains(QStringLiteral("D")))
            q.setParam(QStringLiteral("D"), kGun);
        if (q.paramNames().contains(QStringLiteral("ILK")))
            q.setParam(QStringLiteral("ILK"), AyBasi(kGun, -(OzetAySayisi - 1)));
        q.open();
        std::vector<QVector<QVariant>> satirlar;
        while (q.next()) {
            satirlar.emplace_back();
            q.readRow(satirlar.back());
        }
        q.close();
        satir += int(satirlar.size());
        if (sureler)
            *sureler << QString::number(t.nsecsElapsed() / 1e6, 'f', 0);
    }
    return satir;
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
    setProgramKlasoru(klasor.path());
    Mesaj::betikBaslat();

    for (const qint64 n : s.boyutlar) {
        const QString vt = ozetVeritabani(benchVeritabani(s.klasor, int(n)), s.klasor, n);
        TDm dm;
        Dm = &dm;
        // The session is the data module's: set once there is one.
        Dm->Oturum.AktifKullanici = {
            QStringLiteral("1"), QStringLiteral("NERVIO"), QStringLiteral("E"), {}};
        dm.baglan(vt);
        qint64 acik = -1;
        const auto pencere = [&] {
            QElapsedTimer t;
            t.start();
            auto *f = new TOzetForm;
            BoyamaBekcisi bekci;
            bekci.pencere = f;
            app.installEventFilter(&bekci);
            QObject::connect(f, &TOzetForm::hazir, f, [&] { bekci.hazir = true; });
            f->resize(1280, 900);
            f->TarihEdt()->setText(kGun.toString(QStringLiteral("dd.MM.yyyy")));
            f->show();
            bekle([&] { return bekci.boyandi; });
            const double ms = t.nsecsElapsed() / 1e6;
            app.removeEventFilter(&bekci);
            acik = f->durum().birimler.isEmpty() ? 0 : f->durum().birimler.first().acik.adet;
            f->kapat();
            delete f;
            return ms;
        };
        int satir = 0;
        const auto ham = [&] {
            QElapsedTimer t;
            t.start();
            satir = hamSorgular(dm.NVDB);
            return t.nsecsElapsed() / 1e6;
        };
        const Olcum::Sonuc r = Olcum::karsilastir(s.tur, pencere, ham);
        QStringList sureler;
        hamSorgular(dm.NVDB, &sureler);
        Olcum::not_("bench_ozet: the selects one by one (ms): %s", qPrintable(sureler.join(u' ')));
        Dm = nullptr;
        // On the day: the fourth, sixth and later instalments open, the fifth
        // paid after it, so open: 7 of every 10 notes.
        if (acik != n * 7 / 10 || satir <= 0) {
            Olcum::not_("bench_ozet: %lld notes open on the day, expected %lld", acik, n * 7 / 10);
            return 1;
        }
        Olcum::yaz(s, QStringLiteral("Genel Durum, first complete paint"), n, r);
    }
    return 0;
}
