#include "kayitform.h"

#include "dataset.h"
#include "mesaj.h"

#include <QAbstractButton>
#include <QLineEdit>

KKayitForm::KKayitForm(Dataset *veriKumesi, QWidget *parent, const QString &yerlesimBolumu)
    : KForm(parent, yerlesimBolumu), m_ds(veriKumesi)
{
    Q_ASSERT(m_ds);
}

KKayitForm::~KKayitForm()
{
    birak();
}

void KKayitForm::setDugmeler(QAbstractButton *yeni, QAbstractButton *kaydet, QAbstractButton *sil,
                             QAbstractButton *vazgec)
{
    m_yeniBtn = yeni;
    m_kaydetBtn = kaydet;
    m_silBtn = sil;
    m_vazgecBtn = vazgec;
}

void KKayitForm::UpdateButtons()
{
    const bool duzenleniyor = m_ds->isEditing();
    for (QAbstractButton *b : {m_kaydetBtn, m_vazgecBtn})
        if (b)
            b->setEnabled(duzenleniyor);
    for (QAbstractButton *b : {m_yeniBtn, m_silBtn})
        if (b)
            b->setEnabled(!duzenleniyor);
}

void KKayitForm::doldur()
{
    if (m_dolduruluyor)
        return;
    m_dolduruluyor = true;
    try {
        alanlariDoldur();
    } catch (...) {
        m_dolduruluyor = false;
        throw;
    }
    m_dolduruluyor = false;
}

QLineEdit *KKayitForm::metinEditoru(const QString &alan, int uzunluk)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(alan);
    e->setMaxLength(uzunluk);
    connect(e, &QLineEdit::textEdited, this, [this, alan](const QString &metin) {
        KomutCalistir(this, [&] { yaz(alan, metin.isEmpty() ? QVariant() : QVariant(metin)); });
    });
    return e;
}

void KKayitForm::yaz(const QString &alan, const QVariant &deger)
{
    const bool onceki = std::exchange(m_dolduruluyor, true);
    try {
        m_ds->setValue(alan, deger);
    } catch (...) {
        m_dolduruluyor = onceki;
        throw;
    }
    m_dolduruluyor = onceki;
}

void KKayitForm::duzenlemeyeBasla()
{
    const bool onceki = std::exchange(m_dolduruluyor, true);
    try {
        m_ds->edit();
    } catch (...) {
        m_dolduruluyor = onceki;
        throw;
    }
    m_dolduruluyor = onceki;
}

bool KKayitForm::kaydet()
{
    try {
        m_ds->post();
        return true;
    } catch (const KayitDegisti &e) {
        // The clerk's change is dropped; what the other seat stored is shown.
        Mesaj::bilgi(this, e.text());
        m_ds->cancel();
        m_ds->refresh();
        return false;
    }
}

void KKayitForm::FormShow()
{
    birak();
    Dataset *ds = m_ds;
    m_baglar << connect(ds, &Dataset::stateChanged, this, [this] { UpdateButtons(); })
             << connect(ds, &Dataset::afterInsert, this, [this] { AfterInsert(); })
             << connect(ds, &Dataset::afterScroll, this, [this] { doldur(); })
             << connect(ds, &Dataset::rowsReset, this, [this] { doldur(); })
             << connect(ds, &Dataset::rowChanged, this, [this](int row) {
                    if (row == m_ds->recNo())
                        doldur();
                });
    UpdateButtons();
    doldur();
}

bool KKayitForm::FormCloseQuery()
{
    if (m_ds->isEditing()) {
        Mesaj::bilgi(this, QStringLiteral("Lütfen Önce Kayıt İşlemini Tamamlayınız.."));
        return false;
    }
    return true;
}

void KKayitForm::FormClose()
{
    birak();
}

void KKayitForm::birak()
{
    for (const auto &c : std::as_const(m_baglar))
        disconnect(c);
    m_baglar.clear();
}
