#include "anapencere.h"

#include "birimaltbilgi.h"
#include "capa.h"
#include "dm.h"
#include "fissilme.h"
#include "gecmis.h"
#include "grid.h"
#include "mesaj.h"
#include "musteripenceresi.h"
#include "numaralama.h"
#include "surum.h"
#include "win1254.h"
#include "yazi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

std::function<void(QWidget *)> TAnaForm::senetEkleAc;
std::function<void(QWidget *)> TAnaForm::fisKartiAc;
std::function<void(QWidget *)> TAnaForm::fisIcerigiAc;
std::function<void(QWidget *)> TAnaForm::ayarlarAc;
std::function<void(QWidget *)> TAnaForm::tarihKilitlemeAc;
std::function<void(QWidget *)> TAnaForm::musteriyeOzelAnalizAc;
std::function<void(QWidget *)> TAnaForm::tumTaksitlerAnalizAc;
std::function<void(QWidget *)> TAnaForm::vadeListesiAc;
std::function<void(QWidget *)> TAnaForm::ekstreAc;
std::function<void(QWidget *)> TAnaForm::gecikenOdemelerAc;
std::function<void(QWidget *)> TAnaForm::tahsilatListesiAc;
std::function<void(QWidget *)> TAnaForm::firmaBilgileriAc;
std::function<void(QWidget *)> TAnaForm::paraBirimleriAc;
std::function<void(QWidget *)> TAnaForm::senetAyarlariAc;
std::function<void(QWidget *)> TAnaForm::yedekServisiAc;
std::function<void(QWidget *)> TAnaForm::kullanicilarAc;
std::function<void(QWidget *)> TAnaForm::musteriAktarimiAc;
std::function<void(QWidget *)> TAnaForm::kayitGecmisiAc;
std::function<void(QWidget *)> TAnaForm::otomatikYedek;
std::function<QVariant(QWidget *)> TAnaForm::genelDurumAc;

namespace {

const QString E = QStringLiteral("E");
// The length of CARI.CARI_ADI.
constexpr int kCariAdiUzunlugu = 50;
const QString AyarSorgusu = QStringLiteral("SELECT * FROM AYAR");

// What the caller re-reads after a window runs also when the window failed.
void ardindan(const std::function<void()> &pencere, const std::function<void()> &sonra)
{
    try {
        pencere();
    } catch (...) {
        try {
            sonra();
        } catch (...) {
        }
        throw;
    }
    sonra();
}

void ac(const std::function<void(QWidget *)> &pencere, QWidget *parent)
{
    if (pencere)
        pencere(parent);
}

void ayarAc(TDm &dm)
{
    Dataset *ayar = dm.AyarTB;
    ayar->close();
    ayar->setSelectSql(AyarSorgusu);
    ayar->open();
}

// A padlock, for the date lock command.
QIcon kilitSimgesi()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x5a, 0x5a, 0x5a), 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
    p.drawLine(QPointF(9, 11), QPointF(9, 15));
    p.drawLine(QPointF(23, 11), QPointF(23, 15));
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x2b), 1));
    p.setBrush(QColor(0xd9, 0xa4, 0x2b));
    p.drawRoundedRect(QRectF(5, 14, 22, 16), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4a, 0x3a, 0x10));
    p.drawEllipse(QPointF(16, 20.5), 2.5, 2.5);
    p.drawRect(QRectF(15, 21, 2, 5));
    return QIcon(pm);
}

// The strip of the program's picture under the lists.
class ResimSeridi : public QWidget
{
public:
    explicit ResimSeridi(QWidget *parent) : QWidget(parent) { setFixedHeight(34); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0x1f, 0x3b, 0x5a));
        g.setColorAt(0.6, QColor(0x2d, 0x5f, 0x8e));
        g.setColorAt(1, QColor(0x9c, 0xb8, 0xd3));
        p.fillRect(rect(), g);
        QFont f = font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect().adjusted(14, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Dorvani"));
        QFont k = font();
        k.setItalic(true);
        p.setFont(k);
        p.setPen(QColor(0xe8, 0xef, 0xf6));
        p.drawText(rect().adjusted(0, 0, -14, 0), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Nervio Yazılım · Senetli Satış Takip Programı"));
    }
};

} // namespace

// ---------------------------------------------------------------- rules

QString MusteriAramaDeseni(const QString &aranan)
{
    QString d;
    d.reserve(aranan.size() + 8);
    for (const QChar c : aranan) {
        if (c == u'\\' || c == u'%' || c == u'_')
            d += u'\\';
        d += c;
    }
    return u'%' + d + u'%';
}

namespace {

// The condition of the customer search on CARI (empty: every customer); the
// pattern is the parameter ARA.
QString musteriAramaKosulu(const QString &aranan)
{
    if (aranan.isEmpty())
        return QString();
    // No stored name can hold such a text: nothing is found, and the text
    // never reaches the database, which could not even take it.
    if (!Win1254Sigar(aranan) || aranan.size() > kCariAdiUzunlugu)
        return QStringLiteral("1 = 0");
    // Every character escaped and the two "%" signs: the cast always holds
    // the pattern of a text that fits the column.
    return QStringLiteral("CARI_ADI LIKE CAST(:ARA AS VARCHAR(%1)) ESCAPE '\\'")
        .arg(2 * kCariAdiUzunlugu + 2);
}

} // namespace

void MusteriListesiniAc(TDm &dm, const QString &aranan)
{
    Dataset *cari = dm.CariTB;
    cari->close();
    const QString kosul = musteriAramaKosulu(aranan);
    cari->setSelectSql(kosul.isEmpty() ? QStringLiteral("SELECT * FROM CARI")
                                       : QStringLiteral("SELECT * FROM CARI WHERE ") + kosul);
    if (kosul.contains(QLatin1String(":ARA")))
        cari->setParam(QStringLiteral("ARA"), MusteriAramaDeseni(aranan));
    cari->open();
}

namespace {
const QString kCokBirimliSorgusu = QStringLiteral("SELECT COUNT(DISTINCT SIMGESI) FROM PARABIRIM");

// A block's customers' vouchers summed per currency: one text for every
// block, kept prepared, the places past the block's last customer left null.
QString bakiyeSorgusu()
{
    QStringList yerler;
    for (int i = 0; i < MusteriBirimBakiyeleri::blok; ++i)
        yerler << QStringLiteral(":C%1").arg(i);
    return QStringLiteral("SELECT CARI_NO, BIRIM, SUM(CAST(TUTAR * 100 AS BIGINT)), "
                          "SUM(CAST(ODENEN * 100 AS BIGINT)), SUM(CAST(KALAN * 100 AS "
                          "BIGINT)) FROM FISLER WHERE CARI_NO IN (%1) GROUP BY CARI_NO, BIRIM")
        .arg(yerler.join(QStringLiteral(", ")));
}
} // namespace

bool CokBirimli(TDm &dm)
{
    fb::HazirSorgu q(dm.NVDB, kCokBirimliSorgusu);
    q->open();
    const bool cok = q->next() && q->value(0).toInt() > 1;
    q->close();
    return cok;
}

