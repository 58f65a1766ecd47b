// What the maps read of the features above them: the sea feature sets these
// hooks when it makes its state. Unset, the role rides nothing.
#pragma once
#include <cstdint>
#include <functional>

struct TMapHooks {
  // The map position of the scheduled cart or ferry `cartId` while the cart
  // manager holds it: true with x and y set, else false.
  std::function<bool(int32_t cartId, int32_t& x, int32_t& y)> RidePosition;
};
extern TMapHooks MapHooks;
