// The battle arrays: their tables and turned patterns, the placement marks
// in the cell records, their removal and the room check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/qo_batary.h"
#include "battle/qo_battlemsg.h"
#include "battle/qo_diffunit.h"
#include "battle_fixture.h"

namespace battle_array_test {

constexpr int32_t kArrayIds[] = {101901, 111301, 230601, 261501, 190701, 121201, 361101, 212301, 223301};

class BattleArrayTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StartOwnBattle(20);
    Me().Row = Me().Col = 10;
    Me().Direction = 6;
  }
  // The cells of the 5 x 5 square around the own fighter with the pattern set.
  std::vector<std::pair<int, int>> PatternCells() {
    std::vector<std::pair<int, int>> cells;
    for (int r = 8; r <= 12; ++r)
      for (int c = 8; c <= 12; ++c)
        if (Qo_BatAryUnit::ArrayPatternAt(F(), r, c, 0)) cells.emplace_back(r, c);
    return cells;
  }
  std::vector<std::pair<int, int>> MemberCells() {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r <= F().GridSize; ++r)
      for (int c = 0; c <= F().GridSize; ++c)
        if (F().CellAt(r, c).ArrayMember) cells.emplace_back(r, c);
    return cells;
  }
};

TEST_F(BattleArrayTest, TablesAgreeWithThePatterns) {
  for (int32_t id : kArrayIds) {
    SCOPED_TRACE(id);
    Me().PlacedArray = id;
    for (uint8_t dir = 0; dir < 8; ++dir) {
      Me().Direction = dir;
      EXPECT_EQ(PatternCells().size(), Qo_BatAryUnit::ArrayMembers(id));
    }
    EXPECT_EQ(Qo_BatAryUnit::ArrayGroup(id), id / 10000);
  }
  EXPECT_EQ(Qo_BatAryUnit::ArrayMembers(0), 0);
  EXPECT_EQ(Qo_BatAryUnit::ArraySlotA(555), 10);
  EXPECT_EQ(Qo_BatAryUnit::ArraySlotB(555), 10);
  EXPECT_EQ(Qo_BatAryUnit::ArraySlotA(261501), 4);
  EXPECT_EQ(Qo_BatAryUnit::ArraySlotB(261501), 11);
  struct Code {
    uint8_t code, slot;
  } codes[] = {{0, 11}, {18, 11}, {12, 2}, {13, 4}, {15, 3}, {11, 0}, {14, 0}};
  for (const Code& c : codes) EXPECT_EQ(Qo_BatAryUnit::WeaponSlotOfCode(c.code), c.slot) << int{c.code};
  EXPECT_EQ(Qo_BatAryUnit::SlotWeaponCodeA(11), 0);
  EXPECT_EQ(Qo_BatAryUnit::SlotWeaponCodeB(11), 18);
  EXPECT_EQ(Qo_BatAryUnit::SlotWeaponCodeB(4), 13);
  EXPECT_EQ(Qo_BatAryUnit::SlotWeaponCodeA(7), 20);
}

TEST_F(BattleArrayTest, PatternsTurnWithTheFacing) {
  Me().PlacedArray = 101901;  // row 1: 01010, row 2: 00100
  using Cells = std::vector<std::pair<int, int>>;
  struct Case {
    uint8_t dir;
    Cells cells;
  } cases[] = {
      {6, {{9, 9}, {9, 11}, {10, 10}}},    // as written
      {7, {{9, 9}, {9, 11}, {10, 10}}},
      {0, {{9, 9}, {10, 10}, {11, 9}}},    // transposed
      {2, {{10, 10}, {11, 9}, {11, 11}}},  // upside down
      {4, {{9, 11}, {10, 10}, {11, 11}}},
      {8, {}},                             // no facing: nothing
  };
  for (const Case& c : cases) {
    Me().Direction = c.dir;
    EXPECT_EQ(PatternCells(), c.cells) << int{c.dir};
  }
  EXPECT_EQ(Qo_BatAryUnit::ArrayPatternAt(F(), 13, 10, 0), 0);  // outside the square
}

