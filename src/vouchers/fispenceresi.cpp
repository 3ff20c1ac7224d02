/*
 * Collects a new installment sale for the current customer, computes its payment plan into an
 * editable grid, and stores it as a voucher. FormShow resets the entries to defaults and takes a
 * voucher number. HesaplaBtnClick packs the entries into a FisGirdisi, asks FisPlaniHesapla for a
 * plan, and either fills PlanModel or names the field it refused. OnaylaBtnClick checks the plan
 * with OnayEngeliBul and writes it through FisiYaz. m_planCalculated ties the steps together:
 * changing an entry the plan came from clears it and the grid, closing asks before losing a plan,
 * and confirming needs one.
 */
#include "fispenceresi.h"

#include "alanlar.h"
#include "dm.h"
#include "editors.h"
#include "fisyazimi.h"
#include "kilit.h"
#include "mesaj.h"
#include "numaralama.h"
#include "planmodel.h"

#include <QApplication>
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

// The remainder's two places; girdi compares the chosen text with kIlkSenede to pick the
// KusuratYeri.
const QString kIlkSenede = QStringLiteral("İlk Senede işle");
const QString kSonSenede = QStringLiteral("Son Senede işle");

// Caption label, right-aligned beside its field.
QLabel *etiket(const QString &metin, QWidget *parent)
{
    auto *l = new QLabel(metin, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// A plain KForm with no data set of its own: the voucher reaches the database only through FisiYaz
// on confirm.
TFisForm::TFisForm(QWidget *parent) : KForm(parent, QStringLiteral("Fiş Kartı"))
{
    setWindowTitle(QStringLiteral("Senet Ekleme"));
    setBuyukHarf(true);

    // The header shows the customer's name, set in FormShow.
    m_musteri = BaslikPaneli(QString(), this);

    // Created in the order in which Enter moves through them.
    m_fisTarihi = new TarihEdit(this);
    m_fisNumarasi = new QLineEdit(this);
    // Read-only: the number is the one MakeVoucherNumber gives, and FisiYaz may store a different
    // one.
    m_fisNumarasi->setReadOnly(true);
    m_paraBirimi = ParaBirimiSecici(this);
    m_toplamTutar = new ParaEdit(this);
    m_pesinat = new ParaEdit(this);
    m_pesinatTarihi = new TarihEdit(this);
    m_baslamaTarihi = new TarihEdit(this);
    m_taksitSayisi = new SayiEdit(this, 1, kEnFazlaTaksitSayisi);
    m_taksitSayisi->setMaxLength(5);
    m_gecCez = new SayiEdit(this, 0, 9999);
    m_gecCez->setMaxLength(4);
    m_aralikAy = new SayiEdit(this, 0, 9999);
    m_aralikAy->setMaxLength(4);
    m_aralikGun = new SayiEdit(this, 0, 29);
    m_aralikGun->setMaxLength(2);
    m_yuvarlama = new ParaEdit(this, 0);
    m_yuvarlama->setMaxLength(12);
    m_kusurat = new QComboBox(this);
    m_kusurat->addItems({kIlkSenede, kSonSenede});
    m_kefil = new QLineEdit(this);
    // Guarantor and description lengths follow the FISLER columns they are written to.
    m_kefil->setMaxLength(KatalogAlani(u"FISLER", u"KEFIL").uzunluk);
    m_aciklama = new QLineEdit(this);
    m_aciklama->setMaxLength(KatalogAlani(u"FISLER", u"ACIKLAMA").uzunluk);

    // The model holds the plan rows that Hesapla fills, the grid edits and Onayla reads back.
    m_plan = new PlanModel(this);
    m_grid = new PlanGrid(m_plan, this);

    m_hesaplaBtn = new QPushButton(QStringLiteral("HESAPLA : F2"), this);
    m_onaylaBtn = new QPushButton(QStringLiteral("Onayla : F3"), this);
    m_iptalBtn = new QPushButton(QStringLiteral("İptal : ESC"), this);
    for (QPushButton *b : {m_hesaplaBtn, m_onaylaBtn, m_iptalBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    auto *alanlar = new QGridLayout;
    int satir = 0;
    // Two label/field pairs per row: sutun 0 uses grid columns 0 and 1, sutun 1 uses columns 2 and
    // 3; ek, when given, sits to the right of the field in the same cell.
    auto ekle = [&](const QString &metin, QWidget *w, int sutun, QWidget *ek = nullptr) {
        alanlar->addWidget(etiket(metin, this), satir, sutun * 2);
        if (ek) {
            auto *h = new QHBoxLayout;
            h->addWidget(w, 1);
            h->addWidget(ek);
            alanlar->addLayout(h, satir, sutun * 2 + 1);
        } else {
            alanlar->addWidget(w, satir, sutun * 2 + 1);
        }
    };
    ekle(QStringLiteral("Fiş Kayıt Tarihi :"), m_fisTarihi, 0);
    ekle(QStringLiteral("Başlama Tarihi :"), m_baslamaTarihi, 1);
    ++satir;
    ekle(QStringLiteral("Fiş Numarası :"), m_fisNumarasi, 0);
    ekle(QStringLiteral("Taksit Sayısı :"), m_taksitSayisi, 1);
    ++satir;
    ekle(QStringLiteral("Para Birimi :"), m_paraBirimi, 0);
    ekle(QStringLiteral("Gec.Cez.% :"), m_gecCez, 1);
    ++satir;
    ekle(QStringLiteral("Toplam Tutar :"), m_toplamTutar, 0);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(m_aralikAy, 1);
        h->addWidget(new QLabel(QStringLiteral("Ay"), this));
        h->addWidget(m_aralikGun, 1);
        h->addWidget(new QLabel(QStringLiteral("Gün"), this));
        alanlar->addWidget(etiket(QStringLiteral("Taksit Aralığı :"), this), satir, 2);
        alanlar->addLayout(h, satir, 3);
    }
    ++satir;
    ekle(QStringLiteral("Peşinat :"), m_pesinat, 0);
    ekle(QStringLiteral("Küsürat Yuvarlama :"), m_yuvarlama, 1);
    ++satir;
    ekle(QStringLiteral("Peşinat Tarihi :"), m_pesinatTarihi, 0);
    ekle(QStringLiteral("Küsürat :"), m_kusurat, 1);
    ++satir;
    ekle(QStringLiteral("Kefil :"), m_kefil, 0);
    ++satir;
    ekle(QStringLiteral("Açıklama :"), m_aciklama, 0);
    auto *ipucu = new QLabel(QStringLiteral("(Aldığı ürün v.s.)"), this);
    // The hint spans columns 2 and 3 of the description's row.
    alanlar->addWidget(ipucu, satir, 2, 1, 2);

    auto *butonlar = new QHBoxLayout;
    butonlar->addWidget(m_hesaplaBtn);
    butonlar->addWidget(m_onaylaBtn);
    butonlar->addStretch(1);
    butonlar->addWidget(m_iptalBtn);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(m_musteri);
    ana->addLayout(alanlar);
    // The grid takes the spare height.
    ana->addWidget(m_grid, 1);
    ana->addLayout(butonlar);
    resize(960, 600);

    // Tab order follows the entry order and ends in the plan grid; focusNextChild in FormKeyPress
    // walks this chain.
    const QList<QWidget *> sira = {m_fisTarihi, m_fisNumarasi,   m_paraBirimi,    m_toplamTutar,
                                   m_pesinat,   m_pesinatTarihi, m_baslamaTarihi, m_taksitSayisi,
                                   m_gecCez,    m_aralikAy,      m_aralikGun,     m_yuvarlama,
                                   m_kusurat,   m_kefil,         m_aciklama,      m_grid->view()};
    // Links each widget to the next, e.g. m_fisTarihi to m_fisNumarasi.
    for (int i = 1; i < sira.size(); ++i)
        setTabOrder(sira[i - 1], sira[i]);

    komut(m_hesaplaBtn, [this] { HesaplaBtnClick(); });
    komut(m_onaylaBtn, [this] { OnaylaBtnClick(); });
    connect(m_iptalBtn, &QPushButton::clicked, this, [this] { kapat(); });
    fonksiyonTusu(Qt::Key_F2, m_hesaplaBtn, true);
    fonksiyonTusu(Qt::Key_F3, m_onaylaBtn, true);

    // Entries the plan was computed from: a change discards it. The months, the remainder's
    // place, the currency, the guarantor and the description leave it as it is.
    auto iptal = [this] { PlanIptal(); };
    connect(m_fisTarihi, &TarihEdit::textChanged, this, iptal);
    // m_fisNumarasi is read-only, so only FormShow's setText changes it, and by then
    // m_planCalculated is already false; PlanIptal then returns at once.
    connect(m_fisNumarasi, &QLineEdit::textChanged, this, iptal);
    connect(m_toplamTutar, &ParaEdit::degerDegisti, this, iptal);
    connect(m_pesinat, &ParaEdit::degerDegisti, this, iptal);
    connect(m_pesinatTarihi, &TarihEdit::textChanged, this, iptal);
    connect(m_baslamaTarihi, &TarihEdit::textChanged, this, iptal);
    connect(m_taksitSayisi, &QLineEdit::textChanged, this, iptal);
    connect(m_gecCez, &QLineEdit::textChanged, this, iptal);
    connect(m_aralikGun, &QLineEdit::textChanged, this, iptal);
    connect(m_yuvarlama, &ParaEdit::degerDegisti, this, iptal);
}

void TFisForm::FormShow()
{
    // No plan exists before the defaults below are set, so their change signals find nothing to
    // discard.
    m_planCalculated = false;
    m_plan->bosalt();
    const QDate bugun = QDate::currentDate();
    m_fisTarihi->setDate(bugun);
    m_pesinatTarihi->setDate(bugun);
    // Defaults: installments start 30 days after today, 4 of them, a 10% late fee, one month
    // apart, and a rounding step of 100 kuruş, which girdi passes as 1.
    m_baslamaTarihi->setDate(bugun.addDays(30));
    m_taksitSayisi->setDeger(4);
    m_gecCez->setDeger(10);
    m_aralikAy->setDeger(1);
    m_aralikGun->setDeger(0);
    m_yuvarlama->setKurus(100);
    m_kusurat->setCurrentText(kSonSenede);

    const Dataset *c = Dm->CariTB;
    // Empty name when the customer data set is closed or has no current record.
    m_musteri->setText(c->isOpen() && c->recNo() >= 0 ? c->asString(QStringLiteral("CARI_ADI"))
                                                      : QString());
    const TAktifKullanici &k = Dm->Oturum.AktifKullanici;
    // An empty number shows the missing-definition message for the user and leaves the field
    // empty.
    const QString numara = MakeVoucherNumber(*Dm, k.KullaniciNo);
    if (numara.isEmpty())
        Mesaj::bilgi(nullptr, TanimBulunamadiMetni(k.KullaniciAdi));
    m_fisNumarasi->setText(numara);

    ParaBirimleriniKoy(m_paraBirimi, Dm->paraBirimiSimgeleri(), -1);
    m_planCalculated = false;
    m_fisTarihi->setFocus();
}

bool TFisForm::FormCloseQuery()
{
    // No computed plan: close without asking.
    if (!m_planCalculated)
        return true;
    // Yes throws the plan away: Enter keeps it.
    return Mesaj::soru(
        this,
        QStringLiteral("Yapılan Hesaplama Henüz Onaylanmadı. Çıkmak İstediğinizden Emin misiniz ?"),
        QStringLiteral(".:: ? ::."), Mesaj::Cevap::Hayir);
}

void TFisForm::FormClose()
{
    Dm->ParaTB->close();
}

bool TFisForm::FormKeyPress(QKeyEvent *e)
{
    // Escape in a cell being edited drops that edit instead of closing the window.
    if (e->key() == Qt::Key_Escape)
        return m_grid->duzenlemedenVazgec();
    // Keys other than Escape and Enter are left unhandled.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // In the plan grid Enter belongs to the cell being edited.
    QWidget *odak = QApplication::focusWidget();
    // Focus is on the grid view or on any widget inside it, such as a cell editor.
    if (odak && (odak == m_grid->view() || m_grid->view()->isAncestorOf(odak)))
        return false;
    // Elsewhere, Enter moves on to the next field in the tab chain and is consumed.
    focusNextChild();
    return true;
}

void TFisForm::PlanIptal()
{
    // Nothing to discard: the grid is left alone.
    if (!m_planCalculated)
        return;
    m_planCalculated = false;
    // The grid is emptied so a plan from old entries can neither be seen nor confirmed.
    m_plan->bosalt();
}

FisGirdisi TFisForm::girdi() const
{
    FisGirdisi g;
    g.fisTarihi = m_fisTarihi->text();
    g.fisNumarasi = m_fisNumarasi->text();
    g.paraBirimi = m_paraBirimi->currentText();
    g.toplam = m_toplamTutar->kurus();
    g.pesinat = m_pesinat->kurus();
    g.pesinatTarihi = m_pesinatTarihi->text();
    g.baslamaTarihi = m_baslamaTarihi->text();
    g.taksitSayisi = m_taksitSayisi->deger();
    g.gecYuzdesi = m_gecCez->deger();
    g.aralikAy = m_aralikAy->deger();
    g.aralikGun = m_aralikGun->deger();
    // Rounding is in whole currency units: the default 100 kuruş becomes 1.
    g.yuvarlamaAdimi = m_yuvarlama->kurus() / 100;
    // Any text other than kIlkSenede gives SonSenede.
    g.kusurat =
        m_kusurat->currentText() == kIlkSenede ? KusuratYeri::IlkSenede : KusuratYeri::SonSenede;
    g.aciklama = m_aciklama->text();
    return g;
}

void TFisForm::HesaplaBtnClick()
{
    // FisPlaniHesapla gets the session's lock test as a predicate over dates.
    const FisPlani sonuc =
        FisPlaniHesapla(girdi(), [](const QDate &d) { return Dm->Oturum.IsDateLocked(d); });
    // Each refusal: its message, and the field to correct (none for the lock).
    QString mesaj;
    QWidget *odak = nullptr;
    switch (sonuc.engel) {
    // Success stores the rows, sets the flag, and returns before any message.
    case HesaplaEngeli::Yok:
        m_plan->setSatirlar(sonuc.satirlar);
        m_planCalculated = true;
        return;
    case HesaplaEngeli::FisTarihiGecersiz:
        mesaj = QStringLiteral("Fiş Kayıt Tarihi Geçersiz..");
        odak = m_fisTarihi;
        break;
    case HesaplaEngeli::FisNumarasiGecersiz:
        mesaj = QStringLiteral("Fiş Numarası Geçersiz..");
        odak = m_fisNumarasi;
        break;
    case HesaplaEngeli::ToplamTutarGecersiz:
        mesaj = QStringLiteral("Toplam Tutar Geçersiz..");
        odak = m_toplamTutar;
        break;
    case HesaplaEngeli::BaslamaTarihiGecersiz:
        mesaj = QStringLiteral("Başlama Tarihi Geçersiz..");
        odak = m_baslamaTarihi;
        break;
    case HesaplaEngeli::PesinatTarihiGecersiz:
        mesaj = QStringLiteral("Peşinat Tarihi Geçersiz..");
        odak = m_pesinatTarihi;
        break;
    case HesaplaEngeli::TaksitSayisiGecersiz:
        mesaj = QStringLiteral("Taksit Sayısı Geçersiz..");
        odak = m_taksitSayisi;
        break;
    // Both interval refusals share one message; the month fault focuses the months field, the day
    // fault the days field.
    case HesaplaEngeli::AralikGecersiz:
        mesaj = QStringLiteral("Taksit Aralığı Geçersiz..");
        odak = m_aralikAy;
        break;
    case HesaplaEngeli::AralikGunuGecersiz:
        mesaj = QStringLiteral("Taksit Aralığı Geçersiz..");
        odak = m_aralikGun;
        break;
    case HesaplaEngeli::ParaBirimiSecilmemis:
        mesaj = QStringLiteral("Para Birimi Seçilmemiş...");
        odak = m_paraBirimi;
        break;
    case HesaplaEngeli::YuvarlamaGecersiz:
        mesaj = QStringLiteral("Küsürat Yuvarlama Geçersiz..");
        odak = m_yuvarlama;
        break;
    // A locked date has no field to correct: the lock message and title are shown and focus is
    // left where it is.
    case HesaplaEngeli::PesinatTarihiKilitli:
    case HesaplaEngeli::FisTarihiKilitli:
    case HesaplaEngeli::BaslamaTarihiKilitli:
        Mesaj::bilgi(this, KilitliTarihMesaji, KilitliMesajBasligi);
        return;
    }
    // Reached only from the field refusals above, each of which set odak.
    Mesaj::bilgi(this, mesaj);
    odak->setFocus();
}

void TFisForm::OnaylaBtnClick()
{
    // With money recording closed for the session, confirming is refused before anything is
    // checked.
    if (Dm->Oturum.paraKaydiKapali()) {
        Mesaj::bilgi(this, ParaKaydiKapaliMetni());
        return;
    }
    // An amount still being typed in the grid counts in the sums it is checked against.
    m_grid->duzenlemeyiBitir();
    // OnayEngeliBul gets the flag, the grid's rows, the entered total and the date-lock test; Yok
    // lets confirming go on.
    switch (OnayEngeliBul(m_planCalculated, m_plan->satirlar(), m_toplamTutar->kurus(),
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
    // Declining leaves the plan and the window as they are.
    if (!Mesaj::soru(this, QStringLiteral("Hesaplanan Senetler Müşteriye Aktarılsın mı ?")))
        return;
    m_grid->duzenlemeyiBitir();

    // The customer comes from the current row of Dm->CariTB; CARI_NO is passed as stored.
    const Dataset *cari = Dm->CariTB;
    FisKaydi k;
    k.cariNo = cari->value(QStringLiteral("CARI_NO"));
    k.cariAdi = cari->asString(QStringLiteral("CARI_ADI"));
    k.tarih = m_fisTarihi->date();
    k.toplam = m_toplamTutar->kurus();
    k.aciklama = m_aciklama->text();
    k.kefil = m_kefil->text();
    k.birim = m_paraBirimi->currentText();
    k.baslamaTarihi = m_baslamaTarihi->date();
    k.adet = m_taksitSayisi->deger();
    k.satirlar = m_plan->satirlar();
    // A voucher that could not be written gets the same message as a missing number definition at
    // show time, and the window stays open.
    const FisYazimi yazim = FisiYaz(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo, k);
    if (!yazim.yazildi) {
        Mesaj::bilgi(this, TanimBulunamadiMetni(Dm->Oturum.AktifKullanici.KullaniciAdi));
        return;
    }
    // Another voucher of this user was stored since the window opened and took the number
    // shown here.
    if (yazim.fisNumarasi != m_fisNumarasi->text())
        Mesaj::bilgi(this, QStringLiteral("Fiş Numarası Başka Bir Fişe Verildi. Fiş %1 "
                                          "Numarası ile Kaydedildi..")
                               .arg(yazim.fisNumarasi));

    // Plan and flag are cleared before done, so a FormCloseQuery run on this close finds no plan
    // to ask about.
    m_plan->bosalt();
    m_planCalculated = false;
    done(QDialog::Accepted);
}
