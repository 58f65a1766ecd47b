// The receive side of the connection: blocks, frames, the greeting and the
// session-value frame.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "platform/codepage.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_frame.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {

using qm_frame::MakeBlock;
using qm_frame::ServerGreetingFrame;
using qm_frame::ServerLongFrame;
using qm_frame::ServerShortFrame;

std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

std::vector<std::pair<int, std::string>> Taken(Tqm_Commute& c) {
  EXPECT_EQ(c.RecvTypes.size(), c.RecvPayloads.size());
  std::vector<std::pair<int, std::string>> out;
  while (!c.RecvTypes.empty()) {
    out.emplace_back(c.RecvTypes.front(), c.RecvPayloads.front());
    c.RecvTypes.pop_front();
    c.RecvPayloads.pop_front();
  }
  return out;
}

using Messages = std::vector<std::pair<int, std::string>>;

// A link past its greeting.
struct Linked : testing::Test {
  Linked() { c.Greeting = false; }
  Tqm_Commute c;
};

TEST_F(Linked, ShortAndLongFrames) {
  c.ReceiveBytes(MakeBlock(ServerShortFrame(0x21, "abc")));
  c.ReceiveBytes(MakeBlock(ServerLongFrame(0x22, std::string(300, 'z'))));
  EXPECT_EQ(Taken(c), (Messages{{0x21, "abc"}, {0x22, std::string(300, 'z')}}));
  EXPECT_TRUE(c.RawInput.empty());
  EXPECT_TRUE(c.FrameInput.empty());
  EXPECT_EQ(c.ReceiveErrors, 0);
}

TEST_F(Linked, OneByteAtATime) {
  std::string stream = MakeBlock(ServerShortFrame(0x30, "hello")) + MakeBlock(ServerShortFrame(0x31, ""));
  for (size_t i = 0; i + 1 < stream.size(); ++i) {
    c.ReceiveBytes(stream.substr(i, 1));
    if (i == 0) {
      EXPECT_EQ(c.RawInput.size(), 1u);
      EXPECT_TRUE(c.RecvTypes.empty());
    }
  }
  EXPECT_EQ(Taken(c), (Messages{{0x30, "hello"}}));
  c.ReceiveBytes(stream.substr(stream.size() - 1));
  EXPECT_EQ(Taken(c), (Messages{{0x31, ""}}));
}

TEST_F(Linked, ShortFrameOfLengthFourHasAnEmptyPayload) {
  c.ReceiveBytes(MakeBlock(Bytes({0x8E, 0x63, 4, 0x55})));
  EXPECT_EQ(Taken(c), (Messages{{0x55, ""}}));
  EXPECT_TRUE(c.FrameInput.empty());
}

TEST_F(Linked, FrameSplitOverTwoBlocks) {
  std::string frame = ServerLongFrame(0x40, std::string(100, 'q'));
  c.ReceiveBytes(MakeBlock(frame.substr(0, 30)));
  EXPECT_TRUE(c.RecvTypes.empty());
  EXPECT_EQ(c.FrameInput.size(), 30u);
  c.ReceiveBytes(MakeBlock(frame.substr(30)));
  EXPECT_EQ(Taken(c), (Messages{{0x40, std::string(100, 'q')}}));
  EXPECT_TRUE(c.FrameInput.empty());
}

TEST_F(Linked, EveryCompleteFrameOfABlockIsTaken) {
  c.ReceiveBytes(MakeBlock(ServerShortFrame(1, "a") + ServerLongFrame(2, "bb") + ServerShortFrame(3, "")));
  EXPECT_EQ(Taken(c), (Messages{{1, "a"}, {2, "bb"}, {3, ""}}));
  EXPECT_TRUE(c.FrameInput.empty());
}

TEST_F(Linked, WhatFollowsTheLastFrameOfABlockIsDropped) {
  // An incomplete frame after a complete one, then junk: both dropped, and
  // the next block starts clean.
  c.ReceiveBytes(MakeBlock(ServerShortFrame(1, "a") + ServerShortFrame(2, "bbbb").substr(0, 5)));
  c.ReceiveBytes(MakeBlock(ServerShortFrame(3, "c") + "zz"));
  c.ReceiveBytes(MakeBlock(ServerShortFrame(4, "d")));
  EXPECT_EQ(Taken(c), (Messages{{1, "a"}, {3, "c"}, {4, "d"}}));
  EXPECT_EQ(c.ReceiveErrors, 0);
}

