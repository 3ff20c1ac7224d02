/*
 * Lets the user restructure a customer's open notes in one dialog: choose a currency, tick notes,
 * compute a new instalment plan, then write it as a new voucher. FormShow takes a snapshot of the
 * customer's open notes into m_acik, and senetleriDoldur lists those of the chosen currency.
 * ozetiYaz then fills in each note's days late, its penalty and the summary line. HesaplaBtnClick
 * turns girdi() into a proposal in m_oneri and shows its plan, and any later change to an input
 * discards that plan through PlanIptal. OnaylaBtnClick checks the possibly edited plan again, has
 * YapilandirmayiYaz write it, and closes the dialog only when the write succeeded. m_dolduruluyor
 * is raised whenever the code itself changes the widgets, so the change handlers skip those
 * changes.
 */
#include "yapilandirmapenceresi.h"

#include "dm.h"
#include "editors.h"
#include "fispenceresi.h"
#include "kilit.h"
#include "mesaj.h"
#include "musterisenetleri.h"
#include "numaralama.h"
#include "para.h"
#include "planmodel.h"
#include "yapilandirmayazimi.h"
#include "yazi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Used as the title of the dialog's warning messages.
const QString kUnlem = QStringLiteral(".:: ! ::.");
// The note number is stored on each row's check item, so a row can be matched back to its entry in
// m_acik without relying on row positions.
constexpr int kSenetNoRolu = Qt::UserRole + 1;

