#include <gtest/gtest.h>

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "battle/qo_battlemsg.h"
#include "battle/qo_fight_tick.h"
#include "battle_fixture.h"
#include "features/competitions/qm_contestpages.h"
#include "features/map/b_weather.h"
#include "features/map/map_module.h"
#include "features/npcservices/npcservices_module.h"
#include "features/pets/rf_giveflowerform.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/qm_wugonform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_artscreen.h"
#include "scene/scene_feature_hooks.h"
#include "scene/scene_hover_labels.h"
#include "scene/scene_weather.h"
#include "scene/scene_yard.h"
#include "shell/qm_stagectrl.h"
#include "support/views/competitions_view.h"
#include "support/views/map_view.h"
#include "support/views/pets_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "world/home_figures.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_car.h"
#include "world/rf_pet.h"
#include "world/role_item_lock.h"
#include "world/social_hooks.h"
#include "world/work_pick.h"

namespace battle_start_test {

std::string Word(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Long(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// A battle start: field id, battle id, side, b8, b9, mode, b11, b12, value c,
// d, join id, e.
std::string Start(uint8_t mode, uint32_t c, uint16_t join = 0, uint8_t side = 0, uint8_t b12 = 1) {
  return Word(31) + Long(900) + std::string{static_cast<char>(side), 0, 0, static_cast<char>(mode), 0,
                                            static_cast<char>(b12)} +
         Long(c) + Long(0) + Word(join) + Word(0);
}

// A 20-byte roster record.
std::string Fighter(uint32_t id, uint8_t camp, uint8_t row, uint8_t col, uint32_t life, uint8_t status = 0) {
  return Long(id) + std::string{static_cast<char>(camp), static_cast<char>(row), static_cast<char>(col), 2} +
         Long(life) + Word(0) + std::string{static_cast<char>(status), 0} + Long(0);
}

class BattleStartTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // (The features take their steps of the battle's start from the fresh
    // modules every test starts with, as the program's.)
    globals.Set(qm_StageCtrl, &stage);
  }
  Tqm_StageCtrl stage{&sender};
};

TEST_F(BattleStartTest, TheSkillPanelShowsItsBattleHotKeysFromTheStart) {
  // A fist skill (class byte 12: 搏击格斗), the category of empty hands.
  Wex_KFManager kf;
  gamedata::SkillAttr a;
  a.Bytes[0] = 0xE9, a.Bytes[1] = 0x03;  // 1001
  a.Bytes[7] = 12;
  kf.Attributes.push_back(a);
  kf.Names.push_back({1001, "太祖长拳"});
  globals.Set(KFManager, &kf);
  role.FSkillCount = 1;
  role.FSkills[0].SkillId = 1001;
  role.FSkills[0].Level = 3;
  // The module frees the skill panel at the test's end.
  Tqm_WugonForm& panel = SkillsView().PlaceWugonForm(std::make_unique<Tqm_WugonForm>());
  panel.SetVisible(true);
  panel.Refresh();
  ASSERT_TRUE(panel.SkillLabels[0]->Visible);
  EXPECT_EQ(panel.SkillLabels[0]->Hint, "");
  stage.Dispatch(0xD1, Start(3, 5700));
  ASSERT_NE(QoFight, nullptr);
  EXPECT_EQ(panel.SkillLabels[0]->Hint, "Ctrl+F1");
}

TEST_F(BattleStartTest, InABattleOfKind10SchoolsThatFightWithTheirOwnArtsGiveUpTheOthers) {
  const std::vector<std::string> school19 = {std::string("\x61\x01\x00\x00", 4), std::string("\x61\x03\x00\x00", 4),
                                             std::string("\x61\x04\x00\x00", 4)};
  const std::vector<std::string> school12 = {std::string("\x61\x01\x00\x00", 4), std::string("\x61\x03\x00\x00", 4)};
  struct Case {
    const char* what;
    uint8_t kind;
    uint16_t school;
    std::vector<std::string> sent;  // the deselections, in order
  } cases[] = {
      // School 19 drops every foreign art.
      {"school 19, kind 10", 10, 19, school19},
      // School 12 drops the arts of listed schools and stops at the first
      // special art.
      {"school 12, kind 10", 10, 12, school12},
      {"school 23 keeps everything", 10, 23, {}},
      // Any other battle keeps the chosen arts.
      {"school 19, kind 3", 3, 19, {}},
      {"school 12, kind 3", 3, 12, {}},
      {"school 19, kind 12", 12, 19, {}},
  };
  for (const Case& c : cases) {
    role.SetOwnSchool(c.school);
    role.FSpecialSkills.fill(0);
    role.FSpecialSkills[0] = static_cast<uint16_t>(c.school * 100 + 1);  // its own
    role.FSpecialSkills[1] = 1001;                                       // school 10
    role.FSpecialSkills[3] = 3831;                                       // a special art
    role.FSpecialSkills[4] = 1101;                                       // school 11
    sent.clear();
    stage.Dispatch(0xD1, Start(c.kind, 5700));
    ASSERT_NE(QoFight, nullptr) << c.what;
    std::vector<std::string> selections;
    for (const std::string& m : sent)
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 0x61) selections.push_back(m);
    EXPECT_EQ(selections, c.sent) << c.what;
  }
}

