// The record history: what the database's triggers write for every change of
// every table, from the program and from outside it; the hash chain the
// program seals and the check that finds a changed, deleted or cut row.
#include "dm.h"
#include "gecmis.h"
#include "semadenetimi.h"
#include "sifre.h"
#include "testsupport.h"

#include <QTest>

namespace {

fb::ConnectParams disaridan(const QString &veritabani)
{
    fb::ConnectParams p;
    p.database = veritabani;
    p.user = QStringLiteral("SYSDBA");
    p.charset = QStringLiteral("UTF8");
    return p;
}

struct Kayit
{
    QString tablo;
    QVariant anahtar;
    QString islem;
    QString kullanici;
    QString koltuk;
    QVariant cariNo;
    QVariant fisNo;
    QList<GecmisAlani> alanlar;
};

QList<Kayit> kayitlar(fb::Database &db, qint64 sonrakiNo)
{
    fb::Query q(db);
    q.prepare(QStringLiteral("select TABLO, ANAHTAR, ISLEM, KULLANICI, KOLTUK, CARI_NO, FIS_NO, "
                             "DEGISIKLIK from GECMIS where GECMIS_NO > :NO order by GECMIS_NO"));
    q.setParam(QStringLiteral("NO"), sonrakiNo);
    q.open();
    QList<Kayit> r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(1), q.value(2).toString().trimmed(),
                  q.value(3).toString(), q.value(4).toString(), q.value(5), q.value(6),
                  GecmisAlanlari(q.value(7).toString())});
    return r;
}

qint64 sonNo(fb::Database &db)
{
    fb::Query q(db);
    q.prepare(QStringLiteral("select coalesce(max(GECMIS_NO), 0) from GECMIS"));
    q.open();
    q.next();
    return q.value(0).toLongLong();
}

QString alan(const Kayit &k, const QString &ad, bool yeni = true)
{
    for (const GecmisAlani &a : k.alanlar)
        if (a.alan == ad)
            return yeni ? a.yeni : a.eski;
    return QStringLiteral("<yok>");
}

} // namespace

class TstGecmis : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

    // The customer 1 with a voucher 1 of one note 1 (1.000,00), as plain SQL.
    void fisKur()
    {
        db->sql("insert into CARI (CARI_NO, CARI_ADI, DURUM, KARA, BORC, ALACAK, BAKIYE) "
                "values (1, 'ALİ VELİ', 2, 'H', 0, 0, 0)");
        db->sql("insert into FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, "
                "KALAN, BIRIM, AISLE) values (1, 1, 'ALİ VELİ', 'F001', '2026-12-01', 1000, 0, "
                "1000, 'TL', 'H')");
        db->sql("insert into SENET (SENET_NO, S_NO, CARI_NO, TUTAR, KAYIT_TARIHI, VADE_TARIHI, "
                "TAKSIT, TAHSIL, FIS_NO, BIRIM) values (1, '1', 1, 1000, '2026-12-01', "
                "'2027-01-01', '(1/1)', 0, 1, 'TL')");
    }

