/*
 * Shows the record history in a filterable table, prints it through a report engine and checks the
 * history's chain. The filters live in the widgets: suzgec() reads them into a GecmisSuzgeci, and
 * setSuzgec() writes one back and then lists, so every filter change made from code ends in
 * ListeleBtnClick. Each list row keeps its GECMIS_NO on its Sıra cell, which seciliGecmisNo and
 * satiriSec use to find rows again. Printing refills the memory data source SorList and sets the
 * chain's end that the report reads as ZINCIR_SONU. KayitGecmisiniAc is the way in and admits
 * administrators only.
 */
#include "gecmispenceresi.h"

#include "capa.h"
#include "datasetkaynagi.h"
#include "dm.h"
#include "editors.h"
#include "gecmis.h"
#include "mesaj.h"
#include "raporservisi.h"
#include "reportdatasource.h"
#include "reportengine.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Field names of the printed rows' data source; YazdirBtnClick appends each row's cells in this
// order, which is also the list's column order.
const QStringList kAlanlar{QStringLiteral("SIRA"),      QStringLiteral("ZAMAN"),
                           QStringLiteral("KULLANICI"), QStringLiteral("KOLTUK"),
                           QStringLiteral("KAYIT"),     QStringLiteral("ISLEM"),
                           QStringLiteral("DEGISIKLIK")};

// The list's columns.
enum Sutun
{
    // The order must match the header labels and the cell list built in ListeleBtnClick;
    // SutunSayisi is the count that sizes the model.
    SiraSutunu,
    ZamanSutunu,
    KullaniciSutunu,
    KoltukSutunu,
    KayitSutunu,
    IslemSutunu,
    DegisiklikSutunu,
    SutunSayisi
};

// The history row a line of the list shows (its GECMIS_NO).
constexpr int kGecmisNoRolu = Qt::UserRole + 1;

// The printed list holds at most this many rows; the window says so.
constexpr int kYazdirilanEnFazla = 100000;

// An integer filter from an edit's text, or a null QVariant when the text is empty or not a
// number, which leaves that filter unset; " 42 " gives 42.
QVariant sayiMi(const QString &metin)
{
    bool tamam = false;
    const int n = metin.trimmed().toInt(&tamam);
    return tamam ? QVariant(n) : QVariant();
}

} // namespace

