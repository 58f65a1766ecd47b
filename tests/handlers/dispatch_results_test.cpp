// Code 189 sub-codes 63, 67 and 73 (the mail tables, the contested
// positions of map 2800, a confession) and the built results of code 190
// (timed boosts, the lifelong NPC school, the person search, the love
// requests and the couple pose), through the dispatcher.
#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dispatch_fixture.h"
#include "features/items/pelk_gunbulletloaded.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/org_module.h"
#include "features/org/org_received_answers.h"
#include "features/org/qm_maillists.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_module.h"
#include "gamedata/const_texts.h"
#include "graphics/widgets/qm_cursor.h"
#include "handlers/handlers.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "support/players.h"
#include "support/views/items_view.h"
#include "support/views/org_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_okcancelform.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace dispatch_results_test {

class Results : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_OKCancelForm, &question);
    men.Items(men.AddMan(21))->PlaceAt(100, 100, 4);
    men.Items(men.AddMan(8))->PlaceAt(100, 100, 4);
    men.FindMan(8)->Name = "Wang";
  }
  void TearDown() override {
    globals.Restore();
    DispatchTest::TearDown();
  }
  void Mail(int kind, const std::string& rest) { stage.Dispatch(0xBD, Bytes({63, kind}) + rest); }
  std::string LastNote() const { return notes.Notices.empty() ? "(none)" : notes.Notices.back().text; }
  // A contested position: the holding side and the holder's name.
  static std::string Position(uint8_t side, const std::string& holder) {
    std::string r(30, '\0');
    r[8] = 3;  // a text at byte 9
    r[28] = static_cast<char>(side);
    r[29] = static_cast<char>(holder.size());
    r += holder;
    r.resize(std::max<size_t>(r.size(), 45), '\0');
    return r;
  }

  Tqm_ManManager men;
  Tqm_Role role;
  Tqm_OKCancelForm question;
  test_support::SavedGlobals globals;
};

TEST_F(Results, TheMailTableCountsTheRecordsOfAWholeList) {
  OrgView org;
  Mail(1, std::string(563, 'a') + std::string(563, 'b') + "c");
  EXPECT_EQ(org.MailLists().MailCount, 3);
  EXPECT_EQ(org.MailLists().Mails[1][562], 'b');
  EXPECT_EQ(org.MailLists().Mails[2][0], 'c');
  EXPECT_EQ(org.MailLists().Mails[2][1], 0);  // a record cut short: zeros after it
  // A refill with fewer records empties the rest, and no records empty all.
  Mail(1, std::string(563, 'd'));
  EXPECT_EQ(org.MailLists().MailCount, 1);
  EXPECT_EQ(org.MailLists().Mails[1][0], 0);
  Mail(1, "");
  EXPECT_EQ(org.MailLists().MailCount, 0);
  EXPECT_EQ(org.MailLists().Mails[0][0], 0);
  // More than 100: the 101st record is a range error; the first 100 are
  // stored and the count keeps its previous value. Exactly 100 are counted.
  Mail(1, std::string(563 * 3, 'e'));
  for (const size_t extra : {size_t{1}, size_t{563}, size_t{563 * 2}}) {
    SCOPED_TRACE(extra);
    EXPECT_THROW(Mail(1, std::string(563 * 100, 'f') + std::string(extra, 'h')), std::out_of_range);
    EXPECT_EQ(org.MailLists().MailCount, 3);
    EXPECT_EQ(org.MailLists().Mails[99][562], 'f');
  }
  Mail(1, std::string(563 * 100, 'g'));
  EXPECT_EQ(org.MailLists().MailCount, 100);
  EXPECT_EQ(org.MailLists().Mails[99][562], 'g');
}

TEST_F(Results, ShortMailsAreStoredLastFirst) {
  OrgView org;
  Mail(2, std::string(28, 'A') + std::string(28, 'B') + std::string(28, 'C'));
  EXPECT_EQ(org.MailLists().NoteCount, 3);
  EXPECT_EQ(org.MailLists().Notes[0][0], 'C');
  EXPECT_EQ(org.MailLists().Notes[1][0], 'B');
  EXPECT_EQ(org.MailLists().Notes[2][27], 'A');
  // Of more than 1000 the last 1000 are kept; the count never passes them.
  std::string many;
  for (int i = 0; i < 1002; ++i) many += std::string(28, static_cast<char>(i % 200));
  Mail(2, many);
  EXPECT_EQ(org.MailLists().NoteCount, 1000);
  EXPECT_EQ(org.MailLists().Notes[0][0], static_cast<uint8_t>(1001 % 200));
  EXPECT_EQ(org.MailLists().Notes[999][0], 2);
}

