/*
 * The summary window, plus the chart and figure helpers that the window and its printed report
 * both use. When a day is entered, or the window is first shown, a reading starts on the
 * background database connection. That reading runs GenelDurumHesabi one select at a time and
 * stops early once its cancel flag is set. The answer comes back queued on the GUI thread, where
 * okundu drops it unless its generation number and Okuma object are still the current ones.
 * Per-currency blocks (a grid of figures and two charts) are reused between readings: gizle
 * empties them and turns them into spares, and goster fills them again, matching each block to its
 * currency where it can. For preview and design, baskiyiHazirla copies the result, including
 * offscreen chart images, into the report's memory data sources.
 */
#include "ozetpenceresi.h"

#include "datasetkaynagi.h"
#include "dm.h"
#include "editors.h"
#include "fb.h"
#include "gecmis.h"
#include "hata.h"
#include "mesaj.h"
#include "para.h"
#include "raporservisi.h"
#include "reportengine.h"
#include "yazi.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>

namespace {

// Must equal the definition's name in GenelDurumSablonlari, "GenelDurum".
const QString kSablon = QStringLiteral("GenelDurum");
// The report variable the template's header asks for; the variable handler set up in the
// constructor answers it.
const QString kDurumTarihi = QStringLiteral("DURUM_TARIHI");

// The value axis: about four steps of a round amount, labelled as money.
void paraEkseniKur(QCategoryAxis *eksen, qint64 enBuyuk)
{
    // The largest value of the last build is kept as a property on the axis. Updating again with
    // the same largest value therefore leaves the labels alone.
    const QVariant onceki = eksen->property("enBuyuk");
    if (onceki.isValid() && onceki.toLongLong() == enBuyuk)
        return;
    eksen->setProperty("enBuyuk", enBuyuk);
    // Old labels are removed before rebuilding, or the new steps would be added on top of them.
    for (const QString &etiket : eksen->categoriesLabels())
        eksen->remove(etiket);
    qint64 adim = 100; // 1,00
    if (enBuyuk > 0) {
        // Example: enBuyuk 1,234,567 kuruş gives kaba 308,641.75, us 100,000 and oran 3.09. That
        // rounds up to 5, so adim is 500,000, a step of 5,000 lira.
        const double kaba = double(enBuyuk) / 4.0;
        const double us = std::pow(10.0, std::floor(std::log10(kaba)));
        const double oran = kaba / us;
        adim = qint64((oran <= 1 ? 1 : oran <= 2 ? 2 : oran <= 5 ? 5 : 10) * us);
        // The step never goes below 1 lira, even for sums of a few kuruş.
        adim = std::max<qint64>(adim, 100);
    }
    eksen->setStartValue(0);
    // Whole lira: an axis of round steps has no kuruş to show, and narrower
    // labels leave the months their room.
    const auto etiket = [](qint64 kurus) {
        // The integer division cuts the kuruş away; every label is a multiple of the step, which
        // is itself a multiple of 100, so nothing is lost.
        return QLocale(QLocale::Turkish).toString(kurus / 100);
    };
    qint64 v = 0;
    eksen->append(etiket(0), 0);
    // The do-while always adds at least one step, so a chart of zeros still has a 0 label and a 1
    // label. In the example the loop stops at 1,500,000, the first label at or above the largest
    // value.
    do {
        v += adim;
        // Positions are in lira because the bar sets hold kuruş / 100.
        eksen->append(etiket(v), double(v) / 100.0);
    } while (v < enBuyuk);
    // Room above the highest label, which stands centred on its value: at
    // the very top of the axis its upper half would lie over the title.
    eksen->setRange(0, (double(v) + double(adim) * 0.3) / 100.0);
}

// The new axis has no owner until the caller adds it to a chart.
QCategoryAxis *paraEkseni(qint64 enBuyuk)
{
    auto *eksen = new QCategoryAxis;
    eksen->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    eksen->setGridLineVisible(true);
    paraEkseniKur(eksen, enBuyuk);
    return eksen;
}

} // namespace

