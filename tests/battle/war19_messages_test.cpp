// Battle mode 19: the hero tables (Dota.dat, Dota_Note.DAT) and the team
// slots, and the code-252 messages that fill them and drive the battle
// object: roster and placement, hero fields, life, movement, units, ground
// items, field effects, the mini-map, and short or bad bodies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "battle/qo_fight_tick.h"
#include "battle_fixture.h"
#include "features/competitions/warkind19_tables.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/trade/zor_dotastore.h"
#include "gamedata/npc_table.h"
#include "graphics/widgets/drel_grid.h"
#include "handlers/handlers.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/players.h"
#include "support/views/competitions_view.h"
#include "support/views/trade_view.h"
#include "world/mapview_hooks.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_playermanager.h"

namespace war19_messages_test {

constexpr int32_t kOwn = 5000, kAlly = 5001, kFoe = 5002;

// A payload: the sub-code, then fields.
struct Msg {
  explicit Msg(uint8_t sub) { bytes.push_back(static_cast<char>(sub)); }
  Msg& B(uint8_t v) {
    bytes.push_back(static_cast<char>(v));
    return *this;
  }
  Msg& W(uint16_t v) {
    bytes += PackWord(v);
    return *this;
  }
  Msg& L(int32_t v) {
    bytes += PackLong(static_cast<uint32_t>(v));
    return *this;
  }
  Msg& Raw(const std::string& s) {
    bytes += s;
    return *this;
  }
  std::string bytes;
};

// A hero block: level, hero number, camp, speed; the rest zero.
std::string HeroBlock(uint8_t level, uint8_t hero, uint8_t camp, uint8_t speed) {
  std::string b(48, '\0');
  b[0] = static_cast<char>(level);
  b[1] = static_cast<char>(hero);
  b[2] = static_cast<char>(camp);
  b[3] = static_cast<char>(speed);
  return b;
}

std::string Stats(int32_t life, int32_t maxLife, int32_t third) {
  return PackLong(static_cast<uint32_t>(life)) + PackLong(static_cast<uint32_t>(maxLife)) +
         PackLong(static_cast<uint32_t>(third)) + PackLong(0);
}

std::string CellBlock(uint16_t row, uint16_t col) { return PackWord(row) + PackWord(col) + std::string(4, '\0'); }

int32_t UnitId(int32_t index, int32_t kind) { return 100000000 + index * 100000 + kind; }

class War19Messages : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    globals.Set(qm_PlayerManager, &players);
    globals.Keep(gamedata::NpcIndex);
    CompetitionsView().ArrangeWarkind19SlotTable().Clear();
    CompetitionsView().SetWarkind19WarningTime(0);
    seed_ = platform::GlobalRandom().State();
    test_support::AddPlayers(players, {{kOwn, "Me"}, {kAlly, "Ally"}, {kFoe, "Foe"}});
  }
  void TearDown() override {
    platform::GlobalRandom().SetState(seed_);
    BattleTest::TearDown();
  }

  // A battle of mode 19 on a 61 x 61 field with the slots: own in slot 1,
  // ally in slot 2, foe in slot 8.
  TQo_Fight& War() {
    TQo_Fight& f = StartOwnBattle(60);
    f.BattleMode = 19;
    CompetitionsView().ArrangeWarkind19SlotTable()[1].PlayerId = kOwn;
    CompetitionsView().ArrangeWarkind19SlotTable()[2].PlayerId = kAlly;
    CompetitionsView().ArrangeWarkind19SlotTable()[8].PlayerId = kFoe;
    return f;
  }
  static void Run(const Msg& m) { HandleWarKind19Message(m.bytes); }
  // The roster without a battle start: own on (10, 11), ally on (12, 13),
  // foe on (30, 31), each hero 3 with life 500 / 800.
  void Roster() { Run(RosterMsg()); }
  static Msg RosterMsg() {
    Msg m(4);
    m.B(0);
    const struct {
      int32_t id;
      uint8_t camp;
      uint16_t row, col;
    } entries[] = {{kOwn, 1, 10, 11}, {kAlly, 1, 12, 13}, {kFoe, 2, 30, 31}};
    for (const auto& e : entries)
      m.L(e.id).Raw(HeroBlock(1, 3, e.camp, 4)).Raw(Stats(500, 800, 40)).Raw(CellBlock(e.row, e.col));
    return m;
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }

  Tqm_PlayerManager players;
  uint32_t seed_ = 0;
};

TEST_F(War19Messages, TeamListsFillTheSlots) {
  struct Case {
    const char* what;
    Msg msg;
    std::vector<std::pair<int32_t, int32_t>> slots;  // slot, player id
  } cases[] = {
      {"mode 1 fills free slots in order", Msg(3).B(1).L(11).B(2).L(12).B(3), {{1, 11}, {2, 12}, {3, 0}}},
      {"mode 3: first list from 1, second from 8", Msg(3).B(3).B(1).L(21).B(5).B(2).L(22).B(6).L(23).B(7),
       {{1, 21}, {2, 0}, {8, 22}, {9, 23}}},
      {"mode 3 with an empty first list", Msg(3).B(3).B(0).B(1).L(31).B(1), {{1, 0}, {8, 31}}},
      {"another mode writes nothing", Msg(3).B(2).L(41).B(1), {{1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompetitionsView().ArrangeWarkind19SlotTable().Clear();
    Run(c.msg);
    for (const auto& [slot, id] : c.slots)
      EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[slot].PlayerId, id) << slot;
  }
  // Mode 3 stops at slot 14; mode 4 drops what finds no free slot.
  CompetitionsView().ArrangeWarkind19SlotTable().Clear();
  Msg full(3);
  full.B(3).B(0).B(9);
  for (int i = 0; i < 9; ++i) full.L(100 + i).B(1);
  Run(full);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[14].PlayerId, 106);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable().SlotOf(107), 0);
  Run(Msg(3).B(4).L(200).B(1));
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].PlayerId, 200);
  Run(Msg(47));
  for (int32_t id : {200, 100, 106}) EXPECT_EQ(CompetitionsView().Warkind19SlotTable().SlotOf(id), 0);
}

TEST_F(War19Messages, TheRosterPlacesOwnHeroInRecordZeroAndOthersInFreeRecords) {
  TQo_Fight& f = War();
  Roster();
  const Human& me = f.Players[0];
  EXPECT_EQ(me.CharId, kOwn);
  EXPECT_EQ(me.Present, 1);
  EXPECT_EQ(me.War19SlotNo, 1);
  EXPECT_EQ(me.Figure, Warkind19HeroLooks[3]);
  EXPECT_EQ(me.Name, Warkind19HeroNames[3]);
  EXPECT_EQ(me.Row, 10);
  EXPECT_EQ(me.Col, 11);
  EXPECT_EQ(me.Life, 500);
  EXPECT_EQ(me.MaxLife, 800);
  EXPECT_EQ(me.War19Third, 40);
  EXPECT_EQ(me.War19Speed, 4);
  EXPECT_EQ(f.Players[1].CharId, kAlly);
  EXPECT_EQ(f.Players[2].CharId, kFoe);
  EXPECT_EQ(f.Players[2].Camp, 2);
  EXPECT_EQ(f.PlayerCount, 3);
  // The slots keep the blocks as received.
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[8].GridRow(), 30);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[8].Life(), 500);
  // Other players mark their cell; the own hero does not.
  EXPECT_GT(f.InfluenceAt(12, 13)[1], 0);
  EXPECT_EQ(f.InfluenceAt(10, 11)[1], 0);
}

