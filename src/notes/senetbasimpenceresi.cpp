/*
 * Lists the open notes of the current voucher with a tick column, turns the ticked ones into
 * records of an in-memory print table, and previews or designs a note template over them.
 * SenetSecimModeli wraps the list model and keeps one tick per list row. A TurkceSiralama proxy
 * sorts it for the view, and every click or Space maps the view row back to the list row before
 * toggling. Printing fills the table from Dm->SorQR in query order, checks the settings row in
 * Dm->SAyarTB, may open the settings window, and then previews. The report engine also reads the
 * data module's datasets and the SENET_YERI variable.
 */
#include "senetbasimpenceresi.h"

#include "datasetkaynagi.h"
#include "dm.h"
#include "grid.h"
#include "mesaj.h"
#include "para.h"
#include "raporservisi.h"
#include "reportengine.h"
#include "senetayarpenceresi.h"
#include "senetbasim.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// KALAN>0 leaves out notes that are already paid. FIS_NO is bound as a parameter in FormShow.
const QString SenetBasSorgusu =
    QStringLiteral("SELECT * FROM SENET WHERE KALAN>0 AND FIS_NO=:FIS_NO");

// Shown when ALAN2 is blank. The settings window opens next, and the print stops if ALAN2 is still
// blank afterwards.
const QString SenetAlacaklisiYokMesaji = QStringLiteral(
    "Senedin Alacaklısı Belirtilmemiş.. \"Senet Ayarları\" Penceresinde \"Sayın :\" Alanına "
    "Alacaklının (Firmanızın) Adını Yazınız..");

// Shown when ALAN6 is blank. The settings window opens next, but the print goes on either way.
const QString SenetYeriYokMesaji = QStringLiteral(
    "Senedin Ödeme Yeri ve Mahkemesi Belirtilmemiş.. \"Senet Ayarları\" Penceresinde "
    "\"ihtilaf vukuunda\" Alanına Mahkemelerin Bulunduğu İli Yazınız; Boş Kalan Yerin Yerine "
    "Elle Doldurulacak Noktalı Bir Boşluk Basılır..");

namespace {

// SENETAYAR holds a single row, and satirMetni reads its current row.
const QString kSayarSorgusu = QStringLiteral("SELECT * FROM SENETAYAR");
// The report variable the templates ask for, matched case-insensitively in the variable handler.
const QString kSenetYeri = QStringLiteral("SENET_YERI");

// The data module's report datasets the note templates may use.
const QStringList kRaporKaynaklari = {QStringLiteral("AyarList"),  QStringLiteral("CariList"),
                                      QStringLiteral("FirmaList"), QStringLiteral("FisList"),
                                      QStringLiteral("SayarList"), QStringLiteral("SenetList"),
                                      QStringLiteral("TahsilList")};

QString satirMetni(const Dataset *ds, const QString &alan)
{
    // Gives an empty text instead of failing when the dataset is closed, has no current row or
    // lacks the field. Callers can therefore read optional customer, voucher or settings values
    // without checks.
    if (!ds->isOpen() || ds->recNo() < 0 || !ds->hasField(alan))
        return QString();
    return ds->asString(alan);
}

QIcon isaretSimgesi(bool isaretli)
{
    // A 20x20 box, ticked or not, drawn at run time for the "tick all" and "tick none" buttons.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 15, 15));
    if (isaretli) {
        p.setPen(QPen(QColor(30, 130, 60), 2.5));
        p.drawPolyline(QPolygonF({QPointF(5.5, 10), QPointF(9, 14), QPointF(15, 6)}));
    }
    return QIcon(pm);
}

// The note settings as the note templates read them: an empty place of the
// courts is a dotted blank to be filled in by hand, never a gap in the
// wording ("ihtilaf vukuunda  mahkemelerinin").
class SenetAyarKaynagi : public DatasetKaynagi
{
public:
    using DatasetKaynagi::DatasetKaynagi;
    QVariant value(int row, const QString &field) const override
    {
        // Only ALAN6 is changed, matched case-insensitively. A blank or all-space value becomes
        // SenetBosYeri, and every other field passes through untouched.
        QVariant v = DatasetKaynagi::value(row, field);
        if (field.compare(QLatin1String("ALAN6"), Qt::CaseInsensitive) == 0 &&
            v.toString().trimmed().isEmpty())
            v = SenetBosYeri();
        return v;
    }
};

} // namespace

