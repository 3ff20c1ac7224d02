// The Windows-1254 code page: which characters the database can keep, and
// bytes of a Turkish Windows file read back as text.
#include "win1254.h"

#include <QTest>

class TstWin1254 : public QObject
{
    Q_OBJECT

private slots:
    // Win1254Sigar says whether the whole text can be stored. Win1254Disindakiler returns the
    // characters that cannot.
    void fits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("outside");
        // Empty text fits and has nothing outside.
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("ascii") << "AHMET YILMAZ 0532-111 22 33 %_'\\" << true << "";
        QTest::newRow("turkish letters") << "ÇĞİÖŞÜ çğıöşü âîû" << true << "";
        QTest::newRow("signs of the code page")
            << "€ ‚ ƒ „ … † ‡ ˆ ‰ ‹ ‘ ’ “ ” • – — ˜ ™ › ¡ ¿ ß ÿ" << true << "";
        // Tab, carriage return and line feed count as fitting.
        QTest::newRow("control characters") << "A\tB\r\nC" << true << "";
        QTest::newRow("emoji") << QString::fromUtf8("ALİ \xF0\x9F\x98\x80") << false
                               << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("chinese") << "张伟 TİCARET" << false << "张伟";
        QTest::newRow("greek") << "ΑΛΦΑ" << false << "ΑΛΦ";
        QTest::newRow("cyrillic") << "Москва" << false << "Москва";
        // ó and the spaces fit; only the other letters are reported.
        QTest::newRow("latin letters of other pages") << "Łódź Ő ő ŉ" << false << "ŁźŐőŉ";
        // Each outside character is reported once, in the order it first appears.
        QTest::newRow("each once, in order") << "αβα ☺ β" << false << "αβ☺";
        QTest::newRow("replacement character")
            << QString(QChar(0xFFFD)) << false << QString(QChar(0xFFFD));
        // A lone surrogate is not a character, so it is reported as U+FFFD.
        QTest::newRow("lone surrogate")
            << QString(QChar(0xD83D)) << false << QString(QChar(0xFFFD));
    }
    void fits()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QFETCH(QString, outside);
        QCOMPARE(Win1254Sigar(text), fits);
        QCOMPARE(Win1254Disindakiler(text), outside);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Dizin=C:\\Veri") << "Dizin=C:\\Veri";
        QTest::newRow("turkish capitals") << QByteArray("\xC7\xD0\xDD\xD6\xDE\xDC") << "ÇĞİÖŞÜ";
        QTest::newRow("turkish small letters")
            << QByteArray("\xE7\xF0\xFD\xF6\xFE\xFC") << "çğıöşü";
        QTest::newRow("euro and quotes") << QByteArray("\x80\x93\x94\x96") << "€“”–";
        // Unassigned bytes keep their number, so that they survive a round trip.
        QTest::newRow("unassigned")
            << QByteArray("A\x81\x8D\x8E\x8F\x90\x9D\x9E")
            << QStringLiteral("A\u0081\u008D\u008E\u008F\u0090\u009D\u009E");
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Win1254Coz(bytes), text);
    }

    // Decodes every byte from 0 to 255 alone. Each must fit, except the seven unassigned ones,
    // whose code points have no place in the page. This ties the decoder and the fit check to the
    // same table.
    void everyAssignedByteFits()
    {
        const QByteArray bosYerler("\x81\x8D\x8E\x8F\x90\x9D\x9E");
        for (int b = 0; b < 256; ++b) {
            const QString s = Win1254Coz(QByteArray(1, char(b)));
            QCOMPARE(Win1254Sigar(s), !bosYerler.contains(char(b)));
        }
    }
};

QTEST_GUILESS_MAIN(TstWin1254)
#include "tst_win1254_sigar.moc"
