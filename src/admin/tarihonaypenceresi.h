#pragma once

#include "form.h"

class QLabel;
class QPushButton;
class TarihEdit;

// The window in which the lock date is confirmed. The date moves only
// forward: an earlier date than the stored one is refused.
class TOnayForm : public KForm
{
    Q_OBJECT
public:
    explicit TOnayForm(QWidget *parent = nullptr);

    TarihEdit *OnayTarihEdit;
    QLabel *UyariLbl;
    QPushButton *YeniBtn;   // "Onayla"
    QPushButton *KaydetBtn; // "Kapat"

    void YeniBtnClick();
    void KaydetBtnClick();
};

// The main window's "Tarih Kilitleme": only a user under the date lock may
// confirm lock dates; the window is shown modally.
void TarihKilitlemeAc(QWidget *parent);
