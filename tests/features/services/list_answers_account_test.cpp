// Server migration from server.ini and the real-name registration window.
#include <filesystem>
#include <fstream>

#include "base/qm_sharedutil.h"
#include "features/npctalk/qm_monthcardform3.h"
#include "gamedata/gb_big5.h"
#include "list_answers_fixture.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "support/scratch_folder.h"
#include "support/views/npctalk_view.h"
#include "ui/qm_messageform.h"

namespace list_answers_account_test {

using list_answers_test::ListAnswersTest;

// Runs the server migration list against a server.ini of the test's own. The program folder is
// process-wide state, so it is pointed at a scratch folder for each test and put back afterwards.
class MigrationTest : public ListAnswersTest {
 protected:
  void SetUp() override {
    ListAnswersTest::SetUp();
    // The real folder is read before it is replaced; the other way round, TearDown would put back
    // the scratch folder it is about to delete.
    saved = platform::ProgramFolder();
    folder = test_support::MakeScratchFolder("falrenne_servers");
    platform::SetProgramFolder(folder);
    ResetAnswers();
  }
  void TearDown() override {
    // The program folder is restored before the scratch folder goes, so the setting never names a
    // deleted folder.
    platform::SetProgramFolder(saved);
    std::filesystem::remove_all(folder);
    ListAnswersTest::TearDown();
  }
  static std::string Big5(const std::string& gb) { return GbToBig5(gb, true); }
  // Binary mode keeps each \r\n as written on every platform. The unnamed stream is closed at the
  // end of the statement, so the file is complete before a list reads it.
  void WriteServers(const std::string& text) { std::ofstream(folder + "/server.ini", std::ios::binary) << text; }

  std::string saved, folder;
};

TEST_F(MigrationTest, RowsOfferTheNamedServersAndMarkTheCurrentOne) {
  // The fixture's CurrentServerAddress answers with the address of the middle entry, which is why
  // that row carries the mark and the other two do not.
  WriteServers("东区*10.0.0.1\r\n本区*127.0.0.1\r\n西区*10.0.0.2\r\n");
  ShowChoiceList(0, 18, "");
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  // Names are shown in the traditional characters the game is set to.
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
            (std::vector<std::string>{Big5("东区"), Big5("本区") + " (※目前)", Big5("西区")}));
  // Rows count from 1. Picking the current server only writes the refusal: no question opens and
  // the list stays closed.
  Choose(2);
  EXPECT_EQ(LastNote(), "不可「移民」至原伺服器,请重新设定");
  EXPECT_EQ(WindowOpened(), "");
}

TEST_F(MigrationTest, TheConfirmedServerIsTheEntryOfTheRowEvenAfterALineWithoutAServer) {
  // Line 2 names no server: row 2 is the server of line 3.
  WriteServers("东区*10.0.0.1\r\nbroken line\r\n西区*10.0.0.2*7000\r\n");
  ShowChoiceList(0, 18, "");
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  ASSERT_EQ(NpcTalkView().TextWindow()->Lines(), (std::vector<std::string>{Big5("东区"), Big5("西区")}));
  // A row number is not a line number: the broken line takes no row, so row 2 must lead to the
  // third line's server. The entry's extra field after a second * must not end up in the address
  // checked below.
  Choose(2);
  EXPECT_EQ(WindowOpened(), "yesno:确定选择「" + Big5("西区") + "」？");
  Answer(1);
  EXPECT_EQ(WindowOpened(), "confirm:8");
  EXPECT_EQ(NpcTalkView().TextWindow()->ServerText(), "10.0.0.2");
  // The confirmation's OK carries the address and empties it.
  NpcTalkView().DeleteRoleWindow()->PasswordField->Text = "pw";
  NpcTalkView().DeleteRoleWindow()->CodeField->Text = "dc";
  NpcTalkView().DeleteRoleWindow()->Confirm();
  // After 31 49 come the two typed fields, each behind a length byte and in capitals: "pw" gives
  // 02 50 57 and "dc" gives 02 44 43. The address follows as plain text without a length, filling
  // the rest of the message.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 49 02 50 57 02 44 43 31 30 2E 30 2E 30 2E 32"}));
  EXPECT_TRUE(NpcTalkView().TextWindow()->ServerText().empty());
}

