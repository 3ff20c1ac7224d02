/*
 * Checks the data module's datasets as report sources on a real test database. Each test builds
 * its own TestVeritabani and wraps its data module in DmRaporKaynaklari, which registers sources
 * with an engine. fields prints single values, including settings columns that must print nothing
 * and be named in a complaint. The other two check that datasets opened for a report are left
 * open, and that one definition rerun over a changing query reads each run's columns by name.
 */
#include "datasetkaynagi.h"
#include "raportestsupport.h"
#include "reportengine.h"
#include "testsupport.h"

#include <QTest>

using namespace Rapor;
using namespace RaporTest;

// The data module's report datasets seen through the report engine, on a real database.
class TstRaporDm : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void engineLeavesDatasetsOpen();
    void fieldsFollowTheQueryOfEachRun();
};

// Each row gives the object's text, what it must print and a part of the complaint; an empty part
// means no complaint may appear. The values come from the updates fields() makes.
void TstRaporDm::fields_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("errorPart");

    QTest::newRow("company name") << "[FirmaList.\"FIRMA_UNVANI\"]"
                                  << "Çağdaş Mobilya"
                                  << "";
    QTest::newRow("settings visible field") << "[AyarList.\"FIS_NO_HANE\"]"
                                            << "6"
                                            << "";
    // A settings column that is not exposed prints nothing and raises a complaint naming it, as in
    // this row and the next.
    QTest::newRow("settings lock date hidden") << "[AyarList.\"ONAY_TARIHI\"]"
                                               << ""
                                               << "ONAY_TARIHI";
    QTest::newRow("settings backup path hidden") << "[AyarList.\"YEDEK_YOLU\"]"
                                                 << ""
                                                 << "YEDEK_YOLU";
    // ALAN1 is set to 'in', and the bracket joins the literal before it with no space, so
    // "senedim" becomes "senedimin".
    QTest::newRow("note wording") << "senedim[SayarList.\"ALAN1\"]"
                                  << "senedimin"
                                  << "";
}

void TstRaporDm::fields()
{
    QFETCH(QString, content);
    QFETCH(QString, expected);
    QFETCH(QString, errorPart);

    // A fresh database for each row; the updates put known values in the company, settings and
    // note-settings tables.
    TestVeritabani db;
    db.sql(QStringLiteral("UPDATE FIRMA SET FIRMA_UNVANI='Çağdaş Mobilya'"));
    db.sql(QStringLiteral("UPDATE AYAR SET FIS_NO_HANE=6"));
    db.sql(QStringLiteral("UPDATE SENETAYAR SET ALAN1='in'"));
    DmRaporKaynaklari kaynaklar(db.dm());
    ReportEngine engine;
    // Called here without a list of names, where the other tests pass the sources they want.
    kaynaklar.ekle(engine);
    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    p.bands.append(band(QStringLiteral("ReportTitle1"), BandType::ReportTitle, 10,
                        {text(QStringLiteral("Deneme"), content)}));
    d.pages.append(p);
    engine.setDefinition(d);
    QVERIFY(engine.prepare());
    // A report title band prints once, so exactly one text is expected, empty for the withheld
    // columns.
    QCOMPARE(printed(engine.prepared(), QStringLiteral("Deneme")), QStringList{expected});
    const QString errors = engine.errors().join('\n');
    if (errorPart.isEmpty())
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    else
        QVERIFY2(errors.contains(errorPart), qPrintable(errors));
}

void TstRaporDm::engineLeavesDatasetsOpen()
{
    TestVeritabani db;
    TDm &dm = db.dm();
    // Both datasets are closed before the report runs, and SorQR gets a query over every note row.
    dm.FirmaTB->close();
    dm.SorQR->close();
    dm.SorQR->setSelectSql(QStringLiteral("SELECT * FROM SENET"));
    DmRaporKaynaklari kaynaklar(dm);
    ReportEngine engine;
    // Only the named sources are registered: FirmaList is found, CariList is not.
    kaynaklar.ekle(engine, {QStringLiteral("FirmaList"), QStringLiteral("SorList")});
    QVERIFY(engine.dataSource(QStringLiteral("FirmaList")));
    QVERIFY(!engine.dataSource(QStringLiteral("CariList")));
    // A shipped template; preparing it must complain about nothing and fit on one page.
    QVERIFY(engine.load(QStringLiteral(KELVASA_RAPORLAR_DIR "/VadeLis.fr3")));
    QVERIFY(engine.prepare());
    QVERIFY2(engine.errors().isEmpty(), qPrintable(engine.errors().join('\n')));
    QCOMPARE(engine.prepared().pages.size(), 1);
    // Opened on first read, never closed by the report.
    QVERIFY(dm.FirmaTB->isOpen());
    QVERIFY(dm.SorQR->isOpen());
}

void TstRaporDm::fieldsFollowTheQueryOfEachRun()
{
    TestVeritabani db;
    TDm &dm = db.dm();
    DmRaporKaynaklari kaynaklar(dm);
    ReportEngine engine;
    kaynaklar.ekle(engine, {QStringLiteral("SorList")});
    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    p.bands.append(
        band(QStringLiteral("MasterData1"), BandType::MasterData, 5,
             {text(QStringLiteral("Ad"), QStringLiteral("[SorList.\"CARI_ADI\"]")),
              text(QStringLiteral("Aciklama"), QStringLiteral("[SorList.\"ACIKLAMA\"]"), 60, 50)},
             QStringLiteral("SorList")));
    d.pages.append(p);
    engine.setDefinition(d);

    // The same report object over one query whose columns change order between runs.
    const QStringList selects = {
        QStringLiteral("SELECT 'ALİ' AS CARI_ADI, 'Buzdolabı' AS ACIKLAMA FROM RDB$DATABASE"),
        QStringLiteral("SELECT 'Fırın' AS ACIKLAMA, 'VELİ' AS CARI_ADI FROM RDB$DATABASE"),
        QStringLiteral("SELECT 'ZEKİ' AS CARI_ADI FROM RDB$DATABASE")};
    const QStringList names = {QStringLiteral("ALİ"), QStringLiteral("VELİ"),
                               QStringLiteral("ZEKİ")};
    const QStringList notes = {QStringLiteral("Buzdolabı"), QStringLiteral("Fırın"), QString()};
    // Each run closes the query, swaps its SQL, reopens it and prepares the same engine and
    // definition again. The second query has the columns in the other order, so fields must be
    // found by name on every run, not by positions kept from the first.
    for (int i = 0; i < selects.size(); ++i) {
        dm.SorQR->close();
        dm.SorQR->setSelectSql(selects.at(i));
        dm.SorQR->open();
        QVERIFY(engine.prepare());
        QCOMPARE(printed(engine.prepared(), QStringLiteral("Ad")), QStringList{names.at(i)});
        // The third query has no ACIKLAMA column: the cell prints empty and leaves the complaint
        // checked after the loop.
        QCOMPARE(printed(engine.prepared(), QStringLiteral("Aciklama")), QStringList{notes.at(i)});
    }
    // The field the last query lacks is said.
    QVERIFY2(engine.errors().join('\n').contains(QStringLiteral("ACIKLAMA")),
             qPrintable(engine.errors().join('\n')));
    dm.SorQR->close();
}

QTEST_MAIN(TstRaporDm)
#include "tst_rapor_dm.moc"
