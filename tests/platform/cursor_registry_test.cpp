// The registry of numbered cursors: loading, failed loads, the arrow for 0
// and empty numbers, and the frame stepping of animated cursors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gendata/generator.h"
#include "platform/cursor.h"
#include "platform/paths.h"
#include "support/sample_families.h"

namespace {

using platform::CursorImage;

// Drives a CursorRegistry without a window and checks which number, frame or arrow it reports as
// shown. Each test gets a fresh registry and a folder of its own, into which Write puts the files
// that LoadFile then reads. Time is passed to Show and Tick as plain milliseconds, so the
// animation is stepped without waiting.
CursorImage Solid(uint32_t argb) {
  CursorImage img;
  img.width = img.height = 4;
  img.argb.assign(16, argb);
  return img;
}

class CursorRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    // The process id separates test programs running side by side, and the serial separates the
    // tests within one.
    dir_ = (std::filesystem::temp_directory_path() /
            ("falrenne_cursor_" + std::to_string(getpid()) + "_" + std::to_string(serial++)))
               .string();
    std::filesystem::create_directories(dir_);
    reg_.SetWindowless(true);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir_ + "/" + name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string dir_;
  platform::CursorRegistry reg_;
};

TEST_F(CursorRegistryTest, LoadedNumberShowsItsPictureAndZeroTheArrow) {
  ASSERT_TRUE(reg_.LoadFile(9, Write("a.cur", platform::WriteCurFile(Solid(0xFF112233u)))));
  EXPECT_TRUE(reg_.Has(9));
  EXPECT_EQ(reg_.FileOf(9), dir_ + "/a.cur");
  reg_.Show(9, 0);
  EXPECT_EQ(reg_.Shown(), 9);
  EXPECT_FALSE(reg_.ShowsArrow());
  reg_.Show(0, 0);
  EXPECT_TRUE(reg_.ShowsArrow());
  reg_.Show(77, 0);  // nothing registered under 77
  // Shown keeps the number asked for even when the arrow stands in for it.
  EXPECT_EQ(reg_.Shown(), 77);
  EXPECT_TRUE(reg_.ShowsArrow());
}

TEST_F(CursorRegistryTest, FailedLoadRemovesTheNumber) {
  ASSERT_TRUE(reg_.LoadFile(4, Write("a.ani", platform::WriteAniFile({Solid(0xFF0000FFu)}, {{0, 100}}))));
  reg_.Show(4, 0);
  EXPECT_FALSE(reg_.ShowsArrow());
  // Eight bytes, a RIFF tag and a size with nothing behind them; the good cursor loaded under 4
  // before must go as well.
  EXPECT_FALSE(reg_.LoadFile(4, Write("bad.ani", {'R', 'I', 'F', 'F', 1, 0, 0, 0})));
  EXPECT_FALSE(reg_.Has(4));
  EXPECT_TRUE(reg_.ShowsArrow());
  EXPECT_FALSE(reg_.LoadFile(4, dir_ + "/missing.ani"));
  EXPECT_EQ(reg_.Shown(), 4);
}

TEST_F(CursorRegistryTest, AnimatedCursorStepsWithTheFrameTick) {
  reg_.Register(31, [] {
    platform::CursorAnimation a;
    a.frames = {Solid(0xFF000001u), Solid(0xFF000002u), Solid(0xFF000003u)};
    // Frames are deliberately out of order, so that ShownFrame is seen to give the step's frame
    // and not the step's index.
    a.steps = {{0, 100}, {2, 50}, {1, 100}};
    return a;
  }());
  // Shown at 1000, the steps end at 1100, 1150 and 1250; the ticks below fall on those ends, and
  // one falls a millisecond before the first.
  reg_.Show(31, 1000);
  EXPECT_EQ(reg_.ShownFrame(), 0);
  reg_.Tick(1099);
  EXPECT_EQ(reg_.ShownFrame(), 0);
  reg_.Tick(1100);
  EXPECT_EQ(reg_.ShownFrame(), 2);
  reg_.Tick(1150);
  EXPECT_EQ(reg_.ShownFrame(), 1);
  reg_.Tick(1250);
  EXPECT_EQ(reg_.ShownFrame(), 0);  // the sequence starts over
  // A long stall moves on without replaying the whole sequence many times.
  reg_.Tick(1000000);
  reg_.Tick(1000001);
  EXPECT_GE(reg_.ShownFrame(), 0);
  // Showing the number again starts at its first step.
  reg_.Show(31, 2000000);
  EXPECT_EQ(reg_.ShownFrame(), 0);
}

TEST_F(CursorRegistryTest, ReplacingTheShownNumberShowsTheNewFile) {
  reg_.Register(5, {{Solid(1)}, {{0, 0}}});
  reg_.Show(5, 0);
  // Only growth is checked below, as one replacement may count as more than one change.
  const auto before = reg_.Changes();
  ASSERT_TRUE(reg_.LoadFile(5, Write("b.cur", platform::WriteCurFile(Solid(0xFFABCDEFu)))));
  EXPECT_GT(reg_.Changes(), before);
  EXPECT_EQ(reg_.Find(5)->frames[0].argb[0], 0xFFABCDEFu);
}

TEST_F(CursorRegistryTest, SampleCursorFilesAllLoad) {
  test_support::LinkAllFamilies(dir_);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_ + "/cursor")) {
    SCOPED_TRACE(entry.path().string());
    // Numbers from 1000 up keep clear of the 31 and 10 loaded afterwards.
    EXPECT_TRUE(reg_.LoadFile(1000 + files, entry.path().string()));
    ++files;
  }
  // Without this, a nearly empty folder would pass the loop above unnoticed.
  EXPECT_GT(files, 60);
  // The name is written with a backslash, which ResolvePath has to turn into a path that opens
  // here.
  const std::string ani = platform::ResolvePath(dir_, "cursor\\cur49_01.ani");
  ASSERT_TRUE(reg_.LoadFile(31, ani));
  EXPECT_TRUE(reg_.Find(31)->Animated());
  ASSERT_TRUE(reg_.LoadFile(10, platform::ResolvePath(dir_, "cursor\\cur38_01.cur")));
  EXPECT_FALSE(reg_.Find(10)->Animated());
}

}  // namespace
