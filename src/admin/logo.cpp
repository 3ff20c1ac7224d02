/*
 * Turns a picture file or an in-memory picture into the bytes stored in FIRMA.LOGO, and turns
 * stored bytes back into a picture. LogoDosyadan checks the file and the header size, decodes it
 * and hands the picture to LogoResimden, which checks the pixel count and passes it to kayitBicimi
 * for encoding. Every refusal comes back as a Logo with an empty veri and a Durum, which
 * LogoMesaji turns into the clerk's message.
 */
#include "logo.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Encodes the picture into memory in the given format; kalite -1 means the encoder's default. A
// failed save leaves the array empty.
QByteArray kodla(const QImage &resim, const char *bicim, int kalite = -1)
{
    QByteArray veri;
    QBuffer b(&veri);
    b.open(QIODevice::WriteOnly);
    resim.save(&b, bicim, kalite);
    return veri;
}

// A picture already within kenar on both sides comes back unchanged, so a small logo is never
// scaled up.
QImage sigdir(const QImage &resim, int kenar)
{
    if (resim.width() <= kenar && resim.height() <= kenar)
        return resim;
    return resim.scaled(kenar, kenar, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// PNG keeps the picture exactly; a large picture without transparency (a photograph, a
// scan) goes as JPEG, which is far smaller. A picture whose bytes are still too many is
// made smaller until they fit.
QByteArray kayitBicimi(QImage resim)
{
    // Example: a 1600x1200 picture becomes 1000x750 here; if its PNG is still over
    // kLogoKayitSiniri it goes to 700x525, then 490x367, and so on.
    resim = sigdir(resim, kLogoEnBuyukKenar);
    for (;;) {
        QByteArray veri = kodla(resim, "PNG");
        // JPEG is tried only when the PNG is above a quarter of the limit (256 KB) and the picture
        // has no alpha channel, since JPEG keeps no transparency.
        if (veri.size() > kLogoKayitSiniri / 4 && !resim.hasAlphaChannel()) {
            const QByteArray jpeg = kodla(resim.convertToFormat(QImage::Format_RGB32), "JPEG", 90);
            // An empty JPEG means the encode failed; the PNG is kept then, and also when the JPEG
            // turns out larger.
            if (!jpeg.isEmpty() && jpeg.size() < veri.size())
                veri = jpeg;
        }
        const int kenar = qMax(resim.width(), resim.height());
        // The loop ends once the bytes fit, or once the longer side is down to 100 pixels,
        // whatever the size is then.
        if (veri.size() <= kLogoKayitSiniri || kenar <= 100)
            return veri;
        resim = sigdir(resim, kenar * 7 / 10);
    }
}

} // namespace

Logo LogoResimden(const QImage &resim)
{
    if (resim.isNull())
        return {Logo::Durum::PanodaResimYok, {}};
    // The product is taken in qint64 so a very large width times height cannot overflow int.
    if (qint64(resim.width()) * resim.height() > kLogoNoktaSiniri)
        return {Logo::Durum::ResimCokBuyuk, {}};
    return {Logo::Durum::Tamam, kayitBicimi(resim)};
}

Logo LogoDosyadan(const QString &yol)
{
    const QFileInfo bilgi(yol);
    if (!bilgi.isFile() || !bilgi.isReadable())
        return {Logo::Durum::DosyaAcilamadi, {}};
    if (bilgi.size() > kLogoDosyaSiniri)
        return {Logo::Durum::DosyaCokBuyuk, {}};
    QImageReader okuyucu(yol);
    // Applies the file's orientation tag, so a rotated photograph is stored upright.
    okuyucu.setAutoTransform(true);
    if (!okuyucu.canRead())
        return {Logo::Durum::ResimDegil, {}};
    // The size from the file's header, before anything is decoded.
    const QSize boyut = okuyucu.size();
    // An invalid size means the header gave none; the decoded picture is checked again in
    // LogoResimden.
    if (boyut.isValid() && qint64(boyut.width()) * boyut.height() > kLogoNoktaSiniri)
        return {Logo::Durum::ResimCokBuyuk, {}};
    const QImage resim = okuyucu.read();
    if (resim.isNull())
        return {Logo::Durum::ResimDegil, {}};
    return LogoResimden(resim);
}

QImage LogoResmi(const QVariant &deger)
{
    if (deger.isNull())
        return {};
    const QByteArray veri = deger.toByteArray();
    if (veri.isEmpty())
        return {};
    // fromData returns a null picture when the bytes are not a picture it can decode.
    return QImage::fromData(veri);
}

QString LogoMesaji(Logo::Durum durum)
{
    switch (durum) {
    case Logo::Durum::Tamam:
        return {};
    case Logo::Durum::DosyaAcilamadi:
        return QStringLiteral("Seçilen Dosya Açılamadı..");
    case Logo::Durum::DosyaCokBuyuk:
        return QStringLiteral("Seçilen Dosya Çok Büyük; En Fazla %1 MB'lık Bir Resim "
                              "Yükleyebilirsiniz..")
            .arg(kLogoDosyaSiniri / (1024 * 1024));
    case Logo::Durum::ResimDegil:
        return QStringLiteral("Seçilen Dosya Bir Resim Değil ya da Bozuk..");
    case Logo::Durum::ResimCokBuyuk:
        return QStringLiteral("Seçilen Resim Çok Büyük; Daha Küçük Bir Resim Seçiniz..");
    case Logo::Durum::PanodaResimYok:
        return QStringLiteral("Panoda Yapıştırılacak Bir Resim Yok..");
    }
    // Reached only for a value outside the enumerators.
    return {};
}
