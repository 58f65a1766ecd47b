#include "features/sea/drel_ctrlboat.h"

TDrel_CtrlBoat* qm_CtrlBoat = nullptr;

void TDrel_CtrlBoat::KeyDown(uint16_t& key, TShiftState) { LastKey = key; }
