/*
 * The instalment analysis window over the data module's SorQR. listeyiOku rebuilds the select from
 * the filter and the window kind, then binds customer, currency and today. The filter buttons and
 * the currency box call it on change; FormShow calls it after loading the grid layout, taking the
 * customer from Dm->CariTB. Printing fills the ToplamList totals from the whole list, then
 * previews the kind's template. FormClose saves the layout and closes SorQR and ParaTB.
 */
#include "taksitanalizipenceresi.h"

#include "datasetkaynagi.h"
#include "dm.h"
#include "editors.h"
#include "grid.h"
#include "listeform.h"
#include "listetoplamlari.h"
#include "raporservisi.h"
#include "reportdatasource.h"
#include "reportengine.h"
#include "taksitanalizi.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSekil = QStringLiteral("SEKIL");
const QString kParaBirimi = QStringLiteral("PARA_BIRIMI");

} // namespace

TTaksitAnalizForm::TTaksitAnalizForm(Tur tur, QWidget *parent)
    : KForm(parent, tur == Tur::MusteriyeOzel ? QStringLiteral("Müşteri Özel Analiz")
                                              : QStringLiteral("Taksit Analiz")),
      m_tur(tur), m_kaynaklar(std::make_unique<DmRaporKaynaklari>(*Dm)),
      m_toplamlar(ToplamListesi(false)), m_rapor(std::make_unique<Rapor::ReportEngine>())
{
    // FirmaList and SorList come from the data module through m_kaynaklar; the totals source and
    // the two variables belong to this window.
    m_kaynaklar->ekle(*m_rapor, {QStringLiteral("FirmaList"), QStringLiteral("SorList")});
    // The designer lists the note's fields before anything was listed.
    m_kaynaklar->kaynak(QStringLiteral("SorList"))->setBeklenenAlanlar(SenetAlanlari());
    m_rapor->addDataSource(m_toplamlar.get());
    // SEKIL follows m_filtre, and PARA_BIRIMI the box's current text, at the moment the report
    // asks.
    m_rapor->setVariableHandler([this](const QString &ad, QVariant &deger) {
        if (ad.compare(kSekil, Qt::CaseInsensitive) == 0)
            deger = Sekil();
        else if (ad.compare(kParaBirimi, Qt::CaseInsensitive) == 0)
            deger = m_paraBirimi->currentText();
    });
    setWindowTitle(QStringLiteral("Taksit Analizi"));

    m_baslik =
        BaslikPaneli(tur == Tur::MusteriyeOzel ? QStringLiteral("Müşteriye Özel Taksit Analizi")
                                               : QStringLiteral("Taksit Analizi"),
                     this);

    // The filters: four buttons, exactly one down; pressing the one that is
    // down reads the list again.
    m_filtreler = new QButtonGroup(this);
    m_filtreler->setExclusive(true);
    auto *filtreSatiri = new QHBoxLayout;
    const QList<QPair<TaksitFiltresi, QString>> filtreler = {
        {TaksitFiltresi::Tum, QStringLiteral("&Tüm Taksitleri")},
        {TaksitFiltresi::Odenmis, QStringLiteral("Ö&denmişler")},
        {TaksitFiltresi::Odenmemis, QStringLiteral("Öden&memişler")},
        {TaksitFiltresi::VadesiGecmis, QStringLiteral("&Vadesi Geçenler")},
    };
    for (const auto &[f, baslik] : filtreler) {
        auto *b = new QPushButton(baslik, this);
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumWidth(120);
        // The button that is down reads bold, so the filter in force shows at a glance.
        connect(b, &QPushButton::toggled, b, [b](bool asagida) {
            QFont yazi = b->font();
            yazi.setBold(asagida);
            b->setFont(yazi);
        });
        // The button's id is the filter's enum value, so button(int(f)) and idClicked map back to
        // a TaksitFiltresi.
        m_filtreler->addButton(b, int(f));
        filtreSatiri->addWidget(b);
    }
    // Tum starts down; setChecked emits toggled, so the button turns bold, but not idClicked, so
    // no list is read here.
    m_filtreler->button(int(TaksitFiltresi::Tum))->setChecked(true);
    filtreSatiri->addSpacing(16);

    m_paraBirimi = ParaBirimiSecici(this);
    m_paraBirimi->setObjectName(QStringLiteral("ParaBirimi"));
    m_paraBirimi->setMinimumWidth(80);
    filtreSatiri->addWidget(new QLabel(QStringLiteral("Para Birimi :"), this));
    filtreSatiri->addWidget(m_paraBirimi);
    filtreSatiri->addStretch();

    // The grid shows SorQR with the kind's columns, sums the columns flagged Toplam in its footer,
    // and starts sorted by due date.
    m_grid = new DataGrid(Dm->SorQR,
                          GridKolonlari(TaksitAnaliziKolonlari(tur == Tur::MusteriyeOzel)), this);
    m_grid->setObjectName(QStringLiteral("TaksitGrid"));
    m_grid->setAltToplamGoster(true);
    m_grid->setBaslangicSiralamasi(QStringLiteral("VADE_TARIHI"), Qt::AscendingOrder);

    m_yazdirBtn = new QPushButton(QStringLiteral("&Yazdır"), this);
    m_tasarimBtn = TasarimDugmesi(QStringLiteral("Taksit Analizi Düzenle"), this);
    m_kapatBtn = new QPushButton(QStringLiteral("Kapat : ESC"), this);
    // Not focusable and not auto-default, so Enter and the keyboard stay with the grid.
    for (QPushButton *b : {m_yazdirBtn, m_kapatBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *altCubuk = new QHBoxLayout;
    altCubuk->addWidget(m_yazdirBtn);
    altCubuk->addWidget(m_tasarimBtn);
    altCubuk->addStretch();
    altCubuk->addWidget(m_kapatBtn);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(8, 6, 8, 8);
    if (tur == Tur::MusteriyeOzel) {
        // Only the customer kind has this label; in the other kind m_musteri stays null, which
        // FormShow checks.
        m_musteri = new QLabel(this);
        m_musteri->setObjectName(QStringLiteral("MusteriAdi"));
        QFont kalin = m_musteri->font();
        kalin.setBold(true);
        kalin.setPointSize(kalin.pointSize() + 1);
        m_musteri->setFont(kalin);
        govde->addWidget(m_musteri);
    }
    govde->addLayout(filtreSatiri);
    govde->addWidget(m_grid, 1);
    govde->addLayout(altCubuk);

    BaslikliCerceveKur(this, m_baslik, govde);

    connect(m_filtreler, &QButtonGroup::idClicked, this, [this](int id) {
        KomutCalistir(this, [this, id] { FiltreClick(TaksitFiltresi(id)); });
    });
    // Skipped while FormShow refills the box; FormShow reads the list itself once the customer and
    // filter are set.
    connect(m_paraBirimi, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_dolduruluyor)
            KomutCalistir(this, [this] { ParaBirimiChange(); });
    });
    komut(m_yazdirBtn, [this] { YazdirBtnClick(); });
    komut(m_tasarimBtn, [this] { TasarimBtnClick(); });
    connect(m_kapatBtn, &QPushButton::clicked, this, [this] { kapat(); });

    resize(tur == Tur::Tum ? 1000 : 820, 520);
}

