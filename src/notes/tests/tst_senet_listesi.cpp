// The note list of a voucher: order, sums, collections through the
// collection window, deleting collections, the special description and the
// report commands.
#include "editors.h"
#include "grid.h"
#include "komutlar.h"
#include "mesaj.h"
#include "notlarfixture.h"
#include "paths.h"
#include "raporservisi.h"
#include "reportengine.h"
#include "reportexport.h"
#include "senetpenceresi.h"
#include "tahsilatpenceresi.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <QToolButton>
#include <algorithm>

#include <optional>

namespace {
// Joins the text of every text item, page by page and item by item, one per line, so tests can
// search a prepared report without a viewer. Items of other kinds are skipped.
QString raporMetni(const Rapor::PreparedReport &hazir)
{
    QStringList parcalar;
    for (const auto &sayfa : hazir.pages)
        for (const auto &oge : sayfa.items)
            if (oge.kind == Rapor::PreparedItem::Kind::Text)
                parcalar << oge.text;
    return parcalar.join(u'\n');
}
} // namespace

// Each test starts from a fresh database with one customer (init), opens the note window on a
// written voucher with ac, and closes it with kapat. Collections, messages and report hooks are
// driven through fakes.
class TstSenetListesi : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;
    // The windows of the other parts: none unless a test puts one in.
    std::optional<KomutKapsami> komutlar;

    // Recreated in init and dropped in cleanup, so no data carries over between tests. cari holds
    // the customer number added in init.
    std::unique_ptr<TestVeritabani> db;
    int cari = 0;

    // Reaches the data module through db, so it can be used only between init and cleanup.
    TDm &dm() { return db->dm(); }

    // Four notes written out of due-date order.
    YazilanFis dortSenet()
    {
        // The amounts are 400,00, 100,00, 300,00 and 200,50. senetNolari keeps this write order,
        // so index 3 is the g(1,1) note, which the list shows first.
        return fisYaz(*db, cari,
                      {{g(3, 5), 40000}, {g(1, 2), 10000}, {g(15, 3), 30000}, {g(1, 1), 20050}});
    }

    std::unique_ptr<TSenetForm> ac(const YazilanFis &f)
    {
        // The voucher is selected before the form is built, so the form opens on it. An inactive
        // window only warns, and the test's own checks then report the failure.
        fisiSec(dm(), f);
        auto form = std::make_unique<TSenetForm>();
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("window not active");
        return form;
    }

    // The grid's current row. Tests compare it with SenetTB's record number to show that the focus
    // follows the data.
    int gridSatiri(TSenetForm &f) { return f.senetGrid()->view()->currentIndex().row(); }

    // Saves one collection through the real window, as the clerk would.
    static void tahsilEt(TSenetForm &f, const std::function<void(TTahsilForm &)> &doldur)
    {
        // The handler is registered in a scope local to this call, and it serves the
        // TahsilatBtnClick below.
        KomutKapsami tahsilat(KomutKapsami::Baslangic::Kopya);
        // Builds the real collection window on the request's parent, lets the test fill it, then
        // saves and closes it, all inside the button click.
        tahsilat.kaydet(Komut::Tahsilat, [doldur](const KomutIstegi &istek) {
            TTahsilForm t(istek.ebeveyn);
            t.show();
            doldur(t);
            t.KaydetBtnClick();
            t.kapat();
        });
        f.TahsilatBtnClick();
    }

    qint64 senetKurus(int senetNo, const char *alan)
    {
        // Reads a money column straight from the database rather than from the open tables. The
        // column name and number are pasted into the SQL, so only fixed column names are passed.
        return kurusOku(*db, QStringLiteral("SELECT %1 FROM SENET WHERE SENET_NO = %2")
                                 .arg(QString::fromLatin1(alan))
                                 .arg(senetNo));
    }
    qint64 fisKurus(int fisNo, const char *alan)
    {
        return kurusOku(*db, QStringLiteral("SELECT %1 FROM FISLER WHERE FIS_NO = %2")
                                 .arg(QString::fromLatin1(alan))
                                 .arg(fisNo));
    }
    qint64 cariKurus(const char *alan)
    {
        return kurusOku(*db, QStringLiteral("SELECT %1 FROM CARI WHERE CARI_NO = %2")
                                 .arg(QString::fromLatin1(alan))
                                 .arg(cari));
    }

