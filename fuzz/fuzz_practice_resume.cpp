// The skill practice taken up again after an automatic reconnect: the
// record keeps the interrupted activity, the new login's scene change (0x31)
// does its part, and then the self-made arts' messages (0xB6) come as the
// server sends them. Whatever their bytes: the first page of the art list
// (sub-code 3) that is read whole brings the practice window back once,
// only for a practice the record still waits for, and the record is then
// done with; no other message opens the window, and no later page opens it
// again.
//
// Input: a state byte (the game objects, as game_fuzz.h says; the scene is
// always there), then the record's kind, flags and assist bytes, its u16
// top row and the u16 x and y of the row clicked last, then messages of a
// 16-bit length (low byte first) and that many payload bytes (the first
// the sub-code).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "features/skills/drel_drillwugon.h"
#include "fuzz_input.h"
#include "game_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10 || size > 4096) return 0;
  FuzzGame game(static_cast<uint8_t>(data[0] | FuzzGame::kScene));
  Tqm_StageCtrl& stage = game.Stage();
  Tqm_ReconnectRecord& rec = stage.Reconnect;
  rec.Kind = data[1];
  rec.Flags = data[2];
  rec.Assist = data[3];
  rec.PracticeTop = data[4] | data[5] << 8;
  rec.PracticeX = data[6] | data[7] << 8;
  rec.PracticeY = data[8] | data[9] << 8;
  if (qm_SceneCtrl) qm_SceneCtrl->SceneWait = 1;
  DispatchOrDrop(stage, 0x31, std::string());
  // The practice waits for the art list; every other activity is taken up
  // or done with by the scene change.
  if (rec.Kind == Tqm_ReconnectRecord::kPractice && !(rec.Resuming() && rec.SceneDone)) std::abort();
  size_t i = 10;
  while (i + 2 <= size) {
    const size_t n = static_cast<size_t>(data[i] | data[i + 1] << 8);
    i += 2;
    const std::string payload = TakePayload(data, size, i, n);
    const bool waiting = rec.Kind == Tqm_ReconnectRecord::kPractice && rec.SceneDone && DrillWugon == nullptr;
    const bool open = DrillWugon != nullptr;
    bool read = true;
    try {
      stage.Dispatch(0xB6, payload);
    } catch (const std::exception&) {
      read = false;
    }
    const bool firstPage = read && !payload.empty() && payload[0] == 3;
    if (firstPage && waiting && (DrillWugon == nullptr || rec.Resuming())) std::abort();
    if (!open && DrillWugon != nullptr && !(firstPage && waiting)) std::abort();
  }
  // Freed here, so that the next input starts without a practice window.
  FreeManagedForm(DrillWugon);
  return 0;
}
