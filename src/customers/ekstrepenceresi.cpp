/*
 * Shows the statement of the customer current in Dm->CariTB. FormShow records the customer number,
 * reads the movements once, sets the range from the first movement to today and lists it.
 * ListeleBtnClick reruns the selects for whatever range is typed. tabloyuDoldur feeds the same
 * m_satirlar into three outputs: the on-screen model, the EkstreList data source the report
 * template prints, and a totals table whose columns follow the list's header widths. Preview
 * relists before printing. The Excel action writes the current lines through EkstreXlsxYaz, with
 * per-currency SUMIF totals. Every later relist depends on m_cariNo as set by FormShow.
 */
#include "ekstrepenceresi.h"

#include "datasetkaynagi.h"
#include "diyalog.h"
#include "dm.h"
#include "editors.h"
#include "ekstre.h"
#include "listeform.h"
#include "mesaj.h"
#include "para.h"
#include "raporservisi.h"
#include "reportengine.h"
#include "tarihaligi.h"
#include "xlsxyazici.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The report asks for this variable by name, and the handler below compares it case-insensitively.
const QString kTarihAraligi = QStringLiteral("TARIH_ARALIGI");

// A debit or credit of nothing prints as an empty cell.
QVariant tutar(qint64 kurus)
{
    // Zero gives a null QVariant instead of 0.0. The balance is converted directly elsewhere, so a
    // zero balance still prints.
    return kurus == 0 ? QVariant() : QVariant(kurusToDouble(kurus));
}

} // namespace

namespace {

// Shared by the screen model and the sheet; the order must match Kolon.
const QStringList &ekstreBasliklari()
{
    static const QStringList b = {
        QStringLiteral("Birim"),    QStringLiteral("Tarih"),  QStringLiteral("İşlem"),
        QStringLiteral("Belge No"), QStringLiteral("Senet"),  QStringLiteral("Açıklama"),
        QStringLiteral("Borç"),     QStringLiteral("Alacak"), QStringLiteral("Bakiye")};
    return b;
}

// Column indexes into ekstreBasliklari; KolonSayisi is their count, 9.
enum Kolon
{
    KBirim,
    KTarih,
    KIslem,
    KBelge,
    KSenet,
    KAciklama,
    KBorc,
    KAlacak,
    KBakiye,
    KolonSayisi
};

} // namespace

bool EkstreXlsxYaz(const QString &yol, const QString &sayfaAdi, const QList<EkstreSatiri> &satirlar,
                   QString *hata)
{
    // Each cell is written by Kolon index, so the sheet's columns match the window's.
    XlsxYazici x(yol, sayfaAdi);
    x.baslikYaz(ekstreBasliklari());
    const int ilk = x.satir() + 1; // the first line's row as the sheet numbers it
    for (const EkstreSatiri &s : satirlar) {
        x.metin(KBirim, s.birim);
        x.tarih(KTarih, s.tarih);
        x.metin(KIslem, EkstreIslemAdi(s.tur));
        x.metin(KBelge, s.belgeNo);
        x.metin(KSenet, s.senet);
        x.metin(KAciklama, s.aciklama);
        // Zero debits and credits are left blank, while the balance is always written.
        if (s.borcKurus != 0)
            x.para(KBorc, s.borcKurus);
        if (s.alacakKurus != 0)
            x.para(KAlacak, s.alacakKurus);
        x.para(KBakiye, s.bakiyeKurus);
        x.sonrakiSatir();
    }
    const int son = x.satir(); // the last line's row
    x.listeyiBitir();
    x.sonrakiSatir(); // one empty row between the lines and their totals
    // Never one sum over two currencies: each adds its own rows only.
    const QString b = XlsxYazici::kolonHarfi(KBirim);
    // For each currency, a row with bold labels and formulas that total only that currency's rows.
    for (const EkstreToplami &t : EkstreToplamlari(satirlar)) {
        x.metin(KBirim, t.birim, true);
        x.metin(KIslem, QStringLiteral("Toplam"), true);
        for (const auto &[kolon, kurus] :
             {std::pair{int(KBorc), t.borcKurus}, std::pair{int(KAlacak), t.alacakKurus}}) {
            const QString k = XlsxYazici::kolonHarfi(kolon);
            x.toplamFormulu(kolon,
                            QStringLiteral("SUMIF(%1%2:%1%3,\"%4\",%5%2:%5%3)")
                                .arg(b)
                                .arg(ilk)
                                .arg(son)
                                .arg(QString(t.birim).replace(u'"', QStringLiteral("\"\"")), k),
                            kurus);
        }
        // The closing balance is written as a value, not as a formula.
        x.para(KBakiye, t.bakiyeKurus, true);
        x.sonrakiSatir();
    }
    // The result depends on closing the file, which is where a write failure is reported through
    // |hata|.
    return x.kapat(hata);
}

