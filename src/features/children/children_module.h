#pragma once

// Children: their care, menus and visits.
// Depends on: lists, npctalk, pets, services

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/module_slot.h"

struct VisitTimeRec;

// What the rest of the game asks of the children's windows. The feature
// keeps its windows itself (children_state.h); the shell makes the module
// at start-up (BuildModules).
class ChildrenState;
class ChildrenModule : public ModuleSlot<ChildrenModule> {
 public:
  ChildrenModule();
  ~ChildrenModule();

  // The list pages' child care entry opens the child care window in its
  // mode.
  void WireChildCarePage();

  // The children's menu opens unless a modal window or a menu exists; a
  // child that works a skill is noted instead.
  void OpenKidsMenu();
  // The material list (the child care window's mode 9) opens, unless a
  // child care window exists; its close runs afterClose after closing it.
  void OpenMaterialList(std::function<void()> afterClose);
  // An item put on (on) or taken off the own child in slot 1..9: the child
  // care window's equipment page (mode 3) shows it.
  void ChildEquipmentDone(bool on, uint16_t item, uint16_t count, uint8_t kind, uint8_t slot);
  bool VisitWindowOpen() const;
  // The open visit window shows the last visits.
  void ShowVisitTimes(std::vector<VisitTimeRec> times);

 private:
  friend class ChildrenState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<ChildrenState> state_;
};
