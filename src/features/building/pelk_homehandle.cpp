#include "features/building/pelk_homehandle.h"

TPelk_homeHandle* HomeHandle = nullptr;
