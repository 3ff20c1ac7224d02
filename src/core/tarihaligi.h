#pragma once

#include <QString>

// The first message the collection list gives for two typed dates, in the
// order it checks them; empty when the range may be listed.
QString TarihAraligiHatasi(const QString &ilk, const QString &son);
