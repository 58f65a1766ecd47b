// The battle field: geometry and facing, the start placement, the sides'
// set-up rules, the cell entry lists, the turn end, the facing message and
// the battle data files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "battle/qo_battlelink.h"
#include "battle_fixture.h"
#include "datawriter/datawriter.h"
#include "graphics/mrgfile.h"
#include "platform/dialog.h"
#include "platform/file_write.h"
#include "protocol/qm_gameset.h"
#include "support/global_guard.h"
#include "support/hex.h"

namespace battlefield_test {

using test_support::Hex;

class BattleFieldTest : public BattleTest {
 protected:
  TQo_Fight& NewFight() {
    QoFight = new TQo_Fight();
    return *QoFight;
  }
};

TEST(BattleFieldGeometry, DirectionToTable) {
  struct Case {
    int32_t x1, y1, x2, y2;
    uint8_t current, expected;
  } cases[] = {
      {10, 0, 0, 0, 3, 6},    {0, 10, 0, 0, 3, 4},   {10, 10, 0, 0, 3, 5},  {100, 20, 0, 0, 3, 6},
      {10, 30, 0, 0, 3, 4},   {-10, 0, 0, 0, 3, 2},  {0, -10, 0, 0, 3, 0},  {10, -10, 0, 0, 3, 7},
      {-10, -10, 0, 0, 3, 1}, {-10, 10, 0, 0, 3, 3}, {5, 5, 5, 5, 3, 3},    {5, 5, 5, 5, 7, 7},
      {-10, -19, 0, 0, 0, 1}, {-10, -21, 0, 0, 4, 0},  // r above 2 is no longer a slant
  };
  for (const Case& c : cases)
    EXPECT_EQ(TQo_Fight::DirectionTo(c.x1, c.y1, c.x2, c.y2, c.current), c.expected)
        << c.x1 << "," << c.y1 << " from " << c.x2 << "," << c.y2;
}

TEST_F(BattleFieldTest, CellPositionsFollowTheFieldSize) {
  TQo_Fight& f = NewFight();
  f.FieldWidth = 1600;
  f.FieldHeight = 800;
  f.ViewOriginX = 33;
  f.ComputeCellPositions();
  EXPECT_EQ(f.ViewOriginX, 0);
  EXPECT_EQ(f.OriginX, 704);
  EXPECT_EQ(f.OriginY, -400);
  EXPECT_EQ(f.GridSize, 50);
  struct Case {
    int32_t r, c, x, y;
  } cases[] = {{0, 0, 704, -400}, {0, 1, 752, -384}, {1, 0, 656, -384}, {50, 50, 704, 1200}};
  for (const Case& k : cases) {
    EXPECT_EQ(f.CellAt(k.r, k.c).CellFieldX, k.x);
    EXPECT_EQ(f.CellAt(k.r, k.c).CellFieldY, k.y);
    EXPECT_EQ(f.CellAt(k.r, k.c).CellPixelX, k.x);
  }
  // A field too tall for the grid keeps the grid's last line.
  f.FieldHeight = 5000;
  f.ComputeCellPositions();
  EXPECT_EQ(f.GridSize, 250);
  EXPECT_EQ(f.CellAt(250, 250).CellFieldY, 16 * 500 - 2500);
}

// A mode-1 field: start lines of camp 1 at (20,15) (21,16) (22,17) and of
// camp 2 at (15,20) (16,21).
class PlacementTest : public BattleFieldTest {
 protected:
  TQo_Fight& Field(uint8_t mode) {
    TQo_Fight& f = NewFight();
    f.BattleMode = mode;
    f.FieldWidth = 1100;
    f.FieldHeight = 700;
    f.ComputeCellPositions();
    MakeField(f, f.GridSize);
    for (const auto& [r, c] : {std::pair{20, 15}, std::pair{21, 16}, std::pair{22, 17}}) f.Grid(r, c).CampZone = 1;
    for (const auto& [r, c] : {std::pair{15, 20}, std::pair{16, 21}}) f.Grid(r, c).CampZone = 2;
    Human& me = f.Players[0];
    me.Present = 1;
    me.CharId = me.KindId = 5000;
    me.Camp = 1;
    for (int s : {0, 1}) {
      Human& w = f.Npcs[s];
      w.Present = 1;
      w.KindId = 40001;
      w.CharId = 100000000 + 100000 * s + 40001;
      w.Camp = 2;
      w.Life = 100;
    }
    f.BattleKeyBase = 9;
    f.RecountSides();
    return f;
  }
};

TEST_F(PlacementTest, ModeOneGoldenPlacement) {
  TQo_Fight& f = Field(1);
  f.PlaceFighters();
  struct Expect {
    const Human* h;
    int row, col, facing;
  } expected[] = {
      {&f.Players[0], 20, 15, 6},  // the first camp-1 start cell, looking east
      {&f.Npcs[0], 14, 19, 2},     // mode 1: next to a camp-2 cell will do
      {&f.Npcs[1], 14, 20, 2},
  };
  for (const Expect& e : expected) {
    EXPECT_EQ(e.h->Row, e.row) << e.h->CharId;
    EXPECT_EQ(e.h->Col, e.col) << e.h->CharId;
    EXPECT_EQ(e.h->Direction, e.facing) << e.h->CharId;
    EXPECT_EQ(e.h->Placed, 1);
    EXPECT_EQ(e.h->PixelX, f.CellAt(e.row, e.col).CellPixelX - 81);
    EXPECT_EQ(e.h->PixelY, f.CellAt(e.row, e.col).CellPixelY - 91);
  }
  const uint8_t key = f.CellKey();
  EXPECT_LT(key, 50);
  EXPECT_EQ(f.Npcs[0].DestRow, 14 ^ key);
  EXPECT_EQ(f.Npcs[0].DestCol, 19 ^ key);
  // The own position report: id, row, column, facing.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "E3 88 13 00 00 14 0F 06");
}

TEST_F(PlacementTest, UnplacedOpponentsLeaveAndShiftsStayOnTheGrid) {
  {
    // Mode 1 with no room for the second wolf: it leaves the battle.
    TQo_Fight& f = Field(1);
    for (int r = 0; r <= f.GridSize; ++r)
      for (int c = 0; c <= f.GridSize; ++c)
        if (!(r == 15 && c == 20) && !(f.Grid(r, c).CampZone == 1)) f.Grid(r, c).Usable = 0;
    f.Grid(15, 20).Usable = 1;
    f.Setup.Side2Planned = 2;
    f.PlaceFighters();
    EXPECT_EQ(f.Npcs[0].Row, 15);
    EXPECT_TRUE(f.Npcs[0].Present);
    EXPECT_FALSE(f.Npcs[1].Present);
    EXPECT_EQ(f.Setup.Side2Planned, 1);
    EXPECT_EQ(f.NpcCount, 1);
    delete QoFight;
    QoFight = nullptr;
  }
  {
    // Mode 4 shifts an opponent off its start line: never past the grid.
    TQo_Fight& f = Field(4);
    f.FrontAxis = 0;  // start lines on columns 17 and 31
    f.FieldPattern = 0;
    for (int r = 0; r <= f.GridSize; ++r)
      for (int c = 0; c <= f.GridSize; ++c) f.Grid(r, c).CampZone = 0;
    // Camp 2's start cells on column 31, near the grid's end row.
    f.Grid(f.GridSize - 1, 31).CampZone = 2;
    f.Grid(f.GridSize, 31).CampZone = 2;
    f.Setup.Side2Planned = 0;  // (7 - 0) div 2 = 3 rows further
    f.PlaceFighters();
    for (int s : {0, 1}) {
      EXPECT_LE(f.Npcs[s].Row, f.GridSize) << s;
      EXPECT_LE(f.Npcs[s].Col, f.GridSize) << s;
      EXPECT_TRUE(f.Npcs[s].Placed) << s;
    }
  }
}

// The siege of battle mode 8 on map 990200: a part of a large monster
// (kind 50001 in slot 0, kind 50002 in slot 3) stands on its fixed cell of
// the map, not on the start line; another fighter keeps its start cell.
TEST_F(PlacementTest, SiegePartsOfALargeMonsterTakeTheirFixedCells) {
  TQo_Fight& f = NewFight();
  f.BattleMode = 8;
  f.BattleMap = 990200;
  f.FieldWidth = 2400;
  f.FieldHeight = 1300;
  f.ComputeCellPositions();
  ASSERT_GE(f.GridSize, 70);
  MakeField(f, f.GridSize);
  f.Grid(20, 15).CampZone = 1;
  for (int c = 20; c <= 23; ++c) f.Grid(15, c).CampZone = 2;
  Human& me = f.Players[0];
  me.Present = 1;
  me.CharId = me.KindId = 5000;
  me.Camp = 1;
  for (const auto& [s, kind] : {std::pair{0, 50001}, std::pair{1, 40001}, std::pair{3, 50002}}) {
    Human& h = f.Npcs[s];
    h.Present = 1;
    h.KindId = kind;
    h.CharId = 100000000 + 100000 * s + kind;
    h.Camp = 2;
    h.Life = 100;
  }
  f.BattleKeyBase = 9;
  f.RecountSides();
  f.PlaceFighters();
  const uint8_t key = f.CellKey();
  struct Expect {
    int slot, row, col;
  } expected[] = {{0, 68, 49}, {1, 15, 21}, {3, 35, 43}};
  for (const Expect& e : expected) {
    const Human& h = f.Npcs[e.slot];
    EXPECT_EQ(h.Row, e.row) << e.slot;
    EXPECT_EQ(h.Col, e.col) << e.slot;
    EXPECT_EQ(h.DestRow, e.row ^ key) << e.slot;
    EXPECT_EQ(h.DestCol, e.col ^ key) << e.slot;
    EXPECT_EQ(h.Placed, 1) << e.slot;
    EXPECT_EQ(h.PixelX, f.CellAt(e.row, e.col).CellPixelX - 81) << e.slot;
    EXPECT_EQ(h.PixelY, f.CellAt(e.row, e.col).CellPixelY - 91) << e.slot;
  }
}

// Battle mode 5 on a field without a camp-1 start line: the own fighter
// takes the mode's fixed cell (row 20, column 60). Only a client that lays
// out its own field claims that cell; a watcher (kind 6) is not moved.
TEST_F(PlacementTest, ModeFiveOwnCellIsClaimedOnlyByAClientThatLaysOutItsField) {
  struct Case {
    uint8_t kind;
    bool moved;
    uint16_t score;  // the own camp's score of the cell afterwards
  } cases[] = {{0, true, 249}, {5, true, 150}, {8, true, 150}, {6, false, 150}};
  for (const Case& c : cases) {
    TQo_Fight& f = NewFight();
    f.BattleMode = 5;
    f.BattleMap = 9001;
    f.ViewMode = c.kind;
    f.FieldWidth = 2200;
    f.FieldHeight = 1100;
    f.ComputeCellPositions();
    MakeField(f, f.GridSize);
    Human& me = f.Players[0];
    me.Present = 1;
    me.CharId = me.KindId = 5000;
    me.Camp = 1;
    f.RecountSides();
    f.CampInfluenceRef(20, 60, 1) = 150;
    sent.clear();
    f.PlaceFighters();
    EXPECT_EQ(me.Row == 20 && me.Col == 60, c.moved) << int(c.kind);
    EXPECT_EQ(f.CampInfluence(20, 60, 1), c.score) << int(c.kind);
    EXPECT_EQ(sent.size(), c.moved ? 1u : 0u) << int(c.kind);  // the position report
    delete QoFight;
    QoFight = nullptr;
  }
}

// Battle mode 3: a monster of the field's cells stands on its cell from the
// start, so its camp's influence closes the cell (99) and presses on the
// four neighbours (1); a watcher's client claims nothing.
TEST_F(PlacementTest, ModeThreeMonstersClaimTheirStartCells) {
  for (uint8_t kind : {0, 6}) {
    TQo_Fight& f = Field(3);
    f.ViewMode = kind;
    f.CellAt(30, 30).CellMonsterKind = 40001;
    f.Npcs[1].Present = 0;
    f.RecountSides();
    f.PlaceFighters();
    const uint16_t cell = kind == 0 ? 99 : 0, near = kind == 0 ? 1 : 0;
    EXPECT_EQ(f.CampInfluence(30, 30, 2), cell) << int(kind);
    EXPECT_EQ(f.CampInfluence(29, 30, 2), near) << int(kind);
    EXPECT_EQ(f.CampInfluence(30, 31, 2), near) << int(kind);
    delete QoFight;
    QoFight = nullptr;
  }
}

// A move command still open when the battle object is laid out again shows
// the reach from the own fighter's new start cell.
TEST_F(PlacementTest, AnOpenMoveCommandMarksItsReachFromTheStartCell) {
  for (const uint8_t command : {uint8_t{1}, uint8_t{0}}) {
    TQo_Fight& f = Field(1);
    f.Players[0].MoveRange = 2;
    f.Players[0].ActionReady = 1;  // the own turn of the last battle
    f.CurCommand.Visible = 0;
    f.CurCommand.Kind = command;
    f.PlaceFighters();
    ASSERT_EQ(f.Players[0].Row, 20);
    ASSERT_EQ(f.Players[0].Col, 15);
    EXPECT_EQ(f.CellAt(20, 16).MoveMark, command == 1) << int(command);
    EXPECT_EQ(f.CellAt(19, 15).MoveMark, command == 1) << int(command);
    EXPECT_EQ(f.CellAt(25, 15).MoveMark, 0) << int(command);
    delete QoFight;
    QoFight = nullptr;
  }
}

TEST_F(BattleFieldTest, SideTwoSizeDefaults) {
  TQo_Fight& f = NewFight();
  struct Case {
    int32_t kind;
    uint8_t size;
    uint8_t shape, variant, rows, cols;
  } cases[] = {{40001, 53, 5, 3, 2, 1}, {40001, 72, 0, 2, 0, 0}, {40001, 31, 3, 1, 2, 2},
               {40001, 40, 4, 0, 1, 1}, {40001, 85, 8, 5, 0, 7}, {50003, 12, 4, 2, 21, 21}};
  for (const Case& c : cases) {
    Human& h = f.Npcs[7];
    h = Human{};
    h.KindId = c.kind;
    h.SizeCode = c.size;
    h.BodyKind = static_cast<uint8_t>(c.size / 10);
    h.SizeUnits = static_cast<uint8_t>(c.size % 10);
    f.SetSide2KindDefaults(7);
    EXPECT_EQ(h.BodyKind, c.shape) << int(c.size);
    EXPECT_EQ(h.SizeUnits, c.variant) << int(c.size);
    EXPECT_EQ(h.ExtentRows, c.rows) << int(c.size);
    EXPECT_EQ(h.ExtentCols, c.cols) << int(c.size);
  }
  f.SetSide2KindDefaults(250);  // out of the side: nothing
  f.SetSide2KindDefaults(-1);
}

TEST_F(BattleFieldTest, OpponentGroupsFillSlotsInOrderAndStopAtTheSide) {
  TQo_Fight& f = NewFight();
  f.BattleMode = 1;
  SetOpponents(f, {{40050, 0, "", 3}, {0, 0, "", 2}, {40051, 0, "Grey", 1}});
  f.SetUpSide2();
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(f.Npcs[s].KindId, 40050);
    EXPECT_EQ(f.Npcs[s].CharId, 100000000 + 100000 * s + 40050);
  }
  EXPECT_EQ(f.Npcs[3].KindId, 40051);
  EXPECT_EQ(f.Npcs[3].CharId, 100300000 + 40051);
  EXPECT_EQ(f.Npcs[3].Name, "Grey");
  EXPECT_EQ(f.Npcs[4].KindId, 0);
  // Groups above the side's 250 slots stop at slot 249.
  SetOpponents(f, {{40060, 0, "", 200}, {40061, 0, "", 200}});
  EXPECT_NO_THROW(f.SetUpSide2());
  EXPECT_EQ(f.Npcs[249].KindId, 40061);
  EXPECT_EQ(f.Npcs[199].KindId, 40060);
}