void AnaPencereSorgulariniHazirla(TDm &dm)
{
    // What the main window runs before its first customer rows show, each a
    // round trip to prepare on a far server: prepared while the login waits.
    for (const QString &sql : {AyarSorgusu, QStringLiteral("SELECT * FROM CARI"),
                               QStringLiteral("SELECT * FROM FISLER WHERE CARI_NO=:CARI_NO"),
                               kCokBirimliSorgusu, bakiyeSorgusu()})
        dm.NVDB.hazirSorguyuBirak(dm.NVDB.hazirSorgu(sql));
}

BirimliToplam FisBirimToplamlari(TDm &dm)
{
    BirimliToplam t(3);
    Dataset *fis = dm.FisTB;
    if (!fis->isOpen())
        return t;
    const int satirlar = fis->recordCount();
    const int birim = fis->fieldIndex(QStringLiteral("BIRIM"));
    const QList<int> kolonlar = {fis->fieldIndex(QStringLiteral("TUTAR")),
                                 fis->fieldIndex(QStringLiteral("ODENEN")),
                                 fis->fieldIndex(QStringLiteral("KALAN"))};
    for (int r = 0; r < satirlar; ++r)
        for (int k = 0; k < kolonlar.size(); ++k)
            t.ekle(fis->value(r, birim).toString(), k,
                   kurusFromDouble(fis->value(r, kolonlar[k]).toDouble()));
    return t;
}

bool MusteriBirimBakiyeleri::cokBirimli()
{
    if (m_cokBirimli < 0)
        m_cokBirimli = CokBirimli(m_dm) ? 1 : 0;
    return m_cokBirimli == 1;
}

const BirimliToplam *MusteriBirimBakiyeleri::satirToplami(int satir)
{
    const Dataset *cari = m_dm.CariTB;
    if (!cari->isOpen() || satir < 0 || satir >= cari->fetchedCount())
        return nullptr;
    const int no = cari->value(satir, cari->fieldIndex(QStringLiteral("CARI_NO"))).toInt();
    auto it = m_bakiyeler.constFind(no);
    if (it == m_bakiyeler.constEnd()) {
        blokOku(satir);
        it = m_bakiyeler.constFind(no);
        if (it == m_bakiyeler.constEnd())
            return nullptr;
    }
    return &*it;
}

QString MusteriBirimBakiyeleri::metin(int satir, int sutun)
{
    if (!cokBirimli())
        return QString();
    const BirimliToplam *t = satirToplami(satir);
    return t ? t->metin(sutun) : QString();
}

std::optional<qint64> MusteriBirimBakiyeleri::tutar(int satir, int sutun, const QString &birim)
{
    if (!cokBirimli())
        return std::nullopt;
    const BirimliToplam *t = satirToplami(satir);
    if (!t || !t->birimler().contains(birim))
        return std::nullopt;
    return t->toplam(birim, sutun);
}

QStringList MusteriBirimBakiyeleri::birimler(const QString &aranan)
{
    if (!cokBirimli())
        return {};
    if (m_birimler)
        return *m_birimler;
    QStringList tablo;
    fb::Query q(m_dm.NVDB);
    q.prepare(QStringLiteral("SELECT SIMGESI FROM PARABIRIM ORDER BY BIRIM_ID"));
    q.open();
    while (q.next())
        tablo << q.value(0).toString().trimmed();
    q.close();
    QStringList l = MusteriBirimToplamlari(m_dm, aranan).birimler();
    auto sira = [&](const QString &b) {
        const qsizetype i = tablo.indexOf(b);
        return i < 0 ? tablo.size() : i;
    };
    std::stable_sort(l.begin(), l.end(), [&](const QString &a, const QString &b) {
        return sira(a) != sira(b) ? sira(a) < sira(b) : a < b;
    });
    m_birimler = l;
    return l;
}

int MusteriBirimBakiyeleri::enGenisMetin(int sutun, const QFontMetrics &fm) const
{
    int enGenis = 0;
    for (const BirimliToplam &t : m_bakiyeler)
        if (t.birimSayisi() > 1)
            enGenis = qMax(enGenis, fm.horizontalAdvance(t.metin(sutun)));
    return enGenis;
}

void MusteriBirimBakiyeleri::temizle()
{
    m_bakiyeler.clear();
    m_birimler.reset();
    m_cokBirimli = -1;
}

void MusteriBirimBakiyeleri::blokOku(int satir)
{
    const Dataset *cari = m_dm.CariTB;
    const int kolon = cari->fieldIndex(QStringLiteral("CARI_NO"));
    const int ilk = satir - satir % blok;
    const int son = qMin(ilk + blok, cari->fetchedCount());
    QStringList nolar;
    for (int r = ilk; r < son; ++r) {
        const int no = cari->value(r, kolon).toInt();
        if (m_bakiyeler.contains(no))
            continue;
        // Every customer of the block has an entry, with vouchers or without.
        m_bakiyeler.insert(no, BirimliToplam(3));
        nolar << QString::number(no);
    }
    if (nolar.isEmpty())
        return;
    // An export that walks the whole list keeps only the last blocks.
    if (m_bakiyeler.size() > enFazlaSatir) {
        QHash<int, BirimliToplam> blokta;
        for (const QString &n : std::as_const(nolar))
            blokta.insert(n.toInt(), BirimliToplam(3));
        m_bakiyeler.swap(blokta);
    }
    fb::HazirSorgu q(m_dm.NVDB, bakiyeSorgusu());
    q->clearParams();
    for (int i = 0; i < nolar.size(); ++i)
        q->setParamAt(i, nolar[i].toInt());
    q->open();
    ++m_okuma;
    while (q->next()) {
        BirimliToplam &t = m_bakiyeler[q->value(0).toInt()];
        for (int k = 0; k < 3; ++k)
            t.ekle(q->value(1).toString(), k, q->value(k + 2).toLongLong());
    }
    q->close();
    if (okundu)
        okundu();
}

BirimliToplam MusteriBirimToplamlari(TDm &dm, const QString &aranan)
{
    BirimliToplam t(3);
    const QString kosul = musteriAramaKosulu(aranan);
    // Every customer: the vouchers alone; a search: its customers' vouchers.
    const QString sql =
        kosul.isEmpty()
            ? QStringLiteral("SELECT F.BIRIM, SUM(CAST(F.TUTAR * 100 AS BIGINT)), "
                             "SUM(CAST(F.ODENEN * 100 AS BIGINT)), SUM(CAST(F.KALAN * 100 AS "
                             "BIGINT)) FROM FISLER F GROUP BY F.BIRIM")
            : QStringLiteral("SELECT F.BIRIM, SUM(CAST(F.TUTAR * 100 AS BIGINT)), "
                             "SUM(CAST(F.ODENEN * 100 AS BIGINT)), SUM(CAST(F.KALAN * 100 AS "
                             "BIGINT)) FROM CARI C JOIN FISLER F ON F.CARI_NO = C.CARI_NO "
                             "WHERE ") +
                  QString(kosul).replace(QLatin1String("CARI_ADI"), QLatin1String("C.CARI_ADI")) +
                  QStringLiteral(" GROUP BY F.BIRIM");
    fb::Query q(dm.NVDB);
    q.prepare(sql);
    if (kosul.contains(QLatin1String(":ARA")))
        q.setParam(QStringLiteral("ARA"), MusteriAramaDeseni(aranan));
    q.open();
    while (q.next())
        for (int k = 0; k < 3; ++k)
            t.ekle(q.value(0).toString(), k, q.value(k + 1).toLongLong());
    q.close();
    return t;
}

