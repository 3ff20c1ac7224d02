#pragma once

// A thin layer over Firebird's own C++ API: one attachment, one transaction,
// prepared statements with named parameters and values as QVariant.

#include "hata.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IMaster;
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
class IService;
} // namespace Firebird

namespace fb {

class Query;

// The engine's master interface. Everything that reaches the engine goes
// through here: before the engine loads, the process's C library locale is
// made one it can read its configuration under (a Turkish one is not).
Firebird::IMaster *master();

// A database error. Errors of the engine carry the codes of its status vector;
// those a clerk can act on (a row held by another seat, a missing or a dependent
// row, a text too long, a database that cannot be reached ...) get a short Turkish
// text() that says what happened and what to do; an exception the database's
// own logic raised has its own (Turkish) text; any other one the Turkish
// headline kMotorHatasi. The engine's own text is detay() for support.
// Told after every attach to a database or a service manager, and after
// every creation, whether it succeeded or not: the embedded engine puts its
// own handlers of SIGTERM, SIGHUP and SIGINT in place when it starts, and the
// program puts its own back here. May be called on any thread.
extern std::function<void()> MotorBaglandi;

// Ends the engine's work in this process before the process ends: every
// attachment and service is stopped (a restore the engine still runs on a
// thread of its own included), waiting at most |ms| milliseconds. True when
// it has ended in that time (or the engine was never used); the engine is
// not used again afterwards. Without it the client library shuts the engine
// down at exit, waiting for as long as that takes.
bool MotoruKapat(int ms);

// The headline of an engine error that has no text of its own for the clerk.
inline const QString kMotorHatasi =
    QStringLiteral("Veritabanı İşlemi Yapılamadı; Veritabanının Bildirdiği Hata Ayrıntılarda..");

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
        AyniAndaDegisti,      // another seat changed the same row at the same moment
        BaglantiKoptu,        // the connection was lost while working
        DosyaYok,             // attach: no database file there
        VeritabaniDegil,      // attach: the file is not a database
        DosyaKullanimda,      // attach: another program holds the file
        IzinYok,              // the connection's user and role have no right to do it
        SunucuyaUlasilamiyor, // attach: no database server answers at the address
        YanlisSifre,          // attach: user name or password refused
    };

    // An error of the program itself: the text as given.
    explicit Error(const QString &text, long gdsCode = 0);
    // An error of the engine: its own text and the codes of its status vector,
    // and the text of an exception the database's own logic raised, if any.
    static Error motordan(const QString &motorMetni, const QList<long> &kodlar,
                          const QString &istisnaMetni = QString());
    // The same error with the engine's own words as its text: backup and restore
    // failures are shown in the server's words.
    static Error motorunSozuyle(const Error &e)
    {
        return Error(e.motorMetni(), QString(), e.kodlar(), e.tur());
    }

    long gdsCode() const { return m_kodlar.isEmpty() ? 0 : m_kodlar.first(); }
    const QList<long> &kodlar() const { return m_kodlar; }
    Tur tur() const { return m_tur; }
    // Either kind: held past the wait, or changed at the same moment.
    bool isLockConflict() const
    {
        return m_tur == Tur::KilitCatismasi || m_tur == Tur::AyniAndaDegisti;
    }
    // A conflict that came before the wait was over (or without one): the
    // other seat was saving the row at that moment, not frozen in its save.
    static Error ayniAnda(const Error &e)
    {
        return Error(turMetni(Tur::AyniAndaDegisti), e.motorMetni(), e.kodlar(),
                     Tur::AyniAndaDegisti);
    }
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
    // The connection character set: UTF8, or WIN1254, the Turkish code page
    // of old installations. Texts travel in it both ways.
    QString charset = QStringLiteral("UTF8");
    int connectTimeoutSec = 10;
    // How long a statement waits for a row that another connection holds
    // before it fails with the lock conflict; 0: it fails at once.
    int lockTimeoutSec = 0;
    // Over TCP: after this many silent seconds the connection is probed, and
    // a server that stopped answering (its machine gone, the cable pulled) is
    // given up after about two and a half times as long, instead of the
    // system's two hours; a request in flight waits no longer either.
    // 0: the system's settings.
    int keepAliveSec = 0;
    // The SQL role the connection works under (the seats' KELVASA_KOLTUK);
    // empty: none, the user's own rights.
    QString role;
};

