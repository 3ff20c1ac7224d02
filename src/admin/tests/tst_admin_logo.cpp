// The company logo made ready for FIRMA.LOGO: pictures of every kind stored small enough,
// and everything that is not a picture, or is too large, refused with its own message.
#include "dosyalar.h"
#include "logo.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Registers Logo::Durum as a metatype so the data functions can put it in a QTest column and the
// test functions can QFETCH it back.
Q_DECLARE_METATYPE(Logo::Durum)

namespace {

// Builds a picture whose left half is red (200,30,30) and whose top right quarter is blue; the
// rest is white, or fully transparent when saydam is set. For an odd width the right part takes
// the extra column: at w = 5 the red half is 2 wide and the blue part 3.
QImage kare(int w, int h, bool saydam)
{
    QImage img(w, h, saydam ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    img.fill(saydam ? QColor(0, 0, 0, 0) : QColor(Qt::white));
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h, QColor(200, 30, 30));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(20, 60, 160));
    return img;
}

// A picture no encoder can make small: every pixel at random.
QImage gurultu(int w, int h, bool saydam)
{
    QImage img(w, h, saydam ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A fixed seed gives the same pixels, and so the same encoded size, on every run.
    QRandomGenerator r(42);
    for (int y = 0; y < h; ++y) {
        // Both formats hold one 32-bit value per pixel, so a scan line can be filled as quint32
        // values.
        auto *satir = reinterpret_cast<quint32 *>(img.scanLine(y));
        // Opaque pictures get the top byte forced to 0xff so every pixel stays fully opaque;
        // transparent ones get random alpha as well.
        for (int x = 0; x < w; ++x)
            satir[x] = saydam ? r.generate() : (r.generate() | 0xff000000u);
    }
    return img;
}

// A BMP whose header claims a picture far too large; there is no picture data behind it.
QByteArray devBmpBasligi(qint32 w, qint32 h)
{
    // The 14-byte file header and the 40-byte info header together give the 54 that is written as
    // the pixel data offset; the file size written is that plus the 64 padding bytes.
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("BM", 2);
    s << quint32(54 + 64) << quint32(0) << quint32(54);
    // The width and height go in as given, with one plane, 24 bits per pixel and no compression.
    s << quint32(40) << w << h << quint16(1) << quint16(24) << quint32(0) << quint32(0)
      << quint32(2835) << quint32(2835) << quint32(0) << quint32(0);
    // Only 64 zero bytes follow, nowhere near what 10000 x 10000 pixels at 24 bits would need.
    b.append(64, '\0');
    return b;
}

} // namespace

// The temporary directory holds every file the data functions write and lives as long as the test
// object, so the paths in the rows stay valid while the tests run.
class TstLogo : public QObject
{
    Q_OBJECT

    QTemporaryDir klasor;

