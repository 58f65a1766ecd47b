/*
 * Keeps groups of characters that move together: a leader, an ordered list of member ids and the
 * places the members take around the leader. A group is known by its leader's id, which is also
 * written into Group of its characters, while OwnGroupLeader holds that id for the own character's
 * group. Characters are looked up by id when needed, since one may be missing from ManManager
 * while its group goes on. The manager builds groups from the parties; a move, stop or scene
 * change then works out a place per member and sends the list.
 */
#include "world/qm_groupmanager.h"

#include <algorithm>
#include <stdexcept>

#include "protocol/requests/move.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_partymanager.h"
#include "world/qm_placement.h"
#include "world/qm_playermanager.h"

Tqm_GroupManager* qm_GroupManager = nullptr;

namespace {

struct Offset {
  int16_t x, y;
};
// Formation places behind the leader by members n (1..6), facing (0..7) and
// member k (1..n): scenes and buildings, and the map view (about three
// quarters of those).
constexpr Offset kFormationScene[6][8][6] = {
    {
        {{0, 60}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{45, 45}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{60, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{45, -45}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{0, -60}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-45, -45}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-60, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-45, 45}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    },
    {
        {{-30, 50}, {30, 50}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{20, 46}, {56, 20}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{50, 30}, {40, -24}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{56, -20}, {20, -46}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{30, -50}, {-30, -50}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-20, -46}, {-56, -20}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-40, -24}, {-50, 30}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-56, 20}, {-20, 46}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    },
    {
        {{-50, 50}, {0, 50}, {50, 50}, {0, 0}, {0, 0}, {0, 0}},
        {{10, 60}, {40, 40}, {60, 10}, {0, 0}, {0, 0}, {0, 0}},
        {{55, 33}, {50, -4}, {44, -26}, {0, 0}, {0, 0}, {0, 0}},
        {{60, -10}, {40, -40}, {10, -60}, {0, 0}, {0, 0}, {0, 0}},
        {{50, -50}, {0, -50}, {-50, -50}, {0, 0}, {0, 0}, {0, 0}},
        {{-10, -60}, {-40, -40}, {-60, -10}, {0, 0}, {0, 0}, {0, 0}},
        {{-44, -26}, {-50, -4}, {-55, 33}, {0, 0}, {0, 0}, {0, 0}},
        {{-60, 10}, {-40, 40}, {-10, 60}, {0, 0}, {0, 0}, {0, 0}},
    },
    {
        {{-30, 50}, {30, 50}, {-30, 100}, {30, 100}, {0, 0}, {0, 0}},
        {{20, 46}, {56, 20}, {58, 80}, {94, 54}, {0, 0}, {0, 0}},
        {{50, 30}, {40, -24}, {95, 33}, {85, -21}, {0, 0}, {0, 0}},
        {{56, -20}, {20, -46}, {94, -54}, {58, -80}, {0, 0}, {0, 0}},
        {{-30, -50}, {30, -50}, {-30, -100}, {30, -100}, {0, 0}, {0, 0}},
        {{-56, -20}, {-20, -46}, {-94, -54}, {-58, -80}, {0, 0}, {0, 0}},
        {{-50, 30}, {-40, -24}, {-95, 33}, {-85, -21}, {0, 0}, {0, 0}},
        {{-56, 20}, {-20, 46}, {-94, 54}, {-58, 80}, {0, 0}, {0, 0}},
    },
    {
        {{-30, 50}, {30, 50}, {-50, 100}, {0, 100}, {50, 100}, {0, 0}},
        {{20, 46}, {56, 20}, {48, 94}, {78, 74}, {98, 44}, {0, 0}},
        {{50, 30}, {40, -24}, {100, 36}, {95, -1}, {89, -23}, {0, 0}},
        {{56, -20}, {20, -46}, {98, -44}, {78, -74}, {48, -94}, {0, 0}},
        {{30, -50}, {-30, -50}, {50, -100}, {0, -100}, {-50, -100}, {0, 0}},
        {{-20, -46}, {-56, -20}, {-48, -94}, {-78, -74}, {-98, -44}, {0, 0}},
        {{-40, -24}, {-50, 30}, {-89, -23}, {-95, -1}, {-100, 36}, {0, 0}},
        {{-56, 20}, {-20, 46}, {-98, 44}, {-78, 74}, {-48, 94}, {0, 0}},
    },
    {
        {{-50, 50}, {0, 50}, {50, 50}, {-50, 100}, {0, 100}, {50, 100}},
        {{10, 60}, {40, 40}, {60, 10}, {50, 100}, {80, 80}, {100, 50}},
        {{55, 33}, {50, -4}, {44, -26}, {105, 29}, {100, -8}, {94, -30}},
        {{60, -10}, {40, -40}, {10, -60}, {100, -50}, {80, -80}, {50, -100}},
        {{50, -50}, {0, -50}, {-50, -50}, {50, -100}, {0, -100}, {-50, -100}},
        {{-10, -60}, {-40, -40}, {-60, -10}, {-50, -100}, {-80, -80}, {-100, -50}},
        {{-44, -26}, {-50, -4}, {-55, 33}, {-94, -30}, {-100, -8}, {-105, 29}},
        {{-60, 10}, {-40, 40}, {-10, 60}, {-100, 50}, {-80, 80}, {-50, 100}},
    },
};
// A table of its own, because not every place is three quarters of the scene value: with four
// members and facing 6, the last is {-71, -15} where the scene table has {-85, -21}. The zero
// pairs after the first n places are fillers that FormationOffset does not hand out.
constexpr Offset kFormationMap[6][8][6] = {
    {
        {{0, 45}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{34, 34}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{45, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{34, -34}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{0, -45}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-34, -34}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-45, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-34, 34}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    },
    {
        {{-22, 38}, {22, 38}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{15, 35}, {42, 15}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{37, 23}, {30, -18}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{42, -15}, {15, -23}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{22, -38}, {-22, -38}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-15, -35}, {-42, -15}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-30, -18}, {-38, 22}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-42, 15}, {-15, 35}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    },
    {
        {{-38, 38}, {0, 38}, {38, 38}, {0, 0}, {0, 0}, {0, 0}},
        {{7, 45}, {30, 30}, {45, 7}, {0, 0}, {0, 0}, {0, 0}},
        {{44, 24}, {38, -3}, {33, -19}, {0, 0}, {0, 0}, {0, 0}},
        {{45, -7}, {30, -30}, {7, -45}, {0, 0}, {0, 0}, {0, 0}},
        {{38, -38}, {0, -38}, {-38, -38}, {0, 0}, {0, 0}, {0, 0}},
        {{-7, -45}, {-30, -30}, {-45, -7}, {0, 0}, {0, 0}, {0, 0}},
        {{-33, -19}, {-38, -3}, {-38, 24}, {0, 0}, {0, 0}, {0, 0}},
        {{-45, 7}, {-30, 30}, {-7, 45}, {0, 0}, {0, 0}, {0, 0}},
    },
    {
        {{-22, 38}, {22, 38}, {-22, 75}, {22, 75}, {0, 0}, {0, 0}},
        {{15, 35}, {42, 15}, {44, 60}, {70, 40}, {0, 0}, {0, 0}},
        {{38, 22}, {30, -18}, {73, 25}, {64, -16}, {0, 0}, {0, 0}},
        {{42, -15}, {15, -35}, {70, -40}, {44, -60}, {0, 0}, {0, 0}},
        {{-22, -38}, {22, -38}, {-22, -75}, {22, -75}, {0, 0}, {0, 0}},
        {{-42, -15}, {-15, -35}, {-70, -40}, {-44, -60}, {0, 0}, {0, 0}},
        {{-38, 22}, {-30, -18}, {-71, 25}, {-71, -15}, {0, 0}, {0, 0}},
        {{-42, 15}, {-15, 35}, {-70, 40}, {-44, 60}, {0, 0}, {0, 0}},
    },
    {
        {{-22, 38}, {22, 38}, {-38, 75}, {0, 75}, {38, 75}, {0, 0}},
        {{15, 35}, {42, 15}, {36, 74}, {58, 56}, {75, 33}, {0, 0}},
        {{38, 22}, {30, -18}, {75, 27}, {74, 0}, {68, -16}, {0, 0}},
        {{42, -16}, {15, -35}, {75, -33}, {59, -55}, {36, -74}, {0, 0}},
        {{22, -38}, {-22, -38}, {38, -75}, {0, -75}, {-38, -75}, {0, 0}},
        {{-15, -35}, {-42, -15}, {-36, -74}, {-59, -55}, {-75, -33}, {0, 0}},
        {{-30, -18}, {-38, 22}, {-67, -17}, {-74, 0}, {-75, 27}, {0, 0}},
        {{-42, 15}, {-15, 35}, {-75, 33}, {-59, 55}, {-36, 74}, {0, 0}},
    },
    {
        {{-38, 38}, {0, 38}, {38, 38}, {-38, 75}, {0, 75}, {38, 75}},
        {{7, 45}, {30, 30}, {45, 7}, {37, 75}, {60, 60}, {74, 38}},
        {{41, 25}, {38, -3}, {33, -19}, {76, 21}, {74, -6}, {74, -22}},
        {{45, -7}, {30, -30}, {7, -45}, {75, -38}, {60, -60}, {38, -75}},
        {{38, -38}, {0, -38}, {-38, -38}, {38, -75}, {0, -78}, {-38, -75}},
        {{-7, -45}, {-30, -30}, {-45, -7}, {-38, -75}, {-60, -60}, {-75, -38}},
        {{-33, -23}, {-38, -3}, {-41, 25}, {-74, -22}, {-74, -6}, {-76, 22}},
        {{-45, 7}, {-30, 30}, {-7, 45}, {-75, 38}, {-60, 60}, {-38, 75}},
    },
};

