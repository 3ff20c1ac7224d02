// The rules of note printing without a window: one print record from a note,
// its customer and voucher; the ticked notes in list order; the place of
// issue; the choices of the note settings.
#include "senetbasim.h"

#include <QTest>

namespace {
// Builds a debtor with every text field filled. Each value fits its column size, so kayit can
// check that each one reaches the record unchanged.
SenetBorclusu borclu()
{
    SenetBorclusu b;
    b.adi = QStringLiteral("ŞÜKRÜ ÖZTÜRK");
    b.evAdresi = QStringLiteral("MODA CAD. ÇİÇEK SOK. NO:5 KADIKÖY");
    b.isAdresi = QStringLiteral("BAĞDAT CAD. İŞ HANI NO:3 GÖZTEPE");
    b.vergiDairesi = QStringLiteral("KADIKÖY");
    b.vergiNo = QStringLiteral("12345678901");
    return b;
}

// Builds a note to print from an instalment label, the remaining amount in kuruş, a currency code
// and a due date. The last member is value-initialised with {}, so no currency words are set
// unless a test assigns them afterwards.
BasilacakSenet senet(const QString &taksit, qint64 kalanKurus, const QString &birim = "TL",
                     QDate vade = QDate(2025, 3, 15))
{
    return {taksit, vade, kalanKurus, birim, {}};
}
} // namespace

class TstSenetBasimKurali : public QObject
{
    Q_OBJECT

private slots:
    // Pins the record layout to twelve names in order and their sizes. The fields of size 0 are
    // RecId, VADE and TUTAR, which kayit reads back from degerler() as an int, a date and a
    // double.
    void alanlar()
    {
        QStringList adlar;
        QList<int> boyutlar;
        for (const MdataAlani &a : MdataAlanlari()) {
            adlar << a.ad;
            boyutlar << a.boyut;
        }
        QCOMPARE(adlar, QStringList({"RecId", "SNO", "VADE", "TUTAR", "YAZI", "ADI", "ADRESEV",
                                     "ADRESIS", "VD", "VNO", "KEFIL", "BIRIM"}));
        QCOMPARE(boyutlar, QList<int>({0, 10, 0, 0, 255, 50, 100, 100, 30, 15, 50, 5}));
        // MdataAlanAdlari must give the same names in the same order, because uzunMetinlerKesilir
        // uses its indexOf to find a value in degerler().
        QCOMPARE(MdataAlanAdlari(), adlar);
    }

    // Each row gives an input label, remaining kuruş and currency, then the expected SNO, TUTAR in
    // lira, YAZI words and BIRIM. TUTAR is the kuruş divided by 100, so 40000 gives 400.0.
    void kayit_data()
    {
        QTest::addColumn<QString>("taksit");
        QTest::addColumn<qint64>("kalan");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QString>("sno");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("birimKaydi");

        // The record takes the remaining amount it is given, and the words follow that amount:
        // 40000 kuruş reads as 400 lira.
        QTest::newRow("partly paid: the remaining 400, not the note's 1000")
            << "(2/3)" << qint64(40000) << "TL"
            << "(2/3)" << 400.0 << "DÖRTYÜZ TL"
            << "TL";
        // 123450 kuruş splits into 1234 lira and 50 kuruş. The lira words run straight into "TL",
        // and the kuruş words follow "TL" with no space between them.
        QTest::newRow("lira and kuruş") << "(1/3)" << qint64(123450) << "TL"
                                        << "(1/3)" << 1234.5 << "BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ"
                                        << "TL";
        // With 75 kuruş and no lira the lira words are empty, so the expected text begins with a
        // space before "TL".
        QTest::newRow("kuruş only") << "(3/3)" << qint64(75) << "TL"
                                    << "(3/3)" << 0.75 << " TLYETMİŞBEŞ KRŞ"
                                    << "TL";
        QTest::newRow("exact thousand") << "(1/2)" << qint64(100000) << "TL"
                                        << "(1/2)" << 1000.0 << "BİN TL"
                                        << "TL";
        QTest::newRow("down payment") << "Peşinat" << qint64(25000) << "TL"
                                      << "Peşinat" << 250.0 << "İKİYÜZELLİ TL"
                                      << "TL";
        // Another currency code takes the place of "TL" in the words. With no currency words set,
        // the fractional part is still read with "KRŞ".
        QTest::newRow("another currency") << "(1/12)" << qint64(10005) << "USD"
                                          << "(1/12)" << 100.05 << "YÜZ USDBEŞ KRŞ"
                                          << "USD";
        // "(100/1000)x" has 11 characters and is cut to the 10 of SNO. "DOLAR" fits the 5 of BIRIM
        // and is kept whole.
        QTest::newRow("long label and currency cut to their fields")
            << "(100/1000)x" << qint64(100) << "DOLAR"
            << "(100/1000)" << 1.0 << "BİR DOLAR"
            << "DOLAR";
        // "EURO1X" is one character over BIRIM's 5, so both the stored code and the words use the
        // cut form "EURO1".
        QTest::newRow("currency longer than its field: the words name the stored code")
            << "(1/2)" << qint64(200) << "EURO1X"
            << "(1/2)" << 2.0 << "İKİ EURO1"
            << "EURO1";
    }

