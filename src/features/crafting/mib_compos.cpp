/*
 * Makes the shared recipe table on first use and frees it on request, through the one owning
 * pointer in CraftingState.
 */
#include "features/crafting/mib_compos.h"

#include "features/crafting/crafting_state.h"

TMib_ComPos& EnsureComPosTable() {
  if (!CraftingState::Of(CraftingModule::Get()).ComPosTable) CraftingState::Of(CraftingModule::Get()).ComPosTable.reset(new TMib_ComPos());
  return *CraftingState::Of(CraftingModule::Get()).ComPosTable;
}

void DeleteComPosTable() {
  CraftingState::Of(CraftingModule::Get()).ComPosTable.reset();
}