void FisListesiniAc(TDm &dm)
{
    Dataset *fis = dm.FisTB;
    fis->close();
    fis->setMaster(dm.CariDS());
    fis->setSelectSql(QStringLiteral("SELECT * FROM FISLER WHERE CARI_NO=:CARI_NO"));
    fis->open();
}

namespace {

bool ayardaYedekZamani(const Dataset &ayar, const QString &neZaman)
{
    return ayar.asString(QStringLiteral("OTO_YEDEK")) == E &&
           ayar.asString(QStringLiteral("YEDEK_NE_ZAMAN")) == neZaman;
}

QString ayardakiOnayTarihi(const Dataset &ayar)
{
    const QString metin = ayar.asString(QStringLiteral("ONAY_TARIHI"));
    return TarihMi(metin) ? metin : QString();
}

} // namespace

bool OtomatikYedekZamani(TDm &dm, const QString &neZaman)
{
    ayarAc(dm);
    const bool zamani = ayardaYedekZamani(*dm.AyarTB, neZaman);
    dm.AyarTB->close();
    return zamani;
}

QString AyarOnayTarihiMetni(TDm &dm)
{
    ayarAc(dm);
    const QString metin = ayardakiOnayTarihi(*dm.AyarTB);
    dm.AyarTB->close();
    return metin;
}

void OnaySisteminiYenidenOku(TDm &dm)
{
    KullaniciSatiriniAc(dm, dm.Oturum.AktifKullanici.KullaniciNo);
    dm.Oturum.AktifKullanici.OnaySistemi = dm.UsersTb->asString(QStringLiteral("ONAY_SISTEMI"));
    dm.UsersTb->close();
}

QPixmap ProgramResmi(const QSize &boyut)
{
    QPixmap pm(boyut);
    pm.fill(QColor(0x1f, 0x3b, 0x5a));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(pm.rect());
    // A note with its perforated edge, the program's emblem.
    const QRectF senet(r.width() * 0.18, r.height() * 0.16, r.width() * 0.64, r.height() * 0.42);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xe9, 0xc8));
    p.drawRoundedRect(senet, 4, 4);
    p.setBrush(QColor(0x1f, 0x3b, 0x5a));
    const qreal cap = senet.height() / 10;
    for (qreal y = senet.top() + cap; y < senet.bottom() - cap / 2; y += cap * 2)
        p.drawEllipse(QPointF(senet.left() + senet.width() * 0.28, y), cap / 3, cap / 3);
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x2b), 1.5));
    for (int i = 1; i <= 3; ++i) {
        const qreal y = senet.top() + senet.height() * i / 4.0;
        p.drawLine(QPointF(senet.left() + senet.width() * 0.36, y),
                   QPointF(senet.right() - senet.width() * 0.08, y));
    }
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(int(r.height() * 0.17));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, r.height() * 0.62, r.width(), r.height() * 0.24), Qt::AlignCenter,
               QStringLiteral("Dorvani"));
    f.setBold(false);
    f.setPixelSize(int(r.height() * 0.08));
    p.setFont(f);
    p.setPen(QColor(0xc8, 0xd6, 0xe4));
    p.drawText(QRectF(0, r.height() * 0.84, r.width(), r.height() * 0.12), Qt::AlignCenter,
               QStringLiteral("Nervio Yazılım"));
    return pm;
}

// ---------------------------------------------------------------- window

TAnaForm::TAnaForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("AnaForm"));
    setWindowTitle(QStringLiteral("Nervio Yazılım Dorvani .:: Sürüm ") + SurumMetni() +
                   QStringLiteral(" ::."));

    menuleriKur();
    auto *merkez = new QWidget(this);
    auto *lay = new QVBoxLayout(merkez);
    lay->setContentsMargins(4, 4, 4, 0);
    lay->setSpacing(4);
    lay->addWidget(komutCubugunuKur());

    Splitter = new QSplitter(Qt::Vertical, merkez);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    Splitter->setHandleWidth(6);
    Splitter->addWidget(musteriListesiniKur());
    Splitter->addWidget(fisListesiniKur());
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 2);
    lay->addWidget(Splitter, 1);
    lay->addWidget(new ResimSeridi(merkez));
    setCentralWidget(merkez);
    durumCubugunuKur();

    m_saat = new QTimer(this);
    m_saat->setInterval(1000);
    connect(m_saat, &QTimer::timeout, this, &TAnaForm::saatiGuncelle);

    Dataset *cari = Dm->CariTB;
    connect(cari, &Dataset::afterScroll, this, &TAnaForm::seciliMusteriyiGoster);
    connect(cari, &Dataset::rowsReset, this, &TAnaForm::seciliMusteriyiGoster);
    connect(cari, &Dataset::rowChanged, this, &TAnaForm::seciliMusteriyiGoster);

    resize(1000, 700);
    Yerlesim::yukle(this, Yerlesim::varsayilanDosya(), QStringLiteral("Ana Sayfa"));
    // Typed keys go through BuyukHarf; Escape closes (and so asks).
    m_tuslar = new PencereTuslari(this, [this](QWidget *, QKeyEvent *ke) {
        const auto mods =
            ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // F8: the selected customer's statement, on release like every function key.
        if (ke->key() == Qt::Key_F8 && !mods && !ke->isAutoRepeat()) {
            if (ke->type() == QEvent::KeyRelease && ekstreAc)
                calistir(&TAnaForm::EkstreClick);
            return true;
        }
        if (ke->type() != QEvent::KeyPress || ke->key() != Qt::Key_Escape || mods)
            return false;
        close();
        return true;
    });
    m_tuslar->setBuyukHarf(true);
    m_tuslar->baslat();
}

TAnaForm::~TAnaForm()
{
    for (const QMetaObject::Connection &c : std::as_const(m_bakiyeBaglantilari))
        disconnect(c);
    delete std::exchange(MusteriBakiyeleri, nullptr);
}

QAction *TAnaForm::eylem(const QString &metin, void (TAnaForm::*komut)(),
                         const std::function<void(QWidget *)> *pencere)
{
    auto *a = new QAction(metin, this);
    a->setEnabled(!pencere || bool(*pencere));
    connect(a, &QAction::triggered, this, [this, komut] { calistir(komut); });
    return a;
}

void TAnaForm::calistir(void (TAnaForm::*komut)())
{
    KomutCalistir(this, [this, komut] { (this->*komut)(); });
}