// The notes of the list with a tick column "X" in front; the ticks belong to
// the window and are cleared whenever the list is read again. Rows the list
// fetches later join with their mark unset, and a view that scrolls past the
// fetched rows asks the list for more, as it would of the list itself.
class SenetSecimModeli : public QAbstractTableModel
{
public:
    // Mirrors each structural signal of the inner model, so that m_isaret stays as long as the
    // inner row count. A reset rebuilds every tick as false, and an insert adds false ticks at the
    // same place.
    SenetSecimModeli(DatasetModel *ic, QObject *parent) : QAbstractTableModel(parent), m_ic(ic)
    {
        // Forwarded before the inner model changes, so the view stops reading rows that are about
        // to go.
        connect(ic, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(ic, &QAbstractItemModel::modelReset, this, [this] {
            m_isaret = QList<bool>(m_ic->rowCount(), false);
            endResetModel();
        });
        connect(ic, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int ilk, int son) { beginInsertRows({}, ilk, son); });
        connect(ic, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int ilk, int son) {
                    // The position is clamped to the list size, so an insert reported past the end
                    // still appends. With 3 ticks and rows 5 to 6 inserted, 2 false ticks go at
                    // position 3.
                    m_isaret.insert(qMin<qsizetype>(ilk, m_isaret.size()), son - ilk + 1, false);
                    endInsertRows();
                });
        connect(ic, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &a, const QModelIndex &b) {
                    // Inner columns sit one to the right here, so the changed range is shifted by
                    // one. The tick column never changes through this path.
                    emit dataChanged(index(a.row(), a.column() + 1),
                                     index(b.row(), b.column() + 1));
                });
        // One unticked mark for each row already in the inner model when the wrapper is made.
        m_isaret = QList<bool>(m_ic->rowCount(), false);
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // Taken from the inner model, not from m_isaret. Rows and ticks agree because of the
        // signal mirroring above.
        return parent.isValid() ? 0 : m_ic->rowCount();
    }
    // Forwarding lets a view that scrolls past the fetched rows pull more. They arrive through
    // rowsInserted with their ticks unset.
    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && m_ic->canFetchMore({});
    }
    void fetchMore(const QModelIndex &parent) override
    {
        if (!parent.isValid())
            m_ic->fetchMore({});
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        // One more column than the inner model: the tick sits at column 0.
        return parent.isValid() ? 0 : m_ic->columnCount() + 1;
    }

    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid())
            return {};
        // Every role for the note columns is answered by the inner model, with the column moved
        // back by one.
        if (i.column() > 0)
            return m_ic->data(m_ic->index(i.row(), i.column() - 1), role);
        switch (role) {
        case Qt::CheckStateRole:
            return isaretli(i.row()) ? Qt::Checked : Qt::Unchecked;
        // Sorting uses UserRole for all columns. Here it gives 0 or 1, so an ascending sort on the
        // tick column puts unticked rows first.
        case Qt::UserRole:
            return int(isaretli(i.row()));
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal)
            return {};
        if (section == 0)
            return role == Qt::DisplayRole ? QVariant(QStringLiteral("X")) : QVariant();
        return m_ic->headerData(section - 1, o, role);
    }

    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Q_UNUSED(i);
        // Nothing is edited in place; the tick changes on a click or Space.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // Out-of-range rows read as unticked.
    bool isaretli(int satir) const { return m_isaret.value(satir, false); }
    const QList<bool> &isaretler() const { return m_isaret; }
    void setIsaret(int satir, bool on)
    {
        // Rows out of range and unchanged values are ignored, so dataChanged fires only for a real
        // change.
        if (satir < 0 || satir >= m_isaret.size() || m_isaret[satir] == on)
            return;
        m_isaret[satir] = on;
        emit dataChanged(index(satir, 0), index(satir, 0));
    }
    // Covers only the rows the inner model holds now, with one dataChanged for each changed row.
    void hepsi(bool on)
    {
        for (int r = 0; r < m_isaret.size(); ++r)
            setIsaret(r, on);
    }

private:
    DatasetModel *m_ic;
    QList<bool> m_isaret;
};