// In the battle modes whose opponents all fight for camp 2 the set-up
// gives each opponent a fresh behaviour of its kind; in the other modes the
// slot keeps the behaviour the field brought (here: a stationary record).
TEST_F(BattleFieldTest, OpponentsOfTheCampTwoModesStartWithAFreshBehaviour) {
  struct Case {
    uint8_t mode;
    bool fresh;
  } cases[] = {{1, true}, {4, true}, {12, true}, {7, false}, {3, false}};
  for (const Case& c : cases) {
    TQo_Fight& f = NewFight();
    f.BattleMode = c.mode;
    MakeField(f, 20);
    for (int col = 10; col <= 14; ++col) f.Grid(5, col).CampZone = 2;
    // Battle mode 3 takes its opponents from the field's monster cells.
    if (c.mode == 3)
      for (int col : {10, 11}) f.CellAt(5, col).CellMonsterKind = 40050;
    f.Setup.Side2Planned = 2;
    SetOpponents(f, {{40050, 0, "", 2}});
    BehaviourRec stale;
    stale.Stationary = 1;
    for (int s : {0, 1}) f.BehaviourRecs[s] = stale;
    f.SetUpSide2();
    for (int s : {0, 1}) {
      const BehaviourRec& b = f.Npcs[s].Behaviour;
      SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " slot " << s);
      EXPECT_EQ(b, f.BehaviourRecs[s]);
      EXPECT_EQ(b.Stationary, c.fresh ? 0 : 1);
      EXPECT_EQ(b.SightRange, c.fresh ? 20 : 0);
      EXPECT_EQ(b.SeeksTargets, c.fresh ? 1 : 0);
    }
    delete QoFight;
    QoFight = nullptr;
  }
}

