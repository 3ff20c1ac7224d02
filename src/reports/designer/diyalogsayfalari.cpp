/*
 * Edits a copy of a template's dialog pages. The list on the left names the pages; the fields and
 * the two-level tree on the right show one page, with buttons at the top level and their actions
 * (object name, new text) beneath them. topla() writes the widgets back into the page whose index
 * is in m_gosterilen, and goster() loads another page. Setting m_gosterilen to -1 keeps topla()
 * from writing over a page whose index has just become stale. accept() collects once more and
 * refuses to close while any action names something that is not a text object of the template.
 */
#include "diyalogsayfalari.h"

#include "mesaj.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Rapor;

namespace Tasarim {

namespace {

// With autoDefault off, a focused button does not become the dialog's default, so pressing Enter
// while editing a field or a tree cell does not click it.
QPushButton *dugme(QWidget *parent, const QString &metin, const QString &ad)
{
    auto *d = new QPushButton(metin, parent);
    d->setObjectName(ad);
    d->setAutoDefault(false);
    return d;
}

} // namespace

DiyalogPenceresi::DiyalogPenceresi(const ReportDefinition &tanim, QWidget *parent)
    : KForm(parent, QStringLiteral("RaporDiyaloglari")), m_tanim(tanim), m_sayfalar(tanim.dialogs)
{
    setWindowTitle(QStringLiteral("Diyalog Sayfaları"));
    resize(720, 460);
    auto *ana = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    ana->addLayout(ust, 1);

    auto *sol = new QVBoxLayout;
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("diyalogListesi"));
    sol->addWidget(new QLabel(QStringLiteral("Rapordan önce sorulanlar"), this));
    sol->addWidget(m_liste, 1);
    auto *solDugmeler = new QHBoxLayout;
    auto *ekle = dugme(this, QStringLiteral("Diyalog Ekle"), QStringLiteral("diyalogEkleDugmesi"));
    auto *sil = dugme(this, QStringLiteral("Diyalog Sil"), QStringLiteral("diyalogSilDugmesi"));
    solDugmeler->addWidget(ekle);
    solDugmeler->addWidget(sil);
    sol->addLayout(solDugmeler);
    ust->addLayout(sol, 1);
    connect(ekle, &QPushButton::clicked, this, &DiyalogPenceresi::diyalogEkle);
    connect(sil, &QPushButton::clicked, this, &DiyalogPenceresi::diyalogSil);

    auto *sag = new QVBoxLayout;
    auto *form = new QFormLayout;
    m_ad = new QLineEdit(this);
    m_ad->setObjectName(QStringLiteral("diyalogAdiEdit"));
    m_baslik = new QLineEdit(this);
    m_baslik->setObjectName(QStringLiteral("diyalogBasligiEdit"));
    m_soru = new QLineEdit(this);
    m_soru->setObjectName(QStringLiteral("diyalogSorusuEdit"));
    form->addRow(QStringLiteral("Ad"), m_ad);
    form->addRow(QStringLiteral("Pencere Başlığı"), m_baslik);
    form->addRow(QStringLiteral("Soru"), m_soru);
    sag->addLayout(form);
    m_dugmeler = new QTreeWidget(this);
    m_dugmeler->setObjectName(QStringLiteral("dugmeAgaci"));
    m_dugmeler->setHeaderLabels(
        {QStringLiteral("Düğme / Nesne"), QStringLiteral("Başlık / Yeni Metin")});
    m_dugmeler->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_dugmeler->setToolTip(QStringLiteral(
        "Her düğmenin altındaki satırlar: seçilince hangi metin nesnesinin ne yazacağı"));
    sag->addWidget(m_dugmeler, 1);
    auto *sagDugmeler = new QHBoxLayout;
    auto *dEkle = dugme(this, QStringLiteral("Düğme Ekle"), QStringLiteral("dugmeEkleDugmesi"));
    auto *eEkle = dugme(this, QStringLiteral("Eylem Ekle"), QStringLiteral("eylemEkleDugmesi"));
    auto *sSil = dugme(this, QStringLiteral("Seçiliyi Sil"), QStringLiteral("seciliyiSilDugmesi"));
    sagDugmeler->addWidget(dEkle);
    sagDugmeler->addWidget(eEkle);
    sagDugmeler->addWidget(sSil);
    sag->addLayout(sagDugmeler);
    ust->addLayout(sag, 2);
    connect(dEkle, &QPushButton::clicked, this, &DiyalogPenceresi::dugmeEkle);
    connect(eEkle, &QPushButton::clicked, this, &DiyalogPenceresi::eylemEkle);
    connect(sSil, &QPushButton::clicked, this, &DiyalogPenceresi::seciliyiSil);

