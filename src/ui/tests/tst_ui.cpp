// The conventions every window shares: keys, closing, placement, the
// message and dialog seams and the command error handler.
#include "diyalog.h"
#include "editors.h"
#include "fb.h"
#include "form.h"
#include "ilerleme.h"
#include "inifile.h"
#include "mesaj.h"
#include "paths.h"
#include "testsupport.h"
#include "tuslar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {
// Test form on top of KForm: two line edits and a save button bound to F2. It counts saves in
// kayit and shows in gosterim. Its close query answers with kapanabilir, so tests can block or
// allow closing.
class DenemeForm : public KForm
{
public:
    // bolum goes straight to KForm. placementStored passes "Müşteri Kartı" and then finds a
    // section of that name in Formlar.ini, so this name is where the form keeps its placement.
    explicit DenemeForm(const QString &bolum = QString()) : KForm(nullptr, bolum)
    {
        auto *lay = new QVBoxLayout(this);
        ad = new QLineEdit(this);
        tel = new QLineEdit(this);
        kaydet = new QPushButton("Kaydet : F2", this);
        lay->addWidget(ad);
        lay->addWidget(tel);
        lay->addWidget(kaydet);
        // Each click of the save button adds one to kayit, which is how functionKeys counts what a
        // key press did.
        komut(kaydet, [this] { ++kayit; });
        // F2 is bound without the third argument, so in functionKeys a modified F2 (Ctrl, Shift or
        // Alt) clicks nothing.
        fonksiyonTusu(Qt::Key_F2, kaydet);
    }
    // FormCloseQuery returns this. false keeps the form open against both Escape and close(), as
    // escapeClosesThroughCloseQuery checks.
    bool kapanabilir = true;
    int kayit = 0;
    // Goes up once per FormShow. escapeClosesThroughCloseQuery expects 1 after one show and
    // several close attempts.
    int gosterim = 0;
    QLineEdit *ad;
    QLineEdit *tel;
    QPushButton *kaydet;

protected:
    void FormShow() override { ++gosterim; }
    bool FormCloseQuery() override { return kapanabilir; }
};
} // namespace

// The UI conventions under test. betik holds a MesajBetigi for each test while messages are
// scripted. Tests that need the real boxes or windows reset it and, where they go on to progress
// work, emplace it again before returning.
class TstUi : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;

