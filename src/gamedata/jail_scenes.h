// The jail scenes: the maps that are jails, and the jail of each fixed sect.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace gamedata {

// Whether the map is one of the jail scenes.
inline bool IsJailScene(int32_t scene) {
  static constexpr std::array<int32_t, 17> kJails{98,   1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207,
                                                  3406, 3504, 4103, 4306, 4385, 4505, 5102, 5202};
  return std::find(kJails.begin(), kJails.end(), scene) != kJails.end();
}

// The jail scene of a fixed sect: 0 for none, -1 for a sect without one that
// can be sent.
inline int32_t SectJailScene(int32_t sect) {
  if (sect < 10 || sect > 55 || (sect >= 38 && sect <= 51)) return 0;
  if (sect >= 52) return -1;
  static constexpr std::array<int32_t, 28> kScenes{
      2446, 2505, 4103, 1520, 6203, 2206, 4505, -1,   -1,   2106, 3504, 10333, 6121, 4306,  // 10..23
      3406, 4385, 5202, 6122, -1,   -1,   -1,   -1,   3102, 1206, -1,   3207,  5102, -1};   // 24..37
  return kScenes[static_cast<std::size_t>(sect - 10)];
}

}  // namespace gamedata
