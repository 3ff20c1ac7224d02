// The history's anchors outside the database: the line read and written,
// a file of them with the lines that are not anchors named, and the seat's
// file kept for its owner only.
#include "capa.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kOzet =
    QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");

} // namespace

class TstCapa : public QObject
{
    Q_OBJECT

private slots:
    void satir_data()
    {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<bool>("capa");
        QTest::addColumn<qint64>("sira");
        QTest::addColumn<QString>("aciklama");
        QTest::newRow("two alone") << "12 " + kOzet << true << qint64(12) << "";
        QTest::newRow("text after") << "3 " + kOzet + " 13.11.2026 18:02 NERVIO" << true
                                    << qint64(3) << "13.11.2026 18:02 NERVIO";
        QTest::newRow("tabs and blanks around")
            << "  7\t\t" + kOzet.toUpper() + "\t yedek  " << true << qint64(7) << "yedek";
        QTest::newRow("position 0") << "0 " + kOzet << false << qint64(0) << "";
        QTest::newRow("negative") << "-4 " + kOzet << false << qint64(0) << "";
        QTest::newRow("short hash") << "4 " + kOzet.left(63) << false << qint64(0) << "";
        QTest::newRow("long hash") << "4 " + kOzet + "a" << false << qint64(0) << "";
        QTest::newRow("not hex") << "4 " + kOzet.left(63) + "g" << false << qint64(0) << "";
        QTest::newRow("hash first") << kOzet + " 4" << false << qint64(0) << "";
        QTest::newRow("no blank") << "4" + kOzet << false << qint64(0) << "";
        QTest::newRow("empty") << "" << false << qint64(0) << "";
    }
    void satir()
    {
        QFETCH(QString, satir);
        QFETCH(bool, capa);
        QFETCH(qint64, sira);
        QFETCH(QString, aciklama);
        const std::optional<ZincirCapasi> c = CapaSatiriniOku(satir);
        QCOMPARE(c.has_value(), capa);
        if (!capa)
            return;
        QCOMPARE(c->sira, sira);
        QCOMPARE(c->ozet, kOzet);
        QCOMPARE(c->aciklama, aciklama);
    }

    // What is written reads back as it was; the hash in lower case, the
    // text after on the same line.
    void yazilanOkunur()
    {
        const QString s = CapaSatiri(41, kOzet.toUpper(), QStringLiteral("  yedek\nYedek_1.fbk "));
        QCOMPARE(s, "41 " + kOzet + " yedek Yedek_1.fbk");
        const std::optional<ZincirCapasi> c = CapaSatiriniOku(s);
        QVERIFY(c);
        QCOMPARE(c->sira, 41);
        QCOMPARE(c->ozet, kOzet);
        QCOMPARE(CapaSatiri(2, kOzet), "2 " + kOzet);
    }

    // Empty lines and comments are passed over; any other line that is not
    // an anchor is named with its place, so that a damaged file is not read
    // as one with fewer anchors.
    void dosyadakiSatirlar()
    {
        const CapaOkumasi o = CapalariOku(QStringLiteral("# Kelvasa\n\n1 %1 ilk\r\nbozuk satır\n"
                                                         "  \n9 %1\n")
                                              .arg(kOzet),
                                          QStringLiteral("c.capa"));
        QCOMPARE(o.capalar.size(), 2);
        QCOMPARE(o.capalar.at(0).sira, 1);
        QCOMPARE(o.capalar.at(0).aciklama, QStringLiteral("ilk"));
        QCOMPARE(o.capalar.at(0).kaynak, QStringLiteral("c.capa:3"));
        QCOMPARE(o.capalar.at(1).sira, 9);
        QCOMPARE(o.capalar.at(1).kaynak, QStringLiteral("c.capa:6"));
        QCOMPARE(o.hatalar.size(), 1);
        QVERIFY2(o.hatalar.first().startsWith(QStringLiteral("c.capa:4")),
                 qPrintable(o.hatalar.first()));
    }

    // The seat's file grows a line at a time and is its owner's alone, even
    // when it was made readable by others meanwhile.
    void dosyaSahibine()
    {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const QString yol = d.filePath(QStringLiteral("KayitGecmisi.capa"));
        QVERIFY(CapaDosyasiniOku(yol, true).hatalar.isEmpty());
        QVERIFY(!CapaDosyasiniOku(yol).hatalar.isEmpty());
        QVERIFY(CapaEkle(yol, CapaSatiri(1, kOzet)));
        const auto yalnizSahibi = QFile::ReadOwner | QFile::WriteOwner;
        QCOMPARE(QFile::permissions(yol) & ~(QFile::ReadUser | QFile::WriteUser), yalnizSahibi);
        QVERIFY(QFile::setPermissions(yol, yalnizSahibi | QFile::ReadOther | QFile::ReadGroup));
        QVERIFY(CapaEkle(yol, CapaSatiri(2, kOzet, QStringLiteral("sonra"))));
        QCOMPARE(QFile::permissions(yol) & ~(QFile::ReadUser | QFile::WriteUser), yalnizSahibi);
        const CapaOkumasi o = CapaDosyasiniOku(yol);
        QVERIFY(o.hatalar.isEmpty());
        QCOMPARE(o.capalar.size(), 2);
        QCOMPARE(o.capalar.at(1).aciklama, QStringLiteral("sonra"));
        QString hata;
        QVERIFY(
            !CapaEkle(d.filePath(QStringLiteral("yok/olmayan.capa")), QStringLiteral("x"), &hata));
        QVERIFY(!hata.isEmpty());
        // After a restore: the old anchors kept aside, the file begun anew
        // with the backup's own anchor.
        const QString eski = CapaDosyasiniKenaraKoy(yol, QStringLiteral("geri yüklendi"),
                                                    CapaSatiri(1, kOzet, QStringLiteral("yedek")));
        QVERIFY(eski.endsWith(QStringLiteral(".onceki")));
        QCOMPARE(CapaDosyasiniOku(eski).capalar.size(), 2);
        const CapaOkumasi yeni = CapaDosyasiniOku(yol);
        QVERIFY(yeni.hatalar.isEmpty());
        QCOMPARE(yeni.capalar.size(), 1);
        QCOMPARE(yeni.capalar.first().aciklama, QStringLiteral("yedek"));
        QCOMPARE(QFile::permissions(yol) & ~(QFile::ReadUser | QFile::WriteUser), yalnizSahibi);
        QVERIFY(CapaDosyasiniKenaraKoy(yol, QStringLiteral("yine")) != eski);
        QCOMPARE(CapaDosyasiniOku(yol).capalar.size(), 0);
        QCOMPARE(YedekCapasiDosyasi(QStringLiteral("/y/Yedek_07_03_2024_95.fbk")),
                 QStringLiteral("/y/Yedek_07_03_2024_95.fbk.capa"));
    }
};

QTEST_MAIN(TstCapa)
#include "tst_capa.moc"
