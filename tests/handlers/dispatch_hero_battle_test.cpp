// The server-run battles through the dispatcher: a scripted hero battle on
// a headquarters field (fighters' lives, poison, marks, the field grids,
// the buildings, the horse race) and the control panel's tables, then the
// edge cases of each message family.
#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_textutil.h"
#include "battle/qm_qo.h"
#include "battle/qo_aiunit.h"
#include "battle/qo_battlemsg.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_zoneunit.h"
#include "dispatch_fixture.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/qm_prizeform.h"
#include "features/competitions/qm_wugonraceform.h"
#include "features/competitions/vx_kingform.h"
#include "features/competitions/zor_npcraceform.h"
#include "features/competitions/zor_selectnpcrole.h"
#include "gamedata/const_texts.h"
#include "gamedata/npc_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "shell/panel_setup.h"
#include "shell/qm_stagectrl.h"
#include "support/players.h"
#include "support/views/building_view.h"
#include "support/views/competitions_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "world/figure_canvas.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace dispatch_hero_battle_test {

constexpr int32_t kOwn = 21, kAlly = 22, kRider = 23;
// Side-2 slot 2 of kind 58128 as the server names it.
constexpr int32_t kBossId = 100000000 + 2 * 100000 + 58128;

class HeroBattle : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_Qo, &field);
    layout = &BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
    globals.Keep(QoFight, qm_NowTime, BattleRuleHooks, gamedata::NpcIndex);
    globals.Free(qm_ControlForm);
    globals.Free(qm_CommandForm);
    globals.Free(qm_SceneCtrl);
    CompetitionsView().SetChampionTeams(ChampionSquadTable{});
    CompetitionsView().SetChampionPrizes({});
    qm_SceneCtrl = new Tqm_SceneCtrl();
    qm_ControlForm = new Tqm_ControlForm();
    qm_CommandForm = new Tqm_CommandForm();
    qm_NowTime = 50000;
    role.SetCharacterId(kOwn);
    men.CreateOwnMan(kOwn, 100, 100)->Name = "Me";
    for (const auto& [id, name] : {std::pair{kAlly, "Ally"}, std::pair{kRider, "Rider"}}) {
      men.AddMan(id);
      men.FindMan(id)->Name = name;
    }
    test_support::AddPlayers(players, {{kOwn, "Me"}, {kAlly, "Ally"}, {kRider, "Rider"}});
    BattleRuleHooks.InitFighterAi = [this](TQo_Fight&, int32_t slot) { aiStarted.push_back(slot); };
  }
  void TearDown() override {
    delete QoFight;
    QoFight = nullptr;
    globals.Restore();
    DispatchTest::TearDown();
  }

  // A hero battle (mode 13) on headquarters map 9603: the own fighter and
  // an ally on side 1, a linked guard (kind 44010) and a boss (58128) on
  // side 2, the ally's copy in the third list; zone 6 of the layout holds
  // a gate (45006) covering cells (19..20, 28..30), a building linked to
  // a fighter (44005) and a banner (46500).
  TQo_Fight& StartHeroBattle() {
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    f.BattleMode = 13;
    f.BattleMap = 9603;
    f.LinkNumber = 4;
    f.GateCount = 1;
    AddFighter(f.Players[0], kOwn, 1000, "Me");
    AddFighter(f.Players[1], kAlly, 500, "Ally");
    f.Players[1].Row = 10;
    f.Players[1].Col = 11;
    f.PlayerCount = 2;
    AddFighter(f.Npcs[0], 100000000 + 44010, 3000, "Guard");
    f.Npcs[0].KindId = 44010;
    AddFighter(f.Npcs[2], kBossId, 100000, "Boss");
    f.Npcs[2].KindId = 58128;
    f.NpcCount = 3;
    f.AllFighters[7].KindId = kAlly;
    f.AllFighters[7].Life = 500;
    TMib_KBuildingNPC::Layer& zone = layout->Zones[6];
    zone[0] = LayoutEntryRd{.Kind = 7, .Code = 45006};
    zone[1] = LayoutEntryRd{.Kind = 8, .Code = 44005};
    zone[2] = LayoutEntryRd{.Kind = 9, .Code = 46500};
    layout->Counts[6] = 3;
    FieldObject& gate = f.FieldObjects[0];
    gate.Row = 20;
    gate.Col = 30;
    gate.FootRows = 2;
    gate.FootCols = 3;
    for (int32_t row = 18; row <= 21; ++row)
      for (int32_t col = 27; col <= 31; ++col) f.Grid(row, col).CellFlag = 99;
    gamedata::NpcIndex[45006] = 17;
    return f;
  }
  static void AddFighter(Human& h, int32_t id, int32_t life, const char* name) {
    h.Present = 1;
    h.CharId = h.KindId = id;
    h.Life = h.MaxLife = life;
    h.Name = name;
  }

  void Send(int sub, const std::string& rest) { stage.Dispatch(0xA9, Bytes({sub}) + rest); }
  static std::string IdLife(int32_t id, int32_t life) {
    return PackLong(static_cast<uint32_t>(id)) + PackLong(static_cast<uint32_t>(life));
  }
  static std::string IdByte(int32_t id, int b) { return PackLong(static_cast<uint32_t>(id)) + Bytes({b}); }
  std::vector<std::string> Notes() const {
    std::vector<std::string> lines;
    for (const auto& n : notes.Notices) lines.push_back(n.text);
    return lines;
  }

  Tqm_ManManager men;
  Tqm_Role role;
  TQo field;
  // The headquarters layout the test fills (the module's).
  TMib_KBuildingNPC* layout = nullptr;
  std::vector<int32_t> aiStarted;
  test_support::SavedGlobals globals;
};

