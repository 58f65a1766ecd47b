// The message log's line menu: its rows, the pop-up on a click, the refused
// and friends files written byte for byte (older text lists converted, a
// failed write keeping the old file), the spar invitation's refusals and
// request, and the copy of a line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "base/qm_bytes.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/clipboard.h"
#include "platform/file_write.h"
#include "platform/paths.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/file_bytes.h"
#include "support/players.h"
#include "support/scratch_folder.h"
#include "ui/drel_notepop.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace noteform_menu_test {

using accountfiles::AccountFile;
using widget_test::Call;

std::string FileBytes(const std::string& path) {
  return test_support::FileText(path);
}
void PutFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// Builds a length-prefixed fixed field: one length byte, the text, then zeros up to capacity.
// Field("Pal", 16) is 17 bytes: 3, "Pal" and 13 zeros. The text must not be longer than capacity,
// or the unsigned subtraction wraps round and append throws.
std::string Field(const std::string& text, size_t capacity) {
  std::string out(1, static_cast<char>(text.size()));
  out += text;
  out.append(capacity - text.size(), '\0');
  return out;
}
// The refused-player file: u16 count, then (i32 id, name of 16).
std::string StopFile(const std::vector<std::pair<int32_t, std::string>>& entries) {
  std::string out = PackWord(static_cast<uint16_t>(entries.size()));
  // A record takes 4 + 17 = 21 bytes, so a file of two entries is 2 + 42 = 44 bytes long.
  for (const auto& [id, name] : entries) out += PackLong(static_cast<uint32_t>(id)) + Field(name, 16);
  return out;
}
// The friends file: u16 count, then (mark of 2, name of 16, i32 id, 21 zeros).
std::string FriendFile(const std::vector<std::pair<int32_t, std::string>>& entries) {
  std::string out = PackWord(static_cast<uint16_t>(entries.size()));
  // A record takes 3 + 17 + 4 + 21 = 45 bytes. Unlike in the refused-player file, the id comes
  // after the name.
  for (const auto& [id, name] : entries)
    out += Field("__", 2) + Field(name, 16) + PackLong(static_cast<uint32_t>(id)) + std::string(21, '\0');
  return out;
}

class NoteMenuTest : public widget_test::WidgetTest {
 protected:
  // Points the program's globals at this fixture's own objects, then builds the log and hands its
  // forms to the handler. The role, the own man and the first player share the id 1234, which is
  // also the id Prl() builds its paths from.
  void SetUp() override {
    WidgetTest::SetUp();
    root = test_support::MakeScratchFolder("notemenu");
    // The program folder is kept by hand because it is reached through a setter and not through
    // globals; TearDown puts it back.
    savedProgramFolder = platform::ProgramFolder();
    platform::SetProgramFolder(root);
    globals.Set(ShareFolder, root + "/");
    globals.Set(qm_GameSet, &settings);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(ManManager, &men);
    globals.Set(qm_GroupManager, &groups);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_CommandForm, &commands);
    globals.Set(DrelOKCancelForm, &countdown);
    // Kept without a new value: the click test points Commute at a local object that is gone when
    // that test returns.
    globals.Keep(Commute);
    role.SetCharacterId(1234);
    men.CreateOwnMan(1234, 500, 500);
    // Of the other speakers only 501 gets a figure on the map; 250 and 777 exist in the player
    // list alone, which is enough for the refused and friends rows.
    men.Items(men.AddMan(501))->PlaceAt(100, 100, 4);
    test_support::AddPlayers(players, {{1234, "me"}, {501, "Pal"}, {250, "Low"}, {777, "Far"}});
    log = std::make_unique<Tqm_NoteForm>();
    globals.Set(qm_NoteForm, log.get());
    handler.AddForm(log.get());
    // The menu belongs to the log, and the handler is given plain pointers to both, so the log has
    // to live as long as the handler may use them.
    handler.AddForm(log->LineMenu.get());
    handler.AddForm(&countdown);
    // The list tests put their files straight into this folder, so it has to exist before they
    // run.
    std::filesystem::create_directories(root + "/prlfile");
  }
  void TearDown() override {
    // countdown is destroyed with this derived fixture, before the members of the base class, so
    // the handler has to let go of its pointer first.
    handler.Forget(&countdown);
    log.reset();
    WidgetTest::TearDown();
    platform::SetProgramFolder(savedProgramFolder);
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string Prl(AccountFile file) const { return accountfiles::PrlPath(file, 1234); }
  // The texts waiting in the ticker, oldest first. Comparing the whole list also catches a notice
  // too many, and an empty list means that the action said nothing.
  std::vector<std::string> Notes() const {
    std::vector<std::string> out;
    for (const auto& n : log->Notices) out.push_back(n.text);
    return out;
  }
  // A right press on the shown row of the log, with the mouse there.
  void RightPressOnRow(int32_t row) {
    const int32_t x = log->Left + 40, y = log->Top + log->LineTop(0) + row * (log->LineHeight + 1) + 3;
    handler.MouseX = x;
    handler.MouseY = y;
    log->RightMouseDown(0, x, y);
  }
  // Sets by hand what a right press on a line would leave behind, so that a menu row can be run
  // without any line in the log or a menu on the screen.
  void ClickSpeaker(int32_t id) {
    log->ClickedSpeaker = id;
    log->ClickedLine = 0;
  }

  std::string root, savedProgramFolder;
  Tqm_GameSet settings;
  std::vector<std::string> sent;
  // Outgoing messages end up in sent instead of on a connection, and the full size is returned as
  // the number of bytes taken. The lambda holds this, so the sender must not be used after the
  // fixture.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_Role role;
  Tqm_PlayerManager players;
  Tqm_ManManager men;
  Tqm_GroupManager groups;
  Tqm_SceneCtrl scene;
  Tqm_CommandForm commands;
  TDrel_OKCancelForm countdown;
  // Held by pointer so that SetUp can build it after the globals are in place and TearDown can
  // destroy it before the base class cleans up.
  std::unique_ptr<Tqm_NoteForm> log;
};

