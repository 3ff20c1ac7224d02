/*
 * Supports widget tests: showing a window and waiting for it, recording typed keys and shown
 * messages, typing non-ASCII text, scripting the message, dialog and progress seams for a test's
 * lifetime, and finding one-line labels whose glyphs are clipped. Its core is
 * ModalDetay::calistir. It runs a command that blocks in a modal exec(), and from timers firing
 * inside that nested loop it finds the expected window and runs the test's step on it. On any
 * failure or time-out it hides every modal window so that the command returns, and it reports the
 * failure at the caller's source location.
 */
#include "testgui.h"

#include "diyalog.h"
#include "ilerleme.h"
#include "mesaj.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <exception>

// Returning false lets the watched widget still receive every key. Only the key's text is
// appended, not its code.
bool TusKaydi::eventFilter(QObject *, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
        metin += static_cast<QKeyEvent *>(e)->text();
    return false;
}

bool pencereyiGoster(QWidget *w)
{
    w->show();
    // qFail only records the failure; the false result is what makes the caller stop.
    if (!QTest::qWaitForWindowExposed(w)) {
        QTest::qFail("Pencere ekranda görünmedi", __FILE__, __LINE__);
        return false;
    }
    w->activateWindow();
    return true;
}

QString mesajSatiri(const Mesaj::Kayit &k)
{
    // Any icon other than the three named ones maps to "H".
    const char *simge = k.simge == Mesaj::Simge::Bilgi   ? "B"
                        : k.simge == Mesaj::Simge::Soru  ? "S"
                        : k.simge == Mesaj::Simge::Uyari ? "U"
                                                         : "H";
    return QString::fromLatin1(simge) + u'|' + k.baslik + u'|' + k.metin;
}

QStringList gosterilenMesajlar()
{
    QStringList l;
    for (const Mesaj::Kayit &k : Mesaj::gosterilenler())
        l << mesajSatiri(k);
    return l;
}

void harfYaz(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // For ASCII letters and digits the upper-case code point equals Qt's key code: 'a' gives
        // 0x41, which is Qt::Key_A. Other characters, such as 'ş', go as Key_unknown and appear
        // only in the event text. sendEvent delivers each press and release synchronously.
        const int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode()
                                                                  : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

MesajBetigi::MesajBetigi()
{
    // A second script inside the first would end the outer one early.
    if (Mesaj::betikte())
        qFatal("Mesaj betiği zaten başlamış: bir test iki betik açtı");
    // The seams start with the message one first, and the destructor ends them in the reverse
    // order.
    Mesaj::betikBaslat();
    Diyalog::temizle();
    Ilerleme::betikBaslat();
}

MesajBetigi::~MesajBetigi()
{
    // Unused entries of all three seams are summed. The check runs only inside a test function,
    // since outside one there is no test to fail.
    const int kalan =
        Mesaj::bekleyenCevaplar() + Diyalog::bekleyenCevaplar() + Ilerleme::bekleyenIptaller();
    // A test that already failed may have stopped before its questions came.
    if (kalan > 0 && QTest::currentTestFunction() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("%1 sıradaki cevap kullanılmadı: beklenen soru "
                                               "hiç sorulmadı")
                                    .arg(kalan)),
                     __FILE__, __LINE__);
    Ilerleme::betikBitir();
    Diyalog::betikBitir();
    Mesaj::betikBitir();
}

void modallariKapat()
{
    // Bounded: a window that reopens itself must not keep us here.
    for (int i = 0; i < 50; ++i) {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        // Hiding a dialog ends its exec(); the outer loops end as the inner
        // ones unwind.
        w->hide();
        // If hiding did not change the active modal window, the next pass would hide the same one
        // again, so the loop stops here.
        if (QApplication::activeModalWidget() == w)
            return;
    }
}

