/*
 * Shows and edits the designer's current selection through a stacked widget of three pages: page
 * facts when nothing is selected, an object's properties, or a band's properties, chosen by
 * yenile() from the Belge's selection. Every editor hands its change to nesnelere, bande or
 * kagittaKonum, which apply it through Belge::degistir to every selected object or to the selected
 * band. Each property name keeps one key from anahtar() until the selection changes or the
 * definition changes from outside the panel. m_yukleniyor stops the signals raised by yenile()'s
 * own setters from writing back. m_uyguluyor marks the panel's own changes, so the tanimDegisti
 * handler keeps the keys.
 */
#include "ozellikpaneli.h"

#include "diyalog.h"
#include "mesaj.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace Rapor;

namespace Tasarim {

namespace {

// Band-relative millimetres from enAz up to 2000 in half-millimetre steps. With keyboard tracking
// off, valueChanged fires when an entry is finished or stepped, not on each keystroke, so a
// half-typed number is never applied.
QDoubleSpinBox *mmKutusu(QWidget *parent, const QString &ad, double enAz = -1000)
{
    auto *k = new QDoubleSpinBox(parent);
    k->setObjectName(ad);
    k->setLocale(QLocale(QLocale::Turkish));
    k->setDecimals(2);
    k->setRange(enAz, 2000);
    k->setSingleStep(0.5);
    k->setSuffix(QStringLiteral(" mm"));
    k->setKeyboardTracking(false);
    return k;
}

QCheckBox *kutu(QWidget *parent, const QString &metin, const QString &ad)
{
    auto *k = new QCheckBox(metin, parent);
    k->setObjectName(ad);
    return k;
}

// Shows the colour as a 14×14 swatch on the button; an invalid colour, meaning no colour set, is
// shown as a transparent swatch.
void renkGoster(QPushButton *d, const QColor &renk)
{
    QPixmap pm(14, 14);
    if (renk.isValid())
        pm.fill(renk);
    else
        pm.fill(Qt::transparent);
    d->setIcon(QIcon(pm));
}

// The order of the band-type combo. Each item carries its enum value as data, so the combo index
// need not equal the enum value.
constexpr BandType bantTurleri[] = {
    BandType::ReportTitle,   BandType::PageHeader, BandType::ColumnHeader, BandType::DataHeader,
    BandType::GroupHeader,   BandType::MasterData, BandType::GroupFooter,  BandType::DataFooter,
    BandType::ReportSummary, BandType::PageFooter,
};

} // namespace

OzellikPaneli::OzellikPaneli(Belge *belge, const QMap<QString, QStringList> &veriAlanlari,
                             QWidget *parent)
    : QWidget(parent), m_belge(belge), m_veriAlanlari(veriAlanlari)
{
    kur();
    // A new selection starts new keys, so an edit after selecting another object is never joined
    // to the previous object's step.
    connect(m_belge, &Belge::secimDegisti, this, [this] {
        m_anahtarlar.clear();
        yenile();
    });
    connect(m_belge, &Belge::tanimDegisti, this, [this] {
        // Undo and redo end the step being typed.
        if (!m_uyguluyor)
            m_anahtarlar.clear();
        yenile();
    });
    // Fills the editors once for the selection the document already holds.
    yenile();
}

void OzellikPaneli::kur()
{
    auto *ana = new QVBoxLayout(this);
    ana->setContentsMargins(4, 4, 4, 4);
    m_baslik = new QLabel(this);
    m_baslik->setObjectName(QStringLiteral("ozellikBasligi"));
    QFont kalin = m_baslik->font();
    kalin.setBold(true);
    m_baslik->setFont(kalin);
    ana->addWidget(m_baslik);
    m_yigin = new QStackedWidget(this);
    ana->addWidget(m_yigin);
    ana->addStretch(1);

    // ---- nothing selected: the page ----
    auto *sayfaSayfasi = new QWidget(m_yigin);
    auto *sl = new QVBoxLayout(sayfaSayfasi);
    sl->setContentsMargins(0, 0, 0, 0);
    m_sayfaBilgisi = new QLabel(sayfaSayfasi);
    m_sayfaBilgisi->setWordWrap(true);
    sl->addWidget(m_sayfaBilgisi);
    auto *ayarDugmesi = new QPushButton(QStringLiteral("Sayfa Ayarları..."), sayfaSayfasi);
    connect(ayarDugmesi, &QPushButton::clicked, this, &OzellikPaneli::sayfaAyarlariIstendi);
    sl->addWidget(ayarDugmesi);
    auto *ipucu = new QLabel(
        QStringLiteral("Bir nesneyi seçmek için üzerine tıklayın; birkaç nesne için Shift ya "
                       "da Ctrl ile tıklayın veya boş yerden sürükleyin. Ok tuşları seçili "
                       "nesneleri ızgara adımı kadar, Ctrl ile 0,1 mm kaydırır; Shift ile "
                       "boyutlandırır. Alanları soldaki listeden bir bandın üzerine "
                       "sürükleyin."),
        sayfaSayfasi);
    ipucu->setWordWrap(true);
    ipucu->setStyleSheet(QStringLiteral("color: #555;"));
    sl->addWidget(ipucu);
    m_yigin->addWidget(sayfaSayfasi);

    // ---- an object ----
    auto *nesneSayfasi = new QWidget(m_yigin);
    auto *nl = new QVBoxLayout(nesneSayfasi);
    nl->setContentsMargins(0, 0, 0, 0);

    auto *adSatiri = new QFormLayout;
    m_ad = new QLineEdit(nesneSayfasi);
    m_ad->setObjectName(QStringLiteral("adEdit"));
    adSatiri->addRow(QStringLiteral("Ad"), m_ad);
    nl->addLayout(adSatiri);
    connect(m_ad, &QLineEdit::editingFinished, this, &OzellikPaneli::adiDegistir);

    m_metinGrubu = new QGroupBox(QStringLiteral("Metin / İfade"), nesneSayfasi);
    auto *ml = new QFormLayout(m_metinGrubu);
    m_metin = new QPlainTextEdit(m_metinGrubu);
    m_metin->setObjectName(QStringLiteral("metinEdit"));
    m_metin->setTabChangesFocus(true);
    m_metin->setFixedHeight(64);
    ml->addRow(m_metin);
    // Applies on every keystroke, always under the same "metin" key, so one run of typing shares
    // one key. With several objects selected the editor is disabled and the guard also refuses.
    connect(m_metin, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_metin->toPlainText();
        if (m_belge->secim().nesneler.size() != 1)
            return;
        nesnelere(QStringLiteral("metin"), QStringLiteral("Metin"),
                  [t](ReportObject &o) { o.text = t; });
    });
    m_bicim = new QComboBox(m_metinGrubu);
    m_bicim->setObjectName(QStringLiteral("bicimKutu"));
    m_bicim->setEditable(true);
    // The empty first item lets the user clear the format; the field stays editable for any other
    // pattern.
    m_bicim->addItems({QString(), QStringLiteral("%2.2n"), QStringLiteral("%2.2m"),
                       QStringLiteral("%2.2f"), QStringLiteral("dd.mm.yyyy"),
                       QStringLiteral("dd mmmm yyyy"), QStringLiteral("dd mmmm yyyy dddd")});
    m_bicim->setToolTip(QStringLiteral("%2.2n: 1.234,50   %2.2m: 1.234,50 TL   "
                                       "dd mmmm yyyy: 05 Mart 2024"));
    ml->addRow(QStringLiteral("Biçim"), m_bicim);
    connect(m_bicim, &QComboBox::currentTextChanged, this, [this](const QString &b) {
        nesnelere(QStringLiteral("bicim"), QStringLiteral("Biçim"),
                  [b](ReportObject &o) { o.displayFormat = b; });
    });
    nl->addWidget(m_metinGrubu);