TEST_F(HeroBattle, ScriptedBattleLeavesTheExpectedFightersFieldBuildingsAndRace) {
  TQo_Fight& f = StartHeroBattle();
  Send(30, PackLong(kAlly) + PackWord(450));           // the ally is hit
  Send(42, IdLife(kOwn, 900) + IdLife(kBossId, 80000));  // the own fighter and the boss
  Send(31, IdByte(kAlly, 28));                          // the ally is poisoned
  Send(29, PackWord(1500));                             // own inner energy, capped
  Send(45, IdByte(kAlly, 2));                           // mark B on the ally
  Send(25, PackWord(5) + PackWord(6) + PackWord(7) + PackWord(8));
  Send(55, PackLong(kAlly) + Bytes({3, 4, 9}));  // the cell (3, 4) valued, the ally moves there
  Send(57, Bytes({3, 4}));                       // and the value passes into the battle
  Send(28, IdByte(kAlly, 1));
  Send(40, IdByte(kRider, 3));                  // the third timer quickens the pace
  Send(72, Bytes({1}) + IdLife(200000007, 0));  // the gate falls as it is placed
  f.FieldObjects[2].DrawFlag = 7;               // the banner half way through a collapse
  Send(73, IdLife(200200009, 0));               // the banner is only redrawn, from its first frame
  Send(43, IdByte(kAlly, 0));                   // the poison is cured
  // The race: the own rider second at speed 20, the rider first, the server's
  // horses after them.
  std::string riders = PackLong(kOwn) + Bytes({20, 2}) + PackLong(kRider) + Bytes({22, 1});
  for (int k = 3; k <= 7; ++k) riders += PackLong(100000000 + k) + Bytes({25, k});
  role.RaceRoleValue = 350;
  Send(81, riders);
  Send(84, IdByte(kOwn, 25));
  Send(85, PackLong(kRider) + PackLong(kOwn) + PackLong(100000005) + Bytes({2}));

  const Human& own = f.Players[0];
  const Human& ally = f.Players[1];
  const Human& boss = f.Npcs[2];
  const FieldObject& gate = f.FieldObjects[0];
  const FieldObject& linked = f.FieldObjects[1];
  const FieldObject& banner = f.FieldObjects[2];
  struct Value {
    const char* what;
    int64_t got, want;
  };
  const Value values[] = {
      {"ally life", ally.Life, 450},
      {"ally delta", ally.LifeDelta, 50},
      {"ally hurt", ally.LifeDropBlink, 1},
      {"third-list copy", f.AllFighters[7].Life, 450},
      {"own life", own.Life, 900},
      {"own delta", own.LifeDelta, 100},
      {"own energy", own.InternalPower, 1000},
      {"boss life", boss.Life, 80000},
      {"boss delta", boss.LifeDelta, 20000},
      {"boss ceiling", boss.MaxLife, 90000},
      {"boss AI (58128 keeps its own)", static_cast<int64_t>(aiStarted.size()), 0},
      {"ally poison time (cured)", ally.PoisonTime, 0},
      {"ally poison count (cured)", ally.PoisonCount, 0},
      {"ally effect B", f.DisplaySlots[1].AnimBOn, 1},
      {"mark 1 on its cell", f.CellAt(6, 5).GroundItemId, 40941},
      {"mark 2 on its cell", f.CellAt(8, 7).GroundItemId, 40941},
      {"ally move to row", ally.ToRow, 3},
      {"ally move to column", ally.ToCol, 4},
      {"ally effect", ally.EffectId, 112901},
      {"blast kind", f.CellBlasts(3, 4).BlastKind, 9},
      {"blast on", f.CellBlasts(3, 4).BlastOn, 1},
      {"own grid cell cleared", role.FieldGridAt(3, 4).Value, 0},
      {"pace level", f.PaceLevel, 4},
      {"building count", f.FieldObjectCount, 3},
      {"gate id", gate.ObjectId, 200000007},
      {"gate npc index", gate.NpcIndex, 17},
      {"gate life", gate.Life, 0},
      {"gate destroyed", gate.State, 2},
      {"gate slot in the layout", layout->ZoneCopy[0].State, 2},
      {"freed cell", f.Grid(19, 28).CellFlag, 1},
      {"freed corner", f.Grid(20, 30).CellFlag, 1},
      {"cell beside the gate", f.Grid(18, 30).CellFlag, 99},
      {"cell left of the gate", f.Grid(20, 27).CellFlag, 99},
      {"linked building id", linked.ObjectId, 200400008},
      {"linked kind", f.LinkedKind, 44010},
      {"guard's building", f.Npcs[0].OwnerId, 200400008},
      {"guard's owner number", f.Npcs[0].ObjectIndex, 4},
      {"linked building life", linked.Life, 35},
      {"banner standing", banner.State, 0},
      {"banner display", banner.MarkA, 2},
      {"banner collapse restarted", banner.DrawFlag, 0},
      {"banner camp", banner.Camp, 1},
      {"fighters changed", f.FightersChanged, 1},
      {"own rider place", role.RaceEntries[1].Place, 1},
      {"own rider speed kept", role.RaceEntries[1].Speed, 20},
      {"rider place", role.RaceEntries[2].Place, 0},
      {"server horse 3", role.RaceEntries[3].RiderId, 100020708},
      {"server horse 4", role.RaceEntries[4].RiderId, 100020709},
      {"server horse 7 place", role.RaceEntries[7].Place, 6},
      {"sprinting", role.Sprinting, 1},
      {"race role value", role.RaceRoleValue, 50},
      {"own walking speed", men.FindMan(kOwn)->GetSpeed(), 260 + 14 * 5},
  };
  for (const Value& v : values) EXPECT_EQ(v.got, v.want) << v.what;
  EXPECT_EQ(field.FieldMarks[2].X, 7);
  EXPECT_EQ(f.HeroTimers[4], nullptr);
  ASSERT_NE(f.HeroTimers[1], nullptr);
  EXPECT_EQ(f.HeroTimers[1]->Label, "Ally");
  ASSERT_NE(f.HeroTimers[3], nullptr);
  EXPECT_EQ(f.HeroTimers[3]->Label, "Rider");
  EXPECT_GE(f.PaceValue, 4.0);
  EXPECT_LT(f.PaceValue, 4.1);
  EXPECT_EQ(Notes(), (std::vector<std::string>{
                         "Ally中了" + std::string(gamedata::HeroArtNames[28]),
                         "Ally中毒状态已解除",
                         "Me加速冲刺",
                         "赛马目前领先名次: 1.Rider 2.Me 3." + std::string(gamedata::HeroNames[3]),
                         "您目前排名第二",
                     }));
  EXPECT_EQ(notes.Notices.back().colour, 2);
}

// 169/194: a running skill's entry carries the skill's name; a skill the
// tables do not name carries an empty one.
TEST_F(HeroBattle, RunningSkillsCarryTheirNames) {
  Wex_KFManager kf;
  kf.Names.push_back({1201, "降龙掌"});
  test_support::ScopedGlobal kfGuard(KFManager, &kf);
  Tqm_ControlForm& panel = *qm_ControlForm;
  Send(194, PackLong(1201) + PackWord(2) + PackLong(3) + PackLong(9999) + PackWord(1) + PackLong(1));
  EXPECT_EQ(panel.ProgressEntries[0].Name, "降龙掌");
  EXPECT_EQ(panel.ProgressEntries[0].Proficiency, 3);
  EXPECT_EQ(panel.ProgressEntries[1].Key, 9999);
  EXPECT_EQ(panel.ProgressEntries[1].Name, "");
}

// Records texts drawn with their place.
class CounterTexts : public Tqm_WidgetCanvas {
 public:
  int32_t DrawText(int, int32_t x, int32_t y, uint8_t, int32_t, int32_t, int32_t, int32_t lineStep,
                   std::string_view text, bool) override {
    texts.push_back(std::string(text) + "@" + std::to_string(x) + "," + std::to_string(y));
    return y + lineStep;
  }
  std::vector<std::string> texts;
};

// In battle mode 26 the panel shows a line per running skill the server
// sent: its name, level and proficiency, the skill sent again changing its
// own line.
TEST_F(HeroBattle, RunningSkillsShowAsTheProgressLinesOfMode26) {
  Wex_KFManager kf;
  kf.Names.push_back({1201, "降龙掌"});
  kf.Names.push_back({1202, "狂风刀法"});
  test_support::ScopedGlobal kfGuard(KFManager, &kf);
  QoFight = new TQo_Fight();
  QoFight->BattleMode = 26;
  Send(194, PackLong(1201) + PackWord(2) + PackLong(3) + PackLong(1202) + PackWord(5) + PackLong(60));
  Send(194, PackLong(1201) + PackWord(3) + PackLong(40));
  CounterTexts canvas;
  Tqm_WidgetCanvas* before = SetWidgetCanvas(&canvas);
  qm_ControlForm->DrawBattleCounters();
  SetWidgetCanvas(before);
  EXPECT_EQ(canvas.texts, (std::vector<std::string>{"降龙掌@10,6", "等级:3@156,6", "熟练度:40@246,6", "狂风刀法@420,6",
                                                    "等级:5@566,6", "熟练度:60@656,6"}));
}

