/*
 * Edits the active user's voucher-number and receipt-number settings on that user's row of
 * Dm->UsersTb through the KKayitForm machinery. FormShow puts the data set on the user's row, and
 * alanlariDoldur copies the row into the widgets. Each user edit runs through KomutCalistir and
 * writes only the column it touches. Typed counters are remembered in m_yazilanSayaclar, shared
 * between the edit handlers and KaydetBtnClick, which checks them before kaydet; Vazgeç cancels
 * the row's edits and refills the fields.
 */
#include "ayarpenceresi.h"

#include "dm.h"
#include "editors.h"
#include "gecmis.h"
#include "mesaj.h"
#include "numaralama.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// USERS column names; the same strings key the catalog lookups for captions and lengths, as well
// as the row's reads and writes.
const QString kHazirFisNo = QStringLiteral("HAZIR_FIS_NO");
const QString kHaneSayisi = QStringLiteral("FIS_NO_HANE_SAYISI");
const QString kFisNoEk = QStringLiteral("FIS_NO_EK");
const QString kEkNereye = QStringLiteral("FIS_NO_EK_NEREYE");
const QString kMakbuzNo = QStringLiteral("MAKBUZ_NO");
} // namespace

TAyarForm::TAyarForm(QWidget *parent) : KKayitForm(Dm->UsersTb, parent, QStringLiteral("Ayarlar"))
{
    setWindowTitle(QStringLiteral("Program Ayarları"));
    setBuyukHarf(true);
    setEnterSonrakiAlan(true);

    auto *baslik = BaslikPaneli(QStringLiteral("Program Ayarları"), this);

    m_kullanici = new QLabel(this);
    m_hazirFisNo = new SayiEdit(this, 0);
    m_haneSayisi = new QComboBox(this);
    // Items are the texts "2" to "10": alanlariDoldur selects by the stored value's text, and
    // listeYaz turns the choice back into a number.
    for (int i = 2; i <= 10; ++i)
        m_haneSayisi->addItem(QString::number(i));
    m_fisNoEk = new QLineEdit(this);
    m_fisNoEk->setMaxLength(katalogAlani(kFisNoEk).uzunluk);
    m_ekNereye = new QComboBox(this);
    m_ekNereye->addItems({QStringLiteral("Başına"), QStringLiteral("Sonuna")});
    m_makbuzNo = new SayiEdit(this, 0);

    auto *fisGrubu = new QGroupBox(QStringLiteral("[ Fiş Numarası ]"), this);
    auto *fisForm = new QFormLayout(fisGrubu);
    fisForm->addRow(ozelBaslik(NumaraBasliklari::HazirFisNo), m_hazirFisNo);
    fisForm->addRow(alanBasligi(kHaneSayisi) + QStringLiteral(" :"), m_haneSayisi);
    fisForm->addRow(ozelBaslik(NumaraBasliklari::FisNoyaEkle), m_fisNoEk);
    fisForm->addRow(ozelBaslik(NumaraBasliklari::EkNereye), m_ekNereye);
    auto *makbuzGrubu = new QGroupBox(QStringLiteral("[ Tahsilat Makbuzu ]"), this);
    auto *makbuzForm = new QFormLayout(makbuzGrubu);
    makbuzForm->addRow(ozelBaslik(NumaraBasliklari::HazirMakbuzNo), m_makbuzNo);

    auto *kullaniciSatiri = new QHBoxLayout;
    kullaniciSatiri->addWidget(new QLabel(QStringLiteral("Kullanıcı :"), this));
    kullaniciSatiri->addWidget(m_kullanici, 1);

    m_kaydetBtn = new QPushButton(QStringLiteral("Kaydet : F2"), this);
    m_vazgecBtn = new QPushButton(QStringLiteral("Vazgeç : F6"), this);
    m_kapatBtn = new QPushButton(QStringLiteral("Kapat : ESC"), this);
    // Buttons never take focus and never act as default, so clicking one leaves focus in the field
    // being edited and Enter is not taken by a button.
    for (QPushButton *b : {m_kaydetBtn, m_vazgecBtn, m_kapatBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *butonlar = new QHBoxLayout;
    butonlar->addWidget(m_kaydetBtn);
    butonlar->addWidget(m_vazgecBtn);
    butonlar->addStretch(1);
    butonlar->addWidget(m_kapatBtn);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(baslik);
    ana->addLayout(kullaniciSatiri);
    ana->addWidget(fisGrubu);
    ana->addWidget(makbuzGrubu);
    ana->addStretch(1);
    ana->addLayout(butonlar);

    setTabOrder(m_hazirFisNo, m_haneSayisi);
    setTabOrder(m_haneSayisi, m_fisNoEk);
    setTabOrder(m_fisNoEk, m_ekNereye);
    setTabOrder(m_ekNereye, m_makbuzNo);

    komut(m_kaydetBtn, [this] { KaydetBtnClick(); });
    komut(m_vazgecBtn, [this] { VazgecBtnClick(); });
    connect(m_kapatBtn, &QPushButton::clicked, this, [this] { kapat(); });
    fonksiyonTusu(Qt::Key_F2, m_kaydetBtn);
    fonksiyonTusu(Qt::Key_F6, m_vazgecBtn);
    setDugmeler(nullptr, m_kaydetBtn, nullptr, m_vazgecBtn);

    // Typing into a field starts editing the row.
    connect(m_hazirFisNo, &QLineEdit::textEdited, this,
            [this] { KomutCalistir(this, [this] { sayiYaz(m_hazirFisNo, kHazirFisNo); }); });
    // textEdited, unlike textChanged, is not sent by setText, so refilling the fields in
    // alanlariDoldur never starts editing the row.
    connect(m_makbuzNo, &QLineEdit::textEdited, this,
            [this] { KomutCalistir(this, [this] { sayiYaz(m_makbuzNo, kMakbuzNo); }); });
    connect(m_fisNoEk, &QLineEdit::textEdited, this,
            [this](const QString &t) { KomutCalistir(this, [&] { yaz(kFisNoEk, t); }); });
    connect(m_haneSayisi, &QComboBox::activated, this,
            [this] { KomutCalistir(this, [this] { listeYaz(m_haneSayisi, kHaneSayisi); }); });
    connect(m_ekNereye, &QComboBox::activated, this,
            [this] { KomutCalistir(this, [this] { listeYaz(m_ekNereye, kEkNereye); }); });

    UpdateButtons();
}

void TAyarForm::FormShow()
{
    m_kullanici->setText(Dm->Oturum.AktifKullanici.KullaniciAdi);
    // The row is positioned before the base FormShow runs, so the base class works on this user's
    // row.
    KullaniciSatiriniAc(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo);
    KKayitForm::FormShow();
    m_hazirFisNo->setFocus();
}

void TAyarForm::FormClose()
{
    // The base class closes first, then the data set is closed; FormShow positions it again on the
    // next show.
    KKayitForm::FormClose();
    veriKumesi()->close();
}

void TAyarForm::KaydetBtnClick()
{
    // Text typed into a counter that is not a whole number is never written; the row
    // stays in editing. A counter left alone is saved as the row holds it, null included.
    for (SayiEdit *e : {m_hazirFisNo, m_makbuzNo}) {
        // Text the field does not accept as a number, once typed, stops the save with that text
        // quoted and focus put back on the field, before kaydet runs.
        if (m_yazilanSayaclar.contains(e) && !e->gecerli()) {
            Mesaj::bilgi(this, QStringLiteral("'%1' Geçerli Bir Sayı Değil..").arg(e->text()));
            e->setFocus();
            return;
        }
    }
    // A counter set here is a person's: the history records it even when it
    // only moved on by one, as a sale moves it.
    ElleDegisiklik elle(Dm->NVDB);
    kaydet();
}

void TAyarForm::VazgecBtnClick()
{
    veriKumesi()->cancel();
    doldur();
}

void TAyarForm::alanlariDoldur()
{
    // Cleared on each refill, so counters typed before a cancel or a new show are no longer
    // checked.
    m_yazilanSayaclar.clear();
    const Dataset *u = veriKumesi();
    // With the data set closed or on no record, every field is emptied and disabled.
    const bool satirVar = u->isOpen() && u->recNo() >= 0;
    auto metin = [&](const QString &alan) { return satirVar ? u->asString(alan) : QString(); };
    m_hazirFisNo->setText(metin(kHazirFisNo));
    // findText returns -1 when the stored text is not an item, e.g. null read as "" or a count of
    // 12, leaving the combo with no selection.
    m_haneSayisi->setCurrentIndex(m_haneSayisi->findText(metin(kHaneSayisi)));
    m_fisNoEk->setText(metin(kFisNoEk));
    m_ekNereye->setCurrentIndex(m_ekNereye->findText(metin(kEkNereye)));
    m_makbuzNo->setText(metin(kMakbuzNo));
    for (QWidget *w : std::initializer_list<QWidget *>{m_hazirFisNo, m_haneSayisi, m_fisNoEk,
                                                       m_ekNereye, m_makbuzNo})
        w->setEnabled(satirVar);
}

void TAyarForm::sayiYaz(SayiEdit *edit, const QString &alan)
{
    // Recorded before the validity check, so text the field refuses is still caught by
    // KaydetBtnClick.
    m_yazilanSayaclar.insert(edit);
    if (!edit->gecerli()) {
        // The field refuses the text; the row still counts as changed.
        duzenlemeyeBasla();
        return;
    }
    yaz(alan, edit->deger());
}

void TAyarForm::listeYaz(QComboBox *combo, const QString &alan)
{
    // Hane sayısı is stored as a number, e.g. "6" becomes 6; the suffix's place is stored as the
    // item's text.
    if (alan == kHaneSayisi)
        yaz(alan, combo->currentText().toInt());
    else
        yaz(alan, combo->currentText());
}