// Builds the thirteen rows in a fixed order: the two totals, the four age groups, the three due
// figures and the four collection figures. The window's block labels and the template's figures
// array both follow this order by index. An adet of -1 means the row has no count. Only the rows
// whose caption depends on the day carry an alan, and only those get a _BASLIK field in the data
// source.
QList<OzetSatiri> OzetSatirlari(const ParaBirimiOzeti &o, bool bugun)
{
    // On another day than today the figures are of that day, its week and
    // its month: the captions say so.
    const auto ad = [bugun](const char *bugunku, const char *oGunku) {
        return QString::fromUtf8(bugun ? bugunku : oGunku);
    };
    QList<OzetSatiri> l = {
        {QStringLiteral("Toplam açık"), o.acik.tutar, o.acik.adet, QString()},
        {QStringLiteral("Vadesi geçmiş"), o.gecikmis.tutar, o.gecikmis.adet, QString()},
    };
    // The cast relies on GecikmeDilimi's enumerators running 0 to 3 in the same order as yas.
    for (int i = 0; i < GecikmeDilimiSayisi; ++i)
        l << OzetSatiri{QStringLiteral("   ") + GecikmeDilimiAdi(GecikmeDilimi(i)),
                        o.yas[size_t(i)].tutar, o.yas[size_t(i)].adet, QString()};
    l << OzetSatiri{ad("Bugün vadesi gelen", "O gün vadesi gelen"), o.bugun.tutar, o.bugun.adet,
                    QStringLiteral("BUGUN")}
      << OzetSatiri{ad("Bu hafta gelecek", "O hafta gelecek"), o.buHafta.tutar, o.buHafta.adet,
                    QStringLiteral("BU_HAFTA")}
      << OzetSatiri{ad("Bu ay gelecek", "O ay gelecek"), o.buAy.tutar, o.buAy.adet,
                    QStringLiteral("BU_AY")}
      << OzetSatiri{ad("Bugün tahsil edilen", "O gün tahsil edilen"), o.tahsilBugun, -1,
                    QStringLiteral("TAHSIL_BUGUN")}
      << OzetSatiri{ad("Bu ay tahsil edilen", "O ay tahsil edilen"), o.tahsilBuAy, -1,
                    QStringLiteral("TAHSIL_BU_AY")}
      << OzetSatiri{ad("Geçen ay tahsil edilen", "Önceki ay tahsil edilen"), o.tahsilGecenAy, -1,
                    QStringLiteral("TAHSIL_GECEN_AY")}
      << OzetSatiri{ad("Bu ay gecikme cezası", "O ay gecikme cezası"), o.cezaBuAy, -1,
                    QStringLiteral("CEZA_BU_AY")};
    return l;
}

// Bar values are drawn in lira (kuruş / 100), while the largest value is tracked in kuruş for
// paraEkseni. A yaziPiksel of 0 gives the window's fonts; any other value sets pixel fonts for
// printing, with the title at 5/4 of that size, so 26 px gives a 32 px title.
QChart *OzetGrafigi(const QString &baslik, const QStringList &aylar,
                    const QList<QPair<QString, QList<qint64>>> &seriler, int yaziPiksel)
{
    auto *grafik = new QChart;
    grafik->setTitle(baslik);
    grafik->setAnimationOptions(QChart::NoAnimation);
    grafik->setTheme(QChart::ChartThemeLight);
    grafik->setBackgroundRoundness(0);
    grafik->setMargins(QMargins(2, 2, 2, 2));
    auto *dizi = new QBarSeries;
    qint64 enBuyuk = 0;
    int i = 0;
    for (const auto &[ad, degerler] : seriler) {
        auto *kume = new QBarSet(ad);
        for (qint64 k : degerler) {
            *kume << double(k) / 100.0;
            enBuyuk = std::max(enBuyuk, k);
        }
        // Black and white print: the first series solid dark grey, the
        // second white with black hatching, both outlined in black.
        kume->setPen(QPen(Qt::black, 0.8));
        // The first set is solid and every later set is hatched, so the bars can be told apart in
        // grey print.
        kume->setBrush(i == 0 ? QBrush(QColor(70, 70, 70)) : QBrush(Qt::black, Qt::BDiagPattern));
        dizi->append(kume);
        ++i;
    }
    grafik->addSeries(dizi);
    auto *ayEkseni = new QBarCategoryAxis;
    ayEkseni->append(aylar);
    // Vertical month labels, so that twelve of them fit under narrow bars.
    ayEkseni->setLabelsAngle(-90);
    grafik->addAxis(ayEkseni, Qt::AlignBottom);
    dizi->attachAxis(ayEkseni);
    QCategoryAxis *tutarEkseni = paraEkseni(enBuyuk);
    grafik->addAxis(tutarEkseni, Qt::AlignLeft);
    dizi->attachAxis(tutarEkseni);
    ayEkseni->setTruncateLabels(false);
    tutarEkseni->setTruncateLabels(false);
    grafik->legend()->setAlignment(Qt::AlignBottom);
    grafik->legend()->setVisible(true);
    if (yaziPiksel == 0) {
        // Twelve months side by side on a chart of a window's block.
        QFont kucuk = ayEkseni->labelsFont();
        kucuk.setPointSizeF(kucuk.pointSizeF() * 0.85);
        ayEkseni->setLabelsFont(kucuk);
        tutarEkseni->setLabelsFont(kucuk);
    } else {
        QFont yazi = grafik->titleFont();
        yazi.setPixelSize(yaziPiksel);
        ayEkseni->setLabelsFont(yazi);
        tutarEkseni->setLabelsFont(yazi);
        grafik->legend()->setFont(yazi);
        yazi.setBold(true);
        yazi.setPixelSize(yaziPiksel * 5 / 4);
        grafik->setTitleFont(yazi);
    }
    return grafik;
}

