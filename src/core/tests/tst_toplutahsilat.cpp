// The lump payment's split: the amount over the customer's open notes of one currency, oldest
// due first, each note's penalty for the day before its principal.
#include "toplutahsilat.h"

#include <QTest>

using Notlar = QVector<AcikSenet>;
using Kurus = QList<qint64>;
using Elle = QHash<qint64, qint64>;
Q_DECLARE_METATYPE(Notlar)
Q_DECLARE_METATYPE(Elle)
Q_DECLARE_METATYPE(TopluTahsilatEngeli)

namespace {

// Builds an open TL note at 3 % unless told otherwise. tutar equals kalan, so nothing has been
// collected on it yet. fisNo is the same for every note, so only senetNo tells notes apart in the
// checks.
AcikSenet senet(qint64 no, QDate vade, qint64 kalan, const char *birim = "TL", double yuzde = 3)
{
    AcikSenet s;
    s.senetNo = no;
    s.fisNo = 1;
    s.vade = vade;
    s.tutar = kalan;
    s.kalan = kalan;
    s.birim = QString::fromLatin1(birim);
    s.gecYuzdesi = yuzde;
    return s;
}

// The collection day for most rows. Measured from it, notes 11, 12 and 13 are 59, 28 and 0 days
// late.
const QDate gun(2025, 3, 10);

// Three notes of 1.000,00 TL at 3 % due 59, 28 and 0 days before the day (penalties 59,00,
// 28,00 and 0), and one of 500,00 USD.
Notlar notlar()
{
    // The notes are listed out of due order and with a USD note in between, so the split must pick
    // the currency and sort. The TL rows come out as 11, 12, 13, which is the order of every
    // expected Kurus list below.
    return {senet(13, QDate(2025, 3, 10), 100000), senet(11, QDate(2025, 1, 10), 100000),
            senet(21, QDate(2025, 1, 5), 50000, "USD"), senet(12, QDate(2025, 2, 10), 100000)};
}

// Builds the lock check handed to the split: a day is locked when it falls on or before the lock
// date. An invalid lock date, such as `yok`, locks no day.
KilitSinamasi kilit(const QDate &tarih)
{
    return [tarih](const QDate &d) { return tarih.isValid() && d <= tarih; };
}

} // namespace

