/*
 * Builds the collection list window: a date range typed into two editors sets the ILK and SON
 * parameters of two queries on NVDB, built from TahsilatListesiSorgusu and PesinatListesiSorgusu,
 * whose rows reach the report engine as RapLis and Rap1Lis beside FirmaList and a totals source.
 * The template "TahLis" is then previewed, or opened in the designer on the same engine. The
 * queries are opened only inside OnizlemeBtnClick, and TARIH_ARALIGI is answered from the editors'
 * texts whenever the engine asks.
 */
#include "TahLis.h"

#include "datasetkaynagi.h"
#include "dm.h"
#include "editors.h"
#include "listeler.h"
#include "listpencere.h"
#include "mesaj.h"
#include "raporservisi.h"
#include "reportdatasource.h"
#include "reportengine.h"
#include "yazi.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kTarihAraligi = QStringLiteral("TARIH_ARALIGI");
} // namespace

// The datasets are children of the form, while their report sources and the engine are held by
// unique_ptr members; RapLis gets its field list here and Rap1Lis gets SenetAlanlari below.
TTahLisForm::TTahLisForm(QWidget *parent)
    : KForm(parent, QStringLiteral("Tahsilat Listesi")),
      m_rapQR(new Dataset(Dm->NVDB, QStringLiteral("RapQR"), this)),
      m_rap1QR(new Dataset(Dm->NVDB, QStringLiteral("Rap1QR"), this)),
      m_kaynaklar(std::make_unique<DmRaporKaynaklari>(*Dm)),
      m_rapLis(std::make_unique<DatasetKaynagi>(
          QStringLiteral("RapLis"), m_rapQR,
          QStringList{QStringLiteral("SENET_NO"), QStringLiteral("TUTAR"), QStringLiteral("TARIH"),
                      QStringLiteral("MAKBUZ_NO"), QStringLiteral("SENET_NO1"),
                      QStringLiteral("CARI_ADI"), QStringLiteral("TAKSIT"),
                      QStringLiteral("VADE_TARIHI"), QStringLiteral("BIRIM")})),
      m_rap1Lis(std::make_unique<DatasetKaynagi>(QStringLiteral("Rap1Lis"), m_rap1QR)),
      m_toplamlar(ToplamListesi(true)), m_rapor(std::make_unique<Rapor::ReportEngine>())
{
    m_rapQR->setSelectSql(TahsilatListesiSorgusu);
    m_rap1QR->setSelectSql(PesinatListesiSorgusu);
    m_kaynaklar->ekle(*m_rapor, {QStringLiteral("FirmaList")});
    m_rapor->addDataSource(m_rapLis.get());
    m_rapor->addDataSource(m_rap1Lis.get());
    m_rap1Lis->setBeklenenAlanlar(SenetAlanlari());
    m_rapor->addDataSource(m_toplamlar.get());
    // Only TARIH_ARALIGI, in any letter case, is answered; any other name leaves the value as the
    // engine passed it.
    m_rapor->setVariableHandler([this](const QString &ad, QVariant &deger) {
        if (ad.compare(kTarihAraligi, Qt::CaseInsensitive) == 0)
            deger = TarihAraligi();
    });
    setWindowTitle(QStringLiteral("Tahsilat Listesi"));

    m_ilk = new TarihEdit(this);
    m_ilk->setObjectName(QStringLiteral("IlkTarih"));
    m_son = new TarihEdit(this);
    m_son->setObjectName(QStringLiteral("SonTarih"));

    auto *aralik = new QHBoxLayout;
    aralik->addWidget(new QLabel(QStringLiteral("Tarih Aralığı :"), this));
    aralik->addWidget(m_ilk);
    aralik->addWidget(new QLabel(QStringLiteral("-"), this));
    aralik->addWidget(m_son);
    aralik->addStretch();

    const ListeDugmeleri d = ListeDugmeleriKur(
        this, QStringLiteral("Tahsilat Listesi Düzenle"), QStringLiteral("Vazgeç : ESC"),
        [this] { OnizlemeBtnClick(); }, [this] { TasarimBtnClick(); });
    m_onizlemeBtn = d.onizleme;
    m_tasarimBtn = d.tasarim;
    m_vazgecBtn = d.kapat;

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(10, 10, 10, 10);
    govde->addLayout(aralik);
    govde->addStretch();
    govde->addLayout(d.satir);
    ListeCercevesiKur(this, QStringLiteral("Tahsilat Listesi"), govde);
    resize(440, 160);
}

TTahLisForm::~TTahLisForm() = default;

// Each showing resets the range to today alone.
void TTahLisForm::FormShow()
{
    const QDate bugun = QDate::currentDate();
    m_ilk->setDate(bugun);
    m_son->setDate(bugun);
    m_ilk->setFocus();
}

QString TTahLisForm::TarihAraligi() const
{
    return m_ilk->text() + QStringLiteral(" - ") + m_son->text();
}

void TTahLisForm::OnizlemeBtnClick()
{
    // A date still being typed in either editor is taken over before the texts are read.
    m_ilk->setFocus();
    m_son->setFocus();
    // Ending on the first editor leaves the cursor where FormShow put it.
    m_ilk->setFocus();

    const QString hata = TarihAraligiHatasi(m_ilk->text(), m_son->text());
    if (!hata.isEmpty()) {
        Mesaj::bilgi(this, hata);
        return;
    }
    const QDate ilk = m_ilk->date(), son = m_son->date();
    // Closed again whatever happens: no rows, a failed layout, the preview's end.
    KapatSonra kapanis({m_rapQR, m_rap1QR});
    // Both queries get the same bounds, set while each is closed so that its open runs with them.
    for (Dataset *q : {m_rapQR, m_rap1QR}) {
        q->close();
        q->setParam(QStringLiteral("ILK"), ilk);
        q->setParam(QStringLiteral("SON"), son);
        q->open();
    }
    // One empty side still gives a report; only both empty stop here.
    if (m_rapQR->isEmpty() && m_rap1QR->isEmpty()) {
        m_rapQR->close();
        m_rap1QR->close();
        Mesaj::bilgi(this, QStringLiteral("Listelenecek bilgi bulunamadı.."));
        return;
    }
    // The totals are refilled from both queries' rows before the preview reads them, so they match
    // this range.
    ToplamListesiDoldur(*m_toplamlar, TahsilatToplamlari(*m_rapQR, *m_rap1QR));
    KapaliKalsin kapali(*m_rapor);
    RaporOnizle(*m_rapor, QStringLiteral("TahLis"), this);
}

// The designer runs on the same engine and sources as the preview, under the same template name;
// no query is opened here.
void TTahLisForm::TasarimBtnClick()
{
    KapaliKalsin kapali(*m_rapor);
    RaporTasarla(*m_rapor, QStringLiteral("TahLis"), this);
}
