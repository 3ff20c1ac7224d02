/*
 * Shows a Dataset in a table. DatasetModel maps grid columns to dataset fields and turns raw
 * values into display text, colours, alignment and status icons. TurkceSiralama sorts the rows
 * with Turkish collation or hands a header sort to the database. DataGrid ties model, proxy and
 * view to the dataset's current record, draws a footer of money sums and saves the column layout
 * to INI files. The current row is kept in step both ways under the m_esliyor guard; footer sums
 * are marked stale on every change and worked out only when the footer is painted or a sum is
 * read.
 */
#include "grid.h"

#include "dataset.h"
#include "diyalog.h"
#include "form.h"
#include "gridaktarim.h"
#include "ilerleme.h"
#include "inifile.h"
#include "mesaj.h"
#include "para.h"
#include "paths.h"
#include "xlsxyazici.h"

#include <QCollator>
#include <QContextMenuEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

// ---------------------------------------------------------------- money styles

ParaStili paraStili(ParaVurgusu v)
{
    // Otomatik falls through to a default-constructed style; both callers check for Otomatik
    // before they use a style.
    switch (v) {
    case ParaVurgusu::Tutar:
        return {QColor(0x1f, 0x3b, 0x5a), false};
    case ParaVurgusu::Odenen:
        return {QColor(0x1e, 0x7b, 0x34), false};
    case ParaVurgusu::Kalan:
        // Only a remaining amount is drawn bold as well as coloured.
        return {QColor(0xa4, 0x26, 0x2c), true};
    case ParaVurgusu::Otomatik:
        break;
    }
    return {};
}

ParaVurgusu paraVurgusuBul(const QString &alan)
{
    // Matched case-insensitively on the whole name, so "bakiye" is Kalan, while a name such as
    // "KALAN_TL" falls to Tutar like every other money field.
    const QString a = alan.toUpper();
    if (a == QLatin1String("ODENEN") || a == QLatin1String("ALACAK") ||
        a == QLatin1String("TAHSIL"))
        return ParaVurgusu::Odenen;
    if (a == QLatin1String("KALAN") || a == QLatin1String("BAKIYE"))
        return ParaVurgusu::Kalan;
    return ParaVurgusu::Tutar;
}

ParaVurgusu GridKolon::paraVurgusu() const
{
    if (tur != Para)
        return ParaVurgusu::Otomatik;
    // Non-money columns have no emphasis; an explicit choice overrides the guess from the field
    // name.
    return vurgu == ParaVurgusu::Otomatik ? paraVurgusuBul(alan) : vurgu;
}

// ---------------------------------------------------------------- model

