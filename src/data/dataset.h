#pragma once

#include "fb.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// A save refused because the row changed in the database since this program read
// it: one of the fields being saved no longer holds the value it was read with, or
// the row is gone (another seat changed or deleted it). Nothing was written.
class KayitDegisti : public Hata
{
public:
    explicit KayitDegisti(const QString &detay = QString());
    static QString metin();
};

class Dataset;

// One save sent to the database in one call: an EXECUTE BLOCK that takes the
// rows' locks first, checks and writes, then returns the rows its caller shows.
// Far from the server every statement sent on its own is a round trip; one
// call is one, however many rows it writes.
struct KayitCagrisi
{
    QString girdiler;    // the block's inputs: "AD TYPE OF COLUMN CARI.CARI_ADI = :AD, ..."
    QString ciktilar;    // the columns of the rows it returns: "SONUC INTEGER, ..."
    QString degiskenler; // "DECLARE VARIABLE ...;"
    QString yazim;       // locks, checks and writes: done whole or not at all
    QString okuma;       // after the writes: the rows it returns (SUSPEND)
};

// "TYPE OF COLUMN TABLO.KOLON": a block's input, output or variable typed as
// the column it stands for.
QString KolonTuru(const QString &tablo, const QString &kolon);

// The rows a call reads back: adds to |ciktilar| an output "<onek>_KOLON" typed
// as |tablo|'s column for each of |kolonlar| and returns their INTO targets
// (":<onek>_KOLON"), in the same order.
QStringList GeriOkunanKolonlar(QStringList &ciktilar, const QString &onek, const QString &tablo,
                               const QStringList &kolonlar);

// How the posts and deletes of a table dataset reach the database when the
// data module sends them: as one call each (KayitCagrisi).
class KayitYolu
{
public:
    virtual ~KayitYolu() = default;
    // Runs |c| for |ds| (when it is one dataset's post or delete): |bagla|
    // binds its inputs, |satir| takes each row it returns, and |yazildi| says
    // after them whether it wrote anything (a check may have stopped it).
    virtual void calistir(Dataset *ds, const KayitCagrisi &c,
                          const std::function<void(fb::Query &)> &bagla,
                          const std::function<void(const fb::Query &)> &satir,
                          const std::function<bool()> &yazildi) = 0;
    // PSQL that locks, before a row of |tablo| is written, the rows above it
    // whose totals the database moves for it, in the one order every save
    // takes them, then the row itself. |girdiler| are the block's inputs:
    // OLD_ and the key for a row that exists, the new values by column name.
    virtual QString onceKilitler(const QString &tablo, const QString &anahtar,
                                 const QStringList &girdiler) const = 0;
};

enum class DsState
{
    Inactive,
    Browse,
    Edit,
    Insert
};

