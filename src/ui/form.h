#pragma once

#include "tuslar.h"
#include <QDialog>
#include <QHash>

#include <QPointer>

#include <functional>

class Hata;
class QAbstractButton;

// Runs one command of a window. A database error (or any other failure)
// ends the command with the error's text under the application's title; the
// database's own words, when the text is the clerk's, go to the details.
void KomutCalistir(QWidget *parent, const std::function<void()> &komut);
// Errors the program answers itself before KomutCalistir shows them (a lost
// connection, which the shell offers to make again): true when it answered.
std::function<bool(QWidget *parent, const Hata &e)> &HataKarsilayici();

// The base of every window of the program: placement in its section of
// IniFile/Formlar.ini, the show/close-query/close hooks, and the keyboard
// conventions (typed keys through BuyukHarf, Enter to the next field,
// Escape to close, function keys on release for their enabled buttons).
class KForm : public QDialog
{
    Q_OBJECT
public:
    explicit KForm(QWidget *parent = nullptr, const QString &yerlesimBolumu = QString());
    ~KForm() override;

    // Keys. A function key acts on release, only while its button is enabled,
    // and (unless herTus) only without Shift, Ctrl or Alt.
    void setBuyukHarf(bool on);
    void setEnterSonrakiAlan(bool on) { m_enterSonraki = on; }
    void setEscapeKapatir(bool on) { m_escapeKapatir = on; }
    void fonksiyonTusu(int key, QAbstractButton *button, bool herTus = false);
    // Connects a button to a command that runs through KomutCalistir.
    void komut(QAbstractButton *button, const std::function<void()> &fn);

    // The placement file; Formlar.ini in IniFile/ unless set otherwise.
    void setYerlesimDosyasi(const QString &path) { m_yerlesimDosyasi = path; }
    QString yerlesimDosyasi() const { return m_yerlesimDosyasi; }
    QString yerlesimBolumu() const { return m_bolum; }

    // Closes through the close query, like the window's close box.
    bool kapat();

public slots:
    void reject() override;
    void accept() override;
    void done(int r) override;

protected:
    virtual void FormShow() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}
    // Keys the window handles itself before its controls; true = consumed.
    virtual bool FormKeyPress(QKeyEvent *) { return false; }
    virtual bool FormKeyUp(QKeyEvent *) { return false; }

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool kapanabilir();
    bool tusIsle(QWidget *alici, QKeyEvent *ke);

    QString m_bolum;
    QString m_yerlesimDosyasi;
    bool m_enterSonraki = false;
    bool m_escapeKapatir = true;
    bool m_gosterildi = false;
    bool m_kapaniyor = false;
    bool m_yeniden = false;
    int m_sonuc = QDialog::Rejected;
    struct FTus
    {
        QAbstractButton *button;
        bool herTus;
    };
    QHash<int, FTus> m_ftuslar;
    PencereTuslari *m_tuslar;
};

// The title panel at the top of an editing window.
class QFontMetrics;
class QLabel;
QLabel *BaslikPaneli(const QString &metin, QWidget *parent);
// A window's frame: its heading across the top, over the body, without margins of its own.
void BaslikliCerceveKur(QWidget *pencere, QWidget *baslik, QLayout *govde);

// Maximises a window; where no window manager does it, the window is given
// the screen's whole available area.
void EkraniKapla(QWidget *w);

// The height a line of text takes in this font with the dots and accents of
// Turkish capitals (Ö, Ü, İ, Ş, Ç, Ğ), which rise above the font's ascent.
int SatirYuksekligi(const QFontMetrics &fm);
// Gives every one-line label under |kok| the height its font needs for
// Turkish capitals, so that no dot is cut.
void EtiketleriSigdir(QWidget *kok);

// Window placement (state, position, size) in one section of an INI file.
namespace Yerlesim {
void yukle(QWidget *w, const QString &dosya, const QString &bolum);
void kaydet(const QWidget *w, const QString &dosya, const QString &bolum);
QString varsayilanDosya();
} // namespace Yerlesim
