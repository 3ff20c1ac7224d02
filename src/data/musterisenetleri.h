#pragma once

// A customer's notes as the lump payment, the restructuring and the payment record read
// them, and the locks a save over several of his notes takes.

#include "odemekarnesi.h"
#include "toplutahsilat.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

class TDm;

// The customer's open notes (something still due), every currency, oldest due first.
QVector<AcikSenet> AcikSenetleriOku(TDm &dm, const QVariant &cariNo);

// His notes and the collections on them, and the record they make on |bugun|.
OdemeKarnesi OdemeKarnesiOku(TDm &dm, const QVariant &cariNo, const QDate &bugun);
// The same for several customers at once (a list's rows), in two selects per fifty of them.
QHash<qint64, OdemeKarnesi> OdemeKarneleriniOku(TDm &dm, const QList<qint64> &cariler,
                                                const QDate &bugun);

// A note as it stands under the lock of a save.
struct KilitliSenet
{
    qint64 senetNo = 0;
    qint64 fisNo = 0;
    qint64 cariNo = 0;
    qint64 tutar = 0;
    qint64 tahsil = 0;
    qint64 kalan = 0;
    int durum = -1; // -1: none (a note that owes less than nothing)
    QString birim;
    QDate vade;

    // Still the open note |s| the clerk saw, of the customer |cari|.
    bool gorulenGibi(const AcikSenet &s, qint64 cari) const;
};

struct KilitliSenetler
{
    QVector<KilitliSenet> senetler; // the notes still there, by number
    QString makbuzSayaci;           // the user's receipt counter; empty when he has none

    const KilitliSenet *bul(qint64 senetNo) const;
};

// Inside the caller's saving unit: the customer's row, the vouchers of |senetNolari|, the notes
// themselves and the user's row (kullaniciNo: his USER_ID as text; none when empty), locked in
// the order every save takes them and held until the unit ends, in one call to the database,
// and the notes read as they stand under the lock.
KilitliSenetler SenetleriKilitleOku(TDm &dm, const QVariant &cariNo, const QString &kullaniciNo,
                                    const QVector<qint64> &senetNolari);

// Rows of whole numbers as the database's SAYILAR reads them (20 characters a number, a row
// after another), in as many texts as they need to fit its parameter; a row is never split.
QList<QByteArray> SayiListeleri(const QVector<QVector<qint64>> &satirlar);
