// INI files as Windows programs write them: sections and keys without regard
// to case, values in UTF-8 or in the Turkish code page.
#include "inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each test writes Server.ini into a temporary directory that the fixture owns and removes along
// with itself.
class TstIniFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Truncates and rewrites the file; a failed open aborts the whole run with qFatal.
    QString yaz(const QByteArray &icerik)
    {
        const QString yol = m_dir.filePath(QStringLiteral("Server.ini"));
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(yol));
        f.write(icerik);
        return yol;
    }

private slots:
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("dizin");
        // A path with Turkish letters, expected back whatever encoding the file used.
        const QString sirket = QStringLiteral("C:\\Veri\\Şirket Ağı");
        QTest::newRow("utf-8") << QByteArray("[SERVER OPTIMIZE]\r\nDizin=") + sirket.toUtf8() +
                                      "\r\n"
                               << sirket;
        // Here the value ends at the end of the file, without a line break.
        QTest::newRow("utf-8 with byte order mark")
            << QByteArray("\xEF\xBB\xBF[SERVER OPTIMIZE]\r\nDizin=") + sirket.toUtf8() << sirket;
        QTest::newRow("windows-1254")
            << QByteArray("[SERVER OPTIMIZE]\r\nDizin=C:\\Veri\\\xDEirket A\xF0\xFD\r\n") << sirket;
        // A lower-case section and key with bare \n line ends are still found under SERVER
        // OPTIMIZE and Dizin.
        QTest::newRow("windows-1254, lower case section")
            << QByteArray("[server optimize]\ndizin=C:\\Veri\\\xDEirket A\xF0\xFD") << sirket;
        QTest::newRow("ascii") << QByteArray("[SERVER OPTIMIZE]\r\nDizin=C:\\Veri\r\n")
                               << "C:\\Veri";
    }
    void encodings()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, dizin);
        const IniFile ini(yaz(content));
        QVERIFY(ini.exists());
        QCOMPARE(ini.readString("SERVER OPTIMIZE", "Dizin"), dizin);
    }

    void writtenAsUtf8AndReadBack()
    {
        const QString yol = yaz(QByteArray("[Ana Sayfa]\r\nState=Normal\r\n"));
        {
            // Scoped so that this IniFile is gone before the file is read back raw.
            IniFile ini(yol);
            ini.writeString("Müşteri Kartı", "Başlık", "Çağrı İşleri");
            QVERIFY(ini.save());
        }
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The raw bytes must hold the UTF-8 form of the written value.
        QVERIFY(f.readAll().contains(QStringLiteral("Çağrı İşleri").toUtf8()));
        const IniFile ini(yol);
        QCOMPARE(ini.readString("Müşteri Kartı", "Başlık"), QStringLiteral("Çağrı İşleri"));
        // The section that was in the file before the write survives the save.
        QCOMPARE(ini.readString("Ana Sayfa", "State"), QStringLiteral("Normal"));
    }
};

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
