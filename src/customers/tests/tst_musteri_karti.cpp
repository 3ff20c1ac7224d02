// The customer card over the shared customer dataset and a real database,
// driven through its own editors, buttons and keys.
#include "gecmis.h"
#include "mesaj.h"
#include "musteripenceresi.h"
#include "pencerefixture.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

// Typed characters one by one, as the keyboard would send them (also the
// ones outside Latin-1 that QTest::keyClicks cannot send).
void yaz(QWidget *w, const QString &metin)
{
    // Each character goes out as a Press and a Release with Qt::Key_unknown, so the editor gets it
    // only through the event's text and not through a key code. A character outside the 16-bit
    // range arrives as two separate halves, because the loop walks UTF-16 units.
    for (const QChar c : metin) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

// Every test function, and every data row of a data-driven one, runs on a new message script and a
// new test database made in init and dropped in cleanup. Nothing carries over between rows.
class TstMusteriKarti : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;

    // Owns the database and the card for one test. The card is made later by kartAc over the
    // customer dataset of this database's data module.
    std::unique_ptr<TestVeritabani> db;
    std::unique_ptr<TMusForm> kart;

    // The customer dataset of the current test database. It is valid only between init and
    // cleanup, because db is replaced for each test.
    Dataset *cari() { return db->dm().CariTB; }
    // Reads the first value of a query as an integer. Here it is used for COUNT(*) queries.
    int sayi(const QString &sql) { return db->deger(sql).toInt(); }

    // Opens the dataset only if it is closed, so a test that has already opened it and located a
    // row (as sil does) keeps that row as the card's current record.
    void kartAc()
    {
        if (!cari()->isOpen())
            cari()->open();
        kart = std::make_unique<TMusForm>();
        kart->show();
        // Waits until the window is exposed, so the key, focus and visibility checks that follow
        // act on a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(kart.get()));
    }

    // A customer with one voucher, two notes and a collection on one of them.
    int fisliMusteri(const QString &ad)
    {
        // Derived keys follow from the customer number n. With n = 7, voucher FIS_NO is 7, the
        // notes get SENET_NO 70 and 71, and the collection gets TAHSILAT_NO 7 on note 71. The
        // amounts add up: the voucher is 1000, note 70 is paid 100 of 100, and note 71 is open
        // with 900.
        const int no = testMusterisiEkle(db->dm(), ad);
        const QString n = QString::number(no);
        db->sql("INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, TARIH) VALUES (" + n +
                ", " + n + ", 1000, 100, 900, '2026-01-10')");
        db->sql("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) "
                "VALUES (" +
                n + "0, '1', " + n + ", " + n + ", 100, 100, 0, 0)");
        db->sql("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) "
                "VALUES (" +
                n + "1, '2', " + n + ", " + n + ", 900, 0, 900, 1)");
        db->sql("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME) VALUES (" +
                n + ", " + n + "1, " + n + ", 50, 0)");
        return no;
    }

    // Builds one digit per button in the order Yeni, Kaydet, Sil, Vazgec, Kapat. "10101" is the
    // browsing pattern: Yeni, Sil and Kapat are enabled. "01011" is the editing pattern: Kaydet,
    // Vazgec and Kapat are enabled.
    QString dugmeler()
    {
        QString s;
        for (QPushButton *b :
             {kart->YeniBtn, kart->KaydetBtn, kart->SilBtn, kart->VazgecBtn, kart->KapatBtn})
            s += b->isEnabled() ? u'1' : u'0';
        return s;
    }

private slots:
    void init()
    {
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
    }
    // Tears down in the reverse order of creation. The card goes before the database whose dataset
    // it shows, and the message script goes last.
    void cleanup()
    {
        kart.reset();
        db.reset();
        betik.reset();
    }

    void yeniMusteriVarsayilanlari()
    {
        kartAc();
        // The list starts empty, yet Sil is enabled. bosListedeSilHicbirSeyYapmaz checks that
        // pressing it then does nothing.
        QCOMPARE(dugmeler(), QStringLiteral("10101"));
        tus(kart->CariAdiEdit, Qt::Key_F1);
        QCOMPARE(cari()->state(), DsState::Insert);
        QCOMPARE(dugmeler(), QStringLiteral("01011"));
        yaz(kart->CariAdiEdit, QStringLiteral("veli"));
        tus(kart->CariAdiEdit, Qt::Key_F2);
        QCOMPARE(cari()->state(), DsState::Browse);
        QCOMPARE(dugmeler(), QStringLiteral("10101"));
        QVERIFY(Mesaj::metinler().isEmpty());
        // Joins every default column with slashes so one comparison covers them all. Here KARA is
        // H, DURUM is 2, the three amounts are 0.00, and the lowercase "veli" is stored as "VELİ"
        // with a dotted capital I.
        QCOMPARE(db->deger("SELECT CARI_ADI || '/' || KARA || '/' || DURUM || '/' || BORC || '/' "
                           "|| ALACAK || '/' || BAKIYE FROM CARI")
                     .toString(),
                 QStringLiteral("VELİ/H/2/0.00/0.00/0.00"));
        // The window stays open on the new customer.
        QVERIFY(kart->isVisible());
        QCOMPARE(kart->CariAdiEdit->text(), QStringLiteral("VELİ"));
    }

    // Each row names a column, which is also the object name of its editor, plus the expected
    // label text and maximum length. TEL2 and TEL3 expect an empty label.
    void etiketlerVeUzunluklar_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<int>("uzunluk");
        QTest::newRow("ad") << "CARI_ADI"
                            << "Müşteri Adı" << 50;
        QTest::newRow("telefonlar") << "TEL1"
                                    << "Telefon 1-2-3" << 20;
        QTest::newRow("telefon 2") << "TEL2"
                                   << "" << 20;
        QTest::newRow("telefon 3") << "TEL3"
                                   << "" << 20;
        QTest::newRow("cep") << "CEP_TEL"
                             << "Cep Telefonu" << 20;
        QTest::newRow("vergi dairesi") << "VERGI_DAIRESI"
                                       << "Vergi Dairesi" << 30;
        QTest::newRow("vergi no") << "VERGI_NO"
                                  << "Vergi No / T.C. Kimlik No" << 15;
        QTest::newRow("ev") << "EV_ADRES"
                            << "Ev Adresi" << 100;
        QTest::newRow("iş") << "IS_ADRES"
                            << "İş Adresi" << 100;
        QTest::newRow("açıklama") << "ACIKLAMA"
                                  << "Açıklama" << 250;
    }
    // The card's own words over each editor, and editors as long as their columns.
    void etiketlerVeUzunluklar()
    {
        QFETCH(QString, alan);
        QFETCH(QString, etiket);
        QFETCH(int, uzunluk);
        kartAc();
        // The editor is found by the column name alone, so renaming an editor's object breaks this
        // lookup.
        const auto *e = kart->findChild<QLineEdit *>(alan);
        QVERIFY(e);
        QCOMPARE(etiketi(e), etiket);
        QCOMPARE(e->maxLength(), uzunluk);
        QCOMPARE(kart->CheckBox1->text(), QStringLiteral("Kara Listeye Al"));
    }

    // These rows check Turkish casing: i becomes İ, ı becomes I, and ş, ç, ğ, ü, ö keep their
    // marks. Digits and spaces pass through unchanged, and text already in capitals stays the
    // same.
    void buyukHarf_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kayitli");
        QTest::newRow("i ş ç ı") << QStringLiteral("işçı") << QStringLiteral("İŞÇI");
        QTest::newRow("ğ ü ö") << QStringLiteral("ğüö") << QStringLiteral("ĞÜÖ");
        QTest::newRow("rakam ve boşluk") << QStringLiteral("ali 2") << QStringLiteral("ALİ 2");
        QTest::newRow("zaten büyük") << QStringLiteral("İSTANBUL") << QStringLiteral("İSTANBUL");
    }
    void buyukHarf()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, kayitli);
        kartAc();
        tus(kart->CariAdiEdit, Qt::Key_F1);
        // The same text goes into the name and the description. Only the name is checked on
        // screen, but both are checked in the stored row after F2.
        yaz(kart->CariAdiEdit, yazilan);
        yaz(kart->AciklamaEdit, yazilan);
        QCOMPARE(kart->CariAdiEdit->text(), kayitli);
        tus(kart->CariAdiEdit, Qt::Key_F2);
        QCOMPARE(db->deger("SELECT CARI_ADI FROM CARI").toString(), kayitli);
        QCOMPARE(db->deger("SELECT ACIKLAMA FROM CARI").toString(), kayitli);
    }

    void enterSonrakiAlana()
    {
        kartAc();
        tus(kart->CariAdiEdit, Qt::Key_F1);
        // The window is activated and the editor focused first, because QApplication::focusWidget
        // reports focus only inside the active window.
        kart->activateWindow();
        kart->CariAdiEdit->setFocus();
        tus(kart->CariAdiEdit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), kart->Tel1Edit);
        // Return only moves focus to the next editor. The new record is not posted, so the dataset
        // stays in Insert.
        QCOMPARE(cari()->state(), DsState::Insert);
    }

    // Enter moves on from the check box as from any editor, without ticking it.
    void enterKaraListeKutusundan_data()
    {
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("sonra");
        QTest::newRow("açıklamadan kutuya") << "ACIKLAMA"
                                            << "CheckBox1";
        QTest::newRow("kutudan ada") << "CheckBox1"
                                     << "CARI_ADI";
    }
    // Starts from one stored customer in browse mode. Return moves focus along the chain, from the
    // description to the box and from the box back to the name. It neither ticks the box nor
    // starts editing.
    void enterKaraListeKutusundan()
    {
        QFETCH(QString, once);
        QFETCH(QString, sonra);
        testMusterisiEkle(db->dm(), QStringLiteral("AHMET"));
        kartAc();
        kart->activateWindow();
        QWidget *w = kart->findChild<QWidget *>(once);
        w->setFocus();
        tus(w, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), kart->findChild<QWidget *>(sonra));
        QVERIFY(!kart->CheckBox1->isChecked());
        QCOMPARE(cari()->state(), DsState::Browse);
    }

    void karaListeDuzenlemeBaslatirVeKapanmayiEngeller()
    {
        testMusterisiEkle(db->dm(), QStringLiteral("AHMET"));
        kartAc();
        QVERIFY(!kart->CheckBox1->isChecked());
        kart->CheckBox1->click();
        // Clicking the box alone switches the dataset to Edit and writes E into KARA at once,
        // before any save.
        QCOMPARE(cari()->state(), DsState::Edit);
        QCOMPARE(cari()->asString("KARA"), QStringLiteral("E"));
        QCOMPARE(dugmeler(), QStringLiteral("01011"));

        QVERIFY(!kart->kapat());
        QVERIFY(kart->isVisible());
        tus(kart->CariAdiEdit, Qt::Key_Escape);
        QVERIFY(kart->isVisible());
        // Two identical messages are expected: one from the refused kapat and one from the refused
        // Escape.
        QCOMPARE(Mesaj::metinler(),
                 QStringList(2, QStringLiteral("Lütfen Önce Kayıt İşlemini Tamamlayınız..")));
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));

        kart->KaydetBtn->click();
        // Saving stores E. Clicking the box again and saving stores H, and only then does kapat
        // succeed.
        QCOMPARE(db->deger("SELECT KARA FROM CARI").toString(), QStringLiteral("E"));
        kart->CheckBox1->click();
        kart->KaydetBtn->click();
        QCOMPARE(db->deger("SELECT KARA FROM CARI").toString(), QStringLiteral("H"));
        QVERIFY(kart->kapat());
    }

    void bosKaraDegeriIsaretsiz()
    {
        // The row is inserted by plain SQL with KARA left null. The card shows the box unticked
        // and does not start editing.
        db->sql("INSERT INTO CARI (CARI_NO, CARI_ADI) VALUES (1, 'BOŞ')");
        kartAc();
        QVERIFY(!kart->CheckBox1->isChecked());
        QCOMPARE(cari()->state(), DsState::Browse);
    }

    void f2_data()
    {
        // tuslar holds the keyboard modifiers as an int and is turned back into
        // Qt::KeyboardModifiers when F2 is sent. Only a bare F2 while editing saves. Any modifier,
        // or F2 while browsing, saves nothing and shows no message.
        QTest::addColumn<bool>("duzenle");
        QTest::addColumn<int>("tuslar");
        QTest::addColumn<bool>("kaydedildi");
        QTest::newRow("düzenlerken F2") << true << int(Qt::NoModifier) << true;
        QTest::newRow("düzenlerken Ctrl+F2") << true << int(Qt::ControlModifier) << false;
        QTest::newRow("düzenlerken Shift+F2") << true << int(Qt::ShiftModifier) << false;
        QTest::newRow("düzenlerken Alt+F2") << true << int(Qt::AltModifier) << false;
        QTest::newRow("gezinirken F2") << false << int(Qt::NoModifier) << false;
    }
    void f2()
    {
        QFETCH(bool, duzenle);
        QFETCH(int, tuslar);
        QFETCH(bool, kaydedildi);
        testMusterisiEkle(db->dm(), QStringLiteral("AHMET"));
        kartAc();
        if (duzenle)
            yaz(kart->Tel1Edit, QStringLiteral("555"));
        tus(kart->Tel1Edit, Qt::Key_F2, Qt::KeyboardModifiers(tuslar));
        // The dataset is left editing only when an edit was started and not saved.
        QCOMPARE(cari()->isEditing(), duzenle && !kaydedildi);
        // COALESCE turns a null TEL1 into "-", so the unsaved case compares against "-".
        QCOMPARE(db->deger("SELECT COALESCE(TEL1, '-') FROM CARI").toString(),
                 kaydedildi ? QStringLiteral("555") : QStringLiteral("-"));
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    void bosAdlaKayit()
    {
        // A save with an empty name is refused with one message. The dataset stays in Insert and
        // nothing is stored. Two blanks then pass the name check and one row is stored.
        kartAc();
        kart->YeniBtn->click();
        yaz(kart->Tel1Edit, QStringLiteral("1"));
        kart->KaydetBtn->click();
        QCOMPARE(Mesaj::metinler(), QStringList{QStringLiteral("Lütfen Müşteri Adını Yazınız..")});
        QCOMPARE(cari()->state(), DsState::Insert);
        QCOMPARE(sayi("SELECT COUNT(*) FROM CARI"), 0);
        // A name of blanks counts as a name.
        yaz(kart->CariAdiEdit, QStringLiteral("  "));
        kart->KaydetBtn->click();
        QCOMPARE(sayi("SELECT COUNT(*) FROM CARI"), 1);
    }

    // What the card does is in the record history, under the user's name:
    // the new customer, the changed telephone, and the deleted card with its
    // voucher, notes and collection.
    void kayitGecmisineYazilir()
    {
        kartAc();
        kart->YeniBtn->click();
        yaz(kart->CariAdiEdit, QStringLiteral("ŞÜKRÜ"));
        kart->KaydetBtn->click();
        const QString no = cari()->value("CARI_NO").toString();
        yaz(kart->Tel1Edit, QStringLiteral("555"));
        kart->KaydetBtn->click();
        // The voucher, note and collection rows are added by plain SQL with fixed key 90, pointing
        // at the customer saved above. This gives the card's delete dependent rows to remove.
        db->sql("INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, TARIH) VALUES (90, " +
                no + ", 100, 0, 100, '2026-01-10')");
        db->sql("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) "
                "VALUES (90, '1', 90, " +
                no + ", 100, 0, 100, 1)");
        db->sql("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME) VALUES (90, "
                "90, 90, 40, 0)");
        cari()->refresh();
        // Answers are queued before F3, one for each question in the order asked: first the delete
        // question, then the last warning.
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        tus(kart->CariAdiEdit, Qt::Key_F3);
        QCOMPARE(sayi("SELECT COUNT(*) FROM CARI"), 0);

        // Lists each history row of one table as action, user and first changed field, in
        // GECMIS_NO order, for example "E NERVIO CARI_ADI". The action is trimmed so padding does
        // not enter the comparison.
        const auto satirlar = [this](const QString &tablo) {
            QStringList l;
            fb::Query q(db->dm().NVDB);
            q.prepare(QStringLiteral("SELECT ISLEM, KULLANICI, DEGISIKLIK FROM GECMIS WHERE TABLO "
                                     "= :T ORDER BY GECMIS_NO"));
            q.setParam(QStringLiteral("T"), tablo);
            q.open();
            while (q.next()) {
                const auto alanlar = GecmisAlanlari(q.value(2).toString());
                l << q.value(0).toString().trimmed() + u' ' + q.value(1).toString() + u' ' +
                         (alanlar.isEmpty() ? QString() : alanlar.first().alan);
            }
            return l;
        };
        // CARI gets an E row for the insert, a D row for the telephone change and an S row for the
        // delete. The other tables get an E row for the rows inserted by plain SQL and an S row
        // for the delete.
        QCOMPARE(satirlar("CARI"),
                 (QStringList{"E NERVIO CARI_ADI", "D NERVIO TEL1", "S NERVIO CARI_ADI"}));
        QCOMPARE(satirlar("FISLER"), (QStringList{"E NERVIO CARI_NO", "S NERVIO CARI_NO"}));
        QCOMPARE(satirlar("SENET"), (QStringList{"E NERVIO S_NO", "S NERVIO S_NO"}));
        QCOMPARE(satirlar("TAHSILAT"), (QStringList{"E NERVIO SENET_NO", "S NERVIO SENET_NO"}));
        // ZinciriDenetle runs over the whole history. The test needs saglam to be true, prints
        // aciklama if it is not, and needs muhursuz to be zero.
        const ZincirDenetimi d = ZinciriDenetle(db->dm().NVDB);
        QVERIFY2(d.saglam, qPrintable(d.aciklama));
        QCOMPARE(d.muhursuz, 0);
    }

    void vazgec_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("evet") << true;
        QTest::newRow("hayır") << false;
    }
    // With no answer queued, the cancel question counts as a no: the card stays open and the
    // insert goes on. The dataset then counts the unsaved row, giving 2 against 1. The database
    // holds only AHMET in both cases.
    void vazgec()
    {
        QFETCH(bool, evet);
        testMusterisiEkle(db->dm(), QStringLiteral("AHMET"));
        kartAc();
        tus(kart->CariAdiEdit, Qt::Key_F1);
        yaz(kart->CariAdiEdit, QStringLiteral("YENİ"));
        if (evet)
            Mesaj::cevapla(Mesaj::Cevap::Evet);
        tus(kart->CariAdiEdit, Qt::Key_F6);
        QCOMPARE(Mesaj::metinler(),
                 QStringList{QStringLiteral(
                     "Yapılan İşlemlerden Vazgeçmek İstediğinizden Emin misiniz ?")});
        QCOMPARE(kart->isVisible(), !evet);
        QCOMPARE(cari()->isEditing(), !evet);
        QCOMPARE(cari()->recordCount(), evet ? 1 : 2);
        QCOMPARE(sayi("SELECT COUNT(*) FROM CARI"), 1);
        if (evet)
            QCOMPARE(cari()->asString("CARI_ADI"), QStringLiteral("AHMET"));
    }

    void vazgecDuzenlemeyiGeriAlir()
    {
        testMusterisiEkle(db->dm(), QStringLiteral("AHMET"));
        kartAc();
        // End puts the cursor after AHMET. The typed X reaches the dataset field at once, before
        // any save, and the cancel restores the stored name.
        tus(kart->CariAdiEdit, Qt::Key_End);
        yaz(kart->CariAdiEdit, QStringLiteral("X"));
        QCOMPARE(cari()->asString("CARI_ADI"), QStringLiteral("AHMETX"));
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        kart->VazgecBtn->click();
        QCOMPARE(cari()->asString("CARI_ADI"), QStringLiteral("AHMET"));
        QCOMPARE(db->deger("SELECT CARI_ADI FROM CARI").toString(), QStringLiteral("AHMET"));
    }

    void sil_data()
    {
        // The second answer is -1 when the first is Hayır. That first no ends the delete, so no
        // last warning is asked and no second answer is queued.
        QTest::addColumn<int>("soru");
        QTest::addColumn<int>("sonUyari");
        QTest::addColumn<bool>("silindi");
        QTest::newRow("evet, evet") << int(Mesaj::Cevap::Evet) << int(Mesaj::Cevap::Evet) << true;
        QTest::newRow("hayır") << int(Mesaj::Cevap::Hayir) << -1 << false;
        QTest::newRow("evet, hayır")
            << int(Mesaj::Cevap::Evet) << int(Mesaj::Cevap::Hayir) << false;
        QTest::newRow("evet, vazgeç")
            << int(Mesaj::Cevap::Evet) << int(Mesaj::Cevap::Vazgec) << false;
    }
    void sil()
    {
        QFETCH(int, soru);
        QFETCH(int, sonUyari);
        QFETCH(bool, silindi);
        const int kalan = fisliMusteri(QStringLiteral("KALAN"));
        const int silinen = fisliMusteri(QStringLiteral("SİLİNEN"));
        // Closing and reopening makes the dataset read the two customers inserted above, so locate
        // can find the one to delete.
        cari()->close();
        cari()->open();
        QVERIFY(cari()->locate("CARI_NO", silinen));
        kartAc();
        Mesaj::cevapla(Mesaj::Cevap(soru));
        if (sonUyari >= 0)
            Mesaj::cevapla(Mesaj::Cevap(sonUyari));
        tus(kart->CariAdiEdit, Qt::Key_F3);

        QStringList beklenen{QStringLiteral(
            "Bu Müşteriye ait tüm taksitler beraberinde silinecektir.. emin misiniz ?")};
        if (sonUyari >= 0)
            beklenen << QStringLiteral("Müşteri Kartıyla Birlikte tüm taksitleri silinecektir..\n"
                                       "Son Uyarı ! Silinen kartın geri çağrılması mümkün "
                                       "değildir....\nİşleme Devam Edilsin mi ?");
        QCOMPARE(Mesaj::metinler(), beklenen);
        if (sonUyari >= 0)
            QCOMPARE(Mesaj::gosterilenler().last().baslik,
                     QStringLiteral("! ! !  D İ K K A T  ! ! !"));

        const QString s = QString::number(silinen);
        const int bekle = silindi ? 0 : 1;
        QCOMPARE(sayi("SELECT COUNT(*) FROM CARI WHERE CARI_NO = " + s), bekle);
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER WHERE CARI_NO = " + s), bekle);
        // Each customer has two notes, so the SENET count is twice bekle. TAHSILAT is counted by
        // FIS_NO because fisliMusteri gives the collection the customer's number as its voucher
        // number.
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET WHERE CARI_NO = " + s), 2 * bekle);
        QCOMPARE(sayi("SELECT COUNT(*) FROM TAHSILAT WHERE FIS_NO = " + s), bekle);
        // The other customer keeps everything.
        const QString k = QString::number(kalan);
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER WHERE CARI_NO = " + k), 1);
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET WHERE CARI_NO = " + k), 2);
        QCOMPARE(sayi("SELECT COUNT(*) FROM TAHSILAT WHERE FIS_NO = " + k), 1);

        QVERIFY(kart->isVisible());
        // After a delete the card stays open and moves to the remaining customer, KALAN.
        QCOMPARE(cari()->recordCount(), silindi ? 1 : 2);
        if (silindi)
            QCOMPARE(kart->CariAdiEdit->text(), QStringLiteral("KALAN"));
    }

    void bosListedeSilHicbirSeyYapmaz()
    {
        kartAc();
        QVERIFY(kart->SilBtn->isEnabled());
        // Nothing is asked: a question would show among the messages.
        tus(kart->CariAdiEdit, Qt::Key_F3);
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(cari()->state(), DsState::Browse);
        QVERIFY(kart->CariAdiEdit->isReadOnly());
        QVERIFY(kart->kapat());
    }

    // Typing on an empty card starts a new customer with what was typed,
    // as if "Yeni : F1" had been pressed first.
    void bosKartaYazmakYeniKayitBaslatir()
    {
        kartAc();
        // The editor starts read-only, yet typing switches the dataset to Insert. The text is
        // uppercased, the editor becomes writable and DURUM gets its default of 2.
        QVERIFY(kart->CariAdiEdit->isReadOnly());
        kart->CariAdiEdit->setFocus();
        yaz(kart->CariAdiEdit, QStringLiteral("ali"));
        QCOMPARE(cari()->state(), DsState::Insert);
        QCOMPARE(kart->CariAdiEdit->text(), QStringLiteral("ALİ"));
        QVERIFY(!kart->CariAdiEdit->isReadOnly());
        QCOMPARE(cari()->asInteger("DURUM"), 2);
        kart->KaydetBtn->click();
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QCOMPARE(sayi("SELECT COUNT(*) FROM CARI WHERE CARI_ADI = 'ALİ'"), 1);
        QVERIFY(kart->kapat());
    }

    void kancalarKapanincaKalkar()
    {
        kartAc();
        kart->YeniBtn->click();
        QCOMPARE(cari()->asInteger("DURUM"), 2);
        yaz(kart->CariAdiEdit, QStringLiteral("A"));
        kart->KaydetBtn->click();
        QVERIFY(kart->kapat());
        // Once the card is closed, a row appended directly gets no DURUM or KARA default. A change
        // of state after that no longer re-enables KaydetBtn.
        cari()->append();
        QVERIFY(cari()->value("DURUM").isNull());
        QVERIFY(cari()->value("KARA").isNull());
        cari()->cancel();
        // The closed card no longer follows the dataset's state.
        kart->KaydetBtn->setEnabled(false);
        cari()->edit();
        QVERIFY(!kart->KaydetBtn->isEnabled());
        cari()->cancel();
    }
};

QTEST_MAIN(TstMusteriKarti)
#include "tst_musteri_karti.moc"
