// The voucher card: read-only header, guarantor, description and the AISLE flag.
#include "fiskartpenceresi.h"
#include "komutlar.h"
#include "mesaj.h"
#include "pencerefixture.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

class TstFisKart : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;
    // The note list is another part's window: none unless a test puts one in.
    std::optional<KomutKapsami> komutlar;

    // Fresh test database for each test, made in init and destroyed in cleanup; deger,
    // sabitAlanlar and the fixture all read through it.
    std::unique_ptr<TestVeritabani> db;
    // The card under test, held here so that cleanup can destroy it before the database it was
    // opened on.
    std::unique_ptr<TFisKartForm> form;
    // Key of the voucher row that init posts; deger and sabitAlanlar filter on it.
    int fisNo = 0;

    // Builds a new card and shows it; assigning form destroys any card an earlier call in the same
    // test made, so the returned reference lasts only until the next call or cleanup.
    TFisKartForm &ac()
    {
        form = std::make_unique<TFisKartForm>();
        form->show();
        return *form;
    }
    // Reads one column of the test voucher directly from the database, not through the card. alan
    // is spliced into the SQL as is, so it must be a plain column name.
    QVariant deger(const QString &alan)
    {
        return db->deger(
            QStringLiteral("SELECT %1 FROM FISLER WHERE FIS_NO=%2").arg(alan).arg(fisNo));
    }
    // Every column but the editable three, as stored.
    QString sabitAlanlar()
    {
        // Joins the fixed columns with '/' into one string, so a single comparison catches a
        // change to any of them. init sets every joined column; a NULL in any of them would make
        // the whole result NULL.
        return db
            ->deger(
                QStringLiteral(
                    "SELECT CARI_NO || '/' || CARI_ADI || '/' || FIS_NUM || '/' || TARIH || '/' "
                    "|| TUTAR || '/' || ODENEN || '/' || KALAN || '/' || BASLAMA_TARIHI || '/' "
                    "|| BITIS_TARIHI || '/' || ADET || '/' || BIRIM FROM FISLER WHERE FIS_NO=%1")
                    .arg(fisNo))
            .toString();
    }