namespace {

// A note's state at a glance: a green tick when paid, an orange clock while
// something is left to collect, a grey dash for anything else.
QPixmap senetDurumResmi(int durum)
{
    static QPixmap resimler[3];
    // durum must be 0, 1 or 2, which every caller checks first; each picture is drawn once and
    // kept in the static array for later calls.
    QPixmap &pm = resimler[durum];
    if (!pm.isNull())
        return pm;
    pm = QPixmap(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor renkler[] = {QColor(46, 150, 60), QColor(222, 120, 0),
                                     QColor(130, 130, 130)};
    p.setPen(Qt::NoPen);
    p.setBrush(renkler[durum]);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (durum == 0) {
        p.drawPolyline(QPolygonF({QPointF(4.2, 8.3), QPointF(7, 11), QPointF(11.8, 5.2)}));
    } else if (durum == 1) {
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    } else {
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    }
    return pm;
}

} // namespace

DatasetModel::DatasetModel(Dataset *ds, QList<GridKolon> kolonlar, QObject *parent)
    : QAbstractTableModel(parent), m_ds(ds), m_kolonlar(std::move(kolonlar))
{
    alanlariEsle();
    // A single row inserted or removed is handled as a full reset that also maps the fields again;
    // the reset clears the view's selection, and the grid reselects the dataset's current record
    // afterwards.
    auto reset = [this] {
        beginResetModel();
        alanlariEsle();
        endResetModel();
    };
    connect(ds, &Dataset::rowsReset, this, reset);
    connect(ds, &Dataset::rowInserted, this, reset);
    connect(ds, &Dataset::rowRemoved, this, reset);
    connect(ds, &Dataset::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    // Fetches are reported as inserted rows, so the dataset must send rowsAboutToBeFetched before
    // it adds rows and rowsFetched after, or the begin and end calls would not pair.
    connect(ds, &Dataset::rowsAboutToBeFetched, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(ds, &Dataset::rowsFetched, this, [this] { endInsertRows(); });
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the flat root level can fetch; the view asks for the next block through these two as
    // the user scrolls toward the end.
    return !parent.isValid() && m_ds && m_ds->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid() && m_ds)
        m_ds->fetchMore();
}

void DatasetModel::alanlariEsle()
{
    m_alanIndeksi.clear();
    // One dataset field index per grid column, in column order; -1 for every column when there is
    // no dataset.
    for (const auto &k : m_kolonlar)
        m_alanIndeksi << (m_ds ? m_ds->fieldIndex(k.alan) : -1);
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    // Counts fetched rows only, so the row count grows as blocks arrive.
    return parent.isValid() || !m_ds ? 0 : m_ds->fetchedCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_kolonlar.size());
}

QVariant DatasetModel::ham(int row, int kolon) const
{
    if (!m_ds || kolon < 0 || kolon >= m_alanIndeksi.size())
        return {};
    return m_ds->value(row, m_alanIndeksi[kolon]);
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const GridKolon &k = m_kolonlar[index.column()];
    const QVariant v = ham(index.row(), index.column());
    // The edit text is formatted like the cell's display text, so an editor opens on the same text
    // the user sees.
    if (role == Qt::EditRole) {
        if (k.tur == GridKolon::Para && !v.isNull())
            return ParaBicimle(v.toDouble());
        if (k.tur == GridKolon::Tarih && !v.isNull())
            return TarihBicimle(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                                   : v.toDate());
        return v;
    }
    // UserRole gives the raw value, which is what the proxy sorts on.
    if (role == Qt::UserRole)
        return v;
    if (role == Qt::ForegroundRole || role == Qt::FontRole) {
        const ParaVurgusu vurgu = k.paraVurgusu();
        if (vurgu == ParaVurgusu::Otomatik)
            return {};
        const ParaStili stil = paraStili(vurgu);
        if (role == Qt::ForegroundRole)
            return stil.yazi;
        if (!stil.kalin)
            return {};
        QFont f; // only the weight: the rest comes from the view
        f.setBold(true);
        return f;
    }
    if (role == Qt::TextAlignmentRole) {
        switch (k.tur) {
        case GridKolon::Para:
        case GridKolon::TamSayi:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case GridKolon::Tarih:
        case GridKolon::Ortali:
        case GridKolon::EvetHayir:
        case GridKolon::DurumIkonu:
        case GridKolon::SenetDurumu:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // The status dot is drawn anew on each request; values outside 0 to 2 show nothing.
    if (role == Qt::DecorationRole && k.tur == GridKolon::DurumIkonu && !v.isNull()) {
        static const QColor renkler[] = {QColor(46, 160, 67), QColor(214, 120, 0),
                                         QColor(120, 120, 120)};
        const int d = v.toInt();
        if (d < 0 || d > 2)
            return {};
        QPixmap pm(12, 12);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(renkler[d]);
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 10, 10);
        return pm;
    }
    // The note column shows only its icon and a tooltip naming the state; the same range of 0 to 2
    // applies.
    if (k.tur == GridKolon::SenetDurumu && !v.isNull() &&
        (role == Qt::DecorationRole || role == Qt::ToolTipRole)) {
        const int d = v.toInt();
        if (d < 0 || d > 2)
            return {};
        if (role == Qt::ToolTipRole)
            return d == 0   ? QStringLiteral("Ödendi")
                   : d == 1 ? QStringLiteral("Ödenmedi")
                            : QStringLiteral("Yapılandırıldı");
        return senetDurumResmi(d);
    }
    if (role == Qt::ToolTipRole && k.tur == GridKolon::DurumIkonu && !v.isNull()) {
        switch (v.toInt()) {
        case 0:
            return QStringLiteral("Ödendi");
        case 1:
            return QStringLiteral("Ödenecek tutar var");
        case 2:
            return QStringLiteral("Hareket yok");
        }
    }
    // A column's gosterim callback can replace a row's display and tooltip text; a null string
    // falls back to the usual formatting below. The built-in tooltips above come first for the
    // status columns.
    if (k.gosterim && (role == Qt::DisplayRole || role == Qt::ToolTipRole)) {
        const QString metin = k.gosterim(index.row());
        if (!metin.isNull())
            return metin;
    }
    if (role != Qt::DisplayRole)
        return {};
    // A missing yes/no flag shows as "Hayır", the same as any value other than "E".
    if (v.isNull())
        return k.tur == GridKolon::EvetHayir ? QStringLiteral("Hayır") : QVariant();
    switch (k.tur) {
    case GridKolon::Para:
        return ParaBicimle(v.toDouble());
    case GridKolon::Tarih:
        return TarihBicimle(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                               : v.toDate());
    case GridKolon::EvetHayir:
        return v.toString() == QLatin1String("E") ? QStringLiteral("Evet")
                                                  : QStringLiteral("Hayır");
    case GridKolon::DurumIkonu:
    case GridKolon::SenetDurumu:
        return {};
    default:
        return v.toString();
    }
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_ds)
        return false;
    const GridKolon &k = m_kolonlar[index.column()];
    if (!k.duzenlenebilir)
        return false;
    const QVariant old = ham(index.row(), index.column());
    // Unchanged edits are not written: the texts must match and a null value must meet empty text.
    // A null cell edited to "" is left alone, while a cell holding "" edited to "" is written back
    // as null.
    if (old.toString() == value.toString() && (old.isNull() == value.toString().isEmpty()))
        return true;
    // setValue takes a field name and no row, so the edited row is made the dataset's current
    // record first.
    m_ds->setRecNo(index.row());
    m_ds->setValue(k.alan, value.toString().isEmpty() ? QVariant() : value);
    return true;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < m_kolonlar.size())
        return m_kolonlar[section].baslik;
    return {};
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && m_kolonlar[index.column()].duzenlenebilir)
        f |= Qt::ItemIsEditable;
    return f;
}