// The small fixed formation of scene changes and stops, members 1..6.
constexpr Offset kSmallFormation[6] = {{8, 0}, {-8, 0}, {4, 6}, {-4, -6}, {-4, 6}, {4, -6}};

Tqm_Man* ManOf(uint32_t id) { return ManManager ? ManManager->FindMan(id) : nullptr; }

uint32_t OwnId() {
  const Tqm_Man* own = OwnMan();
  return own ? static_cast<uint32_t>(own->Id) : 0;
}

// Takes 64 bits so that a sum can be checked before it wraps. Values from 0 to 65535 pass; -1 or
// 65536 throws instead of being cut to a wrong place.
uint16_t Coordinate(int64_t v) {
  if (v < 0 || v > 65535) throw std::out_of_range("a group member's place lies off the map");
  return static_cast<uint16_t>(v);
}

}  // namespace

// The row depends on the member count as well as on k, so a member's place can shift when the
// group grows or shrinks. Two members, facing 0 and k 2 give {22, 38} in scene kind 0 and {30, 50}
// in the others. A bad n or k leaves both offsets 0. The tables have six rows, so kMaxMembers must
// not go beyond 6.
void Tqm_Group::FormationOffset(uint8_t sceneKind, int n, int dir, int k, int32_t& dx, int32_t& dy) {
  dx = dy = 0;
  if (n < 1 || n > kMaxMembers || k < 1 || k > n) return;
  // The mask keeps the facing in 0 to 7: 8 becomes 0 and -1 becomes 7.
  const Offset& o = (sceneKind == 0 ? kFormationMap : kFormationScene)[n - 1][dir & 7][k - 1];
  dx = o.x;
  dy = o.y;
}

