#pragma once

// A thin layer over Firebird's own C++ API: one attachment, one transaction,
// prepared statements with named parameters and values as QVariant.

#include "hata.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird

namespace fb {

// A database error; text() is the database's own message.
class Error : public Hata
{
public:
    explicit Error(const QString &text, long gdsCode = 0) : Hata(text), m_gdsCode(gdsCode) {}
    bool isLockConflict() const;

private:
    long m_gdsCode;
};

struct ConnectParams
{
    QString database; // local path (embedded engine) or host:path (server over TCP)
    QString user = QStringLiteral("SYSDBA");
    QString password;
    // The connection character set: UTF8, or WIN1254, the Turkish code page
    // of old installations. Texts travel in it both ways.
    QString charset = QStringLiteral("UTF8");
    int connectTimeoutSec = 10;
};

class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void attach(const ConnectParams &params);
    void detach();
    QString databaseName() const { return m_params.database; }

    // The one transaction: read committed, record versions, no wait.
    void startTransaction();
    void commitRetaining();
    void rollbackRetaining();
    void commit();
    void rollback();

    qint64 generatorNext(const QString &generator, int step = 1);
    // Runs a statement without result rows and without parameters, as given.
    void executeImmediate(const QString &sql);

    Firebird::IAttachment *attachment() const { return m_att; }
    Firebird::ITransaction *transaction();

    // Text to and from the bytes of the connection character set.
    QByteArray encodeText(const QString &text) const;
    QString decodeText(const char *data, qsizetype size) const;

private:
    Firebird::IAttachment *m_att = nullptr;
    Firebird::ITransaction *m_tra = nullptr;
    ConnectParams m_params;
    bool m_win1254 = false;
};

// One prepared statement. Parameters are written ":NAME" in the text and
// bound by name; a name may occur several times.
class Query
{
public:
    explicit Query(Database &db);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void prepare(const QString &sql);
    QString sql() const { return m_sql; }
    const QStringList &paramNames() const { return m_paramNames; }
    void setParam(const QString &name, const QVariant &value);
    void clearParams();

    // Runs a statement that returns no cursor. Returns the affected row count.
    qint64 execute();
    // Opens the cursor of a select.
    void open();
    bool next();
    void close();
    bool isOpen() const { return m_cursor != nullptr; }

    int columnCount() const { return int(m_columns.size()); }
    QString columnName(int i) const { return m_columns[size_t(i)].name; }
    int columnIndex(const QString &name) const;
    QVariant value(int i) const;
    QVariant value(const QString &name) const { return value(columnIndex(name)); }
    // Values of the current row, in column order.
    void readRow(QVector<QVariant> &row) const;

private:
    struct Column
    {
        QString name;
        unsigned type = 0;
        int subType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
    };
    QVariant readColumn(const Column &c) const;
    void buildInput();
    static QString parseNamedParams(const QString &sql, QStringList &names);

    Database &m_db;
    QString m_sql;
    QStringList m_paramNames;       // in positional order
    std::vector<QVariant> m_values; // by position
    Firebird::IStatement *m_stmt = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    Firebird::IMessageMetadata *m_outMeta = nullptr;
    Firebird::IMessageMetadata *m_inMeta = nullptr;
    std::vector<Column> m_columns;
    QByteArray m_outBuf;
    QByteArray m_inBuf;
    bool m_isSelect = false;
};

} // namespace fb