    m_yaziGrubu = new QGroupBox(QStringLiteral("Yazı Tipi ve Hizalama"), nesneSayfasi);
    auto *yl = new QFormLayout(m_yaziGrubu);
    m_yaziTipi = new QComboBox(m_yaziGrubu);
    m_yaziTipi->setObjectName(QStringLiteral("yaziTipiKutu"));
    m_yaziTipi->setEditable(true);
    // Editable, so a family missing from this machine can still be typed or kept as the template
    // holds it.
    m_yaziTipi->addItems(QFontDatabase::families());
    // As wide as a family name commonly is, whatever fonts the machine holds:
    // the longest installed name would otherwise set the width of the panel.
    m_yaziTipi->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_yaziTipi->setMinimumContentsLength(10);
    yl->addRow(QStringLiteral("Yazı Tipi"), m_yaziTipi);
    connect(m_yaziTipi, &QComboBox::currentTextChanged, this, [this](const QString &f) {
        // A blank or whitespace-only family is ignored rather than stored.
        if (f.trimmed().isEmpty())
            return;
        nesnelere(QStringLiteral("yaziTipi"), QStringLiteral("Yazı Tipi"),
                  [f](ReportObject &o) { o.font.family = f.trimmed(); });
    });
    m_punto = new QDoubleSpinBox(m_yaziGrubu);
    m_punto->setObjectName(QStringLiteral("puntoKutu"));
    m_punto->setLocale(QLocale(QLocale::Turkish));
    m_punto->setRange(4, 96);
    m_punto->setDecimals(1);
    m_punto->setSingleStep(1);
    m_punto->setKeyboardTracking(false);
    yl->addRow(QStringLiteral("Punto"), m_punto);
    // Each new value applies to every selected object, so several texts can be set to one size
    // together.
    connect(m_punto, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        nesnelere(QStringLiteral("punto"), QStringLiteral("Punto"),
                  [v](ReportObject &o) { o.font.size = v; });
    });
    auto *stiller = new QHBoxLayout;
    m_kalin = kutu(m_yaziGrubu, QStringLiteral("Kalın"), QStringLiteral("kalinKutu"));
    m_italik = kutu(m_yaziGrubu, QStringLiteral("İtalik"), QStringLiteral("italikKutu"));
    m_altiCizili =
        kutu(m_yaziGrubu, QStringLiteral("Altı Çizili"), QStringLiteral("altiCiziliKutu"));
    stiller->addWidget(m_kalin);
    stiller->addWidget(m_italik);
    stiller->addWidget(m_altiCizili);
    yl->addRow(stiller);
    connect(m_kalin, &QCheckBox::toggled, this, [this](bool on) {
        nesnelere(QStringLiteral("kalin"), QStringLiteral("Kalın"),
                  [on](ReportObject &o) { o.font.bold = on; });
    });
    connect(m_italik, &QCheckBox::toggled, this, [this](bool on) {
        nesnelere(QStringLiteral("italik"), QStringLiteral("İtalik"),
                  [on](ReportObject &o) { o.font.italic = on; });
    });
    connect(m_altiCizili, &QCheckBox::toggled, this, [this](bool on) {
        nesnelere(QStringLiteral("altiCizili"), QStringLiteral("Altı Çizili"),
                  [on](ReportObject &o) { o.font.underline = on; });
    });
    m_yatay = new QComboBox(m_yaziGrubu);
    m_yatay->setObjectName(QStringLiteral("yatayKutu"));
    m_yatay->addItems({QStringLiteral("Sola"), QStringLiteral("Ortaya"), QStringLiteral("Sağa"),
                       QStringLiteral("İki Yana")});
    yl->addRow(QStringLiteral("Yatay Hizalama"), m_yatay);
    // The index is cast straight to HAlign, so the items must stay in the order of the enum's
    // values; the same holds for VAlign below.
    connect(m_yatay, &QComboBox::currentIndexChanged, this, [this](int i) {
        nesnelere(QStringLiteral("yatay"), QStringLiteral("Yatay Hizalama"),
                  [i](ReportObject &o) { o.hAlign = HAlign(i); });
    });
    m_dikey = new QComboBox(m_yaziGrubu);
    m_dikey->setObjectName(QStringLiteral("dikeyKutu"));
    m_dikey->addItems({QStringLiteral("Üste"), QStringLiteral("Ortaya"), QStringLiteral("Alta")});
    yl->addRow(QStringLiteral("Dikey Hizalama"), m_dikey);
    connect(m_dikey, &QComboBox::currentIndexChanged, this, [this](int i) {
        nesnelere(QStringLiteral("dikey"), QStringLiteral("Dikey Hizalama"),
                  [i](ReportObject &o) { o.vAlign = VAlign(i); });
    });
    m_kaydir = kutu(m_yaziGrubu, QStringLiteral("Sözcük Kaydır"), QStringLiteral("kaydirKutu"));
    yl->addRow(m_kaydir);
    connect(m_kaydir, &QCheckBox::toggled, this, [this](bool on) {
        nesnelere(QStringLiteral("kaydir"), QStringLiteral("Sözcük Kaydır"),
                  [on](ReportObject &o) { o.wordWrap = on; });
    });
    m_yaziRengi = new QPushButton(QStringLiteral("Yazı Rengi..."), m_yaziGrubu);
    m_yaziRengi->setObjectName(QStringLiteral("yaziRengiDugme"));
    yl->addRow(m_yaziRengi);
    connect(m_yaziRengi, &QPushButton::clicked, this, [this] { renkSec(false); });
    nl->addWidget(m_yaziGrubu);

    m_cerceveGrubu = new QGroupBox(QStringLiteral("Çerçeve"), nesneSayfasi);
    auto *cl = new QFormLayout(m_cerceveGrubu);
    auto *kenarlar = new QHBoxLayout;
    const QString kenarAdlari[4] = {QStringLiteral("Sol"), QStringLiteral("Üst"),
                                    QStringLiteral("Sağ"), QStringLiteral("Alt")};
    // Each edge checkbox has its own key, "cerceve" followed by its bit, so edges are kept apart
    // from one another.
    const int kenarBitleri[4] = {FrameLeft, FrameTop, FrameRight, FrameBottom};
    for (int i = 0; i < 4; ++i) {
        m_cerceve[i] =
            kutu(m_cerceveGrubu, kenarAdlari[i], QStringLiteral("cerceve%1").arg(kenarAdlari[i]));
        kenarlar->addWidget(m_cerceve[i]);
        const int bit = kenarBitleri[i];
        connect(m_cerceve[i], &QCheckBox::toggled, this, [this, bit](bool on) {
            nesnelere(
                QStringLiteral("cerceve%1").arg(bit), QStringLiteral("Çerçeve"),
                [bit, on](ReportObject &o) { o.frame = on ? (o.frame | bit) : (o.frame & ~bit); });
        });
    }
    cl->addRow(kenarlar);
    m_cizgiKalinligi = new QDoubleSpinBox(m_cerceveGrubu);
    m_cizgiKalinligi->setObjectName(QStringLiteral("cizgiKalinligiKutu"));
    m_cizgiKalinligi->setLocale(QLocale(QLocale::Turkish));
    m_cizgiKalinligi->setRange(0.1, 20);
    m_cizgiKalinligi->setDecimals(2);
    m_cizgiKalinligi->setSingleStep(0.25);
    m_cizgiKalinligi->setSuffix(QStringLiteral(" pt"));
    m_cizgiKalinligi->setKeyboardTracking(false);
    cl->addRow(QStringLiteral("Çizgi Kalınlığı"), m_cizgiKalinligi);
    connect(m_cizgiKalinligi, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        nesnelere(QStringLiteral("cizgi"), QStringLiteral("Çizgi Kalınlığı"),
                  [v](ReportObject &o) { o.frameWidth = v; });
    });
    auto *zemin = new QHBoxLayout;
    m_zeminRengi = new QPushButton(QStringLiteral("Zemin Rengi..."), m_cerceveGrubu);
    m_zeminRengi->setObjectName(QStringLiteral("zeminRengiDugme"));
    m_seffaf = new QPushButton(QStringLiteral("Şeffaf"), m_cerceveGrubu);
    zemin->addWidget(m_zeminRengi);
    zemin->addWidget(m_seffaf);
    cl->addRow(zemin);
    connect(m_zeminRengi, &QPushButton::clicked, this, [this] { renkSec(true); });
    // Shares the "zemin" key with the background colour picker and stores an invalid QColor, which
    // the swatch then shows as transparent.
    connect(m_seffaf, &QPushButton::clicked, this, [this] {
        nesnelere(QStringLiteral("zemin"), QStringLiteral("Zemin Rengi"),
                  [](ReportObject &o) { o.fillColor = QColor(); });
    });
    nl->addWidget(m_cerceveGrubu);

    m_resimGrubu = new QGroupBox(QStringLiteral("Resim"), nesneSayfasi);
    auto *rl = new QFormLayout(m_resimGrubu);
    m_resimAlani = new QComboBox(m_resimGrubu);
    m_resimAlani->setObjectName(QStringLiteral("resimAlaniKutu"));
    m_resimAlani->setEditable(true);
    m_resimAlani->addItem(QString());
    // Offers every field of every source as Source."Field", for example K."F" for field F of
    // source K, after an empty first item that clears the field.
    for (auto it = m_veriAlanlari.cbegin(); it != m_veriAlanlari.cend(); ++it)
        for (const QString &alan : it.value())
            m_resimAlani->addItem(QStringLiteral("%1.\"%2\"").arg(it.key(), alan));
    rl->addRow(QStringLiteral("Resim Alanı"), m_resimAlani);
    connect(m_resimAlani, &QComboBox::currentTextChanged, this, [this](const QString &a) {
        nesnelere(QStringLiteral("resimAlani"), QStringLiteral("Resim Alanı"),
                  [a](ReportObject &o) { o.pictureField = a.trimmed(); });
    });
    m_resimBilgisi = new QLabel(m_resimGrubu);
    rl->addRow(m_resimBilgisi);
    auto *resimDugmeleri = new QHBoxLayout;
    auto *yukle = new QPushButton(QStringLiteral("Yükle..."), m_resimGrubu);
    yukle->setToolTip(QStringLiteral("Resim Yükle"));
    yukle->setObjectName(QStringLiteral("resimYukleDugme"));
    auto *kaldir = new QPushButton(QStringLiteral("Kaldır"), m_resimGrubu);
    kaldir->setToolTip(QStringLiteral("Resmi Kaldır"));
    resimDugmeleri->addWidget(yukle);
    resimDugmeleri->addWidget(kaldir);
    rl->addRow(resimDugmeleri);
    connect(yukle, &QPushButton::clicked, this, &OzellikPaneli::resimYukle);
    connect(kaldir, &QPushButton::clicked, this, [this] {
        // Clears only the embedded picture; the picture field named in the combo is left as it is.
        nesnelere(QStringLiteral("resim"), QStringLiteral("Resmi Kaldır"),
                  [](ReportObject &o) { o.pictureData.clear(); });
    });
    m_oran = kutu(m_resimGrubu, QStringLiteral("En-Boy Oranını Koru"), QStringLiteral("oranKutu"));
    rl->addRow(m_oran);
    connect(m_oran, &QCheckBox::toggled, this, [this](bool on) {
        nesnelere(QStringLiteral("oran"), QStringLiteral("En-Boy Oranı"),
                  [on](ReportObject &o) { o.keepAspect = on; });
    });
    nl->addWidget(m_resimGrubu);

    auto *konumGrubu = new QGroupBox(QStringLiteral("Konum ve Boyut (banda göre)"), nesneSayfasi);
    auto *kl = new QFormLayout(konumGrubu);
    m_x = mmKutusu(konumGrubu, QStringLiteral("xKutu"));
    m_y = mmKutusu(konumGrubu, QStringLiteral("yKutu"));
    m_genislik = mmKutusu(konumGrubu, QStringLiteral("genislikKutu"));
    m_yukseklik = mmKutusu(konumGrubu, QStringLiteral("yukseklikKutu"));
    kl->addRow(QStringLiteral("Sol"), m_x);
    kl->addRow(QStringLiteral("Üst"), m_y);
    kl->addRow(QStringLiteral("Genişlik"), m_genislik);
    kl->addRow(QStringLiteral("Yükseklik"), m_yukseklik);
    connect(m_x, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // X and Y share the description "Konum" but keep separate keys.
        nesnelere(QStringLiteral("x"), QStringLiteral("Konum"), [v](ReportObject &o) { o.x = v; });
    });
    connect(m_y, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        nesnelere(QStringLiteral("y"), QStringLiteral("Konum"), [v](ReportObject &o) { o.y = v; });
    });
    connect(m_genislik, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        nesnelere(QStringLiteral("genislik"), QStringLiteral("Boyut"),
                  [v](ReportObject &o) { o.width = v; });
    });
    connect(m_yukseklik, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        nesnelere(QStringLiteral("yukseklik"), QStringLiteral("Boyut"),
                  [v](ReportObject &o) { o.height = v; });
    });
    // A pre-printed form is measured from the paper's edge, as the rulers are.
    m_kagitX = mmKutusu(konumGrubu, QStringLiteral("kagitXKutu"));
    m_kagitY = mmKutusu(konumGrubu, QStringLiteral("kagitYKutu"));
    m_kagitX->setToolTip(QStringLiteral("Kağıdın sol kenarından uzaklık"));
    m_kagitY->setToolTip(QStringLiteral("Kağıdın üst kenarından uzaklık"));
    kl->addRow(QStringLiteral("Kağıtta Sol"), m_kagitX);
    kl->addRow(QStringLiteral("Kağıtta Üst"), m_kagitY);
    // These boxes take positions measured from the paper's edge; kagittaKonum turns them into
    // band-relative values before storing.
    connect(m_kagitX, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { kagittaKonum(true, v); });
    connect(m_kagitY, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { kagittaKonum(false, v); });
    nl->addWidget(konumGrubu);
    nl->addStretch(1);
    m_yigin->addWidget(nesneSayfasi);

    // ---- a band ----
    auto *bantSayfasi = new QWidget(m_yigin);
    auto *bl = new QFormLayout(bantSayfasi);
    bl->setContentsMargins(0, 0, 0, 0);
    m_bantAdi = new QLineEdit(bantSayfasi);
    m_bantAdi->setObjectName(QStringLiteral("bantAdiEdit"));
    bl->addRow(QStringLiteral("Ad"), m_bantAdi);
    connect(m_bantAdi, &QLineEdit::editingFinished, this, &OzellikPaneli::bantAdiniDegistir);
    m_bantTuru = new QComboBox(bantSayfasi);
    m_bantTuru->setObjectName(QStringLiteral("bantTuruKutu"));
    // The visible text comes from bantTuruMetni; the enum value rides along as item data.
    for (BandType t : bantTurleri)
        m_bantTuru->addItem(bantTuruMetni(t), int(t));
    bl->addRow(QStringLiteral("Tür"), m_bantTuru);
    connect(m_bantTuru, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The type is read from the item data and not from the index, so the order of bantTurleri
        // can change freely.
        const BandType t = BandType(m_bantTuru->itemData(i).toInt());
        bande(QStringLiteral("tur"), QStringLiteral("Bant Türü"),
              [t](ReportBand &b) { b.type = t; });
    });
    // A band is at least 1 mm high, while object boxes go down to -1000.
    m_bantYuksekligi = mmKutusu(bantSayfasi, QStringLiteral("bantYuksekligiKutu"), 1);
    bl->addRow(QStringLiteral("Yükseklik"), m_bantYuksekligi);
    connect(m_bantYuksekligi, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        bande(QStringLiteral("yukseklik"), QStringLiteral("Bant Yüksekliği"),
              [v](ReportBand &b) { b.height = v; });
    });
    m_veriKaynagi = new QComboBox(bantSayfasi);
    m_veriKaynagi->setObjectName(QStringLiteral("veriKaynagiKutu"));
    m_veriKaynagi->setEditable(true);
    m_veriKaynagi->addItem(QString());
    // The data sources are the keys of m_veriAlanlari after an empty entry; any other name may be
    // typed.
    m_veriKaynagi->addItems(m_veriAlanlari.keys());
    bl->addRow(QStringLiteral("Veri Kaynağı"), m_veriKaynagi);
    connect(m_veriKaynagi, &QComboBox::currentTextChanged, this, [this](const QString &k) {
        bande(QStringLiteral("kaynak"), QStringLiteral("Veri Kaynağı"),
              [k](ReportBand &b) { b.dataSource = k.trimmed(); });
    });
    m_kosul = new QLineEdit(bantSayfasi);
    m_kosul->setObjectName(QStringLiteral("kosulEdit"));
    m_kosul->setToolTip(QStringLiteral("Grup başlığında: değeri değişince yeni grup başlar"));
    bl->addRow(QStringLiteral("Grup Koşulu"), m_kosul);
    // textEdited ignores programmatic setText, so only the user's typing reaches the band.
    connect(m_kosul, &QLineEdit::textEdited, this, [this](const QString &k) {
        bande(QStringLiteral("kosul"), QStringLiteral("Grup Koşulu"),
              [k](ReportBand &b) { b.condition = k; });
    });
    m_tumSayfa = kutu(bantSayfasi, QStringLiteral("Sayfanın kalanını kaplar"),
                      QStringLiteral("tumSayfaKutu"));
    m_tumSayfa->setToolTip(
        QStringLiteral("Her kayıt bir sayfanın tamamında basılır, bir senet formu gibi"));
    bl->addRow(m_tumSayfa);
    connect(m_tumSayfa, &QCheckBox::toggled, this, [this](bool on) {
        bande(QStringLiteral("tumSayfa"), QStringLiteral("Tüm Sayfa"),
              [on](ReportBand &b) { b.fullHeight = on; });
    });
    m_yeniSayfa = kutu(bantSayfasi, QStringLiteral("Her basılışta yeni sayfada başlar"),
                       QStringLiteral("yeniSayfaKutu"));
    bl->addRow(m_yeniSayfa);
    connect(m_yeniSayfa, &QCheckBox::toggled, this, [this](bool on) {
        bande(QStringLiteral("yeniSayfa"), QStringLiteral("Yeni Sayfa"),
              [on](ReportBand &b) { b.startNewPage = on; });
    });
    m_uzar = kutu(bantSayfasi, QStringLiteral("Uzun yazılar sığsın diye uzar"),
                  QStringLiteral("uzarKutu"));
    m_uzar->setToolTip(QStringLiteral("Satır kaydırılan bir yazı bandın yüksekliğine sığmazsa "
                                      "bant o kayıt için uzar; bandın altına değen nesneler de "
                                      "onunla uzar"));
    bl->addRow(m_uzar);
    connect(m_uzar, &QCheckBox::toggled, this, [this](bool on) {
        bande(QStringLiteral("uzar"), QStringLiteral("Uzar"),
              [on](ReportBand &b) { b.stretch = on; });
    });
    m_yigin->addWidget(bantSayfasi);
}

