// The names the sample item table gives its items.
#pragma once
#include <cstdint>
#include <string>

namespace gendata {

// The name of an item of the table's first part (ids the rules name and the
// plain series), empty for an id it does not hold.
std::string SampleItemName(std::uint16_t id);

}  // namespace gendata
