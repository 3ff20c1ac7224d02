/*
 * Runs the due-date list window. The user types a date and picks the exact day or on-or-before;
 * the preview validates the date, reopens the shared SorQR with the matching select and VADE,
 * fills the per-currency totals and prints. The report reads its heading variables through a
 * handler that looks at the widgets when it runs, so the texts follow the screen at print time.
 */
#include "vadelistesipenceresi.h"

#include "datasetkaynagi.h"
#include "dm.h"
#include "editors.h"
#include "listeform.h"
#include "listetoplamlari.h"
#include "mesaj.h"
#include "raporservisi.h"
#include "reportdatasource.h"
#include "reportengine.h"
#include "vadelistesi.h"
#include "yazi.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TVadeLisForm::TVadeLisForm(QWidget *parent)
    : KListeForm({QStringLiteral("Vade Listesi"),
                  QStringLiteral("VadeLis"),
                  {QStringLiteral("FirmaList"), QStringLiteral("SorList")},
                  QStringLiteral("Vade Listesi Düzenle"),
                  QStringLiteral("Ö&nizleme"),
                  QStringLiteral("Vazgeç : ESC")},
                 parent),
      m_toplamlar(ToplamListesi(false))
{
    // The designer lists the note's fields before anything was listed.
    dmKaynaklari().kaynak(QStringLiteral("SorList"))->setBeklenenAlanlar(SenetAlanlari());
    // The totals source is owned by this window through m_toplamlar and only registered with the
    // report, so it lives as long as the window.
    Report1().addDataSource(m_toplamlar.get());
    // Names match case-insensitively; any other variable is left untouched. The handler uses
    // m_vadeTarihi, created below, but runs only while printing.
    Report1().setVariableHandler([this](const QString &ad, QVariant &deger) {
        if (ad.compare(QStringLiteral("VADE_TARIHI"), Qt::CaseInsensitive) == 0)
            deger = m_vadeTarihi->text();
        else if (ad.compare(QStringLiteral("VADE_SECIMI"), Qt::CaseInsensitive) == 0)
            deger = VadeSecimi();
    });

    m_vadeTarihi = new TarihEdit(this);
    m_vadeTarihi->setObjectName(QStringLiteral("VadeTarihi"));
    m_tarihinde = new QRadioButton(QStringLiteral("Tarihinde vadesi olanları listele"), this);
    m_oncesi = new QRadioButton(QStringLiteral("Tarihinden önce vadesi dolanları listele"), this);
    // Exact day is the default, so an untouched group lists notes due on the date alone.
    m_tarihinde->setChecked(true);

    auto *tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(new QLabel(QStringLiteral("Vade Tarihi :"), this));
    tarihSatiri->addWidget(m_vadeTarihi);
    tarihSatiri->addStretch();

    auto *secim = new QGroupBox(this);
    auto *secimLay = new QVBoxLayout(secim);
    secimLay->addWidget(m_tarihinde);
    secimLay->addWidget(m_oncesi);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(10, 8, 10, 10);
    govde->addLayout(tarihSatiri);
    govde->addWidget(secim);
    govde->addStretch();
    govde->addLayout(komutSatiri());
    cerceveKur(govde);
    resize(400, 220);
}

TVadeLisForm::~TVadeLisForm() = default;

void TVadeLisForm::FormShow()
{
    // Each showing resets the date to today, dropping what was typed before.
    m_vadeTarihi->setDate(QDate::currentDate());
    m_vadeTarihi->setFocus();
}

QString TVadeLisForm::VadeSecimi() const
{
    return VadeSecimiMetni(m_oncesi->isChecked() ? VadeSecimi::TarihindenOnce
                                                 : VadeSecimi::Tarihinde);
}

void TVadeLisForm::OnizlemeBtnClick()
{
    const QString tarih = m_vadeTarihi->text();
    if (!TarihMi(tarih)) {
        Mesaj::bilgi(this, QStringLiteral("Girilen Tarih Geçersiz.."));
        return;
    }
    Dataset *q = Dm->SorQR;
    // Closed again whatever happens: no rows, a failed layout, the preview's end.
    KapatSonra kapanis({q});
    // SorQR is shared through the data module, so it is closed before its select text and
    // parameter are replaced.
    q->close();
    q->setSelectSql(VadeListesiSorgusu(m_oncesi->isChecked() ? VadeSecimi::TarihindenOnce
                                                             : VadeSecimi::Tarihinde));
    q->setParam(QStringLiteral("VADE"), TarihCevir(tarih));
    q->open();
    if (q->isEmpty()) {
        Mesaj::bilgi(this, QStringLiteral("Listelenecek Senet Bulunamadı.."));
        return;
    }
    // Only TUTAR, TAHSIL and KALAN are summed, the three amount columns of the list.
    ToplamListesiDoldur(*m_toplamlar,
                        NotToplamlari(*q, {QStringLiteral("TUTAR"), QStringLiteral("TAHSIL"),
                                           QStringLiteral("KALAN")}));
    yazdir();
}