void OzellikPaneli::yenile()
{
    // While this flag is set, every handler below returns at once, so setting the editors from the
    // model writes nothing back.
    m_yukleniyor = true;
    const Secim &s = m_belge->secim();
    const ReportPage &sayfa = m_belge->sayfa();
    const QLocale tr(QLocale::Turkish);
    if (!s.nesneler.isEmpty()) {
        // The first selected object fills the editors; with several selected, a change still
        // applies to all of them, because nesnelere walks the whole selection.
        const ReportObject &o = *m_belge->nesne(s.nesneler.first());
        const bool tek = s.nesneler.size() == 1;
        const bool metin = o.kind == ReportObject::Kind::Text;
        const bool cizgi = o.kind == ReportObject::Kind::Line;
        const bool resim = o.kind == ReportObject::Kind::Picture;
        const QString tur = metin   ? QStringLiteral("Metin")
                            : cizgi ? QStringLiteral("Çizgi")
                                    : QStringLiteral("Resim");
        m_baslik->setText(
            tek ? QStringLiteral("%1 (%2)").arg(o.name, tur)
                : QStringLiteral("%1 nesne seçili; önde: %2").arg(s.nesneler.size()).arg(o.name));
        // Stack pages are 0 for the page, 1 for an object and 2 for a band, in the order kur()
        // added them.
        m_yigin->setCurrentIndex(1);
        // Text is replaced only when it differs, so a field the user is typing in keeps its cursor
        // instead of being reset on every refresh.
        if (m_ad->text() != o.name)
            m_ad->setText(o.name);
        m_ad->setEnabled(tek);
        m_metinGrubu->setVisible(metin);
        m_yaziGrubu->setVisible(metin);
        m_resimGrubu->setVisible(resim);
        m_metin->setEnabled(tek);
        if (m_metin->toPlainText() != o.text)
            m_metin->setPlainText(o.text);
        if (m_bicim->currentText() != o.displayFormat)
            m_bicim->setCurrentText(o.displayFormat);
        if (m_yaziTipi->currentText() != o.font.family)
            m_yaziTipi->setCurrentText(o.font.family);
        m_punto->setValue(o.font.size);
        m_kalin->setChecked(o.font.bold);
        m_italik->setChecked(o.font.italic);
        m_altiCizili->setChecked(o.font.underline);
        // The stored enum value is used as the combo index, relying on the same order as the
        // HAlign and VAlign casts.
        m_yatay->setCurrentIndex(int(o.hAlign));
        m_dikey->setCurrentIndex(int(o.vAlign));
        m_kaydir->setChecked(o.wordWrap);
        renkGoster(m_yaziRengi, o.textColor);
        // A line shows no edge checkboxes and no fill, only its width, under the title "Çizgi".
        m_cerceveGrubu->setTitle(cizgi ? QStringLiteral("Çizgi") : QStringLiteral("Çerçeve"));
        const int bitler[4] = {FrameLeft, FrameTop, FrameRight, FrameBottom};
        for (int i = 0; i < 4; ++i) {
            m_cerceve[i]->setChecked(o.frame & bitler[i]);
            m_cerceve[i]->setVisible(!cizgi);
        }
        m_cizgiKalinligi->setValue(o.frameWidth);
        m_zeminRengi->setVisible(metin);
        m_seffaf->setVisible(metin);
        renkGoster(m_zeminRengi, o.fillColor);
        if (m_resimAlani->currentText() != o.pictureField)
            m_resimAlani->setCurrentText(o.pictureField);
        m_oran->setChecked(o.keepAspect);
        m_resimBilgisi->setText(
            o.pictureData.isEmpty()
                ? QStringLiteral("Şablonda resim yok.")
                : QStringLiteral("Şablonda %1 baytlık resim var.").arg(o.pictureData.size()));
        m_x->setValue(o.x);
        m_y->setValue(o.y);
        // A line's size is its run, which may go left or up.
        m_genislik->setMinimum(cizgi ? -1000 : 0);
        m_yukseklik->setMinimum(cizgi ? -1000 : 0);
        m_genislik->setValue(o.width);
        m_yukseklik->setValue(o.height);
        // Derived from the band's position on the page, so the paper boxes move whenever the band
        // or the margins change.
        const QRectF kagitta = nesneKagitta(sayfa, s.nesneler.first().bant, o);
        m_kagitX->setValue(kagitta.x());
        m_kagitY->setValue(kagitta.y());
    } else if (s.bant >= 0 && s.bant < sayfa.bands.size()) {
        const ReportBand &b = sayfa.bands.at(s.bant);
        m_baslik->setText(QStringLiteral("Bant: %1").arg(b.name));
        m_yigin->setCurrentIndex(2);
        if (m_bantAdi->text() != b.name)
            m_bantAdi->setText(b.name);
        // Finds the item whose data holds the band's type; an unknown type gives -1 and leaves the
        // combo empty.
        m_bantTuru->setCurrentIndex(m_bantTuru->findData(int(b.type)));
        m_bantYuksekligi->setValue(b.height);
        if (m_veriKaynagi->currentText() != b.dataSource)
            m_veriKaynagi->setCurrentText(b.dataSource);
        if (m_kosul->text() != b.condition)
            m_kosul->setText(b.condition);
        // The group condition is editable only on a group header.
        m_kosul->setEnabled(b.type == BandType::GroupHeader);
        m_tumSayfa->setChecked(b.fullHeight);
        m_yeniSayfa->setChecked(b.startNewPage);
        m_uzar->setChecked(b.stretch);
    } else {
        m_baslik->setText(QStringLiteral("Sayfa: %1").arg(sayfa.name));
        m_yigin->setCurrentIndex(0);
        // Numbers use the Turkish locale with one decimal: a width of 210 shows as "210,0".
        m_sayfaBilgisi->setText(
            QStringLiteral("Kağıt %1 × %2 mm (%3)\nKenar boşlukları: sol %4, üst %5, sağ %6, alt "
                           "%7 mm\n%8 bant")
                .arg(tr.toString(sayfa.paperWidth, 'f', 1), tr.toString(sayfa.paperHeight, 'f', 1),
                     sayfa.landscape() ? QStringLiteral("yatay") : QStringLiteral("dikey"),
                     tr.toString(sayfa.leftMargin, 'f', 1), tr.toString(sayfa.topMargin, 'f', 1),
                     tr.toString(sayfa.rightMargin, 'f', 1),
                     tr.toString(sayfa.bottomMargin, 'f', 1))
                .arg(sayfa.bands.size()));
    }
    m_yukleniyor = false;
}

