// The record history viewer: its filters over real changes, the Turkish
// reading of a change, the chain check as the user sees it, who may open it,
// the "Geçmiş" commands of the customer card and the note list, and the
// printed list.
#include "capa.h"
#include "dm.h"
#include "editors.h"
#include "gecmis.h"
#include "gecmiskomutlari.h"
#include "gecmispenceresi.h"
#include "komutlar.h"
#include "listefixture.h"
#include "mesaj.h"
#include "musteripenceresi.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportexport.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// Each test starts from the rows init writes and ends with cleanup's ortamiKapat. The expected
// lists below depend on how many history rows init leaves and in what order. ali and veli are the
// two customers' keys from ikiMusteriyleKur.
class TstKayitGecmisi : public QObject, public ListeFixture
{
    Q_OBJECT

    QStringList sutun(TGecmisForm &f, int c)
    {
        // sutun returns the displayed text of column c for every row of the window's list, top row
        // first. The tests compare it with lists written newest first, as the window orders them.
        QStringList l;
        for (int r = 0; r < f.Liste()->model()->rowCount(); ++r)
            l << f.Liste()->model()->index(r, c).data().toString();
        return l;
    }

private slots:
    void init()
    {
        // This fixture's rows, read newest first, are: veli's phone change, VELİ's change to the
        // collection, the collection's insert, the note, the voucher and the customers. Each
        // filter case below counts against that set.
        ikiMusteriyleKur();
        // Adds voucher F001 for ali, for 1000 TL with nothing paid. The viewer names the voucher
        // by FIS_NUM and the note by FIS_NUM plus TAKSIT, so the expected captions read "Fiş F001"
        // and "Senet F001 (1/1)".
        db->sql(
            QStringLiteral(
                "insert into FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, "
                "KALAN, "
                "BIRIM, AISLE) values (1, %1, 'ALİ ÇELİK', 'F001', current_date, 1000, 0, 1000, "
                "'TL', 'H')")
                .arg(ali));
        db->sql(QStringLiteral("insert into SENET (SENET_NO, S_NO, CARI_NO, TUTAR, KAYIT_TARIHI, "
                               "VADE_TARIHI, TAKSIT, TAHSIL, FIS_NO, BIRIM) values (1, '1', %1, "
                               "1000, current_date, current_date, '(1/1)', 0, 1, 'TL')")
                    .arg(ali));
        // The collection (receipt 7, 300 against note 1) is inserted under the session's starting
        // user. degisiklikSatiri shows that user as NERVIO on the insert row.
        db->sql(QStringLiteral(
            "insert into TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, TARIH, MAKBUZ_NO, FIS_NO, "
            "GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI) values (1, 1, 300, current_date, "
            "'7', 1, 0, 0, 'H')"));
        // Another user changes the collection's amount.
        const QString veliNo =
            testKullanicisiEkle(dm(), QStringLiteral("VELİ"), QStringLiteral("V1"));
        // The amount change must run while VELİ is logged in, so that its history row carries VELİ
        // as user. "VELİ'nin yaptıkları" expects exactly this one row.
        QVERIFY(dm().girisYap(veliNo, QStringLiteral("V1")));
        db->sql(QStringLiteral("update TAHSILAT set TUTAR = 350 where TAHSILAT_NO = 1"));
        // Logs back in as user "1" before touching veli's card, so that change is not counted
        // among VELİ's rows.
        QVERIFY(dm().girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK")));
        // A change to the other customer. The filters on ali and on voucher 1 must leave it out,
        // and kimAcar finds it among veli's two rows.
        db->sql(QStringLiteral("update CARI set TEL1 = '0532' where CARI_NO = %1").arg(veli));
    }

    // ortamiKapat tears down whatever init built, so each test sees a fresh set of rows.
    void cleanup() { ortamiKapat(); }

    // A change is stored as records ending in \x1e, each holding column, old value and new value
    // separated by \x1f. An empty old or new value means none. The literals are split after an
    // escape whenever a hex digit follows, because a C++ hex escape takes every following hex
    // digit ("\x1f300" would be one character).
    void degisiklikMetni_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<QString>("metin");
        // An update shows both values in the program's money format: 300.00 reads "300,00".
        QTest::newRow("tutar") << "TAHSILAT"
                               << "D"
                               << "TUTAR\x1f"
                                  "300.00\x1f"
                                  "350.00\x1e"
                               << "Tahsilat Tutarı: 300,00 → 350,00";
        // Two records joined with "; ". The empty old date reads "(boş)", the ISO date 2026-11-30
        // reads "30.11.2026", and the H/E flag reads Hayır/Evet.
        QTest::newRow("tarih ve bayrak")
            << "AYAR"
            << "D"
            << "ONAY_TARIHI\x1f\x1f"
               "2026-11-30\x1eOTO_YEDEK\x1fH\x1f"
               "E\x1e"
            << "Onay Tarihi: (boş) → 30.11.2026; Otomatik Yedek: Hayır → Evet";
        // An insert has no old value, so only the new one is shown, with no arrow.
        QTest::newRow("eklenen") << "CARI"
                                 << "E"
                                 << "CARI_ADI\x1f\x1f"
                                    "AYŞE\x1e"
                                 << "Müşteri Adı: AYŞE";
        // A delete shows only the old value: 1234.5 becomes "1.234,50", with a dot between
        // thousands and two decimals after a comma.
        QTest::newRow("silinen") << "TAHSILAT"
                                 << "S"
                                 << "TUTAR\x1f"
                                    "1234.5\x1f\x1e"
                                 << "Tahsilat Tutarı: 1.234,50";
        // A penalty percent as stored, never another whole number.
        QTest::newRow("yüzde") << "SENET"
                               << "D"
                               << "GEC_YUZDESI\x1f"
                                  "3.00\x1f"
                                  "2.50\x1e"
                               << "Gecikme Yüzdesi: %3 → %2,5";
        // The stored "*" on both sides reads "(gizli)", so a password never appears in the text.
        QTest::newRow("şifre") << "USERS"
                               << "D"
                               << "USER_PASSWORD\x1f*\x1f*\x1e"
                               << "Şifre: (gizli) → (gizli)";
        // A coded column reads by its table: for SENET, DURUM 1 is "Açık" and 0 is "Ödendi". The
        // next row shows the same column name with CARI's own codes.
        QTest::newRow("senedin durumu") << "SENET"
                                        << "D"
                                        << "DURUM\x1f"
                                           "1\x1f"
                                           "0\x1e"
                                        << "Durum: Açık → Ödendi";
        QTest::newRow("müşterinin durumu") << "CARI"
                                           << "D"
                                           << "DURUM\x1f"
                                              "2\x1f"
                                              "1\x1e"
                                           << "Durum: Fişi yok → Ödenecek var";
        // AYAR's backup moment is coded 0/1 and shown as the moment in words.
        QTest::newRow("yedek zamanı") << "AYAR"
                                      << "D"
                                      << "YEDEK_NE_ZAMAN\x1f"
                                         "0\x1f"
                                         "1\x1e"
                                      << "Yedek Zamanı: Program başlarken → Program kapanırken";
        // Rows of MANTIK and GECMIS carry plain text with no separators, and the text passes
        // through unchanged.
        QTest::newRow("bulgu") << "MANTIK"
                               << "U"
                               << "TAHSILAT_BI0 tetikleyicisi devre dışı bırakılmış."
                               << "TAHSILAT_BI0 tetikleyicisi devre dışı bırakılmış.";
        QTest::newRow("başlangıç") << "GECMIS"
                                   << "B"
                                   << "Kayıt geçmişi başladı"
                                   << "Kayıt geçmişi başladı";
    }
    // No names are passed here, so any key in a change would stay as stored. None of these rows
    // needs one.
    void degisiklikMetni()
    {
        QFETCH(QString, tablo);
        QFETCH(QString, islem);
        QFETCH(QString, degisiklik);
        QFETCH(QString, metin);
        // The one call under test. Each data row above supplies table, operation, raw change and
        // the expected line.
        QCOMPARE(GecmisDegisiklikMetni(tablo, islem, degisiklik), metin);
    }