TTaksitAnalizForm::~TTaksitAnalizForm() = default;

QPushButton *TTaksitAnalizForm::FiltreBtn(TaksitFiltresi f) const
{
    // Every button added to the group is a QPushButton, so the cast holds.
    return static_cast<QPushButton *>(m_filtreler->button(int(f)));
}

QString TTaksitAnalizForm::sablon() const
{
    return m_tur == Tur::MusteriyeOzel ? QStringLiteral("MusAnaliz") : QStringLiteral("TakAnaliz");
}

QString TTaksitAnalizForm::grdYerlesimi() const
{
    // The grid layout is saved under the template's name, MusAnaliz or TakAnaliz.
    return sablon();
}

void TTaksitAnalizForm::FormShow()
{
    GYukle(m_grid, grdYerlesimi());

    const Dataset *c = Dm->CariTB;
    // With no open customer table or no current record, CARI_NO becomes a null QVariant and the
    // name label is blank.
    const bool cariVar = c->isOpen() && c->recNo() >= 0;
    m_cariNo = cariVar ? c->value(QStringLiteral("CARI_NO")) : QVariant();
    if (m_musteri)
        m_musteri->setText(cariVar ? c->asString(QStringLiteral("CARI_ADI")) : QString());

    // The currencies in table order; the first one is chosen.
    {
        const QStringList simgeler = Dm->paraBirimiSimgeleri();
        m_dolduruluyor = true;
        // With no currencies nothing is chosen (-1), and BIRIM is then bound as the box's empty
        // text.
        ParaBirimleriniKoy(m_paraBirimi, simgeler, simgeler.isEmpty() ? -1 : 0);
        m_dolduruluyor = false;
    }

    // Each showing starts from the Tum filter, whatever was down before.
    m_filtre = TaksitFiltresi::Tum;
    m_filtreler->button(int(m_filtre))->setChecked(true);
    listeyiOku();
    m_grid->view()->setFocus();
}

