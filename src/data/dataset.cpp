/*
 * Holds a select's rows on one fb::Database and edits them. Rows are fetched from an open cursor a
 * block at a time. Each row is packed into a byte arena (Depo) and kept as a pointer in
 * m_satirlar. A row that is edited, inserted or re-read gets a decoded copy in m_acik, keyed by
 * that pointer, and the copy wins over the packed bytes. Edits stay in that copy until post writes
 * them with the statements setTable built, or in one call through m_yol. An update also matches
 * the old values of the changed columns, so a change made by another seat surfaces as
 * KayitDegisti. Column sums are cached in kuruş and follow every edit, a generation counter
 * (m_nesil) discards stale background sums, and a detail set reopens whenever its master's key
 * values change.
 */
#include "dataset.h"

#include "para.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <limits>

// Pairs the fixed user message with a detail text naming the table and key of the row.
KayitDegisti::KayitDegisti(const QString &detay) : Hata(metin(), detay) {}

QString KayitDegisti::metin()
{
    return QStringLiteral(
        "Bu Kayıt Siz Düzenlerken Başka Bir Bilgisayarda Değiştirildi.. "
        "Değişikliğiniz Kaydedilmedi; Kaydın Son Haline Bakıp Tekrar Deneyiniz..");
}

namespace {
// Copied by each dataset's constructor, so a change reaches only datasets created after it.
int gVarsayilanBlok = 256;
}

int Dataset::varsayilanBlokBoyu()
{
    return gVarsayilanBlok;
}

void Dataset::setVarsayilanBlokBoyu(int n)
{
    // Clamped to at least 1, so a block fetch always asks for one row or more.
    gVarsayilanBlok = qMax(1, n);
}

Dataset::Dataset(fb::Database &db, const QString &name, QObject *parent)
    : QObject(parent), m_db(db), m_blok(gVarsayilanBlok)
{
    setObjectName(name);
    // A cursor kept open between blocks lives as long as the transaction:
    // posts commit retaining, which keeps it, but a transaction that ends
    // for good takes it along. Fetch the rest before that, so the answers
    // stay whole; a connection that closes just drops it.
    m_islemSonu = std::make_shared<fb::Database::IslemSonu>([this](bool baglantiKapaniyor) {
        if (m_imlec) {
            if (!baglantiKapaniyor) {
                fetchAll();
                return;
            }
            // When the connection is going, the cursor is dropped without fetching, and the set is
            // marked whole so no later fetch touches it. Errors from close are swallowed, since
            // the attachment is ending anyway.
            fb::Query *q = std::exchange(m_imlec, nullptr);
            m_tumu = true;
            try {
                q->close();
            } catch (...) {
            }
        }
        // Statements belong to the attachment: a connection made again
        // prepares its own.
        if (baglantiKapaniyor) {
            m_select.reset();
            m_insert.reset();
            m_updates.clear();
            m_delete.reset();
            m_refresh.reset();
        }
    });
    // Registers the handler with the database, which calls it when a transaction ends or the
    // connection closes.
    m_db.islemSonundaHaberVer(m_islemSonu);
}

Dataset::~Dataset() = default;

char *Dataset::Depo::ayir(size_t n)
{
    // m_acik keys rows by their address. Without this, a zero-length row would share its address
    // with the next row.
    n = qMax<size_t>(n, 1); // every row a distinct address
    if (n > m_kalan) {
        // Blocks grow with the dataset: a one-row list costs a page, a
        // million rows a few hundred large blocks.
        const size_t boy = qMax(n, m_sonraki);
        m_sonraki = qMin<size_t>(m_sonraki * 2, size_t(1) << 20);
        m_bloklar.push_back(
            std::unique_ptr<char[]>(new char[boy])); // not zeroed: written before read
        m_uc = m_bloklar.back().get();
        m_kalan = boy;
    }
    // A bump allocation. Single rows are never freed; only temizle releases memory, and it
    // releases all of it at once.
    char *p = m_uc;
    m_uc += n;
    m_kalan -= n;
    return p;
}

void Dataset::Depo::temizle()
{
    // Invalidates every row pointer, so each caller clears m_satirlar and m_acik along with it.
    m_bloklar.clear();
    m_uc = nullptr;
    m_kalan = 0;
    m_sonraki = 4096;
}

// Opening fetches what a screen shows, at most: the view asks for more.
int Dataset::ilkBlok() const
{
    // With the default block of 256, an opening fetches 64 rows.
    return qMin(m_blok, 64);
}

// Up to this many rows a wished-for sort is done in memory.
int Dataset::kisaListe() const
{
    // With the default block of 256, a short list is one of at most 1024 rows.
    return 4 * m_blok;
}

void Dataset::setBlokBoyu(int n)
{
    m_blok = qMax(1, n);
}

void Dataset::setTable(const QString &table, const QString &keyField, const QStringList &columns,
                       const QString &generator)
{
    // Builds the write statements from the column list. setTable("CARI", "CARI_NO", {"CARI_NO",
    // "CARI_ADI"}) gives "INSERT INTO CARI (CARI_NO, CARI_ADI) VALUES (:CARI_NO, :CARI_ADI)", a
    // delete by :OLD_CARI_NO and a refresh by :CARI_NO. The resets below make the next use prepare
    // from the new text.
    m_table = table;
    m_keyField = keyField;
    m_columns = columns;
    m_generator = generator;
    QStringList params;
    for (const QString &c : columns)
        params << u':' + c;
    m_insertSql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    m_deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(table, keyField);
    m_refreshSql = QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2").arg(table, keyField);
    m_insert.reset();
    m_insertKolonlari.clear();
    m_updates.clear();
    m_delete.reset();
    m_refresh.reset();
}

