#pragma once

#include <QString>
#include <QtGlobal>

// Amounts are held as whole kuruş (cents) so that sums and comparisons are exact.
// The database and the editors speak in doubles with two decimals; convert at that edge only.

qint64 kurusFromDouble(double tutar);
double kurusToDouble(qint64 kurus);

// ",0.00;-,0.00" with Turkish separators: 1234567.8 -> "1.234.567,80", -5 -> "-5,00".
QString paraMetni(qint64 kurus);

// Money as the program shows it: ",0.00;-,0.00" with "." thousands and ","
// decimals.
QString ParaBicimle(qint64 kurus);
QString ParaBicimle(double tutar);
