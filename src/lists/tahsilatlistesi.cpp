/*
 * Select texts of the collection list: the collections joined to their note, and the down-payment
 * notes by due date. Each is ordered first by the expression ParaBirimleri::siraSql builds over
 * the currency column.
 */
#include "tahsilatlistesi.h"

#include "parabirimleri.h"

const QString TahsilatListesiSorgusu =
    QStringLiteral(
        "SELECT "
        "TAH.SENET_NO,TAH.TUTAR,TAH.TARIH,TAH.MAKBUZ_NO,SEN.SENET_NO,SEN.CARI_ADI,SEN.TAKSIT,"
        "SEN.VADE_TARIHI,SEN.BIRIM FROM TAHSILAT TAH,senet SEN WHERE TAH.SENET_NO=SEN.SENET_NO and "
        "TAH.TARIH>=:ILK and TAH.TARIH<=:SON ORDER BY ") +
    ParaBirimleri::siraSql(QStringLiteral("SEN.BIRIM")) + QStringLiteral(",TAH.TARIH");

const QString PesinatListesiSorgusu =
    QStringLiteral("SELECT * FROM SENET WHERE TAKSIT='Peşinat' and VADE_TARIHI>=:ILK and "
                   "VADE_TARIHI<=:SON ORDER BY ") +
    ParaBirimleri::siraSql(QStringLiteral("SENET.BIRIM")) + QStringLiteral(",VADE_TARIHI");