// Hands out one key per property name, created from the Belge's yeniBirlesim() on first use and
// reused until m_anahtarlar is cleared.
int OzellikPaneli::anahtar(const QString &ozellik)
{
    auto it = m_anahtarlar.find(ozellik);
    if (it == m_anahtarlar.end())
        it = m_anahtarlar.insert(ozellik, m_belge->yeniBirlesim());
    return *it;
}

void OzellikPaneli::nesnelere(const QString &ozellik, const QString &aciklama,
                              const std::function<void(ReportObject &)> &islem)
{
    // Returns while the panel is filling the editors or when nothing is selected.
    if (m_yukleniyor || m_belge->secim().nesneler.isEmpty())
        return;
    // The flag stays set through degistir, so the tanimDegisti signal it raises keeps the running
    // keys instead of clearing them.
    m_uyguluyor = true;
    m_belge->degistir(
        aciklama,
        [&](ReportDefinition &t, Secim &sec) {
            // islem is applied to every selected object, each located by its band and object index
            // on the selection's page.
            ReportPage &p = t.pages[sec.sayfa];
            for (const NesneYeri &y : sec.nesneler)
                islem(p.bands[y.bant].objects[y.nesne]);
        },
        anahtar(ozellik));
    m_uyguluyor = false;
}

void OzellikPaneli::kagittaKonum(bool yatay, double mm)
{
    if (m_yukleniyor || m_belge->secim().nesneler.isEmpty())
        return;
    m_uyguluyor = true;
    m_belge->degistir(
        QStringLiteral("Konum"),
        [yatay, mm](ReportDefinition &t, Secim &sec) {
            ReportPage &p = t.pages[sec.sayfa];
            for (const NesneYeri &y : sec.nesneler) {
                ReportObject &o = p.bands[y.bant].objects[y.nesne];
                if (yatay)
                    o.x = std::round((mm - p.leftMargin) * 1000.0) / 1000.0;
                else
                    o.y = std::round((mm - bantUstu(p, y.bant)) * 1000.0) / 1000.0;
            }
        },
        anahtar(yatay ? QStringLiteral("kagitX") : QStringLiteral("kagitY")));
    m_uyguluyor = false;
}

