// A server that sends what no frame is made of, or takes the connection and
// then says nothing: the program is never held. Each case ends with one box
// in the game's words and status 1, the error log stays small, and the
// client keeps only a bounded share of what was sent.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "base/qm_exitreason.h"
#include "base/qm_filelog.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_frame.h"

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

struct HostileCase {
  const char* name;
  bool greeted;       // the server logs the client in first
  // then sends what this makes, when the case runs (made for every case as
  // each test process started, the 20 MB of blocks cost more than most tests)
  std::string (*bytes)();
  bool stalls;        // and then says nothing more
  const char* box;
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
  EXPECT_EQ(FailureReason(), c.box);
  const size_t logAfter = std::filesystem::file_size(errorLog);
  EXPECT_LT(logAfter - logBefore, 4096u);
}

constexpr const char* kTransmissionError = "网路传输错误，游戏即将结束";
constexpr const char* kTransmissionBroken = "网路传输中断，游戏即将结束";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileServerTest,
    testing::Values(HostileCase{"OneByteZeroBlocksAfterTheGreeting", true, [] { return ZeroBlocks(150000, 1); }, false,
                                kTransmissionError},
                    HostileCase{"SixByteZeroBlocksWithoutAGreeting", false, [] { return ZeroBlocks(2000, 6); }, false,
                                kTransmissionError},
                    HostileCase{"BigZeroBlocksAfterTheGreeting", true, [] { return ZeroBlocks(160, 65000); }, false,
                                kTransmissionError},
                    HostileCase{"BigZeroBlocksWithoutAGreeting", false, [] { return ZeroBlocks(160, 65000); }, false,
                                kTransmissionError},
                    HostileCase{"StallAfterTheConnect", false, [] { return std::string(); }, true, kTransmissionBroken},
                    HostileCase{"GreetingCutShort", false,
                                [] {
                                  return qm_frame::MakeBlock(
                                      qm_frame::ServerGreetingFrame(0x01, std::string(80, '\1')).substr(0, 30));
                                },
                                true, kTransmissionBroken}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shelltest
