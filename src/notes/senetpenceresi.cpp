#include "senetpenceresi.h"

#include "datasetkaynagi.h"
#include "dm.h"
#include "grid.h"
#include "kilit.h"
#include "komutlar.h"
#include "mesaj.h"
#include "raporservisi.h"
#include "reportengine.h"
#include "tahsilat.h"
#include "tahsilatpenceresi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSenetSorgusu =
    QStringLiteral("SELECT * FROM SENET WHERE FIS_NO=:FIS_NO ORDER BY VADE_TARIHI");
// The voucher is bound as a parameter, the note follows the master.
const QString kTahsilSorgusu =
    QStringLiteral("SELECT * FROM TAHSILAT WHERE FIS_NO=:FIS_NO AND SENET_NO=:SENET_NO");
const QString kOzelAciklama = QStringLiteral("OZEL_ACIKLAMA");

const QStringList kRaporKaynaklari = {QStringLiteral("CariList"), QStringLiteral("FirmaList"),
                                      QStringLiteral("FisList"), QStringLiteral("SenetList"),
                                      QStringLiteral("TahsilList")};

} // namespace

// The special description cell: an upper-case line of at most 250
// characters whose typed text the window can take at any moment.
class OzelAciklamaDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        // Re-read the note first: posting writes its whole row, and the
        // collected total may have moved since the list was opened.
        Dataset *s = Dm->SenetTB;
        if (s->state() == DsState::Browse) {
            try {
                s->refresh();
            } catch (...) {
            }
        }
        auto *e = new QLineEdit(parent);
        e->setMaxLength(250);
        e->setFrame(false);
        return e;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        // Unchanged text writes nothing (and leaves the current note alone).
        auto *e = qobject_cast<QLineEdit *>(editor);
        if (e && e->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // Hands the text being typed in `view` to the model and closes the editor.
    void bitir(QAbstractItemView *view)
    {
        // The view knows only the editors still open.
        QWidget *e = view->indexWidget(view->currentIndex());
        if (!e)
            return;
        emit commitData(e);
        emit closeEditor(e, QAbstractItemDelegate::NoHint);
    }
};