TGecmisForm::TGecmisForm(QWidget *parent)
    : KForm(parent, QStringLiteral("Kayıt Geçmişi")),
      m_kaynaklar(std::make_unique<DmRaporKaynaklari>(*Dm)),
      m_satirlar(std::make_unique<Rapor::MemoryDataSource>(QStringLiteral("SorList"), kAlanlar)),
      m_rapor(std::make_unique<Rapor::ReportEngine>())
{
    // The company source for the report, then the history rows; these stay registered for the
    // window's life and are refilled before each print.
    m_kaynaklar->ekle(*m_rapor, {QStringLiteral("FirmaList")});
    m_rapor->addDataSource(m_satirlar.get());
    // Every printed page carries the chain's end, as it was when printed.
    m_rapor->setVariableHandler([this](const QString &ad, QVariant &deger) {
        if (ad.compare(QLatin1String("ZINCIR_SONU"), Qt::CaseInsensitive) == 0)
            deger = m_zincirSonu;
    });
    setWindowTitle(QStringLiteral("Kayıt Geçmişi"));
    QLabel *baslik = BaslikPaneli(QStringLiteral("Kayıt Geçmişi"), this);

    m_baslangic = new TarihEdit(this);
    m_bitis = new TarihEdit(this);
    // A whole date shows, whatever the font.
    for (TarihEdit *t : {m_baslangic, m_bitis}) {
        // The sample has one digit more than a date, and 12 pixels of slack go on top of the text
        // and contents margins.
        QLineEdit *e = t->lineEdit();
        const QMargins m = e->textMargins() + e->contentsMargins();
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) +
                           m.left() + m.right() + 12);
    }
    // Editable: a user deleted since still has his changes in the history.
    m_kullanici = new QComboBox(this);
    m_kullanici->setEditable(true);
    // Typed names are used as they stand and are never added to the list.
    m_kullanici->setInsertPolicy(QComboBox::NoInsert);
    // The item's data is what the filter uses: empty means every user.
    m_kullanici->addItem(QStringLiteral("(Tümü)"), QString());
    {
        fb::Query q(Dm->NVDB);
        q.prepare(QStringLiteral("select USER_NAME from USERS order by USER_NAME"));
        q.open();
        while (q.next())
            m_kullanici->addItem(q.value(0).toString(), q.value(0).toString());
    }
    // Changes made from outside the program carry the user "—"; this item filters for them.
    m_kullanici->addItem(QStringLiteral("— (program dışından)"), QStringLiteral("—"));
    m_tablo = new QComboBox(this);
    m_tablo->addItem(QStringLiteral("(Tümü)"), QString());
    // Each item shows the table's display name and carries the name the history uses, which
    // becomes the filter.
    for (const auto &[ad, yazi] : GecmisTablolari())
        m_tablo->addItem(yazi, ad);
    m_cariNo = new QLineEdit(this);
    m_fisNo = new QLineEdit(this);
    for (QLineEdit *e : {m_cariNo, m_fisNo}) {
        // Only digits up to the int range that sayiMi reads the text into; a minus sign is not
        // accepted.
        e->setValidator(new QIntValidator(0, 2147483647, e));
        e->setMaximumWidth(90);
    }
    m_listeleBtn = new QPushButton(QStringLiteral("&Listele"), this);
    // Enter in any filter lists; the bottom buttons are not auto-default, so Enter never presses
    // them.
    m_listeleBtn->setDefault(true);

    auto *suzgecSatiri = new QHBoxLayout;
    const auto etiket = [this, suzgecSatiri](const QString &metin, QWidget *w) {
        auto *l = new QLabel(metin, this);
        l->setBuddy(w);
        suzgecSatiri->addWidget(l);
        suzgecSatiri->addWidget(w);
    };
    etiket(QStringLiteral("&Başlangıç :"), m_baslangic);
    etiket(QStringLiteral("Bi&tiş :"), m_bitis);
    etiket(QStringLiteral("K&ullanıcı :"), m_kullanici);
    etiket(QStringLiteral("T&ablo :"), m_tablo);
    etiket(QStringLiteral("&Müşteri No :"), m_cariNo);
    etiket(QStringLiteral("&Fiş No :"), m_fisNo);
    suzgecSatiri->addWidget(m_listeleBtn);
    suzgecSatiri->addStretch();

    m_model = new QStandardItemModel(0, SutunSayisi, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Sıra"), QStringLiteral("Zaman"),
                                        QStringLiteral("Kullanıcı"), QStringLiteral("Koltuk"),
                                        QStringLiteral("Kayıt"), QStringLiteral("İşlem"),
                                        QStringLiteral("Değişiklik")});
    m_liste = new QTableView(this);
    m_liste->setObjectName(QStringLiteral("GecmisListesi"));
    m_liste->setModel(m_model);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setWordWrap(true);
    m_liste->verticalHeader()->hide();
    // A long change wraps onto more lines of its own row.
    m_liste->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_liste->horizontalHeader()->setStretchLastSection(true);
    // Widths from the font: a whole time and the chain's positions show.
    const QFontMetrics fm = m_liste->fontMetrics();
    // Each column fits its sample text plus 18 pixels of padding; the change column gets whatever
    // remains through the stretching last section.
    const auto genislik = [&fm](const QString &ornek) { return fm.horizontalAdvance(ornek) + 18; };
    m_liste->setColumnWidth(SiraSutunu, genislik(QStringLiteral("0000000")));
    m_liste->setColumnWidth(ZamanSutunu, genislik(QStringLiteral("00.00.0000 00:00:00")));
    m_liste->setColumnWidth(KullaniciSutunu, genislik(QStringLiteral("KULLANICI")));
    m_liste->setColumnWidth(KoltukSutunu, genislik(QStringLiteral("000.000.000.000")));
    m_liste->setColumnWidth(KayitSutunu, genislik(QStringLiteral("Tahsilat Makbuz 000, F0000")));
    m_liste->setColumnWidth(IslemSutunu, genislik(QStringLiteral("Değiştirildi")));

    m_durum = new QLabel(this);
    m_denetleBtn = new QPushButton(QStringLiteral("&Zinciri Denetle"), this);
    m_yazdirBtn = new QPushButton(QStringLiteral("&Yazdır"), this);
    m_tasarimBtn = TasarimDugmesi(QStringLiteral("Kayıt Geçmişi Düzenle"), this);
    m_kapatBtn = new QPushButton(QStringLiteral("Kapat : ESC"), this);
    for (QPushButton *b : {m_denetleBtn, m_yazdirBtn, m_kapatBtn})
        b->setAutoDefault(false);
    auto *altCubuk = new QHBoxLayout;
    altCubuk->addWidget(m_denetleBtn);
    altCubuk->addWidget(m_yazdirBtn);
    altCubuk->addWidget(m_tasarimBtn);
    altCubuk->addWidget(m_durum, 1);
    altCubuk->addWidget(m_kapatBtn);

    auto *govde = new QVBoxLayout(this);
    govde->setContentsMargins(8, 6, 8, 8);
    govde->addWidget(baslik);
    govde->addLayout(suzgecSatiri);
    govde->addWidget(m_liste, 1);
    govde->addLayout(altCubuk);

    komut(m_listeleBtn, [this] { ListeleBtnClick(); });
    komut(m_denetleBtn, [this] { DenetleBtnClick(); });
    komut(m_yazdirBtn, [this] { YazdirBtnClick(); });
    komut(m_tasarimBtn, [this] { TasarimBtnClick(); });
    connect(m_kapatBtn, &QPushButton::clicked, this, [this] { kapat(); });

    // The last month unless a command asks for one record's whole history.
    GecmisSuzgeci s;
    s.baslangic = QDate::currentDate().addMonths(-1);
    s.bitis = QDate::currentDate();
    // setSuzgec also fills the list, so the window opens already listed.
    setSuzgec(s);
    resize(1000, 600);
}

