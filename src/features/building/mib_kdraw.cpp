#include "features/building/mib_kdraw.h"

TMib_KDraw* KDraw = nullptr;
