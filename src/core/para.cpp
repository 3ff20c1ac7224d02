/*
 * Converts amounts between doubles and whole kuruş, writes kuruş as Turkish money text, and keeps
 * sums per currency. BirimliToplam holds two parallel lists: the currency names in the order first
 * met, and for each one a row of column sums at the same index. Every text here goes through
 * paraMetni, so all screens share one format.
 */
#include "para.h"

#include <cmath>

qint64 kurusFromDouble(double tutar)
{
    // Rounds to the nearest kuruş; llround sends an exact half away from zero.
    return std::llround(tutar * 100.0);
}

double kurusToDouble(qint64 kurus)
{
    return static_cast<double>(kurus) / 100.0;
}

QString paraMetni(qint64 kurus)
{
    const bool eksi = kurus < 0;
    // Work on the unsigned magnitude so that the smallest qint64 does not overflow.
    const quint64 mutlak = eksi ? quint64(0) - quint64(kurus) : quint64(kurus);
    const QString lira = QString::number(mutlak / 100);
    const quint64 kurusKismi = mutlak % 100;

    QString gruplu;
    const int uzunluk = lira.size();
    for (int i = 0; i < uzunluk; ++i) {
        // A dot goes before each digit that has a multiple of three digits from it to the end:
        // "1234567" (7 digits) gets dots before the digits at positions 1 and 4, giving
        // "1.234.567".
        if (i > 0 && (uzunluk - i) % 3 == 0)
            gruplu += QLatin1Char('.');
        gruplu += lira.at(i);
    }

    QString metin;
    if (eksi)
        metin += QLatin1Char('-');
    // The kuruş part is padded to two digits, so 5 kuruş becomes ",05".
    metin +=
        gruplu + QLatin1Char(',') + QStringLiteral("%1").arg(kurusKismi, 2, 10, QLatin1Char('0'));
    return metin;
}

QString ParaBicimle(qint64 kurus)
{
    return paraMetni(kurus);
}

QString ParaBicimle(double tutar)
{
    return paraMetni(kurusFromDouble(tutar));
}

QString BirimliTutar(qint64 kurus, const QString &birim)
{
    const QString b = birim.trimmed();
    return b.isEmpty() ? paraMetni(kurus) : paraMetni(kurus) + QLatin1Char(' ') + b;
}

BirimliToplam::BirimliToplam(int sutunSayisi) : m_sutunSayisi(qMax(1, sutunSayisi)) {}

void BirimliToplam::ekle(const QString &birim, int sutun, qint64 kurus)
{
    // A column out of range is dropped without a sign.
    if (sutun < 0 || sutun >= m_sutunSayisi)
        return;
    // Trimmed, so " USD" and "USD" share one sum; an empty currency is a key of its own.
    const QString b = birim.trimmed();
    qsizetype i = m_birimler.indexOf(b);
    if (i < 0) {
        m_birimler.append(b);
        // A new currency gets a row of zeros, one per column, which keeps both lists the same
        // length.
        m_toplamlar.append(QList<qint64>(m_sutunSayisi, 0));
        i = m_birimler.size() - 1;
    }
    m_toplamlar[i][sutun] += kurus;
}

void BirimliToplam::temizle()
{
    m_birimler.clear();
    m_toplamlar.clear();
}

qint64 BirimliToplam::toplam(const QString &birim, int sutun) const
{
    const qsizetype i = m_birimler.indexOf(birim.trimmed());
    if (i < 0 || sutun < 0 || sutun >= m_sutunSayisi)
        return 0;
    return m_toplamlar.at(i).at(sutun);
}

QString BirimliToplam::metin(int sutun) const
{
    if (m_birimler.isEmpty())
        return paraMetni(0);
    QStringList parcalar;
    for (qsizetype i = 0; i < m_birimler.size(); ++i)
        parcalar << BirimliTutar(m_toplamlar.at(i).value(sutun), m_birimler.at(i));
    return parcalar.join(QStringLiteral(" · "));
}