    // Returns the path of the file written, or an empty string when dosyaYaz reports failure.
    QString dosya(const QString &ad, const QByteArray &icerik)
    {
        const QString yol = klasor.filePath(ad);
        return dosyaYaz(yol, icerik) ? yol : QString();
    }
    // The file is written in the format bicim whatever the extension of ad says, which is how the
    // "gif uzantılı png" row gets a PNG under a .gif name.
    QString resimDosyasi(const QString &ad, const QImage &img, const char *bicim)
    {
        const QString yol = klasor.filePath(ad);
        return img.save(yol, bicim) ? yol : QString();
    }

private slots:
    void reddedilir_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<Logo::Durum>("durum");
        using D = Logo::Durum;
        QTest::newRow("metin dosyası")
            << dosya("adres.txt", "Atatürk Cad. No:1\n") << D::ResimDegil;
        QTest::newRow("boş dosya") << dosya("bos.png", {}) << D::ResimDegil;
        QTest::newRow("png imzası, gövdesi bozuk")
            << dosya("bozuk.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(500, 'x'))
            << D::ResimDegil;
        // The .jpg name does not decide: 4096 bytes of 0x7f are refused as not a picture.
        QTest::newRow("resim uzantılı program")
            << dosya("logo.jpg", QByteArray(4096, '\x7f')) << D::ResimDegil;
        // Refused as too large, not as unreadable, even though no pixel data follows, so the size
        // stated in the header is enough for this result.
        QTest::newRow("başlığı 10000x10000 diyen bmp")
            << dosya("dev.bmp", devBmpBasligi(10000, 10000)) << D::ResimCokBuyuk;
        // A missing path and a directory give the same result.
        QTest::newRow("olmayan dosya") << klasor.filePath("yok.png") << D::DosyaAcilamadi;
        QTest::newRow("klasör") << klasor.path() << D::DosyaAcilamadi;
        // A file larger than the limit is refused before a byte is read.
        const QString buyuk = klasor.filePath("buyuk.png");
        {
            QFile f(buyuk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
            // The file is padded to one byte over kLogoDosyaSiniri, and the block closes it before
            // the row is added.
            QVERIFY(f.resize(kLogoDosyaSiniri + 1));
        }
        QTest::newRow("sınırdan büyük dosya") << buyuk << D::DosyaCokBuyuk;
    }
    void reddedilir()
    {
        QFETCH(QString, yol);
        QFETCH(Logo::Durum, durum);
        const Logo l = LogoDosyadan(yol);
        QCOMPARE(l.durum, durum);
        // Whatever the reason, a refused file leaves no stored bytes.
        QVERIFY(l.veri.isEmpty());
        const QString mesaj = LogoMesaji(durum);
        QVERIFY(!mesaj.isEmpty());
        // Each refusal has its own message, and every message ends in "..".
        QVERIFY2(mesaj.endsWith(QStringLiteral("..")), qPrintable(mesaj));
    }

    void saklanir_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QSize>("saklanan");
        QTest::addColumn<bool>("saydamKalir");
        QTest::newRow("küçük png, saydam")
            << resimDosyasi("k.png", kare(300, 200, true), "PNG") << QSize(300, 200) << true;
        QTest::newRow("küçük jpeg")
            << resimDosyasi("k.jpg", kare(240, 160, false), "JPG") << QSize(240, 160) << false;
        QTest::newRow("bmp") << resimDosyasi("k.bmp", kare(120, 80, false), "BMP") << QSize(120, 80)
                             << false;
        QTest::newRow("gif uzantılı png")
            << resimDosyasi("yanlis.gif", kare(64, 64, false), "PNG") << QSize(64, 64) << false;
        QTest::newRow("büyük fotoğraf küçültülür")
            << resimDosyasi("foto.png", gurultu(2400, 1600, false), "PNG") << QSize(1000, 666)
            << false;
        QTest::newRow("dikey büyük resim")
            << resimDosyasi("dikey.png", kare(800, 4000, false), "PNG") << QSize(200, 1000)
            << false;
    }
    void saklanir()
    {
        QFETCH(QString, yol);
        QFETCH(QSize, saklanan);
        QFETCH(bool, saydamKalir);
        QVERIFY(!yol.isEmpty());
        const Logo l = LogoDosyadan(yol);
        QCOMPARE(l.durum, Logo::Durum::Tamam);
        // The stored bytes must fit kLogoKayitSiniri whatever the source format was.
        QVERIFY(l.veri.size() <= kLogoKayitSiniri);
        const QImage geri = LogoResmi(l.veri);
        QCOMPARE(geri.size(), saklanan);
        // Only the transparent PNG row expects an alpha channel after the round trip.
        QCOMPARE(geri.hasAlphaChannel(), saydamKalir);
        // The picture itself survives: the left half red, the top right blue.
        if (!yol.contains(QLatin1String("foto"))) {
            // Samples the middle of the left half and the middle of the top right quarter.
            const QColor sol = geri.pixelColor(geri.width() / 4, geri.height() / 2);
            const QColor sagUst = geri.pixelColor(geri.width() * 3 / 4, geri.height() / 4);
            // A tolerance of 12 leaves room for JPEG's lossy colours.
            QVERIFY2(qAbs(sol.red() - 200) < 12 && sol.blue() < 40, qPrintable(sol.name()));
            QVERIFY2(qAbs(sagUst.blue() - 160) < 12 && sagUst.red() < 40,
                     qPrintable(sagUst.name()));
        }
    }

    // A picture whose bytes stay too many even at the largest side is made smaller until
    // they fit; transparency is kept.
    void gurultuluSaydamResimSigar()
    {
        // Random transparent pixels do not compress, so 1000 x 1000 stays over the limit until the
        // picture is made smaller; the square shape must be kept.
        const Logo l = LogoResimden(gurultu(1000, 1000, true));
        QCOMPARE(l.durum, Logo::Durum::Tamam);
        QVERIFY2(l.veri.size() <= kLogoKayitSiniri, qPrintable(QString::number(l.veri.size())));
        const QImage geri = LogoResmi(l.veri);
        QVERIFY(!geri.isNull());
        QVERIFY(geri.hasAlphaChannel());
        QVERIFY(geri.width() < 1000);
        QCOMPARE(geri.width(), geri.height());
    }

    void panodanResim_data()
    {
        QTest::addColumn<QImage>("resim");
        QTest::addColumn<Logo::Durum>("durum");
        QTest::newRow("resim") << kare(50, 40, false) << Logo::Durum::Tamam;
        // A null image, as when the clipboard holds no picture, gives PanodaResimYok.
        QTest::newRow("resim yok") << QImage() << Logo::Durum::PanodaResimYok;
    }
    void panodanResim()
    {
        QFETCH(QImage, resim);
        QFETCH(Logo::Durum, durum);
        const Logo l = LogoResimden(resim);
        QCOMPARE(l.durum, durum);
        // Stored bytes are present exactly when the result is Tamam.
        QCOMPARE(l.veri.isEmpty(), durum != Logo::Durum::Tamam);
    }

    void saklananDegerinResmi_data()
    {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<bool>("resimVar");
        // A small PNG is encoded into memory, the form in which a stored value reaches LogoResmi.
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        kare(10, 10, false).save(&b, "PNG");
        QTest::newRow("png") << QVariant(png) << true;
        // A null value, empty bytes and bytes that are not a picture all give a null image.
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("boş") << QVariant(QByteArray()) << false;
        QTest::newRow("resim değil") << QVariant(QByteArray("merhaba")) << false;
    }
    void saklananDegerinResmi()
    {
        QFETCH(QVariant, deger);
        QFETCH(bool, resimVar);
        QCOMPARE(!LogoResmi(deger).isNull(), resimVar);
    }
};

QTEST_MAIN(TstLogo)
#include "tst_admin_logo.moc"
