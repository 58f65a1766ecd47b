// The login, account and role handlers, reached through the dispatcher.
#include <stdexcept>

#include "base/qm_filelog.h"
#include "datawriter/rolewriter.h"
#include "dispatch_fixture.h"
#include "features/competitions/qm_crossserverlobby.h"
#include "features/items/items_module.h"
#include "features/lottery/zor_happypoke.h"
#include "features/npctalk/qm_monthcardform3.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "platform/codepage.h"
#include "support/file_bytes.h"
#include "support/global_guard.h"
#include "support/players.h"
#include "support/views/competitions_view.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/lottery_view.h"
#include "support/views/npctalk_view.h"
#include "ui/qm_loginform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The tests feed raw message payloads to a stage controller's Dispatch and check its fields, the
// message boxes and notices, and the bytes it sends. The fixture starts with a login under way:
// WaitingLogin is 1 and the password is "secret1", so a test can see whether a result ends the
// wait or wipes the text. Table tests make a new Tqm_StageCtrl for each row because one result can
// leave it quitting or in another stage. The sender, the form and the record of sent messages stay
// shared between rows, so rows that depend on them reset them first.
class LoginHandlers : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    stage.WaitingLogin = 1;
    stage.Password = "secret1";
  }
  // A successful login result: reserved bytes, the account field, then the
  // rest as given.
  static std::string Success(const std::string& account, const std::string& rest) {
    // The leading 1 marks success, where refusals begin with 0 and a failure code. The account
    // length is a single byte, so "ab00000012" goes out as 1, four reserved bytes, 10 and then the
    // ten characters.
    return Bytes({1, 9, 9, 9, 9, static_cast<int>(account.size())}) + account + rest;
  }
  // The rest of a normal login result: account text, 7 info bytes, the id.
  static std::string Record(const std::string& text, int32_t id) {
    // Record("hello", 4711) is 17 bytes: the length byte, five characters, seven info bytes and a
    // four-byte id with its low byte first. A mode byte, where a test wants one, is appended
    // behind the id.
    return Bytes({static_cast<int>(text.size())}) + text + Bytes({1, 2, 3, 4, 5, 6, 7}) +
           PackLong(static_cast<uint32_t>(id));
  }
};

TEST_F(LoginHandlers, RefusalsShowTheirBoxAndQuitOrLetThePlayerRetry) {
  // The box, the quit and the log entry are separate choices. Codes 25 and 30 show the same text
  // but only 25 quits, and 51, 55 and 56 show a box without logging it. An unknown code such as 99
  // still ends the wait and is still kept as LastLoginResult.
  const struct {
    int failure;
    const char* box;  // nullptr: no box
    bool quits;
    bool logged;  // the error log keeps the refusal
  } cases[] = {
      {1, "账号登录错误", false, true},
      {2, "用户名不存在", false, true},
      {3, "账号或密码太简单,请重新输入", false, true},
      {8, "密码错误", false, true},
      {11, "帐号密码错误", true, true},
      {15, "帐号已有人使用", false, true},
      {16, "账号封停,不能登录", false, true},
      {17, "同一ip登陆帐号数超过阀值", false, true},
      {20, "客户端版本与服务器版本不匹配！", true, true},
      {25, "连接不到服务器", true, true},
      {30, "连接不到服务器", false, true},
      {51, "您所提供的认证资讯不规范", false, false},
      {52, "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。", true, true},
      {53, "账号信息错误", true, true},
      {54, "您已有身份证信息", true, true},
      {55, "您所提供的认证资讯不规范", false, false},
      {56, "身份证信息已被注册", false, false},
      {99, nullptr, false, false},
  };
  TFileLog errors;
  errors.SetFileName(WarningPath() + ".errors", false, "log");
  errors.Open();
  // Declared after the log, so the guard is destroyed first and ErrorLog points elsewhere again
  // before the log object goes.
  test_support::ScopedGlobal guard(ErrorLog, &errors);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    Tqm_StageCtrl s(&sender);
    // The global has to follow the controller of this row, since s lives only for one pass of the
    // loop.
    qm_StageCtrl = &s;
    Tqm_LoginForm form;
    test_support::ScopedGlobal formGuard(qm_LoginForm, &form);
    s.WaitingLogin = 1;
    s.Password = "secret1";
    // The log file grows through the whole loop, so only the text added by this dispatch counts.
    // Without the cut, the entry of code 25 would satisfy the search for code 30, which has the
    // same text.
    const std::string logBefore = test_support::FileText(errors.FilePath());
    s.Dispatch(1, Bytes({0, c.failure}));
    const std::string logged = test_support::FileText(errors.FilePath()).substr(logBefore.size());
    // The box text is GBK while the log file holds UTF-8, hence the conversion before the search.
    // A row without a box searches for "?", which must not turn up in the new text.
    EXPECT_EQ(c.logged, logged.find(platform::GbkToUtf8(c.box ? c.box : "?")) != std::string::npos) << logged;
    EXPECT_EQ(s.WaitingLogin, 0);
    EXPECT_EQ(form.LastLoginResult, c.failure);
    const auto boxes = Boxes();
    if (c.box) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], c.box);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    EXPECT_EQ(s.QuitPending, c.quits ? 1 : 0);
    EXPECT_EQ(s.MainWindowClosed, c.quits ? 1 : 0);
    // Quitting wipes the password.
    EXPECT_EQ(s.Password == "secret1", !c.quits);
  }
  // The last row's controller is gone by now, so the global must go back to the fixture's own
  // before anything reads it.
  qm_StageCtrl = &stage;
}

