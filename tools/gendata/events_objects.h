// The sample event objects of the demo maps and the writer of an object
// entry (unpacked), for the generator and the tests.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datawriter/datawriter.h"

namespace gendata {

struct SampleObject {
  SampleObject(uint16_t index = 0, int32_t x = 0, int32_t y = 0, uint8_t dir = 4, uint16_t number = 0,
               std::string name = {}, uint8_t type = 2, uint8_t walk = 0, int32_t x2 = 0, int32_t y2 = 0)
      : index(index), x(x), y(y), dir(dir), number(number), name(std::move(name)), type(type), walk(walk), x2(x2), y2(y2) {}
  // The object with its events, size and chance.
  SampleObject With(std::vector<int32_t> eventNumbers, int32_t w = -1, int32_t h = -1, uint8_t percent = 0) const {
    SampleObject o = *this;
    o.events = std::move(eventNumbers);
    o.width = w, o.height = h, o.chance = percent;
    return o;
  }
  uint16_t index = 0;
  int32_t x = 0, y = 0;  // cells
  uint8_t dir = 4;
  uint16_t number = 0;   // NPC number
  std::string name;
  uint8_t type = 2;      // 2 NPC, 3 hunting monster
  uint8_t walk = 0;      // move mode
  int32_t x2 = 0, y2 = 0;
  std::vector<int32_t> events;  // event numbers of the map's script
  int32_t width = -1, height = -1;  // pixels; -1: 96 wide areas, 48 wide others, 96 high
  uint8_t chance = 0;           // encounter places: percent
};

// The NPC numbers of the town's banker, street performer and spinning wheel.
inline constexpr uint16_t kBankerNumber = 10901;
inline constexpr uint16_t kPerformerNumber = 10701;
inline constexpr uint16_t kSpinningWheelNumber = 41003;
// The NPC numbers of the town's strong-box keeper and furnace.
inline constexpr uint16_t kStrongBoxKeeperNumber = 10911;
inline constexpr uint16_t kFurnaceNumber = 41001;

// The unpacked bytes of an object entry.
datawriter::Bytes EventObjectsEntry(const std::string& header, const std::vector<SampleObject>& objects);
// The demo maps' objects: the town's NPCs, its wolf, the house door, the
// west gate, the chest, the banker and the spinning wheel; the country's shepherd, wolf, west gate and
// encounter place; the house's doorway. Their events are the scripts' of
// events_scripts.h.
std::vector<SampleObject> TownObjects();
std::vector<SampleObject> CountryObjects();
std::vector<SampleObject> HouseObjects();
std::vector<SampleObject> MiddleHouseObjects();

}  // namespace gendata
