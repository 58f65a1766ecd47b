// The practice window: the practice rules a row click checks (each refusal
// one line in the message log, no request), the request a passing click
// sends, the 5000 ms guard, and the practice step (0x70) updating the row.
#include "assistant/effect_manager.h"
#include "base/qm_frameclock.h"
#include "dispatch_fixture.h"
#include "features/skills/drel_drillwugon.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/input_router.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "ui/input/qm_inputrouter.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_role.h"

namespace practice_window_test {

// A skill record of the skill data: id, the three kind codes and the teach class.
gamedata::SkillAttr Attr(int32_t id, std::array<uint8_t, 3> kinds, uint8_t teachClass = 0) {
  gamedata::SkillAttr a;
  for (int i = 0; i < 4; ++i) a.Bytes[static_cast<size_t>(i)] = static_cast<uint8_t>((id >> (8 * i)) & 0xFF);
  for (int i = 0; i < 3; ++i) a.Bytes[static_cast<size_t>(7 + i)] = kinds[static_cast<size_t>(i)];
  a.Bytes[73] = teachClass;
  return a;
}

// An art equipped for each of the fifteen basic-art kinds.
void EquipEveryKind(Tqm_Role& r) {
  for (size_t k = 0; k < r.FSpecialSkills.size(); ++k) r.FSpecialSkills[k] = static_cast<uint16_t>(1400 + k);
}

class PracticeWindow : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_Role1, &role);
    globals.Set(qm_Cursor, &cursor);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(KFManager, &kf);
    globals.Set(EffectManager, &effects);
    globals.Keep(qm_NowTime, DrillWugon);
    qm_NowTime = 100000;
    kf.Attributes = {Attr(1300, {1, 0, 0}), Attr(1301, {7, 0, 0}), Attr(1302, {1, 7, 0}), Attr(1303, {0, 0, 0}),
                     Attr(1050, {}, 1), Attr(3900, {}, 2), Attr(2203, {}, 2), Attr(3972, {}, 2)};
    EquipEveryKind(role);
    role.FEssence = 50;
    role.FLearnPoints = 5;
    role.FCombatExp = 1000000;
    DrillWugon = nullptr;
  }
  void TearDown() override {
    FreeManagedForm(DrillWugon);
    globals.Restore();
    DispatchTest::TearDown();
  }
  // Opens the window on the role's single skill.
  TDrel_DrillWugon& Open(uint16_t skill, uint16_t level) {
    role.FSkills[0] = RoleSkillRec{0, level, 0, skill};
    return *OpenPracticeWindow();
  }
  // A click on screen row 0.
  void ClickRow(TDrel_DrillWugon& w) { w.MouseDown(0, 290 + 20, 85 + 80 + 5); }
  std::vector<std::string> Notes() const {
    std::vector<std::string> texts;
    for (const auto& n : notes.Notices) texts.push_back(n.text);
    return texts;
  }

  Tqm_Role role;
  Tqm_Cursor cursor;
  Tqm_MenuHandler menu;
  Wex_KFManager kf;
  TEffectManager effects;
  test_support::SavedGlobals globals;
};

// A role of school 10 with its stone-wall copy, past the first tests of a
// teach-class-1 skill, with the given school-skill level (attribute 73).
void MightyRole(Tqm_Role& r, uint8_t schoolSkill) {
  r.SetOwnSchool(10);
  r.AddItem(58184, 1, 0, 0);
  r.FMaxEssence = r.FMaxSpirit = 888;
  r.FMaxQi = 8888;
  r.FCombatExp = 10000000;
  r.SetAttribute(73, schoolSkill);
}

