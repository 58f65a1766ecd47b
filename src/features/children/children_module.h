#pragma once

// Children: their care, menus and visits.
// Depends on: lists, pets, services

class TDrel_ChildMenu;
class TDrel_KidsMenu;
class TDrel_ViewChild;

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class ChildrenModule {
 public:
  static ChildrenModule& Get();

  // drel_childmenu
  // The child care window while it exists (null otherwise).
  TDrel_ChildMenu* ChildMenu = nullptr;

  // drel_kidsmenu
  // The children menu while it exists (null otherwise).
  TDrel_KidsMenu* KidsMenu = nullptr;

  // drel_viewchild
  // The visit window while it exists (null otherwise).
  TDrel_ViewChild* ViewChild = nullptr;
};
