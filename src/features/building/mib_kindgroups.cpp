/*
 * Holds three fixed tables of headquarters building groups and finds a group's name by its first
 * kind. The tables have static storage, so the spans handed out own nothing and stay valid for the
 * whole run. HqKindGroupName reads the tables through the same accessors, so a row added to a
 * table is found by the lookup too. The order of the tables, and of the rows in them, decides
 * which name wins when a first kind occurs twice.
 */
#include "features/building/mib_kindgroups.h"

#include <array>

namespace {

// The array size has to match the rows. A surplus row does not compile, but a size that is too
// large leaves rows with a null name and first kind 0, and a lookup of kind 0 would then build a
// string from null.
constexpr std::array<HqKindGroup, 11> kHqWarGroups{{{"石墙", 1, 1},
                                                    {"木墙", 2, 1},
                                                    {"木制箭塔", 12, 1},
                                                    {"石制箭塔", 13, 1},
                                                    {"木制城门", 76, 1},
                                                    {"石制城门", 78, 1},
                                                    {"幡", 42, 2},
                                                    {"武器架", 36, 2},
                                                    {"木箭坑", 79, 1},
                                                    {"火龙阵", 85, 1},
                                                    {"落石海", 87, 1}}};

constexpr std::array<HqKindGroup, 34> kHqHallGroups{{{"万岳字画", 4, 2},     {"苍松字画", 29, 2},
                                                     {"枫红字画", 31, 2},     {"万花朝宗毯", 26, 1},
                                                     {"格子地毯", 27, 1},     {"龙凤呈祥毯", 28, 1},
                                                     {"虎皮地毯", 14, 4},     {"棕熊皮地毯", 18, 4},
                                                     {"黑熊皮地毯", 22, 4},   {"长形屏风", 38, 2},
                                                     {"横形屏风", 40, 2},     {"单人床", 33, 2},
                                                     {"双人床", 3, 2},        {"矮几", 65, 1},
                                                     {"茶几", 91, 1},         {"长桌", 68, 2},
                                                     {"大理石长桌", 70, 2},   {"圆桌", 66, 1},
                                                     {"方桌", 91, 1},         {"竹制方桌", 67, 1},
                                                     {"蛾慈", 50, 1},         {"方椅", 51, 4},
                                                     {"石制长椅", 59, 2},     {"木制长椅", 61, 2},
                                                     {"太师椅", 55, 4},       {"龙椅", 63, 2},
                                                     {"无锁柜子", 73, 2},     {"有锁柜子", 72, 2},
                                                     {"幡", 42, 2},           {"旗帜", 44, 2},
                                                     {"落地花瓶", 92, 1},     {"落地烛", 8, 1},
                                                     {"威风八面", 46, 2},     {"气震山河", 48, 2}}};

constexpr std::array<HqKindGroup, 9> kHqYardGroups{{{"石墙", 98, 2},
                                                    {"木柱", 99, 2},
                                                    {"箭塔", 100, 1},
                                                    {"火箭塔", 101, 1},
                                                    {"冰箭塔", 102, 1},
                                                    {"毒气柱", 103, 1},
                                                    {"喷火柱", 104, 1},
                                                    {"石门", 78, 1},
                                                    {"石柱", 1, 1}}};

}  // namespace

std::span<const HqKindGroup> HqWarGroups() { return kHqWarGroups; }
std::span<const HqKindGroup> HqHallGroups() { return kHqHallGroups; }
std::span<const HqKindGroup> HqYardGroups() { return kHqYardGroups; }

std::string HqKindGroupName(int32_t kind) {
  // 75 and 77 begin no row of their own, so without this mapping they would give an empty name.
  if (kind == 75) kind = 76;
  if (kind == 77) kind = 78;
  // The first match wins: kind 1 gives 石柱 from the yard table, not 石墙 from the war table, and 91
  // gives 茶几, not 方桌. Kind 15, inside the group that starts at 14, matches nothing.
  for (std::span<const HqKindGroup> table : {HqYardGroups(), HqWarGroups(), HqHallGroups()})
    for (const HqKindGroup& g : table)
      if (g.firstKind == kind) return g.name;
  return "";
}
