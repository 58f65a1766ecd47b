// The schools' standing as the server reports it: whether each fixed school
// hands out its uniform set, and the player-founded school whose ground is
// map 1744. One instance, made with the scene's singletons.
#pragma once
#include <array>
#include <cstdint>

class Tqm_FactionManager {
 public:
  struct Entry {
    uint16_t School = 0;  // 0 = unused
    uint8_t UniformFlag = 0;
  };
  static constexpr int kFixedSchools = 11;
  std::array<Entry, kFixedSchools> Schools{};
  // The player-founded school of map 1744.
  Entry Founded;

  // The entry of a fixed school, or null.
  const Entry* Find(uint16_t school) const;
};

// The schools' standing (null outside the game).
extern Tqm_FactionManager* FactionManager;
