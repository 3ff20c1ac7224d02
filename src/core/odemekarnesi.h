#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QVector>
#include <QtGlobal>

// "Ödeme Karnesi": how a customer has paid his instalments, and a grade from A to D. Down
// payments are left out (they are paid at the sale). Days late are weighted by the principal
// paid; amounts of different currencies are never weighed against each other: each currency
// has a record of its own and the customer's grade is the worst of them. Amounts in kuruş.

// A note of the customer.
struct KarneSenedi
{
    qint64 senetNo = 0;
    QDate vade;
    qint64 tutar = 0;
    qint64 kalan = 0;
    int durum = 1; // 1 open, 0 paid, 2 restructured
    QString birim;
    bool pesinat = false;
};

// A collection on one of his notes.
struct KarneTahsilati
{
    qint64 senetNo = 0;
    QDate tarih;
    qint64 tutar = 0;   // penalty included
    qint64 gecikme = 0; // the penalty in it
};

// The record in one currency.
struct KarneBirimi
{
    QString birim;
    int odenenSenet = 0;        // instalments paid in full
    qint64 odenenAnaPara = 0;   // principal collected
    int zamanindaYuzde = -1;    // share of that principal paid by its due date (%), -1: none yet
    double ortalamaGecikme = 0; // days late, weighted by the principal paid
    int enUzunGecikme = 0;      // the latest payment, in days after its due date
    qint64 gecikenTutar = 0;    // open and past due today
    int gecikenSenet = 0;
    int enEskiGecikme = 0; // days the oldest of them is past due
    int yapilandirilanSenet = 0;
    QDate sonOdeme; // the last collection and what it brought
    qint64 sonOdemeTutari = 0;
    QChar harf;    // 'A'..'D'; null when there is nothing to judge yet
    QString neden; // why this grade, in a sentence
};

struct OdemeKarnesi
{
    QVector<KarneBirimi> birimler; // in the order the currencies were first met
    QChar harf;                    // the worst; null when no currency has a grade
    QString neden;
    QDate sonOdeme;
};

// The grade's rule, for a tooltip.
QString OdemeKarnesiKurali();

// The grade of figures in one currency, with its reason (KarneBirimi's harf and neden).
void KarneNotuVer(KarneBirimi &b);

OdemeKarnesi OdemeKarnesiHesapla(const QVector<KarneSenedi> &senetler,
                                 const QVector<KarneTahsilati> &tahsilatlar, const QDate &bugun);
