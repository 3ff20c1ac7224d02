#pragma once

#include "reportmodel.h"

#include <QList>

// The shipped template of "Genel Durum".
QList<Rapor::ReportDefinition> GenelDurumSablonlari();
