/*
 * Test helpers for the upgrade. One creates a bare database through Firebird's interface. Another
 * fills a fresh database with the earlier version's schema and data from eski_surum.sql. Three
 * more render a database as string lists that tests can compare: schema, data, and stored totals
 * that disagree with their rows. All the summaries go through satirlar, which turns each row into
 * one "|"-joined line. Deger and Calistir cover single values and single statements.
 */
#include "eskivt.h"

#include "betik.h"
#include "fb.h"

#include <firebird/Interface.h>

#include <QFile>

using namespace Firebird;

QString BosVeritabaniYap(const QString &yol, const QString &karakterSeti)
{
    IMaster *master = fb::master();
    // ThrowStatusWrapper turns any engine error into an FbException, which the catch below formats
    // into the returned text.
    ThrowStatusWrapper st(master->getStatus());
    IXpbBuilder *dpb = nullptr;
    IProvider *prov = master->getDispatcher();
    QString hata;
    try {
        dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        // Page size 8192 and SQL dialect 3 are set explicitly, not left to the engine's defaults.
        dpb->insertInt(&st, isc_dpb_page_size, 8192);
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        // Test files need not survive a power cut; every commit waits less.
        dpb->insertInt(&st, isc_dpb_force_write, 0);
        // With an empty name no default character set is sent, and the database is created without
        // one.
        if (!karakterSeti.isEmpty())
            dpb->insertString(&st, isc_dpb_set_db_charset, karakterSeti.toLatin1().constData());
        // The path is converted with the platform's file-name encoding, so non-ASCII folders are
        // passed as the file system expects.
        IAttachment *att = prov->createDatabase(&st, QFile::encodeName(yol).constData(),
                                                dpb->getBufferLength(&st), dpb->getBuffer(&st));
        // The database is only created here, so the attachment that creation returns is closed at
        // once; the file remains.
        att->detach(&st);
    } catch (const FbException &e) {
        char buf[1024];
        // The engine's message is formatted into 1024 bytes; anything longer is cut.
        master->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
        hata = QString::fromUtf8(buf);
    }
    // Cleanup runs both on success and after a caught engine error; dpb is null only if the
    // builder itself could not be made.
    if (dpb)
        dpb->dispose();
    prov->release();
    st.dispose();
    return hata;
}

