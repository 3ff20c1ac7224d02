// The overdue follow-up on a real database (HesaplarFixture's accounts): the
// rows under each filter, their penalty against the collection window's, the
// same figures as "Genel Durum", its two reading paths, the reminder letters,
// the templates printed to PDF and read back, the spreadsheet, a missing
// template, and the card it opens.

#include "ceza.h"
#include "diyalog.h"
#include "editors.h"
#include "ekstre.h"
#include "ekstrepenceresi.h"
#include "fb.h"
#include "geciken.h"
#include "gecikenpenceresi.h"
#include "gecikensablonlari.h"
#include "geneldurum.h"
#include "grid.h"
#include "gunundekisenetler.h"
#include "hesaplarfixture.h"
#include "komutlar.h"
#include "mesaj.h"
#include "musterikomutlari.h"
#include "musteripenceresi.h"
#include "musterisenetleri.h"
#include "notlarfixture.h"
#include "openpyxl.h"
#include "para.h"
#include "parabirimleri.h"
#include "paths.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportdatasource.h"
#include "reportengine.h"
#include "reportexport.h"
#include "sablonortak.h"
#include "senetpenceresi.h"
#include "tahsilatpenceresi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <optional>

class TstGeciken : public QObject, public HesaplarFixture
{
    Q_OBJECT

    // The follow-up's rows as "currency|customer|notes|oldest|days|amount|penalty".
    static QStringList gecikenSatirlari(TGecikenForm &f)
    {
        Dataset *q = f.GecikenQR();
        QStringList out;
        for (int r = 0; r < q->recordCount(); ++r) {
            q->setRecNo(r);
            out << QStringList{q->asString(QStringLiteral("BIRIM")),
                               q->asString(QStringLiteral("CARI_ADI")),
                               QString::number(q->asInteger(QStringLiteral("ADET"))),
                               q->asDate(QStringLiteral("EN_ESKI_VADE"))
                                   .toString(QStringLiteral("dd.MM.yyyy")),
                               QString::number(q->asInteger(QStringLiteral("GUN"))),
                               ParaBicimle(q->asKurus(QStringLiteral("TUTAR"))),
                               ParaBicimle(q->asKurus(QStringLiteral("CEZA")))}
                       .join(u'|');
        }
        return out;
    }

    // The follow-up's select run straight, each row's twelve columns in one text.
    QStringList gecikenOku(GecikenSirasi sira, const GecikenFiltresi &f, bool sonradanTahsilat)
    {
        const QStringList birimler = ParaBirimleri::oku(dm().NVDB).simgeler();
        fb::Query q(dm().NVDB);
        q.prepare(GecikenSorgusu(sira, !f.birim.isEmpty(), int(birimler.size()), sonradanTahsilat));
        GecikenParametreleri(f, birimler,
                             [&](const QString &ad, const QVariant &v) { q.setParam(ad, v); });
        q.open();
        QStringList l;
        while (q.next()) {
            QStringList satir;
            for (int i = 0; i < 12; ++i)
                satir << q.value(i).toString();
            l << satir.join(u'|');
        }
        q.close();
        return l;
    }

    // The currencies of rows, each once, in the order they come.
    static QStringList bloklar(const QStringList &birimler)
    {
        QStringList b;
        for (const QString &s : birimler)
            if (b.isEmpty() || b.last() != s)
                b << s;
        return b;
    }

    // The customer card a row opens is the customers' window.
    std::optional<KomutKapsami> komutlar;

private slots:
    void init()
    {
        ortamiKur();
        hesaplariKur();
        komutlar.emplace();
        MusteriKomutlariniKaydet(komutlar->tablo(), dm());
    }

    void cleanup()
    {
        komutlar.reset();
        ortamiKapat();
    }

    // ------------------------------------------------------------ follow-up

