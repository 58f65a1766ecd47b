// The labels of a screenshot (the date and the server) stand as lines of
// text across the top of the picture, not one character per line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics/font_fixture.h"
#include "graphics/widgets/qm_screenshot.h"
#include "support/file_bytes.h"

namespace {

class ScreenshotLabelTest : public fonttest::FontTest {};

TEST_F(ScreenshotLabelTest, EachLabelIsOneLineOfText) {
  const std::string dir = (root_ / "shots").string();
  std::filesystem::create_directories(dir);
  std::vector<uint16_t> screen(800 * 600, 0xFFFF);
  const std::string name = SaveScreenshot(screen.data(), 1600, dir, "2026-12-13 10:20:30", "127.0.0.1");
  ASSERT_FALSE(name.empty());
  const std::vector<uint8_t> b = test_support::FileData(name);
  ASSERT_EQ(b.size(), 54u + 2400u * 600u);
  // Blue pixels (the label colour) per band of the picture; rows bottom up.
  auto blue = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = b.data() + 54 + static_cast<size_t>(599 - y) * 2400 + static_cast<size_t>(x) * 3;
        n += p[0] > 200 && p[1] < 40 && p[2] < 40;
      }
    return n;
  };
  // Both lines reach far to the right: the date is 19 characters wide.
  EXPECT_GT(blue(100, 0, 160, 16), 0);
  EXPECT_GT(blue(40, 16, 72, 32), 0);
  // Nothing of them runs down the left edge.
  EXPECT_EQ(blue(0, 40, 800, 600), 0);
}

}  // namespace
