// Feeds chat and notice messages (codes 0x04, 0x13, 0x14, 0x15, 0x78, 0xFF)
// through the stage controller's dispatcher in a game stage with players,
// characters in view, settings and both message logs. Whatever the payloads,
// a handler finishes or stops with an error; it never reads past a payload,
// and the logs stay within their capacities.
//
// Input: one state byte (own id, map, options), then messages of a code
// selector byte, a length byte and that many payload bytes.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "fuzz_input.h"
#include "platform/dialog.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"
#include "ui/qm_talkerpop.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int kCodes[6] = {0x04, 0x13, 0x14, 0x15, 0x78, 0xFF};
  platform::SetDialogsHeadless(true);
  std::vector<std::string> sent;
  Tqm_MsgSender sender([&](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  });
  Tqm_StageCtrl stage(&sender);
  Tqm_PlayerManager players;
  players.Items(players.AddPlayer(7))->Name = "seven";
  players.Items(players.AddPlayer(1000))->Name = "me";
  Tqm_GameSet settings;
  Tqm_Role role;
  Tqm_ManManager men;
  Tqm_NoteForm notes;
  Tqm_NoteForm2 second;
  Tqm_TalkerPop talkers;
  men.CreateOwnMan(1000, 100, 100);
  men.Items(men.AddMan(7))->PlaceAt(50, 50, 4);
  qm_PlayerManager = &players;
  qm_GameSet = &settings;
  qm_Role1 = &role;
  ManManager = &men;
  qm_NoteForm = &notes;
  qm_NoteForm2 = &second;
  qm_TalkerPop = &talkers;

  size_t i = 0;
  if (i < size) {
    const uint8_t state = data[i++];
    role.SetCharacterId(state & 1 ? 1000 : 1200);
    settings.ChannelSwitchBytes.fill(state & 2 ? 1 : 0);
    settings.Options[6] = (state >> 2) & 1;
    men.OwnMan->MapNo = state & 8 ? 17335 : 1;
  }
  while (i + 2 <= size) {
    const int code = kCodes[data[i] % 6];
    size_t n = data[i + 1];
    i += 2;
    DispatchOrDrop(stage, code, TakePayload(data, size, i, n));
    if (notes.LineCount > Tqm_NoteForm::Capacity || second.LineCount > Tqm_NoteForm2::Capacity) std::abort();
    if (static_cast<size_t>(notes.LineCount) != notes.Lines.size()) std::abort();
    if (talkers.Talkers.size() > Tqm_TalkerPop::kCapacity) std::abort();
  }
  platform::TakeShownDialogs();
  qm_PlayerManager = nullptr;
  qm_GameSet = nullptr;
  qm_Role1 = nullptr;
  ManManager = nullptr;
  qm_NoteForm = nullptr;
  qm_NoteForm2 = nullptr;
  qm_TalkerPop = nullptr;
  return 0;
}
