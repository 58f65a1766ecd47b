// Codes 188 and 189 of the life skills: work-skill training, timed pills,
// advanced skills and the crafting run, item repair between players, the
// portable stall and the inner pill, each through the dispatcher.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/game_events.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "dispatch_fixture.h"
#include "features/building/zor_newholy.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/items/pelk_stonemaker.h"
#include "features/services/pya_normalform.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_permitworkerform.h"
#include "features/skills/pelk_radar.h"
#include "features/skills/skills_module.h"
#include "features/trade/stall_pending_prices.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "handlers/handlers.h"
#include "support/players.h"
#include "support/views/building_view.h"
#include "support/views/items_view.h"
#include "support/views/services_view.h"
#include "support/views/skills_view.h"
#include "support/views/trade_view.h"
#include "world/figure_canvas.h"
#include "world/mapview_hooks.h"
#include "world/qm_car.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace dispatch_lifeskill_test {

class LifeSkills : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_Role1, &role);
    globals.Set(ManManager, &men);
    SkillsView().SetHighLevelSkill(&skill);
    globals.Set(qm_Cursor, &cursor);
    globals.Keep(qm_NowTime);
    globals.Keep(RoleHooks);
    RoleHooks.Note = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
    qm_ControlForm = new Tqm_ControlForm();
    role.SetCharacterId(1);
    men.CreateOwnMan(1, 500, 500);
    men.Items(men.AddMan(21))->PlaceAt(100, 120, 4);
    test_support::AddPlayers(players, {{1, "me"}, {7, "seven"}});
    SetItem(1, 500, "ore");
    SetItem(2, 501, "gem");
  }
  void TearDown() override {
    for (uint16_t id : {500, 501}) gamedata::ItemIdIndex[id] = 0;
    for (size_t i = 1; i <= 2; ++i) gamedata::ItemRecords[i] = {};
    // The advanced-skill object is the fixture's own: the state lets go of it.
    SkillsView().SetHighLevelSkill(nullptr);
    globals.Restore();
    DispatchTest::TearDown();
  }
  static void SetItem(size_t position, uint16_t id, const char* name) {
    gamedata::ItemRecords[position].SetName(name);
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemIdIndex[id] = static_cast<uint16_t>(position);
  }
  void Msg188(int sub, const std::string& rest) { stage.Dispatch(0xBC, Bytes({sub}) + rest); }
  void Msg189(int sub, const std::string& rest) { stage.Dispatch(0xBD, Bytes({sub}) + rest); }
  std::vector<std::string> Notes() const {
    std::vector<std::string> texts;
    for (const auto& n : notes.Notices) texts.push_back(n.text);
    return texts;
  }
  static std::string Item(uint16_t id, uint16_t word, uint8_t itemByte) {
    return PackWord(id) + PackWord(word) + std::string(1, static_cast<char>(itemByte));
  }

  Tqm_MenuHandler menu;
  Tqm_Role role;
  Tqm_ManManager men;
  TPelk_HighLevelSkill skill;
  Tqm_Cursor cursor;
  test_support::SavedGlobals globals;
};

// ---- work-skill training ---------------------------------------------------------

TEST_F(LifeSkills, TrainingStopsBySumLevelAndEnergy) {
  const struct {
    int otherLevels;  // level of each of skills 1..10
    int level;        // of skill 0, the one trained
    uint8_t advanced;
    int energy;
    std::vector<std::string> lines;
    bool stops;
  } cases[] = {
      // The sum 36 * 10 + 40 = 400 stops with its own line only.
      {36, 40, 0, 100, {"已超过技能修练等级"}, true},
      {36, 39, 0, 100, {}, false},  // 399
      {36, 40, 0, 39, {"已超过技能修练等级", "精不足 无法修炼"}, true},
      {36, 80, 0, 100, {"已超过技能修练等级"}, true},  // the sum rule goes first
      {0, 70, 0, 100, {}, false},
      {0, 71, 0, 100, {"修练技能等级不符"}, true},
      {0, 99, 1, 100, {}, false},
      {0, 100, 1, 100, {"修练技能等级不符"}, true},
      {0, 10, 0, 40, {}, false},
      {0, 10, 0, 39, {"精不足 无法修炼"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.energy));
    notes.Notices.clear();
    for (size_t i = 1; i < Tqm_Role::kWorkSkillCount; ++i) role.FWorkSkills[i].Level = static_cast<uint8_t>(c.otherLevels);
    skill.PracticeAt = 3;
    skill.PracticeMode = 2;
    skill.PracticeTier = c.advanced;
    Msg188(54, Bytes({0, c.level}) + PackLong(1234) + PackWord(static_cast<uint16_t>(c.energy)));
    EXPECT_EQ(role.FWorkSkills[0].Level, c.level);
    EXPECT_EQ(role.FWorkSkills[0].Exp, 1234);
    EXPECT_EQ(role.FEssence, c.energy);
    EXPECT_EQ(Notes(), c.lines);
    EXPECT_EQ(skill.PracticeAt, c.stops ? 0u : 3u);
    EXPECT_EQ(skill.PracticeMode, c.stops ? 0 : 2);
  }
  // A work cursor showing adds the training line first; a skill index of
  // 11 is refused before anything changes.
  notes.Notices.clear();
  cursor.CurrentCursor = 63;
  Msg188(54, Bytes({2, 5}) + PackLong(0) + PackWord(100));
  EXPECT_EQ(Notes(), std::vector<std::string>{"生活技能 修练中..."});
  EXPECT_THROW(Msg188(54, Bytes({11, 5}) + PackLong(0) + PackWord(100)), std::out_of_range);
  EXPECT_THROW(Msg188(54, Bytes({3, 5}) + PackLong(-1) + PackWord(100)), std::out_of_range);
  EXPECT_EQ(role.FWorkSkills[3].Level, 0);
}

TEST_F(LifeSkills, TheWorkToolInUseIsRecalledEveryTenMinutes) {
  test_support::ScopedGlobal clock(qm_NowTime, 1000000u);
  Msg188(55, PackWord(500));
  notes.Notices.clear();
  qm_NowTime += 600000;
  skill.Process();
  EXPECT_TRUE(notes.Notices.empty());
  qm_NowTime += 1;
  skill.Process();
  EXPECT_EQ(Notes(), std::vector<std::string>{"ore 使用中"});
  // The next reminder counts from this one.
  notes.Notices.clear();
  qm_NowTime += 600000;
  skill.Process();
  EXPECT_TRUE(notes.Notices.empty());
  qm_NowTime += 1;
  skill.Process();
  EXPECT_EQ(Notes(), std::vector<std::string>{"ore 使用中"});
  // Put away: no more reminders.
  Msg188(55, PackWord(0));
  notes.Notices.clear();
  qm_NowTime += 700000;
  skill.Process();
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(LifeSkills, OwlsToolsAndHiredMasters) {
  Msg188(55, PackWord(500));
  EXPECT_EQ(skill.ToolName, "ore");
  EXPECT_EQ(notes.Notices.back().text, "ore 使用中");
  const size_t lines = notes.Notices.size();
  Msg188(55, PackWord(0));
  EXPECT_EQ(skill.ToolName, "");
  EXPECT_EQ(notes.Notices.size(), lines);
  Msg188(56, PackWord(501) + PackWord(9) + Bytes({1, 3, 0}));
  EXPECT_EQ(notes.Notices.back().text, "你的枭找到了3个gem");
  // Marks: the unknown 99 is skipped; three left-over bytes are ignored on
  // setting and an error on clearing.
  Msg188(59, PackLong(21) + PackLong(99) + Bytes({1, 2, 3}));
  EXPECT_EQ(men.FindMan(21)->OwlMark, 1);
  EXPECT_EQ(role.OwlFlag, 1);
  EXPECT_THROW(Msg188(58, PackLong(21) + Bytes({1})), std::out_of_range);
  EXPECT_EQ(men.FindMan(21)->OwlMark, 0);
  // Masters: a 59xxx kind walks as the second master (FollowerC), another
  // as the first (FollowerD); 0 sends both away, with a line only for the
  // own character.
  Msg188(62, PackLong(21) + PackLong(59005) + PackLong(21) + PackLong(700) + PackLong(1) + PackLong(800));
  const auto kindOf = [](const Tqm_Car* car) { return car ? car->Kind : 0; };
  EXPECT_EQ(kindOf(men.FindMan(21)->FollowerC()), 59005);
  EXPECT_EQ(kindOf(men.FindMan(21)->FollowerD()), 700);
  EXPECT_EQ(kindOf(men.FindMan(1)->FollowerD()), 800);
  // The masters walk behind their character.
  Tqm_Man* master = men.FindMan(21);
  master->WalkTo(master->X + 200, master->Y);
  EXPECT_GT(master->FollowerD()->TargetX, master->FollowerD()->StartX);
  EXPECT_GT(master->FollowerC()->TargetX, master->FollowerC()->StartX);
  notes.Notices.clear();
  Msg188(62, PackLong(21) + PackLong(0));
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_EQ(men.FindMan(21)->FollowerD(), nullptr);
  EXPECT_EQ(men.FindMan(21)->FollowerC(), nullptr);
  Msg188(62, PackLong(1) + PackLong(0));
  EXPECT_EQ(notes.Notices.back().text, "高手已离开, 从此要自食其力练功了");
  EXPECT_THROW(Msg188(62, PackLong(21) + PackLong(0x10000)), std::out_of_range);
}

// The work skill trains as the practice of a work-skill practice item: the
// training message that finds the level past the item's tier (70, or 99 for
// a tier-1 item) ends the practice, which then sends no further step.
TEST_F(LifeSkills, TheTrainingMessageEndsThePracticeOfAWorkSkillItem) {
  const struct {
    uint16_t item;
    uint8_t startLevel, trainedLevel;
    bool stops;
  } cases[] = {
      {58901, 65, 70, false}, {58901, 65, 71, true}, {58912, 80, 99, false}, {58912, 80, 100, true}};
  test_support::ScopedGlobal senderGuard(qm_MsgSender, &sender);
  role.FEssence = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + "/" + std::to_string(c.trainedLevel));
    role.FWorkSkills[0].Level = c.startLevel;
    qm_NowTime = 1000;
    SkillsModule::Get().StartItemPractice(c.item, false, qm_NowTime);
    ASSERT_EQ(skill.PracticeMode, 2);
    notes.Notices.clear();
    Msg188(54, Bytes({0, c.trainedLevel}) + PackLong(0) + PackWord(100));
    // The practice cursor shows while the item's practice runs.
    std::vector<std::string> lines{"生活技能 修练中..."};
    if (c.stops) lines.push_back("修练技能等级不符");
    EXPECT_EQ(Notes(), lines);
    sent.clear();
    qm_NowTime += 9000;
    skill.PracticeStep();
    EXPECT_EQ(sent.empty(), c.stops);
    SkillsModule::Get().StopTraining();
  }
}

