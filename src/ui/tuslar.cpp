/*
 * Screens one window's keyboard, input-method and drop events before its controls get them. While
 * started, the object filters events for the whole application, but it acts only on events for
 * widgets inside m_pencere while that window is visible. Each such event first goes to yaziyiSuz,
 * which refuses text holding characters that Win1254Disindakiler reports, and shows a message
 * naming them. A key press or release that passes then goes to the window's handler. A
 * single-character press the handler leaves can be resent upper-cased through gonder, which
 * switches the filter off while it sends.
 */
#include "tuslar.h"

#include "mesaj.h"
#include "win1254.h"
#include "yazi.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

QString KarakterUyarisi(const QString &karakterler)
{
    return QStringLiteral("\"%1\" yazılamaz: yalnız Türkçe harfler, rakamlar ve klavyedeki "
                          "işaretler kaydedilebilir..")
        .arg(karakterler);
}

namespace {

// True for widgets that take pasted text: line edits, plain text edits and spin boxes always, a
// QTextEdit only when not read-only, and a combo box only when editable. Only for these is Paste
// screened against the clipboard rather than the key's own text.
bool yaziAlani(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
        qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    return false;
}

} // namespace

PencereTuslari::PencereTuslari(QWidget *pencere, Isleyici isle)
    : QObject(pencere), m_pencere(pencere), m_isle(std::move(isle))
{}

PencereTuslari::~PencereTuslari()
{
    durdur();
}

// m_etkin keeps baslat and durdur paired, so repeated calls do nothing; gonder relies on this to
// restore the state it found.
void PencereTuslari::baslat()
{
    if (!m_etkin)
        qApp->installEventFilter(this);
    m_etkin = true;
}

void PencereTuslari::durdur()
{
    if (m_etkin)
        qApp->removeEventFilter(this);
    m_etkin = false;
}

bool PencereTuslari::eventFilter(QObject *watched, QEvent *e)
{
    // Only key presses and releases, input-method commits and drops are examined; every other
    // event passes untouched.
    const QEvent::Type tur = e->type();
    if (tur != QEvent::KeyPress && tur != QEvent::KeyRelease && tur != QEvent::InputMethod &&
        tur != QEvent::Drop)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // The application-wide filter sees every window's events, so anything outside m_pencere, or
    // sent while it is hidden, is left alone.
    if (!w || w->window() != m_pencere || !m_pencere->isVisible())
        return false;
    // Only the first delivery counts: a key that a child ignores travels up
    // to its parents with the same event object.
    if (e == m_sonOlay && m_sonAlici && m_sonAlici != w && w->isAncestorOf(m_sonAlici))
        return false;
    // Remembering the event and its first receiver lets the check above skip that same event when
    // it travels on to a parent.
    m_sonOlay = e;
    m_sonAlici = w;
    // Refused text is consumed before the handler or upper-casing can see it.
    if (yaziyiSuz(w, e))
        return true;
    if (tur != QEvent::KeyPress && tur != QEvent::KeyRelease)
        return false;
    auto *ke = static_cast<QKeyEvent *>(e);
    // The handler sees the key before any upper-casing; a true return consumes it.
    if (m_isle && m_isle(w, ke))
        return true;
    // Upper-casing applies only after setBuyukHarf(true), and only to presses of exactly one
    // character without Ctrl or Alt, so shortcut letters stay as they are.
    if (e->type() != QEvent::KeyPress || !m_buyukHarf || ke->text().size() != 1 ||
        (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = ke->text().at(0);
    const QChar u = BuyukHarf(c);
    if (u == c)
        return false;
    // The new press keeps the key, modifiers, auto-repeat flag and count, and only its text is
    // replaced; the original is consumed by returning true.
    QKeyEvent buyuk(QEvent::KeyPress, ke->key(), ke->modifiers(), QString(u), ke->isAutoRepeat(),
                    ushort(ke->count()));
    gonder(watched, &buyuk);
    return true;
}

// Refuses text outside the Turkish code page before an editor takes it; true
// when the event was dealt with here.
bool PencereTuslari::yaziyiSuz(QWidget *w, QEvent *e)
{
    QString disindakiler;
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(e);
        // A non-character key has empty text, so nothing is found and it passes.
        if (ke->matches(QKeySequence::Paste) && yaziAlani(w)) {
            if (const QClipboard *pano = QGuiApplication::clipboard())
                disindakiler = Win1254Disindakiler(pano->text());
        } else {
            disindakiler = Win1254Disindakiler(ke->text());
        }
        break;
    }
    case QEvent::InputMethod: {
        auto *ie = static_cast<QInputMethodEvent *>(e);
        disindakiler = Win1254Disindakiler(ie->commitString());
        if (disindakiler.isEmpty())
            break;
        // What fits of the composed text goes in; the rest is named below.
        QString kalan;
        // Testing whole code points through UCS-4 drops a surrogate pair as one character, never
        // half of it.
        for (const char32_t kod : QStringView(ie->commitString()).toUcs4())
            if (Win1254Karakteri(kod))
                kalan += QString::fromUcs4(&kod, 1);
        QInputMethodEvent suzulmus;
        suzulmus.setCommitString(kalan, ie->replacementStart(), ie->replacementLength());
        // The filtered commit is delivered past this filter; the original is still consumed by the
        // true return below, because disindakiler is non-empty.
        gonder(w, &suzulmus);
        break;
    }
    case QEvent::Drop: {
        auto *de = static_cast<QDropEvent *>(e);
        if (de->mimeData() && de->mimeData()->hasText())
            disindakiler = Win1254Disindakiler(de->mimeData()->text());
        // Ignoring marks the drop as not accepted, and the true return keeps the target from
        // taking the text.
        if (!disindakiler.isEmpty())
            de->ignore();
        break;
    }
    default:
        break;
    }
    if (disindakiler.isEmpty())
        return false;
    Mesaj::bilgi(m_pencere, KarakterUyarisi(disindakiler));
    return true;
}

// Sends an event to a control directly, past this filter.
void PencereTuslari::gonder(QObject *alici, QEvent *e)
{
    // Without removing the filter, the resent event would come back through eventFilter. Saving
    // m_etkin means a call made while stopped stays stopped.
    const bool etkin = m_etkin;
    durdur();
    QCoreApplication::sendEvent(alici, e);
    if (etkin)
        baslat();
}
