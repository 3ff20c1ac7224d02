/*
 * Builds the customer list's search and the per-currency voucher totals shown beside it.
 * MusteriListesiniAc re-opens the shared CariTB with a WHERE built by musteriAramaKosulu and binds
 * the escaped pattern as ARA. MusteriBirimToplamlari uses the same condition, joined to FISLER,
 * for the footer. MusteriBirimBakiyeleri answers the grid row by row: satirToplami looks the row's
 * CARI_NO up in a hash, and on a miss blokOku sums FISLER for the surrounding block of up to 256
 * fetched rows in one prepared select. None of this yields figures until cokBirimli finds more
 * than one currency symbol in PARABIRIM, an answer kept until temizle.
 */
#include "musterilistesi.h"

#include "dm.h"
#include "win1254.h"

#include <QFontMetrics>

#include <algorithm>
#include <utility>

namespace {

// The length of CARI.CARI_ADI.
constexpr int kCariAdiUzunlugu = 50;

} // namespace

// Puts a backslash before each backslash, percent and underscore, then wraps the text in percent
// signs, so "A%B" becomes "%A\%B%". A text of n characters gives at most 2n+2, the size the search
// condition casts to.
QString MusteriAramaDeseni(const QString &aranan)
{
    QString d;
    d.reserve(aranan.size() + 8);
    for (const QChar c : aranan) {
        if (c == u'\\' || c == u'%' || c == u'_')
            d += u'\\';
        d += c;
    }
    return u'%' + d + u'%';
}

namespace {

// The condition of the customer search on CARI (empty: every customer); the
// pattern is the parameter ARA.
QString musteriAramaKosulu(const QString &aranan)
{
    // An empty search has no condition, and MusteriListesiniAc then reads the whole table.
    if (aranan.isEmpty())
        return QString();
    // No stored name can hold such a text: nothing is found, and the text
    // never reaches the database, which could not even take it.
    if (!Win1254Sigar(aranan) || aranan.size() > kCariAdiUzunlugu)
        return QStringLiteral("1 = 0");
    // Every character escaped and the two "%" signs: the cast always holds
    // the pattern of a text that fits the column.
    return QStringLiteral("CARI_ADI LIKE CAST(:ARA AS VARCHAR(%1)) ESCAPE '\\'")
        .arg(2 * kCariAdiUzunlugu + 2);
}

} // namespace

void MusteriListesiniAc(TDm &dm, const QString &aranan)
{
    Dataset *cari = dm.CariTB;
    // The dataset is closed before its select text and parameter change, so both take effect on
    // the open that follows.
    cari->close();
    const QString kosul = musteriAramaKosulu(aranan);
    cari->setSelectSql(kosul.isEmpty() ? QStringLiteral("SELECT * FROM CARI")
                                       : QStringLiteral("SELECT * FROM CARI WHERE ") + kosul);
    // Only the LIKE condition names :ARA. The "1 = 0" condition binds nothing, so a rejected text
    // is never sent.
    if (kosul.contains(QLatin1String(":ARA")))
        cari->setParam(QStringLiteral("ARA"), MusteriAramaDeseni(aranan));
    cari->open();
}

namespace {
// Counts distinct symbols rather than rows, so one symbol entered twice still counts as a single
// currency.
const QString kCokBirimliSorgusu = QStringLiteral("SELECT COUNT(DISTINCT SIMGESI) FROM PARABIRIM");

// A block's customers' vouchers summed per currency: one text for every
// block, kept prepared, the places past the block's last customer left null.
QString bakiyeSorgusuMetni()
{
    // One placeholder per block slot, :C0 to :C255, so the text is the same for every block and
    // can stay prepared. blokOku binds these places by position.
    QStringList yerler;
    for (int i = 0; i < MusteriBirimBakiyeleri::blok; ++i)
        yerler << QStringLiteral(":C%1").arg(i);
    // Each amount is multiplied by 100 and cast to BIGINT before summing, so the totals come back
    // as whole kuruş.
    return QStringLiteral("SELECT CARI_NO, BIRIM, SUM(CAST(TUTAR * 100 AS BIGINT)), "
                          "SUM(CAST(ODENEN * 100 AS BIGINT)), SUM(CAST(KALAN * 100 AS "
                          "BIGINT)) FROM FISLER WHERE CARI_NO IN (%1) GROUP BY CARI_NO, BIRIM")
        .arg(yerler.join(QStringLiteral(", ")));
}
} // namespace

