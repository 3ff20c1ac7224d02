// The backup window and the automatic backup window driven through their own
// widgets over a real database: every check and message in order, the backup
// file's name, the restore with its question and its restart, the settings
// tab, and the automatic backup's folder message.
#include "capa.h"
#include "diyalog.h"
#include "dosyalar.h"
#include "gecmis.h"
#include "ilerleme.h"
#include "mesaj.h"
#include "otomatikyedekpenceresi.h"
#include "paths.h"
#include "testsupport.h"
#include "yedek.h"
#include "yedekislemi.h"
#include "yedekpenceresi.h"
#include "yedekveri.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// An expected information line: the fixed marker followed by the given UTF-8 text.
QString bilgi(const char *metin)
{
    return QStringLiteral("B|.:: ! ::.|") + QString::fromUtf8(metin);
}

// Messages compared whole against the recorded ones in several tests below.
const QString kSoru =
    QStringLiteral("S|.:: ? ::.|Geri Yükleme İşlemine Başlamak İstediğinizden Emin misiniz ?");
const QString kYenidenAcilacak = bilgi("Bu İşlemden Sonra Program Kapatılıp Açılacaktır..");
const QString kYedekIptal = bilgi("Yedekleme İptal Edildi. Yarım Kalan Yedek Dosyası Silindi..");
const QString kGeriYuklemeIptal = bilgi("Geri Yükleme İptal Edildi. Veritabanınız Değiştirilmedi, "
                                        "Program Eski Veritabanıyla Açılacaktır..");
const QString kSahipSifresiGerekir =
    bilgi("Bu işlem için veritabanı sahibinin (KELVASA_SAHIP) şifresi gerekir..");
const QString kOtoKlasorYok = bilgi("Yedek Alınacak Klasör Bulunamadı.. Lütfen Yedek Servisinden "
                                    "Yolu Kontrol Ediniz..");

// Today's date at the given hour and minute. It is fed to YedekSaati through saat so backup names
// are known in advance.
QDateTime an(int saat, int dakika)
{
    return QDateTime(QDate::currentDate(), QTime(saat, dakika));
}

// The expected backup file name. At 9:05 with son "95" it gives Yedek_dd_MM_yyyy_95.fbk with
// today's date. Hour and minute are written unpadded, so 1:15 and 11:05 both end in "115".
QString tarihli(const QDateTime &a, const QString &son)
{
    return QStringLiteral("Yedek_") + a.date().toString(QStringLiteral("dd_MM_yyyy")) + u'_' + son +
           QStringLiteral(".fbk");
}

} // namespace

class TstYedek : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    // Restart requests recorded by the ProgramiYenidenBaslat hook set in init, in the order made,
    // so no restart really happens.
    QList<YenidenBaslatmaKomutu> yenidenBaslatmalar;
    // The moment YedekSaati reports. Each test sets it before a backup to fix the file name.
    QDateTime saat;

    // Shows a backup window and waits for it to be exposed. If it never is, only a warning is
    // logged and the window is still returned.
    std::unique_ptr<TYedekForm> pencere()
    {
        auto f = std::make_unique<TYedekForm>();
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            qWarning("window not exposed");
        return f;
    }
    // The window with |klasor| as the backup folder.
    std::unique_ptr<TYedekForm> pencere(const QString &klasor)
    {
        auto f = pencere();
        f->KlasorEdit->setText(klasor);
        return f;
    }

    // This seat in client mode on a copy of the database on the test server:
    // the connection, or empty without a server.
    QString sunucuyaBaglan()
    {
        // sunucuKopyasi gives an empty string without a test server. Then the data module is not
        // reconnected, and callers skip on the empty result.
        const QString baglanti = sunucuKopyasi(*db);
        if (!baglanti.isEmpty())
            db->dm().baglan(baglanti);
        return baglanti;
    }

    // The three automatic-backup columns in select order, read through the connection rather than
    // AyarTB. The list is empty when the settings row is missing, and a NULL column comes back as
    // "".
    QStringList ayar()
    {
        fb::Query q(db->dm().NVDB);
        q.prepare("SELECT OTO_YEDEK, YEDEK_NE_ZAMAN, YEDEK_YOLU FROM AYAR");
        q.open();
        QStringList l;
        if (q.next())
            l << q.value(0).toString() << q.value(1).toString() << q.value(2).toString();
        return l;
    }

    // Emplaced in init and reset in cleanup, after the database.
    std::optional<MesajBetigi> betik;

    // The automatic backup window as the main window shows it: it closes
    // itself when done. False (the test failed) when it had to be closed.
    bool otoYedekCalistir()
    {
        // exec runs the window's own loop, and the second lambda does nothing to it. The window
        // must therefore close itself within 60000 ms for the call to return true.
        TOtoYedekForm f;
        return modalda<TOtoYedekForm>([&] { f.exec(); }, [](TOtoYedekForm *) {}, 60000);
    }