TEST_F(BattleFieldTest, EntryListsAddRemoveAndStayInTheirBounds) {
  TQo_Fight& f = NewFight();
  // Every entry is looked at: on an empty list the keys (0, 0) find the
  // first cleared entry, which is not in use.
  EXPECT_EQ(f.IndexOfListEntry(1, 0, 0), 0);
  EXPECT_EQ(f.MarkList1[0].Used, 0);
  EXPECT_EQ(f.IndexOfListEntry(1, 3, 4), -1);
  f.EditEntryList(0, 0, true, 0, 1);  // removing from an empty list: nothing
  EXPECT_EQ(f.MarkCount1, 0);
  f.EditEntryList(3, 4, false, 11, 2);
  f.EditEntryList(5, 6, false, 12, 2);
  f.EditEntryList(7, 8, false, 13, 2);
  f.EditEntryList(3, 4, true, 0, 2);
  EXPECT_EQ(f.MarkCount2, 2);
  EXPECT_EQ(f.MarkList2[0].Key1, 7);
  EXPECT_EQ(f.MarkList2[0].Value, 13);
  EXPECT_EQ(f.MarkList2[1].Key1, 5);
  EXPECT_EQ(f.MarkList2[2].Used, 0);
  EXPECT_EQ(f.IndexOfListEntry(2, 5, 6), 1);
  EXPECT_EQ(f.IndexOfListEntry(2, 0, 0), 2) << "the entry cleared by the removal";
  f.EditEntryList(9, 9, false, 14, 2);
  EXPECT_EQ(f.MarkList2[2].Key1, 9);
  EXPECT_EQ(f.IndexOfListEntry(4, 9, 9), -1);
  f.EditEntryList(1, 1, false, 1, 4);  // no such list
  // A full list refuses the next entry; the other lists stay untouched.
  for (int i = 0; i < 120; ++i) f.EditEntryList(static_cast<uint8_t>(i), 1, false, 1, 3);
  EXPECT_EQ(f.MarkCount3, 100);
  EXPECT_EQ(f.MarkList3[99].Key1, 99);
  EXPECT_EQ(f.MarkCount2, 3);
  EXPECT_EQ(f.MarkCount1, 0);
}