    void gecikenSatirlari_data()
    {
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<int>("enAzGun");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<qint64>("enAzKurus");
        QTest::addColumn<int>("sira");
        QTest::addColumn<QStringList>("satirlar");
        // On 15.04.2025: Ali owes 600.00 lira (the 2nd instalment 45 days late, the
        // 3rd 14) and 800.00 dollars (300.00 36 days late, 500.00 5); Veli 500.00
        // 90 days late. Penalties at 3 % per 30 days on what remains.
        const QString aliTl = QStringLiteral("TL|ALİ ÇELİK|2|01.03.2025|45|600,00|17,70");
        const QString veliTl = QStringLiteral("TL|VELİ ŞAHİN|1|15.01.2025|90|500,00|45,00");
        const QString aliUsd = QStringLiteral("USD|ALİ ÇELİK|2|10.03.2025|36|800,00|13,30");
        const int tutar = int(GecikenSirasi::Tutar), gun = int(GecikenSirasi::Gun);
        QTest::newRow("by amount") << g(15, 4) << 0 << QString() << qint64(0) << tutar
                                   << QStringList{aliTl, veliTl, aliUsd};
        QTest::newRow("by days late")
            << g(15, 4) << 0 << QString() << qint64(0) << gun << QStringList{veliTl, aliTl, aliUsd};
        QTest::newRow("at least 40 days")
            << g(15, 4) << 40 << QString() << qint64(0) << tutar << QStringList{aliTl, veliTl};
        QTest::newRow("at least 60 days")
            << g(15, 4) << 60 << QString() << qint64(0) << tutar << QStringList{veliTl};
        QTest::newRow("dollars only")
            << g(15, 4) << 0 << QStringLiteral("USD") << qint64(0) << tutar << QStringList{aliUsd};
        QTest::newRow("at least 550.00")
            << g(15, 4) << 0 << QString() << qint64(55000) << tutar << QStringList{aliTl, aliUsd};
        QTest::newRow("exactly the amount") << g(15, 4) << 0 << QString() << qint64(50000) << gun
                                            << QStringList{veliTl, aliTl, aliUsd};
        // On 01.03 Ali's second lira instalment falls due: not late. His first still had
        // 150.00 open that day (the rest came on 03.03): 28 days, 4.20.
        QTest::newRow("a note due on the day is not late")
            << g(1, 3) << 0 << QString() << qint64(0) << tutar
            << QStringList{"TL|VELİ ŞAHİN|1|15.01.2025|45|500,00|22,50",
                           "TL|ALİ ÇELİK|1|01.02.2025|28|150,00|4,20"};
        QTest::newRow("nothing late yet")
            << g(10, 1) << 0 << QString() << qint64(0) << tutar << QStringList{};

        // A past day shows the notes as they stood then. On 02.03.2025 Ali's first lira
        // instalment still had 150.00 open (the rest was collected on 03.03) and his second
        // all 300.00; his dollar notes were not due; Ayşe had paid hers on its day. Veli
        // 46 days late: 500.00 at 3 % per 30 days is 23.00. Ali: 150.00 for 29 days is 4.35,
        // 300.00 for a day 0.30.
        const QStringList ikiMart = {QStringLiteral("TL|VELİ ŞAHİN|1|15.01.2025|46|500,00|23,00"),
                                     QStringLiteral("TL|ALİ ÇELİK|2|01.02.2025|29|450,00|4,65")};
        QTest::newRow("a past day: later collections added back, by amount")
            << g(2, 3) << 0 << QString() << qint64(0) << tutar << ikiMart;
        QTest::newRow("a past day: later collections added back, by days late")
            << g(2, 3) << 0 << QString() << qint64(0) << gun << ikiMart;
        QTest::newRow("a past day: at least 30 days")
            << g(2, 3) << 30 << QString() << qint64(0) << gun << QStringList{ikiMart[0]};
        // On 15.03.2025 the first dollar instalment, 200.00 of which was collected on
        // 20.03, was still 500.00, five days late (2.50); Ali's first lira instalment was
        // paid by then, his second 14 days late (4.20); Veli 59 days (29.50).
        const QString usd15 = QStringLiteral("USD|ALİ ÇELİK|1|10.03.2025|5|500,00|2,50");
        QTest::newRow("a past day with a later dollar collection")
            << g(15, 3) << 0 << QString() << qint64(0) << tutar
            << QStringList{QStringLiteral("TL|VELİ ŞAHİN|1|15.01.2025|59|500,00|29,50"),
                           QStringLiteral("TL|ALİ ÇELİK|1|01.03.2025|14|300,00|4,20"), usd15};
        QTest::newRow("a past day, dollars only, at least 500.00")
            << g(15, 3) << 0 << QStringLiteral("USD") << qint64(50000) << gun << QStringList{usd15};
    }
    void gecikenSatirlari()
    {
        QFETCH(QDate, tarih);
        QFETCH(int, enAzGun);
        QFETCH(QString, birim);
        QFETCH(qint64, enAzKurus);
        QFETCH(int, sira);
        QFETCH(QStringList, satirlar);
        auto form = ac<TGecikenForm>();
        form->TarihEdit_()->setDate(tarih);
        form->EnAzGunEdit()->setValue(enAzGun);
        form->ParaBirimiCombo()->setCurrentIndex(form->ParaBirimiCombo()->findData(birim));
        form->EnAzTutarEdit()->setKurus(enAzKurus);
        form->SiralamaCombo()->setCurrentIndex(form->SiralamaCombo()->findData(sira));
        form->ListeleBtn()->click();
        QCOMPARE(gecikenSatirlari(*form), satirlar);
        QCOMPARE(Mesaj::metinler(), QStringList());
        // Every outside value is a parameter.
        QVERIFY(!form->GecikenQR()->selectSql().contains(QStringLiteral("2025")));
        QVERIFY(!form->GecikenQR()->selectSql().contains(QStringLiteral("USD")));
        form->kapat();
    }