TEST_F(BattleStartTest, ABattleStartEntersTheBattleState) {
  stage.Dispatch(0xD1, Start(3, 5700));
  ASSERT_NE(QoFight, nullptr);
  EXPECT_EQ(scene.SceneKind, 2);
  EXPECT_EQ(qo.BattleNumber, 31);
  EXPECT_EQ(QoFight->BattleMode, 3);
  EXPECT_EQ(QoFight->BattleMap, 5700);
  EXPECT_EQ(QoFight->ViewMode, 1);
  EXPECT_EQ(QoFight->SideCapacity, 50);
  EXPECT_EQ(QoFight->MouseX, 400);
  EXPECT_EQ(QoFight->MouseY, 300);
  EXPECT_EQ(QoFight->Players[0].CharId, 5000);
  EXPECT_EQ(QoFight->Players[0].Camp, 1);
  for (int i : {0, 249}) {
    EXPECT_EQ(QoFight->Players[i].SubstituteSlot, -1);
    EXPECT_EQ(QoFight->Npcs[i].ObjectIndex, -1);
    EXPECT_EQ(QoFight->Npcs[i].MercenarySlot, -1);
  }
  // No rain on this map.
  EXPECT_EQ(scene.BattleWeather, 0);
}

// The victory's summary counts the combat experience gained from the whole
// experience the role had when the battle started, its units of
// 2,000,000,000 with it.
TEST_F(BattleStartTest, TheVictorysSummaryCountsTheExperienceGainedFromTheWholeExperienceAtTheStart) {
  struct Case {
    uint8_t units;
    uint32_t before, after;
    const char* line;
  };
  for (const Case& c : {Case{0, 100, 600, "335,270:得到实战经验: 500"},
                        Case{1, 100, 600, "335,270:得到实战经验: 500"},
                        Case{2, 1999999900, 1999999999, "335,270:得到实战经验: 99"}}) {
    SCOPED_TRACE(c.line);
    stage.CombatExpUnits = c.units;  // as the role's record gave it at the game's entry
    role.FCombatExp = c.before;
    stage.Dispatch(0xD1, Start(3, 5700));
    ASSERT_NE(QoFight, nullptr);
    TQo_Fight& f = *QoFight;
    role.FCombatExp = c.after;
    // Won ten seconds in; the summary shows after the first second.
    qm_NowTime += 10000;
    f.CampFighterCount[1] = 1;
    f.RebuildAllFighters();
    f.ResultCode = 22;
    f.WaitTimer.Start();
    qm_NowTime += 1500;
    const TQo::BattleInfoView v = qo.ComposeBattleInfo();
    EXPECT_TRUE(v.SummaryPanel);
    std::vector<std::string> texts;
    for (const TQo::InfoText& t : v.Texts)
      texts.push_back(std::to_string(t.X) + "," + std::to_string(t.Y) + ":" + t.Text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.line), texts.end()) << ::testing::PrintToString(texts);
    qo.EndBattle();
  }
}

