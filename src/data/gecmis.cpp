/*
 * Keeps the audit history (GECMIS rows) tamper-evident as a hash chain: each sealed row gets a
 * position ZINCIR_SIRA and a SHA-256 over its fields, that position and the previous row's hash.
 * GecmisMuhuru reads the chain's end and the unsealed rows in one query (oku, ekle), sorts them by
 * GECMIS_NO, and computes the hashes here. It then hands them in batches to the database procedure
 * GECMIS_MUHURLE, which checks that the end it builds on is still current. ZinciriDenetle reads
 * the chain back in order, recomputes each hash and compares it, and anchors kept outside the
 * database, to report breaks, cut tails and rows taken out. Smaller helpers format and append
 * anchors, write findings, and mark a transaction as a manual change through a context variable.
 */
#include "gecmis.h"

#include "semadenetimi.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Separators of the change text parsed by GecmisAlanlari: fields within a record split on the
// first, records on the second.
const QChar kAlanAyraci(0x1f);  // ASCII unit separator
const QChar kKayitAyraci(0x1e); // ASCII record separator

// A null column becomes a null QString; GecmisOzeti also passes the nullable key, account and
// voucher values through this.
QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Rows sealed by one call of GECMIS_MUHURLE, and what each takes of its
// text: the row's key (8 bytes) and its hash (64).
constexpr int kMuhurParcasi = 300;
// With 300 rows a batch, VERI carries at most 300 × 72 = 21600 bytes, the declared length of VERI
// in the separate-transaction block of yaz.
constexpr int kMuhurSatiri = 8 + 64;

// satirOku reads these ten columns in this order, so every query feeding it must select them in
// this order; oku prefixes each with G. after its seven leading columns.
const QString kSatirAlanlari = QStringLiteral(
    "GECMIS_NO, ZAMAN, TABLO, ANAHTAR, ISLEM, KULLANICI, KOLTUK, CARI_NO, FIS_NO, DEGISIKLIK");

// The row's content from the columns of kSatirAlanlari, from column |ilk| on.
GecmisSatiri satirOku(const fb::Query &q, int ilk = 0)
{
    // ilk shifts every read so the same order works when the row's columns follow others, as in
    // ekle with ilk + 7.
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

// Whether an unsealed row was in the chain before and was taken out of it
// again (ZINCIR_SIRA emptied, the chain's end moved back): sealing it anew
// would seal whatever was done to it meanwhile. Such a row no longer holds
// the stand-in (the first row of a new history holds none until the first
// seal), or it was written more than a day before the row at the chain's end
// and yet not sealed with it (a commit waits seconds, never a day).
bool oncedenZincirde(const GecmisSatiri &s, const QVariant &ozet, const QVariant &onceki,
                     qint64 zincirSonu, qint64 sonNo, const QDateTime &sonZaman)
{
    // taslak: both hash columns still hold kGecmisTaslakOzeti; ilkSatir: both are null, the
    // operation is 'B' and the chain has no end yet.
    const bool taslak = !ozet.isNull() && !onceki.isNull() &&
                        ozet.toString() == kGecmisTaslakOzeti &&
                        onceki.toString() == kGecmisTaslakOzeti;
    const bool ilkSatir =
        ozet.isNull() && onceki.isNull() && s.islem.trimmed() == u'B' && zincirSonu == 0;
    // Any other hash content means the row was sealed once and later lost its position.
    if (!taslak && !ilkSatir)
        return true;
    // A row that looks unsealed still counts as taken out when it precedes the end row and is over
    // a day older: end row at 12:00 on day 10, a lower-numbered row at 11:59 on day 9 gives true.
    // With no end row (sonNo 0) or no valid time it never does.
    return sonNo > 0 && s.no < sonNo && sonZaman.isValid() && s.zaman < sonZaman.addDays(-1);
}

} // namespace

const QString kGecmisTaslakOzeti =
    QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

