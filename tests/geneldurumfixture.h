#pragma once

// The notes and collections behind the summary's tests, in two currencies,
// around the day 11.06.2025 (a Wednesday): overdue notes at the edges of the
// age groups, notes due on the day, at the end of its week and after it, a
// note paid after the day, a down payment, a note recorded after the day.

#include "notlarfixture.h"

struct GenelDurumVerisi
{
    static QDate gun() { return QDate(2025, 6, 11); }
    // A day in the past the figures are asked for again: 15.05.2025.
    static QDate gecmis() { return QDate(2025, 5, 15); }

    int ali = 0, ayse = 0, veli = 0;
    YazilanFis a, b, c, ay, v, p;

    void yaz(TestVeritabani &db)
    {
        const QDate d = gun();
        db.sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) VALUES "
                              "(GEN_ID(GEN_PARABIRIM_ID, 1), 'Dolar', 'USD')"));
        ali = testMusterisiEkle(db.dm(), QStringLiteral("ALİ"));
        ayse = testMusterisiEkle(db.dm(), QStringLiteral("AYŞE"));
        veli = testMusterisiEkle(db.dm(), QStringLiteral("VELİ"));
        db.sql(QStringLiteral("UPDATE CARI SET TEL1 = '0212 111', CEP_TEL = '0532 222' "
                              "WHERE CARI_NO = %1")
                   .arg(ali));
        // Ali, TL: 1, 30, 31, 60, 61, 90 and 91 days late; due on the day, on
        // its Sunday, on the Monday after, in the next month.
        a = fisYaz(db, ali,
                   {sn(d.addDays(-1), 10000), sn(d.addDays(-30), 20000), sn(d.addDays(-31), 30000),
                    sn(d.addDays(-60), 40000), sn(d.addDays(-61), 50000), sn(d.addDays(-90), 60000),
                    sn(d.addDays(-91), 70000), sn(d, 80000), sn(QDate(2025, 6, 15), 90000),
                    sn(QDate(2025, 6, 16), 100000), sn(QDate(2025, 7, 1), 110000)});
        // Ali, TL: paid in May; paid on the day with a penalty of 20.00.
        b = fisYaz(db, ali, {sn(QDate(2025, 5, 5), 100000), sn(QDate(2025, 6, 5), 50000)});
        tahsilatYaz(db, b, b.senetNolari[0], QDate(2025, 5, 20), 100000);
        tahsilatYaz(db, b, b.senetNolari[1], d, 52000, 2000);
        // Ali, TL: recorded the day after.
        c = fisYaz(db, ali, {sn(QDate(2025, 6, 20), 12300)});
        db.sql(QStringLiteral("UPDATE SENET SET KAYIT_TARIHI = '2025-06-12' WHERE FIS_NO = %1")
                   .arg(c.fisNo));
        // Ayşe, TL: the largest overdue amount, 5 days late.
        ay = fisYaz(db, ayse, {sn(d.addDays(-5), 500000)});
        // Veli, USD: 41 days late, part paid in May; 10 days late, paid after the day.
        v = fisYaz(db, veli, {sn(QDate(2025, 5, 1), 5000), sn(QDate(2025, 6, 1), 6000)});
        tahsilatYaz(db, v, v.senetNolari[0], QDate(2025, 5, 20), 2000);
        tahsilatYaz(db, v, v.senetNolari[1], QDate(2025, 6, 20), 6000);
        // Veli, USD: a down payment of 25.00 on 05.06.
        p = fisYaz(db, veli, {sn(QDate(2025, 6, 5), 2500)});
        db.sql(QStringLiteral("UPDATE SENET SET TAKSIT = 'Peşinat', TAHSIL = TUTAR WHERE "
                              "FIS_NO = %1")
                   .arg(p.fisNo));
        db.sql(QStringLiteral("UPDATE SENET SET BIRIM = 'USD' WHERE FIS_NO IN (%1, %2)")
                   .arg(v.fisNo)
                   .arg(p.fisNo));
    }
};
