// The kind groups of the headquarters: a name, the group's first building
// kind and how many kinds follow it, in three tables (the war buildings, the
// hall furnishing and the yard buildings).
#pragma once
#include <cstdint>
#include <span>
#include <string>

struct HqKindGroup {
  const char* name;
  int32_t firstKind;
  int32_t kinds;
};

std::span<const HqKindGroup> HqWarGroups();
std::span<const HqKindGroup> HqHallGroups();
std::span<const HqKindGroup> HqYardGroups();

// The name of the group whose first kind is the kind (75 counts as 76, 77
// as 78), searched in the yard, war and hall tables in that order; "" for
// none.
std::string HqKindGroupName(int32_t kind);
