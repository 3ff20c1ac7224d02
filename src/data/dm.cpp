#include "dm.h"

#include "gecmis.h"
#include "inifile.h"
#include "paths.h"
#include "yazi.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

TDm *Dm = nullptr;

namespace {
const QString kSunucuBolumu = QStringLiteral("SERVER OPTIMIZE");
}

QStringList SenetAlanlari()
{
    return QStringLiteral("SENET_NO,S_NO,ACIKLAMA,CARI_NO,TUTAR,KAYIT_TARIHI,VADE_TARIHI,TAKSIT,"
                          "TAHSIL,KALAN,DURUM,CARI_ADI,FIS_NO,GEC_YUZDESI,GECIKME,OZEL_ACIKLAMA,"
                          "BIRIM")
        .split(u',');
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
              QStringLiteral("SENET"), QStringLiteral("SENET_NO"), SenetAlanlari(),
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
                   cols("BIRIM_ID,BIRIM_ADI,SIMGESI,ANA_BIRIM_YAZISI,ALT_BIRIM_YAZISI"),
                   QStringLiteral("GEN_PARABIRIM_ID"));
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
    p.lockTimeoutSec = ayar.kilitBekleme;
    p.keepAliveSec = fb::kCanliTutmaSaniye;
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
    m_muhur.reset();
    NVDB.detach();
}

QStringList TDm::paraBirimiSimgeleri()
{
    ParaTB->close();
    ParaTB->setSelectSql(QStringLiteral("SELECT * FROM PARABIRIM"));
    ParaTB->open();
    QStringList simgeler;
    const int simge = ParaTB->fieldIndex(QStringLiteral("SIMGESI"));
    for (int r = 0; r < ParaTB->recordCount(); ++r)
        simgeler << ParaTB->value(r, simge).toString();
    return simgeler;
}

void TDm::oturumuAc(const TAktifKullanici &kullanici)
{
    Oturum.AktifKullanici = kullanici;
    GecmisKullanicisiniBildir(NVDB, kullanici.KullaniciAdi);
}

void TDm::CariTBAfterPost(Dataset *dataset)
{
    if (m_birimDerinligi > 0) {
        // The customer is read again once, when the unit ends.
        m_birimdeDegisen.insert(dataset);
        return;
    }
    try {
        gecmisiMuhurle();
        NVDB.commitRetaining();
    } catch (...) {
        // A refused commit leaves the change pending in the one transaction,
        // where the next post would commit it unseen: take it back now.
        geriAl({dataset});
        throw;
    }
    if (CariTB->isOpen() && CariTB->state() == DsState::Browse && CariTB->recNo() >= 0)
        CariTB->refresh();
}

TDm::SenetOnerisi TDm::firmadanSenetOnerisi()
{
    SenetOnerisi o;
    if (!NVDB.isAttached())
        return o;
    fb::Query q(NVDB);
    q.prepare(QStringLiteral("SELECT FIRST 1 FIRMA_UNVANI, ADRES FROM FIRMA ORDER BY FIRMA_NO"));
    q.open();
    if (q.next()) {
        o.alacakli = q.value(0).toString().trimmed().left(100);
        o.mahkeme = AdrestekiIl(q.value(1).toString()).left(100);
    }
    q.close();
    return o;
}

BirimSozcukleri TDm::birimSozcukleri(const QString &simge)
{
    BirimSozcukleri s = VarsayilanBirimSozcukleri(simge);
    if (!NVDB.isAttached())
        return s;
    fb::Query q(NVDB);
    q.prepare(QStringLiteral("SELECT FIRST 1 ANA_BIRIM_YAZISI, ALT_BIRIM_YAZISI FROM PARABIRIM "
                             "WHERE SIMGESI = CAST(:S AS VARCHAR(20)) ORDER BY BIRIM_ID"));
    q.setParam(QStringLiteral("S"), simge);
    q.open();
    if (q.next()) {
        // A word left empty is the currency's default.
        if (const QString ana = q.value(0).toString().trimmed(); !ana.isEmpty())
            s.ana = ana;
        if (const QString alt = q.value(1).toString().trimmed(); !alt.isEmpty())
            s.alt = alt;
    }
    q.close();
    return s;
}

bool TDm::senetAyariniFirmadanTamamla()
{
    const SenetOnerisi o = firmadanSenetOnerisi();
    if (o.alacakli.isEmpty() && o.mahkeme.isEmpty())
        return false;
    // Values go in as parameters: the company's texts are the user's.
    qint64 yazilan = 0;
    IslemBirimi birim(*this);
    m_birimdeDegisen.insert(SAyarTB);
    auto doldur = [&](const char *alan, const QString &deger) {
        if (deger.isEmpty())
            return;
        fb::Query u(NVDB);
        u.prepare(
            QStringLiteral("UPDATE SENETAYAR SET %1 = :DEGER WHERE COALESCE(TRIM(%1), '') = ''")
                .arg(QLatin1String(alan)));
        u.setParam(QStringLiteral("DEGER"), deger);
        yazilan += u.execute();
    };
    doldur("ALAN2", o.alacakli);
    doldur("ALAN6", o.mahkeme);
    birim.commit();
    if (yazilan > 0 && SAyarTB->isOpen() && SAyarTB->state() == DsState::Browse &&
        SAyarTB->recNo() >= 0)
        SAyarTB->refresh();
    return yazilan > 0;
}

bool TDm::SatiriKilitle(const QString &tablo, const QString &anahtar, const QVariant &deger)
{
    fb::Query q(NVDB);
    q.prepare(
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 = :ANAHTAR WITH LOCK").arg(tablo, anahtar));
    q.setParam(QStringLiteral("ANAHTAR"), deger);
    q.open();
    const bool var = q.next();
    q.close();
    return var;
}

void TDm::gecmisiMuhurle() noexcept
{
    // The change is committed whatever happens here: rows left unsealed (the
    // chain held by another seat, a database without the history) are sealed
    // by the next commit of any seat.
    if (!m_muhur)
        m_muhur = std::make_unique<GecmisMuhuru>(NVDB);
    m_muhur->islemIcindeMuhurle();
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
            gecmisiMuhurle();
            NVDB.commitRetaining();
        } catch (...) {
            geriAl(degisen);
            throw;
        }
        if (!degisen.isEmpty() && CariTB->isOpen() && CariTB->state() == DsState::Browse &&
            CariTB->recNo() >= 0)
            CariTB->refresh();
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
    a.kilitBekleme = std::clamp(
        ini.readInteger(bolum, QStringLiteral("KilitBeklemeSaniye"), a.kilitBekleme), 0, 60);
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
