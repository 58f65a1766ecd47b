// A server that sends what no frame is made of, or takes the connection and
// then says nothing: the program is never held. Each case ends with one box
// in the game's words and status 1, the error log stays small, and the
// client keeps only a bounded share of what was sent.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "base/qm_bytes.h"
#include "base/qm_exitreason.h"
#include "base/qm_filelog.h"
#include "graphics/wex_kfmanager.h"
#include "loopback/loopback_players.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_frame.h"
#include "protocol/qm_gameset.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"

namespace shelltest {
namespace {

// Blocks of zero bytes as they go on the wire: the length, then the bytes.
std::string ZeroBlocks(size_t count, size_t size) {
  std::string block;
  block.push_back(static_cast<char>(size & 0xFF));
  block.push_back(static_cast<char>(size >> 8));
  block.append(size, '\0');
  std::string all;
  all.reserve(block.size() * count);
  for (size_t i = 0; i < count; ++i) all += block;
  return all;
}

// A login answer as the first frame of a link (the greeting).
std::string LoginAnswer(const std::string& payload) {
  return qm_frame::MakeBlock(qm_frame::ServerGreetingFrame(0x01, payload));
}

// A successful login answer for the launcher's account: reserved bytes, the
// account, no account text, the account information, the id and the mode.
std::string GoodLoginAnswer() {
  std::string a = {'\1', '\0', '\0', '\0', '\0', static_cast<char>(LauncherAccount.size())};
  a += LauncherAccount;
  a += std::string(8, '\0');
  a += std::string("\x11\x27\0\0", 4);  // id 10001
  a += std::string("\1\0", 2);
  return a;
}

// Notices of the ticker (code 0x1A), one block each.
std::string NoticeBlocks(int count) {
  std::string all;
  for (int i = 0; i < count; ++i)
    all += qm_frame::MakeBlock(qm_frame::ServerShortFrame(0x1A, "\x64notice " + std::to_string(i)));
  return all;
}

struct HostileCase {
  const char* name;
  bool greeted;       // the server logs the client in first
  // then sends what this makes, when the case runs (made for every case as
  // each test process started, the 20 MB of blocks cost more than most tests)
  std::string (*bytes)();
  bool stalls;        // and then says nothing more
  const char* box;
  const char* reason;  // a part of what the terminal and the error log say happened
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileServerTest : public ProgramLoopbackTest, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileServerTest, EndsWithItsBoxAndStatusOne) {
  const HostileCase& c = GetParam();
  if (c.greeted) {
    ASSERT_TRUE(EnterQuietGame());
  } else {
    StartAtLogin();
    ASSERT_NE(qm_LoginForm, nullptr);
    // The launcher's password stands in the input.
    program->Input().InjectKey(SDLK_RETURN, true);
    program->Input().InjectKey(SDLK_RETURN, false);
    ASSERT_TRUE(RunUntil([&] { return !ServerCodes(1).empty(); }, 200));
    EXPECT_EQ(ServerCodes(1), std::vector<int>{0x01});
  }
  platform::TakeShownDialogs();
  const std::string errorLog = ErrorLog->FilePath();
  const size_t logBefore = std::filesystem::file_size(errorLog);
  server.SendRaw(c.bytes());
  const uint64_t sent = clock->Ms();
  size_t held = 0;
  const auto sample = [&] {
    if (Commute) held = std::max(held, Commute->FrameInput.size() + Commute->RawInput.size());
    return program->Ended();
  };
  if (c.stalls) {
    Step(50);
    EXPECT_FALSE(program->Ended());
    EXPECT_TRUE(platform::TakeShownDialogs().empty());
    clock->Advance(Tqm_StageCtrl::kConnectTimeout + 1000);
  }
  ASSERT_TRUE(RunUntil(sample, 3000));
  // The box stands within a minute of the server's first junk (or silence).
  EXPECT_LT(clock->Ms() - sent, 60000u);
  EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{c.box}));
  // What the client holds of the junk: at most the junk limit and one
  // block (a block is at most 65,535 bytes).
  EXPECT_LE(held, qm_frame::kJunkLimit + 2 * 65537);
  EXPECT_EQ(program->Shutdown(), 1);
  EXPECT_NE(FailureReason().find(c.reason), std::string::npos) << FailureReason();
  EXPECT_NE(ReadAll(errorLog).find(c.reason), std::string::npos);
  const size_t logAfter = std::filesystem::file_size(errorLog);
  EXPECT_LT(logAfter - logBefore, 4096u);
}

