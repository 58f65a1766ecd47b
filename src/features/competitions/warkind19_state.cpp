/*
 * Turns Side into a reference to the shared slot record, so writes through it are kept.
 */
#include "features/competitions/warkind19_state.h"
#include "features/competitions/competitions_state.h"

Warkind19TeamSlot& TWarKind19State::OwnSide() {
  return CompetitionsState::Get().Warkind19SlotTable[Side >= 1 && Side <= Warkind19Slots::kSlots ? Side : 1];
}
