// The lock date window driven through its own widgets over a real database,
// and the command that opens it.
#include "editors.h"
#include "mesaj.h"
#include "tarihonaypenceresi.h"
#include "testsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

// Whole message lines, compared exactly against what the window showed, in the order shown.
const QString Soru1 = QStringLiteral("S|.::?::.|Onaylama işlemine devam etmek istiyor musunuz ?");
const QString Soru2 = QStringLiteral(
    "S|.::?::.|Tarih onayından sonra geriye dönük işlem yapılamayacatır. Devam edilsin mi?");
const QString Tamam = QStringLiteral("B|.::!::.|Onaylama işlemi tamamlandı..");
const QString Gecersiz = QStringLiteral("B|.::!::.|Geçersiz Tarih..");

} // namespace

class TstTarihOnay : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;

    // A new test database for each test function, built in init and dropped in cleanup.
    std::unique_ptr<TestVeritabani> db;

    // The lock date read straight from the settings table, so it sees what was written to the
    // database rather than the window's or the session's copy. It is null when no date is stored.
    QDate kayitliTarih() { return db->deger("SELECT ONAY_TARIHI FROM AYAR").toDate(); }

private slots:
    void init()
    {
        // The message script is set up before the database and, in cleanup, dropped after it, so
        // it covers everything the test does.
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
    }
    void cleanup()
    {
        db.reset();
        betik.reset();
    }

    void pencere()
    {
        // A fresh window before any input: title, layout section, button captions and the warning
        // text.
        TOnayForm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Tarih Onayı"));
        QCOMPARE(f.yerlesimBolumu(), QStringLiteral("Onay Formu"));
        QCOMPARE(f.YeniBtn->text(), QStringLiteral("Onayla"));
        QCOMPARE(f.KaydetBtn->text(), QStringLiteral("Kapat"));
        QCOMPARE(f.UyariLbl->text(),
                 QStringLiteral("Onay tarihini onayladığınız takdirde tarihden öncesine\n"
                                "kesinlikle işlem yapılamamaktadır. Bu nedenle\n"
                                "onaylamadan önce kontrollerinizi tamamlayınız."));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The date field starts empty. No stored date is shown in it.
        QVERIFY(f.OnayTarihEdit->text().isEmpty());
        bool etiketVar = false;
        for (QLabel *l : f.findChildren<QLabel *>())
            etiketVar |= l->text() == QStringLiteral("Onay Tarihi :");
        QVERIFY(etiketVar);

        // Enter in the date field confirms nothing.
        f.OnayTarihEdit->setFocus();
        // Pressing Return after a full date must neither ask a question nor close the window.
        QTest::keyClicks(f.OnayTarihEdit->lineEdit(), "10.03.2026");
        QTest::keyClick(f.OnayTarihEdit->lineEdit(), Qt::Key_Return);
        QVERIFY(Mesaj::gosterilenler().isEmpty());
        QVERIFY(f.isVisible());

        // The button captioned "Kapat" only closes. It shows no message and stores no date.
        QTest::mouseClick(f.KaydetBtn, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QVERIFY(Mesaj::gosterilenler().isEmpty());
        QVERIFY(kayitliTarih().isNull());
    }

    void onayla_data()
    {
        QTest::addColumn<QDate>("kayitli");
        QTest::addColumn<QString>("girilen");
        QTest::addColumn<int>("evetSayisi");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<QDate>("sonra");
        QTest::addColumn<QString>("onayTarihiSonra");

        const QDate gun(2026, 3, 10);
        const QString eski = QStringLiteral("10.03.2026");

        // A refused date asks nothing: a question would show among the messages.
        QTest::newRow("bos metin") << gun << "" << 0 << QStringList{Gecersiz} << gun << eski;
        // An impossible day and a date without its year are refused in the same way as empty text,
        // with the stored date left as it was.
        QTest::newRow("olmayan gun")
            << gun << "31.02.2026" << 0 << QStringList{Gecersiz} << gun << eski;
        QTest::newRow("yarim tarih") << gun << "10.03" << 0 << QStringList{Gecersiz} << gun << eski;
        // A date before the stored one is refused. The message names the stored date in padded
        // dd.MM.yyyy form.
        QTest::newRow("onceki gun reddedilir")
            << gun << "9.3.2026" << 0
            << QStringList{QStringLiteral("B|.::!::.|Daha önce onaylanmış tarih : 10.03.2026")}
            << gun << eski;
        // The same day is accepted after both questions are answered Evet. The session's
        // OnayTarihi then becomes the text as typed, so "1.4.2026" stays unpadded.
        QTest::newRow("ayni gun iki evetle kabul")
            << gun << "10.03.2026" << 2 << QStringList{Soru1, Soru2, Tamam} << gun << "10.03.2026";
        QTest::newRow("ileri tarih kabul")
            << gun << "1.4.2026" << 2 << QStringList{Soru1, Soru2, Tamam} << QDate(2026, 4, 1)
            << "1.4.2026";
        // With no Evet queued, the first question is not accepted. Only that question shows,
        // nothing is stored and the session keeps its old text.
        QTest::newRow("ilk soruya hayir")
            << gun << "1.4.2026" << 0 << QStringList{Soru1} << gun << eski;
        QTest::newRow("ikinci soruya hayir")
            << gun << "1.4.2026" << 1 << QStringList{Soru1, Soru2} << gun << eski;
        // The session holds 10.03.2026 while the table holds nothing, yet 15.01.2020 is accepted.
        // The check reads the stored date, not the session's.
        QTest::newRow("ilk onay, kayitli tarih yok")
            << QDate() << "15.01.2020" << 2 << QStringList{Soru1, Soru2, Tamam}
            << QDate(2020, 1, 15) << "15.01.2020";
        // When no date is stored and the second question gets no Evet, the column stays null and
        // the session text is unchanged.
        QTest::newRow("kayitli tarih yokken hayir")
            << QDate() << "15.01.2020" << 1 << QStringList{Soru1, Soru2} << QDate() << eski;
    }
    void onayla()
    {
        QFETCH(QDate, kayitli);
        QFETCH(QString, girilen);
        QFETCH(int, evetSayisi);
        QFETCH(QStringList, mesajlar);
        QFETCH(QDate, sonra);
        QFETCH(QString, onayTarihiSonra);

        // The stored date is written only for rows that have one. Otherwise the column stays as
        // the new database has it, which the pencere test shows is null.
        if (kayitli.isValid())
            db->sql(QStringLiteral("UPDATE AYAR SET ONAY_TARIHI = '%1'")
                        .arg(kayitli.toString(Qt::ISODate)));
        // What the main window read at its start (a test value when none is stored).
        Dm->Oturum.OnayTarihi = QStringLiteral("10.03.2026");

        TOnayForm f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClicks(f.OnayTarihEdit->lineEdit(), girilen);
        // The date edit keeps the typed text exactly, short forms included.
        QCOMPARE(f.OnayTarihEdit->text(), girilen);
        // Answers are queued before the press, because the click returns only after every question
        // has been asked.
        for (int i = 0; i < evetSayisi; ++i)
            Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(f.YeniBtn, Qt::LeftButton);

        QCOMPARE(gosterilenMesajlar(), mesajlar);
        QCOMPARE(kayitliTarih(), sonra);
        // Committed: a rollback of the open transaction keeps it.
        db->dm().NVDB.rollbackRetaining();
        QCOMPARE(kayitliTarih(), sonra);
        QCOMPARE(Dm->Oturum.OnayTarihi, onayTarihiSonra);
        // The window closes itself only when the last message is the completion message. On any
        // refusal or No it stays open.
        const bool tamamlandi = mesajlar.endsWith(Tamam);
        QCOMPARE(f.isVisible(), !tamamlandi);
        // The settings dataset is not left open on its own select.
        QVERIFY(!db->dm().AyarTB->isOpen());

        // After a successful approval, with the flag set to "E", the approved day itself is locked
        // and the next day is open.
        if (tamamlandi) {
            Dm->Oturum.AktifKullanici.OnaySistemi = QStringLiteral("E");
            QVERIFY(Dm->Oturum.IsDateLocked(sonra));
            QVERIFY(!Dm->Oturum.IsDateLocked(sonra.addDays(1)));
        }
    }

    // The stored date is read again at every press, not when the window opens.
    void ikinciOnayYeniTarihiGorur()
    {
        TOnayForm f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClicks(f.OnayTarihEdit->lineEdit(), "5.5.2026");
        db->sql(QStringLiteral("UPDATE AYAR SET ONAY_TARIHI = '2026-06-01'"));
        // The column was changed after typing and before the press. The refusal names 01.06.2026,
        // so the value was read at the press, and it is left as written.
        QTest::mouseClick(f.YeniBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(),
                 QStringList{QStringLiteral("B|.::!::.|Daha önce onaylanmış tarih : 01.06.2026")});
        QCOMPARE(kayitliTarih(), QDate(2026, 6, 1));
    }

    void tarihKilitlemeAc_data()
    {
        QTest::addColumn<QString>("onaySistemi");
        QTest::addColumn<bool>("acilir");
        // Only "E" opens the window. Every other flag value gets the not-in-use message instead.
        QTest::newRow("E") << "E" << true;
        QTest::newRow("H") << "H" << false;
        QTest::newRow("bos") << "" << false;
        QTest::newRow("null") << QString() << false;
    }
    void tarihKilitlemeAc()
    {
        QFETCH(QString, onaySistemi);
        QFETCH(bool, acilir);
        Dm->Oturum.AktifKullanici.OnaySistemi = onaySistemi;

        QWidget ana;
        if (acilir) {
            // The command must open TOnayForm modally. The lambda checks it and closes it with
            // KaydetBtn. A false return ends the test here.
            if (!modalda<TOnayForm>([&] { TarihKilitlemeAc(&ana); },
                                    [](TOnayForm *w) {
                                        QCOMPARE(w->windowTitle(), QStringLiteral("Tarih Onayı"));
                                        QVERIFY(w->OnayTarihEdit->text().isEmpty());
                                        QTest::mouseClick(w->KaydetBtn, Qt::LeftButton);
                                    }))
                return;
            QVERIFY(Mesaj::gosterilenler().isEmpty());
        } else {
            // Here the command must return without any modal window, having shown only its
            // message.
            if (!modalsiz([&] { TarihKilitlemeAc(&ana); }))
                return;
            QCOMPARE(gosterilenMesajlar(),
                     QStringList{QStringLiteral("B|.:: ! ::.|Onay sistemi kullanılmıyor. Gerekli "
                                                "ayarlar yapılmamış..")});
        }
        // Neither path stores a lock date.
        QVERIFY(kayitliTarih().isNull());
    }
};

QTEST_MAIN(TstTarihOnay)
#include "tst_admin_tarihonay.moc"
