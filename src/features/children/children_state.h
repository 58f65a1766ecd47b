#pragma once

// The children feature's own state: its windows and the child being named.

#include <cstdint>

class TDrel_ChildMenu;
class TDrel_KidsMenu;
class TDrel_ViewChild;

// The feature's windows, its own: one object, made by the module at
// start-up (BuildModules). Only the feature's files (and its tests) reach it.
class ChildrenState {
 public:
  static ChildrenState& Get();

  // drel_childmenu
  // The child care window while it exists (null otherwise).
  TDrel_ChildMenu* ChildMenu = nullptr;

  // drel_kidsmenu
  // The children menu while it exists (null otherwise).
  TDrel_KidsMenu* KidsMenu = nullptr;

  // drel_viewchild
  // The visit window while it exists (null otherwise).
  TDrel_ViewChild* ViewChild = nullptr;

  // The child being named (code 191 stores it before it asks).
  uint16_t ChildNameId = 0;

 private:
  ChildrenState() = default;
};
