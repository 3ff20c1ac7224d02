/*
 * Builds the customer card, a modal record form that edits the current row of the shared CariTB
 * dataset in place. The constructor makes one editor per column and lays them out with each label
 * above its field in a three-column grid. It then wires the record buttons, the statement and
 * history commands, and the blacklist check box. Through its overrides, alanlariDoldur copies the
 * row into the widgets and AfterInsert fills a new row's defaults, while the button handlers
 * append, save, cancel or remove on m_cari. Typing into an empty card appends a row first, so the
 * key lands in a new customer.
 */
#include "musteripenceresi.h"

#include "dm.h"
#include "komutlar.h"
#include "mesaj.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// KARA holds E for a blacklisted customer and H otherwise. alanlariDoldur reads this value and
// CheckBox1PropertiesChange writes it.
const QString E = QStringLiteral("E");
const QString H = QStringLiteral("H");
// The card's words where they are not the column's caption.
constexpr OzelBaslik kTelefonlar{"CARI", "TEL1", "Telefon 1-2-3"};
constexpr OzelBaslik kVergiNo{"CARI", "VERGI_NO", "Vergi No / T.C. Kimlik No"};
constexpr OzelBaslik kKaraListe{"CARI", "KARA", "Kara Listeye Al"};
} // namespace

// Gives a freshly appended row DURUM 2, KARA H and zero BORC, ALACAK and BAKIYE. The card reaches
// this through AfterInsert.
void SetNewCustomerDefaults(Dataset &cari)
{
    cari.setValue(QStringLiteral("DURUM"), 2);
    cari.setValue(QStringLiteral("KARA"), H);
    cari.setValue(QStringLiteral("BORC"), 0.0);
    cari.setValue(QStringLiteral("ALACAK"), 0.0);
    cari.setValue(QStringLiteral("BAKIYE"), 0.0);
}

