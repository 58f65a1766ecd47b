// The crafting feature's state: its windows and records, kept by the feature's
// own files (its module's operations are what others call). Made once, by
// the module at start-up; tests reach it here.
#pragma once

#include <cstdint>
#include <memory>

#include "features/crafting/crafting_module.h"
#include "graphics/qm_menuhandler.h"

class TMib_ComChooseForm1;
class TMib_ComChooseForm2;
class TMib_ComPos;

class CraftingState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  CraftingState(const CraftingState&) = delete;
  CraftingState& operator=(const CraftingState&) = delete;

  static CraftingState& Of(CraftingModule& module) { return *module.state_; }

  CraftingState();

  // mib_compos
  // The table while one exists (null otherwise). Made before the windows,
  // so that it outlives them: a recipe window going frees it.
  std::unique_ptr<TMib_ComPos> ComPosTable;

  // mib_comchooseform1
  // The window while it is open (null otherwise).
  OwnedForm<TMib_ComChooseForm1> ComChooseForm1;

  // mib_comchooseform2
  OwnedForm<TMib_ComChooseForm2> ComChooseForm2;

  // mib_craft
  // The time of the last sent craft (ms); a craft waits 1,500 ms after it.
  // A new state starts with none, so a craft of an earlier game does not
  // hold this one's first craft back.
  uint32_t LastCraftTime = 0;
};
