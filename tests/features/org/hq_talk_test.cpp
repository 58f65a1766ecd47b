// The headquarters talk window: all forty talk kinds with their answers,
// the encounters' 300-second and the stories' 180-second limits, the
// stories' speakers and their event windows.
#include <string>

#include "base/qm_bytes.h"
#include "battle/qm_qo.h"
#include "features/competitions/zor_pop5.h"
#include "features/org/drel_npctalk.h"
#include "features/org/drel_orgfightday.h"
#include "features/trade/mib_store.h"
#include "features/trade/mib_store_form.h"
#include "gamedata/const_texts.h"
#include "org_fixture.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/competitions_view.h"
#include "support/views/org_view.h"
#include "support/views/trade_view.h"
#include "world/qm_role.h"

namespace hq_talk_test {

using org_test::Bytes;

class HqTalk : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    CompetitionsView().FreePop_5();
    if (Tqm_Man* own = OwnMan()) own->Name = "me";
    orgs.Items(orgs.AddSlot(7))->Name = "青龙";
    role.SetOwnOrgId(7);
  }
  void TearDown() override {
    Tick();
    OrgView().FreeDrelNpcTalk();
    OrgView().FreeDrelViewOrgFightDay();
    CompetitionsView().FreePop_5();
    OrgTest::TearDown();
  }
  TDrel_NpcTalk& Open(uint8_t kind, const std::string& text = "", uint8_t value = 0) {
    OpenNpcTalk(kind, text, value);
    EXPECT_NE(OrgView().DrelNpcTalk(), nullptr);
    return *OrgView().DrelNpcTalk();
  }
  // A press on answer line i (0-based).
  static void Choose(TDrel_NpcTalk& talk, int32_t i) { talk.MouseDown(0, 130 + 210, 70 + 230 + 18 * i + 2); }
  // One painted frame of the talk (its time limit is checked there).
  void PaintTalk() {
    if (OrgView().DrelNpcTalk()) OrgView().DrelNpcTalk()->Paint();
  }
  static size_t StoryLength(uint8_t kind) {
    static const uint8_t kLines[] = {5, 7, 10, 9, 7, 9, 11, 8, 4, 3, 3, 4, 11, 2, 4, 4, 5, 6, 3, 4, 4, 7, 7, 5};
    return kLines[kind - 17];
  }
};

TEST_F(HqTalk, EveryKindShowsItsQuestionOrStory) {
  struct Case {
    uint8_t kind;
    size_t answers;
    bool arrow;
    bool counting;
  };
  std::vector<Case> cases = {{1, 2, false, false}, {2, 4, false, false}, {3, 3, false, false},
                             {4, 0, true, false},  {5, 3, false, false}};
  for (uint8_t k = 6; k <= 16; ++k) cases.push_back({k, 4, false, true});
  for (uint8_t k = 17; k <= 40; ++k) cases.push_back({k, StoryLength(k), true, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    TDrel_NpcTalk& talk = Open(c.kind, "", c.kind <= 16 ? 1 : 0);
    EXPECT_EQ(talk.Answers.size(), c.answers);
    EXPECT_EQ(talk.NextButton && talk.NextButton->Visible, c.arrow);
    EXPECT_EQ(talk.Counting == 1, c.counting);
    EXPECT_EQ(talk.Title.empty(), c.kind >= 17);
    EXPECT_EQ(handler.ModalRoot, &talk);
    if (c.kind >= 6 && c.kind <= 16) {
      EXPECT_EQ(talk.Answers[3].substr(0, 2), "4.");
    }
    talk.CloseAndFree();
    Tick();
  }
  EXPECT_EQ(Open(1).Answers, (std::vector<std::string>{"1.查询攻坛时间", "2.取消"}));
  EXPECT_EQ(OrgView().DrelNpcTalk()->SpeakerName, "总坛看守员");
}

TEST_F(HqTalk, APressBesideEveryAnswerChangesNothing) {
  TDrel_NpcTalk& talk = Open(2);
  for (int i = 0; i < 5; ++i) talk.MouseDown(0, 130 + 100, 70 + 230 + 2);
  talk.MouseDown(0, 130 + 210, 70 + 230 + 18 * 4 + 2);
  EXPECT_EQ(OrgView().DrelNpcTalk(), &talk);
  EXPECT_EQ(talk.Chosen, -1);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Notes().empty());
}

