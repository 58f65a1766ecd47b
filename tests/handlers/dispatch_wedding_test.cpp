// Codes 174 (the marriage family without its windows), 177 (fireworks) and
// 178 (begging and alms).
#include <utility>

#include "base/qm_bytes.h"
#include "dispatch_fixture.h"
#include "features/rewards/drel_bonus.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "scene/mib_effect.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "support/players.h"
#include "support/views/rewards_view.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"
#include "world/qm_rolebonds.h"

namespace dispatch_wedding_test {

// Fixture whose members stand in for the globals that the message handlers reach: own role, map,
// question form and command form. Players 7 (Ann) and 8 (Bo) are listed for every test. Id 9 is
// left unlisted on purpose, and the cases use it to show what happens with an unknown player.
class WeddingMessages : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    guards.Set(qm_Role1, &role);
    guards.Set(qm_MapCtrl, &map);
    guards.Set(qm_OKCancelForm, &question);
    guards.Set(qm_CommandForm, &commands);
    guards.Set(qm_MsgSender, &sender);
    // RoleBonds is an object, not a pointer to redirect, and tests overwrite its names, so it is
    // registered here with the other guards.
    guards.Keep(RoleBonds);
    test_support::AddPlayers(players, {{7, "Ann"}, {8, "Bo"}});
    savedCount = gamedata::ItemCount;
  }
  void TearDown() override {
    // The wipe must come before the count is put back: it runs up to the raised ItemCount, so the
    // records added by PutItem are still within its range. The index is rebuilt last, from the
    // restored table.
    for (uint16_t pos = 1; pos <= gamedata::ItemCount; ++pos) gamedata::ItemRecords[pos] = {};
    gamedata::ItemCount = savedCount;
    gamedata::FillItemIdIndex();
    guards.Restore();
    DispatchTest::TearDown();
  }
  void PutItem(uint16_t id, const std::string& name, uint8_t kind) {
    // The count is raised before it is used as a position, so records start at 1 and position 0
    // stays unused. The index is refilled after each item, so that a lookup by id can find it.
    gamedata::ItemDataRec& rec = gamedata::ItemRecords[++gamedata::ItemCount];
    rec = {};
    rec.SetItemId(id);
    rec.SetName(name);
    rec.SetKind(kind);
    gamedata::FillItemIdIndex();
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> out;
    for (const auto& n : notes.Notices) out.push_back(n.text);
    return out;
  }

  Tqm_Role role;
  Tqm_MapCtrl map;
  Tqm_OKCancelForm question;
  Tqm_CommandForm commands;
  uint16_t savedCount = 0;
  test_support::SavedGlobals guards;
};