// A dataset over one select statement, with a current row. A table dataset
// also carries the insert, update, delete and refresh statements of its table
// and posts every change at once.
//
// Rows are fetched on demand, a block at a time: opening fetches the first
// block, and further blocks come as a grid scrolls (canFetchMore/fetchMore,
// the item model's own idiom), a locate needs them, or code walks the
// dataset. Whatever asks for a row or a count gets the whole answer:
// recordCount() and last() fetch to the end. Fetched rows are kept packed
// (fb::SatirBicimi) and decoded when a value is read; a row that is edited,
// refreshed or new is held as values.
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
    // The connection the dataset reads and writes through.
    fb::Database &database() const { return m_db; }

    // Table statements: the insert names every column, an update sets the
    // columns an edit changed and finds the row by OLD_<key>, delete likewise,
    // refresh reads the one row whose key is the current key.
    void setTable(const QString &table, const QString &keyField, const QStringList &columns,
                  const QString &generator = QString());
    QString tableName() const { return m_table; }
    // The table's columns as setTable named them.
    const QStringList &tabloKolonlari() const { return m_columns; }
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
    // From now on every post and delete goes to the database as one call on
    // |yol| that takes its locks first and reads the row back (null: its own
    // statements, as above).
    void setKayitYolu(KayitYolu *yol) { m_yol = yol; }
    // The last post or delete went through the call of setKayitYolu, which
    // committed it when no unit was open.
    bool tekCagridaYazildi() const { return m_tekCagrida; }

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

    // Every row of the select: fetches the rest first.
    int recordCount() const;
    bool isEmpty() const { return m_satirlar.empty(); }
    int recNo() const { return m_cur; } // 0-based; -1 when there is no row
    void setRecNo(int row);
    void first();
    void last();
    void next();
    void prior(); // stays on the first row
    bool eof() const { return m_eof; }
    bool locate(const QString &field, const QVariant &value);

    // Fetching. A block is what fetchMore() adds; opening fetches a screen's
    // worth (a block at most).
    static int varsayilanBlokBoyu();
    static void setVarsayilanBlokBoyu(int n); // tests keep their tables small
    int blokBoyu() const { return m_blok; }
    void setBlokBoyu(int n);
    int fetchedCount() const { return int(m_satirlar.size()); }
    bool canFetchMore() const { return isOpen() && !m_tumu; }
    void fetchMore();
    void fetchAll();

    // The order a grid asks for. On a result larger than one block the
    // database sorts it (Turkish collation for texts; a yes/no flag as it
    // reads, "E" first, keeping the select's order within each); a result
    // that fits in one block is left to the grid, which sorts it in memory.
    // Applies from the next open; held for |sahip| until it lets go or dies.
    struct Siralama
    {
        QString alan;
        Qt::SortOrder yon = Qt::AscendingOrder;
        bool evetHayir = false;
    };
    void setSiralama(const QObject *sahip, const Siralama &s);
    void siralamayiBirak(const QObject *sahip);
    // This open's rows come in the database's order for siralama().
    bool veritabanindaSiralandi() const { return m_veritabaniSirasi; }
    // ... and that order is the select's own: no second select was run.
    bool sorguSirasinda() const { return m_veritabaniSirasi && m_parcalar.empty(); }
    Siralama siralama() const { return m_siralama; }

    // The sum of a money column over every row of the select, exact to the
    // kuruş: from the database while rows are still to come (a SUM over the
    // same select), from the rows once all are here; changes to rows made
    // through the dataset are counted in at once.
    qint64 toplamKurus(const QString &field) const;
    // The sums of these columns in one pass over the select, for the
    // toplamKurus calls that follow.
    void toplamlariHazirla(const QStringList &fields) const;
    // The same sums without waiting for them: asked of the database on its
    // second connection (fb::Database::arkadaSor); toplamlarHazir() comes when
    // the answer is here, and toplamKurus then answers at once. Returns false
    // when there is nothing to wait for (every row is here, the sums are known,
    // or the background could not give them): toplamKurus answers now. An
    // answer for rows read before a re-open, or before a change made through
    // the dataset, is dropped, and toplamlarHazir() asks the caller to ask again.
    bool toplamlariArkadaHazirla(const QStringList &fields) const;
    bool toplamlarBekleniyor() const { return m_arkaBekleyen; }

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    QVariant value(const QString &field) const;
    QVariant value(int row, int col) const;
    QString asString(const QString &field) const;
    qint64 asInteger(const QString &field) const;
    double asFloat(const QString &field) const;
    qint64 asKurus(const QString &field) const; // money column, exact to the kuruş
    QDate asDate(const QString &field) const;
    // Writes a field of the current row; a browsing dataset starts editing.
    void setValue(const QString &field, const QVariant &value);
    // The same by the field's index (fieldIndex), for code that writes many rows.
    void setValueAt(int col, const QVariant &value);

    void append();
    // The keys of the next |n| rows appended, taken from the generator in one
    // step instead of one at each append (the notes of a plan). Keys still
    // unused when the dataset closes are not used.
    void anahtarlariAyir(int n);
    void edit();
    void post();
    void cancel();
    void remove();
    void refresh();
    // A row the database already holds, written by a call of the caller's, is
    // added after the last row and made current (nothing is sent): |deger|
    // gives each field's value by name.
    void eklenmisSatir(const std::function<QVariant(const QString &alan)> &deger);
    // The current row takes the values the database holds now, read by a
    // call of the caller's, as a refresh would read them: |deger| gives each
    // field's value by name (an invalid QVariant leaves the field as it is).
    void satiriYenile(const std::function<QVariant(const QString &alan)> &deger);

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
    // Rows first..last (fetched) are about to join the end, and have joined.
    void rowsAboutToBeFetched(int first, int last);
    void rowsFetched(int first, int last);
    // Sums asked with toplamlariArkadaHazirla are here (or must be asked again).
    void toplamlarHazir();

