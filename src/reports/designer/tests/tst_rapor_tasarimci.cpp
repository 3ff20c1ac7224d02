#include "raportasarimci.h"

#include <QTest>

class TstRaporTasarimci : public QObject
{
    Q_OBJECT
private slots:
    void bos() {}
};

QTEST_MAIN(TstRaporTasarimci)
#include "tst_rapor_tasarimci.moc"
