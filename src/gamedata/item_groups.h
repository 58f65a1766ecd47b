// Built-in classifiers that turn an item id into a group number.
#pragma once
#include <cstdint>

namespace gamedata {

// Group 1..6 of fixed id lists and ranges, or -1.
int ItemIdGroupA(std::uint16_t id);
// Group 1..8 of the set-equipment ranges with its class 1..3, or 0 and class 0.
int ItemIdGroupB(std::uint16_t id, int& itemClass);
// 25086 -> 1, 26103 -> 2, 22097 -> 3, 27176 -> 4, else 0.
int ItemIdGroupC(std::uint16_t id);
// Always 0, with the out value 0.
int ItemZeroQuery(std::uint16_t id, int& value);
int ItemZeroQueryDefault();

}  // namespace gamedata