// A record with exactly two field separators gives one GecmisAlani from its three parts; records
// with more or fewer parts are dropped, and empty records are skipped.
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
    // Each field's UTF-8 bytes are followed by 0x1f except the last, so the fields "ab","c" and
    // "a","bc" give different hashes.
    const auto alan = [&h](const QString &metin, bool son = false) {
        h.addData(metin.toUtf8());
        if (!son)
            h.addData(QByteArrayView("\x1f", 1));
    };
    // The field order, the millisecond time format and the inclusion of sira and onceki must stay
    // the same for sealing (yaz) and checking (ZinciriDenetle); changing any of them makes every
    // stored hash fail the check.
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
    // 64 lowercase hex characters, which yaz packs as Latin-1 bytes into VERI.
    return QString::fromLatin1(h.result().toHex());
}

GecmisMuhuru::GecmisMuhuru(fb::Database &db) : m_db(db) {}
GecmisMuhuru::~GecmisMuhuru() = default;

// Prepares the statement on first use and keeps it in the given member, so later calls on the same
// object reuse it; after the first call the sql argument is ignored.
fb::Query &GecmisMuhuru::sorgu(std::unique_ptr<fb::Query> &q, const QString &sql)
{
    if (!q) {
        auto yeni = std::make_unique<fb::Query>(m_db);
        yeni->prepare(sql);
        q = std::move(yeni);
    }
    return *q;
}

// PSQL declarations for the read in GecmisOkumaParcasi, one per selected column and in the same
// order, so the rows it suspends can be passed through ekle.
QString GecmisOkumaCiktilari()
{
    return QStringLiteral(
        "G_SIRA TYPE OF COLUMN GECMIS_MUHUR.SON_SIRA, G_OZET TYPE OF COLUMN GECMIS_MUHUR.SON_OZET, "
        "G_SON_NO TYPE OF COLUMN GECMIS.GECMIS_NO, G_SON_ZAMAN TYPE OF COLUMN GECMIS.ZAMAN, "
        "G_DBKEY CHAR(8) CHARACTER SET OCTETS, G_SATIR_OZET TYPE OF COLUMN GECMIS.OZET, "
        "G_SATIR_ONCEKI TYPE OF COLUMN GECMIS.ONCEKI_OZET, G_GECMIS_NO TYPE OF COLUMN "
        "GECMIS.GECMIS_NO, "
        "G_ZAMAN TYPE OF COLUMN GECMIS.ZAMAN, G_TABLO TYPE OF COLUMN GECMIS.TABLO, "
        "G_ANAHTAR TYPE OF COLUMN GECMIS.ANAHTAR, G_ISLEM TYPE OF COLUMN GECMIS.ISLEM, "
        "G_KULLANICI TYPE OF COLUMN GECMIS.KULLANICI, G_KOLTUK TYPE OF COLUMN GECMIS.KOLTUK, "
        "G_CARI_NO TYPE OF COLUMN GECMIS.CARI_NO, G_FIS_NO TYPE OF COLUMN GECMIS.FIS_NO, "
        "G_DEGISIKLIK TYPE OF COLUMN GECMIS.DEGISIKLIK");
}

// The query of oku as a FOR SELECT into the variables of GecmisOkumaCiktilari; its column order
// must stay the one ekle reads.
QString GecmisOkumaParcasi()
{
    return QStringLiteral(
        "FOR SELECT M.SON_SIRA, M.SON_OZET, E.GECMIS_NO, E.ZAMAN, G.RDB$DB_KEY, G.OZET, "
        "G.ONCEKI_OZET, G.GECMIS_NO, G.ZAMAN, G.TABLO, G.ANAHTAR, G.ISLEM, G.KULLANICI, "
        "G.KOLTUK, G.CARI_NO, G.FIS_NO, G.DEGISIKLIK FROM GECMIS_MUHUR M LEFT JOIN GECMIS E ON "
        "E.ZINCIR_SIRA = M.SON_SIRA LEFT JOIN GECMIS G ON G.ZINCIR_SIRA IS NULL WHERE "
        "M.MUHUR_NO = 1 INTO :G_SIRA, :G_OZET, :G_SON_NO, :G_SON_ZAMAN, :G_DBKEY, "
        ":G_SATIR_OZET, :G_SATIR_ONCEKI, :G_GECMIS_NO, :G_ZAMAN, :G_TABLO, :G_ANAHTAR, "
        ":G_ISLEM, :G_KULLANICI, :G_KOLTUK, :G_CARI_NO, :G_FIS_NO, :G_DEGISIKLIK DO SUSPEND;");
}

