/*
 * Keeps the parties in a slot table and clears the party id in the player records when someone
 * leaves or a party ends. Joining is only half done here: AddMember stores the id and leaves the
 * player's record to its caller. Players are held by id and looked up through qm_PlayerManager at
 * each change.
 */
#include "world/qm_partymanager.h"

#include <stdexcept>

#include "world/qm_playermanager.h"

Tqm_PartyManager* qm_PartyManager = nullptr;

namespace {
void LeaveParty(int32_t playerId) {
  if (playerId == 0 || !qm_PlayerManager) return;
  if (Tqm_Player* p = qm_PlayerManager->Find(playerId)) p->PartyId = 0;
}
}  // namespace

void Tqm_Party::Init(int32_t leaderId, std::string_view name) {
  LeaderId = leaderId;
  Name = std::string(name.substr(0, 20));
}

void Tqm_Party::AddMember(int32_t playerId) {
  if (MemberCount >= kMaxMembers) return;
  Members[MemberCount++] = playerId;
}

void Tqm_Party::RemoveMember(int32_t playerId) {
  for (uint8_t i = 0; i < MemberCount; ++i) {
    if (Members[i] != playerId) continue;
    LeaveParty(playerId);
    // The order of the members is kept: removing 7 from 5, 7, 9 leaves 5, 9 and a zero in the
    // freed place.
    for (uint8_t j = i; j + 1 < MemberCount; ++j) Members[j] = Members[j + 1];
    Members[--MemberCount] = 0;
    return;
  }
}

void Tqm_Party::Clear() {
  LeaveParty(LeaderId);
  for (uint8_t i = 0; i < MemberCount; ++i) LeaveParty(Members[i]);
}

Tqm_PartyManager::Tqm_PartyManager() = default;
Tqm_PartyManager::~Tqm_PartyManager() = default;

int32_t Tqm_PartyManager::IndexOfId(uint16_t id) const {
  for (int32_t i = 0; i < HighWater; ++i)
    if (const Tqm_Party* p = Slots[static_cast<size_t>(i)].get(); p && p->Id == id) return i;
  return -1;
}

Tqm_Party* Tqm_PartyManager::Items(int32_t index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

int32_t Tqm_PartyManager::AddParty(uint16_t id) {
  // Deleting first keeps ids unique and releases the old party's players. It also comes before the
  // capacity test, so replacing a party works in a full table.
  DeleteParty(id);
  int32_t slot = -1;
  if (Count == HighWater) {
    if (HighWater >= kCapacity) throw std::length_error("the party table is full");
    slot = HighWater;
  } else {
    for (int32_t i = 0; i < HighWater && slot < 0; ++i)
      if (!Slots[static_cast<size_t>(i)]) slot = i;
  }
  auto p = std::make_unique<Tqm_Party>();
  p->Id = id;
  Slots[static_cast<size_t>(slot)] = std::move(p);
  ++Count;
  if (slot >= HighWater) HighWater = slot + 1;
  return slot;
}

void Tqm_PartyManager::DeleteParty(uint16_t id) {
  const int32_t slot = IndexOfId(id);
  if (slot >= 0) {
    // Clear must run before the reset, as destroying a party does not touch the player records.
    Slots[static_cast<size_t>(slot)]->Clear();
    Slots[static_cast<size_t>(slot)].reset();
    --Count;
  }
  while (HighWater > 0 && !Slots[static_cast<size_t>(HighWater - 1)]) --HighWater;
}
