// What one who holds the database owner's key can do to the record history
// on a copy, and how the check with an anchor (the chain's end written down
// outside the database) catches each: none is missed. Also the sealing,
// which never seals anew a row that was in the chain before.
#include "capa.h"
#include "dm.h"
#include "gecmis.h"
#include "testsupport.h"

#include <QTest>

namespace {

// The chain rewritten as the owner could: every sealed row, in its order,
// given positions from 1 on and hashes worked out afresh, and the end moved
// to the last of them.
void zinciriYenidenYaz(TestVeritabani &db)
{
    fb::Database &vt = db.sahip();
    struct Satir
    {
        GecmisSatiri s;
        QString ozet;
    };
    QList<Satir> satirlar;
    {
        fb::Query q(vt);
        q.prepare(QStringLiteral("select GECMIS_NO, ZAMAN, TABLO, ANAHTAR, ISLEM, KULLANICI, "
                                 "KOLTUK, CARI_NO, FIS_NO, DEGISIKLIK from GECMIS where "
                                 "ZINCIR_SIRA is not null order by ZINCIR_SIRA"));
        q.open();
        while (q.next()) {
            GecmisSatiri s;
            s.no = q.value(0).toLongLong();
            s.zaman = q.value(1).toDateTime();
            s.tablo = q.value(2).toString();
            s.anahtar = q.value(3);
            s.islem = q.value(4).toString();
            s.kullanici = q.value(5).toString();
            s.koltuk = q.value(6).toString();
            s.cariNo = q.value(7);
            s.fisNo = q.value(8);
            s.degisiklik = q.value(9).toString();
            satirlar.append({s, QString()});
        }
    }
    db.sahipSql("update GECMIS set ZINCIR_SIRA = -ZINCIR_SIRA where ZINCIR_SIRA is not null");
    QString onceki;
    fb::Query u(vt);
    u.prepare(QStringLiteral("update GECMIS set ZINCIR_SIRA = :SIRA, ONCEKI_OZET = :ONCEKI, "
                             "OZET = :OZET where GECMIS_NO = :NO"));
    for (int i = 0; i < satirlar.size(); ++i) {
        GecmisSatiri &s = satirlar[i].s;
        s.sira = i + 1;
        s.onceki = onceki;
        onceki = GecmisOzeti(s);
        u.setParam(QStringLiteral("SIRA"), s.sira);
        u.setParam(QStringLiteral("ONCEKI"), s.onceki);
        u.setParam(QStringLiteral("OZET"), onceki);
        u.setParam(QStringLiteral("NO"), s.no);
        u.execute();
    }
    db.sahipSql(QStringLiteral("update GECMIS_MUHUR set SON_SIRA = %1, SON_OZET = '%2'")
                    .arg(satirlar.size())
                    .arg(onceki));
}

} // namespace

class TstGecmisCapa : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

    qint64 sira(const QString &select) { return db->deger(select).toLongLong(); }