void TAnaForm::menuleriKur()
{
    MusteriMenu = new QMenu(this);
    MusteriMenu->setObjectName(QStringLiteral("MusteriMenu"));
    MusteriMenu->addAction(
        eylem(QStringLiteral("Müşteri Kartını Aç"), &TAnaForm::MusteriKartiAcClick));
    MusteriMenu->addAction(
        eylem(QStringLiteral("Senet Ekle"), &TAnaForm::SenetEkleClick, &senetEkleAc));
    QMenu *analiz = MusteriMenu->addMenu(QStringLiteral("Taksit Analizi"));
    analiz->addAction(eylem(QStringLiteral("Müşteriye Özel"), &TAnaForm::MusteriyeOzelClick,
                            &musteriyeOzelAnalizAc));
    analiz->addAction(eylem(QStringLiteral("Tüm Taksitler"), &TAnaForm::TumTaksitlerClick,
                            &tumTaksitlerAnalizAc));
    analiz->setEnabled(musteriyeOzelAnalizAc || tumTaksitlerAnalizAc);
    QAction *ekstre =
        eylem(QStringLiteral("Cari Hesap Ekstresi"), &TAnaForm::EkstreClick, &ekstreAc);
    ekstre->setShortcut(Qt::Key_F8); // shown only: the key acts on release (below)
    ekstre->setShortcutContext(Qt::WidgetShortcut);
    MusteriMenu->addAction(ekstre);
    MusteriMenu->addSeparator();
    MusteriMenu->addAction(
        eylem(QStringLiteral("Vade Listesi"), &TAnaForm::VadeListesiClick, &vadeListesiAc));
    MusteriMenu->addSeparator();
    MusteriMenu->addAction(eylem(QStringLiteral("Ayarlar"), &TAnaForm::AyarlarClick, &ayarlarAc));
    MusteriMenu->addAction(eylem(QStringLiteral("Firma Bilgileri"), &TAnaForm::FirmaBilgileriClick,
                                 &firmaBilgileriAc));
    MusteriMenu->addAction(
        eylem(QStringLiteral("Senet Ayarları"), &TAnaForm::SenetAyarlariClick, &senetAyarlariAc));
    MusteriMenu->addAction(
        eylem(QStringLiteral("Şifre değiştir"), &TAnaForm::KullanicilarClick, &kullanicilarAc));

    FisMenu = new QMenu(this);
    FisMenu->setObjectName(QStringLiteral("FisMenu"));
    FisMenu->addAction(
        eylem(QStringLiteral("Fiş Kartını Aç"), &TAnaForm::FisKartiAcClick, &fisKartiAc));
    FisMenu->addAction(
        eylem(QStringLiteral("Fiş İçeriğini Aç"), &TAnaForm::FisIcerigiAcClick, &fisIcerigiAc));
    FisMenu->addSeparator();
    FisMenu->addAction(eylem(QStringLiteral("Fişi Sil"), &TAnaForm::FisiSilClick));
}

QWidget *TAnaForm::komutCubugunuKur()
{
    KomutCubugu = new QTabWidget(this);
    KomutCubugu->setObjectName(QStringLiteral("KomutCubugu"));
    KomutCubugu->setDocumentMode(true);
    QStyle *st = style();

    auto dugme = [this](QWidget *sayfa, QAction *a, const QIcon &simge) {
        a->setIcon(simge);
        auto *b = new QToolButton(sayfa);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        b->setMinimumWidth(92);
        b->setFocusPolicy(Qt::NoFocus);
        sayfa->layout()->addWidget(b);
        return b;
    };
    auto sayfa = [this](const QString &baslik) {
        auto *w = new QWidget(KomutCubugu);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(4, 2, 4, 2);
        l->setSpacing(2);
        KomutCubugu->addTab(w, baslik);
        return w;
    };
    QAction *hakkinda = eylem(QStringLiteral("Hakkında"), &TAnaForm::HakkindaClick);
    hakkinda->setIcon(st->standardIcon(QStyle::SP_MessageBoxInformation));
    auto *kapat =
        new QAction(st->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("KAPAT"), this);
    connect(kapat, &QAction::triggered, this, [this] { close(); });
    auto sonDugmeler = [&](QWidget *s) {
        static_cast<QHBoxLayout *>(s->layout())->addStretch(1);
        HakkindaBtnlari << dugme(s, hakkinda, hakkinda->icon());
        KapatBtnlari << dugme(s, kapat, kapat->icon());
    };

    QWidget *islemler = sayfa(QStringLiteral("İşlemler"));
    MusteriKartiBtn =
        dugme(islemler, eylem(QStringLiteral("Müşteri Kartı Aç"), &TAnaForm::MusteriKartiAcClick),
              st->standardIcon(QStyle::SP_FileDialogContentsView));
    SenetEkleBtn = dugme(
        islemler, eylem(QStringLiteral("Senet Ekle"), &TAnaForm::SenetEkleClick, &senetEkleAc),
        st->standardIcon(QStyle::SP_FileIcon));
    auto *analizMenu = new QMenu(this);
    analizMenu->addAction(eylem(QStringLiteral("Müşteriye Özel"), &TAnaForm::MusteriyeOzelClick,
                                &musteriyeOzelAnalizAc));
    analizMenu->addAction(eylem(QStringLiteral("Tüm Taksitler"), &TAnaForm::TumTaksitlerClick,
                                &tumTaksitlerAnalizAc));
    auto *analiz = new QAction(st->standardIcon(QStyle::SP_FileDialogDetailedView),
                               QStringLiteral("Taksit Analizi"), this);
    analiz->setMenu(analizMenu);
    analiz->setEnabled(musteriyeOzelAnalizAc || tumTaksitlerAnalizAc);
    TaksitAnaliziBtn = dugme(islemler, analiz, analiz->icon());
    TaksitAnaliziBtn->setPopupMode(QToolButton::InstantPopup);
    TarihKilitlemeBtn = dugme(
        islemler,
        eylem(QStringLiteral("Tarih Kilitleme"), &TAnaForm::TarihKilitlemeClick, &tarihKilitlemeAc),
        kilitSimgesi());
    {
        // The owner's summary, also on Ctrl+G from anywhere in the window.
        QAction *a = eylem(QStringLiteral("Genel Durum"), &TAnaForm::GenelDurumClick);
        a->setEnabled(bool(genelDurumAc));
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(QStringLiteral("Genel Durum (Ctrl+G)"));
        addAction(a);
        GenelDurumBtn = dugme(islemler, a, st->standardIcon(QStyle::SP_FileDialogInfoView));
    }
    sonDugmeler(islemler);

    QWidget *raporlar = sayfa(QStringLiteral("Raporlar"));
    VadeListesiBtn =
        dugme(raporlar,
              eylem(QStringLiteral("Vade Listesi"), &TAnaForm::VadeListesiClick, &vadeListesiAc),
              st->standardIcon(QStyle::SP_FileDialogListView));
    TahsilatListesiBtn = dugme(raporlar,
                               eylem(QStringLiteral("Tahsilat Listesi"),
                                     &TAnaForm::TahsilatListesiClick, &tahsilatListesiAc),
                               st->standardIcon(QStyle::SP_FileDialogInfoView));
    GecikenOdemelerBtn = dugme(raporlar,
                               eylem(QStringLiteral("Geciken Ödemeler"),
                                     &TAnaForm::GecikenOdemelerClick, &gecikenOdemelerAc),
                               st->standardIcon(QStyle::SP_MessageBoxWarning));
    sonDugmeler(raporlar);

    QWidget *servis = sayfa(QStringLiteral("Servis"));
    AyarlarBtn =
        dugme(servis, eylem(QStringLiteral("Ayarlar"), &TAnaForm::AyarlarClick, &ayarlarAc),
              st->standardIcon(QStyle::SP_FileDialogDetailedView));
    FirmaBilgileriBtn = dugme(
        servis,
        eylem(QStringLiteral("Firma Bilgileri"), &TAnaForm::FirmaBilgileriClick, &firmaBilgileriAc),
        st->standardIcon(QStyle::SP_DirHomeIcon));
    ParaBirimleriBtn = dugme(
        servis,
        eylem(QStringLiteral("Para Birimleri"), &TAnaForm::ParaBirimleriClick, &paraBirimleriAc),
        st->standardIcon(QStyle::SP_DialogYesButton));
    SenetAyarlariBtn = dugme(
        servis,
        eylem(QStringLiteral("Senet Ayarları"), &TAnaForm::SenetAyarlariClick, &senetAyarlariAc),
        st->standardIcon(QStyle::SP_FileDialogContentsView));
    YedekServisiBtn =
        dugme(servis,
              eylem(QStringLiteral("Yedek Servisi"), &TAnaForm::YedekServisiClick, &yedekServisiAc),
              st->standardIcon(QStyle::SP_DriveHDIcon));
    KullanicilarBtn =
        dugme(servis,
              eylem(QStringLiteral("Kullanıcılar"), &TAnaForm::KullanicilarClick, &kullanicilarAc),
              st->standardIcon(QStyle::SP_DirIcon));
    MusteriAktarimiBtn = dugme(servis,
                               eylem(QStringLiteral("Müşteri Aktarımı"),
                                     &TAnaForm::MusteriAktarimiClick, &musteriAktarimiAc),
                               st->standardIcon(QStyle::SP_ArrowDown));
    KayitGecmisiBtn =
        dugme(servis,
              eylem(QStringLiteral("Kayıt Geçmişi"), &TAnaForm::KayitGecmisiClick, &kayitGecmisiAc),
              st->standardIcon(QStyle::SP_FileDialogInfoView));
    sonDugmeler(servis);

    KomutCubugu->setFixedHeight(KomutCubugu->sizeHint().height());
    return KomutCubugu;
}