// The state blocks are the battle's war-effect groups, one per team slot:
// a block that came before the roster goes with the player into the battle,
// a later one changes the battle's group at once; only active entries count
// and only in battle mode 19.
// In a flagged scene battle the own hero's walk and war action go out only
// on a turn the server hands it; battle mode 19 hands it by sub-code 40.
TEST_F(War19Messages, SubCode40HandsTheOwnHeroItsTurn) {
  War();
  Tqm_StageCtrl stage{&sender};
  stage.Dispatch(0xFC, RosterMsg().bytes);
  role.SceneBattleFlag = 1;
  Me().Row = 10, Me().Col = 11;
  EXPECT_EQ(Send(0xD3, 12, 14), "") << "no turn yet";
  stage.Dispatch(0xFC, Msg(40).bytes);
  EXPECT_NE(Send(0xD3, 12, 14), "") << "the turn lets one walk out";
  EXPECT_EQ(Send(0xD3, 12, 14), "") << "and only one";
  // Only the own hero in record 0 takes the turn.
  Me().CharId = kAlly;
  stage.Dispatch(0xFC, Msg(40).bytes);
  Me().CharId = kOwn;
  EXPECT_EQ(Send(0xD3, 12, 14), "");
  // Outside a flagged scene battle no turn is marked; the gauge still
  // fills fastest.
  role.SceneBattleFlag = 0;
  Me().Wait = 300;
  stage.Dispatch(0xFC, Msg(40).bytes);
  EXPECT_EQ(Me().TurnGranted, 0);
  EXPECT_EQ(Me().Wait, 1);
}

// A placed hero, a hero whose action timing the server restarts (sub-code
// 20) and a unit that enters (35) fill their action gauge at the fastest
// speed, and a command's wait restore keeps it so.
TEST_F(War19Messages, PlacedHeroesAndUnitsFillTheirGauges) {
  test_support::ScopedGlobal<TBattleRuleHooks> hooksGuard{BattleRuleHooks};
  BattleRuleHooks = {};
  BattleRuleHooks.LinkUp = [] { return true; };
  TQo_Fight& f = War();
  f.BattleMode = 19;
  Tqm_StageCtrl stage{&sender};
  stage.Dispatch(0xFC, RosterMsg().bytes);
  qm_NowTime += 100;
  f.BattleTick();
  EXPECT_GE(Me().LeadValue, 43) << "placed";
  role.SceneBattleFlag = 1;
  Send(0xD3, 12, 14);
  EXPECT_EQ(Me().Wait, 1) << "restored to the placement's wait";
  // The server's own turn wait, then its restart of the timing.
  Me().LeadValue = 0;
  stage.Dispatch(0xD5, PackWord(1) + PackLong(kOwn) + std::string{static_cast<char>(200), 3});
  ASSERT_EQ(Me().Wait, 200);
  qm_NowTime += 100;
  f.BattleTick();
  EXPECT_EQ(Me().LeadValue, 0) << "a wait of 200 is not past";
  stage.Dispatch(0xFC, Msg(20).L(kOwn).W(9).bytes);
  qm_NowTime += 100;
  f.BattleTick();
  EXPECT_GE(Me().LeadValue, 43) << "restarted by sub-code 20";
  Send(0xD3, 12, 14);
  EXPECT_EQ(Me().Wait, 1);
  // A unit that enters.
  stage.Dispatch(0xFC, Msg(35).L(UnitId(3, 40001)).B(2).B(20).B(20).B(0).B(0).B(5).L(0).L(300).L(0).L(300).L(0).L(0).bytes);
  ASSERT_EQ(f.Npcs[3].Present, 1);
  qm_NowTime += 100;
  f.BattleTick();
  EXPECT_GE(f.Npcs[3].LeadValue, 43) << "a unit";
}

TEST_F(War19Messages, StateBlocksAreTheWarEffectGroupsOfTheSlotsPlayers) {
  // A block of one entry: the active byte, the effect id, three more bytes.
  const auto block = [](uint8_t active, uint16_t effect) {
    return std::string(1, static_cast<char>(active)) + PackWord(effect) + std::string(69, '\0');
  };
  ASSERT_EQ(QoFight, nullptr);
  CompetitionsView().ArrangeWarkind19SlotTable()[2].PlayerId = kAlly;
  Run(Msg(6).L(kAlly).Raw(block(1, 4167)));  // before the battle
  TQo_Fight& f = War();
  Roster();
  f.RebuildAllFighters();
  EXPECT_TRUE(f.HasWarEffect(1, 4167)) << "the ally (slot 2) in display entry 1";
  EXPECT_FALSE(f.HasWarEffect(2, 4167)) << "the foe (slot 8)";
  Run(Msg(6).L(kFoe).Raw(block(1, 4222)).L(kAlly).Raw(block(0, 4167)));
  f.RebuildAllFighters();
  EXPECT_FALSE(f.HasWarEffect(1, 4167)) << "an entry that is not active";
  EXPECT_TRUE(f.HasWarEffect(2, 4222));
  f.BattleMode = 3;
  EXPECT_FALSE(f.HasWarEffect(2, 4222)) << "outside battle mode 19";
}

TEST_F(War19Messages, RosterEntriesThatCannotBePlacedKeepTheirSlotBlocks) {
  TQo_Fight& f = War();
  CompetitionsView().ArrangeWarkind19SlotTable()[3].PlayerId = 6000;
  CompetitionsView().ArrangeWarkind19SlotTable()[4].PlayerId = 6001;
  Msg m(4);
  m.B(0);
  m.L(6000).Raw(HeroBlock(1, 0, 1, 1)).Raw(Stats(1, 1, 0)).Raw(CellBlock(5, 5));    // hero 0
  m.L(6001).Raw(HeroBlock(1, 52, 1, 1)).Raw(Stats(1, 1, 0)).Raw(CellBlock(5, 6));   // hero 52
  m.L(7777).Raw(HeroBlock(1, 3, 1, 1)).Raw(Stats(1, 1, 0)).Raw(CellBlock(5, 7));    // no slot
  m.L(kAlly).Raw(HeroBlock(1, 3, 1, 1)).Raw(Stats(9, 9, 0)).Raw(CellBlock(251, 5));  // off the grid
  m.L(kFoe).Raw(HeroBlock(1, 51, 2, 1)).Raw(Stats(7, 9, 0)).Raw(CellBlock(6, 6));
  Run(m);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[3].HeroNumber(), 0);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[4].HeroNumber(), 52);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[2].GridRow(), 251);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[2].Life(), 9);
  // Only the foe stands on the field, in the first free record.
  EXPECT_EQ(f.Players[1].CharId, kFoe);
  EXPECT_EQ(f.Players[1].Figure, Warkind19HeroLooks[51]);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(f.Players[i].CharId, 0) << i;
}

TEST_F(War19Messages, HeroFieldsAreStoredAsTheTableSays) {
  War();
  struct Case {
    uint8_t sub;
    uint32_t value;
    size_t at;
    bool isLong;
    int64_t stored;
  } cases[] = {
      {10, 123456, 38, true, 123456}, {12, 5, 20, false, 5},        {13, 6, 22, false, 6},
      {14, 7, 24, false, 7},          {15, 8, 26, false, 8},        {16, 9, 28, false, 9},
      {17, 77777, 30, true, 77777},   {18, 88888, 34, true, 88888}, {50, 5, 24, false, 60005},
      {51, 6, 26, false, 60006},      {52, 7, 28, false, 60007},    {53, 5, 20, false, 60005},
      {54, 9, 22, false, 60009},      {53, 6000, 20, false, 464},  // 66,000 keeps its low 16 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sub));
    // Two entries: one for no slot, then the ally.
    Run(Msg(c.sub).L(9999).L(static_cast<int32_t>(c.value)).L(kAlly).L(static_cast<int32_t>(c.value)));
    const Warkind19TeamSlot& s = CompetitionsView().Warkind19SlotTable()[2];
    EXPECT_EQ(c.isLong ? int64_t{s.HeroLong(c.at)} : int64_t{s.HeroWord(c.at)}, c.stored);
  }
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[2].Money(), 123456u);
}

