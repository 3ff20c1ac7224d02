#include "disaridan.h"

#include <atomic>

namespace {
std::atomic<bool> g_kapaniyor{false};
} // namespace

bool DisaridanKapaniyor()
{
    return g_kapaniyor.load();
}

void setDisaridanKapaniyor(bool kapaniyor)
{
    g_kapaniyor = kapaniyor;
}