QWidget *TAnaForm::musteriListesiniKur()
{
    auto *w = new QWidget(this);
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto *baslik = new QWidget(w);
    baslik->setObjectName(QStringLiteral("MusteriBaslik"));
    baslik->setAttribute(Qt::WA_StyledBackground);
    baslik->setStyleSheet(QStringLiteral("#MusteriBaslik { background: #1f3b5a; }"
                                         "QLabel { color: white; font-weight: bold; }"));
    auto *bl = new QHBoxLayout(baslik);
    bl->setContentsMargins(8, 4, 8, 4);
    MusteriBaslikLbl = new QLabel(QStringLiteral("Müşteri Listesi"), baslik);
    SeciliMusteriLbl = new QLabel(baslik);
    SeciliMusteriLbl->setObjectName(QStringLiteral("SeciliMusteriLbl"));
    SeciliMusteriLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bl->addWidget(MusteriBaslikLbl);
    bl->addStretch(1);
    bl->addWidget(SeciliMusteriLbl);
    lay->addWidget(baslik);

    using K = GridKolon;
    MusteriBakiyeleri = new MusteriBirimBakiyeleri(*Dm);
    // The money columns show each customer's figures per currency where the
    // database keeps more than one.
    auto birimli = [this](GridKolon k, int sutun) {
        k.gosterim = [this, sutun](int satir) {
            return MusteriBakiyeleri ? MusteriBakiyeleri->metin(satir, sutun) : QString();
        };
        // Exported as the list shows them: a column per currency.
        k.birimler = [this] {
            return MusteriBakiyeleri
                       ? MusteriBakiyeleri->birimler(AraEdit ? AraEdit->text() : QString())
                       : QStringList();
        };
        k.birimTutari = [this, sutun](int satir, const QString &birim) {
            return MusteriBakiyeleri ? MusteriBakiyeleri->tutar(satir, sutun, birim) : std::nullopt;
        };
        return k;
    };
    MusteriGrid =
        new DataGrid(Dm->CariTB,
                     {
                         {QStringLiteral("KARA"), QStringLiteral("Kara Liste"), K::EvetHayir, false,
                          false, false, false, 88},
                         {QStringLiteral("CARI_ADI"), QStringLiteral("Müşteri Adı"), K::Metin,
                          false, false, false, false, 260},
                         {QStringLiteral("TEL1"), QStringLiteral("Telefon 1"), K::Metin, false,
                          false, false, false, 105},
                         {QStringLiteral("TEL2"), QStringLiteral("Telefon 2"), K::Metin, false,
                          false, false, false, 105},
                         {QStringLiteral("TEL3"), QStringLiteral("Telefon 3"), K::Metin, false,
                          false, false, false, 105},
                         {QStringLiteral("CEP_TEL"), QStringLiteral("Cep Telefonu"), K::Metin,
                          false, false, false, false, 110},
                         {QStringLiteral("VERGI_DAIRESI"), QStringLiteral("Vergi Dairesi"),
                          K::Metin, true, false, false, false, 120},
                         {QStringLiteral("VERGI_NO"), QStringLiteral("V.No/TC Kimlik No"), K::Metin,
                          true, false, false, false, 120},
                         birimli({QStringLiteral("BORC"), QStringLiteral("Borç"), K::Para, false,
                                  false, true, false, 110},
                                 0),
                         birimli({QStringLiteral("ALACAK"), QStringLiteral("Ödenen"), K::Para,
                                  false, false, true, false, 110},
                                 1),
                         birimli({QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), K::Para,
                                  false, false, true, false, 110},
                                 2),
                         {QStringLiteral("DURUM"), QStringLiteral("Durum"), K::DurumIkonu, false,
                          false, false, false, 50},
                     },
                     w);
    MusteriGrid->setObjectName(QStringLiteral("MusteriGrid"));
    // A customer's figures in two currencies are shown whole: a column saved
    // narrower (in a one-currency time, or by hand) widens to them.
    MusteriBakiyeleri->okundu = [this] {
        QTimer::singleShot(0, this, [this] { musteriKolonlariniGenislet(); });
    };
    MusteriGrid->setAktarimAdi(QStringLiteral("Müşteri Listesi"));
    // Every read of the list, or of one row, reads the figures per currency again.
    m_bakiyeBaglantilari = {
        connect(Dm->CariTB, &Dataset::rowsReset, this, [this] { MusteriBakiyeleri->temizle(); }),
        connect(Dm->CariTB, &Dataset::rowChanged, this, [this] { MusteriBakiyeleri->temizle(); })};
    MusteriGrid->setAltToplamGoster(true);
    MusteriGrid->setBaslangicSiralamasi(0, Qt::AscendingOrder);
    MusteriGrid->setContextMenu(MusteriMenu);
    lay->addWidget(MusteriGrid, 1);
    MusteriBirimAltBilgisi = new BirimAltBilgisi(
        MusteriGrid, {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE")},
        [this] { return MusteriBirimToplamlari(*Dm, AraEdit ? AraEdit->text() : QString()); },
        [] { return CokBirimli(*Dm); }, false, w);
    lay->addWidget(MusteriBirimAltBilgisi);

    auto *ara = new QHBoxLayout;
    ara->setContentsMargins(0, 4, 0, 2);
    auto *araLbl = new QLabel(QStringLiteral("Müşteri Adına Göre Arama :"), w);
    AraEdit = new QLineEdit(w);
    AraEdit->setObjectName(QStringLiteral("AraEdit"));
    AraEdit->setMaxLength(50);
    AraEdit->setClearButtonEnabled(false);
    araLbl->setBuddy(AraEdit);
    HepsiBtn = new QPushButton(QStringLiteral("Hepsi"), w);
    HepsiBtn->setObjectName(QStringLiteral("HepsiBtn"));
    HepsiBtn->setAutoDefault(false);
    ara->addWidget(araLbl);
    ara->addWidget(AraEdit, 1);
    ara->addWidget(HepsiBtn);
    ara->addStretch(1);
    lay->addLayout(ara);

    connect(AraEdit, &QLineEdit::textChanged, this, [this] { calistir(&TAnaForm::AraEditChange); });
    connect(HepsiBtn, &QPushButton::clicked, this, [this] { calistir(&TAnaForm::HepsiBtnClick); });
    return w;
}

