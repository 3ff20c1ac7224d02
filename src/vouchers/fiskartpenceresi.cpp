/*
 * Shows the current row of Dm->FisTB as a card: most columns as read-only text, and the guarantor,
 * description and AISLE flag as fields written into the row as the user edits them. The read-only
 * editors are kept by column name in m_saltOkunur, which both alanlariDoldur and Alan use.
 * FormShow refreshes the row before the base class shows it. The F9 button opens the voucher's
 * contents through the program's command table, then reloads the row.
 */
#include "fiskartpenceresi.h"

#include "dm.h"
#include "komutlar.h"
#include "para.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Columns the user may change here.
const QString kKefil = QStringLiteral("KEFIL");
const QString kAciklama = QStringLiteral("ACIKLAMA");
const QString kAisle = QStringLiteral("AISLE");
// Columns read as kuruş and shown through ParaBicimle; they and ADET are right-aligned.
const QStringList kParaAlanlari = {QStringLiteral("TUTAR"), QStringLiteral("ODENEN"),
                                   QStringLiteral("KALAN")};
// The card's words where they are not the column's caption.
constexpr OzelBaslik kKayitTarihi{"FISLER", "TARIH", "Kayıt Tarihi"};
constexpr OzelBaslik kAdet{"FISLER", "ADET", "Adet"};
constexpr OzelBaslik kTutar{"FISLER", "TUTAR", "Tutar"};
constexpr OzelBaslik kBirim{"FISLER", "BIRIM", "Birim"};
} // namespace