namespace ModalDetay {

bool calistir(const std::function<void()> &ac, const char *tur,
              const std::function<bool(QWidget *)> &bu, const std::function<void(QWidget *)> &adim,
              int sinirMs, const std::source_location &yer)
{
    // A null type name means that no modal window is expected at all. The deadline starts now, so
    // time spent inside the command counts against the same limit.
    const bool beklenir = tur != nullptr;
    const QByteArray ne = beklenir ? QByteArray(tur) + " window" : QByteArray();
    const QByteArray ms = QByteArray::number(sinirMs);
    const QDeadlineTimer sinir(sinirMs);
    QPointer<QWidget> pencere;
    bool goruldu = false;
    QByteArray neden;
    // Only the first reason is kept. Each call also hides all modal windows so that the blocked
    // exec() returns.
    const auto basarisiz = [&](const QByteArray &metin) {
        if (neden.isEmpty())
            neden = metin;
        modallariKapat();
    };
    const auto acikOlan = [] {
        QWidget *w = QApplication::activeModalWidget();
        return w ? QByteArray(" (open: ") + w->metaObject()->className() + ')' : QByteArray();
    };

    // Looks for the window while the command waits in it.
    QTimer yoklayici;
    yoklayici.setInterval(5);
    // These timer callbacks are the only code that runs while the command blocks in exec(), so the
    // whole interaction with the window happens here.
    QObject::connect(&yoklayici, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (goruldu || !w || !w->isVisible())
            return;
        if (!beklenir) {
            basarisiz(QByteArray("A modal window opened where none was expected") + acikOlan());
            return;
        }
        // A modal window of another type, such as a message on top, is ignored and polling goes
        // on.
        if (!bu(w))
            return;
        goruldu = true;
        yoklayici.stop();
        pencere = w;
        try {
            adim(w);
        } catch (const std::exception &e) {
            basarisiz("The step on the " + ne + " threw: " + e.what());
        } catch (...) {
            basarisiz("The step on the " + ne + " threw");
        }
        // A failed QCOMPARE inside the step only returns from it. The windows are then closed with
        // an empty reason, because the test framework already holds the message.
        if (QTest::currentTestFailed())
            basarisiz(QByteArray());
    });
    const auto sureDoldu = [&] {
        if (!beklenir)
            basarisiz("The command had not returned after " + ms + " ms" + acikOlan());
        else if (goruldu)
            basarisiz("The " + ne + " was still open after " + ms + " ms" + acikOlan());
        else
            basarisiz("No " + ne + " opened within " + ms + " ms" + acikOlan());
    };
    // Fires also while the step itself waits in a nested window.
    QTimer bekci;
    bekci.setSingleShot(true);
    QObject::connect(&bekci, &QTimer::timeout, sureDoldu);
    yoklayici.start();
    bekci.start(sinirMs);

    try {
        ac();
    } catch (const std::exception &e) {
        basarisiz("The command threw: " + QByteArray(e.what()));
    } catch (...) {
        basarisiz(QByteArray("The command threw"));
    }
    // A window opened later (an Alt key clicks its button after a moment)
    // is waited for here, within the same limit.
    const auto bitti = [&] {
        // With no window expected, the call is done as soon as the command returns. Otherwise it
        // waits for a failure, or for the seen window to be deleted or hidden.
        return !beklenir || !neden.isEmpty() || QTest::currentTestFailed() ||
               (goruldu && (pencere.isNull() || !pencere->isVisible()));
    };
    while (!bitti() && !sinir.hasExpired())
        QTest::qWait(5);
    if (!bitti())
        sureDoldu();
    // Both timers are stopped before the locals captured by their callbacks go out of scope.
    yoklayici.stop();
    bekci.stop();

    // The failure is reported once, at the caller's file and line rather than this one, and only
    // if nothing else has failed the test already.
    if (!neden.isEmpty() && !QTest::currentTestFailed())
        QTest::qFail(neden.constData(), yer.file_name(), int(yer.line()));
    return !QTest::currentTestFailed();
}

} // namespace ModalDetay

bool modalsiz(const std::function<void()> &ac, int sinirMs, const std::source_location &yer)
{
    // With a null type, the poller fails on the first visible modal window before it would call
    // the empty predicate or step.
    return ModalDetay::calistir(ac, nullptr, {}, {}, sinirMs, yer);
}

// Only visible, non-empty, single-line plain-text labels without word wrap are checked.
QStringList kesikEtiketler(QWidget *w)
{
    QStringList kesik;
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() || l->text().contains(u'\n') ||
            l->textFormat() == Qt::RichText)
            continue;
        const QFontMetrics fm = l->fontMetrics();
        const QRect cr = l->contentsRect();
        const QRect harfler = fm.tightBoundingRect(l->text());
        int ust = cr.top(); // the top of the text's line box
        const Qt::Alignment a = l->alignment();
        if (a & Qt::AlignVCenter)
            ust = cr.top() + (cr.height() - fm.height()) / 2;
        else if (a & Qt::AlignBottom)
            ust = cr.bottom() + 1 - fm.height();
        // tightBoundingRect is relative to the baseline, so its top is negative above it. Example:
        // a contents top of 0 and height of 20, with font height 16 and ascent 13, centred, gives
        // ust = 2 and a baseline of 15. An Ö whose dots reach 16 above the baseline then starts at
        // -1, above the label, and is reported.
        const int taban = ust + fm.ascent();
        if (taban + harfler.top() < cr.top() || taban + harfler.bottom() > cr.bottom())
            kesik << l->text();
    }
    return kesik;
}
