#pragma once

// The children feature's own state: its windows.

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

 private:
  ChildrenState() = default;
};
