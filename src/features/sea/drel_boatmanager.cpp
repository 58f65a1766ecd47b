#include "features/sea/drel_boatmanager.h"

TDrel_BoatManager* qm_BoatManager = nullptr;
