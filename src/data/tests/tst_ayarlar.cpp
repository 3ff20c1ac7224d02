// The settings row as the program reads it: the automatic backup's moment
// and the lock date, read fresh from the database on every call, also what
// another connection committed meanwhile; the shared settings dataset stays
// as it was.
#include "ayarlar.h"
#include "dm.h"
#include "testdb.h"

#include <QTest>

class TstAyarlar : public QObject
{
    Q_OBJECT

private slots:
    void okunanlar_data()
    {
        QTest::addColumn<QString>("guncelleme"); // the SET of an UPDATE AYAR
        QTest::addColumn<bool>("baslarken");
        QTest::addColumn<bool>("kapanirken");
        QTest::addColumn<QString>("onayTarihi");
        QTest::addColumn<QString>("yol");
        QTest::newRow("kapalı") << "OTO_YEDEK = 'H', YEDEK_NE_ZAMAN = '0'" << false << false << ""
                                << "";
        QTest::newRow("boş") << "OTO_YEDEK = NULL, YEDEK_NE_ZAMAN = NULL, ONAY_TARIHI = NULL"
                             << false << false << ""
                             << "";
        QTest::newRow("başlarken") << "OTO_YEDEK = 'E', YEDEK_NE_ZAMAN = '0', "
                                      "YEDEK_YOLU = '/yedek/şube'"
                                   << true << false << ""
                                   << "/yedek/şube";
        QTest::newRow("kapanırken")
            << "OTO_YEDEK = 'E', YEDEK_NE_ZAMAN = '1'" << false << true << ""
            << "";
        // No moment set: neither; the backup window shows it as "at exit".
        QTest::newRow("zamansız") << "OTO_YEDEK = 'E', YEDEK_NE_ZAMAN = NULL" << false << false
                                  << ""
                                  << "";
        QTest::newRow("onay tarihi")
            << "ONAY_TARIHI = '2026-02-01'" << false << false << "01.02.2026"
            << "";
        QTest::newRow("artık gün") << "ONAY_TARIHI = '2024-02-29'" << false << false << "29.02.2024"
                                   << "";
    }
    void okunanlar()
    {
        QFETCH(QString, guncelleme);
        QFETCH(bool, baslarken);
        QFETCH(bool, kapanirken);
        QFETCH(QString, onayTarihi);
        QFETCH(QString, yol);
        TestVeritabani db;
        db.sql(QStringLiteral("UPDATE AYAR SET YEDEK_YOLU = NULL, ONAY_TARIHI = NULL"));
        db.sql(QStringLiteral("UPDATE AYAR SET ") + guncelleme);
        const Ayarlar a = Ayarlar::oku(db.dm());
        QCOMPARE(a.otomatikYedekZamani(QStringLiteral("0")), baslarken);
        QCOMPARE(a.otomatikYedekZamani(QStringLiteral("1")), kapanirken);
        QCOMPARE(a.onayTarihiMetni(), onayTarihi);
        QCOMPARE(a.onayTarihi.isValid(), !onayTarihi.isEmpty());
        QCOMPARE(a.yedekYolu, yol);
        // A plain read: the shared dataset is neither opened nor re-pointed.
        QVERIFY(!db.dm().AyarTB->isOpen());
    }

    // What another seat committed is what the next read gives.
    void herOkumaTaze()
    {
        TestVeritabani db;
        db.sql(QStringLiteral("UPDATE AYAR SET OTO_YEDEK = 'H', ONAY_TARIHI = '2026-03-01'"));
        const Ayarlar once = Ayarlar::oku(db.dm());
        QCOMPARE(once.onayTarihiMetni(), QStringLiteral("01.03.2026"));
        QVERIFY(!once.otomatikYedekZamani(QStringLiteral("1")));
        db.sahipSql(QStringLiteral("UPDATE AYAR SET OTO_YEDEK = 'E', YEDEK_NE_ZAMAN = '1', "
                                   "ONAY_TARIHI = '2026-03-02'"));
        const Ayarlar sonra = Ayarlar::oku(db.dm());
        QCOMPARE(sonra.onayTarihiMetni(), QStringLiteral("02.03.2026"));
        QVERIFY(sonra.otomatikYedekZamani(QStringLiteral("1")));
        // What was read before stays what it was.
        QCOMPARE(once.onayTarihiMetni(), QStringLiteral("01.03.2026"));
    }

    // A settings table without its row (restored from a damaged backup):
    // nothing is due and there is no lock date.
    void satirYoksa()
    {
        TestVeritabani db;
        db.sahipSql(QStringLiteral("DELETE FROM AYAR"));
        const Ayarlar a = Ayarlar::oku(db.dm());
        QVERIFY(!a.otomatikYedekZamani(QStringLiteral("0")));
        QVERIFY(!a.otomatikYedekZamani(QStringLiteral("1")));
        QCOMPARE(a.onayTarihiMetni(), QString());
        QCOMPARE(a.yedekYolu, QString());
    }
};

QTEST_MAIN(TstAyarlar)
#include "tst_ayarlar.moc"
