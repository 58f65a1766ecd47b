#include "features/competitions/warkind19_state.h"

TWarKind19State* WarKind19State = nullptr;

Warkind19TeamSlot& TWarKind19State::OwnSide() {
  return Warkind19SlotTable[Side >= 1 && Side <= Warkind19Slots::kSlots ? Side : 1];
}
