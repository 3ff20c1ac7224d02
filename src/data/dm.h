#pragma once

#include "dataset.h"
#include "fb.h"
#include "oturum.h"
#include "yazi.h"

#include <QObject>

#include <QSet>
#include <memory>

class GecmisMuhuru;

// A report dataset: a name that templates use, the dataset behind it and the
// fields reports may see (all when empty).
struct RaporVeriKumesi
{
    QString ad;
    Dataset *kaynak = nullptr;
    QStringList gorunurAlanlar;
};

// The columns of a note (SENET), as the note datasets and the lists over
// notes offer them to reports.
QStringList SenetAlanlari();

// The data module: owner of the connection, the one transaction and the
// shared datasets.
class TDm : public QObject
{
    Q_OBJECT
public:
    explicit TDm(QObject *parent = nullptr);
    ~TDm() override;

    fb::Database NVDB;
    // Who works on this connection; set at login.
    TOturum Oturum;

    Dataset *CariTB;
    Dataset *FisTB;
    Dataset *SenetTB;
    Dataset *TahsilTB;
    Dataset *UsersTb;
    Dataset *AyarTB;
    Dataset *FirmaTB;
    Dataset *SAyarTB;
    Dataset *ParaTB;
    Dataset *SorQR;

    // Data sources are the datasets themselves; the names stay for readers.
    Dataset *CariDS() const { return CariTB; }
    Dataset *FisDS() const { return FisTB; }
    Dataset *SenetDs() const { return SenetTB; }

    QList<Dataset *> tabloVeriKumeleri() const;
    const QList<RaporVeriKumesi> &raporVeriKumeleri() const { return m_rapor; }
    const RaporVeriKumesi *raporVeriKumesi(const QString &ad) const;

    // Opens the database (a local path or host:path); user and password come
    // from the connection settings.
    void baglan(const QString &veritabani);
    void baglantiyiKapat();
    // After login: the session's user, who is also named to the database for
    // the record history of this connection.
    void oturumuAc(const TAktifKullanici &kullanici);

    // After every post (and most deletes): commit, keeping the transaction,
    // then re-read the current customer; inside a unit (below), both once
    // when the unit commits.
    void CariTBAfterPost(Dataset *dataset);

    // The payee (ALAN2) and the place of the courts (ALAN6) of the note print
    // settings, while still empty, take the company's name and the city of
    // its address (AdrestekiIl) once these are known: a new database's note
    // names the shop as its payee from the day the shop is named. Returns
    // whether anything was written.
    bool senetAyariniFirmadanTamamla();
    // The company's name and the city of its address, as the note print
    // settings take them (empty when not known).
    struct SenetOnerisi
    {
        QString alacakli; // ALAN2
        QString mahkeme;  // ALAN6
    };
    SenetOnerisi firmadanSenetOnerisi();
    // The words an amount in |simge| is written with on a note, from the
    // currency list ("Para Birimleri"); a word the list leaves empty, or a
    // symbol it does not hold, takes the currency's default.
    BirimSozcukleri birimSozcukleri(const QString &simge);
    // Inside a saving unit: holds the row of |tablo| (a table of the program)
    // whose key column |anahtar| is |deger| until the unit ends, waiting as
    // long as the connection waits for a seat that is saving it. A save locks
    // the rows it changes, and those the database's totals change for it,
    // before it writes, customer before voucher before note before user, so
    // two seats saving at once take turns instead of failing. False when the
    // row is gone.
    bool SatiriKilitle(const QString &tablo, const QString &anahtar, const QVariant &deger);

    // Selects every currency into ParaTB, in the table's order, and returns their symbols;
    // ParaTB stays open.
    QStringList paraBirimiSimgeleri();

    // Several posts as one unit: nothing is committed until the outermost
    // unit commits; a unit that ends without commit rolls everything back.
    // A refused commit rolls back too, and an inner unit that ends without
    // commit makes the outer commit fail and roll back.
    class IslemBirimi
    {
    public:
        explicit IslemBirimi(TDm &dm);
        ~IslemBirimi();
        void commit();

    private:
        TDm &m_dm;
        bool m_done = false;
    };

private:
    // Seals the history rows of what is about to be committed into the chain.
    void gecmisiMuhurle() noexcept;
    void birimBasla();
    void birimBitir(bool commit);
    // Rolls the transaction back and reads again what the rollback took away.
    void geriAl(const QSet<Dataset *> &degisen) noexcept;

    std::unique_ptr<GecmisMuhuru> m_muhur;
    int m_birimDerinligi = 0;
    bool m_birimBozuk = false;
    QSet<Dataset *> m_birimdeDegisen;
    QList<RaporVeriKumesi> m_rapor;
};

extern TDm *Dm;

// The connection settings of IniFile/Server.ini, section [SERVER OPTIMIZE]
// (also written [SERVER_OPTIMIZE]). "Client" is read as people write it: a
// whole number (non-zero: client mode), or true/yes/evet/on and
// false/no/hayır/off in any case; a comment after ";" and a byte-order mark
// are left out, and a file saved as UTF-16 is read as such.
struct SunucuAyarlari
{
    bool istemci = false;
    QString ip;
    QString dizin;
    QString kullanici = QStringLiteral("SYSDBA");
    QString sifre = QStringLiteral("kolavepin");
    // Seconds a save waits for a row another seat is saving ("KilitBeklemeSaniye").
    int kilitBekleme = fb::kKilitBeklemeSaniye;

    // The file is there (readable or not).
    bool dosyaVar = false;
    // What is wrong with the file (empty: nothing): it cannot be read, it has
    // no [SERVER OPTIMIZE] section, "Client" is neither a number nor a yes or
    // no.
    QString sorun;
    // What was read, for a message: "Client=…, IP=…, Dizin=…".
    QString okunan;

    static SunucuAyarlari oku(const QString &iniDosyasi);
    // Whether a first start may create a new, empty database in server
    // mode: not when the file names a server or could not be read for sure,
    // since that seat was meant to use the shop's database. Otherwise the
    // reason, for the clerk.
    bool yeniVeritabaniOlusturulabilir(QString *neden = nullptr) const;
    // Server mode: NVData/Kelvasa.Fdb in the program folder; client mode:
    // IP + ":" + Dizin + separator + "Kelvasa.Fdb".
    QString veritabaniYolu() const;
};