QWidget *TAnaForm::fisListesiniKur()
{
    FisSekmesi = new QTabWidget(this);
    FisSekmesi->setObjectName(QStringLiteral("FisSekmesi"));
    using K = GridKolon;
    FisGrid = new DataGrid(Dm->FisTB,
                           {
                               {QStringLiteral("FIS_NUM"), QStringLiteral("Fiş No"), K::Metin,
                                false, false, false, false, 90},
                               {QStringLiteral("TARIH"), QStringLiteral("Kayıt Tar."), K::Tarih,
                                false, false, false, false, 85},
                               {QStringLiteral("BASLAMA_TARIHI"), QStringLiteral("Baş.Tarihi"),
                                K::Tarih, false, false, false, false, 85},
                               {QStringLiteral("BITIS_TARIHI"), QStringLiteral("Bit.Tarihi"),
                                K::Tarih, false, false, false, false, 85},
                               {QStringLiteral("ADET"), QStringLiteral("Adet"), K::TamSayi, false,
                                false, false, false, 50},
                               {QStringLiteral("BIRIM"), QStringLiteral("Birim"), K::Ortali, false,
                                false, false, false, 55},
                               {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), K::Para, false,
                                false, true, false, 110},
                               {QStringLiteral("ODENEN"), QStringLiteral("Ödenen"), K::Para, false,
                                false, true, false, 110},
                               {QStringLiteral("KALAN"), QStringLiteral("Kalan"), K::Para, false,
                                false, true, false, 110},
                               {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), K::Metin,
                                false, false, false, false, 220},
                               {QStringLiteral("KEFIL"), QStringLiteral("Kefil"), K::Metin, false,
                                false, false, false, 160},
                           },
                           FisSekmesi);
    FisGrid->setObjectName(QStringLiteral("FisGrid"));
    FisGrid->setAktarimAdi(QStringLiteral("Fişler"));
    FisGrid->setAltToplamGoster(true);
    FisGrid->setContextMenu(FisMenu);
    auto *fisler = new QWidget(FisSekmesi);
    auto *fl = new QVBoxLayout(fisler);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(0);
    FisGrid->setParent(fisler);
    fl->addWidget(FisGrid, 1);
    FisBirimAltBilgisi = new BirimAltBilgisi(
        FisGrid, {QStringLiteral("TUTAR"), QStringLiteral("ODENEN"), QStringLiteral("KALAN")},
        [] { return FisBirimToplamlari(*Dm); }, [] { return CokBirimli(*Dm); }, true, fisler);
    fl->addWidget(FisBirimAltBilgisi);
    FisSekmesi->addTab(fisler,
                       QStringLiteral("Fişlerle ilgili işlem yapmak için üzerinde sağ tıklayınız"));
    connect(FisGrid, &DataGrid::satirCiftTiklandi, this, [this] {
        if (fisIcerigiAc)
            calistir(&TAnaForm::FisIcerigiAcClick);
    });
    return FisSekmesi;
}

void TAnaForm::musteriKolonlariniGenislet()
{
    if (!MusteriGrid || !MusteriBakiyeleri)
        return;
    QTableView *v = MusteriGrid->view();
    const QFontMetrics fm = v->fontMetrics();
    const char *alanlar[] = {"BORC", "ALACAK", "BAKIYE"};
    for (int sutun = 0; sutun < 3; ++sutun) {
        const int kolon = MusteriGrid->kolonIndeksi(QLatin1String(alanlar[sutun]));
        if (kolon < 0)
            continue;
        // The text, the cell's margins and the room a sort arrow takes.
        const int gerek = MusteriBakiyeleri->enGenisMetin(sutun, fm) + 16;
        if (gerek > 16 && v->columnWidth(kolon) < gerek)
            v->setColumnWidth(kolon, gerek);
    }
}

void TAnaForm::durumCubugunuKur()
{
    auto panel = [this](const QString &ad, int enAz) {
        auto *l = new QLabel(this);
        l->setObjectName(ad);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(enAz);
        l->setContentsMargins(6, 0, 6, 0);
        return l;
    };
    TarihLbl = panel(QStringLiteral("TarihLbl"), 90);
    SaatLbl = panel(QStringLiteral("SaatLbl"), 70);
    BaglantiLbl = panel(QStringLiteral("BaglantiLbl"), 70);
    KullaniciLbl = panel(QStringLiteral("KullaniciLbl"), 220);
    OnayTarihiLbl = panel(QStringLiteral("OnayTarihiLbl"), 160);
    ParaKaydiLbl = panel(QStringLiteral("ParaKaydiLbl"), 0);
    ParaKaydiLbl->setText(QStringLiteral("Para kaydı kapalı: veritabanının mantığı farklı"));
    ParaKaydiLbl->setStyleSheet(QStringLiteral("color: white; background: #b3261e;"));
    ParaKaydiLbl->hide();
    QStatusBar *sb = statusBar();
    sb->setSizeGripEnabled(false);
    sb->addWidget(TarihLbl);
    sb->addWidget(SaatLbl);
    sb->addWidget(BaglantiLbl);
    sb->addWidget(KullaniciLbl);
    sb->addWidget(OnayTarihiLbl, 1);
    sb->addPermanentWidget(ParaKaydiLbl);
}

