// The restructuring's window on a real database: the notes it offers, ticking, the penalty
// and the down payment in the new plan, the refusals, the confirmation that writes it, another
// seat collecting meanwhile, and the card it is opened from.
#include "editors.h"
#include "komutlar.h"
#include "mesaj.h"
#include "musteripenceresi.h"
#include "notlarfixture.h"
#include "planmodel.h"
#include "yapilandirmapenceresi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <optional>

class TstYapilandirmaPenceresi : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;
    // Each test gets its own database: created in init and dropped in cleanup.
    std::unique_ptr<TestVeritabani> db;
    int cari = 0;
    // eski is the TL voucher with three notes; usd is a single USD note. The window lists usd only
    // when its currency combo is set to USD.
    YazilanFis eski, usd;

    TDm &dm() { return db->dm(); }
    int sayi(const QString &sql) { return db->deger(sql).toInt(); }
    QString metin(const QString &sql) { return db->deger(sql).toString(); }
    QString senet(int no)
    {
        // Reads as collected/left/state, with a NULL state shown as -1. After the confirmation,
        // the second note reads "300.00/0.00/2".
        return metin(QStringLiteral("SELECT TAHSIL || '/' || KALAN || '/' || COALESCE(DURUM, -1) "
                                    "FROM SENET WHERE SENET_NO = %1")
                         .arg(no));
    }

    // The window over the customer, its voucher dated 10.03.2025, three instalments monthly
    // from 10.04.2025.
    std::unique_ptr<TYapilandirForm> pencere()
    {
        // The voucher is selected before the window is built, and the window opens on that
        // voucher's customer, whose name is shown in musteriLabel.
        fisiSec(dm(), eski);
        auto t = std::make_unique<TYapilandirForm>();
        t->show();
        t->FisTarihiEdit()->setText(QStringLiteral("10.03.2025"));
        t->PesinatTarihiEdit()->setText(QStringLiteral("10.03.2025"));
        t->BaslamaTarihiEdit()->setText(QStringLiteral("10.04.2025"));
        t->TaksitSayisiEdit()->setDeger(3);
        // A 3 % late penalty, the same rate the notes carry. The penalty figures in the tests come
        // from this rate.
        t->GecCezEdit()->setDeger(3);
        t->KefilEdit()->setText(QStringLiteral("ALİ IŞIK"));
        return t;
    }
    // Sets the tick in the Sec column of the given row. The totals label and the set of notes to
    // restructure follow these ticks.
    static void sec(TYapilandirForm &t, int satir, bool secili)
    {
        t.Senetler()
            ->item(satir, TYapilandirForm::Sec)
            ->setCheckState(secili ? Qt::Checked : Qt::Unchecked);
    }
    static QStringList plan(const TYapilandirForm &t)
    {
        QStringList r;
        for (const PlanSatiri &s : t.Plan()->satirlar())
            r << QStringLiteral("%1 %2 %3").arg(s.taksit, TarihBicimle(s.vade)).arg(s.tutar);
        return r;
    }