constexpr const char* kTransmissionError = "网路传输错误，游戏即将结束";
constexpr const char* kTransmissionBroken = "网路传输中断，游戏即将结束";
constexpr const char* kReceiveErrors = "receive errors in a row";
constexpr const char* kBlockNotWhole = "has not come whole within 50 s";
constexpr const char* kLoginNotDone = "did not reach the game within 50 s of the connect";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileServerTest,
    testing::Values(HostileCase{"OneByteZeroBlocksAfterTheGreeting", true, [] { return ZeroBlocks(150000, 1); }, false,
                                kTransmissionError, kReceiveErrors},
                    HostileCase{"SixByteZeroBlocksWithoutAGreeting", false, [] { return ZeroBlocks(2000, 6); }, false,
                                kTransmissionError, kReceiveErrors},
                    HostileCase{"BigZeroBlocksAfterTheGreeting", true, [] { return ZeroBlocks(160, 65000); }, false,
                                kTransmissionError, kReceiveErrors},
                    HostileCase{"BigZeroBlocksWithoutAGreeting", false, [] { return ZeroBlocks(160, 65000); }, false,
                                kTransmissionError, kReceiveErrors},
                    // A block header that promises more than ever comes.
                    HostileCase{"BlockLongerThanWhatFollows", true,
                                [] {
                                  std::string block(1002, '\x11');
                                  block[0] = block[1] = '\xFF';
                                  return block;
                                },
                                true,
                                kTransmissionBroken, kBlockNotWhole},
                    // Seven stray bytes between two blocks put every later
                    // block length out of step.
                    HostileCase{"StrayBytesBetweenBlocks", true,
                                [] { return NoticeBlocks(1) + "\x21\x01stray" + NoticeBlocks(400); }, true,
                                kTransmissionBroken, kBlockNotWhole},
                    HostileCase{"StallAfterTheConnect", false, [] { return std::string(); }, true, kTransmissionBroken,
                                kLoginNotDone},
                    // The login's wait lasts until its answer is read whole: a
                    // login answer cut short ends in the time-out's box.
                    HostileCase{"LoginAnswerCutShort", false,
                                [] { return LoginAnswer(GoodLoginAnswer().substr(0, 12)); }, true,
                                kTransmissionBroken, kLoginNotDone},
                    HostileCase{"LoginRefusalCutShort", false, [] { return LoginAnswer(std::string(1, '\0')); },
                                true, kTransmissionBroken, kLoginNotDone},
                    HostileCase{"GreetingCutShort", false,
                                [] {
                                  return qm_frame::MakeBlock(
                                      qm_frame::ServerGreetingFrame(0x01, std::string(80, '\1')).substr(0, 30));
                                },
                                true, kTransmissionBroken, kLoginNotDone}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// A good login answer ends the login's wait: the client waits for the game
// past the connect's time-out, showing no box and keeping the link.
TEST_F(ProgramLoopbackTest, AGoodLoginAnswerWaitsForTheGamePastTheConnectTimeOut) {
  StartAtLogin();
  ASSERT_NE(qm_LoginForm, nullptr);
  program->Input().InjectKey(SDLK_RETURN, true);
  program->Input().InjectKey(SDLK_RETURN, false);
  ASSERT_TRUE(RunUntil([&] { return !ServerCodes(1).empty(); }, 200));
  platform::TakeShownDialogs();
  server.SendRaw(LoginAnswer(GoodLoginAnswer()));
  ASSERT_TRUE(RunUntil([&] { return ServerCodes().size() > 1; }, 200));
  clock->Advance(Tqm_StageCtrl::kConnectTimeout + 1000);
  Step(100);
  EXPECT_FALSE(program->Ended());
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  ASSERT_NE(Commute, nullptr);
  EXPECT_TRUE(Commute->Connected);
}

// The login's answers in the game: the enter-game message and a login
// result are dropped with an error-log line, the game goes on and asks the
// server for no login step (the server would answer one with a second
// enter-game message).
TEST_F(ProgramLoopbackTest, TheLoginsAnswersInTheGameAreDroppedAndTheGameGoesOn) {
  const struct {
    uint8_t code;
    std::string (*payload)(const loopback::LoopbackServer&);
    const char* line;
  } cases[] = {
      {0x1E, [](const loopback::LoopbackServer& s) { return s.EnterGamePayload(); },
       "received message 30 (enter-game message) in the game stage: dropped"},
      {0x01, [](const loopback::LoopbackServer&) { return GoodLoginAnswer(); },
       "received message 1 (login result) in the game stage: dropped"},
  };
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_StageCtrl* st = qm_StageCtrl;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const size_t mark = server.Received.size();
    if (c.code == 0x1E) server.SendLong(c.code, c.payload(server));
    else server.SendShort(c.code, c.payload(server));
    Step(30);
    ASSERT_FALSE(program->Ended());
    EXPECT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageGame);
    EXPECT_TRUE(ReceivedOf(0x19, mark).empty());
    EXPECT_NE(ReadAll(ErrorLog->FilePath()).find(c.line), std::string::npos);
  }
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
}

