#include "features/sea/xut_seazoneedit.h"

#include "features/building/zor_kdraw.h"

TXut_SeaZoneEdit* SeaZoneEdit = nullptr;

void TXut_SeaZoneEdit::KeyUp() { StepSelection(1, CellX, CellY); }
void TXut_SeaZoneEdit::KeyDown() { StepSelection(2, CellX, CellY); }
void TXut_SeaZoneEdit::KeyLeft() { StepSelection(3, CellX, CellY); }
void TXut_SeaZoneEdit::KeyRight() { StepSelection(4, CellX, CellY); }