TEST_F(HeroBattle, PanelTablesFollowTheirMessages) {
  Tqm_ControlForm& panel = *qm_ControlForm;
  Send(124, Bytes({1}));
  Send(125, Bytes({1, 2, 1, 2, 3, 4}));  // the same pair twice takes one entry
  Send(126, Bytes({9, 9}));              // not in the table: nothing
  Send(128, Bytes({7, 8}));
  Send(134, Bytes({1, 1, 2, 2}));
  Send(137, Bytes({3, 3}));
  Send(110, PackLong(5) + PackLong(6) + PackLong(7) + Bytes({8, 2, 1}));
  for (int32_t skill : {11, 12, 11, 13, 14})  // the fifth record finds no room
    Send(194, PackLong(static_cast<uint32_t>(skill)) + PackWord(static_cast<uint16_t>(skill)) + PackLong(1));
  const auto pairs = [](const Tqm_ControlForm::HudPairTable& t) {
    std::vector<std::array<int, 3>> out;
    for (size_t i = 1; i < t.size(); ++i)
      if (t[i].Mark1 || t[i].Mark2) out.push_back({t[i].Mark1, t[i].Mark2, t[i].Flag});
    return out;
  };
  EXPECT_EQ(pairs(panel.HudPairs1), (std::vector<std::array<int, 3>>{{1, 2, 1}, {3, 4, 1}}));
  EXPECT_EQ(pairs(panel.HudPairs3), (std::vector<std::array<int, 3>>{{7, 8, 1}}));
  EXPECT_EQ(pairs(panel.FinishSlots), (std::vector<std::array<int, 3>>{{3, 3, 1}}));  // 137 starts anew
  EXPECT_EQ(panel.FinishState, 2);
  EXPECT_EQ(panel.HudPairs4Kind, 2);
  EXPECT_EQ(panel.HudPairs4Time, qm_NowTime);
  EXPECT_EQ(panel.CountdownOff, 1);
  EXPECT_GE(panel.PhraseKind, 1);
  EXPECT_LE(panel.PhraseKind, 20);
  EXPECT_EQ(panel.ReinforceOption, 0);  // R = 2 is not 1
  EXPECT_EQ(panel.ActiveOption, 1);
  EXPECT_EQ(panel.OptionValues, (std::array<int32_t, 3>{5, 6, 7}));
  EXPECT_EQ(panel.OptionByte, 8);
  std::vector<int32_t> skills;
  for (const Tqm_ControlForm::ProgressEntry& e : panel.ProgressEntries) skills.push_back(e.Key);
  EXPECT_EQ(skills, (std::vector<int32_t>{11, 12, 13}));
  // Sixteen different pairs: fifteen are kept.
  Send(124, Bytes({2}));
  EXPECT_EQ(panel.CountdownOff, 0);
  EXPECT_TRUE(pairs(panel.HudPairs1).empty());
  std::string many;
  for (int i = 1; i <= 16; ++i) many += Bytes({i, i + 1});
  Send(125, many);
  EXPECT_EQ(pairs(panel.HudPairs1).size(), 15u);
  EXPECT_EQ(pairs(panel.HudPairs1).back(), (std::array<int, 3>{15, 16, 1}));
}

