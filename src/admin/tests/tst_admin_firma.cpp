// The company window over the shared company dataset and a real database, driven through its
// own editors, buttons and keys; the logo from a file, the clipboard and back out of the
// database into a rendered report.
#include "datasetkaynagi.h"
#include "diyalog.h"
#include "dosyalar.h"
#include "firmapenceresi.h"
#include "logo.h"
#include "mesaj.h"
#include "pencerefixture.h"
#include "raporservisi.h"
#include "reportengine.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

// Registering the type lets Logo::Durum be a QTest data column in logoReddedilir_data and be read
// back with QFETCH.
Q_DECLARE_METATYPE(Logo::Durum)

namespace {

// Left half red, top right blue, the rest white: easy to recognise after any scaling.
QImage logoResmi(int w, int h)
{
    // For 300x200, red fills x 0..149 over all rows, blue fills x 150..299 for y 0..99, and white
    // remains at x 150..299, y 100..199. Using w - w / 2 keeps odd widths covered: for w = 301 the
    // blue part is 151 wide.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h, QColor(200, 30, 30));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(20, 60, 160));
    return img;
}

// Samples one point inside each region at quarter positions. For a 120x80 image these are (30,40),
// (90,20) and (90,60). A tolerance of 12 on the painted channel lets scaled or re-encoded copies
// pass, while the other channel must stay low.
bool logoMu(const QImage &img)
{
    // A null image, such as one from QImage::fromData on empty bytes, fails here instead of having
    // pixels read from it.
    if (img.isNull())
        return false;
    const QColor sol = img.pixelColor(img.width() / 4, img.height() / 2);
    const QColor sagUst = img.pixelColor(img.width() * 3 / 4, img.height() / 4);
    const QColor sagAlt = img.pixelColor(img.width() * 3 / 4, img.height() * 3 / 4);
    return qAbs(sol.red() - 200) < 12 && sol.blue() < 50 && qAbs(sagUst.blue() - 160) < 12 &&
           sagUst.red() < 50 && sagAlt.lightness() > 240;
}

} // namespace

class TstFirma : public QObject, public PencereFixture<TFirmaForm>
{
    Q_OBJECT

    QTemporaryDir klasor;

    Dataset *firma() { return db->dm().FirmaTB; }

    // Returns the written path, or an empty string when the write fails.
    QString dosya(const QString &ad, const QByteArray &icerik)
    {
        const QString yol = klasor.filePath(ad);
        return dosyaYaz(yol, icerik) ? yol : QString();
    }

    QString logoDosyasi(int w = 300, int h = 200)
    {
        // The size is part of the name, so logos of different sizes do not overwrite each other;
        // logoDosyasi(120, 80) writes logo_120x80.png. A failed save yields an empty path.
        const QString yol = klasor.filePath(QStringLiteral("logo_%1x%2.png").arg(w).arg(h));
        return logoResmi(w, h).save(yol, "PNG") ? yol : QString();
    }

