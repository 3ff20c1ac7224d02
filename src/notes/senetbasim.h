#pragma once

#include "yazi.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The rules of note printing with no window and no database: how one record
// of the print table is made from a note, its customer and its voucher, and
// what the note print settings may hold.

// A field of the print table "Mdata" (MdataList in templates): its name and,
// for a text, its size in characters (0 for the other types).
struct MdataAlani
{
    QString ad;
    int boyut = 0;
};

// RecId, SNO, VADE, TUTAR, YAZI, ADI, ADRESEV, ADRESIS, VD, VNO, KEFIL, BIRIM.
const QList<MdataAlani> &MdataAlanlari();
QStringList MdataAlanAdlari();

// A text cut to a field of |boyut| characters (the whole text when it fits).
QString AlanaSigdir(const QString &metin, int boyut);

// What the print table takes from one note of the list.
struct BasilacakSenet
{
    QString taksit;      // TAKSIT: "(3/12)" or "Peşinat"
    QDate vade;          // VADE_TARIHI
    qint64 kalanKurus{}; // KALAN: what is still to pay
    QString birim;       // BIRIM: currency code
    // The words of the currency ("Para Birimleri"); without them the amount
    // is written with the currency code and "KRŞ".
    BirimSozcukleri sozcukler;
};

// What it takes from the customer.
struct SenetBorclusu
{
    QString adi;          // CARI_ADI
    QString evAdresi;     // EV_ADRES
    QString isAdresi;     // IS_ADRES
    QString vergiDairesi; // VERGI_DAIRESI
    QString vergiNo;      // VERGI_NO
};

// One record of the print table, texts already cut to their fields.
struct MdataKaydi
{
    int recId = 0;
    QString sno;
    QDate vade;
    qint64 tutarKurus = 0; // the remaining amount, not the note's full amount
    QString yazi;          // the remaining amount in words with the currency
    QString adi;
    QString adresEv;
    QString adresIs;
    QString vd;
    QString vno;
    QString kefil;
    QString birim;

    // The values in the order of MdataAlanlari(); TUTAR as a float.
    QVariantList degerler() const;
};

MdataKaydi MdataKaydiYap(int recId, const BasilacakSenet &senet, const SenetBorclusu &borclu,
                         const QString &kefil);

// The records of the ticked notes, in the order of the list, numbered from 1.
// A note without a mark (|isaretler| shorter than |senetler|) is not ticked.
QList<MdataKaydi> MdataKayitlari(const QList<BasilacakSenet> &senetler,
                                 const QList<bool> &isaretler, const SenetBorclusu &borclu,
                                 const QString &kefil);

// The place of issue and of payment printed on a note: the city of the
// company's address (AdrestekiIl), else the place of the courts of the note
// settings; a dotted blank to be filled in by hand when neither is known.
QString SenetYeri(const QString &firmaAdresi, const QString &mahkemeYeri);
// The dotted blank a note prints where a place is not known.
const QString &SenetBosYeri();

// A column of the note print settings (SENETAYAR): the values of a choice
// (empty for a free text), its default (empty for none) and its size.
struct SenetAyarAlani
{
    QString alan;
    QStringList secenekler;
    QString varsayilan;
    int boyut = 0;

    bool secimli() const { return !secenekler.isEmpty(); }
};

// ALAN1 to ALAN7, in the order of the note's wording.
const QList<SenetAyarAlani> &SenetAyarAlanlari();
