#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

class QDialog;
class QWidget;

// Every standard dialog of the program (file chooser, colour, text input, and
// dialogs such as the printer's) goes through here, beside the message seam,
// so a test can answer them and read what was asked without a window ever
// blocking.
namespace Diyalog {

enum class Tur
{
    DosyaAc,
    DosyaKaydet,
    Renk,
    Metin,
    Pencere
};

struct Kayit
{
    Tur tur;
    QString baslik;
    QString varsayilan; // the path, colour or text the dialog was opened with
};

// A file to read; empty when the user gives up.
QString dosyaAc(QWidget *parent, const QString &baslik, const QString &klasor,
                const QString &suzgec);
// A file to write (the chooser asks before overwriting); empty when the user gives up.
QString dosyaKaydet(QWidget *parent, const QString &baslik, const QString &oneri,
                    const QString &suzgec);
// A colour; invalid when the user gives up.
QColor renk(QWidget *parent, const QString &baslik, const QColor &baslangic);
// A text, one line or several; false when the user gives up (|metin| untouched).
bool metin(QWidget *parent, const QString &baslik, const QString &etiket, QString *metin,
           bool cokSatir = false);
// Runs a dialog the caller has set up (printer, page setup); true when accepted.
bool calistir(QDialog *pencere);

// Test seam. While scripted (or while the message seam is), nothing is shown:
// every dialog is recorded and takes the next queued answer: a path (QString)
// for files, a QColor for colours, a QString for texts, a bool for calistir().
// An invalid QVariant, a mismatched answer or an empty queue means "gave up".
void betikBaslat();
void betikBitir();
bool betikte();
void cevapla(const QVariant &cevap);
QList<Kayit> sorulanlar();
void temizle();

} // namespace Diyalog