TGecmisForm::~TGecmisForm() = default;

void TGecmisForm::setSuzgec(const GecmisSuzgeci &s)
{
    // An invalid date empties the edit, which leaves that end of the range open.
    if (s.baslangic.isValid())
        m_baslangic->setDate(s.baslangic);
    else
        m_baslangic->clear();
    if (s.bitis.isValid())
        m_bitis->setDate(s.bitis);
    else
        m_bitis->clear();
    // An empty user either matches "(Tümü)" or falls back to index 0; a name not in the list, such
    // as a deleted user's, goes into the editable text instead.
    const int k = m_kullanici->findData(s.kullanici);
    if (k >= 0 || s.kullanici.isEmpty())
        m_kullanici->setCurrentIndex(qMax(0, k));
    else
        m_kullanici->setEditText(s.kullanici);
    // A table that is not in the list falls back to "(Tümü)".
    m_tablo->setCurrentIndex(qMax(0, m_tablo->findData(s.tablo)));
    m_cariNo->setText(s.cariNo.isNull() ? QString() : s.cariNo.toString());
    m_fisNo->setText(s.fisNo.isNull() ? QString() : s.fisNo.toString());
    // Every call lists again, so callers need not.
    ListeleBtnClick();
}

GecmisSuzgeci TGecmisForm::suzgec() const
{
    GecmisSuzgeci s;
    s.baslangic = m_baslangic->date();
    s.bitis = m_bitis->date();
    // Text that matches an item gives that item's data ("(Tümü)" gives empty, the outside item
    // gives "—"); anything else typed is taken, trimmed, as a user name.
    const int k = m_kullanici->findText(m_kullanici->currentText());
    s.kullanici =
        k >= 0 ? m_kullanici->itemData(k).toString() : m_kullanici->currentText().trimmed();
    s.tablo = m_tablo->currentData().toString();
    s.cariNo = sayiMi(m_cariNo->text());
    s.fisNo = sayiMi(m_fisNo->text());
    return s;
}

