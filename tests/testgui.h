#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <source_location>

// Only Qt Core here: tests without windows include this header too.
class QEvent;
class QWidget;
namespace Mesaj {
struct Kayit;
}

// The texts of the one-line labels under |w| that are drawn cut: the dots of
// a capital Ö or İ above the label, or a descender below it.
QStringList kesikEtiketler(QWidget *w);

// Shows a window, waits until it is on the screen and makes it the active one. False, with the
// test failed, when it never appears: the caller returns at once.
[[nodiscard]] bool pencereyiGoster(QWidget *w);

// A message the seam recorded, as one line: "B|caption|text" (B information, S question,
// U warning, H error), and every message shown so far as such lines.
QString mesajSatiri(const Mesaj::Kayit &k);
QStringList gosterilenMesajlar();

// Types text into a widget key by key; unlike QTest::keyClicks it also
// types Turkish letters.
void harfYaz(QWidget *w, const QString &text);

// Records the text of the keys a widget receives, as its event filter.
class TusKaydi : public QObject
{
public:
    QString metin;
    bool eventFilter(QObject *, QEvent *e) override;
};

// Scripts the message seam for as long as it lives: nothing is shown, every
// message is recorded and questions take the answers queued with
// Mesaj::cevapla. The dialog and progress seams follow it: no chooser or
// progress window is shown, and each starts with nothing queued or recorded.
// The script ends with the guard, also when a check fails and the test
// returns early, so no queued answer leaks into the next test. A test that
// passed but left queued answers unused fails: it expected a question that
// never came.
class MesajBetigi
{
public:
    MesajBetigi();
    ~MesajBetigi();
    MesajBetigi(const MesajBetigi &) = delete;
    MesajBetigi &operator=(const MesajBetigi &) = delete;
};

// How long a test waits for a modal window to open and be closed again.
inline constexpr int ModalSiniriMs = 10000;

// Hides every open modal window, innermost first, so that every exec()
// waiting on one returns. Hidden, not closed: a close query could ask again.
void modallariKapat();

namespace ModalDetay {
// `tur` null: the command must open no modal window.
bool calistir(const std::function<void()> &ac, const char *tur,
              const std::function<bool(QWidget *)> &bu, const std::function<void(QWidget *)> &adim,
              int sinirMs, const std::source_location &yer);
} // namespace ModalDetay

// Runs `ac`, a command that opens a modal window of type T and waits until it
// closes, and runs `adim` on that window as soon as it is shown; `adim` ends
// by closing the window the way a user would. The window may also open a
// moment after `ac` returns (a button pressed through its Alt key).
//
// The wait is bounded and a failure never leaves a window open: when no T
// opens within `sinirMs`, when a check inside `adim` fails (or it throws), or
// when the window is still open at the limit, every open modal window is
// closed, the failure is recorded and false is returned. The caller then
// returns at once:
//
//     if (!modalda<TMusForm>([&] { ana->MusteriKartiBtn->click(); },
//                            [&](TMusForm *kart) {
//                                QCOMPARE(kart->CariAdiEdit->text(), "MEHMET");
//                                kart->KapatBtn->click();
//                            }))
//         return;
//
// Inside `adim`, a window that opens another modal window uses modalda again
// and returns when it fails; the outer call then fails too.
template <typename T>
[[nodiscard]] bool modalda(const std::function<void()> &ac, const std::function<void(T *)> &adim,
                           int sinirMs = ModalSiniriMs,
                           const std::source_location &yer = std::source_location::current())
{
    return ModalDetay::calistir(
        ac, T::staticMetaObject.className(),
        [](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
        [&adim](QWidget *w) { adim(static_cast<T *>(w)); }, sinirMs, yer);
}

// Runs `ac`, a command that must open no modal window. One that opens is
// closed at once and the test fails; so does a command that has not
// returned within `sinirMs`. Returns false after a failure.
[[nodiscard]] bool modalsiz(const std::function<void()> &ac, int sinirMs = ModalSiniriMs,
                            const std::source_location &yer = std::source_location::current());
