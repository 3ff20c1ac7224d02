/*
 * Lets the user spread one lump payment over a customer's open notes and save it as one receipt.
 * TopluTahsilatModel only shows the rows of the latest proposal; ticks and typed amounts leave it
 * as signals, and the form keeps them in m_secilmeyenler and m_elle. Every change to the date,
 * amount, penalty box, currency or grid builds a new TopluTahsilatOner proposal from girdi() and
 * resets the model with it. Saving proposes once more, stops on any obstacle, writes through
 * TopluTahsilatiYaz, and then either reloads the notes that changed meanwhile or previews the
 * receipt and closes. m_dolduruluyor holds back proposals while the form fills its own fields.
 */
#include "toplutahsilatpenceresi.h"

#include "datasetkaynagi.h"
#include "dm.h"
#include "editors.h"
#include "kilit.h"
#include "mesaj.h"
#include "musterisenetleri.h"
#include "numaralama.h"
#include "para.h"
#include "planmodel.h"
#include "raporservisi.h"
#include "reportdatasource.h"
#include "reportengine.h"
#include "toplutahsilatyazimi.h"
#include "yazi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Title of the information boxes that report a refused save or a changed receipt number.
const QString kUnlem = QStringLiteral(".:: ! ::.");

// The report sources of the receipt: the company and the customer from the data module.
const QStringList kRaporKaynaklari = {QStringLiteral("CariList"), QStringLiteral("FirmaList")};

// The receipt's rows (each note that received something) and its one heading row.
const QStringList kMakbuzSatirAlanlari = {
    QStringLiteral("FIS_NUM"),     QStringLiteral("TAKSIT"),     QStringLiteral("VADE_TARIHI"),
    QStringLiteral("GECIKME_GUN"), QStringLiteral("KALAN_ONCE"), QStringLiteral("GECIKME"),
    QStringLiteral("ANA_PARA"),    QStringLiteral("TUTAR"),      QStringLiteral("KALAN"),
    QStringLiteral("BIRIM")};
const QStringList kMakbuzBaslikAlanlari = {QStringLiteral("MAKBUZ_NO"), QStringLiteral("TARIH"),
                                           QStringLiteral("TOPLAM"),    QStringLiteral("GECIKME"),
                                           QStringLiteral("YAZI"),      QStringLiteral("BIRIM"),
                                           QStringLiteral("ACIKLAMA")};

// Amount in kuruş to Turkish text with two decimals, for example 123456 becomes "1.234,56".
QString tutarMetni(qint64 kurus)
{
    return QLocale(QLocale::Turkish).toString(double(kurus) / 100.0, 'f', 2);
}

} // namespace

// ---------------------------------------------------------------------------------------------

void TopluTahsilatModel::setSatirlar(const QVector<TopluSatir> &satirlar, const QString &birim)
{
    // The reset drops every index the view holds; yenidenOner puts the cursor cell back once the
    // new rows are in.
    beginResetModel();
    m_satirlar = satirlar;
    m_birim = birim;
    endResetModel();
}

int TopluTahsilatModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int TopluTahsilatModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

QVariant TopluTahsilatModel::data(const QModelIndex &index, int role) const
{
    // A request outside the current rows gets an empty value rather than reading past the vector.
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const TopluSatir &r = m_satirlar.at(index.row());
    // Only the selection column has a check box; its state comes from the row's secili flag.
    if (role == Qt::CheckStateRole && index.column() == Sec)
        return r.secili ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case Kalan:
        case Ceza:
        case Odenen:
        case KalanSonra:
        case GecikmeGun:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignCenter);
        }
    }
    // An amount the user typed is shown in bold, so it stands out from the amounts the split
    // worked out.
    if (role == Qt::FontRole && index.column() == Odenen && r.elle) {
        QFont f;
        f.setBold(true);
        return f;
    }
    // Any other role gets no data, so the view falls back to its defaults.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Sec:
        return {};
    case FisNo:
        return r.senet.fisNum;
    case Taksit:
        return r.senet.taksit;
    case Vade:
        return TarihBicimle(r.senet.vade);
    case Kalan:
        return tutarMetni(r.senet.kalan);
    case GecikmeGun:
        // Zero days late, zero penalty and the amount on an unticked row all show blank instead of
        // 0.
        return r.gecikmeGun > 0 ? QString::number(r.gecikmeGun) : QString();
    case Ceza:
        return r.ceza > 0 ? tutarMetni(r.ceza) : QString();
    case Odenen:
        return r.secili ? tutarMetni(r.odenen) : QString();
    case KalanSonra:
        return tutarMetni(r.kalanSonra);
    }
    return {};
}

