#pragma once

// The escort feature's own state: the agency's and the post office's
// services and their windows.

#include <cstdint>
#include <memory>
#include <vector>

#include "features/escort/escort_module.h"
#include "features/escort/wex_bodygaurd.h"
#include "graphics/qm_menuhandler.h"

class Wex_PostOfficeHandle;
class Wex_PostOfficeWorkForm;

// The feature's windows and state, its own: one object, made by the
// module at start-up (BuildModules). Only the feature's files (and its tests)
// reach it.
class EscortState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  EscortState(const EscortState&) = delete;
  EscortState& operator=(const EscortState&) = delete;

  static EscortState& Of(EscortModule& module) { return *module.state_; }

  EscortState();

  // wex_bodygaurd
  // The items to consign, in the order they will be sent (declared before
  // the agency's state, which empties it as it goes).
  std::vector<Wex_ParcelEntry> ParcelLists{};
  // The agency's state (null while no service runs).
  std::unique_ptr<Wex_BodyGaurdHandle> BodyGaurdHandle;
  // 1 after a left press on a consignment cell, 2 after a right press.
  uint8_t ParcelClickMode = 1;
  OwnedForm<Wex_BodyGaurdListCanSendForm> BodyGaurdListCanSendForm;
  OwnedForm<Wex_BodyGaurdItemForm> BodyGaurdItemForm;
  OwnedForm<Wex_BodyGaurdReciveObjForm> BodyGaurdReciveObjForm;

  // wex_postoffice
  // The post office's state (null while no service runs).
  std::unique_ptr<Wex_PostOfficeHandle> PostOfficeHandle;
  // Its job window (null while none).
  OwnedForm<Wex_PostOfficeWorkForm> PostOfficeWorkForm;

};
