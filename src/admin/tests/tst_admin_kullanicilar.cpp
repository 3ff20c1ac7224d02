// The users window over the shared users dataset and a real database, driven through its own
// list, fields, buttons and keys.
#include "editors.h"
#include "grid.h"
#include "kullanici.h"
#include "kullanicipenceresi.h"
#include "mesaj.h"
#include "numaralama.h"
#include "pencerefixture.h"
#include "sifre.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>

namespace {

// Drives TKulTanForm through PencereFixture against a real database. Each slot opens the window
// with ac() and acts on it through clicks, typed letters and the F1, F2, F3, F6, Escape and Return
// keys. It then checks the UsersTb dataset's state, the enabled buttons, the messages Mesaj
// recorded and the rows in USERS. init and cleanup build and tear down the environment around
// every slot, so each slot starts with the one user, NERVIO, that the counts below assume. The
// constants here are the full texts Mesaj records, prefix included, and are compared as they
// stand.
const QString AdSifreBos =
    QStringLiteral("B|.::!::.|Lütfen Kullanıcı Adı veya Şifresini Boş Geçmeyiniz..");
const QString SonKullanici =
    QStringLiteral("B|.::!::.|Sistemde en az 1 kullanıcı tanımlı olmalıdır..");
const QString SilSorusu =
    QStringLiteral("S|.::?::.|Bu Kullanıcıyı Silmek İstediğinizden Emin misiniz ?");
const QString Tamamlayiniz = QStringLiteral("B|.::!::.|Lütfen Önce Kayıt İşlemini Tamamlayınız..");
const QString YoneticiYok = QStringLiteral("B|.::!::.|En az 1 Yönetici Kullanıcı Olmalıdır.");

} // namespace

class TstKullanicilar : public QObject, public PencereFixture<TKulTanForm>
{
    Q_OBJECT

    Dataset *users() { return db->dm().UsersTb; }

    // Inserts a user with the same numbering values that SetNewUserDefaults gives a new row (1, 4,
    // 'Başına', 1). It then sets his password with SifreyiBelirle and commits with commitRetaining
    // before any window is opened.
    void kullaniciEkle(int id, const QString &ad, const QString &yonetici)
    {
        // id fills %1, then yonetici and ad fill %2 and %3 in that order.
        db->sql(QStringLiteral("INSERT INTO USERS (USER_ID, USER_ADMIN, USER_NAME, USER_PASSWORD, "
                               "HAZIR_FIS_NO, FIS_NO_HANE_SAYISI, FIS_NO_EK_NEREYE, MAKBUZ_NO) "
                               "VALUES (%1, '%2', '%3', 'S', 1, 4, 'Başına', 1)")
                    .arg(id)
                    .arg(yonetici, ad));
        // His password is kept as the database keeps passwords: a salted hash.
        SifreyiBelirle(db->dm().NVDB, id, QStringLiteral("S"));
        db->dm().NVDB.commitRetaining();
    }

    // Whether |sifre| logs user |id| in, asked as the login window asks.
    bool sifresi(const QString &id, const QString &sifre)
    {
        // Asks through testSifresiTutar on the database itself, not through the window's dataset.
        return testSifresiTutar(db->klasor().veritabani(), id, sifre);
    }

    // The enabled state of Yeni, Kaydet, Sil, Vazgeç, Kapat and the list.
    QString dugmeler()
    {
        QString s;
        // Builds one character per widget, in the order listed. '101011' is browsing, with Yeni,
        // Sil, Kapat and the list enabled. '010110' is editing, with Kaydet, Vazgeç and Kapat
        // enabled and the list disabled.
        for (QWidget *b :
             std::initializer_list<QWidget *>{form->YeniBtn, form->KaydetBtn, form->SilBtn,
                                              form->VazgecBtn, form->KapatBtn, form->KullaniciGrid})
            s += b->isEnabled() ? u'1' : u'0';
        return s;
    }

    void satirSec(int satir)
    {
        QTableView *v = form->KullaniciGrid->view();
        // The form's fields follow this current index, as pencereninParcalari checks after
        // satirSec(1).
        v->setCurrentIndex(v->model()->index(satir, 0));
    }

private slots:
    // Runs before every slot and every data row, so none sees another's changes; cleanup undoes it
    // afterwards.
    void init() { ortamiKur(); }
    void cleanup() { ortamiKapat(); }