// Code 181 sub-code 9 brings the leader the guard's talk; its first answer
// shows the times the message brought while the role's headquarters-war
// flag is above 0, and says they are not open otherwise.
TEST_F(HqTalk, TheGuardShowsTheLeaderTheSiegeTimesOnlyWhileTheWarFlagAllows) {
  OrgView org;
  orgs.FindOrg(7)->Members[0] = {1234, 1};
  Tqm_StageCtrl stage;
  test_support::ScopedGlobal flagGuard(EnterTalkValue);
  const struct {
    int32_t flag;
    int32_t answer;
    const char* note;  // "" none
    bool view;
  } cases[] = {{1, 0, "", true}, {0, 0, "尚未开放", false}, {200, 0, "", true}, {1, 1, "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag " << c.flag << ", answer " << c.answer + 1);
    EnterTalkValue = static_cast<uint32_t>(c.flag);  // as the enter-game message left it
    stage.Dispatch(0xB5, Bytes({9, 0}) + DoubleToBytes(46000.5) + Bytes({0}) + DoubleToBytes(0.0));
    ASSERT_NE(org.DrelNpcTalk(), nullptr);
    EXPECT_EQ(org.DrelNpcTalk()->Kind, 1);
    EXPECT_EQ(org.DrelViewOrgFightDay(), nullptr);
    Choose(*org.DrelNpcTalk(), c.answer);
    EXPECT_EQ(org.DrelNpcTalk(), nullptr);
    EXPECT_EQ(Notes(), *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{});
    TDrel_ViewOrgFightDay* view = org.DrelViewOrgFightDay();
    ASSERT_EQ(view != nullptr, c.view);
    if (view) {
      EXPECT_EQ(view->Times[0], "2025/12/09 , 12:00:00");
      EXPECT_EQ(view->Times[1], "");
      EXPECT_EQ(handler.ModalRoot, view);
    }
    Tick();
    org.FreeDrelViewOrgFightDay();
    log->Notices.clear();
  }
}

TEST_F(HqTalk, TheWarsAnswersRefuseTheDefendersAndPartiesAttack) {
  orgs.HqIndex = 3;
  orgs.HqHolders[2] = 7;
  struct Case {
    int32_t answer;
    std::vector<std::string> notes;
  };
  const Case cases[] = {{0, {"守方不能加入攻方"}}, {3, {}}};
  for (const Case& c : cases) {
    log->Notices.clear();
    Choose(Open(2), c.answer);
    EXPECT_EQ(Notes(), c.notes);
    EXPECT_EQ(OrgView().DrelNpcTalk(), nullptr);
    Tick();
  }
  EXPECT_EQ(OrgView().DrelNpcTalk(), nullptr);
  EXPECT_TRUE(sent.empty());
}

