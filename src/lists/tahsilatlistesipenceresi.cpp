/*
 * The collection list window. The user enters a date range, and the preview binds it as ILK and
 * SON into the window's own two queries, fills the per-currency totals from both, and prints
 * through the report object. The queries are opened only inside OnizlemeBtnClick and closed when
 * it returns.
 */
#include "tahsilatlistesipenceresi.h"

#include "datasetkaynagi.h"
#include "dm.h"
#include "editors.h"
#include "listeform.h"
#include "listetoplamlari.h"
#include "mesaj.h"
#include "raporservisi.h"
#include "reportdatasource.h"
#include "reportengine.h"
#include "tahsilatlistesi.h"
#include "tarihaligi.h"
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

TTahLisForm::TTahLisForm(QWidget *parent)
    : KListeForm({QStringLiteral("Tahsilat Listesi"),
                  QStringLiteral("TahLis"),
                  {QStringLiteral("FirmaList")},
                  QStringLiteral("Tahsilat Listesi Düzenle"),
                  QStringLiteral("Ö&nizleme"),
                  QStringLiteral("Vazgeç : ESC")},
                 parent),
      m_rapQR(new Dataset(Dm->NVDB, QStringLiteral("RapQR"), this)),
      m_rap1QR(new Dataset(Dm->NVDB, QStringLiteral("Rap1QR"), this)),
      m_rapLis(std::make_unique<DatasetKaynagi>(
          QStringLiteral("RapLis"), m_rapQR,
          QStringList{QStringLiteral("SENET_NO"), QStringLiteral("TUTAR"), QStringLiteral("TARIH"),
                      QStringLiteral("MAKBUZ_NO"), QStringLiteral("SENET_NO1"),
                      QStringLiteral("CARI_ADI"), QStringLiteral("TAKSIT"),
                      QStringLiteral("VADE_TARIHI"), QStringLiteral("BIRIM")})),
      m_rap1Lis(std::make_unique<DatasetKaynagi>(QStringLiteral("Rap1Lis"), m_rap1QR)),
      m_toplamlar(ToplamListesi(true))
{
    m_rapQR->setSelectSql(TahsilatListesiSorgusu);
    m_rap1QR->setSelectSql(PesinatListesiSorgusu);
    Report1().addDataSource(m_rapLis.get());
    Report1().addDataSource(m_rap1Lis.get());
    // Rap1Lis selects * from SENET, so its expected fields come from the note's field list.
    m_rap1Lis->setBeklenenAlanlar(SenetAlanlari());
    Report1().addDataSource(m_toplamlar.get());
    // Only TARIH_ARALIGI, matched case-insensitively, is answered; any other name leaves deger as
    // it came.
    Report1().setVariableHandler([this](const QString &ad, QVariant &deger) {
        if (ad.compare(kTarihAraligi, Qt::CaseInsensitive) == 0)
            deger = TarihAraligi();
    });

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

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(10, 10, 10, 10);
    govde->addLayout(aralik);
    govde->addStretch();
    govde->addLayout(komutSatiri());
    cerceveKur(govde);
    resize(440, 160);
}

TTahLisForm::~TTahLisForm() = default;

void TTahLisForm::FormShow()
{
    const QDate bugun = QDate::currentDate();
    m_ilk->setDate(bugun);
    m_son->setDate(bugun);
    m_ilk->setFocus();
}

QString TTahLisForm::TarihAraligi() const
{
    // Built from the editors' texts, not their dates, so the range prints as typed.
    return m_ilk->text() + QStringLiteral(" - ") + m_son->text();
}

void TTahLisForm::OnizlemeBtnClick()
{
    // A date still being typed in either editor is taken over before the texts are read.
    m_ilk->setFocus();
    m_son->setFocus();
    m_ilk->setFocus();

    // Checked on the texts before any query is touched; an error shows as a message and nothing is
    // opened.
    const QString hata = TarihAraligiHatasi(m_ilk->text(), m_son->text());
    if (!hata.isEmpty()) {
        Mesaj::bilgi(this, hata);
        return;
    }
    const QDate ilk = m_ilk->date(), son = m_son->date();
    // Closed again whatever happens: no rows, a failed layout, the preview's end.
    KapatSonra kapanis({m_rapQR, m_rap1QR});
    for (Dataset *q : {m_rapQR, m_rap1QR}) {
        // Closed before the parameters change so that the next open runs with the new range.
        q->close();
        q->setParam(QStringLiteral("ILK"), ilk);
        q->setParam(QStringLiteral("SON"), son);
        q->open();
    }
    // The list is refused only when both queries are empty; collections without down payments, or
    // the other way round, still print.
    if (m_rapQR->isEmpty() && m_rap1QR->isEmpty()) {
        m_rapQR->close();
        m_rap1QR->close();
        Mesaj::bilgi(this, QStringLiteral("Listelenecek bilgi bulunamadı.."));
        return;
    }
    // The totals are computed from the open queries just before printing. For example, 444,10 TL
    // collected and 100,00 TL down gives a GENEL of 544,10.
    ToplamListesiDoldur(*m_toplamlar, TahsilatToplamlari(*m_rapQR, *m_rap1QR));
    yazdir();
}