TFisKartForm::TFisKartForm(QWidget *parent)
    : KKayitForm(Dm->FisTB, parent, QStringLiteral("Fiş Kartı Formu"))
{
    setWindowTitle(QStringLiteral("Fiş Kartı"));
    setBuyukHarf(true);
    setEnterSonrakiAlan(true);

    auto *baslik = BaslikPaneli(QStringLiteral("Fiş Kartı"), this);

    auto *alanlar = new QGridLayout;
    int satir = 0;
    // Each call adds one labelled read-only editor on the next grid row and registers it under its
    // column, so the card's row order is the call order below.
    auto saltOkunur = [&](const QString &etiket, const QString &kolon) {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        if (kParaAlanlari.contains(kolon) || kolon == QLatin1String("ADET"))
            e->setAlignment(Qt::AlignRight);
        m_saltOkunur.insert(kolon, e);
        auto *l = new QLabel(etiket, this);
        l->setBuddy(e);
        alanlar->addWidget(l, satir, 0);
        alanlar->addWidget(e, satir++, 1);
        return e;
    };
    auto kendiBasligiyla = [&](const QString &kolon) { saltOkunur(alanBasligi(kolon), kolon); };
    auto ozelBasligiyla = [&](const OzelBaslik &b) {
        // OzelBaslik's column is a Latin-1 string, turned into a QString to key m_saltOkunur.
        saltOkunur(ozelBaslik(b), QString::fromLatin1(b.kolon));
    };
    kendiBasligiyla(QStringLiteral("CARI_ADI"));
    kendiBasligiyla(QStringLiteral("FIS_NUM"));
    ozelBasligiyla(kKayitTarihi);
    kendiBasligiyla(QStringLiteral("BASLAMA_TARIHI"));
    kendiBasligiyla(QStringLiteral("BITIS_TARIHI"));
    ozelBasligiyla(kAdet);
    // Lengths follow the columns, so nothing typed is cut off by the database.
    auto duzenlenen = [&](const QString &kolon) {
        auto *e = new QLineEdit(this);
        e->setMaxLength(katalogAlani(kolon).uzunluk);
        auto *l = new QLabel(alanBasligi(kolon), this);
        l->setBuddy(e);
        alanlar->addWidget(l, satir, 0);
        alanlar->addWidget(e, satir++, 1);
        return e;
    };
    m_kefil = duzenlenen(kKefil);
    m_aciklama = duzenlenen(kAciklama);
    ozelBasligiyla(kTutar);
    kendiBasligiyla(QStringLiteral("ODENEN"));
    kendiBasligiyla(QStringLiteral("KALAN"));
    ozelBasligiyla(kBirim);
    // The flag's checkbox carries its own caption and sits in the field column with no label
    // beside it.
    m_aisle = new QCheckBox(alanBasligi(kAisle), this);
    alanlar->addWidget(m_aisle, satir++, 1);

    m_kaydetBtn = new QPushButton(QStringLiteral("Kaydet : F2"), this);
    m_vazgecBtn = new QPushButton(QStringLiteral("Vazgeç : F6"), this);
    m_fisIcerigiBtn = new QPushButton(QStringLiteral("Fiş İçeriğini Aç : F9"), this);
    m_kapatBtn = new QPushButton(QStringLiteral("Kapat : ESC"), this);
    auto *butonlar = new QHBoxLayout;
    for (QPushButton *b : {m_kaydetBtn, m_vazgecBtn, m_fisIcerigiBtn, m_kapatBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        butonlar->addWidget(b);
    }
    // The stretch goes in before index 3, between the F9 button and Kapat, so Kapat sits alone at
    // the right.
    butonlar->insertStretch(3, 1);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(baslik);
    ana->addLayout(alanlar);
    ana->addStretch(1);
    ana->addLayout(butonlar);

    setTabOrder(m_kefil, m_aciklama);
    setTabOrder(m_aciklama, m_aisle);

    komut(m_kaydetBtn, [this] { KaydetBtnClick(); });
    komut(m_vazgecBtn, [this] { VazgecBtnClick(); });
    komut(m_fisIcerigiBtn, [this] { FisIcerigiBtnClick(); });
    connect(m_kapatBtn, &QPushButton::clicked, this, [this] { kapat(); });
    fonksiyonTusu(Qt::Key_F2, m_kaydetBtn);
    fonksiyonTusu(Qt::Key_F6, m_vazgecBtn);
    fonksiyonTusu(Qt::Key_F9, m_fisIcerigiBtn);
    setDugmeler(nullptr, m_kaydetBtn, nullptr, m_vazgecBtn);

    // textEdited is not sent by setText, so alanlariDoldur refilling these fields starts no edit.
    connect(m_kefil, &QLineEdit::textEdited, this,
            [this](const QString &t) { KomutCalistir(this, [&] { yaz(kKefil, t); }); });
    connect(m_aciklama, &QLineEdit::textEdited, this,
            [this](const QString &t) { KomutCalistir(this, [&] { yaz(kAciklama, t); }); });
    // clicked comes from the user, not from setChecked; the row stores "E" for checked and "H" for
    // clear.
    connect(m_aisle, &QCheckBox::clicked, this, [this](bool isaretli) {
        KomutCalistir(this,
                      [&] { yaz(kAisle, isaretli ? QStringLiteral("E") : QStringLiteral("H")); });
    });
    UpdateButtons();
}

QLineEdit *TFisKartForm::Alan(const QString &kolon) const
{
    // A column not on the card, e.g. the editable KEFIL, gives nullptr.
    return m_saltOkunur.value(kolon);
}

void TFisKartForm::FormShow()
{
    // The totals may have moved since the list was read: show them as stored.
    veriKumesi()->refresh();
    KKayitForm::FormShow();
    m_kefil->setFocus();
}

void TFisKartForm::KaydetBtnClick()
{
    kaydet();
}

void TFisKartForm::VazgecBtnClick()
{
    veriKumesi()->cancel();
    doldur();
}

void TFisKartForm::FisIcerigiBtnClick()
{
    // The voucher's notes: another part's window, through the program's commands.
    if (!KomutTablosu::program().var(Komut::FisIcerigi))
        return;
    // After the contents window returns, the row is re-read and the fields refilled, so the card
    // shows the row as stored after that window.
    KomutTablosu::program().ac(Komut::FisIcerigi, {this, 0, 0});
    veriKumesi()->refresh();
    doldur();
}

void TFisKartForm::UpdateButtons()
{
    KKayitForm::UpdateButtons();
    // F9 is off while the row is being edited, and off when no FisIcerigi command is registered.
    m_fisIcerigiBtn->setEnabled(!veriKumesi()->isEditing() &&
                                KomutTablosu::program().var(Komut::FisIcerigi));
}

void TFisKartForm::alanlariDoldur()
{
    const Dataset *fis = veriKumesi();
    // Closed data set or no current record: every field is empty and the editable ones are
    // disabled.
    const bool satirVar = fis->isOpen() && fis->recNo() >= 0;
    for (auto it = m_saltOkunur.cbegin(); it != m_saltOkunur.cend(); ++it) {
        QString metin;
        // Null columns show empty text; money columns go through asKurus and ParaBicimle, the rest
        // through asString.
        if (satirVar && !fis->value(it.key()).isNull())
            metin = kParaAlanlari.contains(it.key()) ? ParaBicimle(fis->asKurus(it.key()))
                                                     : fis->asString(it.key());
        it.value()->setText(metin);
    }
    m_kefil->setText(satirVar ? fis->asString(kKefil) : QString());
    m_aciklama->setText(satirVar ? fis->asString(kAciklama) : QString());
    // Checked only for "E"; "H", null or any other value leaves it clear.
    m_aisle->setChecked(satirVar && fis->asString(kAisle) == QLatin1String("E"));
    for (QWidget *w : std::initializer_list<QWidget *>{m_kefil, m_aciklama, m_aisle})
        w->setEnabled(satirVar);
}
