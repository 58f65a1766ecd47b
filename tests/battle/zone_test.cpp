/*
 * Checks how a battle field's rows and special cells limit movement: safe and buffer rows, cut
 * move marks, the notes about them, exits, teleports and guarded gates. Tests set the mode, map
 * and own fighter (Players[0]) by hand, then call the Qo_ZoneUnit functions directly on a
 * TQo_Fight built anew for each test. CutMoveMarkByZone raises SafeAreaMoveCut when it removes a
 * mark, and that flag limits NoteZoneMove to one note per cut; SafeAreaAttackCut does the same for
 * NoteSafeAreaAttack. Table loops reuse one fight, so a case has to set whatever its result
 * depends on.
 */
#include <gtest/gtest.h>

#include "battle/qo_zoneunit.h"
#include "battle_fixture.h"

namespace zone_test {

using namespace Qo_ZoneUnit;

class ZoneTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    fight = std::make_unique<TQo_Fight>();
    MakeField(*fight, 160);
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  std::unique_ptr<TQo_Fight> fight;
};

// Safe rows count as buffer rows too. In mode 11 row 87 is neither, 89 is only buffer and 90 is
// both. In mode 5 the edge moves with the map: on 9607 row 152 is not yet safe and 153 is, while
// 149 is already safe on 9606.
TEST_F(ZoneTest, SafeAndBufferRowsByModeAndMap) {
  TQo_Fight& f = *fight;
  const struct {
    uint8_t mode;
    int32_t map;
    int row;
    bool safe, buffer;
  } cases[] = {
      {11, 100, 89, false, true}, {11, 100, 90, true, true},   {11, 100, 87, false, false},
      {13, 9607, 160, false, false}, {5, 9607, 153, true, true}, {5, 9607, 152, false, true},
      {5, 9606, 149, true, true}, {5, 9610, 146, false, true},  {5, 9613, 151, false, true},
      {3, 100, 120, false, false}, {15, 0, 88, false, true},
  };
  for (const auto& c : cases) {
    f.BattleMode = c.mode;
    f.BattleMap = c.map;
    // Without int{} the uint8_t mode would be streamed as a character, and mode 11 would print as
    // a control code.
    EXPECT_EQ(InSafeArea(f, c.row), c.safe) << int{c.mode} << " " << c.map << " row " << c.row;
    EXPECT_EQ(InBufferArea(f, c.row), c.buffer) << int{c.mode} << " " << c.map << " row " << c.row;
  }
}

