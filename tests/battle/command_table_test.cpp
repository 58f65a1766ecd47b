// The command buttons' menu lists from the chosen martial skills, the
// opening talk of the school battles, a mercenary's new mode, the horse
// capture and the building at a chosen cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/qo_fight_tick.h"
#include "battle_fixture.h"
#include "gamedata/item_table.h"
#include "gamedata/npc_table.h"
#include "protocol/qm_comm.h"
#include "scene/mib_objarray.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace command_table_test {

// Fixture for battles whose rules read the global item and NPC tables. A test writes records
// straight into those tables and notes the keys in items and npcKinds. TearDown needs these notes
// to take the entries out again; otherwise a later test would find a weapon or an NPC it never set
// up.
class CommandTableTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // One test replaces InitFighterAi in these hooks, so they are registered before its body runs.
    globals.Keep(BattleRuleHooks);
  }
  void TearDown() override {
    for (uint16_t id : items) gamedata::ItemIdIndex[id] = 0;
    // Positions start at 1 and ItemCount bounds the loop, so the count goes back to 0 after the
    // records are cleared, not before.
    for (uint16_t p = 1; p <= gamedata::ItemCount; ++p) gamedata::ItemRecords[p] = {};
    gamedata::ItemCount = 0;
    for (int32_t kind : npcKinds) gamedata::NpcIndex[static_cast<size_t>(kind)] = 0;
    gamedata::NpcTable[1] = {};
    BattleTest::TearDown();
  }
  // A weapon of the item-table kind (1..5: martial types 11..15) in hand.
  void Wield(uint16_t item, uint8_t kind) {
    // Counting up first gives the first weapon position 1, which leaves index 0 for ids without a
    // record.
    const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemRecords[position].SetItemId(item);
    gamedata::ItemRecords[position].SetKind(kind);
    gamedata::ItemIdIndex[item] = position;
    items.push_back(item);
    role.Equip[5].ItemId = item;
  }
  // The skill ids in the button's menu, in row order. Rows are numbered from 1, and the cap of 16
  // keeps the reads bounded should SkillCount ever be larger.
  std::vector<int32_t> Menu(int32_t button) const {
    std::vector<int32_t> ids;
    const TableStructure& b = QoFight->CommandTable[button];
    for (int32_t k = 1; k <= b.SkillCount && k <= 16; ++k) ids.push_back(b.Skills[static_cast<size_t>(k)].SkillId);
    return ids;
  }
  std::vector<uint16_t> items;
  std::vector<int32_t> npcKinds;
};

