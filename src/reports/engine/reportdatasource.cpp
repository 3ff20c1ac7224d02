/*
 * An in-memory data source: rows of values in a fixed field order, with a current row and an open
 * flag. Field names resolve case-insensitively through an upper-cased index built once, and each
 * name as asked is remembered, so repeating the same string skips upper-casing. Row counts and
 * values are only visible while open, but rows can be added while closed.
 */
#include "reportdatasource.h"

namespace Rapor {

MemoryDataSource::MemoryDataSource(const QString &name, const QStringList &fields)
    : m_name(name), m_fields(fields)
{
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields.at(i).toUpper(), i);
}

bool MemoryDataSource::open()
{
    m_open = true;
    if (m_current < 0 && !m_rows.isEmpty())
        m_current = 0;
    return true;
}

void MemoryDataSource::close()
{
    m_open = false;
}

int MemoryDataSource::currentRow() const
{
    if (!m_open || m_rows.isEmpty())
        return -1;
    // A stored row beyond the table is clamped: current 10 with 3 rows reads row 2.
    return qBound(0, m_current, int(m_rows.size()) - 1);
}

QVariant MemoryDataSource::value(int row, const QString &field) const
{
    const int col = fieldIndex(field);
    if (!m_open || col < 0 || row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).value(col);
}

void MemoryDataSource::clear()
{
    m_rows.clear();
    m_current = -1;
}

int MemoryDataSource::appendRow(const QVariantList &values)
{
    QVariantList row = values.mid(0, m_fields.size());
    while (row.size() < m_fields.size())
        row.append(QVariant());
    m_rows.append(row);
    m_current = int(m_rows.size()) - 1;
    return m_current;
}

void MemoryDataSource::setValue(int row, const QString &field, const QVariant &value)
{
    const int col = fieldIndex(field);
    if (col >= 0 && row >= 0 && row < m_rows.size())
        m_rows[row][col] = value;
}

int MemoryDataSource::fieldIndex(const QString &field) const
{
    if (const int *col = m_asked.find(field))
        return *col;
    const int col = m_index.value(field.toUpper(), -1);
    m_asked.insert(field, col);
    return col;
}

} // namespace Rapor
