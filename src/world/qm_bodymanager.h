// The bodies (corpses with loot) that fallen characters leave on the map:
// a fixed table of 2,800 entries with a count and a high-water mark. One
// instance, made with the scene's singletons.
#pragma once
#include <array>
#include <cstdint>

class Tqm_BodyManager {
 public:
  static constexpr int32_t kCapacity = 2800;
  struct Body {
    uint32_t Owner = 0;
    uint16_t ItemId = 0;  // 0 = free entry
    uint16_t X = 0, Y = 0;
    uint16_t Value = 0;
  };
  std::array<Body, kCapacity> Bodies{};
  int32_t Count = 0;
  int32_t HighWater = 0;

  // Puts a body into the first free entry; false when the table is full.
  bool AddBody(uint32_t owner, uint16_t itemId, uint16_t x, uint16_t y, uint16_t value);
};

// The bodies on the map (null outside the game).
extern Tqm_BodyManager* BodyManager;
