/*
 * Base for windows that edit the current row of one Dataset. FormShow connects the dataset's
 * signals to button updates, AfterInsert and refills; FormClose and the destructor detach them
 * again. m_dolduruluyor guards against re-entry: doldur sets it while alanlariDoldur runs, and yaz
 * and duzenlemeyeBasla set it while they change the dataset, so the dataset's echo signals do not
 * refill the editor being typed in. Editors made with alanEditoru are remembered, so
 * alanEditorleriniDoldur can refill them. kaydet posts the row, and on KayitDegisti drops the edit
 * and re-reads the row.
 */
#include "kayitform.h"

#include "dataset.h"
#include "mesaj.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

KKayitForm::KKayitForm(Dataset *veriKumesi, QWidget *parent, const QString &yerlesimBolumu)
    : KForm(parent, yerlesimBolumu), m_ds(veriKumesi)
{
    Q_ASSERT(m_ds);
}

KKayitForm::~KKayitForm()
{
    // Detaches the handlers even when FormClose never ran.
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
    // Null buttons are skipped, so a window may pass only some of them.
    for (QAbstractButton *b : {m_kaydetBtn, m_vazgecBtn})
        if (b)
            b->setEnabled(duzenleniyor);
    for (QAbstractButton *b : {m_yeniBtn, m_silBtn})
        if (b)
            b->setEnabled(!duzenleniyor);
}

void KKayitForm::doldur()
{
    // While the flag is set, for example during a yaz, the refills triggered by afterScroll or
    // rowChanged are dropped.
    if (m_dolduruluyor)
        return;
    m_dolduruluyor = true;
    // The flag is cleared before rethrowing, so a failed fill does not leave doldur disabled for
    // good.
    try {
        alanlariDoldur();
    } catch (...) {
        m_dolduruluyor = false;
        throw;
    }
    m_dolduruluyor = false;
}

const Alan &KKayitForm::katalogAlani(const QString &alan) const
{
    return KatalogAlani(m_ds->tableName(), alan);
}

QString KKayitForm::alanBasligi(const QString &alan) const
{
    return katalogAlani(alan).etiket();
}

QString KKayitForm::ozelBaslik(const OzelBaslik &b) const
{
    // A caption for another table, or for a column the catalogue does not have, throws while the
    // window is being built.
    if (m_ds->tableName() != QLatin1String(b.tablo) || !b.katalogda())
        throw std::logic_error(std::string("a caption of ") + b.tablo + '.' + b.kolon +
                               ", not a catalogued column of " + m_ds->tableName().toStdString());
    return b.etiket();
}

QLineEdit *KKayitForm::metinEditoru(const QString &alan)
{
    const int uzunluk = katalogAlani(alan).uzunluk;
    auto *e = new QLineEdit(this);
    e->setObjectName(alan);
    e->setMaxLength(uzunluk);
    connect(e, &QLineEdit::textEdited, this, [this, alan](const QString &metin) {
        // Each edit is written through KomutCalistir; an emptied editor writes a null QVariant,
        // not an empty string.
        KomutCalistir(this, [&] { yaz(alan, metin.isEmpty() ? QVariant() : QVariant(metin)); });
    });
    return e;
}

QLineEdit *KKayitForm::alanEditoru(const QString &alan)
{
    QLineEdit *e = metinEditoru(alan);
    m_alanEditorleri.append({e, alan});
    return e;
}

bool KKayitForm::alanEditoruMu(const QWidget *w) const
{
    for (const auto &[editor, alan] : m_alanEditorleri)
        if (editor == w)
            return true;
    return false;
}

bool KKayitForm::satirVar() const
{
    return m_ds->isOpen() && m_ds->recNo() >= 0;
}

QString KKayitForm::alanMetni(const QString &alan) const
{
    return satirVar() && m_ds->hasField(alan) ? m_ds->asString(alan) : QString();
}

void KKayitForm::alanEditorleriniDoldur(bool satirsizSaltOkunur)
{
    const bool var = satirVar();
    for (const auto &[editor, alan] : std::as_const(m_alanEditorleri)) {
        const QString metin = alanMetni(alan);
        // The text is set only when it differs, so the cursor and selection stay put while the
        // clerk types.
        if (editor->text() != metin)
            editor->setText(metin);
        // Read-only is set only when asked; with false, the editors' read-only state is left as it
        // was.
        if (satirsizSaltOkunur)
            editor->setReadOnly(!var);
    }
}