// A row covers x offsets 7 to 86, which is 80 pixels, and row n starts at y offset 12 + 18 * (n -
// 1). So 47 is still row 2, 48 is row 3, and 12 + 90 = 102 lies below the fifth and last row. A
// miss gives 0.
TEST_F(NoteMenuTest, RowsAreClickedOnlyInTheirEightyPixels) {
  TDrel_NotePop& menu = *log->LineMenu;
  menu.Popup(300, 200);
  const struct {
    int32_t dx, dy, row;
  } cases[] = {
      {7, 12, 1},  {86, 12, 1},  {87, 12, 0},  {6, 12, 0},  {7, 11, 0},       {50, 30, 2},
      {50, 47, 2}, {50, 48, 3},  {86, 66, 4},  {100, 66, 0}, {7, 12 + 72, 5}, {7, 12 + 90, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(menu.RowAt(300 + c.dx, 200 + c.dy), c.row) << c.dx << "," << c.dy;
}

// The lit width is separate from the clickable width. At x offset 77 row 1 is lit, but row 2 is
// not, although a click there would still hit it.
TEST_F(NoteMenuTest, RowUnderTheMouseIsLitWithinItsHighlightWidth) {
  TDrel_NotePop& menu = *log->LineMenu;
  menu.Popup(300, 200);
  handler.ShowForm(&menu, true);
  // Picks out the lit rows by their pair of text and background colours, since every row is drawn
  // as text whether it is lit or not.
  auto litRows = [this] {
    std::vector<std::string> lit;
    for (const Call& c : canvas.Of("text"))
      if (c.textColor == 0x07E0 && c.backColor == 0xF800) lit.push_back(c.text);
    return lit;
  };
  handler.MouseX = 300 + 7 + 70;  // inside row 1's 80 pixels, past row 2's 64
  handler.MouseY = 200 + 12;
  // Earlier drawing is thrown away so that the count of five texts below belongs to this one Draw.
  canvas.calls.clear();
  menu.Draw(handler);
  EXPECT_EQ(litRows(), std::vector<std::string>{"设成拒听者"});
  EXPECT_EQ(canvas.Of("text").size(), 5u);
  handler.MouseY = 200 + 30;  // row 2 is lit only 64 pixels wide
  canvas.calls.clear();
  menu.Draw(handler);
  EXPECT_TRUE(litRows().empty());
}

// The same press is made twice. While Commute->Jailed is 1 it opens nothing and leaves
// ClickedSpeaker at 0; once it is 0 the menu opens with its left edge at the mouse and its top 20
// pixels above it.
TEST_F(NoteMenuTest, ClickOnALinePopsTheMenuUpUnlessTheLimitsAreLifted) {
  log->AddTalkLine("<全>Pal: hello", 1, 501, false);
  const int32_t x = log->Left + 40, y = log->Top + log->LineTop(0) + 3;
  handler.MouseX = x;
  handler.MouseY = y;
  Tqm_Commute link;
  Commute = &link;
  link.Jailed = 1;
  log->RightMouseDown(0, x, y);
  EXPECT_NE(handler.Popup, log->LineMenu.get());
  EXPECT_EQ(log->ClickedSpeaker, 0);
  link.Jailed = 0;
  log->RightMouseDown(0, x, y);
  EXPECT_EQ(handler.Popup, log->LineMenu.get());
  EXPECT_EQ(log->ClickedSpeaker, 501);
  EXPECT_EQ(log->LineMenu->Left, x);
  EXPECT_EQ(log->LineMenu->Top, y - 20);
  EXPECT_EQ(log->MenuByClick, 1);
}

// The old list holds one id*name per line, and its blank line is skipped. Its entries come first
// in the new file and the refused speaker is added at the end; the text file goes once its content
// is in the binary one. The ids are also kept in the settings as decimal strings.
TEST_F(NoteMenuTest, RefusingConvertsTheOldTextListAndWritesTheWholeFile) {
  const std::string text = Prl(AccountFile::StopListText);
  PutFile(text, "12*Old\r\n\r\n34*Other\r\n");
  ClickSpeaker(501);
  log->LineMenu->RunRow(1);
  EXPECT_EQ(FileBytes(Prl(AccountFile::StopList)), StopFile({{12, "Old"}, {34, "Other"}, {501, "Pal"}}));
  EXPECT_FALSE(std::filesystem::exists(text));
  EXPECT_EQ(settings.StopListenIds, (std::vector<std::string>{"12", "34", "501"}));
  EXPECT_TRUE(Notes().empty());
  // A second time: already listed, the file stays as it is.
  log->LineMenu->RunRow(1);
  EXPECT_EQ(Notes(), std::vector<std::string>{"已经设定过"});
  EXPECT_EQ(FileBytes(Prl(AccountFile::StopList)), StopFile({{12, "Old"}, {34, "Other"}, {501, "Pal"}}));
  // The binary list is read back and grows.
  ClickSpeaker(777);
  log->LineMenu->RunRow(1);
  EXPECT_EQ(FileBytes(Prl(AccountFile::StopList)),
            StopFile({{12, "Old"}, {34, "Other"}, {501, "Pal"}, {777, "Far"}}));
}

// No prlfile folder yet: refusing a speaker makes it in the data folder and
// takes in the files an older client left in the program folder, so the
// friends list, the settings and the text list are found by the next game
// start; the older text list, now in the new file, goes.
TEST_F(NoteMenuTest, AListWrittenBeforeTheFolderExistsTakesTheOlderFilesIn) {
  // Takes away the folder SetUp made, so that writing the list has to create one.
  std::filesystem::remove_all(root + "/prlfile");
  const std::string share = root + "/share";
  std::filesystem::create_directories(share);
  // From here the data folder differs from the program folder, which stays at root. That lets the
  // checks tell a file that was moved from one that was left where it was.
  ShareFolder = share + "/";
  Tqm_GameSet older;
  older.ResetDefaults();
  older.Options[4] = 1;
  PutFile(root + "/gn30000001234.prl", older.SettingsFileBytes());
  PutFile(root + "/vx0000001234.txt", "12*Old\r\n");
  PutFile(root + "/vx00000001234.frd", FriendFile({{600, "Mate"}}));
  PutFile(root + "/bk0000001234.txt", "kept\r\n");
  ClickSpeaker(501);
  log->LineMenu->RunRow(1);
  EXPECT_EQ(FileBytes(share + "/prlfile/vx0000001234.stp"), StopFile({{12, "Old"}, {501, "Pal"}}));
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(root)) left.push_back(e.path().filename().string());
  // Nothing but the data folder remains in root, so the four older files were moved or used up and
  // not merely copied.
  EXPECT_EQ(left, std::vector<std::string>{"share"});
  EXPECT_FALSE(std::filesystem::exists(share + "/prlfile/vx0000001234.txt"));

  Tqm_GameSet next;
  // A fresh settings object takes the global's place, so what is checked below can only come from
  // the files. readBack is declared after next and is therefore undone before next is destroyed.
  test_support::ScopedGlobal readBack(qm_GameSet, &next);
  accountfiles::LoadAtGameStart();
  EXPECT_EQ(next.StopListenIds, (std::vector<std::string>{"12", "501"}));
  EXPECT_EQ(next.FriendNames, std::vector<std::string>{"Mate"});
  EXPECT_EQ(next.FriendIds, std::vector<std::string>{"600"});
  EXPECT_EQ(next.Options[4], 1);
  EXPECT_EQ(next.TextList, std::vector<std::string>{"kept"});
}

// Neither 0 nor -1 is a player, and 999 is not in the player list. Refusing and befriending then
// do nothing at all: no file and no notice.
TEST_F(NoteMenuTest, RefusingNeedsASpeakerOnLine) {
  for (const int32_t speaker : {0, -1, 999}) {
    ClickSpeaker(speaker);
    log->LineMenu->RunRow(1);
    log->LineMenu->RunRow(2);
  }
  EXPECT_FALSE(std::filesystem::exists(Prl(AccountFile::StopList)));
  EXPECT_FALSE(std::filesystem::exists(Prl(AccountFile::FriendList)));
  EXPECT_TRUE(Notes().empty());
}

// Reading stops at the first line that is not id*name, so 34 is lost to the new file although its
// own line is sound. The text file is kept in this case, because it still holds entries that were
// not taken over.
TEST_F(NoteMenuTest, BrokenTextListKeepsWhatWasReadAndStays) {
  const std::string text = Prl(AccountFile::StopListText);
  PutFile(text, "12*Old\nnot an entry\n34*Other\n");
  ClickSpeaker(501);
  log->LineMenu->RunRow(1);
  EXPECT_EQ(Notes(), std::vector<std::string>{"读档不完整"});
  EXPECT_EQ(FileBytes(Prl(AccountFile::StopList)), StopFile({{12, "Old"}, {501, "Pal"}}));
  EXPECT_TRUE(std::filesystem::exists(text));
}

// The name length of 200 is cut to the field's 16 bytes. After the first record 4 bytes are left,
// too few for another 21-byte record, so reading ends there whatever the count says. The rewritten
// file has a correct count of 2 and no trailing bytes.
TEST_F(NoteMenuTest, DamagedRefusedFileIsReadWithinItsSize) {
  // The count says 9 records; only one is there, its name length says 200.
  std::string damaged = PackWord(9) + PackLong(12) + std::string(1, char(200)) + std::string(16, 'x');
  damaged += "tail";
  PutFile(Prl(AccountFile::StopList), damaged);
  ClickSpeaker(501);
  log->LineMenu->RunRow(1);
  EXPECT_EQ(FileBytes(Prl(AccountFile::StopList)), StopFile({{12, std::string(16, 'x')}, {501, "Pal"}}));
}

TEST_F(NoteMenuTest, FailedWriteKeepsTheOldFileAndSaysSo) {
  const std::string old = StopFile({{12, "Old"}});
  PutFile(Prl(AccountFile::StopList), old);
  // The list is written under a temporary name before it takes the old file's place, so a folder
  // standing at that name makes the write fail while the old file is still untouched.
  std::filesystem::create_directories(platform::TemporaryPathOf(Prl(AccountFile::StopList)));  // the temporary file cannot be made
  ClickSpeaker(501);
  log->LineMenu->RunRow(1);
  EXPECT_EQ(FileBytes(Prl(AccountFile::StopList)), old);
  EXPECT_EQ(Notes(), std::vector<std::string>{"存档失败"});

  // The friends row starts from the lists in memory, so these are set to match the file on disk.
  settings.FriendNames = {"Mate"};
  settings.FriendTags = {"__"};
  settings.FriendIds = {"600"};
  const std::string friends = FriendFile({{600, "Mate"}});
  PutFile(Prl(AccountFile::FriendList), friends);
  std::filesystem::create_directories(platform::TemporaryPathOf(Prl(AccountFile::FriendList)));
  log->LineMenu->RunRow(2);
  EXPECT_EQ(FileBytes(Prl(AccountFile::FriendList)), friends);
}

// Name, tag and id of a friend sit at the same index of three parallel lists, so all three have to
// grow together. The existing friend comes from the settings, as the old text list has no ids.
TEST_F(NoteMenuTest, BefriendingWritesTheFriendsFileAndDropsTheOldTextList) {
  settings.FriendNames = {"Mate"};
  settings.FriendTags = {"__"};
  settings.FriendIds = {"600"};
  const std::string text = Prl(AccountFile::FriendListText);
  PutFile(text, "Mate\r\n");
  ClickSpeaker(250);  // ids up to 300 are not befriended
  log->LineMenu->RunRow(2);
  EXPECT_FALSE(std::filesystem::exists(Prl(AccountFile::FriendList)));
  ClickSpeaker(501);
  log->LineMenu->RunRow(2);
  EXPECT_EQ(FileBytes(Prl(AccountFile::FriendList)), FriendFile({{600, "Mate"}, {501, "Pal"}}));
  EXPECT_FALSE(std::filesystem::exists(text));
  EXPECT_EQ(settings.FriendIds, (std::vector<std::string>{"600", "501"}));
  EXPECT_EQ(settings.FriendTags, (std::vector<std::string>{"__", "__"}));
  log->LineMenu->RunRow(2);
  // A single notice in all: turning down 250 earlier was silent.
  EXPECT_EQ(Notes(), std::vector<std::string>{"已经设定过"});
  // What was written reads back the same.
  Tqm_GameSet next;
  test_support::ScopedGlobal readBack(qm_GameSet, &next);
  next.LoadFriendList();
  EXPECT_EQ(next.FriendNames, settings.FriendNames);
  EXPECT_EQ(next.FriendIds, settings.FriendIds);
}

// The map decides first whether sparring is possible and which prompt is shown. Someone in a party
// must be its leader, and a target with face 12 is refused as a merchant. Each refusal leaves one
// notice and sends nothing.
TEST_F(NoteMenuTest, SparInvitation) {
  const struct {
    uint16_t map;
    bool inParty, leader;
    uint8_t merchantFace;
    std::string note;      // "" none
    std::string prompt;    // "" no dialog
  } cases[] = {
      {8000, false, false, 0, "", "等待对方回应中"},
      {2807, false, false, 0, "", "等待对方回应中，需扣除一张生死帖"},
      {6461, false, false, 0, "此场景不能使用此指令", ""},
      {1742, false, false, 0, "特殊场景不能使用此指令", ""},
      {8000, true, false, 0, "你不是队长", ""},
      {8000, true, true, 12, "无法与商人进行切磋", ""},
      {8000, true, true, 0, "", "等待对方回应中"},  // a party of the leader alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    // Cancelling comes before the lists are cleared, so anything it adds to them is not counted
    // against the next case.
    if (countdown.Asking()) countdown.Cancel();  // the last case's question
    log->Notices.clear();
    sent.clear();
    countdown.Prompt.clear();
    scene.MapId = c.map;
    groups.Clear();
    Tqm_Man* own = OwnMan();
    own->Group = 0;
    if (c.inParty) {
      // The leader is either the own character, 1234, or 900, which makes the own character an
      // ordinary member.
      const uint32_t leader = c.leader ? 1234u : 900u;
      groups.AddGroup(leader, "p");
      groups.OwnGroupLeader = leader;
      own->Group = static_cast<int32_t>(leader);
    }
    // A 0 in the table stands for an ordinary face, here 2. It is set in every case because the
    // man is shared by the whole loop.
    men.FindMan(501)->SetFace(c.merchantFace ? c.merchantFace : 2);
    ClickSpeaker(501);
    log->LineMenu->RunRow(4);
    EXPECT_EQ(Notes(), c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});
    if (c.prompt.empty()) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    EXPECT_EQ(countdown.Prompt, c.prompt);
    EXPECT_EQ(countdown.CountdownShown, 1);
    // While the answer is awaited the dialog offers nothing but cancelling, so the OK button is
    // hidden and the cancel button has its own place.
    EXPECT_FALSE(countdown.OkButton->Visible);
    EXPECT_EQ(countdown.CancelButton->Left, 70);
    EXPECT_EQ(commands.SparringPending, 1);
    ASSERT_EQ(sent.size(), 1u);
    // The request is two command bytes followed by the target's id in four bytes.
    EXPECT_EQ(sent[0], std::string("\x9B\x14") + PackLong(501));
  }
}

