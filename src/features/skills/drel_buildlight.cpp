#include "features/skills/drel_buildlight.h"

TDrel_BuildLight* BuildLight = nullptr;