// Every joined row repeats the chain's end, so sira and onceki are simply overwritten each time. A
// null DB key at ilk + 4 means the left join found no unsealed row, and only the end is kept.
void GecmisMuhuru::ekle(Okunan &o, const fb::Query &q, int ilk)
{
    o.sira = q.value(ilk).toLongLong();
    o.onceki = metin(q.value(ilk + 1));
    if (q.value(ilk + 4).isNull())
        return;
    // Row content starts at ilk + 7, after the end's position and hash, the end row's number and
    // time, the DB key and the row's two hashes.
    GecmisSatiri s = satirOku(q, ilk + 7);
    // A row taken out of the chain is a finding (ZinciriDenetle), not work.
    if (oncedenZincirde(s, q.value(ilk + 5), q.value(ilk + 6), o.sira,
                        q.value(ilk + 2).toLongLong(), q.value(ilk + 3).toDateTime()))
        return;
    // The 8-byte RDB$DB_KEY is what identifies the row to GECMIS_MUHURLE in VERI.
    o.satirlar.push_back({q.value(ilk + 4).toByteArray(), std::move(s)});
}

GecmisMuhuru::Okunan GecmisMuhuru::oku()
{
    // The chain's end and the rows not in it, in one read. The rows come
    // unsorted: sorting them before sealing keeps their long texts out of the
    // engine's sort, which would carry each at its full declared length.
    fb::Query &q = sorgu(
        m_oku, QStringLiteral("select M.SON_SIRA, M.SON_OZET, E.GECMIS_NO, E.ZAMAN, G.RDB$DB_KEY, "
                              "G.OZET, G.ONCEKI_OZET, %1 from GECMIS_MUHUR M "
                              "left join GECMIS E on E.ZINCIR_SIRA = M.SON_SIRA "
                              "left join GECMIS G on G.ZINCIR_SIRA is null where M.MUHUR_NO = 1")
                   .arg(QStringLiteral("G.") +
                        kSatirAlanlari.split(QStringLiteral(", ")).join(QStringLiteral(", G."))));
    // Without a MUHUR_NO 1 row nothing is read and o is returned default-constructed.
    Okunan o;
    q.open();
    while (q.next())
        ekle(o, q, 0);
    q.close();
    return o;
}

int GecmisMuhuru::muhurle()
{
    return yaz(oku(), false);
}

// Seals rows read earlier; if the chain's end moved since that read, GECMIS_MUHURLE refuses and
// this returns -1.
int GecmisMuhuru::muhurle(const Okunan &o)
{
    return yaz(o, false);
}

// Like muhurle, but each batch runs in an autonomous transaction, so batches already sealed stay
// committed even when the caller's transaction is rolled back.
int GecmisMuhuru::ayriMuhurle(const Okunan &o)
{
    return yaz(o, true);
}