// Updates a chart made by OzetGrafigi in place rather than building a new one. It takes series 0
// as the bar series and does nothing when that series is not there. Only as many sets as both
// lists have get updated. Values are replaced only where they differ, the month axis is reset only
// when its months change, and the value axis is rebuilt from the new largest value.
void OzetGrafigiGuncelle(QChart *grafik, const QStringList &aylar,
                         const QList<QPair<QString, QList<qint64>>> &seriler)
{
    auto *dizi = qobject_cast<QBarSeries *>(grafik->series().value(0));
    if (!dizi)
        return;
    qint64 enBuyuk = 0;
    const QList<QBarSet *> kumeler = dizi->barSets();
    for (qsizetype i = 0; i < seriler.size() && i < kumeler.size(); ++i) {
        QBarSet *kume = kumeler.at(i);
        const QList<qint64> &degerler = seriler.at(i).second;
        for (qsizetype j = 0; j < degerler.size(); ++j) {
            const double v = double(degerler.at(j)) / 100.0;
            // Grows the set when the new list is longer.
            if (j >= kume->count())
                kume->append(v);
            else if (kume->at(j) != v)
                kume->replace(j, v);
            enBuyuk = std::max(enBuyuk, degerler.at(j));
        }
        // Trims the values left over from a longer list.
        if (kume->count() > degerler.size())
            kume->remove(int(degerler.size()), int(kume->count() - degerler.size()));
    }
    for (QAbstractAxis *e : grafik->axes(Qt::Horizontal))
        if (auto *ayEkseni = qobject_cast<QBarCategoryAxis *>(e);
            ayEkseni && ayEkseni->categories() != aylar)
            ayEkseni->setCategories(aylar);
    for (QAbstractAxis *e : grafik->axes(Qt::Vertical))
        if (auto *tutarEkseni = qobject_cast<QCategoryAxis *>(e))
            paraEkseniKur(tutarEkseni, enBuyuk);
}

// A reading on the second connection: what it found, or why it stopped.
struct TOzetForm::Okuma
{
    // Atomic because the GUI thread sets it and the worker thread reads it between selects.
    std::atomic<bool> iptal{false};
    // Written on the worker thread and read in okundu only after the queued call, once the worker
    // has finished with it.
    GenelDurum sonuc;
    QString detay;
};

