// The scheduled carts and ferries of the current map, in 100 slots that may
// have gaps, and the state of the own ride. The map window asks it where
// the ride the role sits in is.
#pragma once
#include <array>
#include <cstdint>

#include "features/sea/drel_cart.h"

class TDrel_CartManager {
 public:
  static constexpr int32_t kSlotCount = 100;

  TDrel_CartManager() = default;
  ~TDrel_CartManager();
  TDrel_CartManager(const TDrel_CartManager&) = delete;
  TDrel_CartManager& operator=(const TDrel_CartManager&) = delete;

  // The slot for a new vehicle: HighWater when there is no gap, else the
  // first empty slot below it; -1 when every slot is taken.
  int32_t FreeSlot() const;
  // The vehicle of a slot below HighWater, else null.
  TDrel_Cart* Items(int32_t index) const;
  // The first slot below HighWater holding the vehicle id; -1 none.
  int32_t FindCart(int32_t id) const;
  // The slot of the vehicle id, made in a free slot when it is not held;
  // -1 when it is not held and no slot is free.
  int32_t MakeCart(int32_t id);
  void RemoveCart(int32_t id);
  void ClearAll();

  int32_t Count = 0;
  std::array<TDrel_Cart*, kSlotCount> Carts{};
  int32_t HighWater = 0;  // slots 0 .. HighWater - 1 are in use (with gaps)
  uint8_t InsideView = 0;
  int32_t RideX = 0, RideY = 0;
};

// The cart manager of the game stage (null outside it).
extern TDrel_CartManager* CartManager;