TEST_F(BattleArrayTest, PlacingTakesThePatternCellsAndRefusesTakenOrBlockedOnes) {
  TQo_Fight& f = F();
  Me().PlacedArray = 101901;
  Qo_DiffUnit::MarkReach(f, 4, 0);
  EXPECT_EQ(MemberCells(), (std::vector<std::pair<int, int>>{{9, 9}, {9, 11}, {10, 10}}));
  const CellRecord& cell = f.CellAt(9, 9);
  EXPECT_EQ(cell.ArrayId, 101901);
  EXPECT_EQ(cell.ArrayCamp, 1);
  EXPECT_EQ(cell.ArraySize, 3);
  EXPECT_EQ(cell.ArrayGroup, 10);
  EXPECT_EQ(cell.ArraySlotA, 3);
  EXPECT_EQ(f.ArrayCheckFlag, 1);
  EXPECT_EQ(f.NoRoomForArray, 0);
  // Marked again over its own cells: no room.
  Qo_DiffUnit::MarkReach(f, 4, 0);
  EXPECT_EQ(f.NoRoomForArray, 1);
  // A prop blocks a pattern cell only with a blocking kind on an unreached cell.
  struct Case {
    uint16_t moveValue;
    uint8_t prop;
    bool blocked;
  } cases[] = {{99, 0, false}, {99, 1, false}, {99, 8, false}, {100, 5, true}, {100, 9, true}, {98, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop * 1000 + c.moveValue);
    for (auto [r, cc] : MemberCells()) f.CellAt(r, cc) = CellRecord{};
    f.NoRoomForArray = 0;
    f.MoveValueAt(9, 11) = c.moveValue;
    f.CellAt(9, 11).CellPropKind = c.prop;
    Qo_DiffUnit::MarkReach(f, 4, 0);
    EXPECT_EQ(f.NoRoomForArray, c.blocked ? 1 : 0);
    EXPECT_EQ(f.CellAt(9, 11).ArrayMember, c.blocked ? 0 : 1);
    f.MoveValueAt(9, 11) = 0;
    f.CellAt(9, 11).CellPropKind = 0;
  }
}

TEST_F(BattleArrayTest, ClearingTouchesOnlyTheOwnCampsCells) {
  TQo_Fight& f = F();
  Me().PlacedArray = 101901;
  Qo_DiffUnit::MarkReach(f, 4, 0);
  // A neighbouring array of another camp inside the square.
  CellRecord& other = f.CellAt(12, 12);
  other.ArrayMember = 1;
  other.ArrayCamp = 2;
  other.ArrayId = 212301;
  Me().ArrayActive = 1;
  Me().ArrayCodes[3] = 901;
  sent.clear();
  Qo_BatAryUnit::ClearArrayPlacement(f, 0);
  EXPECT_EQ(MemberCells(), (std::vector<std::pair<int, int>>{{12, 12}}));
  EXPECT_EQ(f.CellAt(9, 9).ArraySlotA, 10);
  EXPECT_EQ(Me().PlacedArray, 0);
  EXPECT_EQ(Me().ArrayActive, 0);
  EXPECT_EQ(Me().ArrayCodes[3], 0);  // slot A of the array the fighter stood on
  EXPECT_EQ(f.ArrayCheckFlag, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xE8);
  // Giving the own array up sends 0xEC once.
  sent.clear();
  Qo_BatAryUnit::WithdrawOwnArray(f);
  EXPECT_TRUE(sent.empty());
  Me().PlacedArray = 101901;
  Qo_DiffUnit::MarkReach(f, 4, 0);
  Qo_BatAryUnit::WithdrawOwnArray(f);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xEC);
  EXPECT_EQ(MemberCells(), (std::vector<std::pair<int, int>>{{12, 12}}));
}