// The order must match the values appended per line in tabloyuDoldur.
QStringList EkstreAlanlari()
{
    return {QStringLiteral("BIRIM"),    QStringLiteral("TARIH"),  QStringLiteral("ISLEM"),
            QStringLiteral("BELGE_NO"), QStringLiteral("SENET"),  QStringLiteral("ACIKLAMA"),
            QStringLiteral("BORC"),     QStringLiteral("ALACAK"), QStringLiteral("BAKIYE")};
}

TEkstreForm::TEkstreForm(QWidget *parent)
    : KListeForm({QStringLiteral("Cari Hesap Ekstresi"),
                  QStringLiteral("Ekstre"),
                  {QStringLiteral("FirmaList"), QStringLiteral("CariList")},
                  QStringLiteral("Cari Hesap Ekstresi Düzenle"),
                  QStringLiteral("Ö&nizleme"),
                  QStringLiteral("Kapat : ESC")},
                 parent),
      m_ekstreList(
          std::make_unique<Rapor::MemoryDataSource>(QStringLiteral("EkstreList"), EkstreAlanlari()))
{
    // m_ekstreList is built in the initializer list, so it exists here to be registered with the
    // report.
    Report1().addDataSource(m_ekstreList.get());
    // The date range is taken from the editors' texts at the moment the report asks for it.
    Report1().setVariableHandler([this](const QString &ad, QVariant &deger) {
        if (ad.compare(kTarihAraligi, Qt::CaseInsensitive) == 0)
            deger = TarihAraligi();
    });

    m_musteri = new QLabel(this);
    m_musteri->setObjectName(QStringLiteral("MusteriAdi"));
    QFont kalin = m_musteri->font();
    kalin.setBold(true);
    // Bold and one point larger than the default font.
    kalin.setPointSize(kalin.pointSize() + 1);
    m_musteri->setFont(kalin);

    m_ilk = new TarihEdit(this);
    m_ilk->setObjectName(QStringLiteral("IlkTarih"));
    m_son = new TarihEdit(this);
    m_son->setObjectName(QStringLiteral("SonTarih"));
    for (TarihEdit *e : {m_ilk, m_son})
        e->setMaximumWidth(140);
    m_listeleBtn = new QPushButton(QStringLiteral("&Listele"), this);

    auto *aralik = new QHBoxLayout;
    aralik->addWidget(new QLabel(QStringLiteral("Tarih Aralığı :"), this));
    aralik->addWidget(m_ilk);
    aralik->addWidget(new QLabel(QStringLiteral("-"), this));
    aralik->addWidget(m_son);
    aralik->addWidget(m_listeleBtn);
    aralik->addStretch();

    m_model = new QStandardItemModel(0, KolonSayisi, this);
    m_model->setHorizontalHeaderLabels(ekstreBasliklari());
    m_liste = new QTableView(this);
    m_liste->setObjectName(QStringLiteral("EkstreListe"));
    m_liste->setModel(m_model);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setAlternatingRowColors(true);
    m_liste->verticalHeader()->hide();
    // Font height plus 6. The totals table copies this height so its rows line up with the list's.
    m_liste->verticalHeader()->setDefaultSectionSize(m_liste->fontMetrics().height() + 6);
    // Açıklama (column 5) stretches. Its entry below is 0, so no fixed width is set for it.
    m_liste->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    // Widths follow Kolon order, and 0 means "leave unset".
    const int genislikler[] = {44, 80, 110, 80, 110, 0, 95, 95, 100};
    for (int i = 0; i < KolonSayisi; ++i)
        if (genislikler[i])
            m_liste->setColumnWidth(i, genislikler[i]);

    // The totals per currency stand under the list's own columns and follow
    // their widths.
    m_toplamModel = new QStandardItemModel(0, KolonSayisi, this);
    m_toplamlar = new QTableView(this);
    m_toplamlar->setObjectName(QStringLiteral("EkstreToplamlari"));
    m_toplamlar->setModel(m_toplamModel);
    m_toplamlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_toplamlar->setSelectionMode(QAbstractItemView::NoSelection);
    m_toplamlar->setFocusPolicy(Qt::NoFocus);
    m_toplamlar->horizontalHeader()->hide();
    m_toplamlar->verticalHeader()->hide();
    m_toplamlar->verticalHeader()->setDefaultSectionSize(
        m_liste->verticalHeader()->defaultSectionSize());
    // Scroll bars are off: the horizontal position is driven from the list's scroll bar below, and
    // the height is fixed to the row count.
    m_toplamlar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_toplamlar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_toplamlar->setShowGrid(false);
    // The height is set by tabloyuDoldur after each fill.
    m_toplamlar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QHeaderView *ust = m_liste->horizontalHeader();
    // Copies every list column's width onto the totals table. It runs on each resize and geometry
    // change, and once now for the initial layout.
    auto genislikleriAl = [this, ust] {
        for (int i = 0; i < KolonSayisi; ++i)
            m_toplamlar->setColumnWidth(i, ust->sectionSize(i));
    };
    connect(ust, &QHeaderView::sectionResized, this, genislikleriAl);
    connect(ust, &QHeaderView::geometriesChanged, this, genislikleriAl);
    connect(m_liste->horizontalScrollBar(), &QScrollBar::valueChanged,
            m_toplamlar->horizontalScrollBar(), &QScrollBar::setValue);
    genislikleriAl();

    m_xlsxEylemi = new QAction(QStringLiteral("Excel Dosyasına Aktar"), this);
    m_xlsxEylemi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Ctrl+E works while focus is anywhere inside this form.
    m_xlsxEylemi->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_xlsxEylemi);
    // The list's right-click menu shows the actions added to it, here the export.
    m_liste->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_liste->addAction(m_xlsxEylemi);
    connect(m_xlsxEylemi, &QAction::triggered, this,
            [this] { KomutCalistir(this, [this] { XlsxAktarClick(); }); });

    // The button does not become the default button when it takes focus.
    m_listeleBtn->setAutoDefault(false);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(8, 6, 8, 8);
    govde->addWidget(m_musteri);
    govde->addLayout(aralik);
    govde->addWidget(m_liste, 1);
    govde->addWidget(m_toplamlar);
    govde->addLayout(komutSatiri());
    cerceveKur(govde);

    komut(m_listeleBtn, [this] { ListeleBtnClick(); });
    resize(900, 560);
}