TMusForm::TMusForm(QWidget *parent)
    : KKayitForm(Dm->CariTB, parent, QStringLiteral("Müşteri Kartı")), m_cari(Dm->CariTB)
{
    setWindowTitle(QStringLiteral("Müşteri Kartı"));
    setBuyukHarf(true);
    setEnterSonrakiAlan(true);

    BaslikLbl = BaslikPaneli(QStringLiteral("Müşteri Kartı"), this);

    // Lengths follow the columns, so nothing typed is cut off by the database.
    CariAdiEdit = alanEditoru(QStringLiteral("CARI_ADI"));
    Tel1Edit = alanEditoru(QStringLiteral("TEL1"));
    Tel2Edit = alanEditoru(QStringLiteral("TEL2"));
    Tel3Edit = alanEditoru(QStringLiteral("TEL3"));
    CepTelEdit = alanEditoru(QStringLiteral("CEP_TEL"));
    VergiDairesiEdit = alanEditoru(QStringLiteral("VERGI_DAIRESI"));
    VergiNoEdit = alanEditoru(QStringLiteral("VERGI_NO"));
    EvAdresEdit = alanEditoru(QStringLiteral("EV_ADRES"));
    IsAdresEdit = alanEditoru(QStringLiteral("IS_ADRES"));
    AciklamaEdit = alanEditoru(QStringLiteral("ACIKLAMA"));
    CheckBox1 = new QCheckBox(ozelBaslik(kKaraListe), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto etiket = [this](const QString &metin, QWidget *buddy) {
        auto *l = new QLabel(metin, this);
        l->setBuddy(buddy);
        return l;
    };
    auto *alanlar = new QGridLayout;
    alanlar->setVerticalSpacing(2);
    int satir = 0;
    // Each field takes three grid rows: the label, the editor, then a 6-pixel spacer row. satir
    // ends past the spacer, so label, editor and spacer use rows 0, 1 and 2, and the next field
    // starts at 3.
    auto ekle = [&](const QString &metin, QWidget *w) {
        alanlar->addWidget(etiket(metin, w), satir++, 0, 1, 3);
        alanlar->addWidget(w, satir++, 0, 1, 3);
        alanlar->setRowMinimumHeight(satir, 6);
        ++satir;
    };
    ekle(alanBasligi(QStringLiteral("CARI_ADI")), CariAdiEdit);
    // The phones break that pattern: one label, whose buddy is the first phone, over three editors
    // side by side.
    alanlar->addWidget(etiket(ozelBaslik(kTelefonlar), Tel1Edit), satir++, 0, 1, 3);
    alanlar->addWidget(Tel1Edit, satir, 0);
    alanlar->addWidget(Tel2Edit, satir, 1);
    alanlar->addWidget(Tel3Edit, satir++, 2);
    alanlar->setRowMinimumHeight(satir++, 6);
    ekle(alanBasligi(QStringLiteral("CEP_TEL")), CepTelEdit);
    ekle(alanBasligi(QStringLiteral("VERGI_DAIRESI")), VergiDairesiEdit);
    ekle(ozelBaslik(kVergiNo), VergiNoEdit);
    ekle(alanBasligi(QStringLiteral("EV_ADRES")), EvAdresEdit);
    ekle(alanBasligi(QStringLiteral("IS_ADRES")), IsAdresEdit);
    ekle(alanBasligi(QStringLiteral("ACIKLAMA")), AciklamaEdit);
    alanlar->addWidget(CheckBox1, satir++, 0, 1, 3);

    const KayitDugmeleri d =
        kayitDugmeleriKur([this] { YeniBtnClick(); }, [this] { KaydetBtnClick(); },
                          [this] { SilBtnClick(); }, [this] { VazgecBtnClick(); });
    YeniBtn = d.yeni;
    KaydetBtn = d.kaydet;
    SilBtn = d.sil;
    VazgecBtn = d.vazgec;
    KapatBtn = d.kapat;
    EkstreBtn = komutDugmesi(QStringLiteral("Ekstre : F8"), QStringLiteral("EkstreBtn"));
    EkstreBtn->setMinimumHeight(32);
    // Hidden when no window is registered for the command. UpdateButtons also keeps it disabled in
    // that case.
    EkstreBtn->setVisible(KomutTablosu::program().var(Komut::Ekstre));
    GecmisBtn = komutDugmesi(QStringLiteral("&Geçmiş"), QStringLiteral("GecmisBtn"));
    GecmisBtn->setMinimumHeight(32);
    GecmisBtn->setVisible(KomutTablosu::program().var(Komut::KayitGecmisi));
    // Placed at positions 4 and 5 of the record button row.
    d.satir->insertWidget(4, EkstreBtn);
    d.satir->insertWidget(5, GecmisBtn);
    cerceveKur(BaslikLbl, alanlar, d.satir, false);
    resize(560, 520);

    setTabOrder(CariAdiEdit, Tel1Edit);
    setTabOrder(Tel1Edit, Tel2Edit);
    setTabOrder(Tel2Edit, Tel3Edit);
    setTabOrder(Tel3Edit, CepTelEdit);
    setTabOrder(CepTelEdit, VergiDairesiEdit);
    setTabOrder(VergiDairesiEdit, VergiNoEdit);
    setTabOrder(VergiNoEdit, EvAdresEdit);
    setTabOrder(EvAdresEdit, IsAdresEdit);
    setTabOrder(IsAdresEdit, AciklamaEdit);
    setTabOrder(AciklamaEdit, CheckBox1);

    komut(GecmisBtn, [this] {
        // Opens the history only for a current row with a non-null CARI_NO. Otherwise the click
        // does nothing.
        if (m_cari->isOpen() && m_cari->recNo() >= 0 && !m_cari->value("CARI_NO").isNull())
            KomutTablosu::program().ac(
                Komut::KayitGecmisi, {this, int(m_cari->asInteger(QStringLiteral("CARI_NO"))), 0});
    });
    komut(EkstreBtn, [this] { EkstreBtnClick(); });
    fonksiyonTusu(Qt::Key_F8, EkstreBtn);

    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        KomutCalistir(this, [this, on] { CheckBox1PropertiesChange(on); });
    });
    // Fills the editors from the current row before the form is shown.
    doldur();
}

TMusForm::~TMusForm() = default;

void TMusForm::UpdateButtons()
{
    KKayitForm::UpdateButtons();
    // The statement of a saved customer, while nothing is being typed.
    EkstreBtn->setEnabled(KomutTablosu::program().var(Komut::Ekstre) && !m_cari->isEditing() &&
                          m_cari->isOpen() && m_cari->recNo() >= 0);
}

