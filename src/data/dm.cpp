#include "dm.h"

#include "alanlar.h"
#include "gecmis.h"
#include "inifile.h"
#include "parabirimleri.h"
#include "paths.h"
#include "sifre.h"
#include "yazi.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

TDm *Dm = nullptr;

namespace {
const QString kSunucuBolumu = QStringLiteral("SERVER OPTIMIZE");
} // namespace

class TDm::Yol : public KayitYolu
{
public:
    explicit Yol(TDm &dm) : m_dm(dm) {}
    void calistir(Dataset *ds, const KayitCagrisi &c, const std::function<void(fb::Query &)> &bagla,
                  const std::function<void(const fb::Query &)> &satir,
                  const std::function<bool()> &yazildi) override
    {
        m_dm.kayitCagir(c, bagla, satir, yazildi, ds);
    }
    QString onceKilitler(const QString &tablo, const QString &anahtar,
                         const QStringList &girdiler) const override
    {
        return TDm::onceKilitler(tablo, anahtar, girdiler);
    }

private:
    TDm &m_dm;
};

QStringList SenetAlanlari()
{
    return TabloKolonlari(u"SENET");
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
    CariTB = tablo(QStringLiteral("CariTB"), QStringLiteral("select * from CARI"),
                   QStringLiteral("CARI"), QStringLiteral("CARI_NO"), TabloKolonlari(u"CARI"),
                   QStringLiteral("GEN_CARI_ID"));
    FisTB = tablo(QStringLiteral("FisTB"),
                  QStringLiteral("select * from FISLER where CARI_NO=:CARI_NO"),
                  QStringLiteral("FISLER"), QStringLiteral("FIS_NO"), TabloKolonlari(u"FISLER"),
                  QStringLiteral("GEN_FISLER_ID"));
    SenetTB =
        tablo(QStringLiteral("SenetTB"), QStringLiteral("select * from SENET Where FIS_NO=:FIS_NO"),
              QStringLiteral("SENET"), QStringLiteral("SENET_NO"), SenetAlanlari(),
              QStringLiteral("GEN_SENET_ID"));
    TahsilTB = tablo(QStringLiteral("TahsilTB"),
                     QStringLiteral("select * from TAHSILAT WHERE SENET_NO=:SENET_NO"),
                     QStringLiteral("TAHSILAT"), QStringLiteral("TAHSILAT_NO"),
                     TabloKolonlari(u"TAHSILAT"), QStringLiteral("GEN_TAHSILAT_ID"));
    UsersTb = tablo(QStringLiteral("UsersTb"), QStringLiteral("select * from USERS"),
                    QStringLiteral("USERS"), QStringLiteral("USER_ID"), TabloKolonlari(u"USERS"),
                    QStringLiteral("GEN_USERS_ID"));
    AyarTB = tablo(QStringLiteral("AyarTB"), QStringLiteral("select * from AYAR"),
                   QStringLiteral("AYAR"), QStringLiteral("AYAR_NO"), TabloKolonlari(u"AYAR"),
                   QString());
    FirmaTB = tablo(QStringLiteral("FirmaTB"), QStringLiteral("select * from FIRMA"),
                    QStringLiteral("FIRMA"), QStringLiteral("FIRMA_NO"), TabloKolonlari(u"FIRMA"),
                    QString());
    SAyarTB = tablo(QStringLiteral("SAyarTB"), QStringLiteral("select * from SENETAYAR"),
                    QStringLiteral("SENETAYAR"), QStringLiteral("SAYAR_NO"),
                    TabloKolonlari(u"SENETAYAR"), QString());
    ParaTB = tablo(QStringLiteral("ParaTB"), QStringLiteral("select * from PARABIRIM"),
                   QStringLiteral("PARABIRIM"), QStringLiteral("BIRIM_ID"),
                   TabloKolonlari(u"PARABIRIM"), QStringLiteral("GEN_PARABIRIM_ID"));
    SorQR = new Dataset(NVDB, QStringLiteral("SorQR"), this);
    SorQR->setSelectSql(QStringLiteral("select * from SENET"));

    FisTB->setMaster(CariTB);
    SenetTB->setMaster(FisTB);
    TahsilTB->setMaster(SenetTB);

    m_yol = std::make_unique<Yol>(*this);
    for (Dataset *ds : tabloVeriKumeleri()) {
        ds->setKayitYolu(m_yol.get());
        connect(ds, &Dataset::afterPost, this, [this, ds] { CariTBAfterPost(ds); });
        if (ds != FirmaTB && ds != SAyarTB)
            connect(ds, &Dataset::afterDelete, this, [this, ds] { CariTBAfterPost(ds); });
    }

    m_rapor = {
        {QStringLiteral("FirmaList"), FirmaTB, TabloKolonlari(u"FIRMA")},
        {QStringLiteral("AyarList"), AyarTB, TabloKolonlari(u"AYAR", RaporaKapali)},
        {QStringLiteral("SenetList"), SenetTB, {}},
        {QStringLiteral("FisList"), FisTB, {}},
        {QStringLiteral("CariList"), CariTB, {}},
        {QStringLiteral("TahsilList"), TahsilTB, TabloKolonlari(u"TAHSILAT", RaporaKapali)},
        {QStringLiteral("SayarList"), SAyarTB, TabloKolonlari(u"SENETAYAR")},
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

fb::ConnectParams TDm::baglantiAyarlari(const QString &veritabani)
{
    const SunucuAyarlari ayar = SunucuAyarlari::oku(SunucuIniDosyasi());
    fb::ConnectParams p;
    p.database = veritabani;
    p.user = ayar.kullanici;
    p.password = ayar.sifre;
    p.role = kKoltukRolu;
    p.charset = QStringLiteral("UTF8");
    p.lockTimeoutSec = ayar.kilitBekleme;
    p.keepAliveSec = fb::kCanliTutmaSaniye;
    return p;
}

void TDm::baglan(const QString &veritabani)
{
    baglantiyiKapat();
    NVDB.attach(baglantiAyarlari(veritabani));
}

void TDm::baglantiyiDevral(fb::Database &hazir)
{
    baglantiyiKapat();
    NVDB.devral(hazir);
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
    // A new connection is a new session: its login is asked again.
    m_girisNo.clear();
    m_girisOzeti.clear();
    NVDB.detach();
}

void TDm::yenidenBaglan()
{
    // What was open, masters before their details, and where it stood.
    QList<Dataset *> hepsi = tabloVeriKumeleri();
    hepsi << SorQR;
    QList<QPair<Dataset *, QVariant>> aciklar;
    for (Dataset *ds : std::as_const(hepsi))
        if (ds->isOpen())
            aciklar.append({ds, ds->recNo() >= 0 && ds->hasField(ds->keyField())
                                    ? ds->value(ds->keyField())
                                    : QVariant()});
    m_muhur.reset();
    // The statements of the lost connection are let go where they are.
    NVDB.yenidenBaglan();
    for (auto it = hepsi.crbegin(); it != hepsi.crend(); ++it) {
        if ((*it)->isEditing())
            (*it)->cancel();
        (*it)->close();
    }
    // The same login on the new connection, so that the history names him.
    if (!m_girisOzeti.isEmpty()) {
        const std::optional<TAktifKullanici> k = OzetleGirisYap(NVDB, m_girisNo, m_girisOzeti);
        NVDB.commitRetaining();
        if (!k) {
            m_girisOzeti.clear();
            throw fb::Error(QStringLiteral(
                "Bağlantı yeniden kuruldu, ancak oturumunuz açılamadı: şifreniz bu arada "
                "değiştirilmiş olabilir. Programı kapatıp yeniden giriş yapınız."));
        }
        Oturum.AktifKullanici = *k;
    }
    for (const auto &[ds, anahtar] : std::as_const(aciklar)) {
        if (ds->isOpen())
            continue; // a detail its master opened
        ds->open();
        if (anahtar.isValid() && !anahtar.isNull())
            ds->locate(ds->keyField(), anahtar);
    }
}

QStringList TDm::paraBirimiSimgeleri()
{
    ParaTB->close();
    ParaTB->setSelectSql(QStringLiteral("SELECT * FROM PARABIRIM"));
    ParaTB->open();
    return ParaBirimleri::oku(NVDB).simgeler();
}

bool TDm::girisYap(const QString &kullaniciNo, const QString &sifre)
{
    std::optional<TAktifKullanici> k;
    QString ozet;
    try {
        k = GirisYap(NVDB, kullaniciNo, sifre, &ozet);
        // The session the database wrote must outlive a later rollback.
        NVDB.commitRetaining();
    } catch (...) {
        try {
            NVDB.rollbackRetaining();
        } catch (...) {
        }
        throw;
    }
    if (!k)
        return false;
    Oturum.AktifKullanici = *k;
    m_girisNo = kullaniciNo;
    m_girisOzeti = ozet;
    return true;
}

void TDm::CariTBAfterPost(Dataset *dataset)
{
    if (m_birimDerinligi > 0) {
        // The customer is read again once, when the unit ends.
        m_birimdeDegisen.insert(dataset);
        return;
    }
    // A post sent as one call was sealed and committed by it, and its row read back.
    const bool cagri = dataset->tekCagridaYazildi();
    if (!cagri) {
        try {
            gecmisiMuhurle();
            NVDB.commitRetaining();
        } catch (...) {
            // A refused commit leaves the change pending in the one transaction,
            // where the next post would commit it unseen: take it back now.
            geriAl({dataset});
            throw;
        }
    }
    if (cagri && dataset == CariTB)
        return;
    if (CariTB->isOpen() && CariTB->state() == DsState::Browse && CariTB->recNo() >= 0)
        CariTB->refresh();
}

double &TDm::uzakEsigiMs()
{
    // A round trip from which on a save costs less with two commits than with
    // a third round trip: a commit writes to disk, a few milliseconds on a
    // server, and a seat on the server's own network is well under it.
    static double esik = 5;
    return esik;
}

std::function<void(TDm &)> &TDm::kayitArasi()
{
    static std::function<void(TDm &)> kapi;
    return kapi;
}

bool TDm::seatUzakta() const
{
    return NVDB.gidisDonusMs() >= uzakEsigiMs();
}

void TDm::kayitCagir(const KayitCagrisi &c, const std::function<void(fb::Query &)> &bagla,
                     const std::function<void(const fb::Query &)> &satir,
                     const std::function<bool()> &yazildi, Dataset *ds)
{
    const bool ustDuzey = m_birimDerinligi == 0;
    // Far from the server the database commits the writes at the end of the
    // call (an autonomous transaction): no round trip waits for a commit, and
    // no row stays locked across the network.
    const bool ayri = ustDuzey && seatUzakta();
    const QString girdiler = c.girdiler.isEmpty() ? QString() : u'(' + c.girdiler + u')';
    const QString sql =
        QStringLiteral("EXECUTE BLOCK %1 RETURNS (KAYIT_TURU SMALLINT%2%3) AS DECLARE K_X "
                       "INTEGER; DECLARE K_CARI INTEGER; DECLARE K_FIS INTEGER; DECLARE K_SENET "
                       "INTEGER; %4 BEGIN KAYIT_TURU = 1; %5 %6 %7 END")
            .arg(girdiler, c.ciktilar.isEmpty() ? QString() : QStringLiteral(", ") + c.ciktilar,
                 ustDuzey ? QStringLiteral(", ") + GecmisOkumaCiktilari() : QString(),
                 c.degiskenler,
                 ayri ? QStringLiteral("IN AUTONOMOUS TRANSACTION DO BEGIN %1 END").arg(c.yazim)
                      : c.yazim,
                 c.okuma,
                 // What the writes left in the history, with the chain's end: sealed below.
                 ustDuzey ? QStringLiteral("KAYIT_TURU = 2; ") + GecmisOkumaParcasi() : QString());
    std::unique_ptr<fb::Query> q = NVDB.hazirSorgu(sql);
    GecmisMuhuru::Okunan okunan;
    try {
        bagla(*q);
        const int gecmis = ustDuzey ? q->columnIndex(QStringLiteral("G_SIRA")) : -1;
        q->open();
        while (q->next()) {
            if (gecmis >= 0 && q->value(0).toInt() == 2)
                GecmisMuhuru::ekle(okunan, *q, gecmis);
            else
                satir(*q);
        }
        q->close();
    } catch (...) {
        NVDB.hazirSorguyuBirak(std::move(q));
        // Nothing of the call stays: its statement failed whole, and at the
        // top level nothing else is pending in the transaction.
        if (ustDuzey && !ayri) {
            try {
                NVDB.rollbackRetaining();
            } catch (...) {
            }
        }
        throw;
    }
    NVDB.hazirSorguyuBirak(std::move(q));
    if (!ustDuzey)
        return;
    if (kayitArasi())
        kayitArasi()(*this);
    if (yazildi && !yazildi()) {
        // Its locks go; a far seat's call has let them go already.
        if (!ayri)
            NVDB.rollbackRetaining();
        return;
    }
    okunaniMuhurle(std::move(okunan), ayri);
    if (ayri)
        return;
    try {
        NVDB.commitRetaining();
    } catch (...) {
        QSet<Dataset *> degisen;
        if (ds)
            degisen.insert(ds);
        geriAl(degisen);
        throw;
    }
}

int TDm::okunaniMuhurle(GecmisMuhuru::Okunan okunan, bool ayri) noexcept
{
    // The save stands whatever happens here: rows left unsealed (another
    // seat sealing at the same moment twice, a lost connection) are sealed by
    // the next commit of any seat.
    try {
        if (!m_muhur)
            m_muhur = std::make_unique<GecmisMuhuru>(NVDB);
        for (int deneme = 0; deneme < 2; ++deneme) {
            const int n = ayri ? m_muhur->ayriMuhurle(okunan) : m_muhur->muhurle(okunan);
            if (n >= 0)
                return n;
            okunan = m_muhur->oku();
        }
    } catch (...) {
    }
    return -1;
}

QString TDm::onceKilitler(const QString &tablo, const QString &anahtar, const QStringList &girdiler)
{
    const auto kilit = [](const QString &t, const QString &k, const QString &deger) {
        return QStringLiteral("IF (%3 IS NOT NULL) THEN SELECT 1 FROM %1 WHERE %2 = %3 WITH LOCK "
                              "INTO :K_X; ")
            .arg(t, k, deger);
    };
    // A voucher's customer, then the voucher.
    const auto fisinUstleri = [&](const QString &fis) {
        return QStringLiteral("K_CARI = NULL; IF (%1 IS NOT NULL) THEN SELECT CARI_NO FROM FISLER "
                              "WHERE FIS_NO = %1 INTO :K_CARI; ")
                   .arg(fis) +
               kilit(QStringLiteral("CARI"), QStringLiteral("CARI_NO"), QStringLiteral(":K_CARI")) +
               kilit(QStringLiteral("FISLER"), QStringLiteral("FIS_NO"), fis);
    };
    // A note's customer and voucher, then the note.
    const auto senedinUstleri = [&](const QString &senet) {
        return QStringLiteral("K_FIS = NULL; IF (%1 IS NOT NULL) THEN SELECT FIS_NO FROM SENET "
                              "WHERE SENET_NO = %1 INTO :K_FIS; ")
                   .arg(senet) +
               fisinUstleri(QStringLiteral(":K_FIS")) +
               kilit(QStringLiteral("SENET"), QStringLiteral("SENET_NO"), senet);
    };
    const bool var = girdiler.contains(QStringLiteral("OLD_") + anahtar);
    const QString eski = QStringLiteral(":OLD_") + anahtar;
    QString r;
    if (tablo == QLatin1String("FISLER")) {
        if (var)
            r +=
                QStringLiteral("K_CARI = NULL; SELECT CARI_NO FROM FISLER WHERE FIS_NO = %1 INTO "
                               ":K_CARI; ")
                    .arg(eski) +
                kilit(QStringLiteral("CARI"), QStringLiteral("CARI_NO"), QStringLiteral(":K_CARI"));
        if (girdiler.contains(QStringLiteral("CARI_NO")))
            r += kilit(QStringLiteral("CARI"), QStringLiteral("CARI_NO"),
                       QStringLiteral(":CARI_NO"));
    } else if (tablo == QLatin1String("SENET")) {
        if (var)
            r += QStringLiteral("K_FIS = NULL; SELECT FIS_NO FROM SENET WHERE SENET_NO = %1 INTO "
                                ":K_FIS; ")
                     .arg(eski) +
                 fisinUstleri(QStringLiteral(":K_FIS"));
        if (girdiler.contains(QStringLiteral("FIS_NO")))
            r += fisinUstleri(QStringLiteral(":FIS_NO"));
    } else if (tablo == QLatin1String("TAHSILAT")) {
        // A collection moves its note's, voucher's and customer's totals
        // (its triggers write them in that order, from the bottom up).
        if (var)
            r += QStringLiteral("K_SENET = NULL; SELECT SENET_NO FROM TAHSILAT WHERE TAHSILAT_NO "
                                "= %1 INTO :K_SENET; ")
                     .arg(eski) +
                 senedinUstleri(QStringLiteral(":K_SENET"));
        if (girdiler.contains(QStringLiteral("SENET_NO")))
            r += senedinUstleri(QStringLiteral(":SENET_NO"));
    }
    if (var)
        r += kilit(tablo, anahtar, eski);
    return r;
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
    if (!NVDB.isAttached())
        return VarsayilanBirimSozcukleri(simge);
    return ParaBirimleri::oku(NVDB).sozcukler(simge);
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
    if (!ini.exists()) {
        // Notepad's "Save as" keeps its ".txt": that file was meant.
        const QFileInfo fi(iniDosyasi);
        const QString txt =
            HarfBuyuklugundenBagimsiz(fi.absolutePath(), fi.fileName() + QStringLiteral(".txt"));
        if (!txt.isEmpty()) {
            a.dosyaVar = true;
            a.sorun =
                QStringLiteral("%1 yok, ama %2 var: dosyanın adı %3 olmalı (Not Defteri "
                               "sonuna .txt eklemiş olabilir).")
                    .arg(QDir::toNativeSeparators(iniDosyasi),
                         QDir::toNativeSeparators(fi.absolutePath() + u'/' + txt), fi.fileName());
        }
        return a;
    }
    if (QFileInfo(iniDosyasi).size() == 0) {
        a.sorun = QStringLiteral("%1 boş (0 bayt): bağlantı ayarları okunamadı.")
                      .arg(QDir::toNativeSeparators(iniDosyasi));
        return a;
    }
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
    a.sahip = yorumsuz(ini.readString(bolum, QStringLiteral("VeritabaniSahibi"), a.sahip));
    if (a.sahip.isEmpty())
        a.sahip = kVeritabaniSahibi;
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
