/*
 * Checks a Firebird database against the logic part of the program's schema script (MantikBolumu
 * of GomuluSema): its triggers, procedures, exceptions and role grants, and a fingerprint of that
 * text kept as the database's description. EksikSemaParcalari and EksikMantikNesneleri read the
 * system catalogue and list what is absent. MantikNesneleri parses the script's CREATE statements
 * into MantikNesnesi records, with bodies normalised by MantikGovdesi and parameter types by
 * MantikTipi. MantikBulgulari reads the same facts back from the catalogue in that normalised form
 * and turns each difference into a Turkish sentence. Each check opens, reads and closes its own
 * fb::Query on the caller's database.
 */
#include "semadenetimi.h"

#include "betik.h"
#include "fb.h"
#include "win1254.h"
#include "yenivt.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

QString ProgramMantigiImzasi()
{
    // A function-local static, so the script is hashed only on the first call and the same string
    // is returned afterwards.
    static const QString imza = [] {
        const QByteArray mantik = MantikBolumu(QString::fromUtf8(GomuluSema())).toUtf8();
        // Only the first 16 hex digits of the SHA-256 are kept. The fixed prefix plus these digits
        // is the exact text the description must equal once it is trimmed on reading.
        return QStringLiteral("Kelvasa veritabanı mantığı ") +
               QString::fromLatin1(
                   QCryptographicHash::hash(mantik, QCryptographicHash::Sha256).toHex().left(16));
    }();
    return imza;
}

// The fingerprint is spliced into the literal by arg, so it must hold no single quote. It is Latin
// prefix text plus hex digits, so none can appear.
QString MantikImzasiKomutu()
{
    // A constant of the program's own, not the user's: no parameter to bind
    // (COMMENT takes none).
    return QStringLiteral("COMMENT ON DATABASE IS '%1'").arg(ProgramMantigiImzasi());
}