void TTaksitAnalizForm::FormClose()
{
    GKaydet(m_grid, grdYerlesimi());
    Dm->SorQR->close();
    Dm->ParaTB->close();
}

void TTaksitAnalizForm::listeyiOku()
{
    Dataset *q = Dm->SorQR;
    // Closed first so that the new select and parameters take effect on open. All three parameters
    // are set whatever the filter, even where the select uses neither CARI_NO nor BUGUN.
    q->close();
    q->setSelectSql(TaksitAnaliziSorgusu(m_filtre, m_tur == Tur::MusteriyeOzel));
    // Customer, currency and today go to the database as parameters.
    q->setParam(QStringLiteral("CARI_NO"), m_cariNo);
    q->setParam(QStringLiteral("BIRIM"), m_paraBirimi->currentText());
    q->setParam(QStringLiteral("BUGUN"), QDate::currentDate());
    q->open();
}

void TTaksitAnalizForm::FiltreClick(TaksitFiltresi f)
{
    m_filtre = f;
    // When called directly rather than by a click, the matching button is pressed too, keeping the
    // group, the bold text and SEKIL in step.
    if (QAbstractButton *b = m_filtreler->button(int(f)); b && !b->isChecked())
        b->setChecked(true);
    listeyiOku();
}

void TTaksitAnalizForm::ParaBirimiChange()
{
    listeyiOku();
}

void TTaksitAnalizForm::YazdirBtnClick()
{
    // A long list comes in the order of the header the clerk sorted by, from
    // the database. The print takes the query's order: the list is read again
    // without that sort, the screen keeps its order by sorting here, and the
    // next reading sorts in the database again.
    Dataset *q = Dm->SorQR;
    if (q->veritabanindaSiralandi() && !q->sorguSirasinda()) {
        const Dataset::Siralama istek = q->siralama();
        q->siralamayiBirak(m_grid);
        q->close();
        q->open();
        // Every row is fetched so that the totals below and the print cover the whole list, not
        // only the rows the grid has loaded.
        q->fetchAll();
        // The sort saved in istek is put back for the grid after the unsorted read.
        q->setSiralama(m_grid, istek);
    }
    // Every row matches BIRIM=:BIRIM, so a non-empty list gives one ToplamList row. For example,
    // all USD notes give TUTAR 2.033,50, TAHSIL 1.033,00 and KALAN 1.000,50.
    ToplamListesiDoldur(*m_toplamlar,
                        NotToplamlari(*q, {QStringLiteral("TUTAR"), QStringLiteral("TAHSIL"),
                                           QStringLiteral("KALAN")}));
    // Nothing is tested first.
    KapaliKalsin kapali(*m_rapor);
    RaporOnizle(*m_rapor, sablon(), this);
}

void TTaksitAnalizForm::TasarimBtnClick()
{
    // The same guard as for printing wraps the designer, which opens on the kind's template.
    KapaliKalsin kapali(*m_rapor);
    RaporTasarla(*m_rapor, sablon(), this);
}
