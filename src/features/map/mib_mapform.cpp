#include "features/map/mib_mapform.h"

TMib_MapForm* MapForm = nullptr;
