#pragma once

#include "form.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The automatic backup, shown by the main window at start or at exit as the
// settings ask: a backup into the settings' folder, then the window closes
// itself. It keeps no placement.
class TOtoYedekForm : public KForm
{
    Q_OBJECT
public:
    explicit TOtoYedekForm(QWidget *parent = nullptr);

    QLabel *DurumLbl;
    QProgressBar *IlerlemeBar;
    QPushButton *IptalBtn; // "İptal", only while the backup runs
    QTimer *Timer1;

    void Timer1Timer();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void PrepareBackupService();
    void yedekle();

    bool m_calisiyor = false;
};
