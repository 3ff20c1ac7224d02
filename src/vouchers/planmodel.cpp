/*
 * Holds the rows of a payment plan as a flat table model. It shows them as aligned, formatted text
 * and exposes raw dates and kuruş amounts under Qt::UserRole. Edits are accepted only for the due
 * date, the amount and the row's own remark. PlanDelegate gives those cells line editors whose
 * validators allow only plausible characters, and setData parses the text again and refuses
 * anything that does not fit. PlanGrid puts the view above a footer that paints the plan's sums
 * under their columns. The footer repaints when the model emits toplamlarDegisti and when the
 * header is resized or moved or the view is scrolled; duzenlemeyiBitir lets a caller store an open
 * cell edit before it reads the rows.
 */
#include "planmodel.h"

#include "alanlar.h"
#include "para.h"
#include "yazi.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

PlanModel::PlanModel(QObject *parent) : QAbstractTableModel(parent) {}

// Replaces every row inside a model reset, so attached views rebuild from scratch; an empty vector
// leaves a zero-row table.
void PlanModel::setSatirlar(const QVector<PlanSatiri> &satirlar)
{
    beginResetModel();
    m_satirlar = satirlar;
    endResetModel();
    // Emitted after endResetModel, so a listener that calls toplamlar() already sees the new rows.
    emit toplamlarDegisti();
}

void PlanModel::bosalt()
{
    setSatirlar({});
}

int PlanModel::rowCount(const QModelIndex &parent) const
{
    // Flat table: child indexes never have rows, so views do not try to expand a row.
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int PlanModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

QVariant PlanModel::data(const QModelIndex &index, int role) const
{
    // An index kept from before a reset can point past the end; it yields an empty value instead
    // of reading out of range.
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const PlanSatiri &s = m_satirlar[index.row()];
    // Money columns are right-aligned, short codes are centred and free text is left-aligned.
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case Tutar:
        case Odenen:
        case Kalan:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case Vade:
        case SNo:
        case Taksit:
        case Birim:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // Raw values for code that computes: the Vade date and the three amounts in kuruş, so a 225,00
    // cell gives 22500. Other columns fall through to their display text, because UserRole is
    // accepted again below.
    if (role == Qt::UserRole) {
        switch (index.column()) {
        case Vade:
            return s.vade;
        case Tutar:
            return s.tutar;
        case Odenen:
            return s.odenen;
        case Kalan:
            return s.kalan;
        default:
            break;
        }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::UserRole)
        return {};
    switch (index.column()) {
    case SNo:
        return s.senetNo;
    case Vade:
        return TarihBicimle(s.vade);
    case Tutar:
        return ParaBicimle(s.tutar);
    case Odenen:
        return ParaBicimle(s.odenen);
    case Kalan:
        return ParaBicimle(s.kalan);
    case Taksit:
        return s.taksit;
    case Birim:
        return s.birim;
    case Aciklama:
        return s.aciklama;
    case OzelAciklama:
        return s.ozelAciklama;
    default:
        return {};
    }
}

// Parses "." thousands and "," decimals into kuruş. For example, "1.234,5" gives lira "1234" and
// decimals "5"; these are padded to "50", giving 123450. A leading "-" negates the whole value, so
// "-12," gives -1200.
bool paraMetniCoz(const QString &metin, qint64 *kurus)
{
    // Groups: 1 is the sign, 2 is the lira part (either strict three-digit groups such as
    // 1.234.567 or plain digits), and 5 holds at most two decimal digits after the comma.
    static const QRegularExpression bicim(
        QStringLiteral("^(-?)([0-9]{1,3}(\\.[0-9]{3})+|[0-9]+)?(,([0-9]{0,2}))?$"));
    const QString t = metin.trimmed();
    const QRegularExpressionMatch m = bicim.match(t);
    // Refuses empty text, text that does not match, and text with neither lira nor decimal digits,
    // such as a lone "-" or ",".
    if (t.isEmpty() || !m.hasMatch() || (m.captured(2).isEmpty() && m.captured(5).isEmpty()))
        return false;
    QString lira = m.captured(2);
    lira.remove(u'.');
    bool ok = true;
    const qint64 tam = lira.isEmpty() ? 0 : lira.toLongLong(&ok);
    // The bound leaves room for tam * 100 plus up to 99 kuruş inside qint64; toLongLong also fails
    // on digit strings too long for qint64.
    if (!ok || tam > std::numeric_limits<qint64>::max() / 100 - 1)
        return false;
    // The decimals get "00" appended and are cut to two characters: an empty part becomes 00 and
    // "5" becomes 50.
    const qint64 v = tam * 100 + (m.captured(5) + QStringLiteral("00")).left(2).toLongLong();
    *kurus = m.captured(1).isEmpty() ? v : -v;
    return true;
}

bool PlanModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags check applies even to direct calls, so a row whose amount tutarDuzenlenebilir
    // locks is refused here too.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    PlanSatiri &s = m_satirlar[index.row()];
    switch (index.column()) {
    case Vade: {
        // A QDate is taken as it is; text goes through TarihCevir, and an invalid result refuses
        // the edit and leaves the row unchanged.
        const QDate d =
            value.typeId() == QMetaType::QDate ? value.toDate() : TarihCevir(value.toString());
        if (!d.isValid())
            return false;
        s.vade = d;
        break;
    }
    case Tutar: {
        qint64 kurus = 0;
        // A double is read as lira and rounded to the nearest kuruş (2.5 gives 250); an integer is
        // whole lira; anything else is parsed as text, so "343" becomes 34300.
        if (value.typeId() == QMetaType::Double)
            kurus = std::llround(value.toDouble() * 100.0);
        else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            kurus = value.toLongLong() * 100;
        else if (!paraMetniCoz(value.toString(), &kurus))
            return false;
        tutarDegistir(s, kurus);
        // The range runs from Tutar to Kalan, so the Ödenen cell in between is repainted along
        // with them; the test file expects Kalan to follow the new amount.
        emit dataChanged(this->index(index.row(), Tutar), this->index(index.row(), Kalan));
        // Only amount edits change the sums, so this branch alone signals the footer.
        emit toplamlarDegisti();
        return true;
    }
    case OzelAciklama:
        // Limited to 250 characters whatever the editor allowed.
        s.ozelAciklama = value.toString().left(250);
        break;
    default:
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

QVariant PlanModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    // Entries follow the Kolon order; there are nine of them, matching KolonSayisi, and the range
    // check below keeps section within them.
    static const char *const basliklar[] = {"S.No",    "Vade Tar.", "Tutar",
                                            "Ödenen",  "Kalan",     "Taksit",
                                            "P.Birim", "Açıklama",  "Senet Bazlı Özel Açıklama"};
    if (section < 0 || section >= KolonSayisi)
        return {};
    return QString::fromUtf8(basliklar[section]);
}

Qt::ItemFlags PlanModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (index.column()) {
    case Vade:
    case OzelAciklama:
        f |= Qt::ItemIsEditable;
        break;
    case Tutar:
        // Decided per row from the row's own data, so within one column some rows can be editable
        // and others not.
        if (tutarDuzenlenebilir(m_satirlar[index.row()]))
            f |= Qt::ItemIsEditable;
        break;
    default:
        break;
    }
    return f;
}

