#include "kullanicipenceresi.h"

#include "dm.h"
#include "editors.h"
#include "gecmis.h"
#include "grid.h"
#include "kullanici.h"
#include "mesaj.h"
#include "sifre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString E = QStringLiteral("E");
const QString H = QStringLiteral("H");
const QString kAd = QStringLiteral("USER_NAME");
const QString kSifre = QStringLiteral("USER_PASSWORD");
const QString kYonetici = QStringLiteral("USER_ADMIN");
const QString kHazirFisNo = QStringLiteral("HAZIR_FIS_NO");
const QString kHaneSayisi = QStringLiteral("FIS_NO_HANE_SAYISI");
const QString kFisNoEk = QStringLiteral("FIS_NO_EK");
const QString kEkNereye = QStringLiteral("FIS_NO_EK_NEREYE");
const QString kMakbuzNo = QStringLiteral("MAKBUZ_NO");
const QString kOnaySistemi = QStringLiteral("ONAY_SISTEMI");
// The window's words where they are not the column's caption.
constexpr OzelBaslik kYoneticiHarfi{"USERS", "USER_ADMIN", "Y"};
constexpr OzelBaslik kOnayKullanilsin{"USERS", "ONAY_SISTEMI", "Onay sistemi kullanılsın mı ?"};
} // namespace