TEST_F(HeroBattle, LifeReportsByCase) {
  struct Case {
    const char* what;
    int sub;
    std::string rest;
    int32_t startLife;  // of the fighter looked at
    bool npc;           // the boss, else the ally
    int32_t life, delta, maxLife;
    uint8_t hurt, healed, changed;
    uint8_t battleChanged;  // the battle's own life-changed flag
  };
  const Case cases[] = {
      {"a fallen fighter takes its life without a change shown", 30, PackLong(kAlly) + PackWord(40), 0, false, 40, 0,
       500, 0, 0, 0, 1},
      {"a heal above the ceiling raises it", 30, PackLong(kAlly) + PackWord(700), 500, false, 700, -200, 700, 0, 1, 1, 1},
      {"an equal life shows neither", 42, IdLife(kAlly, 500), 500, false, 500, 0, 500, 0, 0, 1, 1},
      {"the boss is hurt", 42, IdLife(kBossId, 1000), 100000, true, 1000, 99000, 90000, 1, 0, 1, 0},
      {"a fallen boss stays as it is", 42, IdLife(kBossId, 1000), 0, true, 0, 0, 90000, 0, 0, 0, 0},
      {"an id of the boss's slot with another kind", 42, IdLife(100200003, 7), 100000, true, 100000, 0, 100000, 0, 0,
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = StartHeroBattle();
    Human& h = c.npc ? f.Npcs[2] : f.Players[1];
    h.Life = c.startLife;
    Send(c.sub, c.rest);
    EXPECT_EQ(h.Life, c.life);
    EXPECT_EQ(h.LifeDelta, c.delta);
    EXPECT_EQ(h.MaxLife, c.maxLife);
    EXPECT_EQ(h.LifeDropBlink, c.hurt);
    EXPECT_EQ(h.LifeRaiseBlink, c.healed);
    EXPECT_EQ(h.LifeChanged, c.changed);
    EXPECT_EQ(f.OwnStatusChanged, c.battleChanged);
    delete QoFight;
    QoFight = nullptr;
  }
  // Kinds that run their behaviour start it; a slot beyond the side ends
  // the message.
  TQo_Fight& f = StartHeroBattle();
  f.Npcs[2].KindId = 58058;
  Send(42, IdLife(100258058, 5));
  EXPECT_EQ(aiStarted, std::vector<int32_t>{2});
  EXPECT_EQ(f.Npcs[2].MaxLife, 600000);
  EXPECT_THROW(Send(42, IdLife(125000001, 5)), std::out_of_range);
  // Sub-code 41 takes the value as it stands.
  Send(41, PackWord(1500));
  EXPECT_EQ(f.Players[0].InternalPower, 1500);
}

// A boss of the hero battle that the battle's set-up placed has no
// behaviour of its own yet (the set-up of mode 13 makes none); the first
// life the server reports for it starts its behaviour, and the fighter
// decides by the record made then.
TEST_F(HeroBattle, TheFirstLifeReportOfABossStartsTheBehaviourItDecidesBy) {
  BattleRuleHooks.InitFighterAi = [](TQo_Fight& f, int32_t slot) { Qo_AiUnit::InitFighterAi(f, slot); };
  TQo_Fight& f = StartHeroBattle();
  Human& boss = f.Npcs[2];
  boss.KindId = 58058;
  ASSERT_EQ(boss.Behaviour, BehaviourRec{});
  Send(42, IdLife(100258058, 90000));
  EXPECT_EQ(boss.Behaviour, f.BehaviourRecs[2]);
  EXPECT_EQ(boss.Behaviour.SightRange, 35);
  EXPECT_EQ(boss.Behaviour.Reach, 5);
  EXPECT_EQ(boss.Behaviour.SeeksTargets, 1);
  EXPECT_EQ(boss.Behaviour.ChaseRange, 30);
  EXPECT_EQ(boss.MercenaryOrder, 1);
}

TEST_F(HeroBattle, PoisonByHeroTable) {
  struct Case {
    int sub, hero;
    const char* timer;  // null: nothing changes
    std::string_view art;
  };
  const Case cases[] = {
      {31, 28, "4", gamedata::HeroArtNames[28]}, {31, 29, "3", gamedata::HeroArtNames[29]},
      {31, 31, "2", gamedata::HeroArtNames[31]}, {31, 32, "1", gamedata::HeroArtNames[32]},
      {31, 30, nullptr, {}},                     {43, 20, "4", gamedata::HeroArtNames2[20]},
      {43, 21, "3", gamedata::HeroArtNames2[21]}, {43, 28, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + JoinText({"/", std::to_string(c.hero)}));
    TQo_Fight& f = StartHeroBattle();
    notes.Notices.clear();
    Send(c.sub, IdByte(kAlly, c.hero));
    if (!c.timer) {
      EXPECT_EQ(f.HeroTimers[4], nullptr);
      EXPECT_EQ(f.Players[1].PoisonTime, 0);
      EXPECT_TRUE(notes.Notices.empty());
    } else {
      ASSERT_NE(f.HeroTimers[4], nullptr);
      EXPECT_EQ(f.HeroTimers[4]->Label, c.timer);
      EXPECT_EQ(f.Players[1].PoisonCount, 200);
      EXPECT_EQ(Notes(), std::vector<std::string>{"Ally中了" + std::string(c.art)});
    }
    delete QoFight;
    QoFight = nullptr;
  }
}

// A move or effect the server starts begins the fighter's action frames
// again: a fighter caught in the middle of one is drawn from its first frame.
TEST_F(HeroBattle, AServerStartedMoveStartsTheActionFramesAgain) {
  struct Case {
    const char* what;
    int sub;
    std::string rest;
    bool npc;
    int32_t effect;
  };
  const Case cases[] = {
      {"a cell move (55)", 55, PackLong(kAlly) + Bytes({3, 4, 9}), false, 112901},
      {"the first fighter's effect (75)", 75, IdByte(kAlly, 2), true, 383601},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = StartHeroBattle();
    f.BattleMap = 2;
    Human& h = c.npc ? f.Npcs[0] : f.Players[1];
    h.ActionTicks = 5;
    h.ActionLevel = 2;
    Send(c.sub, c.rest);
    EXPECT_EQ(h.ActionTicks, 0);
    EXPECT_EQ(h.ActionLevel, 3);
    EXPECT_EQ(h.EffectId, c.effect);
    delete QoFight;
    QoFight = nullptr;
  }
}

TEST_F(HeroBattle, FieldMessagesByCase) {
  TQo_Fight& f = StartHeroBattle();
  // One marked cell: marked; the old marks of the field go.
  f.CellAt(100, 100).GroundItemId = 40941;
  f.CellAt(100, 100).CellItemCamp = 2;
  f.CellAt(100, 100).GroundItemPic = 100;
  f.CellAt(1, 1).GroundItemId = 12;  // another item stays, with its camp
  f.CellAt(1, 1).CellItemCamp = 2;
  Send(25, PackWord(5) + PackWord(6));
  EXPECT_EQ(f.CellAt(6, 5).GroundItemId, 40941);
  EXPECT_EQ(f.CellAt(100, 100).GroundItemId, 0);
  EXPECT_EQ(f.CellAt(100, 100).CellItemCamp, 0);
  EXPECT_EQ(f.CellAt(100, 100).GroundItemPic, 0);
  EXPECT_EQ(f.CellAt(1, 1).GroundItemId, 12);
  EXPECT_EQ(f.CellAt(1, 1).CellItemCamp, 2);
  // Two cells: both marked.
  Send(25, PackWord(5) + PackWord(6) + PackWord(9) + PackWord(9));
  EXPECT_EQ(f.CellAt(6, 5).GroundItemId, 40941);
  EXPECT_EQ(f.CellAt(9, 9).GroundItemId, 40941);
  // The byte beside a marked cell's item is its row: a war pick-up on it
  // sends that byte.
  EXPECT_EQ(f.CellAt(6, 5).GroundItemPic, 6);
  EXPECT_EQ(f.CellAt(9, 9).GroundItemPic, 9);
  // No records: every marked cell is cleared.
  Send(25, "");
  EXPECT_EQ(f.CellAt(6, 5).GroundItemId, 0);
  // A thirteenth record ends the message before the field changes.
  std::string thirteen;
  for (int i = 0; i < 13; ++i) thirteen += PackWord(static_cast<uint16_t>(10 + i)) + PackWord(20);
  EXPECT_ANY_THROW(Send(25, thirteen));
  EXPECT_EQ(f.CellAt(20, 10).GroundItemId, 0);
  // The list itself holds the twelve records read before the thirteenth.
  EXPECT_EQ(field.FieldMarks[1].X, 10);
  EXPECT_EQ(field.FieldMarks[12].X, 21);
  EXPECT_EQ(field.FieldMarks[12].Y, 20);
  // Sub-code 26: action 1 lays the marked-cell object on the cell (row y),
  // action 0 takes whatever lies there, a mine too.
  Send(26, Bytes({1}) + PackWord(30) + PackWord(40));
  EXPECT_EQ(f.CellAt(40, 30).GroundItemId, 40941);
  f.Players[0].Camp = 2;
  f.AddMine(40, 30, 41002);
  ASSERT_EQ(f.CellAt(40, 30).CellItemCamp, 2);
  Send(26, Bytes({0}) + PackWord(30) + PackWord(40));
  EXPECT_EQ(f.CellAt(40, 30).GroundItemId, 0);
  EXPECT_EQ(f.CellAt(40, 30).CellItemCamp, 0);
  // A marked cell is a goal cell of the area marking in modes 11, 13, 15.
  Send(26, Bytes({1}) + PackWord(30) + PackWord(40));
  f.GridSize = 60;
  f.Grid(40, 30).Usable = 1;
  f.CellAt(40, 30).AreaMark = 1;
  EXPECT_TRUE(Qo_ZoneUnit::IsGoalCellMarked(f, 40, 30));
  // A timer slot outside 1..3 changes nothing; slot 3 outside mode 13 only
  // renames the timer.
  Send(28, IdByte(kAlly, 4));
  for (const auto& t : f.HeroTimers) EXPECT_EQ(t, nullptr);
  f.BattleMode = 5;
  Send(40, IdByte(kAlly, 3));
  EXPECT_EQ(f.HeroTimers[3]->Label, "Ally");
  EXPECT_EQ(f.PaceLevel, 0);
  // The event queue: ten entries, the eleventh dropped; removal by pair.
  for (int i = 1; i <= 11; ++i) Send(48, Bytes({i, 0}) + PackWord(static_cast<uint16_t>(i)));
  EXPECT_EQ(f.BattleEventQueue[10].Value, 10);
  Send(49, Bytes({3, 0}));
  EXPECT_EQ(f.BattleEventQueue[3].Value, 0);
  Send(48, Bytes({12, 0}) + PackWord(12));
  EXPECT_EQ(f.BattleEventQueue[3].A, 12);
  // The special state and the pace.
  struct StateCase {
    int state;
    uint8_t kept, pace, displayKind;
  };
  for (const StateCase& c : {StateCase{13, 0, 4, 0}, StateCase{8, 8, 7, 0}, StateCase{11, 11, 4, 2}}) {
    SCOPED_TRACE(c.state);
    f.EventFxPhase = 0;
    role.SpecialState = 3;
    Send(70, Bytes({c.state}));
    EXPECT_EQ(role.SpecialState, c.kept);
    EXPECT_EQ(f.PaceLevel, c.pace);
    EXPECT_EQ(f.EventFxPhase, c.displayKind);
  }
  // Indices beyond the grids end the message.
  EXPECT_THROW(Send(60, Bytes({151, 0})), std::out_of_range);
  EXPECT_THROW(Send(26, Bytes({1}) + PackWord(251) + PackWord(0)), std::out_of_range);
  // Without a battle the own field grid cell is still cleared.
  delete QoFight;
  QoFight = nullptr;
  role.FieldGridAt(7, 8).Value = 5;
  Send(57, Bytes({7, 8}));
  EXPECT_EQ(role.FieldGridAt(7, 8).Value, 0);
  // Sub-code 58 clears the whole grid and the special state first.
  role.FieldGridAt(1, 1).Value = 4;
  Send(58, Bytes({2, 3, 6}));
  EXPECT_EQ(role.FieldGridAt(1, 1).Value, 0);
  EXPECT_EQ(role.FieldGridAt(2, 3).Mark, 6);
  EXPECT_EQ(role.SpecialState, 0);
}

// The field grid is the bomb field that battle mode 15 draws: a cell's
// value (sub-code 55) is its bomb kind, its mark (sub-code 58) its bonus.
TEST_F(HeroBattle, TheFieldGridIsTheBombFieldOfModeFifteen) {
  Send(58, Bytes({2, 3, 6}));
  Send(55, PackLong(4242) + Bytes({2, 3, 5}));
  EXPECT_EQ(role.BombKindAt(2, 3), 5);
  EXPECT_EQ(role.BonusKindAt(2, 3), 6);
  EXPECT_EQ(role.BombKindAt(3, 2), 0);
  Send(57, Bytes({2, 3}));
  EXPECT_EQ(role.BombKindAt(2, 3), 0);
  EXPECT_EQ(role.BonusKindAt(2, 3), 0);
  EXPECT_EQ(role.BombKindAt(151, 0), 0);
}

// What the field messages set is what the battle screen draws: a passed
// field value goes off as the cell's blast (drawn frame by frame), the two
// scores are the ones battle mode 11 shows, and states 10..12 start the
// own fighter's event animation of battle mode 15 from its first step.
TEST_F(HeroBattle, FieldMessagesReachTheBattleScreen) {
  TQo_Fight& f = StartHeroBattle();
  f.GridSize = 20;
  Send(55, PackLong(4242) + Bytes({5, 6, 7}));
  Send(57, Bytes({5, 6}));
  EXPECT_EQ(f.CellBlasts(5, 6).BlastKind, 7);
  EXPECT_EQ(f.CellBlasts(5, 6).BlastOn, 1);
  Tqm_PlainPic screen(800, 600);
  field.DrawCellBlasts(screen);
  EXPECT_EQ(f.CellBlasts(5, 6).BlastStep, 1) << "the blast is drawn from its first frame";

  Send(32, PackLong(12) + PackLong(30));
  EXPECT_EQ(field.Camp1Score, 12);
  EXPECT_EQ(field.Camp2Score, 30);
  EXPECT_THROW(Send(32, PackLong(1) + PackLong(0xFFFFFFFFu)), std::exception);
  EXPECT_EQ(field.Camp2Score, 30) << "a negative score is refused before either is kept";

  struct StateCase {
    int state;
    uint8_t on, phase;
  };
  for (const StateCase& c : {StateCase{10, 1, 1}, StateCase{12, 1, 3}, StateCase{9, 0, 0}}) {
    SCOPED_TRACE(c.state);
    f.EventFxOn = f.EventFxPhase = 0;
    f.EventFxStep = 50;
    Send(70, Bytes({c.state}));
    EXPECT_EQ(f.EventFxOn, c.on);
    EXPECT_EQ(f.EventFxPhase, c.phase);
    EXPECT_EQ(f.EventFxStep, c.on ? 0 : 50);
  }
}

TEST_F(HeroBattle, HeadquartersBuildingsByCase) {
  // Outside the zone maps the working layer as it stands is placed.
  TQo_Fight& f = StartHeroBattle();
  f.BattleMap = 9650;
  layout->ZoneCopy[0] = LayoutEntryRd{.Kind = 3, .Code = 41391};
  layout->ZoneCopyCount = 1;
  Send(72, Bytes({5}));
  EXPECT_EQ(f.FieldObjectCount, 1);
  EXPECT_EQ(f.FieldObjects[0].Kind, 41391);
  EXPECT_EQ(f.FieldObjects[0].Life, 35);
  // Kind 41391 takes the first side-2 fighter, whatever its kind.
  f.Npcs[0].KindId = 50000;
  Send(72, Bytes({5}));
  EXPECT_EQ(f.FieldObjects[0].ObjectId, 200400003);
  EXPECT_EQ(f.Npcs[0].OwnerId, 200400003);
  // A gate destroyed lowers the battle's count of standing gates, never
  // below 0, and frees its cells.
  f.BattleMap = 9603;
  Send(72, Bytes({0}));
  f.GateCount = 1;
  Send(73, IdLife(200000007, -5));
  EXPECT_EQ(f.FieldObjects[0].State, 2);
  EXPECT_EQ(f.GateCount, 0);
  Send(73, IdLife(200000007, -5));
  EXPECT_EQ(f.GateCount, 0);
  EXPECT_EQ(f.Grid(19, 29).CellFlag, 1);
  // A life report for an id that is not the building at its index is ignored;
  // a negative id ends the message.
  Send(73, IdLife(200000099, 0));
  EXPECT_EQ(f.FieldObjects[0].Life, -5);
  EXPECT_THROW(Send(73, IdLife(-300000, 0)), std::out_of_range);
}

TEST_F(HeroBattle, HorseRaceByCase) {
  std::string riders;
  for (int k = 1; k <= 7; ++k) riders += PackLong(100000000 + k) + Bytes({20, k});
  // A player not on the map keeps the entry it had.
  role.RaceEntries[1] = {kAlly, 9, 4};
  men.RemoveMan(kAlly);
  Send(81, PackLong(kAlly) + Bytes({30, 1}) + riders.substr(6));
  EXPECT_EQ(role.RaceEntries[1].Speed, 9);
  EXPECT_EQ(role.RaceEntries[2].Place, 1);
  // A place of 0 ends the message at that record.
  role.RaceEntries[2] = {};
  EXPECT_ANY_THROW(Send(81, riders.substr(0, 6) + PackLong(100000002) + Bytes({20, 0}) + riders.substr(12)));
  EXPECT_EQ(role.RaceEntries[1].RiderId, 100020708);
  EXPECT_EQ(role.RaceEntries[2].RiderId, 0);
  // The own speed equal to its entry: back to the usual speed.
  role.RaceEntries[3] = {kOwn, 25, 0};
  Send(84, IdByte(kOwn, 25));
  EXPECT_EQ(Notes().back(), "Me恢复一般速度");
  EXPECT_EQ(role.Sprinting, 0);
  // An own place outside 1..7 shows only the leaders.
  for (int place : {0, 8}) {
    notes.Notices.clear();
    Send(85, PackLong(100000001) + PackLong(100000002) + PackLong(kRider) + Bytes({place}));
    EXPECT_EQ(Notes(), std::vector<std::string>{"赛马目前领先名次: 1." + std::string(gamedata::HeroNames[1]) + " 2." +
                                                std::string(gamedata::HeroNames[2]) + " 3.Rider"});
  }
  // The own character does not take another rider's run.
  Tqm_Man& me = *men.FindMan(kOwn);
  Send(86, PackLong(kOwn) + PackWord(1) + PackWord(2) + PackWord(300) + PackWord(400));
  EXPECT_EQ(me.GetX(), 100);
}

// On the race map the own character's draw shows the server's horses at the
// start line: standing in line once the riders are known, walking apart by
// 20 pixels a draw after the start (odd entries to the right, even ones to
// the left) until they are 230 pixels out; nothing once the race has passed
// its first point.
class StartLineRecorder : public Tqm_FigureCanvas {
 public:
  void Role(bool small, int32_t x, int32_t y, int32_t code, int32_t action, int32_t dir, int32_t frame, int32_t,
            Tqm_MemSur&) override {
    if (code == 20708 || code == 20709)
      shown.push_back(std::to_string(code) + " " + std::to_string(x) + "," + std::to_string(y) + " a" +
                      std::to_string(action) + " d" + std::to_string(dir) + " f" + std::to_string(frame) +
                      (small ? " small" : ""));
  }
  void Composite(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, std::array<uint16_t, 3>, int32_t,
                 Tqm_MemSur&) override {}
  std::vector<std::string> shown;
};

TEST_F(HeroBattle, TheServersHorsesLineUpAndWalkOffAtTheRaceStart) {
  StartLineRecorder canvas;
  globals.Keep(FigureCanvas);
  FigureCanvas = &canvas;
  Tqm_PlainPic screen{8, 8};
  Tqm_Man& me = *men.FindMan(kOwn);
  me.MapNo = 6457;
  role.Scene6457Flag = 1;
  const auto draw = [&] {
    canvas.shown.clear();
    me.DrawFull(7000, 2000, screen);
    return canvas.shown;
  };
  EXPECT_TRUE(draw().empty()) << "no riders yet";
  // Entry 1 the own character, entries 2..7 the server's horses.
  std::string riders = PackLong(kOwn) + Bytes({20, 1});
  for (int k = 2; k <= 7; ++k) riders += PackLong(100000000 + k) + Bytes({20, k});
  Send(81, riders);
  using Shown = std::vector<std::string>;
  const Shown standing = {"20709 140,200 a2 d5 f2 small", "20708 200,240 a2 d5 f2 small",
                          "20709 140,280 a2 d5 f2 small", "20708 200,320 a2 d5 f2 small",
                          "20709 140,360 a2 d5 f2 small", "20708 200,400 a2 d5 f2 small"};
  EXPECT_EQ(draw(), standing);
  EXPECT_EQ(draw(), standing);
  // Past the first point of the route nothing stands at the start.
  role.RaceNextPoint = 2;
  EXPECT_TRUE(draw().empty());
  role.RaceNextPoint = 1;
  EXPECT_EQ(draw(), standing);
  Send(83, Bytes({1}));
  for (int offset = 0; offset <= 220; offset += 20) {
    const std::string left = std::to_string(140 - offset), right = std::to_string(200 + offset);
    EXPECT_EQ(draw(), (Shown{"20709 " + left + ",200 a1 d2 f2 small", "20708 " + right + ",240 a1 d6 f2 small",
                             "20709 " + left + ",280 a1 d2 f2 small", "20708 " + right + ",320 a1 d6 f2 small",
                             "20709 " + left + ",360 a1 d2 f2 small", "20708 " + right + ",400 a1 d6 f2 small"}))
        << "offset " << offset;
  }
  EXPECT_TRUE(draw().empty()) << "past 230 pixels";
}

TEST_F(HeroBattle, EventBattleListsAndTargets) {
  TQo_Fight& f = StartHeroBattle();
  // Amounts 5, 1 and 3 in that order: the third contributor leads; a
  // contributor met again adds to its entry.
  Send(132, PackLong(1) + PackLong(60722) + PackLong(5));
  Send(132, PackLong(2) + PackLong(60722) + PackLong(1));
  Send(132, PackLong(3) + PackLong(60722) + PackLong(3));
  EXPECT_EQ(f.LeaderTable[2].LeaderId, 3);
  Send(132, PackLong(2) + PackLong(60722) + PackLong(10));
  EXPECT_EQ(f.LeaderTable[2].Entries[1].Amount, 11);
  EXPECT_EQ(f.LeaderTable[2].Entries[3].Id, 0);
  EXPECT_THROW(Send(132, PackLong(2) + PackLong(60722) + PackLong(0x7FFFFFFF)), std::overflow_error);
  // Kind 6 marks no fighter; an id of 100000000 gets no label.
  Send(119, PackLong(kOwn) + PackLong(kOwn) + Bytes({6}));
  EXPECT_EQ(f.Players[0].StatusKind, 0);
  f.Players[1].CharId = 100000000;
  Send(191, IdByte(100000000, 1));
  EXPECT_EQ(f.Players[1].StatusLabelShown, 0);
  f.Players[1].CharId = kAlly;
  // Entry list 2 changes only in the battles of sub-mode 1736603.
  Send(202, Bytes({0, 1, 2}));
  EXPECT_EQ(f.MarkCount2, 0);
  f.BattleMap = 1736603;
  Send(202, Bytes({0, 1, 2}));
  Send(202, Bytes({0, 3, 4}));
  Send(202, Bytes({1, 1, 2}));  // the first leaves, the last takes its place
  ASSERT_EQ(f.MarkCount2, 1);
  EXPECT_EQ(f.MarkList2[0].Key1, 4);
  EXPECT_EQ(f.MarkList2[0].Value, 37283);
  // The team battle: effect lines, the effect times.
  f.BattleMode = 28;
  TQo qo;
  test_support::ScopedGlobal qoGuard(qm_Qo, &qo);
  notes.Notices.clear();
  Send(207, Bytes({4, 19}));
  Send(207, Bytes({4, 9}));
  Send(207, Bytes({4, 11}));
  Send(207, Bytes({5, 15}));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"效果:恢复", "效果:狂暴", "大战神施展加倍术"}));
  EXPECT_EQ(qo.EffectTimes, (std::array<uint32_t, 6>{0, 0, 0, 0, qm_NowTime, 0}));
  Send(207, Bytes({1}) + PackLong(kAlly) + PackWord(3) + PackLong(99) + PackWord(4));
  EXPECT_EQ(qo.TeamEntries[1].Name, "Ally");
  EXPECT_EQ(qo.TeamEntries[2].PlayerId, 0);  // 99 is not known
  // The control panel's ranking lines show the members and the own value.
  Send(207, Bytes({2}) + PackWord(7));
  {
    Tqm_ControlForm panel;
    SetUpControlForm(panel);
    std::string name;
    int64_t value = 0;
    ASSERT_TRUE(panel.Hooks.RankingPlace && panel.Hooks.RankingPlace(1, name, value));
    EXPECT_EQ(name, "Ally");
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(panel.Hooks.RankingPlace(2, name, value));
    EXPECT_EQ(panel.Hooks.OwnRankingValue(), 7);
    TakeDownControlForm(panel);
  }
  EXPECT_EQ(f.Players[1].Highlighted, 1);
  // Mode 3 sets the command window's byte and leaves the caption of command 34.
  Send(189, Bytes({2}));
  EXPECT_EQ(f.CommandTable[34].Caption, "全体(L)");
  Send(189, Bytes({3}));
  EXPECT_EQ(qm_CommandForm->BattleModeByte, 3);
  EXPECT_EQ(f.CommandTable[34].Caption, "全体(L)");
  // The marked player moves from one character to the next.
  Send(207, Bytes({7}) + PackLong(kAlly));
  Send(207, Bytes({7}) + PackLong(kRider));
  EXPECT_EQ(men.FindMan(kAlly)->TeamMarked, 0);
  EXPECT_EQ(men.FindMan(kRider)->TeamMarked, 1);
  // The marked player's name block carries "战神", the one marked before
  // no longer does.
  const auto titled = [&](uint32_t id) {
    CounterTexts texts;
    Tqm_WidgetCanvas* before = SetWidgetCanvas(&texts);
    men.FindMan(id)->DrawNameBlock(0, 0);
    SetWidgetCanvas(before);
    return std::any_of(texts.texts.begin(), texts.texts.end(),
                       [](const std::string& t) { return t.rfind("战神@", 0) == 0; });
  };
  EXPECT_TRUE(titled(kRider));
  EXPECT_FALSE(titled(kAlly));
}