namespace {

// The column bands above the list: "Seç" over the tick, "Senet Bilgileri"
// over the note's columns.
class BantBasligi : public QWidget
{
public:
    // Each band pairs a title with the model columns it spans. The header's resize and the scroll
    // bar trigger a repaint so the bands follow the columns.
    BantBasligi(QTableView *view, QList<QPair<QString, QList<int>>> bantlar, QWidget *parent)
        : QWidget(parent), m_view(view), m_bantlar(std::move(bantlar))
    {
        setObjectName(QStringLiteral("BantBasligi"));
        // One text line plus 8 pixels of padding.
        setFixedHeight(fontMetrics().height() + 8);
        auto guncelle = [this] { update(); };
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, guncelle);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, guncelle);
    }

    QStringList basliklar() const
    {
        QStringList b;
        for (const auto &bant : m_bantlar)
            b << bant.first;
        return b;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QHeaderView *h = m_view->horizontalHeader();
        const int sol = m_view->frameWidth();
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        // A band runs from the left edge of its leftmost visible column to the right edge of its
        // rightmost one, in viewport coordinates. With the tick at 0 and 30 wide, and the next
        // column at 30 and 120 wide, a band over both spans x from 0 to 150.
        for (const auto &[baslik, kolonlar] : m_bantlar) {
            int x0 = INT_MAX, x1 = INT_MIN;
            for (int k : kolonlar) {
                if (h->isSectionHidden(k))
                    continue;
                const int x = h->sectionViewportPosition(k);
                x0 = qMin(x0, x);
                x1 = qMax(x1, x + h->sectionSize(k));
            }
            // Skipped when all of its columns are hidden or have no width.
            if (x0 >= x1)
                continue;
            // The frame width aligns the band with the viewport inside the table's frame. The
            // minus one keeps the outline inside the widget.
            const QRect r(sol + x0, 0, x1 - x0 - 1, height() - 1);
            p.fillRect(r, palette().button());
            p.setPen(palette().mid().color());
            p.drawRect(r);
            p.setPen(palette().buttonText().color());
            p.drawText(r, Qt::AlignCenter, baslik);
        }
    }

private:
    QTableView *m_view;
    QList<QPair<QString, QList<int>>> m_bantlar;
};

} // namespace