QPushButton *KKayitForm::komutDugmesi(const QString &metin, const QString &ad)
{
    auto *b = new QPushButton(metin, this);
    b->setObjectName(ad);
    // Without a default or auto-default, Enter in an editor presses no button; NoFocus keeps the
    // keys in the editor.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

KKayitForm::KayitDugmeleri KKayitForm::kayitDugmeleriKur(const std::function<void()> &yeni,
                                                         const std::function<void()> &kaydet,
                                                         const std::function<void()> &sil,
                                                         const std::function<void()> &vazgec)
{
    KayitDugmeleri d{komutDugmesi(QStringLiteral("Yeni : F1"), QStringLiteral("YeniBtn")),
                     komutDugmesi(QStringLiteral("Kaydet : F2"), QStringLiteral("KaydetBtn")),
                     komutDugmesi(QStringLiteral("Sil : F3"), QStringLiteral("SilBtn")),
                     komutDugmesi(QStringLiteral("Vazgeç : F6"), QStringLiteral("VazgecBtn")),
                     komutDugmesi(QStringLiteral("Kapat : ESC"), QStringLiteral("KapatBtn")),
                     new QHBoxLayout};
    // tuslar and isler pair up by index: F1 runs yeni, F2 kaydet, F3 sil and F6 vazgec.
    const std::pair<QPushButton *, int> tuslar[] = {
        {d.yeni, Qt::Key_F1}, {d.kaydet, Qt::Key_F2}, {d.sil, Qt::Key_F3}, {d.vazgec, Qt::Key_F6}};
    const std::function<void()> *isler[] = {&yeni, &kaydet, &sil, &vazgec};
    for (int i = 0; i < 4; ++i) {
        komut(tuslar[i].first, *isler[i]);
        fonksiyonTusu(tuslar[i].second, tuslar[i].first);
    }
    connect(d.kapat, &QPushButton::clicked, this, [this] { kapat(); });
    for (QPushButton *b : {d.yeni, d.kaydet, d.sil, d.vazgec, d.kapat}) {
        b->setMinimumHeight(32);
        d.satir->addWidget(b);
    }
    setDugmeler(d.yeni, d.kaydet, d.sil, d.vazgec);
    return d;
}

void KKayitForm::cerceveKur(QWidget *baslik, QLayout *govde, QLayout *butonlar, bool govdeEsner)
{
    auto *cizgi = new QFrame(this);
    cizgi->setFrameShape(QFrame::HLine);
    cizgi->setFrameShadow(QFrame::Sunken);

    auto *ic = new QVBoxLayout;
    ic->setContentsMargins(12, 10, 12, 10);
    if (govdeEsner) {
        ic->addLayout(govde, 1);
    } else {
        ic->addLayout(govde);
        ic->addStretch(1);
    }
    ic->addWidget(cizgi);
    ic->addLayout(butonlar);
    BaslikliCerceveKur(this, baslik, ic);
}

void KKayitForm::yaz(const QString &alan, const QVariant &deger)
{
    // The previous value is restored rather than false, so a yaz inside a fill keeps the fill's
    // guard on.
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
        // Only KayitDegisti is handled here; any other exception from post reaches the caller.
        m_ds->post();
        return true;
    } catch (const KayitDegisti &e) {
        // The clerk's change is dropped; what the other seat stored is shown.
        Mesaj::bilgi(this, e.text());
        // Cancelling before refreshing drops the clerk's change, so the refresh shows what the
        // other seat stored.
        m_ds->cancel();
        m_ds->refresh();
        return false;
    }
}

void KKayitForm::FormShow()
{
    // Detaching first means a window shown twice does not end up with two copies of each handler.
    birak();
    Dataset *ds = m_ds;
    m_baglar << connect(ds, &Dataset::stateChanged, this, [this] { UpdateButtons(); })
             << connect(ds, &Dataset::afterInsert, this, [this] { AfterInsert(); })
             << connect(ds, &Dataset::afterScroll, this, [this] { doldur(); })
             << connect(ds, &Dataset::rowsReset, this, [this] { doldur(); })
             << connect(ds, &Dataset::rowChanged, this, [this](int row) {
                    // A change to some other row does not refill the editors.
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
