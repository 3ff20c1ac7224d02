/*
 * Upgrades an older database in place, then records what changed. Gecis::calistir runs a fixed
 * list of steps in order: numbered steps add tables, columns and triggers, and later steps set
 * character sets, install the database logic from the embedded schema script, hash plain
 * passwords, add indexes and recompute every note, voucher and customer total. Each step adds
 * lines to m_gunluk, and the run appends them to a log file. Most statements go through komut,
 * which hides failure and commits or rolls back each statement on its own, so a step whose object
 * already exists carries on. dogrudan does the same for text sent unparsed and returns the
 * engine's message, and a Hata escaping a step stops the whole run.
 */
#include "gecis.h"

#include "betik.h"
#include "dm.h"
#include "gecmis.h"
#include "para.h"
#include "paths.h"
#include "semadenetimi.h"
#include "sifre.h"
#include "surum.h"
#include "yazi.h"
#include "yenivt.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace {

// An error for the log: its text, and the engine's own words when it has them.
QString gunlukMetni(const Hata &e)
{
    // Adds the engine's detail in parentheses only when there is one, and simplified() folds its
    // line breaks so each error fits one log line.
    return (e.detay().isEmpty() ? e.text() : e.text() + QStringLiteral(" (") + e.detay() + u')')
        .simplified();
}

// The table and column names are pasted into the SQL as literals; every call site passes fixed
// names.
QString aciklamaKomutu(const char *tablo, const char *alan)
{
    return QStringLiteral("update RDB$RELATION_FIELDS set RDB$DESCRIPTION = ?DESC where "
                          "(RDB$RELATION_NAME = '%1') and (RDB$FIELD_NAME = '%2');")
        .arg(QLatin1String(tablo), QLatin1String(alan));
}

// "boş" in the log stands for NULL; anything else is formatted as money.
QString para(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("boş") : ParaBicimle(v.toDouble());
}

// Same as para, for whole numbers such as keys and states.
QString tamsayi(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("boş") : QString::number(v.toLongLong());
}

// Two NULLs are equal and NULL against a value differs; values are compared after kurusFromDouble,
// so doubles differ only when that gives different whole values.
bool farkli(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() != b.isNull();
    return kurusFromDouble(a.toDouble()) != kurusFromDouble(b.toDouble());
}

// "ALAN eski → yeni" for each field that changes.
struct Degisim
{
    // One "FIELD old → new" entry per field that changed; callers join them with "; ".
    QStringList parcalar;
    // Adds an entry only when farkli reports a difference, so unchanged fields stay out of the
    // log.
    void para(const char *alan, const QVariant &eski, const QVariant &yeni)
    {
        if (farkli(eski, yeni))
            parcalar << QStringLiteral("%1 %2 → %3")
                            .arg(QLatin1String(alan), ::para(eski), ::para(yeni));
    }
    void tamsayi(const char *alan, const QVariant &eski, const QVariant &yeni)
    {
        if (farkli(eski, yeni))
            parcalar << QStringLiteral("%1 %2 → %3")
                            .arg(QLatin1String(alan), ::tamsayi(eski), ::tamsayi(yeni));
    }
};

// A note's remaining amount and the state it gives: 1 while something is due,
// 0 when nothing is; a negative amount keeps whatever state it has. A
// restructured note owes nothing and is in state 2; what was left on it went
// to the voucher that took it over.
const QString kSenetKalan = QStringLiteral("iif(s.YAPILANDIRMA_FIS_NO is null, coalesce(s.TUTAR, "
                                           "0) - coalesce(s.TAHSIL, 0), 0)");
// For example, TUTAR 900 with TAHSIL 300 leaves 600 and gives state 1. TAHSIL 900 leaves 0 and
// gives state 0. TAHSIL 950 leaves -50, so the note keeps its DURUM.
const QString kSenetDurum = QStringLiteral("case when s.YAPILANDIRMA_FIS_NO is not null then 2 "
                                           "when %1 > 0 then 1 when %1 = 0 then 0 else s.DURUM "
                                           "end")
                                .arg(kSenetKalan);
// The unpaid rest of a restructured note: TUTAR 900 and TAHSIL 300 give 600 here and KALAN 0; a
// note that is not restructured gives 0.
const QString kSenetYapilandirilan =
    QStringLiteral("iif(s.YAPILANDIRMA_FIS_NO is null, 0, coalesce(s.TUTAR, 0) - "
                   "coalesce(s.TAHSIL, 0))");
// A note is picked when TAHSIL is NULL, or KALAN or DURUM differ from the values derived above
// ("is distinct from" counts NULL as a value), or YAPILANDIRILAN, taken as 0 when NULL, differs.
const QString kSenetYanlis =
    QStringLiteral("s.TAHSIL is null or s.KALAN is distinct from %1 or s.DURUM is distinct from "
                   "(%2) or coalesce(s.YAPILANDIRILAN, 0) <> %3")
        .arg(kSenetKalan, kSenetDurum, kSenetYapilandirilan);

// A customer's totals as the sums of his vouchers, and his state.
QString cariToplam(const char *alan)
{
    // A correlated subquery on the outer alias c; the outer coalesce gives 0 to a customer with no
    // voucher, and the inner one counts a NULL field as 0.
    return QStringLiteral(
               "(select coalesce(sum(coalesce(f.%1, 0)), 0) from FISLER f where f.CARI_NO = "
               "c.CARI_NO)")
        .arg(QLatin1String(alan));
}

} // namespace

// The database under the program's folder, in NVData.
QString GecisVeritabaniYolu()
{
    return ProgramKlasoru() + QStringLiteral("NVData/Kelvasa.Fdb");
}

