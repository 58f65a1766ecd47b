#include "features/crafting/crafting_module.h"

CraftingModule& CraftingModule::Get() {
  static CraftingModule module;
  return module;
}
