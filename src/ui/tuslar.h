#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

// Sees the keys of one window before its controls do. While started it
// watches the application's key events; each key of one of the window's
// widgets goes first to the window's handler, and a typed character that the
// handler leaves is upper-cased through BuyukHarf when that is asked for.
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
    QWidget *m_pencere;
    Isleyici m_isle;
    bool m_buyukHarf = false;
    bool m_etkin = false;
    const QEvent *m_sonOlay = nullptr;
    QPointer<QWidget> m_sonAlici;
};
