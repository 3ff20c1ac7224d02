#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Rapor {

// Whether two texts are equal, the same shared text found at once: the
// look-ups of a layout ask with the template's own strings row after row.
inline bool sameText(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// Small look-up of a few names asked for again and again, without hashing.
template <typename T> class NameCache
{
public:
    const T *find(const QString &name) const
    {
        for (const auto &e : m_entries)
            if (sameText(e.first, name))
                return &e.second;
        return nullptr;
    }
    void insert(const QString &name, const T &value)
    {
        if (m_entries.size() >= 64) // names are outside input: it stays small
            m_entries.clear();
        m_entries.append({name, value});
    }
    void clear() { m_entries.clear(); }

private:
    QList<std::pair<QString, T>> m_entries;
};

// The one door through which a report reads data. The data module's report
// datasets, the in-memory print table and windows' own queries implement it.
// Field names are compared without regard to case. A picture field returns the
// image file bytes (QByteArray) or a QImage.
class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;

    virtual QString name() const = 0;
    // Only these fields are visible to templates.
    virtual QStringList fieldNames() const = 0;
    virtual bool isOpen() const = 0;
    // Called by the engine the first time it reads a closed source. The engine
    // never closes a source: whoever opened it closes it.
    virtual bool open() = 0;
    virtual int rowCount() const = 0;
    // The row a text outside a data band reads; -1 when there is none.
    virtual int currentRow() const = 0;
    virtual QVariant value(int row, const QString &field) const = 0;
    // What the source holds, for the designer's field list; empty by default.
    virtual QString description() const { return QString(); }

    bool hasField(const QString &field) const
    {
        return fieldNames().contains(field, Qt::CaseInsensitive);
    }
};

// An in-memory table: a fixed list of fields and rows of values, with a current
// row. Used for the note print table and by tests.
class MemoryDataSource : public ReportDataSource
{
public:
    MemoryDataSource(const QString &name, const QStringList &fields);

    QString name() const override { return m_name; }
    QStringList fieldNames() const override { return m_fields; }
    bool isOpen() const override { return m_open; }
    bool open() override;
    void close();
    int rowCount() const override { return m_open ? int(m_rows.size()) : 0; }
    int currentRow() const override;
    QVariant value(int row, const QString &field) const override;

    void setCurrentRow(int row) { m_current = row; }
    QString description() const override { return m_description; }
    void setDescription(const QString &text) { m_description = text; }
    // Empties the table; it stays open or closed as it was.
    void clear();
    // Appends a row (values in field order, missing ones null) and makes it current.
    int appendRow(const QVariantList &values = {});
    void setValue(int row, const QString &field, const QVariant &value);
    int fieldIndex(const QString &field) const;

private:
    QString m_name;
    QStringList m_fields;
    QHash<QString, int> m_index;    // upper-case field name -> column
    mutable NameCache<int> m_asked; // field names as asked -> column
    QList<QVariantList> m_rows;
    bool m_open = false;
    int m_current = -1;
    QString m_description;
};

} // namespace Rapor
