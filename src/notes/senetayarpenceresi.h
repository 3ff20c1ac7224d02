#pragma once

#include "form.h"

#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;

// Note print settings ("Senet Ayarları"): the seven values of the note's
// wording in the single row of SENETAYAR (Dm->SAyarTB), edited in place in
// the wording itself. There is no cancel: closing saves what was changed.
class TSenetAyarForm : public KForm
{
    Q_OBJECT
public:
    explicit TSenetAyarForm(QWidget *parent = nullptr);
    ~TSenetAyarForm() override;

    // The editor of a column: a choice for ALAN1, 3, 4, 5 and 7, a free text
    // for ALAN2 and 6 (nullptr for the other kind).
    QComboBox *secimEditoru(const QString &alan) const { return m_secimler.value(alan); }
    QLineEdit *metinEditoru(const QString &alan) const { return m_metinler.value(alan); }
    QPushButton *defaultAyarlarBtn() const { return m_defaultBtn; }
    QPushButton *kapatBtn() const { return m_kapatBtn; }

    // Writes the default endings and "Nakten" into the row; saved on close.
    void DefaultAyarlarClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void degerleriGoster();
    void degerYaz(const QString &alan, const QString &deger);

    QHash<QString, QComboBox *> m_secimler;
    QHash<QString, QLineEdit *> m_metinler;
    QPushButton *m_defaultBtn;
    QPushButton *m_kapatBtn;
    bool m_gosteriyor = false;
};
