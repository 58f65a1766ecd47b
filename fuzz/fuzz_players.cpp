// The handlers of the players, sects, organisations, parties and travelling
// groups, reached through the stage controller's dispatcher, one message
// after another on the same tables: whatever the payloads, a handler
// finishes or stops with an error, never reads past its payload, and the
// tables stay consistent (counts, high-water marks, a grouped character's
// group exists).
//
// Input: messages of a code byte (a code of the family as it is, any other
// byte by its remainder), a 16-bit length (low byte first) and that many
// payload bytes.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "platform/dialog.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_partymanager.h"
#include "world/qm_playermanager.h"

namespace {

constexpr std::array<uint8_t, 16> kPlayerMessageCodes = {0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x32, 0x40,
                                                         0x43, 0x44, 0x45, 0x60, 0x7C, 0x8A, 0x96, 0x62};

uint8_t PlayerCodeOf(uint8_t b) {
  for (uint8_t c : kPlayerMessageCodes)
    if (c == b) return c;
  return kPlayerMessageCodes[b % kPlayerMessageCodes.size()];
}

template <class Table>
void CheckCounts(const Table& t) {
  int32_t count = 0;
  for (int32_t i = 0; i < t.GetHighWater(); ++i)
    if (t.Items(i)) ++count;
  if (count != t.GetCount()) std::abort();
  if (t.GetHighWater() > 0 && !t.Items(t.GetHighWater() - 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SetDialogsHeadless(true);
  Tqm_MsgSender sender([](const std::string& m) {
    if (m.empty()) std::abort();
    return static_cast<int32_t>(m.size());
  });
  Tqm_StageCtrl stage(&sender);
  Tqm_NoteForm notes;
  Tqm_PlayerManager players;
  Tqm_FactionManager factions;
  Tqm_OrgManager orgs;
  Tqm_PartyManager parties;
  Tqm_ManManager men;
  Tqm_GroupManager groups;
  qm_NoteForm = &notes;
  qm_PlayerManager = &players;
  FactionManager = &factions;
  qm_OrgManager = &orgs;
  qm_PartyManager = &parties;
  ManManager = &men;
  qm_GroupManager = &groups;
  qm_StageCtrl = &stage;
  men.CreateOwnMan(1000, 500, 400);
  for (uint32_t id : {1001u, 1002u, 1003u}) men.Items(men.AddMan(id))->PlaceAt(450, 380, 4);

  size_t i = 0;
  while (i + 3 <= size) {
    const uint8_t code = PlayerCodeOf(data[i]);
    size_t n = static_cast<size_t>(data[i + 1] | data[i + 2] << 8);
    i += 3;
    DispatchOrDrop(stage, code, TakePayload(data, size, i, n));
    CheckCounts(players);
    CheckCounts(orgs);
    CheckCounts(parties);
    for (int32_t k = 0; k < men.GetHighWater(); ++k)
      if (const Tqm_Man* m = men.Items(k); m && m->Group != 0 && !groups.GroupOfLeader(static_cast<uint32_t>(m->Group)))
        std::abort();
  }
  groups.Clear();
  platform::TakeShownDialogs();
  qm_StageCtrl = nullptr;
  qm_GroupManager = nullptr;
  ManManager = nullptr;
  qm_PartyManager = nullptr;
  qm_OrgManager = nullptr;
  FactionManager = nullptr;
  qm_PlayerManager = nullptr;
  qm_NoteForm = nullptr;
  return 0;
}
