#pragma once

#include <QString>

class QWidget;

// Types text into a widget key by key; unlike QTest::keyClicks it also
// types Turkish letters.
void harfYaz(QWidget *w, const QString &text);
