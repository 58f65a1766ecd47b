// The feature families' routing: every sub-code of codes 50, 169, 184, 188
// and 189 reaches the handler of its row (a row not built yet writes its
// warning line), every other sub-code changes nothing and writes a warning;
// the built handlers, what they skip when an object is missing, and what a
// payload cut short keeps.
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/amusement/drel_laba.h"
#include "features/org/qm_maillists.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/wex_teachlists.h"
#include "graphics/qm_menuhandler.h"
#include "ui/drel_okcancelform.h"
#include "scene/mib_eventpack.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

class FamilyDispatch : public DispatchTest {
 protected:
  // The observable state the routing must leave alone.
  struct Snapshot {
    size_t notes, sent, boxes;
  };
  Snapshot Take() { return {notes.Notices.size(), sent.size(), Boxes().size()}; }
};

struct FamilyRowInfo {
  int code, first, last;
  std::string name;
  bool built;
};

std::vector<FamilyRowInfo> FamilyRows() {
  std::vector<FamilyRowInfo> rows;
#define RECEIVED_FAMILY(code, sub, handler, family) rows.push_back({code, sub, sub, #handler, true});
#define RECEIVED_FAMILY_TODO(code, sub, handler, family) rows.push_back({code, sub, sub, #handler, false});
#define RECEIVED_FAMILY_RANGE(code, first, last, handler, family) rows.push_back({code, first, last, #handler, true});
#define RECEIVED_FAMILY_RANGE_TODO(code, first, last, handler, family) \
  rows.push_back({code, first, last, #handler, false});
#include "handlers/received_codes.inc"
  return rows;
}

TEST_F(FamilyDispatch, EveryUnbuiltSubCodeReachesItsRowsWarning) {
  TQo_Fight fight;  // code 50 sub-codes 3..9 are battle events only in a battle
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  for (const FamilyRowInfo& row : FamilyRows()) {
    if (row.built) continue;
    for (int sub = row.first; sub <= row.last; ++sub) {
      SCOPED_TRACE(std::to_string(row.code) + "/" + std::to_string(sub));
      EXPECT_EQ(Tqm_StageCtrl::FamilyHandlerName(row.code, sub), "Tqm_StageCtrl." + row.name);
      EXPECT_FALSE(Tqm_StageCtrl::FamilyHandlerBuilt(row.code, sub));
      stage.Dispatch(row.code, Bytes({sub, 1, 2}));
      const auto lines = WarningLines();
      ASSERT_FALSE(lines.empty());
      EXPECT_NE(lines.back().find("received message " + std::to_string(row.code) + " sub-code " +
                                  std::to_string(sub) + " (Tqm_StageCtrl." + row.name + ", 2 bytes) not yet handled"),
                std::string::npos)
          << lines.back();
    }
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(FamilyDispatch, SubCodesWithoutARowChangeNothingAndWriteAWarning) {
  std::map<int, std::set<int>> routed;
  for (const FamilyRowInfo& row : FamilyRows())
    for (int sub = row.first; sub <= row.last; ++sub) routed[row.code].insert(sub);
  ASSERT_EQ(routed.size(), 8u);
  Tqm_Role role;
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  for (int code : {0xA9, 0xB7, 0xB8, 0xB9, 0xBC, 0xBD, 0xBE}) {
    for (int sub = 0; sub <= 255; ++sub) {
      if (routed[code].count(sub)) continue;
      SCOPED_TRACE(std::to_string(code) + "/" + std::to_string(sub));
      stage.Dispatch(code, Bytes({sub, 1, 1, 1, 1}));
      const auto lines = WarningLines();
      ASSERT_FALSE(lines.empty());
      EXPECT_NE(lines.back().find("code " + std::to_string(code) + " sub-code " + std::to_string(sub) +
                                  " without a handler (5 bytes)"),
                std::string::npos)
          << lines.back();
    }
  }
  // Code 50: 131 and up, and 30 (no branch), through the event family.
  for (int sub : {30, 73, 122, 129, 131, 255}) {
    SCOPED_TRACE(sub);
    stage.Dispatch(0x32, Bytes({sub}));
    EXPECT_NE(WarningLines().back().find("code 50 sub-code " + std::to_string(sub) + " without a handler"),
              std::string::npos);
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(role.MoneyLock, 0);
  EXPECT_EQ(stage.HiddenTitleCount, 0);
  EXPECT_EQ(link.Jailed, 0);
}

TEST_F(FamilyDispatch, AnEmptyFamilyPayloadIsAShortFieldAndTheNextMessageGoesOn) {
  for (int code : {0x32, 0xA9, 0xB8, 0xBC, 0xBD}) {
    SCOPED_TRACE(code);
    EXPECT_THROW(stage.Dispatch(code, ""), std::out_of_range);
  }
  EXPECT_TRUE(WarningLines().empty());
  stage.Dispatch(0xA9, Bytes({195}));
  EXPECT_EQ(link.Jailed, 1);
}

TEST_F(FamilyDispatch, Code50RoutesByItsFirstByteAndTheBattle) {
  // 5 outside a battle: no effect, no line; 10 always reaches the battle
  // events; 12 and up the event family even during a battle.
  stage.Dispatch(0x32, Bytes({5}));
  EXPECT_TRUE(WarningLines().empty());
  stage.Dispatch(0x32, Bytes({10}));
  EXPECT_NE(WarningLines().back().find("OnBattleEventMessage"), std::string::npos);
  TQo_Fight fight;
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  stage.Dispatch(0x32, Bytes({5}));
  EXPECT_NE(WarningLines().back().find("sub-code 5 (Tqm_StageCtrl.OnBattleEventMessage"), std::string::npos);
  stage.Dispatch(0x32, Bytes({12}));
  EXPECT_NE(WarningLines().back().find("sub-code 12 (Tqm_StageCtrl.OnQuizQuestion"), std::string::npos);
  // 0..2: the duel challenge of a known player.
  players.Items(players.AddPlayer(7))->Name = "seven";
  Tqm_OKCancelForm question;
  test_support::ScopedGlobal questionGuard(qm_OKCancelForm, &question);
  stage.Dispatch(0x32, Bytes({2}) + PackLong(7));
  EXPECT_EQ(question.Prompt, "seven想向你挑战，接战否？");
  // The choice list's way in: the same family.
  HandleEventMessage(Bytes({62}));
  EXPECT_NE(WarningLines().back().find("OnGmChatLine"), std::string::npos);
}

TEST_F(FamilyDispatch, EveryBuiltSubCodeReachesItsHandler) {
  Tqm_ManManager men;
  test_support::ScopedGlobal menGuard(ManManager, &men);
  men.Items(men.AddMan(21))->PlaceAt(100, 100, 4);
  Tqm_Role role;
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  qm_SceneCtrl = new Tqm_SceneCtrl();
  qm_CommandForm = new Tqm_CommandForm();
  qm_ControlForm = new Tqm_ControlForm();
  TDrel_Laba laba;
  test_support::ScopedGlobal labaGuard(Drel_Laba, &laba);
  const auto man = [&men] { return men.FindMan(21); };
  role.BeltBag[6] = RoleItemRec{1003, 4, 5, 1, 22, 0};
  role.AddItem(1004, 6, 7, 5);
  Tqm_OKCancelForm question;
  test_support::ScopedGlobal questionGuard(qm_OKCancelForm, &question);
  TMib_EventPack events;
  test_support::ScopedGlobal eventsGuard(Mib_Event, &events);
  // A battle with the own character (77) and a second-side fighter of kind
  // 1234 in slot 3; set only while its sub-code is handled.
  TQo_Fight fight;
  fight.PlayerCount = 1;
  fight.Players[0].Present = 1;
  fight.Players[0].CharId = 77;
  fight.Npcs[3].KindId = 1234;
  struct Case {
    int code, sub;
    std::string rest;
    std::function<void()> check;
  };
  test_support::ScopedGlobal teachGuard(KFTeachLists, Wex_TeachLists{});
  test_support::ScopedGlobal mailGuard(MailLists, Tqm_MailLists{});
  TPelk_HighLevelSkill highLevel;
  test_support::ScopedGlobal highLevelGuard(HighLevelSkill, &highLevel);
  Tqm_MenuHandler menu;
  test_support::ScopedGlobal menuGuard(qm_MenuHandler, &menu);
  TDrel_OKCancelForm childQuestion;
  test_support::ScopedGlobal childGuard(DrelOKCancelForm, &childQuestion);
  role.SetCharacterId(21);
  man()->Casting = 1;  // a teleport effect shows: code 185/33 loads none
  const auto lastNote = [this](const char* text) {
    return [this, text] {
      ASSERT_FALSE(notes.Notices.empty());
      EXPECT_EQ(notes.Notices.back().text, text);
    };
  };
  const std::vector<Case> cases = {
      {0xA9, 2, "", [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"报名失败！"}); }},
      // Code 185: master and apprentice, the teaching lists, memory points.
      {0xB9, 12, PackWord(1201) + PackWord(3), [] { EXPECT_EQ(KFTeachLists.Teachable[0].Kept.SkillId, 1201); }},
      {0xB9, 13, Bytes({2}), lastNote("对方不愿意收你为徒")},
      {0xB9, 14, Bytes({5}), lastNote("你已经达到收徒上限")},
      {0xB9, 15, "rules", [] { EXPECT_EQ(KFTeachLists.RulesText, "rules"); }},
      {0xB9, 16, PackLong(88), [this] { EXPECT_EQ(stage.TeachPartnerId, 88); }},
      {0xB9, 17, PackLong(89), [] { EXPECT_EQ(qm_CommandForm->ApprenticeFlag, 1); }},
      {0xB9, 18, Bytes({1}), lastNote("开除徒弟成功")},
      {0xB9, 19, "", lastNote("你的师父已经把你开除了")},
      {0xB9, 20, Bytes({5}), lastNote("对方物品已满 寄发警告函失败")},
      {0xB9, 21, Bytes({2}), lastNote("你的师父寄警告函给你  目前你已经收到2封警告函了")},
      {0xB9, 22, "", lastNote("取消警告函成功")},
      {0xB9, 23, "", lastNote("你的师父寄取消警告函给你")},
      {0xB9, 24, PackWord(1201) + Bytes({25}) + PackLong(9),
       [] { EXPECT_EQ(KFTeachLists.Conditions[0].Values[25], 9u); }},
      {0xB9, 25, PackLong(5) + "Lao", [&] { EXPECT_EQ(role.MasterName, "Lao"); }},
      {0xB9, 26, PackLong(8) + Bytes({2}) + "Xu", [&] { EXPECT_EQ(role.FDiscipleNames[0], "Xu"); }},
      {0xB9, 27, PackWord(12345) + Bytes({32}), [] { EXPECT_EQ(KFTeachLists.SpecialLevels[0].Level, 32); }},
      {0xB9, 28, Bytes({70, 100}), [this] { EXPECT_EQ(stage.SchoolTraits[0], -30); }},
      {0xB9, 29, PackLong(21) + Bytes({2, 1}), [&] { EXPECT_EQ(man()->StatusFlags2, 1); }},
      {0xB9, 30, PackWord(1) + PackWord(2) + PackLong(3) + PackWord(4) + PackWord(5), [] {}},  // no study window
      {0xB9, 31, Bytes({2}), lastNote("无法记忆这个地点")},
      {0xB9, 32, std::string(6, '\0'), lastNote("无记忆任何点")},
      {0xB9, 33, PackLong(21) + Bytes({1}), [&] { EXPECT_TRUE(menu.Modal); }},
      {0xB9, 48, "", [] {}},  // a choice list of a kind without a local list
      // Code 190: the lifelong NPC school, timed boosts, the inlay.
      {0xBE, 20, Bytes({1}), [&] { EXPECT_EQ(role.LifelongNpcSchool, 1); }},
      {0xBE, 52, "", [&] { EXPECT_EQ(role.LifelongNpcSchool, 0); }},
      {0xBE, 21, "", [&] { EXPECT_EQ(role.LifelongNpcSchool, 1); }},
      {0xBE, 27, "", lastNote("法国面包饱食度时效已过")},
      {0xBE, 28, "", lastNote("矿泉水饮水度时效已过")},
      {0xBE, 24, "", lastNote("你的熟练度加倍加成状态 已经结束了")},
      {0xBE, 25, "", lastNote("你的熟练度加倍加成状态 已经结束了")},
      {0xBE, 26, "", lastNote("你的熟练度加倍加成状态 已经结束了")},
      {0xBE, 29, "", lastNote("你的熟练度加倍加成状态 已经结束了")},
      {0xBE, 50, PackWord(1005) + PackWord(2) + Bytes({3}), lastNote("武防镶嵌成功")},
      {0xBE, 13, "", [&] { EXPECT_EQ(childQuestion.Prompt, "是否要小孩？"); }},
      {0xBE, 14, PackLong(21) + Bytes({1}), [] {}},  // a player not in view: nothing
      {0xBE, 16, PackWord(58001), [&] { EXPECT_EQ(laba.SpinItem, 58001); }},
      {0xBE, 17, PackLong(0), lastNote("搜寻不到此人的下落")},
      {0xBE, 51, PackWord(1006) + PackWord(0) + Bytes({1}), [&] { EXPECT_EQ(role.CountItem(1006), 1); }},
      // Code 189: the mail tables, the contested positions, a confession.
      {0xBD, 63, Bytes({2}) + std::string(28, 'a'), [] { EXPECT_EQ(MailLists.NoteCount, 1); }},
      {0xBD, 67, std::string(135, '\0'), [this] { EXPECT_EQ(stage.RankEntries[2].Name, "从缺"); }},
      {0xBD, 73, PackLong(21), [this] { EXPECT_EQ(notes.Notices.back().text, "上线时数不足"); }},
      {0xA9, 109, PackLong(21) + Bytes({7}), [&] { EXPECT_EQ(man()->ManEventByte1, 7); }},
      {0xA9, 187, PackLong(21) + Bytes({8}), [&] { EXPECT_EQ(man()->FollowingGuardian, 8); }},
      {0xA9, 188, PackLong(21) + Bytes({9}), [&] { EXPECT_EQ(man()->PossessingGuardian, 9); }},
      {0xA9, 113, "", [] { EXPECT_EQ(qm_SceneCtrl->SceneHoldByte, 0); }},
      {0xA9, 115, "", [this] { EXPECT_EQ(SentCodes(), std::vector<int>{0x30}); }},
      {0xA9, 116, PackWord(5) + PackWord(6) + PackWord(7),
       [] { EXPECT_EQ(qm_CommandForm->PracticeSkills, (std::array<uint16_t, 3>{5, 6, 7})); }},
      {0xA9, 117, Bytes({4}), [] { EXPECT_EQ(qm_ControlForm->PanelEventByte, 4); }},
      {0xA9, 151, Bytes({53}) + PackWord(8), [this] { EXPECT_TRUE(stage.GetCardFlag(8)); }},
      {0xA9, 186, std::string(24, '\1') + std::string(24, '\2'),
       [this] { EXPECT_EQ(stage.GuardianGods[1][23], 2); }},
      {0xA9, 195, "", [this] { EXPECT_EQ(link.Jailed, 1); }},
      {0xA9, 208, PackLong(70) + PackLong(71), [this] { EXPECT_TRUE(stage.IsIdListed(71)); }},
      {0xBD, 61, Bytes({1}), [this] { EXPECT_EQ(notes.Notices.back().text, "离线练功设定成功"); }},
      {0xBD, 62, Bytes({3}), [&] { EXPECT_EQ(role.SlotMachineFlag, 3); }},
      {0xBD, 65, PackLong(123456), [&] { EXPECT_EQ(role.Value65, 123456); }},
      {0xBD, 71, Bytes({1}),
       [&] {
         EXPECT_EQ(role.MoneyLock, 1);
         EXPECT_EQ(notes.Notices.back().text, "钱庄已上锁");
         EXPECT_EQ(notes.Notices.back().colour, 3);
       }},
      {0xBD, 72, PackWord(4), [&] { EXPECT_EQ(laba.BonusCount, 4); }},
      {0xBD, 74, PackWord(300), [&] { EXPECT_EQ(role.FLoadBonus, 300); }},
      // A duel challenge from a known player (kinds 0 and 2) is asked; kind 1
      // asks nothing.
      {0x32, 1, PackLong(21), [&] { EXPECT_FALSE(question.Asking()); }},
      {0x32, 0, PackLong(21), [&] { EXPECT_EQ(question.Prompt, "想向你挑战，接战否？"); }},
      {0x32, 2, PackLong(21), [&] { EXPECT_TRUE(question.Asking()); }},
      // The server's question over the collected answers holds the map events.
      {0xB8, 10, "", [&] { EXPECT_EQ(events.CloseFight, 1); }},
      // The belt pouch: the server's list fills it, its confirmations settle
      // a put-in (entry state 22) and a take-out (bag slot state 5).
      {0xB8, 17, PackWord(1001) + PackWord(2) + Bytes({3}) + PackWord(1002) + PackWord(0) + Bytes({1}),
       [&] {
         EXPECT_EQ(role.BeltBag[1].ItemId, 1002);
         EXPECT_EQ(role.BeltBag[1].State, 0);
       }},
      {0xB8, 18, PackWord(1003) + PackWord(4) + Bytes({5}), [&] { EXPECT_EQ(role.BeltBag[6].State, 0); }},
      {0xB8, 19, PackWord(1004) + PackWord(6) + Bytes({7}), [&] { EXPECT_EQ(role.Bags[0][0].State, 0); }},
      // The own Q-pets: the list fills the slots, taking one out gives the own
      // man its walking pet, the state reaches the current slot, and another
      // character's pet comes and goes with its kind.
      {0xB7, 22,
       Bytes({1, 0}) + PackWord(52003) + Bytes({3}) + "Bao" + Bytes({9}) + PackLong(500) +
           Bytes({80, 20, 1, 2, 3, 4, 60, 0, 5}) + PackLong(0) + PackLong(7) + std::string(24, '\0'),
       [&] {
         EXPECT_EQ(role.FPets[0].Kind, 52003u);
         EXPECT_EQ(role.FPets[0].Name, "Bao");
         EXPECT_EQ(role.FPets[0].State, 1);
         EXPECT_EQ(role.FPets[0].Emotion, 0);
       }},
      {0xB7, 14, Bytes({1}), [&] { EXPECT_EQ(role.FPetIndex, 1); }},
      {0xB7, 24,
       Bytes({9}) + PackLong(1) + Bytes({33, 4, 1, 2, 3, 4, 90, 0, 1}) + PackWord(52003) + PackLong(0) +
           std::string(24, '\0') + "Mo",
       [&] { EXPECT_EQ(role.FPets[0].Satiety, 33); }},
      {0xB7, 23, PackLong(21) + PackWord(52005) + "Wu", [&] {
         ASSERT_NE(man()->Pet, nullptr);
         EXPECT_EQ(man()->Pet->Name, "Wu");
         EXPECT_EQ(man()->Pet->Picture, 20503);
       }},
      // Status marks of a first-side and a second-side fighter; kind 5 is
      // not a mark.
      {0xBD, 20,
       Bytes({1}) + PackLong(77) + PackLong(500) + Bytes({24}) + PackLong(100301234) + PackLong(9) + Bytes({5}) +
           PackLong(77) + PackLong(1),
       [&] {
         EXPECT_EQ(fight.Players[0].Status[1], 500);
         EXPECT_EQ(fight.Npcs[3].Status[24], 9);
         EXPECT_EQ(fight.Players[0].Status[5], 0);
       }},
  };
  std::set<std::pair<int, int>> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.sub));
    test_support::ScopedGlobal battleGuard(QoFight, c.code == 0xBD && c.sub == 20 ? &fight : QoFight);
    sent.clear();
    stage.Dispatch(c.code, Bytes({c.sub}) + c.rest);
    c.check();
    covered.insert({c.code, c.sub});
  }
  for (const FamilyRowInfo& row : FamilyRows()) {
    if (!row.built) continue;
    for (int sub = row.first; sub <= row.last; ++sub) {
      EXPECT_TRUE(covered.count({row.code, sub})) << "no case for built row " << row.code << "/" << sub;
      EXPECT_TRUE(Tqm_StageCtrl::FamilyHandlerBuilt(row.code, sub));
    }
  }
  EXPECT_TRUE(WarningLines().empty());
}

