#include "ui/qm_commandform.h"

Tqm_CommandForm* qm_CommandForm = nullptr;
