#pragma once

#include "reportmodel.h"

#include <QList>

// The shipped templates of the overdue follow-up: the list (Geciken) and the reminder letter
// (Hatirlatma).
QList<Rapor::ReportDefinition> GecikenSablonlari();
