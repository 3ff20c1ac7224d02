/*
 * Lets a user who is under the date lock confirm a new lock date and store it in the settings.
 * YeniBtnClick checks that the typed text is a date and compares it with the date read from the
 * settings. It then asks for confirmation twice, writes the date, copies the typed text into the
 * session and accepts the dialog. TarihKilitlemeAc opens the window modally, and only when the
 * signed-in user's approval setting is "E".
 */
#include "tarihonaypenceresi.h"

#include "dm.h"
#include "editors.h"
#include "mesaj.h"
#include "onaytarihi.h"
#include "yazi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString UyariBasligi = QStringLiteral(".::!::.");
const QString SoruBasligi = QStringLiteral(".::?::.");
} // namespace

TOnayForm::TOnayForm(QWidget *parent) : KForm(parent, QStringLiteral("Onay Formu"))
{
    setWindowTitle(QStringLiteral("Tarih Onayı"));

    auto *tarihLbl = new QLabel(QStringLiteral("Onay Tarihi :"), this);
    OnayTarihEdit = new TarihEdit(this);
    OnayTarihEdit->setObjectName(QStringLiteral("OnayTarihEdit"));
    tarihLbl->setBuddy(OnayTarihEdit);

    UyariLbl = new QLabel(QStringLiteral("Onay tarihini onayladığınız takdirde tarihden öncesine\n"
                                         "kesinlikle işlem yapılamamaktadır. Bu nedenle\n"
                                         "onaylamadan önce kontrollerinizi tamamlayınız."),
                          this);
    UyariLbl->setObjectName(QStringLiteral("UyariLbl"));

    YeniBtn = new QPushButton(QStringLiteral("Onayla"), this);
    YeniBtn->setObjectName(QStringLiteral("YeniBtn"));
    KaydetBtn = new QPushButton(QStringLiteral("Kapat"), this);
    KaydetBtn->setObjectName(QStringLiteral("KaydetBtn"));
    // Enter in the date field must not confirm a lock date.
    for (QPushButton *b : {YeniBtn, KaydetBtn}) {
        // Turning off both autoDefault and default leaves the dialog with no button that Enter
        // could press.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto *ust = new QGridLayout;
    ust->addWidget(tarihLbl, 0, 0);
    ust->addWidget(OnayTarihEdit, 0, 1);
    ust->setColumnStretch(1, 1);

    auto *butonlar = new QHBoxLayout;
    butonlar->addStretch(1);
    butonlar->addWidget(YeniBtn);
    butonlar->addWidget(KaydetBtn);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addWidget(UyariLbl);
    lay->addStretch(1);
    lay->addLayout(butonlar);

    komut(YeniBtn, [this] { YeniBtnClick(); });
    komut(KaydetBtn, [this] { KaydetBtnClick(); });
}

void TOnayForm::YeniBtnClick()
{
    const QString metin = OnayTarihEdit->text();
    // Text that is not a date stops here, before the settings are read, so nothing has to be
    // closed on this return.
    if (!TarihMi(metin)) {
        Mesaj::bilgi(this, QStringLiteral("Geçersiz Tarih.."), UyariBasligi);
        return;
    }
    const QDate yeni = TarihCevir(metin);

    const QDate kayitli = AyarOnayTarihiniOku(*Dm);
    // On refusal the message shows the stored date in dd.MM.yyyy form.
    if (!OnayTarihiKabulEdilir(yeni, kayitli)) {
        Mesaj::bilgi(this,
                     QStringLiteral("Daha önce onaylanmış tarih : ") +
                         kayitli.toString(QStringLiteral("dd.MM.yyyy")),
                     UyariBasligi);
        // Each return after AyarOnayTarihiniOku closes the settings again, including the refusal
        // and both declined questions.
        AyarKapat(*Dm);
        return;
    }
    if (!Mesaj::soru(this, QStringLiteral("Onaylama işlemine devam etmek istiyor musunuz ?"),
                     SoruBasligi)) {
        AyarKapat(*Dm);
        return;
    }
    // Two separate confirmations are required, and declining either one writes nothing.
    if (!Mesaj::soru(this,
                     QStringLiteral("Tarih onayından sonra geriye dönük işlem yapılamayacatır. "
                                    "Devam edilsin mi?"),
                     SoruBasligi)) {
        AyarKapat(*Dm);
        return;
    }

    AyarOnayTarihiniYaz(*Dm, yeni);
    // The session keeps the text exactly as typed rather than the converted QDate, so it matches
    // what the date field showed.
    Dm->Oturum.OnayTarihi = metin;

    Mesaj::bilgi(this, QStringLiteral("Onaylama işlemi tamamlandı.."), UyariBasligi);
    accept();
}

void TOnayForm::KaydetBtnClick()
{
    // This button only closes the window and saves nothing.
    kapat();
}

void TarihKilitlemeAc(QWidget *parent)
{
    // Only the exact value "E" opens the window. Any other value, including an empty one, shows
    // the message and returns.
    if (Dm->Oturum.AktifKullanici.OnaySistemi != QLatin1String("E")) {
        Mesaj::bilgi(parent,
                     QStringLiteral("Onay sistemi kullanılmıyor. Gerekli ayarlar yapılmamış.."),
                     QStringLiteral(".:: ! ::."));
        return;
    }
    // The form is built on the stack and run with exec, so this call returns only after the window
    // is closed.
    TOnayForm form(parent);
    form.exec();
}