bool TopluTahsilatModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return false;
    // The model never changes its own rows here: it emits the change, and the form proposes again
    // and resets the model. The note number is taken first because it is what the signals carry.
    const qint64 senetNo = m_satirlar.at(index.row()).senet.senetNo;
    if (index.column() == Sec && role == Qt::CheckStateRole) {
        emit secimDegisti(senetNo, value.toInt() == Qt::Checked);
        return true;
    }
    if (index.column() == Odenen && role == Qt::EditRole) {
        qint64 kurus = 0;
        // Text that paraMetniCoz cannot read returns false, so the view rejects the edit and
        // nothing is emitted.
        if (!paraMetniCoz(value.toString(), &kurus))
            return false;
        emit odenenDegisti(senetNo, kurus);
        return true;
    }
    return false;
}

QVariant TopluTahsilatModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Sec:
        return QStringLiteral("Seç");
    case FisNo:
        return QStringLiteral("Fiş No");
    case Taksit:
        return QStringLiteral("Taksit");
    case Vade:
        return QStringLiteral("Vade Tarihi");
    case Kalan:
        return QStringLiteral("Kalan");
    case GecikmeGun:
        return QStringLiteral("Gecikme (Gün)");
    case Ceza:
        return QStringLiteral("Gec. Cezası");
    case Odenen:
        return QStringLiteral("Ödenen");
    case KalanSonra:
        return QStringLiteral("Kalan (Sonra)");
    }
    return {};
}

// Every cell can be selected; the paid amount can be edited only on a ticked row that still
// exists.
Qt::ItemFlags TopluTahsilatModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == Sec)
        f |= Qt::ItemIsUserCheckable;
    if (index.column() == Odenen && index.row() < m_satirlar.size() &&
        m_satirlar.at(index.row()).secili)
        f |= Qt::ItemIsEditable;
    return f;
}

// ---------------------------------------------------------------------------------------------

