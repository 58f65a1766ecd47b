#include "features/sea/drel_cartmanager.h"

TDrel_CartManager* CartManager = nullptr;

TDrel_CartManager::~TDrel_CartManager() { ClearAll(); }

int32_t TDrel_CartManager::FreeSlot() const {
  if (Count == HighWater) return HighWater < kSlotCount ? HighWater : -1;
  for (int32_t i = 0; i < HighWater; ++i)
    if (!Carts[static_cast<size_t>(i)]) return i;
  return -1;
}

TDrel_Cart* TDrel_CartManager::Items(int32_t index) const {
  return index >= 0 && index < HighWater ? Carts[static_cast<size_t>(index)] : nullptr;
}

int32_t TDrel_CartManager::FindCart(int32_t id) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const TDrel_Cart* c = Carts[static_cast<size_t>(i)];
    if (c && c->Id == id) return i;
  }
  return -1;
}

int32_t TDrel_CartManager::MakeCart(int32_t id) {
  int32_t slot = FindCart(id);
  if (slot < 0) {
    slot = FreeSlot();
    if (slot < 0) return -1;
    ++Count;
    if (slot == HighWater) ++HighWater;
    Carts[static_cast<size_t>(slot)] = new TDrel_Cart();
  }
  Carts[static_cast<size_t>(slot)]->SetId(id);
  return slot;
}

void TDrel_CartManager::RemoveCart(int32_t id) {
  const int32_t slot = FindCart(id);
  if (slot < 0) return;
  delete Carts[static_cast<size_t>(slot)];
  Carts[static_cast<size_t>(slot)] = nullptr;
  --Count;
}

void TDrel_CartManager::ClearAll() {
  for (TDrel_Cart*& c : Carts) {
    delete c;
    c = nullptr;
  }
  Count = 0;
  HighWater = 0;
}
