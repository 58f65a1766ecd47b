/*
 * Defines the two global hook objects, empty until something assigns them.
 */
#include "world/mapview_hooks.h"

#include "world/home_figures.h"

Tqm_MapViewHooks MapViewHooks;
std::function<bool()> InHomeMapHook;
