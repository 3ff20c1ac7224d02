/*
 * Edits the currency list in a grid bound to the shared ParaTB dataset through a DatasetModel,
 * with navigator buttons below. The dataset's current row and the grid's are kept together both
 * ways. A grid move goes through satiraGit, which writes the row being left with satiriBitir, and
 * gridiEsle puts the grid back on the dataset's row after the dataset moves or refuses to move.
 * satiriBitir is the single gate for storing a row. m_esliyor marks grid changes the form makes
 * itself, so the grid's row-change handler ignores them.
 */
#include "parabirimipenceresi.h"

#include "diyalog.h"
#include "dm.h"
#include "grid.h"
#include "mesaj.h"
#include "parabirimi.h"
#include "yazi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kKey = QStringLiteral("BIRIM_ID");
const QString kAd = QStringLiteral("BIRIM_ADI");
const QString kSimge = QStringLiteral("SIMGESI");
const QString kAnaYazi = QStringLiteral("ANA_BIRIM_YAZISI");
const QString kAltYazi = QStringLiteral("ALT_BIRIM_YAZISI");
// The unfiltered query, used by ac when no filter is set and restored by FormClose.
const QString kTumu = QStringLiteral("SELECT * FROM PARABIRIM");

// A cell takes no more than its column holds (|uzunluklar|, one per grid column); typing
// into it starts editing the row at once, as a bound editor does.
class ParaHucresi : public QStyledItemDelegate
{
public:
    // uzunluklar must be in grid column order, because createEditor looks up the maximum length by
    // the index's column.
    ParaHucresi(QList<int> uzunluklar, std::function<void()> yazildi, QObject *parent)
        : QStyledItemDelegate(parent), m_uzunluklar(std::move(uzunluklar)),
          m_yazildi(std::move(yazildi))
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        e->setMaxLength(m_uzunluklar.value(index.column()));
        // textEdited fires only on typing, not when the editor is filled with the cell's value, so
        // merely opening a cell does not start editing the row. The editor is the connection's
        // context, so the connection goes away with the editor.
        connect(e, &QLineEdit::textEdited, e, [f = m_yazildi] { f(); });
        return e;
    }

private:
    QList<int> m_uzunluklar;
    std::function<void()> m_yazildi;
};

struct NavigatorTanimi
{
    const char *yuz;
    const char *ad;
    QString ipucu;
};
} // namespace