// The result depends on who moves and from where: row 95 is cut for camp 2 standing on row 80 but
// kept when it stands on row 92, already inside. Camp 1, or a fighter with GroupMarked set, is
// stopped at the buffer rows as well.
TEST_F(ZoneTest, MoveMarksIntoTheAreasAreCut) {
  TQo_Fight& f = *fight;
  const struct {
    const char* what;
    uint8_t mode, camp, tally, ownRow, row;
    bool kept;
  } cases[] = {
      {"camp 2 outside loses a safe cell", 11, 2, 0, 80, 95, false},
      {"camp 2 inside keeps it", 11, 2, 0, 92, 95, true},
      {"camp 2 may enter the buffer", 11, 2, 0, 80, 89, true},
      {"camp 1 may not enter the buffer", 13, 1, 0, 80, 89, false},
      {"a tally carrier may not enter the buffer", 5, 2, 1, 80, 88, false},
      {"mode 15 cuts nothing", 15, 1, 0, 80, 95, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.BattleMode = c.mode;
    f.BattleMap = 100;
    f.Players[0].Camp = c.camp;
    f.Players[0].GroupMarked = c.tally;
    f.Players[0].Row = c.ownRow;
    // Lowered for each case, because a cut in an earlier one would otherwise make a kept cell fail
    // the flag check below.
    f.SafeAreaMoveCut = 0;
    f.CellAt(c.row, 10).MoveMark = 1;
    CutMoveMarkByZone(f, c.row, 10);
    EXPECT_EQ(f.CellAt(c.row, 10).MoveMark, c.kept ? 1 : 0);
    EXPECT_EQ(f.SafeAreaMoveCut, c.kept ? 0 : 1);
  }
}

TEST_F(ZoneTest, TheZoneNotesComeOncePerCut) {
  TQo_Fight& f = *fight;
  f.BattleMode = 5;
  f.BattleMap = 100;
  f.CurCommand.Kind = 1;
  // Camp 1 at a buffer cell: the safe-area text, once.
  f.Players[0].Camp = 1;
  f.Players[0].Row = 80;
  // Set by hand in place of a real cut. One note uses it up, so it has to be raised again before
  // each further note this test expects.
  f.SafeAreaMoveCut = 1;
  NoteZoneMove(f, 89, 10);
  EXPECT_EQ(LastNote(), "无法进入安全区域");
  const size_t n = notes.Notices.size();
  NoteZoneMove(f, 89, 10);
  EXPECT_EQ(notes.Notices.size(), n);
  // A tally carrier of camp 2: the tally text at a buffer cell, the safe
  // text at a safe cell.
  f.Players[0].Camp = 2;
  f.Players[0].GroupMarked = 1;
  f.SafeAreaMoveCut = 1;
  NoteZoneMove(f, 88, 10);
  EXPECT_EQ(LastNote(), "持有虎符者无法进入缓冲区域");
  f.SafeAreaMoveCut = 1;
  NoteZoneMove(f, 95, 10);
  EXPECT_EQ(LastNote(), "无法进入安全区域");
}

TEST_F(ZoneTest, LeavingTheSafeAreaIsToldEveryTimeInMode15) {
  TQo_Fight& f = *fight;
  f.BattleMode = 15;
  f.CurCommand.Kind = 18;
  f.Players[0].Row = 95;
  // The target keeps its move mark, since leaving is allowed and nothing is cut. The test never
  // raises SafeAreaMoveCut, so this note does not hang on it and two calls give two notes.
  f.CellAt(80, 3).MoveMark = 1;
  NoteZoneMove(f, 80, 3);
  NoteZoneMove(f, 80, 3);
  ASSERT_EQ(notes.Notices.size(), 2u);
  EXPECT_EQ(LastNote(), "你已离开安全区域,将不再受到保护");
}

TEST_F(ZoneTest, AreaAttacksIntoTheSafeAreaAreToldOnce) {
  TQo_Fight& f = *fight;
  f.BattleMode = 13;
  f.CurCommand.Kind = 27;
  f.SafeAreaAttackCut = 1;
  // Row 89 is one short of the safe area. It must give no note and also leave the flag up, or the
  // call for row 90 would stay silent.
  NoteSafeAreaAttack(f, 89);
  EXPECT_TRUE(notes.Notices.empty());
  NoteSafeAreaAttack(f, 90);
  NoteSafeAreaAttack(f, 90);
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(LastNote(), "安全区域范围攻击无效");
  EXPECT_EQ(f.SafeAreaAttackCut, 0);
}

// ---- special cells -----------------------------------------------------------------------

TEST_F(ZoneTest, SpecialCellsOfSampleMaps) {
  TQo_Fight& f = *fight;
  using Pred = bool (*)(const TQo_Fight&, int32_t, int32_t);
  const struct {
    const char* what;
    Pred pred;
    int32_t map;
    int r, c;
    bool in;
  } cases[] = {
      {"escape row of 1711100", IsEscapeCellOfMap, 1711100, 51, 72, true},
      {"beside it", IsEscapeCellOfMap, 1711100, 51, 73, false},
      {"escape column of 1711400", IsEscapeCellOfMap, 1711400, 46, 33, true},
      {"hall of 9606", InHallInterior, 9606, 81, 100, true},
      {"hole of 9606", InHallInterior, 9606, 82, 101, false},
      {"single cell of 9612", InHallInterior, 9612, 119, 93, true},
      {"hall of 9608 rectangle", InHallInterior, 9608, 94, 113, true},
      {"other map", InHallInterior, 9605, 81, 100, false},
      {"move-only band", InMoveOnlyBand, 1733400, 81, 86, true},
      {"band end", InMoveOnlyBand, 1733400, 81, 87, false},
      {"teleport A diagonal", IsTeleportCellA, 1711800, 40, 29, true},
      {"off the diagonal", IsTeleportCellA, 1711800, 40, 30, false},
      {"teleport A block", IsTeleportCellA, 1711000, 48, 35, true},
      {"teleport B column pair", IsTeleportCellB, 1734500, 77, 92, true},
      {"teleport B", IsTeleportCellB, 1734500, 78, 92, false},
      {"listed A", IsListedCellA, 460000, 18, 24, true},
      {"listed A diagonal", IsListedCellA, 460000, 23, 23, true},
      {"listed B shared list", IsListedCellB, 645600, 25, 26, true},
      {"listed B row", IsListedCellB, 819100, 19, 13, true},
      {"listed B other map", IsListedCellB, 430200, 23, 32, false},
  };
  for (const auto& c : cases) {
    f.BattleMap = c.map;
    EXPECT_EQ(c.pred(f, c.r, c.c), c.in) << c.what;
  }
}

TEST_F(ZoneTest, EscapeZonesOnlyInModes28And29) {
  TQo_Fight& f = *fight;
  f.BattleMap = 1739000;
  // The mode comes in as an argument, not from f.BattleMode. The last argument matters too: (45,
  // 33) in mode 29 is a zone for 1 but not for 2.
  EXPECT_TRUE(IsEscapeZone(f, 15, 17, 28, 2));
  EXPECT_TRUE(IsEscapeZone(f, 45, 33, 29, 1));
  EXPECT_FALSE(IsEscapeZone(f, 45, 33, 29, 2));
  EXPECT_FALSE(IsEscapeZone(f, 15, 17, 28, 3));
  for (int mode : {27, 30}) EXPECT_FALSE(IsEscapeZone(f, 15, 17, mode, 2)) << mode;
  f.BattleMap = 1595100;
  EXPECT_TRUE(IsEscapeZone(f, 90, 81, 28, 2));
  EXPECT_FALSE(IsEscapeZone(f, 90, 82, 28, 2));
}

TEST_F(ZoneTest, TeleportCellsOfTheOwnMap) {
  EXPECT_TRUE(IsTeleportCellC(17166, 41, 41));  // the falling diagonal (40,42)..(43,39)
  EXPECT_TRUE(IsTeleportCellC(17166, 43, 39));
  // The diagonal's cells have row + column = 82. 44 + 38 is also 82, so the sum alone is not
  // enough: the ends of the diagonal must be checked as well.
  EXPECT_FALSE(IsTeleportCellC(17166, 44, 38));
  EXPECT_TRUE(IsTeleportCellC(17128, 75, 98));
  EXPECT_FALSE(IsTeleportCellC(17130, 75, 98));
}

TEST_F(ZoneTest, GatesCloseWhileTheirGuardiansLive) {
  TQo_Fight& f = *fight;
  // The entries are indexes into f.Npcs. Slot 3 holds the gate at (71, 57), slot 4 the one at (71,
  // 71) and the rows beyond; a guardian whose Life is 0 no longer closes anything.
  qo.GateSlots = {3, 4, -1, -1};
  f.Npcs[3].KindId = 60329;
  f.Npcs[3].Life = 10;
  f.Npcs[4].KindId = 60330;
  f.Npcs[4].Life = 10;
  f.Players[0].Row = 60;
  EXPECT_TRUE(IsGuardedCell(f, 17002, 71, 57));
  EXPECT_TRUE(IsGuardedCell(f, 17002, 71, 71));
  EXPECT_TRUE(IsGuardedCell(f, 17002, 90, 60));   // beyond the gate line
  EXPECT_FALSE(IsGuardedCell(f, 17002, 50, 60));  // the own side
  EXPECT_TRUE(IsGuardedCellForAi(f, 17002, 60, 48));
  // An own fighter on row 71 sees neither side closed.
  f.Players[0].Row = 71;
  EXPECT_FALSE(IsGuardedCell(f, 17002, 90, 60));
  EXPECT_FALSE(IsGuardedCell(f, 17002, 50, 60));
  // The second guardian falls: the gate line opens, the first gate stays.
  f.Players[0].Row = 60;
  f.Npcs[4].Life = 0;
  EXPECT_FALSE(IsGuardedCell(f, 17002, 71, 71));
  EXPECT_FALSE(IsGuardedCell(f, 17002, 90, 60));
  EXPECT_TRUE(IsGuardedCell(f, 17002, 71, 57));
  // A slot off the table counts as no guardian.
  qo.GateSlots = {900, -5, -1, -1};
  EXPECT_FALSE(IsGuardedCell(f, 17002, 71, 57));
  // These cells are closed although GateSlots names no valid guardian, so they do not depend on
  // one. On 17339 the AI's limit falls between rows 97 and 98.
  EXPECT_TRUE(IsGuardedCell(f, 17129, 75, 73));
  EXPECT_TRUE(IsGuardedCellForAi(f, 17339, 98, 0));
  EXPECT_FALSE(IsGuardedCellForAi(f, 17339, 97, 0));
}

}  // namespace zone_test
