// The game-master views (codes 172, 140, 141): a player's record in the
// attribute window and in the owner-only monitor file, the chat ban and
// the battle-count summary, a player's address.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "assistant/wex_gmform.h"
#include "assistant/wex_showatrform.h"
#include "dispatch_fixture.h"
#include "graphics/qm_menuhandler.h"
#include "platform/paths.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "ui/stage_view.h"

namespace dispatch_gm_test {

// A record of 5678 bytes with a few fields set.
class GmRecordBytes {
 public:
  // The zero fill means a field that a test does not set reads as 0, which the tests rely on for
  // empty slots and absent lines.
  GmRecordBytes() : bytes_(5678, '\0') {}
  // The setters return the record so that calls chain. Offsets count from the start of the record,
  // and the cast keeps a negative value's bit pattern.
  GmRecordBytes& I32(size_t at, int32_t v) { return Put(at, PackLong(static_cast<uint32_t>(v))); }
  GmRecordBytes& U16(size_t at, uint16_t v) { return Put(at, PackWord(v)); }
  GmRecordBytes& U8(size_t at, uint8_t v) { return Put(at, std::string(1, static_cast<char>(v))); }
  // The length byte sits at 4 and the text from 5, so "Wang" stores 4 and then fills bytes 5 to 8.
  GmRecordBytes& Name(const std::string& name) { return U8(4, static_cast<uint8_t>(name.size())).Put(5, name); }
  GmRecordBytes& Date(double value) {
    std::string b(8, '\0');
    std::memcpy(b.data(), &value, 8);
    return Put(3840, b);
  }
  // One leading byte precedes the record, making 5679 bytes in all; record offset n is message
  // offset n + 1.
  std::string Message() const { return std::string(1, '\1') + bytes_; }

 private:
  // The copy has no bounds check: at + b.size() must not pass 5678, so the last place for an I32
  // is 5674.
  GmRecordBytes& Put(size_t at, const std::string& b) {
    std::memcpy(&bytes_[at], b.data(), b.size());  // every field lies inside the record
    return *this;
  }
  std::string bytes_;
};

// Points the menu handler and GM window globals at its own members and the program folder at a
// scratch folder, so each test can inspect what a message changed.
class GmViews : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    folder_ = test_support::MakeScratchFolder("gm_views");
    savedFolder_ = platform::ProgramFolder();
    platform::SetProgramFolder(folder_.string());
    globals.Keep(ServerAllowsChat, ServerAllowsChannelChat);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(GmWindow, &gm);
    globals.Free(ShowAtrForm);
  }
  void TearDown() override {
    // Must run before the fixture is destroyed, since the globals point at its menu and gm
    // members.
    globals.Restore();
    platform::SetProgramFolder(savedFolder_);
    std::filesystem::remove_all(folder_);
    DispatchTest::TearDown();
  }
  std::filesystem::path MonitorPath() const { return folder_ / "ZOR_GM_monitor.txt"; }
  std::string MonitorText() const {
    return test_support::FileText(MonitorPath());
  }
  // Compares whole lines, trailing blanks included, and needs ShowAtrForm to exist already.
  bool HasLine(const std::string& line) const {
    for (const std::string& l : ShowAtrForm->Lines)
      if (l == line) return true;
    return false;
  }

  Tqm_MenuHandler menu;
  Wex_GMForm gm;
  test_support::SavedGlobals globals;
  std::filesystem::path folder_;
  std::string savedFolder_;
};

