#include "birimaltbilgi.h"

#include "grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

BirimAltBilgisi::BirimAltBilgisi(DataGrid *grid, const QStringList &alanlar, Hesap hesap,
                                 std::function<bool()> cokBirimli, bool ucuz, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_alanlar(alanlar), m_hesap(std::move(hesap)),
      m_cokBirimli(std::move(cokBirimli)), m_ucuz(ucuz), m_toplam(int(alanlar.size())),
      m_gosterilen(int(alanlar.size()))
{
    setObjectName(QStringLiteral("BirimAltBilgisi"));
    setFixedHeight(0);
    QAbstractItemModel *m = grid->model();
    connect(m, &QAbstractItemModel::modelReset, this, [this] { yenile(); });
    connect(m, &QAbstractItemModel::layoutChanged, this, [this] { yenile(); });
    connect(m, &QAbstractItemModel::dataChanged, this, [this] { yenile(); });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { yenile(); });
    QHeaderView *h = grid->view()->horizontalHeader();
    connect(h, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(h, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(grid->view()->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&QWidget::update));
    // The sums are asked for once the grid has painted its rows, not before.
    grid->view()->viewport()->installEventFilter(this);
}

bool BirimAltBilgisi::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Paint)
        sonraHesapla();
    return QWidget::eventFilter(o, e);
}

void BirimAltBilgisi::sonraHesapla()
{
    if (!m_eski || m_sirada)
        return;
    m_sirada = true;
    QTimer::singleShot(0, this, [this] {
        m_sirada = false;
        if (m_eski)
            hesapla();
    });
}

void BirimAltBilgisi::yenile()
{
    m_eski = true;
    update();
    if (m_grid)
        m_grid->view()->viewport()->update();
}

void BirimAltBilgisi::hesapla()
{
    m_eski = false;
    // A one-currency database asks for nothing more than its own footer,
    // unless the sums cost little (a customer's vouchers) and may still meet
    // a currency no longer in the table.
    m_etkin = m_cokBirimli && m_cokBirimli();
    if (m_etkin || m_ucuz)
        m_toplam = m_hesap ? m_hesap() : BirimliToplam(int(m_alanlar.size()));
    else
        m_toplam.temizle();
    m_etkin = m_etkin || m_toplam.birimSayisi() > 1;
    if (m_grid)
        m_grid->setAltToplamGoster(!m_etkin);
    const int satir = fontMetrics().height() + 4;
    setFixedHeight(m_etkin ? qMax(1, m_toplam.birimSayisi()) * satir + 4 : 0);
    update();
}

bool BirimAltBilgisi::etkin() const
{
    if (m_eski)
        const_cast<BirimAltBilgisi *>(this)->hesapla();
    return m_etkin;
}

const BirimliToplam &BirimAltBilgisi::toplamlar() const
{
    if (m_eski)
        const_cast<BirimAltBilgisi *>(this)->hesapla();
    return m_toplam;
}

QStringList BirimAltBilgisi::satirlar() const
{
    const BirimliToplam &t = toplamlar();
    QStringList l;
    if (!m_etkin)
        return l;
    for (const QString &b : t.birimler()) {
        QStringList s{b};
        for (int k = 0; k < m_alanlar.size(); ++k)
            s << ParaBicimle(t.toplam(b, k));
        l << s.join(u' ');
    }
    return l;
}

void BirimAltBilgisi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    // Sums to be read again are read now, not only once the grid paints its
    // rows: a grid under another window may not paint for as long as that
    // window is open. Until they come the footer keeps the lines it had,
    // rather than going blank.
    sonraHesapla();
    if (!m_eski)
        m_gosterilen = m_etkin ? m_toplam : BirimliToplam(int(m_alanlar.size()));
    m_cizilen.clear();
    if (!m_grid || !m_etkin)
        return;
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    const QTableView *v = m_grid->view();
    const QHeaderView *h = v->horizontalHeader();
    // The footer sits beside the grid, not inside it: columns line up by screen position.
    const int x0 = v->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    const int satir = fontMetrics().height() + 4;
    int y = 2;
    for (const QString &b : m_gosterilen.birimler()) {
        QStringList cizilen{b};
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(QRect(6, y, 80, satir), Qt::AlignLeft | Qt::AlignVCenter,
                   b.isEmpty() ? QStringLiteral("-") : b);
        for (int k = 0; k < m_alanlar.size(); ++k) {
            const int kolon = m_grid->kolonIndeksi(m_alanlar.at(k));
            if (kolon < 0 || v->isColumnHidden(kolon))
                continue;
            const int x = x0 + h->sectionViewportPosition(kolon);
            const ParaVurgusu vurgu = paraVurgusuBul(m_alanlar.at(k));
            p.setPen(paraStili(vurgu).yazi);
            const QString tutar = ParaBicimle(m_gosterilen.toplam(b, k));
            p.drawText(QRect(x + 2, y, h->sectionSize(kolon) - 6, satir),
                       Qt::AlignRight | Qt::AlignVCenter, tutar);
            cizilen << tutar;
        }
        m_cizilen << cizilen.join(u' ');
        y += satir;
    }
}
