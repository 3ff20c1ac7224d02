#include "tuslar.h"

#include "yazi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

PencereTuslari::PencereTuslari(QWidget *pencere, Isleyici isle)
    : QObject(pencere), m_pencere(pencere), m_isle(std::move(isle))
{}

PencereTuslari::~PencereTuslari()
{
    durdur();
}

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
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != m_pencere || !m_pencere->isVisible())
        return false;
    // Only the first delivery counts: a key that a child ignores travels up
    // to its parents with the same event object.
    if (e == m_sonOlay && m_sonAlici && m_sonAlici != w && w->isAncestorOf(m_sonAlici))
        return false;
    m_sonOlay = e;
    m_sonAlici = w;
    auto *ke = static_cast<QKeyEvent *>(e);
    if (m_isle && m_isle(w, ke))
        return true;
    if (e->type() != QEvent::KeyPress || !m_buyukHarf || ke->text().size() != 1 ||
        (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = ke->text().at(0);
    const QChar u = BuyukHarf(c);
    if (u == c)
        return false;
    QKeyEvent buyuk(QEvent::KeyPress, ke->key(), ke->modifiers(), QString(u), ke->isAutoRepeat(),
                    ushort(ke->count()));
    // The upper-cased key goes to the control directly, past this filter.
    const bool etkin = m_etkin;
    durdur();
    QCoreApplication::sendEvent(watched, &buyuk);
    if (etkin)
        baslat();
    return true;
}