TEST_F(BattleArrayTest, RoomForTheOwnArrayByBattle) {
  TQo_Fight& f = F();
  Me().PlacedArray = 101901;
  Qo_DiffUnit::MarkReach(f, 4, 0);
  struct Case {
    uint8_t mode;
    int32_t map;
    bool room;
  } cases[] = {{1, 0, true}, {3, 9601, false}, {12, 9603, false}, {3, 9604, true}};
  for (const Case& c : cases) {
    f.BattleMode = c.mode;
    f.BattleMap = c.map;
    f.NoRoomForArray = 0;
    Qo_DiffUnit::CheckArrayRoom(f);
    EXPECT_EQ(f.NoRoomForArray, c.room ? 0 : 1) << c.mode * 100000 + c.map;
  }
  // One member cell lost: no room for a three-cell array.
  f.BattleMode = 1;
  f.BattleMap = 0;
  f.CellAt(9, 9).ArrayMember = 0;
  f.NoRoomForArray = 0;
  Qo_DiffUnit::CheckArrayRoom(f);
  EXPECT_EQ(f.NoRoomForArray, 1);
}

TEST_F(BattleArrayTest, AWorkingArrayTurnsASkillOfItsGroupIntoItsOwn) {
  TQo_Fight& f = F();
  Me().PlacedArray = 230601;  // group 23
  Me().Direction = 6;
  Qo_DiffUnit::MarkReach(f, 4, 0);
  ASSERT_EQ(f.CellAt(10, 10).ArrayId, 230601);
  struct Case {
    uint8_t active;
    int32_t skill, effect;
  } cases[] = {{1, 2301, 230601}, {1, 3800, 230601}, {1, 1201, 120101}, {0, 2301, 777}};
  for (const Case& c : cases) {
    Me().ArrayActive = c.active;
    Me().EffectId = 777;
    Qo_BatAryUnit::ApplyArrayToSkill(f, c.skill);
    EXPECT_EQ(Me().EffectId, c.effect) << c.skill;
  }
}

TEST_F(BattleArrayTest, FormationsCountTheirCellsWhileTheyLast) {
  TQo_Fight& f = F();
  // Kind 3 at row 1, column 1: slot 2 (row -1) is off the grid.
  Me().Row = Me().Col = 1;
  Me().FormationCells[2] = {7, 7};
  Qo_BatAryUnit::JoinFormation(f, 0, 3);
  const std::pair<int, int> counted[] = {{1, 1}, {0, 0}, {2, 2}, {3, 2}};
  for (auto [r, c] : counted) EXPECT_EQ(f.CellAt(r, c).FormationCount[3], 1) << r << "," << c;
  EXPECT_EQ(Me().FormationCells[2].Col, 7);  // kept
  EXPECT_EQ(Me().FormationCells[5].Row, 3);
  EXPECT_EQ(Me().FormationCells[5].Col, 2);
  // Leaving needs a formation id of the four kinds.
  Qo_BatAryUnit::LeaveFormation(f, 0);
  EXPECT_EQ(f.CellAt(1, 1).FormationCount[3], 1);
  Me().FormationId = 412901;
  Me().FormationMembers = 4;
  f.CellAt(7, 7).FormationCount[3] = 0;
  Qo_BatAryUnit::LeaveFormation(f, 0);
  for (auto [r, c] : counted) EXPECT_EQ(f.CellAt(r, c).FormationCount[3], 0);
  EXPECT_EQ(f.CellAt(7, 7).FormationCount[3], 0);  // never below 0
  EXPECT_EQ(Me().FormationId, 0);
  EXPECT_EQ(Me().FormationMembers, 0);
  EXPECT_EQ(Me().FormationCells[5].Row, 0);
}

// The codes of the messages sent since the last call, with each message's
// second byte (the 0xE8 state, the 0xEC id's low byte).
std::vector<std::pair<int, int>> SentHeads(std::vector<std::string>& sent) {
  std::vector<std::pair<int, int>> heads;
  for (const std::string& m : sent)
    heads.emplace_back(m.empty() ? -1 : static_cast<uint8_t>(m[0]), m.size() < 2 ? -1 : static_cast<uint8_t>(m[1]));
  sent.clear();
  return heads;
}

