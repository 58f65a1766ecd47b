// The dice tables: the house table's zones, bets, repeat, throw request,
// reveal and result on a fake clock, leaving; the party table's presses by
// state, stake entry, its server messages, the 15-second own turn, the own
// throw's animation and the result; dice outside 1..6, negative values and
// dialogs answered after the table has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/minigames/wex_dicehandle.h"
#include "features/minigames/wex_multidicehandle.h"
#include "graphics/qm_menuhandler.h"
#include "platform/clock.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/minigames_view.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dice_tables_test {

constexpr uint32_t kOwnId = 21;

class DiceTables : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(qm_NowTime);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(ManManager, &men);
    globals.Set(qm_GroupManager, &groups);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_StageCtrl, &stage);
    globals.Set(TextInputForm, &input);
    globals.Set(qm_OKCancelForm, &question);
    notes.Columns = 100;
    men.OwnMan = men.Items(men.AddMan(kOwnId));
    role.SetCharacterId(kOwnId);
    dest.SetSize(800, 600);
    scene.SceneKind = 0;
  }
  void TearDown() override { globals.Restore(); }

  int64_t Money() const {
    int64_t money = 0;
    role.AttributeValue(60, money);
    return money;
  }
  void SetMoney(int64_t money) { role.SetAttribute(60, money); }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    sent.clear();
    return out;
  }
  // One 20 ms frame of the table on the scene.
  void Frame() {
    clock.Advance(20);
    if (MiniGamesView().HouseTable()) MiniGamesView().HouseTable()->Draw(dest);
    if (MiniGamesView().PartyTable()) MiniGamesView().PartyTable()->Draw(dest);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Dispatch(uint8_t code, const std::string& payload) { stage.Dispatch(code, payload); }

  platform::FakeClock clock{100000};
  test_support::SavedGlobals globals;
  Tqm_MenuHandler menu;
  Tqm_ManManager men;
  Tqm_GroupManager groups;
  Tqm_Role role;
  Tqm_SceneCtrl scene;
  Tqm_NoteForm notes;
  Tqm_TextInputForm input;
  Tqm_OKCancelForm question;
  Tqm_StageCtrl stage;
  Tqm_MemSur dest;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
};