TEkstreForm::~TEkstreForm() = default;

void TEkstreForm::FormShow()
{
    const Dataset *c = Dm->CariTB;
    // A customer is taken only when the dataset is open and has a current record. Otherwise
    // m_cariNo stays null and the list is empty.
    const bool cariVar = c->isOpen() && c->recNo() >= 0;
    m_cariNo = cariVar ? c->value(QStringLiteral("CARI_NO")) : QVariant();
    m_musteri->setText(cariVar ? c->asString(QStringLiteral("CARI_ADI")) : QString());
    // From the first voucher to today.
    fb::Database &vt = Dm->NVDB;
    // One read serves both the default start date and the first listing.
    const QList<EkstreHareketi> hareketler =
        m_cariNo.isNull() ? QList<EkstreHareketi>() : EkstreHareketleriniOku(vt, m_cariNo.toInt());
    m_ilk->setDate(EkstreBaslangici(hareketler));
    m_son->setDate(QDate::currentDate());
    // The range is read back from the editors after setDate, so the lines use exactly the dates
    // shown.
    m_satirlar = EkstreSatirlari(hareketler, m_ilk->date(), m_son->date(), ParaBirimleri::oku(vt));
    tabloyuDoldur();
    m_ilk->setFocus();
}

QString TEkstreForm::TarihAraligi() const
{
    // The texts are used as typed, unlike the dates ListeleBtnClick passes to EkstreSatirlari.
    return m_ilk->text() + QStringLiteral(" - ") + m_son->text();
}

