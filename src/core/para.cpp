#include "para.h"

#include <cmath>

qint64 kurusFromDouble(double tutar)
{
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
        if (i > 0 && (uzunluk - i) % 3 == 0)
            gruplu += QLatin1Char('.');
        gruplu += lira.at(i);
    }

    QString metin;
    if (eksi)
        metin += QLatin1Char('-');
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