TEST_F(WeddingMessages, NamedLinesNeedEveryPlayerListed) {
  struct Case {
    std::string payload;
    std::vector<std::string> notes;
  };
  // The first payload byte is the sub-code and the ids follow as four-byte values. An empty list
  // means that no line at all may appear, as when id 9 takes either place in a marriage or
  // refusal.
  const Case cases[] = {
      {Bytes({6}) + PackLong(7) + PackLong(8), {"恭喜Ann与Bo结婚"}},
      {Bytes({6}) + PackLong(7) + PackLong(9), {}},
      {Bytes({7}) + PackLong(8) + PackLong(7) + "no", {"Bo与Ann拒绝结成连理，no"}},
      {Bytes({7}) + PackLong(9) + PackLong(7) + "no", {}},
      {Bytes({8}) + PackLong(7) + PackWord(1) + PackWord(2), {"Ann寄喜帖给你"}},
      {Bytes({12}) + PackLong(7) + PackLong(8) + Bytes({0}), {"Ann与Bo不同意离婚"}},
      {Bytes({12}) + PackLong(7) + PackLong(8) + Bytes({1}), {"Ann与Bo同意离婚"}},
      {Bytes({3, 3}), {"没预约"}},
      {Bytes({3, 9}), {}},
      {Bytes({19, 1}) + PackWord(12), {"兑换成功，剩余红利点数：12", "玩家可至灯笼中的装备，点选”其它”查看及核对物品"}},
      {Bytes({19, 0}) + PackWord(3), {"红利点数不足，剩余红利点数：3"}},
      {Bytes({4, 2, 1}) + "x", {"发送喜帖失败"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Bytes({}) + std::to_string(static_cast<uint8_t>(c.payload[0])));
    // Clearing per case lets the whole list be compared, so an extra line fails as surely as a
    // missing one.
    notes.Notices.clear();
    stage.Dispatch(0xAE, c.payload);
    EXPECT_EQ(Notes(), c.notes);
  }
}

TEST_F(WeddingMessages, TheWeddingStartsFireworksAndTheNamesFollowTheServer) {
  stage.Dispatch(0xAE, Bytes({6}) + PackLong(7) + PackLong(8));
  EXPECT_EQ(map.FireActive, 1);
  EXPECT_EQ(map.FireStep, 0);
  EXPECT_EQ(map.FirePendingFirst, 1);
  stage.Dispatch(0xAE, Bytes({13}));
  EXPECT_EQ(map.FireStep, 65);

  // Both ids start nonzero, so the zeros checked at the end can only come from the blank names.
  // Attribute 67 is read back as FSpouse and 81 as FAttr81.
  role.SetAttribute(67, 8);
  role.SetAttribute(81, 9);
  stage.Dispatch(0xAE, Bytes({14}) + "Bo");
  stage.Dispatch(0xAE, Bytes({15}) + "a name longer than sixteen");
  EXPECT_EQ(RoleBonds.SpouseName, "Bo");
  // The name is cut to 16 bytes, which ends it after the "th" of "than".
  EXPECT_EQ(RoleBonds.BondName, "a name longer th");
  EXPECT_EQ(role.FSpouse, 8);
  // Divorce refused keeps the name; blanks empty it and clear the id.
  stage.Dispatch(0xAE, Bytes({12}) + PackLong(7) + PackLong(8) + Bytes({0}));
  EXPECT_EQ(RoleBonds.SpouseName, "Bo");
  stage.Dispatch(0xAE, Bytes({14}) + "   ");
  stage.Dispatch(0xAE, Bytes({15}) + "");
  EXPECT_EQ(RoleBonds.SpouseName, "");
  EXPECT_EQ(role.FSpouse, 0);
  EXPECT_EQ(role.FAttr81, 0);
}

// The celebration plays when a spouse on the map has the wedding pet.
TEST_F(WeddingMessages, TheWeddingPetStartsTheCelebration) {
  Tqm_ManManager men;
  // Declared after men, the guard is destroyed first, so the global stops pointing at men before
  // men goes away.
  test_support::ScopedGlobal menGuard(ManManager, &men);
  const struct {
    int32_t onMap;  // 0: no spouse on the map
    uint32_t petKind;
    int32_t second;  // the second spouse's id
    uint8_t celebration;
  } cases[] = {
      {0, 0, 8, 0}, {7, 52001, 8, 0}, {8, 52016, 8, 1}, {7, 52016, 8, 1}, {7, 52016, 9, 0},  // 9 is not listed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.onMap) + " " + std::to_string(c.petKind) + " " + std::to_string(c.second));
    // Men and the celebration flag both carry over between cases. Without the two resets, the last
    // case, which expects 0, would still see the 1 set by the case before it.
    men.Clear();
    if (c.onMap) men.Items(men.AddMan(static_cast<uint32_t>(c.onMap)))->PetKind = c.petKind;
    map.Celebration = 0;
    stage.Dispatch(0xAE, Bytes({6}) + PackLong(7) + PackLong(static_cast<uint32_t>(c.second)));
    EXPECT_EQ(map.Celebration, c.celebration);
  }
}

// The die-for-love question of a listed player; yes on map 4345 runs map
// event 17 with the map's first NPC as its subject.
TEST_F(WeddingMessages, TheLoveQuestionRunsTheMapEvent) {
  Tqm_ManManager men;
  test_support::ScopedGlobal menGuard(ManManager, &men);
  men.CreateOwnMan(1, 0, 0);
  Tqm_NPCManager npcs;
  test_support::ScopedGlobal npcsGuard(NPCManager, &npcs);
  Tqm_NPC* first = npcs.Items(npcs.AddNpc(20, 20000, "first"));
  npcs.AddNpc(21, 20001, "second");
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  TMib_EventPack events;
  test_support::ScopedGlobal eventsGuard(Mib_Event, &events);
  // A count of 18 makes index 17 the last valid event. Its effect list names entry 0 of the effect
  // table, and that single effect is what yields one scene action.
  events.EventTable.Count = 18;
  events.EventTable.Items[17].Effects = {0};
  events.EffectTable.Count = 1;
  events.EffectTable.Items[0].Kind = 1;
  const struct {
    int32_t asker;
    uint16_t map;
    bool yes;
    bool asked;
    int32_t actions;
  } cases[] = {
      {9, 4345, true, false, 0},  // not listed: not asked
      {7, 4345, false, true, 0},
      {7, 4344, true, true, 0},
      {7, 4345, true, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.asker) + " " + std::to_string(c.map) + (c.yes ? " yes" : " no"));
    // The map number is read from the own character, so 4344 with a yes answer must add no action.
    men.OwnMan->SetMapNumber(c.map);
    scene.ClearActions();
    question.Prompt.clear();
    stage.Dispatch(0xAE, Bytes({17}) + PackLong(static_cast<uint32_t>(c.asker)));
    // This has to stop the test on failure, since the answer below only makes sense with a
    // question open.
    ASSERT_EQ(question.Asking(), c.asked);
    if (c.asked) {
      EXPECT_EQ(question.Prompt, "你是否肯为了爱你眼前的人而死？");
      c.yes ? question.Confirm() : question.Cancel();
    }
    EXPECT_EQ(scene.ActionCount, c.actions);
    if (c.actions > 0) {
      EXPECT_EQ(scene.ActionIds.front(), first);
    }
  }
}

