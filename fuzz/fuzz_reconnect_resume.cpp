// The activity taken up again after an automatic reconnect: whatever the
// record kept of the interrupted activity (its kind, flags, arguments, the
// saved work, the porter's items and the quick-bar pages), the scene change
// of the new login (0x31) takes it up without a crash, and afterwards the
// record either waits for the practice's art list or the own ship (its part
// done) or is cleared, so that a later scene change does not take it up
// again.
//
// Input: a state byte (the game objects, as game_fuzz.h says; the scene is
// always there), then the record's fields in their order (kind, flags,
// assist, u8 arg 1, u16 arg 2, u16 target, u32 value 1, u32 value 2, own
// target, skill byte; the saved work: kind, u16 x, u16 y, u16 farm item,
// u16 tool, u32 zone, activity mode, auto work, the item in hand; the three
// porter items; then quick-bar entries to the end), an item being a u16 id,
// a u16 second word and a byte. Fields past the end are zero.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "game_fuzz.h"

namespace {

struct ReconnectBytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint32_t Take(int bytes) {
    uint32_t v = 0;
    for (int k = 0; k < bytes; ++k, ++at) v |= static_cast<uint32_t>(at < size ? data[at] : 0) << (8 * k);
    return v;
  }
  Tqm_ReconnectRecord::SavedItem Item() {
    Tqm_ReconnectRecord::SavedItem item;
    item.ItemId = static_cast<uint16_t>(Take(2));
    item.Word = static_cast<uint16_t>(Take(2));
    item.ItemByte = static_cast<uint8_t>(Take(1));
    return item;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  FuzzGame game(static_cast<uint8_t>(data[0] | FuzzGame::kScene));
  Tqm_StageCtrl& stage = game.Stage();
  Tqm_ReconnectRecord& rec = stage.Reconnect;
  ReconnectBytes in{data + 1, size - 1};
  rec.Kind = static_cast<uint8_t>(in.Take(1));
  rec.Flags = static_cast<uint8_t>(in.Take(1));
  rec.Assist = static_cast<uint8_t>(in.Take(1));
  rec.Arg1 = static_cast<uint8_t>(in.Take(1));
  rec.Arg2 = static_cast<uint16_t>(in.Take(2));
  rec.Target = static_cast<uint16_t>(in.Take(2));
  rec.Value1 = in.Take(4);
  rec.Value2 = in.Take(4);
  rec.OwnTarget = static_cast<uint8_t>(in.Take(1));
  rec.SkillByte = static_cast<uint8_t>(in.Take(1));
  Tqm_ReconnectRecord::SavedWork& w = rec.Work;
  w.AutoKind = static_cast<uint8_t>(in.Take(1));
  w.TargetX = static_cast<uint16_t>(in.Take(2));
  w.TargetY = static_cast<uint16_t>(in.Take(2));
  w.FarmItem = static_cast<uint16_t>(in.Take(2));
  w.Tool = static_cast<uint16_t>(in.Take(2));
  w.Zone = in.Take(4);
  w.ActivityMode = static_cast<uint8_t>(in.Take(1));
  w.AutoWork = static_cast<uint8_t>(in.Take(1));
  w.InHand = in.Item();
  for (auto& slot : rec.SupplySlots) slot = in.Item();
  for (auto& page : rec.BarPages)
    for (auto& entry : page)
      if (in.at < in.size) entry = in.Item();
  for (int pass = 0; pass < 2; ++pass) {
    if (qm_SceneCtrl) qm_SceneCtrl->SceneWait = 1;
    DispatchOrDrop(stage, 0x31, std::string());
    if (rec.Resuming() && !rec.SceneDone) std::abort();
  }
  return 0;
}
