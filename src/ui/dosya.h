#pragma once

#include <QList>
#include <QString>

class QWidget;

// Every file and folder chooser of the program goes through here, so a test
// can answer them without a dialog ever blocking, as it answers messages
// through Mesaj. Each returns the chosen path, or an empty text when the
// chooser was cancelled.
namespace Dosya {

enum class Tur
{
    Ac,
    Kaydet,
    Klasor
};

struct Istek
{
    Tur tur;
    QString baslik;
    QString filtre; // "Yedek Dosyaları|*.fbk" (pairs of text and pattern)
    QString baslangic;
};

// An existing file to open; |varsayilanUzanti| is added to a name typed
// without one.
QString ac(QWidget *parent, const QString &baslik, const QString &filtre,
           const QString &varsayilanUzanti = QString(), const QString &baslangic = QString());
// A file to write.
QString kaydet(QWidget *parent, const QString &baslik, const QString &filtre,
               const QString &varsayilanUzanti = QString(), const QString &baslangic = QString());
// An existing folder.
QString klasor(QWidget *parent, const QString &baslik, const QString &baslangic = QString());

// Test seam. While scripted, no chooser is shown: every request is recorded
// and takes the next queued answer (an empty text, as cancel, when none is
// queued).
void betikBaslat();
void betikBitir();
bool betikte();
void cevapla(const QString &yol);
QList<Istek> istenenler();

// "Yedek Dosyaları|*.fbk|Tüm Dosyalar|*.*" as the toolkit's chooser writes it:
// "Yedek Dosyaları (*.fbk);;Tüm Dosyalar (*.*)".
QString filtreMetni(const QString &filtre);

} // namespace Dosya
