/*
 * Shows the focused note's figures and records one collection against it, with an optional late
 * penalty. The header's amounts and currency come from Dm->SenetTB. The customer's name comes from
 * Dm->CariTB when it has a current row. FormShow offers the whole remaining amount, today's date
 * and a receipt number. Changes to the penalty box, the date or the percent rerun RecalcPenalty.
 * KaydetBtnClick checks the input with TahsilatEngeliBul, then passes a TahsilatKaydi, including
 * the amounts the header showed (m_gosterilen), to TahsilatiYaz, and handles a deleted note, a
 * changed note or a receipt number taken meanwhile.
 */
#include "tahsilatpenceresi.h"

#include "alanlar.h"
#include "ceza.h"
#include "dm.h"
#include "editors.h"
#include "grid.h"
#include "kilit.h"
#include "mesaj.h"
#include "numaralama.h"
#include "tahsilat.h"
#include "yazi.h"

#include <QCheckBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a framed, right-aligned value label whose text can be selected, at least 110 pixels wide
// so the four header figures line up.
QLabel *degerEtiketi(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

const QString kUnlem = QStringLiteral(".:: ! ::.");

} // namespace

TTahsilForm::TTahsilForm(QWidget *parent) : KForm(parent, QStringLiteral("Tahsilat"))
{
    setWindowTitle(QStringLiteral("Tahsilat"));
    setBuyukHarf(true);
    setEnterSonrakiAlan(true);

    m_musteri = new QLabel(this);
    QFont kalin = m_musteri->font();
    kalin.setBold(true);
    m_musteri->setFont(kalin);

    m_tutarLbl = degerEtiketi(this);
    m_odenenLbl = degerEtiketi(this);
    m_kalanLbl = degerEtiketi(this);
    m_vadeLbl = degerEtiketi(this);
    m_vadeLbl->setAlignment(Qt::AlignCenter);
    auto *ozet = new QGridLayout;
    const QStringList basliklar = {QStringLiteral("Tutar"), QStringLiteral("Ödenen"),
                                   QStringLiteral("Kalan"), QStringLiteral("Vadesi")};
    const QList<QLabel *> degerler = {m_tutarLbl, m_odenenLbl, m_kalanLbl, m_vadeLbl};
    for (int i = 0; i < basliklar.size(); ++i) {
        auto *b = new QLabel(basliklar[i], this);
        b->setAlignment(Qt::AlignCenter);
        ozet->addWidget(b, 0, i);
        ozet->addWidget(degerler[i], 1, i);
    }

    m_tarih = new TarihEdit(this);
    m_makbuz = new QLineEdit(this);
    // The edit accepts no more characters than the catalog gives the receipt-number column; the
    // description below is capped the same way.
    m_makbuz->setMaxLength(KatalogAlani(u"TAHSILAT", u"MAKBUZ_NO").uzunluk);
    m_tutar = new ParaEdit(this);
    m_aciklama = new QLineEdit(this);
    m_aciklama->setMaxLength(KatalogAlani(u"TAHSILAT", u"ACIKLAMA").uzunluk);
    m_cezaKutusu = new QCheckBox(QStringLiteral("Gec.Cezası Uygulansın mı?"), this);
    m_yuzdeEtiket = new QLabel(QStringLiteral("Gec.Cez.% :"), this);
    // The note's percent as stored, with the two decimals its column keeps.
    m_yuzde = new QDoubleSpinBox(this);
    m_yuzde->setDecimals(2);
    m_yuzde->setRange(-999999, 999999);
    m_yuzde->setAlignment(Qt::AlignRight);
    m_cezaEtiket = new QLabel(QStringLiteral("Gec.Cez. :"), this);
    m_ceza = new ParaEdit(this);

    for (QWidget *w : std::initializer_list<QWidget *>{m_tarih, m_makbuz, m_tutar, m_ceza})
        w->setMaximumWidth(150);
    m_yuzde->setMaximumWidth(90);
    auto *alanlar = new QFormLayout;
    alanlar->addRow(QStringLiteral("Tahsilat Tarihi :"), m_tarih);
    alanlar->addRow(QStringLiteral("Makbuz No :"), m_makbuz);
    // Puts an editor and its currency label on one row without margins; the trailing stretch keeps
    // the pair at the left edge.
    auto birimli = [this](QWidget *editor, QLabel *birim) {
        auto *satir = new QHBoxLayout;
        satir->setContentsMargins(0, 0, 0, 0);
        satir->addWidget(editor);
        satir->addWidget(birim);
        satir->addStretch();
        return satir;
    };
    m_tutarBirim = new QLabel(this);
    m_tutarBirim->setObjectName(QStringLiteral("TutarBirim"));
    m_cezaBirim = new QLabel(this);
    m_cezaBirim->setObjectName(QStringLiteral("CezaBirim"));
    alanlar->addRow(QStringLiteral("Tahsilat Tutarı :"), birimli(m_tutar, m_tutarBirim));
    alanlar->addRow(QStringLiteral("Açıklama :"), m_aciklama);
    alanlar->addRow(QString(), m_cezaKutusu);
    alanlar->addRow(m_yuzdeEtiket, m_yuzde);
    alanlar->addRow(m_cezaEtiket, birimli(m_ceza, m_cezaBirim));

    m_kaydetBtn = new QPushButton(QStringLiteral("Kaydet : F2"), this);
    m_vazgecBtn = new QPushButton(QStringLiteral("Vazgeç : ESC"), this);
    // Neither button auto-defaults nor takes focus, so Enter keeps moving between fields and a
    // click leaves focus in the editor.
    for (QPushButton *b : {m_kaydetBtn, m_vazgecBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *butonlar = new QHBoxLayout;
    butonlar->addStretch();
    butonlar->addWidget(m_kaydetBtn);
    butonlar->addWidget(m_vazgecBtn);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(12, 8, 12, 8);
    govde->addWidget(m_musteri);
    govde->addLayout(ozet);
    govde->addSpacing(6);
    govde->addLayout(alanlar);
    govde->addStretch();
    govde->addLayout(butonlar);

    BaslikliCerceveKur(this, BaslikPaneli(QStringLiteral("Tahsilat"), this), govde);

    setTabOrder(m_tarih, m_makbuz);
    setTabOrder(m_makbuz, m_tutar);
    setTabOrder(m_tutar, m_aciklama);
    setTabOrder(m_aciklama, m_cezaKutusu);
    setTabOrder(m_cezaKutusu, m_yuzde);
    setTabOrder(m_yuzde, m_ceza);

    // The penalty rows start hidden; CheckBox1PropertiesChange shows or hides all five together
    // with the box.
    m_yuzdeEtiket->hide();
    m_yuzde->hide();
    m_cezaEtiket->hide();
    m_ceza->hide();
    m_cezaBirim->hide();

    // F2 is bound to the save button, so the key and a click both reach KaydetBtnClick.
    komut(m_kaydetBtn, [this] { KaydetBtnClick(); });
    connect(m_vazgecBtn, &QPushButton::clicked, this, [this] { kapat(); });
    fonksiyonTusu(Qt::Key_F2, m_kaydetBtn, true);

    // These three handlers cover the only inputs the penalty depends on: the box, the collection
    // date and the percent.
    connect(m_cezaKutusu, &QCheckBox::toggled, this,
            [this] { KomutCalistir(this, [this] { CheckBox1PropertiesChange(); }); });
    connect(m_tarih, &TarihEdit::textChanged, this,
            [this] { KomutCalistir(this, [this] { DateEdit1PropertiesChange(); }); });
    connect(m_yuzde, &QDoubleSpinBox::textChanged, this,
            [this] { KomutCalistir(this, [this] { SpinEdit1PropertiesChange(); }); });
    // "Ödenen" with its dots: the labels are as high as their font needs.
    EtiketleriSigdir(this);
    resize(440, 330);
}

void TTahsilForm::basligiDoldur()
{
    const Dataset *s = Dm->SenetTB;
    const Dataset *c = Dm->CariTB;
    // The customer list's name is preferred while it has a current row; otherwise the name stored
    // on the note is shown.
    m_musteri->setText(c->isOpen() && c->recNo() >= 0 ? c->asString(QStringLiteral("CARI_ADI"))
                                                      : s->asString(QStringLiteral("CARI_ADI")));
    // Every amount names the note's currency: the editors' too, beside them.
    const QString birim = s->asString(QStringLiteral("BIRIM")).trimmed();
    m_tutarLbl->setText(BirimliTutar(s->asKurus(QStringLiteral("TUTAR")), birim));
    m_odenenLbl->setText(BirimliTutar(s->asKurus(QStringLiteral("TAHSIL")), birim));
    m_kalanLbl->setText(BirimliTutar(s->asKurus(QStringLiteral("KALAN")), birim));
    m_tutarBirim->setText(birim);
    m_cezaBirim->setText(birim);
    m_vadeLbl->setText(TarihBicimle(s->asDate(QStringLiteral("VADE_TARIHI"))));
    // Keeps the shown amounts; the save sends them with the record, and they come from the same
    // read as the labels above.
    m_gosterilen = {s->asKurus(QStringLiteral("TUTAR")), s->asKurus(QStringLiteral("TAHSIL")),
                    s->asKurus(QStringLiteral("KALAN"))};
}

void TTahsilForm::senediYenidenGoster()
{
    Dm->SenetTB->refresh();
    basligiDoldur();
    // With the penalty ticked, the amount is rebuilt from the new remaining amount plus penalty;
    // otherwise it becomes the new remaining amount.
    if (m_cezaKutusu->isChecked())
        RecalcPenalty();
    else
        m_tutar->setKurus(m_gosterilen.kalan);
    // An offered receipt number the other seat may have taken is offered anew.
    if (m_makbuz->text() == m_onerilenMakbuz) {
        m_onerilenMakbuz = CurrentReceiptNumber(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo);
        m_makbuz->setText(m_onerilenMakbuz);
    }
    m_tutar->setFocus();
}

void TTahsilForm::FormShow()
{
    basligiDoldur();
    const Dataset *s = Dm->SenetTB;
    m_tarih->setDate(QDate::currentDate());
    m_tutar->setKurus(s->asKurus(QStringLiteral("KALAN")));
    // The percent comes from the note itself, so each note can carry its own rate, fractions
    // included.
    m_yuzde->setValue(s->asFloat(QStringLiteral("GEC_YUZDESI")));
    m_onerilenMakbuz = CurrentReceiptNumber(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo);
    m_makbuz->setText(m_onerilenMakbuz);
    m_tutar->setFocus();
}

// Needs a current note row; without one nothing changes. As the tests show, 125.00 one day late at
// 3 % gives a penalty of 0.12, and with the box ticked the amount offered becomes 125.12.
void TTahsilForm::RecalcPenalty()
{
    const Dataset *s = Dm->SenetTB;
    if (!s->isOpen() || s->recNo() < 0)
        return;
    const qint64 cezaKurus =
        GecikmeCezasiKurus(s->asKurus(QStringLiteral("KALAN")), m_yuzde->value(),
                           s->asDate(QStringLiteral("VADE_TARIHI")), m_tarih->date());
    // The penalty editor is updated even while hidden, so ticking the box later shows an
    // up-to-date figure.
    m_ceza->setKurus(cezaKurus);
    if (m_cezaKutusu->isChecked())
        // The limit the save applies, so the offered amount is always accepted.
        m_tutar->setKurus(
            TahsilatUstSinir(s->asKurus(QStringLiteral("KALAN")), kurusToDouble(cezaKurus), true));
}

void TTahsilForm::CheckBox1PropertiesChange()
{
    const bool on = m_cezaKutusu->isChecked();
    m_yuzdeEtiket->setVisible(on);
    m_yuzde->setVisible(on);
    m_cezaEtiket->setVisible(on);
    m_ceza->setVisible(on);
    m_cezaBirim->setVisible(on);
    if (on)
        RecalcPenalty();
    else
        m_tutar->setKurus(Dm->SenetTB->asKurus(QStringLiteral("KALAN")));
}

void TTahsilForm::DateEdit1PropertiesChange()
{
    // Only a complete, valid date triggers the recalculation, so half-typed dates do not.
    if (TarihMi(m_tarih->text()))
        RecalcPenalty();
}

void TTahsilForm::SpinEdit1PropertiesChange()
{
    // An emptied percent field is ignored rather than being read as zero.
    if (!m_yuzde->cleanText().isEmpty())
        RecalcPenalty();
}

void TTahsilForm::KaydetBtnClick()
{
    m_aciklama->setFocus();
    Dataset *s = Dm->SenetTB;
    if (!s->isOpen() || s->recNo() < 0)
        return;
    const bool cezali = m_cezaKutusu->isChecked();
    TahsilatGirdisi g;
    g.tarihMetni = m_tarih->text();
    g.tutarKurus = m_tutar->kurus();
    // The remaining amount checked against is the one this window showed, not a fresh read.
    g.kalanKurus = m_gosterilen.kalan;
    g.cezaKurus = m_ceza->kurus();
    g.cezaUygulansin = cezali;
    // A session with money entry closed stops before any input check or message about the fields.
    if (Dm->Oturum.paraKaydiKapali()) {
        Mesaj::bilgi(this, ParaKaydiKapaliMetni());
        return;
    }
    // Each obstacle shows its own message and ends the save; for a bad date or a missing amount,
    // the focus also returns to that field.
    switch (TahsilatEngeliBul(g, [](const QDate &d) { return Dm->Oturum.IsDateLocked(d); })) {
    case TahsilatEngeli::Yok:
        break;
    case TahsilatEngeli::TarihGecersiz:
        Mesaj::bilgi(this, QStringLiteral("Tahsilat Tarihi Geçersiz.."), kUnlem);
        m_tarih->setFocus();
        return;
    case TahsilatEngeli::TarihKilitli:
        Mesaj::bilgi(this, KilitliTarihMesaji, KilitliMesajBasligi);
        return;
    case TahsilatEngeli::TutarGirilmemis:
        Mesaj::bilgi(this, QStringLiteral("Tahsilat Tutarı Girilmemiş.."), kUnlem);
        m_tutar->setFocus();
        return;
    case TahsilatEngeli::TutarFazla:
        Mesaj::bilgi(this, QStringLiteral("Tahsilat Tutarı Kalan Tutardan Büyük olamaz.."), kUnlem);
        return;
    }

    TahsilatKaydi k;
    k.senetNo = s->value(QStringLiteral("SENET_NO"));
    k.fisNo = s->value(QStringLiteral("FIS_NO"));
    k.gosterilen = m_gosterilen;
    k.tarih = TarihCevir(g.tarihMetni);
    k.tutarKurus = g.tutarKurus;
    k.aciklama = m_aciklama->text();
    k.cezaUygulansin = cezali;
    k.gecikmeYuzdesi = m_yuzde->value();
    k.cezaKurus = g.cezaKurus;
    k.onerilenMakbuz = m_onerilenMakbuz;
    k.girilenMakbuz = m_makbuz->text();
    // Returns the outcome and the receipt number actually used.
    const TahsilatYazimi y = TahsilatiYaz(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo, k);
    switch (y.sonuc) {
    case TahsilatSonucu::Yazildi:
        break;
    case TahsilatSonucu::SenetSilinmis:
        Mesaj::bilgi(this,
                     QStringLiteral("Bu senet bu arada başka bir yerden silinmiş; tahsilat "
                                    "kaydedilmedi.."),
                     kUnlem);
        return;
    case TahsilatSonucu::SenetDegismis:
        // The note is re-read before the message, so the dialog appears over its current remaining
        // amount.
        senediYenidenGoster();
        Mesaj::bilgi(
            this,
            QStringLiteral("Bu senet siz tahsilatı girerken başka bir yerden değiştirildi; "
                           "tahsilat kaydedilmedi. Senedin güncel kalan tutarı gösteriliyor, "
                           "lütfen kontrol edip yeniden kaydediniz.."),
            kUnlem);
        return;
    }
    // Set only when the collection was written, since every other outcome returned above.
    m_kaydedildi = true;
    // The window shows the number that was used and says which number was requested.
    if (y.makbuzNo != k.girilenMakbuz) {
        // Another seat of this user took the number shown meanwhile.
        m_makbuz->setText(y.makbuzNo);
        Mesaj::bilgi(this,
                     QStringLiteral("%1 numaralı makbuz bu arada başka bir tahsilata verildi; bu "
                                    "tahsilat %2 numaralı makbuzla kaydedildi..")
                         .arg(k.girilenMakbuz, y.makbuzNo),
                     kUnlem);
    }
    kapat();
}