// Code 50 is the one failure code here that leaves the wait running. It is the answer to a
// registration, as the next test shows, and the login itself is still to come.
TEST_F(LoginHandlers, Failure50KeepsWaiting) {
  stage.Dispatch(1, Bytes({0, 50}));
  EXPECT_EQ(stage.WaitingLogin, 1);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LoginHandlers, TheRegistrationWindowOpensOnResult7AndClosesOnAcceptance) {
  ASSERT_EQ(NpcTalkView().MonthCardWindow(), nullptr);
  stage.Dispatch(1, Bytes({0, 7}));
  ASSERT_NE(NpcTalkView().MonthCardWindow(), nullptr);
  EXPECT_TRUE(NpcTalkView().MonthCardWindow()->Visible);
  NpcTalkView().MonthCardWindow()->NameEditor->Text = "张三";
  // Acceptance hides the window and empties its name field but keeps the object. That is why the
  // same window can be shown again by code 56, and why the test has to free it at the end.
  stage.Dispatch(1, Bytes({0, 50}));
  EXPECT_FALSE(NpcTalkView().MonthCardWindow()->Visible);
  EXPECT_TRUE(NpcTalkView().MonthCardWindow()->NameEditor->Text.empty());
  // A refusal that lets the player try again offers the window anew.
  stage.Dispatch(1, Bytes({0, 56}));
  EXPECT_TRUE(NpcTalkView().MonthCardWindow()->Visible);
  NpcTalkView().FreeMonthCardWindow();
}

// A login that succeeds is done with the registration window: it goes.
TEST_F(LoginHandlers, ASuccessfulLoginFreesTheRegistrationWindow) {
  Tqm_MenuHandler menus;
  test_support::ScopedGlobal menusGuard(qm_MenuHandler, &menus);
  stage.Dispatch(1, Bytes({0, 7}));
  ASSERT_NE(NpcTalkView().MonthCardWindow(), nullptr);
  // The open window is the menu handler's modal root. Freeing it must therefore also take it out
  // of ZOrder and ModalRoot, or the handler would keep pointers to a deleted window.
  EXPECT_EQ(menus.ModalRoot, NpcTalkView().MonthCardWindow());
  stage.Dispatch(1, Success("ab00000012", Record("hello", 4711)));
  EXPECT_EQ(NpcTalkView().MonthCardWindow(), nullptr);
  EXPECT_EQ(menus.ZOrder.Count(), 0);
  EXPECT_EQ(menus.ModalRoot, nullptr);
}

TEST_F(LoginHandlers, ThreeByteSuccessChangesNothing) {
  // A success of exactly three bytes is a quiet acceptance: no account is read, nothing is sent
  // and the wait goes on. Payloads of one or five bytes with the same leading 1 are range errors
  // instead, as ShortOrNegativeFieldsEndWithARangeError checks.
  stage.Dispatch(1, Bytes({1, 0, 0}));
  EXPECT_EQ(stage.WaitingLogin, 1);
  EXPECT_TRUE(sent.empty());
}

