// Customers from a spreadsheet: the suggested columns, the checks of every
// row, files in every encoding and separator and as .xlsx written into a real
// database, a failure in the middle that leaves nothing behind, ten thousand
// rows, and the window with refused rows.
//
// With KELVASA_AKTARIM_PNG set to a folder, the window is also written there
// as a picture.
#include "aktarim.h"
#include "aktarimpenceresi.h"
#include "diyalog.h"
#include "ilerleme.h"
#include "mesaj.h"
#include "testsupport.h"
#include "win1254.h"
#include "xlsxyazici.h"
#include "zipyazici.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTest>

namespace {

// Writes the bytes and returns the same path, or an empty string when the file cannot be opened
// for writing. Callers can test the result with isEmpty, or pass it straight to a reader. The
// QFile closes when it leaves scope, so the bytes are on disk before the path is used.
QString yaz(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(icerik);
    return yol;
}

// Joins each row's cells with the separator and ends every row with CR LF, so {"a", "b"} with ';'
// gives "a;b\r\n". No cell is quoted or escaped, so the rows passed in must hold no separator,
// quote or line break of their own.
QString csvMetni(const QList<QStringList> &satirlar, QChar ayirici)
{
    QString m;
    for (const QStringList &s : satirlar)
        m += s.join(ayirici) + QStringLiteral("\r\n");
    return m;
}

// The rows the file tests write: headings as a shop might type them.
const QList<QStringList> &ornekSatirlar()
{
    // Built once and shared by every data function that needs it. The first row is the headings.
    // The three rows after it are customers written in lower, mixed and upper case, with some
    // empty cells and blacklist values "evet", "hayır" and empty.
    static const QList<QStringList> s = {
        {"Adı Soyadı", "Telefon", "Cep", "Adres", "Notlar", "Kara Liste"},
        {"şükrü çiftçi", "0212 555 11 22", "0532 111 22 33", "Şişli / İstanbul", "iyi müşteri",
         "hayır"},
        {"ayşe ığdır", "", "0533 444 55 66", "Ümraniye", "", "evet"},
        {"İSMAİL ÖZTÜRK", "0216 333 44 55", "", "", "ödemeleri düzenli", ""},
    };
    return s;
}

// One CARI row as musteriler reads it back. The fields follow the order of the SELECT's columns,
// and borc holds the sum of three money columns rather than one.
struct Musteri
{
    QString ad, tel1, cep, ev, aciklama, kara;
    int durum;
    double borc;
};

// Reads every CARI row ordered by CARI_NO. The tests compare index 0 with the first data row of
// the file, so they rely on that order following the order of writing. Values are taken by
// position 0 to 7, so a column added to the SELECT must be added to Musteri in the same place.
QList<Musteri> musteriler(TestVeritabani &db)
{
    QList<Musteri> l;
    fb::Query q(db.dm().NVDB);
    // The three money columns are added into one value, so a newly imported customer is expected
    // to read back as exactly 0.0.
    q.prepare(QStringLiteral("SELECT CARI_ADI, TEL1, CEP_TEL, EV_ADRES, ACIKLAMA, KARA, DURUM, "
                             "BORC + ALACAK + BAKIYE FROM CARI ORDER BY CARI_NO"));
    q.open();
    while (q.next())
        l << Musteri{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                     q.value(6).toInt(),    q.value(7).toDouble()};
    return l;
}

// A cell of inline text.
QByteArray metinHucresi(const QByteArray &ref, const QByteArray &metin)
{
    // Builds the XML of one inline-string cell, with ref as the cell address such as "A2". The
    // text goes in as it is, unescaped, so it must not hold '<' or '&'. Sequences such as
    // "_x001B_" reach the reader untouched and are left for it to interpret.
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + metin + "</t></is></c>";
}

} // namespace

// Lets QTest carry QList<ZipParcasiYaz> as a column of a data table, as
// dusmanDosyalarHicbirSeyYazmaz_data does.
Q_DECLARE_METATYPE(ZipParcasiYaz)

class TstMusteriAktarimi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    // A fresh temporary folder for each test function; dosya builds paths inside it, and it is
    // removed with its files in cleanup.
    std::unique_ptr<QTemporaryDir> dir;

    // Runs a query that yields one value and reads it as an int; the tests use it mostly for row
    // counts of CARI.
    int sayi(const QString &sql) { return db->deger(sql).toInt(); }
    QString dosya(const QString &ad) { return dir->filePath(ad); }