// The team battle's members (sub-code 207, kind 1) carry the team's mark:
// those in the battle at once, those who join it (0xDB) when they enter;
// a player who is not a member, or a battle of another mode, has none.
TEST_F(HeroBattle, TheTeamBattlesMembersCarryTheTeamsMark) {
  globals.Keep(BattleHooks);
  Tqm_StageCtrl::InstallSceneHooks();
  const struct {
    uint8_t mode;
    bool marked;
  } cases[] = {{28, true}, {13, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    TQo_Fight& f = StartHeroBattle();
    f.BattleMode = 28;
    Send(207, Bytes({1}) + PackLong(kAlly) + PackWord(3) + PackLong(kRider) + PackWord(4));
    EXPECT_EQ(f.Players[1].Highlighted, 1) << "the ally is in the battle";
    f.BattleMode = c.mode;
    const auto join = [](int32_t id) {
      ProcessBattleMessage(0xDB, Bytes({1}) + PackLong(id) + Bytes({1}) + PackLong(200) + PackWord(0) + Bytes({0}));
    };
    join(kRider);
    join(55);
    int32_t rider = -1;
    ASSERT_NE(f.FindFighterById(kRider, &rider), nullptr);
    EXPECT_EQ(f.Players[rider].Highlighted, c.marked ? 1 : 0);
    int32_t other = -1;
    ASSERT_NE(f.FindFighterById(55, &other), nullptr);
    EXPECT_EQ(f.Players[other].Highlighted, 0);
    delete QoFight;
    QoFight = nullptr;
  }
}

// A team member who falls keeps the team's mark (a fallen fighter has no
// mark drawn over it) and carries it again when he rejoins the battle.
TEST_F(HeroBattle, AFallenTeamMemberRejoinsWithTheTeamsMark) {
  globals.Keep(BattleHooks);
  Tqm_StageCtrl::InstallSceneHooks();
  TQo_Fight& f = StartHeroBattle();
  f.BattleMode = 28;
  Send(207, Bytes({1}) + PackLong(kRider) + PackWord(4));
  ProcessBattleMessage(0xDB, Bytes({1}) + PackLong(kRider) + Bytes({1}) + PackLong(200) + PackWord(0) + Bytes({0}));
  int32_t slot = -1;
  ASSERT_NE(f.FindFighterById(kRider, &slot), nullptr);
  Human& rider = f.Players[slot];
  ASSERT_EQ(rider.Highlighted, 1);
  ProcessBattleMessage(0xD8, Bytes({0}) + PackLong(kRider) + PackLong(0));
  ASSERT_EQ(rider.Fallen, 1);
  ProcessBattleMessage(0xDD, Bytes({1, rider.Camp}) + PackLong(kRider) + PackLong(300) + PackWord(0) + Bytes({0}));
  ASSERT_EQ(rider.Fallen, 0);
  EXPECT_EQ(rider.Life, 300);
  EXPECT_EQ(rider.Highlighted, 1);
}

TEST_F(HeroBattle, OrganisationRankingWindowAndLines) {
  Tqm_OrgManager orgs;
  test_support::ScopedGlobal orgGuard(qm_OrgManager, &orgs);
  orgs.Items(orgs.AddSlot(5))->Name = "Wolves";
  players.Find(kOwn)->OrgId = 0;
  // Older layout: an empty name shows "-".
  Send(149, Bytes({1}) + PackLong(70) + Bytes({1}) + PackLong(900) + Bytes({0}) + Bytes({2}) + PackLong(800) +
                Bytes({2, 'a', 'b'}) + Bytes({3}) + PackLong(700) + Bytes({1, 'c'}));
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_TRUE(NpcTalkView().TextWindow()->Shown());
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
            (std::vector<std::string>{"", "   1         900     -", "   2         800     ab", "   3         700     c",
                                      "   所属组织  70      -"}));
  // Newer layout: organisation 0 and unknown ids show "-".
  NpcTalkView().TextWindow()->Close();
  players.Find(kOwn)->OrgId = 5;
  Send(215, Bytes({1}) + PackLong(5) + PackLong(9) + PackLong(0) + PackLong(8) + PackLong(6) + PackLong(7) +
                PackLong(1));
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
            (std::vector<std::string>{"", "   1         9       Wolves", "   2         8       -",
                                      "   3         7       -", "   所属组织  1       Wolves"}));
  Send(215, Bytes({2, 1, 7}));
  EXPECT_EQ(Notes().back(), "使用成功，当前组织举荐值为：7");
}