// Each case fills some slots of FSpecialSkills, arms the character or leaves the hand empty (item
// 0), rebuilds the table and reads the menu of one button. An empty expected menu means the skill
// must not appear under that button, though it may well be listed under another, as 5501 is under
// 27 but not under 3.
TEST_F(CommandTableTest, ChosenSkillsGoToTheirButtonsByWeapon) {
  struct Case {
    const char* name;
    uint16_t item;
    uint8_t kind;
    std::vector<std::pair<int, uint16_t>> chosen;  // slot, skill
    int32_t button;
    std::vector<int32_t> menu;
  } cases[] = {
      // A weapon of martial type 12 makes 5501 in slot 1 a unique skill.
      {"unique of type 12", 20000, 2, {{1, 5501}}, 27, {5501}},
      {"unique of type 12, not under 3", 20000, 2, {{1, 5501}}, 3, {}},
      // Without a weapon the skill of slot 0 needs type 11: left out.
      {"slot 0 bare-handed", 0, 0, {{0, 1101}}, 3, {}},
      {"slot 0 with a type-11 weapon", 20001, 1, {{0, 1101}}, 3, {1101}},
      {"slot 11 bare-handed", 0, 0, {{11, 2001}}, 3, {2001}},
      {"slot 6 bare-handed", 0, 0, {{6, 1901}}, 19, {1901}},
      {"slot 6 with a type-12 weapon", 20000, 2, {{6, 1901}}, 19, {}},
      {"the school weapon's own slot", 15903, 0, {{1, 1401}}, 3, {1401}},
      {"slot 3 with type 15", 20002, 5, {{3, 1501}}, 3, {1501}},
      {"slot 3 with the type-15 school weapon", 15901, 5, {{3, 1501}}, 3, {}},
      {"slots 8, 9, 10, 14", 0, 0, {{8, 801}, {9, 901}, {10, 1001}, {14, 1401}}, 5, {801}},
      {"slot 14", 0, 0, {{14, 1401}}, 4, {1401}},
      {"slots 12 and 13 feed nothing", 0, 0, {{12, 1201}, {13, 1301}}, 3, {}},
      // The same skill in two slots is listed once.
      {"a skill chosen twice", 0, 0, {{0, 5500}, {1, 5500}}, 27, {5500}},
      {"5506 is never unique", 0, 0, {{11, 5506}}, 27, {}},
  };
  for (const Case& c : cases) {
    role.FSpecialSkills.fill(0);
    // The weapon of the case before goes away here, so the next Wield starts at position 1 again.
    // An id used in several cases is noted several times in items; TearDown then zeroes its index
    // more than once, which changes nothing.
    for (uint16_t p = 1; p <= gamedata::ItemCount; ++p) gamedata::ItemRecords[p] = {};
    gamedata::ItemCount = 0;
    role.Equip[5].ItemId = 0;
    if (c.item) Wield(c.item, c.kind);
    for (const auto& [slot, skill] : c.chosen) role.FSpecialSkills[static_cast<size_t>(slot)] = skill;
    TQo_Fight& f = StartOwnBattle();
    f.RebuildCommandTable();
    EXPECT_EQ(Menu(c.button), c.menu) << c.name;
    // Button 21 has its ten rows in every case, whatever skills and weapon were chosen.
    EXPECT_EQ(f.CommandTable[21].SkillCount, 10) << c.name;
    EXPECT_EQ(f.CommandTableChanged, 1) << c.name;
    delete QoFight;
    QoFight = nullptr;
  }
}

// One battle is rebuilt again and again while the character changes, so the counts also show that
// a rebuild replaces the old rows: the internal arts' menu goes from nine rows back to seven.
TEST_F(CommandTableTest, LevelsSchoolBarAndTheInternalArtsMenu) {
  role.FSkills[0].SkillId = 1103;
  role.FSkills[0].Level = 77;
  role.FSkillCount = 1;
  role.FSpecialSkills[8] = 1103;  // under button 5
  role.FSpecialSkills[5] = 2501;  // under button 17
  TQo_Fight& f = StartOwnBattle();
  f.RebuildCommandTable();
  ASSERT_EQ(Menu(5), std::vector<int32_t>{1103});
  // The internal arts' menu shows its seven fixed rows, nine for the own
  // character 1069 as the own fighter.
  EXPECT_EQ(f.CommandTable[17].SkillCount, 7);
  const int32_t ownId = f.Players[0].CharId;
  struct Case {
    int32_t man, fighter, rows;
  };
  // Both the character and the fighter in slot 0 must be 1069 for nine rows. The last two cases
  // set just one of them and get seven.
  for (const Case& c : {Case{1069, 1069, 9}, Case{kTestCharacterIds[0], kTestCharacterIds[0], 7},
                        Case{1069, ownId, 7}, Case{ownId, 1069, 7}}) {
    SCOPED_TRACE(testing::Message() << c.man << " as " << c.fighter);
    own.Id = static_cast<uint32_t>(c.man);
    f.Players[0].CharId = c.fighter;
    f.RebuildCommandTable();
    EXPECT_EQ(f.CommandTable[17].SkillCount, c.rows);
  }
  // The ids go back before the mode 10 checks, so that those differ from the first rebuild in mode
  // and school alone.
  own.Id = static_cast<uint32_t>(ownId);
  f.Players[0].CharId = ownId;
  // Battle mode 10: a fighter of school 12 cannot use a skill of family 11;
  // one of school 10 can.
  f.BattleMode = 10;
  own.SchoolNo = 12;
  f.RebuildCommandTable();
  EXPECT_EQ(Menu(5), std::vector<int32_t>{});
  own.SchoolNo = 10;
  f.RebuildCommandTable();
  EXPECT_EQ(Menu(5), std::vector<int32_t>{1103});
  // Nothing in slot 5: no internal arts menu.
  role.FSpecialSkills[5] = 0;
  f.RebuildCommandTable();
  EXPECT_EQ(f.CommandTable[17].SkillCount, 0);
}