TEST_F(BattleFieldTest, MinesMarkTheirCellsAndKeepTheirEntries) {
  TQo_Fight& f = NewFight();
  f.Players[0].Camp = 3;
  f.AddMine(10, 20, 41001);
  f.AddMine(30, 40, 41002);
  ASSERT_EQ(f.PlacedItems.size(), 2u);
  EXPECT_EQ(f.PlacedItems[0].Row, 10);
  EXPECT_EQ(f.PlacedItems[0].Col, 20);
  EXPECT_EQ(f.CellAt(30, 40).GroundItemId, 41002);
  EXPECT_EQ(f.CellAt(30, 40).CellItemCamp, 3) << "a mine takes the own fighter's camp";
  EXPECT_EQ(f.CellAt(40, 30).GroundItemId, 0) << "row first, column second";
  // Removing clears the cell and zeroes the entry in its place.
  f.RemoveMine(10, 20);
  ASSERT_EQ(f.PlacedItems.size(), 2u);
  EXPECT_EQ(f.PlacedItems[0].Row, 0);
  EXPECT_EQ(f.PlacedItems[0].Col, 0);
  EXPECT_EQ(f.PlacedItems[1].Row, 30);
  EXPECT_EQ(f.CellAt(10, 20).GroundItemId, 0);
  EXPECT_EQ(f.CellAt(10, 20).CellItemCamp, 0);
  // A cell past the field is refused before the list changes.
  EXPECT_THROW(f.AddMine(251, 0, 1), std::out_of_range);
  EXPECT_EQ(f.PlacedItems.size(), 2u);
  // Only a present fighter of the id steps on a mine.
  f.PlayerCount = 3;
  f.Players[1].CharId = 7;
  f.Players[2].Present = 1;
  f.Players[2].CharId = 7;
  f.MarkSteppedOnMine(7);
  EXPECT_EQ(f.Players[1].SteppedOnMine, 0);
  EXPECT_EQ(f.Players[2].SteppedOnMine, 1);
}