// Returns the number of rows sealed, 0 when okunan.bos(), or -1 when a batch was refused.
int GecmisMuhuru::yaz(const Okunan &okunan, bool ayri)
{
    if (okunan.bos())
        return 0;
    // Sorts pointers rather than copies by GECMIS_NO, so positions follow the order in which rows
    // were numbered.
    std::vector<const Okunan::Satir *> yeni;
    yeni.reserve(okunan.satirlar.size());
    for (const Okunan::Satir &s : okunan.satirlar)
        yeni.push_back(&s);
    std::sort(yeni.begin(), yeni.end(), [](const Okunan::Satir *a, const Okunan::Satir *b) {
        return a->satir.no < b->satir.no;
    });
    // sira and onceki run across batches: each batch starts from the end the previous one left.
    qint64 sira = okunan.sira;
    QString onceki = okunan.onceki;
    // The seals are written by the database's GECMIS_MUHURLE a batch of rows
    // at a time, not one statement a row; it refuses (-1) when the chain's
    // end moved since the read. In a transaction of its own each batch is
    // committed by the database as it ends, and the chain stays whole after
    // each.
    fb::Query &q =
        ayri ? sorgu(m_ayriYaz,
                     QStringLiteral(
                         "EXECUTE BLOCK (SIRA BIGINT = :SIRA, ONCEKI VARCHAR(64) = :ONCEKI, "
                         "VERI VARCHAR(21600) CHARACTER SET OCTETS = :VERI) RETURNS (ADET "
                         "INTEGER) AS BEGIN IN AUTONOMOUS TRANSACTION DO SELECT ADET FROM "
                         "GECMIS_MUHURLE(:SIRA, :ONCEKI, :VERI) INTO :ADET; SUSPEND; END"))
             : sorgu(m_yaz,
                     QStringLiteral("select ADET from GECMIS_MUHURLE(:SIRA, :ONCEKI, :VERI)"));
    // 650 rows give the batches 0–299, 300–599 and 600–649.
    for (size_t bas = 0; bas < yeni.size(); bas += kMuhurParcasi) {
        const size_t bit = qMin(yeni.size(), bas + kMuhurParcasi);
        QByteArray veri;
        veri.reserve(qsizetype(bit - bas) * kMuhurSatiri);
        // SIRA and ONCEKI are the end this batch builds on, before any of its rows are added.
        q.setParam(QStringLiteral("SIRA"), sira);
        q.setParam(QStringLiteral("ONCEKI"), onceki);
        for (size_t i = bas; i < bit; ++i) {
            // A copy: sira and onceki are set only to hash it, and each hash becomes the next
            // row's onceki.
            GecmisSatiri r = yeni[i]->satir;
            r.sira = ++sira;
            r.onceki = onceki;
            onceki = GecmisOzeti(r);
            veri += yeni[i]->anahtar;
            // Each entry is 72 bytes: the 8-byte key, then the 64-character hash.
            veri += onceki.toLatin1();
        }
        q.setParam(QStringLiteral("VERI"), veri);
        q.open();
        const qint64 yazilan = q.next() ? q.value(0).toLongLong() : 0;
        q.close();
        // A refused batch returns at once; batches before it stay written, and with ayri they are
        // already committed.
        if (yazilan < 0)
            return -1;
        // A short count names the first row not sealed: the batch starting at 300 with 297 written
        // points at yeni[597].
        if (yazilan != qint64(bit - bas))
            throw fb::Error(QStringLiteral("Kayıt geçmişinin %1 numaralı satırı mühürlenemedi.")
                                .arg(yeni[bas + size_t(yazilan)]->satir.no));
    }
    return int(yeni.size());
}

int GecmisMuhuru::islemIcindeMuhurle() noexcept
{
    // Each batch is one statement, undone whole when it fails, and leaves the
    // chain whole when it succeeds: a failure touches nothing of the caller's.
    try {
        // Any exception, lock conflict or not, becomes -1; nothing is committed or rolled back
        // here.
        return muhurle();
    } catch (...) {
        return -1;
    }
}

// Seals and commits with the transaction kept open. On an fb::Error it rolls back, ignoring a
// failing rollback, then returns -1 for a lock conflict and rethrows anything else. Other
// exceptions pass through without a rollback.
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

