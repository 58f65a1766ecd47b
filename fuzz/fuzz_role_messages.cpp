// Feeds the own role's messages (records after a fall and on request,
// attributes, the skill list, item values, notices, marks, rest, skill
// progress, item effects, the wear and recovery ticks, the rest price, the
// answers to map events, the monsters' chase states and the conversation
// page text) through the dispatcher with an own role, an own man and a
// second man in view, a scene controller, the map events, two monsters and
// the conversation window. Whatever the payloads, a handler either finishes or stops with an
// error; the containers and the skill count never
// pass their sizes, the counters agree with the slots, an answer to a map
// event that was read whole lets the events run again and the page text
// keeps its size.
//
// Input: messages of a selector byte (one of the role's codes), a 16-bit
// length (low byte first) and that many payload bytes.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "features/map/mib_mapform.h"
#include "features/npctalk/qm_talkform.h"
#include "fuzz_input.h"
#include "platform/dialog.h"
#include "protocol/qm_msgsender.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/views/map_view.h"
#include "support/views/npctalk_view.h"
#include "ui/qm_noteform.h"
#include "ui/qm_toolkit.h"
#include "world/qm_bodymanager.h"
#include "world/qm_hunter.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

constexpr int kRoleMessageCodes[] = {0x1D, 0x6E, 0x72, 0x75, 0x76, 0x7B, 0x93, 0x9F, 0xAA,
                          0x99, 0x9D, 0x95, 0x5F, 0x80, 0x9E, 0x8A, 0x8B,
                          0x7D, 0xA1, 0xA2, 0x5E};

void CheckRole(const Tqm_Role& role) {
  int32_t total = 0;
  for (int c = 1; c <= Tqm_Role::kContainerCount; ++c) {
    const int32_t used = role.UsedSlots[static_cast<size_t>(c - 1)];
    const int32_t count = role.ItemCounts[static_cast<size_t>(c - 1)];
    if (used < 0 || used > Tqm_Role::kContainerSlots || count < 0 || count > used) std::abort();
    int32_t occupied = 0;
    for (int i = 0; i < used; ++i) occupied += role.Slot(c, i).ItemId != 0;
    if (occupied != count) std::abort();
    total += count;
  }
  if (total != role.ItemTotal || total > Tqm_Role::kMaxCarried) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SetDialogsHeadless(true);
  std::vector<std::string> sent;
  Tqm_MsgSender sender([&](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  });
  Tqm_StageCtrl stage(&sender);
  Tqm_NoteForm notes;
  Tqm_ManManager men;
  Tqm_BodyManager bodies;
  Tqm_SceneCtrl scene;
  TMib_EventPack events;
  Tqm_HunterManager hunters;
  auto* talkWindow = new Tqm_TalkForm();
  Tqm_TalkForm& talk = *talkWindow;
  hunters.AddHunter(3, 0, 0);
  hunters.AddHunter(4, 0, 0);
  auto* role = new Tqm_Role();
  role->FCharacterId = 1;
  qm_StageCtrl = &stage;
  qm_MsgSender = &sender;
  qm_NoteForm = &notes;
  ManManager = &men;
  BodyManager = &bodies;
  TMib_MapForm& map = MapView().PlaceWorldMap(std::make_unique<TMib_MapForm>());
  qm_SceneCtrl = &scene;
  Mib_Event = &events;
  HunterManager = &hunters;
  NpcTalkView().PutTalkWindow(talkWindow);
  qm_Role1 = role;
  InstallRoleHooks();
  men.CreateOwnMan(1, 500, 500);
  men.Items(men.AddMan(2))->PlaceAt(100, 100, 4);

  size_t i = 0;
  while (i + 3 <= size) {
    const int code = kRoleMessageCodes[data[i] % std::size(kRoleMessageCodes)];
    size_t n = static_cast<size_t>(data[i + 1] | data[i + 2] << 8);
    i += 3;
    const std::string payload = TakePayload(data, size, i, n);
    events.FWait = 1;
    DispatchOrDrop(stage, code, payload);
    CheckRole(*role);
    if (code == 0x7D && (payload.empty() || payload.size() >= 4) && events.FWait != 0) std::abort();
    if (talk.Pages[0].size() > Tqm_TalkForm::kPageBytes) std::abort();
    if (role->FSkillCount > Tqm_Role::kSkillCount) std::abort();
    if (map.MarkCount > TMib_MapForm::kMarkCount) std::abort();
  }
  platform::TakeShownDialogs();
  RoleHooks = TRoleHooks{};
  qm_Role1 = nullptr;
  delete role;
  NpcTalkView().FreeTalkWindow();
  HunterManager = nullptr;
  Mib_Event = nullptr;
  qm_SceneCtrl = nullptr;
  MapView().FreeWorldMap();
  BodyManager = nullptr;
  ManManager = nullptr;
  qm_NoteForm = nullptr;
  qm_MsgSender = nullptr;
  qm_StageCtrl = nullptr;
  return 0;
}