// One statement per set of changed columns, cached in m_updates under its text. For a change to
// CARI_ADI keyed by CARI_NO the result is "UPDATE CARI SET CARI_ADI = :CARI_ADI WHERE CARI_NO =
// :OLD_CARI_NO AND CARI_ADI IS NOT DISTINCT FROM :OLD_CARI_ADI". The key column only gets its
// plain equality.
QString Dataset::updateSql(const QStringList &changedColumns) const
{
    QStringList sets;
    QString where = QStringLiteral("%1 = :OLD_%1").arg(m_keyField);
    for (const QString &c : changedColumns) {
        sets << c + QStringLiteral(" = :") + c;
        // IS NOT DISTINCT FROM: a null read value finds a null, and blobs
        // compare by content.
        if (c.compare(m_keyField, Qt::CaseInsensitive) != 0)
            where += QStringLiteral(" AND %1 IS NOT DISTINCT FROM :OLD_%1").arg(c);
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(m_table, sets.join(QStringLiteral(", ")), where);
}

void Dataset::setSelectSql(const QString &sql)
{
    // While the set is open, its fields, rows and cursor all come from the current text, so
    // changing that text is refused.
    if (isOpen())
        throw fb::Error(
            QStringLiteral("%1: açık veri kümesinin sorgusu değiştirilemez").arg(name()));
    // Setting the same text again keeps the prepared select. A different text hands the old
    // statement back to the database's pool.
    if (sql != m_selectSql) {
        m_selectSql = sql;
        // Kept for the next dataset, or this one, that selects the same again.
        m_db.hazirSorguyuBirak(std::move(m_select));
    }
}

void Dataset::setMaster(Dataset *master)
{
    // Drops the links to any earlier master, so the set follows at most one.
    for (const auto &c : std::as_const(m_masterLinks))
        disconnect(c);
    m_masterLinks.clear();
    m_master = master;
    if (!master)
        return;
    auto follow = [this] { masterChanged(); };
    // A scroll, close, post or delete of the master calls masterChanged. That reopens this set
    // only when a followed parameter actually changed value.
    m_masterLinks << connect(master, &Dataset::afterScroll, this, follow)
                  << connect(master, &Dataset::afterClose, this, follow)
                  << connect(master, &Dataset::afterPost, this, follow)
                  << connect(master, &Dataset::afterDelete, this, follow);
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    // Stored upper-cased, so "cari_no" and "CARI_NO" set one entry.
    m_params.insert(name.toUpper(), value);
}

fb::Query &Dataset::statement(std::unique_ptr<fb::Query> &slot, const QString &sql)
{
    // A slot that already holds this text is reused. Otherwise its statement goes back to the pool
    // and a prepared one for the new text takes its place.
    if (!slot || slot->sql() != sql) {
        // Prepared once for the connection: a select a window sets again and
        // again, or one prepared ahead, is not prepared anew.
        m_db.hazirSorguyuBirak(std::move(slot));
        slot = m_db.hazirSorgu(sql); // only a statement that prepared
    }
    return *slot;
}

// Takes the master's current values into the parameters that name master
// fields; returns whether any of them changed.
bool Dataset::paramsFollowMaster()
{
    if (!m_master)
        return false;
    // Preparing the select is what tells which parameters it has.
    const QStringList names = statement(m_select, m_selectSql).paramNames();
    bool changed = false;
    for (const QString &p : names) {
        // With the master open, parameters that are not master fields are left to setParam. With
        // the master closed, every parameter counts as a master field and becomes null.
        if (!m_master->hasField(p) && m_master->isOpen())
            continue;
        QVariant v;
        // A master with no current row gives null, just as a closed one does.
        if (m_master->isOpen() && m_master->recNo() >= 0)
            v = m_master->value(p);
        const QVariant old = m_params.value(p);
        // Null and non-null always differ, and two nulls are equal. For example, an old null and a
        // new 5 count as a change.
        if (old.isNull() != v.isNull() || (!v.isNull() && old != v))
            changed = true;
        m_params.insert(p, v);
    }
    return changed;
}

void Dataset::imleciAc(fb::Query &q)
{
    // Each parameter takes its value from m_params. A name nobody set gets an empty QVariant.
    q.clearParams();
    for (const QString &p : q.paramNames())
        q.setParam(p, m_params.value(p));
    q.open();
    m_imlec = &q;
    m_tumu = false;
    // Column numbers may differ from the previous select, so the field lists are rebuilt. The
    // recent-name cache and the insert's parameter columns are invalidated.
    m_fields.clear();
    m_alanNo.clear();
    for (SonAlan &s : m_sonAlanlar)
        s.no = -1;
    m_insertKolonlari.clear();
    for (int i = 0; i < q.columnCount(); ++i) {
        m_fields << q.columnName(i);
        // With two columns of one name, the hash keeps the first; the second is reachable only by
        // its number.
        if (!m_alanNo.contains(m_fields.last())) // the first of two of one name
            m_alanNo.insert(m_fields.last(), i);
    }
    m_bicim = q.satirBicimi();
}

bool Dataset::siralamaIsteniyor() const
{
    // A sort applies only while someone owns it, it names a field, and this select has that field.
    return m_siralamaSahibi && !m_siralama.alan.isEmpty() && fieldIndex(m_siralama.alan) >= 0;
}

// The select in the order asked for, as the parts to run one after the
// other. A yes/no flag reads "E" or not: two parts, each in the select's own
// order, as a stable sort in memory leaves them, and nothing is sorted (two
// cursors rather than a UNION, which copies every row once more). Other
// columns sort in the database, texts by the Turkish collation of the code
// page; ties by the key.
QStringList Dataset::siraliSql() const
{
    const int col = fieldIndex(m_siralama.alan);
    const QString alan = u'"' + m_fields[col] + u'"';
    const bool artan = m_siralama.yon == Qt::AscendingOrder;
    // Ascending gives the "E" rows first and then the rest, with null counted among the rest;
    // descending gives the reverse.
    if (m_siralama.evetHayir) {
        const QString evet =
            QStringLiteral("SELECT * FROM (%1) WHERE %2 = 'E'").arg(m_selectSql, alan);
        const QString diger = QStringLiteral("SELECT * FROM (%1) WHERE %2 IS DISTINCT FROM 'E'")
                                  .arg(m_selectSql, alan);
        return artan ? QStringList{evet, diger} : QStringList{diger, evet};
    }
    QString sira = alan;
    // A descending sort by CARI_ADI with key CARI_NO gives "ORDER BY \"CARI_ADI\" COLLATE PXW_TURK
    // DESC, \"CARI_NO\"". Only text columns get the collation, and the key is left out when it is
    // the sort column itself.
    if (m_bicim.tur(col) == fb::SatirBicimi::Tur::Metin)
        sira += QStringLiteral(" COLLATE PXW_TURK");
    if (!artan)
        sira += QStringLiteral(" DESC");
    const int anahtar = fieldIndex(m_keyField);
    if (anahtar >= 0 && anahtar != col)
        sira += QStringLiteral(", \"%1\"").arg(m_fields[anahtar]);
    return {QStringLiteral("SELECT * FROM (%1) ORDER BY %2").arg(m_selectSql, sira)};
}

// The select itself ends in an order by the wished column, in the wished
// direction, and the column is not a text (the database orders texts by the
// column's own collation, not the Turkish one): its rows come sorted.
bool Dataset::kendiSirasinda() const
{
    if (m_siralama.evetHayir)
        return false;
    const int col = fieldIndex(m_siralama.alan);
    if (col < 0 || m_bicim.tur(col) == fb::SatirBicimi::Tur::Metin)
        return false;
    // Matches one column with an optional direction at the very end of the select. "… ORDER BY
    // VADE_TARIHI DESC" matches, but a second sort column or anything after it does not.
    static const QRegularExpression sonu(
        QStringLiteral(
            R"re(\bORDER\s+BY\s+"?([A-Z_][A-Z0-9_$]*)"?(\s+(ASC|ASCENDING|DESC|DESCENDING))?\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = sonu.match(m_selectSql);
    if (!m.hasMatch() || m.captured(1).compare(m_fields[col], Qt::CaseInsensitive) != 0)
        return false;
    // With no direction written, the captured group is empty, which counts as ascending.
    const bool azalan = m.captured(3).startsWith(u'D', Qt::CaseInsensitive);
    return azalan == (m_siralama.yon == Qt::DescendingOrder);
}

void Dataset::open()
{
    // Opening an open set does nothing, and its rows and position stay.
    if (isOpen())
        return;
    if (m_selectSql.isEmpty())
        throw fb::Error(QStringLiteral("%1: sorgu metni boş").arg(name()));
    fb::Query &q = statement(m_select, m_selectSql);
    // The parameters take the master's current values before the cursor opens with them.
    paramsFollowMaster();
    m_aciliyor = true;
    m_veritabaniSirasi = false;
    m_toplam.clear();
    // The generation moves on, so a background sum begun before this opening is thrown away on
    // arrival.
    ++m_nesil;
    try {
        imleciAc(q);
        satirAl(ilkBlok());
        // A grid wants it sorted. A short list is fetched whole and sorted
        // in memory: asking the database for another pass would scan an
        // unindexed search's table again. A longer one the database sorts.
        // A select that already orders by the wished column needs neither.
        if (!m_tumu && siralamaIsteniyor() && kendiSirasinda()) {
            m_parcalar.clear();
            m_parca = 0;
            m_veritabaniSirasi = true;
        } else if (!m_tumu && siralamaIsteniyor() &&
                   satirAl(kisaListe() + 1 - int(m_satirlar.size())) > 0 && !m_tumu) {
            const QStringList parcalar = siraliSql();
            bool hazir = true;
            try {
                // Every part is prepared before anything is dropped, so a part that fails to
                // prepare leaves the unsorted rows in place for the fallback.
                m_parcalar.resize(size_t(parcalar.size()));
                for (int i = 0; i < parcalar.size(); ++i)
                    statement(m_parcalar[size_t(i)], parcalar[i]);
            } catch (const fb::Error &) {
                // A select the database cannot sort this way (a text of
                // another character set, a blob): sorted in memory, whole.
                hazir = false;
            }
            if (hazir) {
                // The unsorted rows are discarded together with the arena holding them, and
                // reading starts again from the first ordered part.
                q.close();
                m_imlec = nullptr;
                m_satirlar.clear();
                m_acik.clear();
                m_depo.temizle();
                m_parca = 0;
                imleciAc(*m_parcalar[0]);
                m_veritabaniSirasi = true;
                satirAl(ilkBlok());
            } else {
                fetchAll();
            }
        }
    } catch (...) {
        // A failed opening leaves the set closed and empty: the cursor is closed quietly, the rows
        // are cleared, the set is marked whole, the state stays as it was, and the error is
        // rethrown.
        m_aciliyor = false;
        if (m_imlec) {
            fb::Query *c = std::exchange(m_imlec, nullptr);
            try {
                c->close();
            } catch (...) {
            }
        }
        m_satirlar.clear();
        m_acik.clear();
        m_depo.temizle();
        m_tumu = true;
        throw;
    }
    m_aciliyor = false;
    // The first row becomes current; an empty result leaves no current row and sets end-of-file.
    m_cur = m_satirlar.empty() ? -1 : 0;
    m_eof = m_satirlar.empty();
    setState(DsState::Browse);
    // Row signals were held back during the opening, so views learn of the first rows from
    // rowsReset. afterOpen and afterScroll follow in that order.
    emit rowsReset();
    emit afterOpen();
    emit afterScroll();
}

int Dataset::satirAl(int enFazla)
{
    // Returns how many rows it added. That is 0 once the set is whole, without a cursor, or asked
    // for no rows.
    if (m_tumu || !m_imlec || enFazla <= 0)
        return 0;
    std::vector<const char *> yeni;
    // The reservation is capped, so fetchAll's int max reserves 4096 slots, not billions.
    yeni.reserve(size_t(qMin(enFazla, 4096)));
    while (int(yeni.size()) < enFazla) {
        // An exhausted cursor is closed. When ordered parts remain, the next one opens with the
        // same parameters and the loop goes on, so the parts read as one list.
        if (!m_imlec->next()) {
            fb::Query *q = std::exchange(m_imlec, nullptr);
            q->close();
            // The next part of a sorted select, if any.
            if (m_veritabaniSirasi && m_parca + 1 < m_parcalar.size()) {
                fb::Query &sonraki = *m_parcalar[++m_parca];
                sonraki.clearParams();
                for (const QString &p : sonraki.paramNames())
                    sonraki.setParam(p, m_params.value(p));
                sonraki.open();
                m_imlec = &sonraki;
                continue;
            }
            m_tumu = true;
            break;
        }
        // The cursor packs the row into the reused buffer m_paket. Its bytes are then copied into
        // the arena, whose address becomes the row's.
        m_imlec->paketle(m_paket);
        char *p = m_depo.ayir(size_t(m_paket.size()));
        std::memcpy(p, m_paket.constData(), size_t(m_paket.size()));
        yeni.push_back(p);
    }
    // From the last row on, sums come from the rows themselves.
    if (m_tumu)
        m_toplam.clear();
    if (yeni.empty())
        return 0;
    const int ilk = int(m_satirlar.size());
    const int son = ilk + int(yeni.size()) - 1;
    // Row signals surround the insertion so views can announce new rows. During open they stay
    // silent.
    if (!m_aciliyor)
        emit rowsAboutToBeFetched(ilk, son);
    m_satirlar.insert(m_satirlar.end(), yeni.begin(), yeni.end());
    if (!m_aciliyor)
        emit rowsFetched(ilk, son);
    return int(yeni.size());
}

void Dataset::fetchMore()
{
    satirAl(m_blok);
}

void Dataset::fetchAll()
{
    satirAl(std::numeric_limits<int>::max());
}

void Dataset::satiraKadarAl(int row)
{
    // Asks for at least a whole block each pass. With 100 rows held, block 256 and row 900 wanted,
    // it asks for max(256, 801) = 801.
    while (!m_tumu && row >= int(m_satirlar.size()))
        satirAl(qMax(m_blok, row + 1 - int(m_satirlar.size())));
}

int Dataset::recordCount() const
{
    // Counting needs every row, so even this const call fetches the rest.
    const_cast<Dataset *>(this)->fetchAll();
    return int(m_satirlar.size());
}

void Dataset::setSiralama(const QObject *sahip, const Siralama &s)
{
    // The owner is recorded so that only it can release the sort. The sort takes effect at the
    // next open.
    m_siralamaSahibi = sahip;
    m_siralama = s;
}

void Dataset::siralamayiBirak(const QObject *sahip)
{
    if (m_siralamaSahibi == sahip) {
        m_siralamaSahibi = nullptr;
        m_siralama = {};
    }
}

QVariant Dataset::hucre(int row, int col) const
{
    // A held copy overrides the packed bytes. The emptiness check skips the map lookup for a set
    // with no edits.
    const char *s = m_satirlar[size_t(row)];
    if (!m_acik.empty()) {
        const auto it = m_acik.find(s);
        if (it != m_acik.end())
            return it->second.value(col);
    }
    return m_bicim.value(s, col);
}

QVector<QVariant> Dataset::satirDegerleri(int row) const
{
    const char *s = m_satirlar[size_t(row)];
    const auto it = m_acik.find(s);
    if (it != m_acik.end())
        return it->second;
    QVector<QVariant> r(m_fields.size());
    for (int i = 0; i < r.size(); ++i)
        r[i] = m_bicim.value(s, i);
    return r;
}

// The first access decodes the packed row into m_acik. Writes then go to that copy only, and the
// packed bytes stay as they were read.
QVector<QVariant> &Dataset::acikSatir(int row)
{
    const char *s = m_satirlar[size_t(row)];
    auto it = m_acik.find(s);
    if (it == m_acik.end())
        it = m_acik.emplace(s, satirDegerleri(row)).first;
    return it->second;
}

void Dataset::toplamlaraKat(int row, int isaret)
{
    // Every change of row values moves the generation on, so a background sum begun earlier no
    // longer applies.
    ++m_nesil;
    // No sum asked for: nothing to walk (an emptied hash still has its buckets).
    if (m_toplam.isEmpty())
        return;
    for (auto it = m_toplam.begin(); it != m_toplam.end(); ++it)
        it.value() += isaret * kurusFromDouble(hucre(row, it.key()).toDouble());
}

namespace {

// The select without a closing ORDER BY: a sum needs no order, and a sort of
// every row under it would cost more than the adding up.
QString siralamasiz(const QString &sql)
{
    // Columns (qualified or not, or by number), each with an optional
    // collation, direction and place of nulls; nothing after them that
    // could limit the rows (ROWS, FETCH, FOR UPDATE …).
    static const QString ad =
        QStringLiteral(R"re((?:(?:"?[A-Z_][A-Z0-9_$]*"?\.)?"?[A-Z_][A-Z0-9_$]*"?|\d+))re");
    // Each ORDER BY item may carry a collation, a direction and NULLS FIRST or LAST.
    static const QString oge = ad + QStringLiteral(R"re((?:\s+COLLATE\s+[A-Z_][A-Z0-9_$]*)?)re") +
                               QStringLiteral(R"re((?:\s+(?:ASC|ASCENDING|DESC|DESCENDING))?)re") +
                               QStringLiteral(R"re((?:\s+NULLS\s+(?:FIRST|LAST))?)re");
    static const QRegularExpression sonu(
        QStringLiteral(R"re(\s+ORDER\s+BY\s+%1(?:\s*,\s*%1)*\s*$)re").arg(oge),
        QRegularExpression::CaseInsensitiveOption);
    QString s = sql;
    // The pattern is anchored at the end, so only a trailing ORDER BY goes. "… WHERE CARI_NO = :C
    // ORDER BY VADE_TARIHI DESC, SENET_NO" loses its order, while a select ending in ROWS 10 does
    // not match and stays as it is.
    return s.remove(sonu);
}

} // namespace

// A pending edit or insert, not yet in the database, counts as it is held.
qint64 Dataset::bekleyenFark(int col) const
{
    // The database's SUM cannot see an unsaved row. An insert adds its whole value, and an edit
    // adds new minus saved: 100,00 edited to 120,00 adds 2000 kuruş.
    if (!isEditing() || m_cur < 0)
        return 0;
    qint64 t = kurusFromDouble(hucre(m_cur, col).toDouble());
    if (m_state == DsState::Edit)
        t -= kurusFromDouble(m_saved.value(col).toDouble());
    return t;
}

void Dataset::toplamlariHazirla(const QStringList &fields) const
{
    // Once every row is held, sums are added up from the rows, so no query is needed.
    if (!isOpen() || m_tumu)
        return;
    QList<int> cols;
    for (const QString &f : fields) {
        const int c = fieldIndex(f);
        if (c >= 0 && !m_toplam.contains(c) && !cols.contains(c))
            cols << c;
    }
    // A single column is left to toplamKurus, which sums one column on its own.
    if (cols.size() < 2)
        return;
    QStringList toplamlar;
    for (const int c : cols)
        toplamlar << QStringLiteral("SUM(CAST(\"%1\" * 100 AS BIGINT))").arg(m_fields[c]);
    try {
        fb::Query q(m_db);
        q.prepare(QStringLiteral("SELECT %1 FROM (%2)")
                      .arg(toplamlar.join(QStringLiteral(", ")), siralamasiz(m_selectSql)));
        for (const QString &p : q.paramNames())
            q.setParam(p, m_params.value(p));
        q.open();
        QVector<qint64> t(cols.size());
        if (q.next())
            for (int i = 0; i < cols.size(); ++i)
                t[i] = q.value(i).toLongLong();
        q.close();
        for (int i = 0; i < cols.size(); ++i)
            m_toplam.insert(cols[i], t[i] + bekleyenFark(cols[i]));
    } catch (const fb::Error &) {
        // Each column on its own, then.
    }
}

bool Dataset::toplamlariArkadaHazirla(const QStringList &fields) const
{
    // A background sum that failed for this generation is not tried again until the data changes.
    if (!isOpen() || m_tumu || m_arkaHataNesli == m_nesil)
        return false;
    QList<int> cols;
    for (const QString &f : fields) {
        const int c = fieldIndex(f);
        if (c >= 0 && !m_toplam.contains(c) && !cols.contains(c))
            cols << c;
    }
    if (cols.isEmpty())
        return false;
    // Only one background query runs at a time. The true result tells the caller to wait for
    // toplamlarHazir.
    if (m_arkaBekleyen)
        return true; // its answer brings toplamlarHazir(), and the caller asks again
    QStringList toplamlar;
    for (const int c : cols)
        toplamlar << QStringLiteral("SUM(CAST(\"%1\" * 100 AS BIGINT))").arg(m_fields[c]);
    const QString sql = QStringLiteral("SELECT %1 FROM (%2)")
                            .arg(toplamlar.join(QStringLiteral(", ")), siralamasiz(m_selectSql));
    // The QPointer drops the answer of a set deleted meanwhile. The captured generation marks an
    // answer as stale when it arrives after a change.
    QPointer<Dataset> self(const_cast<Dataset *>(this));
    const quint64 nesil = m_nesil;
    try {
        m_db.arkadaSor(sql, m_params,
                       [self, nesil, cols](const QVector<QVariant> &satir, const QString &hata) {
                           // On the worker's thread: the answer goes to the dataset's.
                           QMetaObject::invokeMethod(
                               QCoreApplication::instance(),
                               [self, nesil, cols, satir, hata] {
                                   if (self)
                                       self->arkaToplamGeldi(nesil, cols, satir, hata);
                               },
                               Qt::QueuedConnection);
                       });
    } catch (const fb::Error &) {
        // The query could not be started, so false tells the caller to sum the columns itself.
        return false;
    }
    m_arkaBekleyen = true;
    return true;
}

void Dataset::arkaToplamGeldi(quint64 nesil, const QList<int> &cols, const QVector<QVariant> &satir,
                              const QString &hata)
{
    // Cleared for any answer. A stale answer, or one for a closed set, changes nothing, yet the
    // signal still goes out so the caller asks again.
    m_arkaBekleyen = false;
    if (nesil == m_nesil && isOpen()) {
        if (!hata.isEmpty() || satir.size() < cols.size()) {
            // Summed here, the way toplamKurus does without the background.
            m_arkaHataNesli = nesil;
        } else {
            for (int i = 0; i < cols.size(); ++i)
                if (!m_toplam.contains(cols[i]))
                    m_toplam.insert(cols[i], satir[i].toLongLong() + bekleyenFark(cols[i]));
        }
    }
    emit toplamlarHazir();
}

// Takes the cached value first. Otherwise, while rows remain unfetched, it asks the database, then
// adds the pending row's difference. If every row is held or the query fails, it adds up all the
// rows in memory. The result is cached either way.
qint64 Dataset::toplamKurus(const QString &field) const
{
    const int col = fieldIndex(field);
    if (!isOpen() || col < 0)
        return 0;
    const auto it = m_toplam.constFind(col);
    if (it != m_toplam.cend())
        return it.value();
    qint64 t = 0;
    bool hazir = false;
    if (!m_tumu) {
        try {
            fb::Query q(m_db);
            q.prepare(QStringLiteral("SELECT SUM(CAST(\"%1\" * 100 AS BIGINT)) FROM (%2)")
                          .arg(m_fields[col], siralamasiz(m_selectSql)));
            for (const QString &p : q.paramNames())
                q.setParam(p, m_params.value(p));
            q.open();
            if (q.next())
                t = q.value(0).toLongLong();
            q.close();
            t += bekleyenFark(col);
            hazir = true;
        } catch (const fb::Error &) {
            // Not a column the database can add up: from the rows, all of them.
        }
    }
    if (!hazir) {
        const_cast<Dataset *>(this)->fetchAll();
        for (int r = 0; r < int(m_satirlar.size()); ++r)
            t += kurusFromDouble(hucre(r, col).toDouble());
    }
    m_toplam.insert(col, t);
    return t;
}

void Dataset::close()
{
    if (!isOpen())
        return;
    // Closing frees the arena and the rows, forgets the sums and any reserved keys, and moves the
    // generation on. A later open starts from nothing.
    if (m_imlec) {
        fb::Query *q = std::exchange(m_imlec, nullptr);
        q->close();
    }
    m_satirlar.clear();
    // Also releases the pointer vector's own memory, not just its elements.
    m_satirlar.shrink_to_fit();
    m_acik.clear();
    m_depo.temizle();
    m_toplam.clear();
    m_ayrilanKalan = 0;
    ++m_nesil;
    m_tumu = true;
    m_veritabaniSirasi = false;
    m_saved.clear();
    m_cur = -1;
    m_eof = true;
    setState(DsState::Inactive);
    emit rowsReset();
    emit afterClose();
}

void Dataset::masterChanged()
{
    if (!isOpen() || !m_master)
        return;
    // Same parameter values mean the same rows, so the set stays open with its position and any
    // edit.
    if (!paramsFollowMaster())
        return;
    // A closed master takes the pending edit with it; a moved one posts it.
    if (isEditing()) {
        if (m_master->isOpen())
            post();
        else
            cancel();
    }
    // Reopens with the master's new values; the current row goes back to the first.
    close();
    open();
}

void Dataset::setState(DsState s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
}

void Dataset::markScrolled()
{
    emit afterScroll();
}

void Dataset::setRecNo(int row)
{
    if (!isOpen() || m_satirlar.empty())
        return;
    // Fetches up to the wished row, then clamps to the rows there are. Asking for row 5000 of a
    // 300-row result lands on the last row.
    if (row >= int(m_satirlar.size()))
        satiraKadarAl(row);
    row = qBound(0, row, int(m_satirlar.size()) - 1);
    if (row == m_cur)
        return;
    // Moving off an edited row posts it first. A KayitDegisti thrown there leaves the position
    // unchanged.
    if (isEditing())
        post();
    m_cur = row;
    m_eof = false;
    markScrolled();
}

void Dataset::first()
{
    setRecNo(0);
    // On an empty set, setRecNo returns at once, and only end-of-file is set.
    m_eof = m_satirlar.empty();
}

void Dataset::last()
{
    fetchAll();
    setRecNo(int(m_satirlar.size()) - 1);
    m_eof = m_satirlar.empty();
}

void Dataset::next()
{
    // At the last held row it fetches one more block. If still nothing follows, it sets
    // end-of-file and stays where it is.
    if (m_cur + 1 >= int(m_satirlar.size()))
        satirAl(m_blok);
    if (m_cur + 1 >= int(m_satirlar.size())) {
        m_eof = true;
        return;
    }
    setRecNo(m_cur + 1);
}

void Dataset::prior()
{
    if (m_cur > 0)
        setRecNo(m_cur - 1);
}

bool Dataset::locate(const QString &field, const QVariant &value)
{
    const int col = fieldIndex(field);
    if (col < 0)
        return false;
    const QString metin = value.toString();
    // Scans from row 0, fetching a block whenever it runs past the held rows, and stops at the
    // first match.
    for (int r = 0;; ++r) {
        if (r >= int(m_satirlar.size()) && satirAl(m_blok) == 0)
            break;
        const QVariant v = hucre(r, col);
        // A null value is found by an empty text, as a list shows it.
        if (v == value || v.toString() == metin) {
            setRecNo(r);
            return true;
        }
    }
    return false;
}

int Dataset::fieldIndex(const QString &name) const
{
    // Checks a small ring of recent names first, then the exact-name hash, then a case-insensitive
    // scan. A name that is found takes the next ring slot in turn. Each open marks the ring's
    // slots empty.
    for (const SonAlan &s : m_sonAlanlar)
        if (s.no >= 0 && s.ad == name)
            return s.no;
    // Code names fields as the database does; any other spelling is looked for.
    int no = -1;
    if (const auto it = m_alanNo.constFind(name); it != m_alanNo.cend()) {
        no = it.value();
    } else {
        for (int i = 0; i < m_fields.size() && no < 0; ++i)
            if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
                no = i;
    }
    if (no >= 0)
        m_sonAlanlar[m_sonAlanSirasi++ % m_sonAlanlar.size()] = {name, no};
    return no;
}

QVariant Dataset::value(const QString &field) const
{
    const int col = fieldIndex(field);
    if (col < 0)
        throw fb::Error(QStringLiteral("%1: alan bulunamadı: %2").arg(name(), field));
    // An existing field with no current row gives null rather than throwing.
    if (m_cur < 0)
        return {};
    return hucre(m_cur, col);
}

QVariant Dataset::value(int row, int col) const
{
    // A view reading a row beyond those held makes it fetch first. A row or column out of range
    // then yields an empty QVariant.
    if (row >= int(m_satirlar.size()))
        const_cast<Dataset *>(this)->satiraKadarAl(row);
    if (row < 0 || row >= int(m_satirlar.size()) || col < 0 || col >= m_fields.size())
        return {};
    return hucre(row, col);
}

QString Dataset::asString(const QString &field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case QMetaType::Double:
        // 15 significant digits with a decimal comma, e.g. 1234.5 gives "1234,5".
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
    default:
        return v.toString();
    }
}

qint64 Dataset::asInteger(const QString &field) const
{
    const QVariant v = value(field);
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    return v.toLongLong();
}

double Dataset::asFloat(const QString &field) const
{
    return value(field).toDouble();
}

qint64 Dataset::asKurus(const QString &field) const
{
    return kurusFromDouble(value(field).toDouble());
}

QDate Dataset::asDate(const QString &field) const
{
    const QVariant v = value(field);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

void Dataset::setValue(const QString &field, const QVariant &value)
{
    const int col = fieldIndex(field);
    if (col < 0)
        throw fb::Error(QStringLiteral("%1: alan bulunamadı: %2").arg(name(), field));
    setValueAt(col, value);
}

void Dataset::setValueAt(int col, const QVariant &value)
{
    if (col < 0 || col >= m_fields.size())
        throw fb::Error(QStringLiteral("%1: alan bulunamadı: %2").arg(name()).arg(col));
    if (m_cur < 0)
        throw fb::Error(QStringLiteral("%1: kayıt yok").arg(name()));
    // Writing a value while browsing starts an edit, which throws for a read-only set.
    if (m_state == DsState::Browse)
        edit();
    // Taken out of the sums before the write and put back after it, so cached totals stay current.
    toplamlaraKat(m_cur, -1);
    acikSatir(m_cur)[col] = value;
    toplamlaraKat(m_cur, 1);
    emit rowChanged(m_cur);
}

void Dataset::append()
{
    if (!isOpen())
        throw fb::Error(QStringLiteral("%1: veri kümesi açık değil").arg(name()));
    if (isEditing())
        post();
    // A new row goes after the last row of the select, as it always has.
    fetchAll();
    QVector<QVariant> row(m_fields.size());
    // The new key comes from keys reserved by anahtarlariAyir while any remain, otherwise from one
    // generator call.
    if (!m_generator.isEmpty()) {
        const int k = fieldIndex(m_keyField);
        if (k >= 0) {
            if (m_ayrilanKalan > 0) {
                --m_ayrilanKalan;
                row[k] = m_ayrilanAnahtar++;
            } else {
                row[k] = m_db.generatorNext(m_generator);
            }
        }
    }
    // An empty packed row gives the new row its own arena address. Its values live in m_acik.
    const QByteArray bos = m_bicim.bosSatir();
    char *p = m_depo.ayir(size_t(bos.size()));
    std::memcpy(p, bos.constData(), size_t(bos.size()));
    m_acik.emplace(p, row);
    m_satirlar.push_back(p);
    m_cur = int(m_satirlar.size()) - 1;
    toplamlaraKat(m_cur, 1);
    m_eof = false;
    m_saved.clear();
    emit rowInserted(m_cur);
    setState(DsState::Insert);
    markScrolled();
    emit afterInsert();
}

void Dataset::anahtarlariAyir(int n)
{
    if (m_generator.isEmpty() || !isOpen() || n <= 0)
        return;
    // The generator moves by n at once, and the returned value counts as the last of the n. If it
    // returns 107 for n = 3, append then hands out 105, 106 and 107.
    const qint64 son = m_db.generatorNext(m_generator, n);
    m_ayrilanAnahtar = son - n + 1;
    m_ayrilanKalan = n;
}

void Dataset::edit()
{
    // Calling it again during an edit or insert keeps the values saved first.
    if (m_state == DsState::Edit || m_state == DsState::Insert)
        return;
    if (!isOpen() || m_cur < 0)
        throw fb::Error(QStringLiteral("%1: düzenlenecek kayıt yok").arg(name()));
    if (!isUpdatable())
        throw fb::Error(QStringLiteral("%1: salt okunur veri kümesi").arg(name()));
    // The saved copy later serves three purposes: finding the changed columns, supplying the OLD_
    // values, and restoring on cancel.
    m_saved = satirDegerleri(m_cur);
    setState(DsState::Edit);
}

// Parameters named after a column take the row's value; OLD_<column> takes
// the value the column was read with. Per parameter: the column's index,
// kOnceki added for the read value, -1 for none.
namespace {
// Added to a column number to mark its read value: OLD_CARI_ADI at column 1 becomes 1 + 2^30.
// Column counts stay far below this bound.
constexpr int kOnceki = 1 << 30;
}

std::vector<int> Dataset::parametreKolonlari(const fb::Query &q) const
{
    static const QString kOld = QStringLiteral("OLD_");
    std::vector<int> kolonlar;
    for (const QString &p : q.paramNames()) {
        if (p.startsWith(kOld)) {
            // OLD_X becomes X's read value only when X is a field. Otherwise the whole name is
            // looked up as a field of its own.
            const int col = fieldIndex(p.mid(kOld.size()));
            if (col >= 0) {
                kolonlar.push_back(col + kOnceki);
                continue;
            }
        }
        // A parameter that names no field gets -1 and stays unbound after clearParams.
        kolonlar.push_back(fieldIndex(p));
    }
    return kolonlar;
}

void Dataset::bindRow(fb::Query &q, const std::vector<int> &kolonlar, const QVector<QVariant> &row,
                      const QVector<QVariant> &old)
{
    q.clearParams();
    for (size_t i = 0; i < kolonlar.size(); ++i) {
        const int k = kolonlar[i];
        if (k >= kOnceki)
            q.setParamAt(int(i), old.value(k - kOnceki));
        else if (k >= 0)
            q.setParamAt(int(i), row[k]);
    }
}

void Dataset::post()
{
    if (!isEditing())
        return;
    // The row is read after beforePost, so a handler can still change values that get written.
    emit beforePost();
    const QVector<QVariant> row = satirDegerleri(m_cur);
    QStringList changed;
    if (m_state == DsState::Edit) {
        for (const QString &c : std::as_const(m_columns)) {
            const int i = fieldIndex(c);
            if (i < 0)
                continue;
            const QVariant &a = row[i], &b = m_saved[i];
            // Only the table's columns are compared, null-aware: a null against an empty text
            // counts as changed.
            if (a.isNull() != b.isNull() || (!a.isNull() && a != b))
                changed << c;
        }
    }
    // Records whether this write took the single-call path.
    m_tekCagrida = m_yol != nullptr;
    const auto degisti = [&] {
        return KayitDegisti(
            QStringLiteral("%1: %2 = %3")
                .arg(m_table, m_keyField, m_saved.value(fieldIndex(m_keyField)).toString()));
    };
    if (m_yol) {
        // An edit that changed nothing writes nothing, yet still returns to browsing.
        if (m_state == DsState::Insert || !changed.isEmpty()) {
            if (tekCagridaYaz(row, m_saved, m_state == DsState::Insert ? nullptr : &changed,
                              false) == 0)
                throw degisti();
        }
    } else if (m_state == DsState::Insert) {
        fb::Query &q = statement(m_insert, m_insertSql);
        // Rows are appended many at a time (a plan's notes): the columns of the
        // insert's parameters are looked up once.
        if (m_insertKolonlari.size() != size_t(q.paramNames().size()))
            m_insertKolonlari = parametreKolonlari(q);
        bindRow(q, m_insertKolonlari, row, {});
        q.run();
    } else if (!changed.isEmpty()) {
        const QString sql = updateSql(changed);
        fb::Query &q = statement(m_updates[sql], sql);
        bindRow(q, parametreKolonlari(q), row, m_saved);
        // No row updated means another seat changed a written column or the key, or deleted the
        // row. The throw comes before the state changes, so the edit and its values remain.
        if (q.execute() == 0)
            throw degisti();
    }
    m_saved.clear();
    setState(DsState::Browse);
    emit rowChanged(m_cur);
    emit afterPost();
}

QString KolonTuru(const QString &tablo, const QString &kolon)
{
    // For PSQL declarations of a column's type, e.g. "TYPE OF COLUMN CARI.BAKIYE".
    return QStringLiteral("TYPE OF COLUMN %1.%2").arg(tablo, kolon);
}

// Adds one output declaration per column to ciktilar and returns the matching INTO targets. With
// onek "R", table CARI and {BAKIYE}, ciktilar gains "R_BAKIYE TYPE OF COLUMN CARI.BAKIYE", and
// ":R_BAKIYE" is returned.
QStringList GeriOkunanKolonlar(QStringList &ciktilar, const QString &onek, const QString &tablo,
                               const QStringList &kolonlar)
{
    QStringList hedefler;
    for (const QString &k : kolonlar) {
        const QString ad = onek + u'_' + k;
        ciktilar << ad + u' ' + KolonTuru(tablo, k);
        hedefler << u':' + ad;
    }
    return hedefler;
}

int Dataset::tekCagridaYaz(const QVector<QVariant> &row, const QVector<QVariant> &eski,
                           const QStringList *degisen, bool sil)
{
    // With neither a deletion nor a list of changed columns, the call is an insert.
    const bool ekle = !sil && !degisen;
    const QString &t = m_table;
    const QString &k = m_keyField;
    const auto tip = [&](const QString &c) { return KolonTuru(t, c); };
    QStringList girdiler, adlar;
    std::vector<QVariant> degerler;
    // Declares an input typed like its column and records its value in the same order. The values
    // are later bound by position.
    const auto girdi = [&](const QString &ad, const QString &kolon, const QVariant &v) {
        girdiler << QStringLiteral("%1 %2 = :%1").arg(ad, tip(kolon));
        adlar << ad;
        degerler.push_back(v);
    };
    // The table's columns this dataset holds: written by an insert, read back after it.
    QStringList kolonlar;
    for (const QString &c : std::as_const(m_columns))
        if (fieldIndex(c) >= 0)
            kolonlar << c;
    QString yazim;
    // The key value used to read the row back: the old key, or the new one after an insert or an
    // update that sets the key.
    QString okunacak = QStringLiteral(":OLD_") + k;
    if (ekle) {
        for (const QString &c : std::as_const(kolonlar))
            girdi(c, c, row[fieldIndex(c)]);
        yazim =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3);")
                .arg(t, kolonlar.join(QStringLiteral(", ")), kolonlar.join(QStringLiteral(", :")));
        okunacak = u':' + k;
    } else {
        // An update or delete always gets the key's read value as its first input.
        girdi(QStringLiteral("OLD_") + k, k, eski.value(fieldIndex(k)));
        if (sil) {
            yazim = QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2;").arg(t, k);
        } else {
            QStringList sets;
            QString where = QStringLiteral("%1 = :OLD_%1").arg(k);
            for (const QString &c : *degisen) {
                girdi(c, c, row[fieldIndex(c)]);
                sets << QStringLiteral("%1 = :%1").arg(c);
                if (c.compare(k, Qt::CaseInsensitive) == 0) {
                    okunacak = u':' + k;
                } else {
                    // As updateSql: a value another seat changed since this one read it
                    // finds no row; other columns merge.
                    girdi(QStringLiteral("OLD_") + c, c, eski.value(fieldIndex(c)));
                    where += QStringLiteral(" AND %1 IS NOT DISTINCT FROM :OLD_%1").arg(c);
                }
            }
            yazim = QStringLiteral("UPDATE %1 SET %2 WHERE %3;")
                        .arg(t, sets.join(QStringLiteral(", ")), where);
        }
    }
    KayitCagrisi c;
    c.girdiler = girdiler.join(QStringLiteral(", "));
    // KAYIT_ADET carries ROW_COUNT. The R_ outputs, present unless deleting, carry the row as it
    // stands after the write.
    QStringList ciktilar{QStringLiteral("KAYIT_ADET INTEGER")};
    QStringList hedefler;
    if (!sil)
        for (const QString &col : std::as_const(kolonlar)) {
            ciktilar << QStringLiteral("R_%1 %2").arg(col, tip(col));
            hedefler << QStringLiteral(":R_") + col;
        }
    c.ciktilar = ciktilar.join(QStringLiteral(", "));
    c.yazim = m_yol->onceKilitler(t, k, adlar) + yazim + QStringLiteral(" KAYIT_ADET = ROW_COUNT;");
    // The row as the database holds it now: its totals and what other seats
    // changed in its other columns come back with the save.
    c.okuma = sil ? QStringLiteral("SUSPEND;")
                  : QStringLiteral("IF (KAYIT_ADET > 0) THEN SELECT %1 FROM %2 WHERE %3 = %4 INTO "
                                   "%5; SUSPEND;")
                        .arg(kolonlar.join(QStringLiteral(", ")), t, k, okunacak,
                             hedefler.join(QStringLiteral(", ")));
    int adet = 0;
    QVector<QVariant> okunan;
    m_yol->calistir(
        this, c,
        [&](fb::Query &q) {
            q.clearParams();
            for (size_t i = 0; i < degerler.size(); ++i)
                q.setParamAt(int(i), degerler[i]);
        },
        [&](const fb::Query &q) {
            adet = q.value(QStringLiteral("KAYIT_ADET")).toInt();
            okunan.clear();
            for (const QString &col : std::as_const(kolonlar))
                okunan << q.value(QStringLiteral("R_") + col);
        },
        [&] { return adet > 0; });
    // The values read back replace the held row's, with the sums taken out and put back around the
    // change.
    if (!sil && adet > 0 && okunan.size() == kolonlar.size()) {
        toplamlaraKat(m_cur, -1);
        QVector<QVariant> &r = acikSatir(m_cur);
        for (int i = 0; i < kolonlar.size(); ++i)
            r[fieldIndex(kolonlar[i])] = okunan[i];
        toplamlaraKat(m_cur, 1);
    }
    // 0 means no row matched; post turns that into KayitDegisti.
    return adet;
}

// Shows a row written elsewhere at the end of the list, without writing it. A pending edit is
// cancelled, and each field takes the callback's value for its name.
void Dataset::eklenmisSatir(const std::function<QVariant(const QString &alan)> &deger)
{
    if (!isOpen())
        return;
    if (isEditing())
        cancel();
    fetchAll();
    QVector<QVariant> row(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i)
        row[i] = deger(m_fields[i]);
    const QByteArray bos = m_bicim.bosSatir();
    char *p = m_depo.ayir(size_t(bos.size()));
    std::memcpy(p, bos.constData(), size_t(bos.size()));
    m_acik.emplace(p, row);
    m_satirlar.push_back(p);
    m_cur = int(m_satirlar.size()) - 1;
    toplamlaraKat(m_cur, 1);
    m_eof = false;
    emit rowInserted(m_cur);
    markScrolled();
}

void Dataset::satiriYenile(const std::function<QVariant(const QString &alan)> &deger)
{
    if (!isOpen() || m_cur < 0 || isEditing())
        return;
    toplamlaraKat(m_cur, -1);
    QVector<QVariant> &row = acikSatir(m_cur);
    for (int i = 0; i < m_fields.size(); ++i) {
        // Returning an empty QVariant keeps the field as it is; only a valid value, including a
        // typed null, replaces it.
        const QVariant v = deger(m_fields[i]);
        if (v.isValid())
            row[i] = v;
    }
    toplamlaraKat(m_cur, 1);
    emit rowChanged(m_cur);
}

// Drops the current row from the list and its held copy; its arena bytes stay until temizle. The
// current row becomes the one now at that index, or the new last row, e.g. removing row 4 of 5
// leaves row 3 current.
int Dataset::satiriBirak()
{
    const int removed = m_cur;
    toplamlaraKat(removed, -1);
    m_acik.erase(m_satirlar[size_t(removed)]);
    m_satirlar.erase(m_satirlar.begin() + removed);
    m_cur = qMin(removed, int(m_satirlar.size()) - 1);
    m_eof = m_satirlar.empty();
    return removed;
}

void Dataset::cancel()
{
    // Cancelling an insert removes the new row. Cancelling an edit restores the saved values and
    // the sums that follow them.
    if (m_state == DsState::Insert) {
        const int removed = satiriBirak();
        setState(DsState::Browse);
        emit rowRemoved(removed);
        markScrolled();
    } else if (m_state == DsState::Edit) {
        toplamlaraKat(m_cur, -1);
        acikSatir(m_cur) = m_saved;
        toplamlaraKat(m_cur, 1);
        m_saved.clear();
        setState(DsState::Browse);
        emit rowChanged(m_cur);
    }
}

void Dataset::remove()
{
    // An unsaved new row is only dropped; nothing goes to the database.
    if (m_state == DsState::Insert) {
        cancel();
        return;
    }
    if (m_state == DsState::Edit)
        cancel();
    if (!isOpen() || m_cur < 0)
        return;
    // The row's values serve as both new and old, because the delete binds only OLD_ of the key.
    const QVector<QVariant> row = satirDegerleri(m_cur);
    m_tekCagrida = m_yol != nullptr;
    if (m_yol) {
        tekCagridaYaz(row, row, nullptr, true);
    } else {
        fb::Query &q = statement(m_delete, m_deleteSql);
        bindRow(q, parametreKolonlari(q), row, row);
        q.run();
    }
    const int removed = satiriBirak();
    emit rowRemoved(removed);
    emit afterDelete();
    markScrolled();
}

void Dataset::refresh()
{
    // Re-reads the current row by its key and matches columns by name. When the row is gone, the
    // values stay, but rowChanged is still sent.
    if (!isOpen() || m_cur < 0 || isEditing() || !isUpdatable())
        return;
    fb::Query &q = statement(m_refresh, m_refreshSql);
    q.clearParams();
    q.setParam(m_keyField, hucre(m_cur, fieldIndex(m_keyField)));
    q.open();
    if (q.next()) {
        toplamlaraKat(m_cur, -1);
        QVector<QVariant> &row = acikSatir(m_cur);
        for (int i = 0; i < q.columnCount(); ++i) {
            const int col = fieldIndex(q.columnName(i));
            if (col >= 0)
                row[col] = q.value(i);
        }
        toplamlaraKat(m_cur, 1);
    }
    q.close();
    emit rowChanged(m_cur);
}

// Opens only a closed set and remembers doing so; a set that was already open stays open when this
// goes out of scope.
AcikTut::AcikTut(Dataset *ds) : m_ds(ds), m_acti(!ds->isOpen())
{
    if (m_acti)
        m_ds->open();
}

AcikTut::~AcikTut()
{
    if (m_acti)
        m_ds->close();
}

// QPointer guards each set, so one deleted before the end of the scope is skipped rather than
// touched.
KapatSonra::KapatSonra(const QList<Dataset *> &veriKumeleri)
{
    for (Dataset *ds : veriKumeleri)
        m_veriKumeleri << ds;
}

KapatSonra::~KapatSonra()
{
    for (const QPointer<Dataset> &ds : std::as_const(m_veriKumeleri))
        if (ds)
            ds->close();
}