TEST_F(War19Messages, SkillLevelsAndHeroLevels) {
  War();
  Tzor_Warkind_19_Form& w = CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
  Roster();
  w.Visible = true;
  Run(Msg(21).L(kOwn).B(5).B(4).B(2));
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].SkillLevel(5), 4);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].Points(), 2);
  Run(Msg(21).L(kOwn).B(6).B(4).B(9).L(kOwn).B(2).B(3).B(1));  // skill 6 does nothing
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].Points(), 1);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].SkillLevel(2), 3);
  EXPECT_EQ(w.SkillSlots[2].LevelShown, 3);
  // The level-up counter rises for the own hero only, and only upwards.
  qo.War19LevelUps = 0;
  Run(Msg(41).L(kOwn).B(5).B(3).L(kAlly).B(6).B(0).L(kOwn).B(2).B(0));
  EXPECT_EQ(qo.War19LevelUps, 1);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].HeroLevel(), 2);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[2].HeroLevel(), 6);
}

// The hero the roster gives the own slot decides how its skills are aimed
// at the own cell: the map-aimed skills of heroes 3 and 4 ask for the
// minimap, hero 1's second skill refuses the own cell; other heroes, other
// skills and other cells pass.
TEST_F(War19Messages, TheRosterHeroDecidesWhichSkillsRefuseTheOwnCell) {
  struct Case {
    const char* what;
    uint8_t hero, chosen;
    int32_t skill;
    bool ownCell, allowed;
    const char* note;
  } cases[] = {
      {"hero 3, art 408901", 3, 1, 408901, true, false, "请点选「小地图」"},
      {"hero 3, art 408901 elsewhere", 3, 1, 408901, false, true, ""},
      {"hero 3, art 409101", 3, 1, 409101, true, true, ""},
      {"hero 4, art 409101", 4, 1, 409101, true, false, "请点选「小地图」"},
      {"hero 1, skill 2", 1, 2, 100601, true, false, "不能对自己施展"},
      {"hero 1, skill 3", 1, 3, 100601, true, true, ""},
      {"hero 2, skill 2", 2, 2, 100601, true, true, ""},
      {"hero 13, art 413101", 13, 1, 413101, true, false, ""},
      {"hero 14, art 413101", 14, 1, 413101, true, true, ""},
  };
  TQo_Fight& f = War();
  Tzor_Warkind_19_Form& w = CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.ShownHero = 0;
    Msg roster(4);
    roster.B(0).L(kOwn).Raw(HeroBlock(1, c.hero, 1, 4)).Raw(Stats(500, 800, 40)).Raw(CellBlock(10, 11));
    Run(roster);
    ASSERT_EQ(w.ShownHero, 1);
    w.ChosenSkill = c.chosen;
    Me().EffectId = c.skill;
    notes.Notices.clear();
    const uint8_t row = static_cast<uint8_t>(Me().Row), col = static_cast<uint8_t>(Me().Col + (c.ownCell ? 0 : 1));
    EXPECT_EQ(f.CheckWarSkillTarget(row, col), c.allowed);
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(War19Messages, LifeChangesOfPlayersAndBuildings) {
  TQo_Fight& f = War();
  Roster();
  own.MapNo = 17001;
  Human& tower = f.Npcs[3];
  tower.Present = 1;
  tower.CharId = UnitId(3, 60328);
  tower.KindId = 60328;
  tower.Life = tower.MaxLife = 900;
  f.NpcCount = 4;
  Run(Msg(8).L(kAlly).L(300).L(UnitId(3, 60328)).L(800));
  EXPECT_EQ(f.Players[1].Life, 300);
  EXPECT_EQ(f.Players[1].LifeDropBlink, 1);
  EXPECT_EQ(f.Players[1].LifeDelta, 200);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[2].Life(), 300);
  EXPECT_EQ(tower.Life, 800);
  EXPECT_EQ(LastNote(), "「总督府」遭受攻击！");
  // A second hit within 10 s warns no more; after 10 s it does.
  const size_t warnings = notes.Notices.size();
  qm_NowTime += 9000;
  Run(Msg(8).L(UnitId(3, 60328)).L(700));
  EXPECT_EQ(notes.Notices.size(), warnings);
  qm_NowTime += 1001;
  Run(Msg(8).L(UnitId(3, 60328)).L(600));
  EXPECT_EQ(notes.Notices.size(), warnings + 1);
  // Its fall takes the building marker.
  qo.War19Marks[1] = 3;
  Run(Msg(8).L(UnitId(3, 60328)).L(0));
  EXPECT_EQ(qo.War19Marks[1], -1);
  EXPECT_EQ(tower.Fallen, 1);
  // A fallen fighter's life does not change.
  f.Players[1].Life = 0;
  Run(Msg(8).L(kAlly).L(50));
  EXPECT_EQ(f.Players[1].Life, 0);
}

// Skill 4098 raises the war marker, which runs on the 80 ms clock and is
// put out 20 seconds after the skill; another skill leaves it alone.
TEST_F(War19Messages, Skill4098sMarkerEndsTwentySecondsAfterTheSkill) {
  War();
  Roster();
  const auto skill = [](int32_t id, uint16_t code) {
    Run(Msg(24).L(id).W(code).W(12).W(13).W(12).W(13));
  };
  qm_NowTime = 500000;
  skill(kAlly, 4098);
  EXPECT_EQ(qo.War19Marks[0], 1);
  for (const uint32_t after : {10000u, 19990u, 20000u}) {
    qm_NowTime = 500000 + after;
    qo.BattleTick(nullptr);
    EXPECT_GT(qo.War19Marks[0], 0) << after;
  }
  qm_NowTime = 500000 + 20081;
  qo.BattleTick(nullptr);
  EXPECT_EQ(qo.War19Marks[0], 0);
  qm_NowTime += 30000;
  qo.BattleTick(nullptr);
  EXPECT_EQ(qo.War19Marks[0], 0);
  // A later skill starts the 20 seconds again.
  skill(kOwn, 4098);
  const uint32_t second = qm_NowTime;
  qm_NowTime = second + 20000;
  qo.BattleTick(nullptr);
  EXPECT_GT(qo.War19Marks[0], 0);
  qm_NowTime = second + 20081;
  qo.BattleTick(nullptr);
  EXPECT_EQ(qo.War19Marks[0], 0);
  skill(kAlly, 4090);
  EXPECT_EQ(qo.War19Marks[0], 0);
}

