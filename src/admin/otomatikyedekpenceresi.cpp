/*
 * Runs one backup as soon as the window is shown, then closes the window. FormShow starts a short
 * single-shot timer so the window is painted first; Timer1Timer runs yedekle inside KomutCalistir
 * and then closes the window whatever the outcome. yedekle checks the folder and the backup target
 * and hands the label, progress bar and cancel button to YedegiAl. While YedegiAl runs,
 * m_calisiyor is true and FormCloseQuery refuses to close.
 */
#include "otomatikyedekpenceresi.h"

#include "ayarlar.h"
#include "dm.h"
#include "ilerleme.h"
#include "mesaj.h"
#include "yedekislemi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TOtoYedekForm::TOtoYedekForm(QWidget *parent) : KForm(parent)
{
    setWindowTitle(QStringLiteral("Otomatik Yedekleme"));
    DurumLbl = new QLabel(QStringLiteral("Bekleniyor.."), this);
    DurumLbl->setObjectName(QStringLiteral("DurumLbl"));
    IlerlemeBar = new QProgressBar(this);
    IlerlemeBar->setObjectName(QStringLiteral("IlerlemeBar"));
    // The bar's range is kIlerlemeEnFazla; IlerlemeyiHazirla prepares it again just before the
    // backup starts.
    IlerlemeBar->setRange(0, kIlerlemeEnFazla);
    IlerlemeBar->setValue(0);
    IptalBtn = new QPushButton(QStringLiteral("İptal"), this);
    IptalBtn->setObjectName(QStringLiteral("IptalBtn"));
    // Not an auto-default button, so Enter does not press İptal.
    IptalBtn->setAutoDefault(false);
    IptalBtn->setToolTip(QStringLiteral("Yedeklemeyi durdurur; yarım kalan dosya silinir"));
    // It starts hidden and disabled; this form never shows it itself, but passes it to YedegiAl
    // with the progress widgets.
    IptalBtn->setEnabled(false);
    IptalBtn->hide();
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    // A single 500 ms delay, so the backup starts after the window is on screen.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The window closes itself when the backup is done.
    setEscapeKapatir(false);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(BaslikPaneli(QStringLiteral("Otomatik Yedekleme"), this));
    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(10, 10, 10, 10);
    govde->addWidget(DurumLbl);
    govde->addWidget(IlerlemeBar);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(IptalBtn);
    govde->addLayout(dugmeler);
    lay->addLayout(govde);
    resize(460, 140);
}

void TOtoYedekForm::FormShow()
{
    // The window is painted before the work begins.
    Timer1->start();
}

bool TOtoYedekForm::FormCloseQuery()
{
    // The window cannot be closed while YedegiAl is running.
    return !m_calisiyor;
}

void TOtoYedekForm::PrepareBackupService()
{
    IlerlemeyiHazirla(this, IlerlemeBar);
}

void TOtoYedekForm::Timer1Timer()
{
    // Timer1 is single-shot, so stopping it only makes sure the backup cannot start a second time.
    Timer1->stop();
    // Whatever happens, the window closes: the program goes on (at start)
    // or ends (at exit) behind it.
    KomutCalistir(this, [this] { yedekle(); });
    // Cleared here as well, because if yedekle never reached its own reset, FormCloseQuery would
    // refuse the kapat below.
    m_calisiyor = false;
    kapat();
}

void TOtoYedekForm::yedekle()
{
    // The folder as the settings hold it now.
    const QString klasor = Ayarlar::oku(*Dm).yedekYolu;
    // An invalid folder is only reported; Timer1Timer still closes the window afterwards.
    if (!OtoYedekKlasoruGecerli(klasor)) {
        Mesaj::bilgi(this, QStringLiteral("Yedek Alınacak Klasör Bulunamadı.. Lütfen Yedek "
                                          "Servisinden Yolu Kontrol Ediniz.."));
        return;
    }
    const std::optional<YedekHedefi> sahip = SahipYedekHedefi(*Dm, this);
    // With no target, no backup is taken and nothing else is reported here.
    if (!sahip)
        return;
    const YedekHedefi &hedef = *sahip;
    PrepareBackupService();
    const QString dosya = BosYedekDosyaAdi(klasor, YedekSaati());
    // From here until YedegiAl returns, FormCloseQuery keeps the window open.
    m_calisiyor = true;
    const YedekSonucu sonuc = YedegiAl(this, QStringLiteral("Otomatik Yedekleme"), DurumLbl,
                                       IlerlemeBar, IptalBtn, hedef, dosya, false);
    m_calisiyor = false;
    YedekSonucunuGoster(this, DurumLbl, IlerlemeBar, sonuc, dosya);
}
