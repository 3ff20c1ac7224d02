// The currency window over the shared currency dataset and a real database: the grid edited
// in place, the new-currency row, the navigator; and what the voucher window offers next.
#include "diyalog.h"
#include "fispenceresi.h"
#include "mesaj.h"
#include "parabirimipenceresi.h"
#include "pencerefixture.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <optional>

// PencereFixture supplies db, form, ac, ortamiKur and ortamiKapat; the tests expect every function
// to start from a database whose only currency is the lira.
class TstPara : public QObject, public PencereFixture<TParaForm>
{
    Q_OBJECT

    Dataset *para() { return db->dm().ParaTB; }

    // Writes a row straight into the table with a fixed key; it is called before ac() so that the
    // grid shows the row.
    void birimEkle(int id, const QString &ad, const QString &simge)
    {
        db->sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) "
                               "VALUES (%1, '%2', '%3')")
                    .arg(id)
                    .arg(ad, simge));
    }

    // The grid's rows as "name/symbol", in its order.
    QString satirlar()
    {
        // Only the first two columns are read; an empty grid gives an empty string, which the
        // filter test relies on.
        QStringList l;
        QAbstractItemModel *m = form->ParaGrid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->index(r, 0).data().toString() + u'/' + m->index(r, 1).data().toString();
        return l.join(u',');
    }

    QString kayitli()
    {
        // LIST joins the rows in key order; COALESCE keeps a missing symbol from turning the whole
        // string null.
        return metin("SELECT LIST(S, ',') FROM (SELECT BIRIM_ADI || '/' || COALESCE(SIMGESI, '') "
                     "AS S FROM PARABIRIM ORDER BY BIRIM_ID)");
    }

    // The navigator's enabled buttons as 0/1, in its order.
    QString navigator()
    {
        // Each character's position matches the TParaForm::Navigator order, so
        // navigator().mid(TParaForm::Kaydet, 2) reads Kaydet and Vazgeç.
        QString s;
        for (QToolButton *b : form->NavigatorDugmeleri)
            s += b->isEnabled() ? u'1' : u'0';
        return s;
    }

    // The open cell editor, if any.
    QLineEdit *hucre()
    {
        // Only a visible editor under the viewport counts as open; a hidden one is not returned.
        for (QLineEdit *e : form->ParaGrid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    QStringList vouchersCurrencies()
    {
        // The customer is added by SQL, so CariTB is reopened before locate in order to hold the
        // new row; TFisForm then opens on that customer.
        const int cari = testMusterisiEkle(db->dm(), QStringLiteral("ALİ"));
        db->dm().CariTB->close();
        db->dm().CariTB->open();
        db->dm().CariTB->locate("CARI_NO", cari);
        TFisForm fis;
        fis.show();
        QStringList l;
        for (int i = 0; i < fis.ParaBirimiCombo()->count(); ++i)
            l << fis.ParaBirimiCombo()->itemText(i);
        // The voucher window is closed each time, so every call reads the currency list afresh.
        fis.kapat();
        return l;
    }

private slots:
    // The environment is set up again before each test function and torn down after it.
    void init() { ortamiKur(); }
    void cleanup() { ortamiKapat(); }

    void pencereninParcalari()
    {
        QVERIFY(ac());
        TParaForm &f = *form;
        QCOMPARE(f.windowTitle(), QStringLiteral("Para Birimleri"));
        QCOMPARE(f.YeniBirimBtn->text(), QStringLiteral("Yeni birim için buraya tıklayınız"));
        QCOMPARE(f.ParaGrid->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Para Birimi"));
        QCOMPARE(f.ParaGrid->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Simgesi"));
        QCOMPARE(satirlar(), QStringLiteral("Türk Lirası/TL"));
        QVERIFY(para()->isOpen());
        // The shared dataset runs the plain select; the filter test checks that it is left this
        // way.
        QCOMPARE(para()->selectSql(), QStringLiteral("SELECT * FROM PARABIRIM"));
        QStringList ipuclari;
        for (QToolButton *b : f.NavigatorDugmeleri)
            ipuclari << b->toolTip();
        QCOMPARE(ipuclari, QStringList({"İlk Kayıt", "Önceki Sayfa", "Önceki Kayıt",
                                        "Sonraki Kayıt", "Sonraki Sayfa", "Son Kayıt", "Kayıt Ekle",
                                        "Kayıt Sil", "Kayıt Düzelt", "Kaydet", "Vazgeç", "Yenile",
                                        "Bookmark Kaydet", "Bookmarka Git", "Filitrele"}));
        // The window keeps no placement of its own.
        QVERIFY(f.yerlesimBolumu().isEmpty());
        // Closing the window also closes the shared dataset and shows no message.
        QVERIFY(f.kapat());
        QVERIFY(!para()->isOpen());
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    // A new currency typed into the new row is stored with the generator's next key and
    // offered by the voucher window the next time it opens.
    void yeniBirimFisPenceresindeSunulur()
    {
        QCOMPARE(vouchersCurrencies(), QStringList{"TL"});
        QVERIFY(ac());
        TParaForm &f = *form;
        f.YeniBirimBtn->click();
        // The new-row button puts the dataset into Insert and opens an editor on the name column.
        QCOMPARE(para()->state(), DsState::Insert);
        QLineEdit *e = hucre();
        QVERIFY(e);
        QCOMPARE(f.ParaGrid->currentIndex().column(), 0);
        harfYaz(e, QStringLiteral("Euro"));
        // Tab moves the editor on to the symbol column.
        tus(e, Qt::Key_Tab);
        e = hucre();
        QVERIFY(e);
        QCOMPARE(f.ParaGrid->currentIndex().column(), 1);
        harfYaz(e, QStringLiteral("EUR"));
        tus(e, Qt::Key_Return);
        QTest::qWait(20); // Enter writes the row once the cell has closed
        QCOMPARE(para()->state(), DsState::Browse);
        QVERIFY(Mesaj::metinler().isEmpty());
        // Stored as typed, at once.
        QCOMPARE(kayitli(), QStringLiteral("Türk Lirası/TL,Euro/EUR"));
        QCOMPARE(sayi("SELECT BIRIM_ID FROM PARABIRIM WHERE SIMGESI='EUR'"), 2);
        // GEN_ID with a step of 0 reads the generator without moving it, so 2 shows that exactly
        // one key was taken.
        QCOMPARE(sayi("SELECT GEN_ID(GEN_PARABIRIM_ID, 0) FROM RDB$DATABASE"), 2);
        // With no cell editor open, Escape on the grid closes the window.
        tus(f.ParaGrid, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(vouchersCurrencies(), (QStringList{"TL", "EUR"}));
    }

    // A row being typed is written when it is left, whichever way.
    void satirBirakilincaYazilir_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("kapatma") << "kapat";
        QTest::newRow("başka satır") << "satir";
        QTest::newRow("Kaydet") << "kaydet";
        QTest::newRow("yeni birim satırı") << "yeni";
        QTest::newRow("İlk Kayıt") << "ilk";
    }
    void satirBirakilincaYazilir()
    {
        QFETCH(QString, nasil);
        birimEkle(5, QStringLiteral("Dolar"), QStringLiteral("USD"));
        QVERIFY(ac());
        TParaForm &f = *form;
        QCOMPARE(satirlar(), QStringLiteral("Türk Lirası/TL,Dolar/USD"));
        f.ParaGrid->setCurrentIndex(f.ParaGrid->model()->index(1, 0));
        f.ParaGrid->setFocus();
        // Typing on the grid opens the editor with "A" in it, so the text becomes "ABD Doları".
        harfYaz(f.ParaGrid, QStringLiteral("A")); // starts typing into the cell
        QLineEdit *e = hucre();
        QVERIFY(e);
        harfYaz(e, QStringLiteral("BD Doları"));
        QCOMPARE(para()->state(), DsState::Edit);
        // While the row is being edited, Kaydet and Vazgeç are both enabled.
        QCOMPARE(navigator().mid(TParaForm::Kaydet, 2), QStringLiteral("11"));
        if (nasil == "kapat")
            QVERIFY(f.kapat());
        else if (nasil == "satir")
            f.ParaGrid->setCurrentIndex(f.ParaGrid->model()->index(0, 1));
        else if (nasil == "kaydet")
            f.navigatorDugmesi(TParaForm::Kaydet)->click();
        else if (nasil == "yeni")
            f.YeniBirimBtn->click();
        else
            f.navigatorDugmesi(TParaForm::IlkKayit)->click();
        // Every way of leaving the row must store it without a message.
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(metin("SELECT BIRIM_ADI FROM PARABIRIM WHERE BIRIM_ID=5"),
                 QStringLiteral("ABD Doları"));
        // In the "yeni" case the edited row is stored and a new row is opened; closing leaves that
        // new row out, so the count stays at the lira plus the dollar.
        if (nasil == "yeni") {
            QCOMPARE(para()->state(), DsState::Insert);
            QVERIFY(f.kapat()); // a new row left empty is not stored
            QCOMPARE(sayi("SELECT COUNT(*) FROM PARABIRIM"), 2);
        }
    }

    // A currency no voucher or note carries goes at once, without a question.
    void silmeSormaz_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("kalan");
        // Of three rows, the first or the last is deleted; the grid and the table must both hold
        // what is left.
        QTest::newRow("ilk birim") << 0 << "Dolar/USD,Euro/EUR";
        QTest::newRow("son birim") << 2 << "Türk Lirası/TL,Dolar/USD";
    }
    void silmeSormaz()
    {
        QFETCH(int, satir);
        QFETCH(QString, kalan);
        birimEkle(5, QStringLiteral("Dolar"), QStringLiteral("USD"));
        birimEkle(6, QStringLiteral("Euro"), QStringLiteral("EUR"));
        QVERIFY(ac());
        TParaForm &f = *form;
        f.ParaGrid->setCurrentIndex(f.ParaGrid->model()->index(satir, 0));
        // The dataset's record number is zero-based, like the grid row.
        QCOMPARE(para()->recNo(), satir);
        f.navigatorDugmesi(TParaForm::KayitSil)->click();
        // Nothing at all is shown, neither a question nor a message.
        QVERIFY(Mesaj::gosterilenler().isEmpty());
        QCOMPARE(satirlar(), kalan);
        QCOMPARE(kayitli(), kalan);
        QVERIFY(f.kapat());
        QCOMPARE(vouchersCurrencies().join(u','),
                 QStringList(kalan.split(u','))
                     .replaceInStrings(QRegularExpression(".*/"), "")
                     .join(u','));
    }

    // A currency that vouchers or notes carry stays: the analyses find a
    // note only under a currency of the list. Its symbol cannot change either.
    void kullanilanBirim_data()
    {
        QTest::addColumn<QString>("fisBirimi");
        QTest::addColumn<QString>("senetBirimi");
        QTest::addColumn<QString>("kullanim");
        // kullanim is the part of the message that counts the vouchers and notes carrying USD;
        // each row keeps USD in at least one of them.
        QTest::newRow("fiş ve senedi") << "USD"
                                       << "USD"
                                       << "1 fişte ve 1 senette";
        QTest::newRow("yalnız senet") << "TL"
                                      << "USD"
                                      << "0 fişte ve 1 senette";
        QTest::newRow("yalnız fiş") << "USD"
                                    << "TL"
                                    << "1 fişte ve 0 senette";
    }
    void kullanilanBirim()
    {
        QFETCH(QString, fisBirimi);
        QFETCH(QString, senetBirimi);
        QFETCH(QString, kullanim);
        birimEkle(5, QStringLiteral("Dolar"), QStringLiteral("USD"));
        const int cari = testMusterisiEkle(db->dm(), QStringLiteral("VELİ"));
        db->sql(QStringLiteral("INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, TARIH, "
                               "BIRIM) VALUES (1, %1, 100, 0, 100, '2026-01-10', '%2')")
                    .arg(cari)
                    .arg(fisBirimi));
        // The note refers to voucher 1 and the same customer; both rows are written before the
        // window opens.
        db->sql(QStringLiteral("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, "
                               "KALAN, DURUM, BIRIM) VALUES (1, '1', 1, %1, 100, 0, 100, 1, '%2')")
                    .arg(cari)
                    .arg(senetBirimi));
        QVERIFY(ac());
        TParaForm &f = *form;
        // Row 1 is the dollar, the currency in use.
        f.ParaGrid->setCurrentIndex(f.ParaGrid->model()->index(1, 0));
        QCOMPARE(para()->recNo(), 1);
        f.navigatorDugmesi(TParaForm::KayitSil)->click();
        // Deleting is refused with one message naming both counts, and no row goes.
        QCOMPARE(Mesaj::metinler(),
                 QStringList{QStringLiteral("USD para birimi %1 kullanılıyor; silinemez. Silinirse "
                                            "bu fiş ve senetler taksit analizlerinde görünmez..")
                                 .arg(kullanim)});
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(satirlar(), QStringLiteral("Türk Lirası/TL,Dolar/USD"));
        QCOMPARE(kayitli(), QStringLiteral("Türk Lirası/TL,Dolar/USD"));

        // Its name may change, its symbol may not.
        Mesaj::temizle();
        f.ParaGrid->setCurrentIndex(f.ParaGrid->model()->index(1, 1));
        f.ParaGrid->setFocus();
        // "U" opens the editor on the symbol, and "SX" makes the symbol "USX".
        harfYaz(f.ParaGrid, QStringLiteral("U"));
        harfYaz(hucre(), QStringLiteral("SX"));
        f.navigatorDugmesi(TParaForm::Kaydet)->click();
        QCOMPARE(Mesaj::metinler(),
                 QStringList{QStringLiteral("USD simgesi %1 kullanılıyor; değiştirilemez. Başka "
                                            "bir simge için yeni bir para birimi ekleyiniz..")
                                 .arg(kullanim)});
        // After the refusal the row stays in Edit with the typed symbol, not stored.
        QCOMPARE(para()->state(), DsState::Edit);
        // Leaving the row does not store it either: the grid stays on it.
        Mesaj::temizle();
        // İlk Kayıt tries to store the row again; it gets one more message and the grid stays on
        // row 1.
        f.navigatorDugmesi(TParaForm::IlkKayit)->click();
        QCOMPARE(Mesaj::metinler().size(), 1);
        QCOMPARE(para()->recNo(), 1);
        QCOMPARE(kayitli(), QStringLiteral("Türk Lirası/TL,Dolar/USD"));
        // Vazgeç drops the edit, and the grid shows USD again.
        f.navigatorDugmesi(TParaForm::Vazgec)->click();
        QCOMPARE(satirlar(), QStringLiteral("Türk Lirası/TL,Dolar/USD"));
        QVERIFY(f.kapat());
    }

    void navigatorDurumu_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("durum");
        // İlk, Ö.Sayfa, Önceki, Sonraki, S.Sayfa, Son, Ekle, Sil, Düzelt, Kaydet, Vazgeç,
        // Yenile, Bookmark Kaydet, Bookmarka Git, Filitrele.
        QTest::newRow("ilk satır") << 0 << ""
                                   << "000111111001101";
        QTest::newRow("orta satır") << 1 << ""
                                    << "111111111001101";
        QTest::newRow("son satır") << 2 << ""
                                   << "111000111001101";
        // Editing turns Düzelt off and Kaydet and Vazgeç on; adding also turns the forward buttons
        // off.
        QTest::newRow("düzeltirken") << 1 << "duzelt"
                                     << "111111110111101";
        QTest::newRow("eklerken") << 1 << "ekle"
                                  << "111000110111101";
        // Once a bookmark is set, Bookmarka Git is enabled.
        QTest::newRow("bookmark varken") << 1 << "bookmark"
                                         << "111111111001111";
    }
    void navigatorDurumu()
    {
        QFETCH(int, satir);
        QFETCH(QString, islem);
        QFETCH(QString, durum);
        birimEkle(5, QStringLiteral("Dolar"), QStringLiteral("USD"));
        birimEkle(6, QStringLiteral("Euro"), QStringLiteral("EUR"));
        QVERIFY(ac());
        TParaForm &f = *form;
        f.ParaGrid->setCurrentIndex(f.ParaGrid->model()->index(satir, 0));
        if (islem == "duzelt")
            f.navigatorDugmesi(TParaForm::KayitDuzelt)->click();
        else if (islem == "ekle")
            f.navigatorDugmesi(TParaForm::KayitEkle)->click();
        else if (islem == "bookmark")
            f.navigatorDugmesi(TParaForm::BookmarkKaydet)->click();
        QCOMPARE(navigator(), durum);
        // The new-row button is enabled in every case.
        QVERIFY(f.YeniBirimBtn->isEnabled());
    }

    void navigatorGezinir()
    {
        // Keys 10 to 49 named B0 to B39; with the lira that makes 41 rows, so the last record
        // number is 40.
        for (int i = 0; i < 40; ++i)
            birimEkle(10 + i, QStringLiteral("B%1").arg(i), QStringLiteral("S%1").arg(i));
        QVERIFY(ac());
        TParaForm &f = *form;
        // Clicks one navigator button and returns the record number it leads to.
        auto bas = [&](TParaForm::Navigator n) {
            f.navigatorDugmesi(n)->click();
            return para()->recNo();
        };
        QCOMPARE(para()->recNo(), 0);
        QCOMPARE(bas(TParaForm::SonKayit), 40);
        QCOMPARE(f.ParaGrid->currentIndex().row(), 40);
        QCOMPARE(bas(TParaForm::OncekiKayit), 39);
        QCOMPARE(bas(TParaForm::BookmarkKaydet), 39);
        // How far a page goes depends on how many rows are visible, so only its bounds are
        // checked; Sonraki Sayfa must then come back to 39.
        const int sayfa = 39 - bas(TParaForm::OncekiSayfa);
        QVERIFY2(sayfa > 1 && sayfa < 39, qPrintable(QString::number(sayfa)));
        QCOMPARE(bas(TParaForm::SonrakiSayfa), 39);
        QCOMPARE(bas(TParaForm::IlkKayit), 0);
        QCOMPARE(bas(TParaForm::SonrakiKayit), 1);
        // Goes back to the bookmark set on record 39 earlier, with the grid following.
        QCOMPARE(bas(TParaForm::BookmarkaGit), 39);
        QCOMPARE(f.ParaGrid->currentIndex().row(), 39);

        // Yenile reads the rows again and stays on the same currency.
        db->sql("UPDATE PARABIRIM SET BIRIM_ADI='YENİ AD' WHERE BIRIM_ID=48");
        // The dataset still holds the name it read, until Yenile reads the rows again.
        QCOMPARE(para()->asString("BIRIM_ADI"), QStringLiteral("B38"));
        QCOMPARE(bas(TParaForm::Yenile), 39);
        QCOMPARE(para()->asString("BIRIM_ADI"), QStringLiteral("YENİ AD"));
    }

    void vazgecVeEscape()
    {
        QVERIFY(ac());
        TParaForm &f = *form;
        // Escape in a cell takes the cell back; the window stays.
        f.ParaGrid->setCurrentIndex(f.ParaGrid->model()->index(0, 1));
        f.ParaGrid->setFocus();
        harfYaz(f.ParaGrid, QStringLiteral("X"));
        QVERIFY(hucre());
        // Escape in an open cell drops what was typed in it and closes the editor.
        tus(hucre(), Qt::Key_Escape);
        QVERIFY(f.isVisible());
        QVERIFY(!hucre());
        QCOMPARE(satirlar(), QStringLiteral("Türk Lirası/TL"));

        // Vazgeç drops a new row, typed or not.
        f.YeniBirimBtn->click();
        harfYaz(hucre(), QStringLiteral("Sterlin"));
        f.navigatorDugmesi(TParaForm::Vazgec)->click();
        QCOMPARE(para()->state(), DsState::Browse);
        QCOMPARE(satirlar(), QStringLiteral("Türk Lirası/TL"));

        // A new row opened and left empty is not stored.
        f.YeniBirimBtn->click();
        // The first Escape closes the editor of the new row; the second, with no editor open,
        // closes the window without storing the empty row.
        tus(hucre(), Qt::Key_Escape);
        QVERIFY(f.isVisible());
        tus(f.ParaGrid, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(kayitli(), QStringLiteral("Türk Lirası/TL"));
        QCOMPARE(sayi("SELECT COUNT(*) FROM PARABIRIM"), 1);
    }

    // A cell takes no more than its column holds: the symbol 5, the others 20.
    void hucreUzunluklari()
    {
        QVERIFY(ac());
        TParaForm &f = *form;
        // Lengths for the name, symbol, main-unit and sub-unit columns, in that order.
        const QList<int> beklenen = {20, 5, 20, 20};
        for (int k = 0; k < beklenen.size(); ++k) {
            const QModelIndex i = f.ParaGrid->model()->index(0, k);
            // The editor is made straight from the delegate; unique_ptr deletes it after each
            // column.
            std::unique_ptr<QWidget> w(f.ParaGrid->itemDelegate()->createEditor(
                f.ParaGrid->viewport(), QStyleOptionViewItem(), i));
            auto *e = qobject_cast<QLineEdit *>(w.get());
            QVERIFY(e);
            QCOMPARE(e->maxLength(), beklenen.at(k));
        }
    }

    // Each currency's words on a note: typed in their own columns, or, left
    // empty, those of its symbol; the lira's as a new database has them.
    void birimYazilari()
    {
        QVERIFY(ac());
        TParaForm &f = *form;
        QCOMPARE(f.ParaGrid->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Yazıda Ana Birim"));
        QCOMPARE(f.ParaGrid->model()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Yazıda Alt Birim"));
        const QString yazilar = QStringLiteral(
            "SELECT ANA_BIRIM_YAZISI || '/' || ALT_BIRIM_YAZISI FROM PARABIRIM WHERE SIMGESI='%1'");
        // The lira's words as a new database has them: TL and KRŞ.
        QCOMPARE(metin(yazilar.arg(QStringLiteral("TL"))), QStringLiteral("TL/KRŞ"));
        QCOMPARE(f.ParaGrid->model()->index(0, 2).data().toString(), QStringLiteral("TL"));

        f.YeniBirimBtn->click();
        harfYaz(hucre(), QStringLiteral("Euro"));
        tus(hucre(), Qt::Key_Tab);
        harfYaz(hucre(), QStringLiteral("EUR"));
        tus(hucre(), Qt::Key_Return);
        QTest::qWait(20);
        // Euro was given only a name and a symbol; its words come from the symbol EUR.
        QCOMPARE(metin(yazilar.arg(QStringLiteral("EUR"))), QStringLiteral("AVRO/SENT"));

        f.YeniBirimBtn->click();
        harfYaz(hucre(), QStringLiteral("Sterlin"));
        // Three Tabs fill the symbol, the main-unit word and the sub-unit word, in that order.
        for (const char *deger : {"GBP", "POUND", "PENCE"}) {
            tus(hucre(), Qt::Key_Tab);
            harfYaz(hucre(), QString::fromLatin1(deger));
        }
        tus(hucre(), Qt::Key_Return);
        QTest::qWait(20);
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(metin(yazilar.arg(QStringLiteral("GBP"))), QStringLiteral("POUND/PENCE"));
        // The data module reads them for a note; a symbol not in the list
        // writes itself.
        QCOMPARE(db->dm().birimSozcukleri(QStringLiteral("GBP")),
                 (BirimSozcukleri{QStringLiteral("POUND"), QStringLiteral("PENCE")}));
        // A symbol not in the list is its own main-unit word, with KRŞ as the sub-unit word.
        QCOMPARE(db->dm().birimSozcukleri(QStringLiteral("XAU")),
                 (BirimSozcukleri{QStringLiteral("XAU"), QStringLiteral("KRŞ")}));
        // A screenshot is saved only when the environment variable names a file.
        if (const QString png = qEnvironmentVariable("KELVASA_PARA_PNG"); !png.isEmpty())
            f.grab().save(png);
        QVERIFY(f.kapat());
    }

    void hucreSutunaSigar()
    {
        QVERIFY(ac());
        TParaForm &f = *form;
        f.YeniBirimBtn->click();
        // Thirty letters are cut to the column's 20, and later "ABCDEFGH" to the symbol's 5.
        harfYaz(hucre(), QString(30, u'ş'));
        QCOMPARE(hucre()->text().size(), 20);
        tus(hucre(), Qt::Key_Tab);
        harfYaz(hucre(), QStringLiteral("ABCDEFGH"));
        QCOMPARE(hucre()->text(), QStringLiteral("ABCDE"));
        // Closing stores the new row, which gets key 2.
        QVERIFY(f.kapat());
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(metin("SELECT SIMGESI FROM PARABIRIM WHERE BIRIM_ID=2"), QStringLiteral("ABCDE"));
    }

    // A second currency with a symbol already in the list is refused, letter
    // case and spaces aside; the row stays for the clerk to change or drop.
    // An empty name is accepted.
    void ayniSimgeReddedilir_data()
    {
        QTest::addColumn<QString>("simge");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("aynısı") << "TL" << false;
        QTest::newRow("küçük harfle") << "tl" << false;
        QTest::newRow("boşlukla") << " TL" << false;
        // Only a different symbol is accepted; "tl" and " TL" count as TL.
        QTest::newRow("başka") << "TRY" << true;
    }
    void ayniSimgeReddedilir()
    {
        QFETCH(QString, simge);
        QFETCH(bool, kabul);
        QVERIFY(ac());
        TParaForm &f = *form;
        f.YeniBirimBtn->click();
        // The name is left empty and the editor moved to the symbol.
        tus(hucre(), Qt::Key_Tab);
        harfYaz(hucre(), simge);
        f.navigatorDugmesi(TParaForm::Kaydet)->click();
        if (kabul) {
            QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
            QCOMPARE(sayi("SELECT COUNT(*) FROM PARABIRIM"), 2);
            // An empty name is stored as NULL.
            QVERIFY(db->deger("SELECT BIRIM_ADI FROM PARABIRIM WHERE BIRIM_ID=2").isNull());
            return;
        }
        // The expected message names the trimmed symbol as typed: " TL" gives "TL simgesi" and
        // "tl" gives "tl simgesi".
        QCOMPARE(Mesaj::metinler(),
                 QStringList{QStringLiteral("TL simgesi \"Türk Lirası\" para biriminde tanımlı; "
                                            "aynı simgeyle ikinci bir para birimi tanımlanamaz..")
                                 .replace(QStringLiteral("TL simgesi"),
                                          simge.trimmed() + QStringLiteral(" simgesi"))});
        QCOMPARE(para()->state(), DsState::Insert);
        QCOMPARE(sayi("SELECT COUNT(*) FROM PARABIRIM"), 1);
        // Closing keeps the window open on the row; Vazgeç drops it.
        Mesaj::temizle();
        // Closing fails while the refused row is pending, and shows the message once more.
        QVERIFY(!f.kapat());
        QCOMPARE(Mesaj::metinler().size(), 1);
        f.navigatorDugmesi(TParaForm::Vazgec)->click();
        QVERIFY(f.kapat());
        QCOMPARE(sayi("SELECT COUNT(*) FROM PARABIRIM"), 1);
    }

    void filitrele()
    {
        birimEkle(5, QStringLiteral("ABD Doları"), QStringLiteral("USD"));
        birimEkle(6, QStringLiteral("Euro"), QStringLiteral("EUR"));
        QVERIFY(ac());
        TParaForm &f = *form;
        QToolButton *b = f.navigatorDugmesi(TParaForm::Filitrele);
        // Diyalog::cevapla gives the answer to the next question asked; "us" in lower case leaves
        // only the dollar row.
        Diyalog::cevapla(QStringLiteral("us"));
        b->click();
        QCOMPARE(satirlar(), QStringLiteral("ABD Doları/USD"));
        QVERIFY(b->isChecked());
        // A quote is only text.
        Diyalog::cevapla(QStringLiteral("' OR ''='"));
        b->click();
        QCOMPARE(satirlar(), QString());
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        // Giving up leaves the filter as it is.
        b->click();
        QVERIFY(b->isChecked());
        QCOMPARE(satirlar(), QString());
        // An empty answer clears the filter and shows every row again.
        Diyalog::cevapla(QString());
        b->click();
        QVERIFY(!b->isChecked());
        QCOMPARE(satirlar(), QStringLiteral("Türk Lirası/TL,ABD Doları/USD,Euro/EUR"));
        // A filter is left on when the window closes.
        Diyalog::cevapla(QStringLiteral("o"));
        b->click();
        QVERIFY(f.kapat());
        // The shared dataset is left with its whole selection.
        QCOMPARE(para()->selectSql(), QStringLiteral("SELECT * FROM PARABIRIM"));
        // One question was asked for each of the five clicks.
        QCOMPARE(Diyalog::sorulanlar().size(), 5);
    }
};

QTEST_MAIN(TstPara)
#include "tst_admin_para.moc"
