#include "form.h"

#include "fb.h"
#include "inifile.h"
#include "mesaj.h"
#include "paths.h"
#include "yazi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

void KomutCalistir(QWidget *parent, const std::function<void()> &komut)
{
    try {
        komut();
    } catch (const fb::Error &e) {
        Mesaj::hata(parent, e.text());
    } catch (const std::exception &e) {
        Mesaj::hata(parent, QString::fromUtf8(e.what()));
    }
}

KForm::KForm(QWidget *parent, const QString &yerlesimBolumu)
    : QDialog(parent), m_bolum(yerlesimBolumu), m_yerlesimDosyasi(Yerlesim::varsayilanDosya())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
}

KForm::~KForm()
{
    qApp->removeEventFilter(this);
}

void KForm::fonksiyonTusu(int key, QAbstractButton *button, bool herTus)
{
    m_ftuslar.insert(key, {button, herTus});
}

void KForm::komut(QAbstractButton *button, const std::function<void()> &fn)
{
    connect(button, &QAbstractButton::clicked, this, [this, fn] { KomutCalistir(this, fn); });
}

void KForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    qApp->installEventFilter(this);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    m_kapaniyor = false;
    if (!m_bolum.isEmpty())
        Yerlesim::yukle(this, m_yerlesimDosyasi, m_bolum);
    KomutCalistir(this, [this] { FormShow(); });
}

bool KForm::kapanabilir()
{
    bool ok = false;
    KomutCalistir(this, [&] { ok = FormCloseQuery(); });
    return ok;
}

bool KForm::kapat()
{
    if (m_kapaniyor || !isVisible())
        return true;
    if (!kapanabilir())
        return false;
    m_kapaniyor = true;
    KomutCalistir(this, [this] { FormClose(); });
    if (!m_bolum.isEmpty())
        Yerlesim::kaydet(this, m_yerlesimDosyasi, m_bolum);
    qApp->removeEventFilter(this);
    m_yeniden = true;
    QDialog::done(m_sonuc);
    m_yeniden = false;
    m_gosterildi = false;
    return true;
}

void KForm::done(int r)
{
    if (m_yeniden) {
        QDialog::done(r);
        return;
    }
    m_sonuc = r;
    kapat();
}

void KForm::reject()
{
    done(QDialog::Rejected);
}

void KForm::accept()
{
    done(QDialog::Accepted);
}

void KForm::closeEvent(QCloseEvent *e)
{
    if (m_kapaniyor) {
        e->accept();
        return;
    }
    e->ignore();
    m_sonuc = QDialog::Rejected;
    kapat();
}

bool KForm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != this || !isVisible())
        return false;
    // Only the first delivery counts: a key that a child ignores travels up
    // to its parents with the same event object.
    if (e == m_sonOlay && m_sonAlici && m_sonAlici != w && w->isAncestorOf(m_sonAlici))
        return false;
    m_sonOlay = e;
    m_sonAlici = w;
    auto *ke = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers mods =
        ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);

    if (m_ftuslar.contains(ke->key())) {
        if (e->type() == QEvent::KeyRelease && !ke->isAutoRepeat()) {
            const FTus t = m_ftuslar.value(ke->key());
            if ((t.herTus || mods == Qt::NoModifier) && t.button && t.button->isEnabled() &&
                t.button->isVisible())
                t.button->click();
        }
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    if (FormKeyPress(ke))
        return true;
    if (ke->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (m_escapeKapatir)
            kapat();
        return true;
    }
    if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && m_enterSonraki) {
        if (!qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QTextEdit *>(w) &&
            !qobject_cast<QAbstractButton *>(w)) {
            focusNextChild();
            return true;
        }
    }
    if (m_buyukHarf && ke->text().size() == 1 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = ke->text().at(0);
        const QChar u = BuyukHarf(c);
        if (u != c) {
            QKeyEvent upper(QEvent::KeyPress, ke->key(), ke->modifiers(), QString(u),
                            ke->isAutoRepeat(), ushort(ke->count()));
            qApp->removeEventFilter(this);
            QCoreApplication::sendEvent(watched, &upper);
            qApp->installEventFilter(this);
            return true;
        }
    }
    return false;
}

void EkraniKapla(QWidget *w)
{
    if (QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
        w->setGeometry(s->availableGeometry());
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

namespace Yerlesim {

QString varsayilanDosya()
{
    return IniKlasoru() + QStringLiteral("Formlar.ini");
}

void yukle(QWidget *w, const QString &dosya, const QString &bolum)
{
    const IniFile ini(dosya);
    if (!ini.hasSection(bolum))
        return;
    const int left = ini.readInteger(bolum, QStringLiteral("Left"), w->x());
    const int top = ini.readInteger(bolum, QStringLiteral("Top"), w->y());
    const int width = ini.readInteger(bolum, QStringLiteral("Width"), w->width());
    const int height = ini.readInteger(bolum, QStringLiteral("Height"), w->height());
    const QString state = ini.readString(bolum, QStringLiteral("State"));
    QRect r(left, top, qMax(width, 100), qMax(height, 60));
    // Never put a window where no screen shows it.
    if (QScreen *s = QGuiApplication::screenAt(r.center()); !s)
        r.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    w->setGeometry(r);
    if (state == QLatin1String("Maximized"))
        EkraniKapla(w);
}

void kaydet(const QWidget *w, const QString &dosya, const QString &bolum)
{
    IniFile ini(dosya);
    const QRect r = w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
    const QString state = w->isMaximized()   ? QStringLiteral("Maximized")
                          : w->isMinimized() ? QStringLiteral("Minimized")
                                             : QStringLiteral("Normal");
    ini.writeString(bolum, QStringLiteral("State"), state);
    ini.writeString(bolum, QStringLiteral("Left"), QString::number(r.x()));
    ini.writeString(bolum, QStringLiteral("Top"), QString::number(r.y()));
    ini.writeString(bolum, QStringLiteral("Width"), QString::number(r.width()));
    ini.writeString(bolum, QStringLiteral("Height"), QString::number(r.height()));
    ini.save();
}

} // namespace Yerlesim