TEST_F(PracticeWindow, EachRuleRefusesWithItsLineAndSendsNothing) {
  struct Case {
    const char* name;
    uint16_t skill, level;
    std::function<void(Tqm_Role&)> setup;
    std::string line;  // empty: the request goes out
    int kindIndex;
  };
  const auto learnt = [](int kind, uint16_t level) {
    return [kind, level](Tqm_Role& r) { r.FSecondSkills[static_cast<size_t>(kind - 1)] = {level, 1}; };
  };
  const std::vector<Case> cases = {
      {"castrated role, barred skill", 1001, 1, [](Tqm_Role& r) { r.FGelded = 1; }, "自宫者不能再自修此武功", 0},
      {"fainted", 1301, 1, [](Tqm_Role& r) { r.FStatus[9] = 31; }, "昏迷中......", 0},
      {"a self-study effect runs", 1301, 1, [](Tqm_Role& r) { r.EffectStateWord = 0x80; },
       "[自修效果]使用期间内，无法自修", 0},
      {"little essence", 1301, 1, [](Tqm_Role& r) { r.FEssence = 9; }, "精不足", 0},
      {"no learning points nor an item for them", 1301, 1, [](Tqm_Role& r) { r.FLearnPoints = 0; }, "学习点数不足", 0},
      {"no weapon, weapon kinds only", 1300, 1, learnt(1, 50), "练习武功必须搭配相对应的武器", 0},
      {"no weapon, kind 7 learnt", 1301, 1, learnt(7, 50), "", 6},
      {"no weapon, mixed kinds go on to kind 7", 1302, 1, learnt(7, 50), "", 6},
      {"no weapon, kind 7 not learnt", 1301, 1, {}, "无符合的基本武功", 0},
      {"kind 7 learnt, no art of kind 7 equipped", 1301, 1,
       [](Tqm_Role& r) {
         r.FSecondSkills[6] = {50, 1};
         r.FSpecialSkills[6] = 0;
       },
       "必须先装备该武功才可以练习", 0},
      {"kind 7 learnt, only an art of kind 6 missing", 1301, 1,
       [](Tqm_Role& r) {
         r.FSecondSkills[6] = {50, 1};
         r.FSpecialSkills[5] = 0;
       },
       "", 6},
      {"weapon 15901 serves kind 7", 1301, 1,
       [](Tqm_Role& r) {
         r.Equip[5].ItemId = 15901;
         r.FSecondSkills[6] = {50, 1};
       },
       "", 6},
      {"level 150 on basic art 100", 1301, 150, learnt(7, 100), "", 6},
      {"level 150 on basic art 99", 1301, 150, learnt(7, 99), "基本武功等级不足", 0},
      {"level 195 skips the basic art test", 1301, 195, learnt(7, 1), "", 6},
      {"experience below level x level x 5", 1301, 450, learnt(7, 400), "实战经验不足", 0},
      {"stone-wall art without the copy", 1050, 1, {}, "缺少石壁抄本", 0},
      {"teach class 1: the school-skill level", 1050, 1, [](Tqm_Role& r) { MightyRole(r, 99); }, "门派技能等级不足", 0},
      {"teach class 1: after the school-skill level", 1050, 1, [](Tqm_Role& r) { MightyRole(r, 100); },
       "基本内功等级不足", 0},
      {"teach class 2: composure", 3900, 1, {}, "定力不足", 0},
      {"skill 3972 online 1499", 3972, 1, [](Tqm_Role&) { OnlineTimeCounter = [] { return 71999; }; },
       "你在线时间还不够喔！", 0},
      {"skill 3972 online 1500", 3972, 1, [](Tqm_Role&) { OnlineTimeCounter = [] { return 72000; }; }, "定力不足", 0},
      {"teach class 2: alertness", 3900, 1, [](Tqm_Role& r) { r.FComposure = 20; }, "机敏不足", 0},
      {"teach class 2: skill 2203 internal force", 2203, 1, {}, "基本内功等级不足", 0},
      {"teach class 2 passes", 3900, 1,
       [](Tqm_Role& r) {
         r.FComposure = 20;
         r.FAlertness = 25;
         r.FSecondSkills[5] = {100, 0};
         r.FCombatExp = 4000000;
         r.FWorldExp = 27000;
       },
       "", 5},
  };
  globals.Keep(OnlineTimeCounter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnlineTimeCounter = nullptr;
    role = Tqm_Role();
    EquipEveryKind(role);
    role.FEssence = 50;
    role.FLearnPoints = 5;
    role.FCombatExp = 1000000;
    if (c.setup) c.setup(role);
    sent.clear();
    notes.Notices.clear();
    FreeManagedForm(DrillWugon);
    TDrel_DrillWugon& w = Open(c.skill, c.level);
    ClickRow(w);
    if (c.line.empty()) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].substr(0, 4), Bytes({0x63, c.skill & 0xFF, c.skill >> 8, c.kindIndex}));
      EXPECT_EQ(w.Idle, 0);
      EXPECT_TRUE(Notes().empty());
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(Notes(), std::vector<std::string>{c.line});
      EXPECT_EQ(w.Idle, 1);
    }
  }
}