TEST_F(Linked, LongFrameShorterThanItsHeaderIsACorruptBuffer) {
  for (int length : {0, 3, 4}) {
    c.ReceiveBytes(MakeBlock(Bytes({0xFB, 0x93, length, 0, 0x10, 0x11, 0x12})));
    EXPECT_TRUE(c.FrameInput.empty());
  }
  EXPECT_EQ(c.ReceiveErrors, 3);
  EXPECT_TRUE(Taken(c).empty());
  c.ReceiveBytes(MakeBlock(Bytes({0xFB, 0x93, 5, 0, 0x10})));
  c.ReceiveBytes(MakeBlock(ServerShortFrame(6, "ok")));
  EXPECT_EQ(Taken(c), (Messages{{0x10, ""}, {6, "ok"}}));
}

TEST_F(Linked, BytesWithoutAMarker) {
  // A 0x44 or 0xB3 anywhere empties the buffer; a block that begins no
  // frame is a stream out of step (one error).
  c.ReceiveBytes(MakeBlock(Bytes({1, 2, 0x44, 3, 4})));
  EXPECT_TRUE(c.FrameInput.empty());
  EXPECT_EQ(c.ReceiveErrors, 1);
  // Without them the bytes wait, up to 10000 of them.
  c.ReceiveBytes(MakeBlock(std::string(5000, '\x01')));
  EXPECT_EQ(c.FrameInput.size(), 5000u);
  EXPECT_EQ(c.ReceiveErrors, 2);
  c.ReceiveBytes(MakeBlock(std::string(5001, '\x01')));
  EXPECT_EQ(c.ReceiveErrors, 3);
  EXPECT_TRUE(c.FrameInput.empty());  // past the limit the junk goes
  // 10000 bytes from the first 0xB3 to the end: emptied and reported, once.
  c.ReceiveBytes(MakeBlock(std::string("\xB3") + std::string(9999, '\x01')));
  EXPECT_TRUE(c.FrameInput.empty());
  EXPECT_EQ(c.ReceiveErrors, 4);
  EXPECT_TRUE(Taken(c).empty());
}