bool CokBirimli(TDm &dm)
{
    fb::HazirSorgu q(dm.NVDB, kCokBirimliSorgusu);
    q->open();
    // True only when a row comes back and its count exceeds one. An empty currency table counts as
    // a single currency.
    const bool cok = q->next() && q->value(0).toInt() > 1;
    q->close();
    return cok;
}

QString MusteriBirimBakiyeleri::bakiyeSorgusu()
{
    return bakiyeSorgusuMetni();
}

QString CokBirimliSorgusu()
{
    return kCokBirimliSorgusu;
}

bool MusteriBirimBakiyeleri::cokBirimli()
{
    // -1 means the database has not been asked yet. It is asked once, and the answer is kept until
    // temizle.
    if (m_cokBirimli < 0)
        m_cokBirimli = CokBirimli(m_dm) ? 1 : 0;
    return m_cokBirimli == 1;
}

const BirimliToplam *MusteriBirimBakiyeleri::satirToplami(int satir)
{
    const Dataset *cari = m_dm.CariTB;
    // A closed list or a row outside the fetched range gives no totals, rather than reading past
    // the dataset.
    if (!cari->isOpen() || satir < 0 || satir >= cari->fetchedCount())
        return nullptr;
    const int no = cari->value(satir, cari->fieldIndex(QStringLiteral("CARI_NO"))).toInt();
    auto it = m_bakiyeler.constFind(no);
    // A miss reads the block around the row. If the customer is still absent after that, the row
    // gets no totals.
    if (it == m_bakiyeler.constEnd()) {
        blokOku(satir);
        it = m_bakiyeler.constFind(no);
        if (it == m_bakiyeler.constEnd())
            return nullptr;
    }
    // The pointer points into m_bakiyeler, so it holds only until the next block read or temizle
    // changes the hash.
    return &*it;
}

QString MusteriBirimBakiyeleri::metin(int satir, int sutun)
{
    if (!cokBirimli())
        return QString();
    const BirimliToplam *t = satirToplami(satir);
    return t ? t->metin(sutun) : QString();
}

std::optional<qint64> MusteriBirimBakiyeleri::tutar(int satir, int sutun, const QString &birim)
{
    if (!cokBirimli())
        return std::nullopt;
    const BirimliToplam *t = satirToplami(satir);
    if (!t || !t->birimler().contains(birim))
        return std::nullopt;
    return t->toplam(birim, sutun);
}

QStringList MusteriBirimBakiyeleri::birimler(const QString &aranan)
{
    if (!cokBirimli())
        return {};
    // The list is cached after the first call, so a later call with a different aranan still gets
    // the first list until temizle.
    if (m_birimler)
        return *m_birimler;
    QStringList tablo;
    fb::Query q(m_dm.NVDB);
    q.prepare(QStringLiteral("SELECT SIMGESI FROM PARABIRIM ORDER BY BIRIM_ID"));
    q.open();
    while (q.next())
        tablo << q.value(0).toString().trimmed();
    q.close();
    QStringList l = MusteriBirimToplamlari(m_dm, aranan).birimler();
    // A currency missing from PARABIRIM ranks after all of the table's currencies, and ties are
    // broken alphabetically. For a table TL, USD, EUR and totals in XAU, EUR, TL, the order is TL,
    // EUR, XAU.
    auto sira = [&](const QString &b) {
        const qsizetype i = tablo.indexOf(b);
        return i < 0 ? tablo.size() : i;
    };
    std::stable_sort(l.begin(), l.end(), [&](const QString &a, const QString &b) {
        return sira(a) != sira(b) ? sira(a) < sira(b) : a < b;
    });
    m_birimler = l;
    return l;
}

int MusteriBirimBakiyeleri::enGenisMetin(int sutun, const QFontMetrics &fm) const
{
    int enGenis = 0;
    // Only customers that hold more than one currency are measured.
    for (const BirimliToplam &t : m_bakiyeler)
        if (t.birimSayisi() > 1)
            enGenis = qMax(enGenis, fm.horizontalAdvance(t.metin(sutun)));
    return enGenis;
}

