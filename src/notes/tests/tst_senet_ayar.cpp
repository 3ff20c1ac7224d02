// The note print settings window on a real database: the wording with its
// seven editors, the defaults, saving on every way of closing, nothing
// written without a change, choices that take only their listed values.
#include "mesaj.h"
#include "senetayarpenceresi.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The columns are listed in stored order. satir, duzen and the index lookup in
// secimListeDisiniAlmaz all depend on this order.
const QStringList kAlanlar = {"ALAN1", "ALAN2", "ALAN3", "ALAN4", "ALAN5", "ALAN6", "ALAN7"};
}

class TstSenetAyar : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

    // This returns the data module of the database created for the current test in init.
    TDm &dm() { return db->dm(); }

    // The stored row, ALAN1 to ALAN7.
    QStringList satir()
    {
        // Each column is read with its own query, so this assumes the table holds a single row.
        // bosTablo checks that count.
        QStringList s;
        for (const QString &a : kAlanlar)
            s << db->deger(QStringLiteral("SELECT %1 FROM SENETAYAR").arg(a)).toString();
        return s;
    }

    // The UPDATE has no WHERE, so it writes every row. degerler needs all seven entries, and
    // because the values are pasted into the SQL text, none may contain a single quote.
    void satirYaz(const QStringList &degerler)
    {
        db->sql(QStringLiteral("UPDATE SENETAYAR SET ALAN1 = '%1', ALAN2 = '%2', ALAN3 = '%3', "
                               "ALAN4 = '%4', ALAN5 = '%5', ALAN6 = '%6', ALAN7 = '%7'")
                    .arg(degerler[0], degerler[1], degerler[2], degerler[3], degerler[4],
                         degerler[5], degerler[6]));
    }

    // Keyboard tests need the window active. If activation times out, only a warning is printed,
    // and later key checks show the effect.
    std::unique_ptr<TSenetAyarForm> ac()
    {
        auto form = std::make_unique<TSenetAyarForm>();
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("window not active");
        return form;
    }

    // This reads whichever editor the field has: the combo's text for fields with choices, and the
    // line edit's text for the rest.
    QString goruneni(TSenetAyarForm &f, const QString &alan)
    {
        if (QComboBox *c = f.secimEditoru(alan))
            return c->currentText();
        return f.metinEditoru(alan)->text();
    }