Tqm_Group::Tqm_Group(uint32_t leaderId, std::string_view name) : Name(name), LeaderId(leaderId) {
  Tqm_Man* leader = ManOf(leaderId);
  // A leader not yet known is added as a character, so that the group has someone to mark and
  // follow. If that gives none either, the group exists with no character marked.
  if (!leader && ManManager) leader = ManManager->Items(ManManager->AddMan(leaderId));
  if (!leader) return;
  leader->Group = static_cast<int32_t>(leaderId);
  leader->GroupLeader = 1;
}

Tqm_Group::~Tqm_Group() {
  // Marks are taken back just from characters that still carry this leader's id. If member 7 went
  // from leader 3 to leader 5, its Group is 5, and deleting the group of 3 leaves it alone.
  if (Tqm_Man* leader = ManOf(LeaderId); leader && leader->Group == static_cast<int32_t>(LeaderId)) {
    leader->Group = 0;
    leader->GroupLeader = 0;
  }
  for (int32_t i = 0; i < MemberCount; ++i)
    if (Tqm_Man* m = ManOf(Members[static_cast<size_t>(i)]); m && m->Group == static_cast<int32_t>(LeaderId))
      m->Group = 0;
}

bool Tqm_Group::HasMember(uint32_t id) const {
  for (int32_t i = 0; i < MemberCount; ++i)
    if (Members[static_cast<size_t>(i)] == id) return true;
  return false;
}