// The skill's family is its number without the last two digits: 1103 is of family 11, 2603 of 26.
// Among the cases, schools 12 to 32 are barred from a family other than their own, so school 12
// may use 1203 but not 1103. Schools 9, 10 and 33, just outside that range, may use 1103, as may
// school 11, whose own family it is.
TEST_F(CommandTableTest, SchoolBarOfMode10) {
  struct Case {
    int32_t skill, school;
    bool barred;
  } cases[] = {{1103, 12, true},  {1203, 12, false}, {1103, 10, false}, {1103, 15, true},  {1903, 19, false},
               {2003, 19, true},  {2603, 26, false}, {3603, 26, true},  {2603, 32, true},  {1103, 33, false},
               {1103, 9, false},  {1103, 11, false}};
  TQo_Fight& f = StartOwnBattle();
  f.BattleMode = 10;
  for (const Case& c : cases)
    EXPECT_EQ(f.SkillBarredInMode10(c.skill, c.school), c.barred) << c.skill << " school " << c.school;
  // The pair barred first above is allowed as soon as the mode is not 10.
  f.BattleMode = 1;
  EXPECT_FALSE(f.SkillBarredInMode10(1103, 12));
}

TEST_F(CommandTableTest, PeaceCaptionFollowsThePanelMode) {
  TQo_Fight& f = StartOwnBattle();
  f.SetUpCommandButtons();
  // Modes 2 and 7 share a caption. Mode 0 comes last, so its caption has to replace the one mode 7
  // left on the button.
  for (const auto& [mode, caption] :
       {std::pair<uint8_t, std::string>{1, "服务(L)"}, {2, "全体(L)"}, {7, "全体(L)"}, {0, "和平(L)"}}) {
    f.SetPeaceCaption(mode);
    EXPECT_EQ(f.CommandTable[34].Caption, caption) << int(mode);
  }
}

// The speaker's id starts with the school number: 10002 for school 10, 23005 for 23. For schools
// 10, 11, 12, 23 and 36 the line against the same school lies 12 above the other, as 42211 + 12 =
// 42223. Schools 13, 25, 37 and 52 say 42224 either way, and 9, 38 and 56 have neither speaker nor
// line.
TEST(SchoolTalk, SpeakersAndLines) {
  struct Case {
    int32_t school;
    int32_t id, different, same;
  } cases[] = {{10, 10002, 42211, 42223}, {11, 11001, 42212, 42224}, {12, 12002, 42213, 42225},
               {13, 13001, 42224, 42224}, {23, 23005, 42216, 42228}, {25, 25002, 42224, 42224},
               {36, 36001, 42221, 42233}, {37, 37001, 42224, 42224}, {52, 52001, 42224, 42224},
               {38, 0, 0, 0},             {9, 0, 0, 0},             {56, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TQo::SchoolTalkId(c.school), c.id) << c.school;
    EXPECT_EQ(TQo::SchoolTalkLine(c.school, false), c.different) << c.school;
    EXPECT_EQ(TQo::SchoolTalkLine(c.school, true), c.same) << c.school;
  }
}

