// The scheduled carts over arbitrary bytes. Input: a first byte; 0..3 read
// the rest as one of the line files (dat\CartSta.dat, dat\CartRoot.dat,
// dat\CartPath.dat, then the children's dat\ChildLine.dat and
// dat\CityChild.dat together); any other value sends cart messages (a
// sub-code byte, a 16-bit length, that many bytes) to a cart manager whose
// stations and routes are the lines' own stops. A short or bad input is an
// error, never a crash or an overread; a vehicle never stands outside its
// 100 slots.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "features/sea/drel_cartmanager.h"
#include "fuzz_input.h"
#include "gamedata/cart_lines.h"
#include "world/child_route.h"

namespace {

TDrel_CartManager& CartsFuzzManager() {
  static TDrel_CartManager m;
  if (m.Routes.empty()) {
    for (uint16_t id = 1; id <= CartLines::kStationCount; ++id)
      m.Stations.push_back({id, {100 * id, 200}, {100 * id, 300}, {100 * id, 400}, {100 * id, 500}});
    for (int line = 1; line <= 6; ++line) {
      cartlines::CartRouteRec r;
      r.StopCount = CartLines::StopCount(line);
      for (int n = 1; n <= r.StopCount; ++n)
        r.Stops[static_cast<size_t>(n - 1)] = {CartLines::StationAt(line, n), 30 * (n - 1), 30 * (n - 1) + 5};
      r.EntryCount = cartlines::kMaxMapEntries;
      for (int j = 0; j < r.EntryCount; ++j) r.Entries[static_cast<size_t>(j)] = {0, static_cast<uint16_t>(9 * j), 50, 60};
      m.Routes.push_back(r);
    }
    cartlines::LegWaypoints.Set(1, 3, {{1, 2}, {3, 4}, {5, 6}});
  }
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1 << 20)) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    switch (data[0]) {
      case 0: cartlines::ReadStations(rest); return 0;
      case 1: cartlines::ReadRoutes(rest); return 0;
      case 2: cartlines::ReadPaths(rest); return 0;
      case 3: {
        TChild_Route r;
        r.ReadLines(rest);
        r.ReadCities(rest);
        bool found = false;
        int32_t index = 0;
        r.LinePointAt(531, 9, found, index);
        r.CityPointAt(0, 9, found, index);
        return 0;
      }
      default: break;
    }
  } catch (const std::exception&) {
    return 0;
  }
  TDrel_CartManager& m = CartsFuzzManager();
  m.ClearAll();
  size_t i = 1;
  while (i + 3 <= size) {
    const uint8_t sub = data[i];
    const size_t n = static_cast<size_t>(data[i + 1] | data[i + 2] << 8);
    i += 3;
    const std::string payload = TakePayload(data, size, i, n);
    try {
      m.HandleMessage(sub, payload);
      m.UpdateAll();
    } catch (const std::exception&) {
    }
    if (m.HighWater > TDrel_CartManager::kSlotCount || m.Count > m.HighWater) std::abort();
  }
  m.ClearAll();
  return 0;
}
