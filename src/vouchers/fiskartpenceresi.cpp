#include "fiskartpenceresi.h"

#include "dm.h"
#include "para.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::function<void()> TFisKartForm::notListesiAc;

namespace {
const QString kKefil = QStringLiteral("KEFIL");
const QString kAciklama = QStringLiteral("ACIKLAMA");
const QString kAisle = QStringLiteral("AISLE");
const QStringList kParaAlanlari = {QStringLiteral("TUTAR"), QStringLiteral("ODENEN"),
                                   QStringLiteral("KALAN")};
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
    auto saltOkunur = [&](const QString &etiket, const QString &kolon) {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        if (kParaAlanlari.contains(kolon) || kolon == QLatin1String("ADET"))
            e->setAlignment(Qt::AlignRight);
        m_saltOkunur.insert(kolon, e);
        alanlar->addWidget(new QLabel(etiket, this), satir, 0);
        alanlar->addWidget(e, satir++, 1);
        return e;
    };
    saltOkunur(QStringLiteral("Müşteri Adı"), QStringLiteral("CARI_ADI"));
    saltOkunur(QStringLiteral("Fiş No"), QStringLiteral("FIS_NUM"));
    saltOkunur(QStringLiteral("Kayıt Tarihi"), QStringLiteral("TARIH"));
    saltOkunur(QStringLiteral("Başlama Tarihi"), QStringLiteral("BASLAMA_TARIHI"));
    saltOkunur(QStringLiteral("Bitiş Tarihi"), QStringLiteral("BITIS_TARIHI"));
    saltOkunur(QStringLiteral("Adet"), QStringLiteral("ADET"));
    m_kefil = new QLineEdit(this);
    m_kefil->setMaxLength(50);
    alanlar->addWidget(new QLabel(QStringLiteral("Kefil"), this), satir, 0);
    alanlar->addWidget(m_kefil, satir++, 1);
    m_aciklama = new QLineEdit(this);
    m_aciklama->setMaxLength(250);
    alanlar->addWidget(new QLabel(QStringLiteral("Açıklama"), this), satir, 0);
    alanlar->addWidget(m_aciklama, satir++, 1);
    saltOkunur(QStringLiteral("Tutar"), QStringLiteral("TUTAR"));
    saltOkunur(QStringLiteral("Ödenen"), QStringLiteral("ODENEN"));
    saltOkunur(QStringLiteral("Kalan"), QStringLiteral("KALAN"));
    saltOkunur(QStringLiteral("Birim"), QStringLiteral("BIRIM"));
    m_aisle = new QCheckBox(QStringLiteral("Açıklamayı Senetlere İşle"), this);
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

    connect(m_kefil, &QLineEdit::textEdited, this,
            [this](const QString &t) { KomutCalistir(this, [&] { yaz(kKefil, t); }); });
    connect(m_aciklama, &QLineEdit::textEdited, this,
            [this](const QString &t) { KomutCalistir(this, [&] { yaz(kAciklama, t); }); });
    connect(m_aisle, &QCheckBox::clicked, this, [this](bool isaretli) {
        KomutCalistir(this,
                      [&] { yaz(kAisle, isaretli ? QStringLiteral("E") : QStringLiteral("H")); });
    });
    UpdateButtons();
}

QLineEdit *TFisKartForm::Alan(const QString &kolon) const
{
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
    if (!notListesiAc)
        return;
    notListesiAc();
    veriKumesi()->refresh();
    doldur();
}

void TFisKartForm::UpdateButtons()
{
    KKayitForm::UpdateButtons();
    m_fisIcerigiBtn->setEnabled(!veriKumesi()->isEditing() && bool(notListesiAc));
}

void TFisKartForm::alanlariDoldur()
{
    const Dataset *fis = veriKumesi();
    const bool satirVar = fis->isOpen() && fis->recNo() >= 0;
    for (auto it = m_saltOkunur.cbegin(); it != m_saltOkunur.cend(); ++it) {
        QString metin;
        if (satirVar && !fis->value(it.key()).isNull())
            metin = kParaAlanlari.contains(it.key()) ? ParaBicimle(fis->asKurus(it.key()))
                                                     : fis->asString(it.key());
        it.value()->setText(metin);
    }
    m_kefil->setText(satirVar ? fis->asString(kKefil) : QString());
    m_aciklama->setText(satirVar ? fis->asString(kAciklama) : QString());
    m_aisle->setChecked(satirVar && fis->asString(kAisle) == QLatin1String("E"));
    for (QWidget *w : std::initializer_list<QWidget *>{m_kefil, m_aciklama, m_aisle})
        w->setEnabled(satirVar);
}