// Where seats meet: a save that finds a row another seat is saving at this
// moment waits this long for it instead of failing at once.
inline constexpr int kKilitBeklemeSaniye = 5;
// The seats' connections to the server: probed after this many silent seconds.
inline constexpr int kCanliTutmaSaniye = 20;

class Database
{
    // What a statement needs to know of its connection after the connection
    // itself is gone: which attachment it was made on.
    struct Durum
    {
        quint64 nesil = 0; // raised by every attach, create and detach
    };

public:
    // Told just before the transaction ends for good (commit, rollback) or the
    // connection closes: cursors kept open across posts die with it. Held
    // weakly: a listener ends by dropping its pointer.
    using IslemSonu = std::function<void(bool baglantiKapaniyor)>;
    void islemSonundaHaberVer(const std::shared_ptr<IslemSonu> &dinleyici);

    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void attach(const ConnectParams &params);
    // Creates a new, empty database file (a local path: the embedded engine;
    // host:path: that server) in SQL dialect 3 with the given default
    // character set, and stays attached to it. With |overwrite| a file of
    // that name is emptied and taken instead; the engine gives the file its
    // own mode (owner and group only) either way.
    void create(const ConnectParams &params, const QString &defaultCharset, int pageSize = 8192,
                bool overwrite = false);
    void detach();
    // Takes over the attachment |diger| made (on any thread; it is left
    // without one): a connection made ahead while a window waits.
    void devral(Database &diger);
    // A connection that was lost is given up without a word to the server
    // (it is gone) and made again with the same settings; statements kept
    // from before are prepared anew when they are next used.
    void yenidenBaglan();
    // Removes the attached database, its file included, and detaches: the
    // one way to remove a file on a server's machine from a client.
    void drop();
    bool isAttached() const { return m_att != nullptr; }
    QString databaseName() const { return m_params.database; }
    const ConnectParams &params() const { return m_params; }
    // The connection's round trip as the attach measured it (a ping, which
    // the server answers without any work), in ms; about 0 for the embedded
    // engine.
    double gidisDonusMs() const { return m_gidisDonusMs; }

    // The one transaction: read committed, record versions, waiting
    // lockTimeoutSec for a held row (no wait when it is 0).
    void startTransaction();
    void commitRetaining();
    void rollbackRetaining();
    void commit();
    void rollback();

    // The generator's value raised by |step|. Its statement is prepared once
    // per generator and step for as long as the attachment lasts: a key is
    // taken for every new row.
    qint64 generatorNext(const QString &generator, int step = 1);
    // Runs a statement without result rows and without parameters, as given.
    void executeImmediate(const QString &sql);
    // The same with one text parameter ("?" in |sql|; null for a null
    // QString): prepared, run and freed in one round trip to a server.
    void executeImmediate(const QString &sql, const QString &metin);

    // A statement of |sql| prepared once for the life of the attachment: one
    // given back earlier (hazirSorguyuBirak), or a new one. Every prepare is a
    // round trip to a server; a seat far from it keeps what it prepared.
    std::unique_ptr<Query> hazirSorgu(const QString &sql);
    // Its cursor closed, kept for the next hazirSorgu of the same text (the
    // least recently used go when too many are kept).
    void hazirSorguyuBirak(std::unique_ptr<Query> q);

    Firebird::IAttachment *attachment() const { return m_att; }
    Firebird::ITransaction *transaction();

    // Text to and from the bytes of the connection character set.
    QByteArray encodeText(const QString &text) const;
    QString decodeText(const char *data, qsizetype size) const;

