#include "scene/mib_draw.h"

TMib_Draw* MibDraw = nullptr;