TEST_F(Results, DeletionAndFuelResultsAreLogged) {
  const struct {
    int kind, result;
    const char* line;
  } cases[] = {{3, 1, "删除成功"}, {3, 2, "删除失败"}, {4, 1, "加油成功"}, {4, 2, "(none)"}, {3, 3, "(none)"}, {5, 1, "(none)"}};
  for (const auto& c : cases) {
    notes.Notices.clear();
    Mail(c.kind, Bytes({c.result}));
    EXPECT_EQ(LastNote(), c.line) << c.kind << "/" << c.result;
  }
  EXPECT_THROW(Mail(3, ""), std::out_of_range);
  EXPECT_THROW(stage.Dispatch(0xBD, Bytes({63})), std::out_of_range);
}

TEST_F(Results, TheContestedPositionsNameTheirHoldersAndRaiseTheirFlags) {
  OrgView org;
  Tqm_NPCManager npcs;
  test_support::ScopedGlobal npcGuard(NPCManager, &npcs);
  std::array<Tqm_NPC*, 3> flags{};  // elements 38, 39, 36
  const uint16_t elements[3] = {38, 39, 36};
  for (int i = 0; i < 3; ++i) {
    flags[i] = npcs.Items(npcs.AddNpc(elements[i], 41288, ""));
    ASSERT_NE(flags[i], nullptr);
    flags[i]->MapId = elements[i];
    flags[i]->Figure = 1;
  }
  men.FindMan(21)->MapNo = 2800;
  men.OwnMan = men.FindMan(21);
  stage.Dispatch(0xBD, Bytes({67}) + Position(0, "old") + Position(1, "Li") + Position(0, ""));
  EXPECT_EQ(flags[0]->Figure, 41378);
  EXPECT_EQ(flags[1]->Figure, 41386);
  EXPECT_EQ(flags[2]->Figure, 41378);
  EXPECT_EQ(org.RankEntries()[1].Name, "从缺");
  EXPECT_EQ(org.RankEntries()[2].Name, "Li");
  EXPECT_EQ(org.RankEntries()[2].Side, 1);
  EXPECT_EQ(org.RankEntries()[3].Name, "从缺");
  EXPECT_EQ(org.ContestedPositions()[0][8], 0);  // the vacant position's text is emptied
  EXPECT_EQ(org.ContestedPositions()[1][8], 3);
  // Side 2 of position 3; elsewhere than on map 2800 the flags stay.
  stage.Dispatch(0xBD, Bytes({67}) + Position(0, "") + Position(1, "Li") + Position(2, "Ma"));
  EXPECT_EQ(flags[2]->Figure, 41390);
  men.FindMan(21)->MapNo = 1000;
  stage.Dispatch(0xBD, Bytes({67}) + Position(0, "") + Position(0, "") + Position(0, ""));
  EXPECT_EQ(flags[2]->Figure, 41390);
  EXPECT_EQ(org.RankEntries()[3].Side, 0);
  // An empty rest changes nothing.
  stage.Dispatch(0xBD, Bytes({67}));
  EXPECT_EQ(org.RankEntries()[2].Name, "从缺");
}

TEST_F(Results, AConfessionNeedsTwentyHoursOnLine) {
  stage.Records.ServerValue = 1199;
  stage.Dispatch(0xBD, Bytes({73}) + PackLong(8));
  EXPECT_EQ(LastNote(), "上线时数不足");
  EXPECT_FALSE(question.Asking());
  stage.Records.ServerValue = 1200;
  stage.Dispatch(0xBD, Bytes({73}) + PackLong(8));
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "是否接受Wang告白");
  question.CancelPressed();
  stage.Dispatch(0xBD, Bytes({73}) + PackLong(8));
  question.Confirm();
  std::vector<std::string> hex;
  for (const std::string& m : sent) hex.push_back(test_support::Hex(m));
  EXPECT_EQ(hex, (std::vector<std::string>{"31 B3 02 02 08 00 00 00", "31 B3 02 02 08 00 00 00",
                                           "31 B3 02 01 08 00 00 00"}));
  // A proposer not on the map is ignored; a negative id is a range error.
  sent.clear();
  stage.Dispatch(0xBD, Bytes({73}) + PackLong(99));
  EXPECT_THROW(stage.Dispatch(0xBD, Bytes({73}) + PackLong(0x80000000u)), std::out_of_range);
  AnswerConfession(stage.Handlers, true, -1);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(question.Asking());
}