// Data-driven checks of TopluTahsilatOner: how it orders rows, fills them, takes penalties first,
// and which refusal it gives.
class TstTopluTahsilat : public QObject
{
    Q_OBJECT

private slots:
    void dagitim_data()
    {
        QTest::addColumn<Notlar>("senetler");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QDate>("kilitTarihi");
        QTest::addColumn<qint64>("tutar");
        QTest::addColumn<bool>("ceza");
        // senetNo values of the notes the clerk has unticked.
        QTest::addColumn<Kurus>("secilmeyen");
        // Amounts typed by hand on single rows, keyed by senetNo, in kuruş.
        QTest::addColumn<Elle>("elle");
        // The expected refusal. Even a refused row still lists the split it would have made.
        QTest::addColumn<TopluTahsilatEngeli>("engel");
        // Per row of the currency, oldest due first: paid now and the penalty in it.
        QTest::addColumn<Kurus>("odenen");
        QTest::addColumn<Kurus>("cezaPayi");

        using E = TopluTahsilatEngeli;
        // An invalid date; as the lock date it means nothing is locked.
        const QDate yok;
        const Kurus hic;
        // 2.000,00 settles notes 11 and 12 exactly. Note 13 still gets a row, with 0 paid.
        QTest::newRow("exact, two notes")
            << notlar() << "TL" << gun << yok << qint64(200000) << false << hic << Elle{} << E::Yok
            << Kurus{100000, 100000, 0} << Kurus{0, 0, 0};
        // The 500,00 left after notes 11 and 12 goes to note 13 and leaves it half open.
        QTest::newRow("partial last note")
            << notlar() << "TL" << gun << yok << qint64(250000) << false << hic << Elle{} << E::Yok
            << Kurus{100000, 100000, 50000} << Kurus{0, 0, 0};
        // 2.087,00 is 1.000,00 plus 59,00 for note 11 and 1.000,00 plus 28,00 for note 12. Note 13
        // is due today, so it owes no penalty.
        QTest::newRow("penalties on: each before its principal")
            << notlar() << "TL" << gun << yok << qint64(208700) << true << hic << Elle{} << E::Yok
            << Kurus{105900, 102800, 0} << Kurus{5900, 2800, 0};
        // 1.070,00 settles note 11 with 1.059,00. The 11,00 left is all taken by note 12's 28,00
        // penalty, so its principal is untouched.
        QTest::newRow("penalties on: the last pays part of its penalty")
            << notlar() << "TL" << gun << yok << qint64(107000) << true << hic << Elle{} << E::Yok
            << Kurus{105900, 1100, 0} << Kurus{5900, 1100, 0};
        // Choosing USD leaves only note 21: 300,00 of its 500,00.
        QTest::newRow("several currencies: only the chosen one")
            << notlar() << "USD" << gun << yok << qint64(30000) << false << hic << Elle{} << E::Yok
            << Kurus{30000} << Kurus{0};
        // 3.000,01 is one kuruş over the 3.000,00 open. The split is refused, yet the rows still
        // show every note filled.
        QTest::newRow("more than open")
            << notlar() << "TL" << gun << yok << qint64(300001) << false << hic << Elle{}
            << E::AcikTutardanFazla << Kurus{100000, 100000, 100000} << Kurus{0, 0, 0};
        // With penalties on, the open total is 3.000,00 plus 59,00 and 28,00, that is 3.087,00.
        QTest::newRow("all open with penalties")
            << notlar() << "TL" << gun << yok << qint64(308700) << true << hic << Elle{} << E::Yok
            << Kurus{105900, 102800, 100000} << Kurus{5900, 2800, 0};
        QTest::newRow("more than open with penalties")
            << notlar() << "TL" << gun << yok << qint64(308701) << true << hic << Elle{}
            << E::AcikTutardanFazla << Kurus{105900, 102800, 100000} << Kurus{5900, 2800, 0};
        // Unticked note 11 keeps its row with 0. The 1.500,00 flows on to 12 and then half of 13.
        QTest::newRow("unticked note is passed over")
            << notlar() << "TL" << gun << yok << qint64(150000) << false << Kurus{11} << Elle{}
            << E::Yok << Kurus{0, 100000, 50000} << Kurus{0, 0, 0};
        // With 11 and 12 unticked, only 13's 1.000,00 can be taken against 1.500,00. The rows do
        // not reach the amount: ToplamTutmuyor.
        QTest::newRow("unticked notes leave too little")
            << notlar() << "TL" << gun << yok << qint64(150000) << false << Kurus{11, 12} << Elle{}
            << E::ToplamTutmuyor << Kurus{0, 0, 100000} << Kurus{0, 0, 0};
        // Note 11 is typed at 400,00. The other 1.600,00 fills 12 with 1.000,00 and 13 with
        // 600,00.
        QTest::newRow("a changed row, the rest re-flows")
            << notlar() << "TL" << gun << yok << qint64(200000) << false << hic << Elle{{11, 40000}}
            << E::Yok << Kurus{40000, 100000, 60000} << Kurus{0, 0, 0};
        // 30,00 typed on note 11 is under its 59,00 penalty, so all of it is penalty. The
        // remaining 1.970,00 pays 1.028,00 to note 12 and 942,00 to note 13.
        QTest::newRow("a changed row below its penalty pays penalty only")
            << notlar() << "TL" << gun << yok << qint64(200000) << true << hic << Elle{{11, 3000}}
            << E::Yok << Kurus{3000, 102800, 94200} << Kurus{3000, 2800, 0};
        // 1.000,01 on note 12 passes the 1.000,00 that settles it: SatirFazla. Note 11 still takes
        // the 999,99 that is left.
        QTest::newRow("changed row above what settles it")
            << notlar() << "TL" << gun << yok << qint64(200000) << false << hic
            << Elle{{12, 100001}} << E::SatirFazla << Kurus{99999, 100001, 0} << Kurus{0, 0, 0};
        // -0,01 typed on note 12 is refused as well. The amount left grows to 1.000,01: 1.000,00
        // to note 11 and 0,01 to note 13.
        QTest::newRow("changed row below zero")
            << notlar() << "TL" << gun << yok << qint64(100000) << false << hic << Elle{{12, -1}}
            << E::SatirFazla << Kurus{100000, -1, 1} << Kurus{0, 0, 0};
        // The typed rows alone make 2.000,00 against 1.500,00. Nothing flows to note 13, and the
        // total does not match.
        QTest::newRow("changed rows more than the amount")
            << notlar() << "TL" << gun << yok << qint64(150000) << false << hic
            << Elle{{11, 100000}, {12, 100000}} << E::ToplamTutmuyor << Kurus{100000, 100000, 0}
            << Kurus{0, 0, 0};
        // A typed amount on an unticked row is ignored. The whole 1.000,00 goes to note 12.
        QTest::newRow("an unticked row's typed amount does not count")
            << notlar() << "TL" << gun << yok << qint64(100000) << false << Kurus{11}
            << Elle{{11, 5000}} << E::Yok << Kurus{0, 100000, 0} << Kurus{0, 0, 0};
        // 101,00 at 3 % for 5 days is 0,505: each note's penalty goes to the kuruş on its own,
        // half to even, as the collection window takes it (0,50 each, not 1,01 for both).
        const Notlar yarim{senet(31, QDate(2025, 3, 5), 10100),
                           senet(32, QDate(2025, 3, 5), 10100)};
        // Each 0,505 becomes 0,50, so each note owes 101,50 and both together 203,00.
        QTest::newRow("half-kuruş penalties, each to the kuruş")
            << yarim << "TL" << gun << yok << qint64(20300) << true << hic << Elle{} << E::Yok
            << Kurus{10150, 10150} << Kurus{50, 50};
        // One kuruş more is refused. Summing the penalties before rounding would have opened
        // 203,02 and let it through.
        QTest::newRow("half-kuruş penalties are not summed first")
            << yarim << "TL" << gun << yok << qint64(20301) << true << hic << Elle{}
            << E::AcikTutardanFazla << Kurus{10150, 10150} << Kurus{50, 50};
        // 255,00 at 3 % for one day is 0,255: half to even gives 0,26.
        QTest::newRow("half-kuruş penalty up to even")
            << Notlar{senet(41, QDate(2025, 3, 9), 25500)} << "TL" << gun << yok << qint64(25526)
            << true << hic << Elle{} << E::Yok << Kurus{25526} << Kurus{26};
        // Equal due dates keep the order written: 52 is filled before 51, so 51 gets only 50,00.
        QTest::newRow("same due date in the order written")
            << Notlar{senet(52, QDate(2025, 1, 10), 10000), senet(51, QDate(2025, 1, 10), 10000)}
            << "TL" << gun << yok << qint64(15000) << false << hic << Elle{} << E::Yok
            << Kurus{10000, 5000} << Kurus{0, 0};
        // On 01.01.2025 no note is yet due. With penalties switched on, none is charged, and the
        // row order is still 11, 12, 13.
        QTest::newRow("an early payment owes no penalty")
            << notlar() << "TL" << QDate(2025, 1, 1) << yok << qint64(150000) << true << hic
            << Elle{} << E::Yok << Kurus{100000, 50000, 0} << Kurus{0, 0, 0};
        // A zero amount is refused with TutarGirilmemis and nothing is placed on any row.
        QTest::newRow("no amount")
            << notlar() << "TL" << gun << yok << qint64(0) << false << hic << Elle{}
            << E::TutarGirilmemis << Kurus{0, 0, 0} << Kurus{0, 0, 0};
        QTest::newRow("negative amount")
            << notlar() << "TL" << gun << yok << qint64(-100) << false << hic << Elle{}
            << E::TutarGirilmemis << Kurus{0, 0, 0} << Kurus{0, 0, 0};
        // The lock date equals the collection day, and a day on the lock date counts as locked.
        // The split is still shown.
        QTest::newRow("date locked")
            << notlar() << "TL" << gun << gun << qint64(100000) << false << hic << Elle{}
            << E::TarihKilitli << Kurus{100000, 0, 0} << Kurus{0, 0, 0};
        // Locking only the day before leaves the collection day open.
        QTest::newRow("the day after the lock")
            << notlar() << "TL" << gun << gun.addDays(-1) << qint64(100000) << false << hic
            << Elle{} << E::Yok << Kurus{100000, 0, 0} << Kurus{0, 0, 0};
        // With no valid date, no days late can be counted. The row shows no penalty even though
        // penalties are on.
        QTest::newRow("no date") << notlar() << "TL" << QDate() << yok << qint64(100000) << true
                                 << hic << Elle{} << E::TarihGecersiz << Kurus{100000, 0, 0}
                                 << Kurus{0, 0, 0};
        // No EUR note exists, so there are no rows at all.
        QTest::newRow("no open note in the currency")
            << notlar() << "EUR" << gun << yok << qint64(100000) << false << hic << Elle{}
            << E::AcikSenetYok << Kurus{} << Kurus{};
        // A note with nothing left on it gets no row. Only 11 and 13 remain, and the 1.500,00
        // fills 11 and half of 13.
        Notlar kapali = notlar();
        kapali[1].kalan = 0;
        QTest::newRow("a settled note is not offered")
            << kapali << "TL" << gun << yok << qint64(150000) << false << hic << Elle{} << E::Yok
            << Kurus{100000, 50000} << Kurus{0, 0};
    }
    // Feeds each row to TopluTahsilatOner and compares the refusal and each row's payment and
    // penalty share. It also checks identities that must hold on every row, whether the split is
    // refused or not.
    void dagitim()
    {
        QFETCH(Notlar, senetler);
        QFETCH(QString, birim);
        QFETCH(QDate, tarih);
        QFETCH(QDate, kilitTarihi);
        QFETCH(qint64, tutar);
        QFETCH(bool, ceza);
        QFETCH(Kurus, secilmeyen);
        QFETCH(Elle, elle);
        QFETCH(TopluTahsilatEngeli, engel);
        QFETCH(Kurus, odenen);
        QFETCH(Kurus, cezaPayi);

        TopluTahsilatGirdisi g;
        g.senetler = senetler;
        g.birim = birim;
        g.tarih = tarih;
        g.tutar = tutar;
        g.cezaUygulansin = ceza;
        // The unticked numbers become a set; a duplicate would count once.
        g.secilmeyenler = QSet<qint64>(secilmeyen.begin(), secilmeyen.end());
        g.elleOdenen = elle;
        const TopluTahsilatOnerisi o = TopluTahsilatOner(g, kilit(kilitTarihi));
        QCOMPARE(o.engel, engel);
        Kurus satirOdenen, satirCeza;
        qint64 toplam = 0;
        // cezaPayi is the part of the day's penalty paid now. ceza is the whole penalty owed on
        // that day.
        for (const TopluSatir &r : o.satirlar) {
            satirOdenen << r.odenen;
            satirCeza << r.cezaPayi;
            toplam += r.odenen;
            QCOMPARE(r.senet.birim, birim);
            // Penalty first, then principal; the note never goes below nothing.
            QCOMPARE(r.cezaPayi + r.anaPara, r.odenen);
            // kalanSonra is what stays open on the note. Only the principal share reduces it,
            // never the penalty share.
            QCOMPARE(r.kalanSonra, r.senet.kalan - r.anaPara);
            // borc is what would settle the note on the day: its open principal plus that day's
            // full penalty.
            QCOMPARE(r.borc, r.senet.kalan + r.ceza);
            QCOMPARE(r.secili, !secilmeyen.contains(r.senet.senetNo));
        }
        // No row may sort ahead of the one before it under VadeSirasinda, the split's own
        // due-order rule.
        for (qsizetype i = 1; i < o.satirlar.size(); ++i)
            QVERIFY(!VadeSirasinda(o.satirlar[i].senet, o.satirlar[i - 1].senet));
        QCOMPARE(satirOdenen, odenen);
        QCOMPARE(satirCeza, cezaPayi);
        // dagitilan is the sum of the row payments, even on a refusal.
        QCOMPARE(o.dagitilan, toplam);
        // Only an accepted split must use the whole amount and leave no note below zero. Refused
        // rows, such as the -0,01 one, may break this.
        if (engel == TopluTahsilatEngeli::Yok) {
            QCOMPARE(o.dagitilan, tutar);
            for (const TopluSatir &r : o.satirlar)
                QVERIFY(r.kalanSonra >= 0);
        }
    }

