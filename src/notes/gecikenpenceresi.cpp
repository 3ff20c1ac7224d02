/*
 * Shows the overdue follow-up list and prints it as a calling list and as reminder letters. A read
 * copies the fields into m_okunan, builds the select from GecikenSorgusu and binds its parameters
 * through GecikenParametreleri. It then opens m_liste, which the grid shows and the report reads
 * as GecikenList. Printing and the letters take their date and filters from m_okunan, not from the
 * fields, so they match the list on screen. The letters run HatirlatmaSorgusu and keep only the
 * customer and currency pairs the list shows, filling HatirlatmaList just before printing. Payment
 * grades are cached per customer in m_karneler, and each read empties that cache.
 */
#include "gecikenpenceresi.h"

#include "datasetkaynagi.h"
#include "dm.h"
#include "editors.h"
#include "geciken.h"
#include "grid.h"
#include "gunundekisenetler.h"
#include "komutlar.h"
#include "listeform.h"
#include "mesaj.h"
#include "musterisenetleri.h"
#include "para.h"
#include "parabirimleri.h"
#include "raporservisi.h"
#include "reportengine.h"
#include "yazi.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names of the report variables the handler answers; they are compared without regard to case, so
// [liste_tarihi] in a template works too.
const QString kListeTarihi = QStringLiteral("LISTE_TARIHI");
const QString kFiltre = QStringLiteral("FILTRE");

} // namespace

