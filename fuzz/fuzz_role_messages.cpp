// Feeds the own role's messages (records after a fall and on request,
// attributes, the skill list, item values, notices, marks, rest, skill
// progress, item effects, the wear and recovery ticks and the rest price)
// through the dispatcher with an own role, an own man and a second man in
// view. Whatever the payloads, a handler either finishes or stops with an
// error; the containers and the skill count never
// pass their sizes and the counters agree with the slots.
//
// Input: messages of a selector byte (one of the role's codes), a 16-bit
// length (low byte first) and that many payload bytes.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "features/map/mib_mapform.h"
#include "platform/dialog.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "ui/qm_toolkit.h"
#include "world/qm_bodymanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "fuzz_input.h"

namespace {

constexpr int kCodes[] = {0x1D, 0x6E, 0x72, 0x75, 0x76, 0x7B, 0x93, 0x9F, 0xAA,
                          0x99, 0x9D, 0x95, 0x5F, 0x80, 0x9E, 0x8A, 0x8B};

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
  TMib_MapForm map;
  auto* role = new Tqm_Role();
  role->FCharacterId = 1;
  qm_StageCtrl = &stage;
  qm_MsgSender = &sender;
  qm_NoteForm = &notes;
  ManManager = &men;
  BodyManager = &bodies;
  MapForm = &map;
  qm_Role1 = role;
  InstallRoleHooks();
  men.CreateOwnMan(1, 500, 500);
  men.Items(men.AddMan(2))->PlaceAt(100, 100, 4);

  size_t i = 0;
  while (i + 3 <= size) {
    const int code = kCodes[data[i] % std::size(kCodes)];
    size_t n = static_cast<size_t>(data[i + 1] | data[i + 2] << 8);
    i += 3;
    DispatchOrDrop(stage, code, TakePayload(data, size, i, n));
    CheckRole(*role);
    if (role->FSkillCount > Tqm_Role::kSkillCount) std::abort();
    if (map.MarkCount > TMib_MapForm::kMarkCount) std::abort();
  }
  platform::TakeShownDialogs();
  RoleHooks = TRoleHooks{};
  qm_Role1 = nullptr;
  delete role;
  MapForm = nullptr;
  BodyManager = nullptr;
  ManManager = nullptr;
  qm_NoteForm = nullptr;
  qm_MsgSender = nullptr;
  qm_StageCtrl = nullptr;
  return 0;
}
