#pragma once

#include "kilit.h"

// The date lock test on the login state (AktifKullanici.OnaySistemi, OnayTarihi).
bool IsDateLocked(const QDate &date);
