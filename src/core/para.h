#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Amounts are held as whole kuruş so that sums and comparisons are exact.
// The database and the editors speak in doubles with two decimals; convert at that edge only.

qint64 kurusFromDouble(double tutar);
double kurusToDouble(qint64 kurus);

// ",0.00;-,0.00" with Turkish separators: 1234567.8 -> "1.234.567,80", -5 -> "-5,00".
QString paraMetni(qint64 kurus);

// Money as the program shows it: ",0.00;-,0.00" with "." thousands and ","
// decimals.
QString ParaBicimle(qint64 kurus);
QString ParaBicimle(double tutar);

// An amount with its currency, as every screen and print shows it where a
// shop keeps more than one: "833,00 USD". Without a currency, the amount alone.
QString BirimliTutar(qint64 kurus, const QString &birim);

// Sums kept per currency, so that no figure ever adds two currencies. Each
// currency holds one sum per column (Tutar, Ödenen, Kalan, ...); currencies
// keep the order in which they were first met.
class BirimliToplam
{
public:
    explicit BirimliToplam(int sutunSayisi = 1);

    void ekle(const QString &birim, int sutun, qint64 kurus);
    void temizle();

    int sutunSayisi() const { return m_sutunSayisi; }
    int birimSayisi() const { return int(m_birimler.size()); }
    bool bos() const { return m_birimler.isEmpty(); }
    const QStringList &birimler() const { return m_birimler; }
    qint64 toplam(const QString &birim, int sutun = 0) const;

    // One column's sums side by side: "12.345,67 TL · 5.000,00 USD"; one
    // currency: "12.345,67 TL"; none: "0,00".
    QString metin(int sutun = 0) const;

private:
    int m_sutunSayisi;
    QStringList m_birimler;
    QList<QList<qint64>> m_toplamlar; // per currency, per column
};