// Leaving either table, by the player or by the server, puts the panels
// back and leaves the message log in the mode the player chose.
TEST_F(DiceTables, LeavingATableKeepsTheLogsDisplayMode) {
  const auto pressHouse = [](const DiceButton& b) {
    MiniGamesView().HouseTable()->MouseDown(0, 0, b.Left + 1, b.Top + 1);
  };
  const struct {
    const char* what;
    char table;
    std::function<void()> leave;
  } cases[] = {
      {"house table, leave button", '\1', [&] { pressHouse(MiniGamesView().HouseTable()->LeaveButton); }},
      {"house table, no more rounds", '\1',
       [&] {
         Wex_DiceHandle& t = *MiniGamesView().HouseTable();
         t.State = 2;
         t.CupDown = 0;
         t.RevealTimer.Start();
         clock.Advance(2000);
         t.Draw(dest);
         ASSERT_TRUE(question.Asking());
         question.Cancel();
       }},
      {"party table, leave button", '\3',
       [&] {
         const DiceButton& b = MiniGamesView().PartyTable()->LeaveButton;
         MiniGamesView().PartyTable()->MouseDown(0, 0, b.Left + 1, b.Top + 1);
       }},
      {"party table, closed by the server", '\3', [&] { Dispatch(0xAB, std::string(1, '\7')); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scene.SceneKind = 1;
    notes.DisplayMode = 1;
    notes.StepDisplayMode();
    ASSERT_EQ(notes.DisplayMode, 2);
    Dispatch(0x9A, std::string(1, c.table));
    ASSERT_TRUE(MiniGamesView().HouseTable() || MiniGamesView().PartyTable());
    c.leave();
    EXPECT_EQ(MiniGamesView().HouseTable(), nullptr);
    EXPECT_EQ(MiniGamesView().PartyTable(), nullptr);
    EXPECT_EQ(scene.SceneKind, 1);
    EXPECT_EQ(notes.DisplayMode, 2);
  }
}

// ---- the house table -----------------------------------------------------------------------

class HouseDice : public DiceTables {
 protected:
  void SetUp() override {
    DiceTables::SetUp();
    SetMoney(20000);
    scene.SceneKind = 1;
    Dispatch(0x9A, std::string(1, '\1'));
    ASSERT_NE(MiniGamesView().HouseTable(), nullptr);
  }
  Wex_DiceHandle& Table() { return *MiniGamesView().HouseTable(); }
  // Shakes until the table takes bets.
  void ToBetting() {
    for (int i = 0; i < 200 && Table().State == 0; ++i) Frame();
    ASSERT_EQ(Table().State, 1);
  }
  // A left press in the zone, answered with the amount (or cancelled).
  void Bet(int zone, int32_t amount, bool ok = true) {
    const DiceBetZone& z = Table().Zones[static_cast<size_t>(zone)];
    Table().MouseDown(0, 0, z.Left + 1, z.Top + 1);
    ASSERT_EQ(Table().AmountDialogOpen, 1);
    EXPECT_EQ(input.Prompt, "请输入下注金额");
    input.Text = std::to_string(amount);
    input.Answer(ok);
  }
  void Press(const DiceButton& button, uint8_t which = 0) { Table().MouseDown(which, 0, button.Left + 1, button.Top + 1); }
};

TEST_F(HouseDice, OpeningSitsDownOnceAndTheZonesLieWhereTheTableShowsThem) {
  EXPECT_EQ(scene.SceneKind, 4);
  EXPECT_EQ(scene.DiceMode, 0);
  EXPECT_EQ(Table().SavedSceneKind, 1);
  Wex_DiceHandle* first = MiniGamesView().HouseTable();
  Dispatch(0x9A, std::string(1, '\1'));
  EXPECT_EQ(MiniGamesView().HouseTable(), first);
  // zone, chip position, ratio
  const struct {
    int zone;
    int32_t x, y, ratio;
  } rows[] = {{0, 259, 160, 200}, {1, 328, 160, 60}, {4, 254, 201, 12},  {8, 251, 246, 7},   {11, 475, 246, 12},
              {15, 478, 295, 200}, {16, 159, 346, 200}, {21, 562, 346, 200}, {22, 193, 175, 1}, {23, 174, 271, 1},
              {24, 547, 192, 1},  {25, 553, 270, 1}};
  for (const auto& row : rows) {
    const DiceBetZone& z = Table().Zones[static_cast<size_t>(row.zone)];
    EXPECT_EQ(z.ChipX(), row.x) << row.zone;
    EXPECT_EQ(z.ChipY(), row.y) << row.zone;
    EXPECT_EQ(z.Ratio, row.ratio) << row.zone;
  }
  // The rectangle holds its left and top edge, not its right and bottom.
  const DiceBetZone& zone3 = Table().Zones[3];
  EXPECT_TRUE(zone3.Contains(460, 162));
  EXPECT_FALSE(zone3.Contains(524, 180));
  EXPECT_FALSE(zone3.Contains(480, 198));
}

TEST_F(HouseDice, TheShakeTakesThreePassesOfSixFramesThenThePromptBlinks) {
  int frames = 0;
  while (Table().State == 0 && frames < 200) {
    Frame();
    ++frames;
  }
  // 18 steps of 100 ms; each re-arms its timer the frame after it fired,
  // so at 20 ms a frame a step takes six frames.
  EXPECT_EQ(frames, 108);
  EXPECT_EQ(Table().State, 1);
  // The prompt begins hidden for 500 ms, then shows for 1,500 ms.
  WexTime freshShown, freshHidden;
  std::string pattern;
  for (int step = 0; step < 8; ++step) {
    pattern += DicePromptVisible(freshShown, freshHidden) ? 'x' : '.';
    clock.Advance(250);
  }
  EXPECT_EQ(pattern, "..xxxxxx");
  for (int step = 0; step < 4; ++step) {
    pattern += DicePromptVisible(freshShown, freshHidden) ? 'x' : '.';
    clock.Advance(250);
  }
  EXPECT_EQ(pattern, "..xxxxxx..xx");
}

TEST_F(HouseDice, ABetReplacesTheZonesBetWithinTheMoneyAndTheLimit) {
  struct Row {
    const char* name;
    int64_t money;
    int32_t oldBet, amount;
    bool ok;
    int32_t bet;
    int64_t moneyAfter;
    const char* note;
  };
  const Row rows[] = {
      {"the limit", 20000, 0, 10000, true, 10000, 10000, ""},
      {"over the limit", 20000, 0, 10001, true, 0, 20000, "每次下注不可超过一万元"},
      {"over the limit and the money", 5000, 0, 10001, true, 0, 5000, ""},
      {"more than the money before the old bet comes back", 600, 500, 800, true, 500, 600, ""},
      {"the money left, with the old bet back", 600, 500, 600, true, 600, 500, ""},
      {"nothing", 1000, 0, 0, true, 0, 1000, ""},
      {"cancelled", 1000, 300, 200, false, 300, 1000, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Table().State = 1;
    Table().Zones[7].Bet = row.oldBet;
    Table().TotalBet = row.oldBet;
    SetMoney(row.money);
    notes.Notices.clear();
    Bet(7, row.amount, row.ok);
    EXPECT_EQ(Table().AmountDialogOpen, 0);
    EXPECT_EQ(Table().Zones[7].Bet, row.bet);
    EXPECT_EQ(Table().TotalBet, row.bet);
    EXPECT_EQ(Money(), row.moneyAfter);
    EXPECT_EQ(LastNote(), row.note);
  }
}

TEST_F(HouseDice, TheThrowSendsEveryBetInZoneOrderAndTheRepeatLaysThemAgain) {
  ToBetting();
  Press(Table().ThrowButton);  // nothing laid: nothing sent
  EXPECT_TRUE(SentHex().empty());
  Bet(17, 2000);
  Bet(3, 100);
  Press(Table().ThrowButton);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"7E 03 64 00 11 D0 07"});
  EXPECT_EQ(Table().ThrowButton.Pressed, 1);
  Table().MouseUp(0, 0, 0, 0);
  EXPECT_EQ(Table().ThrowButton.Pressed, 0);
  // The server's throw: 17,900 left + 2,100 laid, 4,000 back.
  Dispatch(0x9B, std::string("\2\3\4", 3) + PackLong(4000));
  EXPECT_EQ(Table().State, 2);
  EXPECT_EQ(Table().Win, -16000);
  EXPECT_EQ(Money(), 4000);
  for (int i = 0; i < 300 && Table().State != 3; ++i) Frame();
  ASSERT_TRUE(question.Asking());
  question.Confirm();  // play again
  EXPECT_EQ(Table().State, 0);
  EXPECT_EQ(Table().Zones[17].Bet, 0);
  ToBetting();
  // Zone 3 fits, zone 17 no longer does; each one is tried on its own.
  SetMoney(1500);
  Press(Table().RepeatButton);
  EXPECT_EQ(Table().Zones[3].Bet, 100);
  EXPECT_EQ(Table().Zones[17].Bet, 0);
  EXPECT_EQ(Table().TotalBet, 100);
  EXPECT_EQ(Money(), 1400);
  // Once per round.
  SetMoney(5000);
  Press(Table().RepeatButton);
  EXPECT_EQ(Table().Zones[17].Bet, 0);
}

// While bets are taken the cup stands under the chips: a chip laid where
// the cup reaches is seen over it.
TEST_F(HouseDice, TheChipsOfTheBetsLieOverTheCup) {
  const auto paint = [](Tqm_Mem8bit& picture, int32_t w, int32_t h, uint16_t colour) {
    picture.SetSize(w, h);
    for (int32_t y = 0; y < h; ++y) std::fill_n(picture.Row(y), w, colour);
  };
  paint(Table().CupPicture, 120, 200, 0x001F);
  paint(Table().ChipPicture, 40, 30, 0xF800);
  ToBetting();
  Frame();
  const DiceBetZone& zone = Table().Zones[3];  // its chip at (466, 160) meets the cup from x 485
  const int32_t x = 490, y = zone.ChipY() + 10;
  ASSERT_EQ(dest.Pixel(x, y), 0x001F);
  Bet(3, 100);
  Frame();
  EXPECT_EQ(dest.Pixel(x, y), 0xF800);
}

TEST_F(HouseDice, TheRightButtonTakesABetOffEvenWithTheDialogOpen) {
  ToBetting();
  Bet(5, 700);
  const DiceBetZone& z = Table().Zones[5];
  Table().MouseDown(0, 0, Table().Zones[9].Left + 1, Table().Zones[9].Top + 1);
  ASSERT_EQ(Table().AmountDialogOpen, 1);
  // A left press does nothing at all while the dialog is open, not even leaving.
  Press(Table().LeaveButton);
  EXPECT_NE(MiniGamesView().HouseTable(), nullptr);
  Table().MouseDown(1, 0, z.Left + 1, z.Top + 1);
  EXPECT_EQ(Table().Zones[5].Bet, 0);
  EXPECT_EQ(Table().TotalBet, 0);
  EXPECT_EQ(Money(), 20000);
}

TEST_F(HouseDice, TheResultSaysWonOrLostByTheNetChange) {
  struct Row {
    int32_t newMoney;
    const char* text;
  };
  // 1,000 laid of 5,000: 4,000 left while the dice roll.
  const Row rows[] = {{9000, "你赢了4000元"}, {4000, "你输了1000元"}, {5000, "你赢了0元"}};
  for (const Row& row : rows) {
    Table().TotalBet = 1000;
    SetMoney(4000);
    Dispatch(0x9B, std::string("\1\1\1", 3) + PackLong(row.newMoney));
    EXPECT_EQ(Table().ResultText(), row.text);
  }
}

TEST_F(HouseDice, DiceOutsideOneToSixAreTakenAndDrawnAsNoFace) {
  for (const std::array<int32_t, 3>& faces :
       {std::array<int32_t, 3>{0, 2, 3}, std::array<int32_t, 3>{1, 7, 3}, std::array<int32_t, 3>{1, 2, 255}}) {
    SCOPED_TRACE(faces[0] * 1000 + faces[1] * 100 + faces[2]);
    Table().State = 0;
    Table().TotalBet = 100;
    SetMoney(20000);
    std::string dice;
    for (int32_t die : faces) dice.push_back(static_cast<char>(die));
    Dispatch(0x9B, dice + PackLong(500));
    EXPECT_EQ(Table().State, 2);
    EXPECT_EQ(Table().Dice, faces);
    EXPECT_EQ(Table().Win, 500 - 20000 - 100);
    EXPECT_EQ(Money(), 500);
    // The cup rises and the dice are drawn.
    Frames(40);
  }
}

TEST_F(HouseDice, ANegativeMoneyDropsTheThrow) {
  Table().TotalBet = 100;
  Dispatch(0x9B, std::string("\1\2\3", 3) + PackLong(-1));
  EXPECT_EQ(Table().State, 0);
  EXPECT_EQ(Money(), 20000);
}

TEST_F(HouseDice, TheCupRisesThenTheResultAndTheQuestionComeTwoSecondsLater) {
  ToBetting();
  Bet(0, 1000);
  Dispatch(0x9B, std::string("\6\5\4", 3) + PackLong(23000));
  int lift = 0;
  while (Table().CupDown == 1 && lift < 100) {
    Frame();
    ++lift;
  }
  EXPECT_EQ(lift, 27);
  EXPECT_EQ(Table().CupOffset, -81);
  clock.Advance(1999);
  Table().Draw(dest);
  EXPECT_EQ(Table().State, 2);
  EXPECT_FALSE(question.Asking());
  clock.Advance(1);
  Table().Draw(dest);
  EXPECT_EQ(Table().State, 3);
  EXPECT_EQ(Table().TotalBet, 0);
  EXPECT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "要再试一下手气吗");
  EXPECT_EQ(Table().ResultText(), "你赢了3000元");
  // "No" leaves without giving anything back.
  question.Cancel();
  EXPECT_EQ(MiniGamesView().HouseTable(), nullptr);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"7D 00"});
  EXPECT_EQ(Money(), 23000);
  EXPECT_EQ(scene.SceneKind, 1);
}

