// Two seats on one database through the Firebird server: two data modules,
// each with its own collection window, the same user logged in on both.
// Whatever order the clerks save in, a note is never collected beyond what it
// owes and an offered receipt number is never stored twice.
#include "editors.h"
#include "ikikoltukfixture.h"
#include "mesaj.h"
#include "notlarfixture.h"
#include "tahsilatpenceresi.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

class TstTahsilatIkiKoltuk : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;
    std::unique_ptr<TestVeritabani> db; // writes the rows, then lets go of the file
    std::unique_ptr<TDm> a, b;
    YazilanFis fis;

    // Rows written embedded, then the file handed to the server: a copy that
    // only the server opens.
    // False when something failed (the failure is already recorded).
    bool kur(const QList<SenetSatiri> &senetler)
    {
        kurulum(senetler);
        return a && b && !QTest::currentTestFailed();
    }
    void kurulum(const QList<SenetSatiri> &senetler)
    {
        const QString host = qEnvironmentVariable("KELVASA_TEST_SERVER");
        db = std::make_unique<TestVeritabani>();
        const int cari = testMusterisiEkle(db->dm(), QStringLiteral("AYŞE KOLTUK"));
        fis = fisYaz(*db, cari, senetler);
        db->dm().baglantiyiKapat();
        const QString dosya = SunucuKopyasi(db->klasor());
        QVERIFY(!dosya.isEmpty());

        a = std::make_unique<TDm>();
        b = std::make_unique<TDm>();
        a->baglan(host + u':' + dosya);
        b->baglan(host + u':' + dosya);
        // The same user logged in on both seats.
        for (TDm *dm : {a.get(), b.get()})
            QVERIFY(dm->girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK")));
    }

    // Makes `dm` the program's data module: the windows of that seat read it.
    static void koltuk(TDm &dm) { Dm = &dm; }

    // The collection window of one seat over the note `senet` of the voucher.
    std::unique_ptr<TTahsilForm> pencere(TDm &dm, int senet)
    {
        koltuk(dm);
        fisiSec(dm, fis);
        dm.SenetTB->close();
        dm.SenetTB->open();
        dm.SenetTB->locate(QStringLiteral("SENET_NO"), fis.senetNolari[senet]);
        auto t = std::make_unique<TTahsilForm>();
        t->show();
        return t;
    }

    void kaydet(TDm &dm, TTahsilForm &t)
    {
        koltuk(dm);
        Mesaj::temizle();
        t.KaydetBtn()->click();
    }

    QVariant deger(const QString &select) { return sorguDegeri(*a, select); }
    qint64 kurus(const QString &select) { return qRound64(deger(select).toDouble() * 100.0); }
    QString senet(int i)
    {
        return deger(QStringLiteral("SELECT TAHSIL || '/' || KALAN || '/' || coalesce(DURUM, -1) "
                                    "FROM SENET WHERE SENET_NO = %1")
                         .arg(fis.senetNolari[i]))
            .toString();
    }
    QStringList makbuzlar()
    {
        fb::Query q(a->NVDB);
        q.prepare(QStringLiteral("SELECT MAKBUZ_NO FROM TAHSILAT ORDER BY TAHSILAT_NO"));
        q.open();
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        q.close();
        return r;
    }
    int sayac()
    {
        return deger(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")).toInt();
    }
    // The voucher's and the customer's totals as the notes give them.
    void toplamlarNotlardanGelir()
    {
        QCOMPARE(deger(QStringLiteral("SELECT ODENEN || '/' || KALAN FROM FISLER WHERE FIS_NO = "
                                      "%1")
                           .arg(fis.fisNo))
                     .toString(),
                 deger(QStringLiteral("SELECT SUM(TAHSIL) || '/' || SUM(KALAN) FROM SENET WHERE "
                                      "FIS_NO = %1")
                           .arg(fis.fisNo))
                     .toString());
        QCOMPARE(deger(QStringLiteral("SELECT ALACAK || '/' || BAKIYE FROM CARI WHERE CARI_NO = "
                                      "%1")
                           .arg(fis.cariNo))
                     .toString(),
                 deger(QStringLiteral("SELECT ODENEN || '/' || KALAN FROM FISLER WHERE FIS_NO = "
                                      "%1")
                           .arg(fis.fisNo))
                     .toString());
    }

    const QString degisti = QStringLiteral(
        "Bu senet siz tahsilatı girerken başka bir yerden değiştirildi; tahsilat kaydedilmedi. "
        "Senedin güncel kalan tutarı gösteriliyor, lütfen kontrol edip yeniden kaydediniz..");

private slots:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("KELVASA_TEST_SERVER"))
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        betik.emplace();
    }
    void cleanup()
    {
        Dm = nullptr;
        if (a)
            a->baglantiyiKapat();
        if (b)
            b->baglantiyiKapat();
        a.reset();
        b.reset();
        db.reset();
        betik.reset();
    }

    // Both windows opened on a note of 600.00, both offering the whole of it.
    void sameNoteWholeAmountTwice()
    {
        QVERIFY(kur({{QDate(2025, 3, 1), 60000, 3}}));
        auto ta = pencere(*a, 0);
        auto tb = pencere(*b, 0);
        QCOMPARE(tb->TutarEdit()->kurus(), 60000);

        kaydet(*a, *ta);
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QVERIFY(ta->kaydedildi());

        kaydet(*b, *tb);
        QCOMPARE(Mesaj::metinler(), QStringList{degisti});
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
        QVERIFY(!tb->kaydedildi());
        QVERIFY(tb->isVisible());
        // The window now shows the note as it stands: nothing left.
        QCOMPARE(tb->TutarEdit()->kurus(), 0);
        QStringList etiketler;
        for (auto *l : tb->findChildren<QLabel *>())
            etiketler << l->text();
        QVERIFY2(etiketler.count(QStringLiteral("600,00 TL")) == 2,
                 qPrintable(etiketler.join(u'|')));

        QCOMPARE(senet(0), QStringLiteral("600.00/0.00/0"));
        QCOMPARE(makbuzlar(), QStringList{QStringLiteral("1")});
        QCOMPARE(sayac(), 2);
        toplamlarNotlardanGelir();
        koltuk(*b);
        tb->kapat();
    }

    // One seat takes part of the note; the other, refused once, collects
    // what is left with the next receipt number.
    void sameNotePartThenRest()
    {
        QVERIFY(kur({{QDate(2025, 3, 1), 60000, 3}}));
        auto ta = pencere(*a, 0);
        auto tb = pencere(*b, 0);
        QCOMPARE(ta->MakbuzEdit()->text(), QStringLiteral("1"));
        QCOMPARE(tb->MakbuzEdit()->text(), QStringLiteral("1"));
        ta->TutarEdit()->setText(QStringLiteral("200,00"));
        kaydet(*a, *ta);
        QVERIFY(ta->kaydedildi());

        kaydet(*b, *tb);
        QCOMPARE(Mesaj::metinler(), QStringList{degisti});
        QCOMPARE(tb->TutarEdit()->kurus(), 40000);
        QCOMPARE(tb->MakbuzEdit()->text(), QStringLiteral("2"));
        kaydet(*b, *tb);
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QVERIFY(tb->kaydedildi());

        QCOMPARE(senet(0), QStringLiteral("600.00/0.00/0"));
        QCOMPARE(makbuzlar(), (QStringList{"1", "2"}));
        QCOMPARE(sayac(), 3);
        toplamlarNotlardanGelir();
    }

    // A penalty computed on the old remaining amount is not charged either.
    void penaltyOnStaleRemainingIsRefused()
    {
        QVERIFY(kur({{QDate(2025, 3, 1), 100000, 3}}));
        auto ta = pencere(*a, 0);
        auto tb = pencere(*b, 0);
        tb->DateEdit1()->setText(QStringLiteral("15.04.2025"));
        tb->CheckBox1()->setChecked(true);
        QCOMPARE(tb->TutarEdit()->kurus(), 104500);
        ta->TutarEdit()->setText(QStringLiteral("500,00"));
        kaydet(*a, *ta);
        QVERIFY(ta->kaydedildi());

        kaydet(*b, *tb);
        QCOMPARE(Mesaj::metinler(), QStringList{degisti});
        // 500,00 left: 3 % for 45 days is 22,50.
        QCOMPARE(tb->CezaEdit()->kurus(), 2250);
        QCOMPARE(tb->TutarEdit()->kurus(), 52250);
        kaydet(*b, *tb);
        QVERIFY(tb->kaydedildi());
        QCOMPARE(senet(0), QStringLiteral("1000.00/0.00/0"));
        toplamlarNotlardanGelir();
    }

    // Different notes, one user on two seats, both windows offering receipt 1.
    void receiptNumbers_data()
    {
        QTest::addColumn<QString>("yazilan"); // what the second clerk types; empty: as offered
        QTest::addColumn<QStringList>("saklanan");
        QTest::addColumn<int>("sonra");
        QTest::addColumn<bool>("bildirim");

        QTest::newRow("offered on both") << QString() << QStringList{"1", "2"} << 3 << true;
        QTest::newRow("typed over") << "77" << QStringList{"1", "77"} << 2 << false;
        QTest::newRow("typed the counter as it stands")
            << "2" << QStringList{"1", "2"} << 3 << false;
    }
    void receiptNumbers()
    {
        QFETCH(QString, yazilan);
        QFETCH(QStringList, saklanan);
        QFETCH(int, sonra);
        QFETCH(bool, bildirim);
        QVERIFY(kur({{QDate(2025, 3, 1), 60000, 3}, {QDate(2025, 4, 1), 60000, 3}}));
        auto ta = pencere(*a, 0);
        auto tb = pencere(*b, 1);
        QCOMPARE(ta->MakbuzEdit()->text(), QStringLiteral("1"));
        QCOMPARE(tb->MakbuzEdit()->text(), QStringLiteral("1"));
        if (!yazilan.isEmpty())
            tb->MakbuzEdit()->setText(yazilan);
        kaydet(*a, *ta);
        QVERIFY(ta->kaydedildi());
        kaydet(*b, *tb);
        QVERIFY(tb->kaydedildi());
        QCOMPARE(makbuzlar(), saklanan);
        QCOMPARE(sayac(), sonra);
        if (bildirim) {
            QCOMPARE(Mesaj::metinler(),
                     QStringList{"1 numaralı makbuz bu arada başka bir tahsilata verildi; bu "
                                 "tahsilat 2 numaralı makbuzla kaydedildi.."});
            QCOMPARE(tb->MakbuzEdit()->text(), QStringLiteral("2"));
        } else {
            QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        }
    }

    // Another seat holds the note and does not let go within the lock wait
    // (a program stopped in the middle of a save): the save is refused after
    // the wait, writes nothing, and succeeds when tried again once it is free.
    void noteHeldElsewhereBeyondTheWait()
    {
        QVERIFY(kur({{QDate(2025, 3, 1), 60000, 3}}));
        auto tb = pencere(*b, 0);
        a->NVDB.startTransaction();
        {
            fb::Query q(a->NVDB);
            q.prepare(QStringLiteral("SELECT SENET_NO FROM SENET WHERE SENET_NO = :N WITH LOCK"));
            q.setParam(QStringLiteral("N"), fis.senetNolari[0]);
            q.open();
            QVERIFY(q.next());
            q.close();
        }
        kaydet(*b, *tb);
        QCOMPARE(Mesaj::gosterilenler().size(), 1);
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Hata);
        QVERIFY(!tb->kaydedildi());
        a->NVDB.rollbackRetaining();
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")).toInt(), 0);
        QCOMPARE(sayac(), 1);
        kaydet(*b, *tb);
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QVERIFY(tb->kaydedildi());
        QCOMPARE(senet(0), QStringLiteral("600.00/0.00/0"));
        QCOMPARE(sayac(), 2);
    }
};

QTEST_MAIN(TstTahsilatIkiKoltuk)
#include "tst_tahsilat_iki_koltuk.moc"