void TGecmisForm::ListeleBtnClick()
{
    // One row more than the list shows is asked for only to learn whether the filter matches more:
    // when kEnFazla + 1 rows come back, kEnFazla are shown and the note asks for a narrower
    // filter.
    const QList<GecmisGorunumu> satirlar = GecmisSatirlari(*Dm, suzgec(), kEnFazla + 1);
    const int n = int(qMin<qsizetype>(satirlar.size(), kEnFazla));
    // Dropping to zero rows first discards the previous items before the new count is set.
    m_model->setRowCount(0);
    m_model->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const GecmisGorunumu &g = satirlar.at(r);
        // Cells in Sutun order; an unsealed row (sira 0) gets an empty Sıra cell, and the time
        // carries seconds here but only minutes in print.
        const QStringList hucreler{g.sira > 0 ? QString::number(g.sira) : QString(),
                                   g.zaman.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                                   g.kullanici,
                                   g.koltuk,
                                   g.kayit,
                                   g.islem,
                                   g.metin};
        for (int c = 0; c < hucreler.size(); ++c) {
            auto *h = new QStandardItem(hucreler.at(c));
            if (c == DegisiklikSutunu)
                h->setToolTip(g.metin);
            if (c == SiraSutunu) {
                h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // GECMIS_NO rides on the Sıra cell, where seciliGecmisNo and satiriSec look for
                // it.
                h->setData(g.no, kGecmisNoRolu);
                if (g.sira == 0)
                    h->setToolTip(QStringLiteral("Henüz mühürlenmedi"));
            }
            m_model->setItem(r, c, h);
        }
    }
    m_durum->setText(satirlar.size() > kEnFazla
                         ? QStringLiteral("En yeni %1 değişiklik gösteriliyor; daha eskileri için "
                                          "süzgeci daraltın.")
                               .arg(kEnFazla)
                         : QStringLiteral("%1 değişiklik").arg(n));
}

void TGecmisForm::DenetleBtnClick()
{
    // What this seat committed last is sealed before the check.
    GecmisiMuhurle(Dm->NVDB);
    // The chain, and every anchor this seat wrote down outside the database.
    const CapaOkumasi capalar = CapaDosyasiniOku(CapaDosyasi(), true);
    // The chain in the database is checked against the anchors read from this seat's file.
    const ZincirDenetimi d = VeritabaniniDenetle(Dm->NVDB, capalar.capalar);
    QStringList satirlar{d.aciklama};
    // The description comes first, then every finding except the first.
    satirlar << d.bulgular.mid(1);
    // When cikarilmis falls short of muhursuz, the difference is reported as still unsealed; for
    // example 5 and 2 give 3.
    if (d.cikarilmis < d.muhursuz)
        satirlar << QStringLiteral("%1 yeni değişiklik henüz mühürlenmedi; bir sonraki kayıtla "
                                   "mühürlenecek.")
                        .arg(d.muhursuz - d.cikarilmis);
    // A sound chain with no anchor checked gets a note naming the anchor file this seat would use.
    if (d.saglam && d.capa == 0)
        satirlar << QStringLiteral("Bu bilgisayarda denetlenecek çapa yok (%1).")
                        .arg(QDir::toNativeSeparators(CapaDosyasi()));
    satirlar << capalar.hatalar;
    satirlar << ZincirSonuMetni(d.son);
    const QString metin = satirlar.join(u'\n');
    // Moves the list to the row the check reports as broken, listing that row's day when it is not
    // shown.
    if (d.bozukGecmisNo > 0)
        satiriSec(d.bozukGecmisNo);
    // An information box only when the chain is sound and the anchor file was read without errors;
    // anchor errors alone give a warning, and a broken chain gives a warning headed as such.
    if (d.saglam && capalar.hatalar.isEmpty())
        Mesaj::bilgi(this, metin);
    else if (d.saglam)
        Mesaj::uyari(this, metin);
    else
        Mesaj::uyari(this, QStringLiteral("Kayıt geçmişi bozulmuş! ") + metin);
}

qint64 TGecmisForm::seciliGecmisNo() const
{
    const QModelIndex i = m_liste->currentIndex();
    if (!i.isValid())
        return 0;
    // Read from the Sıra cell of the current row, whichever column is current; 0 when no row is
    // current.
    return m_model->index(i.row(), SiraSutunu).data(kGecmisNoRolu).toLongLong();
}

