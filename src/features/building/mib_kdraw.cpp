#include "features/building/mib_kdraw.h"

#include "features/building/zor_kdraw.h"

TMib_KDraw* KDraw = nullptr;

void TMib_KDraw::MoveSelection(int32_t direction) { StepSelection(direction, SelectionX, SelectionY); }
