// The lump payment's window on a real database: the split it proposes as the clerk types,
// unticking and changing rows, the refusals with their figures, the save with its one receipt,
// another seat collecting meanwhile, and the windows it is opened from.
#include "editors.h"
#include "komutlar.h"
#include "mesaj.h"
#include "musteripenceresi.h"
#include "notlarfixture.h"
#include "preparedreport.h"
#include "raporservisi.h"
#include "senetpenceresi.h"
#include "tahsilat.h"
#include "toplutahsilatpenceresi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>

namespace {
// Joins the text items of every page, one per line, so the tests can look for pieces of the
// printed receipt with contains.
QString raporMetni(const Rapor::PreparedReport &hazir)
{
    QStringList parcalar;
    for (const auto &sayfa : hazir.pages)
        for (const auto &oge : sayfa.items)
            if (oge.kind == Rapor::PreparedItem::Kind::Text)
                parcalar << oge.text;
    return parcalar.join(u'\n');
}
} // namespace

class TstTopluTahsilatPenceresi : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;
    std::unique_ptr<TestVeritabani> db;
    int cari = 0;
    // f1 holds two TL notes, f2 one TL note at 5 %, usd one dollar note, all for the same
    // customer.
    YazilanFis f1, f2, usd;
    // Filled by the report hook set in init, one entry per printed receipt, instead of showing
    // anything.
    QStringList makbuzlar; // the receipts shown, as text

    TDm &dm() { return db->dm(); }
    int sayi(const QString &sql) { return db->deger(sql).toInt(); }
    QString metin(const QString &sql) { return db->deger(sql).toString(); }
    // Gives "TAHSIL/KALAN/DURUM" for a note, with a null DURUM shown as -1.
    QString senet(int no)
    {
        return metin(QStringLiteral("SELECT TAHSIL || '/' || KALAN || '/' || COALESCE(DURUM, -1) "
                                    "FROM SENET WHERE SENET_NO = %1")
                         .arg(no));
    }

    // The window over the customer, on 10.03.2025.
    std::unique_ptr<TTopluTahsilForm> pencere()
    {
        // f1 is selected before the window is built; the tests then find its customer, AYŞE IŞIK,
        // on the window.
        fisiSec(dm(), f1);
        auto t = std::make_unique<TTopluTahsilForm>();
        t->show();
        t->TarihEdit1()->setText(QStringLiteral("10.03.2025"));
        return t;
    }
    static void tutarYaz(TTopluTahsilForm &t, const QString &tutar)
    {
        t.TutarEdit()->setText(tutar);
        // setText does not emit textEdited, so the signal is sent by hand to make the window split
        // the amount as if the clerk had typed it.
        emit t.TutarEdit()->textEdited(tutar);
    }
    // Each row as "vade / kalan / gecikme gün / ceza / ödenen / kalan sonra".
    static QStringList satirlar(const TTopluTahsilForm &t)
    {
        QStringList r;
        const TopluTahsilatModel *m = t.Model();
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList h;
            // Empty cells come out as empty strings, which gives the double spaces seen in the
            // expected rows, as in "59 /  / ".
            for (int k : {TopluTahsilatModel::Vade, TopluTahsilatModel::Kalan,
                          TopluTahsilatModel::GecikmeGun, TopluTahsilatModel::Ceza,
                          TopluTahsilatModel::Odenen, TopluTahsilatModel::KalanSonra})
                h << m->index(i, k).data().toString();
            r << h.join(QStringLiteral(" / "));
        }
        return r;
    }

