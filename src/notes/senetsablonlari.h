#pragma once

#include "reportmodel.h"

#include <QList>

// The shipped templates of notes and their vouchers: the notes on plain paper (MSenet) and on
// printed forms (BSenet), the payment plan (OdemePlan) and the collection receipt (TahMak).
QList<Rapor::ReportDefinition> SenetSablonlari();
