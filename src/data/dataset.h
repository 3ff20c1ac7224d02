#pragma once

#include "fb.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include <map>
#include <memory>

// A save refused because the row changed in the database since this program read
// it: one of the fields being saved no longer holds the value it was read with, or
// the row is gone (another seat changed or deleted it). Nothing was written.
class KayitDegisti : public Hata
{
public:
    explicit KayitDegisti(const QString &detay = QString());
    static QString metin();
};

enum class DsState
{
    Inactive,
    Browse,
    Edit,
    Insert
};

// A dataset over one select statement, with its rows held in memory and a
// current row. A table dataset also carries the insert, update, delete and
// refresh statements of its table and posts every change at once.
//
// A detail dataset follows a master: each parameter of its select whose name
// is a field of the master takes that field's value from the master's current
// row, and the detail is re-opened whenever that value changes.
class Dataset : public QObject
{
    Q_OBJECT
public:
    Dataset(fb::Database &db, const QString &name, QObject *parent = nullptr);
    ~Dataset() override;

    QString name() const { return objectName(); }

    // Table statements: the insert names every column, an update sets the
    // columns an edit changed and finds the row by OLD_<key>, delete likewise,
    // refresh reads the one row whose key is the current key.
    void setTable(const QString &table, const QString &keyField, const QStringList &columns,
                  const QString &generator = QString());
    QString tableName() const { return m_table; }
    QString keyField() const { return m_keyField; }
    QString insertSql() const { return m_insertSql; }
    // The update of one edit: only the columns whose value was changed, so
    // that totals the database keeps (and another program may have moved
    // since this row was read) are never written back stale. The row is
    // found by its key and by the read values of those same columns
    // (OLD_<column>, null matching null), so that a change another seat
    // made to one of them meanwhile is never overwritten: the update then
    // finds no row and post() raises KayitDegisti. Changes to other columns
    // of the row merge.
    QString updateSql(const QStringList &changedColumns) const;
    bool isUpdatable() const { return !m_table.isEmpty(); }

    // Only while closed.
    void setSelectSql(const QString &sql);
    QString selectSql() const { return m_selectSql; }
    void setMaster(Dataset *master);
    Dataset *master() const { return m_master; }
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return m_params.value(name); }

    void open();
    void close();
    bool isOpen() const { return m_state != DsState::Inactive; }
    DsState state() const { return m_state; }
    bool isEditing() const { return m_state == DsState::Edit || m_state == DsState::Insert; }

    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recNo() const { return m_cur; } // 0-based; -1 when there is no row
    void setRecNo(int row);
    void first();
    void last();
    void next();
    void prior(); // stays on the first row
    bool eof() const { return m_eof; }
    bool locate(const QString &field, const QVariant &value);

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    QVariant value(const QString &field) const;
    QVariant value(int row, int col) const;
    QString asString(const QString &field) const;
    qint64 asInteger(const QString &field) const;
    double asFloat(const QString &field) const;
    qint64 asCents(const QString &field) const; // money column, exact to the cent
    QDate asDate(const QString &field) const;
    // Writes a field of the current row; a browsing dataset starts editing.
    void setValue(const QString &field, const QVariant &value);

    void append();
    void edit();
    void post();
    void cancel();
    void remove();
    void refresh();

signals:
    void stateChanged();
    void afterOpen();
    void afterClose();
    void afterScroll(); // the current row moved (also after open)
    void afterInsert(); // a new row was started; defaults go here
    void beforePost();
    void afterPost();
    void afterDelete();
    void rowsReset();         // rows replaced wholesale (open, close)
    void rowChanged(int row); // one row's values changed
    void rowInserted(int row);
    void rowRemoved(int row);

private:
    void setState(DsState s);
    void fetchAll();
    void masterChanged();
    bool paramsFollowMaster();
    fb::Query &statement(std::unique_ptr<fb::Query> &slot, const QString &sql);
    void bindRow(fb::Query &q, const QVector<QVariant> &row, const QVector<QVariant> &old);
    void markScrolled();

    fb::Database &m_db;
    QString m_table, m_keyField, m_generator;
    QStringList m_columns;
    QString m_selectSql, m_insertSql, m_deleteSql, m_refreshSql;
    QPointer<Dataset> m_master;
    QList<QMetaObject::Connection> m_masterLinks;
    QMap<QString, QVariant> m_params;

    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    QVector<QVariant> m_saved; // the row as it was before editing
    int m_cur = -1;
    bool m_eof = true;
    DsState m_state = DsState::Inactive;

    std::unique_ptr<fb::Query> m_select, m_insert, m_delete, m_refresh;
    std::map<QString, std::unique_ptr<fb::Query>> m_updates;
};
