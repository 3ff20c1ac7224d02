// Every window's caption is exactly its own text: Qt appends nothing to it
// (the program's title is not the application's display name). Qt's own
// dialogs and menus speak Turkish.
#include "anapencere.h"
#include "komutlar.h"
#include "mesaj.h"
#include "pencereler.h"
#include "surum.h"
#include "testsupport.h"
#include "uygulama.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>

// Each test gets a fresh database, command table and exposed main window in init(), and cleanup()
// tears them down in the reverse order, so no window or command outlives the data it was built on.
class TstPencereBasliklari : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    std::unique_ptr<TAnaForm> ana;

    // Emplaced before everything else in init() and reset after everything else in cleanup(), so
    // it spans the whole life of each test's window, commands and database.
    std::optional<MesajBetigi> betik;
    // Held in an optional so cleanup() can end it at a chosen point: after the window that runs
    // its commands and before the database they were registered against.
    std::optional<KomutKapsami> komutlar;

private slots:
    // Runs once for the whole run, not per test, because init() and cleanup() never undo it.
    void initTestCase() { ProgramBaglantilariniKur(); }
    void init()
    {
        // The order matters: the message script first, then the database, then the commands
        // registered against that database, and only then the window.
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
        komutlar.emplace();
        // The commands must be registered before TAnaForm is built, since windowCaptions() reaches
        // every window through KomutCalistir and the main window's click handlers.
        KomutlariKaydet(komutlar->tablo(), db->dm());
        Dm->Oturum.AktifKullanici.OnaySistemi = QStringLiteral("E");
        // Seeds one customer, one voucher of 1000 TL and its single note '(1/1)', so the customer,
        // voucher and note-list commands have a record to open on.
        db->sql("INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, DURUM, KARA) "
                "VALUES (1, 'AYŞE YILMAZ', 0, 0, 0, 2, 'H')");
        db->sql("INSERT INTO FISLER (FIS_NO, CARI_NO, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, "
                "ADET, BIRIM) VALUES (1, 1, '0001', '2026-01-10', 1000, 0, 1000, 1, 'TL')");
        db->sql("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM, "
                "TAKSIT) VALUES (1, '1', 1, 1, 1000, 0, 1000, 1, '(1/1)')");
        ana = std::make_unique<TAnaForm>(db->dm());
        ana->show();
        // Waits until the window is really on screen, so that mainWindowCaption() can read the
        // platform window's own title through windowHandle().
        QVERIFY(QTest::qWaitForWindowExposed(ana.get()));
    }
    void cleanup()
    {
        // sessizKapat() is called only on a window that is still showing; the members are then
        // released in the reverse order of init().
        if (ana && ana->isVisible())
            ana->sessizKapat();
        ana.reset();
        komutlar.reset();
        db.reset();
        betik.reset();
    }

    // Qt appends the application's display name to every caption when one is
    // set; none is, and the program's title lives elsewhere.
    void noDisplayNameAppended()
    {
        // Qt reports the application name as the display name when no display name was set, so
        // this equality holds only while none is set.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        const QString ad = QCoreApplication::applicationName();
        // Renaming the application must move the display name with it, which proves it is not
        // fixed; the old name is put back so later tests see the usual one.
        QCoreApplication::setApplicationName(QStringLiteral("deneme-adi"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("deneme-adi"));
        QCoreApplication::setApplicationName(ad);
        // The program's title comes from Mesaj, not from Qt's application name, so Qt has nothing
        // of the program's title to append to captions.
        QCOMPARE(Mesaj::UygulamaBasligi(), QStringLiteral("Nervio Yazılım Dorvani Programı"));
    }

    void mainWindowCaption()
    {
        const QString beklenen =
            QStringLiteral("Nervio Yazılım Dorvani .:: Sürüm ") + SurumMetni() + " ::.";
        QCOMPARE(ana->windowTitle(), beklenen);
        // Compares both the widget's title and the native window's title, so a suffix added only
        // at the platform-window level would still fail the test.
        QCOMPARE(ana->windowHandle()->title(), beklenen);
    }

    // Each row pairs a main-window command with the exact caption its window must show; both
    // analysis commands open a window captioned "Taksit Analizi".
    void windowCaptions_data()
    {
        QTest::addColumn<QString>("komut");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("customer card") << "Müşteri Kartı Aç"
                                       << "Müşteri Kartı";
        QTest::newRow("new voucher") << "Senet Ekle"
                                     << "Senet Ekleme";
        QTest::newRow("voucher card") << "Fiş Kartını Aç"
                                      << "Fiş Kartı";
        QTest::newRow("note list") << "Fiş İçeriğini Aç"
                                   << "Senetler";
        QTest::newRow("numbering settings") << "Ayarlar"
                                            << "Program Ayarları";
        QTest::newRow("date lock") << "Tarih Kilitleme"
                                   << "Tarih Onayı";
        QTest::newRow("analysis of a customer") << "Müşteriye Özel"
                                                << "Taksit Analizi";
        QTest::newRow("analysis of all") << "Tüm Taksitler"
                                         << "Taksit Analizi";
        QTest::newRow("due-date list") << "Vade Listesi"
                                       << "Vade Listesi";
        QTest::newRow("collection list") << "Tahsilat Listesi"
                                         << "Tahsilat Listesi";
        QTest::newRow("company") << "Firma Bilgileri"
                                 << "Firma Bilgileri";
        QTest::newRow("currencies") << "Para Birimleri"
                                    << "Para Birimleri";
        QTest::newRow("note settings") << "Senet Ayarları"
                                       << "Senet Ayarları";
        QTest::newRow("backup") << "Yedek Servisi"
                                << "Yedekleme İşlemleri";
        QTest::newRow("users") << "Kullanıcılar"
                               << "Kullanıcı Tanımları";
        QTest::newRow("summary") << "Genel Durum"
                                 << "Genel Durum";
        QTest::newRow("about") << "Hakkında"
                               << "Hakkında";
    }
    void windowCaptions()
    {
        QFETCH(QString, komut);
        QFETCH(QString, baslik);
        // Commands that may be absent from the program's command table; a row whose window isn't
        // registered there is skipped rather than failed. "Müşteri Kartı Aç", "Genel Durum" and
        // "Hakkında" aren't listed, so they always run.
        const QHash<QString, Komut> kancalar{
            {"Senet Ekle", Komut::SenetEkle},
            {"Fiş Kartını Aç", Komut::FisKarti},
            {"Fiş İçeriğini Aç", Komut::FisIcerigi},
            {"Ayarlar", Komut::Ayarlar},
            {"Tarih Kilitleme", Komut::TarihKilitleme},
            {"Müşteriye Özel", Komut::MusteriyeOzelAnaliz},
            {"Tüm Taksitler", Komut::TumTaksitlerAnaliz},
            {"Vade Listesi", Komut::VadeListesi},
            {"Tahsilat Listesi", Komut::TahsilatListesi},
            {"Firma Bilgileri", Komut::FirmaBilgileri},
            {"Para Birimleri", Komut::ParaBirimleri},
            {"Senet Ayarları", Komut::SenetAyarlari},
            {"Yedek Servisi", Komut::YedekServisi},
            {"Kullanıcılar", Komut::Kullanicilar},
        };
        if (kancalar.contains(komut) && !KomutTablosu::program().var(kancalar.value(komut)))
            QSKIP("this window is not part of the program yet");
        // Maps each row's command text to the TAnaForm click handler it triggers; every data row
        // has an entry here.
        const QHash<QString, void (TAnaForm::*)()> komutlar{
            {"Müşteri Kartı Aç", &TAnaForm::MusteriKartiAcClick},
            {"Senet Ekle", &TAnaForm::SenetEkleClick},
            {"Fiş Kartını Aç", &TAnaForm::FisKartiAcClick},
            {"Fiş İçeriğini Aç", &TAnaForm::FisIcerigiAcClick},
            {"Ayarlar", &TAnaForm::AyarlarClick},
            {"Tarih Kilitleme", &TAnaForm::TarihKilitlemeClick},
            {"Müşteriye Özel", &TAnaForm::MusteriyeOzelClick},
            {"Tüm Taksitler", &TAnaForm::TumTaksitlerClick},
            {"Vade Listesi", &TAnaForm::VadeListesiClick},
            {"Tahsilat Listesi", &TAnaForm::TahsilatListesiClick},
            {"Firma Bilgileri", &TAnaForm::FirmaBilgileriClick},
            {"Para Birimleri", &TAnaForm::ParaBirimleriClick},
            {"Senet Ayarları", &TAnaForm::SenetAyarlariClick},
            {"Yedek Servisi", &TAnaForm::YedekServisiClick},
            {"Kullanıcılar", &TAnaForm::KullanicilarClick},
            {"Genel Durum", &TAnaForm::GenelDurumClick},
            {"Hakkında", &TAnaForm::HakkindaClick},
        };
        TAnaForm *a = ana.get();
        const auto komutu = komutlar.value(komut);
        QString gorunen;
        // The click runs through KomutCalistir, as it would from a menu. The second lambda gets
        // the first QDialog that goes modal, records its caption and closes it. When modalda
        // reports false, the test returns without comparing.
        if (!modalda<QDialog>([a, komutu] { KomutCalistir(a, [a, komutu] { (a->*komutu)(); }); },
                              [&](QDialog *w) {
                                  gorunen = w->windowTitle();
                                  w->close();
                              }))
            return;
        // Any message shown while the window opened fails the row, and the joined texts show what
        // was said.
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(gorunen, baslik);
    }

    void qtDialogsSpeakTurkish()
    {
        // A line edit's standard context menu is built by Qt itself, so its action texts show
        // whether Qt's Turkish translation is loaded.
        QLineEdit e;
        std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
        QStringList l;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                l << a->text().section(u'\t', 0, 0);
        QCOMPARE(l, (QStringList{"&Geri al", "&Yinele", "Ke&s", "&Kopyala", "Ya&pıştır", "Sil",
                                 "Tümünü Seç"}));

        QFileDialog farkliKaydet;
        // The non-native dialog is Qt's own widget tree, so its buttons can be found as
        // QPushButton children.
        farkliKaydet.setOption(QFileDialog::DontUseNativeDialog);
        farkliKaydet.setAcceptMode(QFileDialog::AcceptSave);
        QStringList dugmeler;
        for (QPushButton *b : farkliKaydet.findChildren<QPushButton *>())
            dugmeler << b->text();
        QVERIFY2(dugmeler.contains("&Kaydet") && dugmeler.contains("İptal"),
                 qPrintable(dugmeler.join('|')));

        QPrinter yazici;
        QPrintDialog yazdir(&yazici);
        QCOMPARE(yazdir.windowTitle(), QStringLiteral("Yazdır"));

        QMessageBox kutu;
        // Detailed text makes the box add its details button, whose caption is the one checked
        // below.
        kutu.setDetailedText("ayrıntı");
        kutu.show();
        QStringList kutuDugmeleri;
        for (QPushButton *b : kutu.findChildren<QPushButton *>())
            kutuDugmeleri << b->text();
        QVERIFY2(kutuDugmeleri.contains("Ayrıntıları Göster..."),
                 qPrintable(kutuDugmeleri.join('|')));
    }
};

int main(int argc, char *argv[])
{
    // The program's own application: its title, locale and Qt's Turkish.
    KelvasaUygulamasi app(argc, argv);
    TstPencereBasliklari t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_pencere_basliklari.moc"
