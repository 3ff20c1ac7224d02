/*
 * Converts text to and from the Windows-1254 code page with Win1254Kodla and Win1254Coz. Fixed
 * text and byte pairs must match in both directions. Every byte from 1 to 255 must survive a
 * decode and re-encode. A character with no byte in the page is written as '?'. The three checks
 * are independent and share no state.
 */
#include "win1254.h"

#include <QTest>

class TestWin1254 : public QObject
{
    Q_OBJECT

private slots:
    void metinler_data();
    void metinler();
    void herBaytGeriDoner();
    void olmayanKarakter();
};

void TestWin1254::metinler_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QByteArray>("baytlar");

    // Each row pairs text with its encoded bytes. Encoding must give the bytes, and decoding must
    // give the text back.
    QTest::newRow("ascii") << "NERVIO 12" << QByteArray("NERVIO 12");
    QTest::newRow("buyuk") << "AYŞE ÖZTÜRK İZMİR ĞÇ"
                           << QByteArray("AY\xde"
                                         "E \xd6ZT\xdcRK \xddZM\xddR \xd0\xc7");
    QTest::newRow("kucuk") << "Peşinat ığüöç Başına"
                           << QByteArray("Pe\xfeinat \xfd\xf0\xfc\xf6\xe7 Ba\xfe\xfdna");
    QTest::newRow("ust blok") << "€ ‚ … ™ Ÿ" << QByteArray("\x80 \x82 \x85 \x99 \x9f");
}

void TestWin1254::metinler()
{
    QFETCH(QString, metin);
    QFETCH(QByteArray, baytlar);
    QCOMPARE(Win1254Kodla(metin), baytlar);
    QCOMPARE(Win1254Coz(baytlar), metin);
}

void TestWin1254::herBaytGeriDoner()
{
    QByteArray hepsi;
    for (int b = 1; b < 256; ++b)
        hepsi.append(char(b));
    // Unassigned bytes are included; decoding keeps their number, which is what lets them come
    // back.
    QCOMPARE(Win1254Kodla(Win1254Coz(hepsi)), hepsi);
}

void TestWin1254::olmayanKarakter()
{
    // Characters of other alphabets have no byte in the Turkish page.
    QCOMPARE(Win1254Kodla(QStringLiteral("aЖb漢")), QByteArray("a?b?"));
    // These Latin-1 letters sit where the Turkish page keeps Turkish letters, so none of them has
    // a byte.
    QCOMPARE(Win1254Kodla(QStringLiteral("ÐÝÞðýþ")), QByteArray("??????"));
}

QTEST_APPLESS_MAIN(TestWin1254)
#include "tst_win1254.moc"