TKulTanForm::TKulTanForm(QWidget *parent)
    : KKayitForm(Dm->UsersTb, parent, QStringLiteral("Kullanıcı Tanımları"))
{
    setWindowTitle(QStringLiteral("Kullanıcı Tanımları"));
    setBuyukHarf(true);
    setEnterSonrakiAlan(true);

    auto *baslik = BaslikPaneli(QStringLiteral("Kullanıcı Tanımları"), this);

    KullaniciGrid = new DataGrid(
        veriKumesi(),
        {{kAd, alanBasligi(kAd), GridKolon::Metin, false, true, false, false, 130},
         {kYonetici, ozelBaslik(kYoneticiHarfi), GridKolon::Ortali, false, true, false, false, 30}},
        this);
    KullaniciGrid->setObjectName(QStringLiteral("KullaniciGrid"));
    // The users in the database's order; the list only selects.
    KullaniciGrid->setBaslangicSiralamasi(-1, Qt::AscendingOrder);
    KullaniciGrid->setFixedWidth(210);

    // Lengths follow the columns, so nothing typed is cut off by the database.
    KullaniciAdiEdit = alanEditoru(kAd);
    // The password is not a field of the row: the database keeps only its
    // hash, which nobody reads back. The editor is empty for a user who has
    // one; what is typed into it becomes his new password when the row is saved.
    SifreEdit = new QLineEdit(this);
    SifreEdit->setObjectName(kSifre);
    SifreEdit->setMaxLength(katalogAlani(kSifre).uzunluk);
    SifreEdit->setEchoMode(QLineEdit::Password);
    YoneticiCheck = new QCheckBox(alanBasligi(kYonetici), this);
    YoneticiCheck->setObjectName(kYonetici);

    HazirFisNoEdit = new SayiEdit(this, 0);
    HazirFisNoEdit->setObjectName(kHazirFisNo);
    HaneSayisiCombo = new QComboBox(this);
    HaneSayisiCombo->setObjectName(kHaneSayisi);
    for (int i = 2; i <= 10; ++i)
        HaneSayisiCombo->addItem(QString::number(i));
    FisNoEkEdit = alanEditoru(kFisNoEk);
    EkNereyeCombo = new QComboBox(this);
    EkNereyeCombo->setObjectName(kEkNereye);
    EkNereyeCombo->addItems({QStringLiteral("Başına"), QStringLiteral("Sonuna")});
    MakbuzNoEdit = new SayiEdit(this, 0);
    MakbuzNoEdit->setObjectName(kMakbuzNo);
    OnayCheck = new QCheckBox(ozelBaslik(kOnayKullanilsin), this);
    OnayCheck->setObjectName(kOnaySistemi);

    auto *kimlik = new QFormLayout;
    kimlik->setHorizontalSpacing(12);
    kimlik->addRow(alanBasligi(kAd), KullaniciAdiEdit);
    kimlik->addRow(alanBasligi(kSifre), SifreEdit);
    kimlik->addRow(QString(), YoneticiCheck);

    auto *fisGrubu = new QGroupBox(QStringLiteral("[ Fiş Numarası ]"), this);
    auto *fisForm = new QFormLayout(fisGrubu);
    fisForm->addRow(ozelBaslik(NumaraBasliklari::HazirFisNo), HazirFisNoEdit);
    fisForm->addRow(alanBasligi(kHaneSayisi) + QStringLiteral(" :"), HaneSayisiCombo);
    fisForm->addRow(ozelBaslik(NumaraBasliklari::FisNoyaEkle), FisNoEkEdit);
    fisForm->addRow(ozelBaslik(NumaraBasliklari::EkNereye), EkNereyeCombo);

    auto *makbuzGrubu = new QGroupBox(QStringLiteral("[ Tahsilat Makbuzu ]"), this);
    auto *makbuzForm = new QFormLayout(makbuzGrubu);
    makbuzForm->addRow(ozelBaslik(NumaraBasliklari::HazirMakbuzNo), MakbuzNoEdit);

    auto *onayGrubu = new QGroupBox(QStringLiteral("[ Tarih Onayı ]"), this);
    auto *onayLay = new QVBoxLayout(onayGrubu);
    onayLay->setSpacing(0);
    for (const QString &satir : {QStringLiteral("Onay sistemi kullanılır ise onaylanan"),
                                 QStringLiteral("tarihden öncesi kilitlenmiş olacağından "),
                                 QStringLiteral("müdehale yapılamayacaktır.")}) {
        auto *l = new QLabel(satir, onayGrubu);
        OnayAciklamaLbl << l;
        onayLay->addWidget(l);
    }
    onayLay->addSpacing(6);
    onayLay->addWidget(OnayCheck);

    auto *alanlar = new QVBoxLayout;
    alanlar->addLayout(kimlik);
    alanlar->addWidget(fisGrubu);
    alanlar->addWidget(makbuzGrubu);
    alanlar->addWidget(onayGrubu);
    alanlar->addStretch(1);

    auto *govdeUst = new QHBoxLayout;
    govdeUst->setSpacing(12);
    govdeUst->addWidget(KullaniciGrid);
    govdeUst->addLayout(alanlar, 1);

    const KayitDugmeleri d =
        kayitDugmeleriKur([this] { YeniBtnClick(); }, [this] { KaydetBtnClick(); },
                          [this] { SilBtnClick(); }, [this] { VazgecBtnClick(); });
    YeniBtn = d.yeni;
    KaydetBtn = d.kaydet;
    SilBtn = d.sil;
    VazgecBtn = d.vazgec;
    KapatBtn = d.kapat;
    cerceveKur(baslik, govdeUst, d.satir, true);
    resize(640, 560);

    setTabOrder(KullaniciGrid->view(), KullaniciAdiEdit);
    setTabOrder(KullaniciAdiEdit, SifreEdit);
    setTabOrder(SifreEdit, YoneticiCheck);
    setTabOrder(YoneticiCheck, HazirFisNoEdit);
    setTabOrder(HazirFisNoEdit, HaneSayisiCombo);
    setTabOrder(HaneSayisiCombo, FisNoEkEdit);
    setTabOrder(FisNoEkEdit, EkNereyeCombo);
    setTabOrder(EkNereyeCombo, MakbuzNoEdit);
    setTabOrder(MakbuzNoEdit, OnayCheck);

    // Every field is bound to the selected row: typing into one starts editing it.
    connect(HazirFisNoEdit, &QLineEdit::textEdited, this,
            [this] { KomutCalistir(this, [this] { sayiYaz(HazirFisNoEdit, kHazirFisNo); }); });
    connect(MakbuzNoEdit, &QLineEdit::textEdited, this,
            [this] { KomutCalistir(this, [this] { sayiYaz(MakbuzNoEdit, kMakbuzNo); }); });
    connect(HaneSayisiCombo, &QComboBox::activated, this, [this] {
        KomutCalistir(this, [this] { yaz(kHaneSayisi, HaneSayisiCombo->currentText().toInt()); });
    });
    connect(EkNereyeCombo, &QComboBox::activated, this, [this] {
        KomutCalistir(this, [this] { yaz(kEkNereye, EkNereyeCombo->currentText()); });
    });
    connect(SifreEdit, &QLineEdit::textEdited, this,
            [this] { KomutCalistir(this, [this] { sifreYaziliyor(); }); });
    // Deleting in the empty field of a saved user is setting his password
    // too (to nothing, which the save refuses).
    SifreEdit->installEventFilter(this);
    connect(YoneticiCheck, &QCheckBox::toggled, this,
            [this](bool on) { KomutCalistir(this, [this, on] { bayrakYaz(kYonetici, on); }); });
    connect(OnayCheck, &QCheckBox::toggled, this,
            [this](bool on) { KomutCalistir(this, [this, on] { bayrakYaz(kOnaySistemi, on); }); });

    UpdateButtons();
    doldur();
}

