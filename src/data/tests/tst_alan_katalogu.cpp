// The field catalogue against the schema script: every column of every table
// with its length and kind, and every history trigger writing exactly the
// columns the catalogue says it records. No database: the script is read as
// the program has it built in.
#include "alanlar.h"
#include "betik.h"
#include "yenivt.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The program's own tables that hold no shop's data: the history itself and
// the logins. They have no history trigger and no window shows their columns.
const QStringList kKatalogDisi = {QStringLiteral("GECMIS"), QStringLiteral("GECMIS_MUHUR"),
                                  QStringLiteral("KULLANICI_SIFRE"), QStringLiteral("OTURUM")};

QString sema()
{
    return QString::fromUtf8(GomuluSema());
}

struct SemaKolonu
{
    QString ad;
    QString tur; // the declared type with a domain resolved: "VARCHAR", "INTEGER", ...
    int uzunluk = 0;
    int olcek = 0;
};

// The tables of the script in its order, each with its columns as declared.
QList<std::pair<QString, QList<SemaKolonu>>> semaTablolari()
{
    const QString metin = sema();
    QHash<QString, SemaKolonu> alanTurleri;
    static const QRegularExpression tur(
        QStringLiteral(R"(^(\w+)(?:\s*\((\d+)(?:\s*,\s*(\d+))?\))?)"));
    auto coz = [&](const QString &ad, const QString &tanim) {
        SemaKolonu k;
        k.ad = ad;
        const QRegularExpressionMatch m = tur.match(tanim.trimmed());
        const QString t = m.captured(1).toUpper();
        if (alanTurleri.contains(t)) {
            SemaKolonu d = alanTurleri.value(t);
            d.ad = ad;
            return d;
        }
        k.tur = t;
        k.uzunluk = m.captured(2).toInt();
        k.olcek = m.captured(3).toInt();
        return k;
    };
    static const QRegularExpression alanTuru(
        QStringLiteral(R"(^CREATE\s+DOMAIN\s+(\w+)\s+AS\s+([^;]+);)"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    for (auto it = alanTuru.globalMatch(metin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        alanTurleri.insert(m.captured(1).toUpper(), coz(QString(), m.captured(2)));
    }
    static const QRegularExpression tablo(
        QStringLiteral(R"(^CREATE\s+TABLE\s+(\w+)\s*\((.*?)^\);)"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::MultilineOption |
            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kolon(QStringLiteral(R"(^\s*(\w+)\s+(.*)$)"));
    static const QRegularExpression yorum(QStringLiteral(R"(/\*.*?\*/)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QList<std::pair<QString, QList<SemaKolonu>>> r;
    for (auto it = tablo.globalMatch(metin); it.hasNext();) {
        const QRegularExpressionMatch t = it.next();
        QList<SemaKolonu> kolonlar;
        QString govde = t.captured(2);
        govde.remove(yorum);
        for (const QString &satir : govde.split(u'\n')) {
            const QRegularExpressionMatch k = kolon.match(satir);
            if (!k.hasMatch())
                continue;
            const QString ad = k.captured(1).toUpper();
            if (QStringList{"CONSTRAINT", "PRIMARY", "FOREIGN", "UNIQUE", "CHECK"}.contains(ad))
                continue;
            kolonlar << coz(ad, k.captured(2));
        }
        r.append({t.captured(1).toUpper(), kolonlar});
    }
    return r;
}

// Whether a column declared as |k| may be catalogued as |tur|.
bool turUyar(const SemaKolonu &k, AlanTuru tur)
{
    if (k.tur == QLatin1String("VARCHAR") || k.tur == QLatin1String("CHAR"))
        return tur == AlanTuru::Metin || (tur == AlanTuru::EvetHayir && k.uzunluk == 1);
    if (k.tur == QLatin1String("INTEGER") || k.tur == QLatin1String("BIGINT"))
        return tur == AlanTuru::Anahtar || tur == AlanTuru::TamSayi;
    if (k.tur == QLatin1String("NUMERIC"))
        return (tur == AlanTuru::Para || tur == AlanTuru::Yuzde) && k.olcek == 2;
    if (k.tur == QLatin1String("DATE"))
        return tur == AlanTuru::Tarih;
    if (k.tur == QLatin1String("BLOB"))
        return tur == AlanTuru::Resim;
    return false;
}

// The statements of a history trigger that write one column's change, as the
// catalogue has that column recorded.
QString kayitSatiri(const Alan &a)
{
    const QString k = a.ad();
    if (a.gecmis == GecmisYazimi::Gizli || a.gecmis == GecmisYazimi::GizliOzet) {
        const QString kosul = a.gecmis == GecmisYazimi::GizliOzet
                                  ? QStringLiteral("hash(new.%1) is distinct from hash(old.%1)")
                                  : QStringLiteral("new.%1 is distinct from old.%1");
        return QStringLiteral(
                   "  if (%1) then\n"
                   "    d = d || '%2' || a || trim(iif(old.%2 is null, '', '*')) || a || "
                   "trim(iif(new.%2 is null, '', '*')) || b;\n")
            .arg(kosul.arg(k), k);
    }
    return QStringLiteral(
               "  if (new.%1 is distinct from old.%1) then\n"
               "    d = d || '%1' || a || coalesce(cast(old.%1 as varchar(250)), '') || a || "
               "coalesce(cast(new.%1 as varchar(250)), '') || b;\n")
        .arg(k);
}

// The part of a table's history trigger that collects the changed columns, as
// the catalogue implies it: first the columns whose change alone is recorded,
// then the exit when nothing of them changed, then the figures written beside
// them; a counter stepping by one is no change of its own.
QString beklenenGovde(const Tablo &t)
{
    QString r;
    QStringList sayaclar;
    bool yaninda = false;
    for (const Alan &a : t.alanlar) {
        switch (a.gecmis) {
        case GecmisYazimi::Deger:
        case GecmisYazimi::Gizli:
        case GecmisYazimi::GizliOzet:
            r += kayitSatiri(a);
            break;
        case GecmisYazimi::Sayac:
            sayaclar << a.ad();
            yaninda = true;
            break;
        case GecmisYazimi::Eslik:
            yaninda = true;
            break;
        case GecmisYazimi::Yok:
            break;
        }
    }
    if (!yaninda)
        return r;
    if (sayaclar.isEmpty()) {
        r += QStringLiteral("  if (updating and d = '') then\n    exit;\n");
    } else {
        r += QStringLiteral("  if (updating and d = '' and rdb$get_context('USER_TRANSACTION', "
                            "'KLV_ELLE') is null\n");
        for (int i = 0; i < sayaclar.size(); ++i)
            r += QStringLiteral("      and (new.%1 is not distinct from old.%1\n"
                                "           or new.%1 = old.%1 + 1)%2\n")
                     .arg(sayaclar.at(i),
                          i + 1 == sayaclar.size() ? QStringLiteral(") then") : QString());
        r += QStringLiteral("    exit;\n");
    }
    for (const Alan &a : t.alanlar)
        if (a.gecmis == GecmisYazimi::Eslik || a.gecmis == GecmisYazimi::Sayac)
            r += kayitSatiri(a);
    return r;
}

// The history triggers of the script by table, each as its statement.
QHash<QString, QString> gecmisTetikleyicileri()
{
    QHash<QString, QString> r;
    static const QRegularExpression ad(
        QStringLiteral(R"(^CREATE\s+TRIGGER\s+(\w+)_AIUD_GECMIS\s+FOR\s+(\w+)\s)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &komut : BetikKomutlari(sema())) {
        const QRegularExpressionMatch m = ad.match(komut.trimmed());
        if (m.hasMatch())
            r.insert(m.captured(2).toUpper(), komut);
    }
    return r;
}

// The collecting part of a trigger: from after the two separators are set to
// before the history row is written, its comments left out.
QString govde(const QString &tetikleyici)
{
    const QString bas = QStringLiteral("b = ascii_char(30);\n");
    const QString son = QStringLiteral("  if (not updating or d <> '') then");
    const qsizetype i = tetikleyici.indexOf(bas);
    const qsizetype j = tetikleyici.indexOf(son);
    if (i < 0 || j < i)
        return QString();
    QString g = tetikleyici.mid(i + bas.size(), j - i - bas.size());
    static const QRegularExpression yorum(QStringLiteral(R"(^[ \t]*/\*.*?\*/[ \t]*\n)"),
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::MultilineOption);
    g.remove(yorum);
    return g;
}

} // namespace

class TstAlanKatalogu : public QObject
{
    Q_OBJECT

private slots:
    void kolonlarSemadakiSirada_data()
    {
        QTest::addColumn<QString>("tablo");
        const auto tablolar = semaTablolari();
        QVERIFY(tablolar.size() >= AlanKatalogu().size());
        for (const auto &[ad, kolonlar] : tablolar)
            QTest::newRow(qPrintable(ad)) << ad;
    }
    // Every column of a table is catalogued, in table order, with its text
    // length and a kind its type can hold; a table with none is one of the
    // program's own.
    void kolonlarSemadakiSirada()
    {
        QFETCH(QString, tablo);
        QList<SemaKolonu> kolonlar;
        for (const auto &[ad, k] : semaTablolari())
            if (ad == tablo)
                kolonlar = k;
        const Tablo *t = KatalogTablosu(tablo);
        if (!t) {
            QVERIFY2(
                kKatalogDisi.contains(tablo),
                qPrintable(tablo + QStringLiteral(" is in no catalogue (src/data/alanlar.cpp)")));
            return;
        }
        QStringList adlar;
        for (const SemaKolonu &k : kolonlar)
            adlar << k.ad;
        QCOMPARE(t->kolonlar(), adlar);
        for (int i = 0; i < kolonlar.size(); ++i) {
            const SemaKolonu &k = kolonlar.at(i);
            const Alan &a = t->alanlar.at(i);
            const QByteArray yer = (tablo + u'.' + k.ad).toUtf8();
            const bool metin = k.tur == QLatin1String("VARCHAR") || k.tur == QLatin1String("CHAR");
            QVERIFY2(a.uzunluk == (metin ? k.uzunluk : 0),
                     qPrintable(QStringLiteral("%1: length %2 in the catalogue, %3 in the schema")
                                    .arg(QString::fromUtf8(yer))
                                    .arg(a.uzunluk)
                                    .arg(metin ? k.uzunluk : 0)));
            QVERIFY2(turUyar(k, a.tur), yer.constData());
            // The key is the first column and is the only one the history leaves out.
            QVERIFY2((a.tur == AlanTuru::Anahtar) == (i == 0), yer.constData());
            QVERIFY2((a.gecmis == GecmisYazimi::Yok) == (a.tur == AlanTuru::Anahtar),
                     yer.constData());
            QVERIFY2(!(a.bayraklar & Aktarilir) || tablo == QLatin1String("CARI"), yer.constData());
        }
    }

    void katalogSemada()
    {
        QStringList semadakiler;
        for (const auto &[ad, kolonlar] : semaTablolari())
            semadakiler << ad;
        QStringList katalogdakiler;
        for (const Tablo &t : AlanKatalogu()) {
            katalogdakiler << t.adi();
            QVERIFY2(semadakiler.contains(t.adi()), t.ad);
        }
        QCOMPARE(katalogdakiler, QStringList({"CARI", "FISLER", "SENET", "TAHSILAT", "USERS",
                                              "AYAR", "FIRMA", "PARABIRIM", "SENETAYAR"}));
    }

    void tetikleyicilerKataloguIzler_data()
    {
        QTest::addColumn<QString>("tablo");
        for (const Tablo &t : AlanKatalogu())
            QTest::newRow(t.ad) << t.adi();
    }
    // Each history trigger writes exactly the columns the catalogue says it
    // records, a secret as "*", and leaves out a change of the kept figures
    // alone. The triggers are part of the logic's fingerprint, so they are
    // checked here and never written anew from the catalogue.
    void tetikleyicilerKataloguIzler()
    {
        QFETCH(QString, tablo);
        const QHash<QString, QString> tetikleyiciler = gecmisTetikleyicileri();
        QVERIFY2(tetikleyiciler.contains(tablo),
                 qPrintable(tablo + QStringLiteral("_AIUD_GECMIS")));
        const QString gercek = govde(tetikleyiciler.value(tablo));
        QVERIFY(!gercek.isEmpty());
        const QString beklenen = beklenenGovde(*KatalogTablosu(tablo));
        if (gercek != beklenen) {
            // The whole text, so the trigger can be mended from it (with an upgrade step).
            qWarning().noquote() << "\nThe catalogue has" << tablo + QStringLiteral("_AIUD_GECMIS")
                                 << "collect its changes as:\n"
                                 << beklenen << "\nThe schema script has:\n"
                                 << gercek;
            const QStringList b = beklenen.split(u'\n'), g = gercek.split(u'\n');
            int i = 0;
            while (i < b.size() && i < g.size() && b.at(i) == g.at(i))
                ++i;
            QFAIL(qPrintable(
                QStringLiteral("first difference at line %1: expected \"%2\", found \"%3\"")
                    .arg(i + 1)
                    .arg(b.value(i), g.value(i))));
        }
    }

    // No table outside the catalogue has a history trigger of its own.
    void tetikleyiciliTablolarKatalogda()
    {
        const QHash<QString, QString> tetikleyiciler = gecmisTetikleyicileri();
        QCOMPARE(tetikleyiciler.size(), AlanKatalogu().size());
        for (auto it = tetikleyiciler.cbegin(); it != tetikleyiciler.cend(); ++it)
            QVERIFY2(KatalogTablosu(it.key()), qPrintable(it.key()));
    }

    // The history names every column by its caption: each has one, and no two
    // of a table share it.
    void basliklar()
    {
        for (const Tablo &t : AlanKatalogu()) {
            QVERIFY2(!t.etiket().isEmpty(), t.ad);
            QSet<QString> goruldu;
            for (const Alan &a : t.alanlar) {
                const QByteArray yer = t.adi().toUtf8() + '.' + a.kolon;
                QVERIFY2(!a.etiket().trimmed().isEmpty(), yer.constData());
                QVERIFY2(!goruldu.contains(a.etiket()), yer.constData());
                goruldu << a.etiket();
            }
        }
    }

    void arama()
    {
        QCOMPARE(KatalogAlani(u"CARI", u"VERGI_NO").uzunluk, 15);
        QCOMPARE(KatalogAlani(u"CARI", u"VERGI_NO").etiket(), QStringLiteral("V.No/TC Kimlik No"));
        QCOMPARE(
            TabloKolonlari(u"TAHSILAT", RaporaKapali),
            QStringList({"TAHSILAT_NO", "SENET_NO", "TUTAR", "TARIH", "ACIKLAMA", "MAKBUZ_NO"}));
        QVERIFY(!KatalogTablosu(u"GECMIS"));
        QVERIFY(!KatalogTablosu(u"CAR"));
        QVERIFY(!KatalogTablosu(u"CARI")->alan(u"VERGI"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, KatalogAlani(u"CARI", u"VERGI"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, KatalogAlani(u"CARIX", u"VERGI_NO"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, TabloKolonlari(u"GECMIS"));
        QVERIFY((OzelBaslik{"CARI", "KARA", "Kara Listeye Al"}.katalogda()));
        QVERIFY(!(OzelBaslik{"CARI", "KARA_LISTE", "Kara Listeye Al"}.katalogda()));
        QVERIFY(!(OzelBaslik{"FIS", "KARA", "Kara Listeye Al"}.katalogda()));
    }
};

QTEST_GUILESS_MAIN(TstAlanKatalogu)
#include "tst_alan_katalogu.moc"