TEST_F(Results, TimedBoostsEndOneByOne) {
  SkillsView skills;
  SkillsModule::Get().MakeAdvancedSkills();
  TPelk_HighLevelSkill& skill = *skills.HighLevelSkill();
  skill.ProficiencyBoost = 2;
  skill.BreadEffect = 1;
  skill.WaterEffect = 1;
  stage.Dispatch(0xBE, Bytes({27}));
  EXPECT_EQ(skill.BreadEffect, 0);
  EXPECT_EQ(skill.ProficiencyBoost, 2);
  EXPECT_EQ(skill.WaterEffect, 1);
  stage.Dispatch(0xBE, Bytes({28}));
  EXPECT_EQ(skill.WaterEffect, 0);
  EXPECT_EQ(skill.ProficiencyBoost, 2);
  stage.Dispatch(0xBE, Bytes({29}));
  EXPECT_EQ(skill.ProficiencyBoost, 0);
  EXPECT_EQ(LastNote(), "你的熟练度加倍加成状态 已经结束了");
}

// The server's recovery tick (0x8A kind 2) lowers satiety and water by 4,
// except the one the advanced skill's bread or water keeps.
TEST_F(Results, TheAdvancedSkillsBreadAndWaterKeepTheirValueThroughTheRecoveryTick) {
  globals.Keep(RoleHooks, MapViewHooks, SceneHooks);
  SkillsModule::Get().WireItemNpcs();
  SkillsView skills;
  SkillsModule::Get().MakeAdvancedSkills();
  TPelk_HighLevelSkill& skill = *skills.HighLevelSkill();
  role.FCombatExp = 500;
  const struct {
    uint8_t bread, water, satiety, waterLeft;
  } cases[] = {{0, 0, 46, 46}, {1, 0, 50, 46}, {0, 1, 46, 50}, {1, 1, 50, 50}, {2, 2, 46, 46}};
  for (const auto& c : cases) {
    role.FSatiety = 50;
    role.FWater = 50;
    skill.BreadEffect = c.bread;
    skill.WaterEffect = c.water;
    stage.Dispatch(0x8A, Bytes({2}));
    EXPECT_EQ(role.FSatiety, c.satiety) << int{c.bread} << int{c.water};
    EXPECT_EQ(role.FWater, c.waterLeft) << int{c.bread} << int{c.water};
  }
}

TEST_F(Results, TheLifelongSchool) {
  stage.Dispatch(0xBE, Bytes({20, 2}));
  EXPECT_EQ(LastNote(), "设定终身NPC门派失败");
  EXPECT_EQ(role.LifelongNpcSchool, 0);
  stage.Dispatch(0xBE, Bytes({20}));  // no result: nothing
  stage.Dispatch(0xBE, Bytes({20, 3}));
  EXPECT_EQ(notes.Notices.size(), 1u);
  stage.Dispatch(0xBE, Bytes({20, 1}));
  EXPECT_EQ(LastNote(), "设定终身NPC门派成功");
  EXPECT_EQ(role.LifelongNpcSchool, 1);
  stage.Dispatch(0xBE, Bytes({52}));
  EXPECT_EQ(role.LifelongNpcSchool, 0);
}