private slots:
    void init()
    {
        betik.emplace();
        makbuzlar.clear();
        // Receipts are caught as text here, not shown; cleanup sets the hook back to nullptr.
        setRaporGosterici(
            [this](const Rapor::PreparedReport &hazir) { makbuzlar << raporMetni(hazir); });
        db = std::make_unique<TestVeritabani>();
        // With the counter at 5 the window proposes receipt "5".
        db->sql(QStringLiteral("UPDATE USERS SET MAKBUZ_NO = 5 WHERE USER_ID = 1"));
        // A second currency, so the window's currency list holds two entries.
        birimEkle(*db, QStringLiteral("USD"), QStringLiteral("DOLAR"));
        cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        // 59 and 28 days late on 10.03.2025 at 3 % (59,00 and 28,00), and one due that day.
        f1 = fisYaz(*db, cari, {sn(g(10, 1), 100000), sn(g(10, 2), 100000)});
        // The 5 % note falls due on the collection date itself, so it is never late and gets no
        // penalty.
        SenetSatiri bes = sn(g(10, 3), 100000);
        bes.gecYuzdesi = 5;
        f2 = fisYaz(*db, cari, {bes});
        usd = fisYaz(*db, cari, {sn(g(5, 1), 50000)}, QStringLiteral("USD"));
    }
    void cleanup()
    {
        setRaporGosterici(nullptr);
        db.reset();
        betik.reset();
    }

    // Typed amounts spread oldest due first, the last note partial; the penalty switch puts
    // each note's penalty before its principal; another currency is a split of its own.
    void proposesAsTheClerkTypes()
    {
        auto t = pencere();
        QCOMPARE(t->musteriLabel()->text(), QStringLiteral("AYŞE IŞIK"));
        QCOMPARE(t->MakbuzEdit()->text(), QStringLiteral("5"));
        QCOMPARE(t->BirimCombo()->currentText(), QStringLiteral("TL"));
        QCOMPARE(t->BirimCombo()->count(), 2);
        // 2500 covers the two oldest notes in full, 1000 + 1000, and leaves 500 for the third,
        // which keeps 500 open.
        tutarYaz(*t, QStringLiteral("2500"));
        QCOMPARE(satirlar(*t), QStringList({"10.01.2025 / 1.000,00 / 59 /  / 1.000,00 / 0,00",
                                            "10.02.2025 / 1.000,00 / 28 /  / 1.000,00 / 0,00",
                                            "10.03.2025 / 1.000,00 /  /  / 500,00 / 500,00"}));
        QCOMPARE(t->dagitilanLabel()->text(), QStringLiteral("Dağıtılan : 2.500,00 TL"));
        QCOMPARE(t->farkLabel()->text(), QStringLiteral("Fark : 0,00 TL"));

        // The expected penalties fit principal × 3 % ÷ 30 × days late: 1000 × 0,03 ÷ 30 × 59 =
        // 59,00 and the same with 28 days gives 28,00; each paid amount grows by its penalty, and
        // 2500 − 1059 − 1028 = 413 is left for the third note.
        t->CezaKutusu()->setChecked(true);
        QCOMPARE(satirlar(*t), QStringList({"10.01.2025 / 1.000,00 / 59 / 59,00 / 1.059,00 / 0,00",
                                            "10.02.2025 / 1.000,00 / 28 / 28,00 / 1.028,00 / 0,00",
                                            "10.03.2025 / 1.000,00 /  /  / 413,00 / 587,00"}));
        // 3000 open principal plus 59 + 28 = 87 penalty gives 3087.
        QCOMPARE(t->acikLabel()->text(),
                 QStringLiteral("Açık Toplam : 3.087,00 TL  (Kalan 3.000,00 TL + Gec. Cezası "
                                "87,00 TL)"));

        // Switching the currency keeps only the dollar note: 500 × 0,03 ÷ 30 × 64 = 32, so it
        // takes 532, and 2500 − 532 = 1968 is left over.
        t->BirimCombo()->setCurrentText(QStringLiteral("USD"));
        QCOMPARE(t->Model()->rowCount(), 1);
        // The amount stays: the dollar note takes what settles it, the rest is left over.
        QCOMPARE(satirlar(*t).first(), QStringLiteral("05.01.2025 / 500,00 / 64 / 32,00 / "
                                                      "532,00 / 0,00"));
        QCOMPARE(t->farkLabel()->text(), QStringLiteral("Fark : 1.968,00 USD"));
    }

    // Unticking a note or typing what a row gets makes the rest flow around it; a total that
    // then does not add up, a row above what settles its note and more than everything open
    // are refused with their figures, and nothing is written.
    void untickedAndChangedRowsReflow()
    {
        auto t = pencere();
        tutarYaz(*t, QStringLiteral("1500"));
        TopluTahsilatModel *m = t->Model();
        // Unticking the oldest note blanks its paid cell, so 1500 becomes 1000 on the second note
        // and 500 on the third.
        QVERIFY(
            m->setData(m->index(0, TopluTahsilatModel::Sec), Qt::Unchecked, Qt::CheckStateRole));
        // QTRY_COMPARE polls until the rows match, so the split may follow the edit later rather
        // than at once.
        QTRY_COMPARE(satirlar(*t), QStringList({"10.01.2025 / 1.000,00 / 59 /  /  / 1.000,00",
                                                "10.02.2025 / 1.000,00 / 28 /  / 1.000,00 / 0,00",
                                                "10.03.2025 / 1.000,00 /  /  / 500,00 / 500,00"}));
        // Fixing the second row at 300 sends as much as settles the third note, 1000, so only 1300
        // of the 1500 is placed, a gap of 200.
        QVERIFY(m->setData(m->index(1, TopluTahsilatModel::Odenen), QStringLiteral("300,00"),
                           Qt::EditRole));
        QTRY_COMPARE(satirlar(*t), QStringList({"10.01.2025 / 1.000,00 / 59 /  /  / 1.000,00",
                                                "10.02.2025 / 1.000,00 / 28 /  / 300,00 / 700,00",
                                                "10.03.2025 / 1.000,00 /  /  / 1.000,00 / 0,00"}));
        QCOMPARE(t->farkLabel()->text(), QStringLiteral("Fark : 200,00 TL"));
        // The save must refuse a total that differs from the amount and name both figures and the
        // gap.
        t->KaydetBtnClick();
        QCOMPARE(gosterilenMesajlar().last(),
                 QStringLiteral("B|.:: ! ::.|Senetlere dağıtılan 1.300,00 TL, tahsilat tutarı "
                                "1.500,00 TL ile tutmuyor (fark 200,00 TL). Lütfen senet "
                                "seçiniz ya da satırları düzeltiniz.."));

        // 1200 is above the 1000 that settles the second note, so the save refuses it and puts the
        // grid's current row on that note.
        QVERIFY(m->setData(m->index(1, TopluTahsilatModel::Odenen), QStringLiteral("1.200,00"),
                           Qt::EditRole));
        QTRY_COMPARE(m->index(1, TopluTahsilatModel::Odenen).data().toString(),
                     QStringLiteral("1.200,00"));
        t->KaydetBtnClick();
        QCOMPARE(gosterilenMesajlar().last(),
                 QStringLiteral("B|.:: ! ::.|10.02.2025 vadeli senede yazılan 1.200,00 TL, 0 ile "
                                "senedi kapatan 1.000,00 TL arasında olmalıdır.."));
        QCOMPARE(t->Grid()->currentIndex().row(), 1);

        // With the penalty ticked everything open is 3087, so 3100 is refused with the principal
        // and penalty shown apart.
        tutarYaz(*t, QStringLiteral("3100"));
        t->CezaKutusu()->setChecked(true);
        t->KaydetBtnClick();
        QCOMPARE(gosterilenMesajlar().last(),
                 QStringLiteral("B|.:: ! ::.|Tahsilat tutarı 3.100,00 TL, müşterinin açık "
                                "senetlerinin bugünkü toplamından fazla olamaz: 3.087,00 TL "
                                "(kalan 3.000,00 TL, gecikme cezası 87,00 TL).."));
        // None of the three refusals wrote a row, marked the window saved or printed a receipt.
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")), 0);
        QVERIFY(!t->kaydedildi());
        QVERIFY(makbuzlar.isEmpty());
    }

    // The save: one collection per note reached, one receipt number, the counter raised once,
    // and one receipt listing each note, its penalty, the total and the amount in words.
    void savesAndPrintsOneReceipt()
    {
        auto t = pencere();
        t->CezaKutusu()->setChecked(true);
        // The amount is typed already formatted, with a thousands dot and a decimal comma.
        tutarYaz(*t, QStringLiteral("2.500,00"));
        t->AciklamaEdit()->setText(QStringLiteral("ELDEN"));
        t->KaydetBtnClick();
        QVERIFY2(t->kaydedildi(), qPrintable(gosterilenMesajlar().join(u'\n')));
        QVERIFY(!t->isVisible());
        // The two settled notes read DURUM 0 and the partly paid one 1 with 587 left; the dollar
        // note is not touched.
        QCOMPARE(senet(f1.senetNolari[0]), QStringLiteral("1000.00/0.00/0"));
        QCOMPARE(senet(f1.senetNolari[1]), QStringLiteral("1000.00/0.00/0"));
        QCOMPARE(senet(f2.senetNolari[0]), QStringLiteral("413.00/587.00/1"));
        QCOMPARE(senet(usd.senetNolari[0]), QStringLiteral("0.00/500.00/1"));
        // Three rows, one per note reached, all with receipt 5 and one shared TOPLU_NO: 1059 +
        // 1028 + 413 = 2500 paid, 59 + 28 = 87 penalty.
        QCOMPARE(metin(QStringLiteral("SELECT LIST(DISTINCT MAKBUZ_NO) || '/' || COUNT(*) || '/' "
                                      "|| COUNT(DISTINCT TOPLU_NO) || '/' || SUM(TUTAR) || '/' || "
                                      "SUM(GECIKME) FROM TAHSILAT")),
                 QStringLiteral("5/3/1/2500.00/87.00"));
        // The counter moves from 5 to 6 only once for the whole save.
        QCOMPARE(sayi(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")), 6);

        QCOMPARE(makbuzlar.size(), 1);
        const QString m = makbuzlar.first();
        for (const QString &parca :
             {QStringLiteral("TOPLU TAHSİLAT MAKBUZU"), QStringLiteral("Makbuz No : 5"),
              QStringLiteral("Sayın : AYŞE IŞIK"), QStringLiteral("Tahsilat Tarihi : 10.03.2025"),
              QStringLiteral("toplam 2.500,00 TL tahsil edilmiştir."), QStringLiteral("59,00"),
              QStringLiteral("1.059,00"), QStringLiteral("28,00"), QStringLiteral("413,00"),
              QStringLiteral("587,00"), QStringLiteral("87,00"),
              QStringLiteral("Yalnız : İKİBİNBEŞYÜZ TL"), QStringLiteral("Açıklama : ELDEN")})
            QVERIFY2(m.contains(parca), qPrintable(parca + QStringLiteral(" not in:\n") + m));
    }

    void refusesALockedDateAndAClosedDay()
    {
        // With the approval system on and the date locked at 10.03.2025, saving on that date is
        // refused; the next day is accepted.
        Dm->Oturum.AktifKullanici.OnaySistemi = QStringLiteral("E");
        Dm->Oturum.OnayTarihi = QStringLiteral("10.03.2025");
        auto t = pencere();
        tutarYaz(*t, QStringLiteral("100"));
        t->KaydetBtnClick();
        QCOMPARE(gosterilenMesajlar().last(),
                 QStringLiteral("B|.::!::.|Kilitlenmiş tarihe işlem yapamazsınız.."));
        t->TarihEdit1()->setText(QStringLiteral("11.03.2025"));
        t->KaydetBtnClick();
        QVERIFY(t->kaydedildi());
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")), 1);
    }

    // Another seat collects on the second note while the split is on the screen: nothing is
    // written, the clerk is told, the fresh figures and a new split of the same amount are
    // shown, and saving that collects nothing twice.
    void anotherSeatMeanwhile()
    {
        auto t = pencere();
        // The window splits 2400 as 1000, 1000 and 400 before the other seat acts.
        tutarYaz(*t, QStringLiteral("2400"));
        {
            // A second TDm on the same database file, logged in on its own, writes a 600
            // collection on the second note and takes receipt 5, so the counter goes to 6.
            TDm ikinci;
            ikinci.baglan(db->klasor().veritabani());
            QVERIFY(ikinci.girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK")));
            TahsilatKaydi k;
            k.senetNo = f1.senetNolari[1];
            k.fisNo = f1.fisNo;
            k.gosterilen = {100000, 0, 100000};
            k.tarih = g(10, 3);
            k.tutarKurus = 60000;
            k.onerilenMakbuz = k.girilenMakbuz = QStringLiteral("5");
            QCOMPARE(int(TahsilatiYaz(ikinci, QStringLiteral("1"), k).sonuc),
                     int(TahsilatSonucu::Yazildi));
            ikinci.baglantiyiKapat();
        }
        // Dm is pointed back at the fixture's before the window saves.
        Dm = &dm();
        t->KaydetBtnClick();
        QVERIFY(!t->kaydedildi());
        QVERIFY(gosterilenMesajlar().last().contains(
            QStringLiteral("senetlerinden 1 tanesi siz tahsilatı girerken başka bir yerden "
                           "değiştirildi; tahsilat kaydedilmedi.")));
        // Only the other seat's row is there: the window's save wrote nothing.
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")), 1);
        // The second note now shows its remaining 400, and the same 2400 is split again as 1000 +
        // 400 + 1000.
        QCOMPARE(satirlar(*t), QStringList({"10.01.2025 / 1.000,00 / 59 /  / 1.000,00 / 0,00",
                                            "10.02.2025 / 400,00 / 28 /  / 400,00 / 0,00",
                                            "10.03.2025 / 1.000,00 /  /  / 1.000,00 / 0,00"}));
        // The receipt number the other seat took is offered anew.
        QCOMPARE(t->MakbuzEdit()->text(), QStringLiteral("6"));
        // The second save settles the second note, and the stored total is 600 + 2400 = 3000 lira,
        // 300000 kuruş.
        t->KaydetBtnClick();
        QVERIFY(t->kaydedildi());
        QCOMPARE(senet(f1.senetNolari[1]), QStringLiteral("1000.00/0.00/0"));
        QCOMPARE(kurusOku(*db, QStringLiteral("SELECT SUM(TUTAR) FROM TAHSILAT")), 300000);
    }

    // The note list's button and the card's open the window over the voucher's customer; a
    // customer with nothing open is told so.
    void openedFromTheNoteListAndTheCard()
    {
        fisiSec(dm(), f1);
        TSenetForm liste;
        liste.show();
        QVERIFY(liste.topluTahsilatBtn()->isVisible());
        // From the note list the window holds the three TL notes, f1's two and f2's one; the
        // dollar note is not among them.
        QVERIFY(modalda<TTopluTahsilForm>([&] { liste.topluTahsilatBtn()->click(); },
                                          [](TTopluTahsilForm *t) {
                                              QCOMPARE(t->Model()->rowCount(), 3);
                                              t->VazgecBtn()->click();
                                          }));
        liste.kapat();

        // The TopluTahsilat command is registered in a copied scope, so the card's button reaches
        // TopluTahsilatAc.
        KomutKapsami komutlarTopluTahsilat(KomutKapsami::Baslangic::Kopya);
        komutlarTopluTahsilat.kaydet(Komut::TopluTahsilat,
                                     [](const KomutIstegi &i) { TopluTahsilatAc(i.ebeveyn); });
        TMusForm kart;
        kart.show();
        QVERIFY(kart.TopluTahsilatBtn->isVisible());
        QVERIFY(kart.TopluTahsilatBtn->isEnabled());
        QVERIFY(modalda<TTopluTahsilForm>([&] { kart.TopluTahsilatBtn->click(); },
                                          [](TTopluTahsilForm *t) {
                                              QCOMPARE(t->musteriLabel()->text(),
                                                       QStringLiteral("AYŞE IŞIK"));
                                              t->VazgecBtn()->click();
                                          }));
        kart.kapat();

        // A customer with no notes is located in CariTB after a refresh, so that TopluTahsilatAc
        // finds it selected and refuses to open.
        const int bos = testMusterisiEkle(dm(), QStringLiteral("BORÇSUZ BEY"));
        dm().CariTB->refresh();
        QVERIFY(dm().CariTB->locate(QStringLiteral("CARI_NO"), bos));
        TopluTahsilatAc(nullptr);
        QCOMPARE(gosterilenMesajlar().last(),
                 QStringLiteral("B|.:: ! ::.|Bu müşterinin açık senedi bulunmuyor.."));
    }
};

// QTEST_MAIN, unlike the GUI-less main of the write tests, because these tests build and show
// widgets.
QTEST_MAIN(TstTopluTahsilatPenceresi)
#include "tst_toplutahsilat_penceresi.moc"