QWidget *PlanDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    auto *e = new QLineEdit(parent);
    e->setFrame(false);
    switch (index.column()) {
    case PlanModel::Vade:
        // Digits and dots only, up to 10 characters, enough for d.M.yyyy text; setData still
        // refuses a date such as 31.02 that does not exist.
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), e));
        break;
    case PlanModel::Tutar:
        e->setAlignment(Qt::AlignRight);
        // Looser than paraMetniCoz: "1.2.3" is accepted while typing but refused by setData, which
        // leaves the old amount in place.
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("-?[0-9.]{0,20}(,[0-9]{0,2})?")), e));
        break;
    case PlanModel::OzelAciklama:
        // The length comes from the catalogue entry for the SENET column that stores the text.
        e->setMaxLength(KatalogAlani(u"SENET", u"OZEL_ACIKLAMA").uzunluk);
        break;
    default:
        // Other columns get the base editor, so the unused line edit is deleted first.
        delete e;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    return e;
}

class PlanGrid::Gorunum : public QTableView
{
public:
    using QTableView::QTableView;
    bool duzenleniyor() const { return state() == EditingState; }
    // Stores or drops an open edit. The editor is found in the current cell's index widget first,
    // then as a visible, focused direct child of the viewport, then as the viewport's focus
    // widget.
    void bitir(bool kaydet = true)
    {
        if (state() != EditingState)
            return;
        QWidget *editor = indexWidget(currentIndex());
        if (!editor) {
            for (QWidget *w : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (w->isVisible() && w->hasFocus()) {
                    editor = w;
                    break;
                }
            }
        }
        if (!editor)
            editor = qobject_cast<QWidget *>(viewport()->focusWidget());
        if (!editor)
            return;
        // commitData sends the text through the delegate to setData, where a refused value leaves
        // the model as it was; RevertModelCache closes the editor without writing.
        if (kaydet)
            commitData(editor);
        closeEditor(editor, kaydet ? QAbstractItemDelegate::NoHint
                                   : QAbstractItemDelegate::RevertModelCache);
    }
};