    // The penalty column is what the collection window would offer that day.
    void gecikenCezasiTahsilattaki()
    {
        const double beklenen =
            GecikmeCezasi(300.0, 3, g(1, 3), g(15, 4)) + GecikmeCezasi(300.0, 3, g(1, 4), g(15, 4));
        auto form = ac<TGecikenForm>();
        form->TarihEdit_()->setDate(g(15, 4));
        form->ListeleBtn()->click();
        QVERIFY(form->GecikenQR()->locate(QStringLiteral("CARI_NO"), ali));
        QCOMPARE(form->GecikenQR()->asKurus(QStringLiteral("CEZA")), qRound64(beklenen * 100));
        form->kapat();
    }

    // A day's notes come from the one rule "Genel Durum" uses: per currency the list adds up
    // to its overdue figure (amount and notes), and its largest amounts are its late payers.
    void gecikenGenelDurumlaAyni_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::newRow("02.03: later collections added back") << g(2, 3);
        QTest::newRow("15.03: a later dollar collection") << g(15, 3);
        QTest::newRow("25.03: nothing collected after it") << g(25, 3);
        QTest::newRow("15.04") << g(15, 4);
        QTest::newRow("today") << QDate::currentDate();
    }
    void gecikenGenelDurumlaAyni()
    {
        QFETCH(QDate, gun);
        // A note recorded after 02.03 counts on neither side before it.
        db->sql(QStringLiteral("UPDATE SENET SET KAYIT_TARIHI = '2025-03-05' WHERE SENET_NO = %1")
                    .arg(veliFis.senetNolari[0]));
        const GenelDurum ozet = GenelDurumHesapla(dm(), gun);
        auto form = ac<TGecikenForm>();
        form->TarihEdit_()->setDate(gun);
        form->SiralamaCombo()->setCurrentIndex(
            form->SiralamaCombo()->findData(int(GecikenSirasi::Tutar)));
        form->ListeleBtn()->click();
        Dataset *q = form->GecikenQR();
        QMap<QString, OzetKalem> liste;
        QMap<QString, QStringList> enCok;
        for (int r = 0; r < q->recordCount(); ++r) {
            q->setRecNo(r);
            const QString b = q->asString(QStringLiteral("BIRIM"));
            liste[b].ekle(q->asKurus(QStringLiteral("TUTAR")),
                          int(q->asInteger(QStringLiteral("ADET"))));
            if (enCok[b].size() < GecikenMusteriSayisi)
                enCok[b] << q->asString(QStringLiteral("CARI_ADI")) + u'|' +
                                ParaBicimle(q->asKurus(QStringLiteral("TUTAR")));
        }
        QMap<QString, OzetKalem> ozette;
        for (const ParaBirimiOzeti &b : ozet.birimler)
            if (b.gecikmis.adet > 0)
                ozette[b.birim] = b.gecikmis;
        QCOMPARE(liste, ozette);
        QMap<QString, QStringList> gecikenler;
        for (const GecikenMusteri &m : ozet.gecikenler)
            gecikenler[m.birim] << m.adi + u'|' + ParaBicimle(m.gecikmis);
        QCOMPARE(enCok, gecikenler);
        if (gun == g(2, 3))
            QCOMPARE(liste.value(QStringLiteral("TL")).tutar, qint64(45000)); // Ali alone
        if (gun == g(15, 3)) {
            form->resize(1366, 600);
            resim(form.get(), QStringLiteral("geciken-gecmis-gun"));
        }
        form->kapat();
    }

    // Where nothing was collected after the day, the list reads the open notes straight
    // (longest late first from their index): the rows are those of the select that sums
    // each note of the day first, under every filter and in both orders.
    void gecikenOkumaYollariAyni_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<int>("enAzGun");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<qint64>("enAzKurus");
        QTest::newRow("25.03") << g(25, 3) << 0 << QString() << qint64(0);
        QTest::newRow("15.04") << g(15, 4) << 0 << QString() << qint64(0);
        QTest::newRow("15.04, at least 40 days") << g(15, 4) << 40 << QString() << qint64(0);
        QTest::newRow("15.04, dollars") << g(15, 4) << 0 << QStringLiteral("USD") << qint64(0);
        QTest::newRow("15.04, at least 550.00") << g(15, 4) << 0 << QString() << qint64(55000);
        QTest::newRow("today") << QDate::currentDate() << 0 << QString() << qint64(0);
    }
    void gecikenOkumaYollariAyni()
    {
        QFETCH(QDate, gun);
        QFETCH(int, enAzGun);
        QFETCH(QString, birim);
        QFETCH(qint64, enAzKurus);
        QVERIFY(!GundenSonraTahsilatVar(dm().NVDB, gun));
        // A note recorded after the day is left out by both.
        db->sql(QStringLiteral("UPDATE SENET SET KAYIT_TARIHI = %1 WHERE SENET_NO = %2")
                    .arg(sqlTarih(gun.addDays(1)))
                    .arg(tl.senetNolari[3]));
        const GecikenFiltresi f{gun, enAzGun, birim, enAzKurus};
        for (const GecikenSirasi sira : {GecikenSirasi::Gun, GecikenSirasi::Tutar}) {
            const QStringList dogrudan = gecikenOku(sira, f, false);
            QCOMPARE(dogrudan, gecikenOku(sira, f, true));
            QVERIFY(!dogrudan.isEmpty());
        }
        QVERIFY(GundenSonraTahsilatVar(dm().NVDB, g(15, 3)));
    }

    // The blocks come in the currency table's order, not by symbol: euros entered after
    // dollars come after them; then a symbol the table does not hold, then notes without
    // a currency. So in both reading paths and both orders, on the window and in the
    // letters.
    void gecikenParaBirimiSirasi_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::newRow("15.04") << g(15, 4);
        QTest::newRow("today") << QDate::currentDate();
    }
    void gecikenParaBirimiSirasi()
    {
        QFETCH(QDate, gun);
        birimEkle(*db, QStringLiteral("EUR"), QStringLiteral("Avro"));
        fisYaz(*db, veli, {sn(g(1, 2), 30000)}, QStringLiteral("EUR"));
        fisYaz(*db, ayse, {sn(g(1, 2), 40000)}, QStringLiteral("XAU"));
        const YazilanFis birimsiz = fisYaz(*db, ayse, {sn(g(1, 2), 50000)});
        db->sql(
            QStringLiteral("UPDATE SENET SET BIRIM = NULL WHERE FIS_NO = %1").arg(birimsiz.fisNo));
        const QStringList beklenen = {"TL", "USD", "EUR", "XAU", ""};

        const GecikenFiltresi f{gun, 0, QString(), 0};
        for (const GecikenSirasi sira : {GecikenSirasi::Gun, GecikenSirasi::Tutar}) {
            const QStringList dogrudan = gecikenOku(sira, f, false);
            QCOMPARE(dogrudan, gecikenOku(sira, f, true));
            QStringList birimler;
            for (const QString &satir : dogrudan)
                birimler << satir.section(u'|', 6, 6);
            QCOMPARE(bloklar(birimler), beklenen);
        }

        auto form = ac<TGecikenForm>();
        form->TarihEdit_()->setDate(gun);
        form->ListeleBtn()->click();
        QStringList pencerede;
        for (const QString &satir : gecikenSatirlari(*form))
            pencerede << satir.section(u'|', 0, 0);
        QCOMPARE(bloklar(pencerede), beklenen);
        // Veli's letter: his lira before his euros.
        QVERIFY(form->GecikenQR()->locate(QStringLiteral("CARI_NO"), veli));
        form->HatirlatmaBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList());
        Rapor::MemoryDataSource &h = form->HatirlatmaList();
        QStringList mektupta;
        for (int r = 0; r < h.rowCount(); ++r)
            mektupta << h.value(r, QStringLiteral("BIRIM")).toString();
        QCOMPARE(bloklar(mektupta), QStringList({"TL", "EUR"}));
        form->kapat();
    }

    // The letters of a past day list the notes as they stood then.
    void hatirlatmaGecmisGun()
    {
        auto form = ac<TGecikenForm>();
        form->TarihEdit_()->setDate(g(15, 3));
        form->ListeleBtn()->click();
        QVERIFY(form->GecikenQR()->locate(QStringLiteral("CARI_NO"), ali));
        form->HatirlatmaBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList());
        Rapor::MemoryDataSource &h = form->HatirlatmaList();
        QStringList satirlar;
        for (int r = 0; r < h.rowCount(); ++r)
            satirlar << QStringList{h.value(r, QStringLiteral("BIRIM")).toString(),
                                    h.value(r, QStringLiteral("TAKSIT")).toString(),
                                    QString::number(h.value(r, QStringLiteral("GUN")).toInt()),
                                    ParaBicimle(h.value(r, QStringLiteral("TUTAR")).toDouble()),
                                    ParaBicimle(h.value(r, QStringLiteral("KALAN")).toDouble())}
                            .join(u'|');
        QCOMPARE(satirlar, QStringList({"TL|(3/4)|14|300,00|300,00", "USD|(1/2)|5|500,00|500,00"}));
        form->kapat();
    }

    // The list charges what the collection window offers on that day, note by note, to the
    // kuruş: a half kuruş goes to the even neighbour, a stored fraction of a percent counts.
    // One customer per row; the day is after every collection of the fixture, so the list
    // opens from the index, and "Tutara Göre" sums first: both are asked.
    void gecikenCezasiPencereyleAyni_data()
    {
        QTest::addColumn<qint64>("kalan");
        QTest::addColumn<double>("yuzde");
        QTest::addColumn<int>("gunSayisi");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<qint64>("ceza");
        // 125.00 at 3 % for a day is 0.125: down to 0.12. 375.00 so is 0.375: up to 0.38.
        QTest::newRow("half a kuruş, down") << qint64(12500) << 3.0 << 1 << "TL" << qint64(12);
        QTest::newRow("half a kuruş, up") << qint64(37500) << 3.0 << 1 << "USD" << qint64(38);
        QTest::newRow("0.135") << qint64(13500) << 3.0 << 1 << "TL" << qint64(14);
        // 250.00 at 1.5 % for a day is 0.125 (at 2 % it would be 0.17).
        QTest::newRow("a fraction of a percent, half a kuruş")
            << qint64(25000) << 1.5 << 1 << "USD" << qint64(12);
        // 333.33 at 2.5 % for 45 days is 12.4998750.
        QTest::newRow("2.5 % for 45 days") << qint64(33333) << 2.5 << 45 << "TL" << qint64(1250);
        // 1,000.00 at 2.5 % for 30 days is 25.00, never 30.00.
        QTest::newRow("2.5 % is not 3 %") << qint64(100000) << 2.5 << 30 << "USD" << qint64(2500);
        // 166.67 at 1 % for 15 days is 0.83335.
        QTest::newRow("0.83335") << qint64(16667) << 1.0 << 15 << "TL" << qint64(83);
        // 1,234,567.89 at 7 % for 400 days is 1,152,263.364.
        QTest::newRow("a large amount")
            << qint64(123456789) << 7.0 << 400 << "TL" << qint64(115226336);
        QTest::newRow("nothing below a kuruş") << qint64(1) << 3.0 << 1 << "TL" << qint64(0);
    }
    void gecikenCezasiPencereyleAyni()
    {
        QFETCH(qint64, kalan);
        QFETCH(double, yuzde);
        QFETCH(int, gunSayisi);
        QFETCH(QString, birim);
        QFETCH(qint64, ceza);
        const QDate vade = g(1, 4);
        const QDate gun = vade.addDays(gunSayisi);
        const int cari = testMusterisiEkle(dm(), QStringLiteral("CEZA DENEME"));
        SenetSatiri s = sn(vade, kalan);
        s.gecYuzdesi = yuzde;
        const YazilanFis f = fisYaz(*db, cari, {s}, birim);

        auto form = ac<TGecikenForm>();
        form->TarihEdit_()->setDate(gun);
        for (const GecikenSirasi sira : {GecikenSirasi::Gun, GecikenSirasi::Tutar}) {
            form->SiralamaCombo()->setCurrentIndex(form->SiralamaCombo()->findData(int(sira)));
            form->ListeleBtn()->click();
            QVERIFY(form->GecikenQR()->locate(QStringLiteral("CARI_NO"), cari));
            QCOMPARE(form->GecikenQR()->asKurus(QStringLiteral("CEZA")), ceza);
            QCOMPARE(form->GecikenQR()->asKurus(QStringLiteral("TUTAR")), kalan);
        }
        form->kapat();
        QCOMPARE(GecikmeCezasiKurus(kalan, yuzde, vade, gun), ceza);

        // The collection window on that day offers the same penalty.
        fisiSec(dm(), f);
        TSenetForm liste;
        liste.show();
        QVERIFY(dm().SenetTB->locate(QStringLiteral("SENET_NO"), f.senetNolari[0]));
        {
            TTahsilForm t(&liste);
            t.show();
            QCOMPARE(t.SpinEdit1()->value(), yuzde);
            t.DateEdit1()->setText(gun.toString(QStringLiteral("dd.MM.yyyy")));
            t.CheckBox1()->setChecked(true);
            QCOMPARE(t.CezaEdit()->kurus(), ceza);
            QCOMPARE(t.TutarEdit()->kurus(), kalan + ceza);
            if (yuzde != std::floor(yuzde))
                resim(&t, QStringLiteral("tahsilat-kesirli-yuzde-") + QString::number(kalan));
            t.kapat();
        }
        liste.kapat();
        QCOMPARE(Mesaj::metinler(), QStringList());
    }

    // A row's penalty is each note's penalty added up, not a penalty of the sum: two notes
    // of 125.00 a day late carry 0.12 each, 0.24 together (0.25 rounded from their sum).
    void gecikenCezasiNotBasina()
    {
        const int cari = testMusterisiEkle(dm(), QStringLiteral("İKİ SENETLİ"));
        const YazilanFis f = fisYaz(*db, cari, {sn(g(1, 4), 12500), sn(g(1, 4), 12500)});
        auto form = ac<TGecikenForm>();
        form->TarihEdit_()->setDate(g(2, 4));
        for (const GecikenSirasi sira : {GecikenSirasi::Gun, GecikenSirasi::Tutar}) {
            form->SiralamaCombo()->setCurrentIndex(form->SiralamaCombo()->findData(int(sira)));
            form->ListeleBtn()->click();
            QVERIFY(form->GecikenQR()->locate(QStringLiteral("CARI_NO"), cari));
            QCOMPARE(form->GecikenQR()->asKurus(QStringLiteral("CEZA")), qint64(24));
        }
        form->kapat();
        // So on a past day after which something was collected: the summed select.
        db->sql(QStringLiteral("UPDATE SENET SET VADE_TARIHI = '2025-03-01' WHERE FIS_NO = %1")
                    .arg(f.fisNo));
        form = ac<TGecikenForm>();
        form->TarihEdit_()->setDate(g(2, 3));
        form->ListeleBtn()->click();
        QVERIFY(form->GecikenQR()->locate(QStringLiteral("CARI_NO"), cari));
        QCOMPARE(form->GecikenQR()->asKurus(QStringLiteral("CEZA")), qint64(24));
        form->kapat();
    }

    // Each row carries its customer's payment record grade, as his card shows it.
    void gecikenKarne()
    {
        auto form = ac<TGecikenForm>();
        Dataset *q = form->GecikenQR();
        QVERIFY(q->recordCount() > 0);
        QAbstractItemModel *m = form->Grid()->view()->model();
        int kolon = -1;
        for (int k = 0; k < m->columnCount(); ++k)
            if (m->headerData(k, Qt::Horizontal).toString() == QStringLiteral("Karne"))
                kolon = k;
        QVERIFY(kolon >= 0);
        QSet<QString> harfler;
        for (int r = 0; r < q->recordCount(); ++r) {
            q->setRecNo(r);
            const OdemeKarnesi k =
                OdemeKarnesiOku(*Dm, q->value(QStringLiteral("CARI_NO")), QDate::currentDate());
            const QString beklenen = k.harf.isNull() ? QStringLiteral("–") : QString(k.harf);
            QCOMPARE(form->karne(r, false), beklenen);
            QCOMPARE(form->karne(r, true), k.neden);
            harfler << m->index(r, kolon).data().toString();
        }
        // Every fixture customer is long overdue today.
        QCOMPARE(harfler, QSet<QString>{QStringLiteral("D")});
    }

    // The columns are written once: the select reads each of them in its every shape, the
    // grid shows them with their flags, the printed list prints those with a width under
    // their printed captions and sums the amounts.
    void gecikenKolonlariTekTanim()
    {
        QStringList alanlar{QStringLiteral("CARI_NO")};
        for (const ListeKolonu &k : GecikenKolonlari())
            if (!alanlar.contains(k.ad()))
                alanlar << k.ad();
        const QStringList birimler = ParaBirimleri::oku(dm().NVDB).simgeler();
        for (const GecikenSirasi sira : {GecikenSirasi::Gun, GecikenSirasi::Tutar})
            for (const bool birimSecili : {false, true})
                for (const bool sonradan : {false, true}) {
                    fb::Query q(dm().NVDB);
                    q.prepare(GecikenSorgusu(sira, birimSecili, int(birimler.size()), sonradan));
                    QStringList okunan;
                    for (int i = 0; i < q.columnCount(); ++i)
                        okunan << q.columnName(i);
                    QCOMPARE(okunan, alanlar);
                }

        auto form = ac<TGecikenForm>();
        const QList<GridKolon> &grid = form->Grid()->model()->kolonlar();
        QCOMPARE(grid.size(), GecikenKolonlari().size());
        for (qsizetype i = 0; i < grid.size(); ++i) {
            const ListeKolonu &k = GecikenKolonlari().at(i);
            QCOMPARE(grid.at(i).alan, k.ad());
            QCOMPARE(grid.at(i).baslik, k.gridBasligi());
            QCOMPARE(grid.at(i).gizli, k.var(ListeKolonu::Gizli));
        }
        QCOMPARE(form->Grid()->model()->headerData(9, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Geciken Tutar"));
        QVERIFY(grid.at(2).gizli && grid.at(3).gizli);
        QCOMPARE(grid.at(9).paraVurgusu(), ParaVurgusu::Kalan);
        form->kapat();

        QStringList basilan, basliklar;
        for (const Sablon::Column &c : Sablon::ListeSutunlari(GecikenKolonlari())) {
            basilan << c.field;
            basliklar << c.caption;
        }
        QCOMPARE(basilan, QStringList({"CARI_ADI", "TEL1", "CEP_TEL", "ADET", "EN_ESKI_VADE", "GUN",
                                       "TUTAR", "CEZA"}));
        QCOMPARE(
            basliklar.join(u' '),
            QStringLiteral("Müşteri Adı Telefon Cep Telefonu Senet En Eski Vade Gün Tutar Ceza"));
        QCOMPARE(Sablon::ListeToplamlari(GecikenKolonlari()), QStringList({"TUTAR", "CEZA"}));
        const QList<Rapor::ReportDefinition> sablonlar = GecikenSablonlari();
        QCOMPARE(sablonlar.first().name, QStringLiteral("Geciken"));
        QStringList veri;
        for (const Rapor::ReportBand &b : sablonlar.first().pages.first().bands)
            if (b.name == u"MasterData1")
                for (const Rapor::ReportObject &o : b.objects)
                    veri << o.text;
        for (const QString &alan : basilan)
            QVERIFY2(veri.contains(Sablon::f(QStringLiteral("GecikenList"), alan)),
                     qPrintable(veri.join(u',')));
    }

    void gecikenPenceresi()
    {
        auto form = ac<TGecikenForm>();
        QCOMPARE(form->windowTitle(), QStringLiteral("Geciken Ödemeler"));
        QCOMPARE(form->yerlesimBolumu(), QStringLiteral("Geciken Ödemeler"));
        QCOMPARE(form->TarihEdit_()->date(), QDate::currentDate());
        QCOMPARE(form->ParaBirimiCombo()->count(), 3);
        QCOMPARE(form->ParaBirimiCombo()->currentText(), QStringLiteral("Tümü"));
        QCOMPARE(form->SiralamaCombo()->currentText(), QStringLiteral("Gecikme Gününe Göre"));
        QCOMPARE(form->EnAzGunEdit()->value(), 0);
        // Today every open note of the fixture is late: Ali in two currencies, Veli, Ayşe.
        QCOMPARE(form->GecikenQR()->recordCount(), 4);
        form->TarihEdit_()->setDate(g(15, 4));
        form->ListeleBtn()->click();
        resim(form.get(), QStringLiteral("geciken-penceresi"));

        // The calling list, a block per currency.
        form->OnizlemeBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList());
        QCOMPARE(basilanlar.size(), 1);
        const QString liste = pdfMetni(basilanlar.last());
        pdfSakla(basilanlar.last(), QStringLiteral("geciken"));
        for (const QString &parca :
             {QStringLiteral("GECİKEN ÖDEMELER\n15.04.2025 tarihinde vadesi geçmiş senedi olan "
                             "müşteriler"),
              QStringLiteral("Müşteri Adı Telefon Cep Telefonu Senet En Eski Vade Gün Tutar Ceza\n"
                             "Para Birimi : TL\n"
                             "VELİ ŞAHİN 1 15.01.2025 90 500,00 45,00\n"
                             "ALİ ÇELİK 0212 111 22 33 0532 111 22 33 2 01.03.2025 45 600,00 "
                             "17,70\n"
                             "TL Toplam 1.100,00 62,70\n"
                             "Para Birimi : USD\n"
                             "ALİ ÇELİK 0212 111 22 33 0532 111 22 33 2 10.03.2025 36 800,00 "
                             "13,30\n"
                             "USD Toplam 800,00 13,30")})
            QVERIFY2(liste.contains(parca), qPrintable(liste));

        // Every listed customer's letter: one page each, Ali's with both currencies.
        form->TumHatirlatmaBtn()->click();
        QCOMPARE(basilanlar.size(), 2);
        QCOMPARE(basilanlar.last().pages.size(), 2);
        const QString mektup = pdfMetni(basilanlar.last());
        pdfSakla(basilanlar.last(), QStringLiteral("hatirlatma"));
        for (const QString &parca :
             {QStringLiteral("ÖDEME HATIRLATMASI\nSayın ALİ ÇELİK,\nModa Cad. No:5 Kadıköy\n"
                             "Firmamızdan yapmış olduğunuz alışverişe ait"),
              QStringLiteral("Para Birimi : TL\n"
                             "Fiş No Taksit Vade Tarihi Gecikme (Gün) Senet Tutarı Kalan\n"
                             "F1 (3/4) 01.03.2025 45 300,00 300,00\n"
                             "F1 (4/4) 01.04.2025 14 300,00 300,00\n"
                             "Toplam TL 600,00\n"
                             "Para Birimi : USD\n"
                             "Fiş No Taksit Vade Tarihi Gecikme (Gün) Senet Tutarı Kalan\n"
                             "F2 (1/2) 10.03.2025 36 500,00 300,00\n"
                             "F2 (2/2) 10.04.2025 5 500,00 500,00\n"
                             "Toplam USD 800,00\n"
                             "Bilgilerinize sunar, iyi günler dileriz.\nSaygılarımızla,\n"
                             "ÇAĞDAŞ MOBİLYA"),
              QStringLiteral("Sayın VELİ ŞAHİN,"),
              QStringLiteral("F3 (1/2) 15.01.2025 90 500,00 500,00\nToplam TL 500,00")})
            QVERIFY2(mektup.contains(parca), qPrintable(mektup));
        QList<int> sayfalar;
        QCOMPARE(RaporTest::printed(basilanlar.last(), QStringLiteral("Sayin"), &sayfalar),
                 QStringList({"Sayın ALİ ÇELİK,", "Sayın VELİ ŞAHİN,"}));
        QCOMPARE(sayfalar, QList<int>({0, 1}));

        // The letter of the customer on the current row only.
        QVERIFY(form->GecikenQR()->locate(QStringLiteral("CARI_NO"), veli));
        form->HatirlatmaBtn()->click();
        QCOMPARE(basilanlar.size(), 3);
        QCOMPARE(RaporTest::printed(basilanlar.last(), QStringLiteral("Sayin")),
                 QStringList{"Sayın VELİ ŞAHİN,"});
        QCOMPARE(Mesaj::metinler(), QStringList());

        // An empty list: the message; nothing printed.
        form->TarihEdit_()->setDate(g(10, 1));
        form->OnizlemeBtn()->click();
        form->TumHatirlatmaBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList({"Listelenecek bilgi bulunamadı..",
                                                 "Listelenecek bilgi bulunamadı.."}));
        QCOMPARE(basilanlar.size(), 3);
        form->kapat();
    }

    // The calling list's data as a sheet: the currency of each block a column of every row,
    // the columns under their captions, a total per currency; nothing of the page.
    void gecikenExcelTablosu()
    {
        auto form = ac<TGecikenForm>();
        form->TarihEdit_()->setDate(g(15, 4));
        form->OnizlemeBtn()->click();
        form->kapat();
        QCOMPARE(basilanlar.size(), 1);
        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("geciken.xlsx"));
        QVERIFY(Rapor::exportXlsx(basilanlar.first(), yol, QStringLiteral("Geciken Ödemeler")));
        const char *betik = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