// Without a MUHUR_NO 1 row a default ZincirSonu is returned.
ZincirSonu ZincirinSonu(fb::Database &db)
{
    ZincirSonu son;
    fb::Query q(db);
    q.prepare(QStringLiteral("select SON_SIRA, SON_OZET from GECMIS_MUHUR where MUHUR_NO = 1"));
    q.open();
    if (q.next()) {
        son.sira = q.value(0).toLongLong();
        son.ozet = metin(q.value(1));
    }
    q.close();
    return son;
}

QString ZincirSonuCapasi(const ZincirSonu &son, const QString &aciklama)
{
    // No anchor line while nothing has been sealed (sira below 1).
    if (son.sira < 1)
        return QString();
    return CapaSatiri(son.sira, son.ozet, aciklama);
}

QString ZincirSonuMetni(const ZincirSonu &son)
{
    if (son.sira < 1)
        return QStringLiteral("Zincirin sonu: henüz mühürlenmiş kayıt yok");
    return QStringLiteral("Zincirin sonu: %1 %2").arg(son.sira).arg(son.ozet);
}

bool ZincirSonunuYaz(fb::Database &db, const QString &dosya, const QString &aciklama,
                     QString *hata) noexcept
{
    try {
        const QString satir = ZincirSonuCapasi(ZincirinSonu(db), aciklama);
        // True without writing anything when there is nothing to anchor.
        return satir.isEmpty() || CapaEkle(dosya, satir, hata);
    } catch (const fb::Error &e) {
        if (hata)
            *hata = e.text();
    } catch (...) {
    }
    return false;
}

