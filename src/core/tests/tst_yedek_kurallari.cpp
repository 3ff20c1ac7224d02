// The rules of backup and restore: the backup file's name and the choice of a
// free one, the checks before a backup or a restore on real files and folders,
// the progress step, the database name taken apart, the restart command.
#include "yedek.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registering both enums lets them serve as QTest columns.
Q_DECLARE_METATYPE(YedekEngeli)
Q_DECLARE_METATYPE(GeriYuklemeEngeli)

namespace {

// Every time shares one day, 7 March 2024, so expected names differ only in the hour-and-minute
// part.
QDateTime an(int saat, int dakika)
{
    return QDateTime(QDate(2024, 3, 7), QTime(saat, dakika));
}

// YedekDosyaAdi and BosYedekDosyaAdi return native separators, so expected paths are converted the
// same way.
QString yerel(const QString &yol)
{
    return QDir::toNativeSeparators(yol);
}

// A failing QVERIFY here records the failure and returns only from this helper, not from the
// calling test.
void dosyaYaz(const QString &yol)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

class TstYedekKurallari : public QObject
{
    Q_OBJECT

private slots:
    // The name is Yedek_dd_MM_yyyy_ followed by the hour and minute without padding, then .fbk:
    // 9:05 gives "95" and 0:00 gives "00", while day and month keep two digits. A trailing
    // separator or the root folder yields no doubled separator.
    void dosyaAdi_data()
    {
        QTest::addColumn<QString>("klasor");
        QTest::addColumn<QDateTime>("zaman");
        QTest::addColumn<QString>("ad");
        QTest::newRow("9:05") << "/y" << an(9, 5) << yerel("/y/Yedek_07_03_2024_95.fbk");
        QTest::newRow("14:30") << "/y" << an(14, 30) << yerel("/y/Yedek_07_03_2024_1430.fbk");
        QTest::newRow("0:00") << "/y" << an(0, 0) << yerel("/y/Yedek_07_03_2024_00.fbk");
        QTest::newRow("23:59, day and month padded")
            << "/y" << QDateTime(QDate(2025, 11, 1), QTime(23, 59))
            << yerel("/y/Yedek_01_11_2025_2359.fbk");
        QTest::newRow("folder with a trailing separator")
            << "/y/" << an(9, 5) << yerel("/y/Yedek_07_03_2024_95.fbk");
        QTest::newRow("root folder") << "/" << an(9, 5) << yerel("/Yedek_07_03_2024_95.fbk");
#ifdef Q_OS_WIN
        QTest::newRow("Windows separators")
            << "D:\\Y" << an(9, 5) << yerel("D:/Y/Yedek_07_03_2024_95.fbk");
#endif
    }
    void dosyaAdi()
    {
        QFETCH(QString, klasor);
        QFETCH(QDateTime, zaman);
        QFETCH(QString, ad);
        QCOMPARE(YedekDosyaAdi(klasor, zaman), ad);
    }

    // Because nothing is padded, 1:15 and 11:05 both give "115", and seconds are not part of the
    // name at all.
    void ayniAdlar()
    {
        // Unpadded hour and minute: these pairs meet on one name.
        QCOMPARE(YedekDosyaAdi("/y", an(1, 15)), YedekDosyaAdi("/y", an(11, 5)));
        QCOMPARE(YedekDosyaAdi("/y", an(1, 15)), yerel("/y/Yedek_07_03_2024_115.fbk"));
        QCOMPARE(YedekDosyaAdi("/y", QDateTime(QDate(2024, 3, 7), QTime(9, 5, 1))),
                 YedekDosyaAdi("/y", QDateTime(QDate(2024, 3, 7), QTime(9, 5, 59))));
    }