TGecikenForm::TGecikenForm(QWidget *parent)
    : KListeForm({QStringLiteral("Geciken Ödemeler"),
                  QStringLiteral("Geciken"),
                  {QStringLiteral("FirmaList")},
                  QStringLiteral("Geciken Ödemeler Düzenle"),
                  QStringLiteral("Ö&nizleme"),
                  QStringLiteral("Kapat : ESC")},
                 parent),
      m_liste(new Dataset(Dm->NVDB, QStringLiteral("GecikenQR"), this)),
      m_gecikenList(std::make_unique<DatasetKaynagi>(QStringLiteral("GecikenList"), m_liste)),
      m_hatirlatma(std::make_unique<Rapor::MemoryDataSource>(QStringLiteral("HatirlatmaList"),
                                                             HatirlatmaAlanlari()))
{
    // Both sources are registered once here; HatirlatmaList stays empty until hatirlatmaDoldur
    // fills it just before a letter prints.
    Report1().addDataSource(m_gecikenList.get());
    Report1().addDataSource(m_hatirlatma.get());
    // Reads m_okunan rather than the fields: a header printed after the user changed a field still
    // shows the filters of the list that was read. Other variable names leave deger untouched.
    Report1().setVariableHandler([this](const QString &ad, QVariant &deger) {
        if (ad.compare(kListeTarihi, Qt::CaseInsensitive) == 0)
            deger = m_okunan.tarih.toString(QStringLiteral("dd.MM.yyyy"));
        else if (ad.compare(kFiltre, Qt::CaseInsensitive) == 0)
            deger = FiltreMetni();
    });

    m_tarih = new TarihEdit(this);
    m_tarih->setObjectName(QStringLiteral("Tarih"));
    m_enAzGun = new QSpinBox(this);
    m_enAzGun->setObjectName(QStringLiteral("EnAzGun"));
    // Zero means no minimum; FiltreMetni mentions the days only when above zero.
    m_enAzGun->setRange(0, 99999);
    m_paraBirimi = new QComboBox(this);
    m_paraBirimi->setObjectName(QStringLiteral("ParaBirimi"));
    m_paraBirimi->setMinimumWidth(80);
    m_enAzTutar = new ParaEdit(this);
    m_enAzTutar->setObjectName(QStringLiteral("EnAzTutar"));
    m_enAzTutar->setMaximumWidth(110);
    m_siralama = new QComboBox(this);
    m_siralama->setObjectName(QStringLiteral("Siralama"));
    // The item data holds the enum as an int that sira() casts back; FormShow selects index 0, so
    // a list opens longest late first.
    m_siralama->addItem(QStringLiteral("Gecikme Gününe Göre"), int(GecikenSirasi::Gun));
    m_siralama->addItem(QStringLiteral("Tutara Göre"), int(GecikenSirasi::Tutar));
    m_listeleBtn = new QPushButton(QStringLiteral("&Listele"), this);

    auto *filtreler = new QHBoxLayout;
    auto ekle = [&](const QString &etiket, QWidget *w) {
        filtreler->addWidget(new QLabel(etiket, this));
        filtreler->addWidget(w);
        filtreler->addSpacing(8);
    };
    ekle(QStringLiteral("Tarih :"), m_tarih);
    ekle(QStringLiteral("En Az Gecikme (Gün) :"), m_enAzGun);
    ekle(QStringLiteral("Para Birimi :"), m_paraBirimi);
    ekle(QStringLiteral("En Az Tutar :"), m_enAzTutar);
    ekle(QStringLiteral("Sıralama :"), m_siralama);
    filtreler->addWidget(m_listeleBtn);
    filtreler->addStretch();

    // The customer's payment record, graded as of today (its rule in the card's tooltip).
    QList<GridKolon> kolonlar = GridKolonlari(GecikenKolonlari());
    // The CARI_NO column shows the customer's payment grade letter from karne instead of the raw
    // number; the number stays in the dataset for the double click and the letters.
    for (GridKolon &k : kolonlar)
        if (k.alan == u"CARI_NO")
            k.gosterim = [this](int satir) { return karne(satir, false); };
    m_grid = new DataGrid(m_liste, kolonlar, this);
    m_grid->setObjectName(QStringLiteral("GecikenGrid"));

    m_hatirlatmaBtn = new QPushButton(QStringLiteral("&Hatırlatma Mektubu"), this);
    m_tumHatirlatmaBtn = new QPushButton(QStringLiteral("&Tümüne Hatırlatma"), this);
    m_hatirlatmaTasarimBtn = TasarimDugmesi(QStringLiteral("Hatırlatma Mektubu Düzenle"), this);
    for (QPushButton *b : {m_listeleBtn, m_hatirlatmaBtn, m_tumHatirlatmaBtn})
        b->setAutoDefault(false);
    komutSatiri()->insertSpacing(2, 16);
    komutSatiri()->insertWidget(3, m_hatirlatmaBtn);
    komutSatiri()->insertWidget(4, m_tumHatirlatmaBtn);
    komutSatiri()->insertWidget(5, m_hatirlatmaTasarimBtn);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(8, 6, 8, 8);
    govde->addLayout(filtreler);
    govde->addWidget(m_grid, 1);
    govde->addLayout(komutSatiri());
    cerceveKur(govde);

    komut(m_listeleBtn, [this] { ListeleBtnClick(); });
    komut(m_hatirlatmaBtn, [this] { HatirlatmaBtnClick(false); });
    komut(m_tumHatirlatmaBtn, [this] { HatirlatmaBtnClick(true); });
    komut(m_hatirlatmaTasarimBtn, [this] { HatirlatmaTasarimBtnClick(); });
    connect(m_grid, &DataGrid::satirCiftTiklandi, this,
            [this] { KomutCalistir(this, [this] { GridCiftTiklama(); }); });
    resize(1100, 600);
}

TGecikenForm::~TGecikenForm() = default;

void TGecikenForm::FormShow()
{
    // Restores the grid's layout under the key "Geciken"; FormClose saves it under the same key.
    GYukle(m_grid, QStringLiteral("Geciken"));
    m_tarih->setDate(QDate::currentDate());
    m_enAzGun->setValue(0);
    m_enAzTutar->setKurus(0);
    m_siralama->setCurrentIndex(0);
    // Every currency, or one of the table's.
    m_paraBirimi->clear();
    m_paraBirimi->addItem(QStringLiteral("Tümü"), QString());
    for (const QString &s : Dm->paraBirimiSimgeleri())
        if (!s.isEmpty() && m_paraBirimi->findData(s) < 0)
            m_paraBirimi->addItem(s, s);
    Dm->ParaTB->close();
    // The list is read at once with today's date and no filters.
    listeyiOku();
    m_grid->view()->setFocus();
}

void TGecikenForm::FormClose()
{
    GKaydet(m_grid, QStringLiteral("Geciken"));
    m_liste->close();
}