ZincirDenetimi ZinciriDenetle(fb::Database &db, const QList<ZincirCapasi> &capalar)
{
    ZincirDenetimi d;
    qint64 sonNo = 0;
    QDateTime sonZaman;
    // sonVar records whether the MUHUR_NO 1 row exists; sonNo and sonZaman are the end row's
    // number and time, used by oncedenZincirde.
    bool sonVar = false;
    {
        fb::Query q(db);
        q.prepare(QStringLiteral("select M.SON_SIRA, M.SON_OZET, E.GECMIS_NO, E.ZAMAN from "
                                 "GECMIS_MUHUR M left join GECMIS E on E.ZINCIR_SIRA = M.SON_SIRA "
                                 "where M.MUHUR_NO = 1"));
        q.open();
        if (q.next()) {
            sonVar = true;
            d.son.sira = q.value(0).toLongLong();
            d.son.ozet = metin(q.value(1));
            sonNo = q.value(2).toLongLong();
            sonZaman = q.value(3).toDateTime();
        }
        q.close();
    }
    QString zincirBulgusu, cikarilmisBulgusu;
    qint64 zincirNo = 0, cikarilmisNo = 0;
    {
        fb::Query q(db);
        q.prepare(QStringLiteral("select %1, OZET, ONCEKI_OZET from GECMIS where ZINCIR_SIRA is "
                                 "null order by GECMIS_NO")
                      .arg(kSatirAlanlari));
        // Counts every unsealed row and, among them, those taken out of the chain, keeping the
        // number of the first such row, since rows come ordered by GECMIS_NO.
        q.open();
        while (q.next()) {
            ++d.muhursuz;
            // Columns 10 and 11 are OZET and ONCEKI_OZET, after the ten row columns.
            if (oncedenZincirde(satirOku(q), q.value(10), q.value(11), d.son.sira, sonNo,
                                sonZaman)) {
                if (d.cikarilmis++ == 0)
                    cikarilmisNo = q.value(0).toLongLong();
            }
        }
        q.close();
    }
    if (d.cikarilmis > 0)
        cikarilmisBulgusu = QStringLiteral("%1 kayıt zincirden çıkarılmış (ilki %2 numaralı "
                                           "kayıt): mühürleri kaldırılmış ya da zincirin sonu "
                                           "geri alınmış; bunlar yeniden mühürlenmez.")
                                .arg(d.cikarilmis)
                                .arg(cikarilmisNo);

    // The anchors by position, each checked against the hash stored at its
    // position, whether or not the chain broke before it.
    QHash<qint64, QList<int>> capaSirasi;
    // enBuyukCapa lets the scan stop once the chain is broken and the last anchored position has
    // been read.
    qint64 enBuyukCapa = 0;
    for (int i = 0; i < capalar.size(); ++i) {
        // Several anchors may name the same position; each gets its own finding.
        capaSirasi[capalar.at(i).sira].append(i);
        enBuyukCapa = qMax(enBuyukCapa, capalar.at(i).sira);
    }
    d.capa = int(capalar.size());
    QList<bool> denetlendi(capalar.size(), false);
    QList<QPair<int, QString>> capaBulgulari; // by anchor, in file order
    QHash<int, qint64> capaNo;
    const auto capaYeri = [&capalar](int i) {
        const ZincirCapasi &c = capalar.at(i);
        return c.kaynak.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(c.kaynak);
    };

    // beklenen is the next expected position and onceki the last verified hash, empty before
    // position 1.
    qint64 beklenen = 1;
    QString onceki;
    bool kirik = false;
    // Only the first break is recorded: once kirik is set, later rows skip every chain check.
    const auto boz = [&](qint64 no, const QString &aciklama) {
        kirik = true;
        zincirNo = no;
        zincirBulgusu = aciklama;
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
            // Anchors are compared with the stored OZET, ignoring case, even after the chain has
            // broken.
            if (const auto it = capaSirasi.constFind(s.sira); it != capaSirasi.cend()) {
                for (const int i : *it) {
                    denetlendi[i] = true;
                    if (capalar.at(i).ozet.compare(ozet, Qt::CaseInsensitive) != 0) {
                        capaNo.insert(i, s.no);
                        capaBulgulari.append(
                            {i, QStringLiteral("Çapa tutmuyor%1: zincirin %2. halkası (%3 "
                                               "numaralı kayıt) çapaya yazılan özeti taşımıyor; "
                                               "zincir o halkaya kadar değiştirilip yeniden "
                                               "hesaplanmış.")
                                    .arg(capaYeri(i))
                                    .arg(s.sira)
                                    .arg(s.no)});
                    }
                }
            }
            if (kirik) {
                // Read on only for the anchors further down the chain.
                if (s.sira >= enBuyukCapa)
                    break;
                continue;
            }
            // A gap in positions: if 5 is expected and 8 is found, 3 rows were deleted.
            if (s.sira != beklenen) {
                boz(s.no, QStringLiteral("Zincir %1 numaralı kayıtta kopuk: ondan önceki %2 "
                                         "kayıt silinmiş.")
                              .arg(s.no)
                              .arg(s.sira - beklenen));
                continue;
            }
            // The row's stored link differs from the last verified hash.
            if (s.onceki != onceki) {
                boz(s.no, QStringLiteral("Zincir %1 numaralı kayıtta kopuk: ondan önceki kayıt "
                                         "değiştirilmiş ya da silinmiş.")
                              .arg(s.no));
                continue;
            }
            // The recomputed hash differs from the stored one, so the row's own fields changed.
            if (GecmisOzeti(s) != ozet) {
                boz(s.no,
                    QStringLiteral("%1 numaralı kayıt yazıldıktan sonra değiştirilmiş.").arg(s.no));
                continue;
            }
            onceki = ozet;
            ++beklenen;
            ++d.muhurlu;
        }
        q.close();
    }
    // An anchor whose position is no longer in the chain: the end was cut.
    for (int i = 0; i < capalar.size(); ++i) {
        if (denetlendi.at(i))
            continue;
        capaBulgulari.append(
            {i, QStringLiteral("Çapa tutmuyor%1: zincirin %2. halkası yok, zincir %3. halkada "
                               "bitiyor; sonu kesilmiş.")
                    .arg(capaYeri(i))
                    .arg(capalar.at(i).sira)
                    .arg(d.son.sira)});
    }
    // Restores file order, since findings from the chain scan and for unchecked anchors were
    // appended separately.
    std::sort(capaBulgulari.begin(), capaBulgulari.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    d.tutmayanCapa = int(capaBulgulari.size());

    // The end the chain had when it was last sealed: a cut tail shows here.
    if (!kirik) {
        if (!sonVar) {
            boz(0, QStringLiteral("Zincirin son halkasının kaydı silinmiş."));
        } else if (d.son.sira != d.muhurlu || d.son.ozet != onceki) {
            boz(0, QStringLiteral("Zincirin sonu kesilmiş: son %1 kayıt silinmiş ya da "
                                  "değiştirilmiş.")
                       .arg(d.son.sira - d.muhurlu));
        }
    }

    // Findings go chain break first, then taken-out rows, then anchors; bozukGecmisNo takes the
    // first finding's row number, and stays 0 when the break is a cut end.
    if (kirik) {
        d.bulgular << zincirBulgusu;
        d.bozukGecmisNo = zincirNo;
    }
    if (!cikarilmisBulgusu.isEmpty()) {
        d.bulgular << cikarilmisBulgusu;
        if (d.bozukGecmisNo == 0 && !kirik)
            d.bozukGecmisNo = cikarilmisNo;
    }
    for (const auto &[i, metin] : capaBulgulari) {
        d.bulgular << metin;
        if (d.bozukGecmisNo == 0 && !kirik && d.cikarilmis == 0)
            d.bozukGecmisNo = capaNo.value(i);
    }
    // The history counts as sound only with no finding at all.
    d.saglam = d.bulgular.isEmpty();
    if (d.saglam) {
        d.aciklama = QStringLiteral("Kayıt geçmişi sağlam: %1 kayıt zincirde, hiçbiri "
                                    "değiştirilmemiş ya da silinmemiş.")
                         .arg(d.muhurlu);
        if (d.capa > 0)
            d.aciklama += QStringLiteral(" %1 çapanın hepsi tutuyor.").arg(d.capa);
    } else {
        d.aciklama = d.bulgular.first();
    }
    return d;
}

