/*
 * Routes the program's file and folder choosers either to a real QFileDialog or, while a test
 * script is active, to a queue of canned answers. The script state lives in one function-local
 * Betik reached through betik(). betikBaslat() and betikBitir() both replace that state whole, so
 * requests and unanswered paths from an earlier script never carry into the next. ac, kaydet and
 * klasor check the active flag first, so under a script no dialog is built at all.
 */
#include "dosya.h"

#include <QFileDialog>
#include <QQueue>

namespace Dosya {
namespace {

struct Betik
{
    bool aktif = false;
    QQueue<QString> cevaplar;
    QList<Istek> istekler;
};

Betik &betik()
{
    static Betik b;
    return b;
}

QString kaydetIstek(Tur tur, const QString &baslik, const QString &filtre, const QString &baslangic)
{
    // Each scripted request is recorded before its answer is taken, so a test also sees the ones
    // it left unanswered; an empty queue gives an empty path, which callers read as cancel.
    betik().istekler.append({tur, baslik, filtre, baslangic});
    return betik().cevaplar.isEmpty() ? QString() : betik().cevaplar.dequeue();
}

QString dosyaSec(QWidget *parent, QFileDialog::AcceptMode kip, const QString &baslik,
                 const QString &filtre, const QString &uzanti, const QString &baslangic)
{
    QFileDialog d(parent, baslik, baslangic, filtreMetni(filtre));
    d.setAcceptMode(kip);
    // Opening needs a file that exists; saving accepts any name.
    d.setFileMode(kip == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    if (!uzanti.isEmpty())
        d.setDefaultSuffix(uzanti);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    // Only the first selected file is returned, with the platform's separators, so "C:/a/b.txt"
    // comes back as "C:\a\b.txt" on Windows.
    return QDir::toNativeSeparators(d.selectedFiles().constFirst());
}

} // namespace

QString ac(QWidget *parent, const QString &baslik, const QString &filtre,
           const QString &varsayilanUzanti, const QString &baslangic)
{
    if (betik().aktif)
        return kaydetIstek(Tur::Ac, baslik, filtre, baslangic);
    return dosyaSec(parent, QFileDialog::AcceptOpen, baslik, filtre, varsayilanUzanti, baslangic);
}

QString kaydet(QWidget *parent, const QString &baslik, const QString &filtre,
               const QString &varsayilanUzanti, const QString &baslangic)
{
    if (betik().aktif)
        return kaydetIstek(Tur::Kaydet, baslik, filtre, baslangic);
    return dosyaSec(parent, QFileDialog::AcceptSave, baslik, filtre, varsayilanUzanti, baslangic);
}

QString klasor(QWidget *parent, const QString &baslik, const QString &baslangic)
{
    if (betik().aktif)
        return kaydetIstek(Tur::Klasor, baslik, QString(), baslangic);
    const QString k = QFileDialog::getExistingDirectory(parent, baslik, baslangic);
    return k.isEmpty() ? QString() : QDir::toNativeSeparators(k);
}

void betikBaslat()
{
    betik() = Betik{};
    betik().aktif = true;
}

void betikBitir()
{
    betik() = Betik{};
}

bool betikte()
{
    return betik().aktif;
}

void cevapla(const QString &yol)
{
    betik().cevaplar.enqueue(yol);
}

QList<Istek> istenenler()
{
    return betik().istekler;
}

QString filtreMetni(const QString &filtre)
{
    const QStringList p = filtre.split(u'|');
    QStringList parcalar;
    // Steps two at a time, text then pattern; a trailing text with no pattern after it is dropped.
    for (qsizetype i = 0; i + 1 < p.size(); i += 2) {
        QString desen = p.at(i + 1);
        // Patterns within one pair may be separated by ";": "Resimler|*.png;*.jpg" becomes
        // "Resimler (*.png *.jpg)", the space-separated form the chooser reads.
        desen.replace(u';', u' ');
        parcalar << QStringLiteral("%1 (%2)").arg(p.at(i), desen);
    }
    return parcalar.join(QStringLiteral(";;"));
}

} // namespace Dosya