GecikenFiltresi TGecikenForm::filtre() const
{
    GecikenFiltresi f;
    f.tarih = m_tarih->date();
    f.enAzGun = m_enAzGun->value();
    f.birim = m_paraBirimi->currentData().toString();
    // A negative amount is taken as zero, so enAzKurus is never below zero.
    f.enAzKurus = qMax<qint64>(0, m_enAzTutar->kurus());
    return f;
}

GecikenSirasi TGecikenForm::sira() const
{
    return GecikenSirasi(m_siralama->currentData().toInt());
}

QString TGecikenForm::FiltreMetni() const
{
    // Example: 30 days and currency EUR with no amount give "en az 30 gün gecikmiş, para birimi
    // EUR"; with no filter the text is empty.
    QStringList l;
    if (m_okunan.enAzGun > 0)
        l << QStringLiteral("en az %1 gün gecikmiş").arg(m_okunan.enAzGun);
    if (!m_okunan.birim.isEmpty())
        l << QStringLiteral("para birimi %1").arg(m_okunan.birim);
    if (m_okunan.enAzKurus > 0)
        l << QStringLiteral("en az %1 tutarında").arg(ParaBicimle(m_okunan.enAzKurus));
    return l.join(QStringLiteral(", "));
}

bool TGecikenForm::listeyiOku()
{
    // An invalid date returns before anything is touched, so m_okunan and the open list stay as
    // they were.
    if (!TarihMi(m_tarih->text())) {
        Mesaj::bilgi(this, QStringLiteral("Girilen Tarih Geçersiz.."));
        return false;
    }
    // Set before the select is built so the printed header, the letters and the grid all use the
    // same filters; the grade cache is dropped because the rows change.
    m_okunan = filtre();
    m_karneler.clear();
    m_liste->close();
    fb::Database &vt = Dm->NVDB;
    // The currencies as the table holds them now: the blocks come in its order.
    const QStringList birimler = ParaBirimleri::oku(vt).simgeler();
    m_liste->setSelectSql(GecikenSorgusu(sira(), !m_okunan.birim.isEmpty(), int(birimler.size()),
                                         GundenSonraTahsilatVar(vt, m_okunan.tarih)));
    GecikenParametreleri(m_okunan, birimler, [this](const QString &ad, const QVariant &deger) {
        m_liste->setParam(ad, deger);
    });
    m_liste->open();
    return true;
}

// Returns the grade letter (neden false) or its reason text (neden true) for a row, graded as of
// today rather than the list's date. An empty string is returned for an out-of-range row or a
// missing CARI_NO column.
QString TGecikenForm::karne(int satir, bool neden)
{
    const int kolon = m_liste->fieldIndex(QStringLiteral("CARI_NO"));
    if (kolon < 0 || satir < 0 || satir >= m_liste->recordCount())
        return QString();
    const qint64 cari = m_liste->value(satir, kolon).toLongLong();
    // On a miss, every fetched customer without a grade is read in one call rather than one by
    // one. A customer the call returns nothing for gets the default pair: a null letter shown as
    // "–" and an empty reason.
    if (!m_karneler.contains(cari)) {
        // Every customer of the rows fetched so far whose grade is not known yet, together.
        QList<qint64> eksik;
        for (int i = 0; i < m_liste->recordCount(); ++i) {
            const qint64 c = m_liste->value(i, kolon).toLongLong();
            if (!m_karneler.contains(c))
                eksik << c;
        }
        const QHash<qint64, OdemeKarnesi> okunan =
            OdemeKarneleriniOku(*Dm, eksik, QDate::currentDate());
        for (auto i = okunan.cbegin(); i != okunan.cend(); ++i)
            m_karneler.insert(i.key(), {i->harf, i->neden});
    }
    const auto &[harf, metin] = m_karneler.value(cari);
    if (neden)
        return metin;
    return harf.isNull() ? QStringLiteral("–") : QString(harf);
}

bool TGecikenForm::ListeleBtnClick()
{
    return listeyiOku();
}

void TGecikenForm::GridCiftTiklama()
{
    // The customer's card, through the program's commands.
    if (!m_liste->isOpen() || m_liste->recNo() < 0)
        return;
    KomutTablosu::program().ac(Komut::MusteriKarti,
                               {this, int(m_liste->asInteger(QStringLiteral("CARI_NO"))), 0});
}