// The war's answers enter the war of the current headquarters: the window
// manager's current map number becomes its war scene, which the entry
// sends as the scene to change to; the fight request then asks for the
// war's battle kind 5 with the side's values.
TEST_F(HqTalk, TheWarsAnswersEnterTheCurrentHeadquartersWarScene) {
  orgs.HqIndex = 3;
  orgs.HqHolders[2] = 9;
  TQo qo;
  test_support::ScopedGlobal qoGuard(qm_Qo, &qo);
  struct Case {
    const char* what;
    int32_t answer;
    const char* request;  // the fight request after its code and target
  } cases[] = {
      {"1. attack", 0, "01 02 01 05 00 05 88 25 00 00"},
      {"2. defend", 1, "01 01 01 05 00 05 88 25 00 00"},
      {"3. watch", 2, "01 01 01 05 00 06 88 25 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    handler.CurrentMapNumber = 1200;
    Choose(Open(2), c.answer);
    EXPECT_EQ(handler.CurrentMapNumber, 9608);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0x08);
    EXPECT_NE(test_support::Hex(sent[0]).find(" 88 25 "), std::string::npos) << "the scene change to 9608";
    EXPECT_EQ(test_support::Hex(sent[1]).substr(0, 14), "30 00 00 00 00");
    EXPECT_EQ(test_support::Hex(sent[1]).substr(15, 29), c.request);
    Tick();
  }
}

// Every entry the war's and the campaign's answers make leaves the scene
// waiting for its battle from the moment of the fight request, as every
// fight request does (a press on the ground is refused meanwhile).
TEST_F(HqTalk, EveryEntryLeavesTheSceneWaitingForItsBattle) {
  orgs.HqIndex = 3;
  orgs.HqHolders[2] = 9;
  TQo qo;
  test_support::ScopedGlobal qoGuard(qm_Qo, &qo);
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  test_support::ScopedGlobal now(qm_NowTime, 123456u);
  struct Case {
    const char* what;
    uint8_t talk;
    int32_t answer;
  } cases[] = {
      {"war: 1. attack", 2, 0},    {"war: 2. defend", 2, 1},     {"war: 3. watch", 2, 2},
      {"campaign: 1. join", 3, 0}, {"campaign: 2. watch", 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    scene.FightWait = 0;
    scene.FightWaitTime = 0;
    handler.CurrentMapNumber = 1200;
    Choose(Open(c.talk), c.answer);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 0x30);
    EXPECT_EQ(scene.FightWait, 1);
    EXPECT_EQ(scene.FightWaitTime, 123456u);
    Tick();
  }
}

// An attacker carrying a siege vehicle gets the siege menu instead; each of
// its lines enters the siege field the talk chose (the current
// headquarters' war scene), not the town shown around him: the scene change
// and the fight request both name it, the request with the line's option.
TEST_F(HqTalk, TheSiegeMenuEntersTheFieldTheTalkChose) {
  orgs.HqIndex = 3;
  orgs.HqHolders[2] = 9;
  TQo qo;
  test_support::ScopedGlobal qoGuard(qm_Qo, &qo);
  Tqm_SceneCtrl scene;
  scene.MapId = 1200;  // the town map the attacker stands on
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  struct Case {
    const char* what;
    bool engine, cart;
    uint8_t mode;
    int line;
    const char* option;  // the request's option word
  } cases[] = {
      {"both vehicles, A", true, true, 11, 1, "00 00"},
      {"both vehicles, B", true, true, 11, 2, "01 00"},
      {"both vehicles, C", true, true, 11, 3, "02 00"},
      {"the siege engine, B", true, false, 12, 2, "01 00"},
      {"the crossbow cart, A", false, true, 13, 1, "00 00"},
      {"the crossbow cart, B", false, true, 13, 2, "02 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.Bags = {};
    if (c.engine) role.StoreListedItem(48038, 0, 0);
    if (c.cart) role.StoreListedItem(48039, 0, 0);
    sent.clear();
    handler.CurrentMapNumber = 1200;
    Choose(Open(2), 0);
    EXPECT_TRUE(sent.empty());
    Tick();
    Tzor_Pop_5* pop = CompetitionsView().Pop_5();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Mode, c.mode);
    const auto lines = Tzor_Pop_5::LinesOf(c.mode);
    const TRect r = pop->LineRect(c.line, static_cast<int32_t>(lines[static_cast<size_t>(c.line - 1)].size()));
    pop->MouseDown({}, r.Left + 2, r.Top + 2);
    ASSERT_EQ(sent.size(), 2u);
    // 0x08, the serial, then the field 9608, the entry point and 7.
    const std::string change = test_support::Hex(sent[0]);
    EXPECT_EQ(change.substr(0, 2), "08");
    EXPECT_EQ(change.substr(15, 5), "88 25");
    EXPECT_EQ(change.substr(33, 2), "07");
    // 0x30, the dword 0, kind 1, the field bytes 2 1 5 0 5, the field 9608.
    const std::string request = test_support::Hex(sent[1]);
    EXPECT_EQ(request.substr(0, 44), "30 00 00 00 00 01 02 01 05 00 05 88 25 00 00");
    EXPECT_EQ(request.substr(3 * 21, 5), c.option);
    CompetitionsView().FreePop_5();
    Tick();
  }
}

