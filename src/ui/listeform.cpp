/*
 * Builds the command row and frame shared by list windows, and the base KListeForm on top of them.
 * The constructor creates report sources over the data module Dm and a report engine, and adds the
 * sources named in the ListeTanimi to the engine. It also wires the preview button to the
 * subclass's yazdirKomutu() and the design button to TasarimBtnClick(). Preview and design open a
 * template through RaporOnizle or RaporTasarla, with a KapaliKalsin held over the engine for the
 * length of the call.
 */
#include "listeform.h"

#include "dataset.h"
#include "datasetkaynagi.h"
#include "dm.h"
#include "form.h"
#include "raporservisi.h"
#include "reportengine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ListeDugmeleri ListeDugmeleriKur(KForm *pencere, const QString &tasarimIpucu,
                                 const QString &kapatMetni, const std::function<void()> &onizle,
                                 const std::function<void()> &tasarla)
{
    ListeDugmeleri d{new QPushButton(QStringLiteral("Ö&nizleme"), pencere),
                     TasarimDugmesi(tasarimIpucu, pencere), new QPushButton(kapatMetni, pencere),
                     new QHBoxLayout};
    // Neither button becomes the default when focused, so Enter in the window's fields does not
    // fire preview or close.
    for (QPushButton *b : {d.onizleme, d.kapat})
        b->setAutoDefault(false);
    d.satir->addWidget(d.onizleme);
    d.satir->addWidget(d.tasarim);
    d.satir->addStretch();
    d.satir->addWidget(d.kapat);
    // Both commands go through the window's komut() rather than a raw clicked connection; the
    // close button calls kapat() directly.
    pencere->komut(d.onizleme, onizle);
    pencere->komut(d.tasarim, tasarla);
    QObject::connect(d.kapat, &QPushButton::clicked, pencere, [pencere] { pencere->kapat(); });
    return d;
}

void ListeCercevesiKur(KForm *pencere, const QString &baslik, QLayout *govde)
{
    BaslikliCerceveKur(pencere, BaslikPaneli(baslik, pencere), govde);
}

KListeForm::KListeForm(const ListeTanimi &tanim, QWidget *parent)
    : KForm(parent, tanim.baslik), m_tanim(tanim),
      m_kaynaklar(std::make_unique<DmRaporKaynaklari>(*Dm)),
      m_rapor(std::make_unique<Rapor::ReportEngine>()),
      m_dugmeler(ListeDugmeleriKur(
          this, tanim.tasarimIpucu, tanim.kapatMetni, [this] { yazdirKomutu(); },
          [this] { TasarimBtnClick(); }))
{
    setWindowTitle(tanim.baslik);
    // The button is built with the row's own caption and then given the definition's, which
    // defaults to the same text.
    m_dugmeler.onizleme->setText(tanim.yazdirMetni);
    m_kaynaklar->ekle(*m_rapor, tanim.dmKaynaklari);
}

KListeForm::~KListeForm() = default;

void KListeForm::TasarimBtnClick()
{
    tasarla(m_tanim.sablon);
}

void KListeForm::cerceveKur(QLayout *govde)
{
    ListeCercevesiKur(this, m_tanim.baslik, govde);
}

void KListeForm::yazdir()
{
    yazdir(m_tanim.sablon);
}

void KListeForm::yazdir(const QString &sablon)
{
    // The guard lives until the preview returns, and its destructor runs even if RaporOnizle
    // throws.
    KapaliKalsin kapali(*m_rapor);
    RaporOnizle(*m_rapor, sablon, this);
}

void KListeForm::tasarla(const QString &sablon)
{
    KapaliKalsin kapali(*m_rapor);
    RaporTasarla(*m_rapor, sablon, this);
}
