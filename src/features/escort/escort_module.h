#pragma once

// The escort agency and the post office.
// Depends on: items, npctalk, services, trade

#include "features/escort/wex_bodygaurd.h"

class Wex_PostOfficeHandle;
class Wex_PostOfficeWorkForm;

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class EscortModule {
 public:
  static EscortModule& Get();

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