void Tqm_Group::AddMember(Tqm_Man& man) {
  const auto id = static_cast<uint32_t>(man.Id);
  if (id == LeaderId) return;
  // A member whose character comes back into view takes its place again.
  if (!HasMember(id)) {
    if (MemberCount >= kMaxMembers) return;
    Members[static_cast<size_t>(MemberCount++)] = id;
  }
  man.Group = static_cast<int32_t>(LeaderId);
  man.GroupLeader = 0;
  if (&man == OwnMan() && qm_GroupManager) qm_GroupManager->OwnGroupLeader = LeaderId;
}

void Tqm_Group::RemoveMember(uint32_t id) {
  if (id == LeaderId) {
    // DeleteGroup destroys this very object, so nothing of it may be touched after the call.
    if (qm_GroupManager) qm_GroupManager->DeleteGroup(LeaderId);
    return;
  }
  for (int32_t i = 0; i < MemberCount; ++i) {
    if (Members[static_cast<size_t>(i)] != id) continue;
    if (Tqm_Man* m = ManOf(id); m && m->Group == static_cast<int32_t>(LeaderId)) m->Group = 0;
    // Closing the gap keeps the order and renumbers the places: removing 12 from 11, 12, 13 leaves
    // 11, 13, 0 and moves 13 from place 3 to place 2.
    for (int32_t j = i; j + 1 < MemberCount; ++j) Members[static_cast<size_t>(j)] = Members[static_cast<size_t>(j + 1)];
    Members[static_cast<size_t>(--MemberCount)] = 0;
    if (id == OwnId() && qm_GroupManager && qm_GroupManager->OwnGroupLeader == LeaderId)
      qm_GroupManager->OwnGroupLeader = 0;
    return;
  }
}

void Tqm_Group::MoveTo(int32_t x, int32_t y, uint8_t sceneKind, Tqm_Placement& placement) {
  Tqm_Man* leader = ManOf(LeaderId);
  if (!leader) return;
  leader->WalkTo(x, y);
  if (MemberCount == 0) return;
  // One window serves the whole group, so it is prepared once, before the first place is reserved.
  placement.PrepareReserveWindow();
  std::vector<MemberPos> entries;
  for (int32_t k = 1; k <= MemberCount; ++k) {
    int32_t dx = 0, dy = 0;
    FormationOffset(sceneKind, MemberCount, leader->Dir, k, dx, dy);
    // Built on the leader's own target and facing as they stand after WalkTo, not on x and y.
    // Negative places are pulled to the edge: with TargetX 20 and dx -50 the wanted x is 0. The
    // upper end is not clamped; Coordinate throws there.
    int32_t tx = std::max(0, leader->TargetX + dx), ty = std::max(0, leader->TargetY + dy);
    placement.ReserveFreeCell(tx, ty, 50);
    entries.push_back({static_cast<int32_t>(Members[static_cast<size_t>(k - 1)]), Coordinate(tx), Coordinate(ty)});
  }
  if (qm_MsgSender) SendGroupMoves(*qm_MsgSender, static_cast<int32_t>(entries.size()), entries);
}

// Differs from MoveTo in building on x and y themselves, in using the scene table whatever the
// view, and in asking ApproachInHouse instead of reserving cells.
void Tqm_Group::MoveToDiamond(int32_t x, int32_t y) {
  Tqm_Man* leader = ManOf(LeaderId);
  if (!leader) return;
  // Called for the check alone, before WalkTo: a destination off the map throws while the leader
  // has not yet been sent walking.
  Coordinate(x);
  Coordinate(y);
  leader->WalkTo(x, y);
  if (MemberCount == 0) return;
  std::vector<MemberPos> entries;
  for (int32_t k = 1; k <= MemberCount; ++k) {
    int32_t dx = 0, dy = 0;
    FormationOffset(1, MemberCount, leader->Dir, k, dx, dy);
    int32_t tx = std::max(0, x + dx), ty = std::max(0, y + dy);
    int32_t ax = tx, ay = ty;
    if (Tqm_Placement::ApproachInHouse(ax, ay, x, y)) {
      tx = ax;
      ty = ay;
    }
    entries.push_back({static_cast<int32_t>(Members[static_cast<size_t>(k - 1)]), Coordinate(tx), Coordinate(ty)});
  }
  if (qm_MsgSender) SendGroupMoves(*qm_MsgSender, static_cast<int32_t>(entries.size()), entries);
}