TEST_F(Results, APersonSearchKeepsThePlaceForTheMapWindow) {
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  test_support::AddPlayers(players, {{8, "Wang"}});
  const struct {
    uint16_t map;
    std::string tail;
    int32_t keptX;
  } cases[] = {
      {8000, "行踪  位置将显示于地图(用绿点表示)", 300},
      {9122, "行踪  但此人正在海外 位置将不会显示于地图", -2000},
      {10404, "行踪  但此人正在海外 位置将不会显示于地图", -2000},
      {10405, "行踪  位置将显示于地图(用绿点表示)", 300},
      {9518, "行踪  此人正在" + std::string(gamedata::PlaceNames[32]) + "的耕种区", 300},
  };
  for (const auto& c : cases) {
    stage.Dispatch(0xBE, Bytes({17}) + PackLong(8) + PackWord(c.map) + PackLong(300) + PackLong(400));
    EXPECT_EQ(LastNote(), std::string("你已成功找到Wang") + c.tail) << c.map;
    EXPECT_EQ(scene.LocatedMap, c.map);
    EXPECT_EQ(scene.LocatedX, c.keptX);
  }
  // Nobody found; a result cut short keeps the last place.
  stage.Dispatch(0xBE, Bytes({17}) + PackLong(0));
  EXPECT_EQ(LastNote(), "搜寻不到此人的下落");
  EXPECT_THROW(stage.Dispatch(0xBE, Bytes({17}) + PackLong(8) + PackWord(8000) + PackLong(1)), std::out_of_range);
  EXPECT_EQ(scene.LocatedMap, 9518);
}

// The love pairs: 21 is the own character (in group 0), 8 its partner.
class LovePairs : public Results {
 protected:
  void SetUp() override {
    Results::SetUp();
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Cursor, &cursor);
    globals.Set(DrelOKCancelForm, &asked);
    qm_CommandForm = new Tqm_CommandForm();  // freed by the fixture
    men.OwnMan = men.FindMan(21);
    test_support::AddPlayers(players, {{8, "Wang"}});
  }
  void Pairs(std::initializer_list<std::array<int32_t, 3>> records) {
    std::string rest = Bytes({15});
    for (const auto& r : records) rest += PackLong(r[0]) + PackLong(r[1]) + Bytes({r[2]});
    stage.Dispatch(0xBE, rest);
  }
  bool Posed(int32_t id) { return men.FindMan(static_cast<uint32_t>(id))->InCouplePose(); }

  Tqm_Cursor cursor;
  TDrel_OKCancelForm asked;
};

