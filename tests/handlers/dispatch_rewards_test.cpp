// The reward messages: the daily login notice that opens the login window,
// and the lottery words (code 151, first byte 11..22): word lists, stored
// cards and king cards, prize results and both sides of a word trade.
#include <functional>
#include <string>
#include <vector>

#include "dispatch_fixture.h"
#include "features/lottery/b_lottery.h"
#include "features/rewards/day_login.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "protocol/qm_gameset.h"
#include "support/hex.h"
#include "support/views/lottery_view.h"
#include "support/views/rewards_view.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dispatch_rewards_test {

using test_support::Hex;

class Rewards : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    own.Set(qm_MenuHandler, &menu);
    own.Set(qm_MsgSender, &sender);
    own.Set(qm_Role1, &role);
    own.Set(ManManager, &men);
    own.Set(qm_GameSet, &settings);
    own.Set(qm_OKCancelForm, &question);
    own.Keep(qm_OKCancelFormBig);
    own.Free(qm_OKCancelFormBig);
    LotteryView().SetWordMode(0);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    qm_CommandForm = new Tqm_CommandForm();
    qm_ControlForm = new Tqm_ControlForm();
    role.SetCharacterId(21);
    men.CreateOwnMan(21, 500, 500);
    men.OwnMan->Name = "me";
    men.Items(men.AddMan(40))->Name = "阿青";
  }
  void TearDown() override {
    own.Restore();
    DispatchTest::TearDown();
  }
  void Words(std::initializer_list<int> bytes) { stage.Dispatch(0x97, Bytes(bytes)); }
  void Words(int sub, const std::string& rest) { stage.Dispatch(0x97, Bytes({sub}) + rest); }
  void Answer(uint8_t yes) {
    ASSERT_TRUE(question.IntAnswer) << "no question is open";
    auto callback = std::move(question.IntAnswer);
    question.IntAnswer = nullptr;
    callback(yes, question.IntKey);
  }

  Tqm_MenuHandler menu;
  Tqm_Role role;
  Tqm_ManManager men;
  Tqm_GameSet settings;
  Tqm_OKCancelForm question;
  test_support::SavedGlobals own;
};