bool TEkstreForm::ListeleBtnClick()
{
    // The range is checked on the editors' texts before anything is read. On an error the message
    // is shown and the current lines stay as they were.
    const QString hata = TarihAraligiHatasi(m_ilk->text(), m_son->text());
    if (!hata.isEmpty()) {
        Mesaj::bilgi(this, hata);
        return false;
    }
    fb::Database &vt = Dm->NVDB;
    // The movements are read again on each call, so changes made since the window opened are
    // included.
    m_satirlar = m_cariNo.isNull()
                     ? QList<EkstreSatiri>()
                     : EkstreSatirlari(EkstreHareketleriniOku(vt, m_cariNo.toInt()), m_ilk->date(),
                                       m_son->date(), ParaBirimleri::oku(vt));
    tabloyuDoldur();
    return true;
}

void TEkstreForm::tabloyuDoldur()
{
    // Both the model and the data source are cleared, so they never keep lines from an earlier
    // listing.
    m_model->removeRows(0, m_model->rowCount());
    m_ekstreList->clear();
    // The data source is opened only on the first fill.
    if (!m_ekstreList->isOpen())
        m_ekstreList->open();
    const QLocale tr(QLocale::Turkish);
    for (const EkstreSatiri &s : std::as_const(m_satirlar)) {
        // Values follow EkstreAlanlari's order. Zero debits and credits are null, while the
        // balance is always numeric.
        m_ekstreList->appendRow({s.birim, s.tarih, EkstreIslemAdi(s.tur), s.belgeNo, s.senet,
                                 s.aciklama, tutar(s.borcKurus), tutar(s.alacakKurus),
                                 kurusToDouble(s.bakiyeKurus)});
        QList<QStandardItem *> satir;
        auto hucre = [&](const QString &metin, Qt::Alignment hiza = Qt::AlignLeft) {
            auto *i = new QStandardItem(metin);
            i->setTextAlignment(hiza | Qt::AlignVCenter);
            satir << i;
        };
        // |bos| blanks a zero amount. The balance passes false so a zero balance still shows.
        auto para = [&](qint64 k, bool bos) {
            hucre(bos && k == 0 ? QString() : ParaBicimle(k), Qt::AlignRight);
        };
        hucre(s.birim, Qt::AlignCenter);
        hucre(s.tarih.toString(QStringLiteral("dd.MM.yyyy")), Qt::AlignCenter);
        hucre(EkstreIslemAdi(s.tur));
        hucre(s.belgeNo, Qt::AlignCenter);
        hucre(s.senet);
        hucre(s.aciklama);
        para(s.borcKurus, true);
        para(s.alacakKurus, true);
        para(s.bakiyeKurus, false);
        // Devir lines are italic to set the amount brought forward apart from movements.
        if (s.tur == EkstreSatiri::Tur::Devir) {
            for (QStandardItem *i : satir) {
                QFont f = i->font();
                f.setItalic(true);
                i->setFont(f);
            }
        }
        m_model->appendRow(satir);
    }
    // The report's cursor goes to the first line, or to -1 when there are no lines.
    m_ekstreList->setCurrentRow(m_satirlar.isEmpty() ? -1 : 0);

    m_toplamModel->removeRows(0, m_toplamModel->rowCount());
    for (const EkstreToplami &t : EkstreToplamlari(m_satirlar)) {
        QList<QStandardItem *> satir;
        for (int i = 0; i < KolonSayisi; ++i) {
            auto *h = new QStandardItem;
            QFont f = h->font();
            f.setBold(true);
            h->setFont(f);
            h->setBackground(palette().alternateBase());
            // Columns from Borç onward are right-aligned.
            h->setTextAlignment((i >= KBorc ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            satir << h;
        }
        satir[KBirim]->setText(t.birim);
        satir[KBirim]->setTextAlignment(Qt::AlignCenter);
        // For example, "TL Toplam" stands under the İşlem column.
        satir[KIslem]->setText(QStringLiteral("%1 Toplam").arg(t.birim));
        satir[KBorc]->setText(ParaBicimle(t.borcKurus));
        satir[KAlacak]->setText(ParaBicimle(t.alacakKurus));
        satir[KBakiye]->setText(ParaBicimle(t.bakiyeKurus));
        m_toplamModel->appendRow(satir);
    }
    const int satirYuksekligi = m_toplamlar->verticalHeader()->defaultSectionSize();
    // The height is rows times row height plus the frame, and never less than one row, so the
    // strip stays visible with no totals. For example, two currencies with 22 px rows and a 1 px
    // frame give 2*22+2 = 46.
    m_toplamlar->setFixedHeight(qMax(1, int(m_toplamModel->rowCount())) * satirYuksekligi +
                                2 * m_toplamlar->frameWidth());
}

void TEkstreForm::XlsxAktarClick()
{
    // An empty listing exports nothing and only shows a message.
    if (m_satirlar.isEmpty()) {
        Mesaj::bilgi(this, QStringLiteral("Listelenecek bilgi bulunamadı.."));
        return;
    }
    const QString ad =
        XlsxYazici::sayfaAdiYap(QStringLiteral("Ekstre %1").arg(m_musteri->text()).trimmed());
    const QString yol = Diyalog::dosyaKaydet(
        this, QStringLiteral("Excel Dosyasına Aktar"),
        QDir::home().filePath(QStringLiteral("Cari Hesap Ekstresi %1.xlsx").arg(m_musteri->text())),
        QStringLiteral("Excel Dosyaları|*.xlsx"), QStringLiteral("xlsx"));
    // An empty path means the save dialog was cancelled.
    if (yol.isEmpty())
        return;
    QString hata;
    if (!EkstreXlsxYaz(yol, ad, m_satirlar, &hata)) {
        Mesaj::uyari(this, hata + QStringLiteral(".."));
        return;
    }
    // The count is of statement lines only, not of the total rows added under them.
    Mesaj::bilgi(this, QStringLiteral("%1 satır %2 dosyasına aktarıldı..")
                           .arg(m_satirlar.size())
                           .arg(QFileInfo(yol).fileName()));
}

void TEkstreForm::OnizlemeBtnClick()
{
    // A date still being typed is taken over before the texts are read.
    m_ilk->setFocus();
    m_son->setFocus();
    m_ilk->setFocus();
    // The preview lists again first, so the printout matches the editors. An invalid range stops
    // here after ListeleBtnClick's message.
    if (!ListeleBtnClick())
        return;
    if (m_satirlar.isEmpty()) {
        Mesaj::bilgi(this, QStringLiteral("Listelenecek bilgi bulunamadı.."));
        return;
    }
    // The lines printed are those just listed into EkstreList.
    yazdir();
}
