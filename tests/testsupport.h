#pragma once

// Everything a window test needs: a database of its own and the window helpers.
#include "testdb.h"
#include "testgui.h"
