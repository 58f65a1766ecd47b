#include "world/mapview_hooks.h"

Tqm_MapViewHooks MapViewHooks;
