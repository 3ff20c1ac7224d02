/*
 * Builds the dialog that splits one total into a schedule of instalment notes for the current
 * record of Dm->CariTB, then saves them. FormShow resets the entries to defaults and loads the
 * currency list. HesaplaBtnClick (button or F2) validates the entries, passes them to HesaplaPlan
 * and puts the rows in m_plan, setting m_planCalculated. Changing any entry the plan was built
 * from clears it through PlanIptal. OnaylaBtnClick (button or F3) checks the grid against the
 * total and the date lock, then fisiYaz appends one FisTB record and one SenetTB record per row
 * inside one TDm::IslemBirimi, and the dialog closes as accepted.
 */
#include "FisUnit.h"

#include "dm.h"
#include "editors.h"
#include "mesaj.h"
#include "numaralama.h"
#include "para.h"
#include "planmodel.h"
#include "tarihkilit.h"
#include "yazi.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Both the combo's items and the comparison in HesaplaBtnClick use these strings, so the choice
// maps to KusuratYeri only while they match.
const QString kIlkSenede = QStringLiteral("İlk Senede işle");
const QString kSonSenede = QStringLiteral("Son Senede işle");

QLabel *etiket(const QString &metin, QWidget *parent)
{
    auto *l = new QLabel(metin, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

TFisForm::TFisForm(QWidget *parent) : KForm(parent, QStringLiteral("Fiş Kartı"))
{
    setWindowTitle(QStringLiteral("Senet Ekleme"));
    setBuyukHarf(true);

    m_musteri = BaslikPaneli(QString(), this);

    // Created in the order in which Enter moves through them.
    m_fisTarihi = new TarihEdit(this);
    m_fisNumarasi = new QLineEdit(this);
    m_fisNumarasi->setReadOnly(true);
    m_paraBirimi = new QComboBox(this);
    {
        // The currency list drops down as a one-column table with a header. FormShow fills its
        // model, and currentText is read as the chosen currency symbol.
        auto *liste = new QTableView(m_paraBirimi);
        liste->verticalHeader()->hide();
        liste->horizontalHeader()->setStretchLastSection(true);
        liste->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto *model = new QStandardItemModel(0, 1, m_paraBirimi);
        model->setHorizontalHeaderLabels({QStringLiteral("Para Birimi")});
        m_paraBirimi->setModel(model);
        m_paraBirimi->setView(liste);
    }
    m_toplamTutar = new ParaEdit(this);
    m_pesinat = new ParaEdit(this);
    m_pesinatTarihi = new TarihEdit(this);
    m_baslamaTarihi = new TarihEdit(this);
    m_taksitSayisi = new SayiEdit(this, 1, kEnFazlaTaksitSayisi);
    m_taksitSayisi->setMaxLength(5);
    m_gecCez = new SayiEdit(this, 0, 9999);
    m_gecCez->setMaxLength(4);
    m_aralikAy = new SayiEdit(this, 0, 9999);
    m_aralikAy->setMaxLength(4);
    // 0..29 matches the day check in HesaplaBtnClick, which refuses anything above 29.
    m_aralikGun = new SayiEdit(this, 0, 29);
    m_aralikGun->setMaxLength(2);
    m_yuvarlama = new ParaEdit(this, 0);
    m_yuvarlama->setMaxLength(12);
    m_kusurat = new QComboBox(this);
    m_kusurat->addItems({kIlkSenede, kSonSenede});
    m_kefil = new QLineEdit(this);
    m_kefil->setMaxLength(50);
    m_aciklama = new QLineEdit(this);
    m_aciklama->setMaxLength(250);

    m_plan = new PlanModel(this);
    m_grid = new PlanGrid(m_plan, this);

    m_hesaplaBtn = new QPushButton(QStringLiteral("HESAPLA : F2"), this);
    m_onaylaBtn = new QPushButton(QStringLiteral("Onayla : F3"), this);
    m_iptalBtn = new QPushButton(QStringLiteral("İptal : ESC"), this);
    // No button takes focus or acts as default, so Enter never presses one; FormKeyPress uses
    // Enter to move between fields instead.
    for (QPushButton *b : {m_hesaplaBtn, m_onaylaBtn, m_iptalBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    auto *alanlar = new QGridLayout;
    int satir = 0;
    // Each pair puts a label in column sutun*2 and its field in sutun*2+1; with ek given, the
    // field and ek share that cell in a row layout. satir is captured by reference, so callers
    // move down with ++satir.
    auto ekle = [&](const QString &metin, QWidget *w, int sutun, QWidget *ek = nullptr) {
        alanlar->addWidget(etiket(metin, this), satir, sutun * 2);
        if (ek) {
            auto *h = new QHBoxLayout;
            h->addWidget(w, 1);
            h->addWidget(ek);
            alanlar->addLayout(h, satir, sutun * 2 + 1);
        } else {
            alanlar->addWidget(w, satir, sutun * 2 + 1);
        }
    };
    ekle(QStringLiteral("Fiş Kayıt Tarihi :"), m_fisTarihi, 0);
    ekle(QStringLiteral("Başlama Tarihi :"), m_baslamaTarihi, 1);
    ++satir;
    ekle(QStringLiteral("Fiş Numarası :"), m_fisNumarasi, 0);
    ekle(QStringLiteral("Taksit Sayısı :"), m_taksitSayisi, 1);
    ++satir;
    ekle(QStringLiteral("Para Birimi :"), m_paraBirimi, 0);
    ekle(QStringLiteral("Gec.Cez.% :"), m_gecCez, 1);
    ++satir;
    ekle(QStringLiteral("Toplam Tutar :"), m_toplamTutar, 0);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(m_aralikAy, 1);
        h->addWidget(new QLabel(QStringLiteral("Ay"), this));
        h->addWidget(m_aralikGun, 1);
        h->addWidget(new QLabel(QStringLiteral("Gün"), this));
        alanlar->addWidget(etiket(QStringLiteral("Taksit Aralığı :"), this), satir, 2);
        alanlar->addLayout(h, satir, 3);
    }
    ++satir;
    ekle(QStringLiteral("Peşinat :"), m_pesinat, 0);
    ekle(QStringLiteral("Küsürat Yuvarlama :"), m_yuvarlama, 1);
    ++satir;
    ekle(QStringLiteral("Peşinat Tarihi :"), m_pesinatTarihi, 0);
    ekle(QStringLiteral("Küsürat :"), m_kusurat, 1);
    ++satir;
    ekle(QStringLiteral("Kefil :"), m_kefil, 0);
    ++satir;
    ekle(QStringLiteral("Açıklama :"), m_aciklama, 0);
    auto *ipucu = new QLabel(QStringLiteral("(Aldığı ürün v.s.)"), this);
    // The hint spans columns 2 and 3, beside the description field.
    alanlar->addWidget(ipucu, satir, 2, 1, 2);

    auto *butonlar = new QHBoxLayout;
    butonlar->addWidget(m_hesaplaBtn);
    butonlar->addWidget(m_onaylaBtn);
    butonlar->addStretch(1);
    butonlar->addWidget(m_iptalBtn);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(m_musteri);
    ana->addLayout(alanlar);
    ana->addWidget(m_grid, 1);
    ana->addLayout(butonlar);
    resize(960, 600);

    // Tab order follows sira and ends in the grid's view. focusNextChild in FormKeyPress walks
    // this chain, so Enter visits the entries in this order.
    const QList<QWidget *> sira = {m_fisTarihi, m_fisNumarasi,   m_paraBirimi,    m_toplamTutar,
                                   m_pesinat,   m_pesinatTarihi, m_baslamaTarihi, m_taksitSayisi,
                                   m_gecCez,    m_aralikAy,      m_aralikGun,     m_yuvarlama,
                                   m_kusurat,   m_kefil,         m_aciklama,      m_grid->view()};
    for (int i = 1; i < sira.size(); ++i)
        setTabOrder(sira[i - 1], sira[i]);

    komut(m_hesaplaBtn, [this] { HesaplaBtnClick(); });
    komut(m_onaylaBtn, [this] { OnaylaBtnClick(); });
    connect(m_iptalBtn, &QPushButton::clicked, this, [this] { kapat(); });
    fonksiyonTusu(Qt::Key_F2, m_hesaplaBtn, true);
    fonksiyonTusu(Qt::Key_F3, m_onaylaBtn, true);

    // Entries the plan was computed from: a change discards it. The months, the remainder's
    // place, the currency, the guarantor and the description leave it as it is.
    auto iptal = [this] { PlanIptal(); };
    connect(m_fisTarihi, &TarihEdit::textChanged, this, iptal);
    connect(m_fisNumarasi, &QLineEdit::textChanged, this, iptal);
    connect(m_toplamTutar, &ParaEdit::degerDegisti, this, iptal);
    connect(m_pesinat, &ParaEdit::degerDegisti, this, iptal);
    connect(m_pesinatTarihi, &TarihEdit::textChanged, this, iptal);
    connect(m_baslamaTarihi, &TarihEdit::textChanged, this, iptal);
    connect(m_taksitSayisi, &QLineEdit::textChanged, this, iptal);
    connect(m_gecCez, &QLineEdit::textChanged, this, iptal);
    connect(m_aralikGun, &QLineEdit::textChanged, this, iptal);
    connect(m_yuvarlama, &ParaEdit::degerDegisti, this, iptal);
}

// Runs on each show: any earlier plan is dropped and the entries get defaults. These are today for
// the voucher and down-payment dates, today plus 30 days for the start, 4 instalments, 10 for the
// late percent, 1 month and 0 days apart, and rounding of 100 kuruş.
void TFisForm::FormShow()
{
    m_planCalculated = false;
    m_plan->bosalt();
    const QDate bugun = QDate::currentDate();
    m_fisTarihi->setDate(bugun);
    m_pesinatTarihi->setDate(bugun);
    m_baslamaTarihi->setDate(bugun.addDays(30));
    m_taksitSayisi->setDeger(4);
    m_gecCez->setDeger(10);
    m_aralikAy->setDeger(1);
    m_aralikGun->setDeger(0);
    m_yuvarlama->setKurus(100);
    m_kusurat->setCurrentText(kSonSenede);

    const Dataset *c = Dm->CariTB;
    // With CariTB closed or without a current row, the customer header stays empty.
    m_musteri->setText(c->isOpen() && c->recNo() >= 0 ? c->asString(QStringLiteral("CARI_ADI"))
                                                      : QString());
    // The counter behind this number is advanced only in fisiYaz after a successful write.
    m_fisNumarasi->setText(MakeVoucherNumber());

    Dataset *p = Dm->ParaTB;
    // The currency query is rerun on each show so the list reflects current rows; FormClose closes
    // the table again.
    p->close();
    p->setSelectSql(QStringLiteral("SELECT * FROM PARABIRIM"));
    p->open();
    auto *model = static_cast<QStandardItemModel *>(m_paraBirimi->model());
    model->removeRows(0, model->rowCount());
    const int simge = p->fieldIndex(QStringLiteral("SIMGESI"));
    for (int r = 0; r < p->recordCount(); ++r)
        model->appendRow(new QStandardItem(p->value(r, simge).toString()));
    // Nothing is preselected, so HesaplaBtnClick refuses until a currency is chosen.
    m_paraBirimi->setCurrentIndex(-1);
    m_planCalculated = false;
    m_fisTarihi->setFocus();
}

bool TFisForm::FormCloseQuery()
{
    // Without a computed plan the window closes at once; otherwise the user must confirm losing
    // it. OnaylaBtnClick clears the flag before done, so an accepted dialog does not ask.
    if (!m_planCalculated)
        return true;
    return Mesaj::soru(
        this, QStringLiteral(
                  "Yapılan Hesaplama Henüz Onaylanmadı. Çıkmak İstediğinizden Emin misiniz ?"));
}

void TFisForm::FormClose()
{
    Dm->ParaTB->close();
}

bool TFisForm::FormKeyPress(QKeyEvent *e)
{
    // Escape in a cell being edited drops that edit instead of closing the window.
    if (e->key() == Qt::Key_Escape)
        return m_grid->duzenlemedenVazgec();
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // In the plan grid Enter belongs to the cell being edited.
    QWidget *odak = QApplication::focusWidget();
    if (odak && (odak == m_grid->view() || m_grid->view()->isAncestorOf(odak)))
        return false;
    // Outside the grid, Enter moves to the next field in the tab order set in the constructor.
    focusNextChild();
    return true;
}

void TFisForm::PlanIptal()
{
    // Change signals call this for every edit of a watched entry, so with no plan it returns at
    // once.
    if (!m_planCalculated)
        return;
    m_planCalculated = false;
    m_plan->bosalt();
}

bool TFisForm::reddet(const QString &mesaj, QWidget *odak)
{
    // Callers return right after this, so only the first failed check is reported.
    Mesaj::bilgi(this, mesaj);
    if (odak)
        odak->setFocus();
    return false;
}

bool TFisForm::kilitli(const QDate &tarih)
{
    // On a locked date the message is shown here, so callers only need to return.
    if (!IsDateLocked(tarih))
        return false;
    Mesaj::bilgi(this, KilitliTarihMesaji, KilitliMesajBasligi);
    return true;
}

void TFisForm::HesaplaBtnClick()
{
    // Checks run in field order and stop at the first failure, whose field gets the focus.
    if (!TarihMi(m_fisTarihi->text())) {
        reddet(QStringLiteral("Fiş Kayıt Tarihi Geçersiz.."), m_fisTarihi);
        return;
    }
    if (m_fisNumarasi->text().isEmpty()) {
        reddet(QStringLiteral("Fiş Numarası Geçersiz.."), m_fisNumarasi);
        return;
    }
    // Only an exact zero total is refused here.
    if (m_toplamTutar->kurus() == 0) {
        reddet(QStringLiteral("Toplam Tutar Geçersiz.."), m_toplamTutar);
        return;
    }
    if (!TarihMi(m_baslamaTarihi->text())) {
        reddet(QStringLiteral("Başlama Tarihi Geçersiz.."), m_baslamaTarihi);
        return;
    }
    // The down-payment date is tested against the lock even without a down payment, so it
    // must be a date.
    if (!TarihMi(m_pesinatTarihi->text())) {
        reddet(QStringLiteral("Peşinat Tarihi Geçersiz.."), m_pesinatTarihi);
        return;
    }
    const QDate fisTarihi = m_fisTarihi->date();
    const QDate baslama = m_baslamaTarihi->date();
    const QDate pesinatTarihi = m_pesinatTarihi->date();
    if (kilitli(pesinatTarihi))
        return;
    // At most kEnFazlaTaksitSayisi instalments.
    const qint64 taksit = m_taksitSayisi->deger();
    if (taksit <= 0 || taksit > kEnFazlaTaksitSayisi) {
        reddet(QStringLiteral("Taksit Sayısı Geçersiz.."), m_taksitSayisi);
        return;
    }
    // At least one of the two steps must be positive: 0 months and 15 days passes, 0 and 0 does
    // not.
    if (m_aralikGun->deger() <= 0 && m_aralikAy->deger() <= 0) {
        reddet(QStringLiteral("Taksit Aralığı Geçersiz.."), m_aralikAy);
        return;
    }
    if (m_aralikGun->deger() > 29) {
        reddet(QStringLiteral("Taksit Aralığı Geçersiz.."), m_aralikGun);
        return;
    }
    if (m_paraBirimi->currentText().isEmpty()) {
        reddet(QStringLiteral("Para Birimi Seçilmemiş..."), m_paraBirimi);
        return;
    }
    // A negative rounding step has no meaning: refused like the other entries.
    const qint64 adim = m_yuvarlama->kurus() / 100;
    if (!stepValid(adim)) {
        reddet(QStringLiteral("Küsürat Yuvarlama Geçersiz.."), m_yuvarlama);
        return;
    }
    // Each of the three dates is tested against the lock, and the first locked one shows its
    // message.
    if (kilitli(fisTarihi) || kilitli(baslama) || kilitli(pesinatTarihi))
        return;

    PlanGirdisi g;
    g.toplam = m_toplamTutar->kurus();
    g.pesinat = m_pesinat->kurus();
    g.pesinatTarihi = pesinatTarihi;
    g.ilkVade = baslama;
    g.taksitSayisi = int(taksit);
    g.aralikAy = int(m_aralikAy->deger());
    g.aralikGun = int(m_aralikGun->deger());
    g.yuvarlamaAdimi = adim;
    // Any text other than kIlkSenede, including an empty one, maps to SonSenede.
    g.kusurat =
        m_kusurat->currentText() == kIlkSenede ? KusuratYeri::IlkSenede : KusuratYeri::SonSenede;
    g.aciklama = m_aciklama->text();
    g.birim = m_paraBirimi->currentText();
    g.gecYuzdesi = int(m_gecCez->deger());
    // Amounts are computed in 64-bit kuruş; only totals beyond even that range fail here.
    const PlanSonucu sonuc = HesaplaPlan(g);
    if (!sonuc.basarili()) {
        reddet(QStringLiteral("Toplam Tutar Geçersiz.."), m_toplamTutar);
        return;
    }
    // The plan is marked computed only here, so a failed check above leaves m_planCalculated as it
    // was.
    m_plan->setSatirlar(sonuc.satirlar);
    m_planCalculated = true;
}

void TFisForm::OnaylaBtnClick()
{
    // An amount still being typed in the grid counts in the sums it is checked against.
    m_grid->duzenlemeyiBitir();
    // The flag is false after any watched entry changes, so grid rows from older entries cannot be
    // saved.
    if (!m_planCalculated) {
        Mesaj::bilgi(this, QStringLiteral("Lütfen Önce Hesaplama Yaptırınız.."));
        return;
    }
    // Grid amounts may have been edited since the plan was computed, so their sum is checked
    // against the total again.
    if (!planToplamUyuyor(m_plan->satirlar(), m_toplamTutar->kurus())) {
        Mesaj::bilgi(this,
                     QStringLiteral("Toplam Tutar ile Tablodaki Tutar birbirini tutmuyor..."));
        return;
    }
    // Each due date, including any edited in the grid, must lie outside the lock; the first locked
    // one stops the save.
    for (const PlanSatiri &s : m_plan->satirlar())
        if (kilitli(s.vade))
            return;
    if (!Mesaj::soru(this, QStringLiteral("Hesaplanan Senetler Müşteriye Aktarılsın mı ?")))
        return;
    m_grid->duzenlemeyiBitir();

    Dataset *fis = Dm->FisTB;
    // The current voucher key is kept so that a failed write can put the list back on it; with no
    // open table or current row, nothing is kept.
    const QVariant oncekiFis =
        fis->isOpen() && fis->recNo() >= 0 ? fis->value(fis->keyField()) : QVariant();
    try {
        fisiYaz();
    } catch (...) {
        // Nothing of the voucher stayed: show the list as it was.
        if (oncekiFis.isValid() && fis->isOpen() && !fis->isEditing())
            fis->locate(fis->keyField(), oncekiFis);
        // Rethrown after repositioning; the plan and the flag are untouched, so the dialog stays
        // as it was.
        throw;
    }

    // Cleared before done so FormCloseQuery does not ask about an unconfirmed plan.
    m_plan->bosalt();
    m_planCalculated = false;
    done(QDialog::Accepted);
}

// The voucher, its notes and the counter are one unit: a failed write leaves none of them.
void TFisForm::fisiYaz()
{
    Dataset *cari = Dm->CariTB;
    Dataset *fis = Dm->FisTB;
    Dataset *senet = Dm->SenetTB;
    const QVector<PlanSatiri> &satirlar = m_plan->satirlar();
    const PlanToplamlari toplam = m_plan->toplamlar();
    const QDate kayitTarihi = m_fisTarihi->date();

    // birim spans every write below, and commit is the last step inside the try, so an exception
    // anywhere earlier skips it.
    TDm::IslemBirimi birim(*Dm);
    try {
        if (!fis->isOpen())
            fis->open();
        fis->append();
        // Customer number and name come from CariTB's current record.
        fis->setValue(QStringLiteral("CARI_NO"), cari->value(QStringLiteral("CARI_NO")));
        fis->setValue(QStringLiteral("CARI_ADI"), cari->value(QStringLiteral("CARI_ADI")));
        fis->setValue(QStringLiteral("FIS_NUM"), m_fisNumarasi->text());
        fis->setValue(QStringLiteral("TARIH"), kayitTarihi);
        // Amounts are held in kuruş and converted only when stored.
        fis->setValue(QStringLiteral("TUTAR"), kurusToDouble(m_toplamTutar->kurus()));
        fis->setValue(QStringLiteral("ODENEN"), kurusToDouble(toplam.odenen));
        fis->setValue(QStringLiteral("KALAN"), kurusToDouble(toplam.kalan));
        fis->setValue(QStringLiteral("ACIKLAMA"), m_aciklama->text());
        fis->setValue(QStringLiteral("AISLE"), QStringLiteral("H"));
        fis->setValue(QStringLiteral("KEFIL"), m_kefil->text());
        fis->setValue(QStringLiteral("BIRIM"), m_paraBirimi->currentText());
        fis->setValue(QStringLiteral("BASLAMA_TARIHI"), m_baslamaTarihi->date());
        // The end date is the last row's due date; with no rows it is stored empty.
        fis->setValue(QStringLiteral("BITIS_TARIHI"),
                      satirlar.isEmpty() ? QVariant() : QVariant(satirlar.last().vade));
        fis->setValue(QStringLiteral("ADET"), m_taksitSayisi->deger());
        // The voucher is posted before the notes, and each note copies FIS_NO, CARI_NO and
        // CARI_ADI from this posted record.
        fis->post();

        senet->close();
        senet->setMaster(fis);
        // The notes query filters on :FIS_NO, with fis set as its master.
        senet->setSelectSql(QStringLiteral("SELECT * FROM SENET WHERE FIS_NO=:FIS_NO"));
        senet->open();
        for (const PlanSatiri &s : satirlar) {
            senet->append();
            senet->setValue(QStringLiteral("FIS_NO"), fis->value(QStringLiteral("FIS_NO")));
            senet->setValue(QStringLiteral("CARI_NO"), fis->value(QStringLiteral("CARI_NO")));
            senet->setValue(QStringLiteral("CARI_ADI"), fis->value(QStringLiteral("CARI_ADI")));
            senet->setValue(QStringLiteral("S_NO"), s.senetNo);
            senet->setValue(QStringLiteral("ACIKLAMA"), s.aciklama);
            senet->setValue(QStringLiteral("OZEL_ACIKLAMA"), s.ozelAciklama);
            senet->setValue(QStringLiteral("TUTAR"), kurusToDouble(s.tutar));
            senet->setValue(QStringLiteral("KAYIT_TARIHI"), kayitTarihi);
            senet->setValue(QStringLiteral("VADE_TARIHI"), s.vade);
            senet->setValue(QStringLiteral("TAKSIT"), s.taksit);
            senet->setValue(QStringLiteral("BIRIM"), s.birim);
            senet->setValue(QStringLiteral("TAHSIL"), kurusToDouble(s.odenen));
            senet->setValue(QStringLiteral("GEC_YUZDESI"), s.gecYuzdesi);
            senet->setValue(QStringLiteral("KALAN"), kurusToDouble(s.kalan));
            const std::optional<int> durum = senetDurumu(s.kalan);
            // DURUM is stored empty when senetDurumu gives no value for the remaining amount.
            senet->setValue(QStringLiteral("DURUM"), durum ? QVariant(*durum) : QVariant());
            senet->post();
        }

        // The counter advances only after every note is posted, so a failure earlier leaves it as
        // it was.
        AdvanceVoucherCounter();
        senet->close();
        birim.commit();
    } catch (...) {
        // A record left in editing is cancelled and senet is closed before rethrowing to
        // OnaylaBtnClick.
        if (senet->isEditing())
            senet->cancel();
        senet->close();
        if (fis->isEditing())
            fis->cancel();
        throw;
    }
    // The customer row is refreshed only after a successful write, and only when it has a current
    // row that is not being edited.
    if (cari->isOpen() && cari->recNo() >= 0 && !cari->isEditing())
        cari->refresh();
}
