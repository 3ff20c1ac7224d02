#pragma once

#include "reportmodel.h"

#include <QList>

// The shipped templates of notes and their vouchers: the notes on plain paper (MSenet) and on
// printed forms (BSenet), the payment plan (OdemePlan), the collection receipt (TahMak) and the
// lump payment's receipt (TopluMakbuz).
QList<Rapor::ReportDefinition> SenetSablonlari();