TEST_F(LifeSkills, BattleStartStopsTrainingAndDismissesTheStudyServant) {
  const struct {
    uint8_t state;
    bool stops;
  } cases[] = {{0, true}, {1, false}, {2, true}};
  for (const auto& c : cases) {
    skill.PracticeAt = 4;
    skill.PracticeMode = c.state;
    GameEvent<BattleStarted>::Raise({});
    EXPECT_EQ(skill.PracticeAt, c.stops ? 0u : 4u);
  }
  EXPECT_TRUE(sent.empty());
  role.StudyServantFlag = 1;
  GameEvent<BattleStarted>::Raise({});
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x9E, 0x37, 0x02})});
  EXPECT_EQ(role.StudyServantFlag, 0);
  // An open sacred-beast window closes and releases the modal state.
  BuildingView().PlaceNewHolyForm(std::make_unique<Tzor_NewHoly>(HolyBeastRec{2, 5, 12, 44001}, 2));
  menu.AddForm(BuildingView().NewHolyForm());
  menu.SetModal(true, BuildingView().NewHolyForm());
  GameEvent<BattleStarted>::Raise({});
  EXPECT_EQ(BuildingView().NewHolyForm(), nullptr);
  EXPECT_FALSE(menu.Modal);
}

TEST_F(LifeSkills, InternalForceAndItsStatusWord) {
  stage.Dispatch(0x6F, PackLong(10) + PackLong(20) + PackLong(30) + PackWord(32767));
  EXPECT_EQ(role.FStatus[4], 32767);
  EXPECT_EQ(notes.Notices.back().text, "内力:20");
  EXPECT_EQ(cursor.CurrentCursor, 15);
  // A word above 32,767 ends the handler after the attributes were set.
  notes.Notices.clear();
  EXPECT_THROW(stage.Dispatch(0x6F, PackLong(11) + PackLong(21) + PackLong(31) + PackWord(32768)), std::out_of_range);
  EXPECT_EQ(role.FStatus[4], 32767);
  int64_t force = 0;
  ASSERT_TRUE(role.AttributeValue(27, force));
  EXPECT_EQ(force, 21);
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_THROW(stage.Dispatch(0x6F, PackLong(-1) + PackLong(0) + PackLong(0)), std::out_of_range);
}

// ---- timed pills and tokens ------------------------------------------------------

TEST_F(LifeSkills, DefencePillsAddTheirBonusPerStart) {
  // The sheet's sun, moon and star defence texts (at 3..5).
  const auto defences = [&] {
    const auto t = skill.ElementPanelTexts({});
    return std::array<std::string, 3>{t[3], t[4], t[5]};
  };
  skill.ElementValues = {0, 10, 0, 20, 0, 30, 0, 0};
  qm_NowTime = 1000;
  Msg188(91, Bytes({1, 1}));
  EXPECT_EQ(defences(), (std::array<std::string, 3>{"日防 210", "月防  20", "星防  30"}));
  Msg188(91, Bytes({1, 1}));
  EXPECT_EQ(defences(), (std::array<std::string, 3>{"日防 410", "月防  20", "星防  30"}));
  EXPECT_EQ(skill.DefencePillStart[0], 1000u);
  Msg188(91, Bytes({1, 2}));
  EXPECT_EQ(defences(), (std::array<std::string, 3>{"日防 210", "月防  20", "星防  30"}));
  EXPECT_EQ(skill.DefencePillStart[0], 0u);
  Msg188(91, Bytes({4, 1}));
  EXPECT_EQ(defences(), (std::array<std::string, 3>{"日防 210", "月防  20", "星防  30"}));
  EXPECT_EQ(skill.IceValues[1], 0);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"烈日丹药效开始 日防加200", "烈日丹药效开始 日防加200",
                                                "烈日丹药效结束", "寒冰丹药效开始 冰防加200"}));
  EXPECT_THROW(Msg188(91, Bytes({5, 1})), std::out_of_range);
}

TEST_F(LifeSkills, EachDefencePillRaisesItsOwnDefenceOnTheSheetUntilItEnds) {
  struct Case {
    uint8_t pill;
    std::array<std::string, 3> during;
  };
  const Case cases[] = {
      {1, {"日防 200", "月防   0", "星防   0"}},
      {2, {"日防   0", "月防 200", "星防   0"}},
      {3, {"日防   0", "月防   0", "星防 200"}},
  };
  const auto defences = [&] {
    const auto t = skill.ElementPanelTexts({});
    return std::array<std::string, 3>{t[3], t[4], t[5]};
  };
  const std::array<std::string, 3> none = {"日防   0", "月防   0", "星防   0"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pill);
    Msg188(91, Bytes({c.pill, 1}));
    EXPECT_EQ(defences(), c.during);
    Msg188(91, Bytes({c.pill, 0}));
    EXPECT_EQ(defences(), none);
  }
}

TEST_F(LifeSkills, OneHeartAtATimeAndTokenTimes) {
  qm_NowTime = 5000;
  Msg188(95, Bytes({2, 1}));
  EXPECT_EQ(skill.TimedPills[1].Start, 5000u);
  skill.TimedPills[1].Value1 = 7;
  Msg188(95, Bytes({3, 1}));
  EXPECT_EQ(skill.TimedPills[1].Start, 0u);
  EXPECT_EQ(skill.TimedPills[2].Start, 5000u);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"海洋之心药效开始", "圣洁之心药效开始"}));
  Msg188(95, Bytes({3, 0}));
  EXPECT_EQ(notes.Notices.back().text, "圣洁之心药效结束");
  EXPECT_THROW(Msg188(95, Bytes({18, 1})), std::out_of_range);
  notes.Notices.clear();
  Msg188(99, Bytes({1}) + PackWord(125));
  Msg188(99, Bytes({3}) + PackWord(125));
  Msg188(99, "");
  EXPECT_EQ(Notes(), std::vector<std::string>{"根骨令牌效果剩余约2小时5分"});
  Msg188(92, PackWord(321));
  EXPECT_EQ(role.ExchangePoints, 321);
}

// 50/66: taking the alternate game server into use ends every timed pill
// and scroll.
TEST_F(LifeSkills, TheAlternateServerEndsTheTimedPills) {
  qm_NowTime = 5000;
  Msg188(95, Bytes({1, 1}));
  Msg188(95, Bytes({14, 1}));
  skill.TimedPills[13].Value1 = 4;
  ASSERT_EQ(skill.TimedPills[0].Start, 5000u);
  stage.Dispatch(0x32, Bytes({66}));
  EXPECT_EQ(link.AlternateServer, 1);
  for (const TPelk_HighLevelSkill::TimedPill& pill : skill.TimedPills) {
    EXPECT_EQ(pill.Start, 0u);
    EXPECT_EQ(pill.Value1, 0);
  }
}

