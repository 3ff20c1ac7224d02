/*
 * Builds the login dialog: a user drop-down filled from the USERS table each time the window
 * shows, a password field that echoes '#', and a Caps Lock lamp. Picking a name moves the users
 * dataset's current row to that name. The OK button sends that row's USER_ID and the typed
 * password to the data module, and accepts the dialog only on a match. FormShow must therefore
 * have opened the dataset before OK can succeed; FormClose closes it again.
 */
#include "girispenceresi.h"

#include "dm.h"
#include "mesaj.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Shows every typed character of the password as "#".
class DiyezStili : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *ret) const override
    {
        // Only the password-character hint is overridden; every other hint is answered by the base
        // style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'#';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};
} // namespace

TUserForm::TUserForm(QWidget *parent) : KForm(parent)
{
    // Frameless, so the border drawn by the style sheet below is the window's only frame.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Kullanıcı Girişi"));
    setEscapeKapatir(true);
    setStyleSheet(QStringLiteral("TUserForm { background: #eef2f6; border: 1px solid #1f3b5a; }"));

    auto *baslik = new QLabel(QStringLiteral("Kullanıcı Girişi"), this);
    QFont f = baslik->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    baslik->setFont(f);

    m_kullanici = new QComboBox(this);
    m_kullanici->setEditable(false);
    m_kullanici->setToolTip(QStringLiteral("Kullanıcılar"));
    // The drop-down list carries its heading above the names.
    auto *liste = new QTreeView(m_kullanici);
    liste->setObjectName(QStringLiteral("KullaniciListesi"));
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setHeaderHidden(false);
    liste->header()->setStretchLastSection(true);
    m_kullanici->setView(liste);
    // The heading is set only when the combo's model is a QStandardItemModel, which is the combo's
    // default model.
    if (auto *model = qobject_cast<QStandardItemModel *>(m_kullanici->model()))
        model->setHorizontalHeaderLabels({QStringLiteral("Kullanıcılar")});
    m_sifre = new QLineEdit(this);
    auto *stil = new DiyezStili;
    // The style is parented to the field so it is deleted with it, because setStyle does not take
    // ownership.
    stil->setParent(m_sifre);
    m_sifre->setStyle(stil);
    m_sifre->setEchoMode(QLineEdit::Password);
    m_capsLamba = new QLabel(QStringLiteral("Caps Lock"), this);
    // The lamp starts off and m_caps follows it; the real Caps Lock state is not read, only
    // inferred later from keys.
    capsLockGoster(false);

    m_tamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_tamam->setDefault(true);
    m_tamam->setAutoDefault(true);
    m_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    m_vazgec->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı :"), m_kullanici);
    form->addRow(QStringLiteral("Şifre :"), m_sifre);
    auto *butonlar = new QHBoxLayout;
    butonlar->addWidget(m_capsLamba);
    butonlar->addStretch();
    butonlar->addWidget(m_tamam);
    butonlar->addWidget(m_vazgec);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 18, 24, 18);
    lay->addWidget(baslik);
    lay->addSpacing(8);
    lay->addLayout(form);
    lay->addSpacing(8);
    lay->addLayout(butonlar);
    setFixedWidth(380);

    komut(m_tamam, [this] { TamamBtnClick(); });
    connect(m_vazgec, &QPushButton::clicked, this, &TUserForm::reject);
    connect(m_kullanici, &QComboBox::activated, this,
            [this](int i) { KomutCalistir(this, [this, i] { KullaniciSecildi(i); }); });
}

void TUserForm::capsLockGoster(bool acik)
{
    m_caps = acik;
    m_capsLamba->setStyleSheet(acik ? QStringLiteral("color: #0a7d22; font-weight: bold;")
                                    : QStringLiteral("color: #9aa3ab;"));
    m_capsLamba->setText(acik ? QStringLiteral("● Caps Lock") : QStringLiteral("○ Caps Lock"));
}

void TUserForm::FormShow()
{
    Dataset *u = Dm->UsersTb;
    u->close();
    u->setSelectSql(QStringLiteral("SELECT * FROM USERS"));
    u->open();
    m_kullanici->clear();
    // Names are added in the dataset's row order. Later selections are found again by name rather
    // than by index.
    for (int r = 0; r < u->recordCount(); ++r)
        m_kullanici->addItem(u->value(r, u->fieldIndex(QStringLiteral("USER_NAME"))).toString());
    // The first user is preselected and the dataset row moved to match it, because a change of
    // index made in code does not emit activated. With no users, nothing is current and OK fails.
    if (u->recordCount() > 0) {
        m_kullanici->setCurrentIndex(0);
        u->first();
    }
    m_sifre->setFocus();
}

void TUserForm::FormClose()
{
    // Once this runs, TamamBtnClick's isOpen check refuses any further login.
    Dm->UsersTb->close();
}

void TUserForm::KullaniciSecildi(int index)
{
    // With several rows of one name, the first of them becomes current.
    Dm->UsersTb->locate(QStringLiteral("USER_NAME"), m_kullanici->itemText(index));
}

void TUserForm::TamamBtnClick()
{
    // The database compares the password, exactly as typed, with the
    // user's stored hash; on a match every change made through this
    // connection is recorded under his name.
    Dataset *u = Dm->UsersTb;
    // A closed dataset, no current row and a refused login all end in the same "wrong password"
    // message, and the dialog stays open.
    if (!u->isOpen() || u->recNo() < 0 ||
        !Dm->girisYap(u->asString(QStringLiteral("USER_ID")), m_sifre->text())) {
        Mesaj::bilgi(this, QStringLiteral("Yanlış Şifre.."));
        return;
    }
    accept();
}

bool TUserForm::FormKeyPress(QKeyEvent *e)
{
    // Enter logs in from anywhere in the window.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        m_tamam->click();
        return true;
    }
    // A typed letter tells the Caps Lock state: upper case without Shift, or
    // lower case with it.
    const QString t = e->text();
    // The case test skips letters that have no case. For example, 'A' without Shift gives true !=
    // false, so the lamp goes on; 'a' with Shift also turns it on; 'a' without Shift turns it off.
    if (t.size() == 1 && t[0].isLetter() && t[0].toUpper() != t[0].toLower())
        capsLockGoster(t[0].isUpper() != bool(e->modifiers() & Qt::ShiftModifier));
    return false;
}

bool TUserForm::FormKeyUp(QKeyEvent *e)
{
    // Toggled on key release from the remembered state, so a wrong starting guess stays wrong
    // until the next cased letter corrects it.
    if (e->key() == Qt::Key_CapsLock)
        capsLockGoster(!m_caps);
    return false;
}