void TGecikenForm::OnizlemeBtnClick()
{
    // Printing first reads the list again from the fields; a bad date stops it after the message.
    if (!listeyiOku())
        return;
    if (m_liste->isEmpty()) {
        Mesaj::bilgi(this, QStringLiteral("Listelenecek bilgi bulunamadı.."));
        return;
    }
    // The calling list in the select's order, whatever order the screen shows.
    if (m_liste->veritabanindaSiralandi() && !m_liste->sorguSirasinda()) {
        const Dataset::Siralama istek = m_liste->siralama();
        m_liste->siralamayiBirak(m_grid);
        m_liste->close();
        m_liste->open();
        m_liste->fetchAll();
        m_liste->setSiralama(m_grid, istek);
    }
    yazdir();
}

bool TGecikenForm::hatirlatmaDoldur(bool hepsi)
{
    // Cleared and opened on every call, so a failed fill never leaves the previous letter's rows
    // behind.
    m_hatirlatma->clear();
    if (!m_hatirlatma->isOpen())
        m_hatirlatma->open();
    if (!m_liste->isOpen() || m_liste->isEmpty())
        return false;
    // The customers and currencies of the list (or of its current row).
    QSet<QPair<int, QString>> listelenen;
    int tekMusteri = -1;
    if (hepsi) {
        const int cari = m_liste->fieldIndex(QStringLiteral("CARI_NO"));
        const int birim = m_liste->fieldIndex(QStringLiteral("BIRIM"));
        for (int r = 0; r < m_liste->recordCount(); ++r)
            listelenen.insert(
                {m_liste->value(r, cari).toInt(), m_liste->value(r, birim).toString()});
    } else {
        if (m_liste->recNo() < 0)
            return false;
        // Every row of that customer is collected, since he has one row per currency.
        tekMusteri = int(m_liste->asInteger(QStringLiteral("CARI_NO")));
        // His letter holds every currency the list shows him in.
        const int cari = m_liste->fieldIndex(QStringLiteral("CARI_NO"));
        const int birim = m_liste->fieldIndex(QStringLiteral("BIRIM"));
        for (int r = 0; r < m_liste->recordCount(); ++r)
            if (m_liste->value(r, cari).toInt() == tekMusteri)
                listelenen.insert({tekMusteri, m_liste->value(r, birim).toString()});
    }
    fb::Query q(Dm->NVDB);
    // Only the date, the customer for a single letter and the chosen currency are bound here.
    q.prepare(HatirlatmaSorgusu(!hepsi, !m_okunan.birim.isEmpty()));
    q.setParam(QStringLiteral("TARIH"), m_okunan.tarih);
    if (!hepsi)
        q.setParam(QStringLiteral("CARI_NO"), tekMusteri);
    if (!m_okunan.birim.isEmpty())
        q.setParam(QStringLiteral("BIRIM"), m_okunan.birim);
    q.open();
    const QStringList alanlar = HatirlatmaAlanlari();
    while (q.next()) {
        // The query's first and fourth columns are read as customer number and currency to match
        // against the set.
        if (!listelenen.contains({q.value(0).toInt(), q.value(3).toString()}))
            continue;
        QVariantList satir;
        // Values are copied by position, one per name in HatirlatmaAlanlari, so the select's
        // column order must follow that list.
        for (int i = 0; i < alanlar.size(); ++i)
            satir << q.value(i);
        m_hatirlatma->appendRow(satir);
    }
    q.close();
    m_hatirlatma->setCurrentRow(0);
    // False when no row matched, which the caller reports as nothing to list.
    return m_hatirlatma->rowCount() > 0;
}

void TGecikenForm::HatirlatmaBtnClick(bool hepsi)
{
    if (!hatirlatmaDoldur(hepsi)) {
        Mesaj::bilgi(this, QStringLiteral("Listelenecek bilgi bulunamadı.."));
        return;
    }
    // The template name matches the definition GecikenSablonlari ships as Hatirlatma.
    yazdir(QStringLiteral("Hatirlatma"));
}

void TGecikenForm::HatirlatmaTasarimBtnClick()
{
    tasarla(QStringLiteral("Hatirlatma"));
}