TParaForm::TParaForm(QWidget *parent) : KKayitForm(Dm->ParaTB, parent, QString())
{
    setWindowTitle(QStringLiteral("Para Birimleri"));
    // Enter does not move to the next field; in the grid, Enter writes the row (see the
    // closeEditor connection below).
    setEnterSonrakiAlan(false);

    auto *baslik = BaslikPaneli(QStringLiteral("Para Birimleri"), this);

    // Ana and alt birim: the words of an amount written out on a note, "DOLAR" and "SENT".
    const QStringList kolonlar = {kAd, kSimge, kAnaYazi, kAltYazi};
    QList<GridKolon> gridKolonlari;
    QList<int> uzunluklar;
    for (const QString &k : kolonlar) {
        gridKolonlari.append({k, alanBasligi(k), GridKolon::Metin, false, true, false, true, 0});
        // The length is the catalog's length for the column, collected in the same order as
        // gridKolonlari.
        uzunluklar << katalogAlani(k).uzunluk;
    }
    m_model = new DatasetModel(veriKumesi(), gridKolonlari, this);

    YeniBirimBtn = new QPushButton(QStringLiteral("Yeni birim için buraya tıklayınız"), this);
    YeniBirimBtn->setObjectName(QStringLiteral("YeniBirimBtn"));
    YeniBirimBtn->setFlat(true);
    YeniBirimBtn->setAutoDefault(false);
    YeniBirimBtn->setFocusPolicy(Qt::NoFocus);
    YeniBirimBtn->setCursor(Qt::PointingHandCursor);
    YeniBirimBtn->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; padding: 4px 6px; color: #555; font-style: italic; "
        "border: 1px solid #c8c8c8; border-bottom: none; background: #f4f7fb; }"));

    ParaGrid = new QTableView(this);
    ParaGrid->setObjectName(QStringLiteral("ParaGrid"));
    ParaGrid->setModel(m_model);
    ParaGrid->setItemDelegate(new ParaHucresi(
        uzunluklar, [this] { KomutCalistir(this, [this] { duzenlemeyeBasla(); }); }, ParaGrid));
    ParaGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ParaGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a selected cell open its editor without a double-click first.
    ParaGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed |
                              QAbstractItemView::SelectedClicked);
    ParaGrid->setAlternatingRowColors(true);
    ParaGrid->verticalHeader()->hide();
    // sayfaBoyu divides by this row height, so it also decides how far a page button moves.
    ParaGrid->verticalHeader()->setDefaultSectionSize(ParaGrid->fontMetrics().height() + 8);
    ParaGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int k = 1; k <= 3; ++k)
        ParaGrid->horizontalHeader()->setSectionResizeMode(k, QHeaderView::Interactive);
    ParaGrid->setColumnWidth(1, 70);
    // Columns 2 and 3 are as wide as their header text plus 24 pixels; column 0 takes the rest of
    // the width.
    for (int k = 2; k <= 3; ++k)
        ParaGrid->setColumnWidth(
            k, ParaGrid->horizontalHeader()->fontMetrics().horizontalAdvance(
                   m_model->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString()) +
                   24);
    ParaGrid->setTabKeyNavigation(true);

    // The order must follow the Navigator enumerators, because the loop below turns position i
    // into Navigator(i) and compares i with Filitrele.
    const NavigatorTanimi tanimlar[NavigatorDugmeSayisi] = {
        {"|◀", "IlkKayitBtn", QStringLiteral("İlk Kayıt")},
        {"◀◀", "OncekiSayfaBtn", QStringLiteral("Önceki Sayfa")},
        {"◀", "OncekiKayitBtn", QStringLiteral("Önceki Kayıt")},
        {"▶", "SonrakiKayitBtn", QStringLiteral("Sonraki Kayıt")},
        {"▶▶", "SonrakiSayfaBtn", QStringLiteral("Sonraki Sayfa")},
        {"▶|", "SonKayitBtn", QStringLiteral("Son Kayıt")},
        {"+", "KayitEkleBtn", QStringLiteral("Kayıt Ekle")},
        {"−", "KayitSilBtn", QStringLiteral("Kayıt Sil")},
        {"✎", "KayitDuzeltBtn", QStringLiteral("Kayıt Düzelt")},
        {"✔", "KaydetBtn", QStringLiteral("Kaydet")},
        {"✘", "VazgecBtn", QStringLiteral("Vazgeç")},
        {"↻", "YenileBtn", QStringLiteral("Yenile")},
        {"☆", "BookmarkKaydetBtn", QStringLiteral("Bookmark Kaydet")},
        {"★", "BookmarkaGitBtn", QStringLiteral("Bookmarka Git")},
        {"▽", "FilitreleBtn", QStringLiteral("Filitrele")},
    };
    auto *navigator = new QHBoxLayout;
    navigator->setSpacing(1);
    for (int i = 0; i < NavigatorDugmeSayisi; ++i) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(tanimlar[i].yuz));
        b->setObjectName(QLatin1String(tanimlar[i].ad));
        b->setToolTip(tanimlar[i].ipucu);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setMinimumWidth(26);
        // Only the filter button is checkable; navigatoruGuncelle keeps it checked while a filter
        // is set.
        if (i == Filitrele)
            b->setCheckable(true);
        const auto n = Navigator(i);
        connect(b, &QToolButton::clicked, this,
                [this, n] { KomutCalistir(this, [this, n] { NavigatorClick(n); }); });
        NavigatorDugmeleri << b;
        navigator->addWidget(b);
    }
    navigator->addStretch(1);

    auto *grid = new QVBoxLayout;
    grid->setSpacing(0);
    grid->addWidget(YeniBirimBtn);
    grid->addWidget(ParaGrid, 1);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(12, 10, 12, 10);
    govde->addLayout(grid, 1);
    govde->addSpacing(4);
    govde->addLayout(navigator);
    BaslikliCerceveKur(this, baslik, govde);
    resize(620, 420);

    komut(YeniBirimBtn, [this] { YeniBirimBtnClick(); });

    // The grid's current row is the dataset's: moving in the grid writes the row being left.
    connect(ParaGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                // m_esliyor is set while gridiEsle or YeniBirimBtnClick move the grid, so those
                // moves are not sent back to the dataset.
                if (m_esliyor || !cur.isValid())
                    return;
                KomutCalistir(this, [this, cur] { satiraGit(cur.row()); });
                // When the dataset did not follow, because satiriBitir refused or the move failed,
                // the grid is put back on the dataset's row once the current change has finished.
                if (veriKumesi()->recNo() != cur.row())
                    QTimer::singleShot(0, this, [this] { gridiEsle(true); });
            });
    // Enter in a cell writes the row.
    connect(ParaGrid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                // The standard delegate ends with SubmitModelCache when Enter is pressed in the
                // editor; other hints, including the NoHint that hucreEditoruKapat sends, do not
                // write the row.
                if (hint != QAbstractItemDelegate::SubmitModelCache)
                    return;
                QTimer::singleShot(0, this, [this] {
                    // The write runs later, after the editor has committed. By then the window may
                    // have been closed, and the row is then left alone.
                    if (isVisible())
                        KomutCalistir(this, [this] { satiriBitir(); });
                });
            });

    navigatoruGuncelle();
}

