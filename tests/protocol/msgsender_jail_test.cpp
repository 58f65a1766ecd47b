// The game-master jail command and its log in the program folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/qm_gmaccounts.h"
#include "msgsender_fixture.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/skill.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

class JailLogTest : public MsgSenderTest {
 protected:
  void SetUp() override {
    MsgSenderTest::SetUp();
    saved = platform::ProgramFolder();
    folder = test_support::MakeScratchFolder("falrenne_jail");
    platform::SetProgramFolder(folder);
    link.GameSocket.SetAddress("127.0.0.9");
    SetGmSet(GmSet::JailLog, {{100, 100}, {127, 127}, {311, 312}});
  }
  void TearDown() override {
    ResetGmAccounts();
    platform::SetProgramFolder(saved);
    fs::remove_all(folder);
    MsgSenderTest::TearDown();
  }
  void WriteServerIni(const std::string& text) {
    std::ofstream(folder + "/SERVER.INI", std::ios::binary) << text;
  }
  std::string Log() {
    std::ifstream in(folder + "/ZOR_GM_Prison.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string saved, folder;
};

TEST_F(JailLogTest, GameMasterOfTheListLogsTheServerTheTargetAndTheDays) {
  platform::FakeClock clock(0, {2026, 3, 4, 5, 6, 7, 0, 3});
  WriteServerIni("other 10.0.0.1\r\n东区  127.0.0.9 7000\r\n");
  own.Id = 127;
  SendGmJail(sender, 42, 9, 3);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "73 2A 00 00 00 09 03");
  EXPECT_EQ(Log(), "东区    ID:42    被关时间:2026/3/4 5:06:07    天数: 3天\r\n");
  EXPECT_EQ(menu.GmValue, 3);
  EXPECT_EQ(sender.ServerLineCount, 2);
  // A second command appends; no line holding the host: no server name.
  WriteServerIni("other 10.0.0.1\n");
  SendGmJail(sender, 43, 9, 1);
  EXPECT_EQ(Log().substr(Log().find("\r\n") + 2, 9), "   ID:43 ");
}

TEST_F(JailLogTest, OtherCharactersSendWithoutLogging) {
  WriteServerIni("x 127.0.0.9\n");
  own.Id = 128;
  SendGmJail(sender, 42, 9, 3);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_FALSE(fs::exists(folder + "/ZOR_GM_Prison.txt"));
  // Without configuration the log keeps the built-in game masters.
  ResetGmAccounts();
  own.Id = 313;
  SendGmJail(sender, 42, 9, 3);
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_FALSE(fs::exists(folder + "/ZOR_GM_Prison.txt"));
  own.Id = 329;
  SendGmJail(sender, 42, 9, 3);
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_TRUE(fs::exists(folder + "/ZOR_GM_Prison.txt"));
}

TEST_F(JailLogTest, MissingServerListFailsAfterTheRequestWasQueued) {
  own.Id = 100;
  EXPECT_THROW(SendGmJail(sender, 42, 9, 3), std::runtime_error);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(Log(), "");  // created empty, no line written
}

TEST_F(JailLogTest, ServerListBeyondItsCapacityIsARangeError) {
  std::string many;
  for (int i = 0; i < Tqm_MsgSender::kServerLineCapacity + 1; ++i) many += "s\n";
  WriteServerIni(many);
  own.Id = 100;
  EXPECT_THROW(SendGmJail(sender, 42, 9, 3), std::out_of_range);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(Log(), "");
}
