#pragma once

#include <QDate>
#include <QLineEdit>
#include <QWidget>

class QComboBox;
class QToolButton;

// A currency chooser: a drop-down list headed "Para Birimi".
QComboBox *ParaBirimiSecici(QWidget *parent);
// Puts the currencies' symbols into a chooser, in place of what it held, and selects the one
// at |secili| (-1: none).
void ParaBirimleriniKoy(QComboBox *secici, const QStringList &simgeler, int secili);

// A date typed as day.month.year, which may stay empty, with a calendar to
// pick from. text() is what the user typed; callers test it with TarihMi.
class TarihEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TarihEdit(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QDate date() const; // invalid when the text is not a date
    void setDate(const QDate &d);
    void clear();
    QLineEdit *lineEdit() const { return m_edit; }

signals:
    void textChanged(const QString &text);

private:
    void takvimAc();

    QLineEdit *m_edit;
    QToolButton *m_button;
};

// A money amount with two decimals, typed with "," as the decimal separator;
// shown with "." thousands once the field is left.
class ParaEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ParaEdit(QWidget *parent = nullptr, int ondalik = 2);

    qint64 kurus() const; // exact value in kuruş (whole units when no decimals)
    double deger() const { return double(kurus()) / 100.0; }
    void setKurus(qint64 kurus);
    void setDeger(double v);
    bool bos() const { return text().trimmed().isEmpty(); }

signals:
    void degerDegisti();

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    void bicimle();
    int m_ondalik;
};

// A whole number within limits; other text is refused by the field.
class SayiEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SayiEdit(QWidget *parent = nullptr, qint64 enAz = 0, qint64 enCok = 2147483647);
    qint64 deger() const;
    void setDeger(qint64 v);
    bool gecerli() const;
};
