/*
 * Builds the customer statement window: on showing, the customer current in the data module's
 * CariTB is taken, its movements are read from NVDB and turned into statement lines for a date
 * range. Each listing fills two views of the same lines in step, the on-screen table model and the
 * memory source EkstreList that the template "Ekstre" prints, so a preview matches what was
 * listed. Preview first lists again from the editors, then prints only when lines exist.
 */
#include "ekstrepenceresi.h"

#include "datasetkaynagi.h"
#include "dm.h"
#include "editors.h"
#include "listepenceresi.h"
#include "mesaj.h"
#include "para.h"
#include "raporservisi.h"
#include "reportengine.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTarihAraligi = QStringLiteral("TARIH_ARALIGI");

// A debit or credit of nothing prints as an empty cell.
QVariant tutar(qint64 kurus)
{
    // A zero amount becomes a null QVariant, not 0.0, so the printed debit or credit cell stays
    // blank.
    return kurus == 0 ? QVariant() : QVariant(kurusToDouble(kurus));
}

} // namespace

// This order is EkstreList's column order and must match the nine values appended per line in
// tabloyuDoldur.
QStringList EkstreAlanlari()
{
    return {QStringLiteral("BIRIM"),    QStringLiteral("TARIH"),  QStringLiteral("ISLEM"),
            QStringLiteral("BELGE_NO"), QStringLiteral("SENET"),  QStringLiteral("ACIKLAMA"),
            QStringLiteral("BORC"),     QStringLiteral("ALACAK"), QStringLiteral("BAKIYE")};
}

// KListeForm receives the title, the template name "Ekstre", the source names FirmaList and
// CariList and the captions; EkstreList is built in the initializer so it can be added to
// Report1() first thing.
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
    Report1().addDataSource(m_ekstreList.get());
    // Only TARIH_ARALIGI, in any letter case, is answered, from the editors' texts at the time of
    // the request.
    Report1().setVariableHandler([this](const QString &ad, QVariant &deger) {
        if (ad.compare(kTarihAraligi, Qt::CaseInsensitive) == 0)
            deger = TarihAraligi();
    });

    m_musteri = new QLabel(this);
    m_musteri->setObjectName(QStringLiteral("MusteriAdi"));
    QFont kalin = m_musteri->font();
    kalin.setBold(true);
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

    m_model = new QStandardItemModel(0, 9, this);
    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("Birim"), QStringLiteral("Tarih"), QStringLiteral("İşlem"),
         QStringLiteral("Belge No"), QStringLiteral("Senet"), QStringLiteral("Açıklama"),
         QStringLiteral("Borç"), QStringLiteral("Alacak"), QStringLiteral("Bakiye")});
    m_liste = new QTableView(this);
    m_liste->setObjectName(QStringLiteral("EkstreListe"));
    m_liste->setModel(m_model);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setAlternatingRowColors(true);
    m_liste->verticalHeader()->hide();
    m_liste->verticalHeader()->setDefaultSectionSize(m_liste->fontMetrics().height() + 6);
    m_liste->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    // Column 5 gets no fixed width (0) since it stretches over the space the others leave.
    const int genislikler[] = {44, 80, 110, 80, 110, 0, 95, 95, 100};
    for (int i = 0; i < 9; ++i)
        if (genislikler[i])
            m_liste->setColumnWidth(i, genislikler[i]);

    m_listeleBtn->setAutoDefault(false);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(8, 6, 8, 8);
    govde->addWidget(m_musteri);
    govde->addLayout(aralik);
    govde->addWidget(m_liste, 1);
    govde->addLayout(komutSatiri());
    cerceveKur(govde);

    komut(m_listeleBtn, [this] { ListeleBtnClick(); });
    resize(900, 560);
}

TEkstreForm::~TEkstreForm() = default;