void TAnaForm::mantikBulgulariniBildir()
{
    const QStringList &bulgular = Dm->Oturum.MantikBulgulari;
    if (bulgular.isEmpty())
        return;
    ParaKaydiLbl->show();
    // Recorded under whoever opened the program on it, and sealed at once.
    const bool kaydedildi = GecmisBulgusunuYaz(
        Dm->NVDB, QStringLiteral("Açılışta veritabanının mantığı programınkinden farklı "
                                 "bulundu; para kaydı kapatıldı: ") +
                      bulgular.join(QStringLiteral(" ")));
    if (kaydedildi)
        GecmisiMuhurle(Dm->NVDB);
    if (!Dm->Oturum.yoneticiMi()) {
        Mesaj::uyari(this, ParaKaydiKapaliMetni());
        return;
    }
    QString metin = QStringLiteral("Veritabanının mantığı programınkinden farklı: satış, tahsilat "
                                   "ve silme kaydedilemez..\n\n") +
                    bulgular.join(u'\n') +
                    QStringLiteral("\n\nProgramı her bilgisayarda kapatıp veritabanının bulunduğu "
                                   "makinada KelvasaGecis (kelvasa-gecis) ile \"Geçiş İşlemine "
                                   "Başla\" deyiniz: programın mantığı yeniden kurulur. "
                                   "Bu programın olmayan tetikleyicileri elle kaldırınız.");
    if (!kaydedildi)
        metin += QStringLiteral("\nBu bulgu kayıt geçmişine yazılamadı.");
    Mesaj::uyari(this, metin);
}

void TAnaForm::saatiGuncelle()
{
    // Day first, as every date of the program: 13.12.2026, never 12.13.2026.
    TarihLbl->setText(TarihBicimle(QDate::currentDate()));
    SaatLbl->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
}

void TAnaForm::seciliMusteriyiGoster()
{
    Dataset *cari = Dm->CariTB;
    SeciliMusteriLbl->setText(cari->isOpen() && cari->recNo() >= 0
                                  ? cari->asString(QStringLiteral("CARI_ADI"))
                                  : QString());
}

bool TAnaForm::fisVar() const
{
    return Dm->FisTB->isOpen() && Dm->FisTB->recordCount() > 0 && Dm->FisTB->recNo() >= 0;
}

void TAnaForm::ilkMusteriyiSec()
{
    QTableView *v = MusteriGrid->view();
    QAbstractItemModel *m = v->model();
    if (m->rowCount() == 0)
        return;
    const int kolon = v->horizontalHeader()->logicalIndex(0);
    v->setCurrentIndex(m->index(0, qMax(0, kolon)));
}

// ---------------------------------------------------------------- show, close

void TAnaForm::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    KomutCalistir(this, [this] { FormShow(); });
}

void TAnaForm::FormShow()
{
    mantikBulgulariniBildir();
    // The settings read once for both: the backup at start and the lock date.
    ayarAc(*Dm);
    const bool yedek = ayardaYedekZamani(*Dm->AyarTB, QStringLiteral("0"));
    Dm->Oturum.OnayTarihi = ayardakiOnayTarihi(*Dm->AyarTB);
    Dm->AyarTB->close();
    if (yedek && otomatikYedek) {
        otomatikYedek(this);
        // A restore may have brought back another lock date.
        Dm->Oturum.OnayTarihi = AyarOnayTarihiMetni(*Dm);
    }

    saatiGuncelle();
    m_saat->start();
    BaglantiLbl->setText(Dm->Oturum.BaglantiModu);
    KullaniciLbl->setText(QStringLiteral("Kullanıcı : ") + Dm->Oturum.AktifKullanici.KullaniciAdi +
                          QStringLiteral(" / Yönetici mi : ") + Dm->Oturum.AktifKullanici.Yonetici);
    OnayTarihiLbl->setText(QStringLiteral("Onay Tarihi : ") + Dm->Oturum.OnayTarihi);

    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    KomutCubugu->setCurrentIndex(0);

    GYukle(MusteriGrid, QStringLiteral("MusListe"));
    GYukle(FisGrid, QStringLiteral("SenetLis"));

    MusteriListesiniAc(*Dm, QString());
    FisListesiniAc(*Dm);
    ilkMusteriyiSec();
    MusteriGrid->view()->setFocus();
}

void TAnaForm::closeEvent(QCloseEvent *e)
{
    if (m_kapaniyor) {
        e->accept();
        return;
    }
    e->ignore();
    bool kapanabilir = false;
    KomutCalistir(this, [&] { kapanabilir = FormCloseQuery(); });
    if (!kapanabilir)
        return;
    m_kapaniyor = true;
    KomutCalistir(this, [this] { FormClose(); });
    Yerlesim::kaydet(this, Yerlesim::varsayilanDosya(), QStringLiteral("Ana Sayfa"));
    e->accept();
}

void TAnaForm::sessizKapat()
{
    m_sessiz = true;
    close();
}

bool TAnaForm::FormCloseQuery()
{
    if (m_sessiz) {
        hide();
        return true;
    }
    if (!Mesaj::soru(this, QStringLiteral("Programdan Çıkmak İstediğinizden Emin misiniz ?")))
        return false;
    hide();
    // The window goes away whatever the backup does.
    KomutCalistir(this, [this] {
        if (OtomatikYedekZamani(*Dm, QStringLiteral("1")) && otomatikYedek)
            otomatikYedek(this);
    });
    Dm->AyarTB->close();
    return true;
}

void TAnaForm::FormClose()
{
    m_saat->stop();
    Dm->FisTB->close();
    Dm->CariTB->close();
    GKaydet(MusteriGrid, QStringLiteral("MusListe"));
    GKaydet(FisGrid, QStringLiteral("SenetLis"));
    // The chain's end as this seat leaves it, written outside the database:
    // whoever rewrites the history later cannot rewrite this line. Rows
    // written from outside are sealed into it first, unless the program is
    // being ended from outside (nothing is committed then).
    if (!Dm->NVDB.isAttached())
        return;
    if (!m_sessiz) {
        try {
            GecmisiMuhurle(Dm->NVDB);
        } catch (const fb::Error &) {
        }
    }
    ZincirSonunuYaz(
        Dm->NVDB, CapaDosyasi(),
        QStringLiteral("program sonu %1 %2 %3")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                 Dm->Oturum.AktifKullanici.KullaniciAdi, Dm->NVDB.databaseName()));
}

// ---------------------------------------------------------------- commands

void TAnaForm::MusteriKartiAcClick()
{
    ardindan([this] { MusteriKartiAc(this); }, [] { Dm->CariTB->refresh(); });
}

void TAnaForm::SenetEkleClick()
{
    // A voucher always belongs to a customer: with none selected (a search
    // that found nobody) there is no one to sell to.
    if (!Dm->CariTB->isOpen() || Dm->CariTB->recNo() < 0)
        return;
    ac(senetEkleAc, this);
}

void TAnaForm::MusteriyeOzelClick()
{
    ac(musteriyeOzelAnalizAc, this);
}

void TAnaForm::TumTaksitlerClick()
{
    ac(tumTaksitlerAnalizAc, this);
}

void TAnaForm::TarihKilitlemeClick()
{
    if (Dm->Oturum.AktifKullanici.OnaySistemi != E) {
        Mesaj::bilgi(this,
                     QStringLiteral("Onay sistemi kullanılmıyor. Gerekli ayarlar yapılmamış.."));
        return;
    }
    ac(tarihKilitlemeAc, this);
}