TEST_F(BattleFieldTest, TurnEndRemembersRepeatableCommands) {
  struct Case {
    bool repeat;
    uint8_t autoRepeat, command, stage, chosen;
    bool remembered, pending, emptied;
    bool bagOpened = false;  // the bag button (12) was pressed first
  } cases[] = {
      {false, 1, 3, 1, 0, false, false, false},  // without repeat only the command ends: the gauge stays
      {true, 1, 21, 1, 0, false, false, true},  // 21 is not repeated, the gauge empties
      {true, 1, 27, 2, 4, true, true, true},
      {true, 0, 3, 1, 0, false, false, true},   // the option "战斗快捷" is off
      // After the bag window was opened the command is kept but does not wait.
      {true, 1, 27, 2, 4, true, false, true, true},
  };
  Tqm_GameSet settings;
  settings.ResetDefaults();
  test_support::ScopedGlobal guard(qm_GameSet, &settings);
  for (const Case& c : cases) {
    TQo_Fight& f = NewFight();
    settings.Options[9] = c.autoRepeat;
    if (c.bagOpened) {
      f.CurCommand.ChosenKind = 12;
      f.AttackCommand(0);
      ASSERT_EQ(f.CurCommand.PanelOpened, 1);
    }
    f.CurCommand.Kind = c.command;
    f.CurCommand.Stage = c.stage;
    f.CurCommand.SubKind = c.chosen;
    f.Players[0].LeadValue = 43;
    f.FinishOwnCommand(c.repeat);
    SCOPED_TRACE(testing::Message() << "command " << int(c.command) << " repeat " << c.repeat);
    EXPECT_EQ(f.CurCommand.Kind, 0);
    EXPECT_EQ(f.CurCommand.QueuedCommand[1], c.remembered ? c.command : 0);
    if (c.remembered) {
      EXPECT_EQ(f.CurCommand.QueuedCommand[2], c.stage == 1 ? c.command : c.chosen);
    }
    EXPECT_EQ(f.CurCommand.QueuedCommand[3], c.pending ? 1 : 0);
    EXPECT_EQ(f.Players[0].LeadValue, c.emptied ? 0 : 43);
    delete QoFight;
    QoFight = nullptr;
  }
}

TEST(BattleFieldRules, MenuUseMask) {
  EXPECT_TRUE(TQo_Fight::MenuUseAllowed(1, 1));
  EXPECT_TRUE(TQo_Fight::MenuUseAllowed(8, 128));
  EXPECT_FALSE(TQo_Fight::MenuUseAllowed(2, 1));
  EXPECT_FALSE(TQo_Fight::MenuUseAllowed(9, 255));
  EXPECT_FALSE(TQo_Fight::MenuUseAllowed(0, 255));
}