// On a server of the first mode (the event message 0x32 11 marks it, as the
// login result does) a teach-class-2 skill asks for 2500 of online time;
// skill 3972's own 1500 is asked first. Without the mode 1500 is enough
// for 3972 and other skills ask for none.
TEST_F(PracticeWindow, OnAServerOfTheFirstModeTeachClassTwoAsksForMoreOnlineTime) {
  struct Case {
    const char* name;
    bool modeOne;
    uint16_t skill;
    int32_t counter;  // the stage controller's online counter
    std::string line;
  };
  const std::vector<Case> cases = {
      {"mode 1, online 2499", true, 3900, 2499 * 48, "你在线时间还不够喔！"},
      {"mode 1, online 2500", true, 3900, 2500 * 48, "定力不足"},
      {"mode 1, skill 3972 online 1499", true, 3972, 1499 * 48, "你在线时间还不够喔！"},
      {"mode 1, skill 3972 online 2000", true, 3972, 2000 * 48, "你在线时间还不够喔！"},
      {"no mode, online 0", false, 3900, 0, "定力不足"},
      {"no mode, skill 3972 online 2000", false, 3972, 2000 * 48, "定力不足"},
  };
  globals.Keep(OnlineTimeCounter);
  static int32_t counter = 0;
  OnlineTimeCounter = [] { return counter; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.ServerMode = {};
    if (c.modeOne) stage.Dispatch(0x32, Bytes({11}));
    counter = c.counter;
    notes.Notices.clear();
    sent.clear();
    FreeManagedForm(DrillWugon);
    TDrel_DrillWugon& w = Open(c.skill, 1);
    ClickRow(w);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Notes(), std::vector<std::string>{c.line});
  }
  form.ServerMode = {};
}

// The server's word of effect states (0x5D 2 4) holds bit 7 while a
// self-study effect runs: practice is refused until a word without it comes.
TEST_F(PracticeWindow, TheReceivedEffectStateWordRefusesPracticeWhileSelfStudyRuns) {
  role.FSecondSkills[6] = {50, 1};
  TDrel_DrillWugon& w = Open(1301, 3);
  struct Case {
    int32_t word;
    bool refused;
  };
  const Case cases[] = {{0x80, true}, {0x7F, false}, {static_cast<int32_t>(0xFFFFFF80u), true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    stage.Dispatch(0x5D, Bytes({2, 4}) + PackLong(static_cast<uint32_t>(c.word)));
    sent.clear();
    notes.Notices.clear();
    qm_NowTime += 5000;
    ClickRow(w);
    if (c.refused) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(Notes(), std::vector<std::string>{"[自修效果]使用期间内，无法自修"});
      EXPECT_EQ(w.Idle, 1);
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].substr(0, 4), Bytes({0x63, 1301 & 0xFF, 1301 >> 8, 6}));
      EXPECT_TRUE(Notes().empty());
    }
  }
}