// Ignores the facing. Around (100, 200) three members get (108, 200), (92, 200) and (104, 206).
// Nothing is clamped here, so Coordinate throws when a place falls off the map: with two members
// or more, x must be at least 8, and with four or more, y at least 6.
std::vector<MemberPos> Tqm_Group::SmallFormation(int32_t x, int32_t y) const {
  std::vector<MemberPos> entries;
  for (int32_t k = 0; k < MemberCount; ++k)
    entries.push_back({static_cast<int32_t>(Members[static_cast<size_t>(k)]),
                       Coordinate(static_cast<int64_t>(x) + kSmallFormation[k].x),
                       Coordinate(static_cast<int64_t>(y) + kSmallFormation[k].y)});
  return entries;
}

// The given x and y shape the members' places and are not sent themselves; mode stands between
// them in the arguments. A group without members sends nothing and checks no coordinates.
void Tqm_Group::SendSceneChange(uint16_t map, int32_t x, uint8_t mode, int32_t y) {
  if (MemberCount == 0 || !qm_MsgSender) return;
  const auto entries = SmallFormation(x, y);
  SendGroupCommand(*qm_MsgSender, map, mode, static_cast<int32_t>(entries.size()), entries);
}

void Tqm_Group::SendSceneChange2(uint16_t map, int32_t x, uint8_t mode, int32_t y) {
  if (MemberCount == 0 || !qm_MsgSender) return;
  const auto entries = SmallFormation(x, y);
  SendGroupCommand2(*qm_MsgSender, map, mode, static_cast<int32_t>(entries.size()), entries);
}

void Tqm_Group::SendStop(int32_t x, int32_t y, uint8_t mode) {
  if (MemberCount == 0 || !qm_MsgSender) return;
  const auto entries = SmallFormation(x, y);
  SendGroupPosition(*qm_MsgSender, Coordinate(x), Coordinate(y), mode, static_cast<int32_t>(entries.size()), entries);
}

Tqm_GroupManager::Tqm_GroupManager() = default;
Tqm_GroupManager::~Tqm_GroupManager() { Clear(); }

// The mark does not fall when a single group goes. After three groups lose the middle one,
// HighWater is 3 and Count 2, and slot 1 is used again; with equal numbers there is no hole and
// the next slot is the mark itself.
int32_t Tqm_GroupManager::FirstFreeSlot() const {
  if (HighWater == Count) return HighWater < kCapacity ? HighWater : -1;
  for (int32_t i = 0; i < HighWater; ++i)
    if (!Slots[static_cast<size_t>(i)]) return i;
  return -1;
}