// A player's life, whether he stands or has fallen, tells the battle that
// the own side's lives changed: on its next standing frame the own fighter
// takes the role's status words again. A unit's life or an id of nobody
// does not.
TEST_F(War19Messages, APlayersLifeHasTheOwnFighterTakeTheRolesValuesAgain) {
  struct Case {
    const char* what;
    int32_t id;
    int32_t allyLife;
    bool taken;
  } cases[] = {
      {"a standing ally", kAlly, 500, true},
      {"a fallen ally", kAlly, 0, true},
      {"a unit", UnitId(3, 40001), 500, false},
      {"an id of nobody", 9999, 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = War();
    Roster();
    Human& unit = f.Npcs[3];
    unit.Present = 1;
    unit.CharId = UnitId(3, 40001);
    unit.KindId = 40001;
    unit.Life = unit.MaxLife = 900;
    f.NpcCount = 4;
    f.Players[1].Life = c.allyLife;
    f.PerFrameWork();  // the battle's first frames pass
    f.PerFrameWork();
    role.FStatus[3] = 5;  // a status word the role took meanwhile
    Run(Msg(8).L(c.id).L(300));
    f.PerFrameWork();
    EXPECT_EQ(f.Players[0].Status[3], c.taken ? 5 : 0);
    role.FStatus[3] = 0;
    delete QoFight;
    QoFight = nullptr;
  }
}

TEST_F(War19Messages, MovementSkipsTheOwnRecordButKeepsTheMiniMap) {
  TQo_Fight& f = War();
  Tzor_Warkind_19_Form& w = CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
  own.MapNo = 17002;
  Roster();
  f.Players[1].ActionTicks = 5;  // caught in the middle of an action
  Run(Msg(22).L(kOwn).W(10).W(11).W(14).W(15).L(kAlly).W(12).W(13).W(20).W(21));
  EXPECT_EQ(f.Players[0].Row, 10);  // the own hero is not moved by the message
  EXPECT_EQ(f.Players[1].Row, 20);
  EXPECT_EQ(f.Players[1].Col, 21);
  EXPECT_EQ(f.Players[1].ActionKind, 1);  // walking
  EXPECT_EQ(f.Players[1].ActionLevel, 0);
  EXPECT_EQ(f.Players[1].ActionTicks, 0);  // the walk is drawn from its first frame
  EXPECT_EQ(w.MiniMap[0].PlayerId, kOwn);
  EXPECT_EQ(w.MiniMap[0].Row, 14);
  EXPECT_EQ(w.MiniMap[0].Map, 17002);
  EXPECT_EQ(w.MiniMap[1].PlayerId, kAlly);
  // The own hero's marker moves: (c - 47) x 60 div 39 + 729, (r - 16) x 50 div 81 + 69.
  Run(Msg(22).L(kOwn).W(10).W(11).W(50).W(55));
  EXPECT_EQ(w.MiniMap[0].Row, 50);
  EXPECT_EQ(w.MiniMap[0].ScreenX, (55 - 47) * 60 / 39 + 729);
  EXPECT_EQ(w.MiniMap[0].ScreenY, (50 - 16) * 50 / 81 + 69);
  EXPECT_EQ(w.MiniMap[2].PlayerId, 0);
  // A destination off the grid moves nothing.
  Run(Msg(22).L(kAlly).W(20).W(21).W(300).W(5));
  EXPECT_EQ(f.Players[1].Row, 20);
  // Teammates on other maps (44) take the free entries; an id already shown moves.
  Run(Msg(44).L(kFoe).W(3).W(4).B(3).L(kAlly).W(5).W(6).B(1));
  EXPECT_EQ(w.MiniMap[2].PlayerId, kFoe);
  EXPECT_EQ(w.MiniMap[2].Map, 17003);
  EXPECT_EQ(w.MiniMap[1].Map, 17001);
  EXPECT_EQ(w.MiniMap[1].Row, 5);
}

TEST_F(War19Messages, GroundItemsAndPickUps) {
  TQo_Fight& f = War();
  Roster();
  ASSERT_EQ(f.ItemsPlaced, 0);
  Run(Msg(27).W(32001).W(3).W(4).B(2).W(32002).W(251).W(4).B(1).W(32003).W(5).W(60).B(1));
  EXPECT_EQ(f.ItemsPlaced, 1) << "the field draws its cells' items";
  EXPECT_EQ(f.CellAt(3, 4).GroundItemId, 32001);
  EXPECT_EQ(f.CellAt(3, 4).GroundItemPic, 2);
  EXPECT_EQ(f.CellAt(5, 60).GroundItemId, 32003);
  // Another player's pick-up clears the cell without a message.
  const size_t before = notes.Notices.size();
  Run(Msg(28).L(kAlly).W(32001).W(3).W(4));
  EXPECT_EQ(f.CellAt(3, 4).GroundItemId, 0);
  EXPECT_EQ(notes.Notices.size(), before);
  // An unknown picker leaves the item; a cell off the grid is left alone.
  Run(Msg(28).L(9999).W(32003).W(5).W(60));
  EXPECT_EQ(f.CellAt(5, 60).GroundItemId, 32003);
  Run(Msg(28).L(kOwn).W(32003).W(300).W(300));
  EXPECT_EQ(LastNote().rfind("捡到", 0), 0u);
}

TEST_F(War19Messages, FieldEffectSlots) {
  War();
  Run(Msg(31).W(7).W(8).W(4158).B(3));
  EXPECT_EQ(qo.War19Slots[5].SlotKind, 60269);
  EXPECT_EQ(qo.War19Slots[5].SlotRow, 7);
  EXPECT_EQ(qo.War19Slots[5].SlotCol, 8);
  EXPECT_EQ(qo.War19Slots[5].SlotRadius, 3);
  Run(Msg(31).W(9).W(9).W(4254).B(1));  // the same slot
  EXPECT_EQ(qo.War19Slots[5].SlotRow, 9);
  Run(Msg(31).W(1).W(2).W(4086).B(1).Raw("ignored"));
  EXPECT_EQ(qo.War19Slots[1].SlotKind, 60267);
  EXPECT_LT(qo.War19FrameB, 30);
  Run(Msg(31).W(1).W(2).W(4000).B(1));  // no slot
  Run(Msg(32).W(0).W(0).W(4158));
  EXPECT_EQ(qo.War19Slots[5].SlotKind, 0);
  EXPECT_EQ(qo.War19Slots[1].SlotKind, 60267);
  Run(Msg(39).W(4).W(5).W(4116).B(2));
  EXPECT_EQ(qo.War19Slots[1].SlotKind, 0);
  EXPECT_EQ(qo.War19Slots[4].SlotKind, 60271);
  Run(Msg(39));
  for (size_t i = 1; i <= 5; ++i) EXPECT_EQ(qo.War19Slots[i].SlotKind, 0) << i;
}

TEST_F(War19Messages, UnitsEnterWithOrWithoutAnNpcRecord) {
  TQo_Fight& f = War();
  own.MapNo = 17050;
  gamedata::NpcIndex[60330] = 0;  // a kind without a record
  qo.War19Marks.fill(5);
  const auto unit = [](int32_t id, uint8_t camp, uint8_t row, uint8_t col, int32_t owner) {
    return Msg(35).L(id).B(camp).B(row).B(col).B(2).B(0).B(6).L(owner).L(700).L(0).L(900).L(0).L(0);
  };
  Run(unit(UnitId(4, 60330), 2, 8, 9, kOwn));
  const Human& u = f.Npcs[4];
  EXPECT_EQ(u.Present, 1);
  EXPECT_EQ(u.KindId, 60330);
  EXPECT_EQ(u.Figure, 0);
  EXPECT_TRUE(u.Name.empty());
  EXPECT_EQ(u.Life, 700);
  EXPECT_EQ(u.MaxLife, 900);
  EXPECT_EQ(u.Row, 8);
  EXPECT_EQ(u.Direction, 2);
  EXPECT_EQ(u.War19Speed, 6);
  EXPECT_EQ(u.OwnerId, kOwn);
  EXPECT_EQ(f.NpcCount, 5);
  // Off maps 17001..17003 and 17340 every building marker is cleared.
  for (size_t n = 1; n <= 7; ++n) EXPECT_EQ(qo.War19Marks[n], -1) << n;
  // A unit index above 249 and a cell off the grid are dropped.
  Run(unit(100000000 + 250 * 100000 + 1, 2, 1, 1, 0));
  Run(unit(UnitId(6, 40001), 2, 251, 1, 0));
  EXPECT_EQ(f.Npcs[6].Present, 0);
  // States: numbers above 74 are ignored; twelve zeros clear every flag.
  Run(Msg(43).L(UnitId(4, 60330)).B(3).B(74).B(75).B(200).B(0).B(0).B(0).B(0).B(0).B(0).B(0).B(0));
  EXPECT_EQ(u.Effects[3], 1);
  EXPECT_EQ(u.Effects[74], 1);
  Run(Msg(43).L(UnitId(4, 60330)).Raw(std::string(12, '\0')));
  EXPECT_EQ(u.Effects[3], 0);
  // The unit leaves.
  Run(Msg(30).L(UnitId(4, 60330)));
  EXPECT_EQ(u.Present, 0);
  EXPECT_EQ(u.CharId, 0);
}

// A unit leaves only while its record stands with that id: a record already
// gone from the field is not noted fallen again and its building keeps its
// marker.
TEST_F(War19Messages, AUnitLeavesOnlyWhileItsRecordIsPresent) {
  TQo_Fight& f = War();
  own.MapNo = 17001;
  const struct {
    const char* name;
    int32_t index, kind;
    size_t marker;
    bool present;
  } cases[] = {{"present", 3, 60328, 1, true}, {"gone, still bearing the id", 4, 60329, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gamedata::NpcIndex[c.kind] = 0;
    const int32_t id = UnitId(c.index, c.kind);
    Run(Msg(35).L(id).B(2).B(8).B(9 + c.index).B(2).B(0).B(6).L(0).L(700).L(0).L(900).L(0).L(0));
    Human& tower = f.Npcs[c.index];
    ASSERT_EQ(tower.Present, 1);
    tower.Present = c.present ? 1 : 0;
    qo.War19Marks[c.marker] = 3;
    const int32_t fallen = f.FallenCount;
    Run(Msg(30).L(id));
    EXPECT_EQ(f.FallenCount, fallen + (c.present ? 1 : 0));
    EXPECT_EQ(qo.War19Marks[c.marker], c.present ? -1 : 3);
    EXPECT_EQ(tower.CharId, c.present ? 0 : id);
    EXPECT_EQ(tower.Present, 0);
  }
}

// A unit this client drives turns to the nearest enemy while its target is
// a fighter. The side-2 control message takes its target and the target's
// kind, and a unit entering a slot takes neither from the slot's earlier
// unit: without a target it keeps its facing.
TEST_F(War19Messages, UnitsWithoutATargetKeepTheirFacing) {
  test_support::ScopedGlobal<TBattleRuleHooks> hooksGuard{BattleRuleHooks};
  BattleRuleHooks = {};
  const auto unit = [](uint8_t direction) {
    return Msg(35).L(UnitId(4, 40001)).B(2).B(12).B(16).B(direction).B(0).B(6).L(0).L(700).L(0).L(900).L(0).L(0);
  };
  struct Case {
    const char* what;
    std::vector<Msg> msgs;
  } cases[] = {
      {"the side-2 control", {Msg(29).B(1)}},
      {"a new unit in the slot", {Msg(30).L(UnitId(4, 40001)), unit(3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = War();
    own.MapNo = 17050;
    for (int r = 0; r <= f.GridSize; ++r)  // the cells' places on the field
      for (int col = 0; col <= f.GridSize; ++col) {
        f.CellAt(r, col).CellPixelX = 48 * (col - r) + 3000;
        f.CellAt(r, col).CellPixelY = 16 * (col + r);
      }
    Roster();  // the ally stands 3 steps from the unit
    f.DrivesNpcs = 1;
    f.EffectTimer.StartTime = qm_NowTime - 2000;
    Run(unit(3));
    Human& u = f.Npcs[4];
    // As its automatic fighting left it: a fighter it aimed at.
    u.TargetPart = 1;
    f.RebuildAllFighters();
    f.FaceNearestEnemy(4);
    ASSERT_NE(u.Direction, 3) << "the unit turns to the ally";
    u.Direction = 3;
    for (const Msg& m : c.msgs) Run(m);
    ASSERT_EQ(u.Present, 1);
    f.RebuildAllFighters();
    f.FaceNearestEnemy(4);
    EXPECT_EQ(u.Direction, 3);
    delete QoFight;
    QoFight = nullptr;
  }
}

TEST_F(War19Messages, OwnHeroLeavesFallsAndReappears) {
  TQo_Fight& f = War();
  Roster();
  // The hero has a move under way.
  f.CurCommand.ChosenKind = 1;
  f.AttackCommand(0);
  ASSERT_EQ(f.CurCommand.Kind, 1);
  // Falling keeps the own record present with camp 0 and ends the command.
  Run(Msg(48));
  EXPECT_EQ(f.Players[0].Present, 1);
  EXPECT_EQ(f.Players[0].Camp, 0);
  EXPECT_EQ(f.Players[0].War19Waiting, 1);
  EXPECT_EQ(f.CurCommand.Kind, 0);
  // Reappearing on map 1000 starts no battle and places the hero again.
  Run(Msg(42).W(20).W(22).B(1));
  EXPECT_EQ(QoFight, &f);
  EXPECT_EQ(f.Players[0].Row, 20);
  EXPECT_EQ(f.Players[0].Col, 22);
  EXPECT_EQ(f.Players[0].Camp, 1);
  EXPECT_EQ(f.War19Side2Control, 1);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].GridRow(), 20);
  // Leaving empties record 0; a fall then finds no own record.
  Run(Msg(30).L(kOwn));
  EXPECT_EQ(f.Players[0].Present, 0);
  EXPECT_EQ(f.Players[0].CharId, 0);
  f.Players[0].War19Waiting = 0;
  Run(Msg(48));
  EXPECT_EQ(f.Players[0].War19Waiting, 0);
}

// A fallen hero waits as a watcher: its command ends and the panel's
// commands are refused until the battle starts it again.
TEST_F(War19Messages, AFallenHeroWatchesUntilItReappears) {
  TQo_Fight& f = War();
  Roster();
  // A move under way, with a list row chosen.
  f.CurCommand.ChosenKind = 1;
  f.AttackCommand(0);
  ASSERT_EQ(f.CurCommand.Kind, 1);
  f.CurCommand.SubKind = 3;
  Run(Msg(48));
  EXPECT_EQ(f.ViewMode, 6);
  EXPECT_EQ(f.CurCommand.Kind, 0);
  EXPECT_EQ(f.CurCommand.SubKind, 0);
  notes.Notices.clear();
  f.CurCommand.ChosenKind = 1;
  f.AttackCommand(0);
  EXPECT_EQ(f.CurCommand.Kind, 0);
  EXPECT_EQ(LastNote(), "观战中无法使用");
}

// The own hero taken out of the battle ends the battle for this client:
// its tick stands still and the battle is over.
TEST_F(War19Messages, TheOwnHerosLeaveEndsTheBattleForThisClient) {
  test_support::ScopedGlobal<TBattleRuleHooks> hooksGuard{BattleRuleHooks};
  BattleRuleHooks = {};
  BattleRuleHooks.LinkUp = [] { return true; };
  TQo_Fight& f = War();
  Roster();
  Run(Msg(30).L(kAlly));
  qm_NowTime += 100;
  f.BattleTick();
  EXPECT_EQ(f.BattleOver, 0) << "another player's leave";
  Run(Msg(30).L(kOwn));
  qm_NowTime += 100;
  f.BattleTick();
  EXPECT_EQ(f.BattleOver, 1);
  EXPECT_TRUE(f.BattleFrameStep());
}

// Once the own hero has left, the battle stands still, also when the hero
// reappears in it; its fall (waiting to reappear) sets it going again.
TEST_F(War19Messages, AfterTheOwnHerosLeaveTheBattleStandsStillUntilTheHeroFalls) {
  test_support::ScopedGlobal<TBattleRuleHooks> hooksGuard{BattleRuleHooks};
  BattleRuleHooks = {};
  BattleRuleHooks.LinkUp = [] { return true; };
  TQo_Fight& f = War();
  Roster();
  Run(Msg(30).L(kOwn));
  Run(Msg(42).W(20).W(22).B(1));
  ASSERT_EQ(Me().Present, 1);
  ASSERT_EQ(Me().Wait, 1);
  qm_NowTime += 100;
  f.BattleTick();
  EXPECT_EQ(Me().LeadValue, 0) << "the gauge stands still";
  EXPECT_EQ(f.BattleOver, 0);
  Run(Msg(48));
  qm_NowTime += 100;
  f.BattleTick();
  EXPECT_GE(Me().LeadValue, 43) << "the gauge fills again";
}

// A fall of the own hero starts the wait for a result's report again, not
// the battle clock: the outcome rules, held for the battle's first 5 s, are
// not held again, and a result waits 15 s from the latest fall.
TEST_F(War19Messages, AFallStartsTheReportsWaitAgainButNotTheBattleClock) {
  test_support::ScopedGlobal<TBattleRuleHooks> hooksGuard{BattleRuleHooks};
  BattleRuleHooks = {};
  BattleRuleHooks.LinkUp = [] { return true; };
  const uint32_t start = qm_NowTime;
  TQo_Fight& f = War();
  Roster();
  Run(Msg(30).L(kFoe));
  f.BattleTick();
  // Six seconds in the own hero falls and watches; a release of the mouse
  // on the field has the rules run: one camp is left, the result is 3.
  qm_NowTime = start + 6000;
  Run(Msg(48));
  qo.BattleMouseUp(400, 300, 0);
  f.BattleTick();
  EXPECT_EQ(f.ResultCode, 3);
  // Ten seconds later it falls again.
  qm_NowTime = start + 16000;
  Run(Msg(48));
  sent.clear();
  qm_NowTime = start + 21100;
  f.BattleTick();
  EXPECT_TRUE(sent.empty()) << "15 s after the decision, 5 s after the fall";
  EXPECT_EQ(f.ResultCode, 3);
  qm_NowTime = start + 31100;
  f.BattleTick();
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(f.ResultCode, 1003) << "reported";
}

// The own slot's hero number came from the roster; one outside the hero
// tables makes the reappearance a bad message that changes nothing.
TEST_F(War19Messages, ReappearingWithAHeroOutsideTheTablesChangesNothing) {
  TQo_Fight& f = War();
  Msg roster(4);
  roster.B(0).L(kOwn).Raw(HeroBlock(1, 254, 1, 4)).Raw(Stats(500, 800, 40)).Raw(CellBlock(10, 11));
  Run(roster);
  ASSERT_EQ(CompetitionsView().Warkind19SlotTable()[1].HeroNumber(), 254);
  const int32_t id = f.Players[0].CharId;
  const uint16_t figure = f.Players[0].Figure;
  const uint8_t present = f.Players[0].Present;
  Tqm_StageCtrl stage{&sender};
  try {
    stage.Dispatch(0xFC, Msg(42).W(20).W(22).B(1).bytes);
    ADD_FAILURE() << "no error";
  } catch (const TFieldError& e) {
    EXPECT_NE(std::string(e.what()).find("value 254 of field hero number of the own slot"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(f.Players[0].CharId, id);
  EXPECT_EQ(f.Players[0].Figure, figure);
  EXPECT_EQ(f.Players[0].Present, present);
  EXPECT_EQ(f.War19Side2Control, 0);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].GridRow(), 10);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].GridColumn(), 11);
}

// A controlled unit (kind 38179) stands on its owner's cell, follows it, and
// when it goes the own hero takes its cell, place and facing; every fighter
// that leaves or falls is noted.
TEST_F(War19Messages, ControlledUnitsFollowTheirOwnersAndGiveTheOwnHeroTheirPlace) {
  TQo_Fight& f = War();
  own.MapNo = 17050;
  Roster();
  const auto unit = [](int32_t id, uint8_t row, uint8_t col, int32_t owner) {
    return Msg(35).L(id).B(1).B(row).B(col).B(3).B(0).B(6).L(owner).L(700).L(0).L(900).L(0).L(0);
  };
  // The ally's unit enters on a cell of its own and is put on the ally's.
  Run(unit(UnitId(4, 38179), 40, 40, kAlly));
  const Human& ally = f.Players[1];
  Human& u = f.Npcs[4];
  EXPECT_EQ(u.ObjectIndex, 1);
  EXPECT_EQ(ally.SubstituteSlot, 4);
  EXPECT_EQ(u.Row, 12);
  EXPECT_EQ(u.Col, 13);
  EXPECT_EQ(u.PixelX, f.CellAt(12, 13).CellPixelX - 81 - f.ViewOriginX);
  // Other kinds and owners off the roster are not linked; another kind
  // still knows its owner's slot.
  Run(unit(UnitId(5, 40001), 41, 42, kAlly));
  Run(unit(UnitId(6, 38179), 43, 44, 7777));
  EXPECT_EQ(f.Npcs[5].ObjectIndex, 1);
  EXPECT_EQ(f.Npcs[6].ObjectIndex, -1);
  EXPECT_EQ(f.Npcs[5].Row, 41);
  EXPECT_EQ(f.Npcs[6].Row, 43);
  EXPECT_EQ(ally.SubstituteSlot, 4);
  // The ally walks: its unit goes along.
  Run(Msg(22).L(kAlly).W(12).W(13).W(20).W(21));
  EXPECT_EQ(u.Row, 20);
  EXPECT_EQ(u.Col, 21);
  EXPECT_EQ(u.Direction, ally.Direction);
  EXPECT_EQ(u.DrawX, ally.DrawX);
  // The ally's unit goes: the own hero stays where it was.
  Run(Msg(30).L(UnitId(4, 38179)));
  EXPECT_EQ(f.Players[0].Row, 10);
  EXPECT_EQ(ally.SubstituteSlot, -1);
  // The own hero's unit goes: the own hero takes its cell, place and facing.
  Run(unit(UnitId(7, 38179), 1, 1, kOwn));
  Human& mine = f.Npcs[7];
  EXPECT_EQ(mine.Row, 10);
  mine.Row = 25, mine.Col = 26, mine.PixelX = 1234, mine.PixelY = 567, mine.Direction = 6;
  Run(Msg(30).L(UnitId(7, 38179)));
  EXPECT_EQ(f.Players[0].Row, 25);
  EXPECT_EQ(f.Players[0].Col, 26);
  EXPECT_EQ(f.Players[0].PixelX, 1234);
  EXPECT_EQ(f.Players[0].PixelY, 567);
  EXPECT_EQ(f.Players[0].Direction, 6);
  // The fallen list: the two units, then the ally leaving and the own fall.
  Run(Msg(30).L(kAlly));
  Run(Msg(48));
  ASSERT_EQ(f.FallenCount, 4);
  const std::pair<int, int> noted[] = {{2, 4}, {2, 7}, {1, 1}, {1, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(f.FallenList[i].Side, noted[i].first) << i;
    EXPECT_EQ(f.FallenList[i].Slot, noted[i].second) << i;
  }
  // It keeps 31 entries; slots of 250 and above are not noted.
  for (int i = 0; i < 40; ++i) f.NoteFallenFighter(2, 9);
  f.NoteFallenFighter(1, 250);
  EXPECT_EQ(f.FallenCount, TQo_Fight::kFallenListSize);
}

TEST_F(War19Messages, BagEntriesFollowTheShopGrid) {
  War();
  Roster();
  CompetitionsView().ArrangeWarkind19SlotTable()[1].SetBagEntry(2, 32010, 200);
  TZor_DotaStore* shop = &TradeView().PlaceDotaShopWindow(std::make_unique<TZor_DotaStore>(0));
  const auto cell = [shop](size_t i) { return shop->BagGrid->Cells[0][i]; };
  shop->BagGrid->Cells[0].assign(6, GridCell{});
  shop->BagGrid->PutItem(1, 32005, 0, 1, 0);
  shop->BagGrid->PutItem(1, 32010, 0, 199, 0);
  // Item 0 for the own hero empties the matching grid cell, then the entry.
  Run(Msg(26).L(kOwn).B(2).W(0).B(5));
  EXPECT_EQ(cell(1).ItemId, 0);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].BagItem(2), 0);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].BagCount(2), 0);
  // A new item goes into the first free grid cell (200 shown as 199).
  Run(Msg(26).L(kOwn).B(4).W(32020).B(200));
  EXPECT_EQ(cell(1).ItemId, 32020);
  EXPECT_EQ(cell(1).Kind, 199);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].BagItem(4), 32020);
  // Another hero's bag changes alone; entry 7 does nothing.
  Run(Msg(26).L(kAlly).B(1).W(32030).B(1));
  Run(Msg(26).L(kAlly).B(7).W(32031).B(1));
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[2].BagItem(1), 32030);
  EXPECT_EQ(cell(2).ItemId, 0);
}

