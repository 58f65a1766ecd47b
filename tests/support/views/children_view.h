// What a test looks at of the children module in use (the test's fresh
// one, or a whole program's while the test runs one).
#pragma once

#include <cstdint>

#include "features/children/children_module.h"
#include "features/children/children_state.h"

class ChildrenView {
 public:
  explicit ChildrenView(ChildrenModule& module = ChildrenModule::Get()) : state_(ChildrenState::Of(module)) {}

  // ---- what a test looks at ----
  // The child care window while it exists, else null.
  TDrel_ChildMenu* CareWindow() const { return state_.ChildMenu.get(); }
  // The children menu while it exists, else null.
  TDrel_KidsMenu* ChildrenMenu() const { return state_.KidsMenu.get(); }
  // The visit window while it exists, else null.
  TDrel_ViewChild* VisitWindow() const { return state_.ViewChild.get(); }
  // The child whose name the player is asked for (0 before any).
  uint16_t ChildBeingNamed() const { return state_.ChildNameId; }

 private:
  ChildrenState& state_;
};