private slots:
    // The progress tests are defined after the class, below.
    void progressScripted();
    void progressWindow_data();
    void progressWindow();
    void progressOnTheWindowsButton();
    // init gives each test a fresh message script; cleanup drops it whether or not the test reset
    // it already.
    void init() { betik.emplace(); }
    void cleanup() { betik.reset(); }

    // Six rows. Only an unmodified F2 on an enabled button clicks, unless the key was bound again
    // with the third argument true. In that row Ctrl+F2 clicks once.
    void functionKeys_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("herTus");
        QTest::addColumn<int>("clicks");
        QTest::newRow("plain") << int(Qt::NoModifier) << true << false << 1;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << true << false << 0;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << true << false << 0;
        QTest::newRow("alt") << int(Qt::AltModifier) << true << false << 0;
        QTest::newRow("disabled button") << int(Qt::NoModifier) << false << false << 0;
        QTest::newRow("any modifier allowed") << int(Qt::ControlModifier) << true << true << 1;
    }
    void functionKeys()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, enabled);
        QFETCH(bool, herTus);
        QFETCH(int, clicks);
        DenemeForm f;
        // Binds F2 to the same button again, this time passing true, so the row expects Ctrl+F2 to
        // count.
        if (herTus)
            f.fonksiyonTusu(Qt::Key_F2, f.kaydet, true);
        // A disabled button must swallow the key: the "disabled button" row expects zero clicks.
        f.kaydet->setEnabled(enabled);
        f.show();
        f.ad->setFocus();
        QTest::keyPress(f.ad, Qt::Key_F2, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.kayit, 0); // acts on release only
        QTest::keyRelease(f.ad, Qt::Key_F2, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.kayit, clicks);
    }

    // Turkish casing, not ASCII casing: dotted i becomes İ and dotless ı becomes I. Letters with
    // other accents, such as â and î, are kept as typed.
    void typedKeysUpperCased_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("turkish") << "iışçğöü"
                                 << "İIŞÇĞÖÜ";
        QTest::newRow("ascii") << "ayşe 12"
                               << "AYŞE 12";
        QTest::newRow("others stay") << "âî"
                                     << "âî";
    }
    void typedKeysUpperCased()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        DenemeForm f;
        // Upper casing is off unless asked for; withoutUpperCasingTextStays checks the other side
        // with "in".
        f.setBuyukHarf(true);
        f.show();
        f.ad->setFocus();
        // harfYaz sends the typed string to the editor, which must upper-case it as it arrives.
        harfYaz(f.ad, typed);
        QCOMPARE(f.ad->text(), stored);
    }

    // Characters the database could not keep never reach an editor: typed,
    // composed, pasted or dropped, they are refused with a message naming them.
    void textOutsideCodePageRefused_data()
    {
        // how picks the way text enters the editor: type, compose, paste or drop. stored is what
        // the editor holds afterwards. refused is the text the warning names, and it is empty when
        // no message is expected.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("buyukHarf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("refused");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // A typed character that is refused is dropped alone. The rest, upper-cased here, stays:
        // "ali " plus the emoji ends as "ALİ ".
        QTest::newRow("typed emoji") << "type" << true << "ali " + emoji << "ALİ " << emoji;
        QTest::newRow("typed chinese") << "type" << false << "张a"
                                       << "a"
                                       << "张";
        QTest::newRow("typed greek") << "type" << true << "aβc"
                                     << "AC"
                                     << "β";
        // The euro sign and the curly quote are kept and raise no message, so the check is about
        // the code page rather than about ASCII.
        QTest::newRow("typed turkish and signs") << "type" << true << "şü€’"
                                                 << "ŞÜ€’"
                                                 << "";
        // A committed input-method string loses only its refused character: "AB", the emoji, "C"
        // becomes "ABC".
        QTest::newRow("composed") << "compose" << false << "AB" + emoji + "C"
                                  << "ABC" << emoji;
        QTest::newRow("composed turkish") << "compose" << false << "ğış"
                                          << "ğış"
                                          << "";
        // A paste holding any refused character is refused whole, so even "ALİ " is not kept and
        // the editor stays empty.
        QTest::newRow("pasted") << "paste" << false << "ALİ " + emoji << "" << emoji;
        QTest::newRow("pasted greek and chinese") << "paste" << false << "ΑΛ张"
                                                  << ""
                                                  << "ΑΛ张";
        QTest::newRow("pasted turkish") << "paste" << false << "ÇAĞRI"
                                        << "ÇAĞRI"
                                        << "";
        // A drop follows the same rule as a paste: all or nothing.
        QTest::newRow("dropped") << "drop" << false << "ALİ " + emoji << "" << emoji;
        QTest::newRow("dropped turkish") << "drop" << false << "ÇAĞRI"
                                         << "ÇAĞRI"
                                         << "";
    }
    void textOutsideCodePageRefused()
    {
        QFETCH(QString, how);
        QFETCH(bool, buyukHarf);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, refused);
        DenemeForm f;
        f.setBuyukHarf(buyukHarf);
        f.show();
        // The form is made the active window so that focus, and with it the key events and the
        // Ctrl+V shortcut, reach ad.
        QApplication::setActiveWindow(&f);
        f.ad->setFocus();
        if (how == "type") {
            // Split by code point, so a character outside the 16-bit range goes out as one key
            // event carrying its whole text, not as two halves.
            for (const char32_t kod : QStringView(text).toUcs4()) {
                const QString k = QString::fromUcs4(&kod, 1);
                // Key_unknown with a text: the editor has to judge the event by its text, not by
                // its key code.
                QTest::sendKeyEvent(QTest::Press, f.ad, Qt::Key_unknown, k, Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, f.ad, Qt::Key_unknown, k, Qt::NoModifier);
            }
        } else if (how == "compose") {
            // Everything is committed in one input method event, the way a composed string
            // arrives.
            QInputMethodEvent e;
            e.setCommitString(text);
            QApplication::sendEvent(f.ad, &e);
        } else if (how == "paste") {
            // This goes through the system clipboard and overwrites whatever it held.
            QApplication::clipboard()->setText(text);
            QTest::keyClick(f.ad, Qt::Key_V, Qt::ControlModifier);
        } else {
            QMimeData mime;
            mime.setText(text);
            // A drag enter is sent before the drop, as a real drag would deliver them.
            QDragEnterEvent giris(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(f.ad, &giris);
            QDropEvent e(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.ad, &e);
        }
        QCOMPARE(f.ad->text(), stored);
        if (refused.isEmpty()) {
            // No message at all when nothing is refused. The failure output lists any texts that
            // were shown.
            QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        } else {
            // Exactly one warning, and its text is exactly what KarakterUyarisi builds from the
            // refused characters.
            QCOMPARE(Mesaj::metinler(), QStringList{KarakterUyarisi(refused)});
            QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
            QVERIFY(Mesaj::metinler().first().contains(refused));
        }
        f.kapat();
    }

    // No setBuyukHarf here, so "in" must not turn into "İN".
    void withoutUpperCasingTextStays()
    {
        DenemeForm f;
        f.show();
        QTest::keyClicks(f.ad, "in");
        QCOMPARE(f.ad->text(), QStringLiteral("in"));
    }

    void enterMovesToNextField()
    {
        DenemeForm f;
        // Without this switch Enter is not expected to move focus. The test only covers the case
        // where it is on.
        f.setEnterSonrakiAlan(true);
        f.show();
        QApplication::setActiveWindow(&f);
        f.ad->setFocus();
        QTest::keyClick(f.ad, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.tel);
    }

    // Enter moves on from every field, check boxes included; a push button and a
    // multi-line text keep it.
    void enterByFieldKind_data()
    {
        QTest::addColumn<int>("alan"); // index into the form's fields, in tab order
        QTest::addColumn<int>("sonra");
        QTest::addColumn<int>("tiklama");
        // Rows give the focused field, where focus should be after Enter, and how many clicks the
        // push button should get. Only the push button is clicked, and it keeps focus (3 to 3).
        // The multi-line text keeps focus too (4 to 4).
        QTest::newRow("line edit") << 0 << 1 << 0;
        QTest::newRow("check box") << 1 << 2 << 0;
        QTest::newRow("radio button") << 2 << 3 << 0;
        QTest::newRow("push button") << 3 << 3 << 1;
        QTest::newRow("multi-line text") << 4 << 4 << 0;
    }
    void enterByFieldKind()
    {
        QFETCH(int, alan);
        QFETCH(int, sonra);
        QFETCH(int, tiklama);
        // A bare KForm with no section name, so the fields built below are the only content.
        KForm f;
        auto *lay = new QVBoxLayout(&f);
        // Made in tab order.
        auto *satir = new QLineEdit(&f);
        auto *kutu = new QCheckBox("Kara Listeye Al", &f);
        auto *secim = new QRadioButton("Bir", &f);
        auto *dugme = new QPushButton("Dene", &f);
        // The list follows the creation order, which the test takes as the tab order. The indexes
        // in the data rows point into it.
        const QList<QWidget *> alanlar = {satir, kutu, secim, dugme, new QPlainTextEdit(&f)};
        for (QWidget *w : alanlar)
            lay->addWidget(w);
        int tiklandi = 0;
        QObject::connect(dugme, &QPushButton::clicked, &f, [&] { ++tiklandi; });
        f.setEnterSonrakiAlan(true);
        f.show();
        QApplication::setActiveWindow(&f);
        alanlar[alan]->setFocus();
        // Checks that focus really landed first, so a focus failure is not mistaken for Enter
        // moving it.
        QCOMPARE(QApplication::focusWidget(), alanlar[alan]);
        QTest::keyClick(alanlar[alan], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), alanlar[sonra]);
        QCOMPARE(tiklandi, tiklama);
        QVERIFY(!kutu->isChecked()); // Enter never ticks a box
        f.kapat();
    }

    // Escape and close() both go through FormCloseQuery. While it says no the form stays visible,
    // and once it says yes, Escape hides it.
    void escapeClosesThroughCloseQuery()
    {
        DenemeForm f;
        f.show();
        f.kapanabilir = false;
        QTest::keyClick(f.ad, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        f.close();
        QVERIFY(f.isVisible());
        f.kapanabilir = true;
        QTest::keyClick(f.ad, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.gosterim, 1);
    }

    void placementStored()
    {
        // k stays alive for the whole test, both while the placement is written and while it is
        // read back.
        TestKlasoru k;
        {
            DenemeForm f("Müşteri Kartı");
            f.show();
            // Set after show, so the geometry stored is the one the form has at the moment it is
            // closed.
            f.setGeometry(40, 50, 420, 310);
            // kapat succeeds because kapanabilir is true by default. The inner scope then destroys
            // f before Formlar.ini is read.
            QVERIFY(f.kapat());
        }
        // Read back from IniKlasoru(). Width is stored under the section named by bolum.
        const IniFile ini(IniKlasoru() + "Formlar.ini");
        QVERIFY(ini.hasSection("Müşteri Kartı"));
        QCOMPARE(ini.readInteger("Müşteri Kartı", "Width", 0), 420);
        DenemeForm g("Müşteri Kartı");
        g.show();
        // A second form with the same section takes back the stored size of 420 by 310.
        QCOMPARE(g.size(), QSize(420, 310));
        g.kapat();
    }

    // KomutCalistir runs the body and turns a thrown fb::Error into one error message. The message
    // carries the application title and the database text.
    void commandErrorShowsDatabaseText()
    {
        Mesaj::setUygulamaBasligi("Nervio Yazılım Dorvani Programı");
        bool after = false;
        KomutCalistir(nullptr, [&] {
            throw fb::Error("violation of PRIMARY or UNIQUE KEY constraint \"PK_CARI\"");
            // Never reached. after staying false confirms that the body stopped at the throw.
            after = true;
        });
        QVERIFY(!after);
        const auto shown = Mesaj::gosterilenler();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].simge, Mesaj::Simge::Hata);
        QCOMPARE(shown[0].baslik, QStringLiteral("Nervio Yazılım Dorvani Programı"));
        QVERIFY(shown[0].metin.contains("PK_CARI"));
    }

    // A lock conflict met in a trigger: the clerk reads what happened and what
    // to do; the engine's words stay in the details for support.
    void commandErrorShowsClerkTextWithEngineDetail()
    {
        // The engine text runs over several lines, and its codes mark a lock conflict. The clerk's
        // message is the fixed text for KilitCatismasi, and the engine text goes into detay
        // unchanged.
        Mesaj::setUygulamaBasligi("Nervio Yazılım Dorvani Programı");
        const QString motor = "deadlock\n-update conflicts with concurrent update\n"
                              "-concurrent transaction number is 44\n"
                              "-At trigger 'TAHSILAT_BI0' line: 4, col: 1";
        // isc_deadlock, isc_update_conflict, isc_concurrent_transaction, isc_random
        const QList<long> kodlar{335544336, 335544451, 335544878, 335544842};
        KomutCalistir(nullptr, [&] { throw fb::Error::motordan(motor, kodlar); });
        const auto shown = Mesaj::gosterilenler();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].simge, Mesaj::Simge::Hata);
        QCOMPARE(shown[0].baslik, QStringLiteral("Nervio Yazılım Dorvani Programı"));
        QCOMPARE(shown[0].metin, fb::Error::turMetni(fb::Error::Tur::KilitCatismasi));
        QVERIFY(!shown[0].metin.contains("deadlock"));
        QCOMPARE(shown[0].detay, motor);
    }

    // Unscripted, the box itself carries the detail behind its details button.
    void errorBoxHasDetailsSection()
    {
        // Message scripting is ended so that a real QMessageBox opens and the detail can be read
        // from the box itself.
        Mesaj::betikBitir();
        QString metin, detay, baslik;
        // A zero timer fires once the modal box's own event loop runs. It reads text, detail and
        // title, then answers Ok so KomutCalistir returns.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                metin = box->text();
                detay = box->detailedText();
                baslik = box->windowTitle();
                box->done(QMessageBox::Ok);
            }
        });
        // Anything left open is closed so that the test never hangs.
        QTimer nobet;
        // A fallback: every two seconds any modal widget still open is closed, so a box the first
        // timer missed cannot hold the test.
        connect(&nobet, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        nobet.start(2000);
        Mesaj::setUygulamaBasligi("Nervio Yazılım Dorvani Programı");
        KomutCalistir(nullptr, [] {
            // Codes for a foreign key whose target is missing. The text shown must then be the one
            // for BagliKayitYok, with the constraint name kept in the detail.
            throw fb::Error::motordan("violation of FOREIGN KEY constraint \"FK_FISLER_CARI\"",
                                      {335544466, 335544838}); // isc_foreign_key, target missing
        });
        QCOMPARE(metin, fb::Error::turMetni(fb::Error::Tur::BagliKayitYok));
        QVERIFY(detay.contains("FK_FISLER_CARI"));
        QCOMPARE(baslik, QStringLiteral("Nervio Yazılım Dorvani Programı"));
    }

    // A scripted question with no answer queued counts as No. A queued Evet makes the next one
    // Yes. Each shown question is recorded with the title ".:: ? ::.".
    void scriptedQuestions()
    {
        QVERIFY(!Mesaj::soru(nullptr, "Emin misiniz ?")); // nothing queued: No
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QVERIFY(Mesaj::soru(nullptr, "Emin misiniz ?"));
        QCOMPARE(Mesaj::gosterilenler().last().baslik, QStringLiteral(".:: ? ::."));
    }

    // A plain question has Evet and Hayır, with Evet as the default. A last warning adds İptal,
    // makes Hayır the default and maps İptal to Vazgec.
    void realQuestionBoxes_data()
    {
        QTest::addColumn<bool>("sonUyari");
        QTest::addColumn<QStringList>("dugmeler");
        QTest::addColumn<QString>("varsayilan");
        QTest::addColumn<QString>("basilan");
        QTest::addColumn<int>("cevap");
        const QStringList iki{"Evet", "Hayır"}, uc{"Evet", "Hayır", "İptal"};
        QTest::newRow("soru, evet") << false << iki << "Evet"
                                    << "Evet" << int(Mesaj::Cevap::Evet);
        QTest::newRow("soru, hayır") << false << iki << "Evet"
                                     << "Hayır" << int(Mesaj::Cevap::Hayir);
        QTest::newRow("son uyarı, evet") << true << uc << "Hayır"
                                         << "Evet" << int(Mesaj::Cevap::Evet);
        QTest::newRow("son uyarı, hayır") << true << uc << "Hayır"
                                          << "Hayır" << int(Mesaj::Cevap::Hayir);
        QTest::newRow("son uyarı, iptal") << true << uc << "Hayır"
                                          << "İptal" << int(Mesaj::Cevap::Vazgec);
    }
    void realQuestionBoxes()
    {
        QFETCH(bool, sonUyari);
        QFETCH(QStringList, dugmeler);
        QFETCH(QString, varsayilan);
        QFETCH(QString, basilan);
        QFETCH(int, cevap);
        betik.reset(); // the real boxes, answered by their buttons
        // Starts at Tamam, which no row expects, so a box that never gave an answer fails the
        // compare.
        Mesaj::Cevap alinan = Mesaj::Cevap::Tamam;
        const auto sor = [&] {
            if (sonUyari)
                alinan = Mesaj::sonUyari(nullptr, "Dikkat", "Koşul", "Açıklama", "Emin misiniz ?");
            else
                alinan = Mesaj::soru(nullptr, "Emin misiniz ?") ? Mesaj::Cevap::Evet
                                                                : Mesaj::Cevap::Hayir;
        };
        // modalda runs sor and hands the box that opens to the lambda. When it returns false the
        // test stops there, before the final compare.
        if (!modalda<QMessageBox>(sor, [&](QMessageBox *box) {
                QStringList metinler;
                QAbstractButton *basilacak = nullptr;
                for (QAbstractButton *b : box->buttons()) {
                    metinler << b->text();
                    if (b->text() == basilan)
                        basilacak = b;
                }
                // The order of the buttons is not checked, only the set. Sorted by code point,
                // "Evet" (E), "Hayır" (H), "İptal" (İ, above ASCII) already match the data lists.
                metinler.sort();
                QCOMPARE(metinler, dugmeler);
                QVERIFY(box->defaultButton());
                QCOMPARE(box->defaultButton()->text(), varsayilan);
                QVERIFY(basilacak);
                basilacak->click();
            }))
            return;
        QCOMPARE(int(alinan), cevap);
    }

    // Scripted choices are answered in queue order. With none queued the answer is -1. A queued
    // index past the buttons (5 of 2) also ends as -1. All three calls are recorded as messages,
    // the last with the Soru icon and the given title.
    void scriptedChoices()
    {
        const QStringList secenekler = {QStringLiteral("İş Adresi"), QStringLiteral("Ev Adresi")};
        QCOMPARE(Mesaj::secenek(nullptr, "Hangisi ?", "Soru", secenekler), -1); // none queued
        Mesaj::secenekCevapla(1);
        Mesaj::secenekCevapla(5); // beyond the buttons: closed
        QCOMPARE(Mesaj::secenek(nullptr, "Hangisi ?", "Soru", secenekler), 1);
        QCOMPARE(Mesaj::secenek(nullptr, "Hangisi ?", "Soru", secenekler), -1);
        QCOMPARE(Mesaj::gosterilenler().size(), 3);
        QCOMPARE(Mesaj::gosterilenler().last().simge, Mesaj::Simge::Soru);
        QCOMPARE(Mesaj::gosterilenler().last().baslik, QStringLiteral("Soru"));
    }

    // Standard dialogs are answered like messages; while the messages are
    // scripted, no dialog can block either.
    void scriptedDialogs_data()
    {
        QTest::addColumn<bool>("kendiBetigi");
        QTest::newRow("dialog script") << true;
        QTest::newRow("message script only") << false;
    }
    // Whether the dialog script is started or only the message script runs, betikte() reports
    // scripting on. temizle clears the record, so the indexes below count from the first call
    // here.
    void scriptedDialogs()
    {
        QFETCH(bool, kendiBetigi);
        if (kendiBetigi)
            Diyalog::betikBaslat();
        Diyalog::temizle();
        QVERIFY(Diyalog::betikte());
        QWidget w;
        QCOMPARE(Diyalog::dosyaAc(&w, "Aç", "/tmp", "*.png"), QString()); // given up
        Diyalog::cevapla(QStringLiteral("/tmp/a.png"));
        QCOMPARE(Diyalog::dosyaAc(&w, "Aç", "/tmp", "*.png"), QStringLiteral("/tmp/a.png"));
        Diyalog::cevapla(QStringLiteral("/tmp/b.kpr"));
        QCOMPARE(Diyalog::dosyaKaydet(&w, "Kaydet", "", "*.kpr"), QStringLiteral("/tmp/b.kpr"));
        Diyalog::cevapla(QColor(Qt::red));
        QCOMPARE(Diyalog::renk(&w, "Renk", Qt::white), QColor(Qt::red));
        Diyalog::cevapla(QStringLiteral("yanlış tür")); // a text where a colour is asked
        // A queued text where a colour is asked yields an invalid colour rather than a converted
        // one.
        QVERIFY(!Diyalog::renk(&w, "Renk", Qt::white).isValid());
        QString metin = QStringLiteral("eski");
        // With no answer queued, metin returns false and leaves the string untouched. The call is
        // still recorded, with "eski" as its default.
        QVERIFY(!Diyalog::metin(&w, "Metin", "Metin :", &metin));
        QCOMPARE(metin, QStringLiteral("eski"));
        Diyalog::cevapla(QStringLiteral("yeni"));
        QVERIFY(Diyalog::metin(&w, "Metin", "Metin :", &metin, true));
        QCOMPARE(metin, QStringLiteral("yeni"));
        QDialog d;
        d.setWindowTitle(QStringLiteral("Yazdır"));
        QVERIFY(!Diyalog::calistir(&d));
        Diyalog::cevapla(true);
        QVERIFY(Diyalog::calistir(&d));
        // The backup choosers: a folder, and a file with its filter as given.
        Diyalog::cevapla(QStringLiteral("/y"));
        QCOMPARE(Diyalog::klasor(&w, "Gözat", "/b"), QStringLiteral("/y"));
        QCOMPARE(Diyalog::klasor(&w, "Gözat"), QString()); // given up
        Diyalog::cevapla(QStringLiteral("/a.fbk"));
        QCOMPARE(Diyalog::dosyaAc(&w, "Gözat", "/b", "Yedek Dosyaları|*.fbk", "fbk"),
                 QStringLiteral("/a.fbk"));

        // Twelve calls in order: 0-1 file open, 2 save, 3-4 colour, 5-6 text, 7-8 the Yazdır
        // window, 9-10 folder, 11 backup file open. Answered or not, each call is recorded.
        const auto sorulan = Diyalog::sorulanlar();
        QCOMPARE(sorulan.size(), 12);
        QCOMPARE(sorulan.at(9).tur, Diyalog::Tur::Klasor);
        QCOMPARE(sorulan.at(9).baslik, QStringLiteral("Gözat"));
        QCOMPARE(sorulan.at(9).varsayilan, QStringLiteral("/b"));
        QCOMPARE(sorulan.at(10).tur, Diyalog::Tur::Klasor);
        QCOMPARE(sorulan.at(11).tur, Diyalog::Tur::DosyaAc);
        QCOMPARE(sorulan.at(11).suzgec, QStringLiteral("Yedek Dosyaları|*.fbk"));
        QCOMPARE(sorulan.at(0).tur, Diyalog::Tur::DosyaAc);
        QCOMPARE(sorulan.at(0).varsayilan, QStringLiteral("/tmp"));
        QCOMPARE(sorulan.at(2).tur, Diyalog::Tur::DosyaKaydet);
        QCOMPARE(sorulan.at(3).tur, Diyalog::Tur::Renk);
        QCOMPARE(sorulan.at(5).varsayilan, QStringLiteral("eski"));
        QCOMPARE(sorulan.at(8).tur, Diyalog::Tur::Pencere);
        QCOMPARE(sorulan.at(8).baslik, QStringLiteral("Yazdır"));
        // Dialogs are recorded apart from messages, so none of these calls shows up as a message.
        QVERIFY(Mesaj::gosterilenler().isEmpty());
        // After both scripts end, betikte() is false. The message script is then started again, so
        // the test ends the way init left it.
        Diyalog::betikBitir();
        Mesaj::betikBitir();
        QVERIFY(!Diyalog::betikte());
        Mesaj::betikBaslat();
    }

    // Filters written as pairs of text and pattern, as the chooser takes them.
    void dialogFilters_data()
    {
        // Pipe-separated text and pattern pairs become toolkit filters, text then patterns in
        // brackets, joined by ";;". Semicolons between patterns become spaces. A filter already
        // written the toolkit's way passes unchanged, and an empty one stays empty.
        QTest::addColumn<QString>("suzgec");
        QTest::addColumn<QString>("metin");
        QTest::newRow("one") << "Yedek Dosyaları|*.fbk"
                             << "Yedek Dosyaları (*.fbk)";
        QTest::newRow("two") << "Yedek Dosyaları|*.fbk|Tüm Dosyalar|*.*"
                             << "Yedek Dosyaları (*.fbk);;Tüm Dosyalar (*.*)";
        QTest::newRow("several patterns") << "Resimler|*.bmp;*.jpg"
                                          << "Resimler (*.bmp *.jpg)";
        QTest::newRow("toolkit's own") << "PDF (*.pdf)"
                                       << "PDF (*.pdf)";
        QTest::newRow("none") << ""
                              << "";
    }
    void dialogFilters()
    {
        QFETCH(QString, suzgec);
        QFETCH(QString, metin);
        QCOMPARE(Diyalog::suzgecMetni(suzgec), metin);
    }

    // Amounts are held in kurus, hundredths of the unit, with a comma for decimals and dots
    // between thousands. "1234,5" is 123450 kurus and shows "1.234,50". In "1a2" the letter is
    // refused, leaving 12, that is 1200.
    void moneyEditor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decimals") << "1234,5" << qint64(123450) << "1.234,50";
        QTest::newRow("whole") << "1000" << qint64(100000) << "1.000,00";
        QTest::newRow("kurus") << "0,05" << qint64(5) << "0,05";
        QTest::newRow("negative") << "-12,34" << qint64(-1234) << "-12,34";
        QTest::newRow("letters refused") << "1a2" << qint64(1200) << "12,00";
    }
    void moneyEditor()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, kurus);
        QFETCH(QString, shown);
        QWidget w;
        auto *lay = new QVBoxLayout(&w);
        auto *e = new ParaEdit(&w);
        auto *other = new QLineEdit(&w);
        lay->addWidget(e);
        lay->addWidget(other);
        w.show();
        QApplication::setActiveWindow(&w);
        e->setFocus();
        QTest::keyClicks(e, typed);
        // The value is right while focus is still in the editor. The thousands and decimal format
        // appears only after focus leaves, and the value does not change.
        QCOMPARE(e->kurus(), kurus);
        other->setFocus();
        QCOMPARE(e->text(), shown);
        QCOMPARE(e->kurus(), kurus);
    }
};

