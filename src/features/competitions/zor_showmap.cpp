#include "features/competitions/zor_showmap.h"

Tzor_ShowMap* ShowMap = nullptr;