TEST_F(LovePairs, TheOwnHeartsArmTheSpousePickAndTheJoinAndPartingPoseThePair) {
  Pairs({{21, 0, 1}});
  EXPECT_TRUE(Posed(21));
  EXPECT_EQ(cursor.CurrentCursor, 61);
  ASSERT_TRUE(cursor.PickHandler);
  // The pick goes to the spouse check: nobody under the mouse releases it.
  cursor.PickHandler(1, 0, 0, 0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A3 0B"});
  Pairs({{21, 0, 1}, {21, 8, 2}});
  EXPECT_TRUE(Posed(8));
  // The partner ends it while the question about it is open: the question
  // is answered no and both come down.
  int answered = -1;
  question.Ask(21, "q", [&](uint8_t answer, int32_t) { answered = answer; });
  question.Visible = true;
  Pairs({{21, 8, 3}});
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(LastNote(), "对方结束爱的请求");
}

TEST_F(LovePairs, OtherPairsOtherGroupsAndCarriages) {
  // Another pair: hearts and joining without touching the own cursor.
  Pairs({{8, 0, 1}});
  EXPECT_TRUE(Posed(8));
  EXPECT_EQ(cursor.CurrentCursor, 0);
  Pairs({{8, 0, 9}});  // an unknown action is skipped
  EXPECT_FALSE(Posed(21));
  // A man of another group ends the handling before the records after it.
  men.FindMan(8)->Group = 5;
  men.FindMan(21)->Group = 6;
  Pairs({{8, 0, 3}, {21, 0, 1}});
  EXPECT_TRUE(Posed(8));
  EXPECT_FALSE(Posed(21));
  // The same group goes on.
  men.FindMan(21)->Group = 5;
  Pairs({{8, 0, 3}});
  EXPECT_FALSE(Posed(8));
  // Nothing while the own character rides a carriage.
  role.FCarriageId = 101;
  Pairs({{21, 0, 1}});
  EXPECT_FALSE(Posed(21));
  // A record cut short stops after the whole ones.
  role.FCarriageId = 0;
  EXPECT_THROW(stage.Dispatch(0xBE, Bytes({15}) + PackLong(21) + PackLong(0) + Bytes({1}) + PackLong(8)),
               std::out_of_range);
  EXPECT_TRUE(Posed(21));
}

TEST_F(LovePairs, ALoveRequestIsRefusedByTheOwnStateOrAsked) {
  struct Case {
    const char* what;
    std::function<void()> state;
    std::string note;
  };
  const std::vector<Case> cases = {
      {"a pet out", [&] { role.FPetIndex = 1; }, "Wang邀你恩爱，但你身边携带非相关者"},
      {"fainted", [&] { role.FStatus[9] = 31; }, "Wang邀你恩爱，但你昏迷中"},
      {"in a carriage", [&] { role.FCarriageId = 505; }, "Wang邀你恩爱，但你在马车上"},
  };
  for (const Case& c : cases) {
    role.FStatus[9] = 0;
    role.FCarriageId = 0;
    role.FPetIndex = 0;
    c.state();
    stage.Dispatch(0xBE, Bytes({11}).append(PackLong(8)));
    EXPECT_EQ(LastNote(), c.note) << c.what;
    EXPECT_EQ(SentHex(), std::vector<std::string>{"A3 0A 02"}) << c.what;
    EXPECT_FALSE(asked.Asking()) << c.what;
  }
  role.FStatus[9] = 30;
  role.FCarriageId = 0;
  role.FPetIndex = 0;
  stage.Dispatch(0xBE, Bytes({11}) + PackLong(8));
  ASSERT_TRUE(asked.Asking());
  EXPECT_EQ(asked.Prompt, "恩爱请求Wang是否答应");
  asked.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A3 0A 01"});
}

TEST_F(LovePairs, AnAcceptedRequestJoinsTheOwnCharacterToThePartner) {
  stage.Dispatch(0xBE, Bytes({12}) + PackLong(8) + Bytes({2}));
  EXPECT_EQ(LastNote(), "Wang感到很抱歉，无法接受你的请求");
  EXPECT_FALSE(Posed(21));
  stage.Dispatch(0xBE, Bytes({12}) + PackLong(8) + Bytes({1}));
  EXPECT_TRUE(Posed(21));
  EXPECT_TRUE(Posed(8));
  EXPECT_EQ(cursor.CurrentCursor, 54);
}

// ---- guns, the refuse-mail list, the skills scaled, the merchant item -------------

TEST_F(Results, TheGunTakesTheLoadedItemAndCountsItsRoom) {
  ItemsView().SetCurrentGun(1);
  RPelk_GunInfo gun;
  gun.Key1 = 1007;
  gun.Key2 = 0x0404;
  gun.Key3 = 2;
  gun.Capacity = 12;
  ItemsView().SetGuns({gun});
  for (int i = 0; i < 3; ++i) role.AddItem(TPelk_GunBulletLoaded::kBullet, 0, 200, 0);
  role.AddItem(1007, 0x0404, 2, 0);
  const auto gunMessage = [this](int sub, uint16_t word) {
    stage.Dispatch(0xBE, Bytes({sub}) + PackWord(1007) + PackWord(word) + Bytes({2}));
  };
  const struct {
    int sub;
    uint16_t word;
    const char* note;
    int bullets;  // in the bag after
    uint8_t loaded, free;
  } steps[] = {
      {9, 0x2814, "装弹成功 目前剩余弹发5 已装过弹发10", 2, 5, 2},
      {10, 0x2810, "取弹成功 目前剩余弹发4 已装过弹发10", 3, 4, 2},
      // Loaded more often than the gun takes: no room, not a wrapped count.
      {9, 0x3C14, "装弹成功 目前剩余弹发5 已装过弹发15", 2, 5, 0},
  };
  uint16_t held = 0x0404;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.note);
    gunMessage(step.sub, step.word);
    EXPECT_EQ(LastNote(), step.note);
    EXPECT_EQ(role.CountItem(TPelk_GunBulletLoaded::kBullet), step.bullets);
    EXPECT_EQ(role.CountItemVariant(1007, held, 2), 0);
    EXPECT_EQ(role.CountItemVariant(1007, step.word, 2), 1);
    held = step.word;
    EXPECT_EQ(ItemsView().Guns()[0].Key2, step.word);
    EXPECT_EQ(ItemsView().Guns()[0].Loaded, step.loaded);
    EXPECT_EQ(ItemsView().Guns()[0].Free, step.free);
  }
  // Without a gun worked on the bullets still move; the bag's gun stays.
  ItemsView().SetCurrentGun(0);
  gunMessage(9, 0x0404);
  EXPECT_EQ(role.CountItem(TPelk_GunBulletLoaded::kBullet), 1);
  EXPECT_EQ(role.CountItemVariant(1007, held, 2), 1);
  // A short message is an error before anything changes.
  EXPECT_THROW(stage.Dispatch(0xBE, Bytes({10}) + PackWord(1007) + PackWord(0)), std::out_of_range);
  EXPECT_EQ(role.CountItem(TPelk_GunBulletLoaded::kBullet), 1);
}