TParaForm::~TParaForm() = default;

QWidget *TParaForm::acikHucreEditoru() const
{
    const auto editorler =
        ParaGrid->viewport()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
    for (QLineEdit *e : editorler)
        if (e->isVisible())
            return e;
    return nullptr;
}

void TParaForm::hucreEditoruKapat(bool kaydet)
{
    QWidget *e = acikHucreEditoru();
    if (!e)
        return;
    QAbstractItemDelegate *d = ParaGrid->itemDelegate();
    // commitData puts the editor's text into the model before the editor closes; without it, the
    // typed text is lost.
    if (kaydet)
        emit d->commitData(e);
    // NoHint here keeps the closeEditor handler from calling satiriBitir again.
    emit d->closeEditor(e, QAbstractItemDelegate::NoHint);
}

bool TParaForm::satiriBitir()
{
    // The open cell is committed first, so the checks below see what was typed in it.
    hucreEditoruKapat(true);
    Dataset *p = veriKumesi();
    if (!p->isEditing())
        return true;
    // A row started and left empty is dropped, not stored.
    if (p->state() == DsState::Insert && p->value(kAd).isNull() && p->value(kSimge).isNull()) {
        p->cancel();
        return true;
    }
    // The analyses find a note only under a currency of the list, by its symbol.
    const QString engel = ParaBirimiKayitEngeli(*Dm, p->value(kKey), p->value(kSimge).toString());
    if (!engel.isEmpty()) {
        Mesaj::bilgi(this, engel);
        return false;
    }
    // Words left empty are those of the symbol: a note never reads without them.
    const BirimSozcukleri v = VarsayilanBirimSozcukleri(p->value(kSimge).toString());
    if (p->value(kAnaYazi).toString().trimmed().isEmpty())
        p->setValue(kAnaYazi, v.ana.left(20));
    if (p->value(kAltYazi).toString().trimmed().isEmpty())
        p->setValue(kAltYazi, v.alt.left(20));
    // Returns whether kaydet succeeded; a false result keeps the grid and the navigator on this
    // row.
    return kaydet();
}

void TParaForm::satiraGit(int satir)
{
    Dataset *p = veriKumesi();
    // Moving to the row that is already current writes nothing.
    if (!p->isOpen() || satir == p->recNo())
        return;
    // A row that cannot be stored keeps the grid on it.
    if (!satiriBitir())
        return;
    p->setRecNo(satir);
}