    // kayitlar holds the expected record captions of column 4, newest first. Its size is also the
    // count the status label must show.
    void suzgecler_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<bool>("musteriAli");
        QTest::addColumn<bool>("fis");
        QTest::addColumn<bool>("gecmisTarih");
        QTest::addColumn<QStringList>("kayitlar");
        // The records as the clerk knows them: the receipt number and the
        // note, the voucher's number and instalment, the customer's name.
        const QString tahsilat = QStringLiteral("Tahsilat Makbuz 7, F001 (1/1)");
        // Only TAHSILAT rows: VELİ's update and the earlier insert, both naming the same
        // collection.
        QTest::newRow("tahsilatlar")
            << ""
            << "TAHSILAT" << false << false << false << QStringList{tahsilat, tahsilat};
        QTest::newRow("VELİ'nin yaptıkları")
            << "VELİ"
            << "" << false << false << false << QStringList{tahsilat};
        // ali's filter reaches the collection, note and voucher through their links, plus his own
        // customer row. It leaves out veli's phone change.
        QTest::newRow("Ali'nin kayıtları")
            << ""
            << "" << true << false << false
            << QStringList{tahsilat, tahsilat, "Senet F001 (1/1)", "Fiş F001",
                           QStringLiteral("Müşteri ALİ ÇELİK")};
        // The voucher filter gives the same rows as ali's filter, minus the customer's own row.
        QTest::newRow("fişin kayıtları")
            << ""
            << "" << false << true << false
            << QStringList{tahsilat, tahsilat, "Senet F001 (1/1)", "Fiş F001"};
        // Every change in init carries today's time, so a window ending a year ago selects
        // nothing.
        QTest::newRow("geçen yıl") << ""
                                   << "" << false << false << true << QStringList{};
    }

    // The window lists what its filters select, newest first.
    void suzgecler()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, tablo);
        QFETCH(bool, musteriAli);
        QFETCH(bool, fis);
        QFETCH(bool, gecmisTarih);
        QFETCH(QStringList, kayitlar);
        for (QString &k : kayitlar)
            k = k.arg(ali);
        TGecmisForm f;
        GecmisSuzgeci s;
        if (gecmisTarih) {
            // Both bounds are inclusive: from a year and ten days back up to a year back.
            s.baslangic = QDate::currentDate().addYears(-1).addDays(-10);
            s.bitis = QDate::currentDate().addYears(-1);
        }
        s.kullanici = kullanici;
        s.tablo = tablo;
        if (musteriAli)
            s.cariNo = ali;
        if (fis)
            s.fisNo = 1;
        // setSuzgec lists at once, so columns and the status label can be read right after it.
        f.setSuzgec(s);
        QCOMPARE(sutun(f, 4), kayitlar);
        // The status label reads the row count followed by "değişiklik", e.g. "2 değişiklik" for
        // the TAHSILAT case.
        QCOMPARE(f.DurumLbl()->text(), QStringLiteral("%1 değişiklik").arg(kayitlar.size()));
    }

    // In the list, column 2 holds the user, column 3 the seat, column 5 the operation and column 6
    // the change text.
    void degisiklikSatiri()
    {
        TGecmisForm f;
        GecmisSuzgeci s;
        s.tablo = QStringLiteral("TAHSILAT");
        f.setSuzgec(s);
        // VELİ's update is newer than the insert, so it comes first.
        QCOMPARE(sutun(f, 2), (QStringList{"VELİ", "NERVIO"}));
        QCOMPARE(sutun(f, 3), (QStringList{"yerel", "yerel"}));
        QCOMPARE(sutun(f, 5), (QStringList{"Değiştirildi", "Eklendi"}));
        // The insert's text names the note and voucher it refers to as the clerk knows them, not
        // by key. The window therefore resolves keys with names, unlike degisiklikMetni.
        QCOMPARE(sutun(f, 6).first(), QStringLiteral("Tahsilat Tutarı: 300,00 → 350,00"));
        // The new collection names its note as the clerk knows it.
        QVERIFY2(sutun(f, 6).last().contains(QStringLiteral("Senet: F001 (1/1)")),
                 qPrintable(sutun(f, 6).last()));
        QVERIFY2(sutun(f, 6).last().contains(QStringLiteral("Fiş: F001")),
                 qPrintable(sutun(f, 6).last()));
        // When the variable names a folder, a picture of the unfiltered window is saved there for
        // viewing. It is not checked.
        if (!qEnvironmentVariableIsEmpty("KELVASA_LISTE_PNG")) {
            // An empty filter sets no bound, so every row the window's limit allows is listed.
            f.setSuzgec({});
            f.show();
            f.grab().save(qEnvironmentVariable("KELVASA_LISTE_PNG") + "/gecmis.png");
        }
    }

    // Keys as the clerk knows them, from the history itself once the
    // records are gone: a deleted collection by its receipt and note, a
    // deleted voucher's note by the voucher's number.
    void silinenKayitlarAdiyla()
    {
        // Deletes the collection and the voucher. Their captions must now come from what the
        // history itself recorded.
        db->sql(QStringLiteral("delete from TAHSILAT where TAHSILAT_NO = 1"));
        db->sql(QStringLiteral("delete from FISLER where FIS_NO = 1"));
        TGecmisForm f;
        GecmisSuzgeci s;
        s.cariNo = ali;
        f.setSuzgec(s);
        const QStringList kayitlar = sutun(f, 4);
        // Three rows name the collection: its insert, VELİ's update and this delete.
        QVERIFY2(kayitlar.count(QStringLiteral("Tahsilat Makbuz 7, F001 (1/1)")) == 3,
                 qPrintable(kayitlar.join(u'|')));
        QVERIFY2(kayitlar.contains(QStringLiteral("Senet F001 (1/1)")) &&
                     kayitlar.contains(QStringLiteral("Fiş F001")),
                 qPrintable(kayitlar.join(u'|')));
        // The delete is the newest of ali's rows, so it heads the list.
        QCOMPARE(sutun(f, 5).first(), QStringLiteral("Silindi"));
    }

    // The chain's position of each sealed row, none for a row not sealed yet.
    void siraSutunu()
    {
        // Seals every row present. The TEL2 change after it is the one unsealed row, and as the
        // newest it stands first with an empty Sıra.
        GecmisiMuhurle(dm().NVDB);
        db->sql(QStringLiteral("update CARI set TEL2 = '0533' where CARI_NO = %1").arg(ali));
        TGecmisForm f;
        const QStringList siralar = sutun(f, 0);
        // At least the unsealed row and two sealed ones, so at(2) exists.
        QVERIFY(siralar.size() > 3);
        QCOMPARE(siralar.first(), QString());
        const qint64 son = ZincirinSonu(dm().NVDB).sira;
        // The sealed rows follow the chain downwards: the newest sealed row has the chain end's
        // position and the next one is one less.
        QCOMPARE(siralar.at(1), QString::number(son));
        QCOMPARE(siralar.at(2), QString::number(son - 1));
        QCOMPARE(f.Liste()->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Sıra"));
        // A whole date shows in the filter's fields.
        f.show();
        // Each date field must fit a full date. The 8 pixels cover the line edit's frame and inner
        // margins.
        for (TarihEdit *t : {f.BaslangicEdit(), f.BitisEdit()}) {
            t->setText(QStringLiteral("13.11.2026"));
            QLineEdit *e = t->lineEdit();
            // The text, the field's frame and its inner margins.
            QVERIFY2(e->fontMetrics().horizontalAdvance(t->text()) + 8 <= e->contentsRect().width(),
                     qPrintable(QString::number(e->width())));
        }
    }

    // The check names the row it found broken and selects it in the list,
    // listing that row's day when the filter left it out; it shows the
    // chain's end, and checks this seat's anchors.
    void denetimSatiriSecer()
    {
        // Seals the rows and writes the chain's end to the anchor file, so the first check has one
        // anchor to compare.
        GecmisiMuhurle(dm().NVDB);
        QVERIFY(ZincirSonunuYaz(dm().NVDB, CapaDosyasi(), QStringLiteral("program sonu")));
        const ZincirSonu son = ZincirinSonu(dm().NVDB);
        TGecmisForm f;
        QTest::mouseClick(f.DenetleBtn(), Qt::LeftButton);
        // A sound check gives exactly one message. It names the count of anchors that hold and the
        // chain's end text.
        QCOMPARE(Mesaj::metinler().size(), 1);
        QVERIFY2(Mesaj::metinler().last().contains(QStringLiteral("1 çapanın hepsi tutuyor")),
                 qPrintable(Mesaj::metinler().last()));
        QVERIFY2(Mesaj::metinler().last().contains(ZincirSonuMetni(son)),
                 qPrintable(Mesaj::metinler().last()));

        // The fixture has a single FISLER row in the history (the voucher's insert), so deger
        // returns its key.
        const qint64 bozuk =
            db->deger("select GECMIS_NO from GECMIS where TABLO = 'FISLER'").toLongLong();
        // With the owner's connection, changes the user and moves the time 40 days back, which
        // breaks that row's seal. Outside the list's default month, the row drops out of the list
        // (checked next).
        db->sahipSql(
            QStringLiteral("update GECMIS set KULLANICI = 'BAŞKASI', ZAMAN = dateadd(-40 day "
                           "to ZAMAN) where GECMIS_NO = %1")
                .arg(bozuk));
        // Its day is no longer in the list's month.
        f.ListeleBtnClick();
        QVERIFY(!sutun(f, 2).contains(QStringLiteral("BAŞKASI")));
        Mesaj::temizle();
        QTest::mouseClick(f.DenetleBtn(), Qt::LeftButton);
        QVERIFY2(Mesaj::metinler().last().contains(QStringLiteral("%1 numaralı kayıt").arg(bozuk)),
                 qPrintable(Mesaj::metinler().last()));
        // The check both names and selects the broken row. To do so it moves the start date back
        // past a month, so the row's day is listed again.
        QCOMPARE(f.seciliGecmisNo(), bozuk);
        QVERIFY(f.BaslangicEdit()->date() < QDate::currentDate().addMonths(-1));
        QCOMPARE(f.Liste()->model()->index(f.Liste()->currentIndex().row(), 2).data().toString(),
                 QStringLiteral("BAŞKASI"));

        // A chain cut and its end moved back: the seat's anchor shows it.
        db->sahipSql(
            QStringLiteral("update GECMIS set KULLANICI = 'NERVIO', ZAMAN = dateadd(40 day to "
                           "ZAMAN) where GECMIS_NO = %1")
                .arg(bozuk));
        // Removes the last sealed row, then moves GECMIS_MUHUR's end back to the row before it,
        // with that row's digest. The chain in the database is then whole again. Only the anchor
        // written at the start still records the later end, so the check reports "Çapa tutmuyor".
        db->sahipSql(QStringLiteral("delete from GECMIS where ZINCIR_SIRA = %1").arg(son.sira));
        db->sahipSql(
            QStringLiteral("update GECMIS_MUHUR set SON_SIRA = %1, SON_OZET = (select OZET "
                           "from GECMIS where ZINCIR_SIRA = %1)")
                .arg(son.sira - 1));
        Mesaj::temizle();
        QTest::mouseClick(f.DenetleBtn(), Qt::LeftButton);
        QVERIFY2(Mesaj::metinler().last().startsWith(QStringLiteral("Kayıt geçmişi bozulmuş!")) &&
                     Mesaj::metinler().last().contains(QStringLiteral("Çapa tutmuyor")),
                 qPrintable(Mesaj::metinler().last()));
    }

    // "Zinciri Denetle" says plainly whether the history is intact.
    void zinciriDenetle()
    {
        // Nothing is altered yet, so the first check calls the history sound.
        TGecmisForm f;
        QTest::mouseClick(f.DenetleBtn(), Qt::LeftButton);
        QCOMPARE(Mesaj::metinler().size(), 1);
        QVERIFY2(Mesaj::metinler().last().startsWith(QStringLiteral("Kayıt geçmişi sağlam")),
                 qPrintable(Mesaj::metinler().last()));

        // With the owner's key: no seat may change the history.
        db->sahipSql(
            QStringLiteral("update GECMIS set DEGISIKLIK = replace(DEGISIKLIK, '350', '500') "
                           "where TABLO = 'TAHSILAT' and ISLEM = 'D'"));
        // The message list is cleared so the next check's single message is the only one counted.
        Mesaj::temizle();
        QTest::mouseClick(f.DenetleBtn(), Qt::LeftButton);
        QCOMPARE(Mesaj::metinler().size(), 1);
        QVERIFY2(Mesaj::metinler().last().startsWith(QStringLiteral("Kayıt geçmişi bozulmuş!")),
                 qPrintable(Mesaj::metinler().last()));
        // The report says what kind of break it found: a row's content was changed.
        QVERIFY(Mesaj::metinler().last().contains(QStringLiteral("değiştirilmiş")));
    }

    // The card opens it on its record (the main window lets only an
    // administrator open it: the shell's tests).
    void kimAcar()
    {
        // Registers the history commands in a scoped command table, which the card's Geçmiş button
        // goes through.
        KomutKapsami komutlar;
        GecmisKomutlariniKaydet(komutlar.tablo(), dm());
        TMusForm kart;
        QVERIFY(kart.GecmisBtn->isVisibleTo(&kart));
        // Moves the customer table onto veli, so the card's current record is veli.
        dm().CariTB->locate(QStringLiteral("CARI_NO"), veli);
        // modalda clicks the button and hands the modal history window to the second lambda. That
        // lambda checks the window was filtered to veli's key and lists veli's two rows, then
        // closes it.
        if (!modalda<TGecmisForm>([&] { kart.GecmisBtn->click(); },
                                  [&](TGecmisForm *g) {
                                      QCOMPARE(g->CariNoEdit()->text(), QString::number(veli));
                                      QCOMPARE(g->Liste()->model()->rowCount(), 2);
                                      g->kapat();
                                  }))
            return;
    }

    // The printed list carries every row the filter selects, with the changes.
    void yazdir()
    {
        // Filters to voucher 1. The printout should then carry VELİ's amount change among the
        // voucher's rows.
        TGecmisForm f;
        GecmisSuzgeci s;
        s.fisNo = 1;
        f.setSuzgec(s);
        QTest::mouseClick(f.YazdirBtn(), Qt::LeftButton);
        // basilanlar collects the prepared reports that printing produced, one per print command.
        QCOMPARE(basilanlar.size(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("gecmis.pdf"));
        QVERIFY(Rapor::exportPdf(basilanlar.first(), pdf));
        // The PDF's text is simplified before searching, so wrapped lines and extra spaces do not
        // hide a phrase.
        const QString yazi = RaporTest::simplified(RaporTest::pdfText(pdf));
        QVERIFY2(yazi.contains(QStringLiteral("KAYIT GEÇMİŞİ")), qPrintable(yazi));
        QVERIFY2(yazi.contains(QStringLiteral("Tahsilat Tutarı: 300,00 → 350,00")),
                 qPrintable(yazi));
        QVERIFY2(yazi.contains(QStringLiteral("VELİ")), qPrintable(yazi));
        // With the variable set, the PDF is kept in that folder for viewing.
        if (!qEnvironmentVariableIsEmpty("KELVASA_LISTE_PNG"))
            QFile::copy(pdf, qEnvironmentVariable("KELVASA_LISTE_PNG") + "/gecmis.pdf");
    }

    // A long change wraps over a taller row instead of being cut, and every
    // page carries the chain's end as it was when printed.
    void yazdirUzunDegisiklik()
    {
        // The text ends in "SONU", so a cut-off copy would lose that word.
        const QString uzun = QStringLiteral("ATATÜRK CAD. GÜL SOK. ÇINAR APT. NO:12 KAT:3 DAİRE:7 "
                                            "MECİDİYEKÖY MAH. ŞİŞLİ 34387 İSTANBUL SONU");
        // One update writes the long text into three columns, giving a single history row whose
        // change text holds it three times.
        db->sql(QStringLiteral("update CARI set EV_ADRES = '%1', IS_ADRES = '%1', ACIKLAMA = '%1' "
                               "where CARI_NO = %2")
                    .arg(uzun)
                    .arg(ali));
        // Sealing gives the chain an end, which every printed page should carry.
        GecmisiMuhurle(dm().NVDB);
        TGecmisForm f;
        GecmisSuzgeci s;
        s.cariNo = ali;
        f.setSuzgec(s);
        QTest::mouseClick(f.YazdirBtn(), Qt::LeftButton);
        QCOMPARE(basilanlar.size(), 1);
        const Rapor::PreparedReport &r = basilanlar.first();
        QStringList kesilen;
        double enUzun = 0;
        for (int p = 0; p < r.pages.size(); ++p) {
            // overflowing(p) gives the items on page p whose text does not fit their box. Any such
            // item would mean a cut change.
            for (int i : r.overflowing(p))
                kesilen << r.pages[p].items[i].objectName + u' ' + r.pages[p].items[i].text;
            for (const Rapor::PreparedItem &it : r.pages[p].items)
                if (it.objectName == QLatin1String("Degisiklik"))
                    enUzun = qMax(enUzun, it.rect.height());
        }
        QVERIFY2(kesilen.isEmpty(), qPrintable(kesilen.join(u'\n')));
        // The row grew to hold it, the row's other cells with it.
        QVERIFY(enUzun > 10);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("gecmis.pdf"));
        QVERIFY(Rapor::exportPdf(r, pdf));
        const QString yazi = RaporTest::simplified(RaporTest::pdfText(pdf));
        // Each of the three columns' new values is printed whole, so "SONU" appears exactly three
        // times.
        QVERIFY2(yazi.count(QStringLiteral("SONU")) == 3, qPrintable(yazi));
        // The chain's end as printed matches its state now, since nothing changed after sealing.
        QVERIFY2(yazi.contains(ZincirSonuMetni(ZincirinSonu(dm().NVDB))), qPrintable(yazi));
        if (!qEnvironmentVariableIsEmpty("KELVASA_LISTE_PNG"))
            QFile::copy(pdf, qEnvironmentVariable("KELVASA_LISTE_PNG") + "/gecmis-uzun.pdf");
    }
};

// QTEST_MAIN builds the application object and runs every private slot. A _data slot feeds its
// test once per row. The moc include is needed because the Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(TstKayitGecmisi)
#include "tst_kayit_gecmisi.moc"