TEST_F(Results, TheRefuseMailListOpensOnceAndTakesTheServersResults) {
  qm_CommandForm = new Tqm_CommandForm();
  const auto names = [] { return OrgView().DrelStopListen()->RefusalNames; };
  // A result without the window changes nothing.
  stage.Dispatch(0xBE, Bytes({5, 1, 1}));
  EXPECT_EQ(OrgView().DrelStopListen(), nullptr);
  EXPECT_TRUE(notes.Notices.empty());
  stage.Dispatch(0xBE, Bytes({4, 2, 'a', 'b', 1, 'c'}));
  ASSERT_NE(OrgView().DrelStopListen(), nullptr);
  EXPECT_EQ(OrgView().DrelStopListen()->Mode, 3);
  EXPECT_EQ(names(), (std::vector<std::string>{"ab", "c"}));
  // A second list while the window is open is not shown.
  stage.Dispatch(0xBE, Bytes({4, 1, 'z'}));
  EXPECT_EQ(names(), (std::vector<std::string>{"ab", "c"}));
  qm_CommandForm->RefuseMailName = "Wu";
  stage.Dispatch(0xBE, Bytes({5, 1, 1}));
  EXPECT_EQ(names(), (std::vector<std::string>{"ab", "c", "Wu"}));
  qm_CommandForm->RefuseMailIndex = 0;
  stage.Dispatch(0xBE, Bytes({5, 2, 1}));
  EXPECT_EQ(names(), (std::vector<std::string>{"c", "Wu"}));
  stage.Dispatch(0xBE, Bytes({5, 1, 2}));
  EXPECT_EQ(LastNote(), "新增失败");
  EXPECT_THROW(stage.Dispatch(0xBE, Bytes({5, 1})), std::out_of_range);
  EXPECT_EQ(names(), (std::vector<std::string>{"c", "Wu"}));
}

TEST_F(Results, TheSkillsKeepFourFifthsOfTheirLevels) {
  role.FSkills[0].SkillId = 2001;
  role.FSkills[0].Level = 10;
  role.FSkills[1].SkillId = 2002;
  role.FSkills[1].Level = 1;
  role.FSkillCount = 2;
  stage.Dispatch(0xBE, Bytes({3}));
  EXPECT_EQ(role.FSkills[0].SkillId, 2001);
  EXPECT_EQ(role.FSkills[0].Level, 8);
  EXPECT_EQ(role.FSkills[1].SkillId, 0);  // down to level 0: forgotten
}

TEST_F(Results, TheMerchantItemSpentLeavesTheBagOrTheBar) {
  qm_CommandForm = new Tqm_CommandForm();
  qm_CommandForm->UseItemByte = 4;
  role.AddItem(58204, 0, 4, 20);
  role.AddItem(58204, 0, 3, 0);
  role.AddItem(58204, 0, 4, 0);
  stage.Dispatch(0xBE, Bytes({19}));  // the free one goes first
  EXPECT_EQ(role.CountItemVariant(58204, 0, 4), 0);
  EXPECT_EQ(role.CountItem(58204), 2);
  stage.Dispatch(0xBE, Bytes({19}));  // then the one on the bar
  EXPECT_EQ(role.CountItem(58204), 1);
  EXPECT_EQ(role.CountItemVariant(58204, 0, 3), 1);
}

}  // namespace dispatch_results_test
