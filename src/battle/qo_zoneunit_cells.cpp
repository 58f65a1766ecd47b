// The special cells of particular battle maps.
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"

namespace Qo_ZoneUnit {

namespace {

// A run of cells: a rectangle (rows r1..r2, columns c1..c2) or a diagonal
// from (r1, c1) to (r2, c2), one row and one column on per cell.
struct Run {
  // Both ends are inclusive, and r1 must not exceed r2 or nothing matches. For a rectangle c1 must
  // not exceed c2 either, while a diagonal may have c2 below c1 and then runs to the left.
  int16_t r1, c1, r2, c2;
  bool diagonal;
  bool Has(int32_t row, int32_t col) const {
    if (!diagonal) return row >= r1 && row <= r2 && col >= c1 && col <= c2;
    // The length of a diagonal comes from its rows alone; c2 merely decides the direction. The two
    // column ends should therefore lie as far apart as the two row ends, or the run stops at
    // another column than c2.
    const int32_t steps = r2 - r1;
    const int32_t i = row - r1;
    if (i < 0 || i > steps) return false;
    // For D(40, 42, 43, 39), row 41 gives i = 1, and since 39 is below 42 the one matching column
    // is 42 - 1 = 41.
    return col == c1 + (c2 >= c1 ? i : -i);
  }
};

// A single cell is a rectangle of one row and one column, so Has needs no case of its own for it.
constexpr Run P(int16_t r, int16_t c) { return {r, c, r, c, false}; }
// Row r with columns c1..c2.
constexpr Run R(int16_t r, int16_t c1, int16_t c2) { return {r, c1, r, c2, false}; }
// Column c with rows r1..r2.
constexpr Run C(int16_t c, int16_t r1, int16_t r2) { return {r1, c, r2, c, false}; }
// Rows r1..r2 with columns c1..c2.
constexpr Run B(int16_t r1, int16_t r2, int16_t c1, int16_t c2) { return {r1, c1, r2, c2, false}; }
// The arguments are two corners, row before column, whereas B takes both rows first and then both
// columns. All of them are int16_t, so the compiler does not notice a mix-up: D(38, 27, 41, 30) is
// a diagonal from (38, 27) to (41, 30).
constexpr Run D(int16_t r1, int16_t c1, int16_t r2, int16_t c2) { return {r1, c1, r2, c2, true}; }

using Runs = std::initializer_list<Run>;

// The runs form a union: overlapping ones do no harm, their order does not affect the answer, and
// an empty list gives false.
bool In(Runs runs, int32_t row, int32_t col) {
  for (const Run& r : runs)
    if (r.Has(row, col)) return true;
  return false;
}

// One table row: a battle map's number with the runs that belong to it.
struct MapCells {
  int32_t map;
  std::vector<Run> runs;
};

// A map without an entry gives false. The scan goes on after an entry that did not match, so two
// entries for one map would add up rather than the first hiding the second.
bool InMap(const std::vector<MapCells>& table, int32_t map, int32_t row, int32_t col) {
  for (const MapCells& m : table) {
    if (m.map != map) continue;
    for (const Run& r : m.runs)
      if (r.Has(row, col)) return true;
  }
  return false;
}

// The fighter in the scene's gate slot counts: life above 0 and of the kind.
bool GateStands(const TQo_Fight& f, int slot, int32_t kind) {
  // Without a scene object there are no gate slots to read, so no gate counts as standing and the
  // cells that depend on one are free.
  if (!qm_Qo) return false;
  // The slot itself is not range checked; the callers here pass 0 to 3.
  const int32_t s = qm_Qo->GateSlots[static_cast<size_t>(slot)];
  // The stored value is an index into Npcs. It is checked before use, so a negative entry simply
  // means that no gate stands.
  if (s < 0 || s >= TQo_Fight::kSideSlots) return false;
  const Human& h = f.Npcs[s];
  return h.Life > 0 && h.KindId == kind;
}

}  // namespace

// Answers for modes 28 and 29 alone. Variant 1 looks in the first table and variant 2 in the
// second; another variant gives false, as does a map that the chosen table lacks.
bool IsEscapeZone(const TQo_Fight& f, int32_t row, int32_t col, int32_t mode, int32_t variant) {
  if (mode - 28 != 0 && mode - 28 != 1) return false;
  // Both tables are static, so they are built on the first call that gets past the mode check and
  // reused afterwards. Their key is BattleMap.
  static const std::vector<MapCells> teleports = {
      {1739000, {P(45, 34), P(45, 33), P(44, 33), P(44, 34), P(29, 40), P(30, 41), P(31, 42), P(32, 43)}},
      {1739100, {P(43, 32), P(44, 33), P(45, 34), P(46, 35), P(31, 21), P(31, 22), P(30, 21), P(30, 22), P(36, 43),
                 P(35, 43), P(34, 43), P(33, 43)}},
      {1739200, {P(21, 14), P(22, 14), P(21, 15), P(22, 15), P(43, 32), P(44, 33), P(45, 34), P(46, 35)}},
      {1739300, {P(31, 21), P(31, 22), P(30, 21), P(30, 22), P(18, 27), P(17, 27), P(17, 26), P(16, 26), P(28, 39),
                 P(29, 40), P(30, 41), P(31, 42)}},
      {1739400, {P(11, 19), P(10, 19), P(11, 20), P(10, 20), P(22, 34), P(23, 35), P(24, 36), P(25, 37)}},
      {1739500, {P(16, 23), P(15, 23), P(16, 24), P(15, 24), P(42, 31), P(43, 32), P(44, 33), P(45, 34), P(30, 41),
                 P(31, 42), P(32, 43), P(33, 44)}},
      {1739600, {P(35, 43), P(34, 43), P(35, 44), P(34, 44), P(38, 27), P(39, 28), P(40, 29), P(41, 30), P(15, 23),
                 P(15, 24), P(14, 23), P(14, 24)}}};
  static const std::vector<MapCells> escapes = {
      {1739000, {P(15, 16), P(15, 17), P(15, 18), P(15, 19)}},
      {1739200, {P(30, 41), P(31, 42), P(32, 43), P(33, 44)}},
      {1739400, {P(30, 19), P(31, 20), P(30, 20), P(29, 19)}},
      {1595100, {R(90, 74, 81)}}};
  if (variant == 1) return InMap(teleports, f.BattleMap, row, col);
  if (variant == 2) return InMap(escapes, f.BattleMap, row, col);
  return false;
}

// Mind the order of the arguments when editing: R takes the row first and C the column first.
// C(33, 44, 47) therefore means column 33 with rows 44 to 47.
bool IsEscapeCellOfMap(const TQo_Fight& f, int32_t row, int32_t col) {
  switch (f.BattleMap) {
    case 1711100: return In({R(50, 38, 41), R(51, 69, 72)}, row, col);
    case 1711400: return In({R(30, 36, 39), C(33, 44, 47)}, row, col);
    case 1711700: return In({R(38, 32, 35), R(38, 59, 62)}, row, col);
    default: return false;
  }
}

// Each hall is a rectangle with a block of two by two cells cut out near its low corner. On map
// 9607 the cell (82, 100) lies in the cut-out and gives false, while (84, 100) gives true.
bool InHallInterior(const TQo_Fight& f, int32_t row, int32_t col) {
  switch (f.BattleMap) {
    case 9606:
      return In({B(81, 88, 100, 106)}, row, col) && !In({B(82, 83, 101, 102)}, row, col);
    case 9607:
      return In({B(82, 88, 99, 107)}, row, col) && !In({B(82, 83, 100, 101)}, row, col);
    case 9608: case 9612:
      // The inner parentheses tie the cut-out to the rectangle. The two single cells lie outside
      // that rectangle and are joined on afterwards, so the cut-out has no effect on them.
      return (In({B(86, 94, 104, 113)}, row, col) && !In({B(87, 88, 105, 106)}, row, col)) ||
             In({P(88, 93), P(119, 93)}, row, col);
    case 9609: case 9613:
      return In({B(81, 88, 99, 106)}, row, col) && !In({B(82, 83, 100, 101)}, row, col);
    case 9610: case 9611:
      return In({B(82, 88, 100, 108)}, row, col) && !In({B(82, 83, 100, 101)}, row, col);
    default:
      return false;
  }
}

bool InMoveOnlyBand(const TQo_Fight& f, int32_t row, int32_t col) {
  switch (f.BattleMap) {
    case 1733400: return In({B(79, 80, 36, 87), R(81, 36, 86)}, row, col);
    case 1733600: return In({R(22, 36, 71), R(21, 37, 70), R(20, 38, 69)}, row, col);
    default: return false;
  }
}

// This repeats the map numbers of InMoveOnlyBand, so a map added to one of the two functions has
// to be added to the other.
bool HasMoveOnlyBands(const TQo_Fight& f) { return f.BattleMap == 1733400 || f.BattleMap == 1733600; }

// Keyed by BattleMap. An entry may mix shapes: on 1711600 the three cells of row 34 and the single
// cell (35, 45) make up one bent group.
bool IsTeleportCellA(const TQo_Fight& f, int32_t row, int32_t col) {
  static const std::vector<MapCells> table = {
      {1710900, {R(28, 25, 28), B(39, 40, 44, 45)}},
      {1711000, {B(10, 11, 24, 25), B(47, 48, 34, 35)}},
      {1711100, {R(81, 57, 60)}},
      {1711200, {R(24, 23, 26), B(42, 43, 27, 28)}},
      {1711300, {B(39, 40, 24, 25), R(63, 47, 50)}},
      {1711400, {B(40, 41, 55, 56)}},
      {1711500, {R(18, 22, 25), B(59, 60, 52, 53)}},
      {1711600, {R(34, 45, 47), P(35, 45), B(72, 73, 57, 58)}},
      {1711700, {R(59, 46, 49)}},
      {1711800, {B(14, 15, 23, 24), B(34, 35, 43, 44), D(38, 27, 41, 30)}},
      {1711900, {B(10, 11, 19, 20), D(22, 34, 25, 37), P(29, 19), P(30, 19), P(30, 20), P(31, 20)}},
      {1712000, {D(27, 39, 30, 42), D(31, 24, 34, 27)}},
      {1712100, {R(17, 22, 25), B(45, 46, 35, 36)}},
      {1712200, {P(16, 26), P(17, 26), P(17, 27), P(18, 27), D(28, 39, 31, 42), B(30, 31, 21, 22)}},
      {1712300, {B(15, 16, 23, 24), D(30, 41, 33, 44), D(42, 31, 45, 34)}},
      {1712400, {B(30, 31, 21, 22), C(43, 33, 36), D(43, 32, 46, 35)}},
      {1712500, {R(15, 16, 19), D(29, 40, 32, 43), B(44, 45, 33, 34)}},
      {1712600, {D(18, 30, 21, 33), D(35, 25, 38, 28)}},
      {1712700, {B(21, 22, 14, 15), D(30, 41, 33, 44), D(43, 32, 46, 35)}}};
  return InMap(table, f.BattleMap, row, col);
}

// The same lookup as IsTeleportCellA, but over a table that shares no map with it, so for a given
// battle at most one of the two can answer true.
bool IsTeleportCellB(const TQo_Fight& f, int32_t row, int32_t col) {
  static const std::vector<MapCells> table = {
      {1733700, {C(17, 21, 28), R(58, 47, 52)}},
      {1733800, {R(21, 31, 37), B(52, 53, 38, 41)}},
      {1734200, {B(23, 24, 38, 42), R(103, 68, 72)}},
      {1734300, {B(35, 36, 42, 44), B(59, 60, 43, 46)}},
      {1734400, {B(28, 29, 30, 33), B(56, 57, 38, 42)}},
      {1734500, {B(39, 40, 42, 44), B(73, 77, 91, 92)}},
      {1734600, {R(42, 51, 59), R(77, 58, 64)}},
      {1735700, {R(39, 42, 46), B(89, 90, 56, 59)}},
      {1735800, {R(12, 17, 22), R(23, 14, 17)}},
      {1736100, {R(45, 44, 52), R(105, 63, 71)}},
      {1736200, {B(45, 48, 55, 56), B(57, 58, 44, 48)}},
      {1736300, {B(37, 40, 31, 32), C(53, 41, 51)}}};
  return InMap(table, f.BattleMap, row, col);
}

// Here the caller passes the map number, and the keys are five digits long instead of the seven
// used for BattleMap in the other two tables. Passing f.BattleMap of such a seven-digit map would
// find nothing.
bool IsTeleportCellC(int32_t ownMap, int32_t row, int32_t col) {
  static const std::vector<MapCells> table = {
      {17128, {C(19, 60, 67), C(98, 72, 75)}},
      {17129, {R(15, 16, 20), C(16, 16, 18), C(28, 39, 43), C(95, 46, 50)}},
      {17164, {B(20, 21, 29, 31), C(43, 37, 39)}},
      {17165, {D(21, 33, 26, 38), B(35, 37, 46, 47), R(45, 34, 37), P(46, 35), P(46, 36)}},
      {17166, {D(18, 30, 24, 36), D(34, 24, 38, 28), D(40, 42, 43, 39)}},
      {17167, {C(22, 29, 31), P(30, 21), P(31, 21), C(38, 40, 44)}},
      {17168, {B(10, 11, 19, 21), B(19, 21, 12, 13), D(21, 33, 25, 37), D(28, 18, 30, 20), D(29, 18, 31, 20)}},
      {17169, {R(15, 16, 20), C(16, 16, 18), D(28, 39, 34, 45)}},
      {17170, {D(18, 29, 22, 33), B(21, 23, 14, 15), B(33, 37, 42, 43)}},
      {17171, {B(30, 32, 21, 22), C(41, 30, 32), P(32, 42), P(33, 42), C(43, 33, 36), D(43, 32, 47, 36)}},
      {17172, {B(15, 16, 23, 25), D(42, 31, 45, 34), D(42, 32, 45, 35)}}};
  return InMap(table, ownMap, row, col);
}

namespace {

// IsGuardedCell and IsGuardedCellForAi both come here for maps 17128 and 17129, so a change to
// these walls reaches both answers at once. No gate has to stand for them.
bool WallCell(int32_t ownMap, int32_t row, int32_t col) {
  if (ownMap == 17128) return In({R(27, 59, 63), B(37, 41, 49, 50), B(28, 41, 76, 77)}, row, col);
  if (ownMap == 17129) return In({R(88, 54, 58), C(51, 70, 74), C(73, 70, 74), P(75, 73)}, row, col);
  return false;
}

// The gate line of 17002 and 17003: row 71 with the gate's columns, and
// every cell of columns 57..77 on the far side of row 71 from the own fighter.
bool GateLine(const TQo_Fight& f, int32_t row, int32_t col, int16_t c1, int16_t c2) {
  // The line itself counts wherever the own fighter is, so this test comes before the one on
  // sides.
  if (In({R(71, c1, c2)}, row, col)) return true;
  if (col < 57 || col > 77) return false;
  const int32_t own = f.Players[0].Row;
  // With the own fighter in row 80, the cell (60, 65) counts and (75, 65) does not. When he stands
  // in row 71 itself neither comparison holds, and the gate's own cells are all that remains.
  return (own > 71 && row < 71) || (own < 71 && row > 71);
}

}  // namespace

// The answer can change during a battle, because on 17002 and 17003 it depends on which gates
// still stand and, through GateLine, on the own fighter's row.
bool IsGuardedCell(const TQo_Fight& f, int32_t ownMap, int32_t row, int32_t col) {
  switch (ownMap) {
    case 17001:
      return In({R(87, 51, 58)}, row, col);
    case 17002:
    case 17003: {
      // Map 17002 uses gate slots 0 and 1 with the kinds 60329 and 60330, map 17003 slots 2 and 3
      // with 60331 and 60332. The second gate is reached below by adding one to both numbers.
      const int first = ownMap == 17002 ? 0 : 2;
      const int32_t kind = ownMap == 17002 ? 60329 : 60331;
      // The first gate guards just its three cells. If it has fallen or the cell is not one of
      // them, the decision passes to the second gate, which also covers the far side of row 71.
      if (GateStands(f, first, kind) && In({R(71, 56, 58)}, row, col)) return true;
      return GateStands(f, first + 1, kind + 1) && GateLine(f, row, col, 70, 72);
    }
    case 17128:
    case 17129:
      return WallCell(ownMap, row, col);
    default:
      return false;
  }
}

// Unlike IsGuardedCell this does not look at the own fighter's row: the areas are fixed, and on
// 17002 and 17003 part of them is tied to a standing gate.
bool IsGuardedCellForAi(const TQo_Fight& f, int32_t ownMap, int32_t row, int32_t col) {
  switch (ownMap) {
    case 17001:
      return In({B(73, 74, 43, 45), R(19, 43, 69), R(87, 51, 58)}, row, col);
    case 17002:
      // These cells are guarded whether or not a gate stands; the areas in the next two tests open
      // up once their gate has fallen.
      if (In({R(96, 75, 82), R(16, 47, 66)}, row, col)) return true;
      if (GateStands(f, 0, 60329) && In({B(59, 60, 47, 49), B(78, 79, 45, 47)}, row, col)) return true;
      return GateStands(f, 1, 60330) && In({B(59, 60, 80, 82), B(78, 79, 82, 84)}, row, col);
    case 17003:
      if (In({R(101, 68, 75)}, row, col)) return true;
      if (GateStands(f, 2, 60331) && In({B(59, 60, 47, 49), B(78, 79, 47, 49)}, row, col)) return true;
      return GateStands(f, 3, 60332) && In({B(59, 60, 76, 78), B(78, 79, 77, 79)}, row, col);
    case 17128:
    case 17129:
      return WallCell(ownMap, row, col);
    case 17339:
      // Everything from row 98 on counts, whatever the column.
      return row >= 98;
    default:
      return false;
  }
}

// Most entries are scattered single cells, with a few runs among them. D(22, 24, 24, 22) runs to
// the left and stands for (22, 24), (23, 23) and (24, 22).
bool IsListedCellA(const TQo_Fight& f, int32_t row, int32_t col) {
  static const std::vector<MapCells> table = {
      {430200, {P(23, 32), P(24, 26), P(24, 36), P(25, 30), P(26, 30), P(26, 34), P(27, 27), P(29, 30), P(29, 38),
                P(30, 27), P(30, 29), P(31, 24), P(31, 39), P(31, 43), P(33, 30), P(34, 26), P(34, 42), P(35, 26),
                P(35, 29), P(35, 34), P(36, 38), P(37, 30), P(38, 30), P(38, 37), P(39, 35), P(40, 32), P(42, 36)}},
      {460000, {P(9, 18), P(11, 17), P(12, 17), P(12, 19), P(13, 18), P(13, 20), P(15, 16), P(15, 17), P(15, 20),
                P(16, 21), C(24, 17, 19), P(18, 17), P(18, 18), P(18, 21), P(20, 18), P(20, 23), P(21, 17),
                P(22, 20), D(22, 24, 24, 22), P(23, 17)}},
      {480200, {P(45, 60), P(47, 58), P(48, 59), P(49, 57), P(50, 49), P(50, 52), P(50, 56), P(51, 53), P(51, 60),
                P(52, 56), P(52, 58), P(53, 53), P(54, 52), P(54, 60), P(54, 61), P(56, 58), P(56, 59), P(57, 51),
                P(57, 53), P(58, 56), P(58, 57), P(59, 50), P(59, 55), P(60, 53)}}};
  return InMap(table, f.BattleMap, row, col);
}

bool IsListedCellB(const TQo_Fight& f, int32_t row, int32_t col) {
  // Two maps share this list, so it has to be declared before the table, which copies it into both
  // entries when first built. An edit here changes both maps.
  static const std::vector<Run> hall = {P(22, 29), P(23, 25), D(24, 25, 26, 27), P(25, 22), P(25, 24),
                                        P(25, 29), P(25, 30), P(26, 21), P(26, 28), P(37, 23)};
  static const std::vector<MapCells> table = {
      {645500, hall},
      {645600, hall},
      {819100, {P(12, 14), P(12, 16), P(12, 17), P(13, 15), P(14, 17), P(15, 17), P(16, 16), P(17, 17), P(18, 16),
                R(19, 13, 17)}}};
  return InMap(table, f.BattleMap, row, col);
}

}  // namespace Qo_ZoneUnit