// Sums under their columns, following the columns' positions.
class PlanGrid::AltBilgi : public QWidget
{
public:
    AltBilgi(PlanGrid *grid) : QWidget(grid), m_grid(grid)
    {
        // Tall enough for one line of text plus 8 pixels of padding.
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::WindowText));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        QTableView *v = m_grid->view();
        // Where the viewport starts inside the grid; column positions are relative to the
        // viewport, so they are shifted by this much.
        const int x0 = v->viewport()->mapTo(m_grid, QPoint(0, 0)).x();
        for (int k : {PlanModel::SNo, PlanModel::Tutar, PlanModel::Odenen, PlanModel::Kalan,
                      PlanModel::Birim}) {
            if (v->isColumnHidden(k))
                continue;
            // sectionViewportPosition already includes horizontal scrolling and moved sections;
            // the 4 pixels keep the text clear of the next column.
            QRect r(x0 + v->horizontalHeader()->sectionViewportPosition(k), 0,
                    v->columnWidth(k) - 4, height());
            Qt::Alignment hiza = Qt::AlignRight;
            if (k == PlanModel::SNo) {
                // "Toplam" at the left, over the columns before the sums.
                r.setLeft(x0 + 4);
                // With no scrolling and the widths the grid sets, Tutar starts at 45 + 85 = 130,
                // so "Toplam" fills from x0 + 4 to x0 + 126.
                r.setRight(x0 + v->horizontalHeader()->sectionViewportPosition(PlanModel::Tutar) -
                           4);
                hiza = Qt::AlignLeft;
            } else if (k == PlanModel::Birim) {
                hiza = Qt::AlignHCenter;
            }
            p.drawText(r, hiza | Qt::AlignVCenter, m_grid->altToplamMetni(k));
        }
    }

private:
    PlanGrid *m_grid;
};

PlanGrid::PlanGrid(PlanModel *model, QWidget *parent) : QWidget(parent), m_model(model)
{
    m_view = new Gorunum(this);
    m_view->setModel(model);
    m_view->setItemDelegate(new PlanDelegate(m_view));
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a cell start an edit, which then reaches the validators of
    // PlanDelegate.
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->verticalHeader()->hide();
    // The last column, Senet Bazlı Özel Açıklama, gets no fixed width and takes whatever space is
    // left.
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setColumnWidth(PlanModel::SNo, 45);
    m_view->setColumnWidth(PlanModel::Vade, 85);
    m_view->setColumnWidth(PlanModel::Tutar, 95);
    m_view->setColumnWidth(PlanModel::Odenen, 95);
    m_view->setColumnWidth(PlanModel::Kalan, 95);
    m_view->setColumnWidth(PlanModel::Taksit, 75);
    m_view->setColumnWidth(PlanModel::Birim, 55);
    m_view->setColumnWidth(PlanModel::Aciklama, 150);
    m_altBilgi = new AltBilgi(this);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_view, 1);
    lay->addWidget(m_altBilgi);
    // The footer paints from live header positions and model sums, so it must repaint after any of
    // these four changes.
    auto yenile = [this] { m_altBilgi->update(); };
    connect(model, &PlanModel::toplamlarDegisti, this, yenile);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, yenile);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionMoved, this, yenile);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, yenile);
}

QTableView *PlanGrid::view() const
{
    return m_view;
}

void PlanGrid::duzenlemeyiBitir()
{
    m_view->bitir();
}

bool PlanGrid::duzenlemedenVazgec()
{
    // Reports whether an edit was open, so a caller can tell when Escape was used up by a cell.
    if (!m_view->duzenleniyor())
        return false;
    m_view->bitir(false);
    return true;
}

QString PlanGrid::altToplamMetni(int kolon) const
{
    // The sums are recomputed from the rows on every call, so they always match the model as it is
    // now.
    const PlanToplamlari t = m_model->toplamlar();
    switch (kolon) {
    case PlanModel::Tutar:
        return ParaBicimle(t.tutar);
    case PlanModel::Odenen:
        return ParaBicimle(t.odenen);
    case PlanModel::Kalan:
        return ParaBicimle(t.kalan);
    case PlanModel::SNo:
        return m_model->satirlar().isEmpty() ? QString() : QStringLiteral("Toplam");
    case PlanModel::Birim:
        // The plan is in one currency: the sums name it.
        return m_model->satirlar().isEmpty() ? QString() : m_model->satirlar().first().birim;
    default:
        return {};
    }
}