TSenetForm::TSenetForm(QWidget *parent)
    : KForm(parent, QStringLiteral("Senetler")), m_rapor(std::make_unique<Rapor::ReportEngine>())
{
    for (const QString &ad : kRaporKaynaklari) {
        if (const RaporVeriKumesi *r = Dm->raporVeriKumesi(ad)) {
            m_kaynaklar.push_back(
                std::make_unique<DatasetKaynagi>(r->ad, r->kaynak, r->gorunurAlanlar));
            m_rapor->addDataSource(m_kaynaklar.back().get());
        }
    }
    // The receipt's penalty lines, of the collection in TahsilTB.
    m_rapor->setVariableHandler([](const QString &ad, QVariant &deger) {
        const bool senet = ad.compare(QStringLiteral("SENET_KISMI"), Qt::CaseInsensitive) == 0;
        if (!senet && ad.compare(QStringLiteral("GECIKME_CEZASI"), Qt::CaseInsensitive) != 0)
            return;
        const Dataset *t = Dm->TahsilTB;
        if (!t->isOpen() || t->recNo() < 0) {
            deger = QString();
            return;
        }
        const MakbuzCezaSatirlari m = MakbuzCezaSatirlariniBul(
            t->asKurus(QStringLiteral("TUTAR")), t->asKurus(QStringLiteral("GECIKME")),
            Dm->SenetTB->isOpen() ? Dm->SenetTB->asString(QStringLiteral("BIRIM")) : QString());
        deger = senet ? m.senetKismi : m.gecikme;
    });

    setWindowTitle(QStringLiteral("Senetler"));
    setBuyukHarf(true);

    m_musteriLbl = new QLabel(this);
    QFont kalin = m_musteriLbl->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 1);
    m_musteriLbl->setFont(kalin);

    auto *planLbl = new QLabel(QStringLiteral("Ödeme Planı"), this);
    m_onizlemeBtn = new QPushButton(QStringLiteral("Ö&nizleme"), this);
    m_tasarimBtn = new QToolButton(this);
    m_tasarimBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_tasarimBtn->setToolTip(QStringLiteral("Ödeme Planı Düzenle"));
    m_tasarimBtn->setAutoRaise(true);
    m_tahsilatBtn = new QPushButton(QStringLiteral("&Tahsilat"), this);
    m_senetBasimBtn = new QPushButton(QStringLiteral("&Senet Basımı"), this);
    m_kapatBtn = new QPushButton(QStringLiteral("Kapat : ESC"), this);
    m_gecmisBtn = new QPushButton(QStringLiteral("&Geçmiş"), this);
    // The note printing ("&Senet Basımı") and the record history ("&Geçmiş")
    // are other parts' windows: disabled or hidden while the program has none.
    m_gecmisBtn->setVisible(KomutTablosu::program().var(Komut::KayitGecmisi));
    for (QPushButton *b :
         {m_onizlemeBtn, m_tahsilatBtn, m_senetBasimBtn, m_gecmisBtn, m_kapatBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    m_tasarimBtn->setFocusPolicy(Qt::NoFocus);
    m_senetBasimBtn->setEnabled(KomutTablosu::program().var(Komut::SenetBasimi));

    auto *cubuk = new QHBoxLayout;
    cubuk->addWidget(planLbl);
    cubuk->addSpacing(4);
    cubuk->addWidget(m_onizlemeBtn);
    cubuk->addWidget(m_tasarimBtn);
    cubuk->addSpacing(16);
    cubuk->addWidget(m_tahsilatBtn);
    cubuk->addWidget(m_senetBasimBtn);
    cubuk->addWidget(m_gecmisBtn);
    cubuk->addStretch();
    cubuk->addWidget(m_kapatBtn);

    using K = GridKolon;
    auto para = [&](const char *alan, const char *baslik) {
        K k = GridKolonu(alan, baslik, K::Para, 90);
        k.gizlenemez = true;
        k.toplam = true;
        return k;
    };
    K ozel = GridKolonu("OZEL_ACIKLAMA", "Özel Açıklama", K::Metin, 180);
    ozel.duzenlenebilir = true;
    m_senetGrid = new DataGrid(
        Dm->SenetTB,
        {GridKolonu("S_NO", "S.No", K::Metin, 45),
         GridKolonu("KAYIT_TARIHI", "Kayıt", K::Tarih, 82),
         GridKolonu("VADE_TARIHI", "Vade", K::Tarih, 82), para("TUTAR", "Tutar"),
         para("TAHSIL", "Ödenen"), para("KALAN", "Kalan"),
         GridKolonu("BIRIM", "Birim", K::Metin, 40), GridKolonu("DURUM", "X", K::DurumIkonu, 26),
         GridKolonu("TAKSIT", "Taksit", K::Ortali, TaksitGenisligi(fontMetrics())),
         GridKolonu("ACIKLAMA", "Açıklama", K::Metin, 130), ozel},
        this);
    m_senetGrid->view()->horizontalHeader()->setStretchLastSection(true);
    // The rows keep the order of the select: by due date.
    m_senetGrid->setBaslangicSiralamasi(-1, Qt::AscendingOrder);
    m_senetGrid->setAltToplamGoster(true);
    m_ozelAciklama = new OzelAciklamaDelegate(m_senetGrid);
    const int ozelKolon = m_senetGrid->kolonIndeksi(kOzelAciklama);
    QTableView *sv = m_senetGrid->view();
    sv->setItemDelegateForColumn(ozelKolon, m_ozelAciklama);
    // Not on a mere move: an editor left open would pull the note back to
    // its row when the list is moved from code.
    sv->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Only the special description takes the focus: moving through a row
    // lands on it.
    connect(sv->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [sv, ozelKolon](const QModelIndex &cur) {
                if (!cur.isValid() || cur.column() == ozelKolon)
                    return;
                QMetaObject::invokeMethod(
                    sv,
                    [sv, ozelKolon] {
                        const QModelIndex c = sv->currentIndex();
                        if (c.isValid() && c.column() != ozelKolon)
                            sv->selectionModel()->setCurrentIndex(
                                c.siblingAtColumn(ozelKolon),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    },
                    Qt::QueuedConnection);
            });

    K tahsilatNo = GridKolonu("TAHSILAT_NO", "", K::TamSayi, 0);
    tahsilatNo.gizli = true;
    m_tahsilGrid = new DataGrid(Dm->TahsilTB,
                                {GridKolonu("MAKBUZ_NO", "Makbuz No", K::Metin, 90),
                                 GridKolonu("TUTAR", "Tutar", K::Para, 95),
                                 GridKolonu("TARIH", "Tarih", K::Tarih, 85),
                                 GridKolonu("GECIKME", "Gecikme Cezası", K::Para, 105),
                                 GridKolonu("ACIKLAMA", "Açıklama", K::Metin, 220), tahsilatNo},
                                this);
    m_tahsilGrid->view()->horizontalHeader()->setStretchLastSection(true);
    m_tahsilGrid->setBaslangicSiralamasi(-1, Qt::AscendingOrder);
    m_tahsilGrid->setAktarimAdi(QStringLiteral("Tahsilatlar"));

    m_tahsilMenu = new QMenu(this);
    m_silAct = m_tahsilMenu->addAction(QStringLiteral("Tahsilat Sil"));
    QMenu *makbuz = m_tahsilMenu->addMenu(QStringLiteral("Tahsilat Makbuzu"));
    m_makbuzOnizleAct = makbuz->addAction(QStringLiteral("Önzileme"));
    m_makbuzDuzenleAct = makbuz->addAction(QStringLiteral("Düzenle"));
    m_tahsilGrid->setContextMenu(m_tahsilMenu);

    m_tahsilSekme = new QTabWidget(this);
    m_tahsilSekme->addTab(m_tahsilGrid,
                          QStringLiteral("Tahsilatlarla ilgili işlem yapmak için üzerinde sağ "
                                         "tıklayınız"));

    auto *bolucu = new QSplitter(Qt::Vertical, this);
    bolucu->addWidget(m_senetGrid);
    bolucu->addWidget(m_tahsilSekme);
    bolucu->setStretchFactor(0, 3);
    bolucu->setStretchFactor(1, 1);
    bolucu->setChildrenCollapsible(false);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(8, 6, 8, 8);
    govde->addWidget(m_musteriLbl);
    govde->addLayout(cubuk);
    govde->addWidget(bolucu, 1);

    BaslikliCerceveKur(this, BaslikPaneli(QStringLiteral("Senet Listesi"), this), govde);

    komut(m_onizlemeBtn, [this] { OnizlemeBtnClick(); });
    komut(m_tasarimBtn, [this] { TasarimBtnClick(); });
    komut(m_tahsilatBtn, [this] { TahsilatBtnClick(); });
    komut(m_senetBasimBtn, [this] { SenetBasimBtnClick(); });
    komut(m_gecmisBtn, [this] {
        if (Dm->FisTB->isOpen() && Dm->FisTB->recNo() >= 0)
            KomutTablosu::program().ac(
                Komut::KayitGecmisi,
                {this, 0, int(Dm->FisTB->asInteger(QStringLiteral("FIS_NO")))});
    });
    connect(m_kapatBtn, &QPushButton::clicked, this, [this] { kapat(); });
    auto menuKomutu = [this](QAction *a, void (TSenetForm::*fn)()) {
        connect(a, &QAction::triggered, this,
                [this, fn] { KomutCalistir(this, [this, fn] { (this->*fn)(); }); });
    };
    menuKomutu(m_silAct, &TSenetForm::TahsilatSilClick);
    menuKomutu(m_makbuzOnizleAct, &TSenetForm::MakbuzOnizlemeClick);
    menuKomutu(m_makbuzDuzenleAct, &TSenetForm::MakbuzDuzenleClick);

    resize(1000, 620);
}

TSenetForm::~TSenetForm() = default;

void TSenetForm::FormShow()
{
    GYukle(m_senetGrid, QStringLiteral("OdemePlan"));
    // A layout saved when the column was narrower still shows "(103/120)" whole.
    {
        QTableView *v = m_senetGrid->view();
        const int k = m_senetGrid->kolonIndeksi(QStringLiteral("TAKSIT"));
        const int gerekli = TaksitGenisligi(v->fontMetrics());
        if (k >= 0 && v->columnWidth(k) < gerekli)
            v->setColumnWidth(k, gerekli);
    }
    GYukle(m_tahsilGrid, QStringLiteral("SenetPlan"));

    Dataset *s = Dm->SenetTB;
    s->close();
    s->setMaster(Dm->FisDS());
    s->setSelectSql(kSenetSorgusu);
    s->open();

    Dataset *t = Dm->TahsilTB;
    t->setMaster(Dm->SenetDs());
    t->close();
    const QVariant fisNo = s->recNo() >= 0 ? s->value(QStringLiteral("FIS_NO")) : QVariant();
    t->setSelectSql(kTahsilSorgusu);
    t->setParam(QStringLiteral("FIS_NO"), fisNo);
    t->open();

    const Dataset *c = Dm->CariTB;
    const Dataset *f = Dm->FisTB;
    m_musteriLbl->setText(c->isOpen() && c->recNo() >= 0   ? c->asString(QStringLiteral("CARI_ADI"))
                          : f->isOpen() && f->recNo() >= 0 ? f->asString(QStringLiteral("CARI_ADI"))
                                                           : QString());
    m_senetGrid->view()->setFocus();
}

bool TSenetForm::FormCloseQuery()
{
    // A description the database refuses is reported and dropped; the window
    // stays open so the note can be seen as stored, and closes next time.
    try {
        BekleyenDuzenlemeyiKaydet();
    } catch (...) {
        if (Dm->SenetTB->isEditing())
            Dm->SenetTB->cancel();
        throw;
    }
    return true;
}

void TSenetForm::FormClose()
{
    BekleyenDuzenlemeyiKaydet();
    GKaydet(m_senetGrid, QStringLiteral("OdemePlan"));
    GKaydet(m_tahsilGrid, QStringLiteral("SenetPlan"));
    Dm->TahsilTB->setMaster(nullptr);
    Dm->TahsilTB->close();
    Dm->SenetTB->close();
}

void TSenetForm::BekleyenDuzenlemeyiKaydet()
{
    m_ozelAciklama->bitir(m_senetGrid->view());
    if (Dm->SenetTB->isEditing())
        Dm->SenetTB->post();
}

void TSenetForm::raporOnizle(const QString &sablon)
{
    // The company row for the report, closed again unless someone else had it open.
    AcikTut firma(Dm->FirmaTB);
    // Nothing shown: a missing or damaged template or a failed layout has been
    // told by the report service. The company row is closed again either way,
    // and the window stays as it was, with the focus back on the notes.
    if (!RaporOnizle(*m_rapor, sablon, this))
        m_senetGrid->view()->setFocus();
}

void TSenetForm::OnizlemeBtnClick()
{
    BekleyenDuzenlemeyiKaydet();
    const QString fis = Dm->FisTB->isOpen() && Dm->FisTB->recNo() >= 0
                            ? Dm->FisTB->asString(QStringLiteral("FIS_NUM"))
                            : QString();
    m_rapor->setDocumentName((fis + QStringLiteral(" Ödeme Planı")).trimmed());
    raporOnizle(QStringLiteral("OdemePlan"));
}

void TSenetForm::TasarimBtnClick()
{
    BekleyenDuzenlemeyiKaydet();
    RaporTasarla(*m_rapor, QStringLiteral("OdemePlan"), this);
}

void TSenetForm::MakbuzOnizlemeClick()
{
    const QString makbuz = Dm->TahsilTB->isOpen() && Dm->TahsilTB->recNo() >= 0
                               ? Dm->TahsilTB->asString(QStringLiteral("MAKBUZ_NO"))
                               : QString();
    m_rapor->setDocumentName((makbuz + QStringLiteral(" Tahsilat Makbuzu")).trimmed());
    raporOnizle(QStringLiteral("TahMak"));
}

void TSenetForm::MakbuzDuzenleClick()
{
    RaporTasarla(*m_rapor, QStringLiteral("TahMak"), this);
}

void TSenetForm::SenetBasimBtnClick()
{
    BekleyenDuzenlemeyiKaydet();
    KomutTablosu::program().ac(Komut::SenetBasimi, {this, 0, 0});
}

void TSenetForm::TahsilatBtnClick()
{
    BekleyenDuzenlemeyiKaydet();
    Dataset *s = Dm->SenetTB;
    Dataset *t = Dm->TahsilTB;
    if (!s->isOpen() || s->recNo() < 0)
        return;
    // The program's collection window, or the one a test put in its place.
    if (KomutTablosu::program().var(Komut::Tahsilat)) {
        KomutTablosu::program().ac(Komut::Tahsilat, {this, 0, 0});
    } else {
        TTahsilForm f(this);
        f.exec();
    }
    // Show what the database derived from the new collection, on the same
    // note and collection as before.
    const int senetKaydi = s->recNo();
    const int tahsilKaydi = t->recNo();
    s->close();
    s->open();
    t->close();
    t->open();
    s->setRecNo(senetKaydi);
    m_senetGrid->gecerliSatiraGit();
    t->setRecNo(tahsilKaydi);
}

void TSenetForm::TahsilatSilClick()
{
    Dataset *s = Dm->SenetTB;
    Dataset *t = Dm->TahsilTB;
    if (!t->isOpen() || t->recordCount() == 0)
        return;
    if (s->asKurus(QStringLiteral("TAHSIL")) <= 0) {
        Mesaj::bilgi(this, QStringLiteral("Bu Senede ait tahsilat bulunamadı.."));
        return;
    }
    if (Dm->Oturum.IsDateLocked(t->asDate(QStringLiteral("TARIH")))) {
        Mesaj::bilgi(this, KilitliTarihMesaji, KilitliMesajBasligi);
        return;
    }
    if (Dm->Oturum.paraKaydiKapali()) {
        Mesaj::bilgi(this, ParaKaydiKapaliMetni());
        return;
    }
    if (!Mesaj::soru(this, QStringLiteral("Bu Tahsilatı Silmek İstediğinizden Emin misiniz ?")))
        return;
    t->remove();
    // The notes are read again below; a description being typed must not be
    // lost with them.
    BekleyenDuzenlemeyiKaydet();
    s->close();
    s->open();
}

void FisIcerigiAc(QWidget *parent)
{
    if (!Dm || !Dm->FisTB->isOpen() || Dm->FisTB->recNo() < 0)
        return;
    TSenetForm f(parent);
    f.exec();
}
