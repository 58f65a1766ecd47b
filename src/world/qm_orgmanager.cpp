#include "world/qm_orgmanager.h"

#include <stdexcept>

#include "base/qm_fieldreader.h"

Tqm_OrgManager* qm_OrgManager = nullptr;

namespace {
uint32_t RankOfPlace(int place) {  // place 1..15
  if (place == 1) return 1;
  if (place <= 3) return 2;
  if (place <= 7) return 3;
  return 4;
}
}  // namespace

void Tqm_Organization::LoadFromMessage(std::string& payload) {
  FieldReader r(payload, "organisation record");
  std::array<uint32_t, kPlaces> ids{};
  for (uint32_t& id : ids) id = r.NextU32("member id");
  const uint8_t n = r.NextU8("name length");
  const std::string_view name = r.NextBytes(n, "name");
  for (int i = 0; i < kPlaces; ++i) Members[static_cast<size_t>(i)] = {ids[static_cast<size_t>(i)], RankOfPlace(i + 1)};
  Name = std::string(name.substr(0, 20));
  payload.erase(0, r.Position());
}

int32_t Tqm_Organization::RankOf(uint32_t member) const {
  for (const Place& p : Members)
    if (p.Member == member) return static_cast<int32_t>(p.Rank);
  return -1;
}

Tqm_OrgManager::Tqm_OrgManager() = default;
Tqm_OrgManager::~Tqm_OrgManager() = default;

int32_t Tqm_OrgManager::IndexOfId(uint16_t id) const {
  for (int32_t i = 0; i < HighWater; ++i)
    if (const Tqm_Organization* o = Slots[static_cast<size_t>(i)].get(); o && o->Id == id) return i;
  return -1;
}

Tqm_Organization* Tqm_OrgManager::Items(int32_t index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

std::string Tqm_OrgManager::NameOf(uint16_t id) const {
  const Tqm_Organization* o = FindOrg(id);
  return o ? o->Name : std::string();
}

int32_t Tqm_OrgManager::AddSlot(uint16_t id) {
  int32_t slot = -1;
  if (Count == HighWater) {
    if (HighWater >= kCapacity) throw std::length_error("the organisation table is full");
    slot = HighWater;
  } else {
    for (int32_t i = 0; i < HighWater && slot < 0; ++i)
      if (!Slots[static_cast<size_t>(i)]) slot = i;
  }
  auto o = std::make_unique<Tqm_Organization>();
  o->Id = id;
  Slots[static_cast<size_t>(slot)] = std::move(o);
  ++Count;
  if (slot >= HighWater) HighWater = slot + 1;
  return slot;
}

void Tqm_OrgManager::DeleteOrg(uint16_t id) {
  const int32_t slot = IndexOfId(id);
  if (slot >= 0) {
    Slots[static_cast<size_t>(slot)].reset();
    --Count;
  }
  while (HighWater > 0 && !Slots[static_cast<size_t>(HighWater - 1)]) --HighWater;
}

int32_t Tqm_OrgManager::GetOwnRank(uint16_t ownOrg, uint32_t ownId) const {
  const Tqm_Organization* o = ownOrg != 0 ? FindOrg(ownOrg) : nullptr;
  return o ? o->RankOf(ownId) : -1;
}

void Tqm_OrgManager::LoadHqHolders(std::string_view payload) {
  FieldReader r(payload, "headquarters holders");
  const uint8_t n = r.NextU8("count");
  if (n > kHeadquarters) throw TFieldError("headquarters holders: " + std::to_string(n) + " entries (at most 8)");
  std::array<uint16_t, kHeadquarters> ids{};
  for (uint8_t i = 0; i < n; ++i) ids[i] = r.NextU16("organisation id");
  for (uint8_t i = 0; i < n; ++i) HqHolders[i] = ids[i];
}