ZincirDenetimi VeritabaniniDenetle(fb::Database &db, const QList<ZincirCapasi> &capalar)
{
    // MantikBulgulari's findings follow the chain's; the first of them becomes the description
    // only when the chain itself was sound.
    ZincirDenetimi d = ZinciriDenetle(db, capalar);
    const QStringList mantik = MantikBulgulari(db);
    if (mantik.isEmpty())
        return d;
    if (d.saglam)
        d.aciklama = mantik.first();
    d.bulgular << mantik;
    d.saglam = false;
    return d;
}

bool GecmisBulgusunuYaz(fb::Database &db, const QString &bulgu) noexcept
{
    try {
        fb::Query q(db);
        q.prepare(QStringLiteral("execute procedure GECMIS_BULGU_YAZ(:BULGU)"));
        // The finding is cut to 4000 characters; any failure yields false.
        q.setParam(QStringLiteral("BULGU"), bulgu.left(4000));
        q.execute();
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

void elleDegisiklikBaglami(fb::Database &db, bool elle)
{
    fb::Query q(db);
    // Sets KLV_ELLE to 'E' or clears it in the transaction's context, where it lasts until that
    // transaction ends.
    q.prepare(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'KLV_ELLE', %1) "
                             "from rdb$database")
                  .arg(elle ? QStringLiteral("'E'") : QStringLiteral("null")));
    q.open();
    q.next();
    q.close();
}

} // namespace

// Marks the current transaction as a manual change for the object's lifetime; the destructor
// clears the mark and swallows any error, so destruction never throws.
ElleDegisiklik::ElleDegisiklik(fb::Database &db) : m_db(db)
{
    elleDegisiklikBaglami(m_db, true);
}

ElleDegisiklik::~ElleDegisiklik()
{
    try {
        elleDegisiklikBaglami(m_db, false);
    } catch (...) {
    }
}