void OzellikPaneli::bande(const QString &ozellik, const QString &aciklama,
                          const std::function<void(ReportBand &)> &islem)
{
    // Needs a selected band, whose index the change lambda uses on the selection's page.
    if (m_yukleniyor || m_belge->secim().bant < 0)
        return;
    m_uyguluyor = true;
    m_belge->degistir(
        aciklama,
        [&](ReportDefinition &t, Secim &sec) { islem(t.pages[sec.sayfa].bands[sec.bant]); },
        anahtar(ozellik));
    m_uyguluyor = false;
}

void OzellikPaneli::adiDegistir()
{
    // Renaming runs only on editingFinished and only for a single object; an unchanged name does
    // nothing.
    const Secim &s = m_belge->secim();
    if (m_yukleniyor || s.nesneler.size() != 1)
        return;
    const QString ad = m_ad->text().trimmed();
    const ReportObject *o = m_belge->nesne(s.nesneler.first());
    if (!o || ad == o->name)
        return;
    // The name is looked up across the whole definition; another object already holding it refuses
    // the change.
    const ReportObject *baska = m_belge->tanim().findObject(ad);
    QString sorun;
    if (!gecerliAd(ad))
        sorun = QStringLiteral("Ad bir harfle başlamalı; içinde yalnız harf, rakam ve _ "
                               "bulunabilir..");
    else if (baska && baska != o)
        sorun = QStringLiteral("Bu ad başka bir nesnede kullanılıyor..");
    if (!sorun.isEmpty()) {
        // The old name is put back in the field before the warning, so the editor never shows a
        // name that was refused.
        m_ad->setText(o->name);
        Mesaj::uyari(this, sorun);
        return;
    }
    // The old name is copied out first, so the change lambda uses its own copy and does not read
    // through o.
    const QString eski = o->name;
    m_uyguluyor = true;
    m_belge->degistir(QStringLiteral("Ad"), [eski, ad](ReportDefinition &t, Secim &) {
        nesneAdiniDegistir(t, eski, ad);
    });
    m_uyguluyor = false;
}

