/*
 * Builds the program's input widgets: a currency chooser whose drop-down is a one-column table, a
 * date field with a calendar pop-up, a money field that works in whole kuruş, and a bounded
 * integer field. Each field filters keystrokes with a regular-expression validator. The money
 * field reformats its text only when focus leaves, and the date field parses its text through
 * TarihCevir each time its date is asked for.
 */
#include "editors.h"

#include "para.h"
#include "yazi.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QWidgetAction>

#include <cmath>

QComboBox *ParaBirimiSecici(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    auto *liste = new QTableView(c);
    liste->verticalHeader()->hide();
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *model = new QStandardItemModel(0, 1, c);
    model->setHorizontalHeaderLabels({QStringLiteral("Para Birimi")});
    c->setModel(model);
    c->setView(liste);
    return c;
}

void ParaBirimleriniKoy(QComboBox *secici, const QStringList &simgeler, int secili)
{
    // The cast assumes the chooser came from ParaBirimiSecici, whose model is a
    // QStandardItemModel; rows are cleared first, so a second call replaces the list instead of
    // extending it.
    auto *model = static_cast<QStandardItemModel *>(secici->model());
    model->removeRows(0, model->rowCount());
    for (const QString &s : simgeler)
        model->appendRow(new QStandardItem(s));
    secici->setCurrentIndex(secili);
}

TarihEdit::TarihEdit(QWidget *parent) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    m_edit->setMaxLength(19);
    // Only digits, dots, colons and spaces can be typed; whether they form a date is decided
    // later, when date() parses the text.
    m_edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.: ]*")), m_edit));
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("▾"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setToolTip(QStringLiteral("Takvim"));
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    lay->addWidget(m_edit, 1);
    lay->addWidget(m_button);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &TarihEdit::textChanged);
    connect(m_button, &QToolButton::clicked, this, &TarihEdit::takvimAc);
}

QString TarihEdit::text() const
{
    return m_edit->text().trimmed();
}

void TarihEdit::setText(const QString &text)
{
    m_edit->setText(text);
}

QDate TarihEdit::date() const
{
    return TarihCevir(text());
}

void TarihEdit::setDate(const QDate &d)
{
    m_edit->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

void TarihEdit::clear()
{
    m_edit->clear();
}

void TarihEdit::takvimAc()
{
    QMenu menu(this);
    auto *cal = new QCalendarWidget(&menu);
    cal->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    cal->setFirstDayOfWeek(Qt::Monday);
    if (date().isValid())
        cal->setSelectedDate(date());
    auto *act = new QWidgetAction(&menu);
    act->setDefaultWidget(cal);
    menu.addAction(act);
    // The lambda captures the stack menu by reference, which holds because menu.exec() blocks
    // until the menu closes.
    connect(cal, &QCalendarWidget::clicked, &menu, [&](const QDate &d) {
        setDate(d);
        menu.close();
    });
    menu.exec(mapToGlobal(QPoint(0, height())));
    m_edit->setFocus();
}

ParaEdit::ParaEdit(QWidget *parent, int ondalik) : QLineEdit(parent), m_ondalik(ondalik)
{
    setAlignment(Qt::AlignRight);
    const QString re = ondalik > 0 ? QStringLiteral("-?[0-9.]*(,[0-9]{0,%1})?").arg(ondalik)
                                   : QStringLiteral("-?[0-9.]*");
    setValidator(new QRegularExpressionValidator(QRegularExpression(re), this));
    connect(this, &QLineEdit::textChanged, this, &ParaEdit::degerDegisti);
}

qint64 ParaEdit::kurus() const
{
    QString t = text().trimmed();
    // Thousands dots are dropped before parsing. For "-1.234,5" the sign is taken off, "1234,5"
    // splits into whole 1234 and frac "5", which is padded to "50", giving -123450.
    t.remove(u'.');
    if (t.isEmpty() || t == QLatin1String("-"))
        return 0;
    const bool neg = t.startsWith(u'-');
    if (neg)
        t.remove(0, 1);
    const auto comma = t.indexOf(u',');
    const QString whole = comma < 0 ? t : t.left(comma);
    QString frac = comma < 0 ? QString() : t.mid(comma + 1);
    frac = (frac + QStringLiteral("00")).left(2);
    const qint64 v = whole.toLongLong() * 100 + frac.toLongLong();
    return neg ? -v : v;
}

void ParaEdit::setKurus(qint64 kurus)
{
    // With no decimals the stored kuruş is divided by 100 for display, matching kurus(), which
    // multiplies every typed number by 100: "12" reads as 1200 and shows again as "12".
    if (m_ondalik == 0)
        setText(QString::number(kurus / 100));
    else
        setText(ParaBicimle(kurus));
}

void ParaEdit::setDeger(double v)
{
    setKurus(kurusFromDouble(v));
}

void ParaEdit::bicimle()
{
    if (bos())
        return;
    // The blocker keeps the reformatting from firing textChanged and so degerDegisti, since the
    // value itself has not changed.
    const QSignalBlocker b(this);
    setKurus(kurus());
}

void ParaEdit::focusOutEvent(QFocusEvent *e)
{
    bicimle();
    QLineEdit::focusOutEvent(e);
}

void ParaEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Queued so that selectAll runs after the focus change and the click that caused it have been
    // handled; otherwise that click would place the cursor and drop the selection.
    QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
}

SayiEdit::SayiEdit(QWidget *parent, qint64 enAz, qint64 enCok) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    // The validator caps the text at ten digits and allows a minus only when enAz is below zero;
    // the limits themselves are checked only by gecerli().
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(enAz < 0 ? QStringLiteral("-?[0-9]{0,10}")
                                    : QStringLiteral("[0-9]{0,10}")),
        this));
    setProperty("enAz", enAz);
    setProperty("enCok", enCok);
}

qint64 SayiEdit::deger() const
{
    return text().toLongLong();
}

void SayiEdit::setDeger(qint64 v)
{
    setText(QString::number(v));
}

bool SayiEdit::gecerli() const
{
    bool ok = false;
    const qint64 v = text().toLongLong(&ok);
    // Empty or unparsable text fails through ok, so an empty field is never valid, even when 0
    // lies within the limits.
    return ok && v >= property("enAz").toLongLong() && v <= property("enCok").toLongLong();
}
