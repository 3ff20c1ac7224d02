#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QString;
class QWidget;

// The message for characters that cannot be stored, naming them.
QString KarakterUyarisi(const QString &karakterler);

// Sees the keys of one window before its controls do. While started it
// watches the application's key events; each key of one of the window's
// widgets goes first to the window's handler, and a typed character that the
// handler leaves is upper-cased through BuyukHarf when that is asked for.
// Text that the database could not keep (emoji, Chinese, Greek: anything
// outside the Turkish code page) never reaches the window's editors: typed,
// composed, pasted or dropped, it is refused with a message.
class PencereTuslari : public QObject
{
public:
    // Returns true when the key (press or release) is consumed.
    using Isleyici = std::function<bool(QWidget *alici, QKeyEvent *e)>;

    PencereTuslari(QWidget *pencere, Isleyici isle);
    ~PencereTuslari() override;

    void baslat();
    void durdur();
    void setBuyukHarf(bool on) { m_buyukHarf = on; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool yaziyiSuz(QWidget *w, QEvent *e);
    void gonder(QObject *alici, QEvent *e);

    QWidget *m_pencere;
    Isleyici m_isle;
    bool m_buyukHarf = false;
    bool m_etkin = false;
    const QEvent *m_sonOlay = nullptr;
    QPointer<QWidget> m_sonAlici;
};
