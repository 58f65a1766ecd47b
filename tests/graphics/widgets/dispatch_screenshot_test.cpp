// The Alt+P screenshot: generated names inside the program folder, the BMP
// file, the parity mark, and the server-name look-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_screenshot.h"
#include "platform/paths.h"
#include "support/file_bytes.h"

namespace {

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test programs running at the same time, and the counter separates
    // the tests within one of them.
    static int serial = 0;
    dir_ = (std::filesystem::temp_directory_path() /
            ("falrenne_shot_" + std::to_string(getpid()) + "_" + std::to_string(serial++)))
               .string();
    std::filesystem::create_directories(dir_);
    old_ = platform::ProgramFolder();
    platform::SetProgramFolder(dir_);
    screen_.assign(800 * 600, 0);
    // The pattern depends on both x and y, so swapped or shifted rows and columns would show. Its
    // values stay below 32768, so the cast loses nothing.
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) screen_[static_cast<size_t>(y * 800 + x)] = static_cast<uint16_t>((x * 37) ^ (y * 11));
  }
  void TearDown() override {
    // The old folder is put back before the temporary one is deleted, so the program folder does
    // not point at a removed directory.
    platform::SetProgramFolder(old_);
    std::filesystem::remove_all(dir_);
  }
  static std::vector<uint8_t> ReadAll(const std::string& path) {
    return test_support::FileData(path);
  }
  // Reads a little-endian number; the caller has to make sure that four bytes exist. The top byte
  // is widened first, because shifting 128 or more left by 24 does not fit a signed int.
  static uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
  }
  std::string dir_, old_;
  std::vector<uint16_t> screen_;
};

TEST_F(ScreenshotTest, NamesTakeTheFirstFreeNumber) {
  EXPECT_EQ(NextScreenshotName(dir_), dir_ + "/bmp10001.bmp");
  // 1600 is the length of a screen row in bytes: 800 pixels of two bytes.
  const std::string first = SaveScreenshot(screen_.data(), 1600, dir_, "", "");
  EXPECT_EQ(first, dir_ + "/bmp10001.bmp");
  EXPECT_EQ(SaveScreenshot(screen_.data(), 1600, dir_, "", ""), dir_ + "/bmp10002.bmp");
  std::filesystem::remove(first);
  // The lowest gap is reused, even though number 10002 is still taken.
  EXPECT_EQ(NextScreenshotName(dir_), dir_ + "/bmp10001.bmp");
}

TEST_F(ScreenshotTest, FileIsA24BitBitmapOfTheScreenWithTheMark) {
  ChineseFont = nullptr;  // no labels: every pixel comes from the screen
  const std::string name = SaveScreenshot(screen_.data(), 1600, dir_, "2026-12-13", "127.0.0.1");
  ASSERT_FALSE(name.empty());
  const auto b = ReadAll(name);
  // A row takes 800 * 3 = 2400 bytes, already a multiple of four, so no padding follows the 54
  // header bytes.
  ASSERT_EQ(b.size(), 54u + 2400u * 600u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), b.size());
  EXPECT_EQ(U32(b, 18), 800u);
  EXPECT_EQ(U32(b, 22), 600u);
  EXPECT_EQ(b[28], 24);
  // Rows are stored bottom up; each channel is within one of the screen's.
  std::vector<uint8_t> rows;
  // Turns the rows top down, so the parity check and the pixel look-ups below can index them by
  // screen y.
  for (int y = 599; y >= 0; --y)
    rows.insert(rows.end(), b.begin() + 54 + static_cast<std::ptrdiff_t>(y) * 2400,
                b.begin() + 54 + static_cast<std::ptrdiff_t>(y + 1) * 2400);
  EXPECT_TRUE(HasScreenshotParity(rows, 800, 600));
  for (auto [x, y] : {std::pair{0, 0}, std::pair{799, 599}, std::pair{321, 200}}) {
    const uint16_t p = screen_[static_cast<size_t>(y * 800 + x)];
    const uint8_t* px = rows.data() + static_cast<size_t>(y) * 2400 + static_cast<size_t>(x) * 3;
    // Widens 5, 6 and 5 bits to 8. At (321, 200) the pixel is 0x26FD, giving red 32, green 222 and
    // blue 238. The file stores blue first.
    const int r = (p >> 11) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, bl = (p & 31) * 255 / 31;
    EXPECT_NEAR(px[2], r, 2);
    EXPECT_NEAR(px[1], g, 2);
    EXPECT_NEAR(px[0], bl, 2);
  }
}

TEST_F(ScreenshotTest, ParityStaysInsideTheChannelRange) {
  // Two pixels need 6 bytes, padded to 8. The values 0 and 255 are the ends where a step the wrong
  // way would wrap around.
  std::vector<uint8_t> rows(8, 0);  // two pixels, one padded row
  rows[3] = rows[4] = rows[5] = 255;
  MarkScreenshotParity(rows, 2, 1);
  EXPECT_TRUE(HasScreenshotParity(rows, 2, 1));
  EXPECT_EQ(rows[0], 1);    // blue made odd from 0
  EXPECT_EQ(rows[1], 0);    // green stays even
  EXPECT_EQ(rows[3], 254);  // second pixel: blue made even from 255
  EXPECT_EQ(rows[4], 255);  // green odd
}

TEST_F(ScreenshotTest, SubFolderStaysInsideTheProgramFolder) {
  const std::string name = SaveScreenshot(screen_.data(), 1600, dir_, "", "", "12-13-..\\..\\evil/x-7");
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(std::filesystem::path(name).parent_path().parent_path(), std::filesystem::path(dir_));
  // The separators are dropped and the dots kept, so the remains form one harmless-looking name
  // used for both the folder and the file prefix.
  EXPECT_EQ(std::filesystem::path(name).filename().string(), "12-13-....evilx-7_10001.bmp");
  // A part that is just ".." would name the parent folder, so the save fails with an empty name.
  EXPECT_EQ(SaveScreenshot(screen_.data(), 1600, dir_, "", "", ".."), "");
  EXPECT_EQ(SafeFolderPart("a/b\\c:d*?e"), "abcde");
}

TEST(ServerNameOfHost, FirstLineWithTheExactHost) {
  const std::string ini = "North*10.0.0.1*7000\r\nSouth*10.0.0.2\r\nplain line\r\nEast*Host.example*1\r\nWest*10.0.0.2\r\n";
  struct Case {
    const char* host;
    const char* name;
  };
  for (const Case& c : {Case{"10.0.0.1", "North"}, Case{"10.0.0.2", "South"}, Case{"plain line", ""},
                        Case{"host.example", ""}, Case{"Host.example", "East"}, Case{"10.0.0.9", ""}}) {
    EXPECT_EQ(ServerNameOfHostIn(ini, c.host), c.name) << c.host;
  }
}

}  // namespace
