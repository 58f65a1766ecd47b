// Feeds received battle messages through the stage controller's dispatcher
// to the battle message processor, with a battle in place: the loopback
// server's scripted battle start and roster (the own fighter, a party mate
// and two wolves) come first. Each message runs inside its own guard and
// each frame's change flags are consumed after it, as the battle tick does.
// Whatever the payloads, a message finishes or stops with an error line; it
// never reads past its payload or writes outside the battle's tables.
//
// Input: messages of a code byte, a 16-bit length (low byte first) and that
// many payload bytes. A code byte of the battle route (0xC6, 0xD2..0xFB,
// 0xFD) is taken as it is; any other byte chooses one of those codes by its
// value.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "game_fuzz.h"
#include "loopback/loopback_server.h"

namespace {

uint8_t BattleRouteCode(uint8_t b) {
  if (b == 0xC6 || b == 0xFD || (b >= 0xD2 && b <= 0xFB)) return b;
  static constexpr int kCount = 1 + (0xFB - 0xD2 + 1) + 1;
  const int k = b % kCount;
  if (k == 0) return 0xC6;
  if (k == kCount - 1) return 0xFD;
  return static_cast<uint8_t>(0xD2 + k - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzGame game(FuzzGame::kMen | FuzzGame::kScene | FuzzGame::kBattleObject);
  Tqm_StageCtrl& stage = game.Stage();
  for (const loopback::Message& m : loopback::LoopbackServer::BattleScript(1000)) {
    if (m.code != 0xD1 && m.code != 0xDC) continue;
    DispatchOrDrop(stage, m.code, m.payload);
  }
  if (!QoFight) std::abort();
  size_t i = 0;
  while (i + 3 <= size) {
    const uint8_t code = BattleRouteCode(data[i]);
    const size_t n = static_cast<size_t>(data[i + 1] | data[i + 2] << 8);
    i += 3;
    DispatchOrDrop(stage, code, TakePayload(data, size, i, n));
    if (!QoFight) std::abort();
    TQo_Fight& f = *QoFight;
    if (f.SideCapacity > TQo_Fight::kAllSlots) std::abort();
    for (int32_t count : {f.MarkCount1, f.MarkCount2, f.MarkCount3})
      if (count < 0 || count > TQo_Fight::kListEntries) std::abort();
    f.ConsumeMessageFlags();
  }
  return 0;
}
