#include "features/sea/drel_buildship.h"

#include "features/building/zor_kdraw.h"

TDrel_BuildShip* BuildShip = nullptr;

void TDrel_BuildShip::KeyUp() { StepSelection(1, CellX, CellY); }
void TDrel_BuildShip::KeyDown() { StepSelection(2, CellX, CellY); }
void TDrel_BuildShip::KeyLeft() { StepSelection(3, CellX, CellY); }
void TDrel_BuildShip::KeyRight() { StepSelection(4, CellX, CellY); }