wv = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]
def cell(c, v):
    if c.value is None: return ""
    if c.data_type == "f": return c.value + ":" + str(v.value)
    if c.data_type == "d": return c.value.strftime("%d.%m.%Y")
    if c.data_type == "n" and float(c.value) == int(c.value): return str(int(c.value))
    return str(c.value)
print(json.dumps([ws.title, ws.auto_filter.ref] + [[cell(c, v) for c, v in zip(r, vr)]
                  for r, vr in zip(ws.iter_rows(), wv.iter_rows())], ensure_ascii=False))
)";
        const QJsonArray a = openpyxlIleOku(betik, yol).array();
        QCOMPARE(a.at(0).toString(), QStringLiteral("Geciken Ödemeler"));
        QCOMPARE(a.at(1).toString(), QStringLiteral("A1:I4"));
        QList<QStringList> satirlar;
        for (int i = 2; i < a.size(); ++i) {
            QStringList l;
            for (const QJsonValue &c : a.at(i).toArray())
                l << c.toString();
            satirlar << l;
        }
        QCOMPARE(satirlar.value(0),
                 QStringList({"Para Birimi", "Müşteri Adı", "Telefon", "Cep Telefonu", "Senet",
                              "En Eski Vade", "Gün", "Tutar", "Ceza"}));
        QCOMPARE(satirlar.value(1),
                 QStringList({"TL", "VELİ ŞAHİN", "", "", "1", "15.01.2025", "90", "500", "45"}));
        QCOMPARE(satirlar.value(3),
                 QStringList({"USD", "ALİ ÇELİK", "0212 111 22 33", "0532 111 22 33", "2",
                              "10.03.2025", "36", "800", "13.3"}));
        QCOMPARE(satirlar.value(5),
                 QStringList({"TL", "Toplam", "", "", "", "", "", "=SUMIF(A2:A4,\"TL\",H2:H4):1100",
                              "=SUMIF(A2:A4,\"TL\",I2:I4):62.7"}));
        QCOMPARE(satirlar.value(6), QStringList({"USD", "Toplam", "", "", "", "", "",
                                                 "=SUMIF(A2:A4,\"USD\",H2:H4):800",
                                                 "=SUMIF(A2:A4,\"USD\",I2:I4):13.3"}));
        QCOMPARE(satirlar.size(), 7);
    }

    void gecikenSablonuYok()
    {
        QFile::remove(ProgramKlasoru() + QStringLiteral("Raporlar/Geciken.fr3"));
        QFile::remove(ProgramKlasoru() + QStringLiteral("Raporlar/Hatirlatma.fr3"));
        auto form = ac<TGecikenForm>();
        form->OnizlemeBtn()->click();
        form->TumHatirlatmaBtn()->click();
        QCOMPARE(Mesaj::metinler(),
                 QStringList({"Rapor Dosyası Bulunamıyor..", "Rapor Dosyası Bulunamıyor.."}));
        QVERIFY(basilanlar.isEmpty());
        form->kapat();
    }

    // A double click opens the customer's card on that customer.
    void gecikenMusteriAcar()
    {
        musteriSec(ayse);
        auto form = ac<TGecikenForm>();
        form->TarihEdit_()->setDate(g(15, 4));
        form->ListeleBtn()->click();
        QVERIFY(form->GecikenQR()->locate(QStringLiteral("CARI_NO"), veli));
        QTableView *v = form->Grid()->view();
        const QPoint p = v->visualRect(v->model()->index(form->GecikenQR()->recNo(), 0)).center();
        if (!modalda<TMusForm>(
                [&] {
                    // A widget's double click arrives after a first press and release.
                    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
                    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
                },
                [](TMusForm *kart) {
                    QCOMPARE(kart->CariAdiEdit->text(), QStringLiteral("VELİ ŞAHİN"));
                    kart->KapatBtn->click();
                }))
            return;
        QCOMPARE(dm().CariTB->asInteger(QStringLiteral("CARI_NO")), qint64(veli));
        form->kapat();
    }
};

QTEST_MAIN(TstGeciken)
#include "tst_geciken.moc"