TEST_F(PracticeWindow, AStoneWallArtStillApprovedSkipsItsChecks) {
  TDrel_DrillWugon& w = Open(1050, 1);
  ClickRow(w);
  EXPECT_EQ(Notes(), std::vector<std::string>{"缺少石壁抄本"});
  EXPECT_TRUE(sent.empty());
  w.LastApprovedSkill = 1050;  // as after a click that passed the checks
  qm_NowTime += 5000;
  ClickRow(w);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), Bytes({0x63, 1050 & 0xFF, 1050 >> 8, 5}));
}

// On the advanced practice map only learnt skills of level 200 or more that
// belong to its skill set are listed; with none the window says so and
// closes. Other maps list every learnt skill, and an empty list stays open.
TEST_F(PracticeWindow, TheAdvancedPracticeMapListsOnlyItsOwnSkillsOfLevelTwoHundred) {
  globals.Keep(MapViewHooks);
  struct Case {
    uint16_t map;
    std::vector<RoleSkillRec> skills;
    std::vector<uint16_t> listed;
    bool closes;  // the window says "『修练等级不符』！" and closes
  };
  const Case cases[] = {
      {10718, {{0, 200, 0, 1006}, {0, 199, 0, 1025}, {0, 250, 0, 1026}}, {1006}, false},
      {10718, {{0, 199, 0, 1006}, {0, 300, 0, 3705}}, {}, true},
      {100, {{0, 199, 0, 1006}, {0, 300, 0, 3705}}, {1006, 3705}, false},
      {100, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    MapViewHooks.MapNumber = [map = c.map] { return map; };
    role.FSkills = {};
    for (size_t i = 0; i < c.skills.size(); ++i) role.FSkills[i] = c.skills[i];
    notes.Notices.clear();
    TDrel_DrillWugon* w = OpenPracticeWindow();
    if (c.closes) {
      EXPECT_EQ(w, nullptr);
      EXPECT_EQ(DrillWugon, nullptr);
      EXPECT_EQ(Notes(), std::vector<std::string>{"『修练等级不符』！"});
      continue;
    }
    ASSERT_NE(w, nullptr);
    std::vector<uint16_t> listed;
    for (const auto& r : w->Skills) listed.push_back(static_cast<uint16_t>(r.Id));
    EXPECT_EQ(listed, c.listed);
    EXPECT_TRUE(Notes().empty());
    FreeManagedForm(DrillWugon);
  }
}

TEST_F(PracticeWindow, LevelCapsOfStoneWallArts) {
  EXPECT_TRUE(TDrel_DrillWugon::CheckLevelCap(1050, 200));
  EXPECT_FALSE(TDrel_DrillWugon::CheckLevelCap(1050, 201));
  EXPECT_FALSE(TDrel_DrillWugon::CheckLevelCap(1051, 101));
  EXPECT_TRUE(TDrel_DrillWugon::CheckLevelCap(1052, 999));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"武功等级过高，无法再练", "武功等级过高，无法再练"}));
}

TEST_F(PracticeWindow, ClicksWithinFiveSecondsSendOneRequestAndTheStepUpdatesTheRow) {
  role.FSecondSkills[6] = {50, 1};
  TDrel_DrillWugon& w = Open(1301, 3);
  ClickRow(w);
  ClickRow(w);
  qm_NowTime += 4999;
  ClickRow(w);
  EXPECT_EQ(sent.size(), 1u);
  qm_NowTime += 1;
  ClickRow(w);
  EXPECT_EQ(sent.size(), 2u);
  // The step: learning points, essence, skill, level, proficiency.
  stage.Dispatch(0x70, PackWord(4) + PackWord(40) + PackWord(1301) + PackWord(4) + PackLong(777));
  ASSERT_EQ(w.Skills.size(), 1u);
  EXPECT_EQ(w.Skills[0].Level, 4);
  EXPECT_EQ(w.Skills[0].Proficiency, 777u);
  EXPECT_EQ(role.FSkills[0].Level, 4);
  EXPECT_EQ(role.FLearnPoints, 4);
  EXPECT_EQ(cursor.CurrentCursor, 45);
  // A press on the map while practising ends the cycle: the window is idle.
  w.Stop();
  EXPECT_EQ(DrillWugon, nullptr);
}

