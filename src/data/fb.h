#pragma once

// A thin layer over Firebird's own C++ API: one attachment, one transaction,
// prepared statements with named parameters and values as QVariant.

#include "hata.h"

#include <QByteArray>
#include <QList>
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

// A database error. Errors of the engine carry the codes of its status vector;
// those a clerk can act on (a row held by another seat, a missing or a dependent
// row, a text too long, a database that cannot be reached ...) get a short Turkish
// text() that says what happened and what to do, with the engine's own text as
// detay() for support. Any other error shows the engine's own text.
class Error : public Hata
{
public:
    enum class Tur
    {
        Diger,
        KilitCatismasi,       // another seat changed or holds the same row
        BagliKayitYok,        // the row it refers to is gone
        BagliKayitVar,        // other rows still refer to it
        YaziSigmiyor,         // a text longer than its column
        SayiSigmiyor,         // a number beyond its column
        KarakterKumesi,       // a character the Turkish code page has no place for
        BaglantiKoptu,        // the connection was lost while working
        DosyaYok,             // attach: no database file there
        VeritabaniDegil,      // attach: the file is not a database
        DosyaKullanimda,      // attach: another program holds the file
        IzinYok,              // attach: no right to open the file
        SunucuyaUlasilamiyor, // attach: no database server answers at the address
        YanlisSifre,          // attach: user name or password refused
    };

    // An error of the program itself: the text as given.
    explicit Error(const QString &text, long gdsCode = 0);
    // An error of the engine: its own text and the codes of its status vector.
    static Error motordan(const QString &motorMetni, const QList<long> &kodlar);

    long gdsCode() const { return m_kodlar.isEmpty() ? 0 : m_kodlar.first(); }
    const QList<long> &kodlar() const { return m_kodlar; }
    Tur tur() const { return m_tur; }
    bool isLockConflict() const { return m_tur == Tur::KilitCatismasi; }
    // The engine's own text (the text itself for an error of the program).
    QString motorMetni() const { return detay().isEmpty() ? text() : detay(); }

    // The kind of error that the codes of a status vector name.
    static Tur turBul(const QList<long> &kodlar);
    // The clerk's text for a kind; empty for Tur::Diger.
    static QString turMetni(Tur tur);

private:
    Error(const QString &text, const QString &detay, const QList<long> &kodlar, Tur tur);
    QList<long> m_kodlar;
    Tur m_tur = Tur::Diger;
};

struct ConnectParams
{
    QString database; // local path (embedded engine) or host:path (server over TCP)
    QString user = QStringLiteral("SYSDBA");
    QString password;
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
    bool isAttached() const { return m_att != nullptr; }
    QString databaseName() const { return m_params.database; }

    // The one transaction: read committed, record versions, no wait.
    void startTransaction();
    bool inTransaction() const { return m_tra != nullptr; }
    void commitRetaining();
    void rollbackRetaining();
    void commit();
    void rollback();

    qint64 generatorNext(const QString &generator, int step = 1);
    // Runs a statement without result rows and without parameters, as given.
    void executeImmediate(const QString &sql);

    Firebird::IAttachment *attachment() const { return m_att; }
    Firebird::ITransaction *transaction();

private:
    Firebird::IAttachment *m_att = nullptr;
    Firebird::ITransaction *m_tra = nullptr;
    ConnectParams m_params;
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
    bool isPrepared() const { return m_stmt != nullptr; }
    QString sql() const { return m_sql; }
    const QStringList &paramNames() const { return m_paramNames; }
    bool hasParam(const QString &name) const;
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
