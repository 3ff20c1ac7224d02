#pragma once

#include "dataset.h"
#include "fb.h"

#include <QObject>
#include <QSet>

// Who is logged in, and the date lock as the program last read it.
struct TAktifKullanici
{
    QString KullaniciNo;
    QString KullaniciAdi;
    QString Yonetici;
    QString OnaySistemi;
};
extern TAktifKullanici AktifKullanici;
extern QString OnayTarihi;
extern QString BaglantiModu;

// A report dataset: a name that templates use, the dataset behind it and the
// fields reports may see (all when empty).
struct RaporVeriKumesi
{
    QString ad;
    Dataset *kaynak = nullptr;
    QStringList gorunurAlanlar;
};

// The data module: owner of the connection, the one transaction and the
// shared datasets.
class TDm : public QObject
{
    Q_OBJECT
public:
    explicit TDm(QObject *parent = nullptr);
    ~TDm() override;

    fb::Database NVDB;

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

    // After every post (and most deletes): commit, keeping the transaction,
    // then re-read the current customer.
    void CariTBAfterPost(Dataset *dataset);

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
    void birimBasla();
    void birimBitir(bool commit);
    // Rolls the transaction back and reads again what the rollback took away.
    void geriAl(const QSet<Dataset *> &degisen) noexcept;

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