// The opponent's school speaks first, then the own one, then speaker 65535 closes the talk. A side
// whose school is unknown is left out and the rest moves up. With neither known, the closing line
// is 42234 instead of 42222.
TEST_F(CommandTableTest, OpeningTalkOfTheSchoolBattles) {
  gamedata::NpcTable[1].SetSchoolCode(23);
  gamedata::NpcIndex[40023] = 1;
  npcKinds.push_back(40023);
  struct Case {
    const char* name;
    uint16_t ownSchool;
    bool npcOfSchool;
    std::vector<std::pair<uint16_t, int32_t>> talk;
  } cases[] = {
      {"both known, different", 10, true, {{23005, 42216}, {10002, 42211}, {65535, 42222}, {0, 0}}},
      {"only the own", 10, false, {{10002, 42211}, {65535, 42222}, {0, 0}}},
      {"only the opponent's", 0, true, {{23005, 42216}, {65535, 42222}, {0, 0}}},
      {"neither", 0, false, {{65535, 42234}, {0, 0}}},
  };
  for (const Case& c : cases) {
    own.SchoolNo = c.ownSchool;
    TQo_Fight& f = StartOwnBattle();
    f.BattleMode = 6;
    Human& npc = f.Npcs[0];
    npc.Present = 1;
    npc.KindId = 40023;
    npc.CharId = 100000000 + 40023;
    // Index 1 leads to the record with school code 23; index 0 leaves the opponent without a
    // school.
    npc.NpcTableIndex = c.npcOfSchool ? 1 : 0;
    npc.Camp = 2;
    f.RecountSides();
    qo.PrepareTalkLines();
    // The expected lists include the entry with speaker 0, so the loop also checks that the talk
    // ends there.
    for (size_t k = 0; k < c.talk.size(); ++k) {
      EXPECT_EQ(f.TalkTable[static_cast<std::ptrdiff_t>(k)].Speaker, c.talk[k].first) << c.name << " line " << k;
      EXPECT_EQ(f.TalkTable[static_cast<std::ptrdiff_t>(k)].LineId, c.talk[k].second) << c.name << " line " << k;
    }
    delete QoFight;
    QoFight = nullptr;
  }
  TQo_Fight& f = StartOwnBattle();
  f.BattleMode = 9;
  qo.PrepareTalkLines();
  EXPECT_EQ(f.TalkTable[0].Speaker, 65535);
  EXPECT_EQ(f.TalkTable[0].LineId, 50475);
  EXPECT_EQ(f.TalkTable[1].Speaker, 38520);
  EXPECT_EQ(f.TalkTable[1].LineId, 50476);
  EXPECT_EQ(f.TalkTable[2].Speaker, 0);
}

TEST_F(CommandTableTest, MercenaryModeRebuildsOnlyTheOwnMercenary) {
  qo.ApplyMercenaryMode(3);  // no battle: nothing
  TQo_Fight& f = StartOwnBattle();
  BattleRuleHooks.InitFighterAi = [](TQo_Fight& fight, int32_t slot) {
    fight.BehaviourRecs[slot].SightRange = static_cast<uint8_t>(fight.Npcs[slot].MercenaryOrder + 40);
  };
  for (int s : {0, 1, 2}) {
    f.Npcs[s].Present = 1;
    // Slot 0 has no owner, while slots 1 and 2 share one. Just the first match, slot 1, may take
    // the new mode.
    f.Npcs[s].OwnerId = s == 0 ? 0 : 5000;
  }
  f.RecountSides();
  qo.ApplyMercenaryMode(3);
  EXPECT_EQ(f.Npcs[0].MercenaryOrder, 0);
  EXPECT_EQ(f.Npcs[1].MercenaryOrder, 3);
  EXPECT_EQ(f.Npcs[1].Behaviour.SightRange, 43);
  EXPECT_EQ(f.Npcs[2].MercenaryOrder, 0);
  // Had the rule been run and copied for this slot too, the value would be 40.
  EXPECT_EQ(f.Npcs[2].Behaviour.SightRange, 0);
}

// Distance is rows plus columns: from (10, 10) the exit at (8, 11) is 2 + 1 away, (11, 8) is 1 +
// 2, and (17, 17) is 14.
TEST_F(CommandTableTest, ACapturedHorseRunsToTheNearestExit) {
  TQo_Fight& f = StartOwnBattle(20);
  Human& horse = f.Npcs[4];
  horse.KindId = 40118;
  horse.Row = 10;
  horse.Col = 10;
  // Two exits at distance 3: the first in row-then-column order wins.
  f.Grid(8, 11).EscapeCell = 1;
  f.Grid(11, 8).EscapeCell = 1;
  f.Grid(17, 17).EscapeCell = 1;
  // At distance 1 this exit would win if unusable cells counted.
  f.Grid(10, 9).EscapeCell = 1;
  f.Grid(10, 9).Usable = 0;  // not part of the field
  f.HandleHorseCapture(13, 4);
  EXPECT_EQ(horse.FleeFlag, 1);
  EXPECT_EQ(horse.Fled, 0);
  EXPECT_EQ(horse.EscapeRow, 8);
  EXPECT_EQ(horse.EscapeCol, 11);
  // Event 14: the note only.
  f.HandleHorseCapture(14, 4);
  ASSERT_FALSE(notes.Notices.empty());
  EXPECT_EQ(notes.Notices.back().text, "拥有马的数量己达上限,无法再捕捉");
  // Not a horse, or a slot off the side: nothing.
  f.Npcs[5].KindId = 40001;
  f.HandleHorseCapture(13, 5);
  EXPECT_EQ(f.Npcs[5].FleeFlag, 0);
  EXPECT_NO_THROW(f.HandleHorseCapture(13, 250));
}

