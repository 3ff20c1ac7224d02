#pragma once

// The accounts the statement and the overdue follow-up tests share, on the
// list windows' fixture: a customer with vouchers in two currencies, a down
// payment, a partial and a late collection with its penalty and a deleted
// collection; a customer long overdue and one who paid.

#include "listefixture.h"
#include "reportexport.h"

#include <QTemporaryDir>
#include <QWidget>

class HesaplarFixture : public ListeFixture
{
protected:
    int ayse = 0;
    YazilanFis tl, usd, veliFis;

    void musteriSec(int cariNo)
    {
        dm().CariTB->close();
        dm().CariTB->open();
        QVERIFY(dm().CariTB->locate(QStringLiteral("CARI_NO"), cariNo));
    }

    static void resim(QWidget *w, const QString &ad)
    {
        if (const QString k = qEnvironmentVariable("KELVASA_LISTE_PNG"); !k.isEmpty())
            w->grab().save(k + u'/' + ad + QStringLiteral(".png"));
    }

    static void pdfSakla(const Rapor::PreparedReport &h, const QString &ad)
    {
        if (const QString k = qEnvironmentVariable("KELVASA_LISTE_PNG"); !k.isEmpty())
            Rapor::exportPdf(h, k + u'/' + ad + QStringLiteral(".pdf"));
    }

    // A report's text as its PDF holds it.
    static QString pdfMetni(const Rapor::PreparedReport &h)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        if (!Rapor::exportPdf(h, pdf))
            return QString();
        return RaporTest::simplified(RaporTest::pdfText(pdf));
    }

    // For init(), after ortamiKur(): the shop, the currencies and the accounts.
    void hesaplariKur()
    {
        db->sql(QStringLiteral("UPDATE FIRMA SET FIRMA_UNVANI = 'ÇAĞDAŞ MOBİLYA', ADRES = "
                               "'Atatürk Cad. No:12 Şişli / İSTANBUL', TEL_1 = '0212 555 11 22'"));
        db->sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) VALUES "
                               "(GEN_ID(GEN_PARABIRIM_ID, 1), 'TÜRK LİRASI', 'TL')"));
        db->sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) VALUES "
                               "(GEN_ID(GEN_PARABIRIM_ID, 1), 'DOLAR', 'USD')"));
        ali = testMusterisiEkle(dm(), QStringLiteral("ALİ ÇELİK"));
        veli = testMusterisiEkle(dm(), QStringLiteral("VELİ ŞAHİN"));
        ayse = testMusterisiEkle(dm(), QStringLiteral("AYŞE YILMAZ"));
        db->sql(QStringLiteral("UPDATE CARI SET TEL1 = '0212 111 22 33', CEP_TEL = '0532 111 22 "
                               "33', EV_ADRES = 'Moda Cad. No:5 Kadıköy' WHERE CARI_NO = %1")
                    .arg(ali));

        // Ali, in lira: a sale of 1,000.00 on 02.01.2025 with a down payment of 100.00
        // and three instalments of 300.00.
        tl = fisYaz(
            *db, ali,
            {sn(g(2, 1), 10000), sn(g(1, 2), 30000), sn(g(1, 3), 30000), sn(g(1, 4), 30000)});
        db->sql(QStringLiteral("UPDATE FISLER SET ACIKLAMA = 'BUZDOLABI' WHERE FIS_NO = %1")
                    .arg(tl.fisNo));
        db->sql(QStringLiteral("UPDATE SENET SET TAKSIT = 'Peşinat', TAHSIL = TUTAR WHERE "
                               "SENET_NO = %1")
                    .arg(tl.senetNolari[0]));
        // The first instalment: half on its day, the rest two days late with a penalty.
        tahsilatYaz(*db, tl, tl.senetNolari[1], g(1, 2), 15000, 0, QStringLiteral("M1"));
        tahsilatYaz(*db, tl, tl.senetNolari[1], g(3, 3), 15450, 450, QStringLiteral("M2"));
        // A collection of the second instalment, deleted again.
        const int silinen =
            tahsilatYaz(*db, tl, tl.senetNolari[2], g(1, 3), 30000, 0, QStringLiteral("M3"));
        db->sql(QStringLiteral("DELETE FROM TAHSILAT WHERE TAHSILAT_NO = %1").arg(silinen));

        // Ali, in dollars: a sale of 1,000.00 on 10.02.2025, two instalments; 200.00 paid.
        usd = fisYaz(*db, ali, {sn(g(10, 3), 50000), sn(g(10, 4), 50000)});
        db->sql(QStringLiteral("UPDATE FISLER SET BIRIM = 'USD', TARIH = '2025-02-10', ACIKLAMA "
                               "= 'TELEVİZYON' WHERE FIS_NO = %1")
                    .arg(usd.fisNo));
        db->sql(QStringLiteral("UPDATE SENET SET BIRIM = 'USD' WHERE FIS_NO = %1").arg(usd.fisNo));
        tahsilatYaz(*db, usd, usd.senetNolari[0], g(20, 3), 20000, 0, QStringLiteral("M4"));

        // Veli: 500.00 long overdue, 2,000.00 not due yet. Ayşe: a paid note and one not due.
        veliFis = fisYaz(*db, veli, {sn(g(15, 1), 50000), sn(g(1, 5), 200000)});
        const YazilanFis a = fisYaz(*db, ayse, {sn(g(15, 1), 40000), sn(g(1, 5), 40000)});
        tahsilatYaz(*db, a, a.senetNolari[0], g(15, 1), 40000, 0, QStringLiteral("M5"));
    }
};