// 188/94: the open refiner's animation runs again from now and the animated
// cursor shows; without the refiner only the cursor changes.
TEST_F(LifeSkills, TheStoneMakerWorksFromTheServersWord) {
  qm_NowTime = 7000;
  Msg188(94, "");
  EXPECT_EQ(cursor.CurrentCursor, 15);
  OpenStoneMaker();
  ASSERT_NE(ItemsView().StoneMaker(), nullptr);
  EXPECT_EQ(ItemsView().StoneMaker()->AnimStart, 0u);
  qm_NowTime = 9000;
  Msg188(94, "");
  EXPECT_EQ(ItemsView().StoneMaker()->AnimStart, 9000u);
  EXPECT_EQ(ItemsView().StoneMaker()->FrameTime, 9000u);
  ItemsView().FreeStoneMaker();
}

// ---- advanced skills and crafting --------------------------------------------------

TEST_F(LifeSkills, PracticeStopsBelowFortyEssence) {
  role.FAdvancedSkills[1] = AdvancedSkillRec{2, 3, 10, 0};
  for (const auto& [essence, stops] : {std::pair{39, true}, std::pair{40, false}}) {
    SCOPED_TRACE(essence);
    notes.Notices.clear();
    skill.PracticeAt = 1;
    Msg189(8, Bytes({2, 3, 11}) + PackLong(555) + PackWord(static_cast<uint16_t>(essence)));
    EXPECT_EQ(role.FAdvancedSkills[1].Points, 11);
    EXPECT_EQ(role.FAdvancedSkills[1].Exp, 555u);
    EXPECT_EQ(skill.PracticeAt, stops ? 0u : 1u);
    EXPECT_EQ(Notes(), stops ? std::vector<std::string>{"精不足 无法修炼"} : std::vector<std::string>{});
  }
  // A skill the role does not have still sets the essence.
  Msg189(8, Bytes({9, 9, 1}) + PackLong(1) + PackWord(77));
  EXPECT_EQ(role.FEssence, 77);
  EXPECT_EQ(role.FAdvancedSkills[1].Points, 11);
}

// 189/7 clears the deleted record and packs the used ones to the front in
// their old order; a record is free only when its group and its kind are
// both 0, so one of kind 0 in a group is kept and moved up.
TEST_F(LifeSkills, ADeletedAdvancedSkillLeavesTheUsedRecordsPackedInOrder) {
  role.FAdvancedSkills[0] = AdvancedSkillRec{1, 2, 30, 300};
  role.FAdvancedSkills[1] = AdvancedSkillRec{3, 0, 40, 400};
  role.FAdvancedSkills[2] = AdvancedSkillRec{};
  role.FAdvancedSkills[3] = AdvancedSkillRec{0, 5, 50, 500};
  Msg189(7, Bytes({1, 2}));
  EXPECT_EQ(Notes(), std::vector<std::string>{"删除成功"});
  const struct {
    uint8_t group, kind;
    uint16_t points;
    uint32_t exp;
  } expected[] = {{3, 0, 40, 400}, {0, 5, 50, 500}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const AdvancedSkillRec& a = role.FAdvancedSkills[i];
    EXPECT_EQ(a.Group, expected[i].group);
    EXPECT_EQ(a.Kind, expected[i].kind);
    EXPECT_EQ(a.Points, expected[i].points);
    EXPECT_EQ(a.Exp, expected[i].exp);
  }
}

