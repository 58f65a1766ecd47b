// What a test looks at of the escort module in use (the one the test's fresh
// modules built), and what it puts in place that no message reaches in a
// unit test.
#pragma once

#include <cstdint>
#include <vector>

#include "features/escort/escort_module.h"
#include "features/escort/escort_state.h"

class EscortView {
 public:
  explicit EscortView(EscortModule& module = EscortModule::Get()) : state_(EscortState::Of(module)) {}

  // ---- what a test looks at ----
  // The items to consign, in the order they will be sent (declared before
  // the agency's state, which empties it as it goes).
  const std::vector<Wex_ParcelEntry>& ParcelLists() const { return state_.ParcelLists; }
  // The agency's state (null while no service runs).
  Wex_BodyGaurdHandle* BodyGaurdHandle() const { return state_.BodyGaurdHandle.get(); }
  // The window while it is open, else null.
  Wex_BodyGaurdListCanSendForm* BodyGaurdListCanSendForm() const { return state_.BodyGaurdListCanSendForm.get(); }
  Wex_BodyGaurdItemForm* BodyGaurdItemForm() const { return state_.BodyGaurdItemForm.get(); }
  Wex_BodyGaurdReciveObjForm* BodyGaurdReciveObjForm() const { return state_.BodyGaurdReciveObjForm.get(); }
  // The post office's state (null while no service runs).
  Wex_PostOfficeHandle* PostOfficeHandle() const { return state_.PostOfficeHandle.get(); }
  // Its job window (null while none).
  Wex_PostOfficeWorkForm* PostOfficeWorkForm() const { return state_.PostOfficeWorkForm.get(); }

  // ---- what a test puts in place ----
  // What a right press on a consignment cell leaves (2; 1 a left press).
  void SetParcelClickMode(uint8_t mode) { state_.ParcelClickMode = mode; }

 private:
  EscortState& state_;
};
