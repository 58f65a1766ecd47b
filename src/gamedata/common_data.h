// Small compiled-in tables and classifiers shared by several features: the
// seventeen schools, server-group classes, book composition and the school
// items.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

struct SchoolEntry {
  std::uint8_t sectCode;
  std::string_view name;
};
// School index 1..17 at position index - 1.
extern const std::array<SchoolEntry, 17> SchoolTable;

// The school index 1..17 of a sect code; 0 for 0 or a code not in the table.
int SchoolIndexOf(std::uint8_t code);
// The display name of the school with that sect code; empty when none.
void SchoolNameOf(std::uint8_t code, std::string& name);
std::string SchoolNameOf(std::uint8_t code);
// 1 for 1..100, 2 for 101..200, 3 for 201..300, 4 for 301..400, else 0.
int LevelBand(int n);
// The item id of the book that the id composes into, or 0.
std::uint16_t BookComposeTarget(std::uint32_t id);
bool IsExchangeExcludedBook(std::uint32_t id);
bool InRange1To9(int n);
std::uint16_t LowWord(std::uint32_t n);
// The two bytes of a 16-bit value.
void SplitWord(std::uint16_t value, std::uint8_t& low, std::uint8_t& high);

// List A of the school items, by school index 1..19 (position 0 unused).
extern std::array<std::vector<std::uint32_t>, 20> SchoolItems;
// Appends itemId to list A of school index school (1..19; others ignored).
void AddSchoolItem(int school, std::uint32_t itemId);
// Fills the school-item lists (clearing them first), as at program start.
void InitSchoolItems();

}  // namespace gamedata