TEST_F(Rewards, DailyLoginNoticeOpensTheWindowOnceWhileUnclaimed) {
  struct Case {
    const char* name;
    uint16_t word;
    uint8_t shownBefore;
    bool opens;
  };
  const Case cases[] = {
      {"first notice, unclaimed", 0x0003, 0, true},
      {"first notice, claimed", 0x0103, 0, false},
      {"a later notice, unclaimed", 0x0003, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewardsView().FreeDailyLoginWindow();
    role.DailyLoginShown = c.shownBefore;
    stage.Dispatch(0x5D, Bytes({4, 1}) + PackWord(c.word) + PackWord(46000));
    EXPECT_EQ(RewardsView().DailyLoginWindow() != nullptr, c.opens);
    if (RewardsView().DailyLoginWindow()) {
      EXPECT_TRUE(RewardsView().DailyLoginWindow()->Visible);
    }
    EXPECT_EQ(role.DayState, c.word);
    EXPECT_EQ(role.DayNumber, 46000);
    EXPECT_EQ(role.DailyLoginShown, 1);
  }
}

TEST_F(Rewards, WordListsStoredCardsAndPrizes) {
  LotteryView lottery;
  // A word list shows the gift window with the counts.
  Words(11, Bytes({3, 5, 0, 23, 1, 0, 18, 2, 0, 9}));
  ASSERT_NE(lottery.GiftWindow(), nullptr);
  EXPECT_TRUE(lottery.GiftWindow()->Visible);
  EXPECT_EQ(lottery.GiftWindow()->Counts[2], 5u);
  EXPECT_EQ(lottery.GiftWindow()->Counts[17], 2u);
  // A stored card adds its word; a king card opens the word choice and
  // changes no count; a failure says so.
  Words({12, 1, 3});
  EXPECT_EQ(lottery.GiftWindow()->Counts[2], 6u);
  EXPECT_EQ(LastNote(), "储值成功，您得到一个「寿」");
  Words({12, 1, 18});
  EXPECT_NE(lottery.WordChoiceWindow(), nullptr);
  EXPECT_EQ(lottery.GiftWindow()->Counts[17], 2u);
  Words({12, 2});
  EXPECT_EQ(LastNote(), "彩球卡储值失败");
  Words({14, 1});
  EXPECT_EQ(LastNote(), "兑奖成功");
  Words({14, 2});
  EXPECT_EQ(LastNote(), "兑奖失败");
  // A cut message names its missing field.
  EXPECT_THROW(Words({12, 1}), TFieldError);
}

// Both clients of a trade, played on one stage: the asked side answers the
// invitation, the asking side takes the answer, then the offers and steps.
TEST_F(Rewards, WordTradeBetweenTwoPlayers) {
  LotteryView lottery;
  // The asked client.
  Words(15, PackLong(40));
  EXPECT_EQ(question.Prompt, "阿青想与你换彩球卡，是否同意？");
  Answer(1);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A2 05 28 00 00 00 01", "A2 01"}));
  EXPECT_EQ(lottery.WordMode(), 1);
  Words(11, Bytes({1, 4, 0, 15, 2, 0}));
  ASSERT_NE(lottery.WordTradeWindow(), nullptr);
  EXPECT_TRUE(lottery.WordTradeWindow()->Visible);
  EXPECT_EQ(lottery.WordTradeWindow()->OwnCounts[0], 4);
  EXPECT_EQ(lottery.GiftWindow(), nullptr) << "the list went to the trade";
  // The partner's offer and money.
  Words(17, Bytes({2, 3, 0, 30, 1, 0}));
  EXPECT_EQ(lottery.WordTradeWindow()->Rows[1][1], "禄x 3");
  EXPECT_EQ(lottery.WordTradeWindow()->Rows[1][0], "福x 0");
  Words(22, PackLong(3000000000u));
  EXPECT_EQ(lottery.WordTradeWindow()->Money[1], "3000000000");
  // Confirm notices: the own id marks the own side, both say so.
  Words(20, PackLong(21));
  EXPECT_TRUE(lottery.WordTradeWindow()->Confirmed[0]);
  EXPECT_EQ(LastNote(), "对方已经确认了");
  Words(20, PackLong(40));
  EXPECT_TRUE(lottery.WordTradeWindow()->Confirmed[1]);
  Words({18});
  EXPECT_TRUE(lottery.WordTradeWindow()->Traded[1]);
  EXPECT_EQ(LastNote(), "对方已经再度确认了");
  Words({19, 1});
  EXPECT_EQ(lottery.WordTradeWindow(), nullptr);
  EXPECT_EQ(LastNote(), "交易成功");
  Words({19, 2});
  EXPECT_EQ(LastNote(), "交易取消");

  // The asking client: a refusal, then an acceptance.
  Words(16, PackLong(40) + Bytes({2}));
  EXPECT_EQ(LastNote(), "拒绝与你换彩球卡");
  EXPECT_TRUE(SentHex().empty());
  lottery.SetWordMode(0);
  Words(16, PackLong(40) + Bytes({1}));
  EXPECT_EQ(lottery.WordMode(), 1);
  ASSERT_NE(lottery.WordTradeWindow(), nullptr);
  EXPECT_EQ(lottery.WordTradeWindow()->Names[1], "阿青");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A2 01"});
  // Players not on the map are ignored.
  question.Prompt.clear();
  Words(15, PackLong(99));
  EXPECT_TRUE(question.Prompt.empty());
  Words(20, PackLong(99));
  EXPECT_FALSE(lottery.WordTradeWindow()->Confirmed[1]);
}

// A trade ended by the server's result or by the window's close box leaves
// the word lists going to the trade window; only the command panel's gift
// exchange sends them to the gift window again.
TEST_F(Rewards, WordListsAfterATradeGoToTheTradeWindowUntilTheGiftExchange) {
  LotteryView lottery;
  const auto closeBox = [&] {
    TB_ChangeWordForm* trade = lottery.WordTradeWindow();
    for (int32_t i = 0; i < trade->ChildCount; ++i)
      if (auto* b = dynamic_cast<Tqm_Button*>(trade->Child(i)); b && b->Tag == 9) {
        b->OnMouseDown();
        return;
      }
    ADD_FAILURE() << "the trade window has no close box";
  };
  const struct {
    const char* name;
    std::function<void()> end;
    std::vector<std::string> sent;
  } cases[] = {
      {"the server's result", [&] { Words({19, 1}); }, {}},
      {"the close box", closeBox, {"A2 09"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lottery.SetWordMode(0);
    Words(16, PackLong(40) + Bytes({1}));
    Words(11, Bytes({1, 4, 0}));
    ASSERT_NE(lottery.WordTradeWindow(), nullptr);
    SentHex();
    c.end();
    EXPECT_EQ(SentHex(), c.sent);
    ASSERT_EQ(lottery.WordTradeWindow(), nullptr);
    Words(11, Bytes({1, 6, 0}));
    ASSERT_NE(lottery.WordTradeWindow(), nullptr) << "the list went to the gift window";
    EXPECT_EQ(lottery.WordTradeWindow()->OwnCounts[0], 6);
    EXPECT_EQ(lottery.GiftWindow(), nullptr);
    CloseWordTradeForm();
  }
  // The panel's gift exchange asks for the list for the gift window.
  OpenLotteryGifts();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A2 01"});
  Words(11, Bytes({1, 7, 0}));
  ASSERT_NE(lottery.GiftWindow(), nullptr);
  EXPECT_EQ(lottery.GiftWindow()->Counts[0], 7u);
  EXPECT_EQ(lottery.WordTradeWindow(), nullptr);
}

}  // namespace dispatch_rewards_test

namespace dispatch_rewards_test {

// The server's timed-items notice (0x14 kind 4) offers the daily login: the
// window opens while the reward record of kind 5 holds a value, unless
// reward flag 10 is set.
TEST_F(Rewards, TheTimedItemsNoticeOpensTheDailyLoginWhileItsRecordHoldsAValue) {
  struct Case {
    const char* name;
    uint16_t value;  // of the reward record of kind 5 (entry 3)
    bool flag10;
    bool opens;
  };
  const Case cases[] = {
      {"a value", 2, false, true},
      {"no value", 0, false, false},
      {"a value, flag 10 set", 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewardsView().FreeDailyLoginWindow();
    stage.Dispatch(0xA9, Bytes({151, 49, 3, 5}) + PackWord(c.value));
    stage.Dispatch(0xA9, Bytes({151, 47}) + PackWord(10) + Bytes({c.flag10 ? 1 : 0}));
    stage.Dispatch(0x14, Bytes({4}) + PackLong(0) + PackLong(1) + PackLong(0));
    EXPECT_EQ(RewardsView().DailyLoginWindow() != nullptr, c.opens);
  }
}

}  // namespace dispatch_rewards_test