// The field lists must match the template: BIRIM, nine amount and count pairs, four collection
// sums and two chart pictures, plus one _BASLIK field for each of the seven rows that carry an
// alan.
TOzetForm::TOzetForm(QWidget *parent)
    : KForm(parent, QStringLiteral("Genel Durum")),
      m_kaynaklar(std::make_unique<DmRaporKaynaklari>(*Dm)),
      m_rapor(std::make_unique<Rapor::ReportEngine>())
{
    setWindowTitle(QStringLiteral("Genel Durum"));

    QStringList ozetAlanlari = {QStringLiteral("BIRIM")};
    for (const char *a :
         {"ACIK", "GECIKMIS", "YAS1", "YAS2", "YAS3", "YAS4", "BUGUN", "BU_HAFTA", "BU_AY"}) {
        ozetAlanlari << QString::fromLatin1(a) << QString::fromLatin1(a) + QStringLiteral("_ADET");
    }
    ozetAlanlari << QStringLiteral("TAHSIL_BUGUN") << QStringLiteral("TAHSIL_BU_AY")
                 << QStringLiteral("TAHSIL_GECEN_AY") << QStringLiteral("CEZA_BU_AY")
                 << QStringLiteral("GRAFIK_GECMIS") << QStringLiteral("GRAFIK_GELECEK");
    // The captions that name the day: "Bugün vadesi gelen", or on another
    // day "O gün vadesi gelen".
    for (const OzetSatiri &o : OzetSatirlari(ParaBirimiOzeti{}))
        if (!o.alan.isEmpty())
            ozetAlanlari << o.alan + QStringLiteral("_BASLIK");
    m_ozetList =
        std::make_unique<Rapor::MemoryDataSource>(QStringLiteral("OzetList"), ozetAlanlari);
    m_gecikenList = std::make_unique<Rapor::MemoryDataSource>(
        QStringLiteral("GecikenList"),
        QStringList{QStringLiteral("BIRIM"), QStringLiteral("CARI_ADI"), QStringLiteral("TELEFON"),
                    QStringLiteral("GECIKMIS"), QStringLiteral("EN_ESKI_VADE")});
    // Adds FirmaList from the shared report sources next to the window's two lists.
    m_kaynaklar->ekle(*m_rapor, {QStringLiteral("FirmaList")});
    m_rapor->addDataSource(m_ozetList.get());
    m_rapor->addDataSource(m_gecikenList.get());
    // ZINCIR_SONU returns whatever OnizlemeBtnClick last stored; in design, which does not set it,
    // the value is the one from the last preview, or empty.
    m_rapor->setVariableHandler([this](const QString &ad, QVariant &deger) {
        if (ad.compare(kDurumTarihi, Qt::CaseInsensitive) == 0)
            deger = m_sonuc.tarih.toString(QStringLiteral("dd.MM.yyyy"));
        else if (ad.compare(QLatin1String("ZINCIR_SONU"), Qt::CaseInsensitive) == 0)
            deger = m_zincirSonu;
    });

    QLabel *baslik = BaslikPaneli(QStringLiteral("Genel Durum"), this);

    m_tarih = new TarihEdit(this);
    m_tarih->setObjectName(QStringLiteral("Tarih"));
    m_durum = new QLabel(this);
    m_durum->setObjectName(QStringLiteral("Durum"));
    m_onizlemeBtn = new QPushButton(QStringLiteral("Ö&nizleme"), this);
    m_tasarimBtn = TasarimDugmesi(QStringLiteral("Genel Durum Düzenle"), this);
    m_kapatBtn = new QPushButton(QStringLiteral("Kapat : ESC"), this);
    // Without auto-default and focus, pressing Enter in the date field presses neither button, and
    // focus stays on the date.
    for (QPushButton *b : {m_onizlemeBtn, m_kapatBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Tarih itibarıyla :"), this));
    ust->addWidget(m_tarih);
    ust->addSpacing(12);
    ust->addWidget(m_durum, 1);
    ust->addWidget(m_onizlemeBtn);
    ust->addWidget(m_tasarimBtn);
    ust->addWidget(m_kapatBtn);

    m_bloklar = new QWidget;
    m_blokDuzeni = new QVBoxLayout(m_bloklar);
    m_blokDuzeni->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last; goster inserts blocks in front of it at their position in the list.
    m_blokDuzeni->addStretch();
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // No sideways scrolling: blokYap widens the scroll area to the full width of a block instead.
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setWidget(m_bloklar);
    m_kaydirma = kaydirma;

    // The customers most in arrears beside the blocks, the whole height of
    // the window: on a shop's screen (1366 x 768) two currencies' blocks and
    // their late payers show whole.
    auto *gecikenKutu = new QGroupBox(QStringLiteral("En Çok Geciken Müşteriler"), this);
    m_geciken = new QTableWidget(0, 5, gecikenKutu);
    m_geciken->setObjectName(QStringLiteral("GecikenGrid"));
    m_geciken->setHorizontalHeaderLabels({QStringLiteral("Müşteri Adı"), QStringLiteral("Telefon"),
                                          QStringLiteral("Birim"), QStringLiteral("Geciken Tutar"),
                                          QStringLiteral("En Eski Vade")});
    m_geciken->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_geciken->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_geciken->setSelectionMode(QAbstractItemView::SingleSelection);
    m_geciken->verticalHeader()->hide();
    m_geciken->verticalHeader()->setDefaultSectionSize(m_geciken->fontMetrics().height() + 6);
    m_geciken->setWordWrap(false);
    // Widths of their own, for every day alike: the list of another day
    // neither narrows nor widens them.
    {
        const QFontMetrics fm = m_geciken->fontMetrics();
        QHeaderView *h = m_geciken->horizontalHeader();
        // Only the name column stretches; the others get fixed widths measured from sample text.
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        h->setMinimumSectionSize(fm.horizontalAdvance(QStringLiteral("Birim")) + 12);
        m_geciken->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("0532 111 22 33")) + 10);
        m_geciken->setColumnWidth(2, fm.horizontalAdvance(QStringLiteral("Birim")) + 12);
        m_geciken->setColumnWidth(3, fm.horizontalAdvance(QStringLiteral("Geciken Tutar")) + 12);
        m_geciken->setColumnWidth(4, fm.horizontalAdvance(QStringLiteral("00.00.0000")) + 14);
        // Wide enough for a sample name plus the four fixed columns, with 20 more for the frame
        // and margins.
        m_geciken->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("AYŞE YILMAZ")) +
                                   m_geciken->columnWidth(1) + m_geciken->columnWidth(2) +
                                   m_geciken->columnWidth(3) + m_geciken->columnWidth(4) + 20);
    }
    m_geciken->setAlternatingRowColors(true);
    m_geciken->setToolTip(QStringLiteral("Müşteriyi ana pencerede açmak için çift tıklayınız"));
    auto *gl = new QVBoxLayout(gecikenKutu);
    gl->setContentsMargins(4, 4, 4, 4);
    gl->addWidget(m_geciken);

    auto *icerik = new QHBoxLayout;
    icerik->addWidget(kaydirma, 1);
    icerik->addWidget(gecikenKutu, 0);
    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(8, 6, 8, 8);
    govde->addLayout(ust);
    govde->addLayout(icerik, 1);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(baslik);
    lay->addLayout(govde, 1);

    // A reading starts only once the text forms a full date, not on every keystroke.
    connect(m_tarih, &TarihEdit::textChanged, this, [this](const QString &metin) {
        if (TarihMi(metin))
            Yenile();
    });
    connect(m_geciken, &QTableWidget::cellDoubleClicked, this,
            [this](int satir, int) { GecikenDblClick(satir); });
    komut(m_onizlemeBtn, [this] { OnizlemeBtnClick(); });
    komut(m_tasarimBtn, [this] { TasarimBtnClick(); });
    connect(m_kapatBtn, &QPushButton::clicked, this, [this] { kapat(); });

    resize(1340, 700);
}

TOzetForm::~TOzetForm() = default;

// When setting the date has already started a reading through the text signal, m_okuma is set and
// no second reading starts.
void TOzetForm::FormShow()
{
    // Today, unless a day was set before the window was shown; the figures
    // are read from here on, while the window is still being shown.
    if (!m_tarih->date().isValid())
        m_tarih->setDate(QDate::currentDate());
    if (!m_okuma && !m_hazir)
        Yenile();
}

void TOzetForm::FormClose()
{
    // The bumped generation makes okundu ignore the answer of a reading already under way.
    ++m_nesil; // an answer still to come is not shown
    if (m_okuma)
        m_okuma->iptal = true;
    m_okuma.reset();
    // Shown again, the window opens on today.
    const QSignalBlocker sessiz(m_tarih);
    // Signals are blocked, so clearing the date starts no reading; the next FormShow finds no
    // valid date and sets today.
    m_tarih->clear();
}

