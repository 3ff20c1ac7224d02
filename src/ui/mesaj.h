#pragma once

#include <QString>
#include <QStringList>

class Hata;
class QWidget;

// Every message box of the program goes through here, so a test can answer
// questions and read what was shown without a dialog ever blocking.
namespace Mesaj {

enum class Simge
{
    Bilgi,
    Uyari,
    Soru,
    Hata
};
enum class Cevap
{
    Evet,
    Hayir,
    Vazgec,
    Tamam
};

struct Kayit
{
    Simge simge;
    QString baslik;
    QString metin;
    QString aciklama{}; // the line under the text (a cause, in Turkish); may be empty
    QString detay{};    // what support needs (the database's own text); may be empty
    // The answer Enter gives (the box's default button).
    Cevap enter = Cevap::Tamam;
};

// The program's title: the caption of the general error handler's box. Set
// once at start; until then the application's name.
QString UygulamaBasligi();
void setUygulamaBasligi(const QString &baslik);

// Information icon, OK button.
void bilgi(QWidget *parent, const QString &metin,
           const QString &baslik = QStringLiteral(".:: ! ::."));
// The same with an explanation under the text and the support detail in the
// box's details section.
void bilgi(QWidget *parent, const QString &metin, const QString &baslik, const QString &aciklama,
           const QString &detay);
// Warning icon, OK button.
void uyari(QWidget *parent, const QString &metin,
           const QString &baslik = QStringLiteral(".:: ! ::."));
// Question icon, Yes/No; true only on Yes. Enter answers Yes.
bool soru(QWidget *parent, const QString &metin,
          const QString &baslik = QStringLiteral(".:: ? ::."));
// The same with Enter answering |enter|: No for a question whose Yes throws
// work away, so that a reflex Enter keeps it.
bool soru(QWidget *parent, const QString &metin, const QString &baslik, Cevap enter);
// Stop icon with the application's title: the text of a failed command, with
// the support detail (the database's own text) in the box's details section.
void hata(QWidget *parent, const QString &metin, const QString &detay = QString());
void hata(QWidget *parent, const Hata &e);
// The larger confirmation window: a caption and three lines, Yes/No/Cancel.
Cevap sonUyari(QWidget *parent, const QString &baslik, const QString &kosul,
               const QString &aciklama, const QString &soruMetni);
// Question icon, one button per choice: the index of the chosen one, or -1
// when the box is closed without a choice.
int secenek(QWidget *parent, const QString &metin, const QString &baslik,
            const QStringList &secenekler);

// Test seam. While scripted, nothing is shown: every message is recorded and
// questions take the next queued answer (No when none is queued).
void betikBaslat();
void betikBitir();
bool betikte();
void cevapla(Cevap cevap);
// The next secenek() takes |index| (-1 when none is queued).
void secenekCevapla(int index);
// Answers queued and not taken yet.
int bekleyenCevaplar();
QList<Kayit> gosterilenler();
QStringList metinler();
void temizle();

} // namespace Mesaj