void OzellikPaneli::bantAdiniDegistir()
{
    const ReportPage &p = m_belge->sayfa();
    const int b = m_belge->secim().bant;
    if (m_yukleniyor || b < 0 || b >= p.bands.size())
        return;
    const QString ad = m_bantAdi->text().trimmed();
    if (ad == p.bands.at(b).name)
        return;
    // An empty name counts as in use. The check spans every page, ignores case and skips this band
    // by its address, so "DETAY" is refused when another band is named "Detay".
    bool kullanimda = ad.isEmpty();
    for (const ReportPage &sayfa : m_belge->tanim().pages)
        for (const ReportBand &bant : sayfa.bands)
            if (&bant != &p.bands.at(b) && bant.name.compare(ad, Qt::CaseInsensitive) == 0)
                kullanimda = true;
    if (kullanimda) {
        m_bantAdi->setText(p.bands.at(b).name);
        Mesaj::uyari(this, ad.isEmpty() ? QStringLiteral("Bandın bir adı olmalı..")
                                        : QStringLiteral("Bu ad başka bir bantta kullanılıyor.."));
        return;
    }
    bande(QStringLiteral("ad"), QStringLiteral("Bant Adı"),
          [ad](ReportBand &bant) { bant.name = ad; });
}

void OzellikPaneli::renkSec(bool zemin)
{
    const Secim &s = m_belge->secim();
    if (s.nesneler.isEmpty())
        return;
    const ReportObject *o = m_belge->nesne(s.nesneler.first());
    // The picker opens on the current colour; a background with no colour set starts from white.
    const QColor renk = Diyalog::renk(
        this, zemin ? QStringLiteral("Zemin Rengi") : QStringLiteral("Yazı Rengi"),
        zemin ? (o->fillColor.isValid() ? o->fillColor : QColor(Qt::white)) : o->textColor);
    // A colour that is not valid coming back from the picker leaves the objects unchanged.
    if (!renk.isValid())
        return;
    if (zemin)
        nesnelere(QStringLiteral("zemin"), QStringLiteral("Zemin Rengi"),
                  [renk](ReportObject &n) { n.fillColor = renk; });
    else
        nesnelere(QStringLiteral("yaziRengi"), QStringLiteral("Yazı Rengi"),
                  [renk](ReportObject &n) { n.textColor = renk; });
}

