// A seat far from its server: the program through a proxy of our own
// (tests/gecikmelivekil) in front of the suite's private server.
// - The round trips of a customer save, a 12-note sale, a collection, the
//   login and the main window's first customer rows are counted, far from the
//   server (its call commits, a second seals) and near it (sealed in the same
//   transaction, one write to disk): a count, the same on every machine, that
//   fails when a change adds round trips. The login is counted from the
//   clerk's click, its statements prepared while the window waited.
// - A connection lost in the middle of a save, before the server saw it or
//   after it did the work and before its answer came, leaves the books whole:
//   the sale or the collection is there entirely or not at all, every total
//   agrees and the history's chain is sound; the program then connects again
//   with the same login, without a restart, and the same save goes through.
#include "anapencere.h"
#include "fislistesi.h"
#include "fisyazimi.h"
#include "form.h"
#include "gecikmelivekil.h"
#include "gecmis.h"
#include "girispenceresi.h"
#include "grid.h"
#include "mesaj.h"
#include "numaralama.h"
#include "para.h"
#include "sifre.h"
#include "tahsilat.h"
#include "testsupport.h"
#include "yenidenbaglanti.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>
#include <optional>

namespace {

FisKaydi satis(const QVariant &cariNo, int senetSayisi)
{
    FisKaydi k;
    k.cariNo = cariNo;
    k.cariAdi = QStringLiteral("UZAKTAKİ MÜŞTERİ");
    k.tarih = QDate::currentDate();
    k.birim = QStringLiteral("TL");
    k.baslamaTarihi = k.tarih.addDays(30);
    k.adet = senetSayisi;
    for (int i = 1; i <= senetSayisi; ++i) {
        PlanSatiri s;
        s.senetNo = QString::number(i);
        s.vade = k.baslamaTarihi.addMonths(i - 1);
        s.tutar = s.kalan = 25000;
        s.taksit = QStringLiteral("(%1/%2)").arg(i).arg(senetSayisi);
        s.birim = QStringLiteral("TL");
        k.satirlar << s;
        k.toplam += s.tutar;
    }
    return k;
}

// The first value of |select| on |db|.
QVariant deger(fb::Database &db, const QString &select)
{
    fb::Query q(db);
    q.prepare(select);
    q.open();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    return v;
}

} // namespace

class TstUzak : public QObject
{
    Q_OBJECT

    QString sunucu;
    std::optional<MesajBetigi> betik;
    std::unique_ptr<TestKlasoru> klasor;
    std::unique_ptr<GecikmeliVekil> vekil;
    std::unique_ptr<TDm> dm;
    QString dosya;
    QVariant cariNo;
    double esik = 0;

    QString uzaktan() const { return QString::fromStdString(vekil->adres()) + u':' + dosya; }

    // A direct look at the books, not through the proxy.
    QVariant dogrudan(const QString &select)
    {
        fb::Database db;
        db.attach(koltukParametreleri(sunucu + u':' + dosya));
        const QVariant v = deger(db, select);
        db.detach();
        return v;
    }

