// The names the sample item table gives its items.
#pragma once
#include <cstdint>
#include <string>

namespace gendata {

// The name of an item of the table's first part (ids the rules name and the
// plain series), empty for an id it does not hold.
std::string SampleItemName(std::uint16_t id);

// The demo potion (金创药, 28007): the qi it gives back, as its description
// says and the demo server heals.
inline constexpr std::uint32_t kDemoPotionQi = 300;

}  // namespace gendata