void TOzetForm::Yenile()
{
    const QDate gun = m_tarih->date();
    if (!gun.isValid())
        return;
    // A reading of another day gives up at its next select.
    if (m_okuma)
        m_okuma->iptal = true;
    m_okuma.reset();
    // Each reading gets its own number, so okundu can tell an answer for this day from an older
    // one.
    const int nesil = ++m_nesil;
    // The old figures are emptied at once, so figures from another day never stand beside the new
    // date.
    gizle();
    m_durum->setText(QStringLiteral("Hesaplanıyor..."));
    auto okuma = std::make_shared<Okuma>();
    QPointer<TOzetForm> pencere(this);
    // m_okuma is set only after arkadaCalistir returns inside the command. When the command does
    // not get that far, m_okuma stays empty and the check below reports the failure.
    KomutCalistir(this, [&] {
        Dm->NVDB.arkadaCalistir(
            [okuma, gun](fb::Database &db) {
                try {
                    GenelDurumHesabi h(db, gun);
                    // The flag is checked before each select, so a cancelled reading stops at the
                    // next one.
                    while (!okuma->iptal && h.adim()) {
                    }
                    okuma->sonuc = h.sonuc();
                } catch (const Hata &e) {
                    okuma->detay = e.detay();
                    throw;
                }
            },
            [okuma, pencere, nesil](const QString &hata) {
                // On the worker's thread: the answer goes to the window's.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [okuma, pencere, nesil, hata] {
                        if (pencere)
                            pencere->okundu(nesil, okuma, hata);
                    },
                    Qt::QueuedConnection);
            });
        m_okuma = okuma;
    });
    if (!m_okuma) {
        m_durum->setText(QStringLiteral("Okunamadı.."));
        return;
    }
    // While the figures are read: a block to put the first currency's into,
    // styled and laid out but kept hidden (its charts are drawn once, with
    // figures); made on the next turn of the event loop, so that a day set
    // right after this one stops this reading before its second select.
    if (m_blokListesi.isEmpty() && m_yedekBloklar.isEmpty())
        QTimer::singleShot(0, this, [this] {
            // Checked again, since by this turn the reading may have ended or blocks may have
            // appeared.
            if (!m_okuma || !m_blokListesi.isEmpty() || !m_yedekBloklar.isEmpty())
                return;
            const Blok b = blokYap();
            m_yedekBloklar << b;
            // Polishing and activating the layout now leaves less work for the moment goster shows
            // the block.
            b.kutu->ensurePolished();
            for (QWidget *w : b.kutu->findChildren<QWidget *>())
                w->ensurePolished();
            b.kutu->layout()->activate();
        });
}

void TOzetForm::okundu(int nesil, const std::shared_ptr<Okuma> &okuma, const QString &hata)
{
    // Dropped when a newer reading has started, when the window closed (the generation changed),
    // or when this reading was cancelled.
    if (nesil != m_nesil || okuma != m_okuma || okuma->iptal)
        return; // of a day no longer asked for
    m_okuma.reset();
    if (!hata.isEmpty()) {
        // The error is shown; no figures are.
        m_durum->setText(QStringLiteral("Okunamadı.."));
        // An empty hata means success; otherwise the figures stay empty and the error is shown
        // with its detail.
        Mesaj::hata(this, Hata(hata, okuma->detay));
        return;
    }
    m_sonuc = okuma->sonuc;
    goster();
    m_hazir = true;
    m_onizlemeBtn->setEnabled(true);
    emit hazir();
}

void TOzetForm::gizle()
{
    m_hazir = false;
    m_onizlemeBtn->setEnabled(false);
    m_sonuc = GenelDurum{};
    // The blocks stay where they are, without figures, until the new ones come.
    for (Blok &b : m_blokListesi)
        blokBosalt(b, m_tarih->date());
    // The emptied blocks go in front of the spares, so goster checks them first when matching
    // currencies.
    m_yedekBloklar = m_blokListesi + m_yedekBloklar;
    m_blokListesi.clear();
    m_geciken->setRowCount(0);
}

namespace {

// The months of a chart of the summary of |tarih|: the past twelve or the
// twelve to come.
QStringList grafikAylari(const QDate &tarih, bool gecmis)
{
    // The GenelDurum is used only for its month helpers: gecmisAy(0) is eleven months before the
    // day's month, and gecmisAy(11) is that month itself.
    GenelDurum d;
    d.tarih = tarih;
    QStringList aylar;
    for (int i = 0; i < OzetAySayisi; ++i)
        aylar << GrafikAyEtiketi(gecmis ? d.gecmisAy(i) : d.gelecekAy(i));
    return aylar;
}

QList<QPair<QString, QList<qint64>>> grafikSerileri(const ParaBirimiOzeti &o, bool gecmis)
{
    // The fixed arrays of twelve months become lists for the chart series.
    auto liste = [](const auto &a) { return QList<qint64>(a.begin(), a.end()); };
    if (gecmis)
        return {{QStringLiteral("Tahsilat"), liste(o.aylikTahsilat)},
                {QStringLiteral("Vadesi gelen"), liste(o.aylikVade)}};
    return {{QStringLiteral("Beklenen"), liste(o.gelecekVade)}};
}

QString grafikBasligi(bool gecmis)
{
    // Short: the legend says what the bars are.
    return gecmis ? QStringLiteral("Son 12 ay") : QStringLiteral("Gelecek 12 ay");
}

} // namespace