// Connects as kYerelSahip with no password set here, in WIN1254.
fb::ConnectParams GecisBaglantisi(const QString &veritabani)
{
    fb::ConnectParams p;
    p.database = veritabani;
    p.user = kYerelSahip;
    p.charset = QStringLiteral("WIN1254");
    return p;
}

// The log sits in the database's folder, so copies and logs stay beside the file they belong to.
QString GecisGunlukYolu(const QString &veritabani)
{
    return QFileInfo(veritabani).absolutePath() + QStringLiteral("/KelvasaGecis.log");
}

// Returns the copy's path, or an empty string with hata filled in when it is given. The name
// carries the date and time to the second; a second copy in the same second becomes _2, then _3
// and so on.
QString GecisOncesiKopyasiniAl(const QString &veritabani, QString *hata)
{
    const QFileInfo vt(veritabani);
    if (!vt.exists()) {
        if (hata)
            *hata = QStringLiteral("%1 bulunamadı.").arg(veritabani);
        return QString();
    }
    const QString temel = vt.absolutePath() + QStringLiteral("/GecisOncesi_") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString hedef = temel + QStringLiteral(".Fdb");
    for (int i = 2; QFileInfo::exists(hedef); ++i)
        hedef = temel + QStringLiteral("_%1.Fdb").arg(i);
    // Written under a temporary name first: a copy cut short (a full disk)
    // never looks like a whole one.
    const QString gecici = hedef + QStringLiteral(".yaziliyor");
    // A leftover from an earlier cut-short copy is removed first, since QFile::copy does not
    // overwrite an existing file.
    QFile::remove(gecici);
    QFile kaynak(veritabani);
    // On either failure the temporary file goes and nothing is returned, so a returned path always
    // names a copy that finished.
    if (!kaynak.copy(gecici) || !QFile::rename(gecici, hedef)) {
        if (hata)
            *hata = kaynak.errorString();
        QFile::remove(gecici);
        return QString();
    }
    // As private as the database itself.
    QFile::setPermissions(hedef, QFile(veritabani).permissions());
    // Applied after the rename: the copy takes the database's own permissions.
    return hedef;
}

// The logic part of the embedded schema, split into statements, each passed through
// YenidenCalisabilir. mantigiKur installs these statements, and yabanciTetikleyiciler takes its
// own trigger names from them.
QStringList VeritabaniMantigi()
{
    QStringList komutlar;
    for (const QString &k : BetikKomutlari(MantikBolumu(QString::fromUtf8(GomuluSema()))))
        komutlar << YenidenCalisabilir(k);
    return komutlar;
}

// m_sqlQR runs on the same connection, so its statements share m_db's transaction.
Gecis::Gecis(fb::Database &db) : m_db(db), m_sqlQR(db) {}

// Each statement's text goes to komutGozlemcisi, when one is set, before it runs.
void Gecis::gozle(const QString &metin)
{
    if (komutGozlemcisi)
        komutGozlemcisi(metin);
}

bool Gecis::komut(const QStringList &satirlar)
{
    // The lines are joined with newlines into one statement.
    return komut(satirlar.join(u'\n'));
}

bool Gecis::komut(const QString &metin)
{
    // The previous statement is closed before the next is prepared on the same query.
    m_sqlQR.close();
    gozle(metin);
    bool tamam = true;
    try {
        m_sqlQR.prepare(metin);
        m_sqlQR.execute();
    } catch (const fb::Error &) {
        tamam = false;
    }
    // Part of a change is refused only when it is committed; such a statement
    // is taken back and the run goes on.
    try {
        // Every earlier statement is already committed, so a failed commit rolls back only this
        // one.
        m_db.commitRetaining();
    } catch (const fb::Error &) {
        tamam = false;
        try {
            m_db.rollbackRetaining();
        } catch (const fb::Error &) {
        }
    }
    // False when the prepare, the execute or the commit failed; most steps ignore it and go on to
    // their next statement.
    return tamam;
}

// A statement sent as it is, for procedural bodies with their own ":name"
// variables; committed like the others, its error reported to the caller.
bool Gecis::dogrudan(const QString &metin, QString *hata)
{
    // Each statement is committed on its own; on failure the engine's text goes to hata and only
    // this statement is rolled back.
    gozle(metin);
    try {
        m_db.executeImmediate(metin);
        m_db.commitRetaining();
        return true;
    } catch (const fb::Error &e) {
        if (hata)
            *hata = e.motorMetni();
        try {
            m_db.rollbackRetaining();
        } catch (const fb::Error &) {
        }
        return false;
    }
}

// Each statement fails harmlessly when its object exists, so the step runs on both old and
// upgraded databases.
void Gecis::adim1Kullanicilar()
{
    komut(QStringList{
        QStringLiteral("CREATE TABLE USERS ("), QStringLiteral("USER_ID INTEGER NOT NULL,"),
        QStringLiteral("USER_ADMIN DM_BOOLEAN NOT NULL,"), QStringLiteral("USER_NAME DM_STR10,"),
        QStringLiteral("USER_PASSWORD DM_STR10,"), QStringLiteral("HAZIR_FIS_NO INTEGER,"),
        QStringLiteral("FIS_NO_HANE_SAYISI INTEGER,"), QStringLiteral("FIS_NO_EK DM_STR5,"),
        QStringLiteral("FIS_NO_EK_NEREYE DM_STR10,"), QStringLiteral("MAKBUZ_NO INTEGER);")});
    komut(QStringLiteral("alter table USERS add constraint PK_USERS primary key (USER_ID);"));
    komut(aciklamaKomutu("USERS", "USER_ADMIN"));
    komut(QStringLiteral("CREATE GENERATOR GEN_USERS_ID;"));

    // The one read that is not protected: without USERS the run ends here.
    m_sqlQR.close();
    const QString oku = QStringLiteral("SELECT * FROM USERS");
    gozle(oku);
    m_sqlQR.prepare(oku);
    m_sqlQR.open();
    // Any existing row skips the insert, so running the upgrade again adds no second user.
    const bool bos = !m_sqlQR.next();
    m_sqlQR.close();
    // The first user takes its key from gen_users_id, so the generator stays ahead of the keys in
    // use.
    if (bos)
        komut(QStringList{
            QStringLiteral("INSERT INTO USERS (USER_ID, USER_ADMIN,USER_NAME,USER_PASSWORD,"
                           "HAZIR_FIS_NO,FIS_NO_HANE_SAYISI,FIS_NO_EK,FIS_NO_EK_NEREYE,MAKBUZ_NO) "
                           "VALUES"),
            QStringLiteral("(GEN_ID(gen_users_id,1),'E','NERVIO','PAVLIK',1,3,'F','Başına',1)")});
}