TEST_F(HqTalk, TheMerchantRestsOrCallsTheShopOnAYes) {
  Choose(Open(5), 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), Bytes({0x57, 0x03}));
  EXPECT_EQ(commands.TalkNpcId, 58204);
  EXPECT_EQ(OrgView().DrelNpcTalk(), nullptr);
  Tick();
  sent.clear();
  commands.UseItemByte = 9;
  TDrel_NpcTalk& talk = Open(5);
  Choose(talk, 1);
  EXPECT_EQ(yesNo.Prompt, "确定现在要呼叫商人购买物品？");
  EXPECT_FALSE(talk.Visible);
  yesNo.IntAnswer(1, yesNo.IntKey);
  ASSERT_GE(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({0xA3, 0x0F, 0x01, 9}));
  EXPECT_EQ(OrgView().DrelNpcTalk(), nullptr);
}

// What the merchant called stays marked in the command panel until it ends:
// the shop's close button and the confirmed rest prompt tell the server
// (0xA3 sub-code 15) and clear the mark.
TEST_F(HqTalk, TheMerchantsShopAndRestTellTheServerWhenTheyEnd) {
  Tqm_StageCtrl stage{&sender};
  commands.UseItemByte = 9;
  // The shop: answer 2 and a yes open shop 36, the server's lists its window.
  Choose(Open(5), 1);
  yesNo.IntAnswer(1, yesNo.IntKey);
  Tick();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].substr(0, 3), Bytes({0x09, 36, 0}));
  EXPECT_EQ(commands.TalkNpcId, 58204);
  stage.Dispatch(9, Bytes({0}) + PackWord(1001) + PackWord(0) + PackLong(10));
  stage.Dispatch(0x1B, "");
  ASSERT_NE(TradeView().ShopWindow(), nullptr);
  sent.clear();
  TradeView().ShopWindow()->CloseClick();
  EXPECT_EQ(sent, (std::vector<std::string>{Bytes({0x24, 5, 1}), Bytes({0xA3, 0x0F})}));
  EXPECT_EQ(TradeView().Shop(), nullptr);
  EXPECT_EQ(commands.TalkNpcId, 0);
  Tick();

  // The rest: answer 1 asks for it; the server's price prompt, confirmed,
  // spends the item before the confirmation.
  Choose(Open(5), 0);
  Tick();
  ASSERT_EQ(commands.TalkNpcId, 58204);
  sent.clear();
  stage.Dispatch(0x8B, PackLong(500));
  yesNo.Confirm();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Bytes({0xA3, 0x0F, 0x01, 9}));
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 0x57);
  EXPECT_EQ(commands.TalkNpcId, 0);
}