// The migration list offers the first 100 servers of a longer file.
TEST_F(MigrationTest, ALongFileOffersItsFirstHundredServers) {
  std::string text;
  // 120 entries overshoot the limit by 20, and their numbered names show which ones were kept. The
  // names are plain ASCII, so the expected text needs no Big5 helper.
  for (int i = 1; i <= 120; ++i) text += "S" + std::to_string(i) + "*10.0.1." + std::to_string(i) + "\r\n";
  WriteServers(text);
  ShowChoiceList(0, 18, "");
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  const std::vector<std::string> rows = NpcTalkView().TextWindow()->Lines();
  ASSERT_EQ(rows.size(), 100u);
  // The last row being S100 and not S120 proves that the tail of the file is dropped, not its
  // head.
  EXPECT_EQ(rows.back(), "S100");
  Choose(100);
  EXPECT_EQ(WindowOpened(), "yesno:确定选择「S100」？");
}

TEST_F(MigrationTest, AMissingFileShowsAnEmptyList) {
  // No server.ini was written here. The window must still open with its title, just without rows.
  ShowChoiceList(0, 18, "");
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_TRUE(NpcTalkView().TextWindow()->Lines().empty());
  EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "转伺服器");
}

// Drives the registration window with a message box of the test's own and a counter in place of
// ending the game.
class RegistrationTest : public ListAnswersTest {
 protected:
  void SetUp() override {
    ListAnswersTest::SetUp();
    globals.Set(qm_MessageForm, &box);
    OpenRealNameForm();
    // The hook belongs to the window, so it can be set only once OpenRealNameForm has made it. It
    // captures the fixture, and TearDown frees the window while the fixture still exists.
    NpcTalkView().MonthCardWindow()->QuitGame = [this] { ++quits; };
  }
  void TearDown() override {
    NpcTalkView().FreeMonthCardWindow();
    ListAnswersTest::TearDown();
  }
  // The message box shown by the last submit ("" none); its OK.
  std::string BoxText() const { return box.Caption; }
  Tqm_MessageForm box;
  int quits = 0;
};

// A well-formed number of a holder born on the date.
std::string IdNumber(const std::string& birth) {
  // Six digits, the date as YYYYMMDD and three more digits make 17 characters; the check character
  // computed over them brings the number to the full 18.
  const std::string head = "110105" + birth + "001";
  return head + IdentityCheckChar(head);
}

// The same number with another check character.
std::string WrongCheck(const std::string& birth) {
  const std::string head = "110105" + birth + "001";
  // '0' is wrong for every number except one whose right check character is '0', which gets '1'
  // instead. The result therefore always differs from the right one.
  return head + (IdentityCheckChar(head) == '0' ? '1' : '0');
}