private slots:
    void init()
    {
        // The per-test state: script, database, an empty restart list, a 9:05 clock, and hooks
        // that read saat and record restarts through this object.
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
        yenidenBaslatmalar.clear();
        saat = an(9, 5);
        YedekSaati = [this] { return saat; };
        ProgramiYenidenBaslat = [this](const YenidenBaslatmaKomutu &k) { yenidenBaslatmalar << k; };
    }
    void cleanup()
    {
        db.reset();
        betik.reset();
        // Only the clock hook is put back to the real time. The restart hook set in init stays in
        // place.
        YedekSaati = [] { return QDateTime::currentDateTime(); };
    }

    void pencereDuzeni()
    {
        // With automatic backup off, the settings group must stay hidden when its tab is opened.
        db->sql("UPDATE AYAR SET OTO_YEDEK = 'H'");
        auto f = pencere();
        QCOMPARE(f->windowTitle(), QStringLiteral("Yedekleme İşlemleri"));
        QCOMPARE(f->yerlesimBolumu(), QStringLiteral("Yedekleme"));
        QCOMPARE(f->PageControl1->count(), 3);
        QCOMPARE(f->PageControl1->tabText(0), QStringLiteral("Yedekleme İşlemi"));
        QCOMPARE(f->PageControl1->tabText(1), QStringLiteral("Geri Yükleme"));
        QCOMPARE(f->PageControl1->tabText(2), QStringLiteral("Otomatik Yedekleme Ayarları"));
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        const QString uyari = QStringLiteral(
            "İşleme başlamadan önce diğer kullanıcıların sistemden çıktığından emin olunuz..");
        QCOMPARE(f->UyariLbl->text(), uyari);
        QCOMPARE(f->GeriUyariLbl->text(), uyari);
        QCOMPARE(f->GeriUyari2Lbl->text(),
                 QStringLiteral("Bu işlem bilgilerinizi yedek tarihine geri alacağından "
                                "dikkalice kullanılmalıdır. Aksi takdirde\nbilgi kayıpları "
                                "oluşabilir."));
        // The folder can be typed. The restore file and the automatic path are read-only and
        // change only through their choosers.
        QVERIFY(f->KlasorEdit->text().isEmpty());
        QVERIFY(!f->KlasorEdit->isReadOnly());
        QVERIFY(f->DosyaEdit->isReadOnly());
        QVERIFY(f->YolEdit->isReadOnly());
        QCOMPARE(f->DurumLbl->text(), QStringLiteral("Bekleniyor..."));
        QCOMPARE(f->GeriDurumLbl->text(), QStringLiteral("Bekleniyor..."));
        QCOMPARE(f->KaydetBtn->text(), QStringLiteral("İşleme Başla"));
        QCOMPARE(f->GeriYukleBtn->text(), QStringLiteral("İşleme Başla"));
        QCOMPARE(f->KapatBtn->text(), QStringLiteral("Kapat : ESC"));
        QCOMPARE(f->AyarKaydetBtn->text(), QStringLiteral("Kaydet"));
        QCOMPARE(f->VazgecBtn->text(), QStringLiteral("Vazgeç : ESC"));
        QCOMPARE(f->OtoYedekChk->text(), QStringLiteral("Otomatik Yedekleme Yapılsın mı ?"));
        QCOMPARE(f->ZamanGrp->title(), QStringLiteral("Yedekleme İşlemi"));
        QCOMPARE(f->BaslarkenRb->text(), QStringLiteral("Program başlarken yapılsın"));
        QCOMPARE(f->KapanirkenRb->text(), QStringLiteral("Program kapanırken yapılsın"));
        QVERIFY(!f->OtoYedekChk->isChecked());
        // Opening the settings tab with the box unchecked keeps AyarGrp hidden.
        f->PageControl1->setCurrentIndex(2);
        QVERIFY(!f->AyarGrp->isVisible());
        // AyarTB is open while the window is shown. kapat closes it, returns true and shows
        // nothing.
        QVERIFY(db->dm().AyarTB->isOpen());
        QVERIFY(f->kapat());
        QVERIFY(!db->dm().AyarTB->isOpen());
        QVERIFY(Mesaj::gosterilenler().isEmpty());
    }

    void yedekKontrolleri_data()
    {
        QTest::addColumn<QString>("klasor"); // "@" stands for the test's folder
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no folder") << "" << bilgi("Lütfen Yedek Alınacak klasörü Seçiniz..");
        QTest::newRow("missing folder") << "@/yok" << bilgi("Yedek Alınacak Klasör Bulunamadı..");
        QTest::newRow("a file, not a folder")
            << "@/dosya" << bilgi("Yedek Alınacak Klasör Bulunamadı..");
    }
    void yedekKontrolleri()
    {
        QFETCH(QString, klasor);
        QFETCH(QString, mesaj);
        QTemporaryDir d;
        // A plain file, so "@/dosya" names something that exists but is not a folder.
        QVERIFY(dosyaYaz(d.filePath("dosya"), "x"));
        // Every "@" becomes the temporary folder's path.
        klasor.replace(u'@', d.path());
        auto f = pencere();
        f->KlasorEdit->setText(klasor);
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{mesaj});
        // A refused start leaves the status text, the bar at 0 and the folder as they were. Only
        // the file made above remains in it.
        QCOMPARE(f->DurumLbl->text(), QStringLiteral("Bekleniyor..."));
        QCOMPARE(f->IlerlemeBar->value(), 0);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{"dosya"});
    }

    void yedekAl_data()
    {
        QTest::addColumn<int>("saat");
        QTest::addColumn<int>("dakika");
        QTest::addColumn<QString>("son");
        // The names at 9:05 and 14:30 end in "95" and "1430": no separator, no padding.
        QTest::newRow("9:05") << 9 << 5 << "95";
        QTest::newRow("14:30") << 14 << 30 << "1430";
    }
    void yedekAl()
    {
        QFETCH(int, saat);
        QFETCH(int, dakika);
        QFETCH(QString, son);
        this->saat = an(saat, dakika);
        // Enough data that a real backup is well over 4096 bytes.
        yedekVerisiYaz(db->dm().NVDB, 30);
        QTemporaryDir d;
        auto f = pencere();

        // The folder comes from the chooser.
        Diyalog::cevapla(d.path());
        // The chooser's queued answer fills KlasorEdit. The single request is a folder choice
        // titled "Gözat".
        QTest::mouseClick(f->KlasorBtn, Qt::LeftButton);
        QCOMPARE(f->KlasorEdit->text(), d.path());
        QCOMPARE(Diyalog::sorulanlar().size(), 1);
        QCOMPARE(Diyalog::sorulanlar().first().tur, Diyalog::Tur::Klasor);
        QCOMPARE(Diyalog::sorulanlar().first().baslik, QStringLiteral("Gözat"));

        // A successful backup shows no message at all.
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{});
        const QString ad = tarihli(this->saat, son);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{ad});
        QVERIFY(QFileInfo(d.filePath(ad)).size() > 4096);
        QCOMPARE(f->DurumLbl->text(), QStringLiteral("İşlem Tamamlandı.."));
        // On success the bar ends at kIlerlemeEnFazla and the start button is enabled again.
        QCOMPARE(f->IlerlemeBar->value(), kIlerlemeEnFazla);
        QVERIFY(f->KaydetBtn->isEnabled());

        // The same minute again: the first backup stays, the second gets "_2".
        const QByteArray ilk = dosyaOku(d.filePath(ad));
        // More data goes in before the second backup.
        yedekVerisiYaz(db->dm().NVDB, 5, 500);
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{});
        // Listed by name, the original comes first and the "_2" copy second.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{ad, tarihli(this->saat, son + "_2")}));
        // The first file is byte for byte what it was.
        QCOMPARE(dosyaOku(d.filePath(ad)), ilk);
    }

    void yedekAdiDoluysa()
    {
        // 11:05 finds the name 1:15 took.
        QTemporaryDir d;
        // 1:15 and 11:05 both produce "115", since neither hour nor minute is padded. The 11:05
        // backup therefore meets a taken name.
        saat = an(1, 15);
        const QString ad = tarihli(saat, "115");
        QVERIFY(dosyaYaz(d.filePath(ad), "1:15 yedeği"));
        saat = an(11, 5);
        auto f = pencere(d.path());
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{});
        QCOMPARE(dosyaOku(d.filePath(ad)), QByteArray("1:15 yedeği"));
        // The older file keeps its text, and the new backup takes the "_2" name.
        QVERIFY(QFileInfo(d.filePath(tarihli(saat, "115_2"))).size() > 4096);
    }

    void yedekHatasi()
    {
        // The connection's database name no longer leads to the file: the
        // server's message is shown, never "İşlem Tamamlandı.." alone.
        QTemporaryDir d;
        // The database is reached through a link, then the link is removed, so the connection's
        // database name points at nothing when the backup starts.
        const QString bag = db->klasor().yol() + QStringLiteral("NVData/Bag.Fdb");
        QVERIFY(QFile::link(db->klasor().veritabani(), bag));
        db->dm().baglan(bag);
        QVERIFY(QFile::remove(bag));
        auto f = pencere(d.path());
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        const QList<Mesaj::Kayit> m = Mesaj::gosterilenler();
        QCOMPARE(m.size(), 1);
        // Exactly one message, with the error icon.
        QCOMPARE(m.first().simge, Mesaj::Simge::Hata);
        // In Turkish; the server's own words under the details.
        QCOMPARE(m.first().metin, fb::Error::turMetni(fb::Error::Tur::DosyaYok));
        // The details carry the server's text, which names the missing Bag.Fdb.
        QVERIFY2(m.first().detay.contains(QStringLiteral("Bag.Fdb")), qPrintable(m.first().detay));
        // A failed backup shows "İşlem Tamamlanamadı..", leaves the bar at the maximum and writes
        // no file.
        QCOMPARE(f->DurumLbl->text(), QStringLiteral("İşlem Tamamlanamadı.."));
        QCOMPARE(f->IlerlemeBar->value(), kIlerlemeEnFazla);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{});
    }

    void pencereCalisirkenCevapVerir()
    {
        // A large data set keeps the server busy long enough for the 1 ms timer to fire during the
        // backup.
        yedekVerisiYaz(db->dm().NVDB, 300);
        QTemporaryDir d;
        auto f = pencere(d.path());
        int tik = 0;
        bool kapandi = true;
        QList<int> konumlar;
        QTimer t;
        // mouseClick returns only after the backup ends. Any tick therefore proves the event loop
        // ran while the server worked.
        connect(&t, &QTimer::timeout, this, [&] {
            ++tik;
            // Closing is refused while the server works.
            if (f->calisiyor()) {
                // kapandi starts true, so a false value proves at least one close was refused
                // mid-backup.
                kapandi = f->kapat();
                konumlar << f->IlerlemeBar->value();
            }
        });
        // Every change of the bar's value is recorded as well as the timer's samples.
        connect(f->IlerlemeBar, &QProgressBar::valueChanged, this, [&](int v) { konumlar << v; });
        t.start(1);
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        t.stop();
        QVERIFY(tik > 0);
        QVERIFY(!kapandi);
        QVERIFY(f->isVisible());
        // The bar moved line by line within 0..50.
        QVERIFY(konumlar.size() > 10);
        for (int v : konumlar)
            QVERIFY(v >= 0 && v <= kIlerlemeEnFazla);
        QCOMPARE(gosterilenMesajlar(), QStringList{});
    }

    // "İptal" pressed after some lines of the server's output: the half-
    // written file is removed, the clerk is told so, and the window is ready
    // for the next backup.
    void yedekIptal_data()
    {
        // Cancellation is requested at the first, fifth or fifteenth step of the progress.
        QTest::addColumn<int>("adim");
        QTest::newRow("first line") << 1;
        QTest::newRow("fifth line") << 5;
        QTest::newRow("later") << 15;
    }
    void yedekIptal()
    {
        QFETCH(int, adim);
        yedekVerisiYaz(db->dm().NVDB, 300);
        QTemporaryDir d;
        auto f = pencere();
        // The cancel button is hidden before a backup starts.
        QVERIFY(!f->IptalBtn->isVisible());
        f->KlasorEdit->setText(d.path());
        bool dugmeGorundu = false;
        // Sampled at each bar move, this proves the cancel button was shown and enabled at some
        // point during the work.
        connect(f->IlerlemeBar, &QProgressBar::valueChanged, this,
                [&] { dugmeGorundu |= f->IptalBtn->isVisible() && f->IptalBtn->isEnabled(); });
        Ilerleme::iptalEt(adim);
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QVERIFY(dugmeGorundu);
        // Exactly one progress job is recorded. It was offered as cancellable and was cancelled.
        const QList<Ilerleme::Kayit> isler = Ilerleme::kayitlar();
        QCOMPARE(isler.size(), 1);
        QVERIFY(isler.first().iptalEdilebilir);
        QVERIFY(isler.first().iptalEdildi);
        QCOMPARE(gosterilenMesajlar(), QStringList{kYedekIptal});
        QCOMPARE(f->DurumLbl->text(), QStringLiteral("İşlem İptal Edildi.."));
        // After a cancel the bar returns to 0, unlike a failure, which leaves it at the maximum.
        // The window is idle and ready again.
        QCOMPARE(f->IlerlemeBar->value(), 0);
        QVERIFY(!f->IptalBtn->isVisible());
        QVERIFY(f->KaydetBtn->isEnabled());
        QVERIFY(!f->calisiyor());
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{});
        // The server's work does not bring the file back later.
        QTest::qWait(1500);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{});

        // The next backup goes through whole.
        Mesaj::temizle();
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{});
        // The clock is still 9:05 from init, so the name ends in "95". No "_2" appears because the
        // cancelled file is gone.
        const QString ad = tarihli(saat, "95");
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{ad});
        QVERIFY(QFileInfo(d.filePath(ad)).size() > 4096);
        QCOMPARE(f->DurumLbl->text(), QStringLiteral("İşlem Tamamlandı.."));
    }

    // A restore is stopped only while the backup goes into a file of its own:
    // the database is as it was, and the program starts anew on it.
    void geriYuklemeIptal()
    {
        // A backup made directly, then all TAHSILAT rows deleted. sonra is the fingerprint after
        // the delete, and it must survive the cancelled restore.
        yedekVerisiYaz(db->dm().NVDB, 25);
        QTemporaryDir d;
        const QString dosya = d.filePath("a.fbk");
        VeritabaniniYedekle(BaglantininYedekHedefi(db->dm()), dosya, true, {});
        db->sql("DELETE FROM TAHSILAT");
        const QStringList sonra = yedekParmakIzi(db->dm().NVDB);
        auto f = pencere();
        f->PageControl1->setCurrentIndex(1);
        Diyalog::cevapla(dosya);
        QTest::mouseClick(f->DosyaBtn, Qt::LeftButton);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        // The question is answered Evet and the stop falls at step 3, during the early part of the
        // restore.
        Ilerleme::iptalEt(3);
        QTest::mouseClick(f->GeriYukleBtn, Qt::LeftButton);
        // The question, the cancel notice and the restart notice, in that order.
        QCOMPARE(gosterilenMesajlar(), (QStringList{kSoru, kGeriYuklemeIptal, kYenidenAcilacak}));
        QCOMPARE(f->GeriDurumLbl->text(), QStringLiteral("İşlem İptal Edildi.."));
        QVERIFY(Ilerleme::kayitlar().first().iptalEdildi);
        // Even a cancelled restore asks for one restart.
        QCOMPARE(yenidenBaslatmalar.size(), 1);
        // The window is destroyed before the files are checked and the database reopened.
        f.reset();
        // Neither the restore's new file nor a set-aside copy of the old database is left behind.
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(db->klasor().veritabani())));
        QVERIFY(!QFile::exists(OncekiVeritabaniDosyasi(db->klasor().veritabani())));
        db->dm().baglan(db->klasor().veritabani());
        QCOMPARE(yedekParmakIzi(db->dm().NVDB), sonra);
    }

    // Once the backup is proven, the restore says it can no longer be
    // stopped, and a stop asked after that is not heeded.
    void geriYuklemeDonusYok()
    {
        yedekVerisiYaz(db->dm().NVDB, 25);
        QTemporaryDir d;
        const QString dosya = d.filePath("a.fbk");
        const YedekHedefi hedef = BaglantininYedekHedefi(db->dm());
        VeritabaniniYedekle(hedef, dosya, true, {});
        const QStringList iz = yedekParmakIzi(db->dm().NVDB);
        db->sql("DELETE FROM TAHSILAT");
        // The connection is closed before the direct restore call.
        db->dm().baglantiyiKapat();
        int donusYok = 0;
        YedekDenetimi denetim;
        // Stopping is requested only once donusYok has been reported. So the stop comes after the
        // point of no return and must be ignored.
        denetim.durdur = [&] { return donusYok > 0; };
        denetim.donusYok = [&] { ++donusYok; };
        VeritabaniniGeriYukle(hedef, dosya, {}, denetim);
        // The point of no return is reported exactly once.
        QCOMPARE(donusYok, 1);
        db->dm().baglan(db->klasor().veritabani());
        // The restore ran to the end: the data is the backup's, with the deleted rows back.
        QCOMPARE(yedekParmakIzi(db->dm().NVDB), iz);
    }

    void geriYuklemeKontrolleri_data()
    {
        QTest::addColumn<bool>("dosyaSec");
        QTest::addColumn<QString>("mesaj");
        // Without a chosen file, and with a chosen file that no longer exists.
        QTest::newRow("no file") << false << bilgi("Lütfen Yedek Dosyasını Seçiniz..");
        QTest::newRow("missing file") << true << bilgi("Yedek Dosyası Bulunamıyor..");
    }
    void geriYuklemeKontrolleri()
    {
        QFETCH(bool, dosyaSec);
        QFETCH(QString, mesaj);
        QTemporaryDir d;
        auto f = pencere();
        f->PageControl1->setCurrentIndex(1);
        if (dosyaSec) {
            const QString dosya = d.filePath("silinen.fbk");
            // The file exists when chosen and is removed afterwards, so only the check made at the
            // press can find it gone.
            QVERIFY(dosyaYaz(dosya, "x"));
            Diyalog::cevapla(dosya);
            QTest::mouseClick(f->DosyaBtn, Qt::LeftButton);
            QCOMPARE(f->DosyaEdit->text(), dosya);
            const Diyalog::Kayit istek = Diyalog::sorulanlar().first();
            QCOMPARE(istek.tur, Diyalog::Tur::DosyaAc);
            QCOMPARE(istek.baslik, QStringLiteral("Gözat"));
            // The chooser opens files, is titled "Gözat" and filters on the ".fbk" pattern.
            QCOMPARE(istek.suzgec, QStringLiteral("Yedek Dosyaları|*.fbk"));
            QFile::remove(dosya);
        }
        QTest::mouseClick(f->GeriYukleBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{mesaj});
        // A refused restore leaves the connection attached and asks for no restart.
        QVERIFY(db->dm().NVDB.isAttached());
        QVERIFY(yenidenBaslatmalar.isEmpty());
    }

    void dosyaSeciciVazgecilirse()
    {
        auto f = pencere();
        // Only the first click has a queued answer. The second click, with none queued, is a
        // cancelled chooser, and the field keeps the earlier path.
        Diyalog::cevapla(QStringLiteral("/onceki.fbk"));
        QTest::mouseClick(f->DosyaBtn, Qt::LeftButton);
        QTest::mouseClick(f->DosyaBtn, Qt::LeftButton); // cancelled
        QCOMPARE(f->DosyaEdit->text(), QStringLiteral("/onceki.fbk"));
        f->KlasorEdit->setText(QStringLiteral("/k"));
        // A cancelled folder chooser likewise keeps the typed folder.
        QTest::mouseClick(f->KlasorBtn, Qt::LeftButton); // cancelled
        QCOMPARE(f->KlasorEdit->text(), QStringLiteral("/k"));
    }

    void geriYuklemeHayir()
    {
        yedekVerisiYaz(db->dm().NVDB, 10);
        QTemporaryDir d;
        const QString dosya = d.filePath("a.fbk");
        VeritabaniniYedekle(BaglantininYedekHedefi(db->dm()), dosya, true, {});
        const QStringList iz = yedekParmakIzi(db->dm().NVDB);
        db->sql("DELETE FROM TAHSILAT");
        const QStringList sonra = yedekParmakIzi(db->dm().NVDB);
        // The two fingerprints differ, so a restore that happened anyway would show.
        QVERIFY(iz != sonra);
        auto f = pencere();
        Diyalog::cevapla(dosya);
        QTest::mouseClick(f->DosyaBtn, Qt::LeftButton);
        // No to the question: nothing else is shown and no restart is asked for.
        Mesaj::cevapla(Mesaj::Cevap::Hayir);
        QTest::mouseClick(f->GeriYukleBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{kSoru});
        // A reflex Enter answers No: the database stays.
        QCOMPARE(Mesaj::gosterilenler().first().enter, Mesaj::Cevap::Hayir);
        QVERIFY(db->dm().NVDB.isAttached());
        QCOMPARE(yedekParmakIzi(db->dm().NVDB), sonra);
        // The settings dataset stays open, the status text is untouched and the window stays up.
        QVERIFY(db->dm().AyarTB->isOpen());
        QCOMPARE(f->GeriDurumLbl->text(), QStringLiteral("Bekleniyor..."));
        QVERIFY(yenidenBaslatmalar.isEmpty());
        QVERIFY(f->isVisible());
    }

    void geriYukleme()
    {
        yedekVerisiYaz(db->dm().NVDB, 25);
        QTemporaryDir d;
        auto f = pencere(d.path());
        // The backup is made through the window first, then the data is changed both ways so the
        // restore's result is unmistakable.
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        const QString dosya = d.filePath(tarihli(saat, "95"));
        QVERIFY(QFile::exists(dosya));
        const QStringList iz = yedekParmakIzi(db->dm().NVDB);
        db->sql("DELETE FROM TAHSILAT");
        yedekVerisiYaz(db->dm().NVDB, 3, 200);

        f->PageControl1->setCurrentIndex(1);
        Diyalog::cevapla(dosya);
        QTest::mouseClick(f->DosyaBtn, Qt::LeftButton);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(f->GeriYukleBtn, Qt::LeftButton);
        // A successful restore shows the question and then the restart notice.
        QCOMPARE(gosterilenMesajlar(), (QStringList{kSoru, kYenidenAcilacak}));
        QCOMPARE(f->GeriDurumLbl->text(), QStringLiteral("İşlem Tamamlandı.."));
        QCOMPARE(f->GeriIlerlemeBar->value(), kIlerlemeEnFazla);
        // After the restore the connection is left detached until the restart.
        QVERIFY(!db->dm().NVDB.isAttached());

        // The restart: our own executable, from its folder.
        QCOMPARE(yenidenBaslatmalar.size(), 1);
        QCOMPARE(yenidenBaslatmalar.first().program, QCoreApplication::applicationFilePath());
        QCOMPARE(yenidenBaslatmalar.first().klasor,
                 QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));

        // What the new process finds.
        f.reset();
        // Reconnecting to the same file plays the new process. The data equals the backup's, and
        // the previous database file is kept beside it.
        db->dm().baglan(db->klasor().veritabani());
        QCOMPARE(yedekParmakIzi(db->dm().NVDB), iz);
        QVERIFY(QFile::exists(OncekiVeritabaniDosyasi(db->klasor().veritabani())));
    }

    // Beside each backup the chain's end it holds, for its owner only: an
    // anchor that holds on the database restored from it. After the restore
    // the seat's own anchors, written since the backup, are kept aside, and
    // its file begins again with the backup's.
    void yedekCapasi()
    {
        // A customer is added so the chain has an end with a positive sequence number.
        QVERIFY(testMusterisiEkle(db->dm(), QStringLiteral("AHMET")) > 0);
        const ZincirSonu son = ZincirinSonu(db->dm().NVDB);
        QVERIFY(son.sira > 0);
        QTemporaryDir d;
        auto f = pencere(d.path());
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{});
        const QString dosya = d.filePath(tarihli(saat, "95"));
        QVERIFY(QFile::exists(dosya));
        // The anchor file next to the backup, checked with the user bits masked off, must allow
        // only owner read and write.
        const QString yanindaki = YedekCapasiDosyasi(dosya);
        QCOMPARE(QFile::permissions(yanindaki) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        const CapaOkumasi yedegin = CapaDosyasiniOku(yanindaki);
        QVERIFY(yedegin.hatalar.isEmpty());
        QCOMPARE(yedegin.capalar.size(), 1);
        // Exactly one anchor, holding the chain end's sequence number and digest. Its description
        // starts with "yedek " and the backup's file name.
        QCOMPARE(yedegin.capalar.first().sira, son.sira);
        QCOMPARE(yedegin.capalar.first().ozet, son.ozet);
        QVERIFY2(yedegin.capalar.first().aciklama.startsWith("yedek " + tarihli(saat, "95")),
                 qPrintable(yedegin.capalar.first().aciklama));

        // The seat goes on and writes its anchor past the backup's end.
        QVERIFY(testMusterisiEkle(db->dm(), QStringLiteral("MEHMET")) > 0);
        // A later anchor is written to the seat's own file under "program sonu". Its sequence
        // number must pass the backup's.
        QVERIFY(ZincirSonunuYaz(db->dm().NVDB, CapaDosyasi(), QStringLiteral("program sonu")));
        const ZincirCapasi sonraki = CapaDosyasiniOku(CapaDosyasi()).capalar.last();
        QVERIFY(sonraki.sira > son.sira);

        f->PageControl1->setCurrentIndex(1);
        Diyalog::cevapla(dosya);
        QTest::mouseClick(f->DosyaBtn, Qt::LeftButton);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(f->GeriYukleBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), (QStringList{kSoru, kYenidenAcilacak}));
        f.reset();
        db->dm().baglan(db->klasor().veritabani());

        // After the restore the seat's file holds only the backup's anchor. The chain verifies
        // against it and fails against the later one.
        const CapaOkumasi koltugun = CapaDosyasiniOku(CapaDosyasi());
        QVERIFY(koltugun.hatalar.isEmpty());
        QCOMPARE(koltugun.capalar.size(), 1);
        QCOMPARE(koltugun.capalar.first().ozet, son.ozet);
        const ZincirDenetimi d1 = ZinciriDenetle(db->dm().NVDB, koltugun.capalar);
        QVERIFY2(d1.saglam, qPrintable(d1.aciklama));
        QVERIFY(!ZinciriDenetle(db->dm().NVDB, {sonraki}).saglam);
        // Exactly one set-aside file matches the ".onceki" pattern in the program folder. It holds
        // the later anchor.
        const QStringList kenarda =
            QDir(ProgramKlasoru()).entryList({QStringLiteral("KayitGecmisi.capa.*.onceki")});
        QCOMPARE(kenarda.size(), 1);
        const QList<ZincirCapasi> eskiler =
            CapaDosyasiniOku(ProgramKlasoru() + kenarda.first()).capalar;
        QCOMPARE(eskiler.size(), 1);
        QCOMPARE(eskiler.first().ozet, sonraki.ozet);
    }

    // Only an administrator restores: the whole database, users and
    // passwords included, goes back to the backup's day. A clerk is told so
    // before anything is asked; his backups are made as before.
    void yoneticiDegilseGeriYuklemez()
    {
        yedekVerisiYaz(db->dm().NVDB, 5);
        QTemporaryDir d;
        const QString dosya = d.filePath("a.fbk");
        VeritabaniniYedekle(BaglantininYedekHedefi(db->dm()), dosya, true, {});
        db->sql("DELETE FROM TAHSILAT");
        const QStringList iz = yedekParmakIzi(db->dm().NVDB);
        // The user is made a non-administrator before the window opens. A backup still works for
        // this user.
        Dm->Oturum.AktifKullanici.Yonetici = QStringLiteral("H");
        auto f = pencere(d.path());
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{});
        QVERIFY(QFile::exists(d.filePath(tarihli(saat, "95"))));

        f->PageControl1->setCurrentIndex(1);
        Diyalog::cevapla(dosya);
        QTest::mouseClick(f->DosyaBtn, Qt::LeftButton);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(f->GeriYukleBtn, Qt::LeftButton);
        // Set back to "E" right after the press, before any check can return early.
        Dm->Oturum.AktifKullanici.Yonetici = QStringLiteral("E");
        // The refusal is the only message: the restore question is never asked.
        QCOMPARE(gosterilenMesajlar(), QStringList{bilgi("Geri Yükleme İşlemini Yalnızca Yönetici "
                                                         "Yetkisi Olan Kullanıcılar Yapabilir..")});
        QVERIFY(db->dm().NVDB.isAttached());
        QVERIFY(yenidenBaslatmalar.isEmpty());
        QCOMPARE(yedekParmakIzi(db->dm().NVDB), iz);
    }

    // The backup of another database is refused in Turkish, with what it
    // lacks under the details; the program opens on its own database.
    void baskaVeritabaniGeriYuklenmez()
    {
        yedekVerisiYaz(db->dm().NVDB, 5);
        const QStringList iz = yedekParmakIzi(db->dm().NVDB);
        QTemporaryDir d;
        const QString baska = d.filePath("baska.fdb");
        {
            // A separate database with only a STOK table. Its backup is made with kYerelSahip and
            // an empty password.
            fb::Database b;
            b.create({baska, "SYSDBA", "", "UTF8", 0, 0, 0, {}}, "UTF8");
            b.executeImmediate("CREATE TABLE STOK (KOD INTEGER)");
            b.commit();
            b.detach();
        }
        const QString dosya = d.filePath("baska.fbk");
        VeritabaniniYedekle(YedekHedefi::kur(baska, kYerelSahip, QString()), dosya, false, {});
        auto f = pencere();
        f->PageControl1->setCurrentIndex(1);
        Diyalog::cevapla(dosya);
        QTest::mouseClick(f->DosyaBtn, Qt::LeftButton);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(f->GeriYukleBtn, Qt::LeftButton);
        const QList<Mesaj::Kayit> m = Mesaj::gosterilenler();
        // Four messages. The second is an error whose details mention USERS, and the third says
        // the database was not changed.
        QCOMPARE(m.size(), 4);
        QCOMPARE(m.at(1).simge, Mesaj::Simge::Hata);
        QCOMPARE(m.at(1).metin,
                 QStringLiteral("Seçilen Yedek Bu Programın Veritabanına Ait Değil.."));
        QVERIFY2(m.at(1).detay.contains("USERS"), qPrintable(m.at(1).detay));
        QCOMPARE(mesajSatiri(m.at(2)),
                 bilgi("Geri Yükleme Yapılamadı. Veritabanınız Değiştirilmedi, Program Eski "
                       "Veritabanıyla Açılacaktır.."));
        f.reset();
        // No restore file is left, and the database still has its own data.
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(db->klasor().veritabani())));
        db->dm().baglan(db->klasor().veritabani());
        QCOMPARE(yedekParmakIzi(db->dm().NVDB), iz);
    }

    void bozukYedekGeriYuklenmez_data()
    {
        QTest::addColumn<bool>("yarim");
        QTest::newRow("truncated") << true;
        QTest::newRow("garbage") << false;
    }
    void bozukYedekGeriYuklenmez()
    {
        QFETCH(bool, yarim);
        yedekVerisiYaz(db->dm().NVDB, 25);
        QTemporaryDir d;
        const QString iyi = d.filePath("iyi.fbk");
        VeritabaniniYedekle(BaglantininYedekHedefi(db->dm()), iyi, true, {});
        const QByteArray tam = dosyaOku(iyi);
        // The first half of a good backup. For "garbage" each byte is also replaced by c * 31 + 7,
        // cut to a char.
        QByteArray veri = tam.left(tam.size() / 2);
        if (!yarim)
            for (char &c : veri)
                c = char(c * 31 + 7);
        const QString bozuk = d.filePath("bozuk.fbk");
        QVERIFY(dosyaYaz(bozuk, veri));
        // Rows deleted after the good backup, so the expected fingerprint differs from the
        // backup's.
        db->sql("DELETE FROM TAHSILAT WHERE TAHSILAT_NO < 5");
        const QStringList iz = yedekParmakIzi(db->dm().NVDB);

        auto f = pencere();
        f->PageControl1->setCurrentIndex(1);
        Diyalog::cevapla(bozuk);
        QTest::mouseClick(f->DosyaBtn, Qt::LeftButton);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(f->GeriYukleBtn, Qt::LeftButton);

        const QList<Mesaj::Kayit> m = Mesaj::gosterilenler();
        // Question, error, not-changed notice and restart notice, in that order.
        QCOMPARE(m.size(), 4);
        QCOMPARE(mesajSatiri(m.at(0)), kSoru);
        // In Turkish under the program's title, the server's own words under
        // the details.
        QCOMPARE(m.at(1).simge, Mesaj::Simge::Hata);
        QCOMPARE(m.at(1).metin, QStringLiteral("Seçilen Dosya Geçerli Bir Yedek Dosyası Değil ya "
                                               "da Yarım Kalmış.."));
        QVERIFY(!m.at(1).detay.trimmed().isEmpty());
        QCOMPARE(mesajSatiri(m.at(2)),
                 bilgi("Geri Yükleme Yapılamadı. Veritabanınız Değiştirilmedi, Program Eski "
                       "Veritabanıyla Açılacaktır.."));
        QCOMPARE(mesajSatiri(m.at(3)), kYenidenAcilacak);
        QCOMPARE(f->GeriDurumLbl->text(), QStringLiteral("İşlem Tamamlanamadı.."));
        // A failed restore still asks for one restart.
        QCOMPARE(yenidenBaslatmalar.size(), 1);

        f.reset();
        // Never put aside: the database file is the one it was.
        QVERIFY(!QFile::exists(OncekiVeritabaniDosyasi(db->klasor().veritabani())));
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(db->klasor().veritabani())));
        db->dm().baglan(db->klasor().veritabani());
        QCOMPARE(yedekParmakIzi(db->dm().NVDB), iz);
        // A customer is inserted on the reopened database after the failed restore.
        testMusterisiEkle(db->dm(), QStringLiteral("YENİ MÜŞTERİ"));
    }

    // ---- client mode

    void istemciModunda()
    {
        // The backup streamed from the database's own server into a folder
        // of this machine, and the restore streamed back to it.
        yedekVerisiYaz(db->dm().NVDB, 25);
        // These tests need the test server. Without it they are skipped.
        const QString baglanti = sunucuyaBaglan();
        if (baglanti.isEmpty())
            QSKIP("KELVASA_TEST_SERVER is not set");
        QTemporaryDir d;
        auto f = pencere(d.path());
        // The seat holds no key that backs the database up: an
        // administrator gives the owner's, for this backup only.
        Diyalog::cevapla(TestSahipSifresi());
        // The queued password answers the dialog raised by the press.
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{});
        // The last dialog was a password request, with the owner-password title.
        QCOMPARE(Diyalog::sorulanlar().last().tur, Diyalog::Tur::Sifre);
        QCOMPARE(Diyalog::sorulanlar().last().baslik, kSahipSifresiBasligi);
        const QString dosya = d.filePath(tarihli(saat, "95"));
        // The streamed file is written to the local folder under the usual name and is larger than
        // 4096 bytes.
        QVERIFY(QFileInfo(dosya).size() > 4096);
        const QStringList iz = yedekParmakIzi(db->dm().NVDB);
        db->sql("DELETE FROM TAHSILAT");

        f->PageControl1->setCurrentIndex(1);
        Diyalog::cevapla(dosya);
        QTest::mouseClick(f->DosyaBtn, Qt::LeftButton);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        // The restore asks for the owner's password too, after the question.
        Diyalog::cevapla(TestSahipSifresi());
        QTest::mouseClick(f->GeriYukleBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), (QStringList{kSoru, kYenidenAcilacak}));
        QCOMPARE(yenidenBaslatmalar.size(), 1);
        QCOMPARE(Diyalog::sorulanlar().last().tur, Diyalog::Tur::Sifre);
        f.reset();
        // The reconnect uses the server connection, and the data must equal the backup's.
        db->dm().baglan(baglanti);
        QCOMPARE(yedekParmakIzi(db->dm().NVDB), iz);
    }

    void istemciModundaIptal()
    {
        // Streamed from the server into a file of this machine: stopped at
        // once, and the file is gone.
        yedekVerisiYaz(db->dm().NVDB, 300);
        const QString baglanti = sunucuyaBaglan();
        if (baglanti.isEmpty())
            QSKIP("KELVASA_TEST_SERVER is not set");
        QTemporaryDir d;
        auto f = pencere(d.path());
        Diyalog::cevapla(TestSahipSifresi());
        // The clerk presses "İptal" as soon as it is there.
        QTimer t;
        // Each tick clicks the cancel button once it is visible and enabled.
        connect(&t, &QTimer::timeout, this, [&] {
            if (f->IptalBtn->isVisible() && f->IptalBtn->isEnabled())
                f->IptalBtn->click();
        });
        t.start(1);
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        t.stop();
        // A small database may come in one piece before the stop is seen.
        if (!Ilerleme::kayitlar().first().iptalEdildi) {
            qInfo("the backup ended before the stop was seen");
            QCOMPARE(gosterilenMesajlar(), QStringList{});
            // When the stop came too late, exactly one complete backup file and no message are
            // expected.
            QCOMPARE(QDir(d.path()).entryList(QDir::Files).size(), 1);
            return;
        }
        QCOMPARE(gosterilenMesajlar(), QStringList{kYedekIptal});
        QCOMPARE(f->DurumLbl->text(), QStringLiteral("İşlem İptal Edildi.."));
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{});
        // The server is left fit for the next one.
        Mesaj::temizle();
        // A new password is queued, since each backup asks for it.
        Diyalog::cevapla(TestSahipSifresi());
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{});
        QCOMPARE(QDir(d.path()).entryList(QDir::Files).size(), 1);
    }

    void yoneticiAyarlardan()
    {
        // The service logs in as the database's owner with the password the
        // administrator gave, nothing built in: a wrong one is the server's
        // refusal.
        const QString baglanti = sunucuyaBaglan();
        if (baglanti.isEmpty())
            QSKIP("KELVASA_TEST_SERVER is not set");
        QTemporaryDir d;
        auto f = pencere(d.path());
        // A wrong password for the owner.
        Diyalog::cevapla(QStringLiteral("yanlis"));
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        const QList<Mesaj::Kayit> m = Mesaj::gosterilenler();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().simge, Mesaj::Simge::Hata);
        // The server's refusal, named in Turkish.
        QVERIFY2(m.first().metin.contains(QStringLiteral("şifre"), Qt::CaseInsensitive),
                 qPrintable(m.first().metin));
        QCOMPARE(f->DurumLbl->text(), QStringLiteral("İşlem Tamamlanamadı.."));
        // The refusal leaves the failure status and no file.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{});
    }

    void sahipSifresiVerilmezse()
    {
        // Without the owner's password nothing is started, and the clerk is
        // told why; the seat's own key backs nothing up.
        const QString baglanti = sunucuyaBaglan();
        if (baglanti.isEmpty())
            QSKIP("KELVASA_TEST_SERVER is not set");
        QTemporaryDir d;
        auto f = pencere(d.path());
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton); // the dialog given up
        // With no answer queued the dialog is given up. Only the password notice shows and no file
        // appears.
        QCOMPARE(gosterilenMesajlar(), QStringList{kSahipSifresiGerekir});
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{});
        // Nor does the seat's own key reach the service.
        QVERIFY_THROWS_EXCEPTION(
            fb::Error,
            VeritabaniniYedekle(YedekHedefi::kur(baglanti, kKoltukKullanicisi, TestKoltukSifresi()),
                                d.filePath("koltuk.fbk"), false, {}));
        // The failed direct call with the seat's key leaves no file either.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{});
        Mesaj::temizle();
        // The restore asks the same, before it changes anything.
        f->PageControl1->setCurrentIndex(1);
        // A file exists so the checks before the question pass. The restore then stops at the
        // password request.
        QVERIFY(dosyaYaz(d.filePath("a.fbk"), "x"));
        Diyalog::cevapla(d.filePath("a.fbk"));
        QTest::mouseClick(f->DosyaBtn, Qt::LeftButton);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(f->GeriYukleBtn, Qt::LeftButton);
        // Question first, then the password notice. There is no restart and the connection stays
        // attached.
        QCOMPARE(gosterilenMesajlar(), (QStringList{kSoru, kSahipSifresiGerekir}));
        QCOMPARE(yenidenBaslatmalar.size(), 0);
        QVERIFY(db->dm().NVDB.isAttached());
    }

    // ---- settings tab

    void ayarKaydetmedenKapatilirsa_data()
    {
        // The three ways to leave the settings tab without saving.
        QTest::addColumn<QString>("nasil");
        QTest::newRow("Kapat") << "kapat";
        QTest::newRow("Vazgeç") << "vazgec";
        QTest::newRow("Escape") << "escape";
    }
    void ayarKaydetmedenKapatilirsa()
    {
        QFETCH(QString, nasil);
        // The stored values that leaving without saving must keep.
        db->sql("UPDATE AYAR SET OTO_YEDEK = 'H', YEDEK_NE_ZAMAN = '1', YEDEK_YOLU = '/eski'");
        auto f = pencere();
        f->PageControl1->setCurrentIndex(2);
        QVERIFY(!f->AyarGrp->isVisible());
        // Checking the box shows the group.
        f->OtoYedekChk->click();
        QVERIFY(f->OtoYedekChk->isChecked());
        QVERIFY(f->AyarGrp->isVisible());
        f->BaslarkenRb->click();
        Diyalog::cevapla(QStringLiteral("/yeni"));
        QTest::mouseClick(f->YolBtn, Qt::LeftButton);
        QCOMPARE(f->YolEdit->text(), QStringLiteral("/yeni"));
        // Changing the path puts AyarTB into editing.
        QVERIFY(db->dm().AyarTB->isEditing());
        if (nasil == "kapat") {
            QVERIFY(f->kapat());
        } else if (nasil == "vazgec") {
            QTest::mouseClick(f->VazgecBtn, Qt::LeftButton);
        } else {
            QTest::keyClick(f->OtoYedekChk, Qt::Key_Escape);
        }
        QVERIFY(!f->isVisible());
        // Whichever way it closed, the edits were dropped and nothing was said.
        QCOMPARE(ayar(), (QStringList{"H", "1", "/eski"}));
        QVERIFY(Mesaj::gosterilenler().isEmpty());
        // Shown again, it shows what is stored.
        f = pencere();
        QVERIFY(!f->OtoYedekChk->isChecked());
        QCOMPARE(f->YolEdit->text(), QStringLiteral("/eski"));
    }

    void ayarKaydet()
    {
        // YEDEK_NE_ZAMAN is NULL here, which the window shows as the "at exit" choice.
        db->sql("UPDATE AYAR SET OTO_YEDEK = 'E', YEDEK_NE_ZAMAN = NULL, YEDEK_YOLU = '/eski'");
        auto f = pencere();
        f->PageControl1->setCurrentIndex(2);
        QVERIFY(f->OtoYedekChk->isChecked());
        QVERIFY(f->AyarGrp->isVisible());
        // An empty column shows as "at exit".
        QVERIFY(f->KapanirkenRb->isChecked());
        QVERIFY(!f->BaslarkenRb->isChecked());

        // Nothing changed: nothing saved, nothing said.
        QTest::mouseClick(f->AyarKaydetBtn, Qt::LeftButton);
        QVERIFY(Mesaj::gosterilenler().isEmpty());
        // A cancelled chooser changes nothing either.
        QTest::mouseClick(f->YolBtn, Qt::LeftButton);
        QVERIFY(!db->dm().AyarTB->isEditing());
        QTest::mouseClick(f->AyarKaydetBtn, Qt::LeftButton);
        QVERIFY(Mesaj::gosterilenler().isEmpty());
        // Still unchanged, with the NULL read back as an empty string.
        QCOMPARE(ayar(), (QStringList{"E", "", "/eski"}));

        f->BaslarkenRb->click();
        Diyalog::cevapla(QStringLiteral("/yedek/yeri"));
        QTest::mouseClick(f->YolBtn, Qt::LeftButton);
        QCOMPARE(Diyalog::sorulanlar().last().tur, Diyalog::Tur::Klasor);
        QCOMPARE(Diyalog::sorulanlar().last().baslik, QStringLiteral("Gözat"));
        // The new path is held until Kaydet is pressed.
        QCOMPARE(ayar(), (QStringList{"E", "", "/eski"}));
        QTest::mouseClick(f->AyarKaydetBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{bilgi("Kayıt İşlemi Yapıldı..")});
        // "Program başlarken" is stored as "0" along with the chosen path.
        QCOMPARE(ayar(), (QStringList{"E", "0", "/yedek/yeri"}));

        // Clearing the box hides the group and is saved as "H".
        Mesaj::temizle();
        // Unchecking hides the group. Saving stores "H" and keeps the other two columns.
        f->OtoYedekChk->click();
        QVERIFY(!f->AyarGrp->isVisible());
        QTest::mouseClick(f->AyarKaydetBtn, Qt::LeftButton);
        QCOMPARE(gosterilenMesajlar(), QStringList{bilgi("Kayıt İşlemi Yapıldı..")});
        QCOMPARE(ayar(), (QStringList{"H", "0", "/yedek/yeri"}));
    }

    // ---- automatic backup

    void otoYedekKlasorYok_data()
    {
        // An empty path and a path that does not exist.
        QTest::addColumn<QString>("yol");
        QTest::newRow("no folder") << "";
        QTest::newRow("missing folder") << "/yok/klasor";
    }
    void otoYedekKlasorYok()
    {
        QFETCH(QString, yol);
        db->sql(QStringLiteral("UPDATE AYAR SET OTO_YEDEK = 'E', YEDEK_NE_ZAMAN = '0', "
                               "YEDEK_YOLU = '%1'")
                    .arg(yol));
        // otoYedekCalistir returns false once the test has failed, so the test stops here.
        if (!otoYedekCalistir())
            return;
        QCOMPARE(gosterilenMesajlar(), QStringList{kOtoKlasorYok});
        // Only the folder message shows. AyarTB is closed and the connection stays attached.
        QVERIFY(!db->dm().AyarTB->isOpen());
        QVERIFY(db->dm().NVDB.isAttached());
    }

    void otoYedek()
    {
        yedekVerisiYaz(db->dm().NVDB, 20);
        QTemporaryDir d;
        saat = an(14, 30);
        // A file already has the 14:30 name, so the automatic backup must take "_2".
        QVERIFY(dosyaYaz(d.filePath(tarihli(saat, "1430")), "önceki"));
        db->sql(QStringLiteral("UPDATE AYAR SET OTO_YEDEK = 'E', YEDEK_NE_ZAMAN = '1', "
                               "YEDEK_YOLU = '%1'")
                    .arg(d.path()));
        TOtoYedekForm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Otomatik Yedekleme"));
        QCOMPARE(f.DurumLbl->text(), QStringLiteral("Bekleniyor.."));
        // The window waits on a 500 ms single-shot timer. It has no layout section and shows no
        // cancel button before it starts.
        QCOMPARE(f.Timer1->interval(), 500);
        QVERIFY(f.Timer1->isSingleShot());
        QVERIFY(f.yerlesimBolumu().isEmpty());
        QVERIFY(!f.IptalBtn->isVisibleTo(&f));
        if (!otoYedekCalistir())
            return;
        QCOMPARE(gosterilenMesajlar(), QStringList{});
        QCOMPARE(dosyaOku(d.filePath(tarihli(saat, "1430"))), QByteArray("önceki"));
        QVERIFY(QFileInfo(d.filePath(tarihli(saat, "1430_2"))).size() > 4096);
        QVERIFY(!db->dm().AyarTB->isOpen());
    }

    void otoYedekIptal()
    {
        yedekVerisiYaz(db->dm().NVDB, 300);
        QTemporaryDir d;
        db->sql(QStringLiteral("UPDATE AYAR SET OTO_YEDEK = 'E', YEDEK_NE_ZAMAN = '1', "
                               "YEDEK_YOLU = '%1'")
                    .arg(d.path()));
        // Stopped at step 2: one job titled "Otomatik Yedekleme", cancelled, with no file left and
        // AyarTB closed.
        Ilerleme::iptalEt(2);
        if (!otoYedekCalistir())
            return;
        QCOMPARE(gosterilenMesajlar(), QStringList{kYedekIptal});
        QCOMPARE(Ilerleme::kayitlar().size(), 1);
        QCOMPARE(Ilerleme::kayitlar().first().baslik, QStringLiteral("Otomatik Yedekleme"));
        QVERIFY(Ilerleme::kayitlar().first().iptalEdildi);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{});
        QVERIFY(!db->dm().AyarTB->isOpen());
    }

    void otoYedekIsiBeklemeden500ms()
    {
        // The work waits for the timer, so the window is painted first.
        db->sql("UPDATE AYAR SET OTO_YEDEK = 'E', YEDEK_YOLU = ''");
        TOtoYedekForm f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Right after the window is exposed the timer is still pending and no message has
        // appeared.
        QVERIFY(f.Timer1->isActive());
        QVERIFY(Mesaj::gosterilenler().isEmpty());
        // Waits until the window closes itself after its timer. The empty path then gives the
        // folder message.
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(gosterilenMesajlar(), QStringList{kOtoKlasorYok});
    }
};

QTEST_MAIN(TstYedek)
#include "tst_admin_yedek.moc"
