// The real program, headless, in the game against the loopback server: the
// server's small notices (code 93), guest lines (199), result notices (26)
// and lobby lines of code 50 reach the message log; its sparring invitation
// and summons are asked, and the answers clicked in the dialogs arrive at
// the server byte for byte, as do the requests it makes the client send;
// the free-fight notice answered no ends the program the normal way.
#include <filesystem>
#include <string>

#include "base/qm_bytes.h"
#include "loopback/loopback_players.h"
#include "platform/paths.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_accountfiles.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class NoticesProgramTest : public ProgramLoopbackTest {
 protected:
  // In the quiet game with two more players known (30001 "Tai", 30002 "Lu").
  bool EnterGameWithPlayers() {
    if (!EnterQuietGame()) return false;
    loopback::PlayerLook tai, lu;
    tai.id = 30001;
    tai.name = "Tai";
    lu.id = 30002;
    lu.name = "Lu";
    server.SendShort(0x40, loopback::Players({tai, lu}));
    return RunUntil([] { return qm_PlayerManager && qm_PlayerManager->Find(30002); });
  }
  static std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
  static bool NoticeShown(const std::string& text) {
    if (!qm_NoteForm) return false;
    for (const auto& n : qm_NoteForm->Notices)
      if (n.text == text) return true;
    return false;
  }
  static bool LogHolds(const std::string& line) {
    if (!qm_NoteForm) return false;
    for (int32_t i = 0; i < qm_NoteForm->FullTextCount; ++i)
      if (qm_NoteForm->FullTexts[static_cast<size_t>(i)] == line) return true;
    return false;
  }
  // The hex of the first message the server received from index `from` on
  // with that code ("" none yet).
  std::string ReceivedSince(size_t from, int code) const {
    for (size_t i = from; i < server.Received.size(); ++i)
      if (server.Received[i].code == code)
        return test_support::Hex(std::string(1, static_cast<char>(code)) + server.Received[i].payload);
    return "";
  }
};

TEST_F(NoticesProgramTest, ScriptedNoticesReachTheLogAndTheAnswersTheServer) {
  ASSERT_TRUE(EnterGameWithPlayers());
  // Lines of the message log.
  server.SendShort(0x5D, B({5}) + PackWord(28) + B({0}));
  server.SendShort(0x5D, B({3, 2, 3}));
  server.SendShort(0x5D, B({7, 3}) + PackWord(27) + B({0}));
  server.SendShort(0xC7, B({0}) + PackLong(42) + "hi");
  server.SendShort(0x1A, B({64}));
  server.SendShort(0x32, B({62}) + PackLong(7) + B({1}) + "gm");
  ASSERT_TRUE(RunUntil([] { return NoticeShown("没有这个组织") && LogHolds("<全>GM:: gm"); }));
  EXPECT_TRUE(NoticeShown("系统存档结束"));
  EXPECT_TRUE(NoticeShown("战斗中，不能移动"));
  EXPECT_TRUE(LogHolds("系统讯息: 系统存档中....请稍待..."));
  EXPECT_TRUE(LogHolds("<客>42: hi"));

  // The requests the server makes the client send, byte for byte.
  size_t from = server.Received.size();
  server.SendShort(0x32, B({26}));
  server.SendShort(0x32, B({27}));
  server.SendShort(0x32, B({28}));
  server.SendShort(0x32, B({29}));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedSince(from, 0x16).empty(); }));
  EXPECT_EQ(ReceivedSince(from, 0x53), "53 14");
  EXPECT_EQ(ReceivedSince(from, 0x12), "12 F2");
  EXPECT_EQ(ReceivedSince(from, 0x26), "26 51 4E 38 32 52 54 48 56");
  EXPECT_EQ(ReceivedSince(from, 0x16), "16 00");

  // The sparring invitation of a known player, accepted with a click.
  ASSERT_NE(DrelOKCancelForm, nullptr);
  server.SendShort(0x5D, B({10, 1}) + PackLong(30001) + B({0}));
  ASSERT_TRUE(RunUntil([] { return DrelOKCancelForm->Visible && DrelOKCancelForm->Asking(); }));
  EXPECT_NE(DrelOKCancelForm->Prompt.find("邀请你单人切磋，需扣除一张比武帖"), std::string::npos);
  from = server.Received.size();
  Click(Centre(DrelOKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedSince(from, 0xC1).empty(); }));
  EXPECT_EQ(ReceivedSince(from, 0xC1), "C1 07 02 31 75 00 00 01");

  // A summons, refused with a click.
  ASSERT_NE(qm_OKCancelForm, nullptr);
  RunUntil([] { return !DrelOKCancelForm->Visible; }, 60);
  server.SendShort(0xA9, B({92}) + PackLong(30002));
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm->Visible && qm_OKCancelForm->Asking(); }));
  from = server.Received.size();
  Click(Centre(qm_OKCancelForm->CancelButton));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedSince(from, 0x9B).empty(); }));
  EXPECT_EQ(ReceivedSince(from, 0x9B), "9B 36 32 75 00 00 02");
  EXPECT_FALSE(program->Ended());
}

TEST_F(NoticesProgramTest, FreeFightNoticeAnsweredNoEndsTheProgramAndSavesTheAccountFiles) {
  ASSERT_TRUE(EnterGameWithPlayers());
  const uint32_t own = qm_Role1->FCharacterId;
  // The shut-down saves the settings file into the data folder's prlfile folder.
  const std::string settings = accountfiles::PrlPath(accountfiles::AccountFile::Settings, own);
  std::filesystem::remove(settings);
  server.SendShort(0x5D, B({4, 1}) + PackWord(0x0100) + PackWord(45000));
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelFormBig && qm_OKCancelFormBig->Visible; }));
  Click(Centre(qm_OKCancelFormBig->CancelButton));
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 50));
  program->Shutdown();
  program.reset();
  EXPECT_TRUE(platform::FileExists(settings)) << settings;
}

}  // namespace
}  // namespace shelltest
