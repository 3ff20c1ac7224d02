/*
 * Builds the main window, whose title carries the program's version text.
 */
#include "Ana.h"

#include "surum.h"

TAnaForm::TAnaForm(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Nervio Yazılım Dorvani .:: Sürüm ") + SurumMetni() +
                   QStringLiteral(" ::."));
}
