#pragma once

#include "features/children/children_module.h"
#include "graphics/qm_menuhandler.h"

// The children feature's own state: its windows and the child being named.

#include <cstdint>
#include <memory>

class TDrel_ChildMenu;
class TDrel_KidsMenu;
class TDrel_ViewChild;

// The feature's windows, its own: one object, made by the module at
// start-up (BuildModules). Only the feature's files (and its tests) reach it.
class ChildrenState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  ChildrenState(const ChildrenState&) = delete;
  ChildrenState& operator=(const ChildrenState&) = delete;

  static ChildrenState& Of(ChildrenModule& module) { return *module.state_; }

  ChildrenState() = default;

  // drel_childmenu
  // The child care window while it exists (null otherwise).
  OwnedForm<TDrel_ChildMenu> ChildMenu;

  // drel_kidsmenu
  // The children menu while it exists (null otherwise).
  OwnedForm<TDrel_KidsMenu> KidsMenu;

  // drel_viewchild
  // The visit window while it exists (null otherwise).
  OwnedForm<TDrel_ViewChild> ViewChild;

  // The child being named (code 191 stores it before it asks).
  uint16_t ChildNameId = 0;

};
