/*
 * Shows a customer's payment record as a grade letter in a coloured box, followed by one summary
 * line per currency. setKarne() stores the record and colours the letter through harfRengi. It
 * then builds each line with KarneOzeti and sets the tooltip from the record's reason and
 * OdemeKarnesiKurali(). The constructor calls setKarne with an empty record, so a new widget shows
 * a dash and the no-payments text.
 */
#include "odemekarnesigostergesi.h"

#include "para.h"
#include "yazi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

#include <cmath>

namespace {

// Green to red, as the grades go.
QString harfRengi(QChar harf)
{
    // Any character other than A to D, including a null one, gets the default colour.
    switch (harf.unicode()) {
    case u'A':
        return QStringLiteral("#2e7d32");
    case u'B':
        return QStringLiteral("#558b2f");
    case u'C':
        return QStringLiteral("#ef6c00");
    case u'D':
        return QStringLiteral("#c62828");
    default:
        return QStringLiteral("#757575");
    }
}

} // namespace

QString KarneOzeti(const KarneBirimi &b)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QStringList p;
    p << QStringLiteral("%1 senet ödendi").arg(b.odenenSenet);
    // A negative zamanindaYuzde means there is no on-time share to show, and the average and
    // longest delay are then left out too.
    if (b.zamanindaYuzde >= 0) {
        // Only %1 is replaced, so the leading % stays a literal sign: 83 gives %83.
        p << QStringLiteral("%%1 vadesinde").arg(b.zamanindaYuzde);
        // Rounded to one decimal: 4.25 becomes 42.5, then 43, then 4.3, shown as 4,3 in the
        // Turkish locale. A value such as 3.0 equals its floor and is shown with no decimals, as
        // 3.
        const double ort = std::round(b.ortalamaGecikme * 10) / 10;
        p << QStringLiteral("ortalama %1 gün gecikme (en çok %2)")
                 .arg(tr.toString(ort, 'f', ort == std::floor(ort) ? 0 : 1))
                 .arg(b.enUzunGecikme);
    }
    if (b.gecikenSenet > 0)
        p << QStringLiteral("gecikmede %1 (%2 senet, %3 gün)")
                 .arg(BirimliTutar(b.gecikenTutar, b.birim))
                 .arg(b.gecikenSenet)
                 .arg(b.enEskiGecikme);
    if (b.yapilandirilanSenet > 0)
        p << QStringLiteral("%1 senet yapılandırıldı").arg(b.yapilandirilanSenet);
    if (b.sonOdeme.isValid())
        p << QStringLiteral("son ödeme %1 (%2)")
                 .arg(TarihBicimle(b.sonOdeme), BirimliTutar(b.sonOdemeTutari, b.birim));
    return p.join(QStringLiteral(", "));
}

OdemeKarnesiGostergesi::OdemeKarnesiGostergesi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OdemeKarnesi"));
    m_harf = new QLabel(this);
    m_harf->setAlignment(Qt::AlignCenter);
    m_harf->setMinimumWidth(28);
    QFont kalin = m_harf->font();
    kalin.setBold(true);
    kalin.setPointSizeF(kalin.pointSizeF() * 1.2);
    m_harf->setFont(kalin);
    m_ozet = new QLabel(this);
    m_ozet->setWordWrap(true);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Ödeme Karnesi :"), this));
    l->addWidget(m_harf);
    l->addWidget(m_ozet, 1);
    setKarne({});
}

void OdemeKarnesiGostergesi::setKarne(const OdemeKarnesi &karne)
{
    m_karne = karne;
    // A null harf means no grade: the box shows a dash and the tooltip only the rule.
    const bool not_ = !karne.harf.isNull();
    m_harf->setText(not_ ? QString(karne.harf) : QStringLiteral("–"));
    m_harf->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 3px; "
                                         "padding: 1px 6px;")
                              .arg(harfRengi(karne.harf)));
    QStringList satirlar;
    // The currency prefix is added only when there is more than one currency; a single one gives a
    // bare summary.
    for (const KarneBirimi &b : karne.birimler)
        satirlar << (karne.birimler.size() > 1 ? b.birim + QStringLiteral(": ") : QString()) +
                        KarneOzeti(b);
    // No currencies at all gives the fixed no-payments sentence instead of an empty label.
    m_ozet->setText(satirlar.isEmpty() ? QStringLiteral("Henüz değerlendirilecek ödemesi yok.")
                                       : satirlar.join(u'\n'));
    const QString kural = OdemeKarnesiKurali();
    setToolTip(not_
                   ? QStringLiteral("Not %1: %2\n\n%3").arg(QString(karne.harf), karne.neden, kural)
                   : kural);
}
