// The upgrade tool's application as it starts, without the tests' window
// support: its message boxes speak Turkish, and its windows keep their own
// captions.
#include "gecispenceresi.h"
#include "gecisuygulamasi.h"
#include "mesaj.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class TstGecisUygulamasi : public QObject
{
    Q_OBJECT

private slots:
    void dugmelerTurkce_data()
    {
        QTest::addColumn<int>("dugme");
        QTest::addColumn<QString>("metin");
        QTest::newRow("evet") << int(QMessageBox::Yes) << "&Evet";
        QTest::newRow("hayır") << int(QMessageBox::No) << "&Hayır";
        QTest::newRow("tamam") << int(QMessageBox::Ok) << "Tamam";
    }
    void dugmelerTurkce()
    {
        QFETCH(int, dugme);
        QFETCH(QString, metin);
        QMessageBox kutu;
        kutu.setStandardButtons(QMessageBox::StandardButton(dugme));
        QCOMPARE(kutu.button(QMessageBox::StandardButton(dugme))->text(), metin);
    }

    // The tool's title is the caption of its error boxes only: Qt appends no
    // display name to the windows' own captions.
    void basliklarEkSizdir()
    {
        QCOMPARE(Mesaj::UygulamaBasligi(), QStringLiteral("Nervio Dorvani Geçiş"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("KelvasaGecis"));
        TForm1 f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Nervio Dorvani Versiyon Geçiş Programı"));
    }
};

int main(int argc, char *argv[])
{
    GecisUygulamasi app(argc, argv);
    TstGecisUygulamasi t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_gecis_uygulama.moc"