// A handler that needs an object which does not exist skips only that part.
TEST_F(FamilyDispatch, MissingObjectsSkipOnlyTheirPart) {
  ASSERT_EQ(qm_SceneCtrl, nullptr);
  ASSERT_EQ(ManManager, nullptr);
  const std::vector<std::pair<int, std::string>> cases = {
      {109, PackLong(21) + Bytes({7})},             // no characters' manager
      {113, ""},                                     // no scene controller
      {116, PackWord(1) + PackWord(2) + PackWord(3)},  // no command panel
      {117, Bytes({1})},                             // no control panel
  };
  for (const auto& [sub, rest] : cases) {
    SCOPED_TRACE(sub);
    EXPECT_NO_THROW(stage.Dispatch(0xA9, Bytes({sub}) + rest));
  }
  // 189: no role, no slot machine: the lines still come.
  stage.Dispatch(0xBD, Bytes({72}) + PackWord(1));
  stage.Dispatch(0xBD, Bytes({71, 0}));
  ASSERT_EQ(notes.Notices.size(), 2u);
  EXPECT_EQ(notes.Notices[0].text, "恭喜获得\"拉霸加码送\"一次机会");
  EXPECT_EQ(notes.Notices[1].text, "钱庄已开锁");
  // A character not on the map is skipped, the next record still applies.
  Tqm_ManManager men;
  test_support::ScopedGlobal menGuard(ManManager, &men);
  men.AddMan(22);
  stage.Dispatch(0xA9, Bytes({187}) + PackLong(99) + Bytes({5}) + PackLong(22) + Bytes({6}));
  EXPECT_EQ(men.FindMan(22)->FollowingGuardian, 6);
  // Fighter status marks without a battle are dropped.
  EXPECT_NO_THROW(stage.Dispatch(0xBD, Bytes({20, 1}) + PackLong(77) + PackLong(5)));
  // During a battle the event battle is not asked for.
  TQo_Fight fight;
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  stage.Dispatch(0xA9, Bytes({115}));
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(WarningLines().empty());
}