// Four answers produce exactly two messages. The whole list is compared, so a further message from
// any of the calls, or another order, would fail.
TEST_F(NoteMenuTest, SparWaitWithdrawsUnlessAccepted) {
  SparWaitAnswer(1, 0);
  SparWaitAnswer(0, 0);
  SparWaitAnswer(0, 1);
  SparWaitAnswer(0, 7);
  EXPECT_EQ(sent, (std::vector<std::string>{"\x9B\x16", "\x9B\x19"}));
}

// In simplified-Chinese mode the copy goes through the BIG5-to-GB table; in
// the other mode it is the message as it stands.
TEST_F(NoteMenuTest, CopyTakesTheWholeMessageOfAContinuationLine) {
  const std::string message = "<全>Pal: " + std::string(60, 'a') + " " + std::string(20, 'b');
  // If the table left this message unchanged, both cases below would expect the same text and
  // could not tell the two modes apart.
  ASSERT_NE(Big5ToGb(message), message);
  log->AddTalkLine(message, 1, 501, false);
  ASSERT_GE(log->LineCount, 2);
  // Row 1 is the wrapped part of the message, so copying has to find its way from there back to
  // the full text.
  RightPressOnRow(1);
  ASSERT_EQ(log->ClickedLine, 1);
  const struct {
    int (*chineseType)();  // nullptr: the default, simplified
    std::string copied;
  } cases[] = {{nullptr, Big5ToGb(message)}, {[] { return 1; }, message}};
  for (const auto& c : cases) {
    SetChineseTypeReader(c.chineseType);
    // Emptied before each copy, so that a row that copies nothing cannot pass on the text of the
    // case before.
    platform::SetClipboardText("");
    log->LineMenu->RunRow(5);
    EXPECT_EQ(platform::ClipboardText(), c.copied) << (c.chineseType ? "traditional" : "simplified");
  }
  // The reader outlives this test, so the default is put back for the tests that follow.
  SetChineseTypeReader(nullptr);
}

// The log is full; while the menu is open the crowd talks on and every new
// line moves the old ones up: 复制 still copies the line the menu was
// opened on.
TEST_F(NoteMenuTest, CopyTakesTheLineTheMenuWasOpenedOnWhileTheCrowdTalks) {
  for (int32_t i = 0; i < Tqm_NoteForm::Capacity + 5; ++i)
    log->AddTalkLine("<全>Pal: line " + std::to_string(i), 1, 501, false);
  ASSERT_EQ(log->LineCount, Tqm_NoteForm::Capacity);
  log->TopLine = 10;
  RightPressOnRow(2);
  const std::string clicked = log->FullTextOf(12);
  ASSERT_EQ(clicked, "<全>Pal: line 17");
  for (int32_t i = 0; i < 3; ++i) log->AddTalkLine("<全>Low: more " + std::to_string(i), 1, 250, false);
  // Makes sure that the lines really moved: the clicked one is now three places higher, at index
  // 9, and copying by the old index would take another message.
  ASSERT_NE(log->FullTextOf(12), clicked);
  log->LineMenu->RunRow(5);
  EXPECT_EQ(platform::ClipboardText(), Big5ToGb(clicked));
}

}  // namespace noteform_menu_test