void TAnaForm::GenelDurumClick()
{
    if (!genelDurumAc)
        return;
    const QVariant cariNo = genelDurumAc(this);
    if (!cariNo.isValid())
        return;
    // The customer chosen in the summary: all customers listed, that one selected.
    if (!AraEdit->text().isEmpty())
        AraEdit->clear();
    Dm->CariTB->locate(QStringLiteral("CARI_NO"), cariNo);
}

void TAnaForm::VadeListesiClick()
{
    ac(vadeListesiAc, this);
}

void TAnaForm::TahsilatListesiClick()
{
    ac(tahsilatListesiAc, this);
}

void TAnaForm::EkstreClick()
{
    // A statement is always some customer's.
    if (!Dm->CariTB->isOpen() || Dm->CariTB->recNo() < 0)
        return;
    ac(ekstreAc, this);
}

void TAnaForm::GecikenOdemelerClick()
{
    // The list opens a customer's card: his row is re-read afterwards.
    ardindan([this] { ac(gecikenOdemelerAc, this); },
             [] {
                 if (Dm->CariTB->isOpen() && Dm->CariTB->recNo() >= 0)
                     Dm->CariTB->refresh();
             });
}

void TAnaForm::AyarlarClick()
{
    ac(ayarlarAc, this);
}

void TAnaForm::FirmaBilgileriClick()
{
    ac(firmaBilgileriAc, this);
}

void TAnaForm::ParaBirimleriClick()
{
    ac(paraBirimleriAc, this);
}

void TAnaForm::SenetAyarlariClick()
{
    ac(senetAyarlariAc, this);
}

void TAnaForm::YedekServisiClick()
{
    ac(yedekServisiAc, this);
}

void TAnaForm::KullanicilarClick()
{
    if (Dm->Oturum.AktifKullanici.Yonetici != E) {
        Mesaj::bilgi(this, QStringLiteral("Kullanıcı Tanımlarını Sadece Yönetici Değiştirebilir.."),
                     QStringLiteral(".::!::."));
        return;
    }
    ardindan([this] { ac(kullanicilarAc, this); }, [] { OnaySisteminiYenidenOku(*Dm); });
}

// Customers from a spreadsheet: administrators only. The list is read again
// afterwards, with the select it had (a search stays).
void TAnaForm::MusteriAktarimiClick()
{
    if (Dm->Oturum.AktifKullanici.Yonetici != E) {
        Mesaj::bilgi(this, QStringLiteral("Müşteri Aktarımını Sadece Yönetici Yapabilir.."),
                     QStringLiteral(".::!::."));
        return;
    }
    ardindan([this] { ac(musteriAktarimiAc, this); },
             [] {
                 Dataset *cari = Dm->CariTB;
                 if (cari->isOpen() && !cari->isEditing()) {
                     cari->close();
                     cari->open();
                 }
             });
}

void TAnaForm::KayitGecmisiClick()
{
    if (Dm->Oturum.AktifKullanici.Yonetici != E) {
        Mesaj::bilgi(this, QStringLiteral("Kayıt Geçmişini Sadece Yönetici Görebilir.."),
                     QStringLiteral(".::!::."));
        return;
    }
    ac(kayitGecmisiAc, this);
}

void TAnaForm::FisKartiAcClick()
{
    if (!fisVar())
        return;
    ardindan([this] { ac(fisKartiAc, this); }, [] { Dm->CariTB->refresh(); });
}

void TAnaForm::FisIcerigiAcClick()
{
    if (!fisVar())
        return;
    ardindan([this] { ac(fisIcerigiAc, this); },
             [] {
                 Dm->CariTB->refresh();
                 Dm->FisTB->refresh();
             });
}

void TAnaForm::FisiSilClick()
{
    if (!fisVar())
        return;
    if (Dm->Oturum.paraKaydiKapali()) {
        Mesaj::bilgi(this, ParaKaydiKapaliMetni());
        return;
    }
    if (Dm->Oturum.IsDateLocked(Dm->FisTB->asDate(QStringLiteral("TARIH")))) {
        Mesaj::bilgi(this, QStringLiteral("Kilitlenmiş tarih öncesinde fişi silemezsiniz.."),
                     QStringLiteral(".::!::."));
        return;
    }
    // The notes and collections as they stand when the clerk is asked: the
    // delete goes ahead only while they and the totals on the list still hold.
    const std::optional<FisDurumu> sorulanda =
        FisDurumuOku(*Dm, Dm->FisTB->value(QStringLiteral("FIS_NO")));
    if (!Mesaj::soru(this,
                     QStringLiteral("Bu Fişle birlikte senetleride silinecektir. Emin misiniz ?")))
        return;
    const FisSilme s = sorulanda ? FisiSil(*Dm, *sorulanda) : FisSilme{};
    if (s.sonuc == FisSilmeSonucu::Silindi)
        return;
    Mesaj::bilgi(this, FisSilmeMetni(s), QStringLiteral(".:: ! ::."));
    // The list shows the voucher as it stands now.
    if (s.sonuc == FisSilmeSonucu::Yok) {
        Dm->FisTB->close();
        Dm->FisTB->open();
    } else {
        Dm->FisTB->refresh();
    }
    Dm->CariTB->refresh();
}

void TAnaForm::HakkindaClick()
{
    THakkindaForm f(this);
    f.exec();
}

void TAnaForm::AraEditChange()
{
    MusteriListesiniAc(*Dm, AraEdit->text());
    ilkMusteriyiSec();
}

void TAnaForm::HepsiBtnClick()
{
    // With no search text there is no change to re-read on: read again here,
    // so "Hepsi" always shows the customers as they are now.
    if (AraEdit->text().isEmpty())
        AraEditChange();
    else
        AraEdit->clear();
}

// ---------------------------------------------------------------- about

THakkindaForm::THakkindaForm(QWidget *parent) : KForm(parent)
{
    setWindowTitle(QStringLiteral("Hakkında"));
    ResimLbl = new QLabel(this);
    ResimLbl->setObjectName(QStringLiteral("ResimLbl"));
    ResimLbl->setPixmap(ProgramResmi(QSize(200, 200)));
    ResimLbl->setFixedSize(200, 200);

    BilgiLbl = new QLabel(this);
    BilgiLbl->setObjectName(QStringLiteral("BilgiLbl"));
    BilgiLbl->setTextFormat(Qt::RichText);
    BilgiLbl->setText(QStringLiteral("<p style='font-size:large'><b>Dorvani</b></p>"
                                     "<p>Senetli Satış Takip Programı<br>Sürüm %1</p>"
                                     "<p><b>Nervio Yazılım</b></p>")
                          .arg(SurumMetni().toHtmlEscaped()));
    BilgiLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BilgiLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);

    KapatBtn = new QPushButton(QStringLiteral("&Kapat"), this);
    KapatBtn->setObjectName(QStringLiteral("KapatBtn"));
    connect(KapatBtn, &QPushButton::clicked, this, [this] { kapat(); });

    auto *ust = new QHBoxLayout;
    ust->addWidget(ResimLbl);
    ust->addSpacing(12);
    ust->addWidget(BilgiLbl, 1);
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(KapatBtn);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addLayout(alt);
    setFixedSize(sizeHint().expandedTo(QSize(460, 250)));
}
