#include "features/sea/drel_ctrlboat.h"

TDrel_CtrlBoat* qm_CtrlBoat = nullptr;
