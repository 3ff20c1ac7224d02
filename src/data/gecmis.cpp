#include "gecmis.h"

#include <QCryptographicHash>

#include <algorithm>
#include <vector>

namespace {

const QChar kAlanAyraci(0x1f);  // ASCII unit separator
const QChar kKayitAyraci(0x1e); // ASCII record separator

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Rows sealed by one call of GECMIS_MUHURLE, and what each takes of its
// text: the row's key (8 bytes) and its hash (64).
constexpr int kMuhurParcasi = 300;
constexpr int kMuhurSatiri = 8 + 64;

const QString kSatirAlanlari = QStringLiteral(
    "GECMIS_NO, ZAMAN, TABLO, ANAHTAR, ISLEM, KULLANICI, KOLTUK, CARI_NO, FIS_NO, DEGISIKLIK");

// The row's content from the columns of kSatirAlanlari, from column |ilk| on.
GecmisSatiri satirOku(const fb::Query &q, int ilk = 0)
{
    GecmisSatiri s;
    s.no = q.value(ilk).toLongLong();
    s.zaman = q.value(ilk + 1).toDateTime();
    s.tablo = metin(q.value(ilk + 2));
    s.anahtar = q.value(ilk + 3);
    s.islem = metin(q.value(ilk + 4));
    s.kullanici = metin(q.value(ilk + 5));
    s.koltuk = metin(q.value(ilk + 6));
    s.cariNo = q.value(ilk + 7);
    s.fisNo = q.value(ilk + 8);
    s.degisiklik = metin(q.value(ilk + 9));
    return s;
}

} // namespace

QList<GecmisAlani> GecmisAlanlari(const QString &degisiklik)
{
    QList<GecmisAlani> alanlar;
    for (const QString &kayit : degisiklik.split(kKayitAyraci, Qt::SkipEmptyParts)) {
        const QStringList p = kayit.split(kAlanAyraci);
        if (p.size() != 3)
            continue;
        alanlar.append({p[0], p[1], p[2]});
    }
    return alanlar;
}