private slots:
    // Runs before each test, setting up an empty message script, an empty command scope and a new
    // database with one customer and one voucher.
    void init()
    {
        betik.emplace();
        komutlar.emplace();
        db = std::make_unique<TestVeritabani>();
        // The customer table is reopened and moved to the new customer before the voucher is
        // appended for that customer.
        const int cari = testMusterisiEkle(db->dm(), "AYŞE");
        TDm &dm = db->dm();
        dm.CariTB->close();
        dm.CariTB->open();
        dm.CariTB->locate("CARI_NO", cari);
        dm.FisTB->open();
        Dataset *f = dm.FisTB;
        // Values are chosen so every shown field has a known text: TUTAR 1234.5 minus ODENEN 100
        // gives KALAN 1134.5, the guarantor is HASAN and the flag starts as H, the unticked state.
        f->append();
        f->setValue("CARI_NO", cari);
        f->setValue("CARI_ADI", "AYŞE");
        f->setValue("FIS_NUM", "F001");
        f->setValue("TARIH", QDate(2025, 3, 1));
        f->setValue("TUTAR", 1234.5);
        f->setValue("ODENEN", 100);
        f->setValue("KALAN", 1134.5);
        f->setValue("ACIKLAMA", "BUZDOLABI");
        f->setValue("AISLE", "H");
        f->setValue("KEFIL", "HASAN");
        f->setValue("BIRIM", "TL");
        f->setValue("BASLAMA_TARIHI", QDate(2025, 4, 1));
        f->setValue("BITIS_TARIHI", QDate(2025, 7, 1));
        f->setValue("ADET", 4);
        f->post();
        // FIS_NO is not set above, so it is read back after post.
        fisNo = int(f->asInteger("FIS_NO"));
    }
    // The card is destroyed first, before the command scope, the database and the message script
    // it used.
    void cleanup()
    {
        form.reset();
        komutlar.reset();
        db.reset();
        betik.reset();
    }

    // Formats traced from init: dates as dd.MM.yyyy, for example 2025-03-01 as 01.03.2025, and
    // money with dot grouping and two comma decimals, so 1234.5 shows as 1.234,50 and 100 as
    // 100,00.
    void showsTheVoucher()
    {
        TFisKartForm &f = ac();
        QCOMPARE(f.windowTitle(), QStringLiteral("Fiş Kartı"));
        QCOMPARE(f.Alan("CARI_ADI")->text(), QStringLiteral("AYŞE"));
        QCOMPARE(f.Alan("FIS_NUM")->text(), QStringLiteral("F001"));
        QCOMPARE(f.Alan("TARIH")->text(), QStringLiteral("01.03.2025"));
        QCOMPARE(f.Alan("BASLAMA_TARIHI")->text(), QStringLiteral("01.04.2025"));
        QCOMPARE(f.Alan("BITIS_TARIHI")->text(), QStringLiteral("01.07.2025"));
        QCOMPARE(f.Alan("ADET")->text(), QStringLiteral("4"));
        QCOMPARE(f.Alan("TUTAR")->text(), QStringLiteral("1.234,50"));
        QCOMPARE(f.Alan("ODENEN")->text(), QStringLiteral("100,00"));
        QCOMPARE(f.Alan("KALAN")->text(), QStringLiteral("1.134,50"));
        QCOMPARE(f.Alan("BIRIM")->text(), QStringLiteral("TL"));
        // Only a sample of the fixed fields is checked for read-only.
        for (const char *k : {"CARI_ADI", "FIS_NUM", "TARIH", "TUTAR", "BIRIM"})
            QVERIFY(f.Alan(k)->isReadOnly());
        QCOMPARE(f.KefilEdit()->text(), QStringLiteral("HASAN"));
        QCOMPARE(f.AciklamaEdit()->text(), QStringLiteral("BUZDOLABI"));
        QVERIFY(!f.AisleCheck()->isChecked());
        // Focus starts on the guarantor, the first editable field.
        QCOMPARE(f.focusWidget(), f.KefilEdit());
        // Nothing has changed yet, so save and cancel start disabled.
        QVERIFY(!f.KaydetBtn()->isEnabled());
        QVERIFY(!f.VazgecBtn()->isEnabled());
        QVERIFY(!f.FisIcerigiBtn()->isEnabled()); // no note list to open
    }

    // One row per fixed field, giving its column name and the label text expected beside it.
    void labelsAndLengths_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("customer") << "CARI_ADI"
                                  << "Müşteri Adı";
        QTest::newRow("number") << "FIS_NUM"
                                << "Fiş No";
        QTest::newRow("date") << "TARIH"
                              << "Kayıt Tarihi";
        QTest::newRow("start") << "BASLAMA_TARIHI"
                               << "Başlama Tarihi";
        QTest::newRow("end") << "BITIS_TARIHI"
                             << "Bitiş Tarihi";
        QTest::newRow("count") << "ADET"
                               << "Adet";
        QTest::newRow("total") << "TUTAR"
                               << "Tutar";
        QTest::newRow("paid") << "ODENEN"
                              << "Ödenen";
        QTest::newRow("remaining") << "KALAN"
                                   << "Kalan";
        QTest::newRow("currency") << "BIRIM"
                                  << "Birim";
    }
    // The card's own words beside each field; the editable two as long as their columns.
    void labelsAndLengths()
    {
        QFETCH(QString, alan);
        QFETCH(QString, etiket);
        TFisKartForm &f = ac();
        QCOMPARE(etiketi(f.Alan(alan)), etiket);
        // The two editable fields, their lengths and the check box text are checked again on every
        // row.
        QCOMPARE(etiketi(f.KefilEdit()), QStringLiteral("Kefil"));
        QCOMPARE(etiketi(f.AciklamaEdit()), QStringLiteral("Açıklama"));
        QCOMPARE(f.KefilEdit()->maxLength(), 50);
        QCOMPARE(f.AciklamaEdit()->maxLength(), 250);
        QCOMPARE(f.AisleCheck()->text(), QStringLiteral("Açıklamayı Senetlere İşle"));
    }

    // First F6 cancels and restores the stored guarantor, then F2 saves a new one and leaves the
    // fixed columns untouched.
    void cancelRestoresAndSaveStores()
    {
        TFisKartForm &f = ac();
        // A single typed key is enough to put FisTB into Edit and enable save and cancel.
        QTest::keyClicks(f.KefilEdit(), "X");
        QCOMPARE(db->dm().FisTB->state(), DsState::Edit);
        QVERIFY(f.KaydetBtn()->isEnabled());
        QVERIFY(f.VazgecBtn()->isEnabled());
        QTest::keyClick(f.KefilEdit(), Qt::Key_F6, Qt::AltModifier); // not with Alt
        QCOMPARE(db->dm().FisTB->state(), DsState::Edit);
        QTest::keyClick(f.KefilEdit(), Qt::Key_F6);
        QCOMPARE(f.KefilEdit()->text(), QStringLiteral("HASAN"));
        QCOMPARE(db->dm().FisTB->state(), DsState::Browse);
        QVERIFY(!f.KaydetBtn()->isEnabled());
        QCOMPARE(deger("KEFIL").toString(), QStringLiteral("HASAN"));

        // Snapshot of the fixed columns before the save, compared with them after it.
        const QString once = sabitAlanlar();
        f.KefilEdit()->selectAll();
        // Typed in mixed case; the stored value comes back as VELİ, with the dotted capital İ.
        QTest::keyClicks(f.KefilEdit(), "Veli");
        QTest::keyClick(f.KefilEdit(), Qt::Key_F2);
        QCOMPARE(db->dm().FisTB->state(), DsState::Browse);
        QCOMPARE(deger("KEFIL").toString(), QStringLiteral("VELİ")); // typed keys upper-cased
        QCOMPARE(sabitAlanlar(), once);
    }

    // Escape while editing shows the warning once and keeps the card open; after F2 saves, the
    // same Escape closes it.
    void closingWhileEditingIsRefused()
    {
        TFisKartForm &f = ac();
        QTest::keyClicks(f.AciklamaEdit(), " 2");
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_Escape);
        QVERIFY(f.isVisible());
        QCOMPARE(Mesaj::metinler(), QStringList{"Lütfen Önce Kayıt İşlemini Tamamlayınız.."});
        // The warning's title is checked on the first shown message.
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(db->dm().FisTB->state(), DsState::Edit);
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_F2);
        QCOMPARE(deger("ACIKLAMA").toString(), QStringLiteral("BUZDOLABI 2"));
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // A click alone puts FisTB into Edit. Ticking stores E and unticking stores H, and every other
    // column keeps its value.
    void aisleToggleStoresFlag()
    {
        TFisKartForm &f = ac();
        const QString once = sabitAlanlar();
        f.AisleCheck()->click();
        QCOMPARE(db->dm().FisTB->state(), DsState::Edit);
        QTest::keyClick(f.KefilEdit(), Qt::Key_F2);
        QCOMPARE(deger("AISLE").toString(), QStringLiteral("E"));
        f.AisleCheck()->click();
        QTest::keyClick(f.KefilEdit(), Qt::Key_F2);
        QCOMPARE(deger("AISLE").toString(), QStringLiteral("H"));
        QCOMPARE(sabitAlanlar(), once);
        QCOMPARE(deger("KEFIL").toString(), QStringLiteral("HASAN"));
        QCOMPARE(deger("ACIKLAMA").toString(), QStringLiteral("BUZDOLABI"));
    }

    // Enter moves on from the check box as from any field, without ticking it.
    void enterFromTheCheckBox_data()
    {
        QTest::addColumn<int>("once"); // 0 guarantor, 1 description, 2 check box
        QTest::addColumn<int>("sonra");
        QTest::newRow("description to check box") << 1 << 2;
        QTest::newRow("check box to guarantor") << 2 << 0;
    }
    // Focus is set on the starting widget by index, and Return must move it to the expected one,
    // wrapping from the check box back to the guarantor.
    void enterFromTheCheckBox()
    {
        QFETCH(int, once);
        QFETCH(int, sonra);
        TFisKartForm &f = ac();
        // The window must be exposed and active so that focus moves take effect and
        // QApplication::focusWidget reports them.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::setActiveWindow(&f);
        const QList<QWidget *> alanlar = {f.KefilEdit(), f.AciklamaEdit(), f.AisleCheck()};
        alanlar[once]->setFocus();
        QTest::keyClick(alanlar[once], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), alanlar[sonra]);
        QVERIFY(!f.AisleCheck()->isChecked());
        // Return neither ticks the box nor starts editing.
        QCOMPARE(db->dm().FisTB->state(), DsState::Browse);
    }

    void emptyFlagShowsUnchecked()
    {
        // NULL is written with plain SQL, outside FisTB, before the card is built.
        db->sql(QStringLiteral("UPDATE FISLER SET AISLE = NULL WHERE FIS_NO=%1").arg(fisNo));
        TFisKartForm &f = ac(); // shown after a re-read of the row
        QVERIFY(!f.AisleCheck()->isChecked());
    }

    // F9 opens the note list through the registered FisIcerigi command, and only while browsing.
    // F9 during editing and Shift+F9 do nothing.
    void noteListOpensOnlyWhileBrowsing()
    {
        int acilis = 0;
        // The handler counts openings and, as a collection would, changes the totals in the
        // database.
        komutlar->kaydet(Komut::FisIcerigi, [&](const KomutIstegi &) {
            ++acilis;
            // A collection in the note list moves the voucher's totals.
            db->sql(QStringLiteral("UPDATE FISLER SET ODENEN = 300, KALAN = 934.5 WHERE FIS_NO=%1")
                        .arg(fisNo));
        });
        TFisKartForm &f = ac();
        // With a handler registered, the button starts enabled.
        QVERIFY(f.FisIcerigiBtn()->isEnabled());
        QTest::keyClicks(f.AciklamaEdit(), "X");
        QVERIFY(!f.FisIcerigiBtn()->isEnabled());
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_F9);
        QCOMPARE(acilis, 0);
        // F6 cancels the edit and returns to browsing, which enables the button again.
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_F6);
        QVERIFY(f.FisIcerigiBtn()->isEnabled());
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_F9, Qt::ShiftModifier);
        QCOMPARE(acilis, 0);
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_F9);
        QCOMPARE(acilis, 1);
        // The card shows the totals the handler wrote, 300 paid and 934.5 remaining, so it picks
        // up the row as changed after the note list returns.
        QCOMPARE(f.Alan("ODENEN")->text(), QStringLiteral("300,00"));
        QCOMPARE(f.Alan("KALAN")->text(), QStringLiteral("934,50"));
        // A later save writes the new totals back, not the ones read before.
        QTest::keyClicks(f.KefilEdit(), "Y");
        // Saving after a one-key guarantor edit must leave ODENEN at 300, not the 100 read when
        // the card opened.
        QTest::keyClick(f.KefilEdit(), Qt::Key_F2);
        QCOMPARE(deger("ODENEN").toDouble(), 300.0);
    }

    // Another program stored a new guarantor after the card read the voucher: the
    // card's own change of it is refused, and the card shows the stored one.
    void guarantorChangedOnAnotherSeat_data()
    {
        QTest::addColumn<QString>("oteki");
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("same field") << "KEFIL = 'AHMET'" << true;
        QTest::newRow("other field") << "ACIKLAMA = 'FIRIN'" << false;
    }
    // A second attachment commits a change to the voucher after the card has read it, and then the
    // card tries to save a new guarantor.
    void guarantorChangedOnAnotherSeat()
    {
        QFETCH(QString, oteki);
        QFETCH(bool, reddedildi);
        TFisKartForm &f = ac();
        fb::Database other;
        // Attaches to the same database file as the test database, and commits before the card
        // saves.
        other.attach(koltukParametreleri(db->klasor().veritabani()));
        fb::Query q(other);
        q.prepare(QStringLiteral("UPDATE FISLER SET %1 WHERE FIS_NO=%2").arg(oteki).arg(fisNo));
        q.execute();
        other.commit();
        f.KefilEdit()->selectAll();
        QTest::keyClicks(f.KefilEdit(), "VELI");
        QTest::keyClick(f.KefilEdit(), Qt::Key_F2);
        // In both cases the card stays open, back in browsing with save disabled.
        QVERIFY(f.isVisible());
        QCOMPARE(db->dm().FisTB->state(), DsState::Browse);
        QVERIFY(!f.KaydetBtn()->isEnabled());
        if (reddedildi) {
            QCOMPARE(Mesaj::metinler(), QStringList{KayitDegisti::metin()});
            QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
            // On conflict, the other program's AHMET is both stored and shown.
            QCOMPARE(deger("KEFIL").toString(), QStringLiteral("AHMET"));
            QCOMPARE(f.KefilEdit()->text(), QStringLiteral("AHMET"));
        } else {
            QVERIFY(Mesaj::metinler().isEmpty());
            // With a different column changed, both changes survive: the card's guarantor and the
            // other program's description.
            QCOMPARE(deger("KEFIL").toString(), QStringLiteral("VELI"));
            QCOMPARE(deger("ACIKLAMA").toString(), QStringLiteral("FIRIN"));
        }
        // Closing must succeed because the card is no longer editing.
        QVERIFY(f.kapat());
    }

    // A trigger raises an exception when KEFIL becomes HATA, so that save fails in the database
    // itself.
    void rejectedSaveStaysInEditing()
    {
        // Logic of the shop's own, put in by the database's owner.
        db->sahipSql("CREATE EXCEPTION KLV_DENEME_HATASI 'Kefil reddedildi'");
        // The trigger fires before every update of FISLER but rejects only the value HATA; each
        // test gets its own database, so other tests never see it.
        db->sahipSql("CREATE TRIGGER KLV_DENEME_FIS FOR FISLER ACTIVE BEFORE UPDATE POSITION 20 AS "
                     "BEGIN IF (NEW.KEFIL = 'HATA') THEN EXCEPTION KLV_DENEME_HATASI; END");
        // Without this grant the trigger could not raise the exception.
        db->sahipSql("GRANT USAGE ON EXCEPTION KLV_DENEME_HATASI TO TRIGGER KLV_DENEME_FIS");
        TFisKartForm &f = ac();
        f.KefilEdit()->selectAll();
        QTest::keyClicks(f.KefilEdit(), "HATA");
        QTest::keyClick(f.KefilEdit(), Qt::Key_F2);
        const auto kayitlar = Mesaj::gosterilenler();
        // Exactly one message is shown, an error carrying the exception's text.
        QCOMPARE(kayitlar.size(), 1);
        QCOMPARE(kayitlar[0].simge, Mesaj::Simge::Hata);
        QVERIFY(kayitlar[0].metin.contains("Kefil reddedildi"));
        // The failed save keeps the typed value and the Edit state, with save still enabled, while
        // the row still holds HASAN.
        QCOMPARE(db->dm().FisTB->state(), DsState::Edit);
        QCOMPARE(f.KefilEdit()->text(), QStringLiteral("HATA"));
        QVERIFY(f.KaydetBtn()->isEnabled());
        QCOMPARE(deger("KEFIL").toString(), QStringLiteral("HASAN"));
        // F6 after the failure still cancels back to the stored guarantor.
        QTest::keyClick(f.KefilEdit(), Qt::Key_F6);
        QCOMPARE(f.KefilEdit()->text(), QStringLiteral("HASAN"));
    }
};

// QTEST_MAIN creates the QApplication that the card's widgets need and runs every private slot as
// a test.
QTEST_MAIN(TstFisKart)
#include "tst_vouchers_fiskart.moc"
