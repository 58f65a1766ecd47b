// The services feature's state: its windows and records, kept by the feature's
// own files (its module's operations are what others call). Made once, by
// the module at start-up; tests reach it here.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "features/services/services_module.h"
#include "graphics/qm_menuhandler.h"

class TPelk_ImportantMes;
class TPya_NormalForm;

class ServicesState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  ServicesState(const ServicesState&) = delete;
  ServicesState& operator=(const ServicesState&) = delete;

  static ServicesState& Of(ServicesModule& module) { return *module.state_; }

  ServicesState();

  // pelk_importantmes
  // The window (null while the game stage has none).
  OwnedForm<TPelk_ImportantMes> PelkImportantMes;

  // pya_normalform
  // The open multi-purpose window; null when none is open.
  OwnedForm<TPya_NormalForm> PyaNormalForm;

  // services_received_pills
  // The inner pill (五行内丹) as the server sent it (29 bytes; code 189
  // sub-code 69). At 0-based 4 its element, 5..6 its level, 7 its grade
  // (recomputed from the level), 8..11 its value, 12 the relaxed flag, 17
  // the strengthening level.
  std::array<uint8_t, 29> InnerPill{};
};
