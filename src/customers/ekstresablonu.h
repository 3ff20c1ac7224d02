#pragma once

#include "reportmodel.h"

#include <QList>

// The shipped template of the statement of account: Ekstre.
QList<Rapor::ReportDefinition> EkstreSablonlari();