// The progress seam scripted: steps counted, "İptal" at the chosen step and
// only while cancelling is offered.
void TstUi::progressScripted()
{
    // Scripting is on because init emplaced betik. Two cancellations are queued, at step 3 and at
    // step 2.
    QVERIFY(Ilerleme::betikte());
    Ilerleme::iptalEt(3);
    Ilerleme::iptalEt(2);
    {
        Ilerleme::Is is(nullptr, QStringLiteral("Yedekleme"));
        is.setToplam(10);
        QVERIFY(is.ilerle(1, QStringLiteral("bir")));
        QVERIFY(is.ilerle(2));
        // The third step is refused. The job then reports that cancelling was asked for.
        QVERIFY(!is.ilerle(3, QStringLiteral("üç")));
        QVERIFY(is.iptalIstendi());
    }
    {
        // Past the point of no return nothing is cancelled.
        Ilerleme::Is is(nullptr, QStringLiteral("Geri Yükleme"));
        // Once cancelling is turned off, the queued step 2 does not stop this job.
        is.setIptalEdilebilir(false);
        QVERIFY(is.ilerle(1));
        QVERIFY(is.ilerle(2));
        QVERIFY(!is.iptalIstendi());
    }
    // One record per job, in order. The first shows total 10, three steps, the last text "üç" and
    // that it was cancelled.
    const QList<Ilerleme::Kayit> k = Ilerleme::kayitlar();
    QCOMPARE(k.size(), 2);
    QCOMPARE(k.at(0).baslik, QStringLiteral("Yedekleme"));
    QCOMPARE(k.at(0).toplam, 10);
    QCOMPARE(k.at(0).adimSayisi, 3);
    QCOMPARE(k.at(0).sonMetin, QStringLiteral("üç"));
    QVERIFY(k.at(0).iptalEdildi);
    QVERIFY(!k.at(1).iptalEdildi);
}