private slots:
    void init() { db = std::make_unique<TestVeritabani>(); }
    void cleanup() { db.reset(); }

    // A new database's history begins with one row saying so.
    void yeniVeritabaniIlkSatirla()
    {
        const QList<Kayit> k = kayitlar(db->dm().NVDB, 0);
        QVERIFY(!k.isEmpty());
        QCOMPARE(k.first().tablo, QStringLiteral("GECMIS"));
        QCOMPARE(k.first().islem, QStringLiteral("B"));
    }

    void herTablodaHerDegisiklik_data()
    {
        QTest::addColumn<QString>("hazirlik");
        QTest::addColumn<QString>("komut");
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("alanAdi");
        QTest::addColumn<QString>("eski");
        QTest::addColumn<QString>("yeni");

        const QString yok;
        QTest::newRow("müşteri ekle") << yok
                                      << "insert into CARI (CARI_NO, CARI_ADI, KARA) values (7, "
                                         "'AYŞE', 'H')"
                                      << "CARI"
                                      << "E"
                                      << "CARI_ADI"
                                      << ""
                                      << "AYŞE";
        QTest::newRow("müşteri değiştir") << "fis"
                                          << "update CARI set TEL1 = '555' where CARI_NO = 1"
                                          << "CARI"
                                          << "D"
                                          << "TEL1"
                                          << ""
                                          << "555";
        QTest::newRow("müşteri sil") << "insert into CARI (CARI_NO, CARI_ADI) values (8, 'ÖZ')"
                                     << "delete from CARI where CARI_NO = 8"
                                     << "CARI"
                                     << "S"
                                     << "CARI_ADI"
                                     << "ÖZ"
                                     << "";
        QTest::newRow("fiş değiştir") << "fis"
                                      << "update FISLER set ACIKLAMA = 'Buzdolabı' where FIS_NO = 1"
                                      << "FISLER"
                                      << "D"
                                      << "ACIKLAMA"
                                      << ""
                                      << "Buzdolabı";
        QTest::newRow("senet vadesi") << "fis"
                                      << "update SENET set VADE_TARIHI = '2027-02-01' where "
                                         "SENET_NO = 1"
                                      << "SENET"
                                      << "D"
                                      << "VADE_TARIHI"
                                      << "2027-01-01"
                                      << "2027-02-01";
        QTest::newRow("tahsilat ekle")
            << "fis"
            << "insert into TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, TARIH, MAKBUZ_NO, FIS_NO, "
               "GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI) values (1, 1, 300, '2026-12-10', "
               "'7', 1, 0, 0, 'H')"
            << "TAHSILAT"
            << "E"
            << "TUTAR"
            << ""
            << "300.00";
        QTest::newRow("kullanıcı") << yok << "update USERS set FIS_NO_EK = 'K' where USER_ID = 1"
                                   << "USERS"
                                   << "D"
                                   << "FIS_NO_EK"
                                   << "F"
                                   << "K";
        QTest::newRow("tarih kilidi") << yok << "update AYAR set ONAY_TARIHI = '2026-11-30'"
                                      << "AYAR"
                                      << "D"
                                      << "ONAY_TARIHI"
                                      << ""
                                      << "2026-11-30";
        QTest::newRow("firma") << yok << "update FIRMA set FIRMA_UNVANI = 'KELVASA TİC.'"
                               << "FIRMA"
                               << "D"
                               << "FIRMA_UNVANI"
                               << ""
                               << "KELVASA TİC.";
        QTest::newRow("firma logosu") << yok << "update FIRMA set LOGO = 'png'"
                                      << "FIRMA"
                                      << "D"
                                      << "LOGO"
                                      << ""
                                      << "*";
        QTest::newRow("para birimi") << yok
                                     << "insert into PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) "
                                        "values (9, 'Dolar', 'USD')"
                                     << "PARABIRIM"
                                     << "E"
                                     << "SIMGESI"
                                     << ""
                                     << "USD";
        QTest::newRow("senet ayarları") << yok << "update SENETAYAR set ALAN2 = 'İSTANBUL'"
                                        << "SENETAYAR"
                                        << "D"
                                        << "ALAN2"
                                        << ""
                                        << "İSTANBUL";
    }

    // Every kind of change on every table, from the program (its user, the
    // embedded engine's seat) and from outside it ("—"), with the changed
    // column's old and new value.
    void herTablodaHerDegisiklik()
    {
        QFETCH(QString, hazirlik);
        QFETCH(QString, komut);
        QFETCH(QString, tablo);
        QFETCH(QString, islem);
        QFETCH(QString, alanAdi);
        QFETCH(QString, eski);
        QFETCH(QString, yeni);
        if (hazirlik == QLatin1String("fis"))
            fisKur();
        else if (!hazirlik.isEmpty())
            db->sql(hazirlik);

        // From the program: its user.
        qint64 once = sonNo(db->dm().NVDB);
        db->sql(komut);
        QList<Kayit> k = kayitlar(db->dm().NVDB, once);
        QVERIFY2(!k.isEmpty(), qPrintable(komut));
        QCOMPARE(k.first().tablo, tablo);
        QCOMPARE(k.first().islem, islem);
        QCOMPARE(k.first().kullanici, QStringLiteral("NERVIO"));
        QCOMPARE(k.first().koltuk, QStringLiteral("yerel"));
        QCOMPARE(alan(k.first(), alanAdi, false), eski);
        QCOMPARE(alan(k.first(), alanAdi, true), yeni);
        // Only the changed columns of a change.
        if (islem == QLatin1String("D"))
            QCOMPARE(k.first().alanlar.size(), 1);
    }

    void disaridanDegisiklik()
    {
        fisKur();
        fb::Database dis;
        dis.attach(disaridan(db->klasor().veritabani()));
        const qint64 once = sonNo(dis);
        dis.executeImmediate(QStringLiteral("update CARI set TEL2 = '212' where CARI_NO = 1"));
        dis.commit();
        dis.startTransaction();
        const QList<Kayit> k = kayitlar(dis, once);
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.first().kullanici, QStringLiteral("—"));
        QCOMPARE(k.first().cariNo.toInt(), 1);
        dis.detach();
    }

    // A password never reaches the history; derived totals and counters that
    // move with every sale and collection are written only beside a change.
    void sifreVeKendiligindenDegisenler()
    {
        fisKur();
        fb::Database &c = db->dm().NVDB;
        qint64 once = sonNo(c);
        SifreyiBelirle(c, 1, QStringLiteral("GIZLI1"));
        c.commitRetaining();
        QList<Kayit> k = kayitlar(c, once);
        QCOMPARE(k.size(), 1);
        QCOMPARE(alan(k.first(), "USER_PASSWORD", false), QStringLiteral("*"));
        QCOMPARE(alan(k.first(), "USER_PASSWORD", true), QStringLiteral("*"));
        QVERIFY(!k.first().alanlar.first().yeni.contains(QStringLiteral("GIZLI")));
        // A password written into the old plain column is never kept there,
        // and leaves no trace in the history.
        once = sonNo(c);
        db->sql("update USERS set USER_PASSWORD = 'GIZLI2' where USER_ID = 1");
        QCOMPARE(db->deger("select USER_PASSWORD from USERS where USER_ID = 1").toString(),
                 kEskiSifreIsareti);
        QCOMPARE(kayitlar(c, once).size(), 0);

        once = sonNo(c);
        db->sql("update USERS set MAKBUZ_NO = MAKBUZ_NO + 1, HAZIR_FIS_NO = HAZIR_FIS_NO + 1");
        QCOMPARE(kayitlar(c, once).size(), 0);

        // A collection: its own row only, with the customer and voucher it
        // belongs to; the note's, voucher's and customer's sums follow it.
        once = sonNo(c);
        db->sql("insert into TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, TARIH, MAKBUZ_NO, FIS_NO, "
                "GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI) values (1, 1, 300, "
                "'2026-12-10', '7', 1, 0, 0, 'H')");
        k = kayitlar(c, once);
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.first().tablo, QStringLiteral("TAHSILAT"));
        QCOMPARE(k.first().cariNo.toInt(), 1);
        QCOMPARE(k.first().fisNo.toInt(), 1);

        // Deleting it is recorded with what it was.
        once = sonNo(c);
        db->sql("delete from TAHSILAT where TAHSILAT_NO = 1");
        k = kayitlar(c, once);
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.first().islem, QStringLiteral("S"));
        QCOMPARE(alan(k.first(), "TUTAR", false), QStringLiteral("300.00"));
        QCOMPARE(alan(k.first(), "MAKBUZ_NO", false), QStringLiteral("7"));
    }

    void sayaclar_data()
    {
        QTest::addColumn<QString>("komut");
        QTest::addColumn<bool>("elle");
        QTest::addColumn<bool>("yazilir");
        QTest::addColumn<QString>("alanAdi");
        QTest::newRow("a sale's step")
            << "HAZIR_FIS_NO = HAZIR_FIS_NO + 1" << false << false << "HAZIR_FIS_NO";
        QTest::newRow("a collection's step")
            << "MAKBUZ_NO = MAKBUZ_NO + 1" << false << false << "MAKBUZ_NO";
        QTest::newRow("set back") << "HAZIR_FIS_NO = HAZIR_FIS_NO - 1" << false << true
                                  << "HAZIR_FIS_NO";
        QTest::newRow("moved on by more")
            << "MAKBUZ_NO = MAKBUZ_NO + 10" << false << true << "MAKBUZ_NO";
        QTest::newRow("emptied") << "MAKBUZ_NO = null" << false << true << "MAKBUZ_NO";
        QTest::newRow("one step set by a person")
            << "HAZIR_FIS_NO = HAZIR_FIS_NO + 1" << true << true << "HAZIR_FIS_NO";
        QTest::newRow("receipt counter set by a person")
            << "MAKBUZ_NO = MAKBUZ_NO + 1" << true << true << "MAKBUZ_NO";
    }
    // A counter moved on by one alone is a sale's or a collection's own step;
    // set by a person, or moved any other way, it is recorded.
    void sayaclar()
    {
        QFETCH(QString, komut);
        QFETCH(bool, elle);
        QFETCH(bool, yazilir);
        QFETCH(QString, alanAdi);
        fb::Database &c = db->dm().NVDB;
        const qint64 once = sonNo(c);
        const QString eski =
            db->deger(QStringLiteral("select %1 from USERS where USER_ID = 1").arg(alanAdi))
                .toString();
        {
            std::optional<ElleDegisiklik> e;
            if (elle)
                e.emplace(c);
            db->sql(QStringLiteral("update USERS set %1 where USER_ID = 1").arg(komut));
        }
        const QList<Kayit> k = kayitlar(c, once);
        QCOMPARE(k.size(), yazilir ? 1 : 0);
        if (yazilir) {
            QCOMPARE(k.first().tablo, QStringLiteral("USERS"));
            QCOMPARE(alan(k.first(), alanAdi, false), eski);
        }
        // A person's change ends with his save: the step after it is the
        // program's own again.
        const qint64 sonra = sonNo(c);
        db->sql("update USERS set HAZIR_FIS_NO = coalesce(HAZIR_FIS_NO, 0) + 1 where USER_ID = 1");
        QCOMPARE(kayitlar(c, sonra).size(), 0);
    }

    // A finding of the program about the database is a row of its own, under
    // the connection's user.
    void bulguYazilir()
    {
        fb::Database &c = db->dm().NVDB;
        const qint64 once = sonNo(c);
        QVERIFY(GecmisBulgusunuYaz(c, QStringLiteral("TAHSILAT_BI0 tetikleyicisi devre dışı.")));
        c.commitRetaining();
        const QList<Kayit> k = kayitlar(c, once);
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.first().tablo, QStringLiteral("MANTIK"));
        QCOMPARE(k.first().islem, QStringLiteral("U"));
        QCOMPARE(k.first().kullanici, QStringLiteral("NERVIO"));
        QCOMPARE(db->deger(QStringLiteral("select DEGISIKLIK from GECMIS where GECMIS_NO = %1")
                               .arg(sonNo(c)))
                     .toString(),
                 QStringLiteral("TAHSILAT_BI0 tetikleyicisi devre dışı."));
        // Gone (dropped by the database's owner, while no seat has it in
        // use): nothing is written.
        db->dm().baglantiyiKapat();
        db->sahipSql(QStringLiteral("DROP PROCEDURE GECMIS_BULGU_YAZ"));
        db->yenidenBaglan();
        QVERIFY(!GecmisBulgusunuYaz(c, QStringLiteral("yok")));
    }

    // The program's commits seal what is new, also rows written from outside.
    void muhurVeDenetim()
    {
        TDm &dm = db->dm();
        fb::Database dis;
        dis.attach(disaridan(db->klasor().veritabani()));
        dis.executeImmediate(
            QStringLiteral("insert into CARI (CARI_NO, CARI_ADI) values (5, 'DIŞ')"));
        dis.commit();
        dis.detach();

        const int no = testMusterisiEkle(dm, QStringLiteral("İÇ"));
        QVERIFY(no > 0);
        QCOMPARE(db->deger("select count(*) from GECMIS where ZINCIR_SIRA is null").toInt(), 0);
        QCOMPARE(db->deger("select count(*) from GECMIS where KULLANICI = '—' and TABLO = 'CARI' "
                           "and OZET is not null")
                     .toInt(),
                 1);
        const ZincirDenetimi d = ZinciriDenetle(dm.NVDB);
        QVERIFY2(d.saglam, qPrintable(d.aciklama));
        QCOMPARE(d.muhursuz, 0);
        QCOMPARE(d.muhurlu, db->deger("select count(*) from GECMIS").toLongLong());
        // Nothing new: nothing to seal.
        QCOMPARE(GecmisiMuhurle(dm.NVDB), 0);
    }

    // While another seat holds the chain's end (its seal not committed yet),
    // a commit goes through with its rows unsealed; the next one seals them,
    // and the chain stays whole.
    void zincirBaskaKoltuktayken()
    {
        TDm &dm = db->dm();
        fb::Database baska;
        baska.attach(disaridan(db->klasor().veritabani()));
        baska.executeImmediate(
            QStringLiteral("update GECMIS_MUHUR set SON_SIRA = SON_SIRA where MUHUR_NO = 1"));
        QVERIFY(testMusterisiEkle(dm, QStringLiteral("BEKLEYEN")) > 0);
        QVERIFY(db->deger("select count(*) from CARI where CARI_ADI = 'BEKLEYEN'").toInt() == 1);
        QVERIFY(db->deger("select count(*) from GECMIS where ZINCIR_SIRA is null").toInt() > 0);
        baska.rollback();
        baska.detach();
        QVERIFY(testMusterisiEkle(dm, QStringLiteral("SONRAKİ")) > 0);
        const ZincirDenetimi d = ZinciriDenetle(dm.NVDB);
        QVERIFY2(d.saglam, qPrintable(d.aciklama));
        QCOMPARE(d.muhursuz, 0);
        QCOMPARE(d.muhurlu, db->deger("select count(*) from GECMIS").toLongLong());
    }

    // A database an earlier upgrade left without the history is named as not
    // upgraded, so that the program does not run on it unrecorded.
    void gecmissizVeritabaniYukseltilmemis()
    {
        // The schema is changed by its owner: no seat may.
        fb::Database &vt = db->sahip();
        QCOMPARE(EksikSemaParcalari(vt), QStringList());
        db->dm().baglantiyiKapat();
        for (const char *tablo : {"CARI", "FISLER", "SENET", "TAHSILAT", "USERS", "AYAR", "FIRMA",
                                  "PARABIRIM", "SENETAYAR"})
            vt.executeImmediate(
                QStringLiteral("DROP TRIGGER %1_AIUD_GECMIS").arg(QLatin1String(tablo)));
        for (const char *ddl : {"DROP PROCEDURE GECMIS_MUHURLE", "DROP PROCEDURE GECMIS_BULGU_YAZ",
                                "DROP PROCEDURE SIFRE_BELIRLE", "DROP PROCEDURE GECMIS_YAZ",
                                "DROP EXCEPTION GECMIS_MUHURLENEMEDI", "DROP TABLE GECMIS",
                                "DROP TABLE GECMIS_MUHUR"})
            vt.executeImmediate(QLatin1String(ddl));
        vt.commitRetaining();
        QCOMPARE(EksikSemaParcalari(vt), (QStringList{"GECMIS", "GECMIS_MUHUR"}));
    }

    // Rows written in bulk from outside are sealed by the next commit of the
    // program, batch after batch, into one unbroken chain.
    void cokSatirTekZincirde()
    {
        TDm &dm = db->dm();
        db->sql("insert into CARI (CARI_NO, CARI_ADI) with recursive r (i) as (select 0 from "
                "rdb$database union all select i + 1 from r where i < 699) select 1000 + i, "
                "'TOPLU ' || i from r");
        QVERIFY(db->deger("select count(*) from GECMIS where ZINCIR_SIRA is null").toInt() >= 700);
        testMusterisiEkle(dm, QStringLiteral("SONRAKİ"));
        const ZincirDenetimi d = ZinciriDenetle(dm.NVDB);
        QVERIFY2(d.saglam, qPrintable(d.aciklama));
        QCOMPARE(d.muhursuz, 0);
        QCOMPARE(d.muhurlu, db->deger("select count(*) from GECMIS").toLongLong());
    }

    // The database's sealing step writes only the rows it is given, in their
    // order, and only onto the chain's end the program read: when another
    // seat sealed since, or a row it is given is gone or sealed since, it
    // writes nothing at all.
    void muhurYalnizVerilenSatirlara()
    {
        TDm &dm = db->dm();
        db->sql("insert into CARI (CARI_NO, CARI_ADI) values (21, 'A')");
        db->sql("insert into CARI (CARI_NO, CARI_ADI) values (22, 'B')");
        const qint64 b = sonNo(dm.NVDB);
        const qint64 a = b - 1;
        const qint64 son = db->deger("select SON_SIRA from GECMIS_MUHUR").toLongLong();
        const QByteArray ozet(64, 'e');
        const auto satir = [&](qint64 no) {
            return db->deger(QStringLiteral("select RDB$DB_KEY from GECMIS where GECMIS_NO = %1")
                                 .arg(no))
                       .toByteArray() +
                   ozet;
        };
        const auto muhurle = [&](qint64 sira, const QByteArray &veri) {
            fb::Query q(dm.NVDB);
            q.prepare(QStringLiteral("select ADET from GECMIS_MUHURLE(:SIRA, '', :VERI)"));
            q.setParam(QStringLiteral("SIRA"), sira);
            q.setParam(QStringLiteral("VERI"), veri);
            q.open();
            return q.next() ? q.value(0).toInt() : -2;
        };
        const auto sirasi = [&](qint64 no) {
            return db->deger(
                QStringLiteral("select ZINCIR_SIRA from GECMIS where GECMIS_NO = %1").arg(no));
        };
        QCOMPARE(satir(b).size(), 72);
        QCOMPARE(muhurle(son, satir(b)), 1);
        QVERIFY(sirasi(a).isNull());
        QCOMPARE(sirasi(b).toLongLong(), son + 1);
        QCOMPARE(db->deger("select SON_SIRA from GECMIS_MUHUR").toLongLong(), son + 1);
        // Read before that seal: the end moved.
        QCOMPARE(muhurle(son, satir(a)), -1);
        QVERIFY(sirasi(a).isNull());
        // One row of the batch sealed meanwhile: the whole batch is undone.
        QVERIFY_THROWS_EXCEPTION(fb::Error, muhurle(son + 1, satir(a) + satir(b)));
        QVERIFY(sirasi(a).isNull());
        QCOMPARE(db->deger("select SON_SIRA from GECMIS_MUHUR").toLongLong(), son + 1);
        QCOMPARE(muhurle(son + 1, satir(a)), 1);
        QCOMPARE(sirasi(a).toLongLong(), son + 2);
        dm.NVDB.rollbackRetaining();
    }

    void bozulmaBulunur_data()
    {
        QTest::addColumn<QString>("bozma");
        QTest::addColumn<bool>("ikinciSatir"); // the row named is the second customer's
        QTest::addColumn<QString>("ifade");
        QTest::newRow("değiştirilmiş satır")
            << "update GECMIS set DEGISIKLIK = replace(DEGISIKLIK, 'BİRİNCİ', 'BAŞKASI') "
               "where GECMIS_NO = %1"
            << false << "değiştirilmiş";
        QTest::newRow("silinmiş satır")
            << "delete from GECMIS where GECMIS_NO = %1" << true << "silinmiş";
        QTest::newRow("silinmiş son satır")
            << "delete from GECMIS where GECMIS_NO = %2" << false << "sonu kesilmiş";
        QTest::newRow("yeniden hesaplanmamış özet")
            << "update GECMIS set KULLANICI = 'VELİ' where GECMIS_NO = %1" << false
            << "değiştirilmiş";
    }

    // A technician's edit or delete breaks the chain where he made it.
    void bozulmaBulunur()
    {
        QFETCH(QString, bozma);
        QFETCH(bool, ikinciSatir);
        QFETCH(QString, ifade);
        TDm &dm = db->dm();
        testMusterisiEkle(dm, QStringLiteral("BİRİNCİ"));
        const qint64 birinci = sonNo(dm.NVDB);
        testMusterisiEkle(dm, QStringLiteral("İKİNCİ"));
        const qint64 ikinci = sonNo(dm.NVDB);
        QVERIFY(ZinciriDenetle(dm.NVDB).saglam);

        // Only the owner's key changes the history: no seat may.
        db->sahipSql(QString(bozma)
                         .replace(QStringLiteral("%1"), QString::number(birinci))
                         .replace(QStringLiteral("%2"), QString::number(ikinci)));
        const ZincirDenetimi d = ZinciriDenetle(dm.NVDB);
        QVERIFY(!d.saglam);
        QVERIFY2(d.aciklama.contains(ifade), qPrintable(d.aciklama));
        if (!ifade.contains(QStringLiteral("sonu")))
            QCOMPARE(d.bozukGecmisNo, ikinciSatir ? ikinci : birinci);
    }

    void ozetIcerigeBagli()
    {
        GecmisSatiri s;
        s.no = 3;
        s.zaman = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
        s.tablo = QStringLiteral("TAHSILAT");
        s.degisiklik = QStringLiteral("TUTAR\x1f\x1f"
                                      "300.00\x1e");
        s.sira = 2;
        s.onceki = QStringLiteral("ab");
        const QString ozet = GecmisOzeti(s);
        QCOMPARE(ozet.size(), 64);
        GecmisSatiri t = s;
        t.degisiklik.replace(QStringLiteral("300"), QStringLiteral("350"));
        QVERIFY(GecmisOzeti(t) != ozet);
        t = s;
        t.onceki = QStringLiteral("ac");
        QVERIFY(GecmisOzeti(t) != ozet);
        QCOMPARE(GecmisOzeti(s), ozet);
        // The hash covers the fields' text in UTF-8, unit separators between
        // them: sealed chains must stay checkable by later builds.
        QCOMPARE(ozet, QStringLiteral(
                           "59895f313e905c5ed5fe1aeae626695d27d2215a5219ed77e61763fe7cce6a09"));
        t = s;
        t.tablo = QStringLiteral("TAHSİLAT");
        t.kullanici = QStringLiteral("AYŞE");
        QCOMPARE(
            GecmisOzeti(t),
            QStringLiteral("eb4b75c7868e53fee3ad894d552bbc2b2a6db87be54ca5610b4c0e0cd80a5442"));
    }

    // Two seats through the server: the seat is the client's address, and
    // both seats' rows end in one unbroken chain.
    void ikiKoltuk()
    {
        const QString sunucu = qEnvironmentVariable("KELVASA_TEST_SERVER");
        if (sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        TestKlasoru k;
        const QString dosya = SunucuKopyasi(k);
        QVERIFY(!dosya.isEmpty());
        TDm a, b;
        a.baglan(sunucu + u':' + dosya);
        b.baglan(sunucu + u':' + dosya);
        // Each seat's user as the login names him: checked by the database.
        QVERIFY(a.girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK")));
        const QString ahmet = testKullanicisiEkle(a, QStringLiteral("AHMET"), QStringLiteral("A1"));
        const QString mehmet =
            testKullanicisiEkle(a, QStringLiteral("MEHMET"), QStringLiteral("M2"));
        QVERIFY(a.girisYap(ahmet, QStringLiteral("A1")));
        QVERIFY(b.girisYap(mehmet, QStringLiteral("M2")));
        for (int i = 0; i < 5; ++i) {
            testMusterisiEkle(a, QStringLiteral("A%1").arg(i));
            testMusterisiEkle(b, QStringLiteral("B%1").arg(i));
        }
        fb::Query q(a.NVDB);
        q.prepare(QStringLiteral("select KULLANICI, KOLTUK, count(*) from GECMIS where TABLO = "
                                 "'CARI' group by 1, 2 order by 1"));
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("AHMET"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(q.value(2).toInt(), 5);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("MEHMET"));
        QCOMPARE(q.value(2).toInt(), 5);
        q.close();
        const ZincirDenetimi d = ZinciriDenetle(a.NVDB);
        QVERIFY2(d.saglam, qPrintable(d.aciklama));
        QCOMPARE(d.muhursuz, 0);
        a.baglantiyiKapat();
        b.baglantiyiKapat();
    }
};

QTEST_MAIN(TstGecmis)
#include "tst_gecmis.moc"