TEST_F(WeddingMessages, ADivorceRequestIsAskedAndAnsweredWithTheRequester) {
  stage.Dispatch(0xAE, Bytes({11}) + PackLong(9));
  EXPECT_FALSE(question.Asking());
  stage.Dispatch(0xAE, Bytes({11}) + PackLong(7));
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "Ann提出离婚的要求，你答应吗？");
  question.Confirm();
  ASSERT_FALSE(sent.empty());
  // The answer carries the requester's id 7 as four bytes, low byte first, and then 1 for yes.
  EXPECT_EQ(sent.back(), Bytes({0x8A, 0x0C, 7, 0, 0, 0, 1}));
}

TEST_F(WeddingMessages, ABookingNeedsTheDepositAndNoEarlierBooking) {
  // Without a window manager only the notes and the money are handled.
  role.SetAttribute(60, 2500);
  stage.Dispatch(0xAE, Bytes({2}) + PackWord(1));
  EXPECT_EQ(role.FMoney, 500u);
  EXPECT_EQ(Notes().back(), "请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)");
  stage.Dispatch(0xAE, Bytes({2}) + PackWord(1));
  EXPECT_EQ(role.FMoney, 500u);
  EXPECT_EQ(Notes().back(), "预约成功");
}

TEST_F(WeddingMessages, FireworksTakeTheirCountAndVariant) {
  // A starting value of 9 shows that the message overwrites the kind. Of the last two bytes, 3 and
  // 2, the second is the variant; sub-code 4 carries none and gives 0.
  map.FireLauncherKind = 9;
  stage.Dispatch(0xB1, Bytes({5}) + PackLong(1) + PackLong(2) + Bytes({3, 2}));
  EXPECT_EQ(map.FireLauncherKind, 2);
  EXPECT_EQ(map.FireActive, 1);
  stage.Dispatch(0xB1, Bytes({4}));
  EXPECT_EQ(map.FireLauncherKind, 0);
  map.OriginX = 100;
  map.OriginY = 50;
  stage.Dispatch(0xB1, Bytes({1}) + PackLong(300) + PackLong(200) + Bytes({2, 3}));
  EXPECT_EQ(map.FireStep, 1000);
  ASSERT_NE(map.Shows[0].Kind, 0);
  EXPECT_EQ(map.Shows[0].Kind, 3);
  stage.Dispatch(0xB1, Bytes({6}));
  // The message names no variant here, so only the range 1 to 3 can be checked.
  EXPECT_GE(map.FireLauncherKind, 1);
  EXPECT_LE(map.FireLauncherKind, 3);
}

