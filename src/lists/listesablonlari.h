#pragma once

#include "reportmodel.h"

#include <QList>

// The shipped templates of the lists: VadeLis, TahLis, MusAnaliz and TakAnaliz.
QList<Rapor::ReportDefinition> ListeSablonlari();
