/*
 * Lets a script answer the program's file, folder, colour, text, password and dialog prompts in
 * place of the user. While betikte() holds, each call records what was asked in the shared Betik
 * state and takes the next queued answer. An answer of the wrong type, or an empty queue, counts
 * as a cancel. Otherwise the real Qt dialog runs. Tests start a script with betikBaslat, queue
 * answers with cevapla and read sorulanlar afterwards.
 */
#include "diyalog.h"

#include "mesaj.h"

#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QQueue>

namespace Diyalog {
namespace {

// Script state shared by every dialog in the namespace: whether a script runs, the answers still
// queued, and each prompt asked so far.
struct Betik
{
    bool aktif = false;
    QQueue<QVariant> cevaplar;
    QList<Kayit> kayitlar;
};

Betik &betik()
{
    // A function-local static, built on first use and kept for the whole process.
    static Betik b;
    return b;
}

// Records the dialog and takes the next answer; an invalid one when none is queued.
QVariant kaydet(Tur tur, const QString &baslik, const QString &varsayilan,
                const QString &suzgec = QString())
{
    // Recorded even when no answer is queued, so a test sees every prompt it did not answer.
    betik().kayitlar.append({tur, baslik, varsayilan, suzgec});
    return betik().cevaplar.isEmpty() ? QVariant() : betik().cevaplar.dequeue();
}

QString yolCevabi(const QVariant &c)
{
    // A path is accepted only as a QString; any other type gives an empty path, as a cancelled
    // dialog would.
    return c.typeId() == QMetaType::QString ? c.toString() : QString();
}

QString dosyaSec(QWidget *parent, QFileDialog::AcceptMode kip, const QString &baslik,
                 const QString &baslangic, const QString &suzgec, const QString &uzanti)
{
    QFileDialog d(parent, baslik, baslangic, suzgecMetni(suzgec));
    d.setAcceptMode(kip);
    // Opening needs an existing file; saving accepts a new name.
    d.setFileMode(kip == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    if (!uzanti.isEmpty())
        d.setDefaultSuffix(uzanti);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    // Backslashes on Windows, slashes elsewhere.
    return QDir::toNativeSeparators(d.selectedFiles().constFirst());
}

} // namespace

QString dosyaAc(QWidget *parent, const QString &baslik, const QString &klasor,
                const QString &suzgec, const QString &varsayilanUzanti)
{
    if (betikte())
        return yolCevabi(kaydet(Tur::DosyaAc, baslik, klasor, suzgec));
    return dosyaSec(parent, QFileDialog::AcceptOpen, baslik, klasor, suzgec, varsayilanUzanti);
}

QString dosyaKaydet(QWidget *parent, const QString &baslik, const QString &oneri,
                    const QString &suzgec, const QString &varsayilanUzanti)
{
    if (betikte())
        return yolCevabi(kaydet(Tur::DosyaKaydet, baslik, oneri, suzgec));
    return dosyaSec(parent, QFileDialog::AcceptSave, baslik, oneri, suzgec, varsayilanUzanti);
}

QString klasor(QWidget *parent, const QString &baslik, const QString &baslangic)
{
    if (betikte())
        return yolCevabi(kaydet(Tur::Klasor, baslik, baslangic));
    const QString k = QFileDialog::getExistingDirectory(parent, baslik, baslangic);
    return k.isEmpty() ? QString() : QDir::toNativeSeparators(k);
}

QString suzgecMetni(const QString &suzgec)
{
    // Text without '|' is taken to be in Qt's filter form already and passes unchanged.
    if (!suzgec.contains(u'|'))
        return suzgec;
    const QStringList p = suzgec.split(u'|');
    QStringList parcalar;
    // Pairs of description and patterns. Example: "Excel|*.xlsx;*.xls|Tümü|*.*" gives "Excel
    // (*.xlsx *.xls);;Tümü (*.*)". A last description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < p.size(); i += 2) {
        QString desen = p.at(i + 1);
        desen.replace(u';', u' ');
        parcalar << QStringLiteral("%1 (%2)").arg(p.at(i), desen);
    }
    return parcalar.join(QStringLiteral(";;"));
}

QColor renk(QWidget *parent, const QString &baslik, const QColor &baslangic)
{
    if (betikte()) {
        // The starting colour is recorded as "#AARRGGBB" text.
        const QVariant c = kaydet(Tur::Renk, baslik, baslangic.name(QColor::HexArgb));
        return c.typeId() == QMetaType::QColor ? c.value<QColor>() : QColor();
    }
    return QColorDialog::getColor(baslangic, parent, baslik);
}

bool metin(QWidget *parent, const QString &baslik, const QString &etiket, QString *metin,
           bool cokSatir)
{
    if (betikte()) {
        const QVariant c = kaydet(Tur::Metin, baslik, metin ? *metin : QString());
        // A non-text answer is a cancel, and the caller's text stays as it was.
        if (c.typeId() != QMetaType::QString)
            return false;
        if (metin)
            *metin = c.toString();
        return true;
    }
    bool tamam = false;
    const QString eski = metin ? *metin : QString();
    const QString yeni =
        cokSatir ? QInputDialog::getMultiLineText(parent, baslik, etiket, eski, &tamam)
                 : QInputDialog::getText(parent, baslik, etiket, QLineEdit::Normal, eski, &tamam);
    if (tamam && metin)
        *metin = yeni;
    return tamam;
}

bool sifre(QWidget *parent, const QString &baslik, const QString &etiket, QString *sifre)
{
    if (betikte()) {
        // Recorded with an empty default, so the record never holds an existing password.
        const QVariant c = kaydet(Tur::Sifre, baslik, QString());
        if (c.typeId() != QMetaType::QString)
            return false;
        if (sifre)
            *sifre = c.toString();
        return true;
    }
    bool tamam = false;
    const QString yeni =
        QInputDialog::getText(parent, baslik, etiket, QLineEdit::Password, QString(), &tamam);
    if (tamam && sifre)
        *sifre = yeni;
    return tamam;
}

bool calistir(QDialog *pencere)
{
    if (betikte()) {
        const QVariant c = kaydet(Tur::Pencere, pencere->windowTitle(), QString());
        // Only a true bool accepts; the window is never shown while a script runs.
        return c.typeId() == QMetaType::Bool && c.toBool();
    }
    return pencere->exec() == QDialog::Accepted;
}

void betikBaslat()
{
    // Clears the answers and records of any earlier script.
    betik() = Betik{};
    betik().aktif = true;
}

void betikBitir()
{
    betik() = Betik{};
}

bool betikte()
{
    // A test that answers the messages must never be stopped by a dialog either.
    return betik().aktif || Mesaj::betikte();
}

void cevapla(const QVariant &cevap)
{
    betik().cevaplar.enqueue(cevap);
}

int bekleyenCevaplar()
{
    return int(betik().cevaplar.size());
}

QList<Kayit> sorulanlar()
{
    return betik().kayitlar;
}

void temizle()
{
    // Keeps the script running; only its records and queued answers go.
    betik().kayitlar.clear();
    betik().cevaplar.clear();
}

} // namespace Diyalog
