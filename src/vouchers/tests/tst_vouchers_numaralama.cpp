// Voucher and receipt numbering on the user's row, and the settings window.
#include "ayarpenceresi.h"
#include "editors.h"
#include "fispenceresi.h"
#include "mesaj.h"
#include "numaralama.h"
#include "pencerefixture.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

// The tests check the user's numbering row through both the numbering functions and the settings
// window, against a database and a MesajBetigi created afresh in init and dropped in cleanup.
class TstNumaralama : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;

    std::unique_ptr<TestVeritabani> db;

    // Rewrites user 1's numbering columns in one UPDATE. hazir, hane and makbuz go in as raw SQL
    // numbers; ek and nereye are quoted, and a null QString becomes SQL NULL while an empty one
    // becomes ''. E.g. ek "99" with nereye "Sonuna" gives FIS_NO_EK='99',
    // FIS_NO_EK_NEREYE='Sonuna'.
    void sayaclar(const QString &hazir, const QString &hane, const QString &ek,
                  const QString &nereye, const QString &makbuz = QStringLiteral("1"))
    {
        db->sql(QStringLiteral("UPDATE USERS SET HAZIR_FIS_NO=%1, FIS_NO_HANE_SAYISI=%2, "
                               "FIS_NO_EK=%3, FIS_NO_EK_NEREYE=%4, MAKBUZ_NO=%5 WHERE USER_ID=1")
                    .arg(hazir, hane, ek.isNull() ? QStringLiteral("NULL") : u'\'' + ek + u'\'',
                         nereye.isNull() ? QStringLiteral("NULL") : u'\'' + nereye + u'\'',
                         makbuz));
    }
    // Reads the session's active user through the global Dm, which missingUserRow points at a user
    // that has no row.
    static QString kullanici() { return Dm->Oturum.AktifKullanici.KullaniciNo; }
    // Reads one integer column of user 1's row; a NULL reads as 0.
    int kayitli(const char *alan)
    {
        return db
            ->deger(QStringLiteral("SELECT %1 FROM USERS WHERE USER_ID=1").arg(QLatin1String(alan)))
            .toInt();
    }

