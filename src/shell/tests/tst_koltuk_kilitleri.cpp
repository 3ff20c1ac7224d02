// Seats that meet on the same rows, each with its own connection through the
// Firebird server: saves made at the same moment take turns instead of failing
// one clerk; a seat frozen in the middle of a save holds the others only for
// the lock wait, and lets go the moment its connection dies; a voucher deleted
// from a screen that another seat's collection has made stale is refused.
#include "anapencere.h"
#include "fissilme.h"
#include "fisyazimi.h"
#include "grid.h"
#include "ikikoltukfixture.h"
#include "mesaj.h"
#include "tahsilat.h"
#include "tahsilatpenceresi.h"
#include "testsupport.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <csignal>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {

// Both threads leave it together.
class Engel
{
public:
    explicit Engel(int sayi) : m_sayi(sayi) {}
    void bekle()
    {
        std::unique_lock l(m_m);
        const int tur = m_tur;
        if (++m_gelen == m_sayi) {
            m_gelen = 0;
            ++m_tur;
            m_cv.notify_all();
            return;
        }
        m_cv.wait(l, [&] { return m_tur != tur; });
    }

private:
    std::mutex m_m;
    std::condition_variable m_cv;
    int m_sayi;
    int m_gelen = 0;
    int m_tur = 0;
};

FisKaydi satis(const QVariant &cariNo, const QList<qint64> &senetler)
{
    FisKaydi k;
    k.cariNo = cariNo;
    k.cariAdi = QStringLiteral("ALİ KOLTUK");
    k.tarih = QDate::currentDate();
    k.birim = QStringLiteral("TL");
    k.baslamaTarihi = k.tarih.addDays(30);
    k.adet = int(senetler.size());
    int i = 0;
    for (const qint64 t : senetler) {
        ++i;
        PlanSatiri s;
        s.senetNo = QString::number(i);
        s.vade = k.baslamaTarihi.addMonths(i - 1);
        s.tutar = s.kalan = t;
        s.taksit = QStringLiteral("(%1/%2)").arg(i).arg(senetler.size());
        s.birim = QStringLiteral("TL");
        k.satirlar << s;
        k.toplam += t;
    }
    return k;
}

} // namespace

class TstKoltukKilitleri : public QObject, public IkiKoltukFixture
{
    Q_OBJECT

    QString sunucu;
    QString dosya;
    double esik = 0;

    std::unique_ptr<TDm> baglan() { return koltukBagla(sunucu + u':' + dosya); }
    QVariant deger(const QString &select) { return sorguDegeri(*a, select); }
    QString numaralar()
    {
        return deger(QStringLiteral("SELECT LIST(FIS_NUM, ';') FROM (SELECT FIS_NUM FROM FISLER "
                                    "ORDER BY FIS_NUM)"))
            .toString();
    }
    // The customer's totals as its vouchers give them, and the vouchers' as their notes.
    void toplamlarTutar()
    {
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM FISLER F WHERE F.ODENEN <> (SELECT "
                                      "SUM(TAHSIL) FROM SENET S WHERE S.FIS_NO = F.FIS_NO) OR "
                                      "F.KALAN <> (SELECT SUM(KALAN) FROM SENET S WHERE S.FIS_NO "
                                      "= F.FIS_NO)"))
                     .toInt(),
                 0);
        QCOMPARE(deger(QStringLiteral("SELECT BORC || '/' || ALACAK FROM CARI WHERE CARI_NO = %1")
                           .arg(cariNo))
                     .toString(),
                 deger(QStringLiteral("SELECT COALESCE(SUM(TUTAR), 0) || '/' || "
                                      "COALESCE(SUM(ODENEN), 0) FROM FISLER WHERE CARI_NO = %1")
                           .arg(cariNo))
                     .toString());
    }

    // A second program, the Firebird command-line client, holding the user's
    // row as a save of the program holds it. Returns once it holds it.
    bool kilitTutanKoltuk(QProcess &p)
    {
        return satiriTutanKoltuk(p, QStringLiteral("USERS WHERE USER_ID = 1"));
    }
    // The same for the row |nerede| ("TABLE WHERE ...") names.
    bool satiriTutanKoltuk(QProcess &p, const QString &nerede)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With a seat's own credentials and role, as the program holds it.
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("KELVASA"));
        env.insert(QStringLiteral("ISC_PASSWORD"), TestKoltukSifresi());
        // The client tool under the Turkish locale cannot read its own configuration.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("isql-fb"),
                {QStringLiteral("-q"), QStringLiteral("-role"), QStringLiteral("KELVASA_KOLTUK"),
                 sunucu + u':' + dosya});
        if (!p.waitForStarted(10000))
            return false;
        p.write(QStringLiteral("SET TRANSACTION READ COMMITTED RECORD_VERSION NO WAIT;\n"
                               "SELECT 'TUTUYOR' FROM %1 WITH LOCK;\n")
                    .arg(nerede)
                    .toUtf8());
        // The row printed under its heading is the answer.
        QElapsedTimer t;
        t.start();
        QByteArray cikti;
        while (t.elapsed() < 15000 && !(cikti.contains("=====") && cikti.contains("TUTUYOR"))) {
            p.waitForReadyRead(200);
            cikti += p.readAll();
        }
        if (!cikti.contains("TUTUYOR"))
            qWarning("%s", cikti.constData());
        return cikti.contains("TUTUYOR");
    }

