#include "listpencere.h"

#include "dataset.h"

#include <QStyle>
#include <QToolButton>

QToolButton *TasarimDugmesi(const QString &ipucu, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    b->setToolTip(ipucu);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

KapatSonra::KapatSonra(const QList<Dataset *> &veriKumeleri)
{
    for (Dataset *ds : veriKumeleri)
        m_veriKumeleri << ds;
}

KapatSonra::~KapatSonra()
{
    for (const QPointer<Dataset> &ds : std::as_const(m_veriKumeleri))
        if (ds)
            ds->close();
}