TSenetBasForm::TSenetBasForm(QWidget *parent)
    : KForm(parent, QStringLiteral("Senet Basımı")),
      m_mdata(std::make_unique<Rapor::MemoryDataSource>(QStringLiteral("MdataList"),
                                                        MdataAlanAdlari())),
      m_rapor(std::make_unique<Rapor::ReportEngine>())
{
    // Each named dataset the data module provides is added before the print table, and a name the
    // data module does not know is skipped. The sources are owned by m_kaynaklar, and the engine
    // gets raw pointers.
    for (const QString &ad : kRaporKaynaklari) {
        if (const RaporVeriKumesi *r = Dm->raporVeriKumesi(ad)) {
            m_kaynaklar.push_back(
                ad == QLatin1String("SayarList")
                    ? std::make_unique<SenetAyarKaynagi>(r->ad, r->kaynak, r->gorunurAlanlar)
                    : std::make_unique<DatasetKaynagi>(r->ad, r->kaynak, r->gorunurAlanlar));
            m_rapor->addDataSource(m_kaynaklar.back().get());
        }
    }
    m_rapor->addDataSource(m_mdata.get());
    // Only SENET_YERI is answered. m_senetYeri must therefore be set before each preview or
    // design.
    m_rapor->setVariableHandler([this](const QString &ad, QVariant &deger) {
        if (ad.compare(kSenetYeri, Qt::CaseInsensitive) == 0)
            deger = m_senetYeri;
    });

    setWindowTitle(QStringLiteral("Seri Senet Basımı"));
    setBuyukHarf(true);

    m_musteriLbl = new QLabel(this);
    QFont kalin = m_musteriLbl->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 1);
    m_musteriLbl->setFont(kalin);

    using K = GridKolon;
    const QList<GridKolon> kolonlar = {
        GridKolonu("TAKSIT", "Tak.", K::Ortali, TaksitGenisligi(fontMetrics())),
        GridKolonu("KAYIT_TARIHI", "Kayıt Tarihi", K::Tarih, 85),
        GridKolonu("VADE_TARIHI", "Vade Tar.", K::Tarih, 85),
        GridKolonu("TUTAR", "Tutar", K::Para, 95),
        GridKolonu("KALAN", "Kalan", K::Para, 95),
        GridKolonu("ACIKLAMA", "Açıklama", K::Metin, 200),
        GridKolonu("BIRIM", "Birim", K::Metin, 45),
    };
    // The list shows Dm->SorQR, which FormShow fills. The tick column comes first, so view column
    // i+1 shows kolonlar[i].
    m_senetModeli = new DatasetModel(Dm->SorQR, kolonlar, this);
    m_secimModeli = new SenetSecimModeli(m_senetModeli, this);
    auto *siralama = new TurkceSiralama(this);
    siralama->setSourceModel(m_secimModeli);
    // Sorting uses Qt::UserRole for every column, not the display text.
    siralama->setSortRole(Qt::UserRole);

    m_liste = new QTableView(this);
    m_liste->setObjectName(QStringLiteral("SenetListesi"));
    m_liste->setModel(siralama);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setAlternatingRowColors(true);
    m_liste->setWordWrap(false);
    m_liste->verticalHeader()->hide();
    m_liste->verticalHeader()->setDefaultSectionSize(m_liste->fontMetrics().height() + 6);
    m_liste->horizontalHeader()->setHighlightSections(false);
    m_liste->horizontalHeader()->setStretchLastSection(true);
    // The rows come in the order of the query until the user sorts them.
    m_liste->horizontalHeader()->setSortIndicatorShown(true);
    m_liste->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_liste->setSortingEnabled(true);
    // Column 0 is the tick and is kept narrow. The note columns take the widths from kolonlar.
    m_liste->setColumnWidth(0, 30);
    for (int i = 0; i < kolonlar.size(); ++i)
        m_liste->setColumnWidth(i + 1, kolonlar[i].genislik);
    connect(m_liste, &QTableView::clicked, this, [this, siralama](const QModelIndex &i) {
        if (!i.isValid() || i.column() != 0)
            return;
        // The index belongs to the sorted view. Mapping it gives the list row, and MdataDoldur
        // pairs ticks with query records by that same row number.
        const int satir = siralama->mapToSource(i).row();
        setSecili(satir, !secili(satir));
    });

    QList<int> senetKolonlari;
    // Columns 1 to n are the note columns, under the second band.
    for (int i = 1; i <= kolonlar.size(); ++i)
        senetKolonlari << i;
    auto *bantlar = new BantBasligi(
        m_liste,
        {{QStringLiteral("Seç"), {0}}, {QStringLiteral("Senet Bilgileri"), senetKolonlari}}, this);

    m_hepsiniSecBtn = new QToolButton(this);
    m_hepsiniSecBtn->setIcon(isaretSimgesi(true));
    m_hepsiniSecBtn->setIconSize(QSize(20, 20));
    m_hepsiniSecBtn->setToolTip(QStringLiteral("Hepsini Seç"));
    m_hicbiriniSecmeBtn = new QToolButton(this);
    m_hicbiriniSecmeBtn->setIcon(isaretSimgesi(false));
    m_hicbiriniSecmeBtn->setIconSize(QSize(20, 20));
    m_hicbiriniSecmeBtn->setToolTip(QStringLiteral("Hiçbirini Seçme"));
    auto *solCubuk = new QVBoxLayout;
    solCubuk->addWidget(m_hepsiniSecBtn);
    solCubuk->addWidget(m_hicbiriniSecmeBtn);
    solCubuk->addStretch();

    // Every design button gets the same standard icon and differs only in its tooltip.
    auto tasarimDugmesi = [this](const QString &ipucu) {
        auto *b = new QToolButton(this);
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        b->setToolTip(ipucu);
        b->setAutoRaise(true);
        return b;
    };
    m_kompleBtn = new QPushButton(QStringLiteral("&Komple Senet"), this);
    m_kompleTasarimBtn = tasarimDugmesi(QStringLiteral("Komple Senet Düzenle"));
    m_bosluklarBtn = new QPushButton(QStringLiteral("&Boşlukları Doldur"), this);
    m_bosluklarTasarimBtn = tasarimDugmesi(QStringLiteral("Boşlukları Doldur Düzenle"));
    m_ayarlarBtn = new QPushButton(QStringLiteral("Senet &Ayarları"), this);
    m_kapatBtn = new QPushButton(QStringLiteral("Kapat : ESC"), this);
    for (QPushButton *b : {m_kompleBtn, m_bosluklarBtn, m_ayarlarBtn, m_kapatBtn}) {
        b->setAutoDefault(false);
        // NoFocus keeps keyboard focus in the list, because Space toggles ticks only while the
        // list has focus.
        b->setFocusPolicy(Qt::NoFocus);
    }
    for (QToolButton *b :
         {m_kompleTasarimBtn, m_bosluklarTasarimBtn, m_hepsiniSecBtn, m_hicbiriniSecmeBtn})
        b->setFocusPolicy(Qt::NoFocus);

    auto *altCubuk = new QHBoxLayout;
    altCubuk->addWidget(m_kompleBtn);
    altCubuk->addWidget(m_kompleTasarimBtn);
    altCubuk->addSpacing(12);
    altCubuk->addWidget(m_bosluklarBtn);
    altCubuk->addWidget(m_bosluklarTasarimBtn);
    altCubuk->addSpacing(12);
    altCubuk->addWidget(m_ayarlarBtn);
    altCubuk->addStretch();
    altCubuk->addWidget(m_kapatBtn);

    auto *listeKutusu = new QVBoxLayout;
    listeKutusu->setSpacing(0);
    listeKutusu->addWidget(bantlar);
    listeKutusu->addWidget(m_liste, 1);
    auto *orta = new QHBoxLayout;
    orta->addLayout(solCubuk);
    orta->addLayout(listeKutusu, 1);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(8, 6, 8, 8);
    govde->addWidget(m_musteriLbl);
    govde->addLayout(orta, 1);
    govde->addLayout(altCubuk);

    BaslikliCerceveKur(this, BaslikPaneli(QStringLiteral("Senet Basımı"), this), govde);

    komut(m_hepsiniSecBtn, [this] { HepsiniSecClick(); });
    komut(m_hicbiriniSecmeBtn, [this] { HicbiriniSecmeClick(); });
    komut(m_kompleBtn, [this] { KompleSenetClick(); });
    komut(m_kompleTasarimBtn, [this] { KompleTasarimClick(); });
    komut(m_bosluklarBtn, [this] { BosluklariDoldurClick(); });
    komut(m_bosluklarTasarimBtn, [this] { BosluklarTasarimClick(); });
    komut(m_ayarlarBtn, [this] { SenetAyarlariClick(); });
    connect(m_kapatBtn, &QPushButton::clicked, this, [this] { kapat(); });

    resize(860, 480);
}

