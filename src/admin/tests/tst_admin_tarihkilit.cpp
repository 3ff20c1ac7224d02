// The date lock test on the session, and the forward-only rule of a new
// lock date.
#include "onaytarihi.h"
#include "oturum.h"

#include <QTest>

class TstTarihKilit : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the user's approval-system flag, the stored lock date as text, a date to test
    // and whether that date must count as locked.
    void kilit_data()
    {
        QTest::addColumn<QString>("onaySistemi");
        QTest::addColumn<QString>("onayTarihi");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<bool>("kilitli");

        // Every row is measured against 10 March 2026. That day and any day before it are locked.
        // 11 March is open.
        const QDate gun(2026, 3, 10);
        QTest::newRow("kilit gunu kilitli") << "E"
                                            << "10.03.2026" << gun << true;
        QTest::newRow("ertesi gun acik") << "E"
                                         << "10.03.2026" << gun.addDays(1) << false;
        QTest::newRow("onceki gun kilitli") << "E"
                                            << "10.03.2026" << gun.addDays(-1) << true;
        QTest::newRow("yillar once kilitli") << "E"
                                             << "10.03.2026" << QDate(1999, 1, 1) << true;
        // A single-digit day or month is read as the same day as the padded form. So is text with
        // a trailing time of day, both for the lock day and for the day after it.
        QTest::newRow("kisa yazim") << "E"
                                    << "10.3.2026" << gun << true;
        QTest::newRow("saatli yazim") << "E"
                                      << "10.3.2026 17:45" << gun << true;
        QTest::newRow("saatli yazim ertesi gun") << "E"
                                                 << "10.3.2026 17:45" << gun.addDays(1) << false;
        // Only an exact upper-case "E" turns the lock on. "H", empty, null and lower-case "e" all
        // leave even a date 30 days earlier open.
        QTest::newRow("onay sistemi H") << "H"
                                        << "10.03.2026" << gun.addDays(-30) << false;
        QTest::newRow("onay sistemi bos") << ""
                                          << "10.03.2026" << gun << false;
        QTest::newRow("onay sistemi null") << QString() << "10.03.2026" << gun << false;
        QTest::newRow("kucuk e sayilmaz") << "e"
                                          << "10.03.2026" << gun << false;
        // With the flag on, a missing, empty or impossible lock date such as 31.02.2026 locks
        // nothing, not even 1 January 1900.
        QTest::newRow("kilit tarihi yok") << "E" << QString() << gun << false;
        QTest::newRow("kilit tarihi bos") << "E"
                                          << "" << QDate(1900, 1, 1) << false;
        QTest::newRow("kilit tarihi gecersiz") << "E"
                                               << "31.02.2026" << gun << false;
    }
    void kilit()
    {
        QFETCH(QString, onaySistemi);
        QFETCH(QString, onayTarihi);
        QFETCH(QDate, tarih);
        QFETCH(bool, kilitli);

        // The free function and the session's method must agree on every row. The session takes
        // the flag from its active user and the date text from its own OnayTarihi.
        QCOMPARE(IsDateLocked(tarih, onaySistemi, onayTarihi), kilitli);
        TOturum oturum;
        oturum.AktifKullanici.OnaySistemi = onaySistemi;
        oturum.OnayTarihi = onayTarihi;
        QCOMPARE(oturum.IsDateLocked(tarih), kilitli);
    }

    // A new lock date may equal the stored one or move past it, never back.
    void ileriGider_data()
    {
        QTest::addColumn<QDate>("yeni");
        QTest::addColumn<QDate>("kayitli");
        QTest::addColumn<bool>("kabul");

        const QDate gun(2026, 3, 10);
        // An invalid stored date means none is stored, so any valid new date is accepted, even
        // year 1. An invalid new date is refused even when a stored one exists.
        QTest::newRow("kayitli yok") << gun << QDate() << true;
        QTest::newRow("kayitli yok, cok eski tarih") << QDate(1, 1, 1) << QDate() << true;
        QTest::newRow("ayni gun") << gun << gun << true;
        QTest::newRow("ertesi gun") << gun.addDays(1) << gun << true;
        QTest::newRow("onceki gun") << gun.addDays(-1) << gun << false;
        QTest::newRow("yeni tarih gecersiz") << QDate() << gun << false;
    }
    void ileriGider()
    {
        QFETCH(QDate, yeni);
        QFETCH(QDate, kayitli);
        QFETCH(bool, kabul);
        QCOMPARE(OnayTarihiKabulEdilir(yeni, kayitli), kabul);
    }
};

QTEST_GUILESS_MAIN(TstTarihKilit)
#include "tst_admin_tarihkilit.moc"