// Updates the charts with an all-zero summary: the months follow gun, and the axis falls back to
// the 0 to 1 lira scale. The bars are then hidden, so no zero bars show. blokDoldur makes them
// visible again.
void TOzetForm::blokBosalt(Blok &b, const QDate &gun)
{
    for (QLabel *l : std::as_const(b.tutarlar))
        l->clear();
    for (QLabel *l : std::as_const(b.adetler))
        l->clear();
    // No bars, and the months and scale of no figures.
    for (const bool gecmis : {true, false}) {
        QChart *g = gecmis ? b.gecmis : b.gelecek;
        OzetGrafigiGuncelle(g, grafikAylari(gun, gecmis),
                            grafikSerileri(ParaBirimiOzeti{}, gecmis));
        for (QAbstractSeries *d : g->series())
            d->setVisible(false);
    }
}

// Builds a new chart every call; grafikResmi's view takes it over and destroys it.
QChart *TOzetForm::grafik(const ParaBirimiOzeti &o, bool gecmis, int yaziPiksel) const
{
    return OzetGrafigi(grafikBasligi(gecmis), grafikAylari(m_sonuc.tarih, gecmis),
                       grafikSerileri(o, gecmis), yaziPiksel);
}

TOzetForm::Blok TOzetForm::blokYap()
{
    Blok b;
    auto *kutu = new QGroupBox(m_bloklar);
    // Hidden until goster fills and shows it, so an empty block never flashes up.
    kutu->hide();
    b.kutu = kutu;
    QFont kalin = kutu->font();
    kalin.setBold(true);
    // The bold font is for the group box's title. The labels get the plain font explicitly below.
    kutu->setFont(kalin);
    auto *yatay = new QHBoxLayout(kutu);
    yatay->setContentsMargins(6, 4, 4, 4);
    yatay->setSpacing(4);
    auto *tablo = new QGridLayout;
    tablo->setVerticalSpacing(2);
    tablo->setHorizontalSpacing(8);
    int satir = 0;
    QFont normal = font();
    normal.setBold(false); // not the bold of the block's title
    QFont kalinYazi = normal;
    kalinYazi.setBold(true);
    // The columns as wide as their widest figure and caption from the start:
    // a day without figures, or with smaller ones, moves nothing.
    const QFontMetrics kalinOlcu(kalinYazi), olcu(normal);
    // Fixed minimum widths from sample figures, so the columns do not move when the figures
    // change.
    const int tutarGenisligi = kalinOlcu.horizontalAdvance(QStringLiteral("99.999.999,99 USD"));
    const int adetGenisligi = olcu.horizontalAdvance(QStringLiteral("9.999 senet"));
    int baslikGenisligi = 0;
    // The widest caption is taken over both wordings (today's and another day's). The first two
    // rows are measured bold, as they are drawn.
    for (const bool bugun : {true, false}) {
        int i = 0;
        for (const OzetSatiri &s : OzetSatirlari(ParaBirimiOzeti{}, bugun))
            baslikGenisligi =
                qMax(baslikGenisligi, (i++ < 2 ? kalinOlcu : olcu).horizontalAdvance(s.baslik));
    }
    // One row per OzetSatiri, thirteen in all. basliklar, adetler and tutarlar are indexed the
    // same way as those rows.
    for (const OzetSatiri &s : OzetSatirlari(ParaBirimiOzeti{})) {
        auto *l = new QLabel(s.baslik, kutu);
        auto *a = new QLabel(kutu);
        auto *t = new QLabel(kutu);
        l->setObjectName(QStringLiteral("Baslik_%1").arg(satir));
        t->setObjectName(QStringLiteral("Tutar_%1").arg(satir));
        a->setObjectName(QStringLiteral("Adet_%1").arg(satir));
        for (QLabel *e : {l, a, t})
            e->setFont(normal);
        a->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(baslikGenisligi);
        a->setMinimumWidth(adetGenisligi);
        t->setMinimumWidth(tutarGenisligi);
        // The two totals are bold, like the bold rows of the template.
        if (satir == 0 || satir == 1) {
            l->setFont(kalinYazi);
            t->setFont(kalinYazi);
        }
        tablo->addWidget(l, satir, 0);
        tablo->addWidget(a, satir, 1);
        tablo->addWidget(t, satir, 2);
        b.basliklar << l;
        b.tutarlar << t;
        b.adetler << a;
        ++satir;
    }
    tablo->setRowStretch(satir, 1);
    yatay->addLayout(tablo);

    // The charts of the day being read, without figures yet.
    const QDate gun = m_tarih->date().isValid() ? m_tarih->date() : QDate::currentDate();
    b.gecmis = OzetGrafigi(grafikBasligi(true), grafikAylari(gun, true),
                           grafikSerileri(ParaBirimiOzeti{}, true));
    b.gelecek = OzetGrafigi(grafikBasligi(false), grafikAylari(gun, false),
                            grafikSerileri(ParaBirimiOzeti{}, false));
    blokBosalt(b, gun);
    for (QChart *g : {b.gecmis, b.gelecek}) {
        auto *v = new QChartView(g, kutu);
        // The charts stretch equally and never shrink below 200 × 230.
        v->setMinimumSize(200, 230);
        v->setFont(normal);
        yatay->addWidget(v, 1);
    }
    // The blocks are never cut at the side: the list of late payers beside
    // them takes what is left.
    m_kaydirma->setMinimumWidth(kutu->minimumSizeHint().width() +
                                m_kaydirma->verticalScrollBar()->sizeHint().width() + 2);
    return b;
}