TEST_F(HouseDice, LeavingGivesTheUnthrownBetsBackButNotThoseBeingRevealed) {
  ToBetting();
  Bet(2, 900);
  Press(Table().LeaveButton);
  EXPECT_EQ(MiniGamesView().HouseTable(), nullptr);
  EXPECT_EQ(Money(), 20000);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"7D 00"});
  EXPECT_EQ(scene.SceneKind, 1);
  // A throw arriving afterwards finds no table.
  Dispatch(0x9B, std::string("\1\2\3", 3) + PackLong(1));
  EXPECT_EQ(Money(), 20000);

  Dispatch(0x9A, std::string(1, '\1'));
  ToBetting();
  Bet(2, 900);
  Dispatch(0x9B, std::string("\1\2\3", 3) + PackLong(19100));
  Press(Table().LeaveButton);
  EXPECT_EQ(Money(), 19100);
}

TEST_F(HouseDice, ThePlayAgainAnswerAfterLeavingFindsNoTable) {
  Table().State = 2;
  Table().CupDown = 0;
  Table().RevealTimer.Start();
  clock.Advance(2000);
  Table().Draw(dest);
  ASSERT_TRUE(question.Asking());
  Press(Table().LeaveButton);
  ASSERT_EQ(MiniGamesView().HouseTable(), nullptr);
  question.Confirm();
  EXPECT_EQ(MiniGamesView().HouseTable(), nullptr);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"7D 00"});
}