// Sub-code 23 checks one bag entry against the server's item: with the
// debug switch of the own role's record on, a mismatch is noted in colour
// 1; the entry itself never changes.
TEST_F(War19Messages, ABagCheckNotesAMismatchOnlyWithTheDebugSwitch) {
  War();
  Roster();
  globals.Keep(BattleHooks);
  bool debug = false;
  BattleHooks.DebugInfoOn = [&debug] { return debug; };
  CompetitionsView().ArrangeWarkind19SlotTable()[1].SetBagEntry(3, 32010, 4);
  Tqm_StageCtrl stage{&sender};
  struct Case {
    const char* what;
    bool debug;
    Msg msg;
    bool noted;
  } cases[] = {
      {"a differing item with the switch on", true, Msg(23).L(kOwn).B(3).W(32011), true},
      {"another hero's empty entry", true, Msg(23).L(kAlly).B(3).W(32010), true},
      {"the same item", true, Msg(23).L(kOwn).B(3).W(32010), false},
      {"a differing item with the switch off", false, Msg(23).L(kOwn).B(3).W(32011), false},
      {"an entry outside 1..6", true, Msg(23).L(kOwn).B(7).W(32011), false},
      {"an id no slot holds", true, Msg(23).L(424242).B(3).W(32011), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    debug = c.debug;
    notes.Notices.clear();
    stage.Dispatch(0xFC, c.msg.bytes);
    if (c.noted) {
      ASSERT_EQ(notes.Notices.size(), 1u);
      EXPECT_EQ(notes.Notices[0].text, "物品号码不对");
      EXPECT_EQ(notes.Notices[0].colour, 1);
    } else {
      EXPECT_TRUE(notes.Notices.empty());
    }
    EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].BagItem(3), 32010);
    EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[1].BagCount(3), 4);
  }
}