TEST_F(WeddingMessages, BeggingAddsItsItemsAndAlmsSetTheMoney) {
  PutItem(501, "bun", 1);
  PutItem(502, "rag", 1);
  role.SetAttribute(22, 5);
  struct Case {
    std::string payload;
    const char* note;
    uint16_t jing;
  };
  // The cases build on each other: role and bag are not reset. The first word after the sub-code
  // becomes the essence, and each item is a word id, a word count and one byte. For alms, 77 is
  // the amount shown, while 1234 is the new total of money, not a sum to add. The last case has no
  // fields, so the essence stays at 20.
  const Case cases[] = {
      {Bytes({1}) + PackWord(40) + PackWord(41) + PackWord(501) + PackWord(1) + Bytes({0}), "乞讨成功，共获得：bun", 40},
      {Bytes({1}) + PackWord(30) + PackWord(41) + PackWord(501) + PackWord(1) + Bytes({0}) + PackWord(502) +
           PackWord(1) + Bytes({0}),
       "乞讨成功，共获得：bun_rag", 30},
      {Bytes({3}) + PackWord(20) + PackWord(41) + PackWord(77) + PackLong(1234), "化缘成功，获得银两：77", 20},
      {Bytes({5}), "刚刚才化缘过", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    stage.Dispatch(0xB2, c.payload);
    EXPECT_EQ(Notes().back(), c.note);
    EXPECT_EQ(role.FEssence, c.jing);
  }
  // One bun from each of the first two cases makes two.
  EXPECT_EQ(role.CountItem(501), 2);
  EXPECT_EQ(role.CountItem(502), 1);
  EXPECT_EQ(role.FMoney, 1234u);
}

TEST_F(WeddingMessages, TheReferralQuestionsAskForTheReferrer) {
  Tqm_TextInputForm input;
  guards.Set(TextInputForm, &input);
  // The account question starts with the region prefix; an account typed
  // with the prefix in lower case goes out.
  stage.Dispatch(0xAE, Bytes({20}));
  ASSERT_NE(RewardsView().BonusPopup(), nullptr);
  EXPECT_FALSE(RewardsView().BonusPopup()->Visible);
  EXPECT_EQ(input.Prompt, "请输入介绍人游戏帐号(※请填完整十码)");
  EXPECT_EQ(input.Editor->Text, "SC");
  ASSERT_TRUE(input.OnAnswer);
  // The callback is moved out before it runs, leaving OnAnswer empty. The later check therefore
  // proves that the name question set a callback of its own.
  std::exchange(input.OnAnswer, nullptr)(true, "sc12345678");
  // The prefix is dropped and the digits go out as a number: 12345678 is 0x00BC614E, sent low byte
  // first as 4E 61 BC 00.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"8A 10 4E 61 BC 00"});
  EXPECT_EQ(RewardsView().BonusPopup(), nullptr);
  // The name question: the confirmed name goes out cut to 16 bytes.
  sent.clear();
  stage.Dispatch(0xAE, Bytes({21}));
  ASSERT_TRUE(input.OnAnswer);
  std::exchange(input.OnAnswer, nullptr)(true, "abcdefghijklmnopqrst");
  ASSERT_TRUE(question.StrAnswer);
  // The prompt shows all 20 letters; the cut happens only on sending, where 61 to 70 are the
  // letters a to p.
  EXPECT_EQ(question.Prompt, "确定推荐「abcdefghijklmnopqrst」？");
  question.StrAnswer(1, question.StrKey);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 3C 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70"});
  EXPECT_EQ(RewardsView().BonusPopup(), nullptr);
  // Normally there is nothing left to free. If the expectation above fails, the test runs on and
  // this keeps the popup from reaching later tests.
  RewardsView().FreeBonusPopup();
}

}  // namespace dispatch_wedding_test
