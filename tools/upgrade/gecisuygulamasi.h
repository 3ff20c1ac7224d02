#pragma once

#include <QApplication>

// The upgrade tool's application: its title, and the general error handler
// that shows a failed command's own text with the stop icon.
class GecisUygulamasi : public QApplication
{
public:
    GecisUygulamasi(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the error being handled as the general handler does; called from
    // a catch block. A window's handler catches what its work throws and
    // calls this: an exception must not unwind through Qt's event delivery,
    // which is built without exceptions and so skips its own clean-up.
    static void hatayiGoster();
};
