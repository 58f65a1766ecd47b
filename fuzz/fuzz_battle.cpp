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
#include <vector>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "platform/dialog.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SetDialogsHeadless(true);
  std::vector<std::string> sent;
  Tqm_MsgSender sender([&](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  });
  Tqm_StageCtrl stage(&sender);
  Tqm_SceneCtrl scene;
  Tqm_ManManager men;
  Tqm_Man own;
  own.Id = 10001;
  men.OwnMan = &own;
  TQo qo;
  qm_StageCtrl = &stage;
  qm_SceneCtrl = &scene;
  ManManager = &men;
  qm_MsgSender = &sender;
  qm_Qo = &qo;

  size_t i = 0;
  while (i + 3 <= size) {
    uint8_t code = data[i];
    if (code != 0xD1 && code != 0xC6 && (code < 0xD2 || code > 0xFD || code == 0xFC)) code = 0xDC;
    size_t n = static_cast<size_t>(data[i + 1] | data[i + 2] << 8);
    i += 3;
    if (n > size - i) n = size - i;
    const std::string payload(reinterpret_cast<const char*>(data + i), n);
    i += n;
    try {
      stage.Dispatch(code, payload);
    } catch (const std::exception&) {
      // The tick drops the message and goes on with the next.
    }
    if (QoFight) {
      if (QoFight->SideCapacity > TQo_Fight::kAllSlots) std::abort();
      QoFight->RebuildAllFighters();
    }
  }
  qo.EndBattle();
  platform::TakeShownDialogs();
  qm_Qo = nullptr;
  qm_MsgSender = nullptr;
  ManManager = nullptr;
  qm_SceneCtrl = nullptr;
  qm_StageCtrl = nullptr;
  return 0;
}