TEST_F(FamilyDispatch, ShortPayloadsKeepTheEffectsBeforeTheMissingField) {
  Tqm_ManManager men;
  test_support::ScopedGlobal menGuard(ManManager, &men);
  men.AddMan(21);
  men.AddMan(22);
  // Two whole records, then two bytes of a third.
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({109}) + PackLong(21) + Bytes({1}) + PackLong(22) + Bytes({2, 0, 0})),
               std::out_of_range);
  EXPECT_EQ(men.FindMan(21)->ManEventByte1, 1);
  EXPECT_EQ(men.FindMan(22)->ManEventByte1, 2);
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({208}) + PackLong(5) + Bytes({1, 2})), std::out_of_range);
  EXPECT_EQ(stage.HiddenTitleCount, 1);
  // A negative id is a bad field too; the id before it stays.
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({208}) + PackLong(6) + PackLong(0x80000000u)), std::out_of_range);
  EXPECT_EQ(stage.HiddenTitleCount, 2);
  // Reward slots: two whole entries, the third cut inside its word.
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({151, 48, 1, 10, 0, 2, 20, 0, 3, 30})), std::out_of_range);
  EXPECT_EQ(stage.GetRewardSlot(2).Value, 20);
  EXPECT_EQ(stage.GetRewardSlot(3).Kind, 3);
  EXPECT_EQ(stage.GetRewardSlot(3).Value, 0);
  // A whole-set copy from a short payload copies nothing.
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({151, 52}) + std::string(799, '\xFF')), std::out_of_range);
  EXPECT_FALSE(stage.GetCardFlag(1));
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({186}) + std::string(30, '\1')), std::out_of_range);
  EXPECT_EQ(stage.GuardianGods[0][0], 0);
  EXPECT_THROW(stage.Dispatch(0xBD, Bytes({61})), std::out_of_range);
  EXPECT_TRUE(notes.Notices.empty());
  // Status marks: an unknown fighter is passed over, the second record
  // applies, the third ends inside its value; a value wider than a status
  // word is a bad field.
  TQo_Fight fight;
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  fight.PlayerCount = 1;
  fight.Players[0].Present = 1;
  fight.Players[0].CharId = 77;
  EXPECT_THROW(stage.Dispatch(0xBD, Bytes({20, 2}) + PackLong(78) + PackLong(4) + Bytes({2}) + PackLong(77) +
                                        PackLong(6) + Bytes({3}) + PackLong(77) + Bytes({7, 0})),
               std::out_of_range);
  EXPECT_EQ(fight.Players[0].Status[2], 6);
  EXPECT_EQ(fight.Players[0].Status[3], 0);
  EXPECT_THROW(stage.Dispatch(0xBD, Bytes({20, 1}) + PackLong(77) + PackLong(0x10000)), std::out_of_range);
  EXPECT_EQ(fight.Players[0].Status[1], 0);
}

