/*
 * Provides the shared window base KForm and helpers for error handling, window placement and the
 * sizing of text. Commands, hooks and close queries all run through KomutCalistir, which turns a
 * thrown error into a message unless the HataKarsilayici hook answers it. KForm funnels accept,
 * reject, done and the close box into kapat(). kapat() asks FormCloseQuery, calls FormClose, saves
 * the placement and only then ends the dialog. A PencereTuslari filter passes keys to tusIsle.
 */
#include "form.h"

#include "hata.h"
#include "inifile.h"
#include "mesaj.h"
#include "paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

std::function<bool(QWidget *parent, const Hata &e)> &HataKarsilayici()
{
    // Empty until the program installs a handler through the returned reference; while it is
    // empty, every Hata goes to Mesaj::hata.
    static std::function<bool(QWidget *, const Hata &)> karsilayici;
    return karsilayici;
}

void KomutCalistir(QWidget *parent, const std::function<void()> &komut)
{
    try {
        komut();
    } catch (const Hata &e) {
        // A Hata goes to the handler first; exceptions that are neither Hata nor std::exception
        // are not caught here.
        if (HataKarsilayici() && HataKarsilayici()(parent, e))
            return;
        Mesaj::hata(parent, e);
    } catch (const std::exception &e) {
        Mesaj::hata(parent, QString::fromUtf8(e.what()));
    }
}

KForm::KForm(QWidget *parent, const QString &yerlesimBolumu)
    : QDialog(parent), m_bolum(yerlesimBolumu), m_yerlesimDosyasi(Yerlesim::varsayilanDosya()),
      m_tuslar(new PencereTuslari(this, [this](QWidget *w, QKeyEvent *e) { return tusIsle(w, e); }))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
}

KForm::~KForm() = default;

void KForm::setBuyukHarf(bool on)
{
    m_tuslar->setBuyukHarf(on);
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
    // Keys are started on every show, but placement and FormShow run only on the first show since
    // the last close, because kapat() clears m_gosterildi.
    m_tuslar->baslat();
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
    // A FormCloseQuery that throws leaves ok false, so an error in the query keeps the window
    // open.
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
    m_tuslar->durdur();
    // m_yeniden lets the overridden done() pass straight to QDialog::done, which ends the dialog
    // with the result stored in m_sonuc.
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
    // Called from outside kapat(), done() only stores the result and routes the close through the
    // query: accept() with a FormCloseQuery that returns false leaves the window open.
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
    // The close box is refused here and replayed through kapat() with Rejected, which ends the
    // dialog itself once the query agrees.
    e->ignore();
    m_sonuc = QDialog::Rejected;
    kapat();
}

bool KForm::tusIsle(QWidget *w, QKeyEvent *ke)
{
    // Only Shift, Ctrl and Alt count, so other modifier bits, such as the keypad flag, do not
    // block a function key.
    const Qt::KeyboardModifiers mods =
        ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (m_ftuslar.contains(ke->key())) {
        if (ke->type() == QEvent::KeyRelease && !ke->isAutoRepeat()) {
            const FTus t = m_ftuslar.value(ke->key());
            if ((t.herTus || mods == Qt::NoModifier) && t.button && t.button->isEnabled() &&
                t.button->isVisible())
                t.button->click();
        }
        // A registered function key is consumed on press and release alike, so controls never see
        // it; its button is clicked only on a release that is not an auto-repeat.
        return true;
    }
    if (ke->type() == QEvent::KeyRelease)
        return FormKeyUp(ke);
    if (FormKeyPress(ke))
        return true;
    if (ke->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (m_escapeKapatir)
            kapat();
        // Escape without modifiers is consumed even when it does not close the window.
        return true;
    }
    if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && m_enterSonraki) {
        // A push button takes Enter itself; a check box is a field like any other.
        if (!qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QTextEdit *>(w) &&
            !qobject_cast<QPushButton *>(w)) {
            focusNextChild();
            return true;
        }
    }
    return false;
}

QLabel *BaslikPaneli(const QString &metin, QWidget *parent)
{
    auto *l = new QLabel(metin, parent);
    l->setObjectName(QStringLiteral("BaslikPanel"));
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    l->setFont(f);
    l->setContentsMargins(10, 6, 10, 6);
    l->setStyleSheet(QStringLiteral("background: #1f3b5a; color: white;"));
    return l;
}

void EkraniKapla(QWidget *w)
{
    if (QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
        w->setGeometry(s->availableGeometry());
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

int SatirYuksekligi(const QFontMetrics &fm)
{
    const QRect harfler = fm.tightBoundingRect(QStringLiteral("ÖÜİŞÇĞÂ"));
    // Above the baseline the capitals' dots, below it the descenders; one
    // pixel of air each way.
    return qMax(fm.height(), 2 * qMax(fm.ascent(), -harfler.top()) - fm.ascent() + fm.descent()) +
           2;
}

void EtiketleriSigdir(QWidget *kok)
{
    for (QLabel *l : kok->findChildren<QLabel *>()) {
        if (l->wordWrap() || !l->pixmap().isNull() || l->text().contains(u'\n'))
            continue;
        const QMargins m = l->contentsMargins();
        const int gerekli = SatirYuksekligi(l->fontMetrics()) + m.top() + m.bottom();
        if (l->minimumHeight() < gerekli)
            l->setMinimumHeight(gerekli);
    }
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
    // Stored values default to the current geometry, and width and height are held to at least 100
    // by 60.
    QRect r(left, top, qMax(width, 100), qMax(height, 60));
    // Never put a window where no screen shows it.
    if (QScreen *s = QGuiApplication::screenAt(r.center()); !s)
        r.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    w->setGeometry(r);
    // Maximising comes after setGeometry, so the stored rectangle is what the window restores to;
    // a stored "Minimized" is not applied again.
    if (state == QLatin1String("Maximized"))
        EkraniKapla(w);
}

void kaydet(const QWidget *w, const QString &dosya, const QString &bolum)
{
    IniFile ini(dosya);
    // A maximised window saves its normal rectangle, so reopening it and un-maximising gives back
    // the size the user last set.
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

void BaslikliCerceveKur(QWidget *pencere, QWidget *baslik, QLayout *govde)
{
    auto *lay = new QVBoxLayout(pencere);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(baslik);
    lay->addLayout(govde, 1);
}
