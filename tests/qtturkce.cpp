// Compiled into every test that uses the window helpers: Qt's own dialogs and
// menus speak Turkish there as they do in the program.
#include "ceviri.h"

#include <QCoreApplication>

namespace {
void qtTurkcesi()
{
    QtTurkcesiniYukle();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(qtTurkcesi)