TEST_F(LifeSkills, ServantCraftingNeedsTheGradesMoney) {
  TPelk_GoldStoveForm& stove = SkillsView().PlaceGoldStoveForm(std::make_unique<TPelk_GoldStoveForm>());
  role.FArmStrength = 20;  // a maximum load above the load of 0
  role.ServantKind = 2;
  skill.ServantCrafting = 1;
  skill.CraftGrade = 2;
  const struct {
    uint32_t money;
    bool continues;
  } cases[] = {{369, false}, {370, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    notes.Notices.clear();
    role.SetAttribute(60, c.money);
    skill.CraftRunCount = 5;
    stove.WorkStartTime = 99;
    stove.ProductArrived = 0;
    Msg189(36, Item(500, 0, 1) + Bytes({2}));
    EXPECT_EQ(role.CountItem(500), c.continues ? 4 : 2);  // the products come either way
    EXPECT_EQ(skill.CraftRunCount, c.continues ? 5 : 0);  // a servant's step does not count down
    EXPECT_EQ(stove.WorkStartTime, c.continues ? 99u : 0u);
    EXPECT_EQ(stove.ProductArrived, c.continues ? 1 : 0);
    EXPECT_EQ(Notes(), std::vector<std::string>{c.continues ? "得到ore" : "雇用仆人状态下 金钱不足"});
  }
  // The servant dismissed for want of money (188/57) crafts no more: the
  // next step counts down.
  Msg188(57, "");
  EXPECT_EQ(skill.ServantCrafting, 0);
  skill.CraftRunCount = 5;
  Msg189(36, Item(500, 0, 1) + Bytes({2}));
  EXPECT_EQ(skill.CraftRunCount, 4);
  // Without a servant the last step ends the run and still tells the
  // product; product 0 is a failure.
  skill.CraftRunCount = 1;
  cursor.CustomActive = 1;
  cursor.CurrentCursor = 89;
  Msg189(36, Item(0, 0, 0) + Bytes({0}));
  EXPECT_EQ(skill.CraftRunCount, 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(cursor.CustomActive, 0);
  EXPECT_EQ(notes.Notices.back().text, "合成失败");
  EXPECT_EQ(stove.ProductArrived, 1);
}

// A result with portions left asks the server for nothing (the window's tick
// sends the continuation): it shows the busy cursor for the next portion, or
// ends the run when the role carries its full load.
TEST_F(LifeSkills, ACraftResultWithPortionsLeftOnlyContinuesTheRun) {
  test_support::ScopedGlobal senderGuard(qm_MsgSender, &sender);
  TPelk_GoldStoveForm& stove = SkillsView().PlaceGoldStoveForm(std::make_unique<TPelk_GoldStoveForm>());
  role.FArmStrength = 20;
  skill.RefineProductId = 500;
  const struct {
    bool overloaded;
    int32_t runsLeft;
    int cursorId;
    uint32_t workStart;
    std::vector<std::string> lines;
  } cases[] = {
      {false, 2, 89, 99, {"得到ore"}},
      {true, 0, 0, 0, {"负重超载,无法合成", "得到ore"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overloaded);
    notes.Notices.clear();
    sent.clear();
    role.FLoad = c.overloaded ? role.GetMaxLoad() : 0;
    skill.CraftRunCount = 3;
    stove.WorkStartTime = 99;
    cursor.CurrentCursor = 0;
    Msg189(36, Item(500, 0, 1) + Bytes({1}));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(skill.CraftRunCount, c.runsLeft);
    EXPECT_EQ(cursor.CurrentCursor, c.cursorId);
    EXPECT_EQ(stove.WorkStartTime, c.workStart);
    EXPECT_EQ(Notes(), c.lines);
  }
}

TEST_F(LifeSkills, RecordsRestoreAndLevels) {
  // Sixteen advanced-skill records at most; the 17th is an error after the
  // first sixteen are written.
  std::string records;
  for (int i = 0; i < 17; ++i) records += JoinText({Bytes({1, i + 1}), PackWord(static_cast<uint16_t>(i)), PackLong(9)});
  EXPECT_THROW(Msg189(4, records), std::out_of_range);
  EXPECT_EQ(role.FAdvancedSkills[15].Kind, 16);
  // Restoring: a failure still takes the selected item and gives back the
  // returned ones.
  role.AddItem(500, 3, 4, 0);
  skill.RestoreList = {{0, 0, 0}, {500, 3, 4}};
  skill.RestoreChoice = 1;
  Msg189(10, Bytes({2}) + Item(501, 0, 1) + Item(501, 0, 1));
  EXPECT_EQ(notes.Notices.back().text, "还原失败");
  EXPECT_EQ(role.CountItem(500), 0);
  EXPECT_EQ(role.CountItem(501), 2);
  // Exactly eleven life-skill records replace all; a short one leaves the
  // rest cleared.
  std::string levels;
  for (int i = 0; i < 11; ++i) levels += Bytes({i + 1}) + PackLong(static_cast<uint32_t>(100 + i));
  Msg189(37, levels);
  EXPECT_EQ(role.FWorkSkills[10].Level, 11);
  EXPECT_EQ(role.FWorkSkills[10].Exp, 110);
  EXPECT_THROW(Msg189(37, levels.substr(0, 12)), std::out_of_range);
  EXPECT_EQ(role.FWorkSkills[1].Level, 2);
  EXPECT_EQ(role.FWorkSkills[2].Level, 0);
  // The servant's level must fit a byte.
  EXPECT_THROW(Msg189(34, Bytes({2}) + PackWord(256) + PackLong(5)), std::out_of_range);
  EXPECT_EQ(role.ServantKind, 2);
  EXPECT_EQ(role.ServantLevel, 0);
}

// ---- repair ------------------------------------------------------------------------------

TEST_F(LifeSkills, RepairStatesEndTheRepairByTheirRule) {
  const struct {
    uint8_t requester;
    int32_t id;
    uint8_t state;
    const char* line;  // "" none
    bool flagsKept, windowStays;
  } cases[] = {
      {1, 7, 1, "对方已同意要你修复", true, true},
      {0, 7, 1, "对方已同意要修复", false, true},
      {1, 7, 2, "对方已拒绝要你修复", false, false},
      {1, 1, 2, "", false, false},
      {0, 1, 2, "对方已取消要修复", false, false},
      {1, 7, 3, "对方断线 停止修复", false, false},
      {0, 1, 3, "", false, false},
      {1, 7, 4, "", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.requester) + "/" + std::to_string(c.state));
    notes.Notices.clear();
    Msg189(11, PackLong(static_cast<uint32_t>(c.id)) + PackLong(0));
    ASSERT_NE(SkillsView().HighLevelSkillRepair(), nullptr);
    skill.InviteSent = c.requester;
    skill.InvitedSelf = 1;
    notes.Notices.clear();
    Msg189(17, PackLong(static_cast<uint32_t>(c.id)) + Bytes({c.state}));
    EXPECT_EQ(Notes(), *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    EXPECT_EQ(skill.InviteSent, c.flagsKept ? c.requester : 0);
    EXPECT_EQ(skill.InvitedSelf, c.flagsKept ? 1 : 0);
    EXPECT_EQ(SkillsView().HighLevelSkillRepair() != nullptr, c.windowStays);
    EXPECT_EQ(menu.Modal, c.windowStays);
    CloseHighLevelSkillRepair();
  }
}

// The repair window's small grids have no tabs; the crystals lie in four
// rows of three, and a thirteenth is reached with the grid's scroll bar.
TEST_F(LifeSkills, RepairCrystalsScrollPastTheirFourRowsOfThree) {
  Msg189(11, PackLong(7) + PackLong(0));
  TPelk_HighLevelSkillRepair* window = SkillsView().HighLevelSkillRepair();
  ASSERT_NE(window, nullptr);
  // The only tab buttons are the bag's four.
  int tabs = 0;
  for (int32_t i = 0; i < window->Children.Count(); ++i)
    if (const auto* tab = dynamic_cast<Tqm_TabButton*>(window->Children.Items(i)))
      tabs += tab->Top == window->BagGrid->Top - 20 ? 0 : 1;
  EXPECT_EQ(tabs, 0);
  for (uint16_t n = 1; n <= 13; ++n) Msg189(13, Item(501, n, 0) + Bytes({1}));
  TDrel_Grid& crystals = *window->NeedGrid;
  ASSERT_NE(crystals.ScrollBar, nullptr);
  // The first column's lowest cell: the tenth crystal, one row down the
  // thirteenth.
  TDrel_GridImage& lowest = *crystals.Images[3];
  EXPECT_EQ(lowest.Left, 360 + 4);
  EXPECT_EQ(lowest.Top, 30 + 4 + 120);
  const auto shownWord = [&] {
    const GridCell* cell = crystals.ShownCell(crystals.CellIndexOf(lowest));
    return cell ? cell->Count : 0;
  };
  EXPECT_EQ(shownWord(), 10);
  crystals.ScrollBar->ScrollDown();
  crystals.Paint();
  EXPECT_EQ(shownWord(), 13);
  // The given items: four rows of two, inside the window.
  const TDrel_GridImage& lastGiven = *window->GivenGrid->Images.back();
  EXPECT_EQ(lastGiven.Left, 410 + 4 + 40);
  EXPECT_EQ(lastGiven.Top, 236 + 4 + 120);
  CloseHighLevelSkillRepair();
}

TEST_F(LifeSkills, RepairWindowFollowsTheDeal) {
  Msg189(11, PackLong(7) + PackLong(0));
  EXPECT_EQ(notes.Notices.back().text, "seven要修复你的物品");
  TPelk_HighLevelSkillRepair* window = SkillsView().HighLevelSkillRepair();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(menu.Active, window->FeeBox);  // the repairing side types the fee
  Msg189(12, Item(500, 30, 2) + Bytes({1}));
  Msg189(13, Item(501, 1, 0) + Bytes({1}));
  Msg189(15, Bytes({1}) + Item(501, 2, 0) + Bytes({1}));
  Msg189(16, PackLong(0));
  EXPECT_TRUE(TPelk_HighLevelSkillRepair::Holds(window->ItemGrid, 500, 30, 2));
  EXPECT_TRUE(TPelk_HighLevelSkillRepair::Holds(window->NeedGrid, 501, 1, 0));
  EXPECT_TRUE(TPelk_HighLevelSkillRepair::Holds(window->GivenGrid, 501, 2, 0));
  EXPECT_EQ(window->FeeBox->Text, "0");
  Msg189(14, Item(501, 1, 0));
  Msg189(15, Bytes({2}) + Item(501, 2, 0) + Bytes({1}));
  EXPECT_FALSE(TPelk_HighLevelSkillRepair::Holds(window->NeedGrid, 501, 1, 0));
  EXPECT_FALSE(TPelk_HighLevelSkillRepair::Holds(window->GivenGrid, 501, 2, 0));
  // A given item with ok 0: the other side cancelled.
  skill.InviteSent = 1;
  Msg189(15, Bytes({2}) + Item(501, 2, 0) + Bytes({0}));
  EXPECT_EQ(notes.Notices.back().text, "对方已取消要修复");
  EXPECT_EQ(SkillsView().HighLevelSkillRepair(), nullptr);
  EXPECT_EQ(skill.InviteSent, 0);
  // The own request opens the window without a line, the window active.
  const size_t lines = notes.Notices.size();
  skill.InviteSent = 1;
  Msg189(11, PackLong(1) + PackLong(0));
  EXPECT_EQ(notes.Notices.size(), lines);
  EXPECT_EQ(menu.Active, SkillsView().HighLevelSkillRepair());
  EXPECT_THROW(Msg189(16, PackLong(-1)), std::out_of_range);
}

// ---- portable stall ------------------------------------------------------------------------

TEST_F(LifeSkills, StallCountStopsAtOneThousandAndKindsAtFifty) {
  for (int sub : {22, 42}) {
    SCOPED_TRACE(sub);
    role.Stall.fill(RoleStallRec{});
    role.Stall[0] = RoleStallRec{500, 0, 0, 998, 0, 0, 0};
    for (int k = 0; k < 5; ++k) role.AddItem(500, 0, 0, 0);
    notes.Notices.clear();
    Msg189(sub, Item(500, 0, 0) + PackWord(5));
    EXPECT_EQ(role.Stall[0].Count, 1000);
    EXPECT_EQ(role.CountItem(500), 0);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"再也放不下这样物品", "已将5个ore放入随身摊"}));
  }
  // Fifty kinds fill the stall; a fifty-first is refused.
  for (int i = 0; i < Tqm_Role::kStallPlaces; ++i)
    role.Stall[static_cast<size_t>(i)] = RoleStallRec{static_cast<uint16_t>(1000 + i), 0, 0, 1, 0, 0, 0};
  Msg189(21, PackWord(501) + PackWord(0) + PackWord(3) + Bytes({0}));
  EXPECT_EQ(notes.Notices.back().text, "随身摊内的物品种类已达上限");
  EXPECT_EQ(role.FindStallItem(501, 0), -1);
  // Taking back the whole count frees the place.
  Msg189(43, Item(1003, 0, 0) + PackWord(1));
  EXPECT_EQ(role.Stall[3].ItemId, 0);
  EXPECT_EQ(notes.Notices.back().text, "已将1个放入身上");
}