private:
    // Packed rows live in blocks that never move, so a row's address is its
    // identity for as long as the dataset is open.
    class Depo
    {
    public:
        char *ayir(size_t n);
        void temizle();

    private:
        std::vector<std::unique_ptr<char[]>> m_bloklar;
        char *m_uc = nullptr;
        size_t m_kalan = 0;
        size_t m_sonraki = 4096;
    };

    void setState(DsState s);
    int ilkBlok() const;
    int kisaListe() const;
    bool kendiSirasinda() const;
    qint64 bekleyenFark(int col) const;
    int satirAl(int enFazla); // fetches up to that many rows; returns how many came
    void satiraKadarAl(int row);
    void imleciAc(fb::Query &q);
    QStringList siraliSql() const;
    bool siralamaIsteniyor() const;
    QVariant hucre(int row, int col) const;
    QVector<QVariant> satirDegerleri(int row) const;
    QVector<QVariant> &acikSatir(int row);
    void toplamlaraKat(int row, int isaret);
    // Drops the current row from those held (no statement); returns where it stood.
    int satiriBirak();
    void masterChanged();
    bool paramsFollowMaster();
    fb::Query &statement(std::unique_ptr<fb::Query> &slot, const QString &sql);
    std::vector<int> parametreKolonlari(const fb::Query &q) const;
    void bindRow(fb::Query &q, const std::vector<int> &kolonlar, const QVector<QVariant> &row,
                 const QVector<QVariant> &old);
    // post() and remove() through m_yol, |eski| the row as it was read: 0
    // rows touched when |degisen| is given and another seat changed one of
    // those columns meanwhile.
    int tekCagridaYaz(const QVector<QVariant> &row, const QVector<QVariant> &eski,
                      const QStringList *degisen, bool sil);
    void markScrolled();

    fb::Database &m_db;
    QString m_table, m_keyField, m_generator;
    QStringList m_columns;
    QString m_selectSql, m_insertSql, m_deleteSql, m_refreshSql;
    QPointer<Dataset> m_master;
    QList<QMetaObject::Connection> m_masterLinks;
    QMap<QString, QVariant> m_params;

    QStringList m_fields;
    QHash<QString, int> m_alanNo; // field index by the field's own name
    // The last few names asked for: a loop reads the same fields row after
    // row, and comparing a name costs less than hashing it.
    struct SonAlan
    {
        QString ad;
        int no = -1;
    };
    mutable std::array<SonAlan, 4> m_sonAlanlar;
    mutable unsigned m_sonAlanSirasi = 0;
    fb::SatirBicimi m_bicim;
    Depo m_depo;
    std::vector<const char *> m_satirlar;
    // Rows held as values (edited, refreshed, new), by their packed row.
    std::unordered_map<const char *, QVector<QVariant>> m_acik;
    QByteArray m_paket;
    fb::Query *m_imlec = nullptr; // the open cursor while rows are still to come
    bool m_tumu = true;
    bool m_aciliyor = false;
    int m_blok;
    Siralama m_siralama;
    QPointer<const QObject> m_siralamaSahibi;
    bool m_veritabaniSirasi = false;
    mutable QHash<int, qint64> m_toplam; // by field index
    // Which reading of the rows the sums belong to: raised by every open, close
    // and change of a row, so that a background answer can tell it is late.
    quint64 m_nesil = 0;
    mutable bool m_arkaBekleyen = false;
    mutable quint64 m_arkaHataNesli = ~quint64(0); // the reading the background failed on
    void arkaToplamGeldi(quint64 nesil, const QList<int> &cols, const QVector<QVariant> &satir,
                         const QString &hata);
    std::shared_ptr<fb::Database::IslemSonu> m_islemSonu;
    QVector<QVariant> m_saved; // the row as it was before editing
    int m_cur = -1;
    bool m_eof = true;
    qint64 m_ayrilanAnahtar = 0; // the next key taken by anahtarlariAyir
    int m_ayrilanKalan = 0;      // ... and how many are left
    DsState m_state = DsState::Inactive;

    KayitYolu *m_yol = nullptr;
    bool m_tekCagrida = false;

    std::unique_ptr<fb::Query> m_select, m_insert, m_delete, m_refresh;
    std::vector<int> m_insertKolonlari; // parametreKolonlari of m_insert
    // The sorted select, in parts that follow each other; the part whose
    // cursor is open, or the next to open.
    std::vector<std::unique_ptr<fb::Query>> m_parcalar;
    size_t m_parca = 0;
    std::map<QString, std::unique_ptr<fb::Query>> m_updates;
};

// A dataset opened for the time of a command and closed again however the command ends,
// unless it was open already.
class AcikTut
{
public:
    explicit AcikTut(Dataset *ds);
    ~AcikTut();
    AcikTut(const AcikTut &) = delete;
    AcikTut &operator=(const AcikTut &) = delete;

private:
    Dataset *m_ds;
    bool m_acti;
};

// Closes the datasets a command opened when the command ends, also when it ends with an
// error (those that still exist).
class KapatSonra
{
public:
    explicit KapatSonra(const QList<Dataset *> &veriKumeleri);
    ~KapatSonra();
    KapatSonra(const KapatSonra &) = delete;
    KapatSonra &operator=(const KapatSonra &) = delete;

private:
    QList<QPointer<Dataset>> m_veriKumeleri;
};