// Array 361101 (size 3, the unarmed slot 11, group 36) placed by the own
// fighter at (10, 10) facing 6: cells (10, 10), (11, 9) and (11, 11); two
// mates of the own camp who know it stand on the other two.
class WorkingArrayTest : public BattleArrayTest {
 protected:
  void SetUp() override {
    BattleArrayTest::SetUp();
    role.ArrayArtWords = {0, 0, 0};
    role.FourthArrayArtWord = 3611;
    role.LearntArrayNumber = 3611;
    for (uint32_t id : {5000u, 6001u, 6002u}) men.AddMan(id);
    Me().PlacedArray = 361101;
    Qo_DiffUnit::MarkReach(F(), 4, 0);
    F().PlayerCount = 3;
    Arrange();
  }
  // The two mates as they start.
  void Arrange() {
    for (int i = 1; i <= 2; ++i) {
      Human& m = F().Players[i];
      m = Human{};
      m.Present = 1;
      m.CharId = m.KindId = 6000 + i;
      m.Camp = 1;
      m.Row = 11;
      m.Col = i == 1 ? 9 : 11;
      m.LearntArray = 361101;
      m.ArrayCodes[11] = 3611;
    }
  }
};

TEST_F(WorkingArrayTest, AnArrayWorksWithExactlyItsSizeOfQualifiedMembers) {
  struct Case {
    const char* name;
    std::function<void(Human&)> change;
    uint8_t count;
  } cases[] = {
      {"all three qualified", [](Human&) {}, 3},
      {"a mate not on the map", [](Human& m) { m.CharId = 7777; }, 2},
      {"a mate of another camp", [](Human& m) { m.Camp = 2; }, 2},
      {"a mate off the array's cells", [](Human& m) { m.Row = 15; }, 2},
      {"two on one cell count for neither", [](Human& m) { m.Col = 9; }, 1},
      {"a mate's art of another group", [](Human& m) { m.ArrayCodes[11] = 3501; }, 2},
      {"a mate who learnt another array", [](Human& m) { m.LearntArray = 101901; }, 2},
      {"a fallen mate", [](Human& m) { m.Fallen = 1; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange();
    c.change(F().Players[2]);
    Qo_BatAryUnit::UpdateArrays(F());
    EXPECT_EQ(Me().ArrayCount, c.count);
    EXPECT_EQ(Me().ArrayActive, c.count == 3 ? 1 : 0);
    EXPECT_EQ(F().Players[1].ArrayActive, c.count == 3 ? 1 : 0);
  }
}

// Any other slot of the side's player count on a member's cell keeps that
// member out of the count, whether it is still present or not.
TEST_F(WorkingArrayTest, AnotherSlotOnAMembersCellKeepsItOutWhateverItsState) {
  struct Case {
    const char* name;
    uint8_t present, fallen;
  } cases[] = {{"a slot whose fighter left", 0, 0}, {"a fallen fighter", 1, 1}};
  men.AddMan(6003);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange();
    sent.clear();
    Human& other = F().Players[3];
    other = Human{};
    other.CharId = other.KindId = 6003;
    other.Present = c.present;
    other.Fallen = c.fallen;
    other.Camp = 1;
    other.Row = 11;
    other.Col = 11;
    F().PlayerCount = 3;
    Qo_BatAryUnit::UpdateArrays(F());
    EXPECT_EQ(Me().ArrayCount, 3) << "beyond the player count the slot is not looked at";
    EXPECT_EQ(SentHeads(sent), (std::vector<std::pair<int, int>>{{0xE8, 1}}));
    F().PlayerCount = 4;
    Qo_BatAryUnit::UpdateArrays(F());
    EXPECT_EQ(Me().ArrayCount, 2);
    EXPECT_EQ(Me().ArrayActive, 0);
    EXPECT_EQ(SentHeads(sent), (std::vector<std::pair<int, int>>{{0xE8, 0}}));
  }
}

TEST_F(WorkingArrayTest, TheOwnArraysStartAndEndAreReportedOnce) {
  role.FourthArrayArtWord = 3800;
  role.ArrayArtWords = {1201, 3800, 2601};
  Qo_BatAryUnit::UpdateArrays(F());
  EXPECT_EQ(Me().ArrayCodes[11], 2307);  // the fourth word's 3800 is stored as 2307
  EXPECT_EQ(Me().ArrayCodes[3], 3800);   // the others take it as it comes
  EXPECT_EQ(Me().LearntArray, 361101);
  EXPECT_EQ(Me().ArrayCount, 2);  // the own art is no longer of the group
  EXPECT_TRUE(SentHeads(sent).empty());
  role.FourthArrayArtWord = 3611;
  Qo_BatAryUnit::UpdateArrays(F());
  EXPECT_EQ(Me().ArrayActive, 1);
  EXPECT_EQ(SentHeads(sent), (std::vector<std::pair<int, int>>{{0xE8, 1}}));
  Qo_BatAryUnit::UpdateArrays(F());
  EXPECT_TRUE(SentHeads(sent).empty());
  F().Players[2].Row = 15;
  Qo_BatAryUnit::UpdateArrays(F());
  EXPECT_EQ(Me().ArrayActive, 0);
  EXPECT_EQ(SentHeads(sent), (std::vector<std::pair<int, int>>{{0xE8, 0}}));
}

// The arrays the server gives the own fighter (0xEE) are what the array
// check refreshes it from, so they outlive the next check.
TEST_F(WorkingArrayTest, TheOwnFightersKnownArraysOutliveTheArrayCheck) {
  role.ArrayArtWords = {0, 0, 0};
  role.FourthArrayArtWord = 0;
  role.LearntArrayNumber = 0;
  // One record: the fighter id, four array art words and the array number.
  const auto record = [](uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t number) {
    std::string r = {static_cast<char>(5000 & 0xFF), static_cast<char>(5000 >> 8), 0, 0};
    for (uint16_t w : {a, b, c, d, number}) r += {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
    return r;
  };
  ProcessBattleMessage(0xEE, record(1201, 3800, 2601, 3611, 3611));
  sent.clear();
  Qo_BatAryUnit::UpdateArrays(F());
  EXPECT_EQ(Me().ArrayCodes[2], 1201);
  EXPECT_EQ(Me().ArrayCodes[3], 3800);
  EXPECT_EQ(Me().ArrayCodes[11], 3611);
  EXPECT_EQ(Me().LearntArray, 361101);
  EXPECT_EQ(Me().ArrayActive, 1);
  EXPECT_EQ(SentHeads(sent), (std::vector<std::pair<int, int>>{{0xE8, 1}}));
  // A fourth word of 3800 stays 3800 in the role and is 2307 on the fighter.
  ProcessBattleMessage(0xEE, record(0, 0, 0, 3800, 3611));
  Qo_BatAryUnit::UpdateArrays(F());
  EXPECT_EQ(role.FourthArrayArtWord, 3800);
  EXPECT_EQ(Me().ArrayCodes[11], 2307);
}

TEST_F(BattleArrayTest, ChoosingAnArtPlacesAnArrayOrSwitchesTheFormation) {
  TQo_Fight& f = F();
  TableStructure& list = f.CommandTable[16];
  list.SkillCount = 1;
  using Heads = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    int32_t art, formation, placed;
    Heads heads;
    int32_t placedAfter;
  } cases[] = {
      {"a formation switched on", 4128, 0, 0, {{0xEC, 0x81}}, 0},
      {"the same formation again: off", 4128, 412801, 0, {{0xEC, 0}}, 0},
      {"another formation: off, then on", 4127, 412801, 0, {{0xEC, 0}, {0xEC, 0x1D}}, 0},
      {"a formation while an array is placed", 4128, 0, 101901, {{0xEC, 0}, {0xEC, 0x81}}, 0},
      {"an array while a formation is on", 1019, 412801, 0, {{0xEC, 0}, {0xE7, -2}, {0xEC, 0x0D}}, 101901},
      {"another array over the placed one", 1019, 0, 361101, {{0xE7, -2}, {0xEC, 0}, {0xEC, 0x0D}}, 101901},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.Skills[1].SkillId = c.art;
    Me().FormationId = c.formation;
    Me().PlacedArray = c.placed;
    sent.clear();
    Qo_BatAryUnit::SelectArt(f);
    Heads heads = SentHeads(sent);
    for (auto& h : heads)
      if (h.first == 0xE7) h.second = -2;  // the facing report's id byte
    EXPECT_EQ(heads, c.heads);
    EXPECT_EQ(Me().PlacedArray, c.placedAfter);
    EXPECT_EQ(Me().FormationId, c.formation);  // only the server's answer changes it
  }
}

}  // namespace battle_array_test