// A mini game that took the cursor from a running practice (the cursor's
// work mode 1) leaves the practice going: the scene's tick has the window
// click its row again once the 5000 ms since the last request have passed.
// Under any other work mode the practice waits.
TEST_F(PracticeWindow, UnderAMiniGameTheScenesTickKeepsThePracticeGoing) {
  qm_SceneCtrl = new Tqm_SceneCtrl();
  qm_SceneCtrl->SceneKind = 3;
  Tqm_StageCtrl::InstallSceneHooks();
  role.FSecondSkills[6] = {50, 1};
  for (const uint8_t mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(int{mode});
    sent.clear();
    qm_NowTime += 6000;
    TDrel_DrillWugon& w = Open(1301, 3);
    ClickRow(w);
    ASSERT_EQ(sent.size(), 1u);
    cursor.CursorMode = mode;
    qm_NowTime += 4999;
    qm_SceneCtrl->Tick();
    EXPECT_EQ(sent.size(), 1u);
    qm_NowTime += 1;
    qm_SceneCtrl->Tick();
    EXPECT_EQ(sent.size(), mode == 1 ? 2u : 1u);
    // A practice that was refused (the window idle) is not taken up.
    role.FEssence = 5;
    qm_NowTime += 5000;
    qm_SceneCtrl->Tick();
    qm_NowTime += 5000;
    qm_SceneCtrl->Tick();
    EXPECT_EQ(sent.size(), mode == 1 ? 2u : 1u);
    role.FEssence = 50;
  }
}