// ---- the party table -----------------------------------------------------------------------

class PartyDice : public DiceTables {
 protected:
  // A party of the leader and two members; the own character is `own`.
  void Open(uint32_t leader, bool ownLeads) {
    for (uint32_t id : {31u, 32u, 33u})
      if (!men.FindMan(id)) men.AddMan(id);
    const int32_t g = groups.AddGroup(leader, "party");
    groups.OwnGroupLeader = leader;
    Tqm_Group* group = groups.Items(g);
    group->MemberCount = 2;
    group->Members = {leader == kOwnId ? 31u : kOwnId, 32u};
    men.OwnMan->GroupLeader = ownLeads ? 1 : 0;
    men.OwnMan->Group = leader;
    Dispatch(0x9A, std::string(1, '\3'));
    ASSERT_NE(MiniGamesView().PartyTable(), nullptr);
  }
  Wex_MultiDiceHandle& Table() { return *MiniGamesView().PartyTable(); }
  void Sub(uint8_t sub, const std::string& rest = "") { Dispatch(0xAB, std::string(1, static_cast<char>(sub)) + rest); }
  void Press(const DiceButton& button) { Table().MouseDown(0, 0, button.Left + 1, button.Top + 1); }
};

TEST_F(PartyDice, TheLeaderSetsTheStakeWithinTheMoney) {
  SetMoney(5000);
  scene.SceneKind = 1;
  Open(kOwnId, true);
  EXPECT_EQ(scene.SceneKind, 4);
  EXPECT_EQ(scene.DiceMode, 1);
  EXPECT_EQ(Table().State, 0);
  EXPECT_EQ(Table().Players, (std::array<uint32_t, 7>{kOwnId, 31, 32, 0, 0, 0, 0}));
  struct Row {
    uint8_t state;
    int32_t stake, amount;
    const char* sent;
    const char* note;
  };
  const Row rows[] = {
      {0, 0, 5000, "87 01 88 13 00 00", ""},       {0, 0, 5001, "", "设定赌注失败"},
      {0, 0, 0, "", "设定赌注失败"},                 {3, 3000, 8000, "87 05 40 1F 00 00", ""},
      {3, 3000, 8001, "", "设定赌注失败"},           {4, 0, 100, "", "设定赌注失败"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.amount);
    Table().State = row.state;
    Table().Stake = row.stake;
    notes.Notices.clear();
    Table().OnStakeAmount(true, row.amount);
    const std::vector<std::string> hex = SentHex();
    EXPECT_EQ(hex.empty() ? "" : hex[0], row.sent);
    EXPECT_EQ(LastNote(), row.note);
  }
  // Through the confirm button and the dialog.
  Table().State = 0;
  Press(Table().ConfirmButton);
  EXPECT_EQ(input.Prompt, "请输入下注金额");
  input.Text = "4000";
  input.Answer(true);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"87 01 A0 0F 00 00"});
}

