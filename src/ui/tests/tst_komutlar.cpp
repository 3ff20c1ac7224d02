// The command table: a command opens its registered window with the request
// it was asked with, one without a window opens nothing, and a test's scope
// puts the program's table back whatever it did.
#include "komutlar.h"

#include <QTest>
#include <QWidget>

class TstKomutlar : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Each case leaves the program's table as it found it: empty.
        for (Komut k : {Komut::MusteriKarti, Komut::Ekstre, Komut::GenelDurum, Komut::Tahsilat})
            KomutTablosu::program().sil(k);
    }

    void kayitsizKomutHicbirSeyAcmaz()
    {
        KomutTablosu t;
        QVERIFY(!t.var(Komut::Ekstre));
        QWidget w;
        const QVariant v = t.ac(Komut::Ekstre, {&w, 7, 0});
        QVERIFY(!v.isValid());
    }

    void istekPenceresineUlasirSecimGeriDoner()
    {
        KomutTablosu t;
        QWidget w;
        KomutIstegi gelen;
        t.kaydet(Komut::GenelDurum, [&](const KomutIstegi &i) {
            gelen = i;
            return QVariant(42);
        });
        // A window that gives nothing back: an invalid value.
        int ekstre = 0;
        t.kaydet(Komut::Ekstre, [&](const KomutIstegi &) { ++ekstre; });
        QVERIFY(t.var(Komut::GenelDurum));
        QVERIFY(t.var(Komut::Ekstre));
        QVERIFY(!t.var(Komut::MusteriKarti));

        QCOMPARE(t.ac(Komut::GenelDurum, {&w, 3, 9}), QVariant(42));
        QCOMPARE(gelen.ebeveyn, &w);
        QCOMPARE(gelen.cariNo, 3);
        QCOMPARE(gelen.fisNo, 9);
        QVERIFY(!t.ac(Komut::Ekstre, {&w, 0, 0}).isValid());
        QCOMPARE(ekstre, 1);

        // An empty window is no window.
        t.kaydet(Komut::Ekstre, KomutPenceresi());
        QVERIFY(!t.var(Komut::Ekstre));
        t.kaydet(Komut::GenelDurum, nullptr);
        QVERIFY(!t.var(Komut::GenelDurum));
    }

    // The window may change the table while it is open (a test's scope
    // ending inside it): the running window is not destroyed under it.
    void acikkenTabloDegisebilir()
    {
        KomutTablosu &t = KomutTablosu::program();
        int acildi = 0;
        t.kaydet(Komut::Tahsilat, [&](const KomutIstegi &) {
            t.sil(Komut::Tahsilat);
            ++acildi;
        });
        t.ac(Komut::Tahsilat, {});
        QCOMPARE(acildi, 1);
        QVERIFY(!t.var(Komut::Tahsilat));
    }

    void kapsamBosBaslarKaydederGeriKoyar_data()
    {
        QTest::addColumn<bool>("kopya");
        QTest::newRow("boş") << false;
        QTest::newRow("kopya") << true;
    }
    void kapsamBosBaslarKaydederGeriKoyar()
    {
        QFETCH(bool, kopya);
        KomutTablosu &program = KomutTablosu::program();
        int programinki = 0;
        program.kaydet(Komut::Ekstre, [&](const KomutIstegi &) { ++programinki; });
        {
            KomutKapsami k(kopya ? KomutKapsami::Baslangic::Kopya : KomutKapsami::Baslangic::Bos);
            QCOMPARE(program.var(Komut::Ekstre), kopya);
            QCOMPARE(&k.tablo(), &program);

            k.sahte(Komut::GenelDurum, 17);
            int kart = 0;
            k.kaydet(Komut::MusteriKarti, [&](const KomutIstegi &) { ++kart; });
            QVERIFY(program.var(Komut::GenelDurum));
            QCOMPARE(program.ac(Komut::GenelDurum, {nullptr, 5, 0}), QVariant(17));
            program.ac(Komut::MusteriKarti, {nullptr, 8, 0});
            program.ac(Komut::MusteriKarti, {nullptr, 11, 0});
            QCOMPARE(kart, 2);
            QCOMPARE(k.sayi(Komut::MusteriKarti), 2);
            QCOMPARE(k.sayi(Komut::GenelDurum), 1);
            QCOMPARE(k.sayi(Komut::Tahsilat), 0);
            QCOMPARE(k.son(Komut::MusteriKarti)->cariNo, 11);
            QCOMPARE(k.son(Komut::GenelDurum)->cariNo, 5);
            QVERIFY(!k.son(Komut::Tahsilat));
            QCOMPARE(k.istekler().size(), 3);
            QCOMPARE(k.istekler().first().komut, Komut::GenelDurum);

            // What the scope found stays out of its record.
            program.ac(Komut::Ekstre, {});
            QCOMPARE(programinki, kopya ? 1 : 0);
            QCOMPARE(k.istekler().size(), 3);
        }
        // The program's table as it was: its own window back, the test's gone.
        QVERIFY(program.var(Komut::Ekstre));
        QVERIFY(!program.var(Komut::GenelDurum));
        QVERIFY(!program.var(Komut::MusteriKarti));
        program.ac(Komut::Ekstre, {});
        QCOMPARE(programinki, kopya ? 2 : 1);
    }

    void icIceKapsamlar()
    {
        KomutKapsami dis;
        dis.sahte(Komut::Ekstre, 1);
        {
            KomutKapsami ic(KomutKapsami::Baslangic::Kopya);
            ic.sahte(Komut::Ekstre, 2);
            QCOMPARE(KomutTablosu::program().ac(Komut::Ekstre, {}), QVariant(2));
            QCOMPARE(dis.sayi(Komut::Ekstre), 0);
        }
        QCOMPARE(KomutTablosu::program().ac(Komut::Ekstre, {}), QVariant(1));
        QCOMPARE(dis.sayi(Komut::Ekstre), 1);
    }
};

QTEST_MAIN(TstKomutlar)
#include "tst_komutlar.moc"
