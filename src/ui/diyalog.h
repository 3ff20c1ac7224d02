#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

class QDialog;
class QWidget;

// Every standard dialog of the program (file and folder choosers, colour,
// text input, and dialogs such as the printer's) goes through here, beside
// the message seam, so a test can answer them and read what was asked without
// a window ever blocking.
namespace Diyalog {

enum class Tur
{
    DosyaAc,
    DosyaKaydet,
    Klasor,
    Renk,
    Metin,
    Sifre,
    Pencere
};

struct Kayit
{
    Tur tur;
    QString baslik;
    QString varsayilan; // the path, colour or text the dialog was opened with
    QString suzgec;     // a file chooser's filter, as it was given
};

// Filters are the toolkit's "PDF (*.pdf);;HTML (*.html)" or pairs of text and
// pattern, "Yedek Dosyaları|*.fbk|Tüm Dosyalar|*.*" (see suzgecMetni).
// |varsayilanUzanti| is added to a name typed without one. Paths come back
// with the platform's separators.

// A file to read; empty when the user gives up.
QString dosyaAc(QWidget *parent, const QString &baslik, const QString &klasor,
                const QString &suzgec, const QString &varsayilanUzanti = QString());
// A file to write (the chooser asks before overwriting); empty when the user gives up.
QString dosyaKaydet(QWidget *parent, const QString &baslik, const QString &oneri,
                    const QString &suzgec, const QString &varsayilanUzanti = QString());
// An existing folder; empty when the user gives up.
QString klasor(QWidget *parent, const QString &baslik, const QString &baslangic = QString());
// A colour; invalid when the user gives up.
QColor renk(QWidget *parent, const QString &baslik, const QColor &baslangic);
// A text, one line or several; false when the user gives up (|metin| untouched).
bool metin(QWidget *parent, const QString &baslik, const QString &etiket, QString *metin,
           bool cokSatir = false);
// A password, typed masked; false when the user gives up. It is never
// recorded (a test's record holds no default for it).
bool sifre(QWidget *parent, const QString &baslik, const QString &etiket, QString *sifre);
// Runs a dialog the caller has set up (printer, page setup); true when accepted.
bool calistir(QDialog *pencere);

// "Yedek Dosyaları|*.fbk|Tüm Dosyalar|*.*" as the toolkit's chooser writes it:
// "Yedek Dosyaları (*.fbk);;Tüm Dosyalar (*.*)". A filter without "|" is
// taken as written.
QString suzgecMetni(const QString &suzgec);

// Test seam. While scripted (or while the message seam is), nothing is shown:
// every dialog is recorded and takes the next queued answer: a path (QString)
// for files and folders, a QColor for colours, a QString for texts and
// passwords, a bool for calistir().
// An invalid QVariant, a mismatched answer or an empty queue means "gave up".
void betikBaslat();
void betikBitir();
bool betikte();
void cevapla(const QVariant &cevap);
// Answers queued and not taken yet.
int bekleyenCevaplar();
QList<Kayit> sorulanlar();
void temizle();

} // namespace Diyalog