QLabel *etiket(const QString &metin, QWidget *parent)
{
    auto *l = new QLabel(metin, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Amounts are held in kuruş and shown in Turkish format with two decimals, e.g. 178860 becomes
// "1.788,60".
QString tutarMetni(qint64 kurus)
{
    return QLocale(QLocale::Turkish).toString(double(kurus) / 100.0, 'f', 2);
}

} // namespace

TYapilandirForm::TYapilandirForm(QWidget *parent)
    : KForm(parent, QStringLiteral("Senet Yapılandırma"))
{
    setWindowTitle(QStringLiteral("Senet Yapılandırma"));
    setBuyukHarf(true);

    m_musteri = BaslikPaneli(QString(), this);

    m_birim = new QComboBox(this);
    m_tumu = new QCheckBox(QStringLiteral("Tümü"), this);
    // Starts checked, so every listed note begins selected.
    m_tumu->setChecked(true);
    m_ceza = new QCheckBox(QStringLiteral("Bugüne kadarki gecikme cezası eklensin"), this);
    m_senetModel = new QStandardItemModel(0, SenetKolonSayisi, this);
    m_senetModel->setHorizontalHeaderLabels(
        {QStringLiteral("Seç"), QStringLiteral("Fiş No"), QStringLiteral("Taksit"),
         QStringLiteral("Vade Tarihi"), QStringLiteral("Kalan"), QStringLiteral("Gecikme (Gün)"),
         QStringLiteral("Gec. Cezası")});
    m_senetGrid = new QTableView(this);
    m_senetGrid->setObjectName(QStringLiteral("SenetGrid"));
    m_senetGrid->setModel(m_senetModel);
    m_senetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_senetGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_senetGrid->verticalHeader()->hide();
    m_senetGrid->horizontalHeader()->setStretchLastSection(true);
    // One width per column, in the same order as the header labels above; the array must keep
    // SenetKolonSayisi entries.
    const int genislik[SenetKolonSayisi] = {40, 80, 60, 90, 100, 95, 90};
    for (int i = 0; i < SenetKolonSayisi; ++i)
        m_senetGrid->setColumnWidth(i, genislik[i]);

    m_fisTarihi = new TarihEdit(this);
    m_fisNumarasi = new QLineEdit(this);
    m_fisNumarasi->setReadOnly(true);
    m_pesinat = new ParaEdit(this);
    m_pesinatTarihi = new TarihEdit(this);
    m_baslamaTarihi = new TarihEdit(this);
    // The instalment count is limited to between 1 and kEnFazlaTaksitSayisi.
    m_taksitSayisi = new SayiEdit(this, 1, kEnFazlaTaksitSayisi);
    m_taksitSayisi->setMaxLength(5);
    m_gecCez = new SayiEdit(this, 0, 9999);
    m_gecCez->setMaxLength(4);
    m_aralikAy = new SayiEdit(this, 0, 9999);
    m_aralikAy->setMaxLength(4);
    // The day part of the instalment interval stays below a month (0 to 29).
    m_aralikGun = new SayiEdit(this, 0, 29);
    m_aralikGun->setMaxLength(2);
    m_yuvarlama = new ParaEdit(this, 0);
    m_yuvarlama->setMaxLength(12);
    m_kusurat = new QComboBox(this);
    KusuratSeciciKur(m_kusurat);
    m_kefil = new QLineEdit(this);
    m_kefil->setMaxLength(50);
    m_aciklama = new QLineEdit(this);
    m_aciklama->setMaxLength(250);
    m_toplamLbl = new QLabel(this);
    m_toplamLbl->setObjectName(QStringLiteral("ToplamLbl"));
    QFont kalin = m_toplamLbl->font();
    kalin.setBold(true);
    m_toplamLbl->setFont(kalin);

    m_plan = new PlanModel(this);
    m_grid = new PlanGrid(m_plan, this);

    m_hesaplaBtn = new QPushButton(QStringLiteral("HESAPLA : F2"), this);
    m_onaylaBtn = new QPushButton(QStringLiteral("Onayla : F3"), this);
    m_iptalBtn = new QPushButton(QStringLiteral("İptal : ESC"), this);
    // The buttons never take focus and never act as the default, so Enter moves between fields
    // (see FormKeyPress) and does not press a button; F2 and F3 reach them instead.
    for (QPushButton *b : {m_hesaplaBtn, m_onaylaBtn, m_iptalBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    auto *secim = new QHBoxLayout;
    secim->addWidget(new QLabel(QStringLiteral("Para Birimi :"), this));
    secim->addWidget(m_birim);
    secim->addSpacing(16);
    secim->addWidget(m_tumu);
    secim->addSpacing(16);
    secim->addWidget(m_ceza);
    secim->addStretch();

    auto *alanlar = new QGridLayout;
    int satir = 0;
    // Each row holds three label and field pairs: the label goes in column sutun*2 and the field
    // beside it. satir is captured by reference, so the ++satir lines move later pairs down a row.
    auto ekle = [&](const QString &metin, QWidget *w, int sutun) {
        alanlar->addWidget(etiket(metin, this), satir, sutun * 2);
        alanlar->addWidget(w, satir, sutun * 2 + 1);
    };
    ekle(QStringLiteral("Fiş Kayıt Tarihi :"), m_fisTarihi, 0);
    ekle(QStringLiteral("Başlama Tarihi :"), m_baslamaTarihi, 1);
    ekle(QStringLiteral("Gec.Cez.% :"), m_gecCez, 2);
    ++satir;
    ekle(QStringLiteral("Fiş Numarası :"), m_fisNumarasi, 0);
    ekle(QStringLiteral("Taksit Sayısı :"), m_taksitSayisi, 1);
    ekle(QStringLiteral("Küsürat Yuvarlama :"), m_yuvarlama, 2);
    ++satir;
    ekle(QStringLiteral("Peşinat :"), m_pesinat, 0);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(m_aralikAy, 1);
        h->addWidget(new QLabel(QStringLiteral("Ay"), this));
        h->addWidget(m_aralikGun, 1);
        h->addWidget(new QLabel(QStringLiteral("Gün"), this));
        // Two editors share this cell, so the label and the layout are placed by hand in the cells
        // ekle would use for sutun 1.
        alanlar->addWidget(etiket(QStringLiteral("Taksit Aralığı :"), this), satir, 2);
        alanlar->addLayout(h, satir, 3);
    }
    ekle(QStringLiteral("Küsürat :"), m_kusurat, 2);
    ++satir;
    ekle(QStringLiteral("Peşinat Tarihi :"), m_pesinatTarihi, 0);
    ekle(QStringLiteral("Kefil :"), m_kefil, 1);
    ekle(QStringLiteral("Açıklama :"), m_aciklama, 2);

    auto *butonlar = new QHBoxLayout;
    butonlar->addWidget(m_hesaplaBtn);
    butonlar->addWidget(m_onaylaBtn);
    butonlar->addStretch(1);
    butonlar->addWidget(m_iptalBtn);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(m_musteri);
    ana->addLayout(secim);
    ana->addWidget(m_senetGrid, 2);
    ana->addWidget(m_toplamLbl);
    ana->addLayout(alanlar);
    ana->addWidget(m_grid, 3);
    ana->addLayout(butonlar);
    resize(1000, 680);

    // The tab order follows the visual layout and ends in the plan grid's view.
    const QList<QWidget *> sira = {m_birim,         m_senetGrid,     m_fisTarihi,    m_pesinat,
                                   m_pesinatTarihi, m_baslamaTarihi, m_taksitSayisi, m_aralikAy,
                                   m_aralikGun,     m_gecCez,        m_yuvarlama,    m_kusurat,
                                   m_kefil,         m_aciklama,      m_grid->view()};
    for (int i = 1; i < sira.size(); ++i)
        setTabOrder(sira[i - 1], sira[i]);

    komut(m_hesaplaBtn, [this] { HesaplaBtnClick(); });
    komut(m_onaylaBtn, [this] { OnaylaBtnClick(); });
    connect(m_iptalBtn, &QPushButton::clicked, this, [this] { kapat(); });
    fonksiyonTusu(Qt::Key_F2, m_hesaplaBtn, true);
    fonksiyonTusu(Qt::Key_F3, m_onaylaBtn, true);

    // Anything the plan was computed from discards it; the notes' figures follow at once.
    auto degisti = [this] {
        // Skipped while the code itself is filling the widgets; otherwise each programmatic change
        // would clear the plan and redraw the summary.
        if (m_dolduruluyor)
            return;
        PlanIptal();
        ozetiYaz();
    };
    // The note grid is filtered by currency, so a new currency rebuilds the grid and does not just
    // refresh the summary.
    connect(m_birim, &QComboBox::currentTextChanged, this, [this] {
        if (m_dolduruluyor)
            return;
        PlanIptal();
        senetleriDoldur();
    });
    connect(m_tumu, &QCheckBox::toggled, this, [this](bool hepsi) {
        if (m_dolduruluyor)
            return;
        // Raised while every row is checked or unchecked, so itemChanged does not run degisti once
        // per row; the plan is then discarded and the summary redrawn just once.
        m_dolduruluyor = true;
        for (int i = 0; i < m_senetModel->rowCount(); ++i)
            m_senetModel->item(i, Sec)->setCheckState(hepsi ? Qt::Checked : Qt::Unchecked);
        m_dolduruluyor = false;
        PlanIptal();
        ozetiYaz();
    });
    connect(m_senetModel, &QStandardItemModel::itemChanged, this, degisti);
    connect(m_ceza, &QCheckBox::toggled, this, degisti);
    connect(m_fisTarihi, &TarihEdit::textChanged, this, degisti);
    connect(m_pesinat, &ParaEdit::degerDegisti, this, degisti);
    connect(m_pesinatTarihi, &TarihEdit::textChanged, this, degisti);
    connect(m_baslamaTarihi, &TarihEdit::textChanged, this, degisti);
    connect(m_taksitSayisi, &QLineEdit::textChanged, this, degisti);
    connect(m_gecCez, &QLineEdit::textChanged, this, degisti);
    connect(m_aralikGun, &QLineEdit::textChanged, this, degisti);
    connect(m_yuvarlama, &ParaEdit::degerDegisti, this, degisti);
}

TYapilandirForm::~TYapilandirForm() = default;

void TYapilandirForm::FormShow()
{
    // Raised while the defaults are set, so the date and number editors do not fire degisti.
    // m_planCalculated is cleared first, so no earlier plan survives into this session.
    m_dolduruluyor = true;
    m_planCalculated = false;
    m_plan->bosalt();
    const Dataset *c = Dm->CariTB;
    // A customer counts as present only when CariTB is open and positioned on a record; otherwise
    // m_cariNo is null and the note list is empty.
    const bool var = c->isOpen() && c->recNo() >= 0;
    m_cariNo = var ? c->value(QStringLiteral("CARI_NO")) : QVariant();
    m_musteri->setText(var ? c->asString(QStringLiteral("CARI_ADI")) : QString());
    m_acik = m_cariNo.isNull() ? QVector<AcikSenet>() : AcikSenetleriOku(*Dm, m_cariNo);

    // The voucher window's first entries.
    const QDate bugun = QDate::currentDate();
    m_fisTarihi->setDate(bugun);
    m_pesinatTarihi->setDate(bugun);
    m_baslamaTarihi->setDate(bugun.addDays(30));
    m_taksitSayisi->setDeger(4);
    m_gecCez->setDeger(10);
    m_aralikAy->setDeger(1);
    m_aralikGun->setDeger(0);
    m_yuvarlama->setKurus(100);
    KusuratSeciciKur(m_kusurat);
    m_aciklama->setText(QStringLiteral("YAPILANDIRMA"));
    const TAktifKullanici &k = Dm->Oturum.AktifKullanici;
    // This number is only a preview: the write may give the voucher a different one, which
    // OnaylaBtnClick reports. An empty result means the user has no numbering definition.
    const QString numara = MakeVoucherNumber(*Dm, k.KullaniciNo);
    if (numara.isEmpty())
        Mesaj::bilgi(nullptr, TanimBulunamadiMetni(k.KullaniciAdi));
    m_fisNumarasi->setText(numara);

    // Each currency is listed once, in the order it first appears among the open notes. TL is
    // chosen when present, otherwise the first entry stays current.
    QStringList birimler;
    for (const AcikSenet &s : m_acik)
        if (!birimler.contains(s.birim))
            birimler << s.birim;
    m_birim->clear();
    m_birim->addItems(birimler);
    if (birimler.contains(QStringLiteral("TL")))
        m_birim->setCurrentText(QStringLiteral("TL"));
    // addItems fired currentTextChanged while the guard was up, so the grid is filled explicitly
    // here after the guard is released.
    m_dolduruluyor = false;
    senetleriDoldur();
    m_senetGrid->setFocus();
}

void TYapilandirForm::senetleriDoldur()
{
    m_dolduruluyor = true;
    // The grid is rebuilt from the m_acik snapshot, not from the database; each check box follows
    // the Tümü box.
    m_senetModel->removeRows(0, m_senetModel->rowCount());
    const QString birim = m_birim->currentText();
    for (const AcikSenet &s : m_acik) {
        if (s.birim != birim)
            continue;
        QList<QStandardItem *> r;
        auto *sec = new QStandardItem;
        sec->setCheckable(true);
        sec->setCheckState(m_tumu->isChecked() ? Qt::Checked : Qt::Unchecked);
        sec->setData(s.senetNo, kSenetNoRolu);
        // The last two cells, days late and penalty, are left empty here; ozetiYaz fills them.
        r << sec << new QStandardItem(s.fisNum) << new QStandardItem(s.taksit)
          << new QStandardItem(TarihBicimle(s.vade)) << new QStandardItem(tutarMetni(s.kalan))
          << new QStandardItem << new QStandardItem;
        // Starts at FisNo, so the check column keeps its default alignment. The Kalan column and
        // those after it are right aligned; the others are centred.
        for (int i = FisNo; i < SenetKolonSayisi; ++i)
            r[i]->setTextAlignment(i >= Kalan ? Qt::AlignRight | Qt::AlignVCenter
                                              : Qt::AlignCenter);
        m_senetModel->appendRow(r);
    }
    // The guard is released before ozetiYaz, which raises it again itself.
    m_dolduruluyor = false;
    ozetiYaz();
}

// Selected notes are taken in grid order and copied from m_acik by note number, so the input
// carries the snapshot's figures and not the grid text.
YapilandirmaGirdisi TYapilandirForm::girdi() const
{
    YapilandirmaGirdisi g;
    for (int i = 0; i < m_senetModel->rowCount(); ++i) {
        const QStandardItem *sec = m_senetModel->item(i, Sec);
        if (sec->checkState() != Qt::Checked)
            continue;
        const qint64 no = sec->data(kSenetNoRolu).toLongLong();
        for (const AcikSenet &s : m_acik)
            if (s.senetNo == no)
                g.senetler << s;
    }
    g.cezaEklensin = m_ceza->isChecked();
    g.fis.fisTarihi = m_fisTarihi->text();
    g.fis.fisNumarasi = m_fisNumarasi->text();
    g.fis.paraBirimi = m_birim->currentText();
    g.fis.pesinat = m_pesinat->kurus();
    g.fis.pesinatTarihi = m_pesinatTarihi->text();
    g.fis.baslamaTarihi = m_baslamaTarihi->text();
    g.fis.taksitSayisi = m_taksitSayisi->deger();
    g.fis.gecYuzdesi = m_gecCez->deger();
    g.fis.aralikAy = m_aralikAy->deger();
    g.fis.aralikGun = m_aralikGun->deger();
    // The rounding step is passed in whole currency units: FormShow's default of 100 kuruş becomes
    // 1.
    g.fis.yuvarlamaAdimi = m_yuvarlama->kurus() / 100;
    g.fis.kusurat = SecilenKusurat(m_kusurat);
    g.fis.aciklama = m_aciklama->text();
    return g;
}

// The penalty column is filled for every row, but it is added to the total only for checked rows
// and only when the penalty box is checked.
void TYapilandirForm::ozetiYaz()
{
    // Each note's days late and penalty on the voucher date, and what the new voucher holds.
    const QDate tarih = TarihMi(m_fisTarihi->text()) ? TarihCevir(m_fisTarihi->text()) : QDate();
    const QString birim = m_birim->currentText();
    qint64 kalan = 0, ceza = 0;
    int secilen = 0;
    // setText on the items fires itemChanged, which would call degisti and come back into this
    // method, so the guard stays up while the cells are written.
    m_dolduruluyor = true;
    for (int i = 0; i < m_senetModel->rowCount(); ++i) {
        const qint64 no = m_senetModel->item(i, Sec)->data(kSenetNoRolu).toLongLong();
        for (const AcikSenet &s : m_acik) {
            if (s.senetNo != no)
                continue;
            // An invalid voucher date gives zero days and zero penalty rather than an error.
            const int gun = tarih.isValid() ? GecikmeGunu(s.vade, tarih) : 0;
            const qint64 c = tarih.isValid() ? SenedinCezasi(s, tarih) : 0;
            m_senetModel->item(i, GecikmeGun)->setText(gun > 0 ? QString::number(gun) : QString());
            m_senetModel->item(i, Ceza)->setText(c > 0 ? tutarMetni(c) : QString());
            if (m_senetModel->item(i, Sec)->checkState() == Qt::Checked) {
                ++secilen;
                kalan += s.kalan;
                if (m_ceza->isChecked())
                    ceza += c;
            }
        }
    }
    m_dolduruluyor = false;
    // Example: remaining 1.700,00 plus penalty 78,60 gives 1.778,60; with no down payment the new
    // plan also holds 1.778,60.
    const qint64 toplam = kalan + ceza;
    m_toplamLbl->setText(
        QStringLiteral("Seçilen %1 senet : Kalan %2 + Gec. Cezası %3 = %4; Peşinat %5; Yeni "
                       "Plan %6")
            .arg(secilen)
            .arg(BirimliTutar(kalan, birim), BirimliTutar(ceza, birim), BirimliTutar(toplam, birim),
                 BirimliTutar(m_pesinat->kurus(), birim),
                 BirimliTutar(toplam - m_pesinat->kurus(), birim)));
}

void TYapilandirForm::PlanIptal()
{
    // Does nothing unless a plan is on show, so repeated changes do not empty the model again.
    if (!m_planCalculated)
        return;
    m_planCalculated = false;
    m_plan->bosalt();
}

void TYapilandirForm::HesaplaBtnClick()
{
    // The date lock check is passed in as a callback, so the calculation rejects locked dates.
    // Only a result with no obstacle fills the plan grid and sets m_planCalculated.
    m_oneri =
        YapilandirmaHesapla(girdi(), [](const QDate &d) { return Dm->Oturum.IsDateLocked(d); });
    switch (m_oneri.engel) {
    case YapilandirmaEngeli::Yok:
        m_plan->setSatirlar(m_oneri.plan);
        m_planCalculated = true;
        return;
    case YapilandirmaEngeli::SenetSecilmedi:
        Mesaj::bilgi(this, QStringLiteral("Lütfen yapılandırılacak senetleri seçiniz.."), kUnlem);
        m_senetGrid->setFocus();
        return;
    case YapilandirmaEngeli::BirimFarkli:
    case YapilandirmaEngeli::SenetAcikDegil:
        // The grid offers only open notes of the chosen currency; they changed elsewhere.
        Mesaj::bilgi(this,
                     QStringLiteral("Seçilen senetler yapılandırılamaz: hepsi aynı para "
                                    "biriminde ve açık olmalıdır.."),
                     kUnlem);
        return;
    case YapilandirmaEngeli::PesinatGecersiz:
        Mesaj::bilgi(this,
                     QStringLiteral("Peşinat Geçersiz: 0 ile yapılandırılan toplam %1 arasında "
                                    "olmalıdır..")
                         .arg(BirimliTutar(m_oneri.toplam, m_birim->currentText())),
                     kUnlem);
        m_pesinat->setFocus();
        return;
    // A plan obstacle drops to the code after the switch, which tells a locked date apart from the
    // other plan errors.
    case YapilandirmaEngeli::Plan:
        break;
    }
    if (HesaplaEngeliKilit(m_oneri.planEngeli)) {
        Mesaj::bilgi(this, KilitliTarihMesaji, KilitliMesajBasligi);
        return;
    }
    Mesaj::bilgi(this, HesaplaEngeliMetni(m_oneri.planEngeli));
}

void TYapilandirForm::OnaylaBtnClick()
{
    // Checked before anything else, so no grid edit is committed and no question is asked when
    // money entries are closed.
    if (Dm->Oturum.paraKaydiKapali()) {
        Mesaj::bilgi(this, ParaKaydiKapaliMetni());
        return;
    }
    // Commits a pending cell edit, so satirlar() includes it.
    m_grid->duzenlemeyiBitir();
    // The grid rows may have been edited by hand, so they are checked again against the computed
    // total and the locked dates.
    switch (OnayEngeliBul(m_planCalculated, m_plan->satirlar(), m_oneri.toplam,
                          [](const QDate &d) { return Dm->Oturum.IsDateLocked(d); })) {
    case OnayEngeli::Yok:
        break;
    case OnayEngeli::PlanHesaplanmadi:
        Mesaj::bilgi(this, QStringLiteral("Lütfen Önce Hesaplama Yaptırınız.."));
        return;
    case OnayEngeli::ToplamTutmuyor:
        Mesaj::bilgi(this,
                     QStringLiteral("Toplam Tutar ile Tablodaki Tutar birbirini tutmuyor..."));
        return;
    case OnayEngeli::VadeKilitli:
        Mesaj::bilgi(this, KilitliTarihMesaji, KilitliMesajBasligi);
        return;
    }
    const YapilandirmaGirdisi g = girdi();
    // The count shown is from the computed proposal, and the number shown is the previewed one.
    if (!Mesaj::soru(this, QStringLiteral("Seçilen %1 senet kapatılıp kalanı %2 numaralı yeni "
                                          "fişe aktarılsın mı ?")
                               .arg(m_oneri.senetler.size())
                               .arg(m_fisNumarasi->text())))
        return;

    YapilandirmaKaydi k;
    k.cariNo = m_cariNo;
    k.cariAdi = m_musteri->text();
    k.kefil = m_kefil->text();
    k.senetler = g.senetler;
    k.ceza = m_oneri.ceza;
    k.fis = YapilandirmaFisGirdisi(g, m_oneri);
    // The plan written is the grid's current rows, including any hand edits, not m_oneri.plan.
    k.plan = m_plan->satirlar();
    const YapilandirmaYazimi y = YapilandirmayiYaz(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo, k);
    switch (y.sonuc) {
    case YapilandirmaSonucu::Yazildi:
        break;
    case YapilandirmaSonucu::KullaniciYok:
        Mesaj::bilgi(this, TanimBulunamadiMetni(Dm->Oturum.AktifKullanici.KullaniciAdi));
        return;
    case YapilandirmaSonucu::TarihKilitli:
        Mesaj::bilgi(this, KilitliTarihMesaji, KilitliMesajBasligi);
        return;
    case YapilandirmaSonucu::TutarTutmuyor:
        Mesaj::bilgi(this,
                     QStringLiteral("Toplam Tutar ile Tablodaki Tutar birbirini tutmuyor..."));
        return;
    // The notes changed in the database since they were read: the snapshot is replaced with the
    // current figures, the plan is dropped and the grid is rebuilt, so the user has to compute
    // again.
    case YapilandirmaSonucu::SenetlerDegisti:
        m_acik = y.simdiki;
        m_planCalculated = false;
        m_plan->bosalt();
        senetleriDoldur();
        Mesaj::bilgi(this,
                     QStringLiteral("Seçilen senetlerden %1 tanesi bu arada başka bir yerden "
                                    "değiştirildi; yapılandırma kaydedilmedi. Senetlerin güncel "
                                    "tutarları gösteriliyor, lütfen yeniden hesaplatınız..")
                         .arg(y.degisenler.size()),
                     kUnlem);
        return;
    }
    // Holds the number actually given to the voucher, which can differ from the previewed one when
    // another voucher took it first.
    m_yeniFis = y.fisNumarasi;
    if (y.fisNumarasi != m_fisNumarasi->text())
        Mesaj::bilgi(this, QStringLiteral("Fiş Numarası Başka Bir Fişe Verildi. Fiş %1 "
                                          "Numarası ile Kaydedildi..")
                               .arg(y.fisNumarasi));
    // The plan is cleared before closing, so FormCloseQuery does not ask about an unconfirmed
    // calculation.
    m_plan->bosalt();
    m_planCalculated = false;
    done(QDialog::Accepted);
}

bool TYapilandirForm::FormCloseQuery()
{
    // Closing needs confirmation only while a computed plan is still unconfirmed; the default
    // answer is Hayır.
    if (!m_planCalculated)
        return true;
    return Mesaj::soru(
        this,
        QStringLiteral("Yapılan Hesaplama Henüz Onaylanmadı. Çıkmak İstediğinizden Emin misiniz ?"),
        QStringLiteral(".:: ? ::."), Mesaj::Cevap::Hayir);
}

bool TYapilandirForm::FormKeyPress(QKeyEvent *e)
{
    // Escape goes to the plan grid first, and its result decides whether the key was handled, e.g.
    // when an open cell edit is cancelled.
    if (e->key() == Qt::Key_Escape)
        return m_grid->duzenlemedenVazgec();
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    QWidget *odak = QApplication::focusWidget();
    // Inside the plan grid, Enter is left to the grid's own handling; elsewhere it moves focus to
    // the next field.
    if (odak && (odak == m_grid->view() || m_grid->view()->isAncestorOf(odak)))
        return false;
    focusNextChild();
    return true;
}

void YapilandirmaAc(QWidget *parent)
{
    const Dataset *c = Dm->CariTB;
    // Opens nothing unless a customer record is current and has a number.
    if (!c->isOpen() || c->recNo() < 0 || c->value(QStringLiteral("CARI_NO")).isNull())
        return;
    // Reads the open notes here only to refuse early; the dialog reads them again in FormShow.
    if (AcikSenetleriOku(*Dm, c->value(QStringLiteral("CARI_NO"))).isEmpty()) {
        Mesaj::bilgi(parent, QStringLiteral("Bu müşterinin açık senedi bulunmuyor.."));
        return;
    }
    // Modal: control returns only once the dialog closes.
    TYapilandirForm f(parent);
    f.exec();
}