QString GecmisOzeti(const GecmisSatiri &s)
{
    // The fields' text in UTF-8, a unit separator between them; built
    // straight into the hash (sealing works this out for every new row).
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto alan = [&h](const QString &metin, bool son = false) {
        h.addData(metin.toUtf8());
        if (!son)
            h.addData(QByteArrayView("\x1f", 1));
    };
    alan(QString::number(s.no));
    alan(s.zaman.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    alan(s.tablo);
    alan(metin(s.anahtar));
    alan(s.islem);
    alan(s.kullanici);
    alan(s.koltuk);
    alan(metin(s.cariNo));
    alan(metin(s.fisNo));
    alan(s.degisiklik);
    alan(QString::number(s.sira));
    alan(s.onceki, true);
    return QString::fromLatin1(h.result().toHex());
}

GecmisMuhuru::GecmisMuhuru(fb::Database &db) : m_db(db) {}
GecmisMuhuru::~GecmisMuhuru() = default;

fb::Query &GecmisMuhuru::sorgu(std::unique_ptr<fb::Query> &q, const QString &sql)
{
    if (!q) {
        auto yeni = std::make_unique<fb::Query>(m_db);
        yeni->prepare(sql);
        q = std::move(yeni);
    }
    return *q;
}

int GecmisMuhuru::muhurle()
{
    // The chain's end and the rows not in it, in one read. The rows come
    // unsorted: sorting them here keeps their long texts out of the engine's
    // sort, which would carry each at its full declared length.
    fb::Query &oku = sorgu(
        m_oku, QStringLiteral("select M.SON_SIRA, M.SON_OZET, G.RDB$DB_KEY, %1 from GECMIS_MUHUR M "
                              "left join GECMIS G on G.ZINCIR_SIRA is null where M.MUHUR_NO = 1")
                   .arg(QStringLiteral("G.") +
                        kSatirAlanlari.split(QStringLiteral(", ")).join(QStringLiteral(", G."))));
    qint64 sira = 0;
    QString onceki;
    struct Yeni
    {
        QByteArray anahtar;
        GecmisSatiri satir;
    };
    std::vector<Yeni> yeni;
    oku.open();
    while (oku.next()) {
        sira = oku.value(0).toLongLong();
        onceki = metin(oku.value(1));
        if (oku.value(2).isNull())
            break;
        yeni.push_back({oku.value(2).toByteArray(), satirOku(oku, 3)});
    }
    oku.close();
    if (yeni.empty())
        return 0;
    std::sort(yeni.begin(), yeni.end(),
              [](const Yeni &a, const Yeni &b) { return a.satir.no < b.satir.no; });
    // The seals are written by the database's GECMIS_MUHURLE a batch of rows
    // at a time, not one statement a row; it refuses (-1) when the chain's
    // end moved since the read above.
    fb::Query &yaz =
        sorgu(m_yaz, QStringLiteral("select ADET from GECMIS_MUHURLE(:SIRA, :ONCEKI, :VERI)"));
    for (size_t bas = 0; bas < yeni.size(); bas += kMuhurParcasi) {
        const size_t bit = qMin(yeni.size(), bas + kMuhurParcasi);
        QByteArray veri;
        veri.reserve(qsizetype(bit - bas) * kMuhurSatiri);
        yaz.setParam(QStringLiteral("SIRA"), sira);
        yaz.setParam(QStringLiteral("ONCEKI"), onceki);
        for (size_t i = bas; i < bit; ++i) {
            GecmisSatiri &r = yeni[i].satir;
            r.sira = ++sira;
            r.onceki = onceki;
            onceki = GecmisOzeti(r);
            veri += yeni[i].anahtar;
            veri += onceki.toLatin1();
        }
        yaz.setParam(QStringLiteral("VERI"), veri);
        yaz.open();
        const qint64 yazilan = yaz.next() ? yaz.value(0).toLongLong() : 0;
        yaz.close();
        if (yazilan < 0)
            return -1;
        if (yazilan != qint64(bit - bas))
            throw fb::Error(QStringLiteral("Kayıt geçmişinin %1 numaralı satırı mühürlenemedi.")
                                .arg(yeni[bas + size_t(yazilan)].satir.no));
    }
    return int(yeni.size());
}

int GecmisMuhuru::islemIcindeMuhurle() noexcept
{
    // Each batch is one statement, undone whole when it fails, and leaves the
    // chain whole when it succeeds: a failure touches nothing of the caller's.
    try {
        return muhurle();
    } catch (...) {
        return -1;
    }
}

int GecmisiMuhurle(fb::Database &db)
{
    try {
        GecmisMuhuru m(db);
        const int n = m.muhurle();
        db.commitRetaining();
        return n;
    } catch (const fb::Error &e) {
        try {
            db.rollbackRetaining();
        } catch (const fb::Error &) {
        }
        if (e.isLockConflict())
            return -1;
        throw;
    }
}

int GecmisiIslemIcindeMuhurle(fb::Database &db) noexcept
{
    GecmisMuhuru m(db);
    return m.islemIcindeMuhurle();
}

ZincirDenetimi ZinciriDenetle(fb::Database &db)
{
    ZincirDenetimi d;
    {
        fb::Query q(db);
        q.prepare(QStringLiteral("select count(*) from GECMIS where ZINCIR_SIRA is null"));
        q.open();
        if (q.next())
            d.muhursuz = q.value(0).toLongLong();
        q.close();
    }
    qint64 beklenen = 1;
    QString onceki;
    const auto boz = [&d](qint64 no, const QString &aciklama) {
        d.saglam = false;
        d.bozukGecmisNo = no;
        d.aciklama = aciklama;
    };
    {
        fb::Query q(db);
        q.prepare(QStringLiteral("select %1, ZINCIR_SIRA, ONCEKI_OZET, OZET from GECMIS "
                                 "where ZINCIR_SIRA is not null order by ZINCIR_SIRA")
                      .arg(kSatirAlanlari));
        q.open();
        while (q.next()) {
            GecmisSatiri s = satirOku(q);
            s.sira = q.value(10).toLongLong();
            s.onceki = metin(q.value(11));
            const QString ozet = metin(q.value(12));
            if (s.sira != beklenen) {
                boz(s.no, QStringLiteral("Zincir %1 numaralı kayıtta kopuk: ondan önceki %2 "
                                         "kayıt silinmiş.")
                              .arg(s.no)
                              .arg(s.sira - beklenen));
                break;
            }
            if (s.onceki != onceki) {
                boz(s.no, QStringLiteral("Zincir %1 numaralı kayıtta kopuk: ondan önceki kayıt "
                                         "değiştirilmiş ya da silinmiş.")
                              .arg(s.no));
                break;
            }
            if (GecmisOzeti(s) != ozet) {
                boz(s.no,
                    QStringLiteral("%1 numaralı kayıt yazıldıktan sonra değiştirilmiş.").arg(s.no));
                break;
            }
            onceki = ozet;
            ++beklenen;
            ++d.muhurlu;
        }
        q.close();
    }
    if (!d.saglam)
        return d;
    // The end the chain had when it was last sealed: a cut tail shows here.
    fb::Query q(db);
    q.prepare(QStringLiteral("select SON_SIRA, SON_OZET from GECMIS_MUHUR where MUHUR_NO = 1"));
    q.open();
    if (!q.next()) {
        boz(0, QStringLiteral("Zincirin son halkasının kaydı silinmiş."));
    } else if (q.value(0).toLongLong() != d.muhurlu || metin(q.value(1)) != onceki) {
        boz(0, QStringLiteral("Zincirin sonu kesilmiş: son %1 kayıt silinmiş ya da "
                              "değiştirilmiş.")
                   .arg(q.value(0).toLongLong() - d.muhurlu));
    }
    q.close();
    if (d.saglam)
        d.aciklama = QStringLiteral("Kayıt geçmişi sağlam: %1 kayıt zincirde, hiçbiri "
                                    "değiştirilmemiş ya da silinmemiş.")
                         .arg(d.muhurlu);
    return d;
}