private slots:
    void initTestCase()
    {
        sunucu = qEnvironmentVariable("KELVASA_TEST_SERVER");
        esik = TDm::uzakEsigiMs();
    }
    void init()
    {
        if (sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        betik.emplace();
        klasor = std::make_unique<TestKlasoru>();
        dosya = SunucuKopyasi(*klasor);
        QVERIFY(!dosya.isEmpty());
        koltuklariBagla(sunucu + u':' + dosya);
        cariNo = testMusterisiEkle(*a, QStringLiteral("ALİ KOLTUK"));
    }
    void cleanup()
    {
        TDm::kayitArasi() = {};
        TDm::uzakEsigiMs() = esik;
        koltuklariKapat();
    }

    // The seat's connection to the server is probed after a short silence,
    // not after the system's two hours.
    void connectionIsProbed()
    {
        // The server's port: "address/port", 3050 when none is given.
        const int port = sunucu.contains(u'/') ? sunucu.section(u'/', 1).toInt() : 3050;
        int bulunan = 0;
        for (int fd = 0; fd < 1024; ++fd) {
            struct stat st;
            sockaddr_in6 karsi{};
            socklen_t uz = sizeof karsi;
            if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode) ||
                getpeername(fd, reinterpret_cast<sockaddr *>(&karsi), &uz) != 0)
                continue;
            const auto *v4 = reinterpret_cast<const sockaddr_in *>(&karsi);
            if (karsi.sin6_family != AF_INET || ntohs(v4->sin_port) != port)
                continue;
            ++bulunan;
            int acik = 0, bosluk = 0;
            socklen_t n = sizeof acik;
            QCOMPARE(getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &acik, &n), 0);
            QCOMPARE(acik, 1);
            n = sizeof bosluk;
            QCOMPARE(getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &bosluk, &n), 0);
            QCOMPARE(bosluk, fb::kCanliTutmaSaniye);
        }
        // Both seats' connections.
        QCOMPARE(bulunan, 2);
    }

    // One user on two seats confirms vouchers for one customer at the same
    // moment, round after round: every voucher is stored, with its own number.
    void savesAtTheSameMomentBothSucceed()
    {
        // Each seat works in a thread of its own, with a data module of its own.
        a->baglantiyiKapat();
        b->baglantiyiKapat();
        const int turlar = 8;
        Engel engel(2);
        std::atomic<int> yazilan{0};
        QStringList hatalar;
        std::mutex hataKilidi;
        auto koltuk = [&] {
            TDm dm;
            try {
                dm.baglan(sunucu + u':' + dosya);
            } catch (const Hata &e) {
                std::lock_guard l(hataKilidi);
                hatalar << e.text();
            }
            for (int i = 0; i < turlar; ++i) {
                engel.bekle();
                try {
                    if (FisiYaz(dm, QStringLiteral("1"), satis(cariNo, {50000, 50000})).yazildi)
                        ++yazilan;
                } catch (const Hata &e) {
                    std::lock_guard l(hataKilidi);
                    hatalar << e.text() + QStringLiteral(" / ") + e.detay();
                }
            }
            dm.baglantiyiKapat();
        };
        std::thread t1(koltuk), t2(koltuk);
        t1.join();
        t2.join();
        a = baglan();
        b = baglan();
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(u'\n')));
        QCOMPARE(yazilan.load(), 2 * turlar);
        QStringList beklenen;
        for (int i = 1; i <= 2 * turlar; ++i)
            beklenen << QStringLiteral("F%1").arg(i, 3, 10, QLatin1Char('0'));
        QCOMPARE(numaralar(), beklenen.join(u';'));
        QCOMPARE(deger(QStringLiteral("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID = 1")).toInt(),
                 2 * turlar + 1);
        toplamlarTutar();
    }

    // Another seat stopped in the middle of a save (a frozen program) holds
    // the user's row. A save here waits for it, and goes through the moment
    // that seat's connection dies, without the clerk trying again.
    void frozenSeatLetsGoWhenItsConnectionDies()
    {
        QProcess donuk;
        QVERIFY(kilitTutanKoltuk(donuk));
        const auto pid = pid_t(donuk.processId());
        ::kill(pid, SIGSTOP);
        // The frozen program's machine goes down a second into the wait.
        std::thread olum([pid] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            ::kill(pid, SIGKILL);
        });
        QElapsedTimer t;
        t.start();
        std::optional<FisYazimi> y;
        QString hata;
        try {
            y = FisiYaz(*b, QStringLiteral("1"), satis(cariNo, {100000}));
        } catch (const Hata &e) {
            hata = e.text();
        }
        olum.join();
        donuk.waitForFinished(10000);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(y && y->yazildi);
        QCOMPARE(y->fisNumarasi, QStringLiteral("F001"));
        QVERIFY2(t.elapsed() < fb::kKilitBeklemeSaniye * 1000,
                 qPrintable(QString::number(t.elapsed())));
        QCOMPARE(numaralar(), QStringLiteral("F001"));
    }

    // A seat that stays frozen holds the others no longer than the lock
    // wait: the save is refused with a text that says what to do, and nothing
    // of it is stored.
    void frozenSeatHoldsNoLongerThanTheWait()
    {
        QProcess donuk;
        QVERIFY(kilitTutanKoltuk(donuk));
        const auto pid = pid_t(donuk.processId());
        ::kill(pid, SIGSTOP);
        QElapsedTimer t;
        t.start();
        bool kilitli = false;
        QString metin;
        try {
            FisiYaz(*b, QStringLiteral("1"), satis(cariNo, {100000}));
        } catch (const fb::Error &e) {
            kilitli = e.isLockConflict();
            metin = e.text();
        }
        const qint64 gecen = t.elapsed();
        ::kill(pid, SIGKILL);
        donuk.waitForFinished(10000);
        QVERIFY(kilitli);
        QVERIFY2(gecen >= (fb::kKilitBeklemeSaniye - 1) * 1000 &&
                     gecen < fb::kKilitBeklemeSaniye * 1000 + 3000,
                 qPrintable(QString::number(gecen)));
        QVERIFY2(metin.contains(QStringLiteral("donmuş program kapatıldığında")),
                 qPrintable(metin));
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM FISLER")).toInt(), 0);
        // The frozen program is gone: the same save goes through now.
        QVERIFY(FisiYaz(*b, QStringLiteral("1"), satis(cariNo, {100000})).yazildi);
    }

    // Seat A's list shows a voucher; seat B takes a collection on one of its
    // notes and hands the receipt over; seat A, not having read the list
    // again, deletes the voucher: refused, with the figures as they stand.
    void voucherDeleteFromStaleScreenIsRefused()
    {
        Dm = a.get();
        const FisYazimi y = FisiYaz(*a, QStringLiteral("1"), satis(cariNo, {60000, 40000}));
        QVERIFY(y.yazildi);

        TAnaForm ana(*a);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        QCOMPARE(a->FisTB->asString(QStringLiteral("FIS_NUM")), y.fisNumarasi);
        QCOMPARE(a->FisTB->asFloat(QStringLiteral("ODENEN")), 0.0);

        // Seat B: the collection window over the first note, whole amount.
        Dm = b.get();
        b->CariTB->close();
        b->CariTB->open();
        QVERIFY(b->CariTB->locate(QStringLiteral("CARI_NO"), cariNo));
        b->FisTB->close();
        b->FisTB->open();
        b->SenetTB->close();
        b->SenetTB->open();
        QVERIFY(b->SenetTB->locate(QStringLiteral("S_NO"), QStringLiteral("1")));
        {
            TTahsilForm t;
            t.show();
            t.KaydetBtn()->click();
            QVERIFY2(t.kaydedildi(), qPrintable(Mesaj::metinler().join(u'|')));
        }
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")).toInt(), 1);

        // Seat A deletes from its list as it was.
        Dm = a.get();
        Mesaj::temizle();
        QCOMPARE(a->FisTB->asFloat(QStringLiteral("ODENEN")), 0.0);
        QAction *sil = nullptr;
        for (QAction *e : ana.FisMenu->actions())
            if (e->text() == QStringLiteral("Fişi Sil"))
                sil = e;
        QVERIFY(sil);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        sil->trigger();
        const QStringList m = Mesaj::metinler();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0],
                 QStringLiteral("Bu Fişle birlikte senetleride silinecektir. Emin misiniz ?"));
        QVERIFY2(m[1].contains(QStringLiteral("fiş silinmedi")), qPrintable(m[1]));
        QVERIFY2(m[1].contains(QStringLiteral("Tutar 1.000,00, Ödenen 600,00, Kalan 400,00; 2 "
                                              "senet, 1 tahsilat (toplam 600,00)")),
                 qPrintable(m[1]));
        QCOMPARE(Mesaj::gosterilenler()[1].baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM FISLER")).toInt(), 1);
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")).toInt(), 1);
        toplamlarTutar();
        // The list now shows the voucher as it stands; deleting it again, the
        // clerk having seen the collection, goes through.
        QCOMPARE(a->FisTB->asFloat(QStringLiteral("ODENEN")), 600.0);
        Mesaj::temizle();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        sil->trigger();
        QCOMPARE(Mesaj::metinler().size(), 1);
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM FISLER")).toInt(), 0);
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")).toInt(), 0);
        toplamlarTutar();
        ana.sessizKapat();
    }

    // Two clerks save one customer at the same moment: the second's save
    // waits while the first holds the row in the middle of its own, then goes
    // on. Different fields both stay; the same field is refused, nothing of
    // the second written, the card left with its typing to look again.
    void customerSavedTwiceAtTheSameMoment_data()
    {
        QTest::addColumn<QString>("alanB");
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("different fields") << "TEL2" << false;
        QTest::newRow("the same field") << "TEL1" << true;
    }
    void customerSavedTwiceAtTheSameMoment()
    {
        QFETCH(QString, alanB);
        QFETCH(bool, reddedildi);
        // Near the server: a save holds its rows until its own commit.
        TDm::uzakEsigiMs() = 1e9;
        a->CariTB->open();
        b->CariTB->open();
        QVERIFY(a->CariTB->locate(QStringLiteral("CARI_NO"), cariNo));
        QVERIFY(b->CariTB->locate(QStringLiteral("CARI_NO"), cariNo));
        TDm *ilk = a.get();
        std::mutex m;
        std::condition_variable cv;
        bool tutuyor = false, birak = false;
        TDm::kayitArasi() = [&](TDm &dm) {
            if (&dm != ilk)
                return;
            std::unique_lock l(m);
            tutuyor = true;
            cv.notify_all();
            cv.wait(l, [&] { return birak; });
        };
        QString hataA;
        std::thread koltukA([&] {
            try {
                a->CariTB->setValue(QStringLiteral("TEL1"), QStringLiteral("111"));
                a->CariTB->post();
            } catch (const Hata &e) {
                hataA = e.text();
            }
        });
        {
            std::unique_lock l(m);
            QVERIFY(cv.wait_for(l, std::chrono::seconds(20), [&] { return tutuyor; }));
        }
        // Seat B saves while seat A holds the row; A lets go a moment later.
        std::thread birakici([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            std::lock_guard l(m);
            birak = true;
            cv.notify_all();
        });
        QElapsedTimer t;
        t.start();
        bool degisti = false;
        b->CariTB->setValue(alanB, QStringLiteral("222"));
        try {
            b->CariTB->post();
        } catch (const KayitDegisti &) {
            degisti = true;
        }
        const qint64 bekledi = t.elapsed();
        birakici.join();
        koltukA.join();
        TDm::kayitArasi() = {};
        QVERIFY2(hataA.isEmpty(), qPrintable(hataA));
        QVERIFY2(bekledi >= 300, qPrintable(QString::number(bekledi)));
        QCOMPARE(degisti, reddedildi);
        QCOMPARE(deger(QStringLiteral("SELECT TEL1 FROM CARI WHERE CARI_NO = %1").arg(cariNo))
                     .toString(),
                 QStringLiteral("111"));
        if (reddedildi) {
            QCOMPARE(b->CariTB->state(), DsState::Edit);
            b->CariTB->cancel();
        } else {
            QCOMPARE(deger(QStringLiteral("SELECT TEL2 FROM CARI WHERE CARI_NO = %1").arg(cariNo))
                         .toString(),
                     QStringLiteral("222"));
            // Seat B's card shows seat A's field as the save read it back.
            QCOMPARE(b->CariTB->asString(QStringLiteral("TEL1")), QStringLiteral("111"));
        }
    }

    // A collection's delete takes the customer's row first, as every save
    // does, not the note's (its triggers reach the note, then the voucher,
    // then the customer): while another seat holds the customer, the delete
    // waits holding nothing, so that no seat saving the customer's other notes
    // can meet it in the reverse order.
    void collectionDeleteTakesItsLocksFirst()
    {
        Dm = a.get();
        QVERIFY(FisiYaz(*a, QStringLiteral("1"), satis(cariNo, {60000, 40000})).yazildi);
        const QVariant senetNo =
            deger(QStringLiteral("SELECT MIN(SENET_NO) FROM SENET WHERE S_NO = '1'"));
        const QVariant fisNo = deger(QStringLiteral("SELECT MAX(FIS_NO) FROM FISLER"));
        {
            TahsilatKaydi k;
            k.senetNo = senetNo;
            k.fisNo = fisNo;
            k.gosterilen = {60000, 0, 60000};
            k.tarih = QDate::currentDate();
            k.tutarKurus = 10000;
            k.onerilenMakbuz = k.girilenMakbuz = QStringLiteral("1");
            QCOMPARE(int(TahsilatiYaz(*a, QStringLiteral("1"), k).sonuc),
                     int(TahsilatSonucu::Yazildi));
        }
        Dataset *s = a->SenetTB;
        s->close();
        s->open();
        QVERIFY(s->locate(QStringLiteral("SENET_NO"), senetNo));
        if (!a->TahsilTB->isOpen())
            a->TahsilTB->open();
        QCOMPARE(a->TahsilTB->recordCount(), 1);

        QProcess tutan;
        QVERIFY(satiriTutanKoltuk(tutan, QStringLiteral("CARI WHERE CARI_NO = %1").arg(cariNo)));
        std::atomic<bool> bitti{false};
        QString hata;
        std::thread sil([&] {
            try {
                a->TahsilTB->remove();
            } catch (const Hata &e) {
                hata = e.text();
            }
            bitti = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        QVERIFY(!bitti);
        // The note is free: another seat takes it at once.
        {
            fb::Database c;
            c.attach(koltukParametreleri(sunucu + u':' + dosya));
            fb::Query q(c);
            q.prepare(QStringLiteral("SELECT SENET_NO FROM SENET WHERE SENET_NO = :S WITH LOCK"));
            q.setParam(QStringLiteral("S"), senetNo);
            q.open();
            QVERIFY(q.next());
            q.close();
            c.rollback();
            c.detach();
        }
        ::kill(pid_t(tutan.processId()), SIGKILL);
        tutan.waitForFinished(10000);
        sil.join();
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")).toInt(), 0);
        QCOMPARE(
            deger(
                QStringLiteral("SELECT TAHSIL FROM SENET WHERE SENET_NO = %1").arg(senetNo.toInt()))
                .toDouble(),
            0.0);
        toplamlarTutar();
    }

    // A refusal that comes well before the wait is over (another seat's save
    // of the row committed at that moment) does not send the clerk to look
    // for a frozen program.
    void quickRefusalIsNotAFrozenSeat()
    {
        fb::ConnectParams p = koltukParametreleri(sunucu + u':' + dosya);
        p.lockTimeoutSec = fb::kKilitBeklemeSaniye;
        fb::Database bu, oteki;
        bu.attach(p);
        oteki.attach(p);
        oteki.executeImmediate(
            QStringLiteral("UPDATE CARI SET TEL3 = '1' WHERE CARI_NO = %1").arg(cariNo));
        std::thread commit([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            oteki.commit();
        });
        QElapsedTimer t;
        t.start();
        QString metin;
        bool catisma = false;
        try {
            fb::Query q(bu);
            q.prepare(QStringLiteral("UPDATE CARI SET TEL3 = '2' WHERE CARI_NO = :C"));
            q.setParam(QStringLiteral("C"), cariNo);
            q.execute();
        } catch (const fb::Error &e) {
            catisma = e.isLockConflict();
            metin = e.text();
        }
        commit.join();
        QVERIFY(catisma);
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(metin, fb::Error::turMetni(fb::Error::Tur::AyniAndaDegisti));
        QVERIFY(!metin.contains(QStringLiteral("donmuş")));
        bu.detach();
        oteki.detach();
    }

    // Another seat deleted the voucher meanwhile: said so, and the list reads
    // the customer's vouchers again.
    void voucherDeletedElsewhere()
    {
        Dm = a.get();
        QVERIFY(FisiYaz(*a, QStringLiteral("1"), satis(cariNo, {60000})).yazildi);
        TAnaForm ana(*a);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        QCOMPARE(a->FisTB->recordCount(), 1);
        {
            fb::Query q(b->NVDB);
            q.prepare(QStringLiteral("DELETE FROM FISLER"));
            q.execute();
            b->NVDB.commitRetaining();
        }
        Mesaj::temizle();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        ana.FisiSilClick();
        QCOMPARE(Mesaj::metinler(),
                 (QStringList{QStringLiteral("Bu Fişle birlikte senetleride silinecektir. Emin "
                                             "misiniz ?"),
                              QStringLiteral("Bu fiş bu arada başka bir yerden silinmiş..")}));
        QCOMPARE(a->FisTB->recordCount(), 0);
        ana.sessizKapat();
    }
};

QTEST_MAIN(TstKoltukKilitleri)
#include "tst_koltuk_kilitleri.moc"