TEST_F(LifeSkills, StallPricesAndSales) {
  role.Stall[0] = RoleStallRec{500, 0, 0, 10, 0, 0, 0};
  role.Stall[1] = RoleStallRec{501, 0, 0, 10, 0, 0, 0};
  // A changed price applies the pending one on success only; both answers
  // drop it.
  AddPendingPrice(StallKind::Timed, 500, 0, 501, 3, 40);
  Msg189(44, PackWord(500) + PackWord(0) + Bytes({2}));
  EXPECT_EQ(notes.Notices.back().text, "变更价格失败");
  EXPECT_EQ(role.Stall[0].Price3, 0u);
  EXPECT_TRUE(TradeView().TimedPendingPrices().empty());
  AddPendingPrice(StallKind::TradeLevel, 500, 0, 501, 3, 40);
  Msg189(24, PackWord(500) + PackWord(0) + Bytes({1}));
  EXPECT_EQ(notes.Notices.back().text, "变更价格成功");
  EXPECT_EQ(role.Stall[0].Price1, 501);
  EXPECT_EQ(role.Stall[0].Price2, 3);
  EXPECT_EQ(role.Stall[0].Price3, 40u);
  EXPECT_TRUE(TradeView().TradeLevelPendingPrices().empty());
  // Sold for items: the payment goes into the stall; sold for money only:
  // nothing is added.
  const struct {
    int sub;
    uint16_t item, count;
    uint16_t stallAfter, payAfter;
  } sales[] = {{29, 500, 2, 8, 16}, {49, 501, 4, 12, 12}};
  for (const auto& s : sales) {
    SCOPED_TRACE(s.sub);
    Msg189(s.sub, Bytes({1}) + PackWord(s.item) + PackWord(0) + PackWord(s.count));
    EXPECT_EQ(role.Stall[static_cast<size_t>(role.FindStallItem(s.item, 0))].Count, s.stallAfter);
    EXPECT_EQ(role.Stall[1].Count, s.payAfter);
  }
  // A paid count above 65535 is an error after the stall count fell.
  role.Stall[0].Price2 = 40000;
  EXPECT_THROW(Msg189(29, Bytes({1}) + PackWord(500) + PackWord(0) + PackWord(2)), std::out_of_range);
  EXPECT_EQ(role.Stall[0].Count, 6);
  // Buying: count 0 fails.
  Msg189(29, Bytes({2}) + PackWord(501) + PackWord(0) + PackWord(0));
  EXPECT_EQ(notes.Notices.back().text, "购买失败");
  Msg189(49, Bytes({2}) + PackWord(501) + PackWord(0) + PackWord(2));
  EXPECT_EQ(notes.Notices.back().text, "购买2个gem成功");
  EXPECT_EQ(role.CountItem(501), 2);
  // Prices for an item not in the stall.
  Msg189(32, PackWord(777) + PackWord(0) + PackWord(0) + PackWord(0) + PackLong(5));
  EXPECT_EQ(notes.Notices.back().text, "随身摊内无此样物品");
  Msg189(52, PackWord(501) + PackWord(0) + PackWord(0) + PackWord(0) + PackLong(75));
  EXPECT_EQ(role.Stall[1].Price3, 75u);
  // A negative money price is a range error at that record: the records
  // before it stay applied.
  EXPECT_THROW(Msg189(32, PackWord(500) + PackWord(0) + PackWord(0) + PackWord(0) + PackLong(9) + PackWord(501) +
                              PackWord(0) + PackWord(0) + PackWord(0) + PackLong(0xFFFFFFFFu)),
               std::out_of_range);
  EXPECT_EQ(role.Stall[0].Price3, 9u);
  EXPECT_EQ(role.Stall[1].Price3, 75u);
}

TEST_F(LifeSkills, StallSentencesCharactersAndPanel) {
  SkillsView skillsView;
  Msg189(25, Bytes({3, 3}));
  Msg189(45, Bytes({2, 1}));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"设定第3句对话", "设定第2句对话成功"}));
  Msg189(31, Bytes({2, 2}) + "hi" + Bytes({5, 25}) + std::string(25, 'x'));
  EXPECT_EQ(role.HawkSentences[1], "hi");
  EXPECT_EQ(role.HawkSentences[4], std::string(20, 'x'));
  EXPECT_THROW(Msg189(51, Bytes({6, 1, 'a'})), std::out_of_range);
  // Character stalls: an owner not on the map is skipped whole.
  const std::string absent = PackLong(99) + Bytes({1, 0, 1, 1, 2, 3, 1, 2}) + "no";
  const std::string shown = PackLong(21) + Bytes({3, 0, 0, 2, 2}) + "ab" + Bytes({1}) + "c";
  men.FindMan(21)->Dir = 2;
  Msg189(26, absent + shown);
  Tqm_Man& man = *men.FindMan(21);
  EXPECT_EQ(man.Dir, 4);  // the stall keeper faces down
  EXPECT_EQ(man.StallColour, 0x001F);
  EXPECT_EQ(man.StallX, 100);
  EXPECT_EQ(man.StallSentenceCount, 2);
  EXPECT_EQ(man.StallSentences[1], "c");
  // The character's stall stands on the map as a stall object, and goes with
  // the removal.
  ASSERT_NE(skillsView.ItemNpcManager(), nullptr);
  EXPECT_GE(skillsView.ItemNpcManager()->FindItemNpc(21, TDrel_ItemNpc::kStall), 0);
  EXPECT_LT(skillsView.ItemNpcManager()->FindItemNpc(99, TDrel_ItemNpc::kStall), 0);
  Msg189(27, PackLong(21));
  EXPECT_LT(skillsView.ItemNpcManager()->FindItemNpc(21, TDrel_ItemNpc::kStall), 0);
  Msg189(26, shown);
  man.Dir = 6;
  Msg189(26, shown);
  EXPECT_EQ(man.Dir, 6);  // its stall already marked: it keeps its facing
  EXPECT_EQ(skillsView.ItemNpcManager()->Count, 1);
  EXPECT_THROW(Msg189(26, PackLong(21) + Bytes({11, 0, 0, 0, 0, 0})), std::out_of_range);
  // The placed stall's panel state.
  Tqm_ControlForm& panel = *qm_ControlForm;
  qm_NowTime = 800;
  Msg189(54, DoubleToBytes(1.5));
  EXPECT_EQ(panel.StallFirstPeriod, 129600u);
  EXPECT_EQ(panel.StallFirstStart, 800u);
  EXPECT_EQ(panel.StallFirstState, 0);
  Msg189(57, Bytes({2}));
  Msg189(58, "");
  Msg189(53, PackLong(4321));
  EXPECT_EQ(panel.StallFirstState, 2);
  EXPECT_EQ(panel.StallSecondState, 1);
  EXPECT_EQ(panel.StallMoney, 4321);
  Msg189(46, PackLong(1) + PackLong(10) + PackLong(20) + Bytes({1, 0, 0, 0, 0}));
  EXPECT_EQ(panel.StallSetUp, 1);
  Msg189(47, PackLong(1));
  EXPECT_EQ(panel.StallSetUp, 0);
  EXPECT_THROW(Msg189(46, PackLong(1) + PackLong(10) + PackLong(70000) + Bytes({1, 0, 0, 0, 0})),
               std::out_of_range);
  Msg189(33, PackWord(2) + PackLong(900));
  EXPECT_EQ(role.StallLevel, 2);
  EXPECT_EQ(role.StallExp, 900);
}

// A placed stall stands with its sign lines, and its sign names the stall
// by the record's title, whoever the players in view are.
TEST_F(LifeSkills, APlacedStallsSignTakesTheTitleOfItsRecord) {
  Msg189(46, PackLong(7) + PackLong(300) + PackLong(400) + Bytes({2, 3, 0, 2, 2}) + "hi" + Bytes({2}) + "yo" +
                 Bytes({6}) + "Bazaar");
  ASSERT_NE(SkillsView().ItemNpcManager(), nullptr);
  const int at = SkillsView().ItemNpcManager()->FindItemNpc(7, TDrel_ItemNpc::kStall);
  ASSERT_GE(at, 0);
  const TDrel_ItemNpc& stall = *SkillsView().ItemNpcManager()->Items(at);
  EXPECT_EQ(stall.OwnerName, "Bazaar");
  EXPECT_EQ(stall.SignLineCount, 2);
  EXPECT_EQ(stall.SignLines[1], "yo");
  EXPECT_EQ(stall.SignColour, 0x0540);
}

// A character's stall taken away by the server goes through the map
// objects: for the own character that also clears the control panel's
// stall-set-up flag. A record of an owner who is not on the map is passed
// over whole, its colour index unchecked.
TEST_F(LifeSkills, TheOwnCharactersStallTakenAwayClearsThePanelsStallFlag) {
  const std::string own = PackLong(1) + Bytes({2, 0, 0, 1, 2}) + "go";
  const std::string absent = PackLong(99) + Bytes({11, 0, 1, 1, 2, 3, 1, 1}) + "x";
  Msg189(26, absent + own);
  ASSERT_NE(SkillsView().ItemNpcManager(), nullptr);
  EXPECT_GE(SkillsView().ItemNpcManager()->FindItemNpc(1, TDrel_ItemNpc::kStall), 0);
  EXPECT_EQ(men.OwnMan->StallSentences[0], "go");
  Msg189(56, "");
  EXPECT_EQ(qm_ControlForm->StallSetUp, 1);
  Msg189(27, PackLong(1));
  EXPECT_LT(SkillsView().ItemNpcManager()->FindItemNpc(1, TDrel_ItemNpc::kStall), 0);
  EXPECT_EQ(men.OwnMan->StatusFlags1 & 8, 0);
  EXPECT_EQ(qm_ControlForm->StallSetUp, 0);
}