// The records the server sent in the last game (the cross-server games,
// history, school names and made skills; the cultivated and the attribute
// weapons) are dropped by the next accepted login, not by a bare
// acceptance of three bytes.
TEST_F(LoginHandlers, ASecondLoginStartsTheServersRecordsAfresh) {
  Tqm_MenuHandler menus;
  test_support::ScopedGlobal menusGuard(qm_MenuHandler, &menus);
  // Builds a fixed-size text field: a length byte, the text, then zeros up to capacity + 1 bytes.
  // lobbyShort(8, "sch") gives 3, 's', 'c', 'h' and five zeros, nine bytes in all. The padding
  // matters because the fields that follow are found by position.
  const auto lobbyShort = [](size_t capacity, const std::string& text) {
    std::string out(1, static_cast<char>(text.size()));
    out += text;
    out.resize(capacity + 1, '\0');
    return out;
  };
  stage.Dispatch(1, Success("ab00000012", Record("hello", 4711)));
  stage.Dispatch(0x32, Bytes({57}) + PackWord(1) + PackLong(500) + lobbyShort(15, "c") + lobbyShort(16, "g") +
                           Bytes({2, 16}));
  stage.Dispatch(0x32, Bytes({59}) + PackWord(1) + std::string(59, 'h'));
  stage.Dispatch(0x32, Bytes({63}) + PackWord(2) + PackWord(0) + lobbyShort(8, "sch"));
  stage.Dispatch(0x32, Bytes({64}) + PackWord(2) + PackWord(0) + PackWord(10001) + std::string(7, '\1') +
                           lobbyShort(14, "kf"));
  stage.Dispatch(0x32, Bytes({74}) + PackWord(9) + std::string(22, '\0'));
  stage.Dispatch(0x32, Bytes({105}) + PackWord(8) + std::string(23, '\0'));
  // The reference is taken once and read again after the second login, so the login has to empty
  // the lobby in place and not replace the object.
  const Tqm_CrossServerLobby& lobby = CompetitionsView().CrossLobby();
  // Reads one sign of life from each of the seven records, afresh on every call. The values 500,
  // "sch", 9 and 8 are those packed into the messages above.
  const auto kept = [&lobby] {
    return std::vector<bool>{lobby.FindGame(500) != 0,
                             !lobby.History.empty(),
                             lobby.Ranking[1].Present != 0,
                             lobby.SchoolName(2, 101) == "sch",
                             !lobby.Skills.empty(),
                             ListsView().CultivatedWeapons()[1].Word == 9,
                             ItemsView().WeaponRecords()[0].Word == 8};
  };
  // All seven must be present first; otherwise the final check for all false would pass even if no
  // message had been stored.
  ASSERT_EQ(kept(), std::vector<bool>(7, true));
  stage.Dispatch(1, Bytes({1, 0, 0}));
  EXPECT_EQ(kept(), std::vector<bool>(7, true));
  stage.Dispatch(1, Success("ab00000012", Record("hello", 4711)));
  EXPECT_EQ(kept(), std::vector<bool>(7, false));
}

