/*
 * Opens the voucher data set as the detail of the customer data set, selecting one customer's
 * vouchers by CARI_NO, and sums its loaded rows per currency. On a closed data set the totals come
 * back just as constructed.
 */
#include "fislistesi.h"

#include "dm.h"

void FisListesiniAc(TDm &dm)
{
    Dataset *fis = dm.FisTB;
    fis->close();
    fis->setMaster(dm.CariDS());
    fis->setSelectSql(QStringLiteral("SELECT * FROM FISLER WHERE CARI_NO=:CARI_NO"));
    fis->open();
}

BirimliToplam FisBirimToplamlari(TDm &dm)
{
    BirimliToplam t(3);
    Dataset *fis = dm.FisTB;
    if (!fis->isOpen())
        return t;
    const int satirlar = fis->recordCount();
    const int birim = fis->fieldIndex(QStringLiteral("BIRIM"));
    const QList<int> kolonlar = {fis->fieldIndex(QStringLiteral("TUTAR")),
                                 fis->fieldIndex(QStringLiteral("ODENEN")),
                                 fis->fieldIndex(QStringLiteral("KALAN"))};
    for (int r = 0; r < satirlar; ++r)
        for (int k = 0; k < kolonlar.size(); ++k)
            t.ekle(fis->value(r, birim).toString(), k,
                   kurusFromDouble(fis->value(r, kolonlar[k]).toDouble()));
    return t;
}