// A server that says nothing in the game for two minutes is noted once in
// the error log, however long it stays silent; a message ends the silence,
// and the next one is noted again. The game goes on meanwhile.
TEST_F(ProgramLoopbackTest, ALongSilenceInTheGameIsLoggedOnce) {
  ASSERT_TRUE(EnterTownQuietly());
  const auto notes = [] {
    const std::string log = ReadAll(ErrorLog->FilePath());
    size_t n = 0;
    for (size_t at = log.find("has sent nothing for"); at != std::string::npos;
         at = log.find("has sent nothing for", at + 1))
      ++n;
    return n;
  };
  // The server is not polled meanwhile: it answers nothing.
  const auto silence = [&](uint32_t ms) {
    for (uint32_t gone = 0; gone < ms; gone += Tqm_StageCtrl::kSilenceNoted / 4) {
      clock->Advance(Tqm_StageCtrl::kSilenceNoted / 4);
      program->RunTicks(2);
    }
  };
  Step(3);
  EXPECT_EQ(notes(), 0u);
  silence(Tqm_StageCtrl::kSilenceNoted / 2);
  EXPECT_EQ(notes(), 0u);
  silence(Tqm_StageCtrl::kSilenceNoted * 2);
  EXPECT_EQ(notes(), 1u);
  server.SendShort(0x1A, "\x64notice");
  Step(3);
  silence(Tqm_StageCtrl::kSilenceNoted * 2);
  EXPECT_EQ(notes(), 2u);
  EXPECT_FALSE(program->Ended());
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
}

// A flood of the messages that add to a list the game keeps: the list holds
// its bound and the newest entries, however many came.
TEST_F(ProgramLoopbackTest, AFloodKeepsEachListToItsBound) {
  const struct {
    const char* name;
    uint8_t code;
    std::string (*payload)(int i);
    size_t (*held)();
    std::string (*newest)();
    size_t bound;
  } cases[] = {
      {"killer notes", 0x14, [](int i) { return "\2你杀死了第" + std::to_string(i) + "人"; },
       [] { return qm_GameSet->KillerNotes.size(); },
       [] { return qm_GameSet->KillerNotes.empty() ? std::string() : qm_GameSet->KillerNotes.back(); },
       Tqm_GameSet::kNotesKept},
      {"death notes", 0x14, [](int i) { return "\2第" + std::to_string(i) + "人将你杀死"; },
       [] { return qm_GameSet->DeathNotes.size(); },
       [] { return qm_GameSet->DeathNotes.empty() ? std::string() : qm_GameSet->DeathNotes.back(); },
       Tqm_GameSet::kNotesKept},
      {"notices", 0x1A, [](int i) { return "\x64notice " + std::to_string(i); },
       [] { return qm_NoteForm->Notices.size(); },
       [] { return qm_NoteForm->Notices.empty() ? std::string() : qm_NoteForm->Notices.back().text; },
       Tqm_NoticeTicker::kNoticesQueued},
  };
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_NE(qm_GameSet, nullptr);
  ASSERT_NE(qm_NoteForm, nullptr);
  constexpr int kFlood = 3000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < kFlood; ++i) server.SendShort(c.code, c.payload(i));
    // The last one sent is the newest kept: its number ends the text it
    // gave (a note carries the time after it).
    const std::string last = c.payload(kFlood - 1).substr(1);
    ASSERT_TRUE(RunUntil([&] { return c.newest().rfind(last, 0) == 0; }, 2000));
    EXPECT_EQ(c.held(), c.bound);
  }
  // More made arts than the eight pages hold: the list stops at their
  // 21,600, each art once however often it came.
  {
    SCOPED_TRACE("made arts");
    ASSERT_NE(KFManager, nullptr);
    constexpr uint16_t kArts = 8 * 2700 + 400;
    for (int round = 0; round < 2; ++round)
      for (uint16_t id = 1; id <= kArts; ++id)
        server.SendShort(0xB6, std::string("\x10").append(PackWord(id)).append(7, '\1').append("art"));
    ASSERT_TRUE(RunUntil([&] { return KFManager->MadeSkills.size() == 8u * 2700; }, 4000));
    Step(20);
    EXPECT_EQ(KFManager->MadeSkills.size(), 8u * 2700);
  }
  // One player many times in both world-title lists: their common part
  // holds what the two lists hold, not their product.
  {
    SCOPED_TRACE("world titles");
    ASSERT_NE(qm_PlayerManager, nullptr);
    std::string many;
    for (int i = 0; i < 60; ++i) many += loopback::PlayerId(4242);
    server.SendShort(0x2F, loopback::PartyAndTitles(11, many));
    server.SendShort(0x2F, loopback::PartyAndTitles(12, many));
    ASSERT_TRUE(RunUntil([&] { return qm_PlayerManager->ListBoth.size() == 120u; }, 200));
    Step(5);
    EXPECT_EQ(qm_PlayerManager->ListBoth.size(), 120u);
  }
}

}  // namespace
}  // namespace shelltest