TEST_F(GmViews, APlayersRecordIsListedInTheAttributeWindow) {
  GmRecordBytes rec;
  rec.I32(0, 4711).Name("Wang").I32(38, 8000).I32(42, 120).I32(46, -5).U8(74, 9).U8(80, 3).U16(82, 77);
  rec.I32(187, 12).U16(196, 4).I32(198, 31).U8(3712, 2).U8(3713, 3).U16(3714, 6).I32(3716, 500);
  rec.U8(3720, 0).U8(3721, 12);  // neither grade nor kind text: no line
  // An art's level lies at entry + 1 and its id at entry + 7. The second entry starts at 4646 + 9
  // * 33 = 4943, yet is expected in the list as number 2.
  rec.U16(367 + 7, 1201).U16(367 + 1, 30).U16(4646 + 9 * 33 + 7, 1301).U16(4646 + 9 * 33 + 1, 40);
  // Item entries are five bytes apart, so 645 + 5 * 399 = 2640 is the 400th. Finding 1006 on the
  // last line shows that the listing reaches that far.
  rec.U16(645, 1005).U8(649, 60).U16(645 + 5 * 399, 1006).U16(4446, 9000);
  stage.Dispatch(0xAC, rec.Message());
  ASSERT_NE(ShowAtrForm, nullptr);
  EXPECT_TRUE(ShowAtrForm->Visible);
  EXPECT_EQ(menu.ModalRoot, ShowAtrForm);
  const std::vector<std::string>& lines = ShowAtrForm->Lines;
  // Guards the begin() + 8 below, which would be undefined on a shorter list.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
            (std::vector<std::string>{"玩家姓名:Wang", "玩家ID:4711", "所在场景编号:8000", "玩家 X 座标:120",
                                      "玩家 Y 座标:-5", "实战经验:0", "累计上线时间:900", "臂力:9"}));
  for (const char* line : {"根骨:3", "学习点数:77", "门派:4", "师承:31", "(月)_织布 等级:6/50%", "要去监狱前的场景:9000",
                           "特殊武功1:1201 ", "特殊武功1等级:30", "特殊武功2:1301 ", "特殊武功2等级:40",
                           "=== 拥有武功数量累计:2", "----- 物品 -----"})
    EXPECT_TRUE(HasLine(line)) << line;
  for (const std::string& l : lines) EXPECT_EQ(l.find("可怀孕时间:"), std::string::npos);
  // Only the part from the colon on is compared, leaving the text before it open.
  EXPECT_EQ(lines.back().substr(lines.back().find(':')), ":1006   保存度:0");
  // 64 + two items in use + one advanced skill line + two martial arts.
  EXPECT_EQ(ShowAtrForm->LineCount, 64 + 2 + 1 + 2);
  EXPECT_FALSE(std::filesystem::exists(MonitorPath()));  // no report switch: no file

  // A date shows its line; no martial arts count 0.
  stage.Dispatch(0xAC, GmRecordBytes().Date(45000.5).Message());
  EXPECT_TRUE(HasLine("=== 拥有武功数量累计:0"));
  bool dated = false;
  for (const std::string& l : ShowAtrForm->Lines) dated = dated || l.rfind("可怀孕时间:", 0) == 0;
  EXPECT_TRUE(dated);
}

TEST_F(GmViews, TheMonitorFileIsOwnerOnlyAndFollowsTheMonitorSwitch) {
  // Both switches are needed for a record to be written; this one alone, with MonitorOn at 0,
  // empties the file, as the end of the test shows.
  form.GmReportOn = 1;
  gm.MonitorOn = 1;
  stage.Dispatch(0xAC, GmRecordBytes().I32(0, 4711).Name("Wang").U16(645, 1005).Message());
  ASSERT_TRUE(std::filesystem::exists(MonitorPath()));
  struct stat st {};
  ASSERT_EQ(::stat(MonitorPath().c_str(), &st), 0);
  // The mask drops the file type bits, leaving read and write for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string first = MonitorText();
  EXPECT_EQ(first.rfind("今天是", 0), 0u);
  // The file's labels use the full-width colon, unlike the window's, and it also writes out
  // special arts that are 0. The surrounding line ends make each part match a whole line.
  for (const char* part : {"\r\n玩家姓名：Wang\r\n", "\r\n玩家ID：4711\r\n", "\r\n窥_0\r\n", "\r\n特殊武功１：0\r\n",
                           "\r\n特殊武功16等级：0\r\n", "\r\n----- 物品 -----\r\n"})
    EXPECT_NE(first.find(part), std::string::npos) << part;
  EXPECT_EQ(first.substr(first.size() - 8), std::string("　\r\n　\r\n"));
  // A second record is appended; the monitor off empties the file.
  stage.Dispatch(0xAC, GmRecordBytes().Name("Zhao").Message());
  const std::string both = MonitorText();
  EXPECT_EQ(both.substr(0, first.size()), first);
  // The search starts past the first record, so only appended text can match.
  EXPECT_NE(both.find("玩家姓名：Zhao", first.size()), std::string::npos);
  gm.MonitorOn = 0;
  stage.Dispatch(0xAC, GmRecordBytes().Message());
  EXPECT_EQ(MonitorText(), "");
  EXPECT_TRUE(ShowAtrForm->Visible);
}

// The GM window's monitor (command 15, its answer the player's id) switches
// the main window's monitor on, and the records then go to the monitor file;
// F9's opening of the window switches it off.
TEST_F(GmViews, TheMonitorCommandSwitchesTheMonitorFileOn) {
  ASSERT_TRUE(StageViewHooks.StartGmMonitor && StageViewHooks.ClearGmMonitor);
  // Set before OnTargetId, which acts on the pending command.
  gm.Command = 15;
  gm.OnTargetId(true, 4711);
  EXPECT_EQ(form.GmReportOn, 1);
  // The test never sets gm.MonitorOn itself; the command has to do so for the record to reach the
  // file.
  stage.Dispatch(0xAC, GmRecordBytes().I32(0, 4711).Name("Wang").U16(645, 1005).Message());
  EXPECT_NE(MonitorText().find("Wang"), std::string::npos);
  StageViewHooks.ClearGmMonitor();
  EXPECT_EQ(form.GmReportOn, 0);
  // With GmReportOn at 0 the file is left as it stands, whereas MonitorOn at 0 with reporting on
  // would empty it.
  const std::string before = MonitorText();
  stage.Dispatch(0xAC, GmRecordBytes().I32(0, 4712).Name("Zhao").Message());
  EXPECT_EQ(MonitorText(), before);
}