TurkceSiralama::TurkceSiralama(QObject *parent)
    : QSortFilterProxyModel(parent), m_collator(QLocale(QLocale::Turkish, QLocale::Turkey))
{
    // Numeric mode compares runs of digits by value, so "Senet 2" sorts before "Senet 10".
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(true);
}

void TurkceSiralama::setSourceModel(QAbstractItemModel *model)
{
    auto unut = [this] {
        m_anahtarKolonu = -1;
        m_anahtarlar.clear();
    };
    // Connected before the proxy's own handlers, so the keys are gone before
    // it re-sorts on a change.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, unut);
    connect(model, &QAbstractItemModel::dataChanged, this, unut);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, unut);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, unut);
    QSortFilterProxyModel::setSourceModel(model);
}

void TurkceSiralama::sort(int column, Qt::SortOrder order)
{
    // When the callback sorted in the database, sort(-1) puts the proxy back in source order,
    // which is now the database's order.
    if (column >= 0 && veritabani && veritabani(column, order)) {
        QSortFilterProxyModel::sort(-1, order);
        return;
    }
    QSortFilterProxyModel::sort(column, order);
}

void TurkceSiralama::burdaSirala(int column, Qt::SortOrder order)
{
    // Sorts in memory without consulting the veritabani callback.
    QSortFilterProxyModel::sort(column, order);
}

const QCollatorSortKey &TurkceSiralama::anahtar(const QModelIndex &i, const QString &metin) const
{
    // The cache holds one key slot per source row for a single column; a sort on another column,
    // or a change in row count, rebuilds it empty. Keys are made lazily, at most once per row, so
    // sorting n rows makes n keys rather than one per comparison.
    if (m_anahtarKolonu != i.column() || m_anahtarlar.size() != size_t(sourceModel()->rowCount())) {
        m_anahtarKolonu = i.column();
        m_anahtarlar.assign(size_t(sourceModel()->rowCount()), std::nullopt);
    }
    auto &k = m_anahtarlar[size_t(i.row())];
    if (!k)
        k = m_collator.sortKey(metin);
    return *k;
}

bool TurkceSiralama::lessThan(const QModelIndex &a, const QModelIndex &b) const
{
    // Sorting reads the raw UserRole values, not the formatted text, so money and dates compare by
    // value.
    const QVariant va = a.data(Qt::UserRole);
    const QVariant vb = b.data(Qt::UserRole);
    const auto *model = qobject_cast<const DatasetModel *>(sourceModel());
    if (model && a.column() < model->kolonlar().size() &&
        model->kolonlar()[a.column()].tur == GridKolon::EvetHayir) {
        // As shown: "E" is "Evet", anything else (a missing flag too) "Hayır".
        const auto evet = [](const QVariant &v) { return v.toString() == QLatin1String("E"); };
        // "E" is the lower value, so an ascending sort lists Evet first.
        return evet(va) && !evet(vb);
    }
    // Nulls sort before any value in ascending order; two nulls compare equal.
    if (va.isNull() || vb.isNull())
        return va.isNull() && !vb.isNull();
    // The first value's type picks the comparison; numbers compare as double, so an Int and a
    // LongLong in one column still compare by value.
    switch (va.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return va.toDouble() < vb.toDouble();
    case QMetaType::QDate:
        return va.toDate() < vb.toDate();
    case QMetaType::QDateTime:
        return va.toDateTime() < vb.toDateTime();
    default:
        break;
    }
    // Everything else, texts included, compares by the cached collator keys of its string form.
    return anahtar(a, va.toString()).compare(anahtar(b, vb.toString())) < 0;
}

// ---------------------------------------------------------------- grid

namespace {
class AltBilgi : public QWidget
{
public:
    explicit AltBilgi(std::function<void(QPainter &)> ciz, QWidget *parent)
        : QWidget(parent), m_ciz(std::move(ciz))
    {
        // One line of the widget's font with 4 pixels of room above and below.
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_ciz(p);
    }

private:
    std::function<void(QPainter &)> m_ciz;
};
} // namespace