// An answer line is drawn red under the mouse only within the 300 pixels
// from its left edge; the press band reaches on to x 551.
TEST_F(HqTalk, TheHoverBandIsNarrowerThanThePressBand) {
  TDrel_NpcTalk& talk = Open(5);
  const struct {
    int32_t x;  // from the line's left edge
    bool red;
  } cases[] = {{0, true}, {299, true}, {300, false}, {348, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    handler.SetMousePos(talk.Left + 203 + c.x, talk.Top + 230 + 18 + 4);
    canvas.calls.clear();
    talk.Draw(handler);
    std::vector<std::string> red;
    for (const widget_test::Call& call : canvas.Of("text"))
      if (call.textColor == 0xF800) red.push_back(call.text);
    EXPECT_EQ(red, c.red ? std::vector<std::string>{talk.Answers[1]} : std::vector<std::string>{});
  }
  talk.MouseDown(0, talk.Left + 203 + 348, talk.Top + 230 + 18 * 2 + 4);  // the third answer closes
  EXPECT_EQ(OrgView().DrelNpcTalk(), nullptr);
}

// An encounter (188/61) arriving on an open talk of another kind fills the
// open talk again with the new outcome.
TEST_F(HqTalk, AnEncounterOnAnOpenTalkOfAnotherKindFillsItAgain) {
  TDrel_NpcTalk& talk = Open(9, "", 1);
  Choose(talk, 0);
  ASSERT_EQ(talk.Answers.size(), 1u);  // its reaction
  Tqm_StageCtrl stage;
  stage.Dispatch(0xBC, Bytes({61, 3, 2}));  // encounter 3 (talk kind 8), outcome 2
  ASSERT_EQ(OrgView().DrelNpcTalk(), &talk);
  EXPECT_EQ(talk.Kind, 9);
  EXPECT_EQ(talk.TalkValue, 2);
  EXPECT_EQ(talk.Answers.size(), 4u);
  EXPECT_EQ(talk.Counting, 1);
  EXPECT_FALSE(talk.NextButton->Visible);
}

TEST_F(HqTalk, AnEncounterAnsweredShowsItsReactionAndStopsTheCountdown) {
  TDrel_NpcTalk& talk = Open(8, "", 3);
  Choose(talk, 1);
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x36, 2})});
  EXPECT_EQ(talk.Answers, std::vector<std::string>{std::string(gamedata::EncounterReactions[(8 - 6) * 4 + 3 - 1])});
  EXPECT_TRUE(talk.NextButton->Visible);
  EXPECT_EQ(talk.Counting, 0);
  // A second press sends nothing more; the time limit is over for it.
  Choose(talk, 0);
  qm_NowTime += TDrel_NpcTalk::kEncounterLimitMs + 1;
  PaintTalk();
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(OrgView().DrelNpcTalk(), &talk);
  talk.NextClick();
  EXPECT_EQ(OrgView().DrelNpcTalk(), nullptr);
}