    // A select of one row run without waiting for it: on a second connection
    // to the same database (made at the first such select and kept until
    // detach), on a thread of its own, in a read-committed transaction of its
    // own, so that it sees what is committed. |bitti| is called on that
    // thread with the row's values, or with the error's text; the caller
    // takes the answer to its own thread. Selects run one after another.
    using ArkaSonuc = std::function<void(const QVector<QVariant> &satir, const QString &hata)>;
    void arkadaSor(const QString &sql, const QMap<QString, QVariant> &params, ArkaSonuc bitti);
    // Longer work run the same way, in turn with the selects above: |is| gets
    // the second connection on the worker's thread, in a transaction of its
    // own that is committed after it. |bitti| is called there with the text
    // of what stopped it (empty when it ran through).
    using ArkaIs = std::function<void(Database &db)>;
    void arkadaCalistir(ArkaIs is, std::function<void(const QString &hata)> bitti);
    // Tests hold the background selects here: called on the worker before each.
    static void setArkaKapi(std::function<void()> kapi);

private:
    friend class Query;
    void islemBitiyor(bool baglantiKapaniyor);
    // Frees generatorNext's and the kept statements: before the attachment
    // ends, and before a change of the metadata.
    void sayaclariBirak();
    class ArkaIsci;
    std::unique_ptr<ArkaIsci> m_arka;

    Firebird::IAttachment *m_att = nullptr;
    Firebird::ITransaction *m_tra = nullptr;
    // generatorNext's statements, by generator and step.
    std::map<std::pair<QString, int>, std::unique_ptr<Query>> m_sayaclar;
    // hazirSorgu's, least recently given back first.
    std::vector<std::unique_ptr<Query>> m_hazirlar;
    std::shared_ptr<Durum> m_durum = std::make_shared<Durum>();
    ConnectParams m_params;
    double m_gidisDonusMs = 0;
    bool m_win1254 = false;
    std::vector<std::weak_ptr<IslemSonu>> m_dinleyiciler;
};

// How the rows of one select are kept packed: the null flags, then every
// value that is not null in the bytes its type needs, texts and blobs with
// their length (a text takes its own length, not its column's). A row costs
// about what the database sent for it; a value is made when it is read.
class SatirBicimi
{
public:
    enum class Tur
    {
        Metin,
        Sayi,
        Tarih,
        Diger
    };

    int columnCount() const { return int(m_kolonlar.size()); }
    Tur tur(int kolon) const;
    QVariant value(const char *satir, int kolon) const;
    bool isNull(const char *satir, int kolon) const
    {
        return (uchar(satir[kolon >> 3]) >> (kolon & 7)) & 1;
    }
    // A row whose every value is null.
    QByteArray bosSatir() const;

private:
    friend class Query;
    struct Kolon
    {
        unsigned type = 0;
        int subType = 0;
        int scale = 0;
        int sabit = 0; // bytes of a fixed-width value; 0 for texts and blobs
    };
    // Where the value of |kolon| starts in the row.
    const char *konum(const char *satir, int kolon) const;

    std::vector<Kolon> m_kolonlar;
    const Database *m_db = nullptr;
    int m_bayrakBayti = 0;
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
    // The parameter at |position| of paramNames() (each place a name occurs
    // has its own).
    void setParamAt(int position, const QVariant &value) { m_values[size_t(position)] = value; }
    void clearParams();

    // Runs a statement that returns no cursor. Returns the affected row count.
    qint64 execute();
    // The same when the count is not needed: asking for it is a round trip
    // of its own to a server.
    void run();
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
    // The current row packed as satirBicimi() describes it, into |hedef|
    // (its old content replaced). Blobs are read whole.
    void paketle(QByteArray &hedef) const;
    const SatirBicimi &satirBicimi() const { return m_bicim; }

private:
    friend class Database;
    struct Column
    {
        QString name;
        unsigned type = 0;
        int subType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        bool octets = false; // CHARACTER SET OCTETS: bytes, read as they lie
    };
    QVariant readColumn(const Column &c) const;
    QByteArray readBlob(const char *id) const;
    void buildInput();
    // The statement was made on an attachment that is gone (a connection made
    // again since): its handles are let go without a word to the server.
    bool eskimis() const { return m_stmt && m_nesil != m_durum->nesil; }
    void birak();
    // Prepared again after a new attachment.
    void tazele();
    // Runs one call that may wait for a row another seat holds; a conflict
    // that came before the wait was over is told as one of the same moment.
    template <typename F> auto bekleyerek(F &&f);
    qint64 calistir(bool sayiGerekli);
    static QString parseNamedParams(const QString &sql, QStringList &names);

