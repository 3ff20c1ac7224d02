#include "dataset.h"

#include "para.h"

#include <cmath>

KayitDegisti::KayitDegisti(const QString &detay) : Hata(metin(), detay) {}

QString KayitDegisti::metin()
{
    return QStringLiteral(
        "Bu Kayıt Siz Düzenlerken Başka Bir Bilgisayarda Değiştirildi.. "
        "Değişikliğiniz Kaydedilmedi; Kaydın Son Haline Bakıp Tekrar Deneyiniz..");
}

Dataset::Dataset(fb::Database &db, const QString &name, QObject *parent) : QObject(parent), m_db(db)
{
    setObjectName(name);
}

Dataset::~Dataset() = default;

void Dataset::setTable(const QString &table, const QString &keyField, const QStringList &columns,
                       const QString &generator)
{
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
    m_updates.clear();
    m_delete.reset();
    m_refresh.reset();
}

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
    if (isOpen())
        throw fb::Error(
            QStringLiteral("%1: açık veri kümesinin sorgusu değiştirilemez").arg(name()));
    if (sql != m_selectSql) {
        m_selectSql = sql;
        m_select.reset();
    }
}

void Dataset::setMaster(Dataset *master)
{
    for (const auto &c : std::as_const(m_masterLinks))
        disconnect(c);
    m_masterLinks.clear();
    m_master = master;
    if (!master)
        return;
    auto follow = [this] { masterChanged(); };
    m_masterLinks << connect(master, &Dataset::afterScroll, this, follow)
                  << connect(master, &Dataset::afterClose, this, follow)
                  << connect(master, &Dataset::afterPost, this, follow)
                  << connect(master, &Dataset::afterDelete, this, follow);
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name.toUpper(), value);
}

fb::Query &Dataset::statement(std::unique_ptr<fb::Query> &slot, const QString &sql)
{
    if (!slot || slot->sql() != sql) {
        slot = std::make_unique<fb::Query>(m_db);
        slot->prepare(sql);
    }
    return *slot;
}

// Takes the master's current values into the parameters that name master
// fields; returns whether any of them changed.
bool Dataset::paramsFollowMaster()
{
    if (!m_master)
        return false;
    const QStringList names = statement(m_select, m_selectSql).paramNames();
    bool changed = false;
    for (const QString &p : names) {
        if (!m_master->hasField(p) && m_master->isOpen())
            continue;
        QVariant v;
        if (m_master->isOpen() && m_master->recNo() >= 0)
            v = m_master->value(p);
        const QVariant old = m_params.value(p);
        if (old.isNull() != v.isNull() || (!v.isNull() && old != v))
            changed = true;
        m_params.insert(p, v);
    }
    return changed;
}

void Dataset::open()
{
    if (isOpen())
        return;
    if (m_selectSql.isEmpty())
        throw fb::Error(QStringLiteral("%1: sorgu metni boş").arg(name()));
    fb::Query &q = statement(m_select, m_selectSql);
    paramsFollowMaster();
    q.clearParams();
    for (const QString &p : q.paramNames())
        q.setParam(p, m_params.value(p));
    q.open();
    m_fields.clear();
    for (int i = 0; i < q.columnCount(); ++i)
        m_fields << q.columnName(i);
    fetchAll();
    q.close();
    m_cur = m_rows.isEmpty() ? -1 : 0;
    m_eof = m_rows.isEmpty();
    setState(DsState::Browse);
    emit rowsReset();
    emit afterOpen();
    emit afterScroll();
}

void Dataset::fetchAll()
{
    m_rows.clear();
    fb::Query &q = *m_select;
    while (q.next()) {
        m_rows.emplace_back();
        q.readRow(m_rows.back());
    }
}

void Dataset::close()
{
    if (!isOpen())
        return;
    m_rows.clear();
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
    if (!paramsFollowMaster())
        return;
    // A closed master takes the pending edit with it; a moved one posts it.
    if (isEditing()) {
        if (m_master->isOpen())
            post();
        else
            cancel();
    }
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
    if (!isOpen() || m_rows.isEmpty())
        return;
    row = qBound(0, row, int(m_rows.size()) - 1);
    if (row == m_cur)
        return;
    if (isEditing())
        post();
    m_cur = row;
    m_eof = false;
    markScrolled();
}

void Dataset::first()
{
    setRecNo(0);
    m_eof = m_rows.isEmpty();
}

void Dataset::last()
{
    setRecNo(int(m_rows.size()) - 1);
    m_eof = m_rows.isEmpty();
}

void Dataset::next()
{
    if (m_cur + 1 >= m_rows.size()) {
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
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant &v = m_rows[r][col];
        // A null value is found by an empty text, as a list shows it.
        if (v == value || v.toString() == value.toString()) {
            setRecNo(r);
            return true;
        }
    }
    return false;
}

int Dataset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Dataset::value(const QString &field) const
{
    const int col = fieldIndex(field);
    if (col < 0)
        throw fb::Error(QStringLiteral("%1: alan bulunamadı: %2").arg(name(), field));
    if (m_cur < 0)
        return {};
    return m_rows[m_cur][col];
}

