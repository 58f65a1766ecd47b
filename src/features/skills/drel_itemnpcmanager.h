// The resource spots on the map that the server lists: each with its
// resource (an item id of 59001 and up), its owner, its number, its
// position and the five players that may work on it.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class TDrel_ItemNpcManager {
 public:
  static constexpr size_t kCapacity = 2500;
  static constexpr uint8_t kResourceSpot = 21;

  struct Spot {
    uint8_t Kind = kResourceSpot;
    uint16_t Resource = 0;
    int32_t OwnerId = 0;
    uint16_t Number = 0;
    uint16_t X = 0, Y = 0;
    // Workers 1..5 at 0..4 (0 = none).
    std::array<int32_t, 5> Workers{};
  };
  std::vector<Spot> Spots;

  // The slot of the spot of that number and kind, or -1.
  int32_t FindItemNpc(uint16_t number, uint8_t kind) const;
  // Spot records of 13 bytes (resource, owner, number, x, y, action: 1 add,
  // 2 withdraw). A withdrawn spot that the own role works on ends that
  // work: "你的工作区已被回收了". A list that would pass the capacity is an
  // error at that record.
  void UpdateSpots(std::string_view records);
  // Food that a camp fire roasts.
  static bool IsRoastable(uint16_t itemId);
  // Asks to roast the item on the fire of that id (the server decides
  // whether it is a fire); other items only get "此物品不能烤".
  static void RoastItem(int32_t fireId, uint16_t itemId, uint8_t itemByte, uint16_t word);
};

// The one instance; null until the first spot list.
extern TDrel_ItemNpcManager* ItemNpcManager;
