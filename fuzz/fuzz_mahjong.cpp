// The mahjong table under its messages (code 184, sub-codes 51..65) and the
// player's clicks, with a frame drawn after each: whatever the server sends,
// the lists, the river, the melds and the hit tests stay inside their
// arrays and every request the table makes is well formed.
//
// Input: records of one byte k, then a 16-bit length (low byte first) and
// that many bytes. k below 240: a message of sub-code 51 + k mod 15 with the
// bytes as its fields; k from 240: a click at (x, y) = (4 b0, 3 b1) of the
// first two bytes (missing ones read as 0).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "features/minigames/zor_mj.h"
#include "fuzz_input.h"
#include "game_fuzz.h"
#include "graphics/memsur.h"

#include "handlers/handlers.h"
#include "support/views/minigames_view.h"
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzGame game(FuzzGame::kMen | FuzzGame::kRole | FuzzGame::kScene);
  qm_SceneCtrl->GameTablePlayers = {1001, 1000, 1002, 1003};  // the own character 1000 at seat 2
  qm_SceneCtrl->GameTableNo = 9;
  qm_SceneCtrl->GameTableMinutes = 20;
  MiniGamesView().PlaceMahjong(std::make_unique<TZOR_Mj>());
  static Tqm_MemSur surface;
  if (surface.Width != 800) surface.SetSize(800, 600);
  size_t i = 0;
  while (i + 3 <= size) {
    const uint8_t k = data[i];
    size_t n = static_cast<size_t>(data[i + 1] | data[i + 2] << 8);
    i += 3;
    const std::string bytes = TakePayload(data, size, i, n);
    if (k < 240) {
      const uint8_t sub = static_cast<uint8_t>(51 + k % 15);
      try {
        OnMahjongMessage(sub, bytes);
      } catch (const std::exception&) {
        // a short message: an error line, nothing else
      }
    } else {
      const int32_t x = 4 * (bytes.size() > 0 ? static_cast<uint8_t>(bytes[0]) : 0);
      const int32_t y = 3 * (bytes.size() > 1 ? static_cast<uint8_t>(bytes[1]) : 0);
      MiniGamesView().Mahjong()->MouseMove(0, x, y);
      MiniGamesView().Mahjong()->MouseDown(0, 0, x, y);
      MiniGamesView().Mahjong()->MouseUp(0, 0, x, y);
    }
    if (!MiniGamesView().Mahjong()) std::abort();
    MiniGamesView().Mahjong()->Draw(surface);
    if (MiniGamesView().Mahjong()->MeldCount > TZOR_Mj::kMeldSlots || MiniGamesView().Mahjong()->FanPage < 0 ||
        MiniGamesView().Mahjong()->FanPage > 2)
      std::abort();
    if (MiniGamesView().Mahjong()->RiverCount() > TZOR_Mj::kRiverSlots ||
        MiniGamesView().Mahjong()->ArrowFrame > 5)
      std::abort();
    for (const std::string& m : game.Sent) {
      if (m.size() < 4 || static_cast<uint8_t>(m[0]) != 0x98 || m[2] != 3 || m[3] != 9) std::abort();
    }
  }
  MiniGamesView().CloseMahjong();
  return 0;
}
