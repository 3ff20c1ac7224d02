#pragma once

#include "odemekarnesi.h"

#include <QWidget>

class QLabel;

// "Ödeme Karnesi" as one line beside a customer: the grade in a coloured box, then what it
// rests on (notes paid, share on time, days late, what is overdue, the last payment), each
// currency on its own. The tooltip gives the reason and the rule. Shows nothing to judge
// when the customer has neither a payment nor an overdue note.
class OdemeKarnesiGostergesi : public QWidget
{
    Q_OBJECT
public:
    explicit OdemeKarnesiGostergesi(QWidget *parent = nullptr);

    void setKarne(const OdemeKarnesi &karne);
    const OdemeKarnesi &karne() const { return m_karne; }
    QLabel *harfLabel() const { return m_harf; }
    QLabel *ozetLabel() const { return m_ozet; }

private:
    OdemeKarnesi m_karne;
    QLabel *m_harf;
    QLabel *m_ozet;
};

// The summary line of one currency's record: "12 senet ödendi, %83 vadesinde, ortalama 4,2 gün
// gecikme (en çok 21), gecikmede 1.000,00 TL (2 senet), son ödeme 10.03.2025".
QString KarneOzeti(const KarneBirimi &b);
