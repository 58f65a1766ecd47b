#include "world/qm_manmanager.h"

#include "world/qm_manwalk.h"

Tqm_ManManager* ManManager = nullptr;

Tqm_Man* OwnMan() { return ManManager ? ManManager->OwnMan : nullptr; }

void MapObjectDblClick(TObject* object) { (void)object; }

Tqm_ManManager::~Tqm_ManManager() {
  for (int32_t i = 0; i < HighWater; ++i) delete Slots[static_cast<size_t>(i)];
}

int32_t Tqm_ManManager::IndexOfId(uint32_t id) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tqm_Man* m = Slots[static_cast<size_t>(i)];
    if (m && static_cast<uint32_t>(m->Id) == id) return i;
  }
  return -1;
}

Tqm_Man* Tqm_ManManager::Items(int32_t index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)];
}

// The id is looked up over the whole used range first, so that a free slot
// below a character never gets the same id a second time; the free-slot scan
// stops at the capacity.
bool Tqm_ManManager::FindSlot(uint32_t id, int32_t& slot) const {
  slot = IndexOfId(id);
  if (slot >= 0) return false;
  for (int32_t i = 0; i < kCapacity; ++i) {
    if (!Slots[static_cast<size_t>(i)]) {
      slot = i;
      return true;
    }
  }
  slot = -1;
  return false;
}

int32_t Tqm_ManManager::AddMan(uint32_t id) {
  int32_t slot = -1;
  if (!FindSlot(id, slot)) return slot;
  auto* man = new Tqm_Man;
  man->Id = static_cast<int32_t>(id);
  Slots[static_cast<size_t>(slot)] = man;
  ++Count;
  if (slot >= HighWater) HighWater = slot + 1;
  return slot;
}

void Tqm_ManManager::RemoveMan(uint32_t id) {
  const int32_t slot = IndexOfId(id);
  if (slot < 0) return;
  Tqm_Man*& entry = Slots[static_cast<size_t>(slot)];
  if (entry == OwnMan) OwnMan = nullptr;
  delete entry;
  entry = nullptr;
  --Count;
  if (slot == HighWater - 1) {
    --HighWater;
    while (HighWater > 0 && !Slots[static_cast<size_t>(HighWater - 1)]) --HighWater;
  }
}

void Tqm_ManManager::Clear() {
  if (OwnMan) SavedSpeed = OwnMan->Speed;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_Man*& entry = Slots[static_cast<size_t>(i)];
    if (entry == OwnMan) OwnMan = nullptr;
    delete entry;
    entry = nullptr;
  }
  Count = 0;
  HighWater = 0;
  OwnMan = nullptr;
}

Tqm_Man* Tqm_ManManager::CreateOwnMan(uint32_t id, uint16_t x, uint16_t y) {
  Tqm_Man* man = Items(AddMan(id));
  if (!man) return nullptr;
  OwnMan = man;
  man->X = x;
  man->Y = y;
  if (SavedSpeed != 0) man->Speed = SavedSpeed;
  WalkState = -1;
  return man;
}

int32_t Tqm_ManManager::OwnWalkDirection() const {
  return (OwnMan && OwnMan->Action == 1) ? OwnMan->Dir : -1;
}

void Tqm_ManManager::Tick() {
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_Man* m = Slots[static_cast<size_t>(i)];
    if (!m) continue;
    try {
      if (Aboard) m->UpdateAboard();
      else m->Update();
    } catch (...) {
      // One character's failing step does not stop the others.
    }
  }
  // The own character's planned walk goes on with its next leg.
  if (ManWalk) ManWalk->Continue();
}
