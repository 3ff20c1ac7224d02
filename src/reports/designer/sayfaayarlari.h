#pragma once

#include "form.h"
#include "reportmodel.h"

#include <QList>
#include <QString>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace Tasarim {

struct KagitBoyu
{
    QString ad;
    double genislik; // mm, portrait
    double yukseklik;
};

// Standard paper sizes offered in page setup; anything else is "Özel".
const QList<KagitBoyu> &kagitBoyutlari();
// The name of the paper of that size in either orientation, or "Özel".
QString kagitAdi(double genislik, double yukseklik);

// Page setup: paper size (a standard one or a custom one in mm), orientation
// and margins of one page.
class SayfaAyarlariPenceresi : public KForm
{
    Q_OBJECT
public:
    SayfaAyarlariPenceresi(const Rapor::ReportPage &sayfa, QWidget *parent = nullptr);

    // The page as set in the window (its bands untouched).
    Rapor::ReportPage sayfa() const;

private:
    void kagitSecildi(int i);
    void yonSecildi();
    void boyutDegisti();

    Rapor::ReportPage m_sayfa;
    bool m_yukleniyor = false;
    QComboBox *m_kagit;
    QDoubleSpinBox *m_genislik;
    QDoubleSpinBox *m_yukseklik;
    QRadioButton *m_dikey;
    QRadioButton *m_yatay;
    QDoubleSpinBox *m_sol;
    QDoubleSpinBox *m_ust;
    QDoubleSpinBox *m_sag;
    QDoubleSpinBox *m_alt;
};

} // namespace Tasarim