private slots:
    // Each test function gets a new database and a new folder. That is why the counts checked
    // later equal only the customers the test itself added.
    void init()
    {
        db = std::make_unique<TestVeritabani>();
        dir = std::make_unique<QTemporaryDir>();
    }
    // Drops the database connection and then the temporary folder with everything written into it,
    // so nothing carries over to the next test.
    void cleanup()
    {
        db.reset();
        dir.reset();
    }

    // For each field in the list, reads the declared character length of that CARI column from the
    // system tables. A column widened in the schema but not in the list, or the other way round,
    // fails here and names the field. The field names come from the list itself, not from user
    // input.
    void alanUzunluklariVeritabaniyla()
    {
        // The lengths the checks use are the columns' own.
        for (const MusteriAlani &a : MusteriAlanlari()) {
            const int uzunluk =
                sayi(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                    "WHERE R.RDB$RELATION_NAME = 'CARI' AND "
                                    "R.RDB$FIELD_NAME = '%1'")
                         .arg(a.alan));
            QVERIFY2(uzunluk == a.uzunluk, qPrintable(a.alan));
        }
    }

    // Each row pairs a list of headings with the field expected for each heading in the same
    // position. An empty string means no field is suggested for that heading.
    void eslemeOnerisi_data()
    {
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QStringList>("alanlar");
        // "Borç" is a heading of the grid, but no field takes it, so it gets none while every
        // other heading maps.
        QTest::newRow("the grid's own headings")
            << QStringList{"Kara Liste",    "Müşteri Adı",       "Telefon 1",
                           "Telefon 2",     "Telefon 3",         "Cep Telefonu",
                           "Vergi Dairesi", "V.No/TC Kimlik No", "Borç"}
            << QStringList{"KARA",    "CARI_ADI",      "TEL1",     "TEL2", "TEL3",
                           "CEP_TEL", "VERGI_DAIRESI", "VERGI_NO", ""};
        QTest::newRow("typed without Turkish letters")
            << QStringList{"musteri_adi", "TELEFON",   "cep tel",
                           "ev adresi",   "is adresi", "aciklama"}
            << QStringList{"CARI_ADI", "TEL1", "CEP_TEL", "EV_ADRES", "IS_ADRES", "ACIKLAMA"};
        QTest::newRow("English") << QStringList{"Name",       "Phone",  "Mobile", "Address",
                                                "Tax Office", "Tax No", "Notes"}
                                 << QStringList{"CARI_ADI",      "TEL1",     "CEP_TEL", "EV_ADRES",
                                                "VERGI_DAIRESI", "VERGI_NO", "ACIKLAMA"};
        // "Ünvan" and "Tel" would also match, but each field goes only to the first column that
        // asks for it. The later columns are therefore left without a field.
        QTest::newRow("a field goes to its first column only")
            << QStringList{"Ad", "Ünvan", "Telefon", "Tel"}
            << QStringList{"CARI_ADI", "", "TEL1", ""};
        QTest::newRow("unknown headings")
            << QStringList{"Doğum Tarihi", "", "X"} << QStringList{"", "", ""};
    }
    // EslemeOner returns one index per heading into MusteriAlanlari, negative for none. The
    // indexes are turned into field names so that a failure prints readable text instead of
    // numbers.
    void eslemeOnerisi()
    {
        QFETCH(QStringList, basliklar);
        QFETCH(QStringList, alanlar);
        QStringList bulunan;
        for (int i : EslemeOner(basliklar))
            bulunan << (i < 0 ? QString() : MusteriAlanlari()[i].alan);
        QCOMPARE(bulunan, alanlar);
    }

    // Each row is one data line under the fixed headings Ad, Telefon, Cep, Vergi No and Kara
    // Liste. The expected reason is every fault found in that line, joined with "; " in the order
    // the checks report them.
    void denetim_data()
    {
        QTest::addColumn<QStringList>("satir"); // Ad, Telefon, Cep, Vergi No, Kara
        QTest::addColumn<QString>("sebep");     // empty: accepted
        QTest::newRow("good") << QStringList{"ali veli", "0212", "", "", ""} << "";
        QTest::newRow("no name") << QStringList{"  ", "0212", "", "", ""} << "Müşteri adı boş";
        // 51 letters is one over the limit of 50, and the message gives both the limit and the
        // count found.
        QTest::newRow("name too long") << QStringList{QString(51, u'A'), "", "", "", ""}
                                       << "Müşteri Adı en çok 50 karakter olabilir (51 karakter)";
        // Fifty 'ş' pass even though each takes two bytes in UTF-8 and one in Windows-1254. The
        // limit counts characters, not the bytes of the text.
        QTest::newRow("name just fits") << QStringList{QString(50, u'ş'), "", "", "", ""} << "";
        QTest::newRow("tax number too long")
            << QStringList{"ALİ", "", "", "1234567890123456", ""}
            << "V.No/TC Kimlik No en çok 15 karakter olabilir (16 karakter)";
        // Neither ✓ nor 漢 has a Windows-1254 byte. The reason lists only those characters, in
        // order and run together, so the space between them, which the encoding does hold, does
        // not appear.
        QTest::newRow("outside Windows-1254")
            << QStringList{"ALİ ✓ 漢", "", "", "", ""}
            << "Müşteri Adı içinde programın kaydedemediği karakter var: ✓漢";
        // The blacklist cell is quoted back upper-cased the Turkish way: "belki" shows as "BELKİ".
        QTest::newRow("blacklist unreadable")
            << QStringList{"ALİ", "", "", "", "belki"}
            << "Kara Liste sütunundaki \"BELKİ\" evet ya da hayır olarak anlaşılamadı";
        // The phone matches the stored "0212 555 11 22" although it is written with +90, brackets
        // and different spacing, and the name matches without regard to case. Both must agree for
        // a clash.
        QTest::newRow("existing: same name and phone, written otherwise")
            << QStringList{"mevcut müşteri", "+90 (212) 555 11 22", "", "", ""}
            << "Aynı ad ve telefonla kayıtlı müşteri var";
        // The same name with a different phone is a different customer, so the row is accepted.
        QTest::newRow("existing name, another phone")
            << QStringList{"MEVCUT MÜŞTERİ", "0216 000 00 00", "", "", ""} << "";
        // A stored customer without a phone clashes with a row of the same name that also has no
        // phone. The next row shows that adding a phone to that row lets it through.
        QTest::newRow("existing without phone, row without phone")
            << QStringList{"telefonsuz", "", "", "", ""}
            << "Aynı ad ve telefonla kayıtlı müşteri var";
        QTest::newRow("existing without phone, row with one")
            << QStringList{"TELEFONSUZ", "0532", "", "", ""} << "";
        // An empty name and an over-long tax number on one line give a single rejection carrying
        // both reasons.
        QTest::newRow("two faults at once")
            << QStringList{"", "", "", "1234567890123456", ""}
            << "Müşteri adı boş; V.No/TC Kimlik No en çok 15 karakter olabilir (16 karakter)";
    }
    void denetim()
    {
        QFETCH(QStringList, satir);
        QFETCH(QString, sebep);
        MusteriAnahtarlari mevcut;
        mevcut.ekle(QStringLiteral("MEVCUT MÜŞTERİ"), {QStringLiteral("0212 555 11 22")});
        mevcut.ekle(QStringLiteral("TELEFONSUZ"), {});
        TabloVerisi v;
        v.satirlar = {{"Ad", "Telefon", "Cep", "Vergi No", "Kara Liste"}, satir};
        const AktarimDenetimi d = SatirlariDenetle(v, true, EslemeOner(v.satirlar.first()), mevcut);
        if (sebep.isEmpty()) {
            QCOMPARE(d.kabul.size(), 1);
            QVERIFY(d.red.isEmpty());
        } else {
            QCOMPARE(d.red.size(), 1);
            QCOMPARE(d.red.first().sebepler.join(QStringLiteral("; ")), sebep);
            QCOMPARE(d.red.first().dosyaSatiri, 2);
        }
    }

    // Duplicates inside the file itself. Row 4 matches row 2 by name, regardless of case, and by
    // phone once +90 is read as the leading 0. Row 5 matches row 3 with both phones empty. The
    // first occurrence is kept and the later one is refused naming the earlier line. The
    // column-to-field mapping {0, 1} is given by hand instead of suggested.
    void dosyadaTekrar()
    {
        TabloVerisi v = CsvOku("Ad;Tel\nALİ;0532 111 22 33\nBEKİR;\nali;+905321112233\nbekir;\n");
        const AktarimDenetimi d = SatirlariDenetle(v, true, {0, 1}, MusteriAnahtarlari());
        QCOMPARE(d.kabul.size(), 2);
        QCOMPARE(d.red.size(), 2);
        QCOMPARE(d.red[0].sebepler, QStringList{"Dosyanın 2. satırıyla aynı ad ve telefon"});
        QCOMPARE(d.red[1].sebepler, QStringList{"Dosyanın 3. satırıyla aynı ad ve telefon"});
    }

    // Every encoding and separator, and .xlsx, end as the same customers,
    // upper-cased the Turkish way as the card types them.
    void dosyalar_data()
    {
        // Six CSV rows, UTF-8 and Windows-1254 for each of three separators, plus one .xlsx. Each
        // row names a file and the format description the reader is expected to report. The
        // separator's code point goes into each CSV's name, so no two rows share a file.
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("bicim");
        const QList<QPair<QString, QChar>> ayiricilar = {
            {"noktalı virgül", u';'}, {"virgül", u','}, {"sekme", u'\t'}};
        for (const auto &a : ayiricilar) {
            const QString m = csvMetni(ornekSatirlar(), a.second);
            QTest::addRow("UTF-8, %s", qPrintable(a.first))
                << yaz(QDir::temp().filePath(
                           QStringLiteral("kelvasa-aktarim-u-%1.csv").arg(int(a.second.unicode()))),
                       m.toUtf8())
                << "UTF-8, ayırıcı " + AyiriciAdi(a.second);
            QTest::addRow("Windows-1254, %s", qPrintable(a.first))
                << yaz(QDir::temp().filePath(
                           QStringLiteral("kelvasa-aktarim-w-%1.csv").arg(int(a.second.unicode()))),
                       Win1254Kodla(m))
                << "Windows-1254, ayırıcı " + AyiriciAdi(a.second);
        }
        // The writer is kept in its own block so it is destroyed before the path is read. kapat
        // must report success, and each cell is placed by its column index within the current row
        // until sonrakiSatir moves on.
        const QString xlsx = QDir::temp().filePath(QStringLiteral("kelvasa-aktarim.xlsx"));
        {
            XlsxYazici y(xlsx, QStringLiteral("Müşteriler"));
            y.baslikYaz(ornekSatirlar().first());
            for (int r = 1; r < ornekSatirlar().size(); ++r) {
                for (int k = 0; k < ornekSatirlar()[r].size(); ++k)
                    y.metin(k, ornekSatirlar()[r][k]);
                y.sonrakiSatir();
            }
            QVERIFY(y.kapat());
        }
        QTest::newRow("xlsx") << xlsx << "Excel (.xlsx)";
    }
    // The same three customers must come out of every file. Names and notes are upper-cased the
    // Turkish way, so "ayşe ığdır" becomes "AYŞE IĞDIR" with a dotless I. "evet" becomes E, while
    // "hayır" and an empty cell both become H. Each customer gets durum 2 and a zero balance. The
    // file is removed as soon as it is read, so the temporary folder is not left with six files.
    void dosyalar()
    {
        QFETCH(QString, ad);
        QFETCH(QString, bicim);
        const TabloVerisi v = TabloDosyasiOku(ad);
        QFile::remove(ad);
        QVERIFY2(v.gecerli(), qPrintable(v.hata));
        QCOMPARE(v.aciklama(), bicim);
        const QList<int> esleme = EslemeOner(v.satirlar.first());
        const AktarimDenetimi d = SatirlariDenetle(v, true, esleme, MevcutMusteriler(db->dm()));
        QVERIFY(d.red.isEmpty());
        // MusterileriYaz returns how many customers it wrote, which here must equal the three
        // accepted rows.
        QCOMPARE(MusterileriYaz(db->dm(), d.kabul), 3);
        const QList<Musteri> m = musteriler(*db);
        QCOMPARE(m.size(), 3);
        QCOMPARE(m[0].ad, QStringLiteral("ŞÜKRÜ ÇİFTÇİ"));
        QCOMPARE(m[0].tel1, QStringLiteral("0212 555 11 22"));
        QCOMPARE(m[0].cep, QStringLiteral("0532 111 22 33"));
        QCOMPARE(m[0].ev, QStringLiteral("ŞİŞLİ / İSTANBUL"));
        QCOMPARE(m[0].aciklama, QStringLiteral("İYİ MÜŞTERİ"));
        QCOMPARE(m[0].kara, QStringLiteral("H"));
        QCOMPARE(m[1].ad, QStringLiteral("AYŞE IĞDIR"));
        QCOMPARE(m[1].tel1, QString());
        QCOMPARE(m[1].kara, QStringLiteral("E"));
        QCOMPARE(m[2].ad, QStringLiteral("İSMAİL ÖZTÜRK"));
        QCOMPARE(m[2].aciklama, QStringLiteral("ÖDEMELERİ DÜZENLİ"));
        QCOMPARE(m[2].kara, QStringLiteral("H"));
        for (const Musteri &c : m) {
            QCOMPARE(c.durum, 2);
            QCOMPARE(c.borc, 0.0);
        }
        // The same file again: every row is one of the customers now.
        const AktarimDenetimi ikinci =
            SatirlariDenetle(v, true, esleme, MevcutMusteriler(db->dm()));
        // The known customers are read again after the write, so all three rows now clash with
        // what was just stored and none is accepted.
        QVERIFY(ikinci.kabul.isEmpty());
        QCOMPARE(ikinci.red.size(), 3);
    }

    // The trigger refuses only the 501st name, well inside the 1000 accepted rows. The exception
    // must come out of MusterileriYaz. Afterwards the table must hold only the customer added
    // before the import, so rows 1 to 500 were never committed.
    void ortadaHataHicbirSeyYazmaz()
    {
        testMusterisiEkle(db->dm(), QStringLiteral("ÖNCEDEN VAR"));
        // The database refuses the 501st row of the file (logic the owner put
        // in; the seat connects again to see it).
        db->sahipSql(QStringLiteral("CREATE EXCEPTION AKTARIM_DENEMESI 'aktarım denemesi'"));
        db->sahipSql(QStringLiteral(
            "CREATE TRIGGER CARI_AKTARIM_DENEMESI FOR CARI BEFORE INSERT AS BEGIN "
            "IF (NEW.CARI_ADI = 'MÜŞTERİ 501') THEN EXCEPTION AKTARIM_DENEMESI; END"));
        db->sahipSql(QStringLiteral(
            "GRANT USAGE ON EXCEPTION AKTARIM_DENEMESI TO TRIGGER CARI_AKTARIM_DENEMESI"));
        db->yenidenBaglan();
        // A file with a single name column; the mapping {0} sends it to the first field.
        QList<QStringList> satirlar = {{"Müşteri Adı"}};
        for (int i = 1; i <= 1000; ++i)
            satirlar << QStringList{QStringLiteral("müşteri %1").arg(i)};
        TabloVerisi v = CsvOku(csvMetni(satirlar, u';').toUtf8());
        const AktarimDenetimi d = SatirlariDenetle(v, true, {0}, MevcutMusteriler(db->dm()));
        QCOMPARE(d.kabul.size(), 1000);
        const int genOnce = sayi(QStringLiteral("SELECT GEN_ID(GEN_CARI_ID, 0) FROM RDB$DATABASE"));
        Q_UNUSED(genOnce);
        bool hata = false;
        try {
            MusterileriYaz(db->dm(), d.kabul);
        } catch (const fb::Error &e) {
            hata = e.what() && QString::fromUtf8(e.what()).contains(QStringLiteral("AKTARIM"));
            hata = true;
        }
        // Only an fb::Error counts as the expected failure; any other exception ends the test as
        // an error.
        QVERIFY(hata);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM CARI")), 1);
        QCOMPARE(db->deger(QStringLiteral("SELECT CARI_ADI FROM CARI")).toString(),
                 QStringLiteral("ÖNCEDEN VAR"));
        // The connection goes on working after the rollback.
        testMusterisiEkle(db->dm(), QStringLiteral("SONRADAN"));
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM CARI")), 2);
    }

    // The callback is given an int and returns whether to go on. Here it answers true the first
    // time and false the second. Stopping makes MusterileriYaz return 0 and leave the table empty.
    // With 1200 rows the callback is reached a second time before the end.
    void iptalHicbirSeyYazmaz()
    {
        QList<QStringList> satirlar = {{"Ad"}};
        for (int i = 1; i <= 1200; ++i)
            satirlar << QStringList{QStringLiteral("M %1").arg(i)};
        const AktarimDenetimi d = SatirlariDenetle(CsvOku(csvMetni(satirlar, u';').toUtf8()), true,
                                                   {0}, MusteriAnahtarlari());
        int sorulan = 0;
        QCOMPARE(MusterileriYaz(db->dm(), d.kabul, [&](int) { return ++sorulan < 2; }), 0);
        QCOMPARE(sorulan, 2);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM CARI")), 0);
    }

    // Ten thousand rows with zero-padded numbers: for i = 42 the phone is "0212 0000042". The file
    // is Windows-1254 encoded and holds 10001 rows including the heading. Each row must be stored
    // and later found by its upper-cased name.
    void onBinSatir()
    {
        QList<QStringList> satirlar = {{"Müşteri Adı", "Telefon 1", "Cep Telefonu", "Ev Adresi"}};
        for (int i = 1; i <= 10000; ++i)
            satirlar << QStringList{QStringLiteral("müşteri %1 çağlayan").arg(i),
                                    QStringLiteral("0212 %1").arg(i, 7, 10, QLatin1Char('0')),
                                    QStringLiteral("0532 %1").arg(i, 7, 10, QLatin1Char('0')),
                                    QStringLiteral("şişli mahallesi no %1").arg(i)};
        const QString yol =
            yaz(dosya(QStringLiteral("onbin.csv")), Win1254Kodla(csvMetni(satirlar, u';')));
        const TabloVerisi v = TabloDosyasiOku(yol);
        QCOMPARE(v.satirlar.size(), 10001);
        const AktarimDenetimi d =
            SatirlariDenetle(v, true, EslemeOner(v.satirlar.first()), MevcutMusteriler(db->dm()));
        QCOMPARE(d.kabul.size(), 10000);
        QCOMPARE(MusterileriYaz(db->dm(), d.kabul), 10000);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM CARI")), 10000);
        QCOMPARE(db->deger(QStringLiteral("SELECT EV_ADRES FROM CARI WHERE CARI_ADI = "
                                          "'MÜŞTERİ 9999 ÇAĞLAYAN'"))
                     .toString(),
                 QStringLiteral("ŞİŞLİ MAHALLESİ NO 9999"));
    }

    void pencere()
    {
        MesajBetigi betik;
        testMusterisiEkle(db->dm(), QStringLiteral("MEVCUT MÜŞTERİ"));
        db->sql(QStringLiteral("UPDATE CARI SET CEP_TEL = '0532 999 88 77'"));
        const QList<QStringList> satirlar = {
            {"Müşteri Adı", "Cep Telefonu", "Vergi No", "Açıklama"},
            {"yeni müşteri", "0533 111 11 11", "11111111111", ""},
            {"", "0533 222 22 22", "", "adı yok"},
            {"mevcut müşteri", "0532 999 88 77", "", "zaten kayıtlı"},
            {"uzun vergi no", "", "12345678901234567890", ""},
            {"ikinci yeni", "0533 333 33 33", "", "çok iyi"},
            {"yeni müşteri", "0533 111 11 11", "", "dosyada iki kez"},
            {"işaretli ✓", "", "", ""},
        };
        const QString yol =
            yaz(dosya(QStringLiteral("musteriler.csv")), csvMetni(satirlar, u'\t').toUtf8());
        TAktarForm f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Müşteri Aktarımı"));
        QVERIFY(!f.AktarBtn->isEnabled());
        Diyalog::cevapla(yol);
        f.DosyaSecBtn->click();
        // The separator is named by word here ("Sekme") and the line count includes the heading
        // row.
        QCOMPARE(f.BicimLbl->text(), QStringLiteral("UTF-8, ayırıcı Sekme, 8 satır"));
        QCOMPARE(f.EslemeTablosu->rowCount(), 4);
        auto alan = [&](int k) {
            return qobject_cast<QComboBox *>(f.EslemeTablosu->cellWidget(k, 1))->currentText();
        };
        QCOMPARE(alan(0), QStringLiteral("Müşteri Adı"));
        QCOMPARE(alan(1), QStringLiteral("Cep Telefonu"));
        QCOMPARE(alan(2), QStringLiteral("V.No/TC Kimlik No"));
        QCOMPARE(alan(3), QStringLiteral("Açıklama"));
        QCOMPARE(f.OnizlemeTablosu->rowCount(), 7);
        QCOMPARE(f.OnizlemeTablosu->item(0, 0)->text(), QStringLiteral("yeni müşteri"));

        f.DenetleBtn->click();
        QCOMPARE(f.SonucLbl->text(), QStringLiteral("Aktarılacak : 2    Reddedilen : 5"));
        QCOMPARE(f.RedTablosu->rowCount(), 5);
        QStringList redler;
        for (int r = 0; r < f.RedTablosu->rowCount(); ++r)
            redler << f.RedTablosu->item(r, 0)->text() + QLatin1Char(' ') +
                          f.RedTablosu->item(r, 1)->text();
        QCOMPARE(redler,
                 (QStringList{"3 Müşteri adı boş", "4 Aynı ad ve telefonla kayıtlı müşteri var",
                              "5 V.No/TC Kimlik No en çok 15 karakter olabilir (20 karakter)",
                              "7 Dosyanın 2. satırıyla aynı ad ve telefon",
                              "8 Müşteri Adı içinde programın kaydedemediği karakter var: ✓"}));
        if (const QString k = qEnvironmentVariable("KELVASA_AKTARIM_PNG"); !k.isEmpty())
            QVERIFY(f.grab().save(QDir(k).filePath(QStringLiteral("musteri-aktarimi.png"))));

        // The refused rows saved as a file, read back.
        const QString redYolu = dosya(QStringLiteral("red.csv"));
        Diyalog::cevapla(redYolu);
        f.RedKaydetBtn->click();
        // The refused rows are written as a new file that keeps the original columns and adds the
        // line number and the reason; it is read back to check exactly that.
        QCOMPARE(Mesaj::metinler().last(),
                 QStringLiteral("5 satır red.csv dosyasına kaydedildi.."));
        const TabloVerisi red = TabloDosyasiOku(redYolu);
        QCOMPARE(red.kodlama, QStringLiteral("UTF-8"));
        QCOMPARE(red.satirlar.size(), 6);
        QCOMPARE(red.satirlar[0], (QStringList{"Müşteri Adı", "Cep Telefonu", "Vergi No",
                                               "Açıklama", "Satır", "Sebep"}));
        QCOMPARE(red.satirlar[5],
                 (QStringList{"işaretli ✓", "", "", "", "8",
                              "Müşteri Adı içinde programın kaydedemediği karakter var: ✓"}));

        // F2 asks, then writes the two accepted rows.
        Mesaj::temizle();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        // F2 does what the transfer button does. The confirmation counts both accepted and refused
        // rows. After writing, the button is disabled so the same rows cannot be written twice.
        QTest::keyPress(&f, Qt::Key_F2);
        QTest::keyRelease(&f, Qt::Key_F2);
        QCOMPARE(Mesaj::metinler(),
                 (QStringList{"2 müşteri aktarılacak, 5 satır reddedildi. Emin misiniz ?",
                              "2 müşteri aktarıldı.."}));
        QCOMPARE(f.yazilan(), 2);
        // Two new customers plus the one already stored make three.
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM CARI")), 3);
        QCOMPARE(db->deger(QStringLiteral("SELECT ACIKLAMA FROM CARI WHERE CARI_ADI = 'İKİNCİ "
                                          "YENİ'"))
                     .toString(),
                 QStringLiteral("ÇOK İYİ"));
        QVERIFY(!f.AktarBtn->isEnabled());
        QVERIFY(f.kapat());
    }

    // A file without headings, separated by commas. The heading box starts checked, and clearing
    // it turns the first line into data, giving a preview of 2 rows. The mapping then follows the
    // card's field order, column 0 to field 0 and column 1 to field 1.
    void eslemeDegisir()
    {
        MesajBetigi betik;
        // No headings: the columns follow the card's fields until changed.
        const QString yol = yaz(dosya(QStringLiteral("b.csv")), "ali,0212\nveli,0216\n");
        TAktarForm f;
        f.dosyaAc(yol);
        QVERIFY(f.BaslikCb->isChecked());
        f.BaslikCb->setChecked(false);
        QCOMPARE(f.OnizlemeTablosu->rowCount(), 2);
        QCOMPARE(f.esleme(), (QList<int>{0, 1}));
        // Without a name column nothing is checked.
        qobject_cast<QComboBox *>(f.EslemeTablosu->cellWidget(0, 1))->setCurrentIndex(0);
        f.DenetleBtn->click();
        QCOMPARE(Mesaj::metinler(),
                 QStringList{"Lütfen Müşteri Adının Hangi Sütunda Olduğunu Seçiniz.."});
        QVERIFY(f.SonucLbl->text().isEmpty());
    }

    // Hostile files through the window: each is refused in the clerk's words
    // or its bad rows are, and nothing reaches the books.
    void dusmanDosyalarHicbirSeyYazmaz_data()
    {
        // Each row either gives CSV bytes, or leaves them empty so that the listed zip parts are
        // written as an .xlsx. When a file message is expected, reading stops there. Otherwise the
        // file is read and its one data row must be refused with the given reason.
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QByteArray>("csv"); // empty: an .xlsx of |sayfa|
        QTest::addColumn<QList<ZipParcasiYaz>>("xlsx");
        QTest::addColumn<QString>("mesaj"); // the refusal of the file; empty: it is read
        QTest::addColumn<QString>("sebep"); // then the reason of its one row
        // Column ZZZZZZ lies beyond XFD, Excel's last column, so the whole file is refused while
        // it is read.
        QTest::newRow("one cell at ZZZZZZ2")
            << "zzzzzz.xlsx" << QByteArray()
            << QList<ZipParcasiYaz>{sayfaParcasi("<row r=\"2\">" + metinHucresi("ZZZZZZ2", "x") +
                                                 "</row>")}
            << "zzzzzz.xlsx okunamadı: \"ZZZZZZ2\" geçerli bir hücre adı değil; Excel'de sütunlar "
               "A'dan XFD'ye, satırlar 1'den 1.048.576'ya kadardır.."
            << "";
        QTest::newRow("100,000 columns")
            << "sutunlar.csv"
            << "Müşteri Adı;Telefon\n" + QByteArray("ali;").repeated(100000)
            << QList<ZipParcasiYaz>{}
            << "sutunlar.csv okunamadı: 2. satırın 257. sütununda bilgi var; en çok 256 sütun "
               "okunur. Fazla sütunları silip yeniden deneyiniz.."
            << "";
        // qint64(40) << 20 is 41,943,040 repetitions of a single space. That compresses to a tiny
        // fraction of its unpacked size, so unpacking passes the limit of 200 times the compressed
        // size named in the message.
        QTest::newRow("a zip bomb")
            << "bomba.xlsx" << QByteArray()
            << QList<ZipParcasiYaz>{{"xl/worksheets/sheet1.xml", "<worksheet><sheetData>", " ",
                                     qint64(40) << 20, "</sheetData></worksheet>"}}
            << "bomba.xlsx açıldığında olağan dışı büyüyor: içindeki sayfa sıkıştırılmış halinin "
               "200 katını aştı. Dosya bozuk ya da zararlı olabilir; aktarılmadı.."
            << "";
        // Giving the length explicitly keeps the bytes from the NUL onward, which a plain C-string
        // literal would end at.
        QTest::newRow("a NUL in a name")
            << "nul.csv" << QByteArray("Müşteri Adı;Telefon\nAL\0İ;0532\n", 27)
            << QList<ZipParcasiYaz>{} << ""
            << "Müşteri Adı içinde ekranda görünmeyen bir karakter var (kod 0)";
        // "_x001B_" is the .xlsx way of writing a control character inside cell text. Once read,
        // it becomes code 27 in the name and the row is refused.
        QTest::newRow("an escape character in an .xlsx name")
            << "kacis.xlsx" << QByteArray()
            << QList<ZipParcasiYaz>{sayfaParcasi(
                   "<row r=\"1\">" + metinHucresi("A1", "Müşteri Adı") + "</row><row r=\"2\">" +
                   metinHucresi("A2", "VELİ_x001B_[31m") + "</row>")}
            << ""
            << "Müşteri Adı içinde ekranda görünmeyen bir karakter var (kod 27)";
    }
    // Each row gets a fresh window on an empty table. When the file itself is refused, the file
    // field stays empty and transfer stays disabled. When only the row is refused, pressing
    // transfer checks the rows first and reports that there is nothing to transfer. Either way
    // CARI must still be empty.
    void dusmanDosyalarHicbirSeyYazmaz()
    {
        QFETCH(QString, ad);
        QFETCH(QByteArray, csv);
        QFETCH(QList<ZipParcasiYaz>, xlsx);
        QFETCH(QString, mesaj);
        QFETCH(QString, sebep);
        MesajBetigi betik;
        const QString yol = dosya(ad);
        QVERIFY(csv.isEmpty() ? zipYaz(yol, xlsx) : !yaz(yol, csv).isEmpty());
        TAktarForm f;
        f.dosyaAc(yol);
        if (!mesaj.isEmpty()) {
            QCOMPARE(Mesaj::metinler(), QStringList{mesaj});
            QVERIFY(!f.AktarBtn->isEnabled());
            QVERIFY(f.DosyaEdit->text().isEmpty());
        } else {
            QVERIFY(Mesaj::metinler().isEmpty());
            f.AktarBtn->click();
            QCOMPARE(Mesaj::metinler(), QStringList{"Aktarılacak müşteri yok.."});
            QCOMPARE(f.RedTablosu->rowCount(), 1);
            QCOMPARE(f.RedTablosu->item(0, 1)->text(), sebep);
        }
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM CARI")), 0);
    }

    // Excel's "Unicode Text" (UTF-16 with its mark, tabs) and the same
    // without the mark come in as the names they hold.
    void utf16Dosyalar_data()
    {
        // Each row is the same tab-separated sample encoded as UTF-16 little or big endian, with
        // and without the byte order mark. Without a mark the reader must still find the byte
        // order, since the expected label names it.
        QTest::addColumn<QByteArray>("baytlar");
        QTest::addColumn<QString>("bicim");
        const QString m = csvMetni(ornekSatirlar(), u'\t');
        const QByteArray le = QStringEncoder(QStringConverter::Utf16LE).encode(m);
        const QByteArray be = QStringEncoder(QStringConverter::Utf16BE).encode(m);
        QTest::newRow("LE with its mark") << "\xFF\xFE" + le << "UTF-16 LE, ayırıcı Sekme, 4 satır";
        QTest::newRow("BE with its mark") << "\xFE\xFF" + be << "UTF-16 BE, ayırıcı Sekme, 4 satır";
        QTest::newRow("LE without a mark") << le << "UTF-16 LE, ayırıcı Sekme, 4 satır";
        QTest::newRow("BE without a mark") << be << "UTF-16 BE, ayırıcı Sekme, 4 satır";
    }
    void utf16Dosyalar()
    {
        QFETCH(QByteArray, baytlar);
        QFETCH(QString, bicim);
        MesajBetigi betik;
        TAktarForm f;
        f.dosyaAc(yaz(dosya(QStringLiteral("unicode.txt")), baytlar));
        QCOMPARE(f.BicimLbl->text(), bicim);
        // This answer confirms the transfer; the label's "4 satır" counts the heading with the
        // three customers.
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        f.AktarBtn->click();
        QCOMPARE(Mesaj::metinler().last(), QStringLiteral("3 müşteri aktarıldı.."));
        const QList<Musteri> m = musteriler(*db);
        QCOMPARE(m.size(), 3);
        QCOMPARE(m[0].ad, QStringLiteral("ŞÜKRÜ ÇİFTÇİ"));
        QCOMPARE(m[0].cep, QStringLiteral("0532 111 22 33"));
        QCOMPARE(m[1].ad, QStringLiteral("AYŞE IĞDIR"));
        QCOMPARE(m[2].ad, QStringLiteral("İSMAİL ÖZTÜRK"));
    }

    // First and last names in columns of their own: the clerk is asked, and
    // the surname is never left out without a word.
    void adVeSoyadi_data()
    {
        // Names and surnames are in separate columns. The answer to the joining question decides
        // whether the surname column is mapped to SoyadiSutunu or to nothing (-1). Names are
        // written joined with one space, and "ipek", with an empty surname, is stored as "İPEK"
        // with no trailing space.
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<bool>("birlestir");
        QTest::addColumn<QString>("soru");
        QTest::addColumn<QStringList>("adlar");
        const QString soru = QStringLiteral("Dosyada ad ve soyadı ayrı sütunlarda: \"%1\" ve "
                                            "\"%2\". Müşteri adı bunlar birleştirilerek yazılsın "
                                            "mı (ilk satırda \"AHMET YILMAZ\") ?");
        QTest::newRow("Adı, Soyadı: joined")
            << QStringList{"Adı", "Soyadı", "Telefon"} << true << soru.arg("Adı", "Soyadı")
            << QStringList{"AHMET YILMAZ", "ŞÜKRÜ ÇİFTÇİ", "İPEK"};
        QTest::newRow("Ad, Soyad: not joined")
            << QStringList{"Ad", "Soyad", "Telefon"} << false << soru.arg("Ad", "Soyad")
            << QStringList{"AHMET", "ŞÜKRÜ", "İPEK"};
        QTest::newRow("First Name, Last Name: joined")
            << QStringList{"First Name", "Last Name", "Phone"} << true
            << soru.arg("First Name", "Last Name")
            << QStringList{"AHMET YILMAZ", "ŞÜKRÜ ÇİFTÇİ", "İPEK"};
        // With the surname column first, a question is still shown, as the single Soru message
        // confirms, but its text is not compared here.
        QTest::newRow("surname first in the file")
            << QStringList{"Surname", "Telefon", "Adı"} << true << QString()
            << QStringList{"AHMET YILMAZ", "ŞÜKRÜ ÇİFTÇİ", "İPEK"};
    }
    void adVeSoyadi()
    {
        QFETCH(QStringList, basliklar);
        QFETCH(bool, birlestir);
        QFETCH(QString, soru);
        QFETCH(QStringList, adlar);
        MesajBetigi betik;
        QList<QStringList> satirlar = {{"ahmet", "yılmaz", "0532 111 11 11"},
                                       {"şükrü", "çiftçi", "0532 222 22 22"},
                                       {"ipek", "", "0532 333 33 33"}};
        // For the surname-first headings each row is reordered to surname, phone, name so that it
        // matches them.
        if (basliklar.first() == u"Surname")
            for (QStringList &s : satirlar)
                s = QStringList{s[1], s[2], s[0]};
        satirlar.prepend(basliklar);
        // The answer is queued before the file opens, because the question is asked while the file
        // is read.
        Mesaj::cevapla(birlestir ? Mesaj::Cevap::Evet : Mesaj::Cevap::Hayir);
        TAktarForm f;
        f.dosyaAc(yaz(dosya(QStringLiteral("adlar.csv")), csvMetni(satirlar, u';').toUtf8()));
        QCOMPARE(Mesaj::gosterilenler().size(), 1);
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Soru);
        if (!soru.isEmpty())
            QCOMPARE(Mesaj::metinler().first(), soru);
        const int soyadiKolonu = basliklar.first() == u"Surname" ? 0 : 1;
        QCOMPARE(f.esleme().value(soyadiKolonu), birlestir ? SoyadiSutunu : -1);
        // The earlier messages are cleared and a yes is queued for the transfer confirmation, so
        // the last message can be checked alone.
        Mesaj::temizle();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        f.AktarBtn->click();
        QCOMPARE(Mesaj::metinler().last(), QStringLiteral("3 müşteri aktarıldı.."));
        QStringList yazilan;
        for (const Musteri &m : musteriler(*db))
            yazilan << m.ad;
        QCOMPARE(yazilan, adlar);
    }

    // The write that the database refuses half-way: the clerk reads that
    // nothing was written and which row, the engine's words under details,
    // and the books are as they were.
    void yazimHatasiPencerede()
    {
        // The trigger refuses "ÜÇÜNCÜ", the fourth line of the file counting the heading. The
        // messages are the confirmation and then the error. The error names that line, with the
        // engine's text kept in the details. The button stays enabled so the clerk can fix the
        // file and try again, and the count stays at the one earlier customer.
        MesajBetigi betik;
        testMusterisiEkle(db->dm(), QStringLiteral("ÖNCEDEN VAR"));
        // A rule of the shop's own, put in by the database's owner.
        db->sahipSql(QStringLiteral("CREATE EXCEPTION AKTARIM_DENEMESI 'aktarım denemesi'"));
        db->sahipSql(
            QStringLiteral("CREATE TRIGGER CARI_AKTARIM_DENEMESI FOR CARI BEFORE INSERT AS BEGIN "
                           "IF (NEW.CARI_ADI = 'ÜÇÜNCÜ') THEN EXCEPTION AKTARIM_DENEMESI; END"));
        db->sahipSql(QStringLiteral(
            "GRANT USAGE ON EXCEPTION AKTARIM_DENEMESI TO TRIGGER CARI_AKTARIM_DENEMESI"));
        db->yenidenBaglan();
        TAktarForm f;
        f.dosyaAc(yaz(dosya(QStringLiteral("h.csv")), "Müşteri Adı\nbirinci\nikinci\nüçüncü\n"));
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        f.AktarBtn->click();
        const QList<Mesaj::Kayit> m = Mesaj::gosterilenler();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[1].simge, Mesaj::Simge::Hata);
        QCOMPARE(m[1].metin, QStringLiteral("Müşteriler aktarılamadı: veritabanı dosyanın 4. "
                                            "satırını kabul etmedi. Hiçbir müşteri kaydedilmedi; "
                                            "dosyada düzeltip yeniden aktarabilirsiniz.."));
        QVERIFY2(m[1].detay.contains(QStringLiteral("aktarım denemesi")), qPrintable(m[1].detay));
        QCOMPARE(f.yazilan(), 0);
        QVERIFY(f.AktarBtn->isEnabled());
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM CARI")), 1);
    }

    void yazimHatasiMetinleri_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("metin");
        QTest::newRow("a row refused for a reason of its own")
            << int(fb::Error::Tur::Diger) << 12
            << "Müşteriler aktarılamadı: veritabanı dosyanın 12. satırını kabul etmedi. Hiçbir "
               "müşteri kaydedilmedi; dosyada düzeltip yeniden aktarabilirsiniz..";
        QTest::newRow("the commit lost its connection")
            << int(fb::Error::Tur::BaglantiKoptu) << 0
            << "Müşteriler aktarılamadı: kayıt tamamlanamadı. Hiçbir müşteri kaydedilmedi; "
               "yeniden deneyebilirsiniz. " +
                   fb::Error::turMetni(fb::Error::Tur::BaglantiKoptu);
        QTest::newRow("a row held by another seat")
            << int(fb::Error::Tur::KilitCatismasi) << 3
            << "Müşteriler aktarılamadı: veritabanı dosyanın 3. satırını kabul etmedi. Hiçbir "
               "müşteri kaydedilmedi; dosyada düzeltip yeniden aktarabilirsiniz. " +
                   fb::Error::turMetni(fb::Error::Tur::KilitCatismasi);
    }
    void yazimHatasiMetinleri()
    {
        QFETCH(int, tur);
        QFETCH(int, satir);
        QFETCH(QString, metin);
        static const QHash<int, long> kodlar = {
            {int(fb::Error::Tur::Diger), 335544517L},          // isc_except
            {int(fb::Error::Tur::BaglantiKoptu), 335544726L},  // isc_net_read_err
            {int(fb::Error::Tur::KilitCatismasi), 335544345L}, // isc_lock_conflict
        };
        const fb::Error e = fb::Error::motordan(QStringLiteral("engine words"), {kodlar[tur]});
        QCOMPARE(int(e.tur()), tur);
        QCOMPARE(AktarimHatasiMetni(e, satir), metin);
    }

    // A telephone typed into a number cell of Excel: kept with its zero when
    // the cell's format shows it, otherwise the clerk is told and asked.
    void telefonSifiri_data()
    {
        QTest::addColumn<int>("stil"); // 1: "00000000000", 0: General
        QTest::addColumn<bool>("ekle");
        QTest::addColumn<QString>("soru");
        QTest::addColumn<QStringList>("cepler");
        const QString soru = QStringLiteral(
            "Dosyada 2 telefon numarası Excel'de sayı olarak yazıldığı için başındaki 0'ı "
            "kaybetmiş (2. satırda 5321234567 gibi). Bu numaralar başına 0 eklenerek "
            "(05321234567) kaydedilsin mi ?");
        QTest::newRow("format shows the zero")
            << 1 << false << QString() << QStringList{"05321234567", "05331234567", "2125551122"};
        QTest::newRow("General, zero put back")
            << 0 << true << soru << QStringList{"05321234567", "05331234567", "2125551122"};
        QTest::newRow("General, left as it is")
            << 0 << false << soru << QStringList{"5321234567", "5331234567", "2125551122"};
    }
    void telefonSifiri()
    {
        QFETCH(int, stil);
        QFETCH(bool, ekle);
        QFETCH(QString, soru);
        QFETCH(QStringList, cepler);
        MesajBetigi betik;
        const QByteArray s = "s=\"" + QByteArray::number(stil) + "\"";
        const QString yol = dosya(QStringLiteral("telefon.xlsx"));
        QVERIFY(zipYaz(
            yol,
            {sayfaParcasi("<row r=\"1\">" + metinHucresi("A1", "Müşteri Adı") +
                          metinHucresi("B1", "Cep Telefonu") + "</row><row r=\"2\">" +
                          metinHucresi("A2", "ali") + "<c r=\"B2\" " + s +
                          "><v>5321234567</v></c></row><row r=\"3\">" + metinHucresi("A3", "veli") +
                          "<c r=\"B3\" " + s + "><v>5331234567</v></c></row><row r=\"4\">" +
                          metinHucresi("A4", "can") + metinHucresi("B4", "2125551122") + "</row>"),
             {"xl/styles.xml",
              "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"00000000000\"/>"
              "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs>"
              "</styleSheet>"}}));
        TAktarForm f;
        f.dosyaAc(yol);
        // Answers are used in the order questions come: the zero question only under General, then
        // the transfer confirmation.
        if (!soru.isEmpty())
            Mesaj::cevapla(ekle ? Mesaj::Cevap::Evet : Mesaj::Cevap::Hayir);
        Mesaj::cevapla(Mesaj::Cevap::Evet); // "... aktarılacak. Emin misiniz ?"
        f.AktarBtn->click();
        QStringList beklenen;
        if (!soru.isEmpty())
            beklenen << soru;
        beklenen << "3 müşteri aktarılacak. Emin misiniz ?"
                 << "3 müşteri aktarıldı..";
        QCOMPARE(Mesaj::metinler(), beklenen);
        QStringList yazilan;
        for (const Musteri &m : musteriler(*db))
            yazilan << m.cep;
        QCOMPARE(yazilan, cepler);
    }

    // A long file: its reading shows progress and can be stopped; stopped,
    // nothing of it is kept and nothing is said.
    void uzunDosyaDurdurulur()
    {
        MesajBetigi betik;
        // Two hundred thousand data rows under one heading, so reading takes enough progress steps
        // to be stopped.
        const QString yol =
            yaz(dosya(QStringLiteral("uzun.csv")),
                "Müşteri Adı;Telefon\n" + QByteArray("müşteri;0532 111 22 33\n").repeated(200000));
        // The progress stub is told to stop reading at its second step. The single record then
        // shows a stoppable, stopped read of two steps, with no message, no file kept and checking
        // disabled.
        Ilerleme::iptalEt(2);
        TAktarForm f;
        f.dosyaAc(yol);
        QVERIFY(Mesaj::metinler().isEmpty());
        QVERIFY(f.DosyaEdit->text().isEmpty());
        QVERIFY(!f.DenetleBtn->isEnabled());
        const QList<Ilerleme::Kayit> k = Ilerleme::kayitlar();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].baslik, QStringLiteral("Dosya Okunuyor.."));
        QVERIFY(k[0].iptalEdilebilir);
        QVERIFY(k[0].iptalEdildi);
        QCOMPARE(k[0].adimSayisi, 2);
        // Read whole, then the check is stopped: no check stands.
        f.dosyaAc(yol);
        QCOMPARE(f.BicimLbl->text(), QStringLiteral("UTF-8, ayırıcı ;, 200.001 satır"));
        // The stop now hits the check instead. The result label stays empty and no accepted rows
        // are kept, so a later transfer cannot use a partial check.
        Ilerleme::iptalEt(3);
        f.DenetleBtn->click();
        QVERIFY(f.SonucLbl->text().isEmpty());
        QVERIFY(f.denetim().kabul.isEmpty());
        QVERIFY(Ilerleme::kayitlar().last().iptalEdildi);
        QCOMPARE(Ilerleme::kayitlar().last().baslik, QStringLiteral("Satırlar Denetleniyor.."));
    }

    // Many refused rows: the window lists the first thousand, the saved file
    // holds them all.
    void cokRedSatiri()
    {
        // Every one of the 1500 rows has a 20-character tax number, over the limit of 15, so all
        // are refused. The table stops at RedGosterimi rows, as the label explains. The saved file
        // still holds all 1500 rows plus its heading, 1501.
        MesajBetigi betik;
        QByteArray csv = "Müşteri Adı;Vergi No\n";
        for (int i = 0; i < 1500; ++i)
            csv += "müşteri " + QByteArray::number(i) + ";12345678901234567890\n";
        TAktarForm f;
        f.dosyaAc(yaz(dosya(QStringLiteral("red.csv")), csv));
        f.DenetleBtn->click();
        QCOMPARE(f.RedTablosu->rowCount(), TAktarForm::RedGosterimi);
        QCOMPARE(f.SonucLbl->text(),
                 QStringLiteral("Aktarılacak : 0    Reddedilen : 1500    (ilk 1000 reddedilen "
                                "gösteriliyor; hepsi için \"Reddedilenleri Kaydet\")"));
        Diyalog::cevapla(dosya(QStringLiteral("hepsi.csv")));
        f.RedKaydetBtn->click();
        QCOMPARE(TabloDosyasiOku(dosya(QStringLiteral("hepsi.csv"))).satirlar.size(), 1501);
    }

    // The .xlsx ending makes the reader treat the file as a zip. Plain text fails that with the
    // clerk's message, and checking stays disabled.
    void okunamayanDosya()
    {
        MesajBetigi betik;
        const QString yol = yaz(dosya(QStringLiteral("bozuk.xlsx")), "zip değil");
        TAktarForm f;
        f.dosyaAc(yol);
        QCOMPARE(Mesaj::metinler(),
                 QStringList{"bozuk.xlsx bir Excel (.xlsx) dosyası olarak açılamadı.."});
        QVERIFY(!f.DenetleBtn->isEnabled());
    }
};

// QTEST_MAIN creates the application object the windows need and runs each private slot as a test,
// with init and cleanup around every one.
QTEST_MAIN(TstMusteriAktarimi)
#include "tst_musteri_aktarimi.moc"