    // The seat through the proxy, logged in, its customer list open on the customer.
    void baglan()
    {
        dm = std::make_unique<TDm>();
        dm->baglan(uzaktan());
        QVERIFY(dm->girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK")));
        dm->Oturum.BaglantiModu = QStringLiteral("CLIENT");
        Dm = dm.get();
        dm->CariTB->open();
        QVERIFY(dm->CariTB->locate(QStringLiteral("CARI_NO"), cariNo));
        FisListesiniAc(*dm);
    }

    TahsilatKaydi tahsilat()
    {
        TahsilatKaydi t;
        fb::Query q(dm->NVDB);
        q.prepare(QStringLiteral("SELECT FIRST 1 SENET_NO, FIS_NO, TUTAR, TAHSIL, KALAN FROM SENET "
                                 "WHERE KALAN >= 10 ORDER BY SENET_NO"));
        q.open();
        if (q.next()) {
            t.senetNo = q.value(0);
            t.fisNo = q.value(1);
            t.gosterilen = {kurusFromDouble(q.value(2).toDouble()),
                            kurusFromDouble(q.value(3).toDouble()),
                            kurusFromDouble(q.value(4).toDouble())};
        }
        q.close();
        t.tarih = QDate::currentDate();
        t.tutarKurus = 1000;
        t.onerilenMakbuz = t.girilenMakbuz = CurrentReceiptNumber(*dm, QStringLiteral("1"));
        return t;
    }

    // Every total agrees with the rows under it, every voucher has its notes
    // (all of them or none: none means no voucher), the voucher counter
    // passed every voucher once, and the history's chain is sound.
    void defterlerTutar(int senetSayisi)
    {
        QCOMPARE(dogrudan(QStringLiteral(
                              "SELECT COUNT(*) FROM FISLER F WHERE (SELECT COUNT(*) FROM SENET S "
                              "WHERE S.FIS_NO = F.FIS_NO) <> %1")
                              .arg(senetSayisi))
                     .toInt(),
                 0);
        QCOMPARE(dogrudan(QStringLiteral(
                              "SELECT COUNT(*) FROM FISLER F WHERE F.KALAN <> (SELECT SUM(KALAN) "
                              "FROM SENET S WHERE S.FIS_NO = F.FIS_NO) OR F.ODENEN <> (SELECT "
                              "SUM(TAHSIL) FROM SENET S WHERE S.FIS_NO = F.FIS_NO)"))
                     .toInt(),
                 0);
        QCOMPARE(
            dogrudan(QStringLiteral("SELECT COUNT(*) FROM SENET S WHERE S.TAHSIL <> (SELECT "
                                    "COALESCE(SUM(T.TUTAR - T.GECIKME), 0) FROM TAHSILAT T WHERE "
                                    "T.SENET_NO = S.SENET_NO)"))
                .toInt(),
            0);
        QCOMPARE(dogrudan(QStringLiteral("SELECT C.BAKIYE - (SELECT COALESCE(SUM(KALAN), 0) FROM "
                                         "FISLER F WHERE F.CARI_NO = C.CARI_NO) FROM CARI C "
                                         "WHERE C.CARI_NO = %1")
                              .arg(cariNo.toInt()))
                     .toDouble(),
                 0.0);
        QCOMPARE(
            dogrudan(QStringLiteral("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID = 1")).toInt(),
            dogrudan(QStringLiteral("SELECT COUNT(*) FROM FISLER")).toInt() + 1);
        QCOMPARE(dogrudan(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")).toInt(),
                 dogrudan(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")).toInt() + 1);
        fb::Database db;
        db.attach(koltukParametreleri(sunucu + u':' + dosya));
        GecmisiMuhurle(db);
        const ZincirDenetimi d = ZinciriDenetle(db);
        db.detach();
        QVERIFY2(d.saglam, qPrintable(d.aciklama));
    }

private slots:
    void initTestCase()
    {
        sunucu = qEnvironmentVariable("KELVASA_TEST_SERVER");
        esik = TDm::uzakEsigiMs();
        // As the program's start sets it.
        HataKarsilayici() = BaglantiKoptuysaYenile;
    }
    void init()
    {
        if (sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        betik.emplace();
        klasor = std::make_unique<TestKlasoru>();
        dosya = SunucuKopyasi(*klasor);
        QVERIFY(!dosya.isEmpty());
        vekil = std::make_unique<GecikmeliVekil>(sunucu.section(u'/', 0, 0).toStdString(),
                                                 sunucu.section(u'/', 1).toInt());
        QVERIFY(vekil->calisiyor());
        {
            TDm kurulum;
            kurulum.baglan(sunucu + u':' + dosya);
            cariNo = testMusterisiEkle(kurulum, QStringLiteral("UZAKTAKİ MÜŞTERİ"));
            for (int i = 0; i < 80; ++i)
                testMusterisiEkle(kurulum, QStringLiteral("MÜŞTERİ %1").arg(i));
            kurulum.NVDB.executeImmediate(
                QStringLiteral("UPDATE USERS SET MAKBUZ_NO = 1 WHERE USER_ID = 1"));
            kurulum.NVDB.commitRetaining();
            kurulum.baglantiyiKapat();
        }
    }
    void cleanup()
    {
        Dm = nullptr;
        if (dm)
            dm->baglantiyiKapat();
        dm.reset();
        vekil.reset();
        klasor.reset();
        betik.reset();
        TDm::uzakEsigiMs() = esik;
    }

    void turlar_data()
    {
        QTest::addColumn<QString>("is");
        QTest::addColumn<bool>("uzak");
        QTest::addColumn<int>("enFazla");
        // Far: the call, the seal. Near: the call, the seal, the commit.
        QTest::newRow("customer save, far") << "musteri" << true << 2;
        QTest::newRow("customer save, near") << "musteri" << false << 3;
        // The history rows of a sale come in two blocks of the call's answer.
        QTest::newRow("sale of 12 notes, far") << "satis" << true << 3;
        QTest::newRow("sale of 12 notes, near") << "satis" << false << 4;
        QTest::newRow("collection, far") << "tahsilat" << true << 2;
        QTest::newRow("collection, near") << "tahsilat" << false << 3;
        // From the clerk's click: the user's salt, the database's check of the
        // password's hash (which names him on the connection), its commit.
        QTest::newRow("login") << "giris" << true << 3;
        // The settings, the customers, their vouchers, whether more than one
        // currency is kept and the first block's figures per currency:
        // prepared while the login waited.
        QTest::newRow("first customer rows") << "ana" << true << 5;
    }
    void turlar()
    {
        QFETCH(QString, is);
        QFETCH(bool, uzak);
        QFETCH(int, enFazla);
        TDm::uzakEsigiMs() = uzak ? 0 : 1e9;
        baglan();
        QCOMPARE(dm->seatUzakta(), uzak);
        // Each save once before: its statements are prepared, as on a seat
        // that has saved once since it connected.
        const auto sayVeYaz = [&](const std::function<void()> &f) {
            f();
            vekil->sifirla();
            f();
            return vekil->eskiBaglantilarinTurlari();
        };
        long tur = -1;
        if (is == QLatin1String("musteri")) {
            int i = 0;
            tur = sayVeYaz([&] {
                Dataset *c = dm->CariTB;
                c->append();
                c->setValue(QStringLiteral("CARI_ADI"), QStringLiteral("YENİ %1").arg(++i));
                c->setValue(QStringLiteral("TEL1"), QStringLiteral("0212 444 55 66"));
                c->setValue(QStringLiteral("DURUM"), 2);
                c->setValue(QStringLiteral("KARA"), QStringLiteral("H"));
                vekil->sifirla();
                c->post();
            });
            QCOMPARE(dogrudan(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE CARI_ADI LIKE "
                                             "'YENİ %'"))
                         .toInt(),
                     2);
        } else if (is == QLatin1String("satis")) {
            tur = sayVeYaz(
                [&] { QVERIFY(FisiYaz(*dm, QStringLiteral("1"), satis(cariNo, 12)).yazildi); });
            defterlerTutar(12);
        } else if (is == QLatin1String("tahsilat")) {
            QVERIFY(FisiYaz(*dm, QStringLiteral("1"), satis(cariNo, 12)).yazildi);
            tur = sayVeYaz([&] {
                const TahsilatKaydi t = tahsilat();
                vekil->sifirla();
                QCOMPARE(int(TahsilatiYaz(*dm, QStringLiteral("1"), t).sonuc),
                         int(TahsilatSonucu::Yazildi));
            });
            defterlerTutar(12);
        } else if (is == QLatin1String("giris")) {
            // A new seat's login, as the program's after its start.
            dm->baglantiyiKapat();
            dm = std::make_unique<TDm>();
            dm->baglan(uzaktan());
            Dm = dm.get();
            // Its statements prepared while the window waited, as the program does.
            GirisSorgulariniHazirla(dm->NVDB);
            TUserForm f;
            f.show();
            f.sifre()->setText(QStringLiteral("PAVLIK"));
            vekil->sifirla();
            QTest::mouseClick(f.tamamBtn(), Qt::LeftButton);
            QCOMPARE(f.result(), int(QDialog::Accepted));
            tur = vekil->eskiBaglantilarinTurlari();
        } else if (is == QLatin1String("ana")) {
            dm->CariTB->close();
            dm->FisTB->close();
            AnaPencereSorgulariniHazirla(*dm);
            vekil->sifirla();
            TAnaForm ana(*dm);
            ana.resize(1280, 800);
            ana.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ana));
            QVERIFY(ana.MusteriGrid->view()->model()->rowCount() > 0);
            // The footer's sums come on a second connection, in the background.
            tur = vekil->eskiBaglantilarinTurlari();
            ana.hide();
        }
        qInfo("%s: %ld round trips", qPrintable(is), tur);
        QVERIFY2(tur <= enFazla, qPrintable(QStringLiteral("%1 round trips").arg(tur)));
        QVERIFY(tur > 0);
    }

    // The connection goes in the middle of a sale or a collection: before the
    // server sees the request, or after it has done it and before its answer
    // comes. The books stay whole, the clerk gets the lost connection's
    // error, and the seat connects again and saves.
    void kopanBaglanti_data()
    {
        QTest::addColumn<QString>("is");
        QTest::addColumn<bool>("uzak");
        QTest::addColumn<int>("istek"); // the request of the save at which it goes
        QTest::addColumn<bool>("sunucuGordu");
        for (const bool uzak : {true, false})
            for (const char *is : {"satis", "tahsilat"}) {
                const QString ad =
                    QStringLiteral("%1, %2").arg(QLatin1String(is), uzak ? "far" : "near");
                QTest::newRow(qPrintable(ad + ", the call, unseen")) << is << uzak << 1 << false;
                QTest::newRow(qPrintable(ad + ", the call, done")) << is << uzak << 1 << true;
                // Far: the seal after the committed call; near: the seal, then the commit.
                QTest::newRow(qPrintable(ad + ", after the call, done")) << is << uzak << 2 << true;
                if (!uzak)
                    QTest::newRow(qPrintable(ad + ", the commit, done")) << is << uzak << 3 << true;
            }
    }
    void kopanBaglanti()
    {
        QFETCH(QString, is);
        QFETCH(bool, uzak);
        QFETCH(int, istek);
        QFETCH(bool, sunucuGordu);
        TDm::uzakEsigiMs() = uzak ? 0 : 1e9;
        baglan();
        const bool satisMi = is == QLatin1String("satis");
        // A sale to collect on, and each save once, so that nothing is prepared during the cut.
        QVERIFY(FisiYaz(*dm, QStringLiteral("1"), satis(cariNo, 12)).yazildi);
        QCOMPARE(int(TahsilatiYaz(*dm, QStringLiteral("1"), tahsilat()).sonuc),
                 int(TahsilatSonucu::Yazildi));
        const TahsilatKaydi t = tahsilat();
        vekil->kes(istek, sunucuGordu ? GecikmeliVekil::Kesme::YanittanOnce
                                      : GecikmeliVekil::Kesme::IstektenOnce);
        QString hata;
        std::optional<fb::Error> kopma;
        bool koptu = false;
        try {
            if (satisMi)
                FisiYaz(*dm, QStringLiteral("1"), satis(cariNo, 12));
            else
                TahsilatiYaz(*dm, QStringLiteral("1"), t);
        } catch (const fb::Error &e) {
            hata = e.text();
            kopma = e;
            koptu = e.tur() == fb::Error::Tur::BaglantiKoptu ||
                    e.tur() == fb::Error::Tur::SunucuyaUlasilamiyor;
        }
        // A cut after the far call (its seal) leaves the save done: nothing to report.
        const bool kaydedildi = uzak && istek == 2;
        if (!kaydedildi) {
            QVERIFY(vekil->kesildi());
            QVERIFY2(koptu, qPrintable(hata));
        }
        // The server has let the dead connection's rows go.
        QTRY_VERIFY_WITH_TIMEOUT(
            dogrudan(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE "
                                    "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$USER = "
                                    "'KELVASA' AND MON$REMOTE_PROTOCOL IS NOT NULL"))
                    .toInt() == 0,
            10000);
        const int fisler = dogrudan(QStringLiteral("SELECT COUNT(*) FROM FISLER")).toInt();
        const int tahsilatlar = dogrudan(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")).toInt();
        QVERIFY(satisMi ? (fisler == 1 || fisler == 2) : (tahsilatlar == 1 || tahsilatlar == 2));
        defterlerTutar(12);

        // The program answers the lost connection itself: the clerk is asked,
        // the same login connects again, the lists are read again.
        if (koptu) {
            Mesaj::temizle();
            Mesaj::cevapla(Mesaj::Cevap::Evet);
            KomutCalistir(nullptr, [&] { throw *kopma; });
            QCOMPARE(Mesaj::metinler(),
                     QStringList({BaglantiKoptuSorusu(), BaglantiYenilendiMetni()}));
        } else {
            dm->yenidenBaglan();
        }
        QVERIFY(dm->NVDB.isAttached());
        QVERIFY(dm->CariTB->isOpen());
        QCOMPARE(dm->CariTB->value(QStringLiteral("CARI_NO")), cariNo);
        QCOMPARE(dogrudan(QStringLiteral("SELECT COUNT(*) FROM GECMIS WHERE KULLANICI = "
                                         "'NERVIO'"))
                         .toInt() > 0,
                 true);
        // The same save again, by the same login, on the new connection.
        if (satisMi) {
            QVERIFY(FisiYaz(*dm, QStringLiteral("1"), satis(cariNo, 12)).yazildi);
            QCOMPARE(dogrudan(QStringLiteral("SELECT COUNT(*) FROM FISLER")).toInt(), fisler + 1);
        } else {
            QCOMPARE(int(TahsilatiYaz(*dm, QStringLiteral("1"), tahsilat()).sonuc),
                     int(TahsilatSonucu::Yazildi));
            QCOMPARE(dogrudan(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")).toInt(),
                     tahsilatlar + 1);
        }
        QCOMPARE(dogrudan(QStringLiteral("SELECT FIRST 1 KULLANICI FROM GECMIS ORDER BY "
                                         "GECMIS_NO DESC"))
                     .toString(),
                 QStringLiteral("NERVIO"));
        defterlerTutar(12);
    }
};

QTEST_MAIN(TstUzak)
#include "tst_uzak.moc"