TEST_F(HqTalk, TheTimeLimitsGiveTheTalkUpAndAStorySendsItsMessage) {
  struct Case {
    uint8_t kind;
    uint32_t limit;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {6, TDrel_NpcTalk::kEncounterLimitMs, {}},
      {16, TDrel_NpcTalk::kEncounterLimitMs, {}},
      {17, TDrel_NpcTalk::kStoryLimitMs, {Bytes({0x9B, 0x1C, 0x02, 0x01})}},
      {29, TDrel_NpcTalk::kStoryLimitMs, {Bytes({0x9B, 0x1C, 0x02, 0x06})}},
      {34, TDrel_NpcTalk::kStoryLimitMs, {Bytes({0x9B, 0x1C, 0x02, 0x07})}},
      {40, TDrel_NpcTalk::kStoryLimitMs, {Bytes({0x9B, 0x1C, 0x02, 0x0A})}},
      {27, TDrel_NpcTalk::kStoryLimitMs, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    sent.clear();
    TDrel_NpcTalk& talk = Open(c.kind, "", c.kind <= 16 ? 1 : 0);
    qm_NowTime += c.limit;
    PaintTalk();
    EXPECT_EQ(OrgView().DrelNpcTalk(), &talk);
    EXPECT_EQ(handler.ModalRoot, &talk);
    qm_NowTime += 1;
    PaintTalk();
    EXPECT_EQ(OrgView().DrelNpcTalk(), nullptr);
    EXPECT_NE(handler.ModalRoot, &talk);
    EXPECT_EQ(sent, c.sent);
    Tick();
  }
}

TEST_F(HqTalk, AStoryRunsThroughItsSpeakersToItsEventWindow) {
  TDrel_NpcTalk& talk = Open(23);
  std::vector<uint16_t> speakers;
  for (int32_t line = 0; line < 11; ++line) speakers.push_back(TDrel_NpcTalk::StorySpeaker(23, line));
  ASSERT_EQ(speakers[5], TDrel_NpcTalk::kNobody);
  for (int i = 0; i < 5; ++i) talk.NextClick();
  EXPECT_EQ(talk.TalkValue, 5);
  EXPECT_EQ(talk.FacePicture, -1);
  EXPECT_EQ(talk.Figure, -1);
  EXPECT_EQ(talk.SpeakerName, "");
  // A line of the player (no such NPC): the own name.
  talk.NextClick();
  EXPECT_EQ(talk.SpeakerName, "me");
  qm_NowTime += 30500;
  for (int i = 0; i < 5; ++i) talk.NextClick();
  EXPECT_EQ(OrgView().DrelNpcTalk(), nullptr);
  ASSERT_NE(CompetitionsView().Pop_5(), nullptr);
  EXPECT_EQ(CompetitionsView().Pop_5()->Page, 2);
  EXPECT_EQ(CompetitionsView().Pop_5()->Mode, 9);
  EXPECT_EQ(CompetitionsView().Pop_5()->RemainingSeconds, 150);
  EXPECT_TRUE(sent.empty());
}

TEST_F(HqTalk, TheThirdTempleStoryEndsWithItsMessageAndNoWindow) {
  TDrel_NpcTalk& talk = Open(27);
  for (int i = 0; i < 3; ++i) talk.NextClick();
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x9B, 0x1C, 0x02, 0x05})});
  EXPECT_EQ(CompetitionsView().Pop_5(), nullptr);
  EXPECT_EQ(OrgView().DrelNpcTalk(), nullptr);
}

// At a story's last line an event window that already exists, shown or
// hidden, leaves the story as it is: nothing is sent, nothing shown.
TEST_F(HqTalk, AStoryEndsInNothingWhileAnEventWindowExistsHidden) {
  for (uint8_t kind : {23, 27}) {
    SCOPED_TRACE(static_cast<int>(kind));
    sent.clear();
    CompetitionsModule::Get().OpenContestPop(2, 9);
    ASSERT_NE(CompetitionsView().Pop_5(), nullptr);
    CompetitionsView().Pop_5()->SetVisible(false);
    TDrel_NpcTalk& talk = Open(kind);
    for (size_t i = 0; i < StoryLength(kind); ++i) talk.NextClick();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(OrgView().DrelNpcTalk(), &talk);
    EXPECT_FALSE(CompetitionsView().Pop_5()->Visible);
    talk.CloseAndFree();
    CompetitionsView().FreePop_5();
    Tick();
  }
}

TEST_F(HqTalk, OutOfRangeKindsOpenNothingAndAnOpenEncounterTakesItsNewOutcome) {
  for (uint8_t kind : {0, 41, 255}) {
    OpenNpcTalk(kind, "", 1);
    EXPECT_EQ(OrgView().DrelNpcTalk(), nullptr);
  }
  TDrel_NpcTalk& talk = Open(9, "", 1);
  OpenNpcTalk(9, "", 4);
  EXPECT_EQ(OrgView().DrelNpcTalk(), &talk);
  EXPECT_EQ(talk.TalkValue, 4);
  OpenNpcTalk(20, "", 0);
  EXPECT_EQ(OrgView().DrelNpcTalk(), &talk);
  EXPECT_EQ(talk.Kind, 9);
}

}  // namespace hq_talk_test