TEST_F(BattleStartTest, TheControlPanelsEventCountersStartAgain) {
  Tqm_ControlForm panel;
  globals.Set(qm_ControlForm, &panel);
  panel.NpcKills = 3;
  panel.Score = 900;
  panel.ScoreLevel = 2;
  panel.ShowPhrase = 1;
  panel.PhraseKind = 4;
  panel.CountdownStart = 5;
  panel.CountdownOff = 1;
  panel.FinishStart = 6;
  panel.PhraseSlots[15] = {1, 1, 1};
  panel.FinishSlots[1] = {1, 1, 1};
  // The boss's announcement runs out by itself; the progress lines stay.
  panel.EventText = "boss";
  panel.ProgressEntries[0].Key = 8;
  stage.Dispatch(0xD1, Start(14, 211400));
  ASSERT_NE(QoFight, nullptr);
  EXPECT_EQ(panel.NpcKills, 0);
  EXPECT_EQ(panel.Score, 0);
  EXPECT_EQ(panel.ScoreLevel, 0);
  EXPECT_EQ(panel.ShowPhrase, 0);
  EXPECT_EQ(panel.PhraseKind, 0);
  EXPECT_EQ(panel.CountdownStart, 0u);
  EXPECT_EQ(panel.CountdownOff, 0);
  EXPECT_EQ(panel.FinishStart, 0u);
  EXPECT_EQ(panel.PhraseSlots[15].Flag, 0);
  EXPECT_EQ(panel.FinishSlots[1].Mark1, 0);
  EXPECT_EQ(panel.EventText, "boss");
  EXPECT_EQ(panel.ProgressEntries[0].Key, 8);
}

TEST_F(BattleStartTest, HeavySnowOnTheBattleMapsOfMode3) {
  scene.WeatherOn = 1;
  stage.Dispatch(0xD1, Start(3, 5630));
  EXPECT_EQ(scene.BattleWeather, 1);
  ASSERT_NE(MapView().Weather(), nullptr);
  EXPECT_EQ(MapView().Weather()->Kind, 1);
  ASSERT_FALSE(MapView().Weather()->Elements.empty());
  EXPECT_EQ(MapView().Weather()->Elements.front().Level, 3);
  // The battle's end gives the weather back.
  qo.EndBattle();
  EXPECT_EQ(QoFight, nullptr);
  EXPECT_EQ(scene.BattleWeather, 0);
  EXPECT_EQ(scene.WeatherOn, 1);
}