private slots:
    void init() { db = std::make_unique<TestVeritabani>(); }
    void cleanup() { db.reset(); }

    void saldiri_data()
    {
        QTest::addColumn<QStringList>("komutlar"); // %O: a row before the anchor, %C: the anchor
        QTest::addColumn<bool>("yenidenYaz");
        QTest::addColumn<bool>("capasizBulunur"); // the check shows it without the anchor
        QTest::addColumn<QString>("bulgu");
        QTest::newRow("a middle row edited")
            << QStringList{"update GECMIS set DEGISIKLIK = DEGISIKLIK || 'X' where "
                           "ZINCIR_SIRA = %O"}
            << false << true << "yazıldıktan sonra değiştirilmiş";
        QTest::newRow("a middle row deleted")
            << QStringList{"delete from GECMIS where ZINCIR_SIRA = %O"} << false << true << "kopuk";
        QTest::newRow("the tail cut, the end moved back")
            << QStringList{"delete from GECMIS where ZINCIR_SIRA > %O",
                           "update GECMIS_MUHUR set SON_SIRA = %O, SON_OZET = (select OZET from "
                           "GECMIS where ZINCIR_SIRA = %O)"}
            << false << false << "Çapa tutmuyor";
        QTest::newRow("a row edited, the whole chain rewritten")
            << QStringList{"update GECMIS set DEGISIKLIK = DEGISIKLIK || 'X' where "
                           "ZINCIR_SIRA = %O"}
            << true << false << "Çapa tutmuyor";
        QTest::newRow("a row deleted, the whole chain rewritten")
            << QStringList{"delete from GECMIS where ZINCIR_SIRA = %O"} << true << false
            << "Çapa tutmuyor";
        QTest::newRow("a row edited and taken out of the chain with those after it")
            << QStringList{"update GECMIS set DEGISIKLIK = DEGISIKLIK || 'X' where "
                           "ZINCIR_SIRA = %O",
                           "update GECMIS_MUHUR set SON_SIRA = %O - 1, SON_OZET = (select OZET "
                           "from GECMIS where ZINCIR_SIRA = %O - 1)",
                           "update GECMIS set ZINCIR_SIRA = null where ZINCIR_SIRA >= %O"}
            << false << true << "zincirden çıkarılmış";
        // The stand-in of a row never sealed put back too: the program seals
        // those rows again, the anchor shows it.
        QTest::newRow("taken out of the chain, the stand-in put back")
            << QStringList{"update GECMIS set DEGISIKLIK = DEGISIKLIK || 'X' where "
                           "ZINCIR_SIRA = %O",
                           "update GECMIS_MUHUR set SON_SIRA = %O - 1, SON_OZET = (select OZET "
                           "from GECMIS where ZINCIR_SIRA = %O - 1)",
                           "update GECMIS set ZINCIR_SIRA = null, OZET = '%T', ONCEKI_OZET = "
                           "'%T' where ZINCIR_SIRA >= %O"}
            << false << false << "Çapa tutmuyor";
        QTest::newRow("a collection trigger switched off")
            << QStringList{"ALTER TRIGGER tahsilat_bi0 INACTIVE"} << false << true
            << "TAHSILAT_BI0 tetikleyicisi (TAHSILAT tablosu) devre dışı bırakılmış.";
        QTest::newRow("the description edited")
            << QStringList{"COMMENT ON DATABASE IS 'Kelvasa veritabanı'"} << false << true
            << "Veritabanının açıklaması değiştirilmiş";
    }
    // The shop works, the seat writes its anchor; someone with the owner's
    // key changes the copy; the shop goes on saving; the check with the
    // anchor names what was done.
    void saldiri()
    {
        QFETCH(QStringList, komutlar);
        QFETCH(bool, yenidenYaz);
        QFETCH(bool, capasizBulunur);
        QFETCH(QString, bulgu);
        TDm &dm = db->dm();
        for (const char *ad : {"AHMET", "MEHMET", "AYŞE", "FATMA", "ALİ"})
            QVERIFY(testMusterisiEkle(dm, QString::fromUtf8(ad)) > 0);
        const ZincirSonu son = ZincirinSonu(dm.NVDB);
        QVERIFY(son.sira >= 5);
        const std::optional<ZincirCapasi> capa =
            CapaSatiriniOku(ZincirSonuCapasi(son, QStringLiteral("program sonu")));
        QVERIFY(capa);
        for (const char *ad : {"VELİ", "HASAN"})
            QVERIFY(testMusterisiEkle(dm, QString::fromUtf8(ad)) > 0);
        QVERIFY(VeritabaniniDenetle(dm.NVDB, {*capa}).saglam);

        const qint64 orta = son.sira - 2;
        for (QString k : komutlar) {
            k.replace(QStringLiteral("%O"), QString::number(orta))
                .replace(QStringLiteral("%C"), QString::number(son.sira))
                .replace(QStringLiteral("%T"), kGecmisTaslakOzeti);
            if (k.startsWith(QLatin1String("ALTER")) || k.startsWith(QLatin1String("COMMENT"))) {
                db->sahip().executeImmediate(k);
                db->sahip().commitRetaining();
            } else {
                db->sahipSql(k);
            }
        }
        if (yenidenYaz)
            zinciriYenidenYaz(*db);
        QVERIFY(testMusterisiEkle(dm, QStringLiteral("SONRAKİ")) > 0);

        const ZincirDenetimi d = VeritabaniniDenetle(dm.NVDB, {*capa});
        QVERIFY2(!d.saglam, qPrintable(d.aciklama));
        QVERIFY2(d.bulgular.join(u'\n').contains(bulgu), qPrintable(d.bulgular.join(u'\n')));
        QCOMPARE(VeritabaniniDenetle(dm.NVDB).saglam, !capasizBulunur);
    }

    // Rows taken out of the chain stay out: the program's commits seal what
    // is new after them, and the database's sealing step refuses them when
    // asked directly.
    void cikarilanSatirYenidenMuhurlenmez()
    {
        TDm &dm = db->dm();
        for (const char *ad : {"A", "B", "C"})
            QVERIFY(testMusterisiEkle(dm, QString::fromLatin1(ad)) > 0);
        const qint64 son = ZincirinSonu(dm.NVDB).sira;
        const qint64 no =
            sira(QStringLiteral("select GECMIS_NO from GECMIS where ZINCIR_SIRA = %1").arg(son));
        db->sahipSql(
            QStringLiteral("update GECMIS set ZINCIR_SIRA = null where GECMIS_NO = %1").arg(no));
        db->sahipSql(
            QStringLiteral("update GECMIS_MUHUR set SON_SIRA = %1, SON_OZET = (select OZET "
                           "from GECMIS where ZINCIR_SIRA = %1)")
                .arg(son - 1));
        QCOMPARE(GecmisiMuhurle(dm.NVDB), 0);
        QVERIFY(testMusterisiEkle(dm, QStringLiteral("D")) > 0);
        QVERIFY(
            db->deger(QStringLiteral("select ZINCIR_SIRA from GECMIS where GECMIS_NO = %1").arg(no))
                .isNull());
        const ZincirDenetimi d = ZinciriDenetle(dm.NVDB);
        QCOMPARE(d.cikarilmis, 1);
        QCOMPARE(d.bozukGecmisNo, no);
        QVERIFY(!d.saglam);

        // Handed to the sealing step anyway: refused, nothing written.
        fb::Query q(dm.NVDB);
        q.prepare(QStringLiteral("select ADET from GECMIS_MUHURLE(:SIRA, :ONCEKI, :VERI)"));
        const ZincirSonu simdi = ZincirinSonu(dm.NVDB);
        q.setParam(QStringLiteral("SIRA"), simdi.sira);
        q.setParam(QStringLiteral("ONCEKI"), simdi.ozet);
        q.setParam(
            QStringLiteral("VERI"),
            db->deger(QStringLiteral("select RDB$DB_KEY from GECMIS where GECMIS_NO = %1").arg(no))
                    .toByteArray() +
                QByteArray(64, 'e'));
        QVERIFY_THROWS_EXCEPTION(fb::Error, [&] {
            q.open();
            q.next();
        }());
        dm.NVDB.rollbackRetaining();
        QCOMPARE(ZincirinSonu(dm.NVDB).sira, simdi.sira);
    }

    // A row with the stand-in put back is still known as one taken out when
    // it was written days before the chain's end (a commit waits seconds).
    void gunlerOnceYazilmisSatir()
    {
        TDm &dm = db->dm();
        for (const char *ad : {"A", "B", "C"})
            QVERIFY(testMusterisiEkle(dm, QString::fromLatin1(ad)) > 0);
        const qint64 son = ZincirinSonu(dm.NVDB).sira;
        db->sahipSql(
            QStringLiteral("update GECMIS set ZINCIR_SIRA = null, OZET = '%1', ONCEKI_OZET = "
                           "'%1', ZAMAN = dateadd(-3 day to ZAMAN) where ZINCIR_SIRA = %2")
                .arg(kGecmisTaslakOzeti)
                .arg(son - 1));
        QVERIFY(testMusterisiEkle(dm, QStringLiteral("D")) > 0);
        const ZincirDenetimi d = ZinciriDenetle(dm.NVDB);
        QCOMPARE(d.cikarilmis, 1);
        QVERIFY(!d.saglam);
    }

    // An anchor holds on an untouched chain, also one far behind its end;
    // one of another chain (another database, a restored backup) does not.
    void capalar()
    {
        TDm &dm = db->dm();
        QVERIFY(testMusterisiEkle(dm, QStringLiteral("A")) > 0);
        const ZincirSonu ilk = ZincirinSonu(dm.NVDB);
        for (const char *ad : {"B", "C", "D"})
            QVERIFY(testMusterisiEkle(dm, QString::fromLatin1(ad)) > 0);
        const ZincirSonu son = ZincirinSonu(dm.NVDB);
        QList<ZincirCapasi> c;
        c << *CapaSatiriniOku(ZincirSonuCapasi(ilk, {}))
          << *CapaSatiriniOku(ZincirSonuCapasi(son, {}));
        ZincirDenetimi d = ZinciriDenetle(dm.NVDB, c);
        QVERIFY2(d.saglam, qPrintable(d.aciklama));
        QCOMPARE(d.capa, 2);
        QCOMPARE(d.son.sira, son.sira);
        QCOMPARE(d.son.ozet, son.ozet);
        QVERIFY(d.aciklama.contains(QStringLiteral("2 çapanın hepsi tutuyor")));

        ZincirCapasi baska = c.first();
        baska.ozet = QString(64, u'a');
        baska.kaynak = QStringLiteral("eski.capa:3");
        ZincirCapasi ileride = c.last();
        ileride.sira = son.sira + 10;
        d = ZinciriDenetle(dm.NVDB, {c.last(), baska, ileride});
        QVERIFY(!d.saglam);
        QCOMPARE(d.tutmayanCapa, 2);
        QCOMPARE(d.bulgular.size(), 2);
        QVERIFY2(d.bulgular.first().contains(QStringLiteral("(eski.capa:3)")),
                 qPrintable(d.bulgular.first()));
        QVERIFY2(d.bulgular.last().contains(QStringLiteral("yok")), qPrintable(d.bulgular.last()));
        QCOMPARE(d.bozukGecmisNo, sira(QStringLiteral("select GECMIS_NO from GECMIS where "
                                                      "ZINCIR_SIRA = %1")
                                           .arg(ilk.sira)));
    }

    // The end written out: an anchor line, and the print's words.
    void sonunMetni()
    {
        TDm &dm = db->dm();
        QVERIFY(testMusterisiEkle(dm, QStringLiteral("A")) > 0);
        const ZincirSonu son = ZincirinSonu(dm.NVDB);
        QCOMPARE(son.ozet.size(), 64);
        QCOMPARE(ZincirSonuCapasi(son, QStringLiteral("yedek")),
                 QStringLiteral("%1 %2 yedek").arg(son.sira).arg(son.ozet));
        QCOMPARE(ZincirSonuMetni(son),
                 QStringLiteral("Zincirin sonu: %1 %2").arg(son.sira).arg(son.ozet));
        QCOMPARE(ZincirSonuCapasi(ZincirSonu(), QStringLiteral("yedek")), QString());
    }
};

QTEST_MAIN(TstGecmisCapa)
#include "tst_gecmis_capa.moc"
