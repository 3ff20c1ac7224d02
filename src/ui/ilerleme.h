#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QWidget;

// Every long piece of work (laying out a long report, a backup, a restore)
// shows its progress through here, in Turkish, and learns here whether the
// clerk has asked to cancel it. A test drives it as it drives Mesaj: no
// window, every piece of work recorded, and "İptal" pressed at the step the
// test chose.
namespace Ilerleme {

class Is
{
public:
    // A progress window of its own over |parent| with the caption |baslik|
    // and, when |iptalEdilebilir|, an "İptal" button. The window appears only
    // when the work lasts, and closes with this object.
    Is(QWidget *parent, const QString &baslik, bool iptalEdilebilir = true);
    // Work that its window shows itself (a status line and a bar of its own):
    // only the window's |iptalDugmesi| is shown and enabled for as long as
    // this object lives, and pressing it asks to cancel.
    Is(QWidget *parent, const QString &baslik, QAbstractButton *iptalDugmesi);
    ~Is();
    Is(const Is &) = delete;
    Is &operator=(const Is &) = delete;

    // The number of steps of the whole work; 0 when not known.
    void setToplam(int toplam);
    // The work has reached |adim| (from 1); |metin| says where, in Turkish.
    // Lets the window answer the clerk. False once cancelling has been asked.
    bool ilerle(int adim, const QString &metin = QString());
    // From a point of no return on, cancelling is no longer offered.
    void setIptalEdilebilir(bool evet);
    bool iptalEdilebilir() const;
    bool iptalIstendi() const;

private:
    struct Ozel;
    Ozel *d;
};

// Test seam. While scripted, no progress window is shown: every piece of
// work is recorded, and the clerk's "İptal" comes at the step queued with
// iptalEt() (only where cancelling is offered then).
struct Kayit
{
    QString baslik;
    int toplam = 0;
    int adimSayisi = 0;           // steps reported
    QString sonMetin;             // the last text shown
    bool iptalEdilebilir = false; // offered at the start
    bool iptalEdildi = false;
};
void betikBaslat();
void betikBitir();
bool betikte();
// The next piece of work is cancelled when it reports its |adim|-th step.
void iptalEt(int adim);
// Cancellations queued and not taken by any work yet.
int bekleyenIptaller();
QList<Kayit> kayitlar();

} // namespace Ilerleme
