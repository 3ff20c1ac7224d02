#pragma once

#include <QApplication>

// The upgrade tool's application: its title, and the general error handler
// that shows a failed command's own text with the stop icon.
class GecisUygulamasi : public QApplication
{
public:
    GecisUygulamasi(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