void TParaForm::gridiEsle(bool zorla)
{
    const Dataset *p = veriKumesi();
    const QScopedValueRollback geri(m_esliyor, true);
    // -1 stands for a closed dataset; it fails the range test below, so the selection is cleared.
    const int r = p->isOpen() ? p->recNo() : -1;
    const QModelIndex cur = ParaGrid->currentIndex();
    // The dataset has not moved since the grid last followed it: when the grid's current row
    // differs, the grid itself is moving (its cell is being written on the way) and the move
    // reaches the dataset next.
    if (!zorla && cur.isValid() && r == m_eslenenSatir)
        return;
    // Remembers the row the grid now follows, for the early-return test above on the next call.
    m_eslenenSatir = r;
    if (r < 0 || r >= m_model->rowCount()) {
        ParaGrid->selectionModel()->clear();
        return;
    }
    // The current column is kept. For example, with the dataset on row 3 and the grid on row 5,
    // column 2, the grid moves to row 3, column 2.
    const QModelIndex hedef = m_model->index(r, cur.isValid() ? cur.column() : 0);
    if (hedef != cur)
        ParaGrid->selectionModel()->setCurrentIndex(hedef, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
    ParaGrid->scrollTo(hedef);
}

void TParaForm::navigatoruGuncelle()
{
    const Dataset *p = veriKumesi();
    const bool acik = p->isOpen();
    const int n = acik ? p->recordCount() : 0;
    const int r = acik ? p->recNo() : -1;
    const bool duzenleniyor = p->isEditing();
    auto etkin = [this](Navigator d, bool on) { navigatorDugmesi(d)->setEnabled(on); };
    // For example, with 4 rows and r = 3, the three forward buttons are disabled. With r = -1, no
    // button that needs a current row is enabled.
    for (Navigator d : {IlkKayit, OncekiSayfa, OncekiKayit})
        etkin(d, r > 0);
    for (Navigator d : {SonrakiKayit, SonrakiSayfa, SonKayit})
        etkin(d, r >= 0 && r < n - 1);
    etkin(KayitEkle, acik);
    etkin(KayitSil, r >= 0);
    etkin(KayitDuzelt, r >= 0 && !duzenleniyor);
    etkin(Kaydet, duzenleniyor);
    etkin(Vazgec, duzenleniyor);
    etkin(Yenile, acik);
    etkin(BookmarkKaydet, r >= 0);
    etkin(BookmarkaGit, acik && m_bookmark.isValid());
    etkin(Filitrele, acik);
    // Also undoes the toggle a click makes on the checkable filter button when no filter ends up
    // set.
    navigatorDugmesi(Filitrele)->setChecked(!m_suzgec.isEmpty());
    YeniBirimBtn->setEnabled(acik);
}

void TParaForm::alanlariDoldur()
{
    gridiEsle();
    navigatoruGuncelle();
}

void TParaForm::UpdateButtons()
{
    KKayitForm::UpdateButtons();
    navigatoruGuncelle();
}

int TParaForm::sayfaBoyu() const
{
    // For example, a 300-pixel viewport with 24-pixel rows gives a page of 12 rows. Both qMax
    // calls keep the result at 1 or more, even before the grid is laid out.
    const int satir = qMax(1, ParaGrid->verticalHeader()->defaultSectionSize());
    return qMax(1, ParaGrid->viewport()->height() / satir);
}

void TParaForm::ac()
{
    Dataset *p = veriKumesi();
    p->close();
    if (m_suzgec.isEmpty()) {
        p->setSelectSql(kTumu);
    } else {
        // Typed as text of its own, not as either column (a symbol holds only five letters).
        p->setSelectSql(QStringLiteral("SELECT * FROM PARABIRIM WHERE BIRIM_ADI CONTAINING "
                                       "CAST(:ARA AS VARCHAR(50)) OR SIMGESI CONTAINING "
                                       "CAST(:ARA AS VARCHAR(50))"));
        // The parameter is set after the select text it belongs to.
        p->setParam(QStringLiteral("ARA"), m_suzgec);
    }
    p->open();
}

void TParaForm::YeniBirimBtnClick()
{
    // The current row is written first; when it cannot be stored, no new row is started.
    if (!satiriBitir())
        return;
    Dataset *p = veriKumesi();
    p->append();
    ParaGrid->setFocus();
    const QModelIndex i = m_model->index(p->recNo(), 0);
    {
        // The grid is moved with m_esliyor set, so the row-change handler does not treat the new
        // row as a move away from a row being written.
        const QScopedValueRollback geri(m_esliyor, true);
        ParaGrid->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    }
    // The new row's editor opens on its first column (the name).
    ParaGrid->edit(i);
}

void TParaForm::NavigatorClick(Navigator n)
{
    Dataset *p = veriKumesi();
    if (!p->isOpen())
        return;
    switch (n) {
    case IlkKayit:
        // Each move writes the current row first. A refusal breaks out of the switch before the
        // move, but the buttons are still updated at the end.
        if (!satiriBitir())
            break;
        p->first();
        break;
    case OncekiSayfa:
        if (!satiriBitir())
            break;
        // For example, from row 5 with a page of 12 rows, the move goes to row 0.
        p->setRecNo(qMax(0, p->recNo() - sayfaBoyu()));
        break;
    case OncekiKayit:
        if (!satiriBitir())
            break;
        p->prior();
        break;
    case SonrakiKayit:
        if (!satiriBitir())
            break;
        p->next();
        break;
    case SonrakiSayfa:
        if (!satiriBitir())
            break;
        // For example, with 20 rows, from row 10 with a page of 12 rows, the move goes to the last
        // row, 19.
        p->setRecNo(qMin(p->recordCount() - 1, p->recNo() + sayfaBoyu()));
        break;
    case SonKayit:
        if (!satiriBitir())
            break;
        p->last();
        break;
    case KayitEkle:
        YeniBirimBtnClick();
        break;
    case KayitSil: {
        // No question: the row goes at once, unless vouchers or notes carry its symbol.
        hucreEditoruKapat(false);
        // A new row, or a dataset with no current row, is deleted without the usage check.
        const QString engel = p->state() == DsState::Insert || p->recNo() < 0
                                  ? QString()
                                  : ParaBirimiSilmeEngeli(*Dm, p->value(kKey));
        if (!engel.isEmpty()) {
            Mesaj::bilgi(this, engel);
            break;
        }
        p->remove();
        break;
    }
    case KayitDuzelt:
        // Without a current row, the method returns before the final button update.
        if (p->recNo() < 0)
            return;
        p->edit();
        ParaGrid->setFocus();
        // currentIndex's column is -1 when the grid has no current cell, so column 0 is used then.
        ParaGrid->edit(m_model->index(p->recNo(), qMax(0, ParaGrid->currentIndex().column())));
        break;
    case Kaydet:
        satiriBitir();
        break;
    case Vazgec:
        hucreEditoruKapat(false);
        p->cancel();
        break;
    case Yenile: {
        if (!satiriBitir())
            break;
        // The row is remembered by its key, so locate can find it again after ac reopens the
        // dataset.
        const QVariant anahtar = p->recNo() >= 0 ? p->value(kKey) : QVariant();
        ac();
        if (anahtar.isValid())
            p->locate(kKey, anahtar);
        break;
    }
    case BookmarkKaydet:
        if (p->recNo() >= 0)
            m_bookmark = p->value(kKey);
        break;
    case BookmarkaGit:
        if (!satiriBitir())
            break;
        if (m_bookmark.isValid())
            p->locate(kKey, m_bookmark);
        break;
    case Filitrele: {
        QString metin = m_suzgec;
        if (!Diyalog::metin(this, QStringLiteral("Filitrele"),
                            QStringLiteral("Para birimi adında ya da simgesinde geçen :"),
                            &metin)) {
            // Cancelling the dialog leaves the filter as it was; the update brings the button's
            // checked state back in line with it.
            navigatoruGuncelle();
            return;
        }
        if (!satiriBitir())
            break;
        // Up to 50 characters are kept, the length that ac casts the parameter to.
        m_suzgec = metin.trimmed().left(50);
        ac();
        break;
    }
    // Not a button; listed so that every enumerator is covered by the switch.
    case NavigatorDugmeSayisi:
        break;
    }
    navigatoruGuncelle();
}

bool TParaForm::FormKeyPress(QKeyEvent *e)
{
    // Escape while a cell is being typed in takes the cell back; the window stays.
    if (e->key() == Qt::Key_Escape && acikHucreEditoru()) {
        hucreEditoruKapat(false);
        // Returning true consumes the key, so Escape does not also close the window.
        return true;
    }
    return false;
}

void TParaForm::FormShow()
{
    Dataset *p = veriKumesi();
    // An edit left over in the shared dataset is cancelled before the list is reopened.
    if (p->isEditing())
        p->cancel();
    // Each showing starts with no filter and no bookmark.
    m_suzgec.clear();
    m_bookmark.clear();
    ac();
    KKayitForm::FormShow();
    ParaGrid->setFocus();
}

bool TParaForm::FormCloseQuery()
{
    // The row being typed is written; only one that another seat overtook keeps the window
    // open, showing what that seat stored.
    return satiriBitir();
}

void TParaForm::FormClose()
{
    KKayitForm::FormClose();
    Dataset *p = veriKumesi();
    p->close();
    // Restores the unfiltered query, so the next opening of ParaTB reads every currency.
    p->setSelectSql(kTumu);
}
