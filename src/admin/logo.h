#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariant>

// The company logo as FIRMA.LOGO stores it: a picture file's bytes (PNG, or JPEG for a large
// picture without transparency) that the report templates print in their company header.
// A picture is stored at most kLogoEnBuyukKenar pixels on its longer side: the header prints
// it about 3 cm wide, and the row stays small enough to read on every report.

inline constexpr qint64 kLogoDosyaSiniri = 20 * 1024 * 1024; // bytes of a file to load
inline constexpr qint64 kLogoNoktaSiniri = 40 * 1000 * 1000; // pixels of a picture to load
inline constexpr int kLogoEnBuyukKenar = 1000;               // pixels, stored
inline constexpr qint64 kLogoKayitSiniri = 1024 * 1024;      // bytes, stored

struct Logo
{
    enum class Durum
    {
        Tamam,
        DosyaAcilamadi,
        DosyaCokBuyuk,
        ResimDegil,
        ResimCokBuyuk,
        PanodaResimYok,
    };
    Durum durum = Durum::Tamam;
    QByteArray veri; // what goes into LOGO; empty unless Tamam

    bool tamam() const { return durum == Durum::Tamam; }
};

// A picture file made ready for LOGO; a file that is not a picture, cannot be read or is too
// large is refused, never loaded.
Logo LogoDosyadan(const QString &yol);
// A picture (pasted, say) made ready for LOGO; a null picture is PanodaResimYok.
Logo LogoResimden(const QImage &resim);

// The picture of a stored LOGO value; a null picture for a null value or bytes that are not
// a picture.
QImage LogoResmi(const QVariant &deger);

// The clerk's message for a refusal; empty for Tamam.
QString LogoMesaji(Logo::Durum durum);
