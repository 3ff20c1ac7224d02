// Pictures of the counter's windows for a look by eye (written beside the test binary): the
// lump payment with its split, the restructuring with its new plan, and the customer card with
// his payment record.
#include "editors.h"
#include "komutlar.h"
#include "mesaj.h"
#include "musteripenceresi.h"
#include "notlarfixture.h"
#include "odemekarnesigostergesi.h"
#include "toplutahsilatpenceresi.h"
#include "yapilandirmapenceresi.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TstSayacGoruntu : public QObject
{
    Q_OBJECT

    static QString klasor()
    {
        const QString k = QCoreApplication::applicationDirPath() + QStringLiteral("/goruntu");
        QDir().mkpath(k);
        return k + u'/';
    }

    static void kaydet(QWidget *w, const QString &ad)
    {
        const QString yol = klasor() + ad + QStringLiteral(".png");
        QVERIFY(w->grab().save(yol));
        const QImage img(yol);
        QVERIFY(!img.isNull());
        QVERIFY(img.width() > 200 && img.height() > 200);
    }

private slots:
    void pencereler()
    {
        MesajBetigi betik;
        TestVeritabani db;
        const int cari = testMusterisiEkle(db.dm(), QStringLiteral("HÜSEYİN GÜLŞEN ÇİFTÇİOĞLU"));
        // Dates are taken relative to today, so each run gets the same spread of overdue and
        // upcoming notes.
        const QDate bugun = QDate::currentDate();
        QList<SenetSatiri> senetler;
        // Eight notes fall due from five months ago to two months ahead, with amounts 125050 +
        // 1000·i.
        for (int i = 0; i < 8; ++i)
            senetler << SenetSatiri{bugun.addMonths(i - 5), 125050 + i * 1000, 3};
        const YazilanFis f = fisYaz(db, cari, senetler);
        // The first note is paid in full 12 days after its due date. The second gets only 50000 of
        // its 126050, 3 days late.
        tahsilatYaz(db, f, f.senetNolari[0], bugun.addMonths(-5).addDays(12), 125050);
        tahsilatYaz(db, f, f.senetNolari[1], bugun.addMonths(-4).addDays(3), 50000);
        fisiSec(db.dm(), f);

        TTopluTahsilForm t;
        t.show();
        // Waiting for exposure makes the later grab paint a shown, laid-out window.
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.CezaKutusu()->setChecked(true);
        t.TutarEdit()->setText(QStringLiteral("4.000,00"));
        // setText does not emit textEdited, so the signal is raised by hand to make the window
        // react as it would to typing.
        emit t.TutarEdit()->textEdited(t.TutarEdit()->text());
        t.AciklamaEdit()->setText(QStringLiteral("ELDEN"));
        QTest::qWait(50);
        kaydet(&t, QStringLiteral("toplu_tahsilat"));
        t.kapat();

        TYapilandirForm y;
        y.show();
        QVERIFY(QTest::qWaitForWindowExposed(&y));
        y.CezaKutusu()->setChecked(true);
        y.TaksitSayisiEdit()->setDeger(6);
        y.KefilEdit()->setText(QStringLiteral("AYŞE ÇİFTÇİOĞLU"));
        // The plan must be calculated before the picture. PlanCalculated fails the test if Hesapla
        // produced nothing.
        y.HesaplaBtn()->click();
        QVERIFY(y.PlanCalculated());
        QTest::qWait(50);
        kaydet(&y, QStringLiteral("senet_yapilandirma"));
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        y.kapat();

        // The program's own hooks, so that the card shows its counter's buttons.
        KomutKapsami komutlarTopluTahsilat(KomutKapsami::Baslangic::Kopya);
        komutlarTopluTahsilat.kaydet(Komut::TopluTahsilat,
                                     [](const KomutIstegi &i) { TopluTahsilatAc(i.ebeveyn); });
        komutlarTopluTahsilat.kaydet(Komut::Yapilandirma,
                                     [](const KomutIstegi &i) { YapilandirmaAc(i.ebeveyn); });
        TMusForm kart;
        kart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kart));
        QTest::qWait(50);
        // With the payments written above, the card's grade letter is expected to be D.
        QCOMPARE(kart.Karne->harfLabel()->text(), QStringLiteral("D"));
        kaydet(&kart, QStringLiteral("musteri_karti_karne"));
        kart.kapat();
    }
};

QTEST_MAIN(TstSayacGoruntu)
#include "tst_sayac_goruntu.moc"
