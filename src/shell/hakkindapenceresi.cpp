/*
 * Builds the about dialog: the program picture on the left, a rich-text label with the name, the
 * version and the maker on the right, and a "&Kapat" button below that closes the window.
 */
#include "hakkindapenceresi.h"

#include "simge.h"
#include "surum.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

THakkindaForm::THakkindaForm(QWidget *parent) : KForm(parent)
{
    setWindowTitle(QStringLiteral("Hakkında"));
    ResimLbl = new QLabel(this);
    ResimLbl->setObjectName(QStringLiteral("ResimLbl"));
    ResimLbl->setPixmap(Simge::programResmi(QSize(200, 200)));
    ResimLbl->setFixedSize(200, 200);

    BilgiLbl = new QLabel(this);
    BilgiLbl->setObjectName(QStringLiteral("BilgiLbl"));
    BilgiLbl->setTextFormat(Qt::RichText);
    BilgiLbl->setText(QStringLiteral("<p style='font-size:large'><b>Dorvani</b></p>"
                                     "<p>Senetli Satış Takip Programı<br>Sürüm %1</p>"
                                     "<p><b>Nervio Yazılım</b></p>")
                          .arg(SurumMetni().toHtmlEscaped()));
    BilgiLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BilgiLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);

    KapatBtn = new QPushButton(QStringLiteral("&Kapat"), this);
    KapatBtn->setObjectName(QStringLiteral("KapatBtn"));
    connect(KapatBtn, &QPushButton::clicked, this, [this] { kapat(); });

    auto *ust = new QHBoxLayout;
    ust->addWidget(ResimLbl);
    ust->addSpacing(12);
    ust->addWidget(BilgiLbl, 1);
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(KapatBtn);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addLayout(alt);
    // The size is fixed at the layout's hint, but never smaller than 460×250.
    setFixedSize(sizeHint().expandedTo(QSize(460, 250)));
}
