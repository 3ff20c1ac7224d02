/*
 * Writes history rows straight into GECMIS, each one chained to the one before it by its digest.
 * The constructor prepares both statements and reads the chain's last sequence and digest from
 * GECMIS_MUHUR. yaz then adds rows that continue from that point, and muhurle stores the new end
 * back. The stored end moves only when muhurle runs.
 */
#include "hamgecmis.h"

#include "gecmis.h"

#include <QDateTime>

QString eklenenler(const QList<std::pair<QString, QString>> &alanlar)
{
    QString d;
    for (const auto &[alan, deger] : alanlar)
        d += alan + QChar(0x1f) + QChar(0x1f) + deger + QChar(0x1e);
    return d;
}

QString degisenler(const QList<std::tuple<QString, QString, QString>> &alanlar)
{
    QString d;
    for (const auto &[alan, eski, yeni] : alanlar)
        d += alan + QChar(0x1f) + eski + QChar(0x1f) + yeni + QChar(0x1e);
    return d;
}

HamGecmis::HamGecmis(fb::Database &db) : m_ekle(db), m_son(db)
{
    m_son.prepare(QStringLiteral(
        "update GECMIS_MUHUR set SON_SIRA = :SIRA, SON_OZET = :OZET where MUHUR_NO = 1"));
    m_ekle.prepare(QStringLiteral(
        "insert into GECMIS (GECMIS_NO, ZAMAN, TABLO, ANAHTAR, ISLEM, KULLANICI, KOLTUK, "
        "CARI_NO, FIS_NO, DEGISIKLIK, ZINCIR_SIRA, ONCEKI_OZET, OZET) values (:NO, :ZAMAN, "
        ":TABLO, :ANAHTAR, :ISLEM, 'NERVIO', 'yerel', :CARI, :FIS, :DEG, :SIRA, :ONCEKI, "
        ":OZET)"));
    fb::Query q(db);
    q.prepare(QStringLiteral("select SON_SIRA, SON_OZET from GECMIS_MUHUR"));
    q.open();
    // With no seal row, the chain starts from sequence 0 and an empty previous digest.
    if (q.next()) {
        m_sira = q.value(0).toLongLong();
        m_onceki = q.value(1).toString();
    }
    q.close();
}
void HamGecmis::yaz(qint64 no, const QString &tablo, const QVariant &anahtar, const QVariant &cari,
                    const QVariant &fis, const QString &degisiklik, const QString &islem)
{
    GecmisSatiri s;
    s.no = no;
    s.zaman = QDateTime::currentDateTime();
    s.tablo = tablo;
    s.anahtar = anahtar;
    s.islem = islem;
    s.kullanici = QStringLiteral("NERVIO");
    s.koltuk = QStringLiteral("yerel");
    s.cariNo = cari;
    s.fisNo = fis;
    s.degisiklik = degisiklik;
    // The sequence is advanced and the previous digest is set before GecmisOzeti runs, so the
    // digest covers both. The next row then chains to this one through m_onceki.
    s.sira = ++m_sira;
    s.onceki = m_onceki;
    const QString ozet = GecmisOzeti(s);
    const QVariantList degerler{s.no,    s.zaman,    s.tablo, s.anahtar, islem, s.cariNo,
                                s.fisNo, degisiklik, s.sira,  s.onceki,  ozet};
    // Values are bound by position, in the order the insert names its parameters. The user and
    // seat are literals in the SQL, so they are not bound, but they are still set on s so the
    // digest covers them.
    for (int i = 0; i < degerler.size(); ++i)
        m_ekle.setParamAt(i, degerler[i]);
    m_ekle.execute();
    m_onceki = ozet;
}
void HamGecmis::muhurle()
{
    m_son.setParamAt(0, m_sira);
    m_son.setParamAt(1, m_onceki);
    m_son.execute();
}
