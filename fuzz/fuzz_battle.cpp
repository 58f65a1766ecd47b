// Feeds battle starts (0xD1) and battle messages through the stage
// controller's dispatcher with the battle scene present, the way the frame
// tick does: each message inside its own guard. Whatever the payloads, a
// message either finishes or stops with an error; it never reads past a
// payload or indexes outside the battle's tables.
//
// Input: messages of a code byte (0xD1 the battle start, 0xC6 and 0xD2..0xFD
// the battle route; other bytes are taken as 0xDC, the roster), a 16-bit
// length (low byte first) and that many payload bytes.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "fuzz_input.h"
#include "game_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The own character, the scene and the battle object; the battle start
  // makes the battle field.
  FuzzGame game(FuzzGame::kMen | FuzzGame::kScene | FuzzGame::kBattleObject);
  Tqm_StageCtrl& stage = game.Stage();
  size_t i = 0;
  while (i + 3 <= size) {
    uint8_t code = data[i];
    if (code != 0xD1 && code != 0xC6 && (code < 0xD2 || code > 0xFD || code == 0xFC)) code = 0xDC;
    size_t n = static_cast<size_t>(data[i + 1] | data[i + 2] << 8);
    i += 3;
    DispatchOrDrop(stage, code, TakePayload(data, size, i, n));
    if (QoFight) {
      if (QoFight->SideCapacity > TQo_Fight::kAllSlots) std::abort();
      QoFight->RebuildAllFighters();
    }
  }
  return 0;
}
