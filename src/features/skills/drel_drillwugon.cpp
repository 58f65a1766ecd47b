#include "features/skills/drel_drillwugon.h"

TDrel_DrillWugon* DrillWugon = nullptr;