TEST_F(RegistrationTest, TheChecksOnAFixedDate) {
  // The age check depends on today's date, so the clock is held at 15 June 2026. A birth on 14
  // June 2008 is then 18 years and a day and passes, while one on 15 June 2008 turns 18 that very
  // day and is still refused.
  platform::FakeClock clock(0, {2026, 6, 15, 12, 0, 0, 0, 1});
  const char* kBad = "您所提供的认证资讯不规范";
  const char* kYoung = "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。";
  const struct {
    const char* name;
    std::string legalName, number;
    const char* box;  // nullptr: sent
    // Only the start of the message: two leading bytes, the name's length 04 00, its four bytes,
    // then 12 00, the 18 characters of the number. The name typed with a space has the same
    // prefix, because the space is gone when it is sent.
    std::string hex;
  } cases[] = {
      {"of age", "张三", IdNumber("20080614"), nullptr, "01 01 04 00 D5 C5 C8 FD 12 00 "},
      {"18 years today is under age", "张三", IdNumber("20080615"), kYoung, ""},
      {"one character is too short", "张", IdNumber("19800101"), kBad, ""},
      {"17 characters", "张三", IdNumber("19800101").substr(0, 17), kBad, ""},
      {"a wrong check character", "张三", WrongCheck("19800101"), kBad, ""},
      {"a month 13", "张三", IdNumber("19801301"), kBad, ""},
      {"spaces count in the length and are removed when sent", "张 三", IdNumber("19800101"), nullptr,
       "01 01 04 00 D5 C5 C8 FD 12 00 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Box text, sent messages and the quit count are shared by all cases and would otherwise carry
    // over from the one before.
    box.Caption.clear();
    sent.clear();
    quits = 0;
    NpcTalkView().MonthCardWindow()->Open();
    NpcTalkView().MonthCardWindow()->NameEditor->Text = c.legalName;
    NpcTalkView().MonthCardWindow()->NumberEditor->Text = c.number;
    NpcTalkView().MonthCardWindow()->SubmitClick();
    // A refusal empties the editors; a sent registration leaves what was
    // typed until the login result answers.
    EXPECT_EQ(NpcTalkView().MonthCardWindow()->NameEditor->Text, c.box ? "" : c.legalName);
    EXPECT_EQ(NpcTalkView().MonthCardWindow()->NumberEditor->Text, c.box ? "" : c.number);
    if (c.box) {
      EXPECT_EQ(BoxText(), c.box);
      EXPECT_TRUE(sent.empty());
      box.Confirm();
      // Only the under-age refusal ends the game, once its box is confirmed. The texts are
      // compared as strings because comparing the two pointers would not compare their characters.
      EXPECT_EQ(quits, std::string(c.box) == kYoung ? 1 : 0);
      // The window is offered again (or the game ends).
      EXPECT_TRUE(NpcTalkView().MonthCardWindow()->Visible);
    } else if (!c.hex.empty()) {
      EXPECT_EQ(BoxText(), "");
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(SentHex()[0].substr(0, c.hex.size()), c.hex);
    }
  }
}

TEST_F(RegistrationTest, TheNumberIsSentInCapitals) {
  platform::FakeClock clock(0, {2026, 6, 15, 12, 0, 0, 0, 1});
  // These 17 digits were chosen because their check character is X, the only letter a number can
  // hold. It is typed below as a small x.
  const std::string head = "11010519491231002";
  ASSERT_EQ(IdentityCheckChar(head), 'X');
  NpcTalkView().MonthCardWindow()->NameEditor->Text = "abcd";
  NpcTalkView().MonthCardWindow()->NumberEditor->Text = head + "x";
  NpcTalkView().MonthCardWindow()->SubmitClick();
  ASSERT_EQ(sent.size(), 1u);
  // The length 10 is needed because the literal holds zero bytes. It is also split before "ABCD",
  // since those letters are hex digits and would be read as part of the \x00 escape. The name goes
  // out in capitals too.
  EXPECT_EQ(sent[0], std::string("\x01\x01\x04\x00" "ABCD" "\x12\x00", 10) + head + "X");
}

}  // namespace list_answers_account_test

namespace list_answers_account_test {

TEST_F(RegistrationTest, ThePageDrawsItsLabelsAtTheWindowsPlace) {
  canvas.calls.clear();
  NpcTalkView().MonthCardWindow()->Paint();
  const struct {
    const char* text;
    int32_t x, y;
    int kind;
  } labels[] = {
      {"网络游戏防沉迷登记系统", 262, 206, 2},
      {"请认真填写以下资料", 302, 234, 0},
      {"真实姓名:", 256, 258, 0},
      {"身份证号:", 256, 312, 0},
  };
  const auto texts = canvas.Of("text");
  // Labels are compared by position, so the order of drawing counts as well. The size is asserted
  // first to keep the loop within the table.
  ASSERT_EQ(texts.size(), std::size(labels));
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, labels[i].text) << i;
    EXPECT_EQ(texts[i].x, labels[i].x) << i;
    EXPECT_EQ(texts[i].y, labels[i].y) << i;
    EXPECT_EQ(texts[i].kind, labels[i].kind) << i;
    EXPECT_EQ(texts[i].textColor, 0x0841) << i;
  }
  // Enter and Tab in the name editor go to the number, Tab there back.
  NpcTalkView().MonthCardWindow()->NameEditor->OnTab();
  EXPECT_EQ(handler.Active, NpcTalkView().MonthCardWindow()->NumberEditor);
  NpcTalkView().MonthCardWindow()->NumberEditor->OnTab();
  EXPECT_EQ(handler.Active, NpcTalkView().MonthCardWindow()->NameEditor);
  NpcTalkView().MonthCardWindow()->NameEditor->OnEnter();
  EXPECT_EQ(handler.Active, NpcTalkView().MonthCardWindow()->NumberEditor);
  // Enter in the number editor has no handler, so it moves the focus nowhere; only Tab leads back
  // to the name.
  EXPECT_FALSE(NpcTalkView().MonthCardWindow()->NumberEditor->OnEnter);
}

}  // namespace list_answers_account_test