void TOzetForm::blokDoldur(Blok &b, const ParaBirimiOzeti &o)
{
    b.birim = o.birim;
    auto *kutu = static_cast<QGroupBox *>(b.kutu);
    kutu->setTitle(BirimAdi(o.birim));
    kutu->setObjectName(QStringLiteral("Birim_") + BirimAdi(o.birim));
    // The "today" captions are used only when the result's day is the current date.
    const QList<OzetSatiri> satirlar = OzetSatirlari(o, m_sonuc.tarih == QDate::currentDate());
    for (qsizetype i = 0; i < satirlar.size() && i < b.tutarlar.size(); ++i) {
        const OzetSatiri &s = satirlar.at(i);
        b.basliklar.at(i)->setText(s.baslik);
        // Rows with adet -1 (the collections and the penalty) show no count.
        b.adetler.at(i)->setText(s.adet >= 0 ? QStringLiteral("%1 senet").arg(s.adet) : QString());
        b.tutarlar.at(i)->setText(ParaBicimle(s.tutar) + u' ' + BirimAdi(o.birim));
    }
    OzetGrafigiGuncelle(b.gecmis, grafikAylari(m_sonuc.tarih, true), grafikSerileri(o, true));
    OzetGrafigiGuncelle(b.gelecek, grafikAylari(m_sonuc.tarih, false), grafikSerileri(o, false));
    // Shows again the series that blokBosalt hid.
    for (QChart *g : {b.gecmis, b.gelecek})
        for (QAbstractSeries *d : g->series())
            d->setVisible(true);
}

// Fills blocks in currency order. A block that showed the same currency before is reused first;
// then any other old or spare block; a new block is built only when none is left. Example: after
// TL and USD, a result of TL and EUR puts TL back into its own block and EUR into the former USD
// block.
void TOzetForm::goster()
{
    // The blocks are filled again, a currency's own first: no chart is made
    // anew for a day or a currency read before.
    QList<Blok> eski = m_blokListesi + m_yedekBloklar;
    m_blokListesi.clear();
    m_yedekBloklar.clear();
    int konum = 0;
    for (const ParaBirimiOzeti &o : std::as_const(m_sonuc.birimler)) {
        qsizetype i = 0;
        while (i < eski.size() && eski.at(i).birim != o.birim)
            ++i;
        Blok b = i < eski.size() ? eski.takeAt(i) : !eski.isEmpty() ? eski.takeFirst() : blokYap();
        blokDoldur(b, o);
        // Removing and inserting again puts the blocks in result order, ahead of the stretch.
        m_blokDuzeni->removeWidget(b.kutu);
        m_blokDuzeni->insertWidget(konum++, b.kutu);
        b.kutu->show(); // now, not on a later turn of the event loop: the figures are complete
        m_blokListesi << b;
    }
    // Unused blocks stay hidden as spares for a later day.
    for (const Blok &b : std::as_const(eski))
        b.kutu->hide();
    m_yedekBloklar = eski;

    // Table rows follow gecikenler index for index, which GecikenDblClick relies on.
    m_geciken->setRowCount(int(m_sonuc.gecikenler.size()));
    for (int r = 0; r < m_sonuc.gecikenler.size(); ++r) {
        const GecikenMusteri &m = m_sonuc.gecikenler.at(r);
        auto hucre = [&](int k, const QString &metin, Qt::Alignment hiza) {
            auto *h = new QTableWidgetItem(metin);
            h->setTextAlignment(hiza | Qt::AlignVCenter);
            m_geciken->setItem(r, k, h);
        };
        hucre(0, m.adi, Qt::AlignLeft);
        hucre(1, m.telefonlar, Qt::AlignLeft);
        hucre(2, BirimAdi(m.birim), Qt::AlignHCenter);
        hucre(3, ParaBicimle(m.gecikmis), Qt::AlignRight);
        hucre(4, m.enEskiVade.toString(QStringLiteral("dd.MM.yyyy")), Qt::AlignHCenter);
    }

    // With no currency in use, the status says there are no open notes on that day.
    m_durum->setText(m_sonuc.birimler.isEmpty()
                         ? QStringLiteral("%1 itibarıyla açık senet yok.")
                               .arg(m_sonuc.tarih.toString(QStringLiteral("dd.MM.yyyy")))
                         : QStringLiteral("%1 itibarıyla")
                               .arg(m_sonuc.tarih.toString(QStringLiteral("dd.MM.yyyy"))));
}

// Finds a shown block by its currency; null when that currency is not shown. The two chart lookups
// below work the same way.
QWidget *TOzetForm::birimBlogu(const QString &birim) const
{
    for (const Blok &b : m_blokListesi)
        if (b.birim == birim)
            return b.kutu;
    return nullptr;
}

QChart *TOzetForm::gecmisGrafik(const QString &birim) const
{
    for (const Blok &b : m_blokListesi)
        if (b.birim == birim)
            return b.gecmis;
    return nullptr;
}

QChart *TOzetForm::gelecekGrafik(const QString &birim) const
{
    for (const Blok &b : m_blokListesi)
        if (b.birim == birim)
            return b.gelecek;
    return nullptr;
}

