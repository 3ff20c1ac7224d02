#include "dm.h"

#include "inifile.h"
#include "paths.h"

#include <QDir>
#include <QFileInfo>

TAktifKullanici AktifKullanici;
QString OnayTarihi;
QString BaglantiModu;
TDm *Dm = nullptr;

namespace {
const QString kSunucuBolumu = QStringLiteral("SERVER OPTIMIZE");
}

TDm::TDm(QObject *parent) : QObject(parent)
{
    auto tablo = [this](const QString &ad, const QString &sql, const QString &table,
                        const QString &key, const QStringList &columns, const QString &gen) {
        auto *ds = new Dataset(NVDB, ad, this);
        ds->setSelectSql(sql);
        ds->setTable(table, key, columns, gen);
        return ds;
    };
    auto cols = [](const char *list) {
        return QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts);
    };
    CariTB = tablo(QStringLiteral("CariTB"), QStringLiteral("select * from CARI"),
                   QStringLiteral("CARI"), QStringLiteral("CARI_NO"),
                   cols("CARI_NO,CARI_ADI,TEL1,TEL2,TEL3,CEP_TEL,VERGI_DAIRESI,VERGI_NO,EV_ADRES,"
                        "IS_ADRES,ACIKLAMA,BORC,ALACAK,BAKIYE,DURUM,KARA"),
                   QStringLiteral("GEN_CARI_ID"));
    FisTB = tablo(QStringLiteral("FisTB"),
                  QStringLiteral("select * from FISLER where CARI_NO=:CARI_NO"),
                  QStringLiteral("FISLER"), QStringLiteral("FIS_NO"),
                  cols("FIS_NO,CARI_NO,CARI_ADI,FIS_NUM,TARIH,TUTAR,ODENEN,KALAN,ACIKLAMA,"
                       "BASLAMA_TARIHI,BITIS_TARIHI,ADET,KEFIL,AISLE,BIRIM"),
                  QStringLiteral("GEN_FISLER_ID"));
    SenetTB =
        tablo(QStringLiteral("SenetTB"), QStringLiteral("select * from SENET Where FIS_NO=:FIS_NO"),
              QStringLiteral("SENET"), QStringLiteral("SENET_NO"),
              cols("SENET_NO,S_NO,ACIKLAMA,CARI_NO,TUTAR,KAYIT_TARIHI,VADE_TARIHI,TAKSIT,"
                   "TAHSIL,KALAN,DURUM,CARI_ADI,FIS_NO,GEC_YUZDESI,GECIKME,OZEL_ACIKLAMA,"
                   "BIRIM"),
              QStringLiteral("GEN_SENET_ID"));
    TahsilTB = tablo(QStringLiteral("TahsilTB"),
                     QStringLiteral("select * from TAHSILAT WHERE SENET_NO=:SENET_NO"),
                     QStringLiteral("TAHSILAT"), QStringLiteral("TAHSILAT_NO"),
                     cols("TAHSILAT_NO,SENET_NO,TUTAR,TARIH,ACIKLAMA,MAKBUZ_NO,FIS_NO,"
                          "GECIKME_YUZDESI,GECIKME,GECIKME_UYGULANSINMI"),
                     QStringLiteral("GEN_TAHSILAT_ID"));
    UsersTb = tablo(QStringLiteral("UsersTb"), QStringLiteral("select * from USERS"),
                    QStringLiteral("USERS"), QStringLiteral("USER_ID"),
                    cols("USER_ID,USER_ADMIN,USER_NAME,USER_PASSWORD,HAZIR_FIS_NO,"
                         "FIS_NO_HANE_SAYISI,FIS_NO_EK,FIS_NO_EK_NEREYE,MAKBUZ_NO,ONAY_SISTEMI"),
                    QStringLiteral("GEN_USERS_ID"));
    AyarTB = tablo(QStringLiteral("AyarTB"), QStringLiteral("select * from AYAR"),
                   QStringLiteral("AYAR"), QStringLiteral("AYAR_NO"),
                   cols("AYAR_NO,HAZIR_FIS_NO,HAZIR_SENET_NO,FIS_NO_EK,FIS_NO_HANE,"
                        "FIS_NO_EK_NEREYE,TAHMAK_NO,OTO_YEDEK,YEDEK_NE_ZAMAN,YEDEK_YOLU,"
                        "ONAY_SISTEMI,ONAY_TARIHI"),
                   QString());
    FirmaTB = tablo(QStringLiteral("FirmaTB"), QStringLiteral("select * from FIRMA"),
                    QStringLiteral("FIRMA"), QStringLiteral("FIRMA_NO"),
                    cols("FIRMA_NO,FIRMA_UNVANI,TEL_1,TEL_2,FAKS,ADRES,LOGO,V_D,V_N"), QString());
    SAyarTB = tablo(QStringLiteral("SAyarTB"), QStringLiteral("select * from SENETAYAR"),
                    QStringLiteral("SENETAYAR"), QStringLiteral("SAYAR_NO"),
                    cols("SAYAR_NO,ALAN1,ALAN2,ALAN3,ALAN4,ALAN5,ALAN6,ALAN7"), QString());
    ParaTB = tablo(QStringLiteral("ParaTB"), QStringLiteral("select * from PARABIRIM"),
                   QStringLiteral("PARABIRIM"), QStringLiteral("BIRIM_ID"),
                   cols("BIRIM_ID,BIRIM_ADI,SIMGESI"), QStringLiteral("GEN_PARABIRIM_ID"));
    SorQR = new Dataset(NVDB, QStringLiteral("SorQR"), this);
    SorQR->setSelectSql(QStringLiteral("select * from SENET"));

    FisTB->setMaster(CariTB);
    SenetTB->setMaster(FisTB);
    TahsilTB->setMaster(SenetTB);

    for (Dataset *ds : tabloVeriKumeleri()) {
        connect(ds, &Dataset::afterPost, this, [this, ds] { CariTBAfterPost(ds); });
        if (ds != FirmaTB && ds != SAyarTB)
            connect(ds, &Dataset::afterDelete, this, [this, ds] { CariTBAfterPost(ds); });
    }

    m_rapor = {
        {QStringLiteral("FirmaList"), FirmaTB,
         cols("FIRMA_NO,FIRMA_UNVANI,TEL_1,TEL_2,FAKS,ADRES,LOGO,V_D,V_N")},
        {QStringLiteral("AyarList"), AyarTB,
         cols("AYAR_NO,HAZIR_FIS_NO,HAZIR_SENET_NO,FIS_NO_EK,FIS_NO_HANE,FIS_NO_EK_NEREYE")},
        {QStringLiteral("SenetList"), SenetTB, {}},
        {QStringLiteral("FisList"), FisTB, {}},
        {QStringLiteral("CariList"), CariTB, {}},
        {QStringLiteral("TahsilList"), TahsilTB,
         cols("TAHSILAT_NO,SENET_NO,TUTAR,TARIH,ACIKLAMA,MAKBUZ_NO")},
        {QStringLiteral("SayarList"), SAyarTB,
         cols("SAYAR_NO,ALAN1,ALAN2,ALAN3,ALAN4,ALAN5,ALAN6,ALAN7")},
        {QStringLiteral("SorList"), SorQR, {}},
    };
}

