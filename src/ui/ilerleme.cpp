/*
 * Reports the progress of long work through Is objects in one of three modes. An Is either shows
 * its own modal window after a delay, or drives another window's cancel button, or, while scripted
 * for tests, writes a Kayit into the process-wide Betik instead of showing anything. Each Is keeps
 * its state in Ozel, and ilerle is the per-step call: it updates the window at most every 40 ms,
 * creates the window once the work has lasted 400 ms, pumps events, and returns false once
 * cancelling is asked. betikBaslat and betikBitir reset the shared Betik and raise its generation,
 * so an Is from an older script stops touching the records.
 */
#include "ilerleme.h"

#include "mesaj.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QQueue>
#include <QVBoxLayout>

namespace Ilerleme {
namespace {

// Work shorter than this shows no window at all.
constexpr int kGosterimGecikmesiMs = 400;
// The window is brought up to date at most this often, so that laying out
// stays fast.
constexpr int kYenilemeAraligiMs = 40;

// Shared script state for every Is; a single static instance lives in betik().
struct Betik
{
    bool aktif = false;
    QQueue<int> iptaller;
    QList<Kayit> kayitlar;
    // Each Is copies this at start; when the two differ, kayitlar() returns null.
    int kusak = 0; // a new script makes the records of the old one unreachable
};

Betik &betik()
{
    static Betik b;
    return b;
}

// The progress window: a caption, what is being done, a bar and "İptal".
class Pencere : public QDialog
{
public:
    Pencere(QWidget *parent, const QString &baslik, bool *iptal) : QDialog(parent), m_iptal(iptal)
    {
        setObjectName(QStringLiteral("IlerlemePenceresi"));
        setWindowTitle(baslik);
        // Application-modal, with no close button, so the clerk can leave the window only through
        // "İptal" or by the work ending.
        setWindowModality(Qt::ApplicationModal);
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint &
                       ~Qt::WindowCloseButtonHint);
        metin = new QLabel(baslik + QStringLiteral("..."), this);
        metin->setObjectName(QStringLiteral("IlerlemeMetni"));
        metin->setMinimumWidth(360);
        bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("IlerlemeCubugu"));
        // The range 0..0 shows a busy bar until setToplam gives a count.
        bar->setRange(0, 0);
        iptalDugmesi = new QPushButton(QStringLiteral("İptal"), this);
        iptalDugmesi->setObjectName(QStringLiteral("IlerlemeIptalBtn"));
        iptalDugmesi->setToolTip(QStringLiteral("İşlemi durdurur"));
        QObject::connect(iptalDugmesi, &QPushButton::clicked, this, [this] { iptalEt(); });
        auto *l = new QVBoxLayout(this);
        l->addWidget(metin);
        l->addWidget(bar);
        auto *alt = new QHBoxLayout;
        alt->addStretch(1);
        alt->addWidget(iptalDugmesi);
        l->addLayout(alt);
    }

    void iptalEt()
    {
        // Requests are ignored while the button is hidden (work not cancellable) or already
        // pressed. Because of this, Escape on non-cancellable work does nothing.
        if (!iptalDugmesi->isVisible() || !iptalDugmesi->isEnabled())
            return;
        *m_iptal = true;
        iptalDugmesi->setEnabled(false);
        metin->setText(QStringLiteral("İptal ediliyor..."));
    }

    QLabel *metin;
    QProgressBar *bar;
    QPushButton *iptalDugmesi;

protected:
    // Escape asks to cancel, as the button does; the window never closes itself.
    void reject() override { iptalEt(); }

private:
    // Points at Ozel::iptal; ~Is deletes the window before Ozel, so the pointer never outlives its
    // target.
    bool *m_iptal;
};

} // namespace

struct Is::Ozel
{
    QString baslik;
    bool iptalEdilebilir = true;
    bool iptal = false;
    int toplam = 0;
    int adim = 0;
    QString metin;
    // Own window
    QWidget *parent = nullptr;
    Pencere *pencere = nullptr;
    // Started in basla; measures the 400 ms delay before a window appears.
    QElapsedTimer saat;
    // Invalid until the first refresh, so the first ilerle is never throttled.
    QElapsedTimer sonYenileme;
    // A window's own button
    QPointer<QAbstractButton> dugme;
    QMetaObject::Connection baglanti;
    // The button's visibility before this Is took it, restored in ~Is.
    bool dugmeGorunurdu = false;
    // Script
    bool betikte = false;
    int kusak = 0;
    // Index into betik().kayitlar, or -1 when not scripted.
    int kayit = -1;
    // The step count at which a scripted cancel fires; -1 when none was queued.
    int iptalAdimi = -1;

    Kayit *kayitlar()
    {
        // Returns null outside a script, after the script was restarted or ended (generation
        // mismatch), or for an index out of range.
        if (!betikte || betik().kusak != kusak || kayit < 0 || kayit >= betik().kayitlar.size())
            return nullptr;
        return &betik().kayitlar[kayit];
    }

    void basla()
    {
        saat.start();
        if (!betikte)
            return;
        kusak = betik().kusak;
        Kayit k;
        k.baslik = baslik;
        k.iptalEdilebilir = iptalEdilebilir;
        betik().kayitlar.append(k);
        kayit = int(betik().kayitlar.size()) - 1;
        // Queued cancels go to works in the order the works start. After iptalEt(3) and
        // iptalEt(5), the first work is cancelled at its 3rd step and the second at its 5th.
        if (!betik().iptaller.isEmpty())
            iptalAdimi = betik().iptaller.dequeue();
    }

