#include "diyalog.h"

#include "mesaj.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QQueue>

namespace Diyalog {
namespace {

struct Betik
{
    bool aktif = false;
    QQueue<QVariant> cevaplar;
    QList<Kayit> kayitlar;
};

Betik &betik()
{
    static Betik b;
    return b;
}

// Records the dialog and takes the next answer; an invalid one when none is queued.
QVariant kaydet(Tur tur, const QString &baslik, const QString &varsayilan)
{
    betik().kayitlar.append({tur, baslik, varsayilan});
    return betik().cevaplar.isEmpty() ? QVariant() : betik().cevaplar.dequeue();
}

} // namespace

QString dosyaAc(QWidget *parent, const QString &baslik, const QString &klasor,
                const QString &suzgec)
{
    if (betikte()) {
        const QVariant c = kaydet(Tur::DosyaAc, baslik, klasor);
        return c.typeId() == QMetaType::QString ? c.toString() : QString();
    }
    return QFileDialog::getOpenFileName(parent, baslik, klasor, suzgec);
}

QString dosyaKaydet(QWidget *parent, const QString &baslik, const QString &oneri,
                    const QString &suzgec)
{
    if (betikte()) {
        const QVariant c = kaydet(Tur::DosyaKaydet, baslik, oneri);
        return c.typeId() == QMetaType::QString ? c.toString() : QString();
    }
    return QFileDialog::getSaveFileName(parent, baslik, oneri, suzgec);
}

QColor renk(QWidget *parent, const QString &baslik, const QColor &baslangic)
{
    if (betikte()) {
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

bool calistir(QDialog *pencere)
{
    if (betikte()) {
        const QVariant c = kaydet(Tur::Pencere, pencere->windowTitle(), QString());
        return c.typeId() == QMetaType::Bool && c.toBool();
    }
    return pencere->exec() == QDialog::Accepted;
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
    // A test that answers the messages must never be stopped by a dialog either.
    return betik().aktif || Mesaj::betikte();
}

void cevapla(const QVariant &cevap)
{
    betik().cevaplar.enqueue(cevap);
}

QList<Kayit> sorulanlar()
{
    return betik().kayitlar;
}

void temizle()
{
    betik().kayitlar.clear();
    betik().cevaplar.clear();
}

} // namespace Diyalog
