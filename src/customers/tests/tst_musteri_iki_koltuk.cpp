// Two seats on one database through the Firebird server, each with its own data
// module and customer card: a field that both change is not overwritten silently,
// different fields both stay.
#include "mesaj.h"
#include "musteripenceresi.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

void yaz(QWidget *w, const QString &metin)
{
    for (const QChar c : metin) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void tus(QWidget *w, Qt::Key key)
{
    QTest::keyPress(w, key);
    QTest::keyRelease(w, key);
}

// One seat: its own data module on the shared database, and its customer card.
struct Koltuk
{
    std::unique_ptr<TDm> dm;
    std::unique_ptr<TMusForm> kart;

    explicit Koltuk(const QString &veritabani) : dm(std::make_unique<TDm>())
    {
        dm->baglan(veritabani);
        dm->CariTB->open();
    }
    ~Koltuk()
    {
        kart.reset();
        dm->baglantiyiKapat();
        if (Dm == dm.get())
            Dm = nullptr;
    }
    void kartAc()
    {
        Dm = dm.get(); // the card takes the program's data module when it is made
        kart = std::make_unique<TMusForm>();
        kart->show();
        Dm = nullptr;
    }
    QLineEdit *editor(const QString &alan) { return kart->findChild<QLineEdit *>(alan); }
};

} // namespace

class TstMusteriIkiKoltuk : public QObject
{
    Q_OBJECT

    QString sunucu;
    std::optional<MesajBetigi> betik;

private slots:
    void initTestCase() { sunucu = qEnvironmentVariable("KELVASA_TEST_SERVER"); }
    void init()
    {
        if (sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        betik.emplace();
    }
    void cleanup() { betik.reset(); }

    void ikiKoltuk_data()
    {
        QTest::addColumn<QString>("okunan"); // TEL1 before either seat types
        QTest::addColumn<QString>("alanA");
        QTest::addColumn<QString>("alanB");
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("same field, empty before") << QString() << "TEL1"
                                                  << "TEL1" << true;
        QTest::newRow("same field, filled before") << "0"
                                                   << "TEL1"
                                                   << "TEL1" << true;
        QTest::newRow("different fields") << QString() << "TEL1"
                                          << "TEL2" << false;
        QTest::newRow("different fields, filled before") << "0"
                                                         << "TEL1"
                                                         << "CEP_TEL" << false;
    }
    void ikiKoltuk()
    {
        QFETCH(QString, okunan);
        QFETCH(QString, alanA);
        QFETCH(QString, alanB);
        QFETCH(bool, reddedildi);

        TestKlasoru klasor;
        const QString dosya = SunucuKopyasi(klasor);
        QVERIFY(!dosya.isEmpty());

        Koltuk a(sunucu + ':' + dosya);
        const int no = testMusterisiEkle(*a.dm, QStringLiteral("AHMET"));
        if (!okunan.isNull()) {
            a.dm->CariTB->setValue("TEL1", okunan);
            a.dm->CariTB->post();
        }
        Koltuk b(sunucu + ':' + dosya);
        QVERIFY(b.dm->CariTB->locate("CARI_NO", no));
        a.kartAc();
        b.kartAc();
        QCOMPARE(b.editor("TEL1")->text(), okunan);

        // Seat A saves first, seat B after it, each having read the row before.
        yaz(a.editor(alanA), QStringLiteral("111"));
        tus(a.editor(alanA), Qt::Key_F2);
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(a.dm->CariTB->state(), DsState::Browse);
        yaz(b.editor(alanB), QStringLiteral("222"));
        tus(b.editor(alanB), Qt::Key_F2);

        auto kayitli = [&](const QString &alan) {
            fb::Query q(a.dm->NVDB);
            q.prepare(QStringLiteral("SELECT %1 FROM CARI WHERE CARI_NO = %2").arg(alan).arg(no));
            q.open();
            return q.next() ? q.value(0).toString() : QStringLiteral("<yok>");
        };
        const QString degerA = okunan + "111";
        if (reddedildi) {
            const auto kayitlar = Mesaj::gosterilenler();
            QCOMPARE(kayitlar.size(), 1);
            QCOMPARE(kayitlar[0].metin, KayitDegisti::metin());
            QCOMPARE(kayitlar[0].baslik, QStringLiteral(".:: ! ::."));
            QCOMPARE(kayitlar[0].simge, Mesaj::Simge::Bilgi);
            QCOMPARE(kayitli(alanA), degerA);
            // Seat B stays open on the stored value, browsing again.
            QVERIFY(b.kart->isVisible());
            QCOMPARE(b.dm->CariTB->state(), DsState::Browse);
            QCOMPARE(b.editor(alanB)->text(), degerA);
            QVERIFY(b.kart->YeniBtn->isEnabled());
            QVERIFY(!b.kart->KaydetBtn->isEnabled());
            // Typed again over the fresh value, the change is saved.
            Mesaj::temizle();
            yaz(b.editor(alanB), QStringLiteral("3"));
            tus(b.editor(alanB), Qt::Key_F2);
            QVERIFY(Mesaj::metinler().isEmpty());
            QCOMPARE(kayitli(alanB), degerA + "3");
        } else {
            QVERIFY(Mesaj::metinler().isEmpty());
            QCOMPARE(kayitli(alanA), degerA);
            QCOMPARE(kayitli(alanB), QStringLiteral("222"));
            // Seat B's save re-reads the row: it shows seat A's change too.
            QCOMPARE(b.editor(alanA)->text(), degerA);
        }
        QCOMPARE(b.dm->CariTB->state(), DsState::Browse);
        QVERIFY(a.kart->kapat());
        QVERIFY(b.kart->kapat());
    }
};

QTEST_MAIN(TstMusteriIkiKoltuk)
#include "tst_musteri_iki_koltuk.moc"