void MusteriBirimBakiyeleri::temizle()
{
    m_bakiyeler.clear();
    m_birimler.reset();
    m_cokBirimli = -1;
}

void MusteriBirimBakiyeleri::blokOku(int satir)
{
    const Dataset *cari = m_dm.CariTB;
    const int kolon = cari->fieldIndex(QStringLiteral("CARI_NO"));
    // Blocks are aligned to multiples of blok, so row 300 reads rows 256 to 511, cut at the
    // fetched count.
    const int ilk = satir - satir % blok;
    const int son = qMin(ilk + blok, cari->fetchedCount());
    QStringList nolar;
    for (int r = ilk; r < son; ++r) {
        const int no = cari->value(r, kolon).toInt();
        if (m_bakiyeler.contains(no))
            continue;
        // Every customer of the block has an entry, with vouchers or without.
        m_bakiyeler.insert(no, BirimliToplam(3));
        nolar << QString::number(no);
    }
    // When every customer of the block is already known, no select runs and okundu is not called.
    if (nolar.isEmpty())
        return;
    // An export that walks the whole list keeps only the last blocks.
    if (m_bakiyeler.size() > enFazlaSatir) {
        QHash<int, BirimliToplam> blokta;
        for (const QString &n : std::as_const(nolar))
            blokta.insert(n.toInt(), BirimliToplam(3));
        m_bakiyeler.swap(blokta);
    }
    fb::HazirSorgu q(m_dm.NVDB, bakiyeSorgusuMetni());
    // The places past the last new customer are left null, so a short IN list matches nobody
    // extra.
    q->clearParams();
    for (int i = 0; i < nolar.size(); ++i)
        q->setParamAt(i, nolar[i].toInt());
    q->open();
    ++m_okuma;
    while (q->next()) {
        // operator[] finds the entry made above for each returned CARI_NO. k walks TUTAR, ODENEN
        // and KALAN, which are result columns 2 to 4.
        BirimliToplam &t = m_bakiyeler[q->value(0).toInt()];
        for (int k = 0; k < 3; ++k)
            t.ekle(q->value(1).toString(), k, q->value(k + 2).toLongLong());
    }
    q->close();
    // Called synchronously inside the read, which may happen during a paint.
    if (okundu)
        okundu();
}

BirimliToplam MusteriBirimToplamlari(TDm &dm, const QString &aranan)
{
    // Three columns: TUTAR, ODENEN, KALAN.
    BirimliToplam t(3);
    const QString kosul = musteriAramaKosulu(aranan);
    // Every customer: the vouchers alone; a search: its customers' vouchers.
    const QString sql =
        kosul.isEmpty()
            ? QStringLiteral("SELECT F.BIRIM, SUM(CAST(F.TUTAR * 100 AS BIGINT)), "
                             "SUM(CAST(F.ODENEN * 100 AS BIGINT)), SUM(CAST(F.KALAN * 100 AS "
                             "BIGINT)) FROM FISLER F GROUP BY F.BIRIM")
            : QStringLiteral("SELECT F.BIRIM, SUM(CAST(F.TUTAR * 100 AS BIGINT)), "
                             "SUM(CAST(F.ODENEN * 100 AS BIGINT)), SUM(CAST(F.KALAN * 100 AS "
                             "BIGINT)) FROM CARI C JOIN FISLER F ON F.CARI_NO = C.CARI_NO "
                             "WHERE ") +
                  QString(kosul).replace(QLatin1String("CARI_ADI"), QLatin1String("C.CARI_ADI")) +
                  QStringLiteral(" GROUP BY F.BIRIM");
    // With no search, FISLER is summed on its own. With a search, the condition's CARI_ADI was
    // rewritten above as C.CARI_ADI so it names the joined customer table.
    fb::Query q(dm.NVDB);
    q.prepare(sql);
    if (kosul.contains(QLatin1String(":ARA")))
        q.setParam(QStringLiteral("ARA"), MusteriAramaDeseni(aranan));
    q.open();
    while (q.next())
        for (int k = 0; k < 3; ++k)
            t.ekle(q.value(0).toString(), k, q.value(k + 1).toLongLong());
    q.close();
    return t;
}