TDm::~TDm() = default;

QList<Dataset *> TDm::tabloVeriKumeleri() const
{
    return {CariTB, FisTB, SenetTB, TahsilTB, UsersTb, AyarTB, FirmaTB, SAyarTB, ParaTB};
}

const RaporVeriKumesi *TDm::raporVeriKumesi(const QString &ad) const
{
    for (const auto &r : m_rapor)
        if (r.ad.compare(ad, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

void TDm::baglan(const QString &veritabani)
{
    baglantiyiKapat();
    const SunucuAyarlari ayar = SunucuAyarlari::oku(IniKlasoru() + QStringLiteral("Server.ini"));
    fb::ConnectParams p;
    p.database = veritabani;
    p.user = ayar.kullanici;
    p.password = ayar.sifre;
    p.charset = QStringLiteral("UTF8");
    NVDB.attach(p);
}

void TDm::baglantiyiKapat()
{
    // Details before their masters, and nothing half-edited is posted.
    const QList<Dataset *> hepsi = tabloVeriKumeleri();
    for (auto it = hepsi.crbegin(); it != hepsi.crend(); ++it) {
        if ((*it)->isEditing())
            (*it)->cancel();
        (*it)->close();
    }
    SorQR->close();
    NVDB.detach();
}

void TDm::CariTBAfterPost(Dataset *dataset)
{
    if (m_birimDerinligi > 0) {
        m_birimdeDegisen.insert(dataset);
    } else {
        try {
            NVDB.commitRetaining();
        } catch (...) {
            // A refused commit leaves the change pending in the one transaction,
            // where the next post would commit it unseen: take it back now.
            geriAl({dataset});
            throw;
        }
    }
    if (CariTB->isOpen() && CariTB->state() == DsState::Browse && CariTB->recNo() >= 0)
        CariTB->refresh();
}

void TDm::birimBasla()
{
    if (m_birimDerinligi == 0)
        m_birimBozuk = false;
    ++m_birimDerinligi;
}

void TDm::birimBitir(bool commit)
{
    if (--m_birimDerinligi > 0) {
        // An inner unit that did not finish spoils the whole: the outer one
        // must not commit the half of it.
        if (!commit)
            m_birimBozuk = true;
        return;
    }
    const bool bozuk = std::exchange(m_birimBozuk, false);
    const QSet<Dataset *> degisen = std::exchange(m_birimdeDegisen, {});
    if (commit && !bozuk) {
        try {
            NVDB.commitRetaining();
        } catch (...) {
            geriAl(degisen);
            throw;
        }
        return;
    }
    geriAl(degisen);
    if (commit)
        throw fb::Error(
            QStringLiteral("İşlemin bir bölümü tamamlanamadı; hiçbir değişiklik kaydedilmedi."));
}

void TDm::geriAl(const QSet<Dataset *> &degisen) noexcept
{
    // Called on the way out of a failure: its own failures must not hide the
    // first one.
    try {
        NVDB.rollbackRetaining();
    } catch (...) {
    }
    // Rows that were posted in memory are gone from the database: read again.
    for (Dataset *ds : degisen) {
        try {
            if (!ds->isOpen())
                continue;
            if (ds->isEditing())
                ds->cancel();
            const QVariant key = ds->recNo() >= 0 && ds->hasField(ds->keyField())
                                     ? ds->value(ds->keyField())
                                     : QVariant();
            ds->close();
            ds->open();
            if (key.isValid())
                ds->locate(ds->keyField(), key);
        } catch (...) {
        }
    }
    try {
        if (CariTB->isOpen() && CariTB->state() == DsState::Browse && CariTB->recNo() >= 0)
            CariTB->refresh();
    } catch (...) {
    }
}

TDm::IslemBirimi::IslemBirimi(TDm &dm) : m_dm(dm)
{
    m_dm.birimBasla();
}

TDm::IslemBirimi::~IslemBirimi()
{
    if (!m_done) {
        m_done = true;
        try {
            m_dm.birimBitir(false);
        } catch (...) {
        }
    }
}

void TDm::IslemBirimi::commit()
{
    if (m_done)
        return;
    // The unit ends here whichever way the commit goes: birimBitir rolls a
    // refused commit back before it passes the error on.
    m_done = true;
    m_dm.birimBitir(true);
}

namespace {

// A value without the comment after ";".
QString yorumsuz(const QString &deger)
{
    const qsizetype i = deger.indexOf(u';');
    return (i < 0 ? deger : deger.left(i)).trimmed();
}

// "SERVER OPTIMIZE", "SERVER_OPTIMIZE", "ServerOptimize" alike.
QString bolumAnahtari(const QString &ad)
{
    QString r;
    for (const QChar c : ad)
        if (c.isLetterOrNumber())
            r += c.toUpper();
    return r;
}

// 1 client, 0 server, -1 not understood.
int istemciDegeri(const QString &deger)
{
    if (deger.isEmpty())
        return 0;
    bool sayi = false;
    const int n = deger.toInt(&sayi);
    if (sayi)
        return n != 0 ? 1 : 0;
    const QString d = deger.toLower().replace(u'ı', u'i').replace(u'İ', u'i');
    for (const char *e : {"true", "yes", "evet", "on", "e", "y", "doğru", "dogru", "istemci"})
        if (d == QString::fromUtf8(e))
            return 1;
    for (const char *h : {"false", "no", "hayir", "off", "h", "n", "yanliş", "yanlis", "sunucu"})
        if (d == QString::fromUtf8(h))
            return 0;
    return -1;
}

} // namespace

SunucuAyarlari SunucuAyarlari::oku(const QString &iniDosyasi)
{
    SunucuAyarlari a;
    const IniFile ini(iniDosyasi);
    a.dosyaVar = ini.exists() || ini.unreadable();
    if (ini.unreadable()) {
        a.sorun = QStringLiteral("%1 okunamıyor.").arg(QDir::toNativeSeparators(iniDosyasi));
        return a;
    }
    if (!ini.exists())
        return a;
    QString bolum;
    for (const QString &b : ini.sections())
        if (bolumAnahtari(b) == bolumAnahtari(kSunucuBolumu)) {
            bolum = b;
            break;
        }
    if (bolum.isEmpty()) {
        if (!ini.sections().isEmpty() || QFileInfo(iniDosyasi).size() > 0)
            a.sorun = QStringLiteral("Dosyada [%1] bölümü bulunamadı (okunan bölümler: %2).")
                          .arg(kSunucuBolumu, ini.sections().isEmpty()
                                                  ? QStringLiteral("yok")
                                                  : ini.sections().join(QStringLiteral(", ")));
        return a;
    }
    const QString client = yorumsuz(ini.readString(bolum, QStringLiteral("Client")));
    a.ip = yorumsuz(ini.readString(bolum, QStringLiteral("IP")));
    a.dizin = yorumsuz(ini.readString(bolum, QStringLiteral("Dizin")));
    switch (istemciDegeri(client)) {
    case 1:
        a.istemci = true;
        break;
    case 0:
        break;
    default:
        a.sorun = QStringLiteral("Client=%1 anlaşılamadı: istemci için 1 (ya da evet), sunucu "
                                 "için 0 (ya da hayır) yazınız.")
                      .arg(client);
    }
    a.okunan = QStringLiteral("[%1] Client=%2, IP=%3, Dizin=%4").arg(bolum, client, a.ip, a.dizin);
    // The password and the user name are taken whole: ";" may be part of them.
    a.kullanici = ini.readString(bolum, QStringLiteral("VeritabaniKullanicisi"), a.kullanici);
    a.sifre = ini.readString(bolum, QStringLiteral("VeritabaniSifresi"), a.sifre);
    return a;
}

bool SunucuAyarlari::yeniVeritabaniOlusturulabilir(QString *neden) const
{
    QString r;
    if (istemci)
        r = QStringLiteral("Bağlantı ayarları istemci modunu gösteriyor.");
    else if (!sorun.isEmpty())
        r = sorun;
    else if (!ip.isEmpty() || !dizin.isEmpty())
        r = QStringLiteral("Client istemci modunu göstermiyor, ama bir sunucu adı (IP) ya da "
                           "klasörü (Dizin) verilmiş.");
    if (neden)
        *neden = r;
    return r.isEmpty();
}

QString SunucuAyarlari::veritabaniYolu() const
{
    if (!istemci)
        return ProgramKlasoru() + QStringLiteral("NVData/Kelvasa.Fdb");
    // The folder is named as the server's machine names it: keep its separator.
    const QChar sep = dizin.contains(u'/') ? u'/' : u'\\';
    return ip + u':' + dizin + sep + QStringLiteral("Kelvasa.Fdb");
}