private slots:
    void init()
    {
        // Set-up order is the message script, the database, the customer, then the command scope.
        // Preview and designer are replaced with do-nothing hooks after that.
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
        cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE ÇAKIR"));
        komutlar.emplace();
        // No preview window may ever block a test.
        setRaporGosterici([](const Rapor::PreparedReport &) {});
        setRaporTasarimcisi([](Rapor::ReportEngine &, QWidget *) {});
    }
    void cleanup()
    {
        // Tear-down runs in reverse: the commands and report hooks go before the database they may
        // use, and the message script goes last.
        komutlar.reset();
        setRaporGosterici(nullptr);
        setRaporTasarimcisi(nullptr);
        db.reset();
        betik.reset();
    }

    void notesInDueDateOrderWithSums()
    {
        const YazilanFis f = dortSenet();
        auto form = ac(f);
        QCOMPARE(dm().SenetTB->recordCount(), 4);
        const QAbstractItemModel *m = form->senetGrid()->view()->model();
        const int vade = form->senetGrid()->kolonIndeksi(QStringLiteral("VADE_TARIHI"));
        QStringList sira;
        for (int r = 0; r < m->rowCount(); ++r)
            sira << m->index(r, vade).data().toString();
        QCOMPARE(sira, QStringList({"01.01.2025", "01.02.2025", "15.03.2025", "03.05.2025"}));
        // 40000 + 10000 + 30000 + 20050 = 100050 kuruş, shown at the foot as "1.000,50". Nothing
        // is collected yet, so KALAN equals TUTAR.
        QCOMPARE(form->senetGrid()->toplamKurus(QStringLiteral("TUTAR")), 100050);
        QCOMPARE(form->senetGrid()->toplamKurus(QStringLiteral("TAHSIL")), 0);
        QCOMPARE(form->senetGrid()->toplamKurus(QStringLiteral("KALAN")), 100050);
        QCOMPARE(form->senetGrid()->altToplamMetni(QStringLiteral("TUTAR")),
                 QStringLiteral("1.000,50"));
        // The focus starts on the first note, and the collections follow it.
        QCOMPARE(gridSatiri(*form), 0);
        // The collections are a detail of SenetTB, selected through a :FIS_NO parameter rather
        // than with the voucher number written into the SQL.
        QCOMPARE(dm().TahsilTB->master(), dm().SenetTB);
        QVERIFY(dm().TahsilTB->selectSql().contains(QStringLiteral(":FIS_NO")));
        QVERIFY(!dm().TahsilTB->selectSql().contains(QString::number(f.fisNo)));
        QCOMPARE(form->windowTitle(), QStringLiteral("Senetler"));
        form->kapat();
    }

    // The instalment label of a long voucher, "(103/120)", shows whole, also
    // under a layout saved when the column was narrower.
    void instalmentColumnHoldsThreeDigits()
    {
        const YazilanFis f = dortSenet();
        db->sql(
            QStringLiteral("UPDATE SENET SET TAKSIT = '(103/120)' WHERE FIS_NO = %1").arg(f.fisNo));
        // The window is opened twice. The second opening must widen again the 40-pixel column
        // saved at the end of the first.
        for (int acilis = 0; acilis < 2; ++acilis) {
            auto form = ac(f);
            QTableView *v = form->senetGrid()->view();
            const int k = form->senetGrid()->kolonIndeksi(QStringLiteral("TAKSIT"));
            // The needed width is the label's advance plus the focus-frame margin and one pixel on
            // each side.
            const int gerekli = v->fontMetrics().horizontalAdvance(QStringLiteral("(103/120)")) +
                                2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            QVERIFY2(v->columnWidth(k) >= gerekli,
                     qPrintable(QStringLiteral("%1 < %2").arg(v->columnWidth(k)).arg(gerekli)));
            // A narrow column saved with the layout is widened again next time.
            v->setColumnWidth(k, 40);
            form->kapat();
        }
    }

    void moneyColumnsCannotBeHidden()
    {
        auto form = ac(dortSenet());
        for (const char *alan : {"TUTAR", "TAHSIL", "KALAN"}) {
            const int i = form->senetGrid()->kolonIndeksi(QString::fromLatin1(alan));
            // TUTAR, TAHSIL and KALAN are marked gizlenemez; the collection number column starts
            // hidden.
            QVERIFY(form->senetGrid()->model()->kolonlar()[i].gizlenemez);
        }
        QVERIFY(!form->tahsilGrid()->kolonGorunur(QStringLiteral("TAHSILAT_NO")));
        // Only the special description can be edited.
        const auto &kolonlar = form->senetGrid()->model()->kolonlar();
        for (const auto &k : kolonlar)
            QCOMPARE(k.duzenlenebilir, k.alan == QLatin1String("OZEL_ACIKLAMA"));
        form->kapat();
    }

    void fullPaymentShowsPaidAndKeepsFocus()
    {
        const YazilanFis f = dortSenet();
        auto form = ac(f);
        // Record 2 in due-date order is the 15.03.2025 note of 300,00. Only the date is typed, yet
        // the saved collection is the full 30000.
        dm().SenetTB->setRecNo(2); // 15.03.2025, 300,00
        const int senetNo = int(dm().SenetTB->asInteger(QStringLiteral("SENET_NO")));
        tahsilEt(*form,
                 [](TTahsilForm &t) { t.DateEdit1()->setText(QStringLiteral("15.03.2025")); });
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        // After saving, the same note stays current in both the table and the grid. Its KALAN is 0
        // and DURUM 0, and the list's remaining total drops to 100050 - 30000 = 70050.
        QCOMPARE(dm().SenetTB->recNo(), 2);
        QCOMPARE(gridSatiri(*form), 2);
        QCOMPARE(dm().SenetTB->asInteger(QStringLiteral("SENET_NO")), senetNo);
        QCOMPARE(dm().SenetTB->asKurus(QStringLiteral("KALAN")), 0);
        QCOMPARE(dm().SenetTB->asKurus(QStringLiteral("TAHSIL")), 30000);
        QCOMPARE(dm().SenetTB->asInteger(QStringLiteral("DURUM")), 0);
        QCOMPARE(dm().TahsilTB->recordCount(), 1);
        QCOMPARE(dm().TahsilTB->recNo(), 0);
        QCOMPARE(form->senetGrid()->toplamKurus(QStringLiteral("TAHSIL")), 30000);
        QCOMPARE(form->senetGrid()->toplamKurus(QStringLiteral("KALAN")), 70050);
        QCOMPARE(fisKurus(f.fisNo, "ODENEN"), 30000);
        form->kapat();
    }

    void collectionWindowOpensModallyWithAltT()
    {
        const YazilanFis f = dortSenet();
        auto form = ac(f);
        dm().SenetTB->setRecNo(1);
        // Alt+T clicks the button a moment later: the window opens after the key.
        if (!modalda<TTahsilForm>(
                [&] { QTest::keyClick(form->senetGrid()->view(), Qt::Key_T, Qt::AltModifier); },
                [](TTahsilForm *t) {
                    // The amount is set inside the modal window that modalda caught. If the window
                    // never opens, modalda returns false and the test stops.
                    t->TutarEdit()->setKurus(2500);
                    // Shift+F2 in the amount field must save, since TAHSIL then reads 2500 on the
                    // same note and no modal window is left.
                    QTest::keyClick(t->TutarEdit(), Qt::Key_F2, Qt::ShiftModifier);
                }))
            return;
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(dm().SenetTB->recNo(), 1);
        QCOMPARE(dm().SenetTB->asKurus(QStringLiteral("TAHSIL")), 2500);
        form->kapat();
    }

    void deletingOnlyCollectionRestoresTotalAndGoesToFirstNote()
    {
        const YazilanFis f = dortSenet();
        // Index 2 of senetNolari is the g(15,3) note, so the grid shows it on row 2.
        const int senetNo = f.senetNolari[2]; // 15.03.2025, third in due-date order
        // The collection is written to the database before the window opens, so the list loads it.
        tahsilatYaz(*db, f, senetNo, g(20, 3), 12000);
        QCOMPARE(senetKurus(senetNo, "TAHSIL"), 12000);
        auto form = ac(f);
        dm().SenetTB->locate(QStringLiteral("SENET_NO"), senetNo);
        QCOMPARE(gridSatiri(*form), 2);
        QCOMPARE(dm().TahsilTB->recordCount(), 1);

        // No keeps it.
        form->TahsilatSilClick();
        // With no answer set, the question is answered No: the message is recorded and TAHSIL
        // keeps 12000.
        QCOMPARE(Mesaj::metinler(),
                 QStringList{QStringLiteral("Bu Tahsilatı Silmek İstediğinizden Emin misiniz ?")});
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ? ::."));
        QCOMPARE(senetKurus(senetNo, "TAHSIL"), 12000);

        // Clears the recorded messages and answers Yes to the next question; this time the delete
        // goes through the action.
        Mesaj::temizle();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        form->tahsilatSilAct()->trigger();
        // Deleting the only collection returns the note to 0 collected and 30000 remaining, and
        // the voucher to 100050 remaining. The focus then moves to the first note, not the one
        // just changed.
        QCOMPARE(senetKurus(senetNo, "TAHSIL"), 0);
        QCOMPARE(senetKurus(senetNo, "KALAN"), 30000);
        QCOMPARE(fisKurus(f.fisNo, "ODENEN"), 0);
        QCOMPARE(fisKurus(f.fisNo, "KALAN"), 100050);
        QCOMPARE(dm().SenetTB->recNo(), 0);
        QCOMPARE(gridSatiri(*form), 0);
        QVERIFY(dm().SenetTB->asInteger(QStringLiteral("SENET_NO")) != senetNo);
        form->kapat();
    }

    void deleteRefusals_data()
    {
        // Each row gives the collection amount, its penalty, a lock date (empty for none), and the
        // expected message and its title.
        QTest::addColumn<qint64>("tutar");
        QTest::addColumn<qint64>("gecikme");
        QTest::addColumn<QString>("kilit");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("baslik");

        // A collection whose whole amount is penalty counts as no collection of the note.
        QTest::newRow("tutar cezaya esit")
            << qint64(4500) << qint64(4500) << QString() << "Bu Senede ait tahsilat bulunamadı.."
            << ".:: ! ::.";
        // A collection dated 20.03.2025 is refused under a lock date of 20.03.2025. With
        // 19.03.2025 the question is asked, and it is answered No.
        QTest::newRow("kilitli tarih") << qint64(10000) << qint64(0) << "20.03.2025"
                                       << "Kilitlenmiş tarihe işlem yapamazsınız.."
                                       << ".::!::.";
        QTest::newRow("kilitten sonra sorar") << qint64(10000) << qint64(0) << "19.03.2025"
                                              << "Bu Tahsilatı Silmek İstediğinizden Emin misiniz ?"
                                              << ".:: ? ::.";
    }
    void deleteRefusals()
    {
        QFETCH(qint64, tutar);
        QFETCH(qint64, gecikme);
        QFETCH(QString, kilit);
        QFETCH(QString, mesaj);
        QFETCH(QString, baslik);
        const YazilanFis f = dortSenet();
        const int senetNo = f.senetNolari[2];
        tahsilatYaz(*db, f, senetNo, g(20, 3), tutar, gecikme);
        // Turns on the approval system with the row's lock date for the session.
        if (!kilit.isEmpty()) {
            Dm->Oturum.AktifKullanici.OnaySistemi = QStringLiteral("E");
            Dm->Oturum.OnayTarihi = kilit;
        }
        auto form = ac(f);
        dm().SenetTB->locate(QStringLiteral("SENET_NO"), senetNo);
        const qint64 once = senetKurus(senetNo, "TAHSIL");
        form->TahsilatSilClick(); // the question, if asked, is answered No
        QCOMPARE(Mesaj::metinler(), QStringList{mesaj});
        QCOMPARE(Mesaj::gosterilenler().first().baslik, baslik);
        // In every row the collection record and the note's TAHSIL stay as they were.
        QCOMPARE(db->deger(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")).toInt(), 1);
        QCOMPARE(senetKurus(senetNo, "TAHSIL"), once);
        form->kapat();
    }

    void deleteWithoutCollectionsIsSilent()
    {
        auto form = ac(dortSenet());
        // With no collection on the current note, nothing is asked or shown.
        form->TahsilatSilClick();
        QVERIFY(Mesaj::metinler().isEmpty());
        form->kapat();
    }

    // A collection whose amount is its penalty leaves the note as it was.
    void collectionEqualToPenalty()
    {
        // One voucher with a single note of 100000 kuruş due on g(1,3).
        const YazilanFis f = fisYaz(*db, cari, {{g(1, 3), 100000, 3}});
        auto form = ac(f);
        tahsilEt(*form, [](TTahsilForm &t) {
            t.DateEdit1()->setText(QStringLiteral("15.04.2025"));
            // Ticking CheckBox1 is expected to fill the penalty field with 4500, and the amount is
            // then set to the same value.
            t.CheckBox1()->setChecked(true);
            QCOMPARE(t.CezaEdit()->kurus(), 4500);
            t.TutarEdit()->setKurus(4500);
        });
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QCOMPARE(dm().TahsilTB->recordCount(), 1);
        QCOMPARE(dm().TahsilTB->asKurus(QStringLiteral("GECIKME")), 4500);
        // The whole amount went to the penalty, so the note's TAHSIL and KALAN do not move.
        // Deleting is then refused as if no collection existed, and the record stays.
        QCOMPARE(senetKurus(f.senetNolari[0], "TAHSIL"), 0);
        QCOMPARE(senetKurus(f.senetNolari[0], "KALAN"), 100000);
        form->TahsilatSilClick();
        QCOMPARE(Mesaj::metinler(),
                 QStringList{QStringLiteral("Bu Senede ait tahsilat bulunamadı..")});
        QCOMPARE(dm().TahsilTB->recordCount(), 1);
        form->kapat();
    }

    // A negative collection is kept; saving and deleting it leaves every
    // total where it started.
    void negativeCollectionKeepsTotalsInStep()
    {
        const YazilanFis f = dortSenet();
        // The 01.02.2025 note of 10000, with 5000 collected before the window opens.
        const int senetNo = f.senetNolari[1]; // 01.02.2025, 100,00
        tahsilatYaz(*db, f, senetNo, g(2, 2), 5000);
        const qint64 cariAlacak = cariKurus("ALACAK"), cariBakiye = cariKurus("BAKIYE");
        auto form = ac(f);
        dm().SenetTB->locate(QStringLiteral("SENET_NO"), senetNo);
        tahsilEt(*form, [](TTahsilForm &t) {
            t.DateEdit1()->setText(QStringLiteral("03.02.2025"));
            // A collection of -20,00 brings TAHSIL from 5000 to 3000 and raises KALAN to 7000. The
            // voucher follows (ODENEN 3000, KALAN 100050 - 3000 = 97050), the customer's ALACAK
            // falls by 2000 and BAKIYE rises by 2000.
            t.TutarEdit()->setText(QStringLiteral("-20,00"));
        });
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QCOMPARE(senetKurus(senetNo, "TAHSIL"), 3000);
        QCOMPARE(senetKurus(senetNo, "KALAN"), 7000);
        QCOMPARE(fisKurus(f.fisNo, "ODENEN"), 3000);
        QCOMPARE(fisKurus(f.fisNo, "KALAN"), 97050);
        QCOMPARE(cariKurus("ALACAK"), cariAlacak - 2000);
        QCOMPARE(cariKurus("BAKIYE"), cariBakiye + 2000);
        QCOMPARE(dm().TahsilTB->recordCount(), 2);
        QCOMPARE(dm().TahsilTB->asKurus(QStringLiteral("TUTAR")), -2000);

        // The current collection is the -2000 one. Deleting it brings every total back to its
        // value before that save.
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        form->TahsilatSilClick();
        QCOMPARE(senetKurus(senetNo, "TAHSIL"), 5000);
        QCOMPARE(senetKurus(senetNo, "KALAN"), 5000);
        QCOMPARE(fisKurus(f.fisNo, "ODENEN"), 5000);
        QCOMPARE(fisKurus(f.fisNo, "KALAN"), 95050);
        QCOMPARE(cariKurus("ALACAK"), cariAlacak);
        QCOMPARE(cariKurus("BAKIYE"), cariBakiye);
        form->kapat();
    }

    void escapeSavesTypedSpecialDescription()
    {
        const YazilanFis f = dortSenet();
        auto form = ac(f);
        dm().SenetTB->setRecNo(1);
        QTableView *v = form->senetGrid()->view();
        const int kolon = form->senetGrid()->kolonIndeksi(QStringLiteral("OZEL_ACIKLAMA"));
        // Row 1's OZEL_ACIKLAMA cell is made current and its editor opened directly.
        v->setCurrentIndex(v->model()->index(1, kolon));
        v->edit(v->currentIndex());
        auto *editor = qobject_cast<QLineEdit *>(v->indexWidget(v->currentIndex()));
        QVERIFY(editor);
        yaz(editor, QStringLiteral("ödeme sözü ile"));
        // Typed lowercase letters are turned into Turkish capitals: "ödeme sözü ile" becomes
        // "ÖDEME SÖZÜ İLE".
        QCOMPARE(editor->text(), QStringLiteral("ÖDEME SÖZÜ İLE"));
        // Escape in the editor closes the whole window and still saves the text. Afterwards both
        // tables are closed, the master link is cleared, and both layout files exist in the ini
        // folder.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QCOMPARE(db->deger(QStringLiteral("SELECT OZEL_ACIKLAMA FROM SENET WHERE SENET_NO = %1")
                               .arg(f.senetNolari[1]))
                     .toString(),
                 QStringLiteral("ÖDEME SÖZÜ İLE"));
        QVERIFY(!dm().SenetTB->isOpen());
        QVERIFY(!dm().TahsilTB->isOpen());
        QVERIFY(!dm().TahsilTB->master());
        QVERIFY(QFile::exists(IniKlasoru() + QStringLiteral("OdemePlan.ini")));
        QVERIFY(QFile::exists(IniKlasoru() + QStringLiteral("SenetPlan.ini")));
    }

    // A collection recorded elsewhere while the list is open is not undone
    // by saving a description on the same note.
    void descriptionKeepsNewerCollectedTotal()
    {
        const YazilanFis f = dortSenet();
        auto form = ac(f);
        // The collection is written after the window is open. Row 0 below is this g(1,1) note.
        tahsilatYaz(*db, f, f.senetNolari[3], g(5, 1), 7000);
        QTableView *v = form->senetGrid()->view();
        const int kolon = form->senetGrid()->kolonIndeksi(QStringLiteral("OZEL_ACIKLAMA"));
        v->setCurrentIndex(v->model()->index(0, kolon));
        // A typed key on the cell starts the edit with that letter, and closing saves "X". TAHSIL
        // 7000 and KALAN 20050 - 7000 = 13050 show the save keeps the database's money figures.
        QTest::keyClick(v, 'x');
        form->kapat();
        QCOMPARE(db->deger(QStringLiteral("SELECT OZEL_ACIKLAMA FROM SENET WHERE SENET_NO = %1")
                               .arg(f.senetNolari[3]))
                     .toString(),
                 QStringLiteral("X"));
        QCOMPARE(senetKurus(f.senetNolari[3], "TAHSIL"), 7000);
        QCOMPARE(senetKurus(f.senetNolari[3], "KALAN"), 13050);
        QCOMPARE(fisKurus(f.fisNo, "ODENEN"), 7000);
    }

    void refusedDescriptionIsReportedAndDropped()
    {
        const YazilanFis f = dortSenet();
        // The owner's constraint; the seat connects again to see it.
        db->sahipSql(QStringLiteral("ALTER TABLE SENET ADD CONSTRAINT CK_TEST_OZEL CHECK "
                                    "(OZEL_ACIKLAMA IS DISTINCT FROM 'YASAK')"));
        db->yenidenBaglan();
        auto form = ac(f);
        QTableView *v = form->senetGrid()->view();
        const int kolon = form->senetGrid()->kolonIndeksi(QStringLiteral("OZEL_ACIKLAMA"));
        v->setCurrentIndex(v->model()->index(0, kolon));
        v->edit(v->currentIndex());
        auto *editor = qobject_cast<QLineEdit *>(v->indexWidget(v->currentIndex()));
        QVERIFY(editor);
        yaz(editor, QStringLiteral("yasak"));
        QTest::keyClick(editor, Qt::Key_Escape);
        // The save fails with one error message and the window stays open. The edit is dropped,
        // and the field is null again in the table and in the database after a second Escape
        // closes the window.
        QCOMPARE(Mesaj::gosterilenler().size(), 1);
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Hata);
        QVERIFY(form->isVisible());
        QVERIFY(!dm().SenetTB->isEditing());
        QVERIFY(dm().SenetTB->value(QStringLiteral("OZEL_ACIKLAMA")).isNull());
        QTest::keyClick(v, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QVERIFY(db->deger(QStringLiteral("SELECT OZEL_ACIKLAMA FROM SENET WHERE SENET_NO = %1")
                              .arg(f.senetNolari[3]))
                    .isNull());
    }

    void specialDescriptionOnLockedNoteIsPostedOnRowChange()
    {
        const YazilanFis f = dortSenet();
        // A lock date of 31.12.2025 locks this note's due date, as the check below confirms, yet
        // the description can still be edited.
        Dm->Oturum.AktifKullanici.OnaySistemi = QStringLiteral("E");
        Dm->Oturum.OnayTarihi = QStringLiteral("31.12.2025");
        auto form = ac(f);
        QVERIFY(Dm->Oturum.IsDateLocked(dm().SenetTB->asDate(QStringLiteral("VADE_TARIHI"))));
        QTableView *v = form->senetGrid()->view();
        const int kolon = form->senetGrid()->kolonIndeksi(QStringLiteral("OZEL_ACIKLAMA"));
        v->setCurrentIndex(v->model()->index(0, kolon));
        // The first key typed on the row opens the editor with it.
        QTest::keyClick(v, 'i');
        auto *editor = qobject_cast<QLineEdit *>(v->indexWidget(v->currentIndex()));
        QVERIFY(editor);
        // "i" followed by "cra" gives "İCRA", because lowercase i becomes the dotted capital.
        QTest::keyClicks(editor, QStringLiteral("cra"));
        // Moving to another note posts it.
        v->setCurrentIndex(v->model()->index(1, kolon));
        QVERIFY(!dm().SenetTB->isEditing());
        QCOMPARE(db->deger(QStringLiteral("SELECT OZEL_ACIKLAMA FROM SENET WHERE SENET_NO = %1")
                               .arg(f.senetNolari[3]))
                     .toString(),
                 QStringLiteral("İCRA"));
        QVERIFY(Mesaj::metinler().isEmpty());
        form->kapat();
    }

    // The payment plan is laid out from the notes as the list shows them,
    // with the description being typed already saved.
    void paymentPlanPreview()
    {
        // The company name is set so the preview's text can be searched for it.
        db->sql(QStringLiteral("UPDATE FIRMA SET FIRMA_UNVANI = 'KELVASA TİCARET'"));
        const YazilanFis f = dortSenet();
        auto form = ac(f);
        QString metin, ozel;
        bool firmaAcikti = false;
        // The hook records the report's text, whether FirmaTB was open while it ran, and the
        // description the database held at that moment.
        setRaporGosterici([&](const Rapor::PreparedReport &hazir) {
            metin = raporMetni(hazir);
            firmaAcikti = dm().FirmaTB->isOpen();
            ozel = db->deger(QStringLiteral("SELECT OZEL_ACIKLAMA FROM SENET WHERE SENET_NO = %1")
                                 .arg(f.senetNolari[3]))
                       .toString();
        });
        // The value is set on the current record without posting. The check on ozel shows it is
        // saved before the report is prepared.
        dm().SenetTB->setValue(QStringLiteral("OZEL_ACIKLAMA"), QStringLiteral("ARANACAK"));
        // Alt+N opens the payment plan preview after the key, so QTRY waits for the text to
        // arrive.
        QTest::keyClick(form->senetGrid()->view(), Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(!metin.isEmpty());
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(ozel, QStringLiteral("ARANACAK"));
        // FirmaTB is open while the report is shown and closed again afterwards.
        QVERIFY(firmaAcikti);
        QVERIFY(!dm().FirmaTB->isOpen());
        QVERIFY(metin.contains(QStringLiteral("KELVASA TİCARET")));
        QVERIFY(metin.contains(QStringLiteral("AYŞE ÇAKIR")));
        // In due-date order: the labels were written (1/4) to (4/4) out of order.
        const QList<qsizetype> yerler = {
            metin.indexOf(QStringLiteral("(4/4)")), metin.indexOf(QStringLiteral("(2/4)")),
            metin.indexOf(QStringLiteral("(3/4)")), metin.indexOf(QStringLiteral("(1/4)"))};
        // The labels follow write order, so in due-date order they read (4/4), (2/4), (3/4),
        // (1/4). Each must be found, and their positions must rise.
        QVERIFY2(!yerler.contains(-1), qPrintable(metin));
        QVERIFY(std::is_sorted(yerler.begin(), yerler.end()));
        form->kapat();
    }

    void receiptPreviewOfTheFocusedCollection()
    {
        const YazilanFis f = dortSenet();
        // Two collections on the 15.03 note, with receipt numbers 771 and 772. The one focused
        // below is 772.
        tahsilatYaz(*db, f, f.senetNolari[2], g(16, 3), 12345, 0, QStringLiteral("771"));
        tahsilatYaz(*db, f, f.senetNolari[2], g(17, 3), 6789, 0, QStringLiteral("772"));
        auto form = ac(f);
        dm().SenetTB->locate(QStringLiteral("SENET_NO"), f.senetNolari[2]);
        dm().TahsilTB->locate(QStringLiteral("MAKBUZ_NO"), QStringLiteral("772"));
        QString metin;
        setRaporGosterici([&](const Rapor::PreparedReport &hazir) { metin = raporMetni(hazir); });
        form->makbuzOnizleAct()->trigger();
        QVERIFY(Mesaj::metinler().isEmpty());
        QVERIFY2(metin.contains(QStringLiteral("772")), qPrintable(metin));
        // 6789 kuruş appears as "67,89", and the other receipt's number must not appear.
        QVERIFY(metin.contains(QStringLiteral("67,89")));
        QVERIFY(!metin.contains(QStringLiteral("771")));
        QVERIFY(!dm().FirmaTB->isOpen());
        form->kapat();
    }

    // The receipt names the note's currency beside every amount; with a
    // late-payment penalty it prints the note's part and the penalty on lines
    // of their own (the PDF as pdftotext reads it).
    void receiptShowsPenaltyAndCurrency_data()
    {
        // ceza is the penalty in kuruş. var lists texts that must appear in the PDF and yok texts
        // that must not.
        QTest::addColumn<qint64>("ceza");
        QTest::addColumn<QStringList>("var");
        QTest::addColumn<QStringList>("yok");
        QTest::newRow("with a penalty")
            << qint64(12410)
            << QStringList{"634,10 USD tahsil edilmiştir", "Senet karşılığı : 510,00 USD",
                           "Gecikme cezası : 124,10 USD", "510,00 USD", "0,00 USD"}
            << QStringList{" TL"};
        QTest::newRow("without a penalty")
            << qint64(0) << QStringList{"510,00 USD tahsil edilmiştir", "510,00 USD"}
            << QStringList{"Senet karşılığı", "Gecikme cezası", " TL"};
    }
    void receiptShowsPenaltyAndCurrency()
    {
        QFETCH(qint64, ceza);
        QFETCH(QStringList, var);
        QFETCH(QStringList, yok);
        // Adds a USD currency before the voucher is written in it.
        db->sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) VALUES "
                               "(GEN_ID(GEN_PARABIRIM_ID, 1), 'Dolar', 'USD')"));
        const YazilanFis f = fisYaz(*db, cari, {{g(1, 2), 51000}}, QStringLiteral("USD"));
        // The collection is the note's 51000 plus the penalty: with 12410 that is 63410, read as
        // "634,10 USD" and split into 510,00 and 124,10.
        tahsilatYaz(*db, f, f.senetNolari[0], g(1, 4), 51000 + ceza, ceza, QStringLiteral("901"));
        auto form = ac(f);
        dm().SenetTB->locate(QStringLiteral("SENET_NO"), f.senetNolari[0]);
        dm().TahsilTB->first();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("makbuz.pdf"));
        // The preview hook writes the PDF instead of showing a window.
        setRaporGosterici(
            [&](const Rapor::PreparedReport &hazir) { QVERIFY(Rapor::exportPdf(hazir, pdf)); });
        form->makbuzOnizleAct()->trigger();
        QVERIFY(Mesaj::metinler().isEmpty());
        form->kapat();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(20000));
        // pdftotext -layout reads the PDF back as UTF-8, waiting up to 20 seconds. simplified()
        // makes every run of spaces and line breaks a single space before the texts are matched.
        const QString metin = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        // When this environment variable is set, the PDF is copied into that folder under the
        // row's data tag.
        if (const QString k = qEnvironmentVariable("KELVASA_LISTE_PNG"); !k.isEmpty())
            QFile::copy(pdf, k + QStringLiteral("/makbuz-") + QTest::currentDataTag() + ".pdf");
        for (const QString &v : var)
            QVERIFY2(metin.contains(v), qPrintable(v + u'\n' + metin));
        // No amount may be printed with " TL", since the note's currency is USD.
        for (const QString &y : yok)
            QVERIFY2(!metin.contains(y), qPrintable(y + u'\n' + metin));
    }

    void designCommandsLoadTheirTemplates()
    {
        const YazilanFis f = dortSenet();
        auto form = ac(f);
        QStringList dosyalar;
        // The designer hook records the template's file name and the description the database held
        // at that moment.
        setRaporTasarimcisi([&](Rapor::ReportEngine &r, QWidget *) {
            dosyalar << QFileInfo(r.fileName()).fileName();
            dosyalar << db->deger(QStringLiteral("SELECT OZEL_ACIKLAMA FROM SENET WHERE "
                                                 "SENET_NO = %1")
                                      .arg(f.senetNolari[3]))
                            .toString();
        });
        dm().SenetTB->setValue(QStringLiteral("OZEL_ACIKLAMA"), QStringLiteral("TASARIM"));
        form->tasarimBtn()->click();
        form->makbuzDuzenleAct()->trigger();
        // The design button loads OdemePlan.fr3 and the receipt design loads TahMak.fr3. Each call
        // sees the typed description already saved.
        QCOMPARE(dosyalar, QStringList({"OdemePlan.fr3", "TASARIM", "TahMak.fr3", "TASARIM"}));
        QVERIFY(Mesaj::metinler().isEmpty());
        form->kapat();
    }

    void missingTemplateWarns_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<bool>("tasarim");
        QTest::newRow("ödeme planı önizleme") << "OdemePlan" << false;
        QTest::newRow("makbuz önizleme") << "TahMak" << false;
        QTest::newRow("ödeme planı tasarım") << "OdemePlan" << true;
        QTest::newRow("makbuz tasarım") << "TahMak" << true;
    }
    void missingTemplateWarns()
    {
        QFETCH(QString, sablon);
        QFETCH(bool, tasarim);
        // The template is removed before the window opens.
        QVERIFY(QFile::remove(db->klasor().yol() + QStringLiteral("Raporlar/") + sablon +
                              QStringLiteral(".fr3")));
        const YazilanFis f = dortSenet();
        // A collection is written so the receipt commands have one to act on.
        tahsilatYaz(*db, f, f.senetNolari[3], g(2, 1), 1000);
        auto form = ac(f);
        int gosterilen = 0, tasarlanan = 0;
        setRaporGosterici([&](const Rapor::PreparedReport &) { ++gosterilen; });
        setRaporTasarimcisi([&](Rapor::ReportEngine &r, QWidget *) {
            ++tasarlanan;
            QVERIFY(r.definition().pages.isEmpty());
        });
        // Picks one of four commands from the template name and the tasarim flag.
        const bool plan = sablon == QLatin1String("OdemePlan");
        if (tasarim && plan)
            form->tasarimBtn()->click();
        else if (tasarim)
            form->makbuzDuzenleAct()->trigger();
        else if (plan)
            form->onizlemeBtn()->click();
        else
            form->makbuzOnizleAct()->trigger();
        QCOMPARE(Mesaj::metinler(), QStringList{QStringLiteral("Rapor Dosyası Bulunamıyor..")});
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Uyari);
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(gosterilen, 0);
        // A preview shows nothing. A design still opens the designer once, with an empty
        // definition. The warning appears in both cases, and FirmaTB is left closed.
        QCOMPARE(tasarlanan, tasarim ? 1 : 0);
        QVERIFY(!dm().FirmaTB->isOpen());
        QVERIFY(form->isVisible());
        form->kapat();
    }

    // A template that cannot be read is told, never swallowed; the list stays.
    void damagedTemplateIsTold_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::newRow("ödeme planı") << "OdemePlan";
        QTest::newRow("makbuz") << "TahMak";
    }
    void damagedTemplateIsTold()
    {
        QFETCH(QString, sablon);
        {
            QFile f(db->klasor().yol() + QStringLiteral("Raporlar/") + sablon +
                    QStringLiteral(".fr3"));
            // Opening with Truncate leaves the template present but empty.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        const YazilanFis f = dortSenet();
        tahsilatYaz(*db, f, f.senetNolari[3], g(2, 1), 1000);
        auto form = ac(f);
        int gosterilen = 0;
        setRaporGosterici([&](const Rapor::PreparedReport &) { ++gosterilen; });
        if (sablon == QLatin1String("OdemePlan"))
            form->onizlemeBtn()->click();
        else
            form->makbuzOnizleAct()->trigger();
        QCOMPARE(gosterilen, 0);
        QCOMPARE(Mesaj::metinler(),
                 QStringList{
                     QStringLiteral("Rapor hazırlanamadı:\nRapor dosyası boş ya da XML değil..")});
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Uyari);
        QVERIFY(!dm().FirmaTB->isOpen());
        QVERIFY(form->isVisible());
        // After the warning the window stays open and the focus is back in the note grid.
        QVERIFY(form->senetGrid()->view()->hasFocus());
        form->kapat();
    }

    void failingPreviewClosesTheCompanyRow()
    {
        auto form = ac(dortSenet());
        // A preview hook that throws fb::Error has its text shown as the only message. FirmaTB is
        // still closed afterwards, and the window stays open.
        setRaporGosterici(
            [](const Rapor::PreparedReport &) { throw fb::Error(QStringLiteral("bozuk")); });
        form->onizlemeBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList{QStringLiteral("bozuk")});
        QVERIFY(!dm().FirmaTB->isOpen());
        QVERIFY(form->isVisible());
        form->kapat();
    }

    void notePrintingFollowsItsHook()
    {
        auto form = ac(dortSenet());
        // With no SenetBasimi handler the print button is disabled. Once the handler is
        // registered, a newly opened window enables it, and Alt+S calls it exactly once.
        QVERIFY(!form->senetBasimBtn()->isEnabled());
        form->kapat();
        int cagri = 0;
        komutlar->kaydet(Komut::SenetBasimi, [&](const KomutIstegi &) { ++cagri; });
        auto form2 = ac(dortSenet());
        QVERIFY(form2->senetBasimBtn()->isEnabled());
        QTest::keyClick(form2->senetGrid()->view(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(cagri, 1);
        form2->kapat();
    }

    void fisIcerigiAcOpensTheCurrentVoucher()
    {
        const YazilanFis f = dortSenet();
        fisiSec(dm(), f);
        int satir = -1;
        QString baslik;
        // FisIcerigiAc opens the note list modally on the selected voucher. The inner lambda reads
        // the window and closes it with Escape, after which SenetTB is closed.
        if (!modalda<TSenetForm>([] { FisIcerigiAc(nullptr); },
                                 [&](TSenetForm *s) {
                                     satir = dm().SenetTB->recordCount();
                                     baslik = s->windowTitle();
                                     QTest::keyClick(s->senetGrid()->view(), Qt::Key_Escape);
                                 }))
            return;
        QCOMPARE(satir, 4);
        QCOMPARE(baslik, QStringLiteral("Senetler"));
        QVERIFY(!dm().SenetTB->isOpen());
    }
};

// QTEST_MAIN builds a full QApplication, which these widget tests need.
QTEST_MAIN(TstSenetListesi)
#include "tst_senet_listesi.moc"