TEST_F(GmViews, AShortRecordIsDropped) {
  form.GmReportOn = 1;
  gm.MonitorOn = 1;
  // The full message has 5679 bytes, so this one lacks just its last. Both switches are on, so the
  // missing file shows that nothing is written before the record proves complete.
  EXPECT_THROW(stage.Dispatch(0xAC, GmRecordBytes().Message().substr(0, 5678)), std::out_of_range);
  EXPECT_EQ(ShowAtrForm, nullptr);
  EXPECT_FALSE(std::filesystem::exists(MonitorPath()));
}

TEST_F(GmViews, ChatBansSetAndLiftTheSwitches) {
  ServerAllowsChat = 1;
  ServerAllowsChannelChat = 1;
  stage.Dispatch(0x8C, Bytes({1}));
  EXPECT_EQ(ServerAllowsChat, 0);
  stage.Dispatch(0x8C, Bytes({3}));
  EXPECT_EQ(ServerAllowsChannelChat, 0);
  ASSERT_EQ(notes.Notices.size(), 2u);
  EXPECT_EQ(notes.Notices[1].text, "您已经被禁言了");
  // Code 2 lifts both bans at once, while 1 and 3 each set one.
  stage.Dispatch(0x8C, Bytes({2}));
  EXPECT_EQ(ServerAllowsChat, 1);
  EXPECT_EQ(ServerAllowsChannelChat, 1);
  EXPECT_EQ(notes.Notices.back().text, "您已经被解言了");
  // Code 4 adds no notice, so the count stays at 3.
  stage.Dispatch(0x8C, Bytes({4}));
  EXPECT_EQ(notes.Notices.size(), 3u);
}

TEST_F(GmViews, BattleCountsAreSummedInTheWindow) {
  // Each record is a two-byte count and a one-byte number. The four unused places of six show 0,
  // and the total is 3 + 255 = 258.
  stage.Dispatch(0x8C, Bytes({5}) + PackWord(3) + Bytes({1}) + PackWord(255) + Bytes({2}));
  ASSERT_NE(ShowAtrForm, nullptr);
  EXPECT_EQ(ShowAtrForm->Lines,
            (std::vector<std::string>{"获得实战:3 场次1", "获得实战:255 场次2", "获得实战:0 场次0", "获得实战:0 场次0",
                                      "获得实战:0 场次0", "获得实战:0 场次0", "", "获得总实战:258"}));
  EXPECT_EQ(ShowAtrForm->LineCount, 8);
  // Seven records, a count above 255 or a cut record: the window stays.
  ShowAtrForm->Lines.clear();
  std::string seven = Bytes({5});
  for (int i = 0; i < 7; ++i) seven += PackWord(1) + Bytes({1});
  // Takes 1 + 18 + 1 = 20 bytes: the code, six whole records and a single byte of a seventh.
  const std::string sixAndAByte = seven.substr(0, 1 + 3 * 6 + 1);
  // 256 is the first count refused, as 255 passed above; the last message lacks its record's
  // closing byte.
  for (const std::string& bad : {seven, sixAndAByte, Bytes({5}) + PackWord(256) + Bytes({1}), Bytes({5}) + PackWord(1)})
    EXPECT_THROW(stage.Dispatch(0x8C, bad), std::out_of_range);
  EXPECT_TRUE(ShowAtrForm->Lines.empty());
}

TEST_F(GmViews, APlayersAddressIsNoted) {
  stage.Dispatch(0x8D, PackLong(4711) + "10.0.0.7");
  // The address is whatever follows the four-byte id, so an id alone gives an empty address rather
  // than an error.
  stage.Dispatch(0x8D, PackLong(12));
  ASSERT_EQ(notes.Notices.size(), 2u);
  EXPECT_EQ(notes.Notices[0].text, "4711 IP: 10.0.0.7");
  EXPECT_EQ(notes.Notices[1].text, "12 IP: ");
  EXPECT_THROW(stage.Dispatch(0x8D, Bytes({1, 2})), std::out_of_range);
}

}  // namespace dispatch_gm_test
