// The Firebird layer: values of every kind the program stores go in and come
// back unchanged, named parameters bind every occurrence, errors carry the
// database's own text, and the errors a clerk can act on are named by the
// codes of the engine's status vector with a short Turkish text; work given
// to the second connection runs there.
#include "fb.h"
#include "testsupport.h"
#include "win1254.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Q_DECLARE_METATYPE(fb::Error::Tur)

class TstFb : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

    QVariant geriOku(const QString &cast, const QVariant &v)
    {
        fb::Query q(db->dm().NVDB);
        q.prepare(QStringLiteral("SELECT CAST(:V AS %1) FROM RDB$DATABASE").arg(cast));
        q.setParam("V", v);
        q.open();
        if (!q.next())
            return QStringLiteral("no row");
        return q.value(0);
    }

private slots:
    void init() { db = std::make_unique<TestVeritabani>(); }
    void cleanup() { db.reset(); }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("cast");
        QTest::addColumn<QVariant>("in");
        QTest::addColumn<QVariant>("out");
        QTest::newRow("money") << "NUMERIC(15,2)" << QVariant(1234.56) << QVariant(1234.56);
        QTest::newRow("money binary noise")
            << "NUMERIC(15,2)" << QVariant(0.1 + 0.2) << QVariant(0.3);
        QTest::newRow("money negative") << "NUMERIC(15,2)" << QVariant(-0.05) << QVariant(-0.05);
        QTest::newRow("money as text") << "NUMERIC(15,2)" << QVariant("12,5") << QVariant(12.5);
        QTest::newRow("big money")
            << "NUMERIC(15,2)" << QVariant(9999999999999.99) << QVariant(9999999999999.99);
        QTest::newRow("integer") << "INTEGER" << QVariant(42) << QVariant(42);
        QTest::newRow("date") << "DATE" << QVariant(QDate(2024, 2, 29))
                              << QVariant(QDate(2024, 2, 29));
        QTest::newRow("date from short text")
            << "DATE" << QVariant("15.03.2008") << QVariant(QDate(2008, 3, 15));
        QTest::newRow("timestamp")
            << "TIMESTAMP" << QVariant(QDateTime(QDate(2026, 12, 13), QTime(14, 30, 5)))
            << QVariant(QDateTime(QDate(2026, 12, 13), QTime(14, 30, 5)));
        QTest::newRow("turkish text")
            << "VARCHAR(40) CHARACTER SET WIN1254" << QVariant("ÇAĞRI ŞİŞLİ ığüşöç İı")
            << QVariant("ÇAĞRI ŞİŞLİ ığüşöç İı");
        QTest::newRow("null") << "VARCHAR(5)" << QVariant() << QVariant();
        QTest::newRow("empty text is text") << "VARCHAR(5)" << QVariant("") << QVariant("");
        // Bytes (a row's key): not decoded as text, trailing blanks and
        // zeros kept.
        const QByteArray bayt("\x00\xff\xc4 \x01\x80 \x00", 8);
        QTest::newRow("octets") << "VARCHAR(8) CHARACTER SET OCTETS" << QVariant(bayt)
                                << QVariant(bayt);
        QTest::newRow("fixed octets")
            << "CHAR(8) CHARACTER SET OCTETS" << QVariant(bayt) << QVariant(bayt);
    }
    void roundTrip()
    {
        QFETCH(QString, cast);
        QFETCH(QVariant, in);
        QFETCH(QVariant, out);
        const QVariant got = geriOku(cast, in);
        QCOMPARE(got.isNull(), out.isNull());
        if (out.typeId() == QMetaType::Double)
            QCOMPARE(qRound64(got.toDouble() * 100), qRound64(out.toDouble() * 100));
        else if (!out.isNull())
            QCOMPARE(got, out);
    }

    void logoBlobRoundTrips()
    {
        QByteArray logo;
        for (int i = 0; i < 100000; ++i)
            logo.append(char(i * 7));
        Dataset *f = db->dm().FirmaTB;
        f->open();
        f->setValue("LOGO", logo);
        f->post();
        f->close();
        f->open();
        QCOMPARE(f->value("LOGO").toByteArray(), logo);
    }

    void nameBindsEveryOccurrence()
    {
        fb::Query q(db->dm().NVDB);
        q.prepare("SELECT CAST(:A AS INTEGER) + CAST(:A AS INTEGER), ':A in text' "
                  "FROM RDB$DATABASE");
        QCOMPARE(q.paramNames(), (QStringList{"A", "A"}));
        q.setParam("a", 21);
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 42);
        QCOMPARE(q.value(1).toString(), QStringLiteral(":A in text"));
    }

    void generatorValues()
    {
        const qint64 a = db->dm().NVDB.generatorNext("GEN_CARI_ID");
        QCOMPARE(db->dm().NVDB.generatorNext("GEN_CARI_ID"), a + 1);
    }

    // The generator's statement is kept for the attachment, but not across a
    // change of the metadata: a generator dropped and made again under the
    // same name gives its own values, not the old one's. A step of its own
    // is a statement of its own.
    void generatorStatementOutlivesItsGenerator()
    {
        // Changing the metadata is the owner's work: on his connection.
        fb::Database &vt = db->sahip();
        db->sahipSql("CREATE SEQUENCE GEN_DENEME");
        QCOMPARE(vt.generatorNext("GEN_DENEME"), 1);
        QCOMPARE(vt.generatorNext("GEN_DENEME", 10), 11);
        db->sahipSql("DROP SEQUENCE GEN_DENEME");
        db->sahipSql("CREATE SEQUENCE GEN_DENEME");
        db->sahipSql("ALTER SEQUENCE GEN_DENEME RESTART WITH 100");
        QCOMPARE(vt.generatorNext("GEN_DENEME"), 101);
        QCOMPARE(vt.generatorNext("GEN_DENEME", 5), 106);
        db->sahipSql("DROP SEQUENCE GEN_DENEME");
        QVERIFY_THROWS_EXCEPTION(fb::Error, vt.generatorNext("GEN_DENEME"));
    }

    // One statement run again and again with other values: its input message
    // is built once and kept while the values fit it. A longer text, a first
    // value after nulls, a shorter text after a longer one all arrive whole,
    // and a text too long for its column still meets the database's error.
    void repeatedExecuteTakesEachRowsValues()
    {
        db->sahipSql("CREATE TABLE DENEME (A VARCHAR(10), B SMALLINT, C NUMERIC(15,2), D CHAR(3))");
        fb::Query ekle(db->sahip());
        ekle.prepare("INSERT INTO DENEME (A, B, C, D) VALUES (:A, :B, :C, :D)");
        const QList<QVariantList> satirlar = {
            {QVariant(), QVariant(), QVariant(), QVariant()},
            {"kısa", 1, 1.5, "X"},
            {"daha uzun", QVariant(), 2.25, QVariant()},
            {"ç", 32000, QVariant(), "ŞĞÜ"},
            {"", -3, "12,5", ""},
        };
        for (const QVariantList &r : satirlar) {
            ekle.setParam("A", r[0]);
            ekle.setParam("B", r[1]);
            ekle.setParam("C", r[2]);
            ekle.setParam("D", r[3]);
            QCOMPARE(ekle.execute(), 1);
        }
        ekle.setParam("A", "on karakterden uzun");
        QVERIFY_THROWS_EXCEPTION(fb::Error, ekle.execute());
        ekle.setParam("A", "sonra kısa");
        QCOMPARE(ekle.execute(), 1);

        fb::Query oku(db->sahip());
        oku.prepare("SELECT A, B, C, D FROM DENEME");
        oku.open();
        QStringList gelen;
        while (oku.next())
            gelen << QStringLiteral("%1|%2|%3|%4")
                         .arg(oku.value(0).isNull() ? "-" : oku.value(0).toString(),
                              oku.value(1).isNull() ? "-" : oku.value(1).toString(),
                              oku.value(2).isNull() ? "-" : oku.value(2).toString(),
                              oku.value(3).isNull() ? "-" : oku.value(3).toString());
        QCOMPARE(gelen, (QStringList{"-|-|-|-", "kısa|1|1.5|X", "daha uzun|-|2.25|-",
                                     "ç|32000|-|ŞĞÜ", "|-3|12.5|", "sonra kısa|-3|12.5|"}));
    }

    void errorsCarryDatabaseText()
    {
        fb::Query q(db->dm().NVDB);
        try {
            q.prepare("SELECT * FROM YOK_BOYLE_TABLO");
            QFAIL("expected an error");
        } catch (const fb::Error &e) {
            // Under the details, below a Turkish headline.
            QVERIFY2(e.motorMetni().contains("YOK_BOYLE_TABLO"), qPrintable(e.motorMetni()));
            QCOMPARE(e.text(), fb::kMotorHatasi);
        }
        q.prepare("INSERT INTO PARABIRIM (BIRIM_ID, SIMGESI) VALUES (1, 'X')");
        try {
            q.execute();
            QFAIL("expected a key violation");
        } catch (const fb::Error &e) {
            QVERIFY2(e.motorMetni().contains("PK_PARABIRIM"), qPrintable(e.motorMetni()));
            QCOMPARE(e.text(), fb::kMotorHatasi);
        }
    }

    // Errors the clerk can act on: a short Turkish text, the engine's own text
    // as the detail. "diger" runs first on a second seat and stays uncommitted.
    void clerkTextsForEngineErrors_data()
    {
        using T = fb::Error::Tur;
        QTest::addColumn<QStringList>("hazirlik");
        QTest::addColumn<QString>("diger");
        QTest::addColumn<QString>("komut");
        QTest::addColumn<fb::Error::Tur>("tur");
        QTest::addColumn<QString>("motor");
        const QString cari = "INSERT INTO CARI (CARI_NO, CARI_ADI) VALUES (1, 'ALİ')";
        const QString fis = "INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR) VALUES (1, 1, 100)";
        const QString senet = "INSERT INTO SENET (SENET_NO, FIS_NO, TUTAR) VALUES (1, 1, 100)";
        const QString tahsilat =
            "INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR) VALUES (1, 1, 10)";
        QTest::newRow("row held by another seat")
            << QStringList{cari} << "UPDATE CARI SET TEL1 = '1' WHERE CARI_NO = 1"
            << "UPDATE CARI SET TEL1 = '2' WHERE CARI_NO = 1" << T::KilitCatismasi
            << "update conflicts with concurrent update";
        QTest::newRow("row held by another seat, met in a trigger")
            << QStringList{cari, fis, senet}
            << "UPDATE SENET SET OZEL_ACIKLAMA = 'X' WHERE SENET_NO = 1" << tahsilat
            << T::KilitCatismasi << "At trigger 'TAHSILAT_BI0'";
        QTest::newRow("customer gone") << QStringList{} << ""
                                       << "INSERT INTO FISLER (FIS_NO, CARI_NO) VALUES (1, 999)"
                                       << T::BagliKayitYok << "FK_FISLER_CARI";
        QTest::newRow("collections still refer to the note")
            << QStringList{cari, fis, senet, tahsilat} << ""
            << "DELETE FROM SENET WHERE SENET_NO = 1" << T::BagliKayitVar << "FK_TAHSILAT_SENET";
        QTest::newRow("text longer than its column")
            << QStringList{cari} << ""
            << "UPDATE CARI SET TEL1 = '" + QString(30, u'5') + "' WHERE CARI_NO = 1"
            << T::YaziSigmiyor << "string right truncation";
        QTest::newRow("character outside the code page")
            << QStringList{cari} << ""
            << QString::fromUtf8(
                   "UPDATE CARI SET CARI_ADI = 'ALİ \xF0\x9F\x98\x80' WHERE CARI_NO = 1")
            << T::KarakterKumesi << "Cannot transliterate";
        QTest::newRow("greek letters") << QStringList{cari} << ""
                                       << "UPDATE CARI SET ACIKLAMA = 'ΑΛΦΑ' WHERE CARI_NO = 1"
                                       << T::KarakterKumesi << "Cannot transliterate";
        QTest::newRow("amount beyond its column")
            << QStringList{cari} << ""
            << "UPDATE CARI SET BORC = 1e20 WHERE CARI_NO = 1" << T::SayiSigmiyor
            << "numeric value is out of range";
    }
    void clerkTextsForEngineErrors()
    {
        QFETCH(QStringList, hazirlik);
        QFETCH(QString, diger);
        QFETCH(QString, komut);
        QFETCH(fb::Error::Tur, tur);
        QFETCH(QString, motor);
        for (const QString &sql : hazirlik)
            db->sql(sql);
        fb::Database other;
        if (!diger.isEmpty()) {
            other.attach(koltukParametreleri(db->klasor().veritabani()));
            fb::Query q(other);
            q.prepare(diger);
            q.execute();
        }
        try {
            db->sql(komut);
            QFAIL("the statement should have failed");
        } catch (const fb::Error &e) {
            QCOMPARE(e.tur(), tur);
            QCOMPARE(e.text(), fb::Error::turMetni(tur));
            QVERIFY(e.text().endsWith(".."));
            QVERIFY2(Win1254Sigar(e.text()), qPrintable(e.text()));
            QVERIFY2(e.detay().contains(motor), qPrintable(e.detay()));
            QCOMPARE(e.motorMetni(), e.detay());
            QCOMPARE(e.isLockConflict(), tur == fb::Error::Tur::KilitCatismasi);
        }
        if (other.isAttached())
            other.rollback();
    }

    // An exception the database's own logic raises is told in its own
    // (Turkish) words, a fixed one and one made at the moment alike; the
    // engine's whole text, with the trigger, goes under the details.
    void databaseLogicExceptionIsItsOwnHeadline()
    {
        db->sahipSql("CREATE EXCEPTION KLV_DENEME 'Deneme hatası: ş ğ ı'");
        db->sahipSql("CREATE TABLE KLV_T (A INTEGER)");
        db->sahipSql("CREATE TRIGGER KLV_T_BI FOR KLV_T ACTIVE BEFORE INSERT AS BEGIN "
                     "IF (NEW.A = 1) THEN EXCEPTION KLV_DENEME; "
                     "EXCEPTION KLV_DENEME 'Şu an: ' || NEW.A; END");
        for (const auto &[a, metin] : {std::pair{1, QStringLiteral("Deneme hatası: ş ğ ı")},
                                       std::pair{7, QStringLiteral("Şu an: 7")}}) {
            try {
                db->sahipSql(QStringLiteral("INSERT INTO KLV_T VALUES (%1)").arg(a));
                QFAIL("expected the exception");
            } catch (const fb::Error &e) {
                QCOMPARE(e.tur(), fb::Error::Tur::Diger);
                QCOMPARE(e.text(), metin);
                QVERIFY2(e.detay().contains("KLV_T_BI") && e.detay().contains(metin),
                         qPrintable(e.detay()));
            }
        }
    }

    // Any other error of the engine: a Turkish headline, the engine's own
    // text under the details (never an English headline).
    void otherErrorsKeepTheEngineTextUnderTheDetails()
    {
        try {
            db->sql("SELECT * FROM YOK_BOYLE_TABLO");
            QFAIL("expected an error");
        } catch (const fb::Error &e) {
            QCOMPARE(e.tur(), fb::Error::Tur::Diger);
            QCOMPARE(e.text(), fb::kMotorHatasi);
            QVERIFY(e.detay().contains("YOK_BOYLE_TABLO"));
            QCOMPARE(e.motorMetni(), e.detay());
            QVERIFY(!e.kodlar().isEmpty());
        }
        // An error of the program itself is its own text.
        const fb::Error kendi("Sorgu hazırlanmamış");
        QCOMPARE(kendi.tur(), fb::Error::Tur::Diger);
        QCOMPARE(kendi.text(), QStringLiteral("Sorgu hazırlanmamış"));
        QCOMPARE(kendi.motorMetni(), QStringLiteral("Sorgu hazırlanmamış"));
    }

    // Why a database could not be opened, from the engine's codes.
    void attachFailuresNameTheirCause_data()
    {
        using T = fb::Error::Tur;
        QTest::addColumn<QString>("durum");
        QTest::addColumn<fb::Error::Tur>("tur");
        QTest::newRow("no file") << "yok" << T::DosyaYok;
        QTest::newRow("not a database") << "metin" << T::VeritabaniDegil;
        QTest::newRow("held by another program") << "kilitli" << T::DosyaKullanimda;
        QTest::newRow("no server at the address") << "sunucu yok" << T::SunucuyaUlasilamiyor;
        QTest::newRow("password refused by the server") << "yanlis sifre" << T::YanlisSifre;
    }
    void attachFailuresNameTheirCause()
    {
        QFETCH(QString, durum);
        QFETCH(fb::Error::Tur, tur);
        const QString yol = db->klasor().yol() + "NVData/Deneme.Fdb";
        QString hedef = yol;
        QString sifre = "x";
        int kilit = -1;
        if (durum == "metin") {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("bu bir veritabanı değil\n").repeated(400));
        } else if (durum == "kilitli") {
            QVERIFY(QFile::copy(db->klasor().veritabani(), yol));
            // Held the way another engine instance holds its database.
            kilit = ::open(QFile::encodeName(yol).constData(), O_RDWR);
            QVERIFY(kilit >= 0);
            QCOMPARE(::flock(kilit, LOCK_EX | LOCK_NB), 0);
        } else if (durum == "sunucu yok") {
            hedef = "127.0.0.1/3999:" + yol; // nothing listens on this port
        } else if (durum == "yanlis sifre") {
            const QString host = qEnvironmentVariable("KELVASA_TEST_SERVER");
            if (host.isEmpty())
                QSKIP("no Firebird server on loopback (scripts/test starts one)");
            hedef = host + ":" + yol;
            sifre = "yanlis-sifre";
        }
        fb::Database d;
        try {
            d.attach({hedef, "SYSDBA", sifre, "UTF8", 5, 0, 0, {}});
            QFAIL("the attach should have failed");
        } catch (const fb::Error &e) {
            if (kilit >= 0)
                ::close(kilit);
            QVERIFY2(e.tur() == tur, qPrintable(e.motorMetni()));
            QCOMPARE(e.text(), fb::Error::turMetni(tur));
            QVERIFY(!e.detay().isEmpty());
        }
    }

    // The code page table agrees with the engine's, byte for byte.
    // Work of many selects runs on the second connection's thread, in turn
    // with the single selects; what it throws reaches its callback as text,
    // and the worker goes on with the next.
    void arkadaCalistirIkinciBaglantida()
    {
        fb::Database &nvdb = db->dm().NVDB;
        QVariant anaBaglanti;
        {
            fb::Query q(nvdb);
            q.prepare(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
            q.open();
            QVERIFY(q.next());
            anaBaglanti = q.value(0);
        }
        std::mutex kilit;
        QList<QVariant> baglantilar;
        QStringList hatalar;
        std::thread::id isParcacigi;
        std::atomic<int> biten{0};
        auto bitti = [&](const QString &hata) {
            {
                std::lock_guard<std::mutex> k(kilit);
                hatalar << hata;
            }
            ++biten;
        };
        nvdb.arkadaCalistir(
            [&](fb::Database &ikinci) {
                isParcacigi = std::this_thread::get_id();
                for (int i = 0; i < 2; ++i) {
                    fb::Query q(ikinci);
                    q.prepare(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
                    q.open();
                    if (q.next()) {
                        std::lock_guard<std::mutex> k(kilit);
                        baglantilar << q.value(0);
                    }
                }
            },
            bitti);
        nvdb.arkadaCalistir(
            [](fb::Database &ikinci) {
                fb::Query q(ikinci);
                q.prepare(QStringLiteral("SELECT * FROM YOK_BOYLE_TABLO"));
            },
            bitti);
        QVector<QVariant> satir;
        nvdb.arkadaSor(QStringLiteral("SELECT 7 FROM RDB$DATABASE"), {},
                       [&](const QVector<QVariant> &s, const QString &hata) {
                           {
                               std::lock_guard<std::mutex> k(kilit);
                               satir = s;
                               hatalar << hata;
                           }
                           ++biten;
                       });
        QDeadlineTimer son(20000);
        while (biten < 3 && !son.hasExpired())
            QThread::msleep(5);
        QCOMPARE(biten.load(), 3);
        std::lock_guard<std::mutex> k(kilit);
        QVERIFY(isParcacigi != std::this_thread::get_id());
        QCOMPARE(baglantilar.size(), 2);
        QCOMPARE(baglantilar.at(0), baglantilar.at(1));
        QVERIFY(baglantilar.at(0) != anaBaglanti);
        QCOMPARE(hatalar.size(), 3);
        QCOMPARE(hatalar.at(0), QString());
        // The failed job's own error, as the clerk reads it.
        QCOMPARE(hatalar.at(1), fb::kMotorHatasi);
        QCOMPARE(hatalar.at(2), QString());
        QCOMPARE(satir.value(0).toInt(), 7);
    }

    void codePageAgreesWithTheEngine()
    {
        fb::Query q(db->dm().NVDB);
        for (int b = 0x21; b < 0x100; ++b) {
            const QString beklenen = Win1254Coz(QByteArray(1, char(b)));
            if (!Win1254Sigar(beklenen))
                continue; // unassigned: the engine has its own way with them
            q.prepare(QStringLiteral("SELECT _WIN1254 x'%1' FROM RDB$DATABASE")
                          .arg(b, 2, 16, QChar(u'0')));
            q.open();
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), beklenen);
            q.close();
        }
    }
};

QTEST_GUILESS_MAIN(TstFb)
#include "tst_fb.moc"
