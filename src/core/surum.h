#pragma once

#include <QString>

// The executable's own version text "major.minor.release.build"; empty when
// the executable carries no version.
QString SurumMetni();