// Sub-code 9's value is never negative: a negative one stops the message
// there, before the fighter or its slot takes it.
TEST_F(War19Messages, ANegativeThirdValueIsAMalformedMessage) {
  TQo_Fight& f = War();
  Roster();
  Tqm_StageCtrl stage{&sender};
  try {
    stage.Dispatch(0xFC, Msg(9).L(kAlly).L(77).L(kOwn).L(0).L(kFoe).L(-3).L(kAlly).L(99).bytes);
    ADD_FAILURE() << "no error";
  } catch (const TFieldError& e) {
    EXPECT_NE(std::string(e.what()).find("third value"), std::string::npos) << e.what();
  }
  const auto& slots = CompetitionsView().Warkind19SlotTable();
  EXPECT_EQ(f.Players[1].War19Third, 77);
  EXPECT_EQ(slots[2].InnerForce(), 77);
  EXPECT_EQ(f.Players[0].War19Third, 0);
  EXPECT_EQ(slots[1].InnerForce(), 0);
  // The foe keeps the roster's value, and the entry after the break is dropped.
  EXPECT_EQ(f.Players[2].War19Third, 40);
  EXPECT_EQ(slots[8].InnerForce(), 40);
}

TEST_F(War19Messages, ShortOrBadBodiesStopWhereTheyBreak) {
  TQo_Fight& f = War();
  Roster();
  struct Case {
    const char* what;
    Msg msg;
  } cases[] = {
      {"a list cut inside its second entry", Msg(7).L(kAlly).Raw(Stats(111, 222, 0)).L(kFoe).L(5)},
      {"a negative id after a good entry", Msg(9).L(kAlly).L(77).L(-5).L(1)},
      {"a single entry too short", Msg(33).L(kAlly).W(1)},
      {"a unit entry too short", Msg(35).L(UnitId(1, 40001)).B(2)},
      {"a negative life after a good entry", Msg(8).L(kOwn).L(300).L(kFoe).L(-1)},
      {"a unit entering with a negative life",
       Msg(35).L(UnitId(1, 40001)).B(2).B(5).B(5).B(0).B(0).B(5).L(0).L(-7).L(0).L(300).L(0).L(0)},
      {"a unit's negative maximum life", Msg(38).L(UnitId(1, 40001)).L(10).L(0).L(-10).L(0).L(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(Run(c.msg), std::exception);
  }
  // What came before the break stays.
  EXPECT_EQ(f.Players[1].Life, 111);
  EXPECT_EQ(f.Players[1].War19Third, 77);
  EXPECT_EQ(f.Players[0].Life, 300);
  EXPECT_EQ(f.Players[2].Life, 500);
  EXPECT_EQ(f.Npcs[1].Present, 0);
  // Empty lists and the ignored sub-codes change nothing.
  for (uint8_t sub : {0, 1, 5, 6, 7, 8, 11, 22, 25, 27, 36, 37, 38, 41, 43, 44, 46, 55, 255})
    EXPECT_NO_THROW(Run(Msg(sub))) << static_cast<int>(sub);
  EXPECT_EQ(f.Players[1].CharId, kAlly);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[2].PlayerId, kAlly);
}

TEST_F(War19Messages, PickingUpNeedsAFreeBagEntryOfTheOwnSlot) {
  TQo_Fight& f = War();
  Roster();
  CellRecord& cell = f.CellAt(10, 11);
  cell.GroundItemId = 0x7D01;
  cell.GroundItemPic = 2;
  sent.clear();
  f.PickUpGroundItem();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "D1 04 01 7D 0A 00 0B 00 02");
  for (int e = 1; e <= 6; ++e) CompetitionsView().ArrangeWarkind19SlotTable()[1].SetBagEntry(e, 32000, 1);
  sent.clear();
  f.PickUpGroundItem();
  EXPECT_TRUE(sent.empty());
}

