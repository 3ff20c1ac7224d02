/*
 * Edits the single SENETAYAR row, whose fields fill the blanks of the printed note's wording. The
 * window draws the wording as a sheet and puts one editor per field where its blank falls: a combo
 * when the field has choices, otherwise a line edit, each kept in m_secimler or m_metinler under
 * its field name. User edits go straight into Dm->SAyarTB through degerYaz. degerleriGoster copies
 * the row back to the editors with m_gosteriyor set, so its own changes are not written back.
 * FormShow opens the table and adds the row when it is missing, FormCloseQuery posts pending
 * changes, and FormClose closes it.
 */
#include "senetayarpenceresi.h"

#include "dm.h"
#include "senetbasim.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The dataset's current row after opening is taken as the settings row.
const QString kSayarSorgusu = QStringLiteral("SELECT * FROM SENETAYAR");

// Returns null for a name not in SenetAyarAlanlari; editorKutusu uses the result without a check,
// so every field named in the rows below must be listed there.
const SenetAyarAlani *ayarAlani(const QString &alan)
{
    for (const SenetAyarAlani &a : SenetAyarAlanlari())
        if (a.alan == alan)
            return &a;
    return nullptr;
}

} // namespace

TSenetAyarForm::TSenetAyarForm(QWidget *parent) : KForm(parent, QStringLiteral("Senet Ayarları"))
{
    setWindowTitle(QStringLiteral("Senet Ayarları"));
    // The endings are lower case: typed text stays as it is.
    setBuyukHarf(false);

    // The wording on a sheet, as the note reads.
    auto *kagit = new QFrame(this);
    kagit->setObjectName(QStringLiteral("SenetMetni"));
    kagit->setFrameShape(QFrame::StyledPanel);
    kagit->setAutoFillBackground(true);
    QPalette pal = kagit->palette();
    pal.setColor(QPalette::Window, QColor(255, 253, 240));
    pal.setColor(QPalette::WindowText, Qt::black);
    kagit->setPalette(pal);
    auto *satirlar = new QVBoxLayout(kagit);
    satirlar->setContentsMargins(14, 10, 14, 12);
    satirlar->setSpacing(4);

    auto etiket = [kagit](const QString &metin) {
        auto *l = new QLabel(metin, kagit);
        l->setObjectName(QStringLiteral("Metin"));
        return l;
    };
    // An editor with the small caption of its column above it.
    auto editorKutusu = [this, kagit](const QString &alan) {
        const SenetAyarAlani *a = ayarAlani(alan);
        auto *kutu = new QVBoxLayout;
        kutu->setSpacing(0);
        auto *baslik = new QLabel(alan, kagit);
        baslik->setObjectName(QStringLiteral("AlanBasligi"));
        QFont kucuk = baslik->font();
        kucuk.setPointSizeF(kucuk.pointSizeF() * 0.75);
        baslik->setFont(kucuk);
        baslik->setStyleSheet(QStringLiteral("color: #1f3b5a;"));
        kutu->addWidget(baslik);
        if (a->secimli()) {
            auto *c = new QComboBox(kagit);
            c->setObjectName(alan);
            c->addItems(a->secenekler);
            // Left blank until degerleriGoster selects the stored value; a stored value that is
            // not one of the choices keeps the combo blank.
            c->setCurrentIndex(-1);
            c->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Nakten")) + 50);
            // Only a real selection (i >= 0) writes. Because this signal also fires on changes
            // made in code, degerYaz ignores it while m_gosteriyor is set.
            connect(c, &QComboBox::currentIndexChanged, this, [this, c, alan](int i) {
                if (i >= 0)
                    KomutCalistir(this, [&] { degerYaz(alan, c->itemText(i)); });
            });
            m_secimler.insert(alan, c);
            kutu->addWidget(c);
        } else {
            auto *e = new QLineEdit(kagit);
            e->setObjectName(alan);
            // The limit comes from the field's size, so typed text always fits the column.
            e->setMaxLength(a->boyut);
            e->setMinimumWidth(fontMetrics().horizontalAdvance(u'x') * 36);
            // textEdited fires only on typing, not on setText, so filling the editors never writes
            // back through this path.
            connect(e, &QLineEdit::textEdited, this, [this, alan](const QString &t) {
                KomutCalistir(this, [&] { degerYaz(alan, t); });
            });
            m_metinler.insert(alan, e);
            kutu->addWidget(e);
        }
        return kutu;
    };
    // One line of the wording: texts and editors in reading order.
    using Parca = std::pair<bool, QString>; // (editor?, text or column)
    auto satir = [&](const QList<Parca> &parcalar) {
        auto *l = new QHBoxLayout;
        l->setSpacing(6);
        for (const auto &[editor, metin] : parcalar) {
            if (editor)
                l->addLayout(editorKutusu(metin));
            else
                l->addWidget(etiket(metin), 0, Qt::AlignBottom);
        }
        l->addStretch();
        satirlar->addLayout(l);
    };
    const QString noktalar = QStringLiteral("..................");

    // The captions of the note's first line.
    auto *ust = new QHBoxLayout;
    // The three boxed captions of the note's top line carry no editors.
    for (const char *b : {"Ödeme Tarihi", "Tutar", "No"}) {
        auto *l = new QLabel(QString::fromUtf8(b), kagit);
        l->setObjectName(QStringLiteral("UstBaslik"));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setMinimumWidth(120);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        ust->addWidget(l);
        ust->addSpacing(18);
    }
    ust->addStretch();
    satirlar->addLayout(ust);
    satirlar->addSpacing(6);

    // T makes a piece of wording and E an editor for the named field; the seven rows below place
    // ALAN1 to ALAN7 in reading order.
    const auto T = [](const char *s) { return Parca{false, QString::fromUtf8(s)}; };
    const auto E = [](const char *s) { return Parca{true, QString::fromLatin1(s)}; };
    satir({T("İş bu emre muharrer senedim"), E("ALAN1"),
           Parca{false, QStringLiteral("mukabilinde ") + noktalar + QStringLiteral(" tarihinde")}});
    satir({T("Sayın :"), E("ALAN2"), T("veyahut emrühavale"), E("ALAN3")});
    satir({Parca{false, QStringLiteral("yukarıda yazılı ") + noktalar + noktalar + noktalar +
                            QStringLiteral(" TL")}});
    satir({T("ödeyeceği"), E("ALAN4"), T("Bedeli"), E("ALAN5")});
    satir({T("ahzolunmuştur. İşbu bono vadesinde ödenmediği takdirde")});
    satir({T("müteakip bonolarında muacceliyet kesbedeceğini, ihtilaf vukuunda"), E("ALAN6")});
    satir({T("mahkemelerinin selahiyetini şimdiden kabul eyleri"), E("ALAN7")});

    m_defaultBtn = new QPushButton(QStringLiteral("&Default Ayarlar"), this);
    m_kapatBtn = new QPushButton(QStringLiteral("Kapat : ESC"), this);
    // Kept out of the focus chain so Tab moves only between the editors.
    for (QPushButton *b : {m_defaultBtn, m_kapatBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *cubuk = new QHBoxLayout;
    cubuk->addWidget(m_defaultBtn);
    cubuk->addStretch();
    cubuk->addWidget(m_kapatBtn);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(10, 10, 10, 10);
    govde->addWidget(kagit);
    govde->addLayout(cubuk);

    BaslikliCerceveKur(this, BaslikPaneli(QStringLiteral("Senet Ayarları"), this), govde);

    komut(m_defaultBtn, [this] { DefaultAyarlarClick(); });
    connect(m_kapatBtn, &QPushButton::clicked, this, [this] { kapat(); });
    // "Ödeme Tarihi", "ödeyeceği" with their dots: the labels are as high as
    // their font needs.
    EtiketleriSigdir(this);
}

TSenetAyarForm::~TSenetAyarForm() = default;

void TSenetAyarForm::FormShow()
{
    // Closed before the company data fills empty fields and reopened after, so the row read shows
    // what that call stored.
    Dataset *s = Dm->SAyarTB;
    s->close();
    // An empty payee or courts' place takes the company's, once it is known.
    Dm->senetAyariniFirmadanTamamla();
    s->setSelectSql(kSayarSorgusu);
    s->open();
    // A database without its settings row gets one with the defaults, so
    // that the clerk sees and saves a complete wording: the payee is the
    // company and the courts are those of its city, when these are known.
    if (s->isEmpty()) {
        // The new row is numbered 1 and gets every field's default. The payee (ALAN2) and the
        // courts' place (ALAN6) are then replaced by the company's suggestion only when that is
        // not empty.
        s->append();
        s->setValue(QStringLiteral("SAYAR_NO"), 1);
        for (const SenetAyarAlani &a : SenetAyarAlanlari())
            s->setValue(a.alan, a.varsayilan);
        const TDm::SenetOnerisi o = Dm->firmadanSenetOnerisi();
        if (!o.alacakli.isEmpty())
            s->setValue(QStringLiteral("ALAN2"), o.alacakli);
        if (!o.mahkeme.isEmpty())
            s->setValue(QStringLiteral("ALAN6"), o.mahkeme);
    }
    degerleriGoster();
}

bool TSenetAyarForm::FormCloseQuery()
{
    Dataset *s = Dm->SAyarTB;
    // Nothing pending: the window closes at once.
    if (!s->isEditing())
        return true;
    try {
        s->post();
    } catch (...) {
        // The refused change is dropped: the row is shown as stored and the
        // window closes next time.
        s->cancel();
        degerleriGoster();
        // Rethrown so the error still reaches the caller; the cancel and redisplay above have
        // already put the editors back to the stored row.
        throw;
    }
    return true;
}

void TSenetAyarForm::FormClose()
{
    Dm->SAyarTB->close();
}

void TSenetAyarForm::degerleriGoster()
{
    const Dataset *s = Dm->SAyarTB;
    // Without a row every line edit is emptied and every combo left blank.
    const bool satirVar = s->isOpen() && s->recNo() >= 0;
    m_gosteriyor = true;
    for (const SenetAyarAlani &a : SenetAyarAlanlari()) {
        const QString deger = satirVar ? s->asString(a.alan) : QString();
        if (QComboBox *c = m_secimler.value(a.alan))
            c->setCurrentIndex(c->findText(deger, Qt::MatchExactly | Qt::MatchCaseSensitive));
        else if (QLineEdit *e = m_metinler.value(a.alan))
            e->setText(deger);
    }
    m_gosteriyor = false;
}

void TSenetAyarForm::degerYaz(const QString &alan, const QString &deger)
{
    Dataset *s = Dm->SAyarTB;
    // Writes made while the editors are being filled, or without an open row, are dropped.
    if (m_gosteriyor || !s->isOpen() || s->recNo() < 0)
        return;
    // An unchanged non-null value is not written, so selecting the same value does not put the row
    // into edit state. A null stored value is still written, even when the text equals its string
    // form.
    if (s->asString(alan) == deger && !s->value(alan).isNull())
        return;
    // The first change puts the row into edit state.
    s->setValue(alan, deger);
}

void TSenetAyarForm::DefaultAyarlarClick()
{
    Dataset *s = Dm->SAyarTB;
    if (!s->isOpen() || s->recNo() < 0)
        return;
    // Put into edit state so the reset counts as pending and FormCloseQuery posts it.
    if (!s->isEditing())
        s->edit();
    // Only fields with choices return to their defaults; typed fields such as the payee keep their
    // text.
    for (const SenetAyarAlani &a : SenetAyarAlanlari())
        if (a.secimli())
            s->setValue(a.alan, a.varsayilan);
    degerleriGoster();
}
