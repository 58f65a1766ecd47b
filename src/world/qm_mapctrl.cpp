#include "world/qm_mapctrl.h"

Tqm_MapCtrl* qm_MapCtrl = nullptr;
