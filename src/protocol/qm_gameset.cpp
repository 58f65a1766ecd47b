#include "protocol/qm_gameset.h"

Tqm_GameSet* qm_GameSet = nullptr;