void TGecmisForm::satiriSec(qint64 gecmisNo)
{
    // A linear search of the shown rows for that GECMIS_NO; -1 when it is not there.
    const auto bul = [this, gecmisNo] {
        for (int r = 0; r < m_model->rowCount(); ++r)
            if (m_model->index(r, SiraSutunu).data(kGecmisNoRolu).toLongLong() == gecmisNo)
                return r;
        return -1;
    };
    int r = bul();
    if (r < 0) {
        // Not in the list: the list of that row's day, with no other filter.
        fb::Query q(Dm->NVDB);
        q.prepare(QStringLiteral("select ZAMAN from GECMIS where GECMIS_NO = :NO"));
        q.setParam(QStringLiteral("NO"), gecmisNo);
        q.open();
        // A row that no longer exists gives an invalid date, and nothing is selected.
        const QDate gun = q.next() ? q.value(0).toDateTime().date() : QDate();
        q.close();
        if (!gun.isValid())
            return;
        // Only the day is set; setSuzgec lists again with every other filter at its default.
        GecmisSuzgeci s;
        s.baslangic = gun;
        s.bitis = gun;
        setSuzgec(s);
        // A day with more rows than the list holds may still leave the row out; then nothing is
        // selected.
        r = bul();
        if (r < 0)
            return;
    }
    // Both current index and selection are set, so the row is highlighted with its Sıra cell
    // current, then scrolled to the centre.
    m_liste->setCurrentIndex(m_model->index(r, SiraSutunu));
    m_liste->selectRow(r);
    m_liste->scrollTo(m_model->index(r, SiraSutunu), QAbstractItemView::PositionAtCenter);
}

void TGecmisForm::YazdirBtnClick()
{
    // The same filters as the list, but capped at kYazdirilanEnFazla rows instead of kEnFazla.
    const QList<GecmisGorunumu> satirlar = GecmisSatirlari(*Dm, suzgec(), kYazdirilanEnFazla);
    if (satirlar.isEmpty()) {
        Mesaj::bilgi(this, QStringLiteral("Listelenecek Kayıt Bulunamadı.."));
        return;
    }
    // The data source is closed before it is emptied and refilled, with the cells in kAlanlar
    // order and the time to the minute.
    m_satirlar->close();
    m_satirlar->clear();
    for (const GecmisGorunumu &g : satirlar)
        m_satirlar->appendRow({g.sira > 0 ? QString::number(g.sira) : QString(),
                               g.zaman.toString(QStringLiteral("dd.MM.yyyy HH:mm")), g.kullanici,
                               g.koltuk, g.kayit, g.islem, g.metin});
    // Read just before the preview, so the printed ZINCIR_SONU is the chain's end at print time.
    m_zincirSonu = ZincirSonuMetni(ZincirinSonu(Dm->NVDB));
    KapaliKalsin kapali(*m_rapor);
    RaporOnizle(*m_rapor, QStringLiteral("Gecmis"), this);
}

void TGecmisForm::TasarimBtnClick()
{
    KapaliKalsin kapali(*m_rapor);
    RaporTasarla(*m_rapor, QStringLiteral("Gecmis"), this);
}

void KayitGecmisiniAc(QWidget *parent, const GecmisSuzgeci &suzgec)
{
    // Only a user whose Yonetici flag is "E" may open it; anyone else gets a message and no
    // window.
    if (Dm->Oturum.AktifKullanici.Yonetici != QLatin1String("E")) {
        Mesaj::bilgi(parent, QStringLiteral("Kayıt Geçmişini Sadece Yönetici Görebilir.."),
                     QStringLiteral(".::!::."));
        return;
    }
    TGecmisForm f(parent);
    // A request with a customer, a voucher or a start date replaces the constructor's last month;
    // with no dates it shows that record's whole history, since setSuzgec clears the empty date
    // edits.
    if (!suzgec.cariNo.isNull() || !suzgec.fisNo.isNull() || suzgec.baslangic.isValid())
        f.setSuzgec(suzgec);
    // Modal; the form lives on the stack and is gone once the dialog closes.
    f.exec();
}
