// Pictures of the note list and the collection window over a voucher of a
// dozen notes, some paid, for a look by eye (written beside the test binary).
#include "editors.h"
#include "mesaj.h"
#include "notlarfixture.h"
#include "senetpenceresi.h"
#include "tahsilatpenceresi.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QTableView>
#include <QTest>

class TstNotlarGoruntu : public QObject
{
    Q_OBJECT

    static QString klasor()
    {
        // Pictures go into a goruntu folder beside the test executable. mkpath creates it on the
        // first run and does nothing if it already exists.
        const QString k = QCoreApplication::applicationDirPath() + QStringLiteral("/goruntu");
        QDir().mkpath(k);
        return k + u'/';
    }

    // The saved file is read back, so a failed write or a null image fails the test. The 200-pixel
    // floor catches a window that was grabbed before it was laid out.
    static void kaydet(QWidget *w, const QString &ad)
    {
        const QString yol = klasor() + ad + QStringLiteral(".png");
        QVERIFY(w->grab().save(yol));
        const QImage img(yol);
        QVERIFY(!img.isNull());
        QVERIFY(img.width() > 200 && img.height() > 200);
    }

private slots:
    void listeVePencere()
    {
        MesajBetigi betik;
        TestVeritabani db;
        const int cari = testMusterisiEkle(db.dm(), QStringLiteral("HÜSEYİN GÜLŞEN ÇİFTÇİOĞLU"));
        QList<SenetSatiri> senetler;
        // Twelve monthly notes start on 15.01.2025, each 1000 more than the last (125050, 126050,
        // …). Only the fifth note carries a remark.
        for (int i = 0; i < 12; ++i)
            senetler << SenetSatiri{QDate(2025, 1, 15).addMonths(i), 125050 + i * 1000, 3,
                                    i == 4 ? QStringLiteral("TELEFONLA ARANDI, CUMA ÖDEYECEK")
                                           : QString()};
        const YazilanFis f = fisYaz(db, cari, senetler);
        // The first four notes are paid in full with their own amounts, under receipt numbers 100
        // to 103.
        for (int i = 0; i < 4; ++i)
            tahsilatYaz(db, f, f.senetNolari[i], QDate(2025, 1, 20).addMonths(i), 125050 + i * 1000,
                        0, QString::number(100 + i));
        // The fifth note gets two payments, so the list shows a row that is paid in part.
        tahsilatYaz(db, f, f.senetNolari[4], QDate(2025, 5, 20), 50000, 0, QStringLiteral("104"));
        tahsilatYaz(db, f, f.senetNolari[4], QDate(2025, 6, 2), 30450, 1450, QStringLiteral("105"));
        fisiSec(db.dm(), f);

        TSenetForm liste;
        liste.show();
        db.dm().SenetTB->setRecNo(4);
        // The short wait lets the pending repaints run before the grab.
        QTest::qWait(50);
        kaydet(&liste, QStringLiteral("senet_listesi"));

        TTahsilForm t(&liste);
        t.show();
        // The date is typed before the first picture. The second picture differs only in the
        // ticked CheckBox1.
        t.DateEdit1()->setText(QStringLiteral("15.07.2025"));
        QTest::qWait(20);
        kaydet(&t, QStringLiteral("tahsilat"));
        t.CheckBox1()->setChecked(true);
        QTest::qWait(20);
        kaydet(&t, QStringLiteral("tahsilat_cezali"));
        // The child window is closed before the list that owns it.
        t.kapat();
        liste.kapat();
    }
};

QTEST_MAIN(TstNotlarGoruntu)
#include "tst_notlar_goruntu.moc"