// Every battle's end gives the own map its own weather: a map with snow of
// its own has it again, the weather an announcement brought to another map
// ends (its manager is freed while the weather switch is on).
TEST_F(BattleStartTest, AnOrdinaryBattlesEndGivesTheMapItsOwnWeather) {
  globals.Keep(SceneWeatherHooks);
  MapModule::Get().WireSceneWeather();  // as the game stage does
  const struct {
    uint16_t map;
    bool snow;
  } cases[] = {{1200, true}, {3202, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    own.MapNo = c.map;
    scene.MapId = c.map;
    scene.WeatherOn = 1;
    scene.Period = 0;
    if (!c.snow) {
      stage.Dispatch(0xBC, std::string{64, 1, 2});  // an announced rain
      ASSERT_NE(MapView().Weather(), nullptr);
      ASSERT_EQ(MapView().Weather()->Kind, 2);
    }
    stage.Dispatch(0xD1, Start(3, 5700));
    ASSERT_NE(QoFight, nullptr);
    ASSERT_EQ(scene.BattleWeather, 0);
    qo.EndBattle();
    ASSERT_EQ(QoFight, nullptr);
    if (c.snow) {
      ASSERT_NE(MapView().Weather(), nullptr);
      EXPECT_EQ(MapView().Weather()->Kind, 1);
    } else {
      EXPECT_EQ(MapView().Weather(), nullptr);
    }
  }
}

TEST_F(BattleStartTest, TheBattleFlagAndTheWeatherByModeAndMap) {
  struct Case {
    uint8_t mode;
    uint32_t value;
    uint8_t hold, flagBefore, flag;
    int32_t weather;  // the weather kind the battle shows, -1 the scene's own
  } cases[] = {
      {3, 5630, 0, 0, 1, 1}, {3, 5700, 0, 0, 1, -1}, {3, 5608, 0, 1, 0, -1}, {3, 5709, 0, 0, 0, -1},
      {5, 0, 0, 0, 1, -1},   {15, 0, 0, 0, 1, -1},   {19, 0, 0, 0, 1, -1},   {6, 0, 0, 1, 0, -1},
      {5, 0, 1, 0, 0, -1},   {6, 0, 1, 1, 1, -1},    {3, 5625, 0, 0, 1, 1},  {3, 5641, 0, 0, 1, -1},
      {3, 5640, 0, 0, 1, 1}, {3, 5624, 0, 0, 1, -1}, {4, 5630, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10000 + c.value);
    role.SceneFlagHold = c.hold;
    role.SceneBattleFlag = c.flagBefore;
    stage.Dispatch(0xD1, Start(c.mode, c.value));
    ASSERT_NE(QoFight, nullptr);
    EXPECT_EQ(role.SceneBattleFlag, c.flag);
    EXPECT_EQ(scene.BattleWeather != 0, c.weather > 0);
    if (c.weather > 0) {
      ASSERT_NE(MapView().Weather(), nullptr);
      EXPECT_EQ(MapView().Weather()->Kind, c.weather);
      ASSERT_FALSE(MapView().Weather()->Elements.empty());
      EXPECT_EQ(MapView().Weather()->Elements.front().Level, 3);
    }
    qo.EndBattle();
  }
}

TEST_F(BattleStartTest, OnlyBattleMode9KeepsTheOwnSkillWindowOpen) {
  SkillsView().PlaceMainWugon(std::make_unique<TDrel_MainWugon>(1, 0));
  stage.Dispatch(0xD1, Start(9, 0));
  EXPECT_NE(SkillsView().MainWugon(), nullptr);
  qo.EndBattle();
  stage.Dispatch(0xD1, Start(3, 5700));
  EXPECT_EQ(SkillsView().MainWugon(), nullptr);
}

// The light board of an art being made (scene kind 11) closes with a
// battle, unless it is one of mode 9.
TEST_F(BattleStartTest, ABattleClosesTheLightBoardOfAnArtBeingMade) {
  SkillsView skillsView;
  for (const uint8_t mode : {9, 3}) {
    SCOPED_TRACE(static_cast<int>(mode));
    if (!skillsView.LightForm()) OpenLightChange();
    ASSERT_NE(skillsView.LightForm(), nullptr);
    ASSERT_EQ(scene.SceneKind, 11);
    stage.Dispatch(0xD1, Start(mode, mode == 9 ? 0 : 5700));
    EXPECT_EQ(skillsView.LightForm() != nullptr, mode == 9);
    EXPECT_EQ(skillsView.BuildLight() != nullptr, mode == 9);
    qo.EndBattle();
    if (mode == 9) scene.SceneKind = 11;  // the board stayed over the battle
  }
}

TEST_F(BattleStartTest, TheLargeBattleHidesTheControlPanel) {
  Tqm_MenuHandler menus;
  Tqm_ControlForm panel;
  globals.Set(qm_MenuHandler, &menus);
  globals.Set(qm_ControlForm, &panel);
  const auto hidden = [&] {
    const auto& list = menus.HideList.Entries;
    return std::find(list.begin(), list.end(), &panel) != list.end();
  };
  stage.Dispatch(0xD1, Start(3, 5700));
  EXPECT_FALSE(hidden());
  qo.EndBattle();
  stage.Dispatch(0xD1, Start(19, 0));
  EXPECT_TRUE(hidden());
}

// The battle's end stands the six side buttons of the game screen again
// (on the restore list, in their order).
TEST_F(BattleStartTest, TheBattlesEndRestoresTheSixSideButtons) {
  Tqm_MenuHandler menus;
  Tqm_ControlForm panel;
  globals.Set(qm_MenuHandler, &menus);
  globals.Set(qm_ControlForm, &panel);
  stage.Dispatch(0xD1, Start(3, 5700));
  ASSERT_NE(QoFight, nullptr);
  std::vector<const Tqm_GrBasic*> buttons;
  for (const Tqm_SysButton& b : panel.SysButtons) buttons.push_back(&b);
  const auto restored = [&] {
    std::vector<const Tqm_GrBasic*> list;
    for (const auto* form : menus.RestoreList.Entries)
      if (std::find(buttons.begin(), buttons.end(), form) != buttons.end()) list.push_back(form);
    return list;
  };
  EXPECT_TRUE(restored().empty());
  qo.EndBattle();
  EXPECT_EQ(QoFight, nullptr);
  EXPECT_EQ(restored(), buttons);
}

// The battle's start goes through the features' steps in their order: the
// large battle's window takes the control panel's place before the contest
// windows and then the pet windows hide; the study servant is dismissed
// before a sea battle asks for the ship.
TEST_F(BattleStartTest, TheFeaturesTakeTheirStepsInTheirOrder) {
  Tqm_ControlForm panel;
  Trf_GiveFlowerForm& flower = PetsView().PlaceGiveFlowerForm(std::make_unique<Trf_GiveFlowerForm>());
  globals.Set(qm_ControlForm, &panel);
  flower.Visible = true;
  const std::string servant("\x9E\x37\x02", 3);
  const std::string ship("\x9C\x28", 2);
  const struct {
    uint8_t mode;
    uint32_t map;
    std::vector<const Tqm_GrBasic*> hidden;
    std::vector<std::string> sent;
  } cases[] = {
      {19, 0, {&panel, nullptr, &flower}, {servant}},
      {8, 1000, {nullptr, &flower}, {servant, ship}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Tqm_MenuHandler menus;
    test_support::ScopedGlobal menusGuard(qm_MenuHandler, &menus);
    if (!CompetitionsView().FactionHistoryForm())
      CompetitionsView().PlaceFactionHistoryForm(std::make_unique<Tqm_FactionHistoryForm>());
    role.StudyServantFlag = 1;
    sent.clear();
    stage.Dispatch(0xD1, Start(c.mode, c.map));
    // The windows of the hide list in the order they were hidden (the
    // contest window written as null).
    std::vector<const Tqm_GrBasic*> hidden;
    for (const auto* form : menus.HideList.Entries) {
      if (form == CompetitionsView().FactionHistoryForm()) hidden.push_back(nullptr);
      else if (form == &panel || form == &flower) hidden.push_back(form);
    }
    EXPECT_EQ(hidden, c.hidden);
    std::vector<std::string> requests;
    for (const std::string& m : sent)
      if (m == servant || m == ship) requests.push_back(m);
    EXPECT_EQ(requests, c.sent);
    EXPECT_EQ(role.StudyServantFlag, 0);
    qo.EndBattle();
  }
}

TEST_F(BattleStartTest, ARunningBattleObjectIsReused) {
  auto* running = new TQo_Fight();
  QoFight = running;
  running->Players[5].Present = 1;
  stage.Dispatch(0xD1, Start(3, 21208, 7, 1));
  EXPECT_EQ(QoFight, running);
  EXPECT_EQ(running->SideCapacity, 55);
  EXPECT_EQ(running->Players[0].Camp, 2);  // joined on the second side
  EXPECT_EQ(running->Players[5].SubstituteSlot, -1);
}

// Every headquarters battle looks for its own core: the buildings beside it
// are marked in the second battle of the session too, whether the first one
// ended or a new start came while it still ran, and a building beside the
// first battle's core is not marked by it.
TEST_F(BattleStartTest, EachHeadquartersBattleMarksTheBuildingsBesideItsOwnCore) {
  // The wiring that entering the game stage sets, back as it was after the
  // test.
  globals.Keep(SceneHooks, SceneFeatureHooks, SceneHoverHooks, MapViewHooks, PetHooks, RoleHooks, SocialHooks,
               BattleRuleHooks, CarHooks, SceneArtScreenHooks, SceneYardHooks, InHomeMapHook, ManStepHook);
  globals.Keep(RoleItemLocked, RoleCommandBlocked, NpcHooks, NpcServiceHooks, ArmWorkPick, PickedWorkField,
               RestorePickedWorkField);
  Tqm_StageCtrl::InstallSceneHooks();
  // A standing building of the field.
  const auto stand = [](int32_t slot, uint16_t kind, uint16_t row, uint16_t col) -> FieldObject& {
    TQo_Fight& f = *QoFight;
    FieldObject& o = f.FieldObjects[slot];
    o.Present = 1;
    o.Kind = kind;
    o.Word = static_cast<uint16_t>(slot + 1);
    o.Row = row;
    o.Col = col;
    o.FootRows = o.FootCols = 2;
    o.Life = 35;
    o.Camp = 2;
    f.FieldObjectCount = std::max(f.FieldObjectCount, slot + 1);
    return o;
  };
  // The battle screen's tick.
  const auto tick = [] {
    for (int i = 0; i < 3; ++i) ASSERT_FALSE(SceneHooks.BattleTick());
  };
  // A headquarters battle with the own fighter and one enemy.
  const auto start = [&] {
    stage.Dispatch(0xD1, Start(5, 9601));
    stage.Dispatch(0xDC, Word(2) + Fighter(5000, 1, 10, 6, 300) + Fighter(6000, 2, 12, 8, 250));
  };
  // The own fighter leaves: the battle screen's tick ends the battle.
  const auto end = [&] {
    stage.Dispatch(0xE6, Long(5000));
    EXPECT_TRUE(SceneHooks.BattleTick());
    ASSERT_EQ(QoFight, nullptr);
  };
  const struct {
    const char* what;
    bool ended;
  } cases[] = {{"after the first battle ended", true}, {"on a new start while it ran", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(QoFight, nullptr);
    start();
    ASSERT_NE(QoFight, nullptr);
    stand(0, 44005, 30, 30);  // the first battle's core
    tick();
    ASSERT_EQ(QoFight->FieldObjects[0].NearCore, 1);
    if (c.ended) end();
    start();
    ASSERT_NE(QoFight, nullptr);
    // Before the core in the list: a building beside where the first core
    // stood and one beside the second core.
    FieldObject& besideOld = stand(0, 45001, 33, 32);
    FieldObject& besideNew = stand(1, 45001, 63, 62);
    stand(2, 44006, 60, 60);
    tick();
    EXPECT_EQ(besideNew.NearCore, 1);
    if (c.ended) {
      EXPECT_EQ(besideOld.NearCore, 0);
    }
    end();
  }
}

// The event scores the server sent before the battle (escorted and killed
// villagers, the camps' scores, the kills) start again from 0.
TEST_F(BattleStartTest, ANewBattleStartsWithNoEventScores) {
  auto* running = new TQo_Fight();
  QoFight = running;
  stage.Dispatch(0xA9, std::string{static_cast<char>(130), 3, 4});
  stage.Dispatch(0xA9, std::string{static_cast<char>(149), 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
  stage.Dispatch(0xA9, std::string{static_cast<char>(152), 12, 0});
  ASSERT_EQ(running->EscortedVillagers, 3);
  ASSERT_EQ(running->KilledVillagers, 4);
  ASSERT_EQ(running->SideScores[2], 3);
  ASSERT_EQ(running->KillCount, 12);
  stage.Dispatch(0xD1, Start(3, 5700));
  ASSERT_EQ(QoFight, running);
  EXPECT_EQ(running->EscortedVillagers, 0);
  EXPECT_EQ(running->KilledVillagers, 0);
  EXPECT_EQ(running->SideScores[0] + running->SideScores[1] + running->SideScores[2], 0);
  EXPECT_EQ(running->KillCount, 0);
}

// A reused battle object centres the view again on the own fighter's first
// standing frame of the new battle (which puts the mouse at the centre).
TEST_F(BattleStartTest, AReusedBattleObjectCentresTheViewAgain) {
  auto* running = new TQo_Fight();
  QoFight = running;
  running->ViewStage = 2;  // the last battle's view was centred and its reach marked
  stage.Dispatch(0xD1, Start(3, 5700));
  ASSERT_EQ(QoFight, running);
  Human& me = running->Players[0];
  me.Present = me.ActionReady = 1;
  running->MouseX = running->MouseY = 10;
  running->PerFrameWork();
  EXPECT_EQ(running->MouseX, 400);
  EXPECT_EQ(running->MouseY, 300);
}

// The cells the server marked before the battle (169/25) go into the cells
// of a server-run battle on a headquarters field, drawn from the second
// mark on; other battles keep their cells clear.
TEST_F(BattleStartTest, TheMarkedCellsGoIntoAHeadquartersFieldsBattle) {
  const struct {
    uint8_t mode;
    uint32_t map;
    bool marked;
  } cases[] = {{11, 999901, true}, {15, 999912, true}, {12, 999903, true}, {12, 999911, false}, {3, 5700, false}};
  for (const auto& c : cases) {
    delete QoFight;
    QoFight = nullptr;
    stage.Dispatch(0xA9, std::string{25} + Word(5) + Word(6) + Word(7) + Word(8));
    ASSERT_EQ(QoFight, nullptr);
    stage.Dispatch(0xD1, Start(c.mode, c.map));
    ASSERT_NE(QoFight, nullptr) << int{c.mode};
    EXPECT_EQ(QoFight->CellAt(6, 5).GroundItemId, c.marked ? 40941 : 0) << int{c.mode} << " " << c.map;
    EXPECT_EQ(QoFight->CellAt(8, 7).GroundItemId, c.marked ? 40941 : 0);
    // With a second mark the battle draws the items of its cells.
    EXPECT_EQ(QoFight->ItemsPlaced, c.marked ? 1 : 0) << int{c.mode} << " " << c.map;
  }
  // A list of one mark marks its cell but draws nothing yet, as the list
  // does in a running battle.
  delete QoFight;
  QoFight = nullptr;
  stage.Dispatch(0xA9, std::string{25} + Word(5) + Word(6));
  stage.Dispatch(0xD1, Start(11, 999901));
  ASSERT_NE(QoFight, nullptr);
  EXPECT_EQ(QoFight->CellAt(6, 5).GroundItemId, 40941);
  EXPECT_EQ(QoFight->ItemsPlaced, 0);
}

TEST_F(BattleStartTest, AShortBattleStartChangesNothing) {
  const std::string whole = Start(1, 1000);
  for (size_t n : {size_t{0}, size_t{9}, whole.size() - 1}) {
    SCOPED_TRACE(n);
    EXPECT_THROW(stage.Dispatch(0xD1, whole.substr(0, n)), TFieldError);
    EXPECT_EQ(QoFight, nullptr);
    EXPECT_EQ(scene.SceneKind, 0);
  }
}

TEST_F(BattleStartTest, WithoutTheBattleSceneThereIsNoBattle) {
  qm_Qo = nullptr;
  EXPECT_NO_THROW(stage.Dispatch(0xD1, Start(1, 1000)));
  EXPECT_EQ(QoFight, nullptr);
  EXPECT_EQ(scene.SceneKind, 0);
}

TEST_F(BattleStartTest, TheSeaBattleAsksForTheShip) {
  stage.Dispatch(0xD1, Start(8, 1000));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x9C\x28", 2));
}

// A pick still waiting for its character ends with the battle's start
// (0xA3 11 tells the server); without one nothing is sent.
TEST_F(BattleStartTest, AWaitingPickIsReleased) {
  Tqm_Cursor cursor;
  Tqm_CommandForm panel;
  test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
  test_support::ScopedGlobal panelGuard(qm_CommandForm, &panel);
  stage.Dispatch(0xD1, Start(3, 5700));
  EXPECT_TRUE(sent.empty());
  cursor.ChangeCursor(61);
  cursor.SetPickHandler([](int, uint32_t, int, int) {});
  stage.Dispatch(0xD1, Start(3, 5700));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\xA3\x0B", 2));
  EXPECT_EQ(cursor.PickMode, 0);
}

TEST_F(BattleStartTest, TheRosterRecordsBothSides) {
  stage.Dispatch(0xD1, Start(1, 1000));
  const uint32_t wolf = 100000000 + 3 * 100000 + 40001;
  stage.Dispatch(0xDC, Word(3) + Fighter(5000, 1, 10, 6, 300, 0x11) + Fighter(6000, 1, 11, 6, 250, 0x11) +
                           Fighter(wolf, 2, 10, 14, 120));
  TQo_Fight& f = *QoFight;
  EXPECT_EQ(f.Players[0].Present, 1);
  EXPECT_EQ(f.Players[0].Life, 300);
  EXPECT_EQ(f.Players[0].Row, 10);
  EXPECT_EQ(f.Players[0].Col, 6);
  // The own fighter keeps its status words; another player takes them from
  // the record's bits.
  EXPECT_EQ(f.Players[0].Status[5], 0);
  EXPECT_EQ(f.Players[1].Status[5], 1);   // bit 0x01
  EXPECT_EQ(f.Players[1].Status[1], 1);   // bit 0x10
  EXPECT_EQ(f.Players[1].Status[2], 0);
  EXPECT_EQ(f.Players[1].CharId, 6000);
  EXPECT_EQ(f.Npcs[3].KindId, 40001);
  EXPECT_EQ(f.Npcs[3].Camp, 2);
  EXPECT_EQ(f.PlayerCount, 2);
  EXPECT_EQ(f.NpcCount, 4);
  EXPECT_EQ(f.SideCapacity, 6);
  EXPECT_EQ(f.CampCount, 2);
  EXPECT_EQ(f.IndexOfAllFighters(static_cast<int32_t>(wolf)), 5);
  EXPECT_EQ(f.FightersChanged, 1);
}

// The battle field is prepared on the first tick after the fighters'
// data is complete, whether a roster (0xDC) or fighters joining (0xDD)
// brought it: this client, which drives the computer fighters (0xEB), then
// reports the field loaded. Before either the tick prepares nothing.
TEST_F(BattleStartTest, TheFieldIsPreparedOnceTheFightersAreKnown) {
  struct Case {
    const char* what;
    uint8_t code;
    std::string payload;
    bool prepared;
  };
  const std::string joining = std::string{2, 1} + Long(5000) + Long(300) + Word(0) + Word(0) + Long(6000) +
                              Long(250) + Word(0) + Word(0);
  const Case cases[] = {
      {"a roster", 0xDC, Word(1) + Fighter(5000, 1, 10, 6, 300), true},
      {"fighters joining", 0xDD, joining, true},
      {"no fighters yet", 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stage.Dispatch(0xD1, Start(1, 1000));
    ASSERT_EQ(qo.FieldPending, 1);
    stage.Dispatch(0xEB, std::string{1});
    if (c.code != 0) stage.Dispatch(c.code, c.payload);
    sent.clear();
    qo.UpdateBattleScene();
    EXPECT_EQ(qo.FieldPending, c.prepared ? 0 : 1);
    std::vector<uint8_t> reports;
    for (const std::string& m : sent)
      if (!m.empty() && static_cast<uint8_t>(m[0]) >= 0xD2 && static_cast<uint8_t>(m[0]) <= 0xDB)
        reports.push_back(static_cast<uint8_t>(m[0]));
    const std::vector<uint8_t> loaded{0xD9, 0xD2, 0xDA, 0xDB};
    EXPECT_EQ(reports, c.prepared ? loaded : std::vector<uint8_t>{});
    delete QoFight;
    QoFight = nullptr;
  }
}

// On the event fields 19002 and 19003 of battle mode 3, unless the summit's
// field is set (code 50 sub-code 91), the turn waits make a computer
// fighter's behaviour again: a guard of kind 39035 then walks 2 cells
// whatever move range the waits gave it.
TEST_F(BattleStartTest, TheEventFieldsMakeTheComputerFightersBehaviourAgainWithTheirWaits) {
  struct Case {
    const char* what;
    uint8_t mode;
    uint32_t map;
    char summit;
    uint8_t moveRange;
  } cases[] = {
      {"map 19002", 3, 19002, 0, 2},       {"map 19003", 3, 19003, 0, 2}, {"the summit's field", 3, 19002, 1, 7},
      {"another map", 3, 5700, 0, 7},      {"another mode", 1, 19002, 0, 7},
  };
  const uint32_t guard = 100000000 + 2 * 100000 + 39035;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stage.Dispatch(0x32, std::string{91, c.summit});
    stage.Dispatch(0xD1, Start(c.mode, c.map));
    stage.Dispatch(0xDC, Word(1) + Fighter(guard, 2, 10, 14, 120));
    ASSERT_EQ(QoFight->Npcs[2].Present, 1);
    stage.Dispatch(0xD5, Word(1) + Long(guard) + std::string{4, 7});
    EXPECT_EQ(QoFight->Npcs[2].MoveRange, c.moveRange);
    EXPECT_EQ(QoFight->Npcs[2].Behaviour.SeeksTargets, 0);
    delete QoFight;
    QoFight = nullptr;
  }
}

TEST_F(BattleStartTest, ABadRosterEndsInItsGuard) {
  stage.Dispatch(0xD1, Start(1, 1000));
  // Three records announced, one and a half there.
  const std::string roster = Word(3) + Fighter(5000, 1, 1, 1, 10) + Fighter(6000, 1, 2, 2, 10).substr(0, 9);
  EXPECT_NO_THROW(ProcessBattleMessage(0xDC, roster));
  EXPECT_NO_THROW(ProcessBattleMessage(0xDC, Word(0)));
  EXPECT_NO_THROW(ProcessBattleMessage(0xDC, ""));
  // A side-2 slot beyond the table is an error of that message only.
  EXPECT_NO_THROW(ProcessBattleMessage(0xDC, Word(1) + Long(100000000 + 251 * 100000)));
  EXPECT_NO_THROW(ProcessBattleMessage(0xDC, Word(1) + Fighter(5000, 1, 3, 3, 44)));
  EXPECT_EQ(QoFight->Players[0].Life, 44);
}

}  // namespace battle_start_test