// Skill 2501 is practised with a partner in the vegetable garden: its own
// checks, then the pick of a known character, which is invited (0x94 0x01)
// and kept as the pending partner.
TEST_F(PracticeWindow, ThePartnerArtPicksTheCharacterToPractiseWith) {
  struct Case {
    const char* name;
    uint16_t map;
    std::function<void(Tqm_Role&)> setup;
    std::string line;  // empty: the pick is armed
  };
  const std::vector<Case> cases = {
      {"outside the garden", 9500, {}, "在菜园场景内才可以练习"},
      {"beyond the garden", 9523, {}, "在菜园场景内才可以练习"},
      {"no learning points nor an item for them", 9501, [](Tqm_Role& r) { r.FLearnPoints = 0; }, "学习点数不足"},
      {"little essence", 9510, [](Tqm_Role& r) { r.FEssence = 9; }, "精不足"},
      {"experience below level x level x 5", 9522, [](Tqm_Role& r) { r.FCombatExp = 50 * 50 * 5 - 1; },
       "实战经验不足"},
      {"first garden map", 9501, {}, ""},
      {"last garden map, experience just enough", 9522, [](Tqm_Role& r) { r.FCombatExp = 50 * 50 * 5; }, ""},
  };
  globals.Keep(MapViewHooks.MapNumber);
  globals.Keep(OnlineTimeCounter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnlineTimeCounter = nullptr;
    role = Tqm_Role();
    role.FEssence = 50;
    role.FLearnPoints = 5;
    role.FCombatExp = 1000000;
    if (c.setup) c.setup(role);
    MapViewHooks.MapNumber = [map = c.map] { return map; };
    cursor.PickHandler = nullptr;
    cursor.CurrentCursor = 0;
    sent.clear();
    notes.Notices.clear();
    FreeManagedForm(DrillWugon);
    TDrel_DrillWugon& w = Open(TDrel_DrillWugon::kPartnerSkill, 50);
    ClickRow(w);
    EXPECT_TRUE(sent.empty());
    if (!c.line.empty()) {
      EXPECT_EQ(Notes(), std::vector<std::string>{c.line});
      EXPECT_FALSE(static_cast<bool>(cursor.PickHandler));
      continue;
    }
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(cursor.CurrentCursor, 6);
    EXPECT_TRUE(static_cast<bool>(cursor.PickHandler));
    // A second click within 5000 ms is not taken.
    notes.Notices.clear();
    ClickRow(w);
    EXPECT_TRUE(Notes().empty());
  }

  // The pick: nobody, the own character and a stranger invite nobody; a
  // known character is invited.
  role.FCharacterId = 7;
  Tqm_Man own, stranger, known;
  own.Id = 7;
  stranger.Id = 40;
  known.Id = 41;
  players.AddPlayer(7);
  players.AddPlayer(41);
  qm_CommandForm = new Tqm_CommandForm();  // freed by the dispatch fixture
  for (TObject* hover : std::initializer_list<TObject*>{nullptr, &own, &stranger, &known}) {
    MapViewHooks.MapNumber = [] { return uint16_t{9501}; };
    FreeManagedForm(DrillWugon);
    qm_NowTime += 6000;
    cursor.PickHandler = nullptr;
    sent.clear();
    notes.Notices.clear();
    ClickRow(Open(TDrel_DrillWugon::kPartnerSkill, 50));
    ASSERT_TRUE(static_cast<bool>(cursor.PickHandler));
    menu.Hover = hover;
    notes.Notices.clear();
    auto pick = cursor.PickHandler;
    pick(1, 0, 0, 0);
    if (hover != &known) {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(Notes().empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Bytes({0x94, 0x01, 41, 0, 0, 0}));
    EXPECT_EQ(Notes(), std::vector<std::string>{"讯息已送出等待回应"});
  }
  menu.Hover = nullptr;

  // The server's start of the practice together (181/2) shows cursor 78;
  // its end names the invited partner.
  // Unwired at the end: a router kept from before would be freed by this one.
  WireGameInput();
  struct Unwire {
    ~Unwire() { UnwireGameInput(); }
  } unwire;
  sent.clear();
  stage.Dispatch(0xB5, Bytes({2}));
  ASSERT_EQ(cursor.CurrentCursor, 78);
  cursor.TimedActionDone();
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x94, 0x03, 41, 0, 0, 0})});
}

// A stop resets the cursor: the partner art's pick is taken back, by the
// close button or by the server's end of practice, and so is any other
// pick or timed cursor shown when the practice stops.
TEST_F(PracticeWindow, AStopResetsTheCursor) {
  globals.Keep(MapViewHooks.MapNumber);
  MapViewHooks.MapNumber = [] { return uint16_t{9501}; };
  const std::vector<std::pair<const char*, std::function<void(TDrel_DrillWugon&)>>> stops = {
      {"close button", [](TDrel_DrillWugon& w) { w.Buttons[2]->MouseDown(0, 0, 0); }},
      {"181/4", [this](TDrel_DrillWugon&) { stage.Dispatch(0xB5, Bytes({4})); }},
  };
  for (const auto& [name, stop] : stops) {
    SCOPED_TRACE(name);
    qm_NowTime += 6000;
    TDrel_DrillWugon& w = Open(TDrel_DrillWugon::kPartnerSkill, 50);
    ClickRow(w);
    ASSERT_EQ(cursor.CurrentCursor, 6);
    ASSERT_EQ(cursor.PickMode, 1);
    stop(w);
    EXPECT_EQ(DrillWugon, nullptr);
    EXPECT_EQ(cursor.CurrentCursor, 0);
    EXPECT_EQ(cursor.PickMode, 0);
    EXPECT_FALSE(static_cast<bool>(cursor.PickHandler));
  }
  // Another pick armed while the window is open, and a timed cursor of
  // other work with the custom cursor on, go with the stop as well.
  const std::vector<std::pair<const char*, std::function<void()>>> others = {
      {"another pick", [this] {
         cursor.ChangeCursor(6);
         cursor.SetPickHandler([](int, uint32_t, int, int) {});
       }},
      {"a timed cursor of other work", [this] {
         cursor.ChangeCursor(63);
         cursor.SetCustomActive(true);
       }},
  };
  for (const auto& [name, arm] : others) {
    SCOPED_TRACE(name);
    Open(TDrel_DrillWugon::kPartnerSkill, 50);
    arm();
    stage.Dispatch(0xB5, Bytes({4}));
    EXPECT_EQ(DrillWugon, nullptr);
    EXPECT_EQ(cursor.CurrentCursor, 0);
    EXPECT_EQ(cursor.CustomActive, 0);
    EXPECT_FALSE(static_cast<bool>(cursor.PickHandler));
  }
}