TKulTanForm::~TKulTanForm() = default;

void TKulTanForm::alanlariDoldur()
{
    m_yazilanSayaclar.clear();
    // A row shown afresh keeps its password until one is typed.
    if (!veriKumesi()->isEditing()) {
        m_sifreYazildi = false;
        SifreEdit->clear();
        SifreEdit->setPlaceholderText(satirVar() ? QStringLiteral("(değişmedi)") : QString());
    }
    const bool var = satirVar();
    auto metin = [this](const QString &alan) { return alanMetni(alan); };
    // Without a row the editors are disabled below rather than read-only.
    alanEditorleriniDoldur(false);
    for (const auto &[editor, alan] :
         {std::pair<SayiEdit *, QString>{HazirFisNoEdit, kHazirFisNo}, {MakbuzNoEdit, kMakbuzNo}}) {
        const QString m = metin(alan);
        if (editor->text() != m)
            editor->setText(m);
    }
    HaneSayisiCombo->setCurrentIndex(HaneSayisiCombo->findText(metin(kHaneSayisi)));
    EkNereyeCombo->setCurrentIndex(EkNereyeCombo->findText(metin(kEkNereye)));
    // An empty flag shows as unchecked.
    YoneticiCheck->setChecked(metin(kYonetici) == E);
    OnayCheck->setChecked(metin(kOnaySistemi) == E);
    // Without a row there is nothing to type into until "Yeni : F1".
    for (QWidget *w : std::initializer_list<QWidget *>{KullaniciAdiEdit, SifreEdit, YoneticiCheck,
                                                       HazirFisNoEdit, HaneSayisiCombo, FisNoEkEdit,
                                                       EkNereyeCombo, MakbuzNoEdit, OnayCheck})
        w->setEnabled(var);
}

void TKulTanForm::UpdateButtons()
{
    KKayitForm::UpdateButtons();
    // The list selects another user only while no row is being edited.
    KullaniciGrid->setEnabled(!veriKumesi()->isEditing());
}

void TKulTanForm::AfterInsert()
{
    m_sifreYazildi = false;
    SifreEdit->clear();
    SifreEdit->setPlaceholderText(QString());
    SetNewUserDefaults(*veriKumesi());
}

void TKulTanForm::FormShow()
{
    Dataset *u = veriKumesi();
    if (u->isEditing())
        u->cancel();
    u->close();
    u->setSelectSql(QStringLiteral("Select * FROM USERS"));
    u->open();
    KKayitForm::FormShow();
    KullaniciGrid->view()->setFocus();
}

bool TKulTanForm::FormCloseQuery()
{
    const bool duzenleniyor = veriKumesi()->isEditing();
    // The database is asked only when the window could otherwise close.
    switch (KullaniciKapanisEngeliBul(duzenleniyor, duzenleniyor || YoneticiVar(*Dm))) {
    case KullaniciKapanisEngeli::KayitTamamlanmadi:
        Mesaj::bilgi(this, KayitTamamlanmadiMesaji, KullaniciMesajBasligi);
        return false;
    case KullaniciKapanisEngeli::YoneticiYok:
        Mesaj::bilgi(this, YoneticiYokMesaji, KullaniciMesajBasligi);
        return false;
    case KullaniciKapanisEngeli::Yok:
        break;
    }
    return true;
}