private slots:
    void init()
    {
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
    }
    void cleanup()
    {
        db.reset();
        betik.reset();
    }

    void voucherNumber_data()
    {
        QTest::addColumn<int>("sayac");
        QTest::addColumn<int>("hane");
        QTest::addColumn<QString>("ek");
        QTest::addColumn<QString>("nereye");
        QTest::addColumn<QString>("beklenen");
        const QString bas = QStringLiteral("Başına");
        const QString son = QStringLiteral("Sonuna");
        // The counter is zero-padded to the width; a number wider than the width is kept whole, as
        // 12345 at width 3.
        QTest::newRow("padded to width") << 7 << 4 << QString("") << bas << "0007";
        QTest::newRow("width 2") << 1 << 2 << QString("") << bas << "01";
        QTest::newRow("wider than width stays whole")
            << 12345 << 3 << QString("") << bas << "12345";
        // With placement 'Başına' the affix goes before the padded number, with 'Sonuna' after it;
        // any other, empty or null placement drops the affix.
        QTest::newRow("affix before") << 42 << 6 << "2024" << bas << "2024000042";
        QTest::newRow("affix after") << 42 << 6 << "99" << son << "00004299";
        QTest::newRow("empty placement ignores affix")
            << 42 << 6 << "99" << QString("") << "000042";
        QTest::newRow("null placement ignores affix") << 42 << 6 << "99" << QString() << "000042";
        QTest::newRow("other placement ignores affix") << 42 << 6 << "99"
                                                       << "Ortaya"
                                                       << "000042";
        // Width 12 gives only 11 characters: the padding stops at ten zeros.
        QTest::newRow("at most ten zeros") << 5 << 12 << QString("") << bas << "00000000005";
        QTest::newRow("null affix") << 3 << 3 << QString() << bas << "003";
    }
    void voucherNumber()
    {
        QFETCH(int, sayac);
        QFETCH(int, hane);
        QFETCH(QString, ek);
        QFETCH(QString, nereye);
        QFETCH(QString, beklenen);
        sayaclar(QString::number(sayac), QString::number(hane), ek, nereye);
        // Building the number leaves UsersTb closed and shows no message.
        QCOMPARE(MakeVoucherNumber(db->dm(), kullanici()), beklenen);
        QVERIFY(!db->dm().UsersTb->isOpen());
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    void voucherCounterAdvancesFromStoredValue()
    {
        // Counter 7 at width 4 shows as 0007.
        sayaclar("7", "4", "", "Başına");
        QCOMPARE(MakeVoucherNumber(db->dm(), kullanici()), QStringLiteral("0007"));
        // Someone else raised the counter meanwhile: the stored value counts, not the shown one.
        db->sql("UPDATE USERS SET HAZIR_FIS_NO=20 WHERE USER_ID=1");
        // Advancing adds one to the value stored now (20 → 21), not to the 7 shown before.
        AdvanceVoucherCounter(db->dm(), kullanici());
        QCOMPARE(kayitli("HAZIR_FIS_NO"), 21);
        QCOMPARE(MakeVoucherNumber(db->dm(), kullanici()), QStringLiteral("0021"));
        QVERIFY(!db->dm().UsersTb->isOpen());
    }

    void missingUserRow_data()
    {
        QTest::addColumn<QString>("kullaniciNo");
        QTest::newRow("no such user") << "99";
        // An id containing quotes must match no row, just like an unknown id: nothing is found and
        // the stored counters stay at 1.
        QTest::newRow("quote in the id") << "1' OR '1'='1";
    }
    void missingUserRow()
    {
        QFETCH(QString, kullaniciNo);
        Dm->Oturum.AktifKullanici.KullaniciNo = kullaniciNo;
        // The numbering itself says nothing; the window that needs the number does.
        QCOMPARE(MakeVoucherNumber(db->dm(), kullanici()), QString());
        QVERIFY(!AdvanceVoucherCounter(db->dm(), kullanici()));
        QCOMPARE(CurrentReceiptNumber(db->dm(), kullanici()), QString());
        QVERIFY(!AdvanceReceiptCounter(db->dm(), kullanici(), QStringLiteral("1")));
        QVERIFY(Mesaj::gosterilenler().isEmpty());
        QCOMPARE(kayitli("HAZIR_FIS_NO"), 1);
        QCOMPARE(kayitli("MAKBUZ_NO"), 1);

        // Opening the voucher window is what reports the missing row, once, as an information
        // message, and its number field stays empty.
        TFisForm f;
        f.show();
        const auto kayitlar = Mesaj::gosterilenler();
        QCOMPARE(kayitlar.size(), 1);
        QCOMPARE(kayitlar[0].metin, QStringLiteral("NERVIO Kullanıcısına ait Tanım Bulunamadı"));
        QCOMPARE(kayitlar[0].baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(kayitlar[0].simge, Mesaj::Simge::Bilgi);
        QCOMPARE(f.FisNumarasiEdit()->text(), QString());
    }

    void receiptCounter_data()
    {
        QTest::addColumn<QString>("kullanilan");
        QTest::addColumn<int>("sonra");
        // With the receipt counter at 9, only used text exactly "9" moves it to 10; "09", " 9",
        // "15" and empty leave it at 9, so the used number is matched as text.
        QTest::newRow("offered number used") << "9" << 10;
        QTest::newRow("typed over with a leading zero") << "09" << 9;
        QTest::newRow("typed over") << "15" << 9;
        QTest::newRow("empty") << "" << 9;
        QTest::newRow("with spaces") << " 9" << 9;
    }
    void receiptCounter()
    {
        QFETCH(QString, kullanilan);
        QFETCH(int, sonra);
        sayaclar("1", "4", "", "Başına", "9");
        // The current receipt number is MAKBUZ_NO as plain text, without padding or affix.
        QCOMPARE(CurrentReceiptNumber(db->dm(), kullanici()), QStringLiteral("9"));
        AdvanceReceiptCounter(db->dm(), kullanici(), kullanilan);
        QCOMPARE(kayitli("MAKBUZ_NO"), sonra);
        QVERIFY(!db->dm().UsersTb->isOpen());
    }

    // A counter that is null in the user's row shows empty; left alone it never
    // blocks saving the other fields and stays null. Text typed into it is checked.
    void settingsWithNullCounter_data()
    {
        QTest::addColumn<QStringList>("bosSayaclar");
        QTest::addColumn<QString>("yazilan"); // typed into the first null counter; null: untouched
        QTest::addColumn<bool>("kaydedildi");
        QTest::addColumn<QString>("sonra"); // HAZIR_FIS_NO/MAKBUZ_NO as stored afterwards
        // sonra is the voucher and receipt counters as "voucher/receipt" with '-' for NULL, e.g.
        // "-/3" means the voucher counter stayed null and the receipt counter is 3.
        QTest::newRow("null voucher counter, untouched")
            << QStringList{"HAZIR_FIS_NO"} << QString() << true << "-/3";
        QTest::newRow("null receipt counter, untouched")
            << QStringList{"MAKBUZ_NO"} << QString() << true << "7/-";
        QTest::newRow("both null, untouched")
            << QStringList{"HAZIR_FIS_NO", "MAKBUZ_NO"} << QString() << true << "-/-";
        QTest::newRow("null voucher counter, typed")
            << QStringList{"HAZIR_FIS_NO"} << "5" << true << "5/3";
        QTest::newRow("null receipt counter, typed")
            << QStringList{"MAKBUZ_NO"} << "12" << true << "7/12";
        // A null counter that was edited and then left empty makes the save fail with a message,
        // and the row stays in editing.
        QTest::newRow("null counter, typed and cleared")
            << QStringList{"HAZIR_FIS_NO"} << "" << false << "-/3";
    }
    void settingsWithNullCounter()
    {
        QFETCH(QStringList, bosSayaclar);
        QFETCH(QString, yazilan);
        QFETCH(bool, kaydedildi);
        QFETCH(QString, sonra);
        sayaclar("7", "4", "", "Başına", "3");
        // The listed counters are nulled after sayaclar, so only they are NULL.
        for (const QString &alan : bosSayaclar)
            db->sql(QStringLiteral("UPDATE USERS SET %1 = NULL WHERE USER_ID=1").arg(alan));
        TAyarForm form;
        form.show();
        SayiEdit *hazir = form.HazirFisNoEdit();
        SayiEdit *makbuz = form.MakbuzNoEdit();
        // A null counter shows as empty text.
        QCOMPARE(hazir->text(), bosSayaclar.contains("HAZIR_FIS_NO") ? "" : "7");
        QCOMPARE(makbuz->text(), bosSayaclar.contains("MAKBUZ_NO") ? "" : "3");

        if (!yazilan.isNull()) {
            SayiEdit *e = bosSayaclar.first() == "HAZIR_FIS_NO" ? hazir : makbuz;
            e->setFocus();
            // For the cleared case a "5" is typed and then erased, so the field has been edited
            // yet ends empty.
            QTest::keyClicks(e, yazilan.isEmpty() ? QStringLiteral("5") : yazilan);
            if (yazilan.isEmpty())
                QTest::keyClick(e, Qt::Key_Backspace);
        }
        // Typing into the affix field starts editing, and F2 saves; typed letters are upper-cased,
        // so a successful save stores AB.
        form.FisNoEkEdit()->setFocus();
        QTest::keyClicks(form.FisNoEkEdit(), "ab");
        QTest::keyClick(form.FisNoEkEdit(), Qt::Key_F2);

        // Reads both counters and the affix as one "voucher/receipt/affix" string with '-' for
        // each NULL, e.g. "7/-/AB".
        const QString kayitli =
            db->deger("SELECT COALESCE(CAST(HAZIR_FIS_NO AS VARCHAR(12)), '-') || '/' || "
                      "COALESCE(CAST(MAKBUZ_NO AS VARCHAR(12)), '-') || '/' || "
                      "COALESCE(FIS_NO_EK, '-') FROM USERS WHERE USER_ID=1")
                .toString();
        if (kaydedildi) {
            QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
            QCOMPARE(db->dm().UsersTb->state(), DsState::Browse);
            QCOMPARE(kayitli, sonra + "/AB");
        } else {
            QCOMPARE(Mesaj::metinler(), QStringList{"'' Geçerli Bir Sayı Değil.."});
            QCOMPARE(db->dm().UsersTb->state(), DsState::Edit);
            QCOMPARE(kayitli, sonra + "/"); // the affix stays as it was, empty
            QTest::keyClick(form.FisNoEkEdit(), Qt::Key_F6);
        }
        // Every row must end with the window able to close; the failed case cancels with F6 first.
        QVERIFY(form.kapat());
    }

    // The numbering's labels, the same as in the users window; the affix as long as its column.
    void settingsWindowLabels()
    {
        sayaclar("7", "4", "", "Başına", "3");
        TAyarForm form;
        form.show();
        QCOMPARE(etiketi(form.HazirFisNoEdit()), QStringLiteral("Verilmeye Hazır Fiş No :"));
        QCOMPARE(etiketi(form.HaneSayisiCombo()), QStringLiteral("Fiş No Hane Sayısı :"));
        QCOMPARE(etiketi(form.FisNoEkEdit()), QStringLiteral("Fiş Noya Ekle :"));
        QCOMPARE(etiketi(form.EkNereyeCombo()), QStringLiteral("Ek Nereye :"));
        QCOMPARE(etiketi(form.MakbuzNoEdit()), QStringLiteral("Hazır Makbuz No :"));
        // The affix field takes at most 5 characters.
        QCOMPARE(form.FisNoEkEdit()->maxLength(), 5);
        QVERIFY(form.kapat());
    }

    void settingsWindowEditsTheUsersRow()
    {
        sayaclar("7", "4", "", "Başına", "3");
        TAyarForm form;
        form.show();
        // Showing the window opens UsersTb, and both buttons stay disabled until something is
        // edited.
        QVERIFY(db->dm().UsersTb->isOpen());
        QCOMPARE(form.HazirFisNoEdit()->text(), QStringLiteral("7"));
        QCOMPARE(form.HaneSayisiCombo()->currentText(), QStringLiteral("4"));
        QCOMPARE(form.EkNereyeCombo()->currentText(), QStringLiteral("Başına"));
        QCOMPARE(form.MakbuzNoEdit()->text(), QStringLiteral("3"));
        QVERIFY(!form.KaydetBtn()->isEnabled());
        QVERIFY(!form.VazgecBtn()->isEnabled());

        // Typing starts editing; letters never reach a counter.
        form.HazirFisNoEdit()->setFocus();
        form.HazirFisNoEdit()->selectAll();
        // The letter is refused, so "5x2" leaves 52 and the row enters editing.
        QTest::keyClicks(form.HazirFisNoEdit(), "5x2");
        QCOMPARE(form.HazirFisNoEdit()->text(), QStringLiteral("52"));
        QCOMPARE(db->dm().UsersTb->state(), DsState::Edit);
        QVERIFY(form.KaydetBtn()->isEnabled());
        QVERIFY(form.VazgecBtn()->isEnabled());

        // Closing with the change pending is refused.
        QTest::keyClick(form.HazirFisNoEdit(), Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QCOMPARE(Mesaj::metinler(), QStringList{"Lütfen Önce Kayıt İşlemini Tamamlayınız.."});
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(db->dm().UsersTb->state(), DsState::Edit);

        // F6 gives the stored values back.
        QTest::keyClick(form.HazirFisNoEdit(), Qt::Key_F6);
        // F6 restores 7, returns the row to browsing and disables saving.
        QCOMPARE(form.HazirFisNoEdit()->text(), QStringLiteral("7"));
        QCOMPARE(db->dm().UsersTb->state(), DsState::Browse);
        QVERIFY(!form.KaydetBtn()->isEnabled());

        // F2 with Shift does nothing; without it the row is saved.
        QTest::keyClicks(form.FisNoEkEdit(), "ab"); // typed keys are upper-cased
        form.HaneSayisiCombo()->setCurrentIndex(form.HaneSayisiCombo()->findText("6"));
        // Qt emits activated only on a user's choice, not on setCurrentIndex, so it is emitted
        // here to drive the window as a user would.
        emit form.HaneSayisiCombo()->activated(form.HaneSayisiCombo()->currentIndex());
        // Index 1 is the placement stored below as 'Sonuna'.
        form.EkNereyeCombo()->setCurrentIndex(1);
        emit form.EkNereyeCombo()->activated(1);
        // Shift+F2 leaves the row in editing.
        QTest::keyClick(form.FisNoEkEdit(), Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(db->dm().UsersTb->state(), DsState::Edit);
        QTest::keyClick(form.FisNoEkEdit(), Qt::Key_F2);
        QCOMPARE(db->dm().UsersTb->state(), DsState::Browse);
        QCOMPARE(db->deger("SELECT FIS_NO_EK FROM USERS WHERE USER_ID=1").toString(), "AB");
        QCOMPARE(kayitli("FIS_NO_HANE_SAYISI"), 6);
        QCOMPARE(db->deger("SELECT FIS_NO_EK_NEREYE FROM USERS WHERE USER_ID=1").toString(),
                 "Sonuna");

        // An empty counter is not written; the row stays in editing.
        Mesaj::temizle();
        form.MakbuzNoEdit()->setFocus();
        form.MakbuzNoEdit()->selectAll();
        // Deleting the text empties the receipt counter and starts editing.
        QTest::keyClick(form.MakbuzNoEdit(), Qt::Key_Delete);
        QCOMPARE(db->dm().UsersTb->state(), DsState::Edit);
        // F2 with an empty counter shows one message and writes nothing, so MAKBUZ_NO stays 3.
        QTest::keyClick(form.MakbuzNoEdit(), Qt::Key_F2);
        QCOMPARE(Mesaj::metinler().size(), 1);
        QCOMPARE(db->dm().UsersTb->state(), DsState::Edit);
        QCOMPARE(kayitli("MAKBUZ_NO"), 3);
        QTest::keyClicks(form.MakbuzNoEdit(), "12");
        QTest::keyClick(form.MakbuzNoEdit(), Qt::Key_F2);
        QCOMPARE(kayitli("MAKBUZ_NO"), 12);

        // With nothing pending, Escape closes the window, and UsersTb is closed with it.
        QTest::keyClick(form.MakbuzNoEdit(), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QVERIFY(!db->dm().UsersTb->isOpen());
        // The saved settings apply: counter 7 at width 6 with AB after it gives 000007AB.
        QCOMPARE(MakeVoucherNumber(db->dm(), kullanici()), QStringLiteral("000007AB"));
    }
};

// Windows are shown here, so a full GUI application is needed.
QTEST_MAIN(TstNumaralama)
#include "tst_vouchers_numaralama.moc"
