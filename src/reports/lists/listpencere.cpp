/*
 * Builds the pieces the list windows share: a design tool button, a command row of preview, design
 * and close buttons, and a frame that puts a heading panel over the window's body. The row is
 * returned without a parent layout, so it shows only once the caller adds it to one.
 */
#include "listpencere.h"

#include "dataset.h"

#include "form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

QToolButton *TasarimDugmesi(const QString &ipucu, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    // The icon comes from the parent's style, so the parent must not be null.
    b->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    b->setToolTip(ipucu);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

ListeDugmeleri ListeDugmeleriKur(KForm *pencere, const QString &tasarimIpucu,
                                 const QString &kapatMetni, const std::function<void()> &onizle,
                                 const std::function<void()> &tasarla)
{
    ListeDugmeleri d{new QPushButton(QStringLiteral("Ö&nizleme"), pencere),
                     TasarimDugmesi(tasarimIpucu, pencere), new QPushButton(kapatMetni, pencere),
                     new QHBoxLayout};
    // Not auto-default, so neither button becomes the one Enter presses.
    for (QPushButton *b : {d.onizleme, d.kapat})
        b->setAutoDefault(false);
    d.satir->addWidget(d.onizleme);
    d.satir->addWidget(d.tasarim);
    d.satir->addStretch();
    d.satir->addWidget(d.kapat);
    pencere->komut(d.onizleme, onizle);
    pencere->komut(d.tasarim, tasarla);
    QObject::connect(d.kapat, &QPushButton::clicked, pencere, [pencere] { pencere->kapat(); });
    return d;
}

void ListeCercevesiKur(KForm *pencere, const QString &baslik, QLayout *govde)
{
    auto *lay = new QVBoxLayout(pencere);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(BaslikPaneli(baslik, pencere));
    // Stretch 1 gives the body all spare height below the heading.
    lay->addLayout(govde, 1);
}
