#pragma once

#include "reportmodel.h"

#include <QList>

// The shipped template of the record history: Gecmis.
QList<Rapor::ReportDefinition> GecmisSablonlari();