void TEkstreForm::FormShow()
{
    // A customer counts only if CariTB is open and on a record; otherwise the number is null, the
    // heading empty and nothing is read.
    const Dataset *c = Dm->CariTB;
    const bool cariVar = c->isOpen() && c->recNo() >= 0;
    m_cariNo = cariVar ? c->value(QStringLiteral("CARI_NO")) : QVariant();
    m_musteri->setText(cariVar ? c->asString(QStringLiteral("CARI_ADI")) : QString());
    // From the first voucher to today.
    const QList<EkstreHareketi> hareketler =
        m_cariNo.isNull() ? QList<EkstreHareketi>()
                          : EkstreHareketleriniOku(Dm->NVDB, m_cariNo.toInt());
    // The movements read once here give both the start date and the first lines, so the first
    // listing needs no second read.
    m_ilk->setDate(EkstreBaslangici(hareketler));
    m_son->setDate(QDate::currentDate());
    m_satirlar = EkstreSatirlari(hareketler, m_ilk->date(), m_son->date());
    tabloyuDoldur();
    m_ilk->setFocus();
}

QString TEkstreForm::TarihAraligi() const
{
    return m_ilk->text() + QStringLiteral(" - ") + m_son->text();
}

bool TEkstreForm::ListeleBtnClick()
{
    const QString hata = TarihAraligiHatasi(m_ilk->text(), m_son->text());
    if (!hata.isEmpty()) {
        Mesaj::bilgi(this, hata);
        return false;
    }
    // Movements are read again on each listing; with no customer the lines are empty and the call
    // still returns true.
    m_satirlar = m_cariNo.isNull()
                     ? QList<EkstreSatiri>()
                     : EkstreSatirlari(EkstreHareketleriniOku(Dm->NVDB, m_cariNo.toInt()),
                                       m_ilk->date(), m_son->date());
    tabloyuDoldur();
    return true;
}

void TEkstreForm::tabloyuDoldur()
{
    // Table and EkstreList are both emptied so a new listing replaces the last; EkstreList is
    // opened only when closed.
    m_model->removeRows(0, m_model->rowCount());
    m_ekstreList->clear();
    if (!m_ekstreList->isOpen())
        m_ekstreList->open();
    const QLocale tr(QLocale::Turkish);
    for (const EkstreSatiri &s : std::as_const(m_satirlar)) {
        m_ekstreList->appendRow({s.birim, s.tarih, EkstreIslemAdi(s.tur), s.belgeNo, s.senet,
                                 s.aciklama, tutar(s.borcKurus), tutar(s.alacakKurus),
                                 kurusToDouble(s.bakiyeKurus)});
        QList<QStandardItem *> satir;
        auto hucre = [&](const QString &metin, Qt::Alignment hiza = Qt::AlignLeft) {
            auto *i = new QStandardItem(metin);
            i->setTextAlignment(hiza | Qt::AlignVCenter);
            satir << i;
        };
        // Debit and credit go blank at zero, as tutar() does for EkstreList, while the balance
        // always shows a number.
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
        // Rows of kind Devir are set in italics across all nine cells.
        if (s.tur == EkstreSatiri::Tur::Devir) {
            for (QStandardItem *i : satir) {
                QFont f = i->font();
                f.setItalic(true);
                i->setFont(f);
            }
        }
        m_model->appendRow(satir);
    }
    // EkstreList's current row is the first line, or -1 when there are none.
    m_ekstreList->setCurrentRow(m_satirlar.isEmpty() ? -1 : 0);
}

void TEkstreForm::OnizlemeBtnClick()
{
    // A date still being typed is taken over before the texts are read.
    m_ilk->setFocus();
    m_son->setFocus();
    m_ilk->setFocus();
    // Listing again makes the preview use the dates as they stand now; a bad range stops here
    // after its message.
    if (!ListeleBtnClick())
        return;
    // An empty statement gives a message instead of an empty preview.
    if (m_satirlar.isEmpty()) {
        Mesaj::bilgi(this, QStringLiteral("Listelenecek bilgi bulunamadı.."));
        return;
    }
    yazdir();
}