TEST_F(BattleFieldTest, FacingMessageTurnsTowardTheNamedFighter) {
  TQo_Fight& f = NewFight();
  f.Players[0].Present = f.Players[1].Present = 1;
  f.Players[0].CharId = 5000;
  f.Players[1].CharId = 6000;
  f.Players[1].PixelX = 300;  // east of the own fighter
  f.Npcs[0].Present = f.Npcs[1].Present = 1;
  f.Npcs[0].CharId = 100040001;
  f.Npcs[1].CharId = 100140001;
  f.Npcs[0].PixelY = 400;  // south of slot 1
  f.RecountSides();
  const std::string id6000 = std::string("\0\0\0\0\0", 5) + std::string("\x70\x17\0\0", 4);
  const std::string idNpc = std::string(5, '\0') + std::string("\x41\x7d\xf6\x05", 4);
  // An unknown kind or an out-of-range slot: nothing.
  f.ApplyFacingMessage(0, 12, id6000, 0);
  f.ApplyFacingMessage(0, 11, id6000, 250);
  f.ApplyFacingMessage(0, 11, id6000, -1);
  EXPECT_EQ(f.Players[0].Direction, 0);
  EXPECT_TRUE(sent.empty());
  // Too short a text names nobody; the own fighter still reports its facing.
  f.ApplyFacingMessage(0, 11, id6000.substr(0, 8), 0);
  EXPECT_EQ(f.Players[0].Direction, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "E7 88 13 00 00 00");
  f.ApplyFacingMessage(0, 11, id6000, 0);
  EXPECT_EQ(f.Players[0].Direction, 6);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[1]), "E7 88 13 00 00 06");
  // A side-2 fighter this client drives reports its own facing.
  f.DrivesNpcs = 1;
  f.ApplyFacingMessage(1, 11, idNpc, 1);
  EXPECT_EQ(f.Npcs[1].Direction, 4);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(Hex(sent[2]), "E7 E1 03 F8 05 04");
}

TEST(BattleFieldData, SceneEntriesAreCheckedBeforeTheyNameAScene) {
  struct Case {
    std::string bytes;
    bool ok;
    std::string scene;
    uint8_t layer;
  } cases[] = {
      {std::string("\x05g5001\0\0\0\0\0\x02", 12), true, "g5001", 2},
      {std::string("\x0a" "ABCDEFGH_9" "\x00", 12), true, "ABCDEFGH_9", 0},
      {std::string("\x14" "ABCDEFGHIJ" "\x01", 12), true, "ABCDEFGHIJ", 1},  // a length above 10 is cut to 10
      {std::string("\x05g5001\0\0\0\0\0\x0a", 12), false, "", 0},       // layer 10
      {std::string("\x05..\\ab\0\0\0\0\0\x00", 12), false, "", 0},      // not a plain name
      {std::string("\x00\0\0\0\0\0\0\0\0\0\0\x00", 12), false, "", 0},  // empty
      {std::string("\x05g5001", 6), false, "", 0},                      // short
  };
  for (const Case& c : cases) {
    std::string scene, error;
    uint8_t layer = 99;
    EXPECT_EQ(TQo::ReadFieldSceneEntry(c.bytes, scene, layer, error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(scene, c.scene);
      EXPECT_EQ(layer, c.layer);
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_TRUE(scene.empty());
    }
  }
}

TEST_F(BattleFieldTest, FieldScriptEntriesAreReadRecordByRecord) {
  TQo_Fight& f = NewFight();
  datawriter::MrgWriter w;
  datawriter::Bytes roles = {3, 4, 0x41, 0x9C, 2, 0, 0, 0, 1, 2, 3};  // one whole record and 3 bytes
  w.Add("1", roles);
  w.Add("2", datawriter::Bytes(7, 1));                                     // no whole record
  w.Add("3", datawriter::Bytes{151, 4, 0x41, 0x9C, 2, 0, 0, 0});          // row 151 marks no cell
  datawriter::Bytes talk;
  for (int i = 0; i < 80; ++i) talk.insert(talk.end(), {static_cast<uint8_t>(i + 1), 0, 7, 0, 0, 0, 0, 0});
  w.Add("4", talk);
  w.Add("5", datawriter::Bytes(51, 9));  // limits shorter than two records
  auto archive = Tqm_MrgFile::FromBytes(w.Build());
  EXPECT_TRUE(TQo::LoadFieldRoles(f, *archive, "1"));
  EXPECT_EQ(f.RoleList[0].RoleId, 40001);
  EXPECT_EQ(f.CellAt(3, 4).CellMonsterKind, 40001);
  EXPECT_EQ(f.CellAt(3, 4).CellMonsterCamp, 2);
  EXPECT_EQ(f.RoleList[1].RoleId, 0);
  f.RoleList.Clear();
  EXPECT_TRUE(TQo::LoadFieldRoles(f, *archive, "2"));
  EXPECT_EQ(f.RoleList[0].Row, 0);
  EXPECT_TRUE(TQo::LoadFieldRoles(f, *archive, "3"));
  EXPECT_EQ(f.RoleList[0].Row, 151);
  EXPECT_FALSE(TQo::LoadFieldRoles(f, *archive, "9"));
  EXPECT_TRUE(TQo::LoadFieldTalk(f, *archive, "4"));
  EXPECT_EQ(f.TalkTable[63].Speaker, 64);
  EXPECT_EQ(f.TalkTable[63].LineId, 7);
  EXPECT_EQ(f.TalkTable[64].Speaker, 0);
  EXPECT_THROW(TQo::LoadFieldLimits(f, *archive, "5"), std::exception);
}

TEST_F(BattleFieldTest, RandomTableReadsWholeRowsAndAMissingFileGivesZeros) {
  const std::string dir = ::testing::TempDir() + "randomtab_test_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/RandomTab.Dat";
  {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 300; ++i) out.put(static_cast<char>(i % 251 + 1));
  }
  qo.LoadRandomTab(path);
  EXPECT_EQ(qo.RandomTable(0, 0), 1);
  EXPECT_EQ(qo.RandomTable(0, 255), 5);
  EXPECT_EQ(qo.RandomTable(1, 0), 0);  // the 44 bytes of row 1 are not a whole row
  qo.LoadRandomTab(dir + "/missing.Dat");
  EXPECT_EQ(qo.RandomTable(0, 0), 0);
  std::filesystem::remove_all(dir);
}

