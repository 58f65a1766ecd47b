#include "battle/qm_qo.h"

TQo* qm_Qo = nullptr;