// Adds the penalty columns and gives existing rows 0 or 'H' in place of NULL. The rewritten
// triggers count only tutar - gecikme toward a note's TAHSIL: a collection of 110 with a penalty
// of 10 adds 100, and deleting it takes the same 100 back.
void Gecis::adim2Gecikme()
{
    komut(QStringLiteral("ALTER TABLE SENET ADD GEC_YUZDESI NUMERIC(15,2);"));
    komut(QStringLiteral("ALTER TABLE SENET ADD GECIKME DM_YTL;"));
    komut(QStringLiteral("ALTER TABLE TAHSILAT ADD GECIKME_YUZDESI NUMERIC(15,2);"));
    komut(QStringLiteral("ALTER TABLE TAHSILAT ADD GECIKME DM_YTL;"));
    komut(QStringLiteral("ALTER TABLE TAHSILAT ADD GECIKME_UYGULANSINMI DM_BOOLEAN;"));
    komut(aciklamaKomutu("TAHSILAT", "GECIKME_UYGULANSINMI"));
    komut(QStringLiteral("update senet set senet.gec_yuzdesi=0 where senet.gec_yuzdesi is null;"));
    komut(QStringLiteral("update senet set senet.gecikme=0 where senet.gecikme is null;"));
    komut(QStringLiteral("update tahsilat set tahsilat.gecikme_yuzdesi=0 where "
                         "tahsilat.gecikme_yuzdesi is null;"));
    komut(QStringLiteral("update tahsilat set tahsilat.gecikme=0 where tahsilat.gecikme is null;"));
    komut(QStringLiteral("update tahsilat set tahsilat.gecikme_uygulansinmi='H' where "
                         "tahsilat.gecikme_uygulansinmi is null;"));
    // ALTER TRIGGER changes only a trigger that already exists; on a database without one, komut
    // returns false and the step goes on.
    komut(QStringList{QStringLiteral("ALTER TRIGGER tahsilat_bi0"),
                      QStringLiteral("active before insert position 0"), QStringLiteral("AS"),
                      QStringLiteral("begin"),
                      QStringLiteral("update senet set senet.tahsil=senet.tahsil+(new.tutar-new."
                                     "gecikme) where senet.senet_no=new.senet_no;"),
                      QStringLiteral("end;")});
    komut(QStringList{QStringLiteral("ALTER TRIGGER tahsilat_ad0"),
                      QStringLiteral("active after delete position 0"), QStringLiteral("AS"),
                      QStringLiteral("begin"),
                      QStringLiteral("update senet set senet.tahsil=senet.tahsil-(old.tutar-old."
                                     "gecikme) where senet.senet_no=old.senet_no;"),
                      QStringLiteral("end;")});
}

void Gecis::adim3OzelAciklama()
{
    komut(QStringLiteral("ALTER TABLE SENET ADD OZEL_ACIKLAMA DM_STR250;"));
}

// Creates the currency table, its key and sequence, and adds a currency column to vouchers and
// notes; it inserts no rows.
void Gecis::adim4ParaBirimi()
{
    komut(QStringList{QStringLiteral("CREATE TABLE PARABIRIM ("),
                      QStringLiteral("BIRIM_ID INTEGER NOT NULL,"),
                      QStringLiteral("BIRIM_ADI DM_STR20,"), QStringLiteral("SIMGESI DM_STR5);")});
    komut(QStringLiteral(
        "alter table PARABIRIM add constraint PK_PARABIRIM primary key (BIRIM_ID);"));
    komut(QStringLiteral("CREATE SEQUENCE GEN_PARABIRIM_ID;"));
    komut(QStringLiteral("ALTER TABLE FISLER ADD BIRIM DM_STR5;"));
    komut(QStringLiteral("ALTER TABLE SENET ADD BIRIM DM_STR5;"));
}

// New columns only; existing rows keep NULL in them.
void Gecis::adim5TarihKilidi()
{
    komut(QStringLiteral("ALTER TABLE AYAR ADD ONAY_SISTEMI DM_BOOLEAN;"));
    komut(QStringLiteral("ALTER TABLE USERS ADD ONAY_SISTEMI DM_BOOLEAN;"));
    komut(QStringLiteral("ALTER TABLE AYAR ADD ONAY_TARIHI DM_DATE;"));
}