// The anchor is the footprint's last row and column. With 3 rows and 2 columns at (20, 30) the
// building covers rows 18 to 20 and columns 29 to 30, so (18, 29) hits it while (21, 30), (17, 30)
// and (19, 28) miss by one cell.
TEST_F(CommandTableTest, BuildingAtACellAimsAtItsAnchor) {
  TQo_Fight& f = StartOwnBattle(40);
  FieldObject& b = f.FieldObjects[1];
  b.Present = 1;
  b.Word = 7;
  b.Row = 20;
  b.Col = 30;
  b.FootRows = 3;
  b.FootCols = 2;
  f.FieldObjectCount = 2;
  struct Case {
    int32_t row, col;
    bool found;
  } cases[] = {{18, 29, true}, {20, 30, true}, {21, 30, false}, {17, 30, false}, {19, 28, false}};
  for (const Case& c : cases) {
    // Cleared for each case, so that a miss can be seen to leave the target alone.
    f.Players[0].TargetRow = f.Players[0].TargetCol = 0;
    EXPECT_EQ(f.FindBuildingAt(c.row, c.col), c.found) << c.row << "," << c.col;
    EXPECT_EQ(f.Players[0].TargetRow, c.found ? 20 : 0);
    EXPECT_EQ(f.Players[0].TargetCol, c.found ? 30 : 0);
  }
}

TEST_F(CommandTableTest, SidesTakeTheirNamesAndTheOwnOrganisation) {
  auto objects = std::make_unique<TMib_objArray>(nullptr, nullptr);
  objects->Items[5].Name = "Bandit of the pass";
  globals.Set(MibObjects, objects.get());
  role.SetOwnOrgId(321);
  TQo_Fight& f = StartOwnBattle();
  // Each entry gives kind, name record, own name and number of fighters. The first fills slots 0
  // and 1, both named from record 5; the last has that record too, but its own name goes first.
  SetOpponents(f, {{40050, 5, "", 2}, {40051, 0, "", 1}, {40052, 5, "Chief", 1}});
  f.SetUpOwnFighter();
  f.SetUpSide2();
  EXPECT_EQ(f.Players[0].GroupId, 321);
  EXPECT_EQ(f.Npcs[0].Name, "Bandit of the pass");
  EXPECT_EQ(f.Npcs[1].Name, "Bandit of the pass");
  EXPECT_EQ(f.Npcs[2].Name, "");  // no NPC record: no name
  EXPECT_EQ(f.Npcs[3].Name, "Chief");
}

// Slots 0, 3 and 7 are present, but slot 3 has no life, so two opponents live. NpcCount is 8, the
// highest present slot plus one, not the number of fighters. The -1 set beforehand shows that mode
// 1 leaves EnemiesAlive untouched.
TEST_F(CommandTableTest, Mode29CountsTheLivingOpponents) {
  for (const uint8_t mode : {29, 1}) {
    TQo_Fight& f = StartOwnBattle();
    f.BattleMode = mode;
    qo.EnemiesAlive = -1;
    for (int s : {0, 3, 7}) f.Npcs[s].Present = 1;
    f.Npcs[0].Life = 10;
    f.Npcs[7].Life = 1;
    f.Npcs[9].Life = 50;  // not present
    f.RecountSides();
    EXPECT_EQ(qo.EnemiesAlive, mode == 29 ? 2 : -1) << int(mode);
    EXPECT_EQ(f.NpcCount, 8);
    delete QoFight;
    QoFight = nullptr;
  }
}

}  // namespace command_table_test