// Unscripted: a window appears only when the work lasts, its "İptal" (or
// Escape) asks to stop, and it goes with the work.
void TstUi::progressWindow_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("İptal") << false;
    QTest::newRow("Escape") << true;
}
// The real progress window: betik is reset so no script stands in, and the parent is exposed
// before the work starts.
void TstUi::progressWindow()
{
    QFETCH(bool, escape);
    betik.reset();
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    bool stopped = false;
    {
        Ilerleme::Is is(&parent, QStringLiteral("Rapor hazırlanıyor"));
        // A large total, so the loop runs long enough for the window to appear.
        is.setToplam(100000);
        QVERIFY(is.ilerle(1));
        // After one quick step there is no window yet.
        QVERIFY(!parent.findChild<QWidget *>(QStringLiteral("IlerlemePenceresi")));
        QWidget *pencere = nullptr;
        // Sleeping 1 ms a step lets time pass until the window appears. After the button or
        // Escape, the loop runs on until ilerle returns false. The 100000 bound ends the loop if
        // no window ever appears, and the later check on pencere then fails.
        for (int i = 2; i < 100000 && !stopped; ++i) {
            stopped = !is.ilerle(i, QStringLiteral("Adım %1").arg(i));
            QTest::qSleep(1);
            if (!pencere &&
                (pencere = parent.findChild<QWidget *>(QStringLiteral("IlerlemePenceresi")))) {
                QVERIFY(pencere->isVisible());
                QCOMPARE(pencere->windowTitle(), QStringLiteral("Rapor hazırlanıyor"));
                auto *iptal = pencere->findChild<QPushButton *>(QStringLiteral("IlerlemeIptalBtn"));
                QVERIFY(iptal && iptal->isVisible() && iptal->isEnabled());
                QCOMPARE(iptal->text(), QStringLiteral("İptal"));
                if (escape)
                    QTest::keyClick(pencere, Qt::Key_Escape);
                else
                    iptal->click();
                // A second cancel is not possible. The window stays up until the work itself
                // stops.
                QVERIFY(!iptal->isEnabled());
                QVERIFY(pencere->isVisible()); // it waits for the work to stop
            }
        }
        QVERIFY(pencere);
    }
    QVERIFY(stopped);
    // When the job's scope ends the window is gone from the parent.
    QVERIFY(!parent.findChild<QWidget *>(QStringLiteral("IlerlemePenceresi")));
    // Scripting is restored, as init left it.
    betik.emplace();
}

// A window that shows its progress itself lends its own button.
void TstUi::progressOnTheWindowsButton()
{
    // With a button given, the job uses that button instead of a window. The button is shown and
    // enabled for the job, and hidden again when the job ends.
    betik.reset();
    QWidget w;
    auto *dugme = new QPushButton(QStringLiteral("İptal"), &w);
    dugme->hide();
    w.show();
    {
        Ilerleme::Is is(&w, QStringLiteral("Yedekleme"), dugme);
        QVERIFY(dugme->isVisible() && dugme->isEnabled());
        QVERIFY(is.ilerle(1));
        // A click asks to stop: the next step is refused and the button is disabled.
        dugme->click();
        QVERIFY(!is.ilerle(2));
        QVERIFY(!dugme->isEnabled());
    }
    QVERIFY(!dugme->isVisible());
    {
        Ilerleme::Is is(&w, QStringLiteral("Geri Yükleme"), dugme);
        // With cancelling off the button stays hidden. A click on it leaves the next step allowed.
        is.setIptalEdilebilir(false);
        QVERIFY(!dugme->isVisible());
        dugme->click();
        QVERIFY(is.ilerle(1));
    }
    betik.emplace();
}

QTEST_MAIN(TstUi)
#include "tst_ui.moc"