DataGrid::DataGrid(Dataset *ds, const QList<GridKolon> &kolonlar, QWidget *parent) : QWidget(parent)
{
    m_model = new DatasetModel(ds, kolonlar, this);
    m_proxy = new TurkceSiralama(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->veritabani = [this](int kolon, Qt::SortOrder order) {
        return veritabanindaSirala(kolon, order);
    };
    // The proxy sorts on raw values, not on the display text.
    m_proxy->setSortRole(Qt::UserRole);
    m_view = new QTableView(this);
    m_view->setModel(m_proxy);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setAlternatingRowColors(true);
    // In the select's order until a starting sort is declared or the user sorts.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSortingEnabled(true);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setSectionsMovable(true);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setWordWrap(false);
    bool duzenlenebilir = false;
    for (int i = 0; i < kolonlar.size(); ++i) {
        const GridKolon &k = kolonlar[i];
        if (k.gizli)
            m_view->setColumnHidden(i, true);
        if (k.genislik > 0)
            m_view->setColumnWidth(i, k.genislik);
        duzenlenebilir |= k.duzenlenebilir;
    }
    // Editing triggers are on only when at least one column can be edited.
    m_view->setEditTriggers(duzenlenebilir ? QAbstractItemView::AllEditTriggers
                                           : QAbstractItemView::NoEditTriggers);
    m_view->setFocusPolicy(duzenlenebilir ? Qt::StrongFocus : Qt::StrongFocus);

    m_altBilgi = new AltBilgi([this](QPainter &p) { altBilgiyiCiz(p); }, this);
    m_altBilgi->hide();

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_view);
    lay->addWidget(m_altBilgi);

    // A row picked in the view moves the dataset's record, mapped back through the proxy from the
    // sorted row to the dataset's row. While m_esliyor is set, gecerliSatiraGit returns at once,
    // so the record change does not bounce back into the selection. The flag is cleared before an
    // exception is rethrown, so later syncing is not left blocked.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                if (m_esliyor || !cur.isValid() || !dataset())
                    return;
                m_esliyor = true;
                try {
                    dataset()->setRecNo(m_proxy->mapToSource(cur).row());
                } catch (...) {
                    m_esliyor = false;
                    throw;
                }
                m_esliyor = false;
            });
    connect(ds, &Dataset::afterScroll, this, [this] { gecerliSatiraGit(); });
    // When the dataset announces its sums while the footer is still stale, the footer's
    // calculation runs again; otherwise the signal is ignored.
    connect(ds, &Dataset::toplamlarHazir, this, [this] {
        if (m_toplamlarEski)
            altToplamlariArkadaHesapla();
    });
    // After each reset the header's sort is applied again, the sums go stale and the current
    // record is selected, in that order, so the selection lands on the row's sorted position.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        siralamayiUygula();
        altToplamlariSonraHesapla();
        gecerliSatiraGit();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this] { altToplamlariSonraHesapla(); });
    // Fetched rows: the sums were the database's until the last row came.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this] { altToplamlariSonraHesapla(); });
    connect(m_view, &QTableView::doubleClicked, this, [this] { emit satirCiftTiklandi(); });
    connect(m_view->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            &DataGrid::basliktakiMenu);
    // Footer figures follow the columns, so any resize, move or horizontal scroll repaints the
    // footer.
    auto yenidenCiz = [this] { m_altBilgi->update(); };
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, yenidenCiz);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionMoved, this, yenidenCiz);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, yenidenCiz);
    // The viewport's filter catches context menus; the view's filter catches Ctrl+End.
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
    altToplamlariSonraHesapla();

    m_xlsxEylemi = new QAction(QStringLiteral("Excel Dosyasına Aktar (.xlsx)..."), this);
    m_xlsxEylemi->setObjectName(QStringLiteral("XlsxAktarEylemi"));
    m_xlsxEylemi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Ctrl+E works while focus is anywhere inside the grid, not only on the table.
    m_xlsxEylemi->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_xlsxEylemi);
    connect(m_xlsxEylemi, &QAction::triggered, this, &DataGrid::xlsxAktar);
}

DataGrid::~DataGrid()
{
    // Releases the sort wish this grid registered with the dataset.
    if (Dataset *ds = dataset())
        ds->siralamayiBirak(this);
}

// A header sort on a list whose rows are not all here goes to the database:
// the dataset opens again in that order. A list that is all here is sorted
// in memory; the dataset keeps the wish for its next open either way.
bool DataGrid::veritabanindaSirala(int kolon, Qt::SortOrder order)
{
    Dataset *ds = dataset();
    const auto &kol = m_model->kolonlar();
    if (!ds || kolon < 0 || kolon >= kol.size())
        return false;
    const Dataset::Siralama istek{kol[kolon].alan, order, kol[kolon].tur == GridKolon::EvetHayir};
    const Dataset::Siralama eski = ds->siralama();
    ds->setSiralama(this, istek);
    // The wish is recorded even on a closed dataset, for its next open, but only an open one is
    // reopened here.
    if (!ds->isOpen())
        return false;
    // Already sorted by the database on the same field and direction: nothing is reopened, and the
    // proxy keeps the source order.
    if (ds->veritabanindaSiralandi() && eski.alan == istek.alan && eski.yon == istek.yon &&
        eski.evetHayir == istek.evetHayir)
        return true;
    // All rows are already fetched, so false lets the proxy sort them in memory.
    if (!ds->canFetchMore())
        return false;
    // A pending edit is posted so it is saved before the dataset closes and opens again.
    if (ds->isEditing())
        ds->post();
    // m_siraliyor makes siralamayiUygula skip the reset this reopen causes, since
    // TurkceSiralama::sort finishes the sort itself once this returns.
    m_siraliyor = true;
    try {
        ds->close();
        ds->open();
    } catch (...) {
        m_siraliyor = false;
        throw;
    }
    m_siraliyor = false;
    // Returns whether the dataset took on the order; if it did not, the proxy falls back to
    // sorting in memory.
    return ds->veritabanindaSiralandi();
}

