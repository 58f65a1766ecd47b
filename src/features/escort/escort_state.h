#pragma once

// The escort feature's own state: the agency's and the post office's
// services and their windows.

#include <cstdint>
#include <vector>

#include "features/escort/escort_module.h"
#include "features/escort/wex_bodygaurd.h"

class Wex_PostOfficeHandle;
class Wex_PostOfficeWorkForm;

// The feature's windows and state, its own: one object, made by the
// module at start-up (BuildModules). Only the feature's files (and its tests)
// reach it.
class EscortState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  // Frees the windows and objects it still holds.
  ~EscortState();
  EscortState(const EscortState&) = delete;
  EscortState& operator=(const EscortState&) = delete;

  static EscortState& Of(EscortModule& module) { return *module.state_; }

  EscortState();

  // wex_bodygaurd
  // The agency's state (null while no service runs).
  Wex_BodyGaurdHandle* BodyGaurdHandle = nullptr;
  // The items to consign, in the order they will be sent.
  std::vector<Wex_ParcelEntry> ParcelLists{};
  // 1 after a left press on a consignment cell, 2 after a right press.
  uint8_t ParcelClickMode = 1;
  Wex_BodyGaurdListCanSendForm* BodyGaurdListCanSendForm = nullptr;
  Wex_BodyGaurdItemForm* BodyGaurdItemForm = nullptr;
  Wex_BodyGaurdReciveObjForm* BodyGaurdReciveObjForm = nullptr;

  // wex_postoffice
  // The post office's state (null while no service runs).
  Wex_PostOfficeHandle* PostOfficeHandle = nullptr;
  // Its job window (null while none).
  Wex_PostOfficeWorkForm* PostOfficeWorkForm = nullptr;

};
