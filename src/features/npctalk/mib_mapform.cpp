/*
 * Holds the shared pointer to the map window, null at the start.
 */
#include "features/npctalk/mib_mapform.h"

TMib_MapForm* MibMapForm = nullptr;