TSenetBasForm::~TSenetBasForm() = default;

void TSenetBasForm::FormShow()
{
    // The query is closed before its SQL and parameter are replaced, and then opened again.
    Dataset *q = Dm->SorQR;
    q->close();
    q->setSelectSql(SenetBasSorgusu);
    // The voucher goes to the database as a parameter, never into the text.
    q->setParam(QStringLiteral("FIS_NO"), Dm->FisTB->isOpen() && Dm->FisTB->recNo() >= 0
                                              ? Dm->FisTB->value(QStringLiteral("FIS_NO"))
                                              : QVariant());
    // With no current voucher, the parameter is null, and FIS_NO = NULL matches no row, so the
    // list comes up empty.
    q->open();
    // Every open note of the voucher is offered: the list is as long as the
    // voucher's plan, and "tick all" and the print walk all of it.
    q->fetchAll();

    // The customer name comes from the customer row, or from the voucher's CARI_ADI when that is
    // empty.
    const QString cari = satirMetni(Dm->CariTB, QStringLiteral("CARI_ADI"));
    m_musteriLbl->setText(!cari.isEmpty() ? cari
                                          : satirMetni(Dm->FisTB, QStringLiteral("CARI_ADI")));
    m_liste->setFocus();
}

void TSenetBasForm::FormClose()
{
    // The list model follows SorQR, so closing it here empties the list until the next FormShow.
    Dm->SorQR->close();
}

bool TSenetBasForm::FormKeyPress(QKeyEvent *e)
{
    // Only an unmodified Space, with the list focused and a current row, toggles a tick. Every
    // other key returns false.
    if (e->key() != Qt::Key_Space || e->modifiers() != Qt::NoModifier || !m_liste->hasFocus() ||
        !m_liste->currentIndex().isValid())
        return false;
    // The view's model is the sorting proxy set in the constructor. Its index is mapped to the
    // list row before toggling, as on a click.
    const auto *siralama = static_cast<const QSortFilterProxyModel *>(m_liste->model());
    const int satir = siralama->mapToSource(m_liste->currentIndex()).row();
    setSecili(satir, !secili(satir));
    return true;
}

bool TSenetBasForm::secili(int satir) const
{
    return m_secimModeli->isaretli(satir);
}

void TSenetBasForm::setSecili(int satir, bool on)
{
    m_secimModeli->setIsaret(satir, on);
}