    void pencereyiYenile()
    {
        if (!pencere)
            return;
        // With toplam 0 the range stays 0..0, keeping the busy indicator.
        pencere->bar->setRange(0, toplam);
        if (toplam > 0)
            pencere->bar->setValue(qMin(adim, toplam));
        // After a cancel, the "İptal ediliyor..." text is left in place.
        if (!iptal)
            pencere->metin->setText(metin.isEmpty() ? baslik + QStringLiteral("...") : metin);
        pencere->iptalDugmesi->setVisible(iptalEdilebilir);
        pencere->iptalDugmesi->setEnabled(iptalEdilebilir && !iptal);
    }

    void dugmeyiYenile()
    {
        if (!dugme)
            return;
        dugme->setVisible(iptalEdilebilir);
        dugme->setEnabled(iptalEdilebilir && !iptal);
    }
};

Is::Is(QWidget *parent, const QString &baslik, bool iptalEdilebilir) : d(new Ozel)
{
    d->baslik = baslik;
    d->iptalEdilebilir = iptalEdilebilir;
    d->parent = parent;
    // Scripted mode is decided once, at construction; a script started later does not affect this
    // Is.
    d->betikte = betikte();
    d->basla();
}

Is::Is(QWidget *parent, const QString &baslik, QAbstractButton *iptalDugmesi) : d(new Ozel)
{
    d->baslik = baslik;
    d->parent = parent;
    d->dugme = iptalDugmesi;
    d->betikte = betikte();
    d->basla();
    if (iptalDugmesi) {
        d->dugmeGorunurdu = iptalDugmesi->isVisible();
        // The lambda holds a raw Ozel pointer and has no context object, so ~Is must disconnect
        // baglanti before deleting d.
        Ozel *o = d;
        d->baglanti = QObject::connect(iptalDugmesi, &QAbstractButton::clicked, [o] {
            if (o->iptalEdilebilir) {
                o->iptal = true;
                if (Kayit *k = o->kayitlar())
                    k->iptalEdildi = true;
            }
            o->dugmeyiYenile();
        });
        d->dugmeyiYenile();
    }
}

Is::~Is()
{
    QObject::disconnect(d->baglanti);
    if (d->dugme) {
        d->dugme->setEnabled(false);
        // The button is left disabled but restored to the visibility it had before.
        d->dugme->setVisible(d->dugmeGorunurdu);
    }
    delete d->pencere;
    delete d;
}

void Is::setToplam(int toplam)
{
    // Negative totals are clamped to 0, meaning unknown.
    d->toplam = qMax(0, toplam);
    if (Kayit *k = d->kayitlar())
        k->toplam = d->toplam;
    d->pencereyiYenile();
}

bool Is::ilerle(int adim, const QString &metin)
{
    d->adim = adim;
    if (!metin.isEmpty())
        d->metin = metin;
    if (d->betikte) {
        if (Kayit *k = d->kayitlar()) {
            // In a script every call counts as one step whatever adim says. With iptalAdimi 3, the
            // third call sets the cancel, provided the work is cancellable and not yet cancelled.
            ++k->adimSayisi;
            if (!metin.isEmpty())
                k->sonMetin = metin;
            if (d->iptalAdimi > 0 && k->adimSayisi >= d->iptalAdimi && d->iptalEdilebilir &&
                !d->iptal) {
                d->iptal = true;
                k->iptalEdildi = true;
            }
        }
        d->dugmeyiYenile();
        return !d->iptal;
    }
    // The owning window keeps its own event loop running, so nothing is shown or pumped here.
    if (d->dugme)
        return !d->iptal; // the window's own loop keeps it answering
    // Calls within 40 ms of the last refresh return at once, so the shown step and text may lag
    // the real ones.
    if (d->sonYenileme.isValid() && d->sonYenileme.elapsed() < kYenilemeAraligiMs)
        return !d->iptal;
    d->sonYenileme.start();
    // The window is created only from an ilerle call made at least 400 ms after construction.
    if (!d->pencere && d->saat.elapsed() >= kGosterimGecikmesiMs) {
        d->pencere = new Pencere(d->parent, d->baslik, &d->iptal);
        d->pencereyiYenile();
        d->pencere->show();
    }
    d->pencereyiYenile();
    // Events are pumped only once the window exists, so until then the UI does not answer the
    // clerk.
    if (d->pencere)
        QCoreApplication::processEvents();
    return !d->iptal;
}

void Is::setIptalEdilebilir(bool evet)
{
    d->iptalEdilebilir = evet;
    d->pencereyiYenile();
    d->dugmeyiYenile();
}

bool Is::iptalEdilebilir() const
{
    return d->iptalEdilebilir;
}

bool Is::iptalIstendi() const
{
    return d->iptal;
}

void betikBaslat()
{
    const int kusak = betik().kusak + 1;
    // Resetting drops the queued cancels and records but carries the generation forward, raised by
    // one.
    betik() = Betik{};
    betik().aktif = true;
    betik().kusak = kusak;
}

void betikBitir()
{
    const int kusak = betik().kusak + 1;
    betik() = Betik{};
    betik().kusak = kusak;
}

bool betikte()
{
    // A test that answers the messages sees no progress window either.
    return betik().aktif || Mesaj::betikte();
}

void iptalEt(int adim)
{
    betik().iptaller.enqueue(adim);
}

int bekleyenIptaller()
{
    return int(betik().iptaller.size());
}

QList<Kayit> kayitlar()
{
    return betik().kayitlar;
}

} // namespace Ilerleme