TTopluTahsilForm::TTopluTahsilForm(QWidget *parent)
    : KForm(parent, QStringLiteral("Toplu Tahsilat")),
      m_rapor(std::make_unique<Rapor::ReportEngine>()),
      m_makbuzSatirlari(std::make_unique<Rapor::MemoryDataSource>(QStringLiteral("TopluTahsilList"),
                                                                  kMakbuzSatirAlanlari)),
      m_makbuzBasligi(std::make_unique<Rapor::MemoryDataSource>(QStringLiteral("TopluMakbuzList"),
                                                                kMakbuzBaslikAlanlari))
{
    setWindowTitle(QStringLiteral("Toplu Tahsilat"));
    setBuyukHarf(true);
    setEnterSonrakiAlan(true);

    // A report source is added only when the data module has a data set of that name; a missing
    // one is skipped.
    for (const QString &ad : kRaporKaynaklari) {
        if (const RaporVeriKumesi *r = Dm->raporVeriKumesi(ad)) {
            m_kaynaklar.push_back(
                std::make_unique<DatasetKaynagi>(r->ad, r->kaynak, r->gorunurAlanlar));
            m_rapor->addDataSource(m_kaynaklar.back().get());
        }
    }
    m_makbuzSatirlari->setDescription(QStringLiteral("Toplu tahsilatın senetleri"));
    m_makbuzBasligi->setDescription(QStringLiteral("Toplu tahsilatın makbuzu"));
    // These two in-memory sources stay empty until MakbuzuGoster fills them just before the
    // preview.
    m_rapor->addDataSource(m_makbuzSatirlari.get());
    m_rapor->addDataSource(m_makbuzBasligi.get());

    m_musteri = new QLabel(this);
    QFont kalin = m_musteri->font();
    kalin.setBold(true);
    m_musteri->setFont(kalin);

    m_tarih = new TarihEdit(this);
    m_makbuz = new QLineEdit(this);
    m_makbuz->setMaxLength(20);
    m_birim = new QComboBox(this);
    m_tutar = new ParaEdit(this);
    m_aciklama = new QLineEdit(this);
    m_aciklama->setMaxLength(100);
    m_cezaKutusu = new QCheckBox(QStringLiteral("Gec.Cezası Uygulansın mı?"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{m_tarih, m_makbuz, m_birim, m_tutar})
        w->setMaximumWidth(150);

    auto *sol = new QFormLayout;
    sol->addRow(QStringLiteral("Tahsilat Tarihi :"), m_tarih);
    sol->addRow(QStringLiteral("Makbuz No :"), m_makbuz);
    sol->addRow(QStringLiteral("Para Birimi :"), m_birim);
    auto *sag = new QFormLayout;
    sag->addRow(QStringLiteral("Tahsilat Tutarı :"), m_tutar);
    sag->addRow(QStringLiteral("Açıklama :"), m_aciklama);
    sag->addRow(QString(), m_cezaKutusu);
    auto *alanlar = new QHBoxLayout;
    alanlar->addLayout(sol);
    alanlar->addSpacing(24);
    alanlar->addLayout(sag, 1);

    m_model = new TopluTahsilatModel(this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setObjectName(QStringLiteral("TopluGrid"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setItemDelegate(new PlanDelegate(m_grid));
    // One width per column, in the model's column order; the array has exactly KolonSayisi
    // entries.
    const int genislik[TopluTahsilatModel::KolonSayisi] = {40, 80, 60, 90, 100, 95, 90, 100, 100};
    for (int i = 0; i < TopluTahsilatModel::KolonSayisi; ++i)
        m_grid->setColumnWidth(i, genislik[i]);

    m_acikLbl = new QLabel(this);
    m_dagitilanLbl = new QLabel(this);
    m_farkLbl = new QLabel(this);
    m_farkLbl->setObjectName(QStringLiteral("FarkLbl"));
    auto *alt = new QHBoxLayout;
    alt->addWidget(m_acikLbl);
    alt->addStretch();
    alt->addWidget(m_dagitilanLbl);
    alt->addSpacing(16);
    alt->addWidget(m_farkLbl);

    m_kaydetBtn = new QPushButton(QStringLiteral("Kaydet : F2"), this);
    m_vazgecBtn = new QPushButton(QStringLiteral("Vazgeç : ESC"), this);
    // Neither button takes focus or acts as the default button, so Enter keeps moving between
    // fields.
    for (QPushButton *b : {m_kaydetBtn, m_vazgecBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *butonlar = new QHBoxLayout;
    butonlar->addWidget(new QLabel(
        QStringLiteral("Senedin seçimini kaldırmak ya da tutarını değiştirmek için satırda "
                       "düzenleyiniz; kalan tutar diğer senetlere dağıtılır."),
        this));
    butonlar->addStretch();
    butonlar->addWidget(m_kaydetBtn);
    butonlar->addWidget(m_vazgecBtn);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(12, 8, 12, 8);
    govde->addWidget(m_musteri);
    govde->addLayout(alanlar);
    govde->addWidget(m_grid, 1);
    govde->addLayout(alt);
    govde->addLayout(butonlar);
    BaslikliCerceveKur(this, BaslikPaneli(QStringLiteral("Toplu Tahsilat"), this), govde);

    setTabOrder(m_tarih, m_makbuz);
    setTabOrder(m_makbuz, m_birim);
    setTabOrder(m_birim, m_tutar);
    setTabOrder(m_tutar, m_aciklama);
    setTabOrder(m_aciklama, m_cezaKutusu);
    setTabOrder(m_cezaKutusu, m_grid);

    komut(m_kaydetBtn, [this] { KaydetBtnClick(); });
    connect(m_vazgecBtn, &QPushButton::clicked, this, [this] { kapat(); });
    fonksiyonTusu(Qt::Key_F2, m_kaydetBtn, true);

    // Ignored while the form fills its own fields, so FormShow and the reload after a failed save
    // do not propose again at each setter.
    const auto oner = [this] {
        if (!m_dolduruluyor)
            KomutCalistir(this, [this] { yenidenOner(); });
    };
    connect(m_tarih, &TarihEdit::textChanged, this, oner);
    connect(m_tutar, &ParaEdit::degerDegisti, this, oner);
    connect(m_tutar, &QLineEdit::textEdited, this, oner);
    connect(m_cezaKutusu, &QCheckBox::toggled, this, oner);
    connect(m_birim, &QComboBox::currentTextChanged, this, [this] {
        if (!m_dolduruluyor)
            KomutCalistir(this, [this] { birimDegisti(); });
    });
    // Ticking removes the note from the unticked set and unticking adds it; either way any amount
    // typed for that note is dropped, so the split decides it again.
    connect(m_model, &TopluTahsilatModel::secimDegisti, this, [this](qint64 no, bool secili) {
        if (secili)
            m_secilmeyenler.remove(no);
        else
            m_secilmeyenler.insert(no);
        m_elle.remove(no);
        // Called from the view's own setData: the model is reset once that returns.
        QMetaObject::invokeMethod(
            this, [this] { yenidenOner(); }, Qt::QueuedConnection);
    });
    connect(m_model, &TopluTahsilatModel::odenenDegisti, this, [this](qint64 no, qint64 kurus) {
        // A typed amount replaces any earlier one for the same note.
        m_elle.insert(no, kurus);
        QMetaObject::invokeMethod(
            this, [this] { yenidenOner(); }, Qt::QueuedConnection);
    });
    EtiketleriSigdir(this);
    resize(900, 560);
}

TTopluTahsilForm::~TTopluTahsilForm() = default;

void TTopluTahsilForm::FormShow()
{
    // Set while the fields are filled so that setDate, setText and the currency list trigger no
    // proposals; one proposal follows once all fields hold their values.
    m_dolduruluyor = true;
    const Dataset *c = Dm->CariTB;
    // The customer is the current record of CariTB; with the data set closed or no record the
    // number stays null and no notes are read.
    m_cariNo = c->isOpen() && c->recNo() >= 0 ? c->value(QStringLiteral("CARI_NO")) : QVariant();
    m_musteri->setText(c->isOpen() && c->recNo() >= 0 ? c->asString(QStringLiteral("CARI_ADI"))
                                                      : QString());
    m_senetler = m_cariNo.isNull() ? QVector<AcikSenet>() : AcikSenetleriOku(*Dm, m_cariNo);
    m_tarih->setDate(QDate::currentDate());
    // Kept to compare with the typed number later, and passed to the writer with it.
    m_onerilenMakbuz = CurrentReceiptNumber(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo);
    m_makbuz->setText(m_onerilenMakbuz);
    birimleriDoldur();
    m_dolduruluyor = false;
    yenidenOner();
    m_tutar->setFocus();
}

void TTopluTahsilForm::birimleriDoldur()
{
    // The currencies the customer owes in, the local one first when he owes in it.
    QStringList birimler;
    // Currencies in the order they first appear among the open notes.
    for (const AcikSenet &s : m_senetler)
        if (!birimler.contains(s.birim))
            birimler << s.birim;
    // The previous selection survives the refill when the customer still owes in it; otherwise TL
    // is chosen if present, else whichever item the combo box selects after addItems.
    const QString onceki = m_birim->currentText();
    m_birim->clear();
    m_birim->addItems(birimler);
    if (birimler.contains(onceki))
        m_birim->setCurrentText(onceki);
    else if (birimler.contains(QStringLiteral("TL")))
        m_birim->setCurrentText(QStringLiteral("TL"));
}

void TTopluTahsilForm::birimDegisti()
{
    // Unticks and typed amounts are cleared, so the split in the new currency starts from the
    // defaults.
    m_secilmeyenler.clear();
    m_elle.clear();
    yenidenOner();
}

TopluTahsilatGirdisi TTopluTahsilForm::girdi() const
{
    TopluTahsilatGirdisi g;
    g.senetler = m_senetler;
    g.birim = m_birim->currentText();
    // Text that is not a date gives a null QDate instead of a guessed one.
    g.tarih = TarihMi(m_tarih->text()) ? TarihCevir(m_tarih->text()) : QDate();
    g.tutar = m_tutar->kurus();
    g.cezaUygulansin = m_cezaKutusu->isChecked();
    g.secilmeyenler = m_secilmeyenler;
    g.elleOdenen = m_elle;
    return g;
}

void TTopluTahsilForm::yenidenOner()
{
    const TopluTahsilatGirdisi g = girdi();
    // The lock check is handed to the proposal so it can report a locked date before anything is
    // written.
    m_oneri = TopluTahsilatOner(g, [](const QDate &d) { return Dm->Oturum.IsDateLocked(d); });
    // The current cell is saved before the reset and restored only if that row still exists
    // afterwards.
    const QModelIndex odak = m_grid->currentIndex();
    m_model->setSatirlar(m_oneri.satirlar, g.birim);
    if (odak.isValid() && odak.row() < m_model->rowCount())
        m_grid->setCurrentIndex(m_model->index(odak.row(), odak.column()));
    m_acikLbl->setText(
        m_oneri.acikCeza > 0
            ? QStringLiteral("Açık Toplam : %1  (Kalan %2 + Gec. Cezası %3)")
                  .arg(BirimliTutar(m_oneri.acikToplam, g.birim),
                       BirimliTutar(m_oneri.acikAnaPara, g.birim),
                       BirimliTutar(m_oneri.acikCeza, g.birim))
            : QStringLiteral("Açık Toplam : %1").arg(BirimliTutar(m_oneri.acikToplam, g.birim)));
    m_dagitilanLbl->setText(
        QStringLiteral("Dağıtılan : %1").arg(BirimliTutar(m_oneri.dagitilan, g.birim)));
    // Entered amount minus what the split placed: 2.500,00 entered with 2.400,00 placed gives a
    // red difference of 100,00; only zero clears the colour.
    const qint64 fark = g.tutar - m_oneri.dagitilan;
    m_farkLbl->setText(QStringLiteral("Fark : %1").arg(BirimliTutar(fark, g.birim)));
    m_farkLbl->setStyleSheet(fark != 0 ? QStringLiteral("color: #b00020; font-weight: bold;")
                                       : QString());
}

void TTopluTahsilForm::KaydetBtnClick()
{
    m_aciklama->setFocus();
    if (Dm->Oturum.paraKaydiKapali()) {
        Mesaj::bilgi(this, ParaKaydiKapaliMetni());
        return;
    }
    // Proposing again right before saving makes the rows written match the fields as they are now,
    // not an older proposal.
    yenidenOner();
    const TopluTahsilatGirdisi g = girdi();
    // Each obstacle returns before anything is written, with focus moved to the field to correct
    // where there is one.
    switch (m_oneri.engel) {
    case TopluTahsilatEngeli::Yok:
        break;
    case TopluTahsilatEngeli::TarihGecersiz:
        Mesaj::bilgi(this, TopluTahsilatEngelMetni(m_oneri, g), kUnlem);
        m_tarih->setFocus();
        return;
    case TopluTahsilatEngeli::TarihKilitli:
        Mesaj::bilgi(this, KilitliTarihMesaji, KilitliMesajBasligi);
        return;
    case TopluTahsilatEngeli::TutarGirilmemis:
    case TopluTahsilatEngeli::AcikTutardanFazla:
        Mesaj::bilgi(this, TopluTahsilatEngelMetni(m_oneri, g), kUnlem);
        m_tutar->setFocus();
        return;
    case TopluTahsilatEngeli::AcikSenetYok:
    case TopluTahsilatEngeli::ToplamTutmuyor:
        Mesaj::bilgi(this, TopluTahsilatEngelMetni(m_oneri, g), kUnlem);
        return;
    case TopluTahsilatEngeli::SatirFazla:
        Mesaj::bilgi(this, TopluTahsilatEngelMetni(m_oneri, g), kUnlem);
        // hataliSatir is the grid row of the refused amount; the cursor goes to its paid-amount
        // cell.
        m_grid->setCurrentIndex(m_model->index(m_oneri.hataliSatir, TopluTahsilatModel::Odenen));
        m_grid->setFocus();
        return;
    }

    TopluTahsilatKaydi k;
    k.cariNo = m_cariNo;
    k.tarih = g.tarih;
    k.aciklama = m_aciklama->text();
    k.cezaUygulansin = g.cezaUygulansin;
    k.onerilenMakbuz = m_onerilenMakbuz;
    k.girilenMakbuz = m_makbuz->text();
    k.satirlar = m_oneri.satirlar;
    // Written under the logged-in user's number, which also selects that user's receipt counter.
    const TopluTahsilatYazimi y = TopluTahsilatiYaz(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo, k);
    switch (y.sonuc) {
    case TopluTahsilatSonucu::Yazildi:
        break;
    case TopluTahsilatSonucu::TarihKilitli:
        Mesaj::bilgi(this, KilitliTarihMesaji, KilitliMesajBasligi);
        return;
    case TopluTahsilatSonucu::SenetlerDegisti:
        // The notes as they stand now, and a new split of the same amount over them.
        m_senetler = y.simdiki;
        m_secilmeyenler.clear();
        m_elle.clear();
        m_dolduruluyor = true;
        birimleriDoldur();
        // The suggested receipt number is fetched again only if the user kept the old one, since
        // another seat may have taken it meanwhile; a number the user typed is left alone.
        if (m_makbuz->text() == m_onerilenMakbuz) {
            m_onerilenMakbuz = CurrentReceiptNumber(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo);
            m_makbuz->setText(m_onerilenMakbuz);
        }
        m_dolduruluyor = false;
        yenidenOner();
        Mesaj::bilgi(this,
                     QStringLiteral("Bu müşterinin senetlerinden %1 tanesi siz tahsilatı girerken "
                                    "başka bir yerden değiştirildi; tahsilat kaydedilmedi. "
                                    "Senetlerin güncel tutarlarıyla yeni dağıtım gösteriliyor, "
                                    "lütfen kontrol edip yeniden kaydediniz..")
                         .arg(y.degisenler.size()),
                     kUnlem);
        return;
    }
    // From here the payment is in the database, whatever happens with the receipt preview.
    m_kaydedildi = true;
    // When the writer used a different receipt number from the one entered, the field and a
    // message show the number actually used.
    if (y.makbuzNo != k.girilenMakbuz) {
        m_makbuz->setText(y.makbuzNo);
        Mesaj::bilgi(this,
                     QStringLiteral("%1 numaralı makbuz bu arada başka bir tahsilata verildi; bu "
                                    "tahsilat %2 numaralı makbuzla kaydedildi..")
                         .arg(k.girilenMakbuz, y.makbuzNo),
                     kUnlem);
    }
    {
        // The company row for the receipt, closed again unless someone else had it open.
        AcikTut firma(Dm->FirmaTB);
        // The receipt lists only the rows that received money, from the proposal that was written.
        MakbuzuGoster(*m_rapor, *m_makbuzSatirlari, *m_makbuzBasligi, m_oneri.odenenler(),
                      y.makbuzNo, k.tarih, g.birim, k.aciklama, this);
    }
    kapat();
}

void TTopluTahsilForm::MakbuzuGoster(Rapor::ReportEngine &rapor, Rapor::MemoryDataSource &satirlar,
                                     Rapor::MemoryDataSource &baslik,
                                     const QVector<TopluSatir> &yazilan, const QString &makbuzNo,
                                     const QDate &tarih, const QString &birim,
                                     const QString &aciklama, QWidget *parent)
{
    // Both sources are emptied first so rows from an earlier receipt do not remain; with no rows
    // the cursor is -1.
    satirlar.clear();
    qint64 toplam = 0, ceza = 0;
    for (const TopluSatir &r : yazilan) {
        // Values follow kMakbuzSatirAlanlari order; kuruş amounts become doubles for the report.
        satirlar.appendRow({r.senet.fisNum, r.senet.taksit, r.senet.vade, r.gecikmeGun,
                            kurusToDouble(r.senet.kalan), kurusToDouble(r.cezaPayi),
                            kurusToDouble(r.anaPara), kurusToDouble(r.odenen),
                            kurusToDouble(r.kalanSonra), birim});
        toplam += r.odenen;
        ceza += r.cezaPayi;
    }
    satirlar.setCurrentRow(satirlar.rowCount() > 0 ? 0 : -1);
    baslik.clear();
    // One heading row in kMakbuzBaslikAlanlari order: totals of the paid and penalty parts, and
    // the total written out in words for the currency.
    baslik.appendRow({makbuzNo, tarih, kurusToDouble(toplam), kurusToDouble(ceza),
                      SenetYazisi(toplam, Dm->birimSozcukleri(birim)), birim, aciklama});
    // Trimming removes the leading space when the receipt number is empty.
    rapor.setDocumentName((makbuzNo + QStringLiteral(" Toplu Tahsilat Makbuzu")).trimmed());
    RaporOnizle(rapor, QStringLiteral("TopluMakbuz"), parent);
}

void TopluTahsilatAc(QWidget *parent)
{
    const Dataset *c = Dm->CariTB;
    // Without a current customer with a number, nothing opens and no message is shown.
    if (!c->isOpen() || c->recNo() < 0 || c->value(QStringLiteral("CARI_NO")).isNull())
        return;
    // A customer with no open note gets a message instead of an empty window; FormShow reads the
    // notes again when the window opens.
    if (AcikSenetleriOku(*Dm, c->value(QStringLiteral("CARI_NO"))).isEmpty()) {
        Mesaj::bilgi(parent, QStringLiteral("Bu müşterinin açık senedi bulunmuyor.."));
        return;
    }
    // Shown modally and destroyed when exec returns.
    TTopluTahsilForm f(parent);
    f.exec();
}
