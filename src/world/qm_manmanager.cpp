#include "world/qm_manmanager.h"

Tqm_ManManager* qm_ManManager = nullptr;

Tqm_Man* OwnMan() { return qm_ManManager ? qm_ManManager->OwnMan : nullptr; }