// Past the greeting a block begins a frame or goes on with the one the
// blocks before it began; any other block was cut where no block header
// lies (stray bytes between two blocks) and is a receive error.
TEST_F(Linked, ABlockThatBeginsNoFrameIsAStreamOutOfStep) {
  const std::string frame = ServerLongFrame(0x40, std::string(100, 'q'));
  const struct {
    const char* what;
    std::string stream;
    int errors;
    Messages taken;
  } cases[] = {
      {"a frame in each block", MakeBlock(ServerShortFrame(1, "a")) + MakeBlock(ServerLongFrame(2, "b")), 0,
       {{1, "a"}, {2, "b"}}},
      {"a frame over two blocks", MakeBlock(frame.substr(0, 30)) + MakeBlock(frame.substr(30)), 0,
       {{0x40, std::string(100, 'q')}}},
      // Emptied at its 0x44: the next block begins afresh.
      {"a block of other bytes", MakeBlock("\x01\x02\x44\x04\x05") + MakeBlock(ServerShortFrame(3, "c")), 1,
       {{3, "c"}}},
      // Without one the bytes wait for more, and what follows is taken as
      // their rest.
      {"a block of other bytes that waits", MakeBlock("\x01\x02\x03\x04\x05") + MakeBlock(ServerShortFrame(3, "c")),
       1, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Tqm_Commute link;
    link.Greeting = false;
    link.ReceiveBytes(k.stream);
    EXPECT_EQ(link.ReceiveErrors, k.errors);
    EXPECT_EQ(Taken(link), k.taken);
  }
}

// A block whose rest does not come waits from the read that began it; one
// that comes whole ends the wait, and the next block's start begins another.
TEST_F(Linked, AHeldBlockWaitsFromTheReadThatBeganIt) {
  const uint32_t saved = qm_NowTime;
  const std::string block = MakeBlock(ServerShortFrame(5, std::string(40, 'e')));
  qm_NowTime = 1000;
  c.ReceiveBytes(block.substr(0, 10));
  EXPECT_TRUE(c.BlockHeld);
  qm_NowTime = 9000;
  c.ReceiveBytes(block.substr(10, 10));
  EXPECT_TRUE(c.BlockHeldLongerThan(9000, 7999));
  EXPECT_FALSE(c.BlockHeldLongerThan(9000, 8000));
  qm_NowTime = 12000;
  c.ReceiveBytes(block.substr(20) + block.substr(0, 3));
  EXPECT_EQ(c.BlockHeldSince, 12000u);
  c.ReceiveBytes(block.substr(3));
  EXPECT_FALSE(c.BlockHeld);
  EXPECT_EQ(Taken(c).size(), 2u);
  qm_NowTime = saved;
}

// The lines of a log file.
std::vector<std::string> LogLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An error log in a fresh folder, set as the program's for the test's time.
struct ScratchErrorLog {
  ScratchErrorLog() {
    folder = test_support::MakeScratchFolder("commlog");
    path = folder + "/ErrorLog.log";
    log.SetFileName(path, false, "log");
    log.Open();
    saved = ErrorLog;
    ErrorLog = &log;
  }
  ~ScratchErrorLog() {
    ErrorLog = saved;
    log.Close();
    std::remove(path.c_str());
    rmdir(folder.c_str());
  }
  std::string folder, path;
  TFileLog log;
  TFileLog* saved = nullptr;
};

// A server sending bytes without a frame marker in small blocks: the held
// bytes never pass the junk limit, every error is one log line, and the
// link is given up after a run of them; a frame between the errors keeps
// it.
TEST_F(Linked, JunkInSmallBlocksStaysBoundedAndGivesTheLinkUp) {
  struct Case {
    const char* what;
    std::string block;  // repeated
    size_t frameEvery;  // a good frame after every this many blocks (0: none)
    size_t total;       // bytes sent
    bool givenUp;
  } cases[] = {
      {"one-byte blocks", MakeBlock(std::string(1, '\0')), 0, 400000, true},
      {"blocks of 7 bytes", MakeBlock(std::string(7, '\0')), 0, 400000, true},
      // The frame comes just after each error has emptied the buffer.
      {"one-byte blocks with a frame now and then", MakeBlock(std::string(1, '\0')), qm_frame::kJunkLimit + 1, 600000,
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ScratchErrorLog scratch;
    Tqm_Commute link;
    link.Greeting = false;
    const std::string frame = MakeBlock(ServerShortFrame(0x21, "ok"));
    size_t sent = 0, blocks = 0, largest = 0, taken = 0;
    std::string burst;
    while (sent < k.total) {
      // Sixty blocks a read, as the socket hands them over.
      burst.clear();
      for (int i = 0; i < 60; ++i, ++blocks) {
        burst += k.block;
        if (k.frameEvery != 0 && blocks % k.frameEvery == k.frameEvery - 1) burst += frame;
      }
      sent += burst.size();
      link.ReceiveBytes(burst);
      largest = std::max(largest, link.FrameInput.size() + link.RawInput.size());
      taken += link.RecvTypes.size();
      link.RecvTypes.clear();
      link.RecvPayloads.clear();
    }
    EXPECT_LE(largest, qm_frame::kJunkLimit + 2 * k.block.size() * 60);
    EXPECT_EQ(link.ReceiveFailed, k.givenUp);
    if (k.givenUp) {
      EXPECT_EQ(link.ReceiveErrors, Tqm_Commute::kReceiveErrorLimit);
      EXPECT_TRUE(link.FrameInput.empty());
      EXPECT_TRUE(link.RawInput.empty());
    } else {
      EXPECT_GT(taken, 0u);
      EXPECT_GT(link.ReceiveErrors, Tqm_Commute::kReceiveErrorLimit);
    }
    scratch.log.Close();
    // Every error is one line of its own, a repeat of the one before too.
    const std::vector<std::string> lines = LogLines(scratch.path);
    EXPECT_EQ(lines.size(), static_cast<size_t>(link.ReceiveErrors));
  }
}

TEST_F(Linked, SessionValueFrameChangesLaterMarkers) {
  qm_frame::SessionPlace place{7, 93};
  std::string before = c.GetMarker(1);
  c.ReceiveBytes(MakeBlock(ServerShortFrame(0x99, qm_frame::SessionValuePayload(place))));
  EXPECT_EQ(c.SessionRow, 7);
  EXPECT_EQ(c.SessionColumn, 93);
  EXPECT_NE(c.GetMarker(1), before);
  ASSERT_EQ(c.RecvTypes.size(), 1u);  // it also reaches the dispatcher
  EXPECT_EQ(c.RecvTypes[0], 0x99);

  std::string m = Bytes({0x40, 1, 2});
  c.EncodeHeader(m);
  EXPECT_TRUE(qm_frame::ReadClientFrame(m, place).has_value());
  EXPECT_FALSE(qm_frame::ReadClientFrame(m, {0, 0}).has_value());
}

TEST_F(Linked, OtherCode99FramesLeaveTheMarkers) {
  std::string value = qm_frame::SessionValueFor({5, 5});
  c.ReceiveBytes(MakeBlock(ServerShortFrame(0x99, "\x03" + value)));            // other sub-code
  c.ReceiveBytes(MakeBlock(ServerLongFrame(0x99, "\x04" + value)));             // long form
  c.ReceiveBytes(MakeBlock(ServerShortFrame(0x99, "\x04" + value.substr(0, 2))));  // too short
  c.ReceiveBytes(MakeBlock(ServerShortFrame(0x99, "")));
  EXPECT_EQ(c.SessionRow, 0);
  EXPECT_EQ(c.SessionColumn, 0);
  EXPECT_EQ(Taken(c).size(), 4u);
}

TEST_F(Linked, ReceiveErrorsGoToTheErrorLog) {
  char dir[] = "/tmp/commlogXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string path = std::string(dir) + "/ErrorLog.log";
  {
    TFileLog log;
    log.SetFileName(path, false, "log");
    log.Open();
    TFileLog* saved = ErrorLog;
    ErrorLog = &log;
    c.ReceiveBytes(MakeBlock(Bytes({0xFB, 0x93, 2, 0, 0x10})));
    ErrorLog = saved;
  }
  std::string text = test_support::FileText(path);
  EXPECT_NE(text.find(platform::GbkToUtf8("网路资料接收错误！！")), std::string::npos);  // log files are UTF-8
  std::remove(path.c_str());
  rmdir(dir);
}

// ---- the greeting -----------------------------------------------------------------

// The flag the server sets to lift the alternate server's limits lasts one
// session: the next login's new session starts without it.
TEST_F(Linked, ANewSessionStartsWithTheServersFlagCleared) {
  c.Jailed = 1;
  c.ResetSession();
  EXPECT_EQ(c.Jailed, 0);
  EXPECT_TRUE(c.Greeting);
}

TEST(CommGreeting, LongGreetingCarriesTheSeededCode) {
  Tqm_Commute c;
  c.ReceiveBytes(MakeBlock(ServerGreetingFrame(0x01, "\x01welcome")));
  EXPECT_FALSE(c.Greeting);
  EXPECT_EQ(Taken(c), (Messages{{0x01, "\x01welcome"}}));
  c.ReceiveBytes(MakeBlock(ServerShortFrame(0x21, "x")));
  EXPECT_EQ(Taken(c), (Messages{{0x21, "x"}}));
}

TEST(CommGreeting, RefusedLoginKeepsTheGreeting) {
  struct Case {
    int code;
    std::string payload;
    bool keeps;
  };
  const Case cases[] = {
      {1, std::string("\x00\x07\x08", 3), true}, {5, "abc", true}, {0x92, "abc", true},
      {1, "\x01\x07\x08", false},               {2, "abc", false},
  };
  for (const Case& k : cases) {
    Tqm_Commute c;
    c.ReceiveBytes(MakeBlock(ServerShortFrame(static_cast<uint8_t>(k.code), k.payload)));
    EXPECT_EQ(c.Greeting, k.keeps) << "code " << k.code;
    EXPECT_EQ(Taken(c), (Messages{{k.code, k.payload}}));
  }
  // After a refusal the next block is a greeting again.
  Tqm_Commute c;
  c.ReceiveBytes(MakeBlock(ServerShortFrame(1, std::string("\x00\x07\x08", 3))));
  c.ReceiveBytes(MakeBlock(ServerGreetingFrame(0x01, "\x01ok")));
  EXPECT_FALSE(c.Greeting);
  EXPECT_EQ(Taken(c), (Messages{{1, std::string("\x00\x07\x08", 3)}, {1, "\x01ok"}}));
}

TEST(CommGreeting, SixByteBlockIsAPlainFrame) {
  Tqm_Commute c;
  c.ReceiveBytes(MakeBlock(ServerShortFrame(0x33, "ab")));  // 6 bytes
  EXPECT_TRUE(c.Greeting);
  EXPECT_EQ(Taken(c), (Messages{{0x33, "ab"}}));
  c.ReceiveBytes(MakeBlock(ServerGreetingFrame(0x02, "hello")));
  EXPECT_FALSE(c.Greeting);
  EXPECT_EQ(Taken(c), (Messages{{0x02, "hello"}}));
}

// Six-byte blocks that hold no frame are not plain frames: they go the
// greeting's way, each a receive error, and a run of them gives the link up.
TEST(CommGreeting, SixByteBlocksWithoutAFrameGiveTheLinkUp) {
  Tqm_Commute c;
  std::string flood;
  for (int i = 0; i < 100; ++i) flood += MakeBlock(std::string(6, '\0'));
  c.ReceiveBytes(flood);
  EXPECT_TRUE(Taken(c).empty());
  EXPECT_TRUE(c.ReceiveFailed);
  EXPECT_EQ(c.ReceiveErrors, Tqm_Commute::kReceiveErrorLimit);
  EXPECT_TRUE(c.FrameInput.empty());
  EXPECT_TRUE(c.RawInput.empty());
  // Nothing more is taken from a link given up on.
  c.ReceiveBytes(MakeBlock(ServerGreetingFrame(0x01, "\x01hi")));
  EXPECT_TRUE(Taken(c).empty());
  EXPECT_TRUE(c.RawInput.empty());
}

// A greeting cut short is held; a block that does not continue it drops the
// held bytes (one error) and is taken on its own, so later blocks are read
// again.
TEST(CommGreeting, AHeldPartOfAGreetingDoesNotSpoilLaterBlocks) {
  Tqm_Commute c;
  c.ReceiveBytes(MakeBlock(ServerGreetingFrame(0x01, std::string(60, 'g')).substr(0, 20)));
  EXPECT_EQ(c.FrameInput.size(), 20u);
  EXPECT_EQ(c.ReceiveErrors, 0);
  c.ReceiveBytes(MakeBlock(ServerGreetingFrame(0x01, "\x01welcome")));
  EXPECT_EQ(c.ReceiveErrors, 1);
  EXPECT_FALSE(c.Greeting);
  EXPECT_EQ(Taken(c), (Messages{{1, "\x01welcome"}}));
  c.ReceiveBytes(MakeBlock(ServerShortFrame(0x21, "x")));
  EXPECT_EQ(Taken(c), (Messages{{0x21, "x"}}));
  EXPECT_EQ(c.ReceiveErrors, 1);
}

TEST(CommGreeting, BlocksAfterTheGreetingInOneReadAreTaken) {
  Tqm_Commute c;
  c.ReceiveBytes(MakeBlock(ServerGreetingFrame(0x01, "\x01hi")) + MakeBlock(ServerShortFrame(0x20, "next")) +
                 MakeBlock(ServerLongFrame(0x21, "last")));
  EXPECT_EQ(Taken(c), (Messages{{1, "\x01hi"}, {0x20, "next"}, {0x21, "last"}}));
  EXPECT_TRUE(c.RawInput.empty());
}

TEST(CommGreeting, BadGreetingIsReportedAndLost) {
  Tqm_Commute c;
  c.ReceiveBytes(MakeBlock("not a frame"));
  EXPECT_EQ(c.ReceiveErrors, 1);
  EXPECT_TRUE(c.Greeting);
  EXPECT_TRUE(c.FrameInput.empty());
  // A greeting frame whose length is below its header.
  c.ReceiveBytes(MakeBlock(Bytes({0xFB, 0x93, 5, 0, 1, 0, 9})));
  EXPECT_EQ(c.ReceiveErrors, 2);
  EXPECT_TRUE(c.Greeting);
  EXPECT_TRUE(Taken(c).empty());
  c.ReceiveBytes(MakeBlock(ServerGreetingFrame(0x01, "\x01")));
  EXPECT_FALSE(c.Greeting);
  EXPECT_EQ(Taken(c), (Messages{{1, "\x01"}}));
}

TEST(CommGreeting, ShortBlocksWaitForMore) {
  Tqm_Commute c;
  c.ReceiveBytes(MakeBlock(Bytes({0x8E, 0x63, 5})));
  EXPECT_TRUE(c.Greeting);
  EXPECT_EQ(c.FrameInput.size(), 3u);
  EXPECT_TRUE(c.RecvTypes.empty());
}

}  // namespace
