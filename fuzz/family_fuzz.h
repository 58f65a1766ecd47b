// The harness of the family fuzz targets: messages of one family code
// through the stage controller's dispatcher, each inside its own guard as
// the frame tick handles them. Whatever the payloads, a handler finishes or
// stops with an error; it never reads past a payload, and the next message
// is handled.
//
// Input: one state byte (which objects exist, as game_fuzz.h says: bit 0 the
// characters' manager with two characters, bit 1 the own role, bit 2 the
// scene controller and the panels, bit 3 a battle, bit 4 the slot machine),
// then messages of a 16-bit length (low byte first) and that many payload
// bytes.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "fuzz_input.h"
#include "game_fuzz.h"

inline int RunFamilyFuzz(int code, const uint8_t* data, size_t size) {
  FuzzGame game(size > 0 ? data[0] : 0);
  Tqm_StageCtrl& stage = game.Stage();
  size_t i = size > 0 ? 1 : 0;
  while (i + 2 <= size) {
    size_t n = static_cast<size_t>(data[i] | data[i + 1] << 8);
    i += 2;
    DispatchOrDrop(stage, code, TakePayload(data, size, i, n));
    if (stage.Records.HiddenTitleCount > Tqm_ReceivedState::kHiddenTitleMax) std::abort();
  }
  return 0;
}
