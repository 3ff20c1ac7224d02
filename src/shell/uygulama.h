#pragma once

#include <QApplication>

// The application: its general error handler shows a failed command's own
// text with the application's title and the stop icon.
class KelvasaUygulamasi : public QApplication
{
public:
    KelvasaUygulamasi(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