    // A trailing "/" marks an entry to create as a folder. The base name is used when free;
    // otherwise _N is appended, starting at 2, with the smallest free N chosen. Any existing entry
    // of that name, file or folder, counts as taken.
    void bosAd_data()
    {
        QTest::addColumn<QStringList>("olanlar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("free") << QStringList{} << "Yedek_07_03_2024_115.fbk";
        QTest::newRow("taken") << QStringList{"Yedek_07_03_2024_115.fbk"}
                               << "Yedek_07_03_2024_115_2.fbk";
        QTest::newRow("taken twice")
            << QStringList{"Yedek_07_03_2024_115.fbk", "Yedek_07_03_2024_115_2.fbk"}
            << "Yedek_07_03_2024_115_3.fbk";
        QTest::newRow("a gap is filled")
            << QStringList{"Yedek_07_03_2024_115.fbk", "Yedek_07_03_2024_115_3.fbk"}
            << "Yedek_07_03_2024_115_2.fbk";
        QTest::newRow("only a suffixed one taken")
            << QStringList{"Yedek_07_03_2024_115_2.fbk"} << "Yedek_07_03_2024_115.fbk";
        QTest::newRow("a folder of that name")
            << QStringList{"Yedek_07_03_2024_115.fbk/"} << "Yedek_07_03_2024_115_2.fbk";
    }
    void bosAd()
    {
        QFETCH(QStringList, olanlar);
        QFETCH(QString, beklenen);
        QTemporaryDir d;
        for (const QString &o : olanlar) {
            if (o.endsWith(u'/'))
                QVERIFY(QDir(d.path()).mkdir(o.chopped(1)));
            else
                dosyaYaz(d.filePath(o));
        }
        const QString ad = BosYedekDosyaAdi(d.path(), an(1, 15));
        QCOMPARE(ad, yerel(d.filePath(beklenen)));
        // 11:05 meets the same names.
        QCOMPARE(BosYedekDosyaAdi(d.path(), an(11, 5)), ad);
        // The free name is only chosen; no file is created for it.
        QVERIFY(!QFile::exists(ad));
    }

    void yedekKontrol_data()
    {
        QTest::addColumn<QString>("klasor"); // "@" stands for an existing folder
        QTest::addColumn<YedekEngeli>("engel");
        QTest::newRow("no folder") << "" << YedekEngeli::KlasorSecilmedi;
        QTest::newRow("missing folder") << "@/yok" << YedekEngeli::KlasorYok;
        // A plain file where a folder is expected gives the same KlasorYok as a missing path.
        QTest::newRow("a file, not a folder") << "@/dosya" << YedekEngeli::KlasorYok;
        QTest::newRow("existing folder") << "@" << YedekEngeli::Yok;
        QTest::newRow("existing, trailing separator") << "@/" << YedekEngeli::Yok;
    }
    void yedekKontrol()
    {
        QFETCH(QString, klasor);
        QFETCH(YedekEngeli, engel);
        QTemporaryDir d;
        dosyaYaz(d.filePath("dosya"));
        klasor.replace(u'@', d.path());
        QCOMPARE(YedekEngeliBul(klasor), engel);
        // OtoYedekKlasoruGecerli must be true exactly when YedekEngeliBul finds no obstacle.
        QCOMPARE(OtoYedekKlasoruGecerli(klasor), engel == YedekEngeli::Yok);
    }

    // Only an exact upper-case "E" counts as a manager. Any other value, including empty or "e",
    // gives YoneticiDegil before the file is looked at.
    void geriYuklemeKontrol_data()
    {
        QTest::addColumn<QString>("yonetici");
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<GeriYuklemeEngeli>("engel");
        QTest::newRow("no file") << "E"
                                 << "" << GeriYuklemeEngeli::DosyaSecilmedi;
        QTest::newRow("missing file") << "E"
                                      << "@/yok.fbk" << GeriYuklemeEngeli::DosyaYok;
        QTest::newRow("missing folder") << "E"
                                        << "@/yok/a.fbk" << GeriYuklemeEngeli::DosyaYok;
        QTest::newRow("a folder, not a file") << "E"
                                              << "@" << GeriYuklemeEngeli::DosyaYok;
        QTest::newRow("existing file") << "E"
                                       << "@/a.fbk" << GeriYuklemeEngeli::Yok;
        // A clerk restores nothing, whatever he chose; asked before the file.
        QTest::newRow("clerk, existing file") << "H"
                                              << "@/a.fbk" << GeriYuklemeEngeli::YoneticiDegil;
        QTest::newRow("clerk, no file") << "H"
                                        << "" << GeriYuklemeEngeli::YoneticiDegil;
        QTest::newRow("flag not set") << ""
                                      << "@/a.fbk" << GeriYuklemeEngeli::YoneticiDegil;
        QTest::newRow("lower case e") << "e"
                                      << "@/a.fbk" << GeriYuklemeEngeli::YoneticiDegil;
    }
    void geriYuklemeKontrol()
    {
        QFETCH(QString, yonetici);
        QFETCH(QString, dosya);
        QFETCH(GeriYuklemeEngeli, engel);
        QTemporaryDir d;
        dosyaYaz(d.filePath("a.fbk"));
        dosya.replace(u'@', d.path());
        QCOMPARE(GeriYuklemeEngeliBul(yonetici, dosya), engel);
    }

    // IlerlemeAdimi moves 0 to 49 up by one and wraps 50 back to 1. Starting from 0, step i yields
    // (i mod 50) + 1: step 49 gives 50, step 50 gives 1, and step 101 gives 2, all within
    // 1..kIlerlemeEnFazla.
    void ilerleme()
    {
        QCOMPARE(IlerlemeAdimi(0), 1);
        QCOMPARE(IlerlemeAdimi(49), 50);
        QCOMPARE(IlerlemeAdimi(50), 1);
        int konum = 0;
        QList<int> gorulen;
        for (int i = 0; i < 102; ++i) {
            konum = IlerlemeAdimi(konum);
            QVERIFY(konum >= 1 && konum <= kIlerlemeEnFazla);
            gorulen << konum;
        }
        QCOMPARE(gorulen.at(49), 50);
        QCOMPARE(gorulen.at(50), 1);
        QCOMPARE(gorulen.at(101), 2);
    }

    // The name splits at the colon after the server, except a drive letter's colon ("C:\\"), which
    // leaves the whole text as the path with an empty server. A "/port" suffix stays part of the
    // server.
    void adres_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sunucu");
        QTest::addColumn<QString>("yol");
        QTest::newRow("local file") << "/prog/NVData/Kelvasa.Fdb"
                                    << ""
                                    << "/prog/NVData/Kelvasa.Fdb";
        QTest::newRow("Windows drive") << "C:\\Prog\\NVData\\Kelvasa.Fdb"
                                       << ""
                                       << "C:\\Prog\\NVData\\Kelvasa.Fdb";
        QTest::newRow("address and Windows path") << "192.168.1.5:C:\\Veri\\Kelvasa.Fdb"
                                                  << "192.168.1.5"
                                                  << "C:\\Veri\\Kelvasa.Fdb";
        QTest::newRow("name and Unix path") << "sunucu:/veri/Kelvasa.Fdb"
                                            << "sunucu"
                                            << "/veri/Kelvasa.Fdb";
        QTest::newRow("with port") << "sunucu/3051:/veri/Kelvasa.Fdb"
                                   << "sunucu/3051"
                                   << "/veri/Kelvasa.Fdb";
    }
    void adres()
    {
        QFETCH(QString, ad);
        QFETCH(QString, sunucu);
        QFETCH(QString, yol);
        const VeritabaniAdresi a = VeritabaniAdresiniAyir(ad);
        QCOMPARE(a.sunucu, sunucu);
        QCOMPARE(a.yol, yol);
    }

    // Each helper appends a fixed suffix to the full database path: ".yeni", ".onceki" or
    // ".onceki.fbk".
    void geriYuklemeDosyalari()
    {
        QCOMPARE(GeriYuklemeYeniDosyasi("/p/NVData/Kelvasa.Fdb"), "/p/NVData/Kelvasa.Fdb.yeni");
        QCOMPARE(OncekiVeritabaniDosyasi("/p/NVData/Kelvasa.Fdb"), "/p/NVData/Kelvasa.Fdb.onceki");
        QCOMPARE(OncekiVeritabaniYedegi("C:\\V\\Kelvasa.Fdb"), "C:\\V\\Kelvasa.Fdb.onceki.fbk");
    }

    // The restart command runs the given program unchanged, with its own folder in native
    // separators as the working folder.
    void yenidenBaslatma()
    {
        const YenidenBaslatmaKomutu k =
            YenidenBaslatmaKomutuKur(QCoreApplication::applicationFilePath());
        QCOMPARE(k.program, QCoreApplication::applicationFilePath());
        QCOMPARE(k.klasor, yerel(QCoreApplication::applicationDirPath()));
    }
};

QTEST_GUILESS_MAIN(TstYedekKurallari)
#include "tst_yedek_kurallari.moc"