// After the dataset opened: in the database's order if it sorted, else the
// header's sort here.
void DataGrid::siralamayiUygula()
{
    if (m_siraliyor)
        return;
    const QHeaderView *h = m_view->horizontalHeader();
    // Nothing to do unless sorting is on and the indicator marks a real column.
    if (!m_view->isSortingEnabled() || !h->isSortIndicatorShown() || h->sortIndicatorSection() < 0)
        return;
    Dataset *ds = dataset();
    const bool vt = ds && ds->veritabanindaSiralandi();
    // Sorted here, the list must be whole first: a sort of the rows fetched
    // so far would pass for the sorted list.
    if (!vt && ds && ds->canFetchMore())
        ds->fetchAll();
    // Example: with the indicator on column 3 and the database's order in place, this calls
    // burdaSirala(-1) and keeps that order; otherwise it calls burdaSirala(3) on the now complete
    // rows.
    m_proxy->burdaSirala(vt ? -1 : h->sortIndicatorSection(), h->sortIndicatorOrder());
}

void DataGrid::setAltToplamGoster(bool on)
{
    m_altBilgi->setVisible(on);
}

void DataGrid::setBaslangicSiralamasi(int kolon, Qt::SortOrder order)
{
    // A negative column turns sorting off: the dataset's sort wish is released, the proxy returns
    // to source order and the indicator is hidden, so the rows stay in the select's order.
    if (kolon < 0) {
        if (Dataset *ds = dataset())
            ds->siralamayiBirak(this);
        m_view->setSortingEnabled(false);
        m_proxy->sort(-1);
        m_view->horizontalHeader()->setSortIndicatorShown(false);
        return;
    }
    if (!m_view->isSortingEnabled())
        m_view->setSortingEnabled(true);
    // sortByColumn goes through TurkceSiralama::sort, so a starting sort on a list that is only
    // partly fetched can also go to the database.
    m_view->sortByColumn(kolon, order);
}

void DataGrid::setBaslangicSiralamasi(const QString &alan, Qt::SortOrder order)
{
    const int kolon = kolonIndeksi(alan);
    // An unknown field name is ignored.
    if (kolon >= 0)
        setBaslangicSiralamasi(kolon, order);
}