Tqm_Group* Tqm_GroupManager::Items(int32_t index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

// Does not look for a group that this leader already has; the callers here ask GroupOfLeader
// first, as IndexOfLeader would find just the first of two.
int32_t Tqm_GroupManager::AddGroup(uint32_t leaderId, std::string_view name) {
  const int32_t slot = FirstFreeSlot();
  if (slot < 0) throw std::length_error("the group table is full");
  Slots[static_cast<size_t>(slot)] = std::make_unique<Tqm_Group>(leaderId, name);
  if (slot == HighWater) ++HighWater;
  ++Count;
  // Without an own character OwnId is 0; the first test keeps a leader id of 0 from matching it.
  if (leaderId != 0 && leaderId == OwnId()) OwnGroupLeader = leaderId;
  return slot;
}

int32_t Tqm_GroupManager::IndexOfLeader(uint32_t leaderId) const {
  for (int32_t i = 0; i < HighWater; ++i)
    if (const Tqm_Group* g = Slots[static_cast<size_t>(i)].get(); g && g->LeaderId == leaderId) return i;
  return -1;
}

// Hands back the group's slot, or -1 for an unknown leader or a full group; Items turns the -1 of
// a failed search into null.
int32_t Tqm_GroupManager::AddMemberToGroup(uint32_t leaderId, Tqm_Man& man) {
  const int32_t slot = IndexOfLeader(leaderId);
  Tqm_Group* g = Items(slot);
  if (!g || g->MemberCount >= Tqm_Group::kMaxMembers) return -1;
  g->AddMember(man);
  return slot;
}

// The slot stays as a hole below the mark, so the slots of other groups do not change. The group's
// destructor takes the marks off its characters.
void Tqm_GroupManager::DeleteGroup(uint32_t leaderId) {
  const int32_t slot = IndexOfLeader(leaderId);
  if (slot < 0) return;
  if (OwnGroupLeader == leaderId) OwnGroupLeader = 0;
  Slots[static_cast<size_t>(slot)].reset();
  --Count;
}

// Adds to the groups already there and clears nothing first. A party's group is made when the
// first of its characters turns up, leader or not, since AddMemberToGroup needs it to exist.
void Tqm_GroupManager::RebuildFromParties() {
  if (!ManManager || !qm_PlayerManager || !qm_PartyManager) return;
  std::vector<bool> seen(Tqm_PartyManager::kCapacity, false);
  // The mark is read again on every pass, because AddGroup can add a missing leader to ManManager
  // during the loop.
  for (int32_t i = 0; i < ManManager->GetHighWater(); ++i) {
    Tqm_Man* man = ManManager->Items(i);
    if (!man) continue;
    const Tqm_Player* player = qm_PlayerManager->Find(man->Id);
    const int32_t partySlot = player && player->PartyId != 0 ? qm_PartyManager->IndexOfId(player->PartyId) : -1;
    const Tqm_Party* party = qm_PartyManager->Items(partySlot);
    // A party whose leader was not known when it came has no one to follow.
    if (!party || party->LeaderId == 0) continue;
    const auto leaderId = static_cast<uint32_t>(party->LeaderId);
    const bool isLeader = static_cast<uint32_t>(man->Id) == leaderId;
    if (!seen[static_cast<size_t>(partySlot)]) {
      seen[static_cast<size_t>(partySlot)] = true;
      if (!GroupOfLeader(leaderId)) AddGroup(leaderId, party->Name);
    }
    if (!isLeader) AddMemberToGroup(leaderId, *man);
  }
  const Tqm_Man* own = OwnMan();
  // Read afresh from the own character's mark, so an older value does not survive the rebuild.
  OwnGroupLeader = own && own->Group != 0 ? static_cast<uint32_t>(own->Group) : 0;
}

// Does for a single character what RebuildFromParties does for the whole list. OwnGroupLeader
// needs no extra step, as AddGroup and AddMember set it.
void Tqm_GroupManager::PlaceInPartyGroup(Tqm_Man& man) {
  if (!qm_PlayerManager || !qm_PartyManager) return;
  const Tqm_Player* player = qm_PlayerManager->Find(man.Id);
  const Tqm_Party* party = player && player->PartyId != 0 ? qm_PartyManager->FindParty(player->PartyId) : nullptr;
  if (!party || party->LeaderId == 0) return;
  const auto leaderId = static_cast<uint32_t>(party->LeaderId);
  if (!GroupOfLeader(leaderId)) AddGroup(leaderId, party->Name);
  if (static_cast<uint32_t>(man.Id) != leaderId) AddMemberToGroup(leaderId, man);
}

// Destroying the groups looks characters up through ManManager, so that pointer must be valid or
// null here, also when the destructor calls in.
void Tqm_GroupManager::Clear() {
  for (int32_t i = 0; i < HighWater; ++i) Slots[static_cast<size_t>(i)].reset();
  Count = 0;
  HighWater = 0;
  OwnGroupLeader = 0;
}

// Null for a mere member too: the GroupLeader flag is tested before the lookup.
Tqm_Group* OwnLedGroup() {
  const Tqm_Man* own = OwnMan();
  if (!own || !own->GroupLeader || !qm_GroupManager) return nullptr;
  return qm_GroupManager->GroupOfLeader(static_cast<uint32_t>(own->Id));
}