void OzellikPaneli::resimYukle()
{
    const QString dosya =
        Diyalog::dosyaAc(this, QStringLiteral("Resim Yükle"), QString(),
                         QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (dosya.isEmpty())
        return;
    // The file is read in whatever format the image reader knows; an unreadable file is reported
    // with the reader's own error text.
    QImageReader okuyucu(dosya);
    const QImage resim = okuyucu.read();
    if (resim.isNull()) {
        Mesaj::uyari(this, QStringLiteral("Resim okunamadı: %1..").arg(okuyucu.errorString()));
        return;
    }
    // Stored as PNG whatever it was, so that every printer of the template reads it.
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    resim.save(&buf, "PNG");
    // Every selected object receives the same PNG bytes under the "resim" key.
    nesnelere(QStringLiteral("resim"), QStringLiteral("Resim Yükle"),
              [png](ReportObject &o) { o.pictureData = png; });
}

// Inserts at the text editor's cursor only when a single text object is selected, and returns
// false otherwise. The insertion fires textChanged, which then stores the text through nesnelere.
bool OzellikPaneli::ifadeEkle(const QString &ifade)
{
    const Secim &s = m_belge->secim();
    if (s.nesneler.size() != 1)
        return false;
    const ReportObject *o = m_belge->nesne(s.nesneler.first());
    if (!o || o->kind != ReportObject::Kind::Text)
        return false;
    m_metin->insertPlainText(ifade);
    m_metin->setFocus(Qt::OtherFocusReason);
    return true;
}

void OzellikPaneli::metniDuzenle()
{
    // Acts only when the text editor is on show and enabled, that is when a single text object is
    // selected; focus comes first, then the whole text is selected.
    if (m_metin->isVisible() && m_metin->isEnabled()) {
        m_metin->setFocus(Qt::OtherFocusReason);
        m_metin->selectAll();
    }
}

} // namespace Tasarim