QString EskiVeritabaniYap(const QString &yol, const QString &karakterSeti)
{
    // Firebird will not create a database over an existing file, so any earlier test file is
    // removed first.
    QFile::remove(yol);
    QString hata = BosVeritabaniYap(yol, karakterSeti);
    if (!hata.isEmpty())
        return hata;
    // If KELVASA_SOURCE_DIR is unset, the path starts at the file system root and the open below
    // fails with the fixed message.
    QFile f(qEnvironmentVariable("KELVASA_SOURCE_DIR") +
            QStringLiteral("/tools/upgrade/tests/eski_surum.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("eski_surum.sql okunamadı");
    const QStringList komutlar = BetikKomutlari(QString::fromUtf8(f.readAll()));
    fb::Database db;
    fb::ConnectParams p = ProgramBaglantisi(yol);
    // A WIN1254 connection instead of the program's UTF8, so the texts are stored as the earlier
    // program's bytes.
    p.charset = QStringLiteral("WIN1254");
    try {
        db.attach(p);
        for (const QString &k : komutlar) {
            db.executeImmediate(k);
            // Each statement is committed before the next one runs, so tables and domains created
            // by one statement can be used by the following ones.
            db.commitRetaining();
        }
        db.commit();
        db.detach();
    } catch (const fb::Error &e) {
        return e.text();
    }
    return {};
}

fb::ConnectParams ProgramBaglantisi(const QString &yol)
{
    fb::ConnectParams p;
    p.database = yol;
    p.user = QStringLiteral("SYSDBA");
    p.charset = QStringLiteral("UTF8");
    return p;
}

namespace {

// Renders each row as one line. For example, a row (5, 'ABC  ', null) becomes "5|ABC|<null>":
// strings are trimmed of CHAR padding, nulls are marked, and byte arrays are shown as hex.
QStringList satirlar(fb::Database &db, const QString &select)
{
    QStringList out;
    fb::Query q(db);
    q.prepare(select);
    q.open();
    QVector<QVariant> row;
    while (q.next()) {
        q.readRow(row);
        QStringList parca;
        for (const QVariant &v : row) {
            if (v.isNull())
                parca << QStringLiteral("<null>");
            else if (v.typeId() == QMetaType::QString)
                parca << v.toString().trimmed();
            else if (v.typeId() == QMetaType::QByteArray)
                parca << QString::fromLatin1(v.toByteArray().toHex());
            else
                parca << v.toString();
        }
        out << parca.join(u'|');
    }
    return out;
}

QStringList tablolar(fb::Database &db)
{
    // Only user tables: system relations and views are left out.
    return satirlar(db, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where "
                                       "coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null "
                                       "order by 1"));
}

} // namespace

QStringList SemaOzeti(fb::Database &db)
{
    QStringList out;
    out << QStringLiteral("karakter seti: ") +
               satirlar(db, QStringLiteral("select RDB$CHARACTER_SET_NAME from RDB$DATABASE"))
                   .join(u',');
    for (const QString &t : tablolar(db)) {
        out << QStringLiteral("tablo ") + t;
        // Columns in table order; a domain is named, a column of its own type
        // is described by that type.
        out << satirlar(
            db,
            QStringLiteral(
                "select rf.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, coalesce(f.RDB$FIELD_SUB_TYPE, 0), "
                "f.RDB$FIELD_LENGTH, f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_SCALE, "
                "f.RDB$FIELD_PRECISION, coalesce(f.RDB$CHARACTER_SET_ID, 0), "
                "coalesce(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0), "
                "coalesce(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), "
                "iif(rf.RDB$FIELD_SOURCE starting with 'RDB$', '', rf.RDB$FIELD_SOURCE) "
                "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                "rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = '%1' "
                "order by rf.RDB$FIELD_POSITION")
                .arg(t));
        out << satirlar(db, QStringLiteral("select 'anahtar', RDB$CONSTRAINT_NAME, RDB$INDEX_NAME "
                                           "from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME "
                                           "= '%1' and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")
                                .arg(t));
        // The indexes of our own, not those behind keys.
        out << satirlar(db,
                        QStringLiteral("select 'dizin', i.RDB$INDEX_NAME, s.RDB$FIELD_NAME, "
                                       "s.RDB$FIELD_POSITION from RDB$INDICES i join "
                                       "RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = "
                                       "i.RDB$INDEX_NAME where i.RDB$RELATION_NAME = '%1' and "
                                       "not exists (select 1 from RDB$RELATION_CONSTRAINTS c "
                                       "where c.RDB$INDEX_NAME = i.RDB$INDEX_NAME) order by 2, 4")
                            .arg(t));
    }
    // Every index of the tables, with its columns in order.
    out << satirlar(db, QStringLiteral("select 'dizin', i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, "
                                       "coalesce(i.RDB$UNIQUE_FLAG, 0), "
                                       "coalesce(i.RDB$INDEX_TYPE, 0), s.RDB$FIELD_POSITION, "
                                       "s.RDB$FIELD_NAME from RDB$INDICES i join "
                                       "RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = "
                                       "i.RDB$INDEX_NAME where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0 "
                                       "and i.RDB$INDEX_NAME not starting with 'RDB$' order by 2, "
                                       "6"));
    out << satirlar(
        db, QStringLiteral("select 'alan adı', RDB$FIELD_NAME, RDB$FIELD_TYPE, RDB$FIELD_LENGTH, "
                           "RDB$FIELD_SCALE, coalesce(RDB$CHARACTER_SET_ID, 0) from RDB$FIELDS "
                           "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$FIELD_NAME not "
                           "starting with 'RDB$' order by 2"));
    out << satirlar(db, QStringLiteral("select 'sayaç', RDB$GENERATOR_NAME from RDB$GENERATORS "
                                       "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 2"));
    // Trigger bodies are included, so a changed body shows as a difference even when the name and
    // type are unchanged.
    out << satirlar(db,
                    QStringLiteral("select 'tetik', upper(RDB$TRIGGER_NAME), RDB$RELATION_NAME, "
                                   "RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
                                   "coalesce(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE "
                                   "from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                   "order by 2"));
    out << satirlar(db, QStringLiteral("select 'yordam', RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE "
                                       "from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = "
                                       "0 order by 2"));
    // The rights the logic grants: the seats' role, the triggers and
    // procedures, and the role's holder (not the owner's own, which follow
    // whoever made the file).
    out << satirlar(db, QStringLiteral("select distinct 'yetki', trim(RDB$USER), RDB$USER_TYPE, "
                                       "RDB$PRIVILEGE, trim(RDB$RELATION_NAME), "
                                       "coalesce(trim(RDB$FIELD_NAME), '') from "
                                       "RDB$USER_PRIVILEGES where RDB$USER_TYPE in (2, 5, 13) or "
                                       "RDB$PRIVILEGE = 'M' order by 2, 3, 4, 5, 6"));
    return out;
}

QStringList VeriOzeti(fb::Database &db)
{
    QStringList out;
    // The record history grows with every change, the upgrade's included.
    const auto gecmis = [](const QString &ad) { return ad.contains(QLatin1String("GECMIS")); };
    for (const QString &t : tablolar(db)) {
        if (gecmis(t))
            continue;
        out << QStringLiteral("tablo ") + t;
        // Rows are ordered by the first column, so the output does not depend on storage order.
        out << satirlar(db, QStringLiteral("select * from %1 order by 1").arg(t));
    }
    for (const QString &g :
         satirlar(db, QStringLiteral("select RDB$GENERATOR_NAME from RDB$GENERATORS where "
                                     "coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"))) {
        if (gecmis(g))
            continue;
        // gen_id with a step of 0 reads the generator's value without advancing it; each line
        // looks like "NAME=value".
        out << g + u'=' +
                   Deger(db, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(g))
                       .toString();
    }
    return out;
}

QStringList Tutarsizliklar(fb::Database &db)
{
    QStringList out;
    // A note is listed when TAHSIL is null, or KALAN is not TUTAR − TAHSIL, or DURUM is wrong. For
    // example, TUTAR 100 and TAHSIL 40 must give KALAN 60 and DURUM 1. A negative remainder
    // accepts any DURUM.
    out << satirlar(
        db, QStringLiteral("select 'senet', SENET_NO, TUTAR, TAHSIL, KALAN, DURUM from SENET "
                           "where TAHSIL is null or KALAN <> TUTAR - TAHSIL or "
                           "DURUM is distinct from (case when TUTAR - TAHSIL > 0 then 1 "
                           "when TUTAR - TAHSIL = 0 then 0 else DURUM end) order by 2"));
    // A voucher with no notes has null sums, and a comparison with null is never true, so such
    // vouchers are never listed.
    out << satirlar(db,
                    QStringLiteral("select 'fiş', f.FIS_NO, f.ODENEN, f.KALAN from FISLER f where "
                                   "f.ODENEN <> (select sum(TAHSIL) from SENET s where s.FIS_NO = "
                                   "f.FIS_NO) or f.KALAN <> (select sum(KALAN) from SENET s where "
                                   "s.FIS_NO = f.FIS_NO) order by 2"));
    // Missing vouchers count as 0 here. The expected DURUM is 1 when BAKIYE is positive, 0 when
    // the customer has any voucher, and 2 otherwise; so a customer with no vouchers must hold
    // DURUM 2.
    out << satirlar(
        db, QStringLiteral(
                "select 'müşteri', c.CARI_NO, c.BORC, c.ALACAK, c.BAKIYE, c.DURUM from CARI c "
                "where c.BORC <> (select coalesce(sum(TUTAR), 0) from FISLER f where f.CARI_NO "
                "= c.CARI_NO) or c.ALACAK <> (select coalesce(sum(ODENEN), 0) from FISLER f "
                "where f.CARI_NO = c.CARI_NO) or c.BAKIYE <> (select coalesce(sum(KALAN), 0) "
                "from FISLER f where f.CARI_NO = c.CARI_NO) or c.DURUM is distinct from (case "
                "when c.BAKIYE > 0 then 1 when exists (select 1 from FISLER f where f.CARI_NO = "
                "c.CARI_NO) then 0 else 2 end) order by 2"));
    return out;
}

QVariant Deger(fb::Database &db, const QString &select)
{
    fb::Query q(db);
    q.prepare(select);
    q.open();
    // The first column of the first row, or an invalid QVariant when the select returns nothing.
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    return v;
}

void Calistir(fb::Database &db, const QString &sql)
{
    fb::Query q(db);
    q.prepare(sql);
    q.execute();
    // Commit-retaining keeps the statement's work and leaves the transaction open for the next
    // call.
    db.commitRetaining();
}