    // With the words of its currency from "Para Birimleri" a note reads in
    // its own units; the lira's words keep the joined form.
    void kayitBirimSozcukleriyle_data()
    {
        // Each row gives the main and fractional unit words. 50050 splits into 500 and 50 and
        // reads with spaces between every part: "BEŞYÜZ DOLAR ELLİ SENT".
        QTest::addColumn<qint64>("kalan");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QString>("ana");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("yazi");
        QTest::newRow("dollars and cents") << qint64(50050) << "USD"
                                           << "DOLAR"
                                           << "SENT"
                                           << "BEŞYÜZ DOLAR ELLİ SENT";
        // With no main part only the fractional words and their unit are expected, with no leading
        // space, unlike the "kuruş only" row of kayit that has no words set.
        QTest::newRow("cents only") << qint64(75) << "USD"
                                    << "DOLAR"
                                    << "SENT"
                                    << "YETMİŞBEŞ SENT";
        // Giving "TL" and "KRŞ" as the words yields the same joined text as kayit's "lira and
        // kuruş" row, where no words are set.
        QTest::newRow("lira as ever") << qint64(123450) << "TL"
                                      << "TL"
                                      << "KRŞ"
                                      << "BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ";
    }
    void kayitBirimSozcukleriyle()
    {
        QFETCH(qint64, kalan);
        QFETCH(QString, birim);
        QFETCH(QString, ana);
        QFETCH(QString, alt);
        // The label and due date are fixed here; only the amount, currency and words vary between
        // rows.
        BasilacakSenet s = senet(QStringLiteral("(1/2)"), kalan, birim);
        s.sozcukler = {ana, alt};
        const MdataKaydi k = MdataKaydiYap(1, s, borclu(), QString());
        QTEST(k.yazi, "yazi");
        // The words change only YAZI; the currency code and the kuruş amount stay as given.
        QCOMPARE(k.birim, birim);
        QCOMPARE(k.tutarKurus, kalan);
    }

    void kayit()
    {
        QFETCH(QString, taksit);
        QFETCH(qint64, kalan);
        QFETCH(QString, birim);
        const QDate vade(2025, 3, 15);
        // Record number 7 and the surety "AYŞE" are passed in so the checks below can see them
        // land in recId and kefil unchanged.
        const MdataKaydi k =
            MdataKaydiYap(7, senet(taksit, kalan, birim, vade), borclu(), QStringLiteral("AYŞE"));
        QCOMPARE(k.recId, 7);
        QTEST(k.sno, "sno");
        QCOMPARE(k.vade, vade);
        // tutarKurus holds kuruş; dividing by 100 compares it with the lira column, so 10005
        // becomes 100.05.
        QTEST(double(k.tutarKurus) / 100.0, "tutar");
        QTEST(k.yazi, "yazi");
        QTEST(k.birim, "birimKaydi");
        QCOMPARE(k.adi, QStringLiteral("ŞÜKRÜ ÖZTÜRK"));
        QCOMPARE(k.adresEv, QStringLiteral("MODA CAD. ÇİÇEK SOK. NO:5 KADIKÖY"));
        QCOMPARE(k.adresIs, QStringLiteral("BAĞDAT CAD. İŞ HANI NO:3 GÖZTEPE"));
        QCOMPARE(k.vd, QStringLiteral("KADIKÖY"));
        QCOMPARE(k.vno, QStringLiteral("12345678901"));
        QCOMPARE(k.kefil, QStringLiteral("AYŞE"));

        // degerler() gives one value per field, in MdataAlanlari order: index 0 is RecId, 2 VADE,
        // 3 TUTAR, 4 YAZI and 11 BIRIM.
        const QVariantList d = k.degerler();
        QCOMPARE(d.size(), MdataAlanlari().size());
        QCOMPARE(d.at(0).toInt(), 7);
        QCOMPARE(d.at(2).toDate(), vade);
        // TUTAR goes out as a double in lira, not as the integer kuruş.
        QCOMPARE(d.at(3).typeId(), int(QMetaType::Double));
        QTEST(d.at(3).toDouble(), "tutar");
        QTEST(d.at(4).toString(), "yazi");
        QTEST(d.at(11).toString(), "birimKaydi");
    }

