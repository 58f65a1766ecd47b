// Seeds of the cursor fuzz corpus: a static cursor, an animated one with a
// sequence, and a palettised icon, each a few hundred bytes.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cursor.h"

namespace {

// Leaves each third pixel, from the first on, fully transparent: at width 6 that clears columns 0
// and 3, at width 4 it makes diagonals. The hot spot is the middle, rounded down, so 6 by 5 gives
// (3, 2).
platform::CursorImage Small(int w, int h, uint32_t colour) {
  platform::CursorImage img;
  img.width = w;
  img.height = h;
  img.hotX = w / 2;
  img.hotY = h / 2;
  for (int i = 0; i < w * h; ++i) img.argb.push_back(i % 3 ? colour : 0u);
  return img;
}

bool Write(const std::string& path, const std::vector<uint8_t>& b) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  // A 4-bit icon with a palette and an AND mask.
  std::vector<uint8_t> icon = {0, 0, 1, 0, 1, 0, 8, 4, 16, 0, 0, 0, 0, 0};
  // The header's height is 8 for a 4-row icon because it counts the colour rows and the mask rows.
  // The sizes add up to 136 bytes: 40 header, 64 palette, 16 pixels, 16 mask.
  const std::vector<uint8_t> dib = [] {
    std::vector<uint8_t> d = {40, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 1, 0, 4, 0};
    d.resize(40, 0);
    for (int i = 0; i < 16; ++i) d.insert(d.end(), {static_cast<uint8_t>(i * 16), 0x40, 0x80, 0});
    for (int i = 0; i < 16; ++i) d.push_back(static_cast<uint8_t>(i * 0x11));
    // A mask row is padded to four bytes, so 0xF0 in the first one masks the left four of eight
    // pixels.
    for (int i = 0; i < 16; ++i) d.push_back(i % 4 == 0 ? 0xF0 : 0);
    return d;
  }();
  const uint32_t n = static_cast<uint32_t>(dib.size());
  // 22 is where the image starts: 6 bytes of file header and one 16-byte entry.
  icon.insert(icon.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), 0, 0, 22, 0, 0, 0});
  icon.insert(icon.end(), dib.begin(), dib.end());
  const bool ok = Write(dir + "/static.cur", platform::WriteCurFile(Small(6, 5, 0xFF3366CCu))) &&
                  Write(dir + "/animated.ani", platform::WriteAniFile({Small(4, 4, 0xFF00FF00u), Small(4, 4, 0xFFFF0000u)},
                                                                      {{0, 100}, {1, 50}, {0, 16}})) &&
                  Write(dir + "/palette.ico", icon);
  return ok ? 0 : 1;
}
