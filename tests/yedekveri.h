#pragma once

// Rows for the backup and restore tests, and a fingerprint of the whole
// database that a backup and a restore must keep: counts, totals, key
// generators and the customers' names.
#include "fb.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QStringList>

// |musteri| customers, each with one voucher of three notes of 100.00 and a
// collection of 40.50 on the first note; the database keeps the totals.
inline void yedekVerisiYaz(fb::Database &db, int musteri, int ilk = 1)
{
    db.executeImmediate(QStringLiteral(R"(
EXECUTE BLOCK AS
DECLARE i INTEGER = %1;
DECLARE j INTEGER;
BEGIN
  WHILE (i < %1 + %2) DO
  BEGIN
    INSERT INTO CARI (CARI_NO, CARI_ADI, TEL1, BORC, ALACAK, BAKIYE, DURUM, KARA)
    VALUES (:i, 'MÜŞTERİ ' || :i || ' ŞİŞLİ ÇARŞI ığüşöç', '0212 555 00 00', 0, 0, 0, 2, 'H');
    INSERT INTO FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, ADET, AISLE, BIRIM)
    VALUES (:i, :i, 'MÜŞTERİ ' || :i, 'F' || :i, DATE '2024-03-07', 300, 0, 300, 3, 'H', 'TL');
    j = 1;
    WHILE (j <= 3) DO
    BEGIN
      INSERT INTO SENET (SENET_NO, S_NO, CARI_NO, TUTAR, KAYIT_TARIHI, VADE_TARIHI, TAKSIT, TAHSIL,
                         KALAN, DURUM, FIS_NO, GEC_YUZDESI, BIRIM)
      VALUES ((:i - 1) * 3 + :j, :j, :i, 100, DATE '2024-03-07', DATEADD(:j MONTH TO DATE '2024-03-07'),
              '(' || :j || '/3)', 0, 100, 1, :i, 10, 'TL');
      j = j + 1;
    END
    INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, TARIH, MAKBUZ_NO, FIS_NO, GECIKME)
    VALUES (:i, (:i - 1) * 3 + 1, 40.50, DATE '2024-03-10', 'M' || :i, :i, 0);
    i = i + 1;
  END
END)")
                            .arg(ilk)
                            .arg(musteri));
    // The key generator after the last customer, moved as a seat may move it.
    db.executeImmediate(QStringLiteral("EXECUTE BLOCK AS DECLARE v BIGINT; BEGIN v = "
                                       "GEN_ID(GEN_CARI_ID, %1 - GEN_ID(GEN_CARI_ID, 0)); END")
                            .arg(ilk + musteri - 1));
    db.commitRetaining();
}

inline QStringList yedekParmakIzi(fb::Database &db)
{
    const QStringList sorgular = {
        "SELECT COUNT(*), SUM(BORC), SUM(ALACAK), SUM(BAKIYE), SUM(DURUM) FROM CARI",
        "SELECT COUNT(*), SUM(TUTAR), SUM(ODENEN), SUM(KALAN) FROM FISLER",
        "SELECT COUNT(*), SUM(TUTAR), SUM(TAHSIL), SUM(KALAN), SUM(DURUM) FROM SENET",
        "SELECT COUNT(*), SUM(TUTAR) FROM TAHSILAT",
        "SELECT LIST(MAKBUZ_NO) FROM (SELECT MAKBUZ_NO FROM TAHSILAT ORDER BY TAHSILAT_NO)",
        "SELECT LIST(USER_NAME) FROM (SELECT USER_NAME FROM USERS ORDER BY USER_ID)",
        "SELECT OTO_YEDEK, YEDEK_NE_ZAMAN, YEDEK_YOLU FROM AYAR",
        "SELECT COUNT(*) FROM PARABIRIM",
        "SELECT GEN_ID(GEN_CARI_ID, 0) FROM RDB$DATABASE",
        "SELECT LIST(CARI_ADI, '|') FROM (SELECT CARI_ADI FROM CARI ORDER BY CARI_NO)",
    };
    QStringList iz;
    for (const QString &s : sorgular) {
        fb::Query q(db);
        q.prepare(s);
        q.open();
        QStringList satir;
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                satir << q.value(i).toString();
        q.close();
        iz << satir.join(QStringLiteral("; "));
    }
    return iz;
}

// The test database handed to the server on KELVASA_TEST_SERVER: the data
// module lets go of it, and a copy the server's user may read and write is
// made (SunucuKopyasi: where the server's swap step looks after it, unless
// |takasli| is false); from here on only the server opens it.
// Returns the connection string "address:path"; empty without a server.
inline QString sunucuKopyasi(TestVeritabani &db, bool takasli = true)
{
    const QString host = qEnvironmentVariable("KELVASA_TEST_SERVER");
    if (host.isEmpty())
        return QString();
    db.dm().baglantiyiKapat();
    const QString dosya = db.klasor().sunucuKopyasi(takasli);
    return dosya.isEmpty() ? QString() : host + u':' + dosya;
}
