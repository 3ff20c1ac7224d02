#pragma once

#include "kayitform.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Firma Bilgileri": the shop's own details and logo in the single row of FIRMA, which the
// report templates print as their company header. Whatever was changed is saved when the
// window closes, by "Tamam" or the close box, without a question.
//
// Text is stored as typed (a trade name keeps its small letters); Enter moves to the next
// field except in the address, where it starts a new line; Escape closes and saves. When
// FIRMA holds no row, the window makes it (FIRMA_NO 1) as it opens.
class TFirmaForm : public KKayitForm
{
    Q_OBJECT
public:
    explicit TFirmaForm(QWidget *parent = nullptr);
    ~TFirmaForm() override;

    QLabel *BaslikLbl;
    QLineEdit *FirmaUnvaniEdit;
    QLineEdit *Tel1Edit;
    QLineEdit *Tel2Edit;
    QLineEdit *FaksEdit;
    QLineEdit *VergiDairesiEdit;
    QLineEdit *VergiNoEdit;
    QPlainTextEdit *AdresMemo;
    QLabel *LogoResim; // the picture, stretched over the box
    QPushButton *LogoYukleBtn;
    QPushButton *LogoYapistirBtn;
    QPushButton *LogoTemizleBtn;
    QPushButton *TamamBtn;

    // The logo: from a file chosen by the clerk, from the clipboard, or none.
    void LogoYukleBtnClick();
    void LogoYapistirBtnClick();
    void LogoTemizleBtnClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void alanlariDoldur() override;
    bool FormKeyPress(QKeyEvent *e) override;

private:
    void adresYaz();
    void logoYaz(const QVariant &veri);
    void logoGoster();
};
