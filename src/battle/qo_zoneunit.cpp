/*
 * Decides where a battle's safe and buffer areas begin, takes back move marks that would enter
 * them, tells the player why, and blocks fixed cells on some fields. Every area test here gets its
 * border rows from AreaRows. CutMoveMarkByZone raises SafeAreaMoveCut and NoteZoneMove lowers it
 * when it shows the note, so that note does not repeat until another mark is cut.
 */
#include "battle/qo_zoneunit.h"

#include <array>
#include <cstdint>
#include <utility>

#include "battle/qo_fight.h"
#include "ui/qm_noteform.h"

namespace Qo_ZoneUnit {

namespace {

// First rows of the two areas, which run on towards higher rows; buffer is two less than safe in
// each case set below.
struct Thresholds {
  int32_t safe, buffer;
};

// The rows where the areas begin on the battle map; false when the battle
// has no areas.
bool AreaRows(const TQo_Fight& f, Thresholds& t) {
  const int32_t map = f.BattleMap;
  // These maps have areas in mode 5 alone; the early return keeps modes 11, 13 and 15 from getting
  // the 90 and 88 below.
  if (map >= 9606 && map <= 9613) {
    if (f.BattleMode != 5) return false;
    switch (map) {
      case 9606: t = {149, 147}; break;
      case 9607: t = {153, 151}; break;
      case 9608: case 9612: t = {151, 149}; break;
      case 9609: case 9613: t = {152, 150}; break;
      default: t = {147, 145}; break;  // 9610, 9611
    }
    return true;
  }
  const uint8_t m = f.BattleMode;
  if (m != 5 && m != 11 && m != 13 && m != 15) return false;
  t = {90, 88};
  return true;
}

bool CarriesTally(const TQo_Fight& f) { return f.Players[0].GroupMarked != 0; }

}  // namespace

bool InSafeArea(const TQo_Fight& f, int32_t row) {
  Thresholds t{};
  // The result must be tested first: without areas t stays zero, and every row from 0 up would
  // pass.
  return AreaRows(f, t) && row >= t.safe;
}

int32_t SafeAreaFirstRow(const TQo_Fight& f) {
  Thresholds t{};
  return AreaRows(f, t) ? t.safe : INT32_MAX;
}

bool InBufferArea(const TQo_Fight& f, int32_t row) {
  Thresholds t{};
  return AreaRows(f, t) && row >= t.buffer;
}

void CutMoveMarkByZone(TQo_Fight& f, uint8_t row, uint8_t col) {
  const uint8_t m = f.BattleMode;
  if (m != 5 && m != 11 && m != 13) return;
  const Human& own = f.Players[0];
  CellRecord& cell = f.CellAt(row, col);
  // Only a step in from outside is cut. With areas at 90 and 88, a Camp 1 fighter on row 85 loses
  // marks from row 88 on; one of another camp without GroupMarked loses them from 90.
  if ((own.Camp == 1 || CarriesTally(f)) && !InBufferArea(f, own.Row) && InBufferArea(f, row) && cell.MoveMark) {
    cell.MoveMark = 0;
    f.SafeAreaMoveCut = 1;
  }
  // Also stops a GroupMarked fighter already standing in the buffer, whom the rule above lets
  // pass.
  if (own.Camp != 1 && !InSafeArea(f, own.Row) && InSafeArea(f, row) && cell.MoveMark) {
    cell.MoveMark = 0;
    f.SafeAreaMoveCut = 1;
  }
}

void NoteZoneMove(TQo_Fight& f, uint8_t row, uint8_t col) {
  const uint8_t m = f.BattleMode;
  if (m != 5 && m != 15) return;
  const Human& own = f.Players[0];
  const uint8_t kind = f.CurCommand.Kind;
  if ((kind == 1 || kind == 18) && f.CellAt(row, col).MoveMark && InSafeArea(f, own.Row) && !InSafeArea(f, row))
    AddNote("你已离开安全区域,将不再受到保护", 0);
  // Lowering the flag here also keeps the block below from adding a second note for the same move.
  if (m == 5 && (own.Camp == 1 || CarriesTally(f)) && InBufferArea(f, row) && kind == 1 && f.SafeAreaMoveCut) {
    f.SafeAreaMoveCut = 0;
    if (own.Camp != 1 && CarriesTally(f) && !InSafeArea(f, row)) AddNote("持有虎符者无法进入缓冲区域", 0);
    else AddNote("无法进入安全区域", 0);
  }
  if (own.Camp != 1 && InSafeArea(f, row) && kind == 1 && f.SafeAreaMoveCut) {
    f.SafeAreaMoveCut = 0;
    AddNote("无法进入安全区域", 0);
  }
}

void NoteSafeAreaAttack(TQo_Fight& f, uint8_t row) {
  const uint8_t m = f.BattleMode;
  if (m != 5 && m != 11 && m != 13 && m != 15) return;
  const uint8_t kind = f.CurCommand.Kind;
  // The flag is lowered only when the note is shown, so another row or kind leaves it raised for a
  // later attack.
  if (InSafeArea(f, row) && ((kind >= 2 && kind <= 6) || kind == 27) && f.SafeAreaAttackCut) {
    f.SafeAreaAttackCut = 0;
    AddNote("安全区域范围攻击无效", 0);
  }
}

namespace {

using Cell = std::pair<uint8_t, uint8_t>;

constexpr Cell kMode13Cells[] = {
    {20, 51}, {20, 66}, {26, 69}, {27, 57}, {30, 51}, {30, 54}, {33, 72}, {33, 78}, {36, 54}, {36, 77},
    {39, 55}, {40, 52}, {41, 76}, {43, 51}, {43, 80}, {48, 49}, {48, 58}, {51, 54}, {51, 57}, {51, 83},
    {53, 49}, {58, 58}, {58, 72}, {59, 83}, {62, 54}, {67, 57}, {68, 55}, {71, 83}, {73, 51}, {73, 52},
    {75, 57}, {75, 82}, {75, 84}, {77, 84}, {83, 45}, {85, 72}, {88, 48}, {88, 55}, {90, 69}};
constexpr Cell kMode20Cells[] = {
    {28, 55}, {29, 60}, {31, 55}, {32, 70}, {33, 51}, {42, 65}, {42, 66}, {43, 54}, {43, 56}, {46, 54},
    {49, 54}, {49, 80}, {51, 80}, {53, 53}, {53, 80}, {55, 80}, {58, 52}, {61, 63}, {61, 64}, {61, 65},
    {61, 66}, {61, 67}, {65, 49}, {65, 50}, {65, 51}, {65, 76}, {66, 72}, {74, 74}, {75, 62}, {77, 55},
    {77, 68}, {79, 60}, {80, 54}, {80, 74}, {82, 53}, {90, 73}};
constexpr Cell kMap1713400Cells[] = {
    {23, 57}, {24, 53}, {27, 49}, {27, 61}, {30, 62}, {30, 76}, {38, 64}, {39, 54}, {40, 66}, {46, 75}, {48, 65},
    {51, 66}, {53, 51}, {53, 72}, {60, 50}, {63, 68}, {67, 51}, {78, 66}, {81, 53}, {81, 63}, {83, 71}, {84, 51},
    {88, 78}};

template <size_t N>
void Block(TQo_Fight& f, const Cell (&cells)[N]) {
  // GridSize itself still counts as inside. At GridSize 60 the listed cell (53, 80) is passed over
  // while (53, 53) is blocked.
  for (const Cell& c : cells)
    if (c.first <= f.GridSize && c.second <= f.GridSize) f.Grid(c.first, c.second).CellFlag = 99;
}

}  // namespace

void BlockFixedCells(TQo_Fight& f) {
  if (f.BattleMode == 13 && f.BattleMap >= 9601 && f.BattleMap <= 9605) Block(f, kMode13Cells);
  else if (f.BattleMode == 20) Block(f, kMode20Cells);
  else if (f.BattleMode == 14 && f.BattleMap == 1713400) Block(f, kMap1713400Cells);
}

}  // namespace Qo_ZoneUnit