void TMusForm::EkstreBtnClick()
{
    // Rechecks the button's conditions, so a row that is being typed never opens a statement.
    if (!m_cari->isEditing() && m_cari->isOpen() && m_cari->recNo() >= 0)
        KomutTablosu::program().ac(Komut::Ekstre,
                                   {this, int(m_cari->asInteger(QStringLiteral("CARI_NO"))), 0});
}

void TMusForm::alanlariDoldur()
{
    alanEditorleriniDoldur();
    // Any KARA value other than E shows unchecked. The box is disabled when there is no row to
    // mark.
    CheckBox1->setChecked(alanMetni(QStringLiteral("KARA")) == E);
    CheckBox1->setEnabled(satirVar());
    UpdateButtons();
}

void TMusForm::CheckBox1PropertiesChange(bool isaretli)
{
    // Skips changes made while the form fills its widgets, so loading a row never writes KARA
    // back.
    if (dolduruluyor() || !m_cari->isOpen() || m_cari->recNo() < 0)
        return;
    yaz(QStringLiteral("KARA"), isaretli ? E : H);
}

void TMusForm::SetNewCustomerDefaults()
{
    ::SetNewCustomerDefaults(*m_cari);
}

void TMusForm::FormShow()
{
    if (!m_cari->isOpen())
        m_cari->open();
    KKayitForm::FormShow();
    CariAdiEdit->setFocus();
}

bool TMusForm::FormKeyPress(QKeyEvent *e)
{
    const bool yazi = !e->text().isEmpty() && e->text().at(0).isPrint() &&
                      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A card is empty when nothing is being edited and there is no current row.
    const bool kartBos = !m_cari->isEditing() && (!m_cari->isOpen() || m_cari->recNo() < 0);
    // Only a printable key without Ctrl or Alt, on an empty card where Yeni is enabled, starts a
    // row. The method always returns false, so the key is never swallowed.
    if (!yazi || !kartBos || !YeniBtn->isEnabled())
        return false;
    if (alanEditoruMu(QApplication::focusWidget())) {
        // The key then goes on into the editor of the new row.
        if (!m_cari->isOpen())
            m_cari->open();
        m_cari->append();
    }
    return false;
}

void TMusForm::YeniBtnClick()
{
    m_cari->append();
    CariAdiEdit->setFocus();
}

void TMusForm::KaydetBtnClick()
{
    CheckBox1->setFocus();
    // An empty name stops the save and puts focus back on the name.
    if (m_cari->asString(QStringLiteral("CARI_ADI")).isEmpty()) {
        Mesaj::bilgi(this, QStringLiteral("Lütfen Müşteri Adını Yazınız.."));
        CariAdiEdit->setFocus();
        return;
    }
    kaydet();
}

void TMusForm::VazgecBtnClick()
{
    if (!Mesaj::soru(this,
                     QStringLiteral("Yapılan İşlemlerden Vazgeçmek İstediğinizden Emin misiniz ?")))
        return;
    // cancel drops the unsaved edits on the shared row before the card closes. Declining the
    // question keeps everything as typed.
    m_cari->cancel();
    kapat();
}

void TMusForm::SilBtnClick()
{
    // An empty list has nothing to delete: no questions either.
    if (!m_cari->isOpen() || m_cari->recNo() < 0)
        return;
    // Refused while money entry is closed for the session, since removing the customer also
    // removes his installments.
    if (Dm->Oturum.paraKaydiKapali()) {
        Mesaj::bilgi(this, ParaKaydiKapaliMetni());
        return;
    }
    if (!Mesaj::soru(this, QStringLiteral("Bu Müşteriye ait tüm taksitler beraberinde "
                                          "silinecektir.. emin misiniz ?")))
        return;
    // Two confirmations are needed: the yes/no question, then a last warning that must be answered
    // Evet. Any other answer keeps the row.
    if (Mesaj::sonUyari(this, QStringLiteral("! ! !  D İ K K A T  ! ! !"),
                        QStringLiteral("Müşteri Kartıyla Birlikte tüm taksitleri silinecektir.."),
                        QStringLiteral("Son Uyarı ! Silinen kartın geri çağrılması mümkün "
                                       "değildir...."),
                        QStringLiteral("İşleme Devam Edilsin mi ?")) != Mesaj::Cevap::Evet)
        return;
    m_cari->remove();
}

void MusteriKartiAc(QWidget *parent)
{
    // The form lives on the stack, and exec blocks until it closes. Its edits stay on the shared
    // CariTB.
    TMusForm form(parent);
    form.exec();
}