    // A 1,00 payment with penalties off, then on. The open figures cover only TL notes: 3.000,00,
    // and with the 87,00 of penalty 3.087,00.
    void penaltiesOffChargeNothing()
    {
        TopluTahsilatGirdisi g;
        g.senetler = notlar();
        g.birim = QStringLiteral("TL");
        g.tarih = gun;
        g.tutar = 100;
        const TopluTahsilatOnerisi o = TopluTahsilatOner(g, {});
        QCOMPARE(o.acikCeza, 0);
        QCOMPARE(o.acikToplam, 300000);
        // Days late are counted even when no penalty is charged.
        QCOMPARE(o.satirlar.first().gecikmeGun, 59);
        g.cezaUygulansin = true;
        const TopluTahsilatOnerisi c = TopluTahsilatOner(g, {});
        QCOMPARE(c.acikCeza, 8700);
        QCOMPARE(c.acikToplam, 308700);
        // The 1,00 falls wholly on the oldest note's penalty, so only one row is paid.
        QCOMPARE(c.odenenler().size(), 1);
    }

    // The refusals speak in the clerk's words, with the figures he needs.
    void messages_data()
    {
        QTest::addColumn<qint64>("tutar");
        QTest::addColumn<Elle>("elle");
        QTest::addColumn<QString>("metin");
        // 4.000,00 asked against 3.087,00 open with penalties. The message breaks the open total
        // into principal and penalty.
        QTest::newRow("more than open")
            << qint64(400000) << Elle{}
            << "Tahsilat tutarı 4.000,00 TL, müşterinin açık senetlerinin bugünkü toplamından "
               "fazla olamaz: 3.087,00 TL (kalan 3.000,00 TL, gecikme cezası 87,00 TL)..";
        // 2.000,00 typed on the note due 10.02.2025. The upper bound is the 1.028,00 that settles
        // it: 1.000,00 plus 28,00 of penalty.
        QTest::newRow("row above its note")
            << qint64(200000) << Elle{{12, 200000}}
            << "10.02.2025 vadeli senede yazılan 2.000,00 TL, 0 ile senedi kapatan 1.028,00 TL "
               "arasında olmalıdır..";
        // The three typed rows make 3.087,00 against a 2.000,00 amount. The difference is given as
        // amount minus what was placed: -1.087,00.
        QTest::newRow("rows do not add up")
            << qint64(200000) << Elle{{11, 105900}, {12, 102800}, {13, 100000}}
            << "Senetlere dağıtılan 3.087,00 TL, tahsilat tutarı 2.000,00 TL ile tutmuyor (fark "
               "-1.087,00 TL). Lütfen senet seçiniz ya da satırları düzeltiniz..";
    }
    // Each row must be refused, and TopluTahsilatEngelMetni must build the clerk's text from both
    // the result and the input.
    void messages()
    {
        QFETCH(qint64, tutar);
        QFETCH(Elle, elle);
        QFETCH(QString, metin);
        TopluTahsilatGirdisi g;
        g.senetler = notlar();
        g.birim = QStringLiteral("TL");
        g.tarih = gun;
        g.tutar = tutar;
        g.cezaUygulansin = true;
        g.elleOdenen = elle;
        const TopluTahsilatOnerisi o = TopluTahsilatOner(g, {});
        QVERIFY(!o.basarili());
        QCOMPARE(TopluTahsilatEngelMetni(o, g), metin);
    }
};

QTEST_GUILESS_MAIN(TstTopluTahsilat)
#include "tst_toplutahsilat.moc"
