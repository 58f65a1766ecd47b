// What a test looks at of the crafting module in use (the one the test's
// fresh modules built), and what it puts in place that no message reaches in
// a unit test.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "features/crafting/crafting_module.h"
#include "features/crafting/crafting_state.h"
#include "features/crafting/mib_comchooseform1.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_compos.h"
#include "support/views/hand_over.h"

class CraftingView {
 public:
  explicit CraftingView(CraftingModule& module = CraftingModule::Get()) : state_(CraftingState::Of(module)) {}

  // ---- what a test looks at ----
  // The category window of a work tool while it is open, else null.
  TMib_ComChooseForm1* CategoryWindow() const { return state_.ComChooseForm1.get(); }
  // The recipe choice window while it is open, else null.
  TMib_ComChooseForm2* RecipeWindow() const { return state_.ComChooseForm2.get(); }
  // The recipe table while one is loaded, else null.
  TMib_ComPos* RecipeTable() const { return state_.ComPosTable.get(); }
  // The time of the last craft sent (ms; 0 before the first).
  uint32_t LastCraftTime() const { return state_.LastCraftTime; }

  // ---- what a test puts in place ----
  // (a window or table handed over is the module's from then on)
  TMib_ComChooseForm1& PlaceCategoryWindow(std::unique_ptr<TMib_ComChooseForm1> window) {
    return test_views::HandOver(state_.ComChooseForm1, std::move(window));
  }
  TMib_ComChooseForm2& PlaceRecipeWindow(std::unique_ptr<TMib_ComChooseForm2> window) {
    return test_views::HandOver(state_.ComChooseForm2, std::move(window));
  }
  TMib_ComPos& PlaceRecipeTable(std::unique_ptr<TMib_ComPos> table) {
    return test_views::HandOver(state_.ComPosTable, std::move(table));
  }
  // The windows go (out of the window manager first), as when they close.
  void FreeCategoryWindow() { state_.ComChooseForm1.reset(); }
  void FreeRecipeWindow() { state_.ComChooseForm2.reset(); }
  void FreeRecipeTable() { state_.ComPosTable.reset(); }
  // The last craft went out at `time` (ms).
  void SetLastCraftTime(uint32_t time) { state_.LastCraftTime = time; }

 private:
  CraftingState& state_;
};