TEST_F(FamilyDispatch, TheTopicRowsOfTheEstateAndLeisureFamilies) {
  // Sub-codes 16 and 34 reach the land-list rows, 33, 69 and 100 nothing.
  const struct {
    int code, sub;
    const char* line;
  } cases[] = {
      {0xBC, 16, "(Tqm_StageCtrl.OnLandList,"},
      {0xBC, 34, "(Tqm_StageCtrl.OnLandUpdate,"},
      {0xBC, 33, "code 188 sub-code 33 without a handler"},
      {0xBC, 69, "code 188 sub-code 69 without a handler"},
      {0xBC, 100, "code 188 sub-code 100 without a handler"},
      {0xBC, 99, "(Tqm_StageCtrl.OnTokenRemaining,"},
      {0xB8, 107, "(Tqm_StageCtrl.OnGoMessage,"},
      {0xB8, 115, "(Tqm_StageCtrl.OnGoBangMessage,"},
      {0xB8, 211, "code 184 sub-code 211 without a handler"},
      {0xA9, 105, "(Tqm_StageCtrl.OnCardMarketList,"},
      {0xA9, 108, "(Tqm_StageCtrl.OnCardMarketList,"},
      {0xA9, 216, "code 169 sub-code 216 without a handler"},
      {0xA9, 0, "code 169 sub-code 0 without a handler"},
      {0xBD, 75, "code 189 sub-code 75 without a handler"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    stage.Dispatch(c.code, Bytes({c.sub}));
    EXPECT_NE(WarningLines().back().find(c.line), std::string::npos) << WarningLines().back();
  }
}

}  // namespace