void TKulTanForm::FormClose()
{
    KKayitForm::FormClose();
    veriKumesi()->close();
}

void TKulTanForm::YeniBtnClick()
{
    veriKumesi()->append();
    KullaniciAdiEdit->setFocus();
}

void TKulTanForm::KaydetBtnClick()
{
    // Text typed into a counter that is not a whole number is never written; the row stays
    // in editing.
    for (SayiEdit *e : {HazirFisNoEdit, MakbuzNoEdit}) {
        if (m_yazilanSayaclar.contains(e) && !e->gecerli()) {
            Mesaj::bilgi(this, QStringLiteral("'%1' Geçerli Bir Sayı Değil..").arg(e->text()),
                         KullaniciMesajBasligi);
            e->setFocus();
            return;
        }
    }
    // A new user needs a password; one already saved keeps his own unless
    // another is typed.
    const bool yeni = veriKumesi()->state() == DsState::Insert;
    if (KullaniciKayitEngeliBul(KullaniciAdiEdit->text(), SifreEdit->text(),
                                yeni || m_sifreYazildi) != KullaniciKayitEngeli::Yok) {
        Mesaj::bilgi(this, AdVeyaSifreBosMesaji, KullaniciMesajBasligi);
        (KullaniciAdiEdit->text().isEmpty() ? KullaniciAdiEdit : SifreEdit)->setFocus();
        return;
    }
    // The row and its password are saved together, or neither.
    const QVariant no = veriKumesi()->value(QStringLiteral("USER_ID"));
    const QString sifre = SifreEdit->text();
    const bool sifreYaz = yeni || m_sifreYazildi;
    TDm::IslemBirimi birim(*Dm);
    // A counter set here is a person's: the history records it even when it
    // only moved on by one, as a sale moves it.
    ElleDegisiklik elle(Dm->NVDB);
    if (!kaydet())
        return;
    if (sifreYaz)
        SifreyiBelirle(Dm->NVDB, no, sifre);
    birim.commit();
    m_sifreYazildi = false;
    SifreEdit->clear();
    SifreEdit->setPlaceholderText(QStringLiteral("(değişmedi)"));
}

void TKulTanForm::SilBtnClick()
{
    switch (KullaniciSilmeEngeliBul(veriKumesi()->recordCount(), satirVar())) {
    case KullaniciSilmeEngeli::SeciliKullaniciYok:
        return;
    case KullaniciSilmeEngeli::SonKullanici:
        Mesaj::bilgi(this, SonKullaniciMesaji, KullaniciMesajBasligi);
        return;
    case KullaniciSilmeEngeli::Yok:
        break;
    }
    if (!Mesaj::soru(this, KullaniciSilmeSorusu, KullaniciSoruBasligi))
        return;
    veriKumesi()->remove();
}

void TKulTanForm::VazgecBtnClick()
{
    veriKumesi()->cancel();
    m_sifreYazildi = false;
    doldur();
}

void TKulTanForm::sifreYaziliyor()
{
    if (dolduruluyor() || !satirVar())
        return;
    m_sifreYazildi = true;
    duzenlemeyeBasla();
}

bool TKulTanForm::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == SifreEdit && olay->type() == QEvent::KeyPress && SifreEdit->isEnabled()) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if ((tus == Qt::Key_Backspace || tus == Qt::Key_Delete) && SifreEdit->text().isEmpty())
            KomutCalistir(this, [this] { sifreYaziliyor(); });
    }
    return KKayitForm::eventFilter(nesne, olay);
}

void TKulTanForm::sayiYaz(SayiEdit *edit, const QString &alan)
{
    m_yazilanSayaclar.insert(edit);
    if (!edit->gecerli()) {
        // The field refuses the text; the row still counts as changed.
        duzenlemeyeBasla();
        return;
    }
    yaz(alan, edit->deger());
}

void TKulTanForm::bayrakYaz(const QString &alan, bool isaretli)
{
    if (dolduruluyor() || !satirVar())
        return;
    yaz(alan, isaretli ? E : H);
}