// A character's portable stall shows its sign over the map view: the sign
// picture right of the stall point on the screen's left half, left of it on
// the right half, raised by the scene kind, with one hawking line at a time
// in the stall's colour; every 3 s the next line that is not empty.
TEST_F(LifeSkills, ACharactersStallShowsItsHawkingLinesOnTheSign) {
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"vendor03", 3}, {"vendor04", 4}};
  Tqm_WidgetCanvas* const before = SetWidgetCanvas(&canvas);
  globals.Keep(MapViewHooks, qm_MapCtrl);
  uint8_t sceneKind = 0;
  MapViewHooks.SceneKind = [&] { return sceneKind; };
  Tqm_MapCtrl view;
  qm_MapCtrl = &view;
  Tqm_Man& man = *men.FindMan(21);  // at (100, 120)
  qm_NowTime = 50000;
  const auto frame = [&](int32_t originX, int32_t originY) {
    canvas.calls.clear();
    view.OriginX = originX;
    view.OriginY = originY;
    view.AddDrawItem(&man, 0, man.X, man.Y);
    view.DrawOverlays();
    view.ClearDrawList();
  };
  const auto sign = [&] {
    std::vector<std::string> out;
    // The sign's pictures and the lines in the stall's colour (not the name blocks).
    for (const auto& c : canvas.calls)
      if (c.what == "pic" && (c.index == 3 || c.index == 4))
        out.push_back("pic " + std::to_string(c.index) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
      else if (c.what == "text" && c.textColor == 0x001F)
        out.push_back(c.text + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    return out;
  };
  // Without a stall nothing shows.
  frame(0, 0);
  EXPECT_TRUE(sign().empty());
  // Colour index 3 (0x001F = 31), sentences 1 and 3 ("buy", "", "fish").
  Msg189(26, PackLong(21) + Bytes({3, 0, 0, 3, 3}) + "buy" + Bytes({0, 4}) + "fish");
  struct Case {
    uint8_t sceneKind;
    int32_t originX, originY;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      // The first drawing turns from line 1 over the empty line 2 to line 3.
      {0, 0, 0, {"pic 4 115,-20", "fish 137,-5"}},
      {1, 0, 0, {"pic 4 115,-35", "fish 137,-20"}},
      {2, 0, 0, {"pic 4 115,120", "fish 137,135"}},
      {0, -300, 0, {"pic 3 265,-20", "fish 275,-5"}},   // point at x 400: the right half
      {0, -901, 0, {}},                                   // 1,001 pixels right of the origin
      {0, 0, 241, {}},                                    // 121 pixels above it
  };
  for (const Case& c : cases) {
    sceneKind = c.sceneKind;
    frame(c.originX, c.originY);
    EXPECT_EQ(sign(), c.drawn) << int(c.sceneKind) << " " << c.originX << "," << c.originY;
  }
  // The lines turn over the empty one and back round.
  sceneKind = 0;
  const auto line = [&] {
    frame(0, 0);
    const std::vector<std::string> drawn = sign();
    return drawn.size() == 2 ? drawn[1].substr(0, drawn[1].find(' ')) : std::string("-");
  };
  qm_NowTime += 3000;
  EXPECT_EQ(line(), "fish");
  qm_NowTime += 1;
  EXPECT_EQ(line(), "buy");  // lines 4 and 5 are empty: round to line 1
  qm_NowTime += 3001;
  EXPECT_EQ(line(), "fish");
  // The stall taken away takes the sign with it.
  Msg189(27, PackLong(21));
  frame(0, 0);
  EXPECT_TRUE(sign().empty());
  SetWidgetCanvas(before);
}

// ---- quiz question and inner pill ----------------------------------------------------------

TEST_F(LifeSkills, InnerPillGradeAndStrengthening) {
  ServicesView services;
  const struct {
    uint16_t level;
    uint8_t grade;
  } grades[] = {{0, 5}, {99, 5}, {250, 17}, {4199, 251}};
  for (const auto& g : grades) {
    Msg189(69, Bytes({3}) + PackWord(g.level));
    EXPECT_EQ(services.InnerPill()[7], g.grade) << g.level;
    EXPECT_EQ(services.InnerPill()[5] | services.InnerPill()[6] << 8, g.level);
  }
  EXPECT_THROW(Msg189(69, Bytes({3}) + PackWord(4200)), std::out_of_range);
  EXPECT_EQ(services.InnerPill()[7], 251);
  // A visible pill page shows the record; a closed window is not opened.
  Msg189(69, Bytes({4}) + PackLong(5000000));
  EXPECT_EQ(services.PyaNormalForm(), nullptr);
  services.PlacePyaNormalForm(std::make_unique<TPya_NormalForm>(3));
  services.PyaNormalForm()->Visible = true;
  Msg189(69, Bytes({2}) + std::string(29, '\x07'));
  EXPECT_TRUE(services.PyaNormalForm()->InfoReady3);
  EXPECT_EQ(services.PyaNormalForm()->Elixir, services.InnerPill());
  EXPECT_EQ(services.InnerPill()[28], 7);
  Msg189(69, Bytes({8, 1, 250}));
  EXPECT_EQ(notes.Notices.back().text, "强化成功");
  EXPECT_EQ(services.InnerPill()[17], 0);
  EXPECT_FALSE(services.PyaNormalForm()->InfoReady4)
      << "the strengthening lines belong to the six-button window";
  EXPECT_EQ(services.PyaNormalForm()->Elixir[17], 0);
  Msg189(69, Bytes({8, 2, 12}));
  EXPECT_EQ(notes.Notices.back().text, "强化失败");
  EXPECT_EQ(services.InnerPill()[17], 12);
  // A conversion asks for the record again only on success.
  Msg189(69, Bytes({6, 0}));
  EXPECT_EQ(notes.Notices.back().text, "转换失败");
  EXPECT_TRUE(sent.empty());
  Msg189(69, Bytes({6, 1}));
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x31, 0xAF, 0x02})});
  // Pill marks.
  Msg189(69, Bytes({5}) + PackLong(21) + Bytes({6, 1}) + PackLong(99) + Bytes({0, 1}));
  EXPECT_EQ(men.FindMan(21)->PillMarks[6], 1);
  EXPECT_THROW(Msg189(69, Bytes({5}) + PackLong(21) + Bytes({7, 1})), std::out_of_range);
  Msg189(69, Bytes({7}) + PackLong(21));
  EXPECT_EQ(men.FindMan(21)->PillMarks[0], 1);
}

// The aura effects the pill marks switch on: where each is blended over
// the character, which frame it shows, and how the frames step.
class AuraRecorder : public Tqm_FigureCanvas {
 public:
  void Role(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, Tqm_MemSur&) override {}
  void Composite(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, std::array<uint16_t, 3>, int32_t,
                 Tqm_MemSur&) override {}
  void Additive(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& frame, Tqm_MemSur&) override {
    for (size_t k = 0; k < ManManager->AuraKinds.size(); ++k)
      if (&picture == &ManManager->AuraKinds[k].Picture) shown.push_back({static_cast<int>(k + 1), x, y, frame});
  }
  struct Shown {
    int slot, x, y;
    TRect frame;
  };
  std::vector<Shown> shown;
};

TEST_F(LifeSkills, PillMarksShowTheirAuraEffectsOverTheCharacter) {
  AuraRecorder canvas;
  globals.Set(FigureCanvas, &canvas);
  globals.Keep(MapViewHooks);
  uint8_t sceneKind = 0;
  MapViewHooks.SceneKind = [&] { return sceneKind; };
  Tqm_PlainPic screen{8, 8};
  qm_NowTime = 10000;
  Tqm_Man* man = men.FindMan(21);  // at (100, 120)
  man->DrawFull(0, 0, screen);
  EXPECT_TRUE(canvas.shown.empty()) << "no mark, no effect";
  // Slots 1, 2 and 7 on; slot 4 set and cleared again.
  Msg189(69, Bytes({5}) + PackLong(21) + Bytes({0, 1}) + PackLong(21) + Bytes({1, 1}) + PackLong(21) +
                 Bytes({3, 1}) + PackLong(21) + Bytes({3, 0}));
  Msg189(69, Bytes({7}) + PackLong(21));
  Msg189(69, Bytes({5}) + PackLong(21) + Bytes({6, 1}));
  struct Case {
    uint8_t sceneKind;
    int32_t originX, originY;
    std::vector<std::array<int32_t, 3>> slots;  // slot, x, y
  };
  const Case cases[] = {
      // The map view lowers all by 13; kinds 2..6 stand 18 higher.
      {0, 20, 10, {{1, 80 - 160, 110 - 160 - 54 + 13}, {2, 80 - 160, 110 - 160 - 54 - 18 + 13}, {7, 80 - 75, 110 - 75 - 54 + 13}}},
      {1, 20, 10, {{1, 80 - 160, 110 - 160 - 54}, {2, 80 - 160, 110 - 160 - 54 - 18}, {7, 80 - 75, 110 - 75 - 54}}},
  };
  for (const Case& c : cases) {
    sceneKind = c.sceneKind;
    canvas.shown.clear();
    man->DrawFull(c.originX, c.originY, screen);
    ASSERT_EQ(canvas.shown.size(), c.slots.size()) << "scene kind " << int(c.sceneKind);
    for (size_t i = 0; i < c.slots.size(); ++i) {
      EXPECT_EQ(canvas.shown[i].slot, c.slots[i][0]);
      EXPECT_EQ(canvas.shown[i].x, c.slots[i][1]) << "slot " << c.slots[i][0];
      EXPECT_EQ(canvas.shown[i].y, c.slots[i][2]) << "slot " << c.slots[i][0];
    }
  }
  // The first frames: slot 1 a 320-wide frame of a strip across, slot 7 a
  // 150-high frame of a strip down.
  const auto box = [](const TRect& r) { return std::array<int32_t, 4>{r.Left, r.Top, r.Right, r.Bottom}; };
  EXPECT_EQ(box(canvas.shown[0].frame), (std::array<int32_t, 4>{0, 0, 320, 320}));
  EXPECT_EQ(box(canvas.shown[2].frame), (std::array<int32_t, 4>{0, 0, 150, 150}));
  // Each tick of the character steps a frame once 100 ms have passed; slot
  // 2 runs 8 frames round, slot 7 13.
  man->Update();
  for (int step = 1; step <= 13; ++step) {
    qm_NowTime += 50;
    man->Update();
    qm_NowTime += 50;
    man->Update();
    canvas.shown.clear();
    man->DrawFull(20, 10, screen);
    ASSERT_EQ(canvas.shown.size(), 3u);
    const int32_t second = (step + 1) % 8, seventh = (step + 1) % 13;
    EXPECT_EQ(box(canvas.shown[1].frame), (std::array<int32_t, 4>{second * 320, 0, second * 320 + 320, 320}))
        << "step " << step;
    EXPECT_EQ(box(canvas.shown[2].frame), (std::array<int32_t, 4>{0, seventh * 150, 150, seventh * 150 + 150}))
        << "step " << step;
  }
  // A cleared mark shows nothing.
  Msg189(69, Bytes({5}) + PackLong(21) + Bytes({0, 0}) + PackLong(21) + Bytes({1, 0}) + PackLong(21) + Bytes({6, 0}));
  canvas.shown.clear();
  man->DrawFull(20, 10, screen);
  EXPECT_TRUE(canvas.shown.empty());
}

