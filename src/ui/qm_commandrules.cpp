/*
 * Answers the questions that commands ask before they run, reading the scene, the own character,
 * the role and the managers afresh at each call and keeping nothing in between. A missing object
 * gives a neutral answer, usually 0, false or -1, so callers need no null tests of their own. A
 * few helpers do more than answer: the shortage tests write their refusal line, and AwaitSyncList
 * sends a request. A caller can therefore end its command on a true result without adding a line.
 */
#include "ui/qm_commandrules.h"

#include <algorithm>

#include "base/qm_filelog.h"
#include "gamedata/role_sync_info.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "protocol/requests/c1.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace cmdrule {

// Both ends belong to a range, so a single map is written as a pair such as {6457, 6457}. An empty
// list matches nothing.
bool InRanges(int32_t value, std::initializer_list<Range> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [value](const Range& r) { return value >= r.first && value <= r.last; });
}

int32_t SceneMap() { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }
uint8_t SceneState() { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0; }

namespace {
// Without an own character the answer is false, so the silent id tests do not end a command then.
bool OwnIdIn(int64_t lo, int64_t hi) {
  const Tqm_Man* own = OwnMan();
  return own && own->Id >= lo && own->Id <= hi;
}
}  // namespace

bool IdTestC() { return OwnIdIn(71, 400); }
// Lies wholly inside IdTestC. Ids 71 to 99 and 301 to 400 are caught there but not here; id 80 is
// one.
bool IdTestR() { return OwnIdIn(100, 300); }

// Map 15934 is left out between the last two ranges.
bool IsSpecialMap(int32_t map) { return InRanges(map, {{1741, 1743}, {6457, 6457}, {15904, 15933}, {15935, 15949}}); }
bool IsConferenceMap(int32_t map) { return map == 64 || map == 1744 || map == 1755; }
bool IsNoCommandMap(int32_t map) {
  return InRanges(map, {{1206, 1206}, {2106, 2106}, {2206, 2206}, {2446, 2446}, {2505, 2505}, {3102, 3102},
                        {4103, 4103}, {4306, 4306}, {4385, 4385}, {5102, 5102}, {5202, 5202}, {6460, 6462},
                        {17108, 17108}});
}
bool IsHqMap(int32_t map) { return InRanges(map, {{9601, 9613}, {9701, 9705}, {9711, 9713}}); }
bool IsHomeMap(int32_t map) { return InRanges(map, {{21000, 21009}, {22000, 22006}, {23001, 24500}}); }
bool IsDuelFreeMap(int32_t map) { return map >= 1706 && map <= 1721; }
bool IsMerchantFace(int32_t face) { return (face >= 11 && face <= 18) || (face >= 138 && face <= 145); }

bool InTeam() {
  const Tqm_Man* own = OwnMan();
  return own && own->Group != 0;
}
bool IsCaptain() {
  const Tqm_Man* own = OwnMan();
  // The leader mark alone is not enough; it counts only together with a group.
  return own && own->Group != 0 && own->GroupLeader != 0;
}
bool IsRiding() {
  const Tqm_Man* own = OwnMan();
  return own && own->Riding != 0;
}
bool Blocked(int32_t kind) { return qm_SceneCtrl && qm_SceneCtrl->IsCommandBlocked(kind); }

int32_t OwnSect() {
  const Tqm_Man* own = OwnMan();
  const Tqm_Player* player = own && qm_PlayerManager ? qm_PlayerManager->Find(own->Id) : nullptr;
  return player ? player->Sect : 0;
}

uint16_t OwnOrgId() { return qm_Role1 ? qm_Role1->GetOwnOrgId() : 0; }
int32_t OwnOrgRank() {
  const Tqm_Man* own = OwnMan();
  // Returns -1 rather than 0 for no organisation, which keeps it outside tests such as rank 1 to
  // 4.
  if (!qm_OrgManager || !own || OwnOrgId() == 0) return -1;
  return qm_OrgManager->GetOwnRank(OwnOrgId(), own->Id);
}

void Note(const std::string& text) { AddNote(text, 0); }

void NotBuilt(int32_t id, const std::string& what) {
  LogWarning("command " + std::to_string(id) + ": " + what + " is not available in this client yet");
}

bool OnAlternateServer() { return Commute && Commute->AlternateServer != 0; }

// Any list number other than 2 is looked up as list 1. True means the caller has to wait, and it
// is answered even when no sender exists. Calls repeated before the list arrives send the request
// again.
bool AwaitSyncList(uint8_t list) {
  const gamedata::TRole_SyncInfo* lists = gamedata::RoleSyncInfo;
  const bool received = lists && (list == 2 ? lists->List2Received() : lists->List1Received());
  if (received) return false;
  if (qm_MsgSender) SendSyncListRequest(*qm_MsgSender, list);
  return true;
}

bool CursorBusy() { return qm_Cursor && qm_Cursor->CurrentCursor != 0; }
bool SceneActionBusy() { return qm_SceneCtrl && qm_SceneCtrl->ActionBusy != 0; }

bool EssenceShort() {
  // A maximum of 100 puts the limit at 20: 20 passes and 19 is short. Without a role the test
  // reports no shortage.
  if (!qm_Role1 || qm_Role1->FEssence >= qm_Role1->FMaxEssence / 5) return false;
  Note("精不足");
  return true;
}
bool SpiritShort() {
  if (!qm_Role1 || qm_Role1->FSpirit >= qm_Role1->FMaxSpirit / 5) return false;
  Note("神不足");
  return true;
}

}  // namespace cmdrule