QVariant Dataset::value(int row, int col) const
{
    if (row < 0 || row >= m_rows.size() || col < 0 || col >= m_fields.size())
        return {};
    return m_rows[row][col];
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

qint64 Dataset::asCents(const QString &field) const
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
    if (m_cur < 0)
        throw fb::Error(QStringLiteral("%1: kayıt yok").arg(name()));
    if (m_state == DsState::Browse)
        edit();
    m_rows[m_cur][col] = value;
    emit rowChanged(m_cur);
}

void Dataset::append()
{
    if (!isOpen())
        throw fb::Error(QStringLiteral("%1: veri kümesi açık değil").arg(name()));
    if (isEditing())
        post();
    QVector<QVariant> row(m_fields.size());
    if (!m_generator.isEmpty()) {
        const int k = fieldIndex(m_keyField);
        if (k >= 0)
            row[k] = m_db.generatorNext(m_generator);
    }
    m_rows.append(row);
    m_cur = int(m_rows.size()) - 1;
    m_eof = false;
    m_saved.clear();
    emit rowInserted(m_cur);
    setState(DsState::Insert);
    markScrolled();
    emit afterInsert();
}

void Dataset::edit()
{
    if (m_state == DsState::Edit || m_state == DsState::Insert)
        return;
    if (!isOpen() || m_cur < 0)
        throw fb::Error(QStringLiteral("%1: düzenlenecek kayıt yok").arg(name()));
    if (!isUpdatable())
        throw fb::Error(QStringLiteral("%1: salt okunur veri kümesi").arg(name()));
    m_saved = m_rows[m_cur];
    setState(DsState::Edit);
}

// Parameters named after a column take the row's value; OLD_<column> takes
// the value the column was read with.
void Dataset::bindRow(fb::Query &q, const QVector<QVariant> &row, const QVector<QVariant> &old)
{
    static const QString kOld = QStringLiteral("OLD_");
    q.clearParams();
    for (const QString &p : q.paramNames()) {
        if (p.startsWith(kOld)) {
            const int col = fieldIndex(p.mid(kOld.size()));
            if (col >= 0) {
                q.setParam(p, old.value(col));
                continue;
            }
        }
        const int col = fieldIndex(p);
        if (col >= 0)
            q.setParam(p, row[col]);
    }
}

void Dataset::post()
{
    if (!isEditing())
        return;
    emit beforePost();
    const QVector<QVariant> &row = m_rows[m_cur];
    if (m_state == DsState::Insert) {
        fb::Query &q = statement(m_insert, m_insertSql);
        bindRow(q, row, {});
        q.execute();
    } else {
        QStringList changed;
        for (const QString &c : std::as_const(m_columns)) {
            const int i = fieldIndex(c);
            if (i < 0)
                continue;
            const QVariant &a = row[i], &b = m_saved[i];
            if (a.isNull() != b.isNull() || (!a.isNull() && a != b))
                changed << c;
        }
        if (!changed.isEmpty()) {
            const QString sql = updateSql(changed);
            fb::Query &q = statement(m_updates[sql], sql);
            bindRow(q, row, m_saved);
            if (q.execute() == 0)
                throw KayitDegisti(QStringLiteral("%1: %2 = %3")
                                       .arg(m_table, m_keyField,
                                            m_saved.value(fieldIndex(m_keyField)).toString()));
        }
    }
    m_saved.clear();
    setState(DsState::Browse);
    emit rowChanged(m_cur);
    emit afterPost();
}

void Dataset::cancel()
{
    if (m_state == DsState::Insert) {
        const int removed = m_cur;
        m_rows.removeAt(removed);
        m_cur = qMin(removed, int(m_rows.size()) - 1);
        m_eof = m_rows.isEmpty();
        setState(DsState::Browse);
        emit rowRemoved(removed);
        markScrolled();
    } else if (m_state == DsState::Edit) {
        m_rows[m_cur] = m_saved;
        m_saved.clear();
        setState(DsState::Browse);
        emit rowChanged(m_cur);
    }
}

void Dataset::remove()
{
    if (m_state == DsState::Insert) {
        cancel();
        return;
    }
    if (m_state == DsState::Edit)
        cancel();
    if (!isOpen() || m_cur < 0)
        return;
    fb::Query &q = statement(m_delete, m_deleteSql);
    bindRow(q, m_rows[m_cur], m_rows[m_cur]);
    q.execute();
    const int removed = m_cur;
    m_rows.removeAt(removed);
    m_cur = qMin(removed, int(m_rows.size()) - 1);
    m_eof = m_rows.isEmpty();
    emit rowRemoved(removed);
    emit afterDelete();
    markScrolled();
}

void Dataset::refresh()
{
    if (!isOpen() || m_cur < 0 || isEditing() || !isUpdatable())
        return;
    fb::Query &q = statement(m_refresh, m_refreshSql);
    q.clearParams();
    q.setParam(m_keyField, m_rows[m_cur].value(fieldIndex(m_keyField)));
    q.open();
    if (q.next()) {
        QVector<QVariant> &row = m_rows[m_cur];
        for (int i = 0; i < q.columnCount(); ++i) {
            const int col = fieldIndex(q.columnName(i));
            if (col >= 0)
                row[col] = q.value(i);
        }
    }
    q.close();
    emit rowChanged(m_cur);
}