int TSenetBasForm::satirSayisi() const
{
    return m_secimModeli->rowCount();
}

void TSenetBasForm::HepsiniSecClick()
{
    // Rows not yet fetched are pulled in first, because hepsi ticks only rows the model already
    // holds.
    if (Dm->SorQR->isOpen())
        Dm->SorQR->fetchAll();
    m_secimModeli->hepsi(true);
}

void TSenetBasForm::HicbiriniSecmeClick()
{
    m_secimModeli->hepsi(false);
}

bool TSenetBasForm::MdataDoldur()
{
    // The print table is rebuilt from scratch on every call and left open. The return value tells
    // whether at least one ticked note made a record.
    m_mdata->close();
    m_mdata->clear();
    m_mdata->open();

    const Dataset *q = Dm->SorQR;
    QList<BasilacakSenet> senetler;
    if (q->isOpen()) {
        const int taksit = q->fieldIndex(QStringLiteral("TAKSIT"));
        const int vade = q->fieldIndex(QStringLiteral("VADE_TARIHI"));
        const int kalan = q->fieldIndex(QStringLiteral("KALAN"));
        const int birim = q->fieldIndex(QStringLiteral("BIRIM"));
        // Caches each currency's words, so Dm->birimSozcukleri runs once per distinct currency
        // code in the list.
        QHash<QString, BirimSozcukleri> sozcukler;
        // The rows in the order the query returned them, whatever the screen shows.
        for (int r = 0; r < q->recordCount(); ++r) {
            BasilacakSenet s;
            s.taksit = q->value(r, taksit).toString();
            const QVariant v = q->value(r, vade);
            // VADE_TARIHI may come back as a date-time or as a date. The time part is dropped.
            s.vade = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            s.kalanKurus = kurusFromDouble(q->value(r, kalan).toDouble());
            s.birim = q->value(r, birim).toString();
            if (!sozcukler.contains(s.birim))
                sozcukler.insert(s.birim, Dm->birimSozcukleri(s.birim));
            s.sozcukler = sozcukler.value(s.birim);
            senetler << s;
        }
    }
    // The debtor comes from the current customer row. Fields that are missing give empty texts
    // through satirMetni.
    const Dataset *c = Dm->CariTB;
    SenetBorclusu borclu;
    borclu.adi = satirMetni(c, QStringLiteral("CARI_ADI"));
    borclu.evAdresi = satirMetni(c, QStringLiteral("EV_ADRES"));
    borclu.isAdresi = satirMetni(c, QStringLiteral("IS_ADRES"));
    borclu.vergiDairesi = satirMetni(c, QStringLiteral("VERGI_DAIRESI"));
    borclu.vergiNo = satirMetni(c, QStringLiteral("VERGI_NO"));
    const QString kefil = satirMetni(Dm->FisTB, QStringLiteral("KEFIL"));

    // isaretler() is indexed by list row and senetler by query record. Both follow the query's
    // order, so tick i belongs to record i whatever the view's sort.
    for (const MdataKaydi &k : MdataKayitlari(senetler, m_secimModeli->isaretler(), borclu, kefil))
        m_mdata->appendRow(k.degerler());
    // Makes the first record current, even when the table is empty.
    m_mdata->setCurrentRow(0);
    return m_mdata->rowCount() > 0;
}

QString TSenetBasForm::senetAyari(const QString &alan)
{
    // Called before every read. The settings dataset is then opened, read for one trimmed column
    // of its current row and closed again, so each call sees the last saved values.
    Dm->senetAyariniFirmadanTamamla();
    Dataset *sayar = Dm->SAyarTB;
    sayar->close();
    sayar->setSelectSql(kSayarSorgusu);
    sayar->open();
    const QString deger = satirMetni(sayar, alan).trimmed();
    sayar->close();
    return deger;
}

bool TSenetBasForm::alacakliVar()
{
    return !senetAyari(QStringLiteral("ALAN2")).isEmpty();
}

bool TSenetBasForm::mahkemeYeriVar()
{
    return !senetAyari(QStringLiteral("ALAN6")).isEmpty();
}