TEST_F(PartyDice, PressesFollowTheStateTable) {
  SetMoney(1000);
  Open(kOwnId, true);
  struct Row {
    uint8_t state;
    bool leader, memberConfirmed;
    int32_t stake;
    bool throwButton;
    const char* note;
    const char* sent;
    uint8_t stateAfter;
  };
  const Row rows[] = {
      {0, true, true, 0, false, "队员已确认赌注,不可变更赌注", "", 0},
      {0, true, false, 0, true, "请先设定赌注", "", 0},
      {1, false, false, 0, false, "等待队长输入赌注", "", 1},
      {1, false, false, 0, true, "等待队长输入赌注", "", 1},
      {2, false, false, 1001, false, "钱不够", "", 2},
      {2, false, false, 1000, false, "", "87 02", 2},
      {2, false, false, 100, true, "请先确认赌注", "", 2},
      {3, true, false, 100, true, "需有队员确认赌注", "", 3},
      {3, true, true, 100, true, "", "87 03", 7},
      {3, false, true, 100, true, "", "", 3},
      {4, false, false, 100, false, "赌局已开始", "", 4},
      {6, false, false, 100, false, "赌局已开始", "", 6},
      {5, false, false, 100, true, "", "87 03", 7},
      {7, false, false, 100, true, "", "", 7},
      {8, false, false, 100, false, "", "", 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.state));
    Table().Players[0] = row.leader ? kOwnId : 31;
    Table().Players[1] = row.leader ? 31 : kOwnId;
    Table().Confirmed = {};
    Table().Confirmed[2] = row.memberConfirmed ? 1 : 0;
    Table().State = row.state;
    Table().Stake = row.stake;
    notes.Notices.clear();
    Press(row.throwButton ? Table().ThrowButton : Table().ConfirmButton);
    Table().MouseUp(0, 0, 0, 0);
    const std::vector<std::string> hex = SentHex();
    EXPECT_EQ(hex.empty() ? "" : hex[0], row.sent);
    EXPECT_EQ(LastNote(), row.note);
    EXPECT_EQ(Table().State, row.stateAfter);
  }
}