    // The window's own words beside each field.
    void etiketler()
    {
        // form may be dereferenced only once ac() has succeeded; QVERIFY ends the slot if it
        // fails.
        QVERIFY(ac());
        TKulTanForm &f = *form;
        // The list's second column is headed by the single letter Y.
        QCOMPARE(f.KullaniciGrid->view()->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Y"));
        // etiketi gives the text shown beside a field; check boxes carry their own text, read with
        // text().
        QCOMPARE(etiketi(f.KullaniciAdiEdit), QStringLiteral("Kullanıcı Adı"));
        QCOMPARE(etiketi(f.SifreEdit), QStringLiteral("Şifre"));
        QCOMPARE(f.YoneticiCheck->text(), QStringLiteral("Yönetici"));
        QCOMPARE(etiketi(f.HazirFisNoEdit), QStringLiteral("Verilmeye Hazır Fiş No :"));
        QCOMPARE(etiketi(f.HaneSayisiCombo), QStringLiteral("Fiş No Hane Sayısı :"));
        QCOMPARE(etiketi(f.FisNoEkEdit), QStringLiteral("Fiş Noya Ekle :"));
        QCOMPARE(etiketi(f.EkNereyeCombo), QStringLiteral("Ek Nereye :"));
        QCOMPARE(etiketi(f.MakbuzNoEdit), QStringLiteral("Hazır Makbuz No :"));
        QCOMPARE(f.OnayCheck->text(), QStringLiteral("Onay sistemi kullanılsın mı ?"));
    }

    void pencereninParcalari()
    {
        // A second user, not an administrator, is added before opening, so the list has two rows
        // to move between.
        kullaniciEkle(2, QStringLiteral("AYŞE"), QStringLiteral("H"));
        QVERIFY(ac());
        TKulTanForm &f = *form;
        QCOMPARE(f.windowTitle(), QStringLiteral("Kullanıcı Tanımları"));
        // The dataset's query is pinned to its exact text, lower-case letters in Select included.
        QCOMPARE(users()->selectSql(), QStringLiteral("Select * FROM USERS"));
        QTableView *v = f.KullaniciGrid->view();
        QCOMPARE(v->model()->columnCount(), 2);
        QCOMPARE(v->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Kullanıcı Adı"));
        QCOMPARE(v->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Y"));
        // In the database's order, the flag as its letter; the list is never edited.
        QCOMPARE(v->model()->index(0, 0).data().toString(), QStringLiteral("NERVIO"));
        QCOMPARE(v->model()->index(0, 1).data().toString(), QStringLiteral("E"));
        QCOMPARE(v->model()->index(1, 0).data().toString(), QStringLiteral("AYŞE"));
        QCOMPARE(v->model()->index(1, 1).data().toString(), QStringLiteral("H"));
        // Only the first cell is checked for the missing editable flag.
        QVERIFY(!(v->model()->flags(v->model()->index(0, 0)) & Qt::ItemIsEditable));
        QCOMPARE(f.SifreEdit->echoMode(), QLineEdit::Password);

        QStringList gruplar;
        for (QGroupBox *g : f.findChildren<QGroupBox *>())
            gruplar << g->title();
        // The comparison is ordered, so the boxes must be found in this order.
        QCOMPARE(gruplar,
                 QStringList({"[ Fiş Numarası ]", "[ Tahsilat Makbuzu ]", "[ Tarih Onayı ]"}));
        QStringList aciklama;
        for (QLabel *l : f.OnayAciklamaLbl)
            aciklama << l->text();
        QCOMPARE(aciklama, QStringList({"Onay sistemi kullanılır ise onaylanan",
                                        "tarihden öncesi kilitlenmiş olacağından ",
                                        "müdehale yapılamayacaktır."}));
        QCOMPARE(f.OnayCheck->text(), QStringLiteral("Onay sistemi kullanılsın mı ?"));
        QCOMPARE(f.YoneticiCheck->text(), QStringLiteral("Yönetici"));
        QStringList haneler;
        for (int i = 0; i < f.HaneSayisiCombo->count(); ++i)
            haneler << f.HaneSayisiCombo->itemText(i);
        // The digit counts run from 2 to 10, so index 5 is "7", which kaydedilmemisSatirlaKapanmaz
        // picks.
        QCOMPARE(haneler, QStringList({"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(f.EkNereyeCombo->count(), 2);
        QCOMPARE(f.EkNereyeCombo->itemText(0), QStringLiteral("Başına"));
        QCOMPARE(f.EkNereyeCombo->itemText(1), QStringLiteral("Sonuna"));

        // Selecting a line shows that user.
        QCOMPARE(f.KullaniciAdiEdit->text(), QStringLiteral("NERVIO"));
        // The first row is current when the window opens, so its values are shown without any
        // selection.
        QCOMPARE(f.HaneSayisiCombo->currentText(), QStringLiteral("3"));
        QCOMPARE(f.FisNoEkEdit->text(), QStringLiteral("F"));
        QVERIFY(f.YoneticiCheck->isChecked());
        satirSec(1);
        QCOMPARE(f.KullaniciAdiEdit->text(), QStringLiteral("AYŞE"));
        // A saved password is never shown: the database keeps only its hash.
        QCOMPARE(f.SifreEdit->text(), QString());
        QCOMPARE(f.SifreEdit->placeholderText(), QStringLiteral("(değişmedi)"));
        // The field shows nothing, yet the stored hash still matches "S", so the empty display did
        // not clear it.
        QVERIFY(sifresi(QStringLiteral("2"), QStringLiteral("S")));
        QCOMPARE(f.HaneSayisiCombo->currentText(), QStringLiteral("4"));
        QCOMPARE(f.FisNoEkEdit->text(), QString());
        QVERIFY(!f.YoneticiCheck->isChecked());
        QCOMPARE(users()->state(), DsState::Browse);

        // Closing stops following the dataset and closes it.
        QVERIFY(f.kapat());
        QVERIFY(!users()->isOpen());
        // Closing with an administrator present and nothing unsaved shows no message.
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    void yeniKullaniciVarsayilanlariVeIlkFisNumarasi()
    {
        QVERIFY(ac());
        TKulTanForm &f = *form;
        QCOMPARE(dugmeler(), QStringLiteral("101011"));
        tus(f.KullaniciGrid->view(), Qt::Key_F1);
        QCOMPARE(users()->state(), DsState::Insert);
        // F1 on the list inserts a row: the state becomes Insert, the buttons switch to editing
        // and focus moves to the name field.
        QCOMPARE(dugmeler(), QStringLiteral("010110"));
        QCOMPARE(QApplication::focusWidget(), f.KullaniciAdiEdit);
        // The defaults are there before anything is typed.
        QCOMPARE(f.KullaniciAdiEdit->text(), QString());
        QCOMPARE(f.SifreEdit->text(), QString());
        QVERIFY(!f.YoneticiCheck->isChecked());
        QVERIFY(!f.OnayCheck->isChecked());
        QCOMPARE(f.HazirFisNoEdit->text(), QStringLiteral("1"));
        QCOMPARE(f.HaneSayisiCombo->currentText(), QStringLiteral("4"));
        QCOMPARE(f.FisNoEkEdit->text(), QString());
        QCOMPARE(f.EkNereyeCombo->currentText(), QStringLiteral("Başına"));
        QCOMPARE(f.MakbuzNoEdit->text(), QStringLiteral("1"));
        QCOMPARE(users()->recNo(), 1); // at the end

        // harfYaz types lower case and the fields turn it to upper case, so VELİ is what gets
        // stored; Turkish upper-casing gives the dotted İ for i.
        harfYaz(f.KullaniciAdiEdit, QStringLiteral("veli"));
        harfYaz(f.SifreEdit, QStringLiteral("gizli1"));
        tus(f.SifreEdit, Qt::Key_F2);
        // The messages must stay empty; if they do not, they are printed joined with '|'.
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(users()->state(), DsState::Browse);
        QCOMPARE(dugmeler(), QStringLiteral("101011"));
        const QString id = metin("SELECT USER_ID FROM USERS WHERE USER_NAME='VELİ'");
        QCOMPARE(id, QStringLiteral("2")); // the generator's next value
        // USER_PASSWORD holds only kEskiSifreIsareti and never the typed text, so the password
        // itself is checked through sifresi.
        QCOMPARE(metin("SELECT USER_PASSWORD || '/' || USER_ADMIN || '/' || HAZIR_FIS_NO || '/' "
                       "|| FIS_NO_HANE_SAYISI || '/' || FIS_NO_EK_NEREYE || '/' || MAKBUZ_NO "
                       "FROM USERS WHERE USER_ID=2"),
                 kEskiSifreIsareti + QStringLiteral("/H/1/4/Başına/1"));
        // The password typed, in upper case, logs him in; nothing else does.
        QVERIFY(sifresi(id, QStringLiteral("GİZLİ1")));
        QVERIFY(!sifresi(id, QStringLiteral("gizli1")));
        QCOMPARE(f.SifreEdit->text(), QString());
        QVERIFY(db->deger("SELECT ONAY_SISTEMI FROM USERS WHERE USER_ID=2").isNull());
        QVERIFY(db->deger("SELECT FIS_NO_EK FROM USERS WHERE USER_ID=2").isNull());
        QVERIFY(f.kapat());

        // His first voucher is 0001.
        Dm->Oturum.AktifKullanici.KullaniciNo = id;
        Dm->Oturum.AktifKullanici.KullaniciAdi = QStringLiteral("VELİ");
        // Trace: HAZIR_FIS_NO 1 padded to FIS_NO_HANE_SAYISI 4 digits gives 0001, and the null
        // FIS_NO_EK adds nothing. MAKBUZ_NO 1 gives the receipt "1".
        QCOMPARE(MakeVoucherNumber(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo),
                 QStringLiteral("0001"));
        QCOMPARE(CurrentReceiptNumber(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo),
                 QStringLiteral("1"));
    }

    void kaydetAdSifreDenetimi_data()
    {
        QTest::addColumn<bool>("yeni");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("reddedilir");
        QTest::newRow("yeni, şifre boş") << true << "ali"
                                         << "" << true;
        QTest::newRow("yeni, ad boş") << true << ""
                                      << "x" << true;
        QTest::newRow("yeni, ikisi de boş") << true << ""
                                            << "" << true;
        QTest::newRow("yeni, ikisi de var") << true << "ali"
                                            << "x" << false;
        // The field is emptied here by a key press, which counts as changing it, so unlike an
        // untouched empty password it is refused.
        QTest::newRow("var olanın şifresi silinmiş") << false << "NERVIO"
                                                     << "" << true;
        QTest::newRow("var olanın adı silinmiş") << false << ""
                                                 << "PAVLIK" << true;
    }
    void kaydetAdSifreDenetimi()
    {
        QFETCH(bool, yeni);
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(bool, reddedilir);
        QVERIFY(ac());
        TKulTanForm &f = *form;
        // A new row is started with Yeni and both fields are typed, even when that typing is
        // empty.
        if (yeni) {
            f.YeniBtn->click();
            harfYaz(f.KullaniciAdiEdit, ad);
            harfYaz(f.SifreEdit, sifre);
            if (ad.isEmpty() && sifre.isEmpty())
                f.MakbuzNoEdit->setFocus(); // nothing typed: the row is new all the same
        } else {
            // For an existing user, the field that the row leaves empty is cleared with select-all
            // and Backspace, so the change comes from a real key press.
            QLineEdit *silinen = ad.isEmpty() ? f.KullaniciAdiEdit : f.SifreEdit;
            silinen->setFocus();
            silinen->selectAll();
            tus(silinen, Qt::Key_Backspace);
            QVERIFY(silinen->text().isEmpty());
        }
        // F2 goes to the name field in every row, whichever field was changed.
        tus(f.KullaniciAdiEdit, Qt::Key_F2);
        if (reddedilir) {
            // Exactly one message, AdSifreBos; the row stays in edit with the editing buttons.
            QCOMPARE(gosterilenMesajlar(), QStringList{AdSifreBos});
            QVERIFY(users()->isEditing());
            QCOMPARE(dugmeler(), QStringLiteral("010110"));
            QCOMPARE(sayi("SELECT COUNT(*) FROM USERS"), 1);
            QCOMPARE(metin("SELECT USER_NAME FROM USERS"), QStringLiteral("NERVIO"));
            // User 1's password still being PAVLIK shows that the refused save touched nothing.
            QVERIFY(sifresi(QStringLiteral("1"), QStringLiteral("PAVLIK")));
        } else {
            QVERIFY(Mesaj::metinler().isEmpty());
            QCOMPARE(users()->state(), DsState::Browse);
            // The accepted new user makes two rows in the table.
            QCOMPARE(sayi("SELECT COUNT(*) FROM USERS"), 2);
        }
    }

    void sil_data()
    {
        QTest::addColumn<int>("digerleri");
        QTest::addColumn<int>("silinecek"); // row in the list
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<QString>("kalanlar");
        // Each row gives the messages expected and the names left in dataset order, joined with
        // commas. With one user only SonKullanici shows, no question is asked and nothing is
        // deleted.
        QTest::newRow("tek kullanıcı") << 0 << 0 << true << QStringList{SonKullanici} << "NERVIO";
        QTest::newRow("iki kullanıcı, evet")
            << 1 << 1 << true << QStringList{SilSorusu} << "NERVIO";
        // Answering Hayir to the question leaves both users.
        QTest::newRow("iki kullanıcı, hayır")
            << 1 << 1 << false << QStringList{SilSorusu} << "NERVIO,K2";
        // The current user may delete himself, and the last administrator may go.
        QTest::newRow("kendisini, son yönetici")
            << 1 << 0 << true << QStringList{SilSorusu} << "K2";
        QTest::newRow("üç kullanıcıdan ortadaki")
            << 2 << 1 << true << QStringList{SilSorusu} << "NERVIO,K3";
    }
    void sil()
    {
        QFETCH(int, digerleri);
        QFETCH(int, silinecek);
        QFETCH(bool, evet);
        QFETCH(QStringList, mesajlar);
        QFETCH(QString, kalanlar);
        // The extra users get ids from 2 and names K2, K3 and so on, none of them an
        // administrator.
        for (int i = 0; i < digerleri; ++i)
            kullaniciEkle(i + 2, QStringLiteral("K%1").arg(i + 2), QStringLiteral("H"));
        QVERIFY(ac());
        TKulTanForm &f = *form;
        satirSec(silinecek);
        // The answer is set before F3, so the question finds it in Mesaj when it is asked.
        Mesaj::cevapla(evet ? Mesaj::Cevap::Evet : Mesaj::Cevap::Hayir);
        tus(f.KullaniciGrid->view(), Qt::Key_F3);
        QCOMPARE(gosterilenMesajlar(), mesajlar);
        QStringList ad;
        // Names are read from the dataset, and the table's count is compared with them, so the
        // window and the database must agree.
        for (int r = 0; r < users()->recordCount(); ++r)
            ad << users()->value(r, users()->fieldIndex("USER_NAME")).toString();
        QCOMPARE(ad.join(u','), kalanlar);
        QCOMPARE(sayi("SELECT COUNT(*) FROM USERS"), int(ad.size()));
        // After a delete, or a refusal, the dataset is back in Browse.
        QCOMPARE(users()->state(), DsState::Browse);
    }

    void sonYoneticininBayragi_data()
    {
        QTest::addColumn<bool>("baskasiYonetici");
        QTest::newRow("bayrak geri işaretlenir") << false;
        QTest::newRow("yeni bir kullanıcı yönetici yapılır") << true;
    }
    void sonYoneticininBayragi()
    {
        QFETCH(bool, baskasiYonetici);
        QVERIFY(ac());
        TKulTanForm &f = *form;
        QVERIFY(f.YoneticiCheck->isChecked());
        // Unticking the only administrator can still be saved: the rule is applied on closing, not
        // on saving.
        f.YoneticiCheck->click();
        // The box writes its letter into the row at once.
        QCOMPARE(users()->state(), DsState::Edit);
        QCOMPARE(users()->asString("USER_ADMIN"), QStringLiteral("H"));
        tus(f.KullaniciAdiEdit, Qt::Key_F2);
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(metin("SELECT USER_ADMIN FROM USERS WHERE USER_ID=1"), QStringLiteral("H"));

        // Escape, Kapat and kapat() each try to close and each is refused, which is why
        // YoneticiYok appears three times.
        tus(f.KullaniciGrid->view(), Qt::Key_Escape);
        QVERIFY(f.isVisible());
        f.KapatBtn->click();
        QVERIFY(f.isVisible());
        QVERIFY(!f.kapat());
        QCOMPARE(gosterilenMesajlar(), QStringList(3, YoneticiYok));
        QVERIFY(users()->isOpen());

        // Clearing the messages leaves only what the rest of the slot shows.
        Mesaj::temizle();
        // Either a new administrator is added or the flag is ticked back. Both ways leave exactly
        // one 'E' row, after which Escape closes the window and the dataset.
        if (baskasiYonetici) {
            f.YeniBtn->click();
            harfYaz(f.KullaniciAdiEdit, QStringLiteral("patron"));
            harfYaz(f.SifreEdit, QStringLiteral("1"));
            f.YoneticiCheck->click();
            QCOMPARE(users()->asString("USER_ADMIN"), QStringLiteral("E"));
        } else {
            f.YoneticiCheck->click();
        }
        f.KaydetBtn->click();
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(sayi("SELECT COUNT(*) FROM USERS WHERE USER_ADMIN='E'"), 1);
        tus(f.KullaniciGrid->view(), Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QVERIFY(Mesaj::metinler().isEmpty());
        QVERIFY(!users()->isOpen());
    }

    void kaydedilmemisSatirlaKapanmaz_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("yeni satır") << "yeni";
        QTest::newRow("ad değişti") << "ad";
        QTest::newRow("onay kutusu") << "onay";
        QTest::newRow("hane listesi") << "hane";
        QTest::newRow("sayaç geçersiz") << "sayac";
    }
    void kaydedilmemisSatirlaKapanmaz()
    {
        QFETCH(QString, nasil);
        QVERIFY(ac());
        TKulTanForm &f = *form;
        // Each way below puts the current row into edit: F1, typing in the name, a box click, a
        // combo choice, or emptying a counter.
        if (nasil == "yeni") {
            tus(f.KullaniciGrid->view(), Qt::Key_F1);
        } else if (nasil == "ad") {
            harfYaz(f.KullaniciAdiEdit, QStringLiteral("X"));
        } else if (nasil == "onay") {
            f.OnayCheck->click();
        } else if (nasil == "hane") {
            // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so
            // it is emitted by hand to reach the form's handler.
            f.HaneSayisiCombo->setCurrentIndex(5);
            emit f.HaneSayisiCombo->activated(5);
        } else {
            f.MakbuzNoEdit->setFocus();
            f.MakbuzNoEdit->selectAll();
            // Emptying the counter leaves an invalid number, but the close is refused because the
            // row is unsaved, not because of the number.
            tus(f.MakbuzNoEdit, Qt::Key_Backspace);
        }
        QVERIFY(users()->isEditing());
        QCOMPARE(dugmeler(), QStringLiteral("010110"));
        // Escape, kapat() and the close box each give Tamamlayiniz once, three in all, and the
        // window stays open.
        tus(f.KullaniciAdiEdit, Qt::Key_Escape);
        QVERIFY(!f.kapat());
        f.close(); // the close box
        QVERIFY(f.isVisible());
        QCOMPARE(gosterilenMesajlar(), QStringList(3, Tamamlayiniz));

        // Cancelling returns to browsing; then the window closes.
        tus(f.KullaniciAdiEdit, Qt::Key_F6);
        QCOMPARE(users()->state(), DsState::Browse);
        QCOMPARE(users()->recordCount(), 1);
        QCOMPARE(f.KullaniciAdiEdit->text(), QStringLiteral("NERVIO"));
        QCOMPARE(f.MakbuzNoEdit->text(), QStringLiteral("1"));
        tus(f.KullaniciAdiEdit, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        // The successful close adds no message, so the count is still the three from before.
        QCOMPARE(gosterilenMesajlar().size(), 3);
        // ONAY_SISTEMI stays null, so the concatenation is null and reads as an empty string; the
        // counters are unchanged at 3 and 1.
        QCOMPARE(metin("SELECT USER_NAME || ONAY_SISTEMI FROM USERS"), QString());
        QCOMPARE(metin("SELECT USER_NAME || FIS_NO_HANE_SAYISI || MAKBUZ_NO FROM USERS"),
                 QStringLiteral("NERVIO31"));
    }

    void ayniAdliIkiKullanici()
    {
        QVERIFY(ac());
        TKulTanForm &f = *form;
        // The same name is saved twice, each time with a different password.
        for (const QString &sifre : {QStringLiteral("1"), QStringLiteral("2")}) {
            tus(f.KullaniciGrid->view(), Qt::Key_F1);
            harfYaz(f.KullaniciAdiEdit, QStringLiteral("ahmet"));
            harfYaz(f.SifreEdit, sifre);
            tus(f.SifreEdit, Qt::Key_F2);
            QCOMPARE(users()->state(), DsState::Browse);
        }
        QVERIFY(Mesaj::metinler().isEmpty());
        // Names need not be unique: the two rows get ids 2 and 3, and each keeps its own password.
        QCOMPARE(metin("SELECT LIST(USER_ID, ',') FROM (SELECT USER_ID FROM USERS "
                       "WHERE USER_NAME='AHMET' ORDER BY USER_ID)"),
                 QStringLiteral("2,3"));
        QVERIFY(sifresi(QStringLiteral("2"), QStringLiteral("1")));
        QVERIFY(sifresi(QStringLiteral("3"), QStringLiteral("2")));
        QCOMPARE(users()->recordCount(), 3);
    }

    void dugmelerDurumaGore()
    {
        QVERIFY(ac());
        TKulTanForm &f = *form;
        QCOMPARE(dugmeler(), QStringLiteral("101011"));
        // Held modifiers, and the keys of disabled buttons, do nothing.
        tus(f.KullaniciGrid->view(), Qt::Key_F1, Qt::ShiftModifier);
        tus(f.KullaniciGrid->view(), Qt::Key_F1, Qt::ControlModifier);
        tus(f.KullaniciGrid->view(), Qt::Key_F2);
        tus(f.KullaniciGrid->view(), Qt::Key_F6);
        QCOMPARE(users()->state(), DsState::Browse);
        QCOMPARE(users()->recordCount(), 1);

        // Typing in the password field alone starts an edit of the current row.
        harfYaz(f.SifreEdit, QStringLiteral("x"));
        QCOMPARE(users()->state(), DsState::Edit);
        QCOMPARE(dugmeler(), QStringLiteral("010110"));
        // F1 does nothing while Yeni is disabled.
        tus(f.SifreEdit, Qt::Key_F1);
        // A disabled Sil asks nothing: a question would show among the messages.
        tus(f.SifreEdit, Qt::Key_F3);
        QCOMPARE(users()->state(), DsState::Edit);
        QCOMPARE(users()->recordCount(), 1);
        QVERIFY(Mesaj::metinler().isEmpty());
        // F2 with Alt is ignored like the other modifiers; the plain F2 after it saves.
        tus(f.SifreEdit, Qt::Key_F2, Qt::AltModifier);
        QCOMPARE(users()->state(), DsState::Edit);
        tus(f.SifreEdit, Qt::Key_F2);
        QCOMPARE(users()->state(), DsState::Browse);
        // What was typed is his password now, the old one no longer.
        QVERIFY(sifresi(QStringLiteral("1"), QStringLiteral("X")));
        QVERIFY(!sifresi(QStringLiteral("1"), QStringLiteral("PAVLIK")));
        QCOMPARE(dugmeler(), QStringLiteral("101011"));

        // A new row disappears on cancel.
        f.YeniBtn->click();
        // Yeni appends a row to the dataset at once, and Vazgeç removes it again.
        QCOMPARE(users()->recordCount(), 2);
        f.VazgecBtn->click();
        QCOMPARE(users()->recordCount(), 1);
        QCOMPARE(f.KullaniciAdiEdit->text(), QStringLiteral("NERVIO"));
    }

    void enterSonrakiAlana()
    {
        QVERIFY(ac());
        TKulTanForm &f = *form;
        f.KullaniciAdiEdit->setFocus();
        QList<QWidget *> sira;
        // Eight Return presses, each sent to whatever has focus; the focus after each press is
        // recorded in order.
        for (int i = 0; i < 8; ++i) {
            tus(QApplication::focusWidget(), Qt::Key_Return);
            sira << QApplication::focusWidget();
        }
        QCOMPARE(sira, (QList<QWidget *>{f.SifreEdit, f.YoneticiCheck, f.HazirFisNoEdit,
                                         f.HaneSayisiCombo, f.FisNoEkEdit, f.EkNereyeCombo,
                                         f.MakbuzNoEdit, f.OnayCheck}));
        // Enter moved on without ticking a box or starting an edit.
        QVERIFY(f.YoneticiCheck->isChecked());
        QVERIFY(!f.OnayCheck->isChecked());
        QCOMPARE(users()->state(), DsState::Browse);
    }

    void isaretKutulariHemenYazar_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("kayitli"); // "" = null
        QTest::addColumn<bool>("isaretli");
        QTest::addColumn<QString>("tiklaninca");
        // Only an exact 'E' ticks a box. Null, 'H' or any other letter leaves it clear, and a
        // click then writes 'E'.
        QTest::newRow("onay boş") << "ONAY_SISTEMI"
                                  << "" << false << "E";
        QTest::newRow("onay H") << "ONAY_SISTEMI"
                                << "H" << false << "E";
        QTest::newRow("onay E") << "ONAY_SISTEMI"
                                << "E" << true << "H";
        QTest::newRow("yönetici E") << "USER_ADMIN"
                                    << "E" << true << "H";
        QTest::newRow("yönetici H") << "USER_ADMIN"
                                    << "H" << false << "E";
        QTest::newRow("yönetici başka harf") << "USER_ADMIN"
                                             << "X" << false << "E";
    }
    void isaretKutulariHemenYazar()
    {
        QFETCH(QString, alan);
        QFETCH(QString, kayitli);
        QFETCH(bool, isaretli);
        QFETCH(QString, tiklaninca);
        // The value is written into every USERS row by SQL before opening, so the box shows it on
        // load; an empty kayitli writes NULL.
        db->sql(QStringLiteral("UPDATE USERS SET %1 = %2")
                    .arg(alan, kayitli.isEmpty() ? QStringLiteral("NULL") : "'" + kayitli + "'"));
        QVERIFY(ac());
        TKulTanForm &f = *form;
        QCheckBox *kutu = alan == "ONAY_SISTEMI" ? f.OnayCheck : f.YoneticiCheck;
        QCOMPARE(kutu->isChecked(), isaretli);
        QCOMPARE(users()->state(), DsState::Browse);
        // Each click writes its letter into the row at once and starts an edit. Three clicks end
        // on the first click's letter, which is what gets saved.
        kutu->click();
        QCOMPARE(users()->state(), DsState::Edit);
        QCOMPARE(users()->asString(alan), tiklaninca);
        kutu->click();
        QCOMPARE(users()->asString(alan), tiklaninca == "E" ? QStringLiteral("H") : "E");
        kutu->click();
        f.KaydetBtn->click();
        QCOMPARE(metin("SELECT " + alan + " FROM USERS"), tiklaninca);
    }

    void yazilanHarflerBuyuk()
    {
        QVERIFY(ac());
        TKulTanForm &f = *form;
        f.YeniBtn->click();
        // Turkish upper-casing applies: işçi becomes İŞÇİ, and the password ğüz1 is stored and
        // checked as ĞÜZ1.
        harfYaz(f.KullaniciAdiEdit, QStringLiteral("işçi"));
        harfYaz(f.SifreEdit, QStringLiteral("ğüz1"));
        harfYaz(f.FisNoEkEdit, QStringLiteral("ab"));
        QCOMPARE(f.KullaniciAdiEdit->text(), QStringLiteral("İŞÇİ"));
        f.KaydetBtn->click();
        QCOMPARE(metin("SELECT USER_NAME || '/' || FIS_NO_EK FROM USERS WHERE USER_ID=2"),
                 QStringLiteral("İŞÇİ/AB"));
        QVERIFY(sifresi(QStringLiteral("2"), QStringLiteral("ĞÜZ1")));
        // Names and passwords are at most ten characters, as the columns hold.
        QCOMPARE(f.KullaniciAdiEdit->maxLength(), 10);
        QCOMPARE(f.SifreEdit->maxLength(), 10);
        QCOMPARE(f.FisNoEkEdit->maxLength(), 5);
    }

    void sayacYalnizTamSayi_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kalan"); // the field's text afterwards
        QTest::addColumn<bool>("reddedilir");
        QTest::newRow("fiş no boş") << "HAZIR_FIS_NO"
                                    << ""
                                    << "" << true;
        // Ten nines pass the digit filter as typed but are refused on save, with the text quoted
        // in the message.
        QTest::newRow("fiş no sınırın ötesinde") << "HAZIR_FIS_NO"
                                                 << "9999999999"
                                                 << "9999999999" << true;
        QTest::newRow("makbuz boş") << "MAKBUZ_NO"
                                    << ""
                                    << "" << true;
        // Letters, '-' and ',' are dropped as they are typed, leaving 125, which saves.
        QTest::newRow("makbuz harf almaz") << "MAKBUZ_NO"
                                           << "1a-2,5"
                                           << "125" << false;
        QTest::newRow("makbuz sayı") << "MAKBUZ_NO"
                                     << "77"
                                     << "77" << false;
    }
    void sayacYalnizTamSayi()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yazilan);
        QFETCH(QString, kalan);
        QFETCH(bool, reddedilir);
        QVERIFY(ac());
        TKulTanForm &f = *form;
        SayiEdit *e = alan == "MAKBUZ_NO" ? f.MakbuzNoEdit : f.HazirFisNoEdit;
        e->setFocus();
        e->selectAll();
        // Emptying the field with Backspace starts an edit before anything is typed.
        tus(e, Qt::Key_Backspace);
        harfYaz(e, yazilan);
        QCOMPARE(e->text(), kalan);
        QVERIFY(users()->isEditing());
        f.KaydetBtn->click();
        if (reddedilir) {
            // The message quotes the field's text, which is empty when the field is empty.
            QCOMPARE(
                gosterilenMesajlar(),
                QStringList{QStringLiteral("B|.::!::.|'%1' Geçerli Bir Sayı Değil..").arg(kalan)});
            QVERIFY(users()->isEditing());
            // On refusal, focus goes back to the refused field, and the stored counter stays at 1.
            QCOMPARE(QApplication::focusWidget(), e);
            QCOMPARE(sayi("SELECT " + alan + " FROM USERS"), 1);
        } else {
            QVERIFY(Mesaj::metinler().isEmpty());
            QCOMPARE(users()->state(), DsState::Browse);
            QCOMPARE(metin("SELECT " + alan + " FROM USERS"), kalan);
        }
    }

    void numaralamaAlanlari()
    {
        QVERIFY(ac());
        TKulTanForm &f = *form;
        f.HazirFisNoEdit->setFocus();
        f.HazirFisNoEdit->selectAll();
        harfYaz(f.HazirFisNoEdit, QStringLiteral("42"));
        // setCurrentText, then activated emitted by hand, as for the other combos.
        f.HaneSayisiCombo->setCurrentText(QStringLiteral("6"));
        emit f.HaneSayisiCombo->activated(f.HaneSayisiCombo->currentIndex());
        f.FisNoEkEdit->setFocus();
        f.FisNoEkEdit->selectAll();
        harfYaz(f.FisNoEkEdit, QStringLiteral("ab"));
        // Index 1 is Sonuna, so the ek goes after the number.
        f.EkNereyeCombo->setCurrentIndex(1);
        emit f.EkNereyeCombo->activated(1);
        f.MakbuzNoEdit->setFocus();
        f.MakbuzNoEdit->selectAll();
        harfYaz(f.MakbuzNoEdit, QStringLiteral("9"));
        tus(f.MakbuzNoEdit, Qt::Key_F2);
        QVERIFY(Mesaj::metinler().isEmpty());
        QVERIFY(f.kapat());
        // Trace: 42 padded to 6 digits is 000042, and the ek typed as ab, stored as AB, follows
        // it: 000042AB. The receipt is the 9 typed.
        QCOMPARE(MakeVoucherNumber(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo),
                 QStringLiteral("000042AB"));
        QCOMPARE(CurrentReceiptNumber(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo),
                 QStringLiteral("9"));
    }

    // A counter set here is recorded in the history with its old and new
    // value, even a step of one that a sale or a collection would make
    // unrecorded; the program's own step afterwards stays unrecorded.
    void sayacDegisikligiKaydedilir()
    {
        // The highest GECMIS_NO before the change, 0 on an empty table, marks where new history
        // begins.
        const qint64 once =
            db->deger("SELECT COALESCE(MAX(GECMIS_NO), 0) FROM GECMIS").toLongLong();
        QVERIFY(ac());
        TKulTanForm &f = *form;
        f.MakbuzNoEdit->setFocus();
        f.MakbuzNoEdit->selectAll();
        harfYaz(f.MakbuzNoEdit, QStringLiteral("2"));
        tus(f.MakbuzNoEdit, Qt::Key_F2);
        QVERIFY(Mesaj::metinler().isEmpty());
        QVERIFY(f.kapat());
        // The change text must hold the field name, the old value 1 and the new value 2, each
        // separated by ASCII_CHAR(31).
        const QString sorgu =
            QStringLiteral("SELECT COUNT(*) FROM GECMIS WHERE TABLO = 'USERS' AND GECMIS_NO > %1 "
                           "AND DEGISIKLIK CONTAINING 'MAKBUZ_NO' || ASCII_CHAR(31) || '1' || "
                           "ASCII_CHAR(31) || '2'")
                .arg(once);
        QCOMPARE(db->deger(sorgu).toInt(), 1);
        // Passed the current value 2, the step succeeds; the count below still being one shows
        // that it wrote no USERS history row.
        QVERIFY(
            AdvanceReceiptCounter(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo, QStringLiteral("2")));
        QCOMPARE(db->deger(QStringLiteral("SELECT COUNT(*) FROM GECMIS WHERE TABLO = 'USERS' AND "
                                          "GECMIS_NO > %1")
                               .arg(once))
                     .toInt(),
                 1);
    }
};

// QTEST_MAIN creates a QApplication, which the window's widgets need.
QTEST_MAIN(TstKullanicilar)
#include "tst_admin_kullanicilar.moc"