// An item laid on a cell (0xE4) keeps byte 173 of its record, which the
// pick-up sends back when the own fighter arrives on the cell; the low byte
// of its picture number is another byte.
TEST_F(War19Messages, AnItemLaidOnTheOwnCellIsPickedUpWithItsRecordsByte) {
  TQo_Fight& f = War();
  Roster();
  gamedata::ItemRecords[3].SetItemId(0x7D01);
  gamedata::ItemRecords[3].SetPictureNumber(0x1234);
  gamedata::ItemRecords[3].SetU8(173, 0x2A);
  gamedata::ItemIdIndex[0x7D01] = 3;
  ProcessBattleMessage(0xE4, std::string("\x0A\x0B\x01\x7D", 4));
  Human& own = f.Players[0];
  own.ActionReady = 0;
  sent.clear();
  f.UpdatePlayers();
  gamedata::ItemIdIndex[0x7D01] = 0;
  gamedata::ItemRecords[3] = {};
  std::vector<std::string> pickUps;
  for (const std::string& m : sent)
    if (m.size() > 2 && static_cast<uint8_t>(m[0]) == 0xD1 && m[1] == 0x04) pickUps.push_back(test_support::Hex(m));
  EXPECT_EQ(pickUps, std::vector<std::string>{"D1 04 01 7D 0A 00 0B 00 2A"});
}