// Picks from the schema script, outside its logic part, the statements that create and fill the
// history. If the first of them, the table, fails, the step ends and an existing history is left
// untouched. Later failures are ignored, and the log line is written only when the first one went
// in.
void Gecis::adim6Gecmis()
{
    // The schema script's statements that make the history (outside its
    // logic part, which mantigiKur installs): the same source as a new
    // database's. A database that has the table keeps its history as it is.
    static const QRegularExpression gecmis(
        QStringLiteral("^(CREATE\\s+TABLE\\s+GECMIS|CREATE\\s+(UNIQUE\\s+|DESCENDING\\s+)*INDEX\\s+"
                       "IX_GECMIS|CREATE\\s+SEQUENCE\\s+GEN_GECMIS_ID|INSERT\\s+INTO\\s+GECMIS)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString sema = QString::fromUtf8(GomuluSema());
    const QString mantik = MantikBolumu(sema);
    QString tablolar = sema;
    // Removing the logic part as one block leaves the table statements of a new database.
    tablolar.remove(mantik);
    bool ilk = true;
    for (const QString &k : BetikKomutlari(tablolar)) {
        if (!gecmis.match(k).hasMatch())
            continue;
        // ilk is true only for the first matching statement; a failure of any later one does not
        // stop the loop.
        if (!komut(k) && ilk)
            return;
        ilk = false;
    }
    if (!ilk)
        m_gunluk << QStringLiteral("Kayıt geçmişi eklendi; değişiklikler bundan sonra kaydedilir.");
}

void Gecis::adim7BirimYazilari()
{
    komut(QStringLiteral("ALTER TABLE PARABIRIM ADD ANA_BIRIM_YAZISI DM_STR20;"));
    komut(QStringLiteral("ALTER TABLE PARABIRIM ADD ALT_BIRIM_YAZISI DM_STR20;"));
    // Each currency without its words gets those of its symbol: the lira
    // keeps the note's text to the letter, a dollar note reads in dollars
    // and cents. Words already there stay.
    QList<QPair<QVariant, QString>> birimler;
    try {
        fb::Query q(m_db);
        const QString oku =
            QStringLiteral("SELECT BIRIM_ID, SIMGESI FROM PARABIRIM WHERE ANA_BIRIM_YAZISI IS "
                           "NULL OR ALT_BIRIM_YAZISI IS NULL ORDER BY BIRIM_ID");
        gozle(oku);
        q.prepare(oku);
        q.open();
        while (q.next())
            birimler.append({q.value(0), q.value(1).toString()});
    } catch (const fb::Error &e) {
        m_gunluk << QStringLiteral("Para birimlerinin yazıları okunamadı: ") +
                        e.text().simplified();
        return;
    }
    QStringList dolan;
    // COALESCE fills only the NULL field, so a currency that has one word keeps it and gets only
    // the other.
    const QString yaz =
        QStringLiteral("UPDATE PARABIRIM SET ANA_BIRIM_YAZISI = COALESCE(ANA_BIRIM_YAZISI, :ANA), "
                       "ALT_BIRIM_YAZISI = COALESCE(ALT_BIRIM_YAZISI, :ALT) WHERE BIRIM_ID = :ID");
    // Each currency is written and committed on its own; a failure rolls back only that currency,
    // is logged, and the next one goes on.
    for (const auto &[id, simge] : birimler) {
        const BirimSozcukleri s = VarsayilanBirimSozcukleri(simge);
        try {
            fb::Query u(m_db);
            // The words come from the shop's symbol: they go in as parameters.
            gozle(yaz);
            u.prepare(yaz);
            // Both words are cut to 20 characters before binding.
            u.setParam(QStringLiteral("ANA"), s.ana.left(20));
            u.setParam(QStringLiteral("ALT"), s.alt.left(20));
            u.setParam(QStringLiteral("ID"), id);
            u.execute();
            m_db.commitRetaining();
            dolan << QStringLiteral("%1 (%2, %3)").arg(simge.trimmed(), s.ana, s.alt);
        } catch (const fb::Error &e) {
            try {
                m_db.rollbackRetaining();
            } catch (const fb::Error &) {
            }
            m_gunluk << QStringLiteral("%1 para biriminin yazıları yazılamadı: %2")
                            .arg(simge.trimmed(), e.text().simplified());
        }
    }
    if (!dolan.isEmpty())
        m_gunluk << QStringLiteral("Para birimlerinin senetteki yazıları: ") +
                        dolan.join(QStringLiteral(", "));
}

// Takes from the schema script the two tables and the role matching the pattern; errors, such as
// objects that already exist, are ignored.
void Gecis::adim8Koltuklar()
{
    static const QRegularExpression koltuk(
        QStringLiteral("^(CREATE\\s+TABLE\\s+(KULLANICI_SIFRE|OTURUM)\\b|CREATE\\s+ROLE\\s+"
                       "KELVASA_KOLTUK)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString sema = QString::fromUtf8(GomuluSema());
    QString tablolar = sema;
    tablolar.remove(MantikBolumu(sema));
    for (const QString &k : BetikKomutlari(tablolar))
        if (koltuk.match(k).hasMatch())
            komut(k);
}

// Hashes the plain password of each user whose USER_PASSWORD is not kEskiSifreIsareti, then puts
// the marker in its place. Marked users are skipped, so running it again hashes nobody twice. It
// needs KULLANICI_SIFRE, which step 8 creates before this step runs.
void Gecis::sifreleriDonustur()
{
    struct Kullanici
    {
        QVariant no;
        QString sifre;
    };
    QList<Kullanici> duz;
    {
        fb::Query q(m_db);
        q.prepare(QStringLiteral("select USER_ID, USER_PASSWORD from USERS where USER_PASSWORD "
                                 "is distinct from :ISARET order by USER_ID"));
        q.setParam(QStringLiteral("ISARET"), kEskiSifreIsareti);
        q.open();
        while (q.next())
            duz.append({q.value(0), q.value(1).isNull() ? QString() : q.value(1).toString()});
    }
    if (duz.isEmpty())
        return;
    fb::Query ozet(m_db);
    // "update or insert ... matching (USER_ID)" replaces an older hash row for the same user
    // rather than adding a second one.
    ozet.prepare(QStringLiteral("update or insert into KULLANICI_SIFRE (USER_ID, TUZ, TEKRAR, "
                                "OZET) values (:NO, :TUZ, :TEKRAR, :OZET) matching (USER_ID)"));
    fb::Query isaret(m_db);
    isaret.prepare(QStringLiteral("update USERS set USER_PASSWORD = :ISARET where USER_ID = :NO"));
    try {
        // All of them or none: a plain password is dropped only with its hash in place.
        for (const Kullanici &k : duz) {
            // A new salt per user, so two equal passwords give different hashes.
            const QString tuz = YeniTuz();
            ozet.setParam(QStringLiteral("NO"), k.no);
            ozet.setParam(QStringLiteral("TUZ"), tuz);
            ozet.setParam(QStringLiteral("TEKRAR"), kSifreTekrari);
            ozet.setParam(QStringLiteral("OZET"), SifreOzeti(k.sifre, tuz, kSifreTekrari));
            ozet.execute();
            isaret.setParam(QStringLiteral("ISARET"), kEskiSifreIsareti);
            isaret.setParam(QStringLiteral("NO"), k.no);
            isaret.execute();
        }
        // One commit for all users after the loop, so either every hash and marker is written or
        // none is.
        m_db.commitRetaining();
    } catch (const fb::Error &e) {
        try {
            m_db.rollbackRetaining();
        } catch (const fb::Error &) {
        }
        // After the rollback every user keeps the plain password; the error is logged and the run
        // goes on.
        m_gunluk << QStringLiteral("Şifreler özetlenemedi: ") + e.text().simplified();
        return;
    }
    m_gunluk << QStringLiteral("%1 kullanıcının düz yazılı şifresi tuzlu özete çevrildi ve "
                               "silindi.")
                    .arg(duz.size());
}

void Gecis::adim9Yapilandirma()
{
    komut(QStringLiteral("ALTER TABLE FISLER ADD YAPILANDIRILAN DM_YTL;"));
    komut(QStringLiteral("ALTER TABLE SENET ADD YAPILANDIRMA_FIS_NO INTEGER;"));
    komut(QStringLiteral("ALTER TABLE SENET ADD YAPILANDIRILAN DM_YTL;"));
    komut(QStringLiteral("ALTER TABLE SENET ADD CONSTRAINT FK_SENET_YAPILANDIRMA FOREIGN KEY "
                         "(YAPILANDIRMA_FIS_NO) REFERENCES FISLER (FIS_NO);"));
    komut(QStringLiteral("ALTER TABLE TAHSILAT ADD TOPLU_NO INTEGER;"));
    komut(QStringLiteral("CREATE SEQUENCE GEN_TOPLU_TAHSILAT_ID;"));
}

// Moves every user character field with no character set to WIN1254, then the database default
// too. A domain is altered once, and its columns follow it. A column with its own type passes
// through a temporary domain. Each change goes through dogrudan, so one failure is logged and the
// rest continue.
void Gecis::karakterSetiniDuzelt()
{
    // VARCHAR (37) and CHAR (14) without a character set; a NONE text holds
    // one byte per character.
    auto tip = [](int alanTipi, int uzunluk) {
        return QStringLiteral("%1(%2) CHARACTER SET WIN1254")
            .arg(alanTipi == 14 ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"))
            .arg(uzunluk);
    };
    struct Alan
    {
        QString tablo, ad, kaynak;
        int tip, uzunluk;
    };
    QList<Alan> alanlar;
    {
        fb::Query q(m_db);
        // The left joins also list domains that no column uses; their table name is empty and
        // their source name is a domain name, so they take the domain path. The order puts named
        // domains before RDB$ types.
        q.prepare(QStringLiteral(
            "select rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME, f.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, "
            "coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) "
            "from RDB$FIELDS f left join RDB$RELATION_FIELDS rf on rf.RDB$FIELD_SOURCE = "
            "f.RDB$FIELD_NAME left join RDB$RELATIONS r on r.RDB$RELATION_NAME = "
            "rf.RDB$RELATION_NAME "
            "where coalesce(f.RDB$SYSTEM_FLAG, 0) = 0 and f.RDB$FIELD_TYPE in (14, 37) "
            "and coalesce(f.RDB$CHARACTER_SET_ID, 0) = 0 "
            "and (rf.RDB$RELATION_NAME is null or (coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 "
            "and r.RDB$VIEW_BLR is null)) "
            "order by iif(f.RDB$FIELD_NAME starting with 'RDB$', 1, 0), 1, "
            "rf.RDB$FIELD_POSITION, 3"));
        q.open();
        while (q.next())
            alanlar.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                            q.value(2).toString().trimmed(), q.value(3).toInt(),
                            q.value(4).toInt()});
    }
    QStringList duzelen, kalan;
    QSet<QString> alanAdlari;
    for (const Alan &a : alanlar) {
        if (!a.kaynak.startsWith(QLatin1String("RDB$"))) {
            // A domain: every column declared on it follows.
            if (alanAdlari.contains(a.kaynak))
                continue;
            alanAdlari.insert(a.kaynak);
            QString hata;
            const bool ok = dogrudan(
                QStringLiteral("ALTER DOMAIN %1 TYPE %2").arg(a.kaynak, tip(a.tip, a.uzunluk)),
                &hata);
            (ok ? duzelen : kalan) << a.kaynak + (ok ? QString() : QStringLiteral(": ") + hata);
            continue;
        }
        // A column of its own type keeps its character set through a change of
        // type alone, so it passes through a domain that has the new one.
        const QString gecici = QStringLiteral("KLV_GECIS_GECICI");
        QString hata;
        // The three statements stop at the first failure, with its text in hata.
        bool ok =
            dogrudan(QStringLiteral("CREATE DOMAIN %1 AS %2").arg(gecici, tip(a.tip, a.uzunluk)),
                     &hata) &&
            dogrudan(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(a.tablo, a.ad, gecici),
                     &hata) &&
            dogrudan(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3")
                         .arg(a.tablo, a.ad, tip(a.tip, a.uzunluk)),
                     &hata);
        // Dropped whether or not the steps above worked, so the next column can create the same
        // name again; a failed drop is ignored.
        dogrudan(QStringLiteral("DROP DOMAIN %1").arg(gecici));
        const QString ad = a.tablo + u'.' + a.ad;
        (ok ? duzelen : kalan) << ad + (ok ? QString() : QStringLiteral(": ") + hata);
    }

    // Read after the columns, so it shows the default the database has when the step ends.
    QString varsayilan;
    {
        fb::Query q(m_db);
        q.prepare(QStringLiteral("select RDB$CHARACTER_SET_NAME from RDB$DATABASE"));
        q.open();
        if (q.next())
            varsayilan = q.value(0).toString().trimmed();
    }
    if (!duzelen.isEmpty())
        m_gunluk << QStringLiteral("Karakter seti NONE → WIN1254: ") + duzelen.join(u", ");
    for (const QString &k : kalan)
        m_gunluk << QStringLiteral("Karakter seti değiştirilemedi: ") + k;
    // What is added later gets the code page too.
    if (varsayilan.isEmpty() || varsayilan == QLatin1String("NONE")) {
        QString hata;
        if (dogrudan(QStringLiteral("ALTER DATABASE SET DEFAULT CHARACTER SET WIN1254"), &hata))
            m_gunluk << QStringLiteral("Veritabanının karakter seti NONE → WIN1254");
        else
            m_gunluk << QStringLiteral("Veritabanının karakter seti değiştirilemedi: ") + hata;
    }
}

// Installs each logic statement on its own; a failing statement is logged with its first line and
// the engine's text, and the rest still go in.
void Gecis::mantigiKur()
{
    const QStringList komutlar = VeritabaniMantigi();
    if (komutlar.isEmpty())
        m_gunluk << QStringLiteral("Veritabanı mantığı programın içinde bulunamadı.");
    // An empty list counts as not installed, so the signature below is not written.
    bool hepsi = !komutlar.isEmpty();
    for (const QString &k : komutlar) {
        QString hata;
        if (!dogrudan(k, &hata)) {
            hepsi = false;
            m_gunluk << QStringLiteral("Kurulamadı: %1: %2")
                            .arg(k.section(u'\n', 0, 0).simplified(), hata.simplified());
        }
    }
    // Named as this program's only when all of it went in: otherwise the
    // program keeps saying the database is not upgraded.
    if (hepsi) {
        QString hata;
        if (!dogrudan(MantikImzasiKomutu(), &hata))
            m_gunluk << QStringLiteral("Veritabanı mantığının sürümü yazılamadı: ") + hata;
    }
}

namespace {

// Indexes of this version, as the schema script creates them.
const QList<QPair<QString, QString>> &yeniDizinler()
{
    // Each index's name with the statement that creates it; dizinleriKur checks the name before it
    // runs the statement.
    static const QList<QPair<QString, QString>> dizinler = {
        {QStringLiteral("IX_SENET_ACIK_VADE"),
         QStringLiteral("CREATE INDEX IX_SENET_ACIK_VADE ON SENET (DURUM, BIRIM, VADE_TARIHI)")},
        {QStringLiteral("IX_TAHSILAT_TOPLU"),
         QStringLiteral("CREATE INDEX IX_TAHSILAT_TOPLU ON TAHSILAT (TOPLU_NO)")},
    };
    return dizinler;
}

} // namespace

// Looks each index up in RDB$INDICES and creates only the ones that are absent, so a second run
// creates nothing; a failure is logged and the next index is tried.
void Gecis::dizinleriKur()
{
    for (const auto &[ad, komutu] : yeniDizinler()) {
        fb::Query q(m_db);
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :AD"));
        q.setParam(QStringLiteral("AD"), ad);
        q.open();
        const bool var = q.next() && q.value(0).toInt() > 0;
        q.close();
        if (var)
            continue;
        QString hata;
        if (!dogrudan(komutu, &hata))
            m_gunluk << QStringLiteral("Dizin kurulamadı: %1: %2").arg(ad, hata.simplified());
    }
}

// First logs every note, voucher and customer whose stored totals differ from those derived from
// the rows below it, then rewrites them in three updates: notes, then vouchers, then customers.
void Gecis::toplamlariDuzelt()
{
    // First what is wrong, all of it judged from the rows as they are now ...
    {
        fb::Query q(m_db);
        q.prepare(QStringLiteral("select s.SENET_NO, s.FIS_NO, s.CARI_ADI, s.TAHSIL, s.KALAN, "
                                 "s.DURUM, %1, %2, s.YAPILANDIRILAN, %3 from SENET s where %4 "
                                 "order by s.SENET_NO")
                      .arg(kSenetKalan, kSenetDurum, kSenetYapilandirilan, kSenetYanlis));
        q.open();
        while (q.next()) {
            Degisim d;
            // A NULL TAHSIL is logged as changing to 0, the value the update gives it.
            d.para("TAHSIL", q.value(3), q.value(3).isNull() ? QVariant(0.0) : q.value(3));
            d.para("KALAN", q.value(4), q.value(6));
            d.tamsayi("DURUM", q.value(5), q.value(7));
            d.para("YAPILANDIRILAN", q.value(8).isNull() ? QVariant(0.0) : q.value(8), q.value(9));
            m_gunluk << QStringLiteral("Senet %1 (fiş %2, %3): %4")
                            .arg(tamsayi(q.value(0)), tamsayi(q.value(1)), q.value(2).toString(),
                                 d.parcalar.join(QStringLiteral("; ")));
        }
    }
    // N holds the note sums per voucher; a voucher with no notes has no row in N, so the join
    // below leaves it out.
    const QString fisHedef =
        QStringLiteral("with N as (select s.FIS_NO, sum(coalesce(s.TAHSIL, 0)) ODENEN, "
                       "sum(%1) KALAN, sum(%2) YAPILANDIRILAN from SENET s group by s.FIS_NO) ")
            .arg(kSenetKalan, kSenetYapilandirilan);
    {
        fb::Query q(m_db);
        q.prepare(fisHedef +
                  QStringLiteral("select f.FIS_NO, f.FIS_NUM, f.CARI_ADI, f.ODENEN, f.KALAN, "
                                 "n.ODENEN, n.KALAN, f.YAPILANDIRILAN, n.YAPILANDIRILAN from "
                                 "FISLER f join N n on n.FIS_NO = f.FIS_NO where f.ODENEN is "
                                 "distinct from n.ODENEN or f.KALAN is distinct from n.KALAN or "
                                 "coalesce(f.YAPILANDIRILAN, 0) <> n.YAPILANDIRILAN order by "
                                 "f.FIS_NO"));
        q.open();
        while (q.next()) {
            Degisim d;
            d.para("ODENEN", q.value(3), q.value(5));
            d.para("KALAN", q.value(4), q.value(6));
            d.para("YAPILANDIRILAN", q.value(7).isNull() ? QVariant(0.0) : q.value(7), q.value(8));
            m_gunluk << QStringLiteral("Fiş %1 (%2, %3): %4")
                            .arg(tamsayi(q.value(0)), q.value(1).toString(), q.value(2).toString(),
                                 d.parcalar.join(QStringLiteral("; ")));
        }
    }
    {
        fb::Query q(m_db);
        // The derived customer totals: a voucher's TUTAR minus what it carried over to a
        // restructuring, and its note sums, or its own fields when it has no notes. For example,
        // one voucher of 1000 with 100 paid and 900 open gives 1000/100/900 and state 1. A
        // customer with no vouchers gets 0/0/0 and state 2.
        q.prepare(fisHedef +
                  QStringLiteral(", F as (select f.CARI_NO, coalesce(f.TUTAR, 0) - "
                                 "coalesce(n.YAPILANDIRILAN, f.YAPILANDIRILAN, 0) TUTAR, "
                                 "coalesce(n.ODENEN, f.ODENEN, 0) ODENEN, "
                                 "coalesce(n.KALAN, f.KALAN, 0) KALAN from FISLER f "
                                 "left join N n on n.FIS_NO = f.FIS_NO), "
                                 "C as (select CARI_NO, sum(TUTAR) BORC, sum(ODENEN) ALACAK, "
                                 "sum(KALAN) BAKIYE, count(*) ADET from F group by CARI_NO) "
                                 "select c.CARI_NO, c.CARI_ADI, c.BORC, c.ALACAK, c.BAKIYE, "
                                 "c.DURUM, coalesce(t.BORC, 0), coalesce(t.ALACAK, 0), "
                                 "coalesce(t.BAKIYE, 0), case when coalesce(t.BAKIYE, 0) > 0 "
                                 "then 1 when t.ADET > 0 then 0 else 2 end "
                                 "from CARI c left join C t on t.CARI_NO = c.CARI_NO "
                                 "order by c.CARI_NO"));
        q.open();
        while (q.next()) {
            Degisim d;
            d.para("BORC", q.value(2), q.value(6));
            d.para("ALACAK", q.value(3), q.value(7));
            d.para("BAKIYE", q.value(4), q.value(8));
            d.tamsayi("DURUM", q.value(5), q.value(9));
            // The query has no filter, so only customers with at least one change are logged.
            if (!d.parcalar.isEmpty())
                m_gunluk << QStringLiteral("Müşteri %1 (%2): %3")
                                .arg(tamsayi(q.value(0)), q.value(1).toString(),
                                     d.parcalar.join(QStringLiteral("; ")));
        }
    }

    // ... then set, from the bottom up. The database passes each change on to
    // the rows above as a difference; every level is then set to its sums
    // again, so whatever the logic did on the way, the end agrees.
    dogrudan(QStringLiteral("update SENET s set TAHSIL = coalesce(TAHSIL, 0), KALAN = %1, "
                            "DURUM = %2, YAPILANDIRILAN = %3 where %4")
                 .arg(kSenetKalan, kSenetDurum, kSenetYapilandirilan, kSenetYanlis));
    const QString odenen = QStringLiteral(
        "(select sum(coalesce(s.TAHSIL, 0)) from SENET s where s.FIS_NO = f.FIS_NO)");
    const QString kalan =
        QStringLiteral("(select sum(%1) from SENET s where s.FIS_NO = f.FIS_NO)").arg(kSenetKalan);
    const QString yapilandirilan =
        QStringLiteral("(select sum(%1) from SENET s where s.FIS_NO = f.FIS_NO)")
            .arg(kSenetYapilandirilan);
    // Vouchers with no notes are left as they are, as in the comparison above.
    dogrudan(QStringLiteral("update FISLER f set ODENEN = %1, KALAN = %2, YAPILANDIRILAN = %3 "
                            "where exists (select 1 from SENET s where s.FIS_NO = f.FIS_NO) and "
                            "(ODENEN is distinct from %1 or KALAN is distinct from %2 or "
                            "coalesce(YAPILANDIRILAN, 0) <> %3)")
                 .arg(odenen, kalan, yapilandirilan));
    // What a voucher carried over to a restructuring is owed on the new one.
    const QString borc = QStringLiteral("(%1 - %2)")
                             .arg(cariToplam("TUTAR"), cariToplam("YAPILANDIRILAN")),
                  alacak = cariToplam("ODENEN"), bakiye = cariToplam("KALAN");
    const QString durum =
        QStringLiteral("(case when %1 > 0 then 1 when exists (select 1 from FISLER f where "
                       "f.CARI_NO = c.CARI_NO) then 0 else 2 end)")
            .arg(bakiye);
    // Only rows that differ are written; "is distinct from" also counts a NULL as different.
    dogrudan(QStringLiteral("update CARI c set BORC = %1, ALACAK = %2, BAKIYE = %3, DURUM = %4 "
                            "where BORC is distinct from %1 or ALACAK is distinct from %2 or "
                            "BAKIYE is distinct from %3 or DURUM is distinct from %4")
                 .arg(borc, alacak, bakiye, durum));
}

// Runs the steps in the table's order; a later step may need an earlier one, for example the
// password step needs step 8's table and the totals need the logic installed.
void Gecis::calistir(const QString &gunlukYolu)
{
    m_gunluk.clear();
    if (!kopyaYolu.isEmpty())
        m_gunluk << QStringLiteral("Geçişten önceki kopya: %1").arg(kopyaYolu);
    const std::pair<const char *, void (Gecis::*)()> adimlar[] = {
        {"1 (kullanıcılar)", &Gecis::adim1Kullanicilar},
        {"2 (gecikme cezası)", &Gecis::adim2Gecikme},
        {"3 (senet özel açıklaması)", &Gecis::adim3OzelAciklama},
        {"4 (para birimleri)", &Gecis::adim4ParaBirimi},
        {"5 (tarih kilidi)", &Gecis::adim5TarihKilidi},
        {"6 (kayıt geçmişi)", &Gecis::adim6Gecmis},
        {"7 (para birimlerinin yazıları)", &Gecis::adim7BirimYazilari},
        {"8 (koltuklar ve şifreler)", &Gecis::adim8Koltuklar},
        {"9 (toplu tahsilat ve yapılandırma)", &Gecis::adim9Yapilandirma},
        {"karakter seti", &Gecis::karakterSetiniDuzelt},
        {"veritabanı mantığı", &Gecis::mantigiKur},
        {"şifreler", &Gecis::sifreleriDonustur},
        {"dizinler", &Gecis::dizinleriKur},
        {"toplamlar", &Gecis::toplamlariDuzelt},
    };
    for (const auto &[ad, adim] : adimlar) {
        try {
            (this->*adim)();
        } catch (const Hata &e) {
            // The log so far goes to the file with the step that stopped, and the error is thrown
            // again; the later steps, the trigger check and the seal do not run.
            m_gunluk << QStringLiteral("Geçiş %1 adımında durdu: %2")
                            .arg(QString::fromUtf8(ad), gunlukMetni(e));
            if (!gunlukYolu.isEmpty())
                gunlugeYaz(gunlukYolu);
            throw;
        }
    }
    try {
        // Triggers the program did not install are only logged; they are never dropped.
        for (const QString &t : yabanciTetikleyiciler())
            m_gunluk << QStringLiteral("Bu programın kurmadığı tetikleyici: %1. Toplamları "
                                       "değiştiriyorsa programın kendi mantığıyla birlikte her "
                                       "değişikliği iki kez sayar; gözden geçiriniz.")
                            .arg(t);
    } catch (const Hata &e) {
        m_gunluk << QStringLiteral("Tetikleyiciler okunamadı: %1").arg(gunlukMetni(e));
    }
    // What the upgrade itself changed is in the history too, sealed.
    try {
        // A seal failure is logged and the run still ends normally.
        GecmisiMuhurle(m_db);
    } catch (const fb::Error &e) {
        m_gunluk << QStringLiteral("Kayıt geçmişi mühürlenemedi: ") + gunlukMetni(e);
    }
    if (!gunlukYolu.isEmpty())
        gunlugeYaz(gunlukYolu);
}

// Takes the trigger names from the logic's CREATE OR ALTER TRIGGER statements, in upper case. It
// then lists the non-system triggers on the four total tables that are not among them, marking
// inactive ones. The back reference lets a quoted name close with the same quote.
QStringList Gecis::yabanciTetikleyiciler()
{
    QSet<QString> bizim;
    static const QRegularExpression ad(
        QStringLiteral(R"(^\s*CREATE\s+OR\s+ALTER\s+TRIGGER\s+("?)([A-Za-z0-9_$]+)\1)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &k : VeritabaniMantigi()) {
        const QRegularExpressionMatch m = ad.match(k);
        if (m.hasMatch())
            bizim.insert(m.captured(2).toUpper());
    }
    fb::Query q(m_db);
    q.prepare(QStringLiteral("select trim(RDB$TRIGGER_NAME), trim(RDB$RELATION_NAME), "
                             "coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where "
                             "coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$RELATION_NAME in "
                             "('CARI', 'FISLER', 'SENET', 'TAHSILAT') order by 2, 1"));
    q.open();
    QStringList r;
    while (q.next()) {
        const QString tetik = q.value(0).toString();
        if (bizim.contains(tetik.toUpper()))
            continue;
        r << QStringLiteral("%1 (%2%3)")
                 .arg(tetik, q.value(1).toString(),
                      q.value(2).toInt() != 0 ? QStringLiteral(", etkin değil") : QString());
    }
    q.close();
    return r;
}

// Appends to the log, so each run adds a block. If the file cannot be opened, nothing is written
// and nothing is reported. An empty log still gets its header and one line saying there was
// nothing to set.
void Gecis::gunlugeYaz(const QString &yol) const
{
    QFile f(yol);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&f);
    out << QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
        << QStringLiteral(" KelvasaGecis ") << SurumMetni() << u'\n';
    if (m_gunluk.isEmpty())
        out << QStringLiteral("Düzeltilecek bir şey bulunmadı.\n");
    for (const QString &s : m_gunluk)
        out << s << u'\n';
    out << u'\n';
}