TEST_F(LoginHandlers, NormalLoginSendsStepOneAndLeadsToTheGame) {
  stage.Dispatch(1, Success("ab00000012", Record("hello", 4711) + Bytes({3, 0})));
  // The login's wait is over: the game's answer may take its time.
  EXPECT_EQ(stage.WaitingLogin, 0);
  EXPECT_EQ(SentCodes(), (std::vector<int>{0x18, 0x19}));
  EXPECT_EQ(sent[1], Bytes({0x19, 1}));
  EXPECT_EQ(stage.LoginStep, 1);
  // The login only notes where to go next. CurrentStage stays 1 until message 30 arrives, which
  // then moves to the stage noted here.
  EXPECT_EQ(stage.FollowingStage, 3);
  EXPECT_EQ(stage.SkipRoleChoice, 1);
  EXPECT_EQ(stage.StepTextSlot, 1);
  EXPECT_EQ(stage.AccountText, "hello");
  EXPECT_EQ(stage.AccountInfo, (std::array<uint8_t, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(stage.LoginId, 4711);
  // Mode byte 3 sets the third entry: modes count from 1, the array from 0.
  EXPECT_EQ(form.ServerMode, (std::array<uint8_t, 4>{0, 0, 1, 0}));
  EXPECT_EQ(stage.CurrentStage, 1);  // the enter-game message moves on
}

// The mode byte is the first byte after the id, but it counts only when at least one more byte
// follows. A tail of {2} therefore sets nothing, while {2, 0} sets the second entry. Values 0 and
// 5 lie outside the modes 1 to 4 and set nothing either.
TEST_F(LoginHandlers, NormalLoginModeByteNeedsAByteAfterIt) {
  const struct {
    std::string tail;
    std::array<uint8_t, 4> modes;
  } cases[] = {
      {"", {0, 0, 0, 0}},
      {Bytes({2}), {0, 0, 0, 0}},
      {Bytes({2, 0}), {0, 1, 0, 0}},
      {Bytes({1, 0}), {1, 0, 0, 0}},
      {Bytes({0, 0}), {0, 0, 0, 0}},
      {Bytes({5, 0}), {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Tqm_StageCtrl s(&sender);
    // The form is shared by all rows, so a mode set by one row would otherwise still be there in
    // the next.
    form.ServerMode = {};
    s.Dispatch(1, Success("ab00000012", Record("", 1) + c.tail));
    EXPECT_EQ(form.ServerMode, c.modes);
  }
}

// These names use a layout of their own. After the skipped text come seven info bytes and the id,
// 11 bytes together, then one byte that is passed over and then the mode as byte 13. Here the mode
// may be the last byte, unlike in a normal login, and for the first name a mode of 0 also sets the
// first entry. The info bytes land in SpecialAccountInfo, not AccountInfo.
TEST_F(LoginHandlers, SpecialNamesOneAndTwo) {
  // The remainder: a skipped text, 7 info bytes, the id, then the mode byte.
  const std::string skipped = Bytes({2, 'x', 'y'});
  const std::string base = skipped + Bytes({7, 6, 5, 4, 3, 2, 1}) + PackLong(77);
  const struct {
    std::string_view name;
    std::string tail;
    std::array<uint8_t, 4> modes;
  } cases[] = {
      {Tqm_StageCtrl::kSpecialAccount1, "", {0, 0, 0, 0}},                // 11 bytes after the skip
      {Tqm_StageCtrl::kSpecialAccount1, Bytes({9}), {0, 0, 0, 0}},        // 12
      {Tqm_StageCtrl::kSpecialAccount1, Bytes({9, 0}), {1, 0, 0, 0}},     // 13: byte 13 is the mode
      {Tqm_StageCtrl::kSpecialAccount1, Bytes({9, 1}), {1, 0, 0, 0}},
      {Tqm_StageCtrl::kSpecialAccount2, Bytes({9, 4}), {0, 0, 0, 1}},
      {Tqm_StageCtrl::kSpecialAccount2, Bytes({9, 3, 8}), {0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail.size());
    Tqm_StageCtrl s(&sender);
    s.CurrentStage = 1;
    s.FollowingStage = 2;
    sent.clear();
    form.ServerMode = {};
    s.Dispatch(1, Success(std::string(c.name), base + c.tail));
    EXPECT_EQ(s.LoginId, 77);
    EXPECT_EQ(s.SpecialAccountInfo, (std::array<uint8_t, 7>{7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(form.ServerMode, c.modes);
    EXPECT_TRUE(sent.empty());
    // The first name stops to have a password set and stays in stage 1, while the second goes
    // straight to the noted stage 2. Neither sends the step-one messages of a normal login.
    if (c.name == Tqm_StageCtrl::kSpecialAccount1) {
      EXPECT_EQ(s.FirstPasswordMode, 1);
      EXPECT_EQ(s.CurrentStage, 1);
    } else {
      EXPECT_EQ(s.FirstPasswordMode, 0);
      EXPECT_EQ(s.CurrentStage, 2);  // role choice
    }
  }
}

// The third name has the normal record layout, with the mode byte directly after the id. The
// step-one messages are held back: 0x18 and 0x19 go out only when message 0x16 brings result 1
// while SecondaryCodeMode is set, as PasswordResults checks.
TEST_F(LoginHandlers, SpecialNameThreeAsksForTheSecondaryCode) {
  stage.Dispatch(1, Success(std::string(Tqm_StageCtrl::kSpecialAccount3), Record("t", 5) + Bytes({4, 0})));
  EXPECT_EQ(stage.SecondaryCodeMode, 1);
  EXPECT_EQ(stage.LoginId, 5);
  EXPECT_EQ(form.ServerMode, (std::array<uint8_t, 4>{0, 0, 0, 1}));
  EXPECT_TRUE(sent.empty());
}

TEST_F(LoginHandlers, ShortOrNegativeFieldsEndWithARangeError) {
  // Each payload ends before a field the handler must read, except the one with id -5. That one is
  // complete but still refused, because the id is read as signed and may not be negative.
  const std::string cases[] = {
      Bytes({1}),                                            // no failure code
      Bytes({0}),                                            // no failure code
      Bytes({1, 0, 0, 0, 0}),                                // no account length
      Success("abcd", ""),                                   // no record
      Success("abcd", Record("", -5) + Bytes({1, 0})),       // negative id
      Success("abcd", Bytes({9, 'x'})),                      // account text cut
  };
  for (const std::string& p : cases) {
    Tqm_StageCtrl s(&sender);
    EXPECT_THROW(s.Dispatch(1, p), std::out_of_range);
  }
}

TEST_F(LoginHandlers, PasswordResults) {
  // The two mode flags decide what results 0 and 1 mean. With either flag set, a failure shows a
  // box and closes the main window; with neither, it is only a notice about a changed password.
  // Every result that shows a box also closes the window, result 2 sends the change again, and an
  // unknown result such as 6 does nothing.
  const struct {
    int result;
    uint8_t firstMode, secondMode;
    const char* box;
    const char* note;
    std::vector<int> codes;
  } cases[] = {
      {0, 1, 0, "第一次设定密码失败，游戏即将结束", nullptr, {}},
      {0, 0, 1, "第一次设定密码失败，游戏即将结束", nullptr, {}},
      {0, 0, 0, nullptr, "更改密码失败", {}},
      {1, 0, 1, nullptr, nullptr, {0x18, 0x19}},
      {1, 0, 0, nullptr, "更改密码成功", {}},
      {2, 0, 0, nullptr, nullptr, {0x14}},
      {3, 0, 0, "设定暗码失败，游戏即将结束", nullptr, {}},
      {4, 0, 0, "设定暗密码与原先暗密码相同,请重新设定", nullptr, {}},
      {5, 0, 0, "设定密码与原先密码相同,请重新设定", nullptr, {}},
      {6, 0, 0, nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    Tqm_StageCtrl s(&sender);
    s.FirstPasswordMode = c.firstMode;
    s.SecondaryCodeMode = c.secondMode;
    s.Password = "old";
    s.SetNewPassword("NEW123");
    s.SetSecondaryCode("CODE12");
    notes.Notices.clear();
    sent.clear();
    s.Dispatch(0x16, Bytes({c.result}));
    const auto boxes = Boxes();
    EXPECT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box && !boxes.empty()) {
      EXPECT_EQ(boxes[0], c.box);
    }
    EXPECT_EQ(s.MainWindowClosed, c.box ? 1 : 0);
    EXPECT_EQ(notes.Notices.size(), c.note ? 1u : 0u);
    if (c.note && !notes.Notices.empty()) {
      EXPECT_EQ(notes.Notices[0].text, c.note);
    }
    EXPECT_EQ(SentCodes(), c.codes);
  }
  // The repeat carries the login password, the new password and the code.
  EXPECT_EQ(sent.size(), 0u);
  Tqm_StageCtrl s(&sender);
  s.Password = "old";
  s.SetNewPassword("NEW123");
  s.SetSecondaryCode("CODE12");
  s.Dispatch(0x16, Bytes({2}));
  ASSERT_EQ(sent.size(), 1u);
  // Each of the three texts has a two-byte length, low byte first, so "old" is preceded by 3, 0.
  // The new password and the code were set in capitals and leave in lower case.
  EXPECT_EQ(sent[0], Bytes({0x14, 3, 0}) + "old" + Bytes({6, 0}) + "new123" + Bytes({6, 0}) + "code12");
}

// This is the second half of the first special name's path: the login stopped with
// FirstPasswordMode set, and the accepted password now leads on to role choice.
TEST_F(LoginHandlers, FirstPasswordAcceptedMovesToRoleChoice) {
  stage.FirstPasswordMode = 1;
  stage.Dispatch(0x16, Bytes({1}));
  EXPECT_EQ(stage.CurrentStage, 2);
}

TEST_F(LoginHandlers, RemovalNotices) {
  // The handler compares the id in the message with LoginId: a match ends the game with a box for
  // the reason, and another id only removes that player from the list.
  stage.LoginId = 500;
  test_support::AddPlayers(players, {{7, "seven"}, {8, "eight"}});
  // Id 0: nothing at all.
  stage.Dispatch(5, PackLong(0) + Bytes({2}));
  // Another player: only that player goes.
  stage.Dispatch(5, PackLong(7) + Bytes({2}));
  EXPECT_EQ(players.GetCount(), 1);
  EXPECT_EQ(players.IndexOfId(7), -1);
  EXPECT_NE(players.Find(8), nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(stage.QuitPending, 0);
  EXPECT_EQ(stage.MainWindowClosed, 0);

  const struct {
    std::string tail;
    const char* box;
  } cases[] = {
      {Bytes({2}), "游戏版本不对，请更新最新游戏"},
      {Bytes({4}), "密码错误，游戏即将结束"},
      {Bytes({5, 0, 0}), "帐号被锁，请等待约0分钟再执行游戏"},
      {Bytes({5, 0x2C, 0x01}), "帐号被锁，请等待约300分钟再执行游戏"},
      {Bytes({10}), "帐号已有人使用，游戏即将结束"},
      {Bytes({214}), "在安全区停留过久,请重新进入"},
      {Bytes({215}), "离开竞技场"},
      {Bytes({77}), "server connected broken. type: 77"},
  };
  // Reason 5 carries its minutes as two bytes, low byte first: 0x2C, 0x01 is 0x012C, or 300, and
  // zero minutes are shown as 0. A reason without a text of its own, such as 77, gets the general
  // line with its number.
  for (const auto& c : cases) {
    Tqm_StageCtrl s(&sender);
    s.LoginId = 500;
    s.Dispatch(5, PackLong(500) + c.tail);
    EXPECT_EQ(s.QuitPending, 1);
    EXPECT_EQ(s.MainWindowClosed, 1);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.box);
  }
  // Reason 5 without its minute count: the link is closed, then the error.
  Tqm_StageCtrl s(&sender);
  s.LoginId = 500;
  EXPECT_THROW(s.Dispatch(5, PackLong(500) + Bytes({5, 1})), std::out_of_range);
  // The quit is set before the minutes are read, so a message cut short still ends the connection
  // although the handler throws.
  EXPECT_EQ(s.QuitPending, 1);
}

// The own character's removal leaves the poke grid's game before the link
// closes.
TEST_F(LoginHandlers, TheOwnRemovalLeavesThePokeGridFirst) {
  stage.LoginId = 500;
  // The grid's leave message goes out through this global, so it must point at the test's sender
  // during the removal. It is set back to null afterwards because the sender belongs to this test.
  qm_MsgSender = &sender;
  stage.Dispatch(0x32, Bytes({101}) + PackWord(1) + PackLong(2));
  ASSERT_NE(LotteryView().PokeGrid(), nullptr);
  sent.clear();
  stage.Dispatch(5, PackLong(500) + Bytes({10}));
  qm_MsgSender = nullptr;
  EXPECT_EQ(LotteryView().PokeGrid(), nullptr);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 47"});
  // Does its work only when the check above has failed: an EXPECT lets the test run on, and the
  // grid must not stay open for later tests.
  LotteryView().ClosePokeGrid();
}

TEST_F(LoginHandlers, EnterGameMovesOnAndWipesThePasswords) {
  // Entering the game stage installs the item rules' hooks, which its end
  // leaves: they are given back with the test.
  test_support::SavedGlobals hooks;
  hooks.Keep(ItemsHooks, GdItemHooks);
  stage.FollowingStage = 3;
  stage.Account = "ab00000012";
  stage.SetNewPassword("NEW123");
  stage.SetSecondaryCode("CODE12");
  std::string launcherValue = "launcherpw";
  // The controller is given the address of a text it does not own and empties it through that
  // pointer, so a registered string has to be alive whenever the passwords are wiped.
  stage.RegisterSecretText(&launcherValue);
  // The clock, no items, the equipment, the own man's record, the role
  // record and the tail.
  const std::string payload = PackLong(0) + Bytes({0, 0}) + std::string(45 + 50 + 879 + 22, '\0');
  // The payload is 1002 bytes: 4 for the clock, 2 for the count of zero, then 45, 50, 879 and 22.
  stage.Dispatch(30, payload);
  EXPECT_EQ(stage.CurrentStage, 3);
  EXPECT_EQ(stage.FollowingStage, 4);
  EXPECT_EQ(stage.Account, "ab00000012");
  for (const std::string* t : {&stage.Password, &stage.NewPassword, &stage.SecondaryCode}) {
    EXPECT_EQ(t->find("secret1"), std::string::npos);
    EXPECT_EQ(t->find("NEW123"), std::string::npos);
    EXPECT_EQ(t->find("CODE12"), std::string::npos);
  }
  EXPECT_TRUE(launcherValue.empty());

  // The own man's record must lie inside the payload: its place moves with
  // the count of role entries.
  Tqm_StageCtrl s(&sender);
  s.CurrentStage = 1;
  s.FollowingStage = 3;
  // With a count of 0, these 95 bytes would end exactly with the own man's record. A count of 2
  // puts two entries in front of it, which pushes the record past the end of the payload.
  EXPECT_THROW(s.Dispatch(30, PackLong(0) + Bytes({2, 0}) + std::string(45 + 50, '\0')), std::out_of_range);
  EXPECT_EQ(s.CurrentStage, 3);  // what was done before stays
}

// The followers of the enter record stand beside the own man on the place
// his record gives, not where he stood before.
TEST_F(LoginHandlers, TheEnterRecordsFollowersStandBesideTheOwnMan) {
  Tqm_ManManager men;
  Tqm_Role role;
  // Declared after men and role, so the globals get their old values back before the two objects
  // they point to are destroyed.
  test_support::SavedGlobals g;
  g.Keep(ItemsHooks, GdItemHooks);
  g.Set(ManManager, &men);
  g.Set(qm_Role1, &role);
  role.SetCharacterId(1);
  // The starting place differs from the record's on both axes. A follower placed before the record
  // was applied would stand near 40, 60 and fail the checks below.
  men.CreateOwnMan(1, 40, 60);
  datawriter::Bytes man(datawriter::kManRecordSize, 0);
  // Positions are stored low byte first: 0x2C and 0x01 make 0x012C, which is 300. For y, byte 47
  // stays zero, so 0xC8 alone gives 200.
  man[42] = 0x2C;  // x 300
  man[43] = 0x01;
  man[46] = 0xC8;  // y 200
  // A bodyguard's item in the list; the item table puts it in the bag.
  struct ItemTable {
    uint16_t count = gamedata::ItemCount;
    ItemTable() {
      gamedata::ItemRecords[1].SetItemId(47040);
      gamedata::ItemRecords[1].SetKind(20);
      gamedata::ItemIdIndex[47040] = 1;
      gamedata::ItemCount = 1;
    }
    ~ItemTable() {
      gamedata::ItemCount = count;
      gamedata::ItemIdIndex[47040] = 0;
      gamedata::ItemRecords[1] = {};
    }
  } table;
  const datawriter::Bytes payload = datawriter::EnterGameMessage(
      0, {{47040, 0, 1}}, {}, man, datawriter::RoleRecordWriter().Build(), datawriter::EnterGameTail{});
  stage.FollowingStage = 3;
  // Built from the iterator range because the payload is full of zero bytes, which would end a C
  // string early.
  stage.Dispatch(30, std::string(payload.begin(), payload.end()));
  const Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->X, 300);
  EXPECT_EQ(own->Y, 200);
  const Tqm_Car* guard = own->Followers[Tqm_Man::kBodyguardCar];
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->X, 300);
  EXPECT_EQ(guard->Y, 200);
}

// The enter record's flag byte marks a tester's role: the test characters'
// list applies to the own character while it is set, and a later entry
// without it takes it away again.
TEST_F(LoginHandlers, TheEnterRecordsFlagByteSwitchesTheTestListOn) {
  Tqm_ManManager men;
  Tqm_Role role;
  test_support::SavedGlobals g;
  // Entering the game writes these globals, and a tester flag left on would change how later tests
  // behave.
  g.Keep(ItemsHooks, GdItemHooks, TestIdFlag, TesterFlag, GmFlag, EnterGameFlag, ExtraChannelEnabled, ShowSpeakerIds);
  g.Set(ManManager, &men);
  g.Set(qm_Role1, &role);
  men.CreateOwnMan(static_cast<uint32_t>(kTestCharacterIds[0]), 40, 60);
  // The order matters: the entry with 1 switches the list on, and only the following entry with 0
  // can show that it is taken away again.
  for (const uint8_t flag : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(int(flag));
    datawriter::EnterGameTail tail;
    tail.gameFlag = flag;
    const datawriter::Bytes payload = datawriter::EnterGameMessage(
        0, {}, {}, datawriter::Bytes(datawriter::kManRecordSize, 0), datawriter::RoleRecordWriter().Build(), tail);
    // The previous entry has moved both stage fields on, so they are put back for the second entry
    // to start like the first.
    stage.CurrentStage = 1;
    stage.FollowingStage = 3;
    stage.Dispatch(30, std::string(payload.begin(), payload.end()));
    EXPECT_EQ(IsListedTestId(stage.Handlers, 0), flag != 0);
    EXPECT_EQ(TesterFlag, flag);
    EXPECT_EQ(GmFlag, flag);
  }
}

TEST_F(LoginHandlers, RoleDeletionAndRoleName) {
  stage.Dispatch(0x36, Bytes({1}));
  EXPECT_EQ(Boxes(), (std::deque<std::string>{"删除角色成功，游戏即将结束"}));
  EXPECT_EQ(stage.MainWindowClosed, 1);
  // A new controller, because the successful deletion has already closed the main window on the
  // fixture's one and the check for 0 below would fail there.
  Tqm_StageCtrl s(&sender);
  s.Dispatch(0x36, Bytes({2}));
  s.Dispatch(0x36, Bytes({3}));
  // One notice after two messages: result 2 reports the failure and result 3 is passed over in
  // silence.
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(notes.Notices[0].text, "删除角色失败");
  EXPECT_EQ(s.MainWindowClosed, 0);
  s.Dispatch(0x25, Bytes({1}));
  EXPECT_EQ(Boxes(), (std::deque<std::string>{"此名字已有人使用"}));
}

// The referrer is asked with the text-input dialog until an answer names a
// player; cancel answers with the own account.
TEST_F(LoginHandlers, TheReferrerIsAskedUntilTheAnswerNamesAPlayer) {
  Tqm_TextInputForm input;
  test_support::ScopedGlobal inputGuard(TextInputForm, &input);
  stage.Account = "31";
  stage.Dispatch(0x94, PackLong(15) + Bytes({1}));
  EXPECT_EQ(input.Prompt, "请输入给你正式版游戏光碟的玩家ID");
  const struct {
    bool ok;
    const char* text;
    std::vector<std::string> sent;
    bool askedAgain;
  } answers[] = {
      {true, "12a", {}, true},
      {true, "vx123", {"79 7B 00 00 00 14 00 00 00"}, false},  // the value goes out + 5
      {false, "", {"79 1F 00 00 00 14 00 00 00"}, false},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.text);
    // After the rejected "12a" the dialog is still asking, so the second answer goes to the same
    // question. Only the third round needs a new message.
    if (!input.Asking()) stage.Dispatch(0x94, PackLong(15) + Bytes({1}));
    ASSERT_TRUE(input.Asking());
    input.Text = a.text;
    input.Answer(a.ok);
    EXPECT_EQ(SentHex(), a.sent);
    EXPECT_EQ(input.Asking(), a.askedAgain);
  }
}

TEST_F(LoginHandlers, ReferrerPromptAndAnswer) {
  stage.Dispatch(0x94, PackLong(10) + Bytes({0}));
  EXPECT_EQ(stage.ReferrerValue, 10);
  EXPECT_EQ(stage.ReferrerDone, 1);
  // 0xFFFFFFFF reads as -1 and is refused before it is stored. The answers below still carry 15,
  // which is the earlier value 10 plus 5.
  EXPECT_THROW(stage.Dispatch(0x94, PackLong(0xFFFFFFFF) + Bytes({0})), std::out_of_range);

  // The prefix "vx" is optional and its case does not matter, but what follows must be a whole
  // positive number that fits the id. So "vx" alone, "0", "12a" and 99999999999 send nothing. On
  // cancel the typed text is ignored and the own account 31 is used.
  const struct {
    bool ok;
    const char* text;
    int32_t id;  // 0: nothing sent
  } cases[] = {
      {true, "vx123", 123}, {true, "VX123", 123}, {true, "vX77", 77},   {true, "123", 123},
      {true, "0", 0},       {true, "vx", 0},      {true, "12a", 0},    {true, "99999999999", 0},
      {false, "ignored", 31},
  };
  stage.Account = "31";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    sent.clear();
    stage.AnswerReferrer(c.ok, c.text);
    if (c.id == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], Bytes({0x79}) + PackLong(static_cast<uint32_t>(c.id)) + PackLong(15));
    }
  }
}

}  // namespace
