// The templates kept in Raporlar/ are exactly what the template generator
// writes: a change to the generator without fresh templates, or a hand edit
// the generator would undo, fails here with the name of the file.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// m_uretilen holds the generated templates for the whole run. initTestCase fills it before any
// other slot, and the data function of aynenUretilir lists its files, so every later check depends
// on the generator having succeeded.
class TstRaporSablonUretimi : public QObject
{
    Q_OBJECT

    QTemporaryDir m_uretilen;

    // Returns the bare .fr3 file names in |klasor|, sorted by name. Both folders are compared by
    // these names only.
    static QStringList sablonlar(const QString &klasor)
    {
        return QDir(klasor).entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_uretilen.isValid());
        QProcess uretici;
        uretici.setProcessChannelMode(QProcess::MergedChannels);
        // The temporary folder is the generator's only argument. Merged channels let readAll()
        // below return stdout and stderr together as the failure message.
        uretici.start(QStringLiteral(KELVASA_SABLON_URET), {m_uretilen.path()});
        QVERIFY2(uretici.waitForStarted(10000), qPrintable(uretici.errorString()));
        QVERIFY2(uretici.waitForFinished(60000), "the template generator did not finish in 60 s");
        QVERIFY2(uretici.exitStatus() == QProcess::NormalExit && uretici.exitCode() == 0,
                 uretici.readAll().constData());
        // An empty output folder would give aynenUretilir no rows, so every comparison would pass
        // without running. It is rejected here.
        QVERIFY(!sablonlar(m_uretilen.path()).isEmpty());
    }

    void ayniDosyalar()
    {
        const QStringList kayitli = sablonlar(QStringLiteral(KELVASA_RAPORLAR_DIR));
        const QStringList uretilen = sablonlar(m_uretilen.path());
        QStringList fazla, eksik;
        // Checks both directions. aynenUretilir only walks generated files, so a kept template
        // that is no longer generated is caught only by this loop.
        for (const QString &ad : kayitli)
            if (!uretilen.contains(ad))
                fazla << ad;
        for (const QString &ad : uretilen)
            if (!kayitli.contains(ad))
                eksik << ad;
        QVERIFY2(fazla.isEmpty(),
                 qPrintable("kept in Raporlar/ but not generated: " + fazla.join(u' ')));
        QVERIFY2(eksik.isEmpty(),
                 qPrintable("generated but missing from Raporlar/: " + eksik.join(u' ')));
    }

    void aynenUretilir_data()
    {
        QTest::addColumn<QString>("ad");
        for (const QString &ad : sablonlar(m_uretilen.path()))
            QTest::newRow(qPrintable(ad)) << ad;
    }
    void aynenUretilir()
    {
        QFETCH(QString, ad);
        QFile kayitli(QStringLiteral(KELVASA_RAPORLAR_DIR "/") + ad);
        QFile uretilen(QDir(m_uretilen.path()).filePath(ad));
        QVERIFY2(
            kayitli.open(QIODevice::ReadOnly),
            qPrintable(QStringLiteral("Raporlar/%1 is missing; the generator writes it").arg(ad)));
        QVERIFY(uretilen.open(QIODevice::ReadOnly));
        const QByteArray a = kayitli.readAll(), b = uretilen.readAll();
        if (a == b)
            return;
        // Name the first line and column that differ, so the fix is plain.
        const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
        qsizetype satir = 0;
        // Stops at the first line that differs. If one file is a prefix of the other, satir ends
        // at the shorter count and value() gives an empty array for the missing line.
        while (satir < la.size() && satir < lb.size() && la[satir] == lb[satir])
            ++satir;
        const QByteArray ka = la.value(satir), kb = lb.value(satir);
        qsizetype sutun = 0;
        while (sutun < ka.size() && sutun < kb.size() && ka[sutun] == kb[sutun])
            ++sutun;
        QFAIL(qPrintable(QStringLiteral("Raporlar/%1 differs from the generator's output at line "
                                        "%2, column %3\n  kept:      %4\n  generated: %5")
                             .arg(ad)
                             .arg(satir + 1)
                             .arg(sutun + 1)
                             .arg(QString::fromUtf8(ka.mid(sutun - qMin(sutun, 40), 80)),
                                  QString::fromUtf8(kb.mid(sutun - qMin(sutun, 40), 80)))));
    }
};

QTEST_GUILESS_MAIN(TstRaporSablonUretimi)
#include "tst_rapor_sablon_uretimi.moc"