    Database &m_db;
    std::shared_ptr<const Database::Durum> m_durum;
    quint64 m_nesil = 0;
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
    // The input message as last built, parameter by parameter (m_girdiHazir
    // from the first execute on). It is built again only when a value no longer fits
    // it (a longer text, a first value of a type that is passed converted).
    struct Girdi
    {
        unsigned type = 0;
        unsigned length = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        int scale = 0;
    };
    std::vector<Girdi> m_girdi;
    bool m_girdiHazir = false;
    std::vector<QByteArray> m_metinler; // the texts of one execute, encoded
    SatirBicimi m_bicim;
    bool m_isSelect = false;
    bool m_isDdl = false;
};

// A kept statement (Database::hazirSorgu) for as long as this lives, then
// given back to its connection.
class HazirSorgu
{
public:
    HazirSorgu(Database &db, const QString &sql) : m_db(db), m_q(db.hazirSorgu(sql)) {}
    ~HazirSorgu() { m_db.hazirSorguyuBirak(std::move(m_q)); }
    HazirSorgu(const HazirSorgu &) = delete;
    HazirSorgu &operator=(const HazirSorgu &) = delete;
    Query &operator*() const { return *m_q; }
    Query *operator->() const { return m_q.get(); }

private:
    Database &m_db;
    std::unique_ptr<Query> m_q;
};

// Firebird's service manager: backup and restore done by the database
// engine itself, its verbose output read line by line.
class Service
{
public:
    // One line of the server's output.
    using LineFn = std::function<void(const QString &line)>;
    // Backup data arriving from the server (a streamed backup).
    using SinkFn = std::function<void(const char *data, qsizetype size)>;
    // Backup data for the server (a streamed restore): fills at most |max|
    // bytes and returns how many; 0 at the end of the data.
    using SourceFn = std::function<qsizetype(char *data, qsizetype max)>;

    Service();
    ~Service();
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    // |host| empty: the engine of this machine, which needs no server
    // running; otherwise the server on that machine, over TCP.
    void attach(const QString &host, const QString &user, const QString &password);
    // Called between the server's replies (at least once a second while a
    // backup or a restore runs); it throws to stop the work there.
    void setCheck(std::function<void()> check) { m_check = std::move(check); }
    void detach();
    bool isAttached() const { return m_svc != nullptr; }

    struct Backup
    {
        QString database;   // as the server names it
        QString file;       // on the server's machine; empty: streamed to the sink
        int fileLength = 0; // passed with the file name when not 0
        bool ignoreChecksums = false;
        bool verbose = true;
    };
    // Runs the backup to its end. A streamed backup has no verbose output.
    // A failure throws Error with the server's own message.
    void backup(const Backup &b, const LineFn &line, const SinkFn &sink = {});
    // The server refused to ignore checksum errors: it reads a database that
    // way only while nobody else is attached to it.
    static bool refusedIgnoringChecksums(const Error &e);

    struct Restore
    {
        QString file;     // on the server's machine; empty: streamed from the source
        QString database; // as the server names it
        int pageSize = 0;
        bool replace = false;
        bool verbose = true;
    };
    void restore(const Restore &r, const LineFn &line, const SourceFn &source = {});

private:
    void start(const std::vector<unsigned char> &spb);
    // Reads the service's output until it ends.
    void run(bool toEof, const LineFn &line, const SinkFn &sink, const SourceFn &source);

    Firebird::IService *m_svc = nullptr;
    std::function<void()> m_check;
};

} // namespace fb