TEST_F(LifeSkills, QuizQuestionReplacesTheNormalWindow) {
  ServicesView services;
  services.PlacePyaNormalForm(std::make_unique<TPya_NormalForm>(3));
  menu.AddForm(services.PyaNormalForm());
  for (const auto& [doubled, shown] : {std::pair{1, true}, std::pair{2, false}}) {
    Msg189(66, PackWord(4) + Bytes({doubled}) + "why?");
    ASSERT_NE(services.PyaNormalForm(), nullptr);
    EXPECT_EQ(services.PyaNormalForm()->Mode, 1);
    EXPECT_EQ(services.PyaNormalForm()->MainBlock.Text, "Q:why?");
    EXPECT_EQ(services.PyaNormalForm()->HeaderBlock.Text, "第4题");
    EXPECT_EQ(services.PyaNormalForm()->DoubledShown, shown);
    EXPECT_TRUE(services.PyaNormalForm()->Visible);
  }
}

// ---- resource zones ------------------------------------------------------------------------

TEST_F(LifeSkills, ProspectingAimsTheRadar) {
  qm_NowTime = 7000;
  Msg189(1, Bytes({1, 3, 5}) + PackWord(12));
  TPelk_Radar* radar = SkillsView().Radar();
  ASSERT_NE(radar, nullptr);
  EXPECT_EQ(radar->Strength, 3);
  EXPECT_EQ(radar->SpotNo, 12);
  EXPECT_EQ(radar->ArrowRect.Left, 41 * 5);  // the arrow of direction 5
  EXPECT_EQ(radar->StepTime, 7000u);
  // Away from the resource only five minutes after the report lets the
  // search be cancelled; the resource is applied for at level 0 alone.
  EXPECT_FALSE(radar->CanCancel(7000 + TPelk_Radar::kClaimMs));
  EXPECT_TRUE(radar->CanCancel(7000 + TPelk_Radar::kClaimMs + 1));
  EXPECT_FALSE(radar->CanApply());
  qm_NowTime = 9000;
  Msg189(1, Bytes({1, 0, 9}) + PackWord(13));
  EXPECT_EQ(SkillsView().Radar(), radar);  // the open radar is reused
  EXPECT_EQ(radar->ClaimTime, 9000u);
  // Direction 9 is held at 8; level 0 shows both buttons at once.
  EXPECT_EQ(radar->ArrowRect.Left, 41 * 8);
  EXPECT_TRUE(radar->CanApply());
  EXPECT_TRUE(radar->CanCancel(9000));
  Msg189(1, Bytes({3}));
  EXPECT_EQ(notes.Notices.back().text, "你目前的资源区已经有3个了 不能在探勘了");
  EXPECT_EQ(radar->SpotNo, 13);
  Msg189(5, Bytes({2}));
  EXPECT_EQ(radar->Strength, 2);
}

TEST_F(LifeSkills, TheOwnSpotClosesTheRadarAndTheNextSearchFlashesAgain) {
  SkillsView skillsView;
  const auto spot = [](uint32_t owner, uint16_t number) {
    return PackWord(59001) + PackLong(owner) + PackWord(number) + PackWord(10) + PackWord(20) + Bytes({1});
  };
  qm_NowTime = 7000;
  Msg189(1, Bytes({1, 3, 5}) + PackWord(12));
  ASSERT_NE(skillsView.Radar(), nullptr);
  for (qm_NowTime = 7000; skillsView.Radar()->BlinkCount < TPelk_Radar::kBlinks; qm_NowTime += 500)
    skillsView.Radar()->Step(qm_NowTime);
  Msg189(2, "");
  // Another player's spot or another spot of the own leave the radar open.
  Msg189(2, spot(7, 12) + spot(1, 13));
  ASSERT_NE(skillsView.Radar(), nullptr);
  Msg189(2, spot(1, 12));
  EXPECT_EQ(skillsView.Radar(), nullptr);
  Msg189(1, Bytes({1, 4, 2}) + PackWord(14));
  ASSERT_NE(skillsView.Radar(), nullptr);
  EXPECT_TRUE(skillsView.Radar()->Visible);
  EXPECT_TRUE(skillsView.Radar()->Step(qm_NowTime + 500).ArrowDrawn);
}

// The permit list's title and names lie over its background: nothing
// paints the background again after them.
TEST_F(LifeSkills, ThePermitListDrawsItsTitleAndNamesOverItsBackground) {
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"add003", 31}};
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  const auto spot = [](uint16_t number) {
    return PackWord(59001) + PackLong(1) + PackWord(number) + PackWord(10) + PackWord(20) + Bytes({1});
  };
  Msg189(2, spot(12));
  Msg189(9, PackWord(12) + PackLong(7) + PackLong(1));
  TPelk_PermitWorkerForm* window = SkillsView().PermitWorkerForm();
  ASSERT_NE(window, nullptr);
  canvas.calls.clear();
  window->Draw(menu);
  SetWidgetCanvas(kept);
  size_t lastBackground = 0, firstText = canvas.calls.size();
  std::vector<std::string> texts;
  for (size_t i = 0; i < canvas.calls.size(); ++i) {
    const widget_test::Call& c = canvas.calls[i];
    if (c.what == "pic" && c.index == 31) lastBackground = i + 1;
    if (c.what == "text") {
      firstText = std::min(firstText, i);
      texts.push_back(c.text);
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"资源区授权人员", "seven", "me"}));
  EXPECT_GT(lastBackground, 0u);
  EXPECT_LE(lastBackground, firstText) << "the background is painted over the texts";
}

TEST_F(LifeSkills, SpotsPermitsAndWorkers) {
  SkillsView skillsView;
  const auto spot = [](uint16_t number, int action) {
    return PackWord(59001) + PackLong(1) + PackWord(number) + PackWord(10) + PackWord(20) + Bytes({action});
  };
  Msg189(2, "");
  ASSERT_NE(skillsView.ItemNpcManager(), nullptr);
  Msg189(2, spot(12, 1) + spot(13, 1));
  EXPECT_EQ(skillsView.ItemNpcManager()->FindItemNpc(13, TDrel_ItemNpcManager::kResourceSpot), 1);
  // Permits: the own id keeps the spot, another known player is named, an
  // unknown one is not.
  Msg189(3, PackLong(1) + Bytes({1}) + PackWord(12));
  EXPECT_EQ(role.PermittedSpot, 12);
  Msg189(3, PackLong(7) + Bytes({1}) + PackWord(12));
  Msg189(3, PackLong(8) + Bytes({1}) + PackWord(12));
  Msg189(3, PackLong(8) + Bytes({4}) + PackWord(12));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"你已被授权在此资源区工作", "seven已被授权使用此资源区",
                                                "已被授权使用此资源区",
                                                "对方在别的资源区已被授权 一个人只能被授权一个工作区"}));
  // Workers 2..5: a fifth id is an error; the first four stay stored and
  // listed, and the window is not raised.
  EXPECT_THROW(Msg189(9, PackWord(12) + PackLong(7) + PackLong(8) + PackLong(1) + PackLong(9) + PackLong(10)),
               std::out_of_range);
  EXPECT_EQ(skillsView.ItemNpcManager()->Items(0)->Workers, (std::array<int32_t, 5>{0, 7, 8, 1, 9}));
  EXPECT_EQ(skillsView.PermitWorkerForm()->Names, (std::vector<std::string>{"seven", "me"}));
  EXPECT_FALSE(menu.Modal);
  Msg189(9, PackWord(13));
  EXPECT_TRUE(skillsView.PermitWorkerForm()->Names.empty());
  EXPECT_TRUE(menu.Modal);
  // Withdrawing the own permitted spot tells the player.
  notes.Notices.clear();
  Msg189(2, spot(13, 2) + spot(12, 2));
  EXPECT_EQ(Notes(), std::vector<std::string>{"你的工作区已被回收了"});
  EXPECT_EQ(skillsView.ItemNpcManager()->Count, 0);
}