TEST_F(PracticeWindow, DraggingTheThumbScrollsTheListAndTheArrowsPlaceIt) {
  // Nineteen skills: ten rows beyond the nine shown.
  for (size_t i = 0; i < 19; ++i) role.FSkills[i] = RoleSkillRec{0, 10, 0, static_cast<uint16_t>(1300 + i)};
  TDrel_DrillWugon& w = *OpenPracticeWindow();
  ASSERT_NE(w.Thumb, nullptr);
  const int32_t low = w.Thumb->MinPos, high = w.Thumb->MaxPos;
  ASSERT_EQ(low, 78);
  ASSERT_EQ(high, w.Height - 50);
  // Grab the thumb and drag it to the end of its way: the last rows show.
  w.Thumb->MouseDown(0, 0, low);
  w.Thumb->MouseMove(0, 0, high + 40);
  EXPECT_EQ(w.Thumb->Top, high);
  EXPECT_EQ(w.TopRow, 10);
  EXPECT_EQ(w.RowsShown, 9);
  // Halfway down: half the rows.
  w.Thumb->MouseMove(0, 0, low + (high - low) / 2);
  EXPECT_EQ(w.TopRow, 5);
  w.Thumb->MouseUp(0, 0, 0);
  // The up arrow moves the list one row and puts the thumb at its place.
  w.ScrollUp();
  EXPECT_EQ(w.TopRow, 4);
  EXPECT_EQ(w.Thumb->Top, low + (high - low) * 4 / 10);
}

TEST_F(PracticeWindow, ThePartnerArtsStepIsToldAndUpdatesItsRowWithoutThePracticeCursor) {
  TDrel_DrillWugon& w = Open(TDrel_DrillWugon::kPartnerSkill, 50);
  stage.Dispatch(0x70, PackWord(4) + PackWord(40) + PackWord(TDrel_DrillWugon::kPartnerSkill) + PackWord(51) +
                           PackLong(900));
  ASSERT_EQ(w.Skills.size(), 1u);
  EXPECT_EQ(w.Skills[0].Level, 51);
  EXPECT_EQ(w.Skills[0].Proficiency, 900u);
  EXPECT_EQ(role.FSkills[0].Level, 51);
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_NE(cursor.CurrentCursor, 45);
}

// The window's title stands in the large font at (95, 15).
TEST_F(PracticeWindow, TheTitleIsInTheLargeFont) {
  TDrel_DrillWugon& w = Open(1300, 1);
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* was = SetWidgetCanvas(&canvas);
  w.Paint();
  SetWidgetCanvas(was);
  int kind = -1;
  for (const widget_test::Call& c : canvas.Of("text"))
    if (c.text == "练习武功") {
      kind = c.kind;
      EXPECT_EQ(c.x, w.Left + 95);
      EXPECT_EQ(c.y, w.Top + 15);
    }
  EXPECT_EQ(kind, 2);
}

}  // namespace practice_window_test
