#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class Dataset;
class QToolButton;
class QWidget;

// What the list windows share.

// The image button beside a print command that opens its template in the designer.
QToolButton *TasarimDugmesi(const QString &ipucu, QWidget *parent);

// Closes the datasets a command opened when the command ends, also when it
// ends with an error.
class KapatSonra
{
public:
    explicit KapatSonra(const QList<Dataset *> &veriKumeleri);
    ~KapatSonra();
    KapatSonra(const KapatSonra &) = delete;
    KapatSonra &operator=(const KapatSonra &) = delete;

private:
    QList<QPointer<Dataset>> m_veriKumeleri;
};
