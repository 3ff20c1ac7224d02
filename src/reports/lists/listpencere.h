#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "dataset.h"

#include <functional>

class KForm;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QToolButton;
class QWidget;

// What the list windows share.

// The image button beside a print command that opens its template in the designer.
QToolButton *TasarimDugmesi(const QString &ipucu, QWidget *parent);

// The command row of a list window: "Ö&nizleme" and the design button of its template on the
// left, the closing button on the right. Both commands run through the window's command path;
// the closing button closes it. More commands go into the row after the design button.
struct ListeDugmeleri
{
    QPushButton *onizleme;
    QToolButton *tasarim;
    QPushButton *kapat;
    QHBoxLayout *satir;
};
ListeDugmeleri ListeDugmeleriKur(KForm *pencere, const QString &tasarimIpucu,
                                 const QString &kapatMetni, const std::function<void()> &onizle,
                                 const std::function<void()> &tasarla);

// A list window's frame: its heading across the top over the body.
void ListeCercevesiKur(KForm *pencere, const QString &baslik, QLayout *govde);