// The permit list of an own zone: its button arms a pick of the character to
// permit (0xA0 0x03: the zone, then the character), refused for a character
// already permitted or when the four places are taken; in a group the
// button only refuses. The button and the close button close the window.
TEST_F(LifeSkills, ThePermitListPicksTheCharacterToPermit) {
  SkillsView skillsView;
  const std::string spot = PackWord(59001) + PackLong(1) + PackWord(12) + PackWord(10) + PackWord(20) + Bytes({1});
  Msg189(2, "");
  Msg189(2, spot);
  ASSERT_EQ(skillsView.ItemNpcManager()->FindItemNpc(12, TDrel_ItemNpcManager::kResourceSpot), 0);
  Tqm_Man* other = men.Items(men.IndexOfId(21));
  ASSERT_NE(other, nullptr);
  Tqm_GroupManager groups;
  globals.Set(qm_GroupManager, &groups);
  globals.Set(qm_MsgSender, &sender);
  const struct {
    const char* name;
    std::string workers;  // the zone's workers 2..5
    bool inGroup;
    TObject* picked;
    std::vector<std::string> lines;
    std::vector<std::string> sent;
  } cases[] = {
      {"a new worker", PackLong(7), false, other, {}, {"A0 03 0C 00 15 00 00 00"}},
      {"already permitted", PackLong(7) + PackLong(21), false, other, {"此人已被授权在此资源区工作"}, {}},
      {"four places taken", PackLong(7) + PackLong(8) + PackLong(9) + PackLong(10), false, other, {"授权人数已满"}, {}},
      {"the own character", PackLong(7), false, OwnMan(), {}, {}},
      {"nobody under the pointer", PackLong(7), false, nullptr, {}, {}},
      {"in a group", PackLong(7), true, other, {"组队中 无法授权"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    skill.ClickedTargetId = 12;  // the zone whose list was asked for
    Msg189(9, PackWord(12) + c.workers);
    TPelk_PermitWorkerForm* window = skillsView.PermitWorkerForm();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(menu.Modal);
    groups.Clear();
    groups.OwnGroupLeader = 0;
    if (c.inGroup) {
      groups.AddGroup(1, "band");
      groups.OwnGroupLeader = 1;
    }
    cursor.PickHandler = nullptr;
    notes.Notices.clear();
    SentHex();
    window->PermitButton->OnMouseDown();
    EXPECT_EQ(skillsView.PermitWorkerForm(), nullptr);
    EXPECT_FALSE(menu.Modal);
    ASSERT_EQ(static_cast<bool>(cursor.PickHandler), !c.inGroup);
    if (cursor.PickHandler) {
      EXPECT_EQ(cursor.CurrentCursor, 6);
      menu.Hover = c.picked;
      cursor.PickHandler(1, 0, 0, 0);
      menu.Hover = nullptr;
    }
    EXPECT_EQ(Notes(), c.lines);
    EXPECT_EQ(SentHex(), c.sent);
  }
  // The close button closes the list and arms nothing.
  Msg189(9, PackWord(12));
  cursor.PickHandler = nullptr;
  skillsView.PermitWorkerForm()->CloseButton->OnMouseDown();
  EXPECT_EQ(skillsView.PermitWorkerForm(), nullptr);
  EXPECT_FALSE(menu.Modal);
  EXPECT_FALSE(static_cast<bool>(cursor.PickHandler));
}

// ---- work and practice results ---------------------------------------------------

TEST_F(LifeSkills, AWorkStepGivesItsItemsOrTheTirednessOfItsKind) {
  const struct {
    uint8_t workKind;
    uint8_t count;
    std::vector<std::string> lines;
  } cases[] = {
      {1, 2, {"得到 ore"}},
      {1, 0, {"好硬的木头,手都长水泡了..."}},
      {2, 0, {"鱼都不吃饵,等到快睡着..."}},
      {3, 0, {"好难挖,手都长水泡了..."}},
      {4, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.workKind) + "/" + std::to_string(c.count));
    notes.Notices.clear();
    role.RemoveItemsById(500, 0, 10);
    skill.WorkKind = c.workKind;
    Msg189(6, PackWord(500) + Bytes({c.count, 9, 9, 1}) + PackLong(1));
    EXPECT_EQ(Notes(), c.lines);
    EXPECT_EQ(role.CountItem(500), c.count);
  }
}

TEST_F(LifeSkills, AWorkStepUpdatesItsOwnSkillEntryOnly) {
  role.FAdvancedSkills[2] = {1, 6, 30, 100};
  role.FAdvancedSkills[3] = {2, 6, 30, 100};
  qm_NowTime = 5000;
  Msg189(6, PackWord(500) + Bytes({0, 2, 6, 41}) + PackLong(777));
  EXPECT_EQ(role.FAdvancedSkills[2].Points, 30);
  EXPECT_EQ(role.FAdvancedSkills[3].Points, 41);
  EXPECT_EQ(role.FAdvancedSkills[3].Exp, 777u);
  EXPECT_EQ(skill.RecentSkill, 4);
  EXPECT_EQ(skill.RecentTime, 5000u);
  // A skill the role does not have changes nothing.
  skill.RecentSkill = 0;
  Msg189(6, PackWord(500) + Bytes({0, 3, 6, 50}) + PackLong(1));
  EXPECT_EQ(skill.RecentSkill, 0);
  // A short result changes nothing.
  EXPECT_THROW(Msg189(6, PackWord(500) + Bytes({1, 2, 6, 42}) + PackWord(1)), std::out_of_range);
  EXPECT_EQ(role.CountItem(500), 0);
  EXPECT_EQ(role.FAdvancedSkills[3].Points, 41);
}

TEST_F(LifeSkills, APracticeStepTellsItsProgressAndEndsThePractice) {
  test_support::ScopedGlobal flagGuard(craft_rules::PracticeFlag);
  const struct {
    const char* what;
    uint8_t practice;  // the crafting window's practice flag
    uint8_t count, kind, points;
    uint32_t exp;
    std::vector<std::string> lines;
    uint16_t pointsAfter;
    uint32_t expAfter;
    uint8_t practiceAfter;
  } cases[] = {
      {"items gained", 1, 2, 6, 12, 40, {"得到 gem"}, 12, 40, 1},
      {"compose failed", 0, 0, 6, 12, 40, {"合成失败"}, 10, 30, 0},
      {"already at the top", 1, 0, 6, 100, 40, {"技能等级已是最高级，无需再练习"}, 10, 30, 0},
      {"both rose", 1, 0, 6, 12, 50, {"等级上升2", "经验值上升20"}, 12, 50, 0},
      {"points rose", 1, 0, 6, 11, 10, {"等级上升1"}, 11, 10, 0},
      {"experience rose", 1, 0, 6, 10, 35, {"经验值上升5"}, 10, 35, 0},
      {"neither rose", 1, 0, 6, 10, 30, {"练习技能"}, 10, 30, 0},
      {"no such skill", 1, 0, 7, 12, 50, {}, 10, 30, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    notes.Notices.clear();
    role.RemoveItemsById(501, 0, 10);
    role.FAdvancedSkills[0] = {1, 6, 10, 30};
    craft_rules::PracticeFlag = c.practice;
    Msg189(19, PackWord(501) + PackWord(3) + Bytes({c.count, 1, c.kind, c.points}) + PackLong(c.exp));
    EXPECT_EQ(Notes(), c.lines);
    EXPECT_EQ(role.CountItem(501), c.count);
    EXPECT_EQ(role.FAdvancedSkills[0].Points, c.pointsAfter);
    EXPECT_EQ(role.FAdvancedSkills[0].Exp, c.expAfter);
    EXPECT_EQ(craft_rules::PracticeFlag, c.practiceAfter);
  }
  // The items come with the word sent.
  Msg189(19, PackWord(501) + PackWord(3) + Bytes({1, 1, 6, 10}) + PackLong(30));
  EXPECT_EQ(role.CountItemVariant(501, 3, 0), 1);
}

TEST_F(LifeSkills, APracticeResultWithoutItsSkillPartEndsWithTheItems) {
  role.FAdvancedSkills[0] = {1, 6, 10, 30};
  Msg189(19, PackWord(501) + PackWord(0) + Bytes({1}));
  EXPECT_EQ(role.CountItem(501), 1);
  // Part of the skill's fields: an error after the items; fewer bytes than
  // the items need: nothing.
  EXPECT_THROW(Msg189(19, PackWord(501) + PackWord(0) + Bytes({1, 1, 6})), std::out_of_range);
  EXPECT_EQ(role.CountItem(501), 2);
  EXPECT_THROW(Msg189(19, PackWord(501) + PackWord(0)), std::out_of_range);
  EXPECT_EQ(role.CountItem(501), 2);
  EXPECT_EQ(role.FAdvancedSkills[0].Points, 10);
}

}  // namespace dispatch_lifeskill_test