int DataGrid::kolonIndeksi(const QString &alan) const
{
    const auto &k = m_model->kolonlar();
    for (int i = 0; i < k.size(); ++i)
        if (k[i].alan.compare(alan, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DataGrid::kolonGoster(const QString &alan, bool goster)
{
    const int i = kolonIndeksi(alan);
    if (i >= 0)
        m_view->setColumnHidden(i, !goster);
    // The footer repaints because the position of each sum depends on which columns are shown.
    m_altBilgi->update();
}

bool DataGrid::kolonGorunur(const QString &alan) const
{
    const int i = kolonIndeksi(alan);
    return i >= 0 && !m_view->isColumnHidden(i);
}

void DataGrid::altToplamlariHesapla()
{
    // Cleared first, so from here on the footer and toplamKurus treat the figures as current.
    m_toplamlarEski = false;
    m_toplamlar.clear();
    Dataset *ds = dataset();
    const auto &kol = m_model->kolonlar();
    if (ds) {
        QStringList alanlar;
        for (const GridKolon &k : kol)
            if (k.toplam)
                alanlar << k.alan;
        // The dataset is told all summed fields at once, then each total is read in kuruş.
        ds->toplamlariHazirla(alanlar);
    }
    for (int i = 0; i < kol.size(); ++i) {
        if (!kol[i].toplam || !ds)
            continue;
        // Sums are keyed by column index, the index under which the footer paints them.
        m_toplamlar.insert(i, ds->toplamKurus(kol[i].alan));
    }
    m_altBilgi->update();
}

// For the footer: the sums of a list whose rows are not all here are asked of
// the database in the background, and shown when they come; the window answers
// in the meantime. An answer that came too late for the rows on screen (the
// list was read again) is not shown: the dataset drops it and it is asked again.
void DataGrid::altToplamlariArkadaHesapla()
{
    Dataset *ds = dataset();
    if (ds) {
        QStringList alanlar;
        for (const GridKolon &k : m_model->kolonlar())
            if (k.toplam)
                alanlar << k.alan;
        // True means the sums will come later through toplamlarHazir and the footer stays stale
        // until then; otherwise they are worked out at once.
        if (ds->toplamlariArkadaHazirla(alanlar))
            return;
    }
    altToplamlariHesapla();
}

bool DataGrid::altToplamlarBekleniyor() const
{
    return m_toplamlarEski;
}

// The sums of a large list come from the database: asked for once the footer
// has been painted (after the rows), not before. Until then the footer shows
// no figure rather than a wrong one; code that reads a sum gets it at once.
void DataGrid::altToplamlariSonraHesapla()
{
    // Every data change and fetch lands here, so a burst of changes costs a single calculation at
    // the next paint.
    m_toplamlarEski = true;
    m_altBilgi->update();
}

qint64 DataGrid::toplamKurus(const QString &alan) const
{
    // A stale sum is worked out on the spot, even from a const caller; a field that has no summed
    // column gives 0.
    if (m_toplamlarEski)
        const_cast<DataGrid *>(this)->altToplamlariHesapla();
    return m_toplamlar.value(kolonIndeksi(alan));
}

QString DataGrid::altToplamMetni(const QString &alan) const
{
    return ParaBicimle(toplamKurus(alan));
}

void DataGrid::altBilgiyiCiz(QPainter &p)
{
    p.fillRect(m_altBilgi->rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, m_altBilgi->width(), 0);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().color(QPalette::ButtonText));
    const QHeaderView *h = m_view->horizontalHeader();
    // x0 is the viewport's left edge in the grid's coordinates; sectionViewportPosition already
    // follows scrolling and moved sections, so the two together put each sum under its column.
    const int x0 = m_view->viewport()->mapTo(this, QPoint(0, 0)).x();
    if (m_toplamlarEski) {
        // At most one calculation is queued however often the footer repaints; the zero-delay
        // timer runs it after this paint, which draws only the empty bar.
        if (!m_toplamSirada) {
            m_toplamSirada = true;
            QTimer::singleShot(0, this, [this] {
                m_toplamSirada = false;
                if (m_toplamlarEski)
                    altToplamlariArkadaHesapla();
            });
        }
        return;
    }
    for (auto it = m_toplamlar.cbegin(); it != m_toplamlar.cend(); ++it) {
        // Hidden columns keep their sums but draw none.
        if (m_view->isColumnHidden(it.key()))
            continue;
        const int x = x0 + h->sectionViewportPosition(it.key());
        // Inset 2 pixels on the left and 4 on the right of the section, right-aligned like the
        // money cells.
        const QRect r(x + 2, 0, h->sectionSize(it.key()) - 6, m_altBilgi->height());
        const ParaVurgusu vurgu = m_model->kolonlar()[it.key()].paraVurgusu();
        p.setPen(vurgu == ParaVurgusu::Otomatik ? palette().color(QPalette::ButtonText)
                                                : paraStili(vurgu).yazi);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, ParaBicimle(it.value()));
    }
}

bool DataGrid::eventFilter(QObject *o, QEvent *e)
{
    // Ctrl+End goes to the last row of the select: fetch the rest at once
    // rather than a block per scroll step.
    if (o == m_view && e->type() == QEvent::KeyPress) {
        const auto *ke = static_cast<QKeyEvent *>(e);
        if (ke->key() == Qt::Key_End && (ke->modifiers() & Qt::ControlModifier) && dataset())
            dataset()->fetchAll();
        // Returns false so the view still moves to the last row once the rest is fetched.
        return false;
    }
    if (o == m_view->viewport() && e->type() == QEvent::ContextMenu) {
        auto *ce = static_cast<QContextMenuEvent *>(e);
        const QModelIndex idx = m_view->indexAt(ce->pos());
        // A right click first makes the row under the pointer current, so a menu action works on
        // that row; on empty space the current row stays.
        if (idx.isValid())
            m_view->setCurrentIndex(idx);
        if (m_menu) {
            m_menu->exec(ce->globalPos());
        } else {
            QMenu menu(this);
            menu.addAction(m_xlsxEylemi);
            menu.exec(ce->globalPos());
        }
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void DataGrid::setContextMenu(QMenu *menu)
{
    m_menu = menu;
    // The export action is added once, after a separator, to whatever menu is set.
    if (menu && !menu->actions().contains(m_xlsxEylemi)) {
        menu->addSeparator();
        menu->addAction(m_xlsxEylemi);
    }
}

QString DataGrid::aktarimAdi() const
{
    // Without a name of its own, the export is named after the window's title.
    return m_aktarimAdi.isEmpty() ? window()->windowTitle() : m_aktarimAdi;
}

void DataGrid::xlsxAktar()
{
    // The name is made fit for a sheet and also names the suggested file in the home folder;
    // "xlsx" is added to a name typed without an extension.
    const QString ad = XlsxYazici::sayfaAdiYap(aktarimAdi());
    const QString yol =
        Diyalog::dosyaKaydet(this, QStringLiteral("Excel Dosyasına Aktar"),
                             QDir::home().filePath(ad + QStringLiteral(".xlsx")),
                             QStringLiteral("Excel Dosyaları|*.xlsx"), QStringLiteral("xlsx"));
    if (yol.isEmpty())
        return;
    KomutCalistir(this, [&] {
        GridAktarimSonucu sonuc;
        {
            // The progress job lives only in this block, so it ends before any message box below
            // opens; ilerle's return value is passed back to the writer on each step.
            Ilerleme::Is is(this, QStringLiteral("Excel Dosyasına Aktarılıyor.."));
            sonuc = GridiXlsxYaz(this, yol, ad, [&is](int yazilan, int toplam) {
                is.setToplam(toplam);
                return is.ilerle(yazilan, QStringLiteral("%1 / %2 satır").arg(yazilan).arg(toplam));
            });
        }
        // A cancelled export ends silently; a failed one shows its reason as a warning, and a
        // finished one shows the row count and the file name.
        if (sonuc.iptal)
            return;
        if (!sonuc.tamam) {
            Mesaj::uyari(this, sonuc.hata + QStringLiteral(".."));
            return;
        }
        Mesaj::bilgi(this, QStringLiteral("%1 satır %2 dosyasına aktarıldı..")
                               .arg(sonuc.satirSayisi)
                               .arg(QFileInfo(yol).fileName()));
    });
}

void DataGrid::basliktakiMenu(const QPoint &pos)
{
    QMenu menu(this);
    const auto &kol = m_model->kolonlar();
    for (int i = 0; i < kol.size(); ++i) {
        // Columns with no heading that are hidden by definition are left out of the menu; other
        // columns without a heading are listed by field name.
        if (kol[i].baslik.isEmpty() && kol[i].gizli)
            continue;
        QAction *a = menu.addAction(kol[i].baslik.isEmpty() ? kol[i].alan : kol[i].baslik);
        a->setCheckable(true);
        a->setChecked(!m_view->isColumnHidden(i));
        // Columns marked gizlenemez are listed but cannot be unticked.
        a->setEnabled(!kol[i].gizlenemez);
        connect(a, &QAction::toggled, this, [this, i](bool on) {
            m_view->setColumnHidden(i, !on);
            m_altBilgi->update();
        });
    }
    menu.exec(m_view->horizontalHeader()->mapToGlobal(pos));
}

void DataGrid::gecerliSatiraGit()
{
    Dataset *ds = dataset();
    // The guard also stops this from running while the view's own row change is moving the
    // dataset.
    if (m_esliyor || !ds)
        return;
    m_esliyor = true;
    const int r = ds->recNo();
    // The dataset's record is mapped through the proxy to its sorted row, keeping the column the
    // user was on; a record outside the fetched rows, or no record, clears the selection.
    if (r >= 0 && r < m_model->rowCount()) {
        const QModelIndex pi = m_proxy->mapFromSource(m_model->index(r, 0));
        const QModelIndex cur = m_view->currentIndex();
        const int col = cur.isValid() ? cur.column() : 0;
        const QModelIndex target = m_proxy->index(pi.row(), col);
        m_view->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
        m_view->scrollTo(target);
    } else {
        m_view->selectionModel()->clear();
    }
    m_esliyor = false;
}

void DataGrid::yerlesimKaydet(const QString &dosya) const
{
    // The file is written anew, so sections for fields no longer in the grid do not linger.
    QFile::remove(dosya);
    IniFile ini(dosya);
    const QHeaderView *h = m_view->horizontalHeader();
    const auto &kol = m_model->kolonlar();
    for (int i = 0; i < kol.size(); ++i) {
        // One section per field, named after it, holding the column's visual position, width and
        // visibility.
        const QString b = kol[i].alan;
        ini.writeString(b, QStringLiteral("Index"), QString::number(h->visualIndex(i)));
        ini.writeString(b, QStringLiteral("Width"), QString::number(h->sectionSize(i)));
        ini.writeString(b, QStringLiteral("Visible"),
                        m_view->isColumnHidden(i) ? QStringLiteral("0") : QStringLiteral("1"));
    }
    // With no indicator column, value() gives a default column with an empty field name, so
    // SortColumn is stored empty.
    ini.writeString(QStringLiteral("Grid"), QStringLiteral("SortColumn"),
                    h->isSortIndicatorShown() && m_view->isSortingEnabled()
                        ? kol.value(h->sortIndicatorSection()).alan
                        : QString());
    ini.writeString(QStringLiteral("Grid"), QStringLiteral("SortOrder"),
                    h->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("Asc")
                                                                  : QStringLiteral("Desc"));
    ini.save();
}

void DataGrid::yerlesimYukle(const QString &dosya)
{
    const IniFile ini(dosya);
    if (!ini.exists())
        return;
    QHeaderView *h = m_view->horizontalHeader();
    const auto &kol = m_model->kolonlar();
    QList<QPair<int, int>> sira; // visual index, logical
    for (int i = 0; i < kol.size(); ++i) {
        const QString b = kol[i].alan;
        if (!ini.hasSection(b))
            continue;
        const int w = ini.readInteger(b, QStringLiteral("Width"), 0);
        if (w > 0)
            h->resizeSection(i, w);
        // Columns marked gizlenemez keep their visibility whatever the file says.
        if (!kol[i].gizlenemez)
            m_view->setColumnHidden(i, ini.readInteger(b, QStringLiteral("Visible"), 1) == 0);
        // Without an Index entry, the column's current position is used.
        sira.append({ini.readInteger(b, QStringLiteral("Index"), h->visualIndex(i)), i});
    }
    // Moves go in ascending target order, so each lands in place without shifting those already
    // placed: stored indices 2, 0, 1 for A, B, C move B to 0, then C to 1, leaving A at 2.
    std::sort(sira.begin(), sira.end());
    for (const auto &[visual, logical] : sira) {
        const int from = h->visualIndex(logical);
        // Targets are held inside the header's range, so a file written for more columns cannot
        // move a section past the end.
        const int to = qBound(0, visual, int(kol.size()) - 1);
        if (from != to)
            h->moveSection(from, to);
    }
    const QString sortAlan = ini.readString(QStringLiteral("Grid"), QStringLiteral("SortColumn"));
    const int sc = kolonIndeksi(sortAlan);
    // The stored sort is restored only on a grid that sorts, and through sortByColumn, so it too
    // may go to the database.
    if (sc >= 0 && m_view->isSortingEnabled())
        m_view->sortByColumn(sc,
                             ini.readString(QStringLiteral("Grid"), QStringLiteral("SortOrder")) ==
                                     QLatin1String("Desc")
                                 ? Qt::DescendingOrder
                                 : Qt::AscendingOrder);
    m_altBilgi->update();
}

int TaksitGenisligi(const QFontMetrics &fm)
{
    // The width of an instalment label with three digits on each side, plus 16 pixels.
    return fm.horizontalAdvance(QStringLiteral("(888/888)")) + 16;
}

void GKaydet(DataGrid *grid, const QString &ad)
{
    // Saved as IniKlasoru() + name + ".ini", the same path GYukle reads.
    grid->yerlesimKaydet(IniKlasoru() + ad + QStringLiteral(".ini"));
}

void GYukle(DataGrid *grid, const QString &ad)
{
    grid->yerlesimYukle(IniKlasoru() + ad + QStringLiteral(".ini"));
}

GridKolon GridKolonu(const char *alan, const char *baslik, GridKolon::Tur tur, int genislik,
                     bool toplam)
{
    GridKolon k;
    // The field name is read as Latin-1 and the heading as UTF-8, so headings may carry Turkish
    // letters.
    k.alan = QString::fromLatin1(alan);
    k.baslik = QString::fromUtf8(baslik);
    k.tur = tur;
    k.genislik = genislik;
    k.toplam = toplam;
    return k;
}

QList<GridKolon> GridKolonlari(const QList<ListeKolonu> &kolonlar)
{
    QList<GridKolon> l;
    l.reserve(kolonlar.size());
    for (const ListeKolonu &t : kolonlar) {
        GridKolon k;
        k.alan = t.ad();
        k.baslik = t.gridBasligi();
        // Each list column type maps to one grid type; Durum becomes the status-dot column.
        switch (t.tur) {
        case ListeKolonu::Metin:
            k.tur = GridKolon::Metin;
            break;
        case ListeKolonu::Para:
            k.tur = GridKolon::Para;
            break;
        case ListeKolonu::Tarih:
            k.tur = GridKolon::Tarih;
            break;
        case ListeKolonu::TamSayi:
            k.tur = GridKolon::TamSayi;
            break;
        case ListeKolonu::Ortali:
            k.tur = GridKolon::Ortali;
            break;
        case ListeKolonu::EvetHayir:
            k.tur = GridKolon::EvetHayir;
            break;
        case ListeKolonu::Durum:
            k.tur = GridKolon::DurumIkonu;
            break;
        case ListeKolonu::SenetDurumu:
            k.tur = GridKolon::SenetDurumu;
            break;
        }
        k.genislik = t.genislik;
        // The flags copy across one to one, and emphasis maps by the same names.
        k.gizli = t.var(ListeKolonu::Gizli);
        k.gizlenemez = t.var(ListeKolonu::Gizlenemez);
        k.toplam = t.var(ListeKolonu::Toplam);
        k.duzenlenebilir = t.var(ListeKolonu::Duzenlenebilir);
        switch (t.vurgu) {
        case ListeKolonu::Vurgu::Otomatik:
            k.vurgu = ParaVurgusu::Otomatik;
            break;
        case ListeKolonu::Vurgu::Tutar:
            k.vurgu = ParaVurgusu::Tutar;
            break;
        case ListeKolonu::Vurgu::Odenen:
            k.vurgu = ParaVurgusu::Odenen;
            break;
        case ListeKolonu::Vurgu::Kalan:
            k.vurgu = ParaVurgusu::Kalan;
            break;
        }
        l.append(k);
    }
    return l;
}