// A table that cannot be read (here a folder in the file's place) shows
// the error box once; a missing or an empty one shows nothing.
TEST_F(BattleFieldTest, AnUnreadableRandomTableShowsTheErrorBox) {
  const std::string dir = ::testing::TempDir() + "randomtab_error_" + std::to_string(getpid());
  std::filesystem::create_directories(dir + "/RandomTab.Dat");
  std::ofstream(dir + "/Empty.Dat", std::ios::binary).close();
  platform::SetDialogsHeadless(true);
  platform::TakeShownDialogs();
  qo.LoadRandomTab(dir + "/missing.Dat");
  qo.LoadRandomTab(dir + "/Empty.Dat");
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  qo.LoadRandomTab(dir + "/RandomTab.Dat");
  EXPECT_EQ(platform::TakeShownDialogs(), std::deque<std::string>{"RandomTab.Dat Error"});
  EXPECT_EQ(qo.RandomTable(0, 0), 0);
  std::filesystem::remove_all(dir);
}

TEST_F(BattleFieldTest, LoadingReportsOfThePreparedField) {
  TQo_Fight& f = NewFight();
  qo.BattleNumber = 77;
  f.BattleMode = 1;
  MakeField(f, 3);
  f.Grid(1, 0).EscapeCell = 1;
  f.Grid(0, 2).EscapeCell = 1;
  f.Grid(2, 2).EscapeCell = 1;
  f.Grid(2, 2).Usable = 0;
  f.Npcs[1].Present = 1;
  f.Npcs[1].CharId = 100140001;
  f.Npcs[1].Row = 2;
  f.Npcs[1].Col = 3;
  f.RecountSides();
  f.Setup.LoadReport = 5;
  for (uint8_t kind : {0xD9, 0xD2, 0xDA, 0xDB, 0xEE, 0xF5}) SendBattleCommand(kind, 0, 0);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(Hex(sent[0]), "D9 4D 00 01 00 00 02");  // column by column
  EXPECT_EQ(Hex(sent[1]), "D2 4D 00 00 00 04");
  EXPECT_EQ(Hex(sent[2]), "DA 01 00 E1 03 F8 05 02 03");
  EXPECT_EQ(Hex(sent[3]), "DB 05");
  EXPECT_EQ(Hex(sent[4]), "EE");
  // Watching: no position report.
  f.ViewMode = 6;
  SendBattleCommand(0xE3, 0, 0);
  EXPECT_EQ(sent.size(), 5u);
}


// The command buttons: rules per battle mode and the layout files, in a
// temporary data folder.
class ButtonsTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    // One folder per test: ctest runs the tests of this suite side by side.
    dir = ::testing::TempDir() + "buttons_test_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
          "_" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/FightDat");
    ShareFolder = dir + "/";
    role.FCharacterId = 5000;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    BattleFieldTest::TearDown();
  }
  void WriteLayout(const std::string& name, const std::vector<std::pair<int32_t, int32_t>>& records) {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    for (const auto& [x, y] : records)
      for (int32_t v : {x, y})
        for (int k = 0; k < 4; ++k) out.put(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
  }
  test_support::ScopedGlobal<std::string> share{ShareFolder};
  std::vector<int> Enabled(const TQo_Fight& f) const {
    std::vector<int> on;
    for (int i = 1; i <= 34; ++i)
      if (f.CommandTable[i].Enabled) on.push_back(i);
    return on;
  }
  std::string dir;
};

