#include "features/building/mib_work.h"

TMib_Work* MibWork = nullptr;