    auto *kutu = new QDialogButtonBox(this);
    kutu->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    kutu->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    connect(kutu, &QDialogButtonBox::accepted, this, &DiyalogPenceresi::accept);
    connect(kutu, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ana->addWidget(kutu);

    for (const DialogPage &d : std::as_const(m_sayfalar))
        m_liste->addItem(d.name);
    // The widgets are collected into the page still shown before the new row is loaded; with the
    // order reversed, goster() would overwrite the widgets before they were saved.
    connect(m_liste, &QListWidget::currentRowChanged, this, [this](int i) {
        topla();
        goster(i);
    });
    // textEdited fires only for the user's typing, not for goster()'s setText, so the list entry
    // follows the name as it is typed.
    connect(m_ad, &QLineEdit::textEdited, this, [this](const QString &ad) {
        if (auto *o = m_liste->currentItem())
            o->setText(ad);
    });
    // setCurrentRow(0) emits currentRowChanged, so topla() runs (a no-op while m_gosterilen is -1)
    // and then goster(0). With no pages the fields are shown empty and disabled.
    if (!m_sayfalar.isEmpty())
        m_liste->setCurrentRow(0);
    else
        goster(-1);
}

void DiyalogPenceresi::goster(int i)
{
    m_dolduruluyor = true;
    m_gosterilen = i;
    // An index outside the list, -1 included, disables the editors and shows a default-constructed
    // page.
    const bool var = i >= 0 && i < m_sayfalar.size();
    for (QWidget *w : {static_cast<QWidget *>(m_ad), static_cast<QWidget *>(m_baslik),
                       static_cast<QWidget *>(m_soru), static_cast<QWidget *>(m_dugmeler)})
        w->setEnabled(var);
    m_dugmeler->clear();
    const DialogPage d = var ? m_sayfalar.at(i) : DialogPage();
    m_ad->setText(d.name);
    m_baslik->setText(d.caption);
    m_soru->setText(d.question);
    for (const DialogButton &b : d.buttons) {
        auto *bo = new QTreeWidgetItem(m_dugmeler, {b.name, b.caption});
        bo->setFlags(bo->flags() | Qt::ItemIsEditable);
        for (const DialogAction &a : b.actions) {
            auto *ao = new QTreeWidgetItem(bo, {a.objectName, a.text});
            ao->setFlags(ao->flags() | Qt::ItemIsEditable);
        }
    }
    m_dugmeler->expandAll();
    m_dolduruluyor = false;
}

// The page's buttons are rebuilt wholly from the tree, so a deleted tree item is gone from the
// page. Names are trimmed; captions and texts are kept exactly as typed.
void DiyalogPenceresi::topla()
{
    if (m_gosterilen < 0 || m_gosterilen >= m_sayfalar.size())
        return;
    DialogPage &d = m_sayfalar[m_gosterilen];
    d.name = m_ad->text().trimmed();
    d.caption = m_baslik->text();
    d.question = m_soru->text();
    d.buttons.clear();
    for (int i = 0; i < m_dugmeler->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *bo = m_dugmeler->topLevelItem(i);
        DialogButton b;
        b.name = bo->text(0).trimmed();
        b.caption = bo->text(1);
        for (int j = 0; j < bo->childCount(); ++j)
            b.actions.append({bo->child(j)->text(0).trimmed(), bo->child(j)->text(1)});
        d.buttons.append(b);
    }
}

void DiyalogPenceresi::diyalogEkle()
{
    topla();
    QSet<QString> adlar;
    for (const DialogPage &d : std::as_const(m_sayfalar))
        adlar.insert(d.name.toLower());
    // Names are compared in lower case and the first free number is used: with "DialogPage1" and
    // "dialogpage2" present, n ends at 3.
    int n = 1;
    while (adlar.contains(QStringLiteral("dialogpage%1").arg(n)))
        ++n;
    DialogPage d;
    d.name = QStringLiteral("DialogPage%1").arg(n);
    d.caption = QStringLiteral("Lütfen Cevaplayınız..");
    m_sayfalar.append(d);
    m_gosterilen = -1; // the new row is filled from m_sayfalar, not collected over it
    m_liste->addItem(d.name);
    // Selecting the new row runs topla() (a no-op after the -1) and then goster() for the new
    // page.
    m_liste->setCurrentRow(m_liste->count() - 1);
}

void DiyalogPenceresi::diyalogSil()
{
    const int i = m_liste->currentRow();
    if (i < 0)
        return;
    // Example: while page 1 of 3 is shown, removeAt shifts the old page 2 into index 1. A row
    // change raised by takeItem would otherwise collect page 1's widgets over it.
    m_gosterilen = -1;
    m_sayfalar.removeAt(i);
    delete m_liste->takeItem(i);
    // The row the list chose after the removal is shown, or -1 when the list is now empty.
    goster(m_liste->currentRow());
}

void DiyalogPenceresi::dugmeEkle()
{
    // Needs a page on show. The new button is numbered from the count: with two buttons it becomes
    // "Button3". Its caption opens for editing at once.
    if (m_gosterilen < 0)
        return;
    auto *bo = new QTreeWidgetItem(
        m_dugmeler, {QStringLiteral("Button%1").arg(m_dugmeler->topLevelItemCount() + 1),
                     QStringLiteral("Düğme")});
    bo->setFlags(bo->flags() | Qt::ItemIsEditable);
    m_dugmeler->setCurrentItem(bo);
    m_dugmeler->editItem(bo, 1);
}

void DiyalogPenceresi::eylemEkle()
{
    QTreeWidgetItem *o = m_dugmeler->currentItem();
    if (!o)
        return;
    // The action goes under the current button, or under the parent button when an action is
    // current, so actions never nest deeper than one level.
    QTreeWidgetItem *bo = o->parent() ? o->parent() : o;
    auto *ao = new QTreeWidgetItem(bo, {QString(), QString()});
    ao->setFlags(ao->flags() | Qt::ItemIsEditable);
    bo->setExpanded(true);
    m_dugmeler->setCurrentItem(ao);
    m_dugmeler->editItem(ao, 0);
}

void DiyalogPenceresi::seciliyiSil()
{
    // Deleting a button removes its actions with it; with no current item this deletes nullptr,
    // which does nothing.
    delete m_dugmeler->currentItem();
}

void DiyalogPenceresi::accept()
{
    // Collected first, so the check sees what is in the widgets now and not the page as it was
    // last stored.
    topla();
    // A button that names no text object of the template would change nothing.
    QStringList eksik;
    for (const DialogPage &d : std::as_const(m_sayfalar))
        for (const DialogButton &b : d.buttons)
            for (const DialogAction &a : b.actions) {
                const ReportObject *o = m_tanim.findObject(a.objectName);
                // Each unknown or non-text name is reported once, however many actions use it; the
                // window stays open until the names are corrected.
                if ((!o || o->kind != ReportObject::Kind::Text) && !eksik.contains(a.objectName))
                    eksik.append(a.objectName);
            }
    if (!eksik.isEmpty()) {
        Mesaj::uyari(this, QStringLiteral("Raporda bu adla bir metin nesnesi yok: %1..")
                               .arg(eksik.join(QStringLiteral(", "))));
        return;
    }
    KForm::accept();
}

} // namespace Tasarim
