/*
 * Builds the page setup dialog and keeps its three views of the paper size in step: the paper
 * list, the width and height boxes, and the orientation buttons. Picking a paper fills the boxes
 * in the current orientation, switching orientation swaps width and height, and any size change
 * picks the list entry and orientation again through kagitAdi(). m_yukleniyor is raised while code
 * sets values, so the handlers don't set each other off in a loop. sayfa() starts from the page it
 * was given and overwrites only the size and margins, so the bands and every other field pass
 * through unchanged.
 */
#include "sayfaayarlari.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Rapor;

namespace Tasarim {

namespace {

// The item data of the custom entry in the paper list and the result of kagitAdi() when no size
// matches; both use this one string so that findData() can find it.
const QString ozel = QStringLiteral("Özel");

// Sizes count as equal within 0.05 mm, which covers the one decimal of the spin boxes: Letter's
// 215.9 typed as 215.9 matches, but 216.0 is 0.1 away and does not.
bool ayni(double a, double b)
{
    return std::abs(a - b) < 0.05;
}

// One decimal in the Turkish locale, so the boxes show a decimal comma; QDoubleSpinBox clamps any
// value outside [enAz, enCok].
QDoubleSpinBox *mmKutusu(QWidget *parent, const QString &ad, double enAz, double enCok)
{
    auto *k = new QDoubleSpinBox(parent);
    k->setObjectName(ad);
    k->setLocale(QLocale(QLocale::Turkish));
    k->setDecimals(1);
    k->setRange(enAz, enCok);
    k->setSuffix(QStringLiteral(" mm"));
    return k;
}

} // namespace

// Sizes are kept portrait (width not above height). The static list is built once, on the first
// call.
const QList<KagitBoyu> &kagitBoyutlari()
{
    static const QList<KagitBoyu> liste = {
        {QStringLiteral("A3"), 297, 420},        {QStringLiteral("A4"), 210, 297},
        {QStringLiteral("A5"), 148, 210},        {QStringLiteral("A6"), 105, 148},
        {QStringLiteral("B5"), 176, 250},        {QStringLiteral("Letter"), 215.9, 279.4},
        {QStringLiteral("Legal"), 215.9, 355.6}, {QStringLiteral("Zarf DL"), 110, 220},
    };
    return liste;
}

// Both orientations are tried, so 297 × 210 also gives "A4". The first match in list order wins.
QString kagitAdi(double genislik, double yukseklik)
{
    for (const KagitBoyu &k : kagitBoyutlari())
        if ((ayni(k.genislik, genislik) && ayni(k.yukseklik, yukseklik)) ||
            (ayni(k.genislik, yukseklik) && ayni(k.yukseklik, genislik)))
            return k.ad;
    return ozel;
}

SayfaAyarlariPenceresi::SayfaAyarlariPenceresi(const ReportPage &sayfa, QWidget *parent)
    : KForm(parent, QStringLiteral("RaporSayfaAyarlari")), m_sayfa(sayfa)
{
    setWindowTitle(QStringLiteral("Sayfa Ayarları"));
    auto *ana = new QVBoxLayout(this);

    auto *kagitGrubu = new QGroupBox(QStringLiteral("Kağıt"), this);
    auto *kf = new QFormLayout(kagitGrubu);
    m_kagit = new QComboBox(kagitGrubu);
    m_kagit->setObjectName(QStringLiteral("kagitKutu"));
    // The text shows the name and size, while the item data holds only the name that
    // kagitSecildi() and boyutDegisti() look up.
    for (const KagitBoyu &k : kagitBoyutlari())
        m_kagit->addItem(QStringLiteral("%1 (%2 × %3 mm)")
                             .arg(k.ad, QLocale(QLocale::Turkish).toString(k.genislik),
                                  QLocale(QLocale::Turkish).toString(k.yukseklik)),
                         k.ad);
    m_kagit->addItem(QStringLiteral("Özel boyut"), ozel);
    kf->addRow(QStringLiteral("Boyut"), m_kagit);
    m_genislik = mmKutusu(kagitGrubu, QStringLiteral("genislikKutu"), 20, 2000);
    m_yukseklik = mmKutusu(kagitGrubu, QStringLiteral("yukseklikKutu"), 20, 2000);
    kf->addRow(QStringLiteral("Genişlik"), m_genislik);
    kf->addRow(QStringLiteral("Yükseklik"), m_yukseklik);
    auto *yon = new QHBoxLayout;
    m_dikey = new QRadioButton(QStringLiteral("Dikey"), kagitGrubu);
    m_dikey->setObjectName(QStringLiteral("dikeyDugme"));
    m_yatay = new QRadioButton(QStringLiteral("Yatay"), kagitGrubu);
    m_yatay->setObjectName(QStringLiteral("yatayDugme"));
    yon->addWidget(m_dikey);
    yon->addWidget(m_yatay);
    kf->addRow(QStringLiteral("Yön"), yon);
    ana->addWidget(kagitGrubu);

    auto *bosGrubu = new QGroupBox(QStringLiteral("Kenar Boşlukları"), this);
    auto *bf = new QFormLayout(bosGrubu);
    m_sol = mmKutusu(bosGrubu, QStringLiteral("solKutu"), 0, 500);
    m_ust = mmKutusu(bosGrubu, QStringLiteral("ustKutu"), 0, 500);
    m_sag = mmKutusu(bosGrubu, QStringLiteral("sagKutu"), 0, 500);
    m_alt = mmKutusu(bosGrubu, QStringLiteral("altKutu"), 0, 500);
    bf->addRow(QStringLiteral("Sol"), m_sol);
    bf->addRow(QStringLiteral("Üst"), m_ust);
    bf->addRow(QStringLiteral("Sağ"), m_sag);
    bf->addRow(QStringLiteral("Alt"), m_alt);
    ana->addWidget(bosGrubu);

    auto *dugmeler = new QDialogButtonBox(this);
    dugmeler->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    dugmeler->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    connect(dugmeler, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ana->addWidget(dugmeler);

    // The page's values go in under the flag. Then one boyutDegisti() call picks the list entry
    // and orientation for the loaded size.
    m_yukleniyor = true;
    m_genislik->setValue(sayfa.paperWidth);
    m_yukseklik->setValue(sayfa.paperHeight);
    m_sol->setValue(sayfa.leftMargin);
    m_ust->setValue(sayfa.topMargin);
    m_sag->setValue(sayfa.rightMargin);
    m_alt->setValue(sayfa.bottomMargin);
    m_yukleniyor = false;
    boyutDegisti();

    // The handlers are connected only after the values are loaded. activated fires only on a
    // user's choice, not on the setCurrentIndex() made by boyutDegisti().
    connect(m_kagit, &QComboBox::activated, this, &SayfaAyarlariPenceresi::kagitSecildi);
    connect(m_dikey, &QRadioButton::toggled, this, &SayfaAyarlariPenceresi::yonSecildi);
    connect(m_genislik, &QDoubleSpinBox::valueChanged, this, &SayfaAyarlariPenceresi::boyutDegisti);
    connect(m_yukseklik, &QDoubleSpinBox::valueChanged, this,
            &SayfaAyarlariPenceresi::boyutDegisti);
}

// A standard paper's portrait size is written swapped when Yatay is checked, so A5 in landscape
// gives 297... rather 210 × 148. With the flag up, valueChanged doesn't reach boyutDegisti() after
// only the width is set; it runs once, on the final pair. Otherwise a half-set size could flip the
// orientation before the height arrives.
void SayfaAyarlariPenceresi::kagitSecildi(int i)
{
    const QString ad = m_kagit->itemData(i).toString();
    for (const KagitBoyu &k : kagitBoyutlari()) {
        if (k.ad != ad)
            continue;
        m_yukleniyor = true;
        const bool yatay = m_yatay->isChecked();
        m_genislik->setValue(yatay ? k.yukseklik : k.genislik);
        m_yukseklik->setValue(yatay ? k.genislik : k.yukseklik);
        m_yukleniyor = false;
        boyutDegisti();
        return;
    }
    // "Özel": the sizes are typed in.
    m_genislik->setFocus();
}

// This runs on every toggle of the portrait button, checked or not, and reads the landscape button
// for the state. It swaps only when the sizes disagree with the chosen orientation: 210 × 297 with
// Yatay becomes 297 × 210, and a square page never swaps. The list entry stays as it is, since
// kagitAdi() matches either orientation.
void SayfaAyarlariPenceresi::yonSecildi()
{
    if (m_yukleniyor)
        return;
    const double g = m_genislik->value(), y = m_yukseklik->value();
    const bool yatay = m_yatay->isChecked();
    if ((yatay && g < y) || (!yatay && g > y)) {
        m_yukleniyor = true;
        m_genislik->setValue(y);
        m_yukseklik->setValue(g);
        m_yukleniyor = false;
    }
}

// A size with no standard match selects the "Özel" item. Equal width and height count as portrait.
// The flag keeps the setChecked() calls from running yonSecildi().
void SayfaAyarlariPenceresi::boyutDegisti()
{
    if (m_yukleniyor)
        return;
    m_yukleniyor = true;
    const double g = m_genislik->value(), y = m_yukseklik->value();
    m_kagit->setCurrentIndex(m_kagit->findData(kagitAdi(g, y)));
    if (g > y)
        m_yatay->setChecked(true);
    else
        m_dikey->setChecked(true);
    m_yukleniyor = false;
}

// Only the size and the four margins come from the boxes. Everything else is the page as passed to
// the constructor.
ReportPage SayfaAyarlariPenceresi::sayfa() const
{
    ReportPage p = m_sayfa;
    p.paperWidth = m_genislik->value();
    p.paperHeight = m_yukseklik->value();
    p.leftMargin = m_sol->value();
    p.topMargin = m_ust->value();
    p.rightMargin = m_sag->value();
    p.bottomMargin = m_alt->value();
    return p;
}

} // namespace Tasarim