// A ranking whose last name is cut short by the end of the message keeps
// the lines read before it and is not shown.
TEST_F(HeroBattle, ARankingCutInsideTheLastNameIsNotShown) {
  const std::string head = Bytes({1}) + PackLong(70) + Bytes({1}) + PackLong(900) + Bytes({1, 'a'}) + Bytes({2}) +
                           PackLong(800) + Bytes({1, 'b'}) + Bytes({3}) + PackLong(700);
  Send(149, head + Bytes({2, 'c', 'd'}));
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  ASSERT_TRUE(NpcTalkView().TextWindow()->Shown());
  NpcTalkView().TextWindow()->Close();
  EXPECT_ANY_THROW(Send(149, head + Bytes({2, 'c'})));
  EXPECT_FALSE(NpcTalkView().TextWindow()->Shown());
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
            (std::vector<std::string>{"", "   1         900     a", "   2         800     b"}));
}

TEST_F(HeroBattle, HeroChoicesOfTheOwnTeam) {
  auto& choices = qm_SceneCtrl->HeroChoiceTable;
  struct OpenCase {
    int32_t second;  // the second member's id
    uint8_t single;
  };
  for (const OpenCase& c : {OpenCase{0, 1}, OpenCase{kAlly, 0}}) {
    SCOPED_TRACE(c.second);
    CompetitionsView().FreeSelectNpcRole();
    Send(21, IdByte(kOwn, 5) + IdByte(c.second, 7));
    ASSERT_NE(CompetitionsView().SelectNpcRole(), nullptr);
    EXPECT_EQ(CompetitionsView().SelectNpcRole()->Individual, c.single == 1);
  }
  // While the window is open the table changes and the window stays as it is.
  Send(21, IdByte(kRider, 9));
  EXPECT_EQ(choices[1].MemberId, kRider);
  EXPECT_FALSE(CompetitionsView().SelectNpcRole()->Individual);
  // A member without an entry is skipped and the next record still counts.
  Send(22, IdByte(99, 1) + IdByte(kAlly, 12));
  EXPECT_EQ(choices[2].Hero, 12);
  for (size_t k = 3; k < choices.size(); ++k) EXPECT_EQ(choices[k].MemberId, 0) << k;
  // An eleventh record ends the message, the ten before it kept; in
  // sub-code 21 the choice window is then not opened.
  std::string eleven;
  for (int i = 1; i <= 11; ++i) eleven += IdByte(100 + i, i);
  EXPECT_ANY_THROW(Send(24, Bytes({0}) + eleven));
  EXPECT_EQ(choices[10].MemberId, 110);
  CompetitionsView().FreeSelectNpcRole();
  EXPECT_ANY_THROW(Send(21, eleven));
  EXPECT_EQ(CompetitionsView().SelectNpcRole(), nullptr);
  // Sub-code 24 with its first byte only empties the table.
  Send(24, Bytes({0}));
  for (const auto& c : choices) EXPECT_EQ(c.MemberId, 0);
  // A hero outside 1..36 ends the message without a line.
  EXPECT_ANY_THROW(Send(23, Bytes({37})));
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(HeroBattle, HeroesOfABattlesPlayers) {
  TQo_Fight& f = StartHeroBattle();
  f.AllFighters[1].CharId = kAlly;
  role.HeroValue = 33;
  Send(37, PackLong(kAlly) + Bytes({41, 1, 2}) + PackLong(kOwn) + Bytes({5, 0, 0}));
  Send(37, PackLong(kAlly) + Bytes({42, 3, 4}));  // the same player: its entry changes
  const auto& table = qm_SceneCtrl->HeroAssignTable;
  EXPECT_EQ(table[1].PlayerId, kAlly);
  EXPECT_EQ(table[1].Hero, 23);
  EXPECT_EQ(table[1].Rank, 4);
  EXPECT_EQ(table[2].PlayerId, kOwn);
  EXPECT_EQ(table[3].PlayerId, 0);
  EXPECT_EQ(f.AllFighters[1].HeroValue, 33);
  Send(38, PackWord(7));
  EXPECT_EQ(role.HeroValue, 7);
}

// A hero battle's player carries the rank of its entry (the entry's last
// byte) from the roster on, and the turn waits take it again from the
// entry as it then stands.
TEST_F(HeroBattle, APlayersRankComesFromItsHeroEntry) {
  TQo_Fight& f = StartHeroBattle();
  Send(37, PackLong(kRider) + Bytes({2, 1, 7}));
  stage.Dispatch(0xDC, PackWord(1) + PackLong(kRider) + Bytes({1, 4, 6, 2}) + PackLong(250) + PackWord(0) +
                           Bytes({0, 0}) + PackLong(0));
  const Human& rider = f.Players[2];
  ASSERT_EQ(rider.CharId, kRider);
  EXPECT_EQ(rider.RoleType, 2);
  EXPECT_EQ(rider.EminentRank, 7);
  Send(37, PackLong(kRider) + Bytes({2, 1, 9}));
  stage.Dispatch(0xD5, PackWord(1) + PackLong(kRider) + Bytes({7, 3}));
  EXPECT_EQ(rider.EminentRank, 9);
}

TEST_F(HeroBattle, ContestWindowPages) {
  // Without the contest window the pages are dropped.
  Send(20, PackWord(3) + PackWord(4) + Bytes({1, 'a'}));
  EXPECT_EQ(CompetitionsView().NpcRaceForm(), nullptr);
  CompetitionsView().PlaceNpcRaceForm(std::make_unique<Tzor_NpcRaceForm>());
  Send(20, PackWord(3) + PackWord(4));
  EXPECT_EQ(CompetitionsView().NpcRaceForm()->Lines, (std::vector<std::string>{"已经办 3几届", "  材4几届"}));
  // A name cut at the end stops the lines before it.
  EXPECT_ANY_THROW(Send(20, PackWord(3) + PackWord(4) + Bytes({1, 'a', 9, 'b'})));
  EXPECT_EQ(CompetitionsView().NpcRaceForm()->Lines,
            (std::vector<std::string>{"已经办 3几届", "  材4几届", "前八强名单", "队员: a"}));
  Send(14, Bytes({2, 'T', 'x'}) + std::string(8, '\0') + Bytes({1, 'm'}));
  EXPECT_EQ(CompetitionsView().NpcRaceForm()->Lines,
            (std::vector<std::string>{"个人预定赛程", "比赛队伍Tx", "已无赛程", "队员: m"}));
  Send(19, Bytes({1, 'q'}));
  EXPECT_EQ(CompetitionsView().NpcRaceForm()->Lines, (std::vector<std::string>{"队伍名称", "队员: q"}));
  // A page cut inside its date keeps the line before it.
  EXPECT_ANY_THROW(Send(15, Bytes({1, 'T', 0, 0})));
  EXPECT_EQ(CompetitionsView().NpcRaceForm()->Lines, (std::vector<std::string>{"其他玩家赛程", "比赛队伍T"}));
}

TEST_F(HeroBattle, ChampionTeamsAndPrizes) {
  const auto record = [](const std::string& password, const std::string& member) {
    return Bytes({static_cast<int>(password.size())}) + password + std::string(8 - password.size(), '\0') +
           Bytes({static_cast<int>(member.size())}) + member + std::string(16 - member.size(), '\0') +
           std::string(9 * 17, '\0');
  };
  // The whole list opens the window.
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += record("", JoinText({"m", std::to_string(i)}));
  Send(170, twenty);
  EXPECT_EQ(CompetitionsView().ChampionTeams()[19].Members[0], "m19");
  ASSERT_NE(CompetitionsView().KingForm(), nullptr);
  EXPECT_EQ(CompetitionsView().KingForm()->Squads, &CompetitionsView().ChampionTeams());
  // A list cut inside its third record replaces the table by the two squads
  // before the cut and leaves the window unopened.
  CompetitionsView().FreeKingForm();
  const std::string full = record("pw", "a1") + record("", "b1") + record("", "c1");
  EXPECT_THROW(Send(170, full.substr(0, 2 * 179 + 100)), std::out_of_range);
  EXPECT_TRUE(CompetitionsView().ChampionTeams()[0].HasPassword);
  EXPECT_EQ(CompetitionsView().ChampionTeams()[1].Members[0], "b1");
  EXPECT_FALSE(CompetitionsView().ChampionTeams()[1].HasPassword);
  EXPECT_EQ(CompetitionsView().ChampionTeams()[2].Members[0], "");
  EXPECT_EQ(CompetitionsView().ChampionTeams()[19].Members[0], "");
  EXPECT_EQ(CompetitionsView().KingForm(), nullptr);
  Send(170, twenty);
  Send(172, Bytes({20}));
  EXPECT_EQ(CompetitionsView().ChampionTeams()[19].Members[0], "");
  // A squad outside 1..20, or a record cut short, changes nothing.
  Send(171, Bytes({21}) + record("x", "x"));
  Send(171, Bytes({0}) + record("x", "x"));
  Send(171, Bytes({2}) + record("x", "x").substr(0, 178));
  EXPECT_EQ(CompetitionsView().ChampionTeams()[1].Members[0], "m1");
  // A member length past 16 is cut to 16.
  std::string longName = record("", "") ;
  longName[9] = 40;
  longName.replace(10, 16, std::string(16, 'n'));
  Send(171, Bytes({2}) + longName);
  EXPECT_EQ(CompetitionsView().ChampionTeams()[1].Members[0], std::string(16, 'n'));
  // Prizes: the first 599 of a list are kept.
  struct PrizeCase {
    int records;
    size_t kept;
    bool opens;
  };
  for (const PrizeCase& c : {PrizeCase{599, 599, true}, PrizeCase{600, 599, true}, PrizeCase{0, 0, false}}) {
    SCOPED_TRACE(c.records);
    CloseKingBox();
    std::string prizes;
    for (int i = 0; i < c.records; ++i) prizes += PackWord(1003) + PackWord(static_cast<uint16_t>(i + 1));
    Send(175, prizes);
    EXPECT_EQ(CompetitionsView().ChampionPrizes().size(), c.kept);
    EXPECT_EQ(CompetitionsView().KingBox() != nullptr, c.opens);
    if (c.kept) {
      EXPECT_EQ(CompetitionsView().ChampionPrizes().back().Count, 599);
      EXPECT_EQ(CompetitionsView().KingBox()->EntryCount, 599);
    }
  }
  // A list that ends inside a record keeps the prizes before it and leaves
  // the box unopened.
  CloseKingBox();
  EXPECT_THROW(Send(175, PackWord(1003) + PackWord(1) + PackWord(1003)), std::out_of_range);
  EXPECT_EQ(CompetitionsView().ChampionPrizes().size(), 1u);
  EXPECT_EQ(CompetitionsView().KingBox(), nullptr);
  // Without a prize box 176 does nothing.
  Send(176, "");
  EXPECT_EQ(CompetitionsView().KingBox(), nullptr);
}

TEST_F(HeroBattle, TournamentAnswersAndWindows) {
  Send(3, Bytes({0, 5}));
  EXPECT_TRUE(notes.Notices.empty());
  Send(6, PackWord(3) + PackWord(3) + Bytes({1, 'h'}));
  ASSERT_NE(CompetitionsView().WugonHistoryForm(), nullptr);
  EXPECT_EQ(CompetitionsView().WugonHistoryForm()->Lines,
            (std::vector<std::string>{"比赛已举办 3 届", " 第 3 届 比赛成绩", "   1 h"}));
  // The school query window shows school 12: an answer of school 11 is dropped.
  CompetitionsView().PlaceFactionRaceForm(std::make_unique<Tqm_FactionRaceForm>());
  CompetitionsView().FactionRaceForm()->Open(12);
  Send(8, PackWord(11) + Bytes({3, 1, 'p', 1, 2}));
  EXPECT_TRUE(CompetitionsView().FactionRaceForm()->Lines.empty());
  Send(8, PackWord(12) + Bytes({3, 1, 'p', 1, 2}));
  EXPECT_EQ(CompetitionsView().FactionRaceForm()->Lines,
            (std::vector<std::string>{"比赛成绩", "选手 p", "  1 胜 2 负"}));
  // Choosing without ids fills the prize window and brings it up.
  Tqm_MenuHandler menu;
  test_support::ScopedGlobal menuGuard(qm_MenuHandler, &menu);
  Send(7, Bytes({2, 0}));
  ASSERT_NE(CompetitionsView().PrizeForm(), nullptr);
  EXPECT_EQ(CompetitionsView().PrizeForm()->Ranks[0]->Item, 12170u);
  EXPECT_EQ(menu.Active, CompetitionsView().PrizeForm());
  // Eight ids fill the window; a place outside 1..3, a ninth id or a last
  // odd byte ends the message with the window reset and not brought up.
  std::string eight;
  for (int i = 0; i < 7; ++i) eight += PackWord(1);
  eight += PackWord(12020);
  Send(7, Bytes({1, 0}) + eight);
  EXPECT_EQ(CompetitionsView().PrizeForm()->Ranks[0]->Item, 12020u);  // the eighth id is read
  for (const std::string& bad : {Bytes({4, 0}) + PackWord(12020), Bytes({1, 0}) + eight + PackWord(1),
                                 Bytes({2, 0, 7})}) {
    Send(7, Bytes({2, 0}));
    menu.Active = nullptr;
    EXPECT_ANY_THROW(Send(7, bad));
    EXPECT_EQ(CompetitionsView().PrizeForm()->Ranks[0]->Item, 0u);
    EXPECT_EQ(CompetitionsView().PrizeForm()->Pool[0]->Item, 0u);
    EXPECT_EQ(menu.Active, nullptr);
  }
  CompetitionsView().FreePrizeForm();
  // The tournament window's own schedule.
  CompetitionsView().PlaceWugonRaceForm(std::make_unique<Tqm_WugonRaceForm>());
  Send(5, Bytes({0, 1, 1, 'o'}) + std::string(8, '\0'));
  EXPECT_EQ(CompetitionsView().WugonRaceForm()->Lines,
            (std::vector<std::string>{"个人预定赛程", "对手 o", "已无赛程"}));
  Send(5, Bytes({0, 2, 1, 'p'}) + std::string(8, '\0') + "opp");
  EXPECT_EQ(CompetitionsView().WugonRaceForm()->Lines,
            (std::vector<std::string>{"玩家赛程", "选手 p", "已无赛程"}));
}

}  // namespace dispatch_hero_battle_test