// Returns the missing tables and columns in the order of the list below, then "MANTIK" last when
// the description differs from the fingerprint.
QStringList EksikSemaParcalari(fb::Database &db)
{
    // The tables and columns the upgrade adds, in its order.
    static const QStringList gerekenler = {
        QStringLiteral("USERS"),
        QStringLiteral("SENET.GEC_YUZDESI"),
        QStringLiteral("SENET.GECIKME"),
        QStringLiteral("TAHSILAT.GECIKME_YUZDESI"),
        QStringLiteral("TAHSILAT.GECIKME"),
        QStringLiteral("TAHSILAT.GECIKME_UYGULANSINMI"),
        QStringLiteral("SENET.OZEL_ACIKLAMA"),
        QStringLiteral("PARABIRIM"),
        QStringLiteral("FISLER.BIRIM"),
        QStringLiteral("SENET.BIRIM"),
        QStringLiteral("AYAR.ONAY_SISTEMI"),
        QStringLiteral("USERS.ONAY_SISTEMI"),
        QStringLiteral("AYAR.ONAY_TARIHI"),
        // The record history: without it nothing of what is done is kept.
        QStringLiteral("GECMIS"),
        QStringLiteral("GECMIS_MUHUR"),
        // A note in another currency reads in its own units.
        QStringLiteral("PARABIRIM.ANA_BIRIM_YAZISI"),
        QStringLiteral("PARABIRIM.ALT_BIRIM_YAZISI"),
        // The passwords' hashes and the logged-in sessions.
        QStringLiteral("KULLANICI_SIFRE"),
        QStringLiteral("OTURUM"),
        // The lump payment and the restructuring.
        QStringLiteral("FISLER.YAPILANDIRILAN"),
        QStringLiteral("SENET.YAPILANDIRMA_FIS_NO"),
        QStringLiteral("SENET.YAPILANDIRILAN"),
        QStringLiteral("TAHSILAT.TOPLU_NO"),
    };
    // Holds both bare table names and "TABLE.COLUMN" keys, so either form of a required entry is
    // found with one lookup.
    QSet<QString> var;
    fb::Query q(db);
    // Only user relations are read (a null system flag counts as 0). TRIM drops the blank padding
    // on catalogue names, without which no key would equal the upper-case literals.
    q.prepare(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM "
                             "RDB$RELATION_FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    q.open();
    while (q.next()) {
        const QString tablo = q.value(0).toString();
        var.insert(tablo);
        var.insert(tablo + u'.' + q.value(1).toString());
    }
    q.close();
    QStringList eksik;
    for (const QString &g : gerekenler) {
        // For an entry without a dot, section returns the whole string, so g == tablo marks a
        // table entry. Example: "SENET.GECIKME" is listed only when SENET exists and lacks the
        // column; a missing USERS gives "USERS" and skips "USERS.ONAY_SISTEMI".
        const QString tablo = g.section(u'.', 0, 0);
        // A missing table is named once, not with each of its columns.
        if (!var.contains(g) && (g == tablo || var.contains(tablo)))
            eksik << g;
    }
    fb::Query imza(db);
    imza.prepare(QStringLiteral("SELECT RDB$DESCRIPTION FROM RDB$DATABASE"));
    imza.open();
    // No row and a description that differs both add MANTIK.
    if (!imza.next() || imza.value(0).toString().trimmed() != ProgramMantigiImzasi())
        eksik << QStringLiteral("MANTIK");
    imza.close();
    return eksik;
}

QStringList EksikMantikNesneleri(fb::Database &db)
{
    // Parsed once: every line-start CREATE [OR ALTER] TRIGGER or PROCEDURE in the logic text gives
    // its name, upper-cased. Exceptions are not in this list.
    static const QStringList nesneler = [] {
        QStringList l;
        static const QRegularExpression ad(
            QStringLiteral(R"(^\s*CREATE\s+(?:OR\s+ALTER\s+)?(?:TRIGGER|PROCEDURE)\s+(\w+))"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        const QString mantik = MantikBolumu(QString::fromUtf8(GomuluSema()));
        for (auto it = ad.globalMatch(mantik); it.hasNext();)
            l << it.next().captured(1).toUpper();
        return l;
    }();
    QSet<QString> var;
    fb::Query q(db);
    // Triggers and procedures share one name set, so a name present as either kind counts as
    // present. Upper-casing both sides makes the match case-blind.
    q.prepare(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE "
                             "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 UNION ALL SELECT "
                             "TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE "
                             "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    q.open();
    while (q.next())
        var.insert(q.value(0).toString().toUpper());
    q.close();
    QStringList eksik;
    // The result keeps the script's order.
    for (const QString &n : nesneler)
        if (!var.contains(n))
            eksik << n;
    return eksik;
}

namespace {

// The position of the first AS outside brackets: where a header ends.
qsizetype basligSonu(const QString &k)
{
    // Only an A or a at bracket depth zero is tried, with the regex anchored there. The hand check
    // of the previous character also rejects a preceding _ or $, so "ALIAS" or "X$AS" is not
    // taken. Example: in "CREATE PROCEDURE P (A INTEGER) RETURNS (B INTEGER) AS BEGIN", the A
    // inside the brackets is skipped and the index of AS is returned.
    static const QRegularExpression as(QStringLiteral("\\bAS\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    int derinlik = 0;
    for (qsizetype i = 0; i < k.size(); ++i) {
        const QChar c = k.at(i);
        if (c == u'(')
            ++derinlik;
        else if (c == u')')
            --derinlik;
        else if (derinlik == 0 && (c == u'A' || c == u'a')) {
            const QRegularExpressionMatch m =
                as.match(k, i, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch() && (i == 0 || !(k.at(i - 1).isLetterOrNumber() ||
                                             k.at(i - 1) == u'_' || k.at(i - 1) == u'$')))
                return i;
        }
    }
    // -1 (no header end) makes MantikNesneleri skip the statement.
    return -1;
}

// Follows identifier storage: a quoted name keeps its case without the quotes, and an unquoted one
// is upper-cased. Example: "\"Ab\"" gives Ab, and ab gives AB.
QString adNormali(const QString &ad)
{
    if (ad.size() >= 2 && ad.startsWith(u'"') && ad.endsWith(u'"'))
        return ad.mid(1, ad.size() - 2);
    return ad.toUpper();
}

// The text between the bracket at |bas| and its partner; |son| past it.
QString parantezIci(const QString &k, qsizetype bas, qsizetype *son)
{
    // Depth counting lets inner brackets nest. Example: from the '(' of "(A NUMERIC(18,2))
    // RETURNS", this returns "A NUMERIC(18,2)" and sets son just past the outer ')'.
    int derinlik = 0;
    for (qsizetype i = bas; i < k.size(); ++i) {
        if (k.at(i) == u'(')
            ++derinlik;
        else if (k.at(i) == u')' && --derinlik == 0) {
            *son = i + 1;
            return k.mid(bas + 1, i - bas - 1);
        }
    }
    *son = k.size();
    return k.mid(bas + 1);
}

// Splits only on commas at depth zero, so NUMERIC(18,2) stays whole. Each piece becomes "NAME
// TYPE". Example: "a numeric(18, 2) = 0, \"B\" varchar(10)" gives "A NUMERIC(18,2)" and "B
// VARCHAR(10)".
QStringList parametreler(const QString &liste)
{
    QStringList r;
    QString parca;
    int derinlik = 0;
    for (const QChar c : liste) {
        if (c == u'(')
            ++derinlik;
        else if (c == u')')
            --derinlik;
        if (c == u',' && derinlik == 0) {
            r << parca.simplified();
            parca.clear();
        } else {
            parca += c;
        }
    }
    // A final blank piece is dropped, so "()" yields an empty list.
    if (!parca.simplified().isEmpty())
        r << parca.simplified();
    QStringList adli;
    for (const QString &p : std::as_const(r)) {
        const qsizetype bosluk = p.indexOf(u' ');
        const QString ad = adNormali(bosluk < 0 ? p : p.left(bosluk));
        // A parameter with no type, or one MantikTipi cannot read, becomes "NAME " with an empty
        // type, which parametrelerTutar does not compare.
        adli << ad + u' ' + (bosluk < 0 ? QString() : MantikTipi(p.mid(bosluk + 1)));
    }
    return adli;
}

// RDB$TRIGGER_TYPE of a header's "BEFORE INSERT OR UPDATE", "ON CONNECT".
int tetikTuru(const QString &zaman, const QString &olaylar)
{
    // The result is -1 for any word it does not know; the caller then skips the kind check.
    const QString z = zaman.toUpper();
    const QString o = olaylar.simplified().toUpper();
    if (z == QLatin1String("ON")) {
        static const QStringList veritabani{QStringLiteral("CONNECT"), QStringLiteral("DISCONNECT"),
                                            QStringLiteral("TRANSACTION START"),
                                            QStringLiteral("TRANSACTION COMMIT"),
                                            QStringLiteral("TRANSACTION ROLLBACK")};
        const qsizetype i = veritabani.indexOf(o);
        // A database event is 8192 plus its place in the list: CONNECT gives 8192 and TRANSACTION
        // ROLLBACK gives 8196.
        return i < 0 ? -1 : 8192 + int(i);
    }
    int tur = 0;
    int kaydirma = 1;
    // Each event fills a two-bit slot from bit 1 upward. Example: BEFORE INSERT OR UPDATE gives
    // 1<<1 | 2<<3 = 18, minus 1, giving 17. AFTER DELETE gives 3<<1 = 6, minus 1 plus 1, giving 6.
    for (const QString &olay : o.split(QStringLiteral(" OR "))) {
        int yuva = 0;
        if (olay == QLatin1String("INSERT"))
            yuva = 1;
        else if (olay == QLatin1String("UPDATE"))
            yuva = 2;
        else if (olay == QLatin1String("DELETE"))
            yuva = 3;
        else
            return -1;
        tur |= yuva << kaydirma;
        kaydirma += 2;
    }
    return tur - 1 + (z == QLatin1String("AFTER") ? 1 : 0);
}

// A parameter's type as the catalogue describes it, in MantikTipi's words.
QString katalogTipi(const QString &kaynak, int tip, int altTip, int hassasiyet, int olcek,
                    int uzunluk, int karakterSeti)
{
    // A field source outside the RDB$ prefix is a named domain. Returning its name matches
    // MantikTipi, which keeps a bare identifier.
    if (!kaynak.startsWith(QLatin1String("RDB$")))
        return kaynak; // a domain
    // An integer type with subtype 1, or subtype 0 with a negative scale, reads as NUMERIC;
    // subtype 2 reads as DECIMAL, with the scale negated. Example: type 16, subtype 1, precision
    // 18, scale -2 gives NUMERIC(18,2).
    const auto sayi = [&](const char *tamsayi) {
        if (altTip == 1 || (altTip == 0 && olcek < 0))
            return QStringLiteral("NUMERIC(%1,%2)").arg(hassasiyet).arg(-olcek);
        if (altTip == 2)
            return QStringLiteral("DECIMAL(%1,%2)").arg(hassasiyet).arg(-olcek);
        return QString::fromLatin1(tamsayi);
    };
    // Character set 1 is the only one named, as OCTETS. This matches MantikTipi, which drops every
    // other set's name.
    const QString octets = karakterSeti == 1 ? QStringLiteral(" CHARACTER SET OCTETS") : QString();
    switch (tip) {
    case 7:
        return sayi("SMALLINT");
    case 8:
        return sayi("INTEGER");
    case 16:
        return sayi("BIGINT");
    case 10:
        return QStringLiteral("FLOAT");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 23:
        return QStringLiteral("BOOLEAN");
    case 14:
        return QStringLiteral("CHAR(%1)").arg(uzunluk) + octets;
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(uzunluk) + octets;
    case 261:
        return QStringLiteral("BLOB SUB_TYPE %1").arg(altTip);
    default:
        // An unknown type code gives an empty type, which parametrelerTutar then leaves
        // uncompared.
        return QString();
    }
}

// The count, the order and each name must match exactly. Types are compared only where both sides
// could be read.
bool parametrelerTutar(const QStringList &beklenen, const QStringList &olan)
{
    if (beklenen.size() != olan.size())
        return false;
    for (qsizetype i = 0; i < beklenen.size(); ++i) {
        const QString ad1 = beklenen.at(i).section(u' ', 0, 0);
        const QString tip1 = beklenen.at(i).section(u' ', 1);
        const QString ad2 = olan.at(i).section(u' ', 0, 0);
        const QString tip2 = olan.at(i).section(u' ', 1);
        if (ad1 != ad2)
            return false;
        // A type this check cannot read on either side is not compared.
        if (!tip1.isEmpty() && !tip2.isEmpty() && tip1 != tip2)
            return false;
    }
    return true;
}

// The rights the script grants to its roles, as "GRANTEE PRIVILEGE OBJECT"
// (RDB$USER_PRIVILEGES' letters), and the users those roles are granted to.
struct Yetkiler
{
    // Keys such as "ROLE S TABLE", built the same way from catalogue rows for lookup.
    QSet<QString> verilen;
    QStringList izlenen; // the roles, their users and PUBLIC
};
// Statements are simplified to single spaces first, so a multi-line GRANT matches the anchored
// patterns. Example: "GRANT SELECT, UPDATE (A, B) ON TABLE SENET TO ROLE R" adds "R S SENET" and
// "R U SENET". The piece "B)" is no privilege word and is ignored.
Yetkiler betiginYetkileri(const QString &mantik)
{
    static const QRegularExpression nesneye(
        QStringLiteral("^GRANT\\s+(.+?)\\s+ON\\s+(?:(?:TABLE|PROCEDURE|SEQUENCE|GENERATOR|"
                       "EXCEPTION)\\s+)?([\\w$]+)\\s+TO\\s+ROLE\\s+([\\w$]+)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression role(
        QStringLiteral("^GRANT\\s+([\\w$]+)\\s+TO\\s+(?:USER\\s+)?([\\w$]+)$"),
        QRegularExpression::CaseInsensitiveOption);
    // ALL expands to five letters and does not include EXECUTE or USAGE.
    static const QHash<QString, QStringList> harfler{
        {QStringLiteral("SELECT"), {QStringLiteral("S")}},
        {QStringLiteral("INSERT"), {QStringLiteral("I")}},
        {QStringLiteral("UPDATE"), {QStringLiteral("U")}},
        {QStringLiteral("DELETE"), {QStringLiteral("D")}},
        {QStringLiteral("REFERENCES"), {QStringLiteral("R")}},
        {QStringLiteral("EXECUTE"), {QStringLiteral("X")}},
        {QStringLiteral("USAGE"), {QStringLiteral("G")}},
        {QStringLiteral("ALL"),
         {QStringLiteral("S"), QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("D"),
          QStringLiteral("R")}},
    };
    Yetkiler y;
    QStringList roller;
    for (const QString &k : BetikKomutlari(mantik)) {
        const QString komut = k.simplified();
        // Object grants are tried first. Role grants carry no ON, so only the second pattern takes
        // them.
        if (const QRegularExpressionMatch m = nesneye.match(komut); m.hasMatch()) {
            const QString alan = m.captured(3).toUpper();
            if (!roller.contains(alan))
                roller << alan;
            for (const QString &hak : m.captured(1).split(u',')) {
                // "UPDATE (A, B)": the column list does not matter here.
                const QString ad = hak.section(u'(', 0, 0).trimmed().toUpper();
                for (const QString &h : harfler.value(ad))
                    y.verilen.insert(alan + u' ' + h + u' ' + m.captured(2).toUpper());
            }
        } else if (const QRegularExpressionMatch r = role.match(komut); r.hasMatch()) {
            if (!y.izlenen.contains(r.captured(2).toUpper()))
                y.izlenen << r.captured(2).toUpper();
        }
    }
    // Roles come first, in order of their first grant, then the users the roles go to, then
    // PUBLIC. Catalogue rows of any other grantee are not checked.
    y.izlenen = roller + y.izlenen;
    y.izlenen << QStringLiteral("PUBLIC");
    return y;
}
} // namespace

// Line ends are unified before comparing, so a body stored with CRLF or CR equals the script's.
// Example: "AS\r\nBEGIN END " gives "BEGIN END". The \b keeps a body opening with a word like
// ASSIGN whole.
QString MantikGovdesi(const QString &govde)
{
    static const QRegularExpression as(QStringLiteral("^AS\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString g = govde;
    g.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    g = g.trimmed();
    const QRegularExpressionMatch m = as.match(g);
    if (m.hasMatch())
        g = g.mid(m.capturedEnd()).trimmed();
    return g;
}

QString MantikTipi(const QString &tip)
{
    static const QRegularExpression ek(
        QStringLiteral("\\s+(NOT\\s+NULL\\b|DEFAULT\\b|=|COLLATE\\b).*$"),
        QRegularExpression::CaseInsensitiveOption);
    // The ek pattern removes everything from the first NOT NULL, DEFAULT, = or COLLATE that
    // follows a blank. Spacing around brackets and commas is then closed up.
    QString t = tip.toUpper().simplified();
    t.remove(ek);
    t.replace(QRegularExpression(QStringLiteral("\\s*\\(\\s*")), QStringLiteral("("));
    t.replace(QRegularExpression(QStringLiteral("\\s*,\\s*")), QStringLiteral(","));
    t.replace(QRegularExpression(QStringLiteral("\\s*\\)")), QStringLiteral(")"));
    // Synonyms are renamed before the precision padding below, so "dec(10)" becomes DECIMAL(10)
    // and then DECIMAL(10,0).
    t.replace(QRegularExpression(QStringLiteral("^INT$")), QStringLiteral("INTEGER"));
    t.replace(QRegularExpression(QStringLiteral("^(CHARACTER VARYING|CHAR VARYING)\\(")),
              QStringLiteral("VARCHAR("));
    t.replace(QRegularExpression(QStringLiteral("^CHARACTER\\(")), QStringLiteral("CHAR("));
    t.replace(QRegularExpression(QStringLiteral("^DEC\\(")), QStringLiteral("DECIMAL("));
    t.replace(QRegularExpression(QStringLiteral("^(NUMERIC|DECIMAL)\\((\\d+)\\)")),
              QStringLiteral("\\1(\\2,0)"));
    // SEGMENT SIZE is removed before the plain BLOB check, so "BLOB SEGMENT SIZE 80" ends as "BLOB
    // SUB_TYPE 0".
    t.replace(QRegularExpression(QStringLiteral("\\s+SEGMENT\\s+SIZE\\s+\\d+")), QString());
    if (t == QLatin1String("BLOB"))
        t = QStringLiteral("BLOB SUB_TYPE 0");
    t.replace(QStringLiteral("SUB_TYPE TEXT"), QStringLiteral("SUB_TYPE 1"));
    t.replace(QStringLiteral("SUB_TYPE BINARY"), QStringLiteral("SUB_TYPE 0"));
    // A text in the database's own character set needs no name; OCTETS does.
    static const QRegularExpression karakterSeti(
        QStringLiteral("\\s+CHARACTER\\s+SET\\s+([A-Z0-9_]+)$"));
    const QRegularExpressionMatch m = karakterSeti.match(t);
    // Example: "VARCHAR(10) CHARACTER SET UTF8" gives VARCHAR(10). The pattern must sit at the end
    // of the text to apply.
    if (m.hasMatch() && m.captured(1) != QLatin1String("OCTETS"))
        t = t.left(m.capturedStart());
    static const QRegularExpression bilinen(QStringLiteral(
        "^(SMALLINT|INTEGER|BIGINT|FLOAT|DOUBLE PRECISION|DATE|TIME|TIMESTAMP|BOOLEAN|"
        "(NUMERIC|DECIMAL)\\(\\d+,\\d+\\)|(CHAR|VARCHAR)\\(\\d+\\)( CHARACTER SET OCTETS)?|"
        "BLOB SUB_TYPE -?\\d+|[A-Z][A-Z0-9_$]*)$"));
    // Any other form gives an empty string. A lone identifier passes as a domain name.
    return bilinen.match(t).hasMatch() ? t : QString();
}

// Exception statements are tried first, since they have no AS header. Any other statement is split
// at basligSonu and its header matched as a trigger, then as a procedure. Tables, grants and the
// rest are dropped.
QList<MantikNesnesi> MantikNesneleri(const QString &mantik)
{
    static const QRegularExpression tetik(
        QStringLiteral("^CREATE\\s+(?:OR\\s+ALTER\\s+)?TRIGGER\\s+(\"[^\"]+\"|[\\w$]+)\\s+"
                       "(?:FOR\\s+(\"[^\"]+\"|[\\w$]+)\\s+)?(?:(ACTIVE|INACTIVE)\\s+)?"
                       "(BEFORE|AFTER|ON)\\s+(.+?)(?:\\s+POSITION\\s+(\\d+))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression yordam(
        QStringLiteral("^CREATE\\s+(?:OR\\s+ALTER\\s+)?PROCEDURE\\s+(\"[^\"]+\"|[\\w$]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression istisna(
        QStringLiteral(
            "^CREATE\\s+(?:OR\\s+ALTER\\s+)?EXCEPTION\\s+(\"[^\"]+\"|[\\w$]+)\\s+'(.*)'$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression donus(QStringLiteral("^\\s*RETURNS\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<MantikNesnesi> r;
    for (const QString &k : BetikKomutlari(mantik)) {
        if (const QRegularExpressionMatch m = istisna.match(k); m.hasMatch()) {
            MantikNesnesi n;
            n.tur = MantikNesnesi::Tur::Istisna;
            n.ad = adNormali(m.captured(1));
            // The message between the quotes has its doubled quotes undone: 'It''s' gives It's.
            n.govde = m.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"));
            r << n;
            continue;
        }
        const qsizetype as = basligSonu(k);
        if (as < 0)
            continue;
        const QString baslik = k.left(as).trimmed();
        // Example: "CREATE TRIGGER T FOR SENET ACTIVE BEFORE INSERT POSITION 5" gives table SENET,
        // active, kind 0 and position 5. A missing ACTIVE/INACTIVE counts as active; a missing
        // POSITION gives 0.
        if (const QRegularExpressionMatch m = tetik.match(baslik); m.hasMatch()) {
            MantikNesnesi n;
            n.tur = MantikNesnesi::Tur::Tetik;
            n.ad = adNormali(m.captured(1));
            n.tablo = m.captured(2).isEmpty() ? QString() : adNormali(m.captured(2));
            n.etkin = m.captured(3).compare(QLatin1String("INACTIVE"), Qt::CaseInsensitive) != 0;
            n.tetikTuru = tetikTuru(m.captured(4), m.captured(5));
            n.sira = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
            // The body passed still starts with AS, which MantikGovdesi strips so both sides
            // compare from after it.
            n.govde = MantikGovdesi(k.mid(as));
            r << n;
        } else if (const QRegularExpressionMatch y = yordam.match(baslik); y.hasMatch()) {
            MantikNesnesi n;
            n.tur = MantikNesnesi::Tur::Yordam;
            n.ad = adNormali(y.captured(1));
            // Blanks are skipped after the name, and an optional bracketed input list is read.
            // parantezIci moves i past that list before RETURNS is looked for.
            qsizetype i = y.capturedEnd();
            while (i < baslik.size() && baslik.at(i).isSpace())
                ++i;
            if (i < baslik.size() && baslik.at(i) == u'(')
                n.girdiler = parametreler(parantezIci(baslik, i, &i));
            const QRegularExpressionMatch d = donus.match(baslik.mid(i));
            if (d.hasMatch()) {
                qsizetype son = 0;
                // d.capturedEnd() - 1 is the '(' within the substring; adding i gives its place in
                // baslik.
                n.ciktilar = parametreler(parantezIci(baslik, i + d.capturedEnd() - 1, &son));
            }
            n.govde = MantikGovdesi(k.mid(as));
            r << n;
        }
    }
    return r;
}

namespace {

// A trigger's or a procedure's source as two columns: the text itself when it
// fits a string, which comes in the rows' own answer, and the blob only when
// it does not, since each blob read is round trips of its own and a seat far
// from its server reads them all before its login window.
QString kaynakKolonlari(const QString &kolon)
{
    // For a non-null source, exactly one of the two columns is non-null; both are null when the
    // source is.
    return QStringLiteral("iif(char_length(%1) <= 8000, cast(%1 as varchar(8000) character set "
                          "utf8), null), iif(char_length(%1) <= 8000, null, %1)")
        .arg(kolon);
}

QString kaynak(const fb::Query &q, int i)
{
    // i must be the first of the pair kaynakKolonlari produced: the short text is used unless
    // null, then the blob.
    return (q.value(i).isNull() ? q.value(i + 1) : q.value(i)).toString();
}

} // namespace

QStringList MantikBulgulari(fb::Database &db)
{
    // Parsed once per process, like the other script-derived statics.
    static const QList<MantikNesnesi> beklenen =
        MantikNesneleri(MantikBolumu(QString::fromUtf8(GomuluSema())));
    QStringList bulgular;

    // One catalogue trigger as it is compared with MantikNesnesi.
    struct Tetik
    {
        QString tablo;
        int tur = 0, sira = 0;
        bool etkin = true;
        QString govde;
    };
    QHash<QString, Tetik> tetikler;
    QStringList tetikSirasi;
    {
        fb::Query q(db);
        // Triggers listed in RDB$CHECK_CONSTRAINTS are excluded; the server makes those for CHECK
        // constraints. Ordering by name fixes the order of the "not the program's" findings, which
        // tetikSirasi keeps since QHash does not.
        q.prepare(
            QStringLiteral(
                "select trim(t.RDB$TRIGGER_NAME), trim(t.RDB$RELATION_NAME), t.RDB$TRIGGER_TYPE, "
                "t.RDB$TRIGGER_SEQUENCE, coalesce(t.RDB$TRIGGER_INACTIVE, 0), ") +
            kaynakKolonlari(QStringLiteral("t.RDB$TRIGGER_SOURCE")) +
            QStringLiteral(
                " from RDB$TRIGGERS t where coalesce(t.RDB$SYSTEM_FLAG, 0) = 0 and not exists "
                "(select 1 from RDB$CHECK_CONSTRAINTS c where c.RDB$TRIGGER_NAME = "
                "t.RDB$TRIGGER_NAME) "
                "order by t.RDB$TRIGGER_NAME"));
        q.open();
        while (q.next()) {
            const QString ad = q.value(0).toString();
            // A trigger is active when its inactive flag is 0; the coalesce makes a null flag
            // count as active.
            tetikler.insert(ad, {q.value(1).toString(), int(q.value(2).toLongLong()),
                                 q.value(3).toInt(), q.value(4).toInt() == 0,
                                 MantikGovdesi(kaynak(q, 5))});
            tetikSirasi << ad;
        }
        q.close();
    }
    QHash<QString, QString> yordamlar;
    {
        fb::Query q(db);
        // Packaged procedures are left out, here and in the parameter query.
        q.prepare(QStringLiteral("select trim(RDB$PROCEDURE_NAME), ") +
                  kaynakKolonlari(QStringLiteral("RDB$PROCEDURE_SOURCE")) +
                  QStringLiteral(" from RDB$PROCEDURES where RDB$PACKAGE_NAME is null and "
                                 "coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        q.open();
        while (q.next())
            yordamlar.insert(q.value(0).toString(), MantikGovdesi(kaynak(q, 1)));
        q.close();
    }
    QHash<QString, QPair<QStringList, QStringList>> yordamParametreleri;
    {
        fb::Query q(db);
        // Ordering by procedure, parameter type and number puts each list in declaration order,
        // the order parametreler produces. The left join keeps a parameter whose field row is
        // missing.
        q.prepare(QStringLiteral(
            "select trim(p.RDB$PROCEDURE_NAME), trim(p.RDB$PARAMETER_NAME), p.RDB$PARAMETER_TYPE, "
            "trim(p.RDB$FIELD_SOURCE), f.RDB$FIELD_TYPE, coalesce(f.RDB$FIELD_SUB_TYPE, 0), "
            "coalesce(f.RDB$FIELD_PRECISION, 0), coalesce(f.RDB$FIELD_SCALE, 0), "
            "coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH), "
            "coalesce(f.RDB$CHARACTER_SET_ID, 0) from RDB$PROCEDURE_PARAMETERS p "
            "left join RDB$FIELDS f on f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
            "where p.RDB$PACKAGE_NAME is null "
            "order by p.RDB$PROCEDURE_NAME, p.RDB$PARAMETER_TYPE, p.RDB$PARAMETER_NUMBER"));
        q.open();
        while (q.next()) {
            const QString p =
                q.value(1).toString() + u' ' +
                katalogTipi(q.value(3).toString(), q.value(4).toInt(), q.value(5).toInt(),
                            q.value(6).toInt(), q.value(7).toInt(), q.value(8).toInt(),
                            q.value(9).toInt());
            // operator[] creates the empty pair on a procedure's first parameter. Type 0 goes to
            // the inputs and any other type to the outputs.
            auto &[girdi, cikti] = yordamParametreleri[q.value(0).toString()];
            (q.value(2).toInt() == 0 ? girdi : cikti) << p;
        }
        q.close();
    }
    // A message is kept in the bytes of the connection that wrote it: UTF-8
    // from the program, Windows-1254 from the upgrade tool. Either is the
    // program's.
    QHash<QString, QByteArray> istisnalar;
    {
        fb::Query q(db);
        // Casting to OCTETS brings the message's bytes through unconverted, so they can be
        // compared byte for byte with either encoding below.
        q.prepare(QStringLiteral("select trim(RDB$EXCEPTION_NAME), cast(RDB$MESSAGE as "
                                 "varchar(1021) character set octets) from RDB$EXCEPTIONS "
                                 "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        q.open();
        while (q.next())
            istisnalar.insert(q.value(0).toString(), q.value(1).toByteArray());
        q.close();
    }

    QSet<QString> bizimTetikler;
    // A missing object gives one finding and a break, so its other checks do not run.
    for (const MantikNesnesi &n : beklenen) {
        switch (n.tur) {
        case MantikNesnesi::Tur::Tetik: {
            bizimTetikler.insert(n.ad);
            const auto t = tetikler.constFind(n.ad);
            const QString tablo =
                n.tablo.isEmpty() ? QString() : QStringLiteral(" (%1 tablosu)").arg(n.tablo);
            if (t == tetikler.cend()) {
                bulgular << QStringLiteral("%1 tetikleyicisi%2 veritabanında yok: silinmiş.")
                                .arg(n.ad, tablo);
                break;
            }
            if (t->etkin != n.etkin)
                bulgular
                    << QStringLiteral("%1 tetikleyicisi%2 devre dışı bırakılmış.").arg(n.ad, tablo);
            // A kind of -1 from the header skips the kind comparison; table and position are still
            // compared.
            if (t->tablo != n.tablo || (n.tetikTuru >= 0 && t->tur != n.tetikTuru) ||
                t->sira != n.sira)
                bulgular << QStringLiteral("%1 tetikleyicisinin tablosu, çalıştığı an ya da "
                                           "sırası değiştirilmiş.")
                                .arg(n.ad);
            if (t->govde != n.govde)
                bulgular << QStringLiteral("%1 tetikleyicisinin%2 içeriği programın kurduğundan "
                                           "farklı: değiştirilmiş.")
                                .arg(n.ad, tablo);
            break;
        }
        case MantikNesnesi::Tur::Yordam: {
            const auto y = yordamlar.constFind(n.ad);
            if (y == yordamlar.cend()) {
                bulgular << QStringLiteral("%1 yordamı veritabanında yok: silinmiş.").arg(n.ad);
                break;
            }
            if (*y != n.govde)
                bulgular << QStringLiteral("%1 yordamının içeriği programın kurduğundan farklı: "
                                           "değiştirilmiş.")
                                .arg(n.ad);
            // value() gives an empty pair for a procedure with no parameter rows, which matches
            // only when the script declares none.
            const auto p = yordamParametreleri.value(n.ad);
            if (!parametrelerTutar(n.girdiler, p.first) || !parametrelerTutar(n.ciktilar, p.second))
                bulgular << QStringLiteral("%1 yordamının parametreleri değiştirilmiş.").arg(n.ad);
            break;
        }
        case MantikNesnesi::Tur::Istisna: {
            const auto i = istisnalar.constFind(n.ad);
            if (i == istisnalar.cend())
                bulgular << QStringLiteral("%1 istisnası veritabanında yok: silinmiş.").arg(n.ad);
            else if (*i != n.govde.toUtf8() && *i != Win1254Kodla(n.govde))
                bulgular << QStringLiteral("%1 istisnasının metni değiştirilmiş.").arg(n.ad);
            break;
        }
        }
    }
    // Another's trigger beside the program's own could undo what they do.
    for (const QString &ad : std::as_const(tetikSirasi)) {
        // Any user trigger the script does not name is reported, with "(devre dışı)" when it is
        // inactive.
        if (bizimTetikler.contains(ad))
            continue;
        // The name came from tetikler, so operator[] finds the row and adds nothing.
        const Tetik &t = tetikler[ad];
        bulgular << QStringLiteral("%1 tetikleyicisi%2 bu programın değil: sonradan eklenmiş%3.")
                        .arg(ad,
                             t.tablo.isEmpty() ? QString()
                                               : QStringLiteral(" (%1 tablosu)").arg(t.tablo),
                             t.etkin ? QString() : QStringLiteral(" (devre dışı)"));
    }
    // A right the seats hold beyond the program's (their role's, their
    // user's or everyone's) lets a seat do what the logic is there to stop:
    // change the history, or a total without its trigger's check.
    {
        // Parsed once, like the expected objects.
        static const Yetkiler beklenenYetkiler =
            betiginYetkileri(MantikBolumu(QString::fromUtf8(GomuluSema())));
        static const QHash<QString, QString> haklar{
            {QStringLiteral("S"), QStringLiteral("SELECT")},
            {QStringLiteral("I"), QStringLiteral("INSERT")},
            {QStringLiteral("U"), QStringLiteral("UPDATE")},
            {QStringLiteral("D"), QStringLiteral("DELETE")},
            {QStringLiteral("R"), QStringLiteral("REFERENCES")},
            {QStringLiteral("X"), QStringLiteral("EXECUTE")},
            {QStringLiteral("G"), QStringLiteral("USAGE")},
        };
        fb::Query q(db);
        // Only user types 8 and 13 are read; when naming the grantee, 13 is labelled a role and 8
        // a user. Privilege M and system relations by prefix are excluded. Example: role R holding
        // D on SENET while the script grants only S and U yields a finding that names DELETE.
        q.prepare(QStringLiteral(
            "select distinct trim(RDB$USER), RDB$USER_TYPE, trim(RDB$PRIVILEGE), "
            "trim(RDB$RELATION_NAME) from RDB$USER_PRIVILEGES where RDB$USER_TYPE in (8, 13) "
            "and RDB$PRIVILEGE <> 'M' and RDB$RELATION_NAME not starting with 'RDB$' and "
            "RDB$RELATION_NAME not starting with 'MON$' and RDB$RELATION_NAME not starting "
            "with 'SEC$' order by 1, 4, 3"));
        q.open();
        while (q.next()) {
            const QString alan = q.value(0).toString();
            // Grantees outside izlenen (neither the script's roles, their users nor PUBLIC) are
            // not checked.
            if (!beklenenYetkiler.izlenen.contains(alan))
                continue;
            const QString hak = q.value(2).toString();
            const QString nesne = q.value(3).toString();
            if (beklenenYetkiler.verilen.contains(alan + u' ' + hak + u' ' + nesne))
                continue;
            const QString kim = alan == QLatin1String("PUBLIC") ? QStringLiteral("Herkes (PUBLIC)")
                                : q.value(1).toInt() == 13
                                    ? QStringLiteral("%1 rolü").arg(alan)
                                    : QStringLiteral("%1 kullanıcısı").arg(alan);
            bulgular << QStringLiteral("%1, %2 üzerinde programın vermediği %3 yetkisini "
                                       "taşıyor: sonradan verilmiş.")
                            .arg(kim, nesne, haklar.value(hak, hak));
        }
        q.close();
    }
    {
        fb::Query q(db);
        q.prepare(QStringLiteral("SELECT RDB$DESCRIPTION FROM RDB$DATABASE"));
        q.open();
        // No row gives an empty description, which never equals the fingerprint. The message
        // quotes at most 80 characters of it.
        const QString aciklama = q.next() ? q.value(0).toString().trimmed() : QString();
        q.close();
        if (aciklama != ProgramMantigiImzasi())
            bulgular << QStringLiteral("Veritabanının açıklaması değiştirilmiş: programın "
                                       "mantığını adlandırmıyor (\"%1\").")
                            .arg(aciklama.left(80));
    }
    return bulgular;
}
