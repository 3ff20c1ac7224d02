#pragma once

// Vouchers, notes and collections written with plain SQL, so the windows
// under test start from rows they did not write themselves.

#include "dm.h"
#include "testsupport.h"

#include <QApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QTest>

#include <functional>

struct SenetSatiri
{
    QDate vade;
    qint64 tutarKurus = 0;
    double gecYuzdesi = 3;
    QString ozelAciklama{};
};

// A day of 2025 unless another year is given.
inline QDate g(int gun, int ay, int yil = 2025)
{
    return QDate(yil, ay, gun);
}

// A note of |kurus| due on |vade|.
inline SenetSatiri sn(const QDate &vade, qint64 kurus)
{
    SenetSatiri s;
    s.vade = vade;
    s.tutarKurus = kurus;
    return s;
}

struct YazilanFis
{
    int cariNo = 0;
    int fisNo = 0;
    QList<int> senetNolari; // in the order given
};

inline QString sqlTutar(qint64 kurus)
{
    return QString::number(double(kurus) / 100.0, 'f', 2);
}

inline QString sqlTarih(const QDate &d)
{
    return u'\'' + d.toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
}

inline int sonrakiNo(TestVeritabani &db, const char *generator)
{
    return db
        .deger(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE")
                   .arg(QString::fromLatin1(generator)))
        .toInt();
}

// A voucher whose total is the sum of its notes, all open, in |birim|.
inline YazilanFis fisYaz(TestVeritabani &db, int cariNo, const QList<SenetSatiri> &senetler,
                         const QString &birim = QStringLiteral("TL"))
{
    YazilanFis f;
    f.cariNo = cariNo;
    f.fisNo = sonrakiNo(db, "GEN_FISLER_ID");
    qint64 toplam = 0;
    for (const auto &s : senetler)
        toplam += s.tutarKurus;
    db.sql(QStringLiteral("INSERT INTO FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, "
                          "ODENEN, KALAN, ADET, AISLE, BIRIM) SELECT %1, CARI_NO, CARI_ADI, "
                          "'F%1', '2025-01-02', %2, 0, %2, %3, 'H', '%5' FROM CARI WHERE "
                          "CARI_NO = %4")
               .arg(f.fisNo)
               .arg(sqlTutar(toplam))
               .arg(senetler.size())
               .arg(cariNo)
               .arg(birim));
    int i = 0;
    for (const auto &s : senetler) {
        ++i;
        const int no = sonrakiNo(db, "GEN_SENET_ID");
        db.sql(QStringLiteral("INSERT INTO SENET (SENET_NO, S_NO, ACIKLAMA, CARI_NO, TUTAR, "
                              "KAYIT_TARIHI, VADE_TARIHI, TAKSIT, TAHSIL, KALAN, DURUM, CARI_ADI, "
                              "FIS_NO, GEC_YUZDESI, GECIKME, OZEL_ACIKLAMA, BIRIM) SELECT %1, "
                              "'%2', 'TAKSİT', CARI_NO, %3, '2025-01-02', %4, '(%2/%5)', 0, %3, 1, "
                              "CARI_ADI, %6, %7, 0, %8, '%10' FROM CARI WHERE CARI_NO = %9")
                   .arg(no)
                   .arg(i)
                   .arg(sqlTutar(s.tutarKurus), sqlTarih(s.vade))
                   .arg(senetler.size())
                   .arg(f.fisNo)
                   .arg(s.gecYuzdesi, 0, 'f', 2)
                   .arg(s.ozelAciklama.isEmpty() ? QStringLiteral("NULL")
                                                 : u'\'' + s.ozelAciklama + u'\'')
                   .arg(cariNo)
                   .arg(birim));
        f.senetNolari << no;
    }
    return f;
}

// A second currency beside the template database's TL.
inline void birimEkle(TestVeritabani &db, const QString &simge, const QString &ad)
{
    db.sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) VALUES "
                          "(GEN_ID(GEN_PARABIRIM_ID, 1), '%1', '%2')")
               .arg(ad, simge));
}

// A collection written straight into TAHSILAT; the database raises the note.
inline int tahsilatYaz(TestVeritabani &db, const YazilanFis &f, int senetNo, const QDate &tarih,
                       qint64 tutarKurus, qint64 gecikmeKurus = 0,
                       const QString &makbuz = QStringLiteral("1"))
{
    const int no = sonrakiNo(db, "GEN_TAHSILAT_ID");
    db.sql(
        QStringLiteral("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, TARIH, ACIKLAMA, "
                       "MAKBUZ_NO, FIS_NO, GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI) "
                       "VALUES (%1, %2, %3, %4, '', '%5', %6, 0, %7, '%8')")
            .arg(no)
            .arg(senetNo)
            .arg(sqlTutar(tutarKurus), sqlTarih(tarih), makbuz)
            .arg(f.fisNo)
            .arg(sqlTutar(gecikmeKurus), gecikmeKurus ? QStringLiteral("E") : QStringLiteral("H")));
    return no;
}

// Makes the voucher current the way the main window does: its customer in
// CariTB, the voucher in FisTB.
inline void fisiSec(TDm &dm, const YazilanFis &f)
{
    dm.CariTB->close();
    dm.CariTB->open();
    dm.CariTB->locate(QStringLiteral("CARI_NO"), f.cariNo);
    if (!dm.FisTB->isOpen())
        dm.FisTB->open();
    dm.FisTB->locate(QStringLiteral("FIS_NO"), f.fisNo);
}

inline qint64 kurusOku(TestVeritabani &db, const QString &select)
{
    return qRound64(db.deger(select).toDouble() * 100.0);
}

// Types text key by key, Turkish letters included (QTest::keyClicks takes
// ASCII only).
inline void yaz(QWidget *w, const QString &metin)
{
    for (const QChar c : metin) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, char(c.unicode()));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A note in state 2, which no window writes and the database never sets by
// itself: written with the database's own rule switched off for the moment.
inline void durumIki(TestVeritabani &db, int senetNo)
{
    // The owner's work: no seat may switch the database's logic off.
    db.sahipSql(QStringLiteral("ALTER TRIGGER SENET_BIU_KALAN INACTIVE"));
    db.sahipSql(QStringLiteral("UPDATE SENET SET DURUM = 2 WHERE SENET_NO = %1").arg(senetNo));
    db.sahipSql(QStringLiteral("ALTER TRIGGER SENET_BIU_KALAN ACTIVE"));
}
