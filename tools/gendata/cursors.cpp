// The mouse cursors under "cursor": small arrows and shapes, static .cur files
// and animated .ani files under the names the client loads.
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gendata/generator.h"
#include "platform/cursor.h"
#include "platform/paths.h"

namespace {

// A 32 x 32 picture: a filled arrow (shape 0), a ring (1) or a diamond (2)
// in the colour, with a dark outline; hot spot at the arrow's tip or the
// shape's centre. phase turns the colour a little for animation frames.
platform::CursorImage Shape(int shape, uint32_t rgb, int phase) {
  platform::CursorImage img;
  img.width = 32;
  img.height = 32;
  img.argb.assign(32 * 32, 0);
  const auto inside = [&](int x, int y) {
    switch (shape) {
      case 0: return x >= 0 && y >= 0 && y < 22 && x <= y / 2 + (y < 16 ? y / 2 : 0) && x < 16;
      case 1: {
        const double d = std::hypot(x - 15.5, y - 15.5);
        return d > 6 && d < 12;
      }
      default: return std::abs(x - 16) + std::abs(y - 16) < 12;
    }
  };
  const uint32_t r = ((rgb >> 16) & 0xFF), g = ((rgb >> 8) & 0xFF), b = rgb & 0xFF;
  const uint32_t shade = 0xFF000000u | (((r + 24 * phase) & 0xFF) << 16) | (((g + 16 * phase) & 0xFF) << 8) | b;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (inside(x, y)) {
        const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
        img.argb[static_cast<size_t>(y * 32 + x)] = edge ? 0xFF101010u : shade;
      }
    }
  }
  if (shape != 0) img.hotX = img.hotY = 16;
  return img;
}

void WriteFile(const std::string& root, const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = platform::ResolvePath(root, "cursor\\" + name);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteCursors(const std::string& root) {
  platform::MakeDirectories(root + "/cursor");
  // The name pieces ("18_02" for cur18_02) of every file the client loads.
  static const char* const kAni[] = {
      "01_03", "01_04", "02_02", "03_02", "04_02", "08_03", "08_04", "09_02", "10_02", "12_02", "12_04", "14_02",
      "14_03", "14_04", "15_02", "16_02", "18_02", "19_02", "21_02", "22_02", "24_02", "25_02", "26_02", "28_02",
      "29_02", "30_02", "31_02", "32_02", "33_02", "34_02", "35_02", "36_02", "37_02", "38_02", "39_02", "40_02",
      "41_01", "42_01", "42_02", "43_01", "44_01", "45_01", "46_01", "47_01", "48_01", "49_01", "50_02", "52_02",
      "54_02", "55_02", "56_02", "57_02", "58_02", "59_02", "60_02", "61_02", "62_02", "63_02", "64_02", "68_02",
      "80_01", "80_03", "80_04", "82_01", "82_02", "82_03"};
  static const char* const kCur[] = {"01_02", "02_01", "04_01", "06_02", "08_02", "10_01", "12_01", "15_01", "16_01", "38_01"};
  int n = 0;
  for (const char* piece : kAni) {
    const uint32_t rgb = 0x3080C0u + static_cast<uint32_t>(n * 0x0B1F07) % 0x7F7F7F;
    const int shape = n % 3;
    std::vector<platform::CursorImage> frames = {Shape(shape, rgb, 0), Shape(shape, rgb, 1), Shape(shape, rgb, 2)};
    WriteFile(root, std::string("cur") + piece + ".ani",
              platform::WriteAniFile(frames, {{0, 150}, {1, 150}, {2, 150}, {1, 150}}));
    ++n;
  }
  for (const char* piece : kCur) {
    WriteFile(root, std::string("cur") + piece + ".cur", platform::WriteCurFile(Shape(n % 3, 0xE0C040u, 0)));
    ++n;
  }
}

gendata::RegisterFamily cursors("cursors", WriteCursors);

}  // namespace
