// The handlers of the characters in view, reached through the stage
// controller's dispatcher: whatever the payload, a handler finishes or stops
// with an error, never reads past the payload, keeps the characters' table
// consistent (unique ids, every character below the high-water mark) and
// leaves characters that walk, leap and are drawn in order.
//
// Input: one byte choosing the code (a code of the family as it is, any
// other byte by its remainder), then the payload.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "platform/dialog.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace {

constexpr std::array<uint8_t, 14> kManMessageCodes = {0x02, 0x06, 0x07, 0x17, 0x18, 0x1C, 0x30,
                                                      0x61, 0x62, 0x71, 0x82, 0x86, 0x87, 0xA7};

uint8_t ManCodeOf(uint8_t b) {
  for (uint8_t c : kManMessageCodes)
    if (c == b) return c;
  return kManMessageCodes[b % kManMessageCodes.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  platform::SetDialogsHeadless(true);
  Tqm_MsgSender sender([](const std::string& m) { return static_cast<int32_t>(m.size()); });
  Tqm_StageCtrl stage(&sender);
  Tqm_ManManager men;
  Tqm_MapCtrl view;
  const uint32_t savedNow = qm_NowTime;
  qm_NowTime = 100000;
  ManManager = &men;
  qm_MapCtrl = &view;
  qm_StageCtrl = &stage;
  view.SetMapSize(2000, 1500);
  view.CenterOn(500, 400);
  men.CreateOwnMan(10001, 500, 400);
  for (uint32_t id : {20001u, 20002u}) men.Items(men.AddMan(id))->PlaceAt(450, 380, 4);

  const std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    stage.Dispatch(ManCodeOf(data[0]), payload);
  } catch (const std::exception&) {
    // The tick drops the message and goes on with the next.
  }
  // The table stays consistent.
  std::set<int32_t> ids;
  int32_t count = 0;
  for (int32_t i = 0; i < men.GetHighWater(); ++i) {
    if (const Tqm_Man* m = men.Items(i)) {
      ++count;
      if (!ids.insert(m->Id).second) std::abort();
    }
  }
  if (count != men.GetCount()) std::abort();
  // The characters step over a few seconds and are entered in draw order.
  for (int frame = 0; frame < 40; ++frame) {
    qm_NowTime += 100;
    men.Tick();
  }
  view.ClearDrawList();
  men.AddVisibleMen(view.OriginX, view.OriginY);
  for (int32_t i = 1; i < view.GetDrawCount(); ++i) {
    const auto& a = view.GetDrawItem(i - 1);
    const auto& b = view.GetDrawItem(i);
    if (a.Y > b.Y || (a.Y == b.Y && a.X > b.X)) std::abort();
  }
  qm_StageCtrl = nullptr;
  qm_MapCtrl = nullptr;
  ManManager = nullptr;
  qm_NowTime = savedNow;
  platform::TakeShownDialogs();
  return 0;
}