private slots:
    // Each test starts with a new database and message script. The row is set to non-default
    // values so that resets and saves are visible.
    void init()
    {
        Mesaj::betikBaslat();
        Mesaj::temizle();
        db = std::make_unique<TestVeritabani>();
        satirYaz({"izin", "ÇAĞDAŞ MOBİLYA", "sine", "miz", "Malen", "İstanbul", "z"});
    }
    void cleanup()
    {
        // Dropping the database after each test keeps one test's writes out of the next.
        db.reset();
        Mesaj::temizle();
    }

    void duzen()
    {
        auto form = ac();
        {
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            // kesikEtiketler lists labels whose text does not fit. They are joined into the
            // failure message.
            const QStringList kesik = kesikEtiketler(form.get());
            QVERIFY2(kesik.isEmpty(), qPrintable(kesik.join(u'|')));
        }
        QCOMPARE(form->windowTitle(), QStringLiteral("Senet Ayarları"));
        // The wording in reading order, each place with its editor and its
        // column's caption.
        QStringList metinler, basliklar, ust;
        // Labels are told apart only by object name, and each list keeps the order findChildren
        // returns.
        for (QLabel *l : form->findChildren<QLabel *>()) {
            if (l->objectName() == QLatin1String("Metin"))
                metinler << l->text();
            else if (l->objectName() == QLatin1String("AlanBasligi"))
                basliklar << l->text();
            else if (l->objectName() == QLatin1String("UstBaslik"))
                ust << l->text();
        }
        QCOMPARE(ust, QStringList({"Ödeme Tarihi", "Tutar", "No"}));
        QCOMPARE(basliklar, kAlanlar);
        const QString metin = metinler.join(u' ');
        // Each fragment is searched for after the previous match, so both presence and order are
        // checked. A missing fragment gives -1 and fails i > once.
        int once = -1;
        for (const char *parca :
             {"İş bu emre muharrer senedim", "mukabilinde", "tarihinde",
              "Sayın :", "veyahut emrühavale", "yukarıda yazılı", "TL", "ödeyeceği", "Bedeli",
              "ahzolunmuştur. İşbu bono vadesinde ödenmediği takdirde",
              "müteakip bonolarında muacceliyet kesbedeceğini, ihtilaf vukuunda",
              "mahkemelerinin selahiyetini şimdiden kabul eyleri"}) {
            const int i = int(metin.indexOf(QString::fromUtf8(parca), once + 1));
            QVERIFY2(i > once, parca);
            once = i;
        }
        // These fields take a fixed list of choices in this item order. Every other field is free
        // text limited to 100 characters.
        const QHash<QString, QStringList> secenekler = {{"ALAN1", {"in", "izin"}},
                                                        {"ALAN3", {"m", "miz", "sine"}},
                                                        {"ALAN4", {"m", "miz"}},
                                                        {"ALAN5", {"Nakten", "Malen"}},
                                                        {"ALAN7", {"m", "z"}}};
        for (const QString &a : kAlanlar) {
            if (secenekler.contains(a)) {
                QComboBox *c = form->secimEditoru(a);
                // A field is expected to have exactly one kind of editor, never both a combo and a
                // line edit.
                QVERIFY2(c && !form->metinEditoru(a), qPrintable(a));
                QVERIFY(!c->isEditable());
                QStringList ogeler;
                for (int i = 0; i < c->count(); ++i)
                    ogeler << c->itemText(i);
                QCOMPARE(ogeler, secenekler.value(a));
            } else {
                QLineEdit *e = form->metinEditoru(a);
                QVERIFY2(e && !form->secimEditoru(a), qPrintable(a));
                QCOMPARE(e->maxLength(), 100);
            }
        }
        // The stored row, as it is.
        QStringList gorunen;
        for (const QString &a : kAlanlar)
            gorunen << goruneni(*form, a);
        QCOMPARE(gorunen,
                 QStringList({"izin", "ÇAĞDAŞ MOBİLYA", "sine", "miz", "Malen", "İstanbul", "z"}));
        // The picture is saved only when this environment variable names a folder.
        if (const QString k = qEnvironmentVariable("KELVASA_SENET_PNG"); !k.isEmpty())
            form->grab().save(k + QStringLiteral("/senet-ayarlari.png"));
        QCOMPARE(form->defaultAyarlarBtn()->text(), QStringLiteral("&Default Ayarlar"));
        QCOMPARE(form->kapatBtn()->text(), QStringLiteral("Kapat : ESC"));
        form->kapat();
        // Closing the window is also expected to close the settings dataset.
        QVERIFY(!dm().SAyarTB->isOpen());
    }

    void varsayilanlar()
    {
        auto form = ac();
        // The defaults button fills the editors, and the row is written only when the window
        // closes.
        form->defaultAyarlarBtn()->click();
        QCOMPARE(goruneni(*form, "ALAN1"), QStringLiteral("in"));
        // Not saved before the window closes.
        QCOMPARE(satir()[0], QStringLiteral("izin"));
        form->kapatBtn()->click();
        // The choice fields go back to their defaults, while the free-text ALAN2 and ALAN6 keep
        // their values.
        QCOMPARE(satir(),
                 QStringList({"in", "ÇAĞDAŞ MOBİLYA", "m", "m", "Nakten", "İstanbul", "m"}));
    }

    void kapanisKaydeder_data()
    {
        // 0 means the Escape key, 1 a click on the Kapat button, and 2 close(). Every route must
        // save.
        QTest::addColumn<int>("nasil");
        QTest::newRow("Escape") << 0;
        QTest::newRow("Kapat : ESC") << 1;
        QTest::newRow("close box") << 2;
    }

    void kapanisKaydeder()
    {
        QFETCH(int, nasil);
        // The row starts at the defaults with empty free text, so the ALAN4 edit is the only
        // difference after closing.
        satirYaz({"in", "", "m", "m", "Nakten", "", "m"});
        auto form = ac();
        QComboBox *c = form->secimEditoru(QStringLiteral("ALAN4"));
        c->setFocus();
        // Typing "mi" picks the first item starting with it, "miz", and the dataset must already
        // be in edit state.
        QTest::keyClicks(c, QStringLiteral("mi"));
        QCOMPARE(c->currentText(), QStringLiteral("miz"));
        QVERIFY(dm().SAyarTB->isEditing());
        if (nasil == 0)
            QTest::keyClick(c, Qt::Key_Escape);
        else if (nasil == 1)
            QTest::mouseClick(form->kapatBtn(), Qt::LeftButton);
        else
            form->close();
        QVERIFY(!form->isVisible());
        QCOMPARE(satir(), QStringList({"in", "", "m", "miz", "Nakten", "", "m"}));
        QVERIFY(!dm().SAyarTB->isOpen());
    }

    void degisiklikYoksaYazilmaz()
    {
        auto form = ac();
        int yazilan = 0;
        // Every post on the settings dataset bumps the counter, so any write at all fails the
        // test.
        connect(dm().SAyarTB, &Dataset::afterPost, this, [&] { ++yazilan; });
        // Changed by someone else meanwhile: an untouched window keeps it.
        db->sql(QStringLiteral("UPDATE SENETAYAR SET ALAN2 = 'BAŞKASI'"));
        // Typing to the value already there is no change.
        QComboBox *c = form->secimEditoru(QStringLiteral("ALAN5"));
        // The combo is focused so the typed key reaches it.
        c->setFocus();
        // "M" lands on Malen, the value already stored, so the dataset is not put into edit state.
        QTest::keyClicks(c, QStringLiteral("M"));
        QCOMPARE(c->currentText(), QStringLiteral("Malen"));
        QVERIFY(!dm().SAyarTB->isEditing());
        // Escape pressed in a line edit is also expected to close the window.
        QTest::keyClick(form->metinEditoru(QStringLiteral("ALAN6")), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QCOMPARE(yazilan, 0);
        // Since nothing was posted, the outside change to ALAN2 survives the close.
        QCOMPARE(satir()[1], QStringLiteral("BAŞKASI"));
    }

    void secimListeDisiniAlmaz_data()
    {
        // A letter that no item starts with leaves the stored value in place. A prefix selects the
        // first item that starts with it, so "i" gives "in" ahead of "izin".
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("x refused by ALAN1") << "ALAN1"
                                            << "x"
                                            << "izin";
        QTest::newRow("x refused by ALAN3") << "ALAN3"
                                            << "x"
                                            << "sine";
        QTest::newRow("x refused by ALAN4") << "ALAN4"
                                            << "x"
                                            << "miz";
        QTest::newRow("x refused by ALAN5") << "ALAN5"
                                            << "x"
                                            << "Malen";
        QTest::newRow("x refused by ALAN7") << "ALAN7"
                                            << "x"
                                            << "z";
        QTest::newRow("typing completes: i") << "ALAN1"
                                             << "i"
                                             << "in";
        QTest::newRow("typing completes: s") << "ALAN3"
                                             << "s"
                                             << "sine";
        QTest::newRow("typing completes: N") << "ALAN5"
                                             << "N"
                                             << "Nakten";
        QTest::newRow("typing completes: m") << "ALAN7"
                                             << "m"
                                             << "m";
    }

    void secimListeDisiniAlmaz()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yazilan);
        QFETCH(QString, sonuc);
        auto form = ac();
        QComboBox *c = form->secimEditoru(alan);
        c->setFocus();
        QTest::keyClicks(c, yazilan);
        QCOMPARE(c->currentText(), sonuc);
        QTest::keyClick(c, Qt::Key_Escape);
        // Escape saves what the combo shows. The index into kAlanlar maps the field name to its
        // column.
        QCOMPARE(satir()[kAlanlar.indexOf(alan)], sonuc);
    }

    void serbestMetin()
    {
        auto form = ac();
        QLineEdit *e = form->metinEditoru(QStringLiteral("ALAN2"));
        e->setFocus();
        e->selectAll();
        // No upper-casing, and no more than the column holds.
        const QString uzun = QStringLiteral("ıi").repeated(60);
        harfYaz(e, uzun);
        QCOMPARE(e->text(), uzun.left(100));
        QLineEdit *yer = form->metinEditoru(QStringLiteral("ALAN6"));
        yer->setFocus();
        yer->selectAll();
        harfYaz(yer, QStringLiteral("izmir"));
        // kapat saves both edited free-text fields.
        form->kapat();
        QCOMPARE(satir()[1], uzun.left(100));
        QCOMPARE(satir()[5], QStringLiteral("izmir"));
    }

    // With no settings row the window starts one with the defaults and
    // saves it when it closes, so the next note prints a whole wording.
    void bosTablo()
    {
        // Emptied from outside (no seat may remove the row).
        db->sahipSql(QStringLiteral("DELETE FROM SENETAYAR"));
        // The window opens on an empty table and is expected to fill in the defaults itself.
        auto form = ac();
        QStringList gorunen;
        for (const QString &a : kAlanlar)
            gorunen << goruneni(*form, a);
        // The defaults leave ALAN2 and ALAN6 empty.
        QCOMPARE(gorunen, QStringList({"in", "", "m", "m", "Nakten", "", "m"}));
        harfYaz(form->metinEditoru(QStringLiteral("ALAN6")), QStringLiteral("Ankara"));
        QTest::keyClick(form->metinEditoru(QStringLiteral("ALAN6")), Qt::Key_Escape);
        // Exactly one row must exist after closing, numbered SAYAR_NO 1.
        QCOMPARE(db->deger(QStringLiteral("SELECT COUNT(*) FROM SENETAYAR")).toInt(), 1);
        QCOMPARE(db->deger(QStringLiteral("SELECT SAYAR_NO FROM SENETAYAR")).toInt(), 1);
        QCOMPARE(satir(), QStringList({"in", "", "m", "m", "Nakten", "Ankara", "m"}));
    }
};

QTEST_MAIN(TstSenetAyar)
#include "tst_senet_ayar.moc"