TEST_F(War19Messages, HeroChoiceNotes) {
  War();
  Run(Msg(2).L(kOwn).B(0).B(3));
  EXPECT_EQ(LastNote(), std::string("Me 选择了  ") + Warkind19HeroNames[0]);
  const size_t before = notes.Notices.size();
  Run(Msg(2).L(424242).B(3).B(3));  // not on line
  EXPECT_EQ(notes.Notices.size(), before);
  Run(Msg(2).L(kAlly).B(99).B(3));  // a name index out of range names nobody
  EXPECT_EQ(LastNote(), "Ally 选择了  ");
}

// On a selection map the map game's statues take the hero choice until the
// own hero is chosen; another player's choice leaves them open.
TEST_F(War19Messages, OnceTheOwnHeroIsChosenTheStatuesSendNoSecondChoice) {
  globals.Keep(MapViewHooks);
  MapViewHooks.MapNumber = [] { return uint16_t{17004}; };
  own.MapNo = 17004;
  role.SetCharacterId(kOwn);
  Tqm_NPCManager npcs;
  globals.Set(NPCManager, &npcs);
  Tqm_NPC* statue = npcs.Items(npcs.AddNpc(1, 60251, "statue"));
  statue->Visible = 1;
  Tqm_StageCtrl stage{&sender};
  const auto click = [&] {
    sent.clear();
    statue->FSelectTime = 0;
    qm_NowTime += 10000;
    statue->DoSelect();
    return sent.empty() ? std::string() : test_support::Hex(sent.back());
  };
  stage.Dispatch(0xFC, Msg(2).L(kAlly).B(0).B(3).bytes);
  EXPECT_EQ(click(), "D1 02 01 05");
  stage.Dispatch(0xFC, Msg(2).L(kOwn).B(0).B(4).bytes);
  EXPECT_EQ(click(), "");
  npcs.Clear();
}

// ---- the data files ----

class War19Tables : public ::testing::Test {
 protected:
  void SetUp() override {
    CompetitionsView().ArrangeWarkind19HeroData().fill(0);
    CompetitionsView().ArrangeWarkind19NoteData().fill(0);
    dir = (std::filesystem::temp_directory_path() / JoinText({"falrenne_war19_", std::to_string(::getpid())})).string();
    std::filesystem::create_directories(dir + "/dat");
    saved = platform::ProgramFolder();
    platform::SetProgramFolder(dir);
  }
  void TearDown() override {
    platform::SetProgramFolder(saved);
    std::filesystem::remove_all(dir);
    globals.Restore();
  }
  void Write(const char* name, const std::string& bytes) const {
    std::ofstream(dir + "/dat/" + name, std::ios::binary) << bytes;
  }
  // A hero file whose skill records carry code 1000 x hero + 10 x skill +
  // level, and whose names are "H<hero>".
  static std::string Heroes(size_t size = kWarkind19HeroFileSize) {
    std::string b(size, '\0');
    for (int h = 1; h <= 51 && size >= kWarkind19HeroFileSize; ++h)
      for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 5; ++v) {
          const size_t at = static_cast<size_t>(h - 1) * 1473 + 2 + static_cast<size_t>(s - 1) * 360 +
                            static_cast<size_t>(v - 1) * 72;
          b.replace(at, 4, PackLong(static_cast<uint32_t>(1000 * h + 10 * s + v)));
          const std::string name = JoinText({"H", std::to_string(h)});
          b[at + 4] = static_cast<char>(name.size());
          b.replace(at + 5, name.size(), name);
        }
    return b;
  }
  std::string dir, saved;
  test_support::SavedGlobals globals;
};

TEST_F(War19Tables, LoadsReadsAndClampsLevels) {
  std::string notesFile(kWarkind19NoteFileSize, '\0');
  notesFile[(1020 - 1) * 101] = 4;
  notesFile.replace((1020 - 1) * 101 + 1, 4, "last");
  notesFile[0] = 5;
  notesFile.replace(1, 5, "first");
  Write("Dota.dat", Heroes());
  Write("Dota_Note.DAT", notesFile);
  LoadWarkind19Tables();
  struct Case {
    int32_t hero, skill, level;
    uint32_t id;
  } cases[] = {
      {1, 1, 1, 1011}, {51, 4, 5, 51045}, {7, 2, 0, 7021},  // level 0 reads level 1
      {7, 2, 9, 7025},                                    // above 5 reads level 5
      {0, 1, 1, 0},    {52, 1, 1, 0},     {3, 5, 1, 0},  {3, 0, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Warkind19Skill(c.hero, c.skill, c.level).SkillId, c.id) << c.hero << "," << c.skill << "," << c.level;
  EXPECT_EQ(Warkind19Skill(12, 3, 2).Name, "H12");
  EXPECT_EQ(Warkind19Note(51, 4, 5), "last");
  EXPECT_EQ(Warkind19Note(1, 1, 0), "first");
  EXPECT_EQ(Warkind19Note(0, 1, 1), "");
  // A second load of changed files replaces both tables whole.
  std::string changed = Heroes();
  changed.replace(2, 4, PackLong(99));
  Write("Dota.dat", changed);
  notesFile[0] = 1;
  Write("Dota_Note.DAT", notesFile);
  LoadWarkind19Tables();
  EXPECT_EQ(Warkind19Skill(1, 1, 1).SkillId, 99u);
  EXPECT_EQ(Warkind19Note(1, 1, 1), "f");
}

TEST_F(War19Tables, ShortOrMissingFilesKeepTheOldTables) {
  Write("Dota.dat", Heroes());
  LoadWarkind19Tables();
  ASSERT_EQ(Warkind19Skill(2, 1, 1).SkillId, 2011u);
  Write("Dota.dat", std::string(75122, '\x7F'));
  LoadWarkind19Tables();
  EXPECT_EQ(Warkind19Skill(2, 1, 1).SkillId, 2011u);
  std::filesystem::remove(dir + "/dat/Dota.dat");
  Write("Dota_Note.DAT", std::string(kWarkind19NoteFileSize, '\x03'));
  LoadWarkind19Tables();  // no hero file: the notes are not read either
  EXPECT_EQ(CompetitionsView().Warkind19NoteData()[0], 0);
  // A length byte above the capacity reads no more than the field, and a
  // name is cut on a character boundary.
  std::string heroes = Heroes();
  heroes[6] = static_cast<char>(200);
  heroes.replace(7, 18, std::string(17, 'a') + "\xB0");
  ASSERT_TRUE(LoadWarkind19HeroBytes(heroes));
  EXPECT_EQ(Warkind19Skill(1, 1, 1).Name, std::string(17, 'a'));
  EXPECT_FALSE(LoadWarkind19HeroBytes(std::string(100, '\0')));
}

TEST(War19ConstTables, StatueKindsAndVariants) {
  EXPECT_EQ(Warkind19StatueKinds[1], 60257);
  EXPECT_EQ(Warkind19StatueKinds[12], 20262);
  EXPECT_EQ(Warkind19StatueKinds[16], 60797);
  EXPECT_EQ(Warkind19StatueKinds[40], 60821);
  EXPECT_EQ(Warkind19StatueKinds[51], 60821);
  for (const auto& [variant, hero] : {std::pair{13, 4}, {15, 6}, {41, 16}, {42, 18}, {47, 36}, {51, 40}}) {
    EXPECT_STREQ(Warkind19HeroNames[static_cast<size_t>(variant)], Warkind19HeroNames[static_cast<size_t>(hero)]);
    EXPECT_EQ(Warkind19HeroLooks[static_cast<size_t>(variant)], Warkind19HeroLooks[static_cast<size_t>(hero)]);
  }
}

}  // namespace war19_messages_test