TEST_F(PartyDice, TheServerDrivesTheStakePotSlotsAndClose) {
  Open(31, false);
  EXPECT_EQ(Table().State, 1);
  Sub(4, PackLong(1000));
  EXPECT_EQ(Table().State, 2);
  EXPECT_EQ(Table().Pot, 1000);
  // Each confirmation adds the stake: the leader's and two more.
  Sub(1, PackLong(32));
  Sub(1, PackLong(kOwnId));
  EXPECT_EQ(Table().Pot, 3000);
  EXPECT_EQ(Table().State, 3);
  EXPECT_EQ(Table().Confirmed, (std::array<uint8_t, 7>{1, 1, 1, 0, 0, 0, 0}));
  // Another's throw is animated; a die outside 1..6 is taken as it stands
  // and drawn as no face.
  Sub(3, PackLong(32) + std::string("\7\1", 2));
  EXPECT_EQ(Table().State, 6);
  EXPECT_EQ(Table().Sums[2], 8);
  EXPECT_EQ(Table().Dice, (std::array<int32_t, 2>{7, 1}));
  Frame();
  Table().State = 3;
  Sub(3, PackLong(32) + std::string("\3\4", 2));
  EXPECT_EQ(Table().State, 6);
  EXPECT_EQ(Table().Sums[2], 7);
  EXPECT_EQ(Table().Dice, (std::array<int32_t, 2>{3, 4}));
  // A refused stake change.
  Sub(10, std::string(1, '\0'));
  EXPECT_EQ(LastNote(), "已有人确认赌注不可变更赌注");
  // A member leaves: the later slots move down.
  Sub(2, PackLong(kOwnId));
  EXPECT_EQ(Table().Players, (std::array<uint32_t, 7>{31, 32, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Table().Sums[1], 7);
  // The leader leaves: the table closes, nothing is sent.
  Sub(2, PackLong(31));
  EXPECT_EQ(LastNote(), "队长结束赌局");
  EXPECT_EQ(MiniGamesView().PartyTable(), nullptr);
  EXPECT_EQ(scene.SceneKind, 0);
  EXPECT_TRUE(SentHex().empty());
}

TEST_F(PartyDice, NegativeIntegersAreTakenAsTheyStand) {
  SetMoney(5000);
  Open(31, false);
  Sub(4, PackLong(-5));
  EXPECT_EQ(Table().Stake, -5);
  EXPECT_EQ(Table().Pot, -5);
  EXPECT_EQ(Table().State, 2);
  // A negative id sits at no slot: the stake still goes to the pot.
  Sub(1, PackLong(-1));
  EXPECT_EQ(Table().Pot, -10);
  Sub(2, PackLong(-1));
  EXPECT_EQ(Table().Players, (std::array<uint32_t, 7>{31, kOwnId, 32, 0, 0, 0, 0}));
  Sub(10, std::string(1, '\1') + PackLong(-3));
  EXPECT_EQ(Table().Stake, -3);
  EXPECT_EQ(Table().Pot, -3);
  // The own money holds no negative value.
  EXPECT_THROW(Sub(5, PackLong(-1)), std::out_of_range);
  EXPECT_EQ(Table().MoneyAfter, 0);
  EXPECT_EQ(Money(), 5000);
}

TEST_F(PartyDice, TheOwnTurnThrowsByItselfAfterFifteenSeconds) {
  Open(31, false);
  Sub(6);
  EXPECT_EQ(Table().State, 5);
  std::vector<int32_t> shown;
  for (int ms = 0; ms < 15000 - 20; ms += 20) {
    Frame();
    const int32_t left = 15 - Table().CountdownSeconds;
    if (shown.empty() || shown.back() != left) shown.push_back(left);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_TRUE(SentHex().empty());
  EXPECT_EQ(Table().State, 5);
  Frame();  // 15,000 ms after the turn began
  EXPECT_EQ(15 - Table().CountdownSeconds, 0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"87 03"});
  EXPECT_EQ(Table().State, 7);
}

// Each own turn counts its fifteen seconds from its own start, however early
// the last turn's throw came.
TEST_F(PartyDice, EachOwnTurnCountsFromItsOwnStart) {
  for (const int throwAfterMs : {200, 3000}) {
    SCOPED_TRACE(throwAfterMs);
    Open(31, false);
    Sub(6);
    Frames(throwAfterMs / 20);
    Press(Table().ThrowButton);
    EXPECT_EQ(SentHex(), std::vector<std::string>{"87 03"});
    Sub(3, PackLong(kOwnId) + std::string("", 2));
    Sub(9);
    Frames(260);  // the result, then a new round
    ASSERT_EQ(Table().State, 1);
    clock.Advance(20000);
    Sub(6);
    Frame();
    EXPECT_EQ(15 - Table().CountdownSeconds, 14);
    EXPECT_TRUE(SentHex().empty());
    Frames(15000 / 20 - 2);
    EXPECT_TRUE(SentHex().empty());
    Frame();
    EXPECT_EQ(SentHex(), std::vector<std::string>{"87 03"});
    Sub(7);
    ASSERT_EQ(MiniGamesView().PartyTable(), nullptr);
    groups.Clear();
  }
}

TEST_F(PartyDice, TheOwnThrowAnimatesUntilItsDiceArriveThenReportsOnce) {
  Open(31, false);
  Table().State = 7;
  Frames(200);  // 4 s: the animation repeats
  EXPECT_EQ(Table().State, 7);
  EXPECT_TRUE(SentHex().empty());
  Sub(3, PackLong(kOwnId) + std::string("\6\6", 2));
  EXPECT_EQ(Table().Sums[1], 12);
  Frames(60);  // 12 steps of 50 ms, re-armed the frame after
  EXPECT_EQ(Table().State, 4);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"87 04"});
  Table().State = 7;
  Frames(60);
  EXPECT_EQ(Table().State, 4);
  EXPECT_TRUE(SentHex().empty());
}