    // Reads the column directly from the database rather than the dataset, so only data that
    // reached the database counts. A NULL LOGO gives an empty QByteArray.
    QByteArray kayitliLogo() { return db->deger("SELECT LOGO FROM FIRMA").toByteArray(); }

private slots:
    void init()
    {
        ortamiKur();
        // The clipboard is cleared before each test so that an image or URL from an earlier row
        // cannot reach the paste cases; the "boş pano" row depends on this.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { ortamiKapat(); }

    // The window's own words beside each field.
    void etiketler()
    {
        QVERIFY(ac());
        TFirmaForm &f = *form;
        QCOMPARE(etiketi(f.FirmaUnvaniEdit), QStringLiteral("Firma Ünvanı"));
        QCOMPARE(etiketi(f.Tel1Edit), QStringLiteral("Telefon"));
        QCOMPARE(etiketi(f.FaksEdit), QStringLiteral("Faks"));
        QCOMPARE(etiketi(f.VergiDairesiEdit), QStringLiteral("Vergi Dairesi"));
        QCOMPARE(etiketi(f.VergiNoEdit), QStringLiteral("Vergi Numarası"));
        QCOMPARE(etiketi(f.AdresMemo), QStringLiteral("Adres"));
        QCOMPARE(etiketi(f.LogoResim), QStringLiteral("Firma Logosu"));
        // Both phone fields and the fax field share the same 20-character limit.
        for (QLineEdit *e : {f.Tel1Edit, f.Tel2Edit, f.FaksEdit})
            QCOMPARE(e->maxLength(), 20);
        QCOMPARE(f.VergiDairesiEdit->maxLength(), 30);
    }

    void pencereninParcalari()
    {
        db->sql("UPDATE FIRMA SET FIRMA_UNVANI='Çağdaş Mobilya', TEL_1='1', TEL_2='2', "
                "FAKS='3', V_D='Şişli', V_N='123', ADRES='Gül Sok.' || ASCII_CHAR(13) || "
                "ASCII_CHAR(10) || 'İstanbul'");
        QVERIFY(ac());
        TFirmaForm &f = *form;
        QCOMPARE(f.windowTitle(), QStringLiteral("Firma Bilgileri"));
        QCOMPARE(f.BaslikLbl->text(), QStringLiteral("Firma Bilgileri"));
        QCOMPARE(f.yerlesimBolumu(), QStringLiteral("Firma Bilgileri"));
        QCOMPARE(f.TamamBtn->text(), QStringLiteral("Tamam"));
        QVERIFY(firma()->isOpen());
        QCOMPARE(f.FirmaUnvaniEdit->text(), QStringLiteral("Çağdaş Mobilya"));
        QCOMPARE(f.Tel1Edit->text() + f.Tel2Edit->text() + f.FaksEdit->text(),
                 QStringLiteral("123"));
        QCOMPARE(f.VergiDairesiEdit->text(), QStringLiteral("Şişli"));
        QCOMPARE(f.VergiNoEdit->text(), QStringLiteral("123"));
        QCOMPARE(f.AdresMemo->toPlainText(), QStringLiteral("Gül Sok.\nİstanbul"));
        QVERIFY(f.LogoResim->pixmap().isNull());
        QVERIFY(f.LogoResim->hasScaledContents());
        QCOMPARE(firma()->state(), DsState::Browse);
        QStringList etiketler;
        // Collects the text of every label that has a buddy, in the order findChildren returns
        // them. The list comparison therefore checks both which labels exist and their order.
        for (QLabel *l : f.findChildren<QLabel *>())
            if (l->buddy())
                etiketler << l->text();
        QCOMPARE(etiketler, QStringList({"Firma Ünvanı", "Telefon", "Faks", "Vergi Dairesi",
                                         "Vergi Numarası", "Adres", "Firma Logosu"}));
        // Closing without a change writes nothing and closes the dataset.
        f.TamamBtn->click();
        QVERIFY(!f.isVisible());
        QVERIFY(!firma()->isOpen());
        QVERIFY(Mesaj::metinler().isEmpty());
        QVERIFY(metin("SELECT ADRES FROM FIRMA").contains(QStringLiteral("\r\n")));
    }

    void telefonKapanirkenKaydedilir_data()
    {
        // Three ways of leaving the window, each of which must save the pending phone numbers.
        QTest::addColumn<QString>("nasil");
        QTest::newRow("Tamam") << "tamam";
        QTest::newRow("kapatma kutusu") << "kutu";
        QTest::newRow("Escape") << "esc";
    }
    void telefonKapanirkenKaydedilir()
    {
        QFETCH(QString, nasil);
        QVERIFY(ac());
        TFirmaForm &f = *form;
        harfYaz(f.Tel1Edit, QStringLiteral("0212 555 11 22"));
        harfYaz(f.Tel2Edit, QStringLiteral("0532"));
        // Typing puts the dataset into Edit while the database still holds NULL. This shows that
        // the write happens when the window closes, not while typing.
        QCOMPARE(firma()->state(), DsState::Edit);
        QVERIFY(db->deger("SELECT TEL_1 FROM FIRMA").isNull());
        if (nasil == "tamam")
            f.TamamBtn->click();
        else if (nasil == "kutu")
            f.close();
        else
            tus(f.Tel2Edit, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        // On failure, any messages shown are joined with '|' so the report shows what was said.
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(metin("SELECT TEL_1 || '/' || TEL_2 FROM FIRMA"),
                 QStringLiteral("0212 555 11 22/0532"));
        QVERIFY(!firma()->isOpen());
    }

    void yazilanOlduguGibiKalir()
    {
        QVERIFY(ac());
        TFirmaForm &f = *form;
        harfYaz(f.FirmaUnvaniEdit, QStringLiteral("Çağdaş Mobilya Ltd. Şti."));
        f.AdresMemo->setFocus();
        harfYaz(f.AdresMemo, QStringLiteral("Gül Sok. No:1"));
        tus(f.AdresMemo, Qt::Key_Return);
        harfYaz(f.AdresMemo, QStringLiteral("Şişli"));
        // Enter in the address starts a new line; elsewhere it moves on.
        QCOMPARE(QApplication::focusWidget(), f.AdresMemo);
        f.FirmaUnvaniEdit->setFocus();
        tus(f.FirmaUnvaniEdit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Tel1Edit);
        tus(f.Tel1Edit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Tel2Edit);
        f.TamamBtn->click();
        QCOMPARE(metin("SELECT FIRMA_UNVANI FROM FIRMA"),
                 QStringLiteral("Çağdaş Mobilya Ltd. Şti."));
        QCOMPARE(metin("SELECT ADRES FROM FIRMA"), QStringLiteral("Gül Sok. No:1\nŞişli"));
        // These limits are checked after the save, on the same still-existing form object.
        QCOMPARE(f.FirmaUnvaniEdit->maxLength(), 100);
        QCOMPARE(f.VergiNoEdit->maxLength(), 15);
    }

    // A new database's note settings have no payee and no courts' place: the
    // first company saved fills both, and a payee typed by hand stays.
    void senetAyariFirmadanDolar_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("oncekiAlacakli");
        QTest::addColumn<QString>("alacakli");
        QTest::addColumn<QString>("mahkeme");
        // Each row gives the address typed, the payee already stored in ALAN2, and the expected
        // ALAN2 and ALAN6 after saving.
        QTest::newRow("city after the slash") << "Gül Sok. No:1\nŞişli / İSTANBUL"
                                              << ""
                                              << "Çağdaş Mobilya"
                                              << "İSTANBUL";
        QTest::newRow("door letter: no courts' place") << "Gül Sok. No:12/A"
                                                       << ""
                                                       << "Çağdaş Mobilya"
                                                       << "";
        QTest::newRow("country: no courts' place") << "Şişli\nİSTANBUL / TÜRKİYE"
                                                   << ""
                                                   << "Çağdaş Mobilya"
                                                   << "";
        QTest::newRow("payee typed before stays") << "Çankaya / ANKARA"
                                                  << "Elle Yazılan"
                                                  << "Elle Yazılan"
                                                  << "ANKARA";
    }
    void senetAyariFirmadanDolar()
    {
        QFETCH(QString, adres);
        QFETCH(QString, oncekiAlacakli);
        db->sql(
            QStringLiteral("UPDATE SENETAYAR SET ALAN2 = '%1', ALAN6 = ''").arg(oncekiAlacakli));
        QCOMPARE(metin("SELECT COALESCE(ALAN6, '') FROM SENETAYAR"), QString());
        QVERIFY(ac());
        TFirmaForm &f = *form;
        harfYaz(f.FirmaUnvaniEdit, QStringLiteral("Çağdaş Mobilya"));
        f.AdresMemo->setFocus();
        // insertPlainText puts the whole address in at once, line breaks included.
        f.AdresMemo->insertPlainText(adres);
        f.TamamBtn->click();
        QVERIFY(!f.isVisible());
        // QTEST compares the value with the current row's column of that name.
        QTEST(metin("SELECT COALESCE(ALAN2, '') FROM SENETAYAR"), "alacakli");
        QTEST(metin("SELECT COALESCE(ALAN6, '') FROM SENETAYAR"), "mahkeme");
    }

    void adresSutunaSigar()
    {
        QVERIFY(ac());
        TFirmaForm &f = *form;
        f.AdresMemo->setFocus();
        // Three hundred characters are inserted, and the editor keeps 250. That same string is
        // saved without any message, so it fits the column.
        f.AdresMemo->insertPlainText(QString(300, u'ş'));
        QCOMPARE(f.AdresMemo->toPlainText().size(), 250);
        f.TamamBtn->click();
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(metin("SELECT ADRES FROM FIRMA"), QString(250, u'ş'));
    }

    // The logo goes from a file into the row, the database and the header of a report.
    void logoDosyadanRapora()
    {
        const QString yol = logoDosyasi(300, 200);
        QVERIFY(!yol.isEmpty());
        QVERIFY(ac());
        TFirmaForm &f = *form;
        Diyalog::cevapla(yol);
        f.LogoYukleBtn->click();
        QCOMPARE(Diyalog::sorulanlar().size(), 1);
        QCOMPARE(Diyalog::sorulanlar().first().tur, Diyalog::Tur::DosyaAc);
        QVERIFY(Mesaj::metinler().isEmpty());
        // Written into the row at once, and shown.
        QCOMPARE(firma()->state(), DsState::Edit);
        QVERIFY(logoMu(LogoResmi(firma()->value("LOGO"))));
        // The pixmap has the file's own size, 300x200, so loading does not rescale the picture.
        QCOMPARE(f.LogoResim->pixmap().size(), QSize(300, 200));
        QVERIFY(db->deger("SELECT LOGO FROM FIRMA").isNull());
        f.TamamBtn->click();
        QVERIFY(Mesaj::metinler().isEmpty());
        const QImage kayitli = QImage::fromData(kayitliLogo());
        QCOMPARE(kayitli.size(), QSize(300, 200));
        QVERIFY(logoMu(kayitli));

        // Shown again when the window opens next time.
        QVERIFY(ac());
        QCOMPARE(form->LogoResim->pixmap().size(), QSize(300, 200));
        QVERIFY(logoMu(form->LogoResim->pixmap().toImage()));
        QVERIFY(form->kapat());

        // The templates' company header prints it through FirmaList.
        db->dm().SorQR->close();
        db->dm().SorQR->setSelectSql(QStringLiteral("SELECT * FROM SENET"));
        DmRaporKaynaklari kaynaklar(db->dm());
        Rapor::ReportEngine rapor;
        // Only the FirmaList and SorList sources are registered for this report.
        kaynaklar.ekle(rapor, {QStringLiteral("FirmaList"), QStringLiteral("SorList")});
        QVERIFY(RaporYukle(rapor, QStringLiteral("VadeLis")));
        QVERIFY(rapor.prepare());
        QVERIFY2(rapor.errors().isEmpty(), qPrintable(rapor.errors().join('\n')));
        QImage basilan;
        // value(0) yields an empty page when nothing was prepared. basilan then stays null and the
        // size comparison fails instead of crashing.
        for (const auto &it : rapor.prepared().pages.value(0).items)
            if (it.kind == Rapor::PreparedItem::Kind::Picture && it.objectName == "Logo")
                basilan = it.image;
        QCOMPARE(basilan.size(), QSize(300, 200));
        QVERIFY(logoMu(basilan));
    }

    void logoReddedilir_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<Logo::Durum>("durum");
        QTest::newRow("metin dosyası") << dosya("not.txt", "merhaba") << Logo::Durum::ResimDegil;
        // Starts like a PNG, but everything after that header is 'z' bytes, so it cannot be read
        // as an image.
        QTest::newRow("bozuk png")
            << dosya("bozuk.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'z'))
            << Logo::Durum::ResimDegil;
        const QString buyuk = klasor.filePath("buyuk.jpg");
        {
            QFile f(buyuk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file is one byte over kLogoDosyaSiniri, so its size alone exceeds the limit.
            QVERIFY(f.resize(kLogoDosyaSiniri + 1));
        }
        QTest::newRow("çok büyük dosya") << buyuk << Logo::Durum::DosyaCokBuyuk;
        QByteArray bmp;
        {
            QDataStream s(&bmp, QIODevice::WriteOnly);
            s.setByteOrder(QDataStream::LittleEndian);
            s.writeRawData("BM", 2);
            // Builds a BMP header that declares 9000 x 9000 pixels at 24 bits but carries only 64
            // bytes of pixel data. The file size field is 118, which is the 54-byte header plus
            // those 64 bytes. Only the declared dimensions can trigger ResimCokBuyuk.
            s << quint32(118) << quint32(0) << quint32(54) << quint32(40) << qint32(9000)
              << qint32(9000) << quint16(1) << quint16(24) << quint32(0) << quint32(0) << quint32(0)
              << quint32(0) << quint32(0) << quint32(0);
            bmp.append(64, '\0');
        }
        QTest::newRow("çok büyük resim") << dosya("dev.bmp", bmp) << Logo::Durum::ResimCokBuyuk;
        // This path is never created, so opening it fails.
        QTest::newRow("silinmiş dosya")
            << klasor.filePath("yok.png") << Logo::Durum::DosyaAcilamadi;
    }
    void logoReddedilir()
    {
        QFETCH(QString, yol);
        QFETCH(Logo::Durum, durum);
        db->sql("UPDATE FIRMA SET FIRMA_UNVANI='ESKİ'");
        QVERIFY(ac());
        TFirmaForm &f = *form;
        Diyalog::cevapla(yol);
        f.LogoYukleBtn->click();
        // Exactly one message must appear, containing the text for this status, and it is shown
        // with the information icon.
        QCOMPARE(Mesaj::metinler(), QStringList{LogoMesaji(durum)});
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Bilgi);
        // Nothing written; the window goes on as it was.
        QCOMPARE(firma()->state(), DsState::Browse);
        QVERIFY(firma()->value("LOGO").isNull());
        QVERIFY(f.LogoResim->pixmap().isNull());
        f.TamamBtn->click();
        QVERIFY(!f.isVisible());
        QVERIFY(db->deger("SELECT LOGO FROM FIRMA").isNull());
    }

    void dosyaSecilmezseHicbirSeyOlmaz()
    {
        QVERIFY(ac());
        TFirmaForm &f = *form;
        f.LogoYukleBtn->click(); // no answer queued: the chooser was closed
        // The chooser was still shown once; closing it with no choice produces no message and no
        // edit.
        QCOMPARE(Diyalog::sorulanlar().size(), 1);
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(firma()->state(), DsState::Browse);
    }

    void logoYapistirilir_data()
    {
        // Each row sets the clipboard content and states whether Ctrl+V should take it as the
        // logo.
        QTest::addColumn<QString>("pano");
        QTest::addColumn<bool>("yapisir");
        QTest::newRow("resim") << "resim" << true;
        QTest::newRow("resim dosyası") << "dosya" << true;
        QTest::newRow("metin") << "metin" << false;
        QTest::newRow("boş pano") << "" << false;
        QTest::newRow("resim olmayan dosya") << "txt" << false;
    }
    void logoYapistirilir()
    {
        QFETCH(QString, pano);
        QFETCH(bool, yapisir);
        QClipboard *c = QGuiApplication::clipboard();
        if (pano == "resim") {
            c->setImage(logoResmi(120, 80));
        } else if (pano == "metin") {
            c->setText(QStringLiteral("logo"));
        } else if (pano == "dosya" || pano == "txt") {
            // setMimeData takes ownership of m, so it is not deleted here.
            auto *m = new QMimeData;
            m->setUrls({QUrl::fromLocalFile(pano == "dosya" ? logoDosyasi(120, 80)
                                                            : dosya("a.txt", "yazı"))});
            c->setMimeData(m);
        }
        QVERIFY(ac());
        TFirmaForm &f = *form;
        // Ctrl+V on the picture pastes, like its button.
        f.LogoResim->setFocus();
        tus(f.LogoResim, Qt::Key_V, Qt::ControlModifier);
        if (yapisir) {
            QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
            QCOMPARE(f.LogoResim->pixmap().size(), QSize(120, 80));
            f.TamamBtn->click();
            QVERIFY(logoMu(QImage::fromData(kayitliLogo())));
        } else {
            // A non-image file on the clipboard is refused as ResimDegil, as it would be when
            // loaded from a file. Text or an empty clipboard gives PanodaResimYok.
            const QString beklenen =
                LogoMesaji(pano == "txt" ? Logo::Durum::ResimDegil : Logo::Durum::PanodaResimYok);
            QCOMPARE(Mesaj::metinler(), QStringList{beklenen});
            QCOMPARE(firma()->state(), DsState::Browse);
            f.TamamBtn->click();
            QVERIFY(db->deger("SELECT LOGO FROM FIRMA").isNull());
        }
    }

    void logoTemizlenir_data()
    {
        QTest::addColumn<bool>("tusla");
        QTest::newRow("Temizle") << false;
        QTest::newRow("Delete tuşu") << true;
    }
    void logoTemizlenir()
    {
        QFETCH(bool, tusla);
        const QString yol = logoDosyasi();
        QVERIFY(ac());
        TFirmaForm &f = *form;
        Diyalog::cevapla(yol);
        // A logo is saved first. The window is then reopened so that the clearing acts on a stored
        // logo.
        f.LogoYukleBtn->click();
        f.TamamBtn->click();
        QVERIFY(!kayitliLogo().isEmpty());

        QVERIFY(ac());
        QVERIFY(!form->LogoResim->pixmap().isNull());
        if (tusla) {
            form->LogoResim->setFocus();
            tus(form->LogoResim, Qt::Key_Delete);
        } else {
            form->LogoTemizleBtn->click();
        }
        QVERIFY(form->LogoResim->pixmap().isNull());
        // Clearing puts the dataset into Edit. After Tamam the column is NULL, not an empty byte
        // string.
        QCOMPARE(firma()->state(), DsState::Edit);
        form->TamamBtn->click();
        QVERIFY(db->deger("SELECT LOGO FROM FIRMA").isNull());
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    // An empty FIRMA table: the window makes the row as it opens.
    void bosFirmaTablosu_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("ünvan yazılır") << "Yeni Dükkan";
        QTest::newRow("hiçbir şey yazılmaz") << "";
    }
    void bosFirmaTablosu()
    {
        QFETCH(QString, yazilan);
        // Emptied from outside (no seat may remove the row).
        db->sahipSql("DELETE FROM FIRMA");
        QVERIFY(ac());
        TFirmaForm &f = *form;
        // Opening the window has already inserted and posted the row with FIRMA_NO 1, which is why
        // the state is Browse and not Insert.
        QCOMPARE(db->deger("SELECT COUNT(*) FROM FIRMA").toInt(), 1);
        QCOMPARE(db->deger("SELECT FIRMA_NO FROM FIRMA").toInt(), 1);
        QCOMPARE(firma()->state(), DsState::Browse);
        QVERIFY(!f.FirmaUnvaniEdit->isReadOnly());
        // With an empty string nothing is typed, yet closing still writes no error and keeps the
        // single row.
        harfYaz(f.FirmaUnvaniEdit, yazilan);
        f.TamamBtn->click();
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(db->deger("SELECT COUNT(*) FROM FIRMA").toInt(), 1);
        QCOMPARE(metin("SELECT FIRMA_UNVANI FROM FIRMA"), yazilan);
    }

    // A change another seat made meanwhile is not overwritten: the window says so and shows
    // that seat's value; closing again leaves.
    void baskaKoltukDegistirdi()
    {
        QVERIFY(ac());
        TFirmaForm &f = *form;
        harfYaz(f.Tel1Edit, QStringLiteral("111"));
        // Another connection changes TEL_1 while the window holds 111 in its edit buffer.
        db->sql("UPDATE FIRMA SET TEL_1='999'");
        f.TamamBtn->click();
        // The first Tamam refuses the write: the window stays open with the KayitDegisti message,
        // and the field now shows the other seat's 999.
        QVERIFY(f.isVisible());
        QCOMPARE(Mesaj::metinler(), QStringList{KayitDegisti::metin()});
        QCOMPARE(f.Tel1Edit->text(), QStringLiteral("999"));
        // The second Tamam closes the window, and 999 remains in the database instead of 111.
        f.TamamBtn->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(metin("SELECT TEL_1 FROM FIRMA"), QStringLiteral("999"));
    }
};

// QTEST_MAIN runs every private slot as a test, with init before each one and cleanup after it.
QTEST_MAIN(TstFirma)
#include "tst_admin_firma.moc"
