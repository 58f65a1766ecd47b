#include "features/building/zor_kdraw.h"

TZOR_KDraw* ZorKDraw = nullptr;