private slots:
    void init()
    {
        // The message script is created before the database and released after it, in the reverse
        // order in cleanup.
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
        birimEkle(*db, QStringLiteral("USD"), QStringLiteral("DOLAR"));
        cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        // Three notes of 1.000,00 at 3 %, the second with 300,00 collected on it: on
        // 10.03.2025 59,00 of penalty on the first, 19,60 on the 700,00 left on the second.
        eski =
            fisYaz(*db, cari, {sn(g(10, 1), 100000), sn(g(10, 2), 100000), sn(g(10, 3), 100000)});
        // 300,00 is collected on the second note on 01.02.2025, which leaves 700,00 on it.
        tahsilatYaz(*db, eski, eski.senetNolari[1], g(1, 2), 30000);
        usd = fisYaz(*db, cari, {sn(g(5, 1), 50000)}, QStringLiteral("USD"));
        // With HAZIR_FIS_NO at 7, the window proposes F007 as the new voucher's number.
        db->sql(QStringLiteral("UPDATE USERS SET HAZIR_FIS_NO = 7 WHERE USER_ID = 1"));
    }
    void cleanup()
    {
        db.reset();
        betik.reset();
    }

    // The customer's open notes of the currency, all ticked, each with its days late and
    // penalty on the voucher date; the sums follow the ticks and the penalty switch.
    void offersTheOpenNotes()
    {
        auto t = pencere();
        QCOMPARE(t->windowTitle(), QStringLiteral("Senet Yapılandırma"));
        QCOMPARE(t->musteriLabel()->text(), QStringLiteral("AYŞE IŞIK"));
        QCOMPARE(t->FisNumarasiEdit()->text(), QStringLiteral("F007"));
        QCOMPARE(t->BirimCombo()->currentText(), QStringLiteral("TL"));
        QStandardItemModel *m = t->Senetler();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->item(1, TYapilandirForm::Kalan)->text(), QStringLiteral("700,00"));
        // 28 days run from 10.02 to 10.03. The penalty is 700,00 × 3 % × 28 / 30 = 19,60, and
        // 1.000,00 × 3 % × 59 / 30 gives the first note's 59,00.
        QCOMPARE(m->item(1, TYapilandirForm::GecikmeGun)->text(), QStringLiteral("28"));
        QCOMPARE(m->item(1, TYapilandirForm::Ceza)->text(), QStringLiteral("19,60"));
        // With the penalty box unticked, the penalty counts as 0,00 even though each row shows its
        // own.
        QCOMPARE(t->toplamLabel()->text(),
                 QStringLiteral("Seçilen 3 senet : Kalan 2.700,00 TL + Gec. Cezası 0,00 TL = "
                                "2.700,00 TL; Peşinat 0,00 TL; Yeni Plan 2.700,00 TL"));
        sec(*t, 2, false);
        t->CezaKutusu()->setChecked(true);
        // Two notes remain: 1.000,00 + 700,00 = 1.700,00. Their penalties are 59,00 + 19,60 =
        // 78,60, for a total of 1.778,60.
        QCOMPARE(t->toplamLabel()->text(),
                 QStringLiteral("Seçilen 2 senet : Kalan 1.700,00 TL + Gec. Cezası 78,60 TL = "
                                "1.778,60 TL; Peşinat 0,00 TL; Yeni Plan 1.778,60 TL"));
        t->TumuKutusu()->setChecked(false);
        // Unticking the "all" box unticks every row, so zero notes are selected.
        QCOMPARE(t->toplamLabel()->text().left(16), QStringLiteral("Seçilen 0 senet "));
        t->BirimCombo()->setCurrentText(QStringLiteral("USD"));
        QCOMPARE(m->rowCount(), 1);
    }

    // The new plan by the voucher window's rules, written on confirmation: the old notes
    // closed, the new voucher with the plan, not a cash movement.
    void computesAndWrites()
    {
        auto t = pencere();
        sec(*t, 2, false);
        t->CezaKutusu()->setChecked(true);
        // Confirming before any plan exists is refused with a message.
        t->OnaylaBtn()->click();
        QCOMPARE(gosterilenMesajlar().last(),
                 QStringLiteral("B|.:: ! ::.|Lütfen Önce Hesaplama Yaptırınız.."));
        t->HesaplaBtn()->click();
        QVERIFY(t->PlanCalculated());
        // 177.860 / 3 is about 59.287, so the first instalments are rounded to 59.300. The last
        // takes the rest: 177.860 − 2 × 59.300 = 59.260.
        QCOMPARE(plan(*t), QStringList({"(1/3) 10.04.2025 59300", "(2/3) 10.05.2025 59300",
                                        "(3/3) 10.06.2025 59260"}));
        // A changed entry throws the plan away.
        t->TaksitSayisiEdit()->setDeger(2);
        QVERIFY(!t->PlanCalculated());
        t->TaksitSayisiEdit()->setDeger(3);
        // The degerDegisti signal is emitted as an edit would emit it, so the down payment counts
        // as a changed entry.
        t->PesinatEdit()->setKurus(17860);
        emit t->PesinatEdit()->degerDegisti();
        t->HesaplaBtn()->click();
        // 177.860 − 17.860 = 160.000 is left for three instalments: 53.300, 53.300 and 53.400.
        QCOMPARE(plan(*t), QStringList({"Peşinat 10.03.2025 17860", "(1/3) 10.04.2025 53300",
                                        "(2/3) 10.05.2025 53300", "(3/3) 10.06.2025 53400"}));

        // The scripted answer "Evet" accepts the confirmation question that follows.
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        t->OnaylaBtn()->click();
        QCOMPARE(gosterilenMesajlar().last(),
                 QStringLiteral("S|.:: ? ::.|Seçilen 2 senet kapatılıp kalanı F007 numaralı yeni "
                                "fişe aktarılsın mı ?"));
        QCOMPARE(t->result(), int(QDialog::Accepted));
        QCOMPARE(t->yeniFisNumarasi(), QStringLiteral("F007"));
        // The first two notes are closed with state 2 and nothing left on them. The second note
        // keeps its earlier 300,00 collected. The unticked third note stays at state 1.
        QCOMPARE(senet(eski.senetNolari[0]), QStringLiteral("0.00/0.00/2"));
        QCOMPARE(senet(eski.senetNolari[1]), QStringLiteral("300.00/0.00/2"));
        QCOMPARE(senet(eski.senetNolari[2]), QStringLiteral("0.00/1000.00/1"));
        // The new voucher carries the 1.778,60 and the guarantor, and both closed notes point to
        // it through YAPILANDIRMA_FIS_NO.
        QCOMPARE(metin(QStringLiteral("SELECT F.TUTAR || '/' || F.KEFIL || '/' || COUNT(*) FROM "
                                      "FISLER F JOIN SENET S ON S.YAPILANDIRMA_FIS_NO = F.FIS_NO "
                                      "WHERE F.FIS_NUM = 'F007' GROUP BY F.TUTAR, F.KEFIL")),
                 QStringLiteral("1778.60/ALİ IŞIK/2"));
        // No collection is added: the down payment is paid on its note, as a sale's is.
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")), 1);
        QCOMPARE(metin(QStringLiteral("SELECT S.TAHSIL || '/' || S.KALAN FROM SENET S JOIN FISLER "
                                      "F ON F.FIS_NO = S.FIS_NO WHERE F.FIS_NUM = 'F007' AND "
                                      "S.TAKSIT = 'Peşinat'")),
                 QStringLiteral("178.60/0.00"));
    }

    // Each invalid entry is refused with its own message. At the end no plan exists and no note is
    // closed.
    void refusals()
    {
        auto t = pencere();
        t->TumuKutusu()->setChecked(false);
        t->HesaplaBtn()->click();
        QCOMPARE(gosterilenMesajlar().last(),
                 QStringLiteral("B|.:: ! ::.|Lütfen yapılandırılacak senetleri seçiniz.."));
        t->TumuKutusu()->setChecked(true);
        // 2.700,00 equals the total being restructured, and it is refused. The upper bound is
        // therefore exclusive.
        t->PesinatEdit()->setKurus(270000);
        t->HesaplaBtn()->click();
        QCOMPARE(gosterilenMesajlar().last(),
                 QStringLiteral("B|.:: ! ::.|Peşinat Geçersiz: 0 ile yapılandırılan toplam "
                                "2.700,00 TL arasında olmalıdır.."));
        t->PesinatEdit()->setKurus(0);
        t->TaksitSayisiEdit()->clear();
        t->HesaplaBtn()->click();
        QCOMPARE(gosterilenMesajlar().last(),
                 QStringLiteral("B|.:: ! ::.|Taksit Sayısı Geçersiz.."));
        t->TaksitSayisiEdit()->setDeger(3);
        // With the approval system on and the lock date equal to the voucher date, computing is
        // refused.
        Dm->Oturum.AktifKullanici.OnaySistemi = QStringLiteral("E");
        Dm->Oturum.OnayTarihi = QStringLiteral("10.03.2025");
        t->HesaplaBtn()->click();
        QCOMPARE(gosterilenMesajlar().last(),
                 QStringLiteral("B|.::!::.|Kilitlenmiş tarihe işlem yapamazsınız.."));
        QVERIFY(!t->PlanCalculated());
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM SENET WHERE DURUM = 2")), 0);
    }

    // Another seat collects on a chosen note after the plan was computed: nothing is written,
    // the notes' fresh figures are shown and the plan must be computed again.
    void anotherSeatMeanwhile()
    {
        auto t = pencere();
        t->HesaplaBtn()->click();
        QVERIFY(t->PlanCalculated());
        // 400,00 is collected on the first note after the plan was computed, which leaves 600,00
        // on it.
        tahsilatYaz(*db, eski, eski.senetNolari[0], g(10, 3), 40000);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        t->OnaylaBtn()->click();
        QVERIFY(gosterilenMesajlar().last().contains(
            QStringLiteral("Seçilen senetlerden 1 tanesi bu arada başka bir yerden "
                           "değiştirildi; yapılandırma kaydedilmedi.")));
        QVERIFY(!t->PlanCalculated());
        QCOMPARE(t->Senetler()->item(0, TYapilandirForm::Kalan)->text(), QStringLiteral("600,00"));
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM SENET WHERE DURUM = 2")), 0);
        // After recomputing on the fresh figures, the confirmation goes through. All three ticked
        // notes are closed.
        t->HesaplaBtn()->click();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        t->OnaylaBtn()->click();
        QCOMPARE(t->result(), int(QDialog::Accepted));
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM SENET WHERE DURUM = 2")), 3);
    }

    void openedFromTheCard()
    {
        fisiSec(dm(), eski);
        // The command scope starts as a copy and binds the Yapilandirma command to open the window
        // under the requesting parent.
        KomutKapsami komutlarYapilandirma(KomutKapsami::Baslangic::Kopya);
        komutlarYapilandirma.kaydet(Komut::Yapilandirma,
                                    [](const KomutIstegi &i) { YapilandirmaAc(i.ebeveyn); });
        TMusForm kart;
        kart.show();
        QVERIFY(kart.YapilandirBtn->isVisible());
        // modalda clicks the card's button, checks the modal window that opens on the customer's
        // three TL notes, then cancels it.
        QVERIFY(modalda<TYapilandirForm>([&] { kart.YapilandirBtn->click(); },
                                         [](TYapilandirForm *t) {
                                             QCOMPARE(t->Senetler()->rowCount(), 3);
                                             t->IptalBtn()->click();
                                         }));
        kart.kapat();
    }
};

QTEST_MAIN(TstYapilandirmaPenceresi)
#include "tst_yapilandirma_penceresi.moc"