// The row index maps straight onto gecikenler. The chosen customer's number is kept for
// secilenMusteri, and the window closes.
void TOzetForm::GecikenDblClick(int satir)
{
    if (satir < 0 || satir >= m_sonuc.gecikenler.size())
        return;
    m_secilen = m_sonuc.gecikenler.at(satir).cariNo;
    kapat();
}

QImage TOzetForm::grafikResmi(QChart *grafik, const QSize &boyut)
{
    // The chart is the view's: drawn at the print size and gone with it.
    QChartView gorunum(grafik);
    // This lets the view lay out and render its scene without ever appearing on screen.
    gorunum.setAttribute(Qt::WA_DontShowOnScreen);
    gorunum.setRenderHint(QPainter::Antialiasing);
    gorunum.setFrameShape(QFrame::NoFrame);
    grafik->setBackgroundBrush(Qt::white);
    grafik->setBackgroundPen(Qt::NoPen);
    gorunum.resize(boyut);
    // The chart is resized to fill the scene area that is rendered below.
    grafik->resize(boyut);
    QImage resim(boyut, QImage::Format_RGB32);
    resim.fill(Qt::white);
    {
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        gorunum.scene()->render(&p, QRectF(QPointF(0, 0), QSizeF(boyut)),
                                QRectF(QPointF(0, 0), QSizeF(boyut)));
    }
    // Grey levels for black and white print.
    return resim.convertToFormat(QImage::Format_Grayscale8);
}

void TOzetForm::baskiyiHazirla()
{
    // Both lists are rebuilt from scratch each time, so only the currently shown result is ever
    // printed.
    m_ozetList->clear();
    m_gecikenList->clear();
    m_ozetList->open();
    m_gecikenList->open();
    // The report gets lira as a double; the window keeps kuruş.
    auto tl = [](qint64 k) { return QVariant(kurusToDouble(k)); };
    for (const ParaBirimiOzeti &o : std::as_const(m_sonuc.birimler)) {
        const int r = m_ozetList->appendRow();
        m_ozetList->setValue(r, QStringLiteral("BIRIM"), BirimAdi(o.birim));
        const QList<QPair<const char *, OzetKalem>> kalemler = {
            {"ACIK", o.acik},   {"GECIKMIS", o.gecikmis}, {"YAS1", o.yas[0]},
            {"YAS2", o.yas[1]}, {"YAS3", o.yas[2]},       {"YAS4", o.yas[3]},
            {"BUGUN", o.bugun}, {"BU_HAFTA", o.buHafta},  {"BU_AY", o.buAy}};
        for (const auto &[ad, k] : kalemler) {
            m_ozetList->setValue(r, QString::fromLatin1(ad), tl(k.tutar));
            m_ozetList->setValue(r, QString::fromLatin1(ad) + QStringLiteral("_ADET"), k.adet);
        }
        m_ozetList->setValue(r, QStringLiteral("TAHSIL_BUGUN"), tl(o.tahsilBugun));
        m_ozetList->setValue(r, QStringLiteral("TAHSIL_BU_AY"), tl(o.tahsilBuAy));
        m_ozetList->setValue(r, QStringLiteral("TAHSIL_GECEN_AY"), tl(o.tahsilGecenAy));
        m_ozetList->setValue(r, QStringLiteral("CEZA_BU_AY"), tl(o.cezaBuAy));
        // Captions worded for today or for another day, exactly as the window shows them.
        for (const OzetSatiri &s : OzetSatirlari(o, m_sonuc.tarih == QDate::currentDate()))
            if (!s.alan.isEmpty())
                m_ozetList->setValue(r, s.alan + QStringLiteral("_BASLIK"), s.baslik);
        // About 54 x 57 mm on the page, at some 350 dots an inch.
        const QSize boyut(740, 780);
        // Print charts use a 26 px font on the 740 × 780 image.
        m_ozetList->setValue(r, QStringLiteral("GRAFIK_GECMIS"),
                             grafikResmi(grafik(o, true, 26), boyut));
        m_ozetList->setValue(r, QStringLiteral("GRAFIK_GELECEK"),
                             grafikResmi(grafik(o, false, 26), boyut));
    }
    // Row 0 when there is any data, and -1 on an empty list.
    m_ozetList->setCurrentRow(m_ozetList->rowCount() > 0 ? 0 : -1);
    for (const GecikenMusteri &m : std::as_const(m_sonuc.gecikenler)) {
        // Values follow the column order given to GecikenList in the constructor.
        m_gecikenList->appendRow(
            {BirimAdi(m.birim), m.adi, m.telefonlar, tl(m.gecikmis), m.enEskiVade});
    }
    m_gecikenList->setCurrentRow(m_gecikenList->rowCount() > 0 ? 0 : -1);
}

void TOzetForm::OnizlemeBtnClick()
{
    // No preview until a reading has finished and been shown.
    if (!m_hazir)
        return;
    baskiyiHazirla();
    // The record history's end as the page is printed: what the books held.
    m_zincirSonu = ZincirSonuMetni(ZincirinSonu(Dm->NVDB));
    KapaliKalsin kapali(*m_rapor);
    RaporOnizle(*m_rapor, kSablon, this);
}

void TOzetForm::TasarimBtnClick()
{
    // There is no m_hazir check here: before the first answer, or during a reading, the lists are
    // filled from an empty result.
    baskiyiHazirla();
    KapaliKalsin kapali(*m_rapor);
    RaporTasarla(*m_rapor, kSablon, this);
}