    // Each row names a text field of the debtor or surety together with the column size that
    // alanlar pins for it.
    void uzunMetinlerKesilir_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<int>("boyut");
        QTest::newRow("ADI") << "ADI" << 50;
        QTest::newRow("ADRESEV") << "ADRESEV" << 100;
        QTest::newRow("ADRESIS") << "ADRESIS" << 100;
        QTest::newRow("VD") << "VD" << 30;
        QTest::newRow("VNO") << "VNO" << 15;
        QTest::newRow("KEFIL") << "KEFIL" << 50;
    }

    void uzunMetinlerKesilir()
    {
        QFETCH(QString, alan);
        QFETCH(int, boyut);
        // The text is boyut copies of "Ç" followed by five extra letters. Because the expected
        // value is exactly boyut copies, the cut counts QString characters, and a non-ASCII letter
        // takes one place.
        const QString uzun = QStringLiteral("Ç").repeated(boyut) + QStringLiteral("FAZLA");
        // Every other field stays empty, so only the chosen one is over its size.
        SenetBorclusu b;
        QString kefil;
        // Any name not matched earlier (here only KEFIL) goes into the surety string.
        if (alan == "ADI")
            b.adi = uzun;
        else if (alan == "ADRESEV")
            b.evAdresi = uzun;
        else if (alan == "ADRESIS")
            b.isAdresi = uzun;
        else if (alan == "VD")
            b.vergiDairesi = uzun;
        else if (alan == "VNO")
            b.vergiNo = uzun;
        else
            kefil = uzun;
        const QVariantList d = MdataKaydiYap(1, senet("(1/1)", 100), b, kefil).degerler();
        // The value is found by the field's position in MdataAlanAdlari, so that list must keep
        // the degerler order.
        const QString deger = d.at(MdataAlanAdlari().indexOf(alan)).toString();
        QCOMPARE(deger, QStringLiteral("Ç").repeated(boyut));
        // A text that fits is kept whole.
        QCOMPARE(AlanaSigdir(QStringLiteral("ABC"), boyut), QStringLiteral("ABC"));
    }

    void isaretliler_data()
    {
        // isaretler holds one tick per note in list order; basilan lists the labels expected to
        // print, in that order.
        QTest::addColumn<QList<bool>>("isaretler");
        QTest::addColumn<QStringList>("basilan");
        QTest::newRow("tick all, untick the second of three")
            << QList<bool>{true, false, true} << QStringList{"(1/3)", "(3/3)"};
        QTest::newRow("all three")
            << QList<bool>{true, true, true} << QStringList{"(1/3)", "(2/3)", "(3/3)"};
        QTest::newRow("none") << QList<bool>{false, false, false} << QStringList{};
        // Only two marks are given for three notes, so the third note has no mark and is left out.
        QTest::newRow("marks missing count as not ticked")
            << QList<bool>{false, true} << QStringList{"(2/3)"};
    }

    void isaretliler()
    {
        QFETCH(QList<bool>, isaretler);
        QFETCH(QStringList, basilan);
        // Three notes with different remaining amounts. Only the labels and record numbers of the
        // ticked notes are compared.
        const QList<BasilacakSenet> senetler = {senet("(1/3)", 100000), senet("(2/3)", 40000),
                                                senet("(3/3)", 75)};
        const QList<MdataKaydi> k =
            MdataKayitlari(senetler, isaretler, borclu(), QStringLiteral("KEFİL"));
        QStringList sno;
        QList<int> no;
        for (const MdataKaydi &m : k) {
            sno << m.sno;
            no << m.recId;
        }
        QCOMPARE(sno, basilan);
        QList<int> beklenen;
        for (int i = 1; i <= basilan.size(); ++i)
            beklenen << i;
        // recId counts 1, 2, … over the printed notes only, not over their positions. Ticking the
        // first and third note gives recIds 1 and 2.
        QCOMPARE(no, beklenen);
    }

    void senetYeri_data()
    {
        // Each row gives an address, the courts' place and the expected place of issue. bos is the
        // dotted blank expected when neither gives a place.
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("mahkeme");
        QTest::addColumn<QString>("yer");
        const QString bos = QStringLiteral("..............................");
        // A city after the slash wins over the courts' place.
        QTest::newRow("city of the company address")
            << "Atatürk Cad. Gül Sok. No:12 Şişli / İSTANBUL"
            << "Ankara"
            << "İSTANBUL";
        // The place comes from the last line that has text; a trailing newline does not leave it
        // empty.
        QTest::newRow("last line of a multi-line address")
            << "Atatürk Cad. No:12\nÇankaya / ANKARA\n"
            << ""
            << "ANKARA";
        // The courts' place is returned trimmed of its surrounding spaces.
        QTest::newRow("a number after the slash is no city: the courts' place")
            << "Gül Sok. No:12/3"
            << " İzmir "
            << "İzmir";
        QTest::newRow("no slash: the courts' place") << "Kadıköy İstanbul"
                                                     << "İstanbul"
                                                     << "İstanbul";
        QTest::newRow("nothing known: a blank for the pen") << ""
                                                            << "" << bos;
        QTest::newRow("slash with nothing after it") << "Şişli /"
                                                     << "" << bos;
        QTest::newRow("a door letter after the slash is no city") << "Gül Sok. No:12/A"
                                                                  << "" << bos;
        QTest::newRow("a door letter: the courts' place") << "Gül Sok. No:12/A"
                                                          << "İzmir"
                                                          << "İzmir";
        QTest::newRow("a country after the slash is no city")
            << "Atatürk Cad. No:5\nİSTANBUL / TÜRKİYE"
            << "" << bos;
        QTest::newRow("a country: the courts' place") << "İSTANBUL / Türkiye"
                                                      << "İstanbul"
                                                      << "İstanbul";
        // Two letters after the slash are not taken as a city, and with no courts' place the blank
        // is expected.
        QTest::newRow("two letters are no city") << "Blok C / AB"
                                                 << "" << bos;
        QTest::newRow("a city of two words") << "Merkez / AFYON KARAHİSAR"
                                             << ""
                                             << "AFYON KARAHİSAR";
        // After the slash the expected place is the last word, KONYA, not the postcode or district
        // before it; the row above shows that a two-word city is kept whole.
        QTest::newRow("district and postcode before the province")
            << "Aziziye Mah. Mevlana Cad. No:12 / 42030 Karatay KONYA"
            << ""
            << "KONYA";
        // A province found at the end of the address wins over the courts' place.
        QTest::newRow("the province before the courts' place")
            << "Aziziye Mah. No:12 / 42030 Karatay KONYA"
            << "Ankara"
            << "KONYA";
        // With no slash, a city name earlier in the address ("Konya Cad.") does not count, and the
        // courts' place is used.
        QTest::newRow("no province at the end: the courts' place") << "Konya Cad. No:12 Kadıköy"
                                                                   << "İstanbul"
                                                                   << "İstanbul";
    }

    void senetYeri()
    {
        QFETCH(QString, adres);
        QFETCH(QString, mahkeme);
        // SenetYeri takes the address first and the courts' place second.
        QTEST(SenetYeri(adres, mahkeme), "yer");
    }

    void ayarAlanlari()
    {
        // Seven setting fields, ALAN1 to ALAN7. ALAN2 and ALAN6 are not secimli and have a size of
        // 100; the others list their choices, and the expected default is each list's first entry.
        const QList<SenetAyarAlani> &a = SenetAyarAlanlari();
        QCOMPARE(a.size(), 7);
        QStringList adlar;
        for (const SenetAyarAlani &x : a)
            adlar << x.alan;
        QCOMPARE(adlar,
                 QStringList({"ALAN1", "ALAN2", "ALAN3", "ALAN4", "ALAN5", "ALAN6", "ALAN7"}));
        QCOMPARE(a[0].secenekler, QStringList({"in", "izin"}));
        QCOMPARE(a[0].varsayilan, QStringLiteral("in"));
        QVERIFY(!a[1].secimli());
        QCOMPARE(a[1].boyut, 100);
        QCOMPARE(a[2].secenekler, QStringList({"m", "miz", "sine"}));
        QCOMPARE(a[2].varsayilan, QStringLiteral("m"));
        QCOMPARE(a[3].secenekler, QStringList({"m", "miz"}));
        QCOMPARE(a[3].varsayilan, QStringLiteral("m"));
        QCOMPARE(a[4].secenekler, QStringList({"Nakten", "Malen"}));
        QCOMPARE(a[4].varsayilan, QStringLiteral("Nakten"));
        QVERIFY(!a[5].secimli());
        QCOMPARE(a[5].boyut, 100);
        QCOMPARE(a[6].secenekler, QStringList({"m", "z"}));
        QCOMPARE(a[6].varsayilan, QStringLiteral("m"));
        // Every listed value fits its column.
        for (const SenetAyarAlani &x : a)
            for (const QString &s : x.secenekler)
                QVERIFY(s.size() <= x.boyut);
    }
};

// QTEST_GUILESS_MAIN runs on a QCoreApplication, so these rules are checked with no widgets at
// all.
QTEST_GUILESS_MAIN(TstSenetBasimKurali)
#include "tst_senet_basim_kurali.moc"
