// The dispatcher's table and routes: every code reaches its handler or a
// warning-log line with its number.
#include <stdexcept>

#include "battle/qo_fight.h"
#include "dispatch_fixture.h"

namespace {

using DispatcherTable = DispatchTest;

// A listed code has a name even when its handler is not built, because Dispatch puts that name
// into the "not yet handled" line. Codes without an entry, and codes outside 0 to 255, give an
// empty name and count as not built.
TEST_F(DispatcherTable, NamesTheHandlerOfEveryRoutedCode) {
  struct Case {
    int code;
    const char* name;
    bool built;
  } cases[] = {
      {1, "Tqm_StageCtrl.OnLoginResult", true},
      {5, "Tqm_StageCtrl.OnKicked", true},
      {30, "Tqm_StageCtrl.OnEnterGame", true},
      {148, "Tqm_StageCtrl.OnAskReferrer", true},
      {2, "Tqm_StageCtrl.OnMenAppear", false},
      {93, "HandleMiscNotice", false},
      {198, "Tqm_StageCtrl.OnBattleMessage", true},
      {210, "Tqm_StageCtrl.OnBattleMessage", true},
      {251, "Tqm_StageCtrl.OnBattleMessage", true},
      {253, "Tqm_StageCtrl.OnBattleMessage", true},
      {209, "Tqm_StageCtrl.OnBattleStart", false},
      {252, "HandleWarKind19Message", false},
      {255, "Tqm_StageCtrl.OnPayloadLength", false},
      {0, "", false},
      {12, "", false},
      {254, "", false},
      {256, "", false},
      {-1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(Tqm_StageCtrl::HandlerName(c.code), c.name);
    EXPECT_EQ(Tqm_StageCtrl::HandlerBuilt(c.code), c.built);
  }
  int named = 0;
  // The result is dereferenced, so a code without a handler must give an empty string and not
  // null.
  for (int code = 0; code < 256; ++code) named += *Tqm_StageCtrl::HandlerName(code) != '\0';
  // 210 to 251 are 42 codes, which makes 227 named ones. Adding or removing a route changes this
  // sum.
  EXPECT_EQ(named, 184 + 42 + 1);  // the listed codes, 210..251 and 151
}

// Code 151 is routed a second time by its first payload byte: 11 and 30 lead to the lottery cards,
// 31 and 50 to the lotto, while 0 and 51 lie just outside. None of these messages may throw, send
// or show a box.
TEST_F(DispatcherTable, UnknownAndUnbuiltCodesAreLoggedWithTheirNumber) {
  const struct {
    int code;
    std::string payload;
    // Searched for as a fragment, so the rest of the log line is free to differ.
    const char* expected;
  } cases[] = {
      {0, "", "code 0 without a handler"},
      {12, "abc", "code 12 without a handler (3 bytes)"},
      {254, "", "code 254 without a handler"},
      {300, "x", "code 300 out of range"},
      {-7, "", "code -7 out of range"},
      {2, "xy", "received message 2 (Tqm_StageCtrl.OnMenAppear, 2 bytes) not yet handled"},
      {252, "", "received message 252 (HandleWarKind19Message, 0 bytes) not yet handled"},
      {151, Bytes({0}), "code 151 sub-code 0 without a handler"},
      {151, Bytes({51}), "code 151 sub-code 51 without a handler"},
      {151, Bytes({11}), "message 151 (Tqm_StageCtrl.OnLotteryCardMessage, 1 bytes) not yet handled"},
      {151, Bytes({30}), "message 151 (Tqm_StageCtrl.OnLotteryCardMessage"},
      {151, Bytes({31}), "message 151 (Tqm_StageCtrl.OnLottoMessage"},
      {151, Bytes({50}), "message 151 (Tqm_StageCtrl.OnLottoMessage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The log file keeps growing through the loop, so the count taken before the call shows that
    // exactly one line was added.
    const size_t before = WarningLines().size();
    stage.Dispatch(c.code, c.payload);
    const auto lines = WarningLines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find(c.expected), std::string::npos) << lines.back();
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Boxes().empty());
}

// The sub-code has to be read before a route can be chosen, so an empty payload raises an error
// and not a warning line.
TEST_F(DispatcherTable, LotteryWithoutPayloadRaisesARangeError) {
  EXPECT_THROW(stage.Dispatch(151, ""), std::out_of_range);
}

TEST_F(DispatcherTable, EmptyCode3DoesNothing) {
  stage.Dispatch(3, "anything");
  EXPECT_TRUE(WarningLines().empty());
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DispatcherTable, BattleMessagesReachTheBattleLinkOnlyInABattle) {
  stage.Dispatch(0xD2, "x");
  EXPECT_TRUE(WarningLines().empty());  // outside a battle: nothing
  TQo_Fight fight;
  // The global points at a local object and the fixture does not reset it, so it must be null
  // again before the test ends.
  QoFight = &fight;
  stage.Dispatch(0xD2, "x");
  stage.Dispatch(0xC6, "");
  QoFight = nullptr;
  const auto lines = WarningLines();
  // Three messages were sent but only two lines appear, as the first came outside a battle. 0xD2
  // is 210 and 0xC6 is 198.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("battle message 210"), std::string::npos);
  EXPECT_NE(lines[1].find("battle message 198"), std::string::npos);
}

TEST_F(DispatcherTable, HandlerErrorsLeaveTheFollowingMessagesAlone) {
  // As the tick drains: each message inside its own guard.
  const std::vector<std::pair<int, std::string>> queue = {
      {1, ""},                              // short login result: range error
      {0x36, Bytes({2})},                   // role deletion failed: a log line
      {5, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},  // negative id: range error
      {0x16, Bytes({1})},                   // password changed: a log line
  };
  // Failing and working messages alternate, so both log lines can only appear if an error leaves
  // the controller usable. Only range errors are caught here; another exception type would fail
  // the test.
  int errors = 0;
  for (const auto& [code, payload] : queue) {
    try {
      stage.Dispatch(code, payload);
    } catch (const std::out_of_range&) {
      ++errors;
    }
  }
  EXPECT_EQ(errors, 2);
  ASSERT_EQ(notes.Lines.size(), 2u);
  EXPECT_EQ(notes.Lines[0].text, "删除角色失败");
  EXPECT_EQ(notes.Lines[1].text, "更改密码成功");
}

}  // namespace