void TSenetBasForm::yazdir(const QString &sablon)
{
    // When no note is ticked, only a message is shown and nothing is previewed.
    if (!MdataDoldur()) {
        m_mdata->close();
        Mesaj::bilgi(this, QStringLiteral("Seçili Senet Bulunamadı.."));
        return;
    }
    // A note without its payee is no note: the clerk is taken to the
    // settings, and the print goes on once the payee is there.
    if (!alacakliVar()) {
        // The table is closed before the settings window opens, and MdataDoldur refills it
        // afterwards.
        m_mdata->close();
        Mesaj::bilgi(this, SenetAlacaklisiYokMesaji);
        SenetAyarlariClick();
        if (!alacakliVar())
            return;
        // The settings window may have changed the row, so the table is filled again before
        // printing.
        MdataDoldur();
    } else if (!mahkemeYeriVar()) {
        // Nor is a note with nowhere to pay it and no court named said so
        // in silence: the clerk is taken to the settings, and a place still
        // empty prints as a dotted blank for the pen.
        m_mdata->close();
        Mesaj::bilgi(this, SenetYeriYokMesaji);
        SenetAyarlariClick();
        // The print goes on even if ALAN6 is still blank. The ALAN6 wrapper then gives the dotted
        // blank.
        MdataDoldur();
    }
    // Whatever happens while the report is laid out and shown, the print
    // table, the settings row and whatever else the print opened are closed
    // afterwards.
    KapaliKalsin kapali(*m_rapor);
    // Destroyed at every exit from yazdir, thrown exceptions included. Being declared after
    // kapali, it runs first: it closes the settings and empties the print table before
    // KapaliKalsin runs.
    struct Kapanis
    {
        Rapor::MemoryDataSource *mdata;
        ~Kapanis()
        {
            Dm->SAyarTB->close();
            mdata->close();
            mdata->clear();
        }
    } kapanis{m_mdata.get()};

    // The settings are read afresh for every print: a change saved a moment
    // ago in the settings window prints at once.
    Dataset *sayar = Dm->SAyarTB;
    // Opened afresh, and kept open until Kapanis closes it when the function ends.
    sayar->close();
    sayar->setSelectSql(kSayarSorgusu);
    sayar->open();
    m_mdata->open();
    // The company dataset is opened when it is closed and left open afterwards.
    if (!Dm->FirmaTB->isOpen())
        Dm->FirmaTB->open();
    // Set before the preview because the variable handler reads it while the template is laid out.
    m_senetYeri = SenetYeri(satirMetni(Dm->FirmaTB, QStringLiteral("ADRES")),
                            satirMetni(sayar, QStringLiteral("ALAN6")));
    // An export is offered as the voucher's notes: "F003 Senetler.pdf".
    m_rapor->setDocumentName(
        (satirMetni(Dm->FisTB, QStringLiteral("FIS_NUM")) + QStringLiteral(" Senetler")).trimmed());
    RaporOnizle(*m_rapor, sablon, this);
}

void TSenetBasForm::tasarla(const QString &sablon)
{
    // No data is prepared; a preview from the designer prints the template
    // over an empty print table.
    KapaliKalsin kapali(*m_rapor);
    // Remembers whether the table was open, so that the designer leaves it the way it found it.
    const bool mdataAcikti = m_mdata->isOpen();
    {
        // The AcikTut objects live only for this block. The place is worked out from their rows
        // and stored before the designer opens.
        AcikTut firma(Dm->FirmaTB);
        AcikTut sayar(Dm->SAyarTB);
        m_senetYeri = SenetYeri(satirMetni(Dm->FirmaTB, QStringLiteral("ADRES")),
                                satirMetni(Dm->SAyarTB, QStringLiteral("ALAN6")));
    }
    RaporTasarla(*m_rapor, sablon, this);
    // Closed again only if it was closed before the design.
    if (!mdataAcikti)
        m_mdata->close();
}

void TSenetBasForm::KompleSenetClick()
{
    // Both print buttons share yazdir and differ only in the template name. The design buttons do
    // the same through tasarla.
    yazdir(QStringLiteral("msenet"));
}

void TSenetBasForm::KompleTasarimClick()
{
    tasarla(QStringLiteral("msenet"));
}

void TSenetBasForm::BosluklariDoldurClick()
{
    yazdir(QStringLiteral("bsenet"));
}

void TSenetBasForm::BosluklarTasarimClick()
{
    tasarla(QStringLiteral("bsenet"));
}

void TSenetBasForm::SenetAyarlariClick()
{
    // Modal, so it returns once the settings window is closed. Closing saves the row, which lets
    // yazdir re-check the settings right after.
    TSenetAyarForm f(this);
    f.exec();
}
