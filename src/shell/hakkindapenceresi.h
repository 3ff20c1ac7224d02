#pragma once

#include "form.h"

class QLabel;
class QPushButton;

// The about window: the picture, the maker and "&Kapat".
class THakkindaForm : public KForm
{
    Q_OBJECT
public:
    explicit THakkindaForm(QWidget *parent = nullptr);

    QLabel *ResimLbl;
    QLabel *BilgiLbl;
    QPushButton *KapatBtn;
};