TEST_F(ButtonsTest, CommandTableRulesPerMode) {
  struct Case {
    uint8_t mode;
    int32_t battleMap;
    uint16_t sceneMap;
    std::vector<int> enabled;
  } cases[] = {
      {1, 770000, 1000, {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {26, 0, 1000, {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 34}},
      {1, 0, 1750, {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 28, 29}},
      {10, 0, 1710, {1, 2, 3, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {10, 0, 1716, {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {11, 0, 1000, {1, 2, 3, 4, 6, 9, 14}},
      {13, 9603, 1000, {1, 2, 3, 4, 6, 9, 14}},
      {13, 9610, 1000, {1, 2, 3, 9, 10, 14}},
      {15, 0, 1000, {1, 2, 3, 4, 10, 14}},
      {25, 0, 1000, {1, 2, 3, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
  };
  for (const Case& c : cases) {
    TQo_Fight& f = NewFight();
    f.BattleMode = c.mode;
    f.BattleMap = c.battleMap;
    scene.MapId = c.sceneMap;
    f.SetUpCommandButtons();
    EXPECT_EQ(Enabled(f), c.enabled) << "mode " << int(c.mode) << " map " << c.battleMap << "/" << c.sceneMap;
    if (c.mode == 15) {
      EXPECT_EQ(f.CommandTable[2].Caption, TQo_Fight::ButtonCaption(35));
      EXPECT_EQ(f.CommandTable[4].Caption, TQo_Fight::ButtonCaption(37));
    } else {
      EXPECT_EQ(f.CommandTable[2].Caption, TQo_Fight::ButtonCaption(2));
    }
    delete QoFight;
    QoFight = nullptr;
  }
}

TEST_F(ButtonsTest, LayoutComesFromTheDefaultsAndTheOwnFileIsWritten) {
  std::vector<std::pair<int32_t, int32_t>> defaults(35, {0, 0});
  for (int i = 1; i <= 21; ++i) defaults[static_cast<size_t>(i)] = {10 * i, 500};
  WriteLayout("FightDat/BtDefine.dat", defaults);
  TQo_Fight& f = NewFight();
  f.Players[0].CharId = 5000;
  f.SetUpCommandButtons();
  EXPECT_EQ(f.CommandTable[3].Left, 30);
  EXPECT_EQ(f.CommandTable[22].Left, 30);
  EXPECT_EQ(f.CommandTable[25].Left, 150);
  EXPECT_EQ(f.CommandTable[25].Top, 400);
  EXPECT_EQ(f.CommandTable[26].Left, 15);
  EXPECT_EQ(f.CommandTable[34].Left, 700);
  EXPECT_EQ(f.CommandTable[31].Left, 94);
  EXPECT_EQ(f.CommandTable[31].Top, 15);
  // The own layout now exists: 35 records, record 0 the own fighter's id.
  const std::string own = dir + "/prlfile/Btn5000.prl";
  ASSERT_TRUE(std::filesystem::exists(own));
  EXPECT_EQ(std::filesystem::file_size(own), 280u);
  EXPECT_FALSE(std::filesystem::exists(platform::TemporaryPathOf(own)));
  // A moved button is kept in it and read back by the next battle.
  f.CommandTable[3].Left = 333;
  f.SaveButtonLayout();
  delete QoFight;
  QoFight = nullptr;
  TQo_Fight& g = NewFight();
  g.SetUpCommandButtons();
  EXPECT_EQ(g.CommandTable[3].Left, 333);
  EXPECT_EQ(g.CommandTable[0].Left, 5000);
}

TEST_F(ButtonsTest, OddLayoutFilesAreReadWithinTheTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> own;
    int32_t x3, x22;
  } cases[] = {
      // Records 22..25 all (0, y): the boost buttons get their default places.
      {"defaults", {{5000, 0}, {1, 1}, {2, 2}, {3, 3}}, 3, 30},
      // Another character's layout is read only up to record 0, then the defaults.
      {"other", {{6000, 0}, {1, 1}, {2, 2}, {77, 3}}, 90, 30},
      // Records past the 35th are ignored; 22..25 all holding the own id get their places.
      {"long", std::vector<std::pair<int32_t, int32_t>>(60, {5000, 9}), 5000, 30},
  };
  std::vector<std::pair<int32_t, int32_t>> defaults(35, {0, 0});
  defaults[3] = {90, 90};
  WriteLayout("FightDat/BtDefine.dat", defaults);
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir + "/prlfile");
    std::filesystem::create_directories(dir + "/prlfile");
    WriteLayout("prlfile/Btn5000.prl", c.own);
    TQo_Fight& f = NewFight();
    f.LoadButtonLayout();
    EXPECT_EQ(f.CommandTable[3].Left, c.x3) << c.name;
    EXPECT_EQ(f.CommandTable[22].Left, c.x22) << c.name;
    delete QoFight;
    QoFight = nullptr;
  }
}

}  // namespace battlefield_test