TEST_F(PartyDice, TheResultLineAndTheNextRoundFiveSecondsLater) {
  SetMoney(5000);
  Open(31, false);
  struct Row {
    uint8_t confirmed;
    int32_t moneyAfter;
    const char* text;
  };
  const Row rows[] = {{1, 7000, "你赢了2000元"}, {1, 4000, "你输了800元"}, {1, 5000, ""}, {0, 4000, "此赌局结束"}};
  for (const Row& row : rows) {
    Table().Stake = 800;
    Table().Confirmed[1] = row.confirmed;
    Table().MoneyAfter = row.moneyAfter;
    EXPECT_EQ(Table().ResultText(), row.text);
  }
  Sub(5, PackLong(7000));
  EXPECT_EQ(Money(), 7000);
  Sub(9);
  EXPECT_EQ(Table().State, 8);
  Frames(250);
  EXPECT_EQ(Table().State, 8);
  Frame();
  EXPECT_EQ(Table().State, 1);  // a member again
  EXPECT_EQ(Table().StartMoney, 7000);
  EXPECT_EQ(Table().Pot, 0);
}

TEST_F(PartyDice, AMemberLeavingAlsoLeavesThePartyTheLeaderOnlyBetweenGames) {
  Open(31, false);
  Press(Table().LeaveButton);
  EXPECT_EQ(MiniGamesView().PartyTable(), nullptr);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"7D 00", "29"}));
  groups.Clear();
  Open(kOwnId, true);
  Table().State = 4;
  Press(Table().LeaveButton);
  EXPECT_EQ(LastNote(), "队长于赌局开始后不得离开赌局");
  ASSERT_NE(MiniGamesView().PartyTable(), nullptr);
  Table().State = 3;
  Press(Table().LeaveButton);
  EXPECT_EQ(MiniGamesView().PartyTable(), nullptr);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"7D 00"});
}

TEST_F(PartyDice, WithoutAPartyTheTableWaitsAsAMemberAndDrawsNoTexts) {
  Dispatch(0x9A, std::string(1, '\3'));
  ASSERT_NE(MiniGamesView().PartyTable(), nullptr);
  EXPECT_EQ(Table().State, 1);
  EXPECT_EQ(Table().Players, (std::array<uint32_t, 7>{}));
  Frames(3);
  Sub(7);
  EXPECT_EQ(LastNote(), "赌局取消");
  EXPECT_EQ(MiniGamesView().PartyTable(), nullptr);
}

TEST_F(PartyDice, TheStakeAnswerAfterTheServerClosedTheTableSendsNothing) {
  SetMoney(5000);
  Open(kOwnId, true);
  Press(Table().ConfirmButton);
  ASSERT_EQ(input.Prompt, "请输入下注金额");
  Sub(7);
  ASSERT_EQ(MiniGamesView().PartyTable(), nullptr);
  input.Text = "100";
  input.Answer(true);
  EXPECT_TRUE(SentHex().empty());
}

}  // namespace dice_tables_test
