// The file and folder chooser seam: filters as the toolkit writes them, and
// the scripted answers tests give in place of a chooser.
#include "dosya.h"

#include <QTest>

class TstDosya : public QObject
{
    Q_OBJECT

private slots:
    void filtre_data()
    {
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QString>("metin");
        // A single name|pattern pair becomes "name (pattern)": "Yedek Dosyaları|*.fbk" reads
        // "Yedek Dosyaları (*.fbk)".
        QTest::newRow("one") << "Yedek Dosyaları|*.fbk"
                             << "Yedek Dosyaları (*.fbk)";
        // Each further pair is joined to the text with ";;", the separator the toolkit puts
        // between its filters.
        QTest::newRow("two") << "Yedek Dosyaları|*.fbk|Tüm Dosyalar|*.*"
                             << "Yedek Dosyaları (*.fbk);;Tüm Dosyalar (*.*)";
        // Patterns separated by ";" inside one pair come out separated by spaces inside the
        // parentheses.
        QTest::newRow("several patterns") << "Resimler|*.bmp;*.jpg"
                                          << "Resimler (*.bmp *.jpg)";
        // An empty filter gives an empty text.
        QTest::newRow("none") << ""
                              << "";
    }
    void filtre()
    {
        QFETCH(QString, filtre);
        QFETCH(QString, metin);
        QCOMPARE(Dosya::filtreMetni(filtre), metin);
    }

    void betik()
    {
        // Scripted mode is on from here; the queued answers are handed out in the order cevapla
        // queued them, whatever kind of chooser asks.
        Dosya::betikBaslat();
        QVERIFY(Dosya::betikte());
        Dosya::cevapla(QStringLiteral("/a.fbk"));
        Dosya::cevapla(QStringLiteral("/y"));
        QCOMPARE(Dosya::ac(nullptr, "Gözat", "Yedek Dosyaları|*.fbk", "fbk", "/b"),
                 QStringLiteral("/a.fbk"));
        QCOMPARE(Dosya::klasor(nullptr, "Gözat"), QStringLiteral("/y"));
        // Nothing queued: cancelled.
        QCOMPARE(Dosya::kaydet(nullptr, "Kaydet", "Yedek Dosyaları|*.fbk"), QString());
        // Every request is recorded in the order it was asked, the cancelled one included.
        const QList<Dosya::Istek> l = Dosya::istenenler();
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.at(0).tur, Dosya::Tur::Ac);
        QCOMPARE(l.at(0).baslik, QStringLiteral("Gözat"));
        QCOMPARE(l.at(0).filtre, QStringLiteral("Yedek Dosyaları|*.fbk"));
        QCOMPARE(l.at(0).baslangic, QStringLiteral("/b"));
        QCOMPARE(l.at(1).tur, Dosya::Tur::Klasor);
        QCOMPARE(l.at(2).tur, Dosya::Tur::Kaydet);
        // Ending the script also drops the recorded requests, as the last check shows.
        Dosya::betikBitir();
        QVERIFY(!Dosya::betikte());
        QVERIFY(Dosya::istenenler().isEmpty());
    }
};

QTEST_MAIN(TstDosya)
#include "tst_dosya.moc"
