// The assistant's list of map-move destinations, dat\PlugIn_MoveMap.dat: a
// 32-bit count and 414-byte destination records.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

inline constexpr std::size_t kMoveMapRecordSize = 414;

struct PlaceRecord {
  std::uint8_t shown = 0;      // 0 = not listed
  std::int32_t number = 0;     // the record's own index after loading
  std::string name;            // GBK
  std::uint32_t first = 0;     // sent as 16 bits
  std::int32_t second = 0;
  std::int32_t third = 0;
};

// The four resource names the assistant lists with the destinations.
extern const std::array<std::string_view, 4> AssistantResourceNames;

class TPlugIn_Common {
 public:
  // Missing file: shows "PlugIn_MoveMap.dat Not Found", leaves the list as it
  // was and returns false. Otherwise replaces the list (a stated count is
  // clamped to the records the file holds) and returns true.
  bool LoadMoveMaps(const std::string& path);
  void LoadFromBytes(std::span<const std::uint8_t> file);
  const std::vector<PlaceRecord>& Places() const { return places_; }

 private:
  std::vector<PlaceRecord> places_;
};

// The file form of one record.
std::array<std::uint8_t, kMoveMapRecordSize> EncodePlaceRecord(const PlaceRecord& rec);

}  // namespace gamedata
