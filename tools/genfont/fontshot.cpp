// falrenne_fontshot OUT.png: draws a frame of Chinese text with the
// generated fonts (every size and mode, both glyph sets, wrapping) and writes
// it as a PNG picture, so the font can be looked at.
#include <zlib.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "genfont/genfont.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/codepage.h"

namespace {

// Writes one PNG chunk: big-endian length, four-letter type, data, checksum. The length counts the
// data alone, while the CRC covers type and data.
void Chunk(std::ofstream& out, const char* type, const std::vector<uint8_t>& data) {
  auto be32 = [&](uint32_t v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.write(b, 4);
  };
  be32(static_cast<uint32_t>(data.size()));
  out.write(type, 4);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  // An empty vector may hand out a null pointer, for which zlib's crc32 returns its start value
  // and would lose the CRC of the type. IEND takes this path.
  if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  be32(static_cast<uint32_t>(crc));
}

void WritePng(const std::string& path, const Tqm_MemSur& s) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(s.Height) * (1 + 3 * s.Width));
  for (int y = 0; y < s.Height; ++y) {
    // PNG puts a filter byte before each row; 0 means the row is stored unfiltered.
    raw.push_back(0);
    for (int x = 0; x < s.Width; ++x) {
      const uint16_t p = s.Pixel(x, y);
      // Scales the 5 and 6 bit fields so that their maximum reaches 255: 0xFFE0 becomes 255, 255,
      // 0.
      raw.push_back(static_cast<uint8_t>(((p >> 11) & 31) * 255 / 31));
      raw.push_back(static_cast<uint8_t>(((p >> 5) & 63) * 255 / 63));
      raw.push_back(static_cast<uint8_t>((p & 31) * 255 / 31));
    }
  }
  // The buffer starts at zlib's worst case. compress then sets size to the length really used, and
  // the resize keeps unused bytes out of IDAT.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(size);
  if (compress(z.data(), &size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) throw std::runtime_error("zlib");
  z.resize(size);
  std::ofstream out(path, std::ios::binary);
  out.write("\x89PNG\r\n\x1a\n", 8);
  // Width and height are filled in below, high byte first (800 becomes 00 00 03 20). The 8 and 2
  // mean 8 bits per channel and plain RGB.
  std::vector<uint8_t> ihdr = {0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    ihdr[i] = static_cast<uint8_t>(s.Width >> (24 - 8 * i));
    ihdr[4 + i] = static_cast<uint8_t>(s.Height >> (24 - 8 * i));
  }
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A u8 literal is char8_t in C++20 and does not convert to const char* by itself, hence the cast.
std::string Gbk(const char8_t* s) { return platform::Utf8ToGbk(reinterpret_cast<const char*>(s)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: falrenne_fontshot OUT.png\n");
    return 2;
  }
  try {
    const auto root = std::filesystem::temp_directory_path() / "falrenne_fontshot";
    genfont::WriteFontFiles(root.string());
    // The folder and the font set number are globals, set here and in the loop before LoadFontData
    // is called.
    ShareFolder = root.string() + "/";
    SetupGlyphCaches(2);
    Tqm_Chinese font;
    ChineseFont = &font;
    Tqm_PlainPic frame(800, 600);
    // A dark red base with blue rising by one every 4 rows, starting over every 128 rows.
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) frame.Row(y)[x] = static_cast<uint16_t>(((y / 4) & 31) << 0 | 0x2000);

    const std::string line = Gbk(u8"江湖儿女 爱国后来，发个这里！ABC abc 123《侠客行》");
    int y = 8;
    for (int set = 1; set >= 0; --set) {
      FontSet = static_cast<uint16_t>(set);
      LoadFontData();
      const uint16_t colours[3] = {0xFFFF, 0xFFE0, 0xF800};
      // Each mode takes 18 + 22 + 28 = 68 rows, so a set takes 204 plus a gap of 4. Starting at 8,
      // the two sets end at y = 424, where the wrapped sample goes.
      for (uint8_t mode = 0; mode <= 2; ++mode) {
        font.DrawTextToMem(8, y, mode, colours[mode], mode == 0 ? 0x0010 : 0, 784, 17, line, frame, mode != 0);
        y += 18;
        font.DrawMidText(8, y, mode, colours[mode], mode == 0 ? 0x0010 : 0, 784, 21, line, frame, true);
        y += 22;
        font.DrawBigTextToMem(8, y, mode, colours[mode], mode == 0 ? 0x0010 : 0, 784, 26, line, frame, mode != 0);
        y += 28;
      }
      y += 4;
    }
    DrawText(8, y, 1, 0x07FF, 0, 300, 17,
             Gbk(u8"换行：一行字到了宽度就从下一行开头接着写，中英文混排 mixed text wraps here."), frame, true);
    WritePng(argv[1], frame);
    std::filesystem::remove_all(root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falrenne_fontshot: %s\n", e.what());
    return 1;
  }
  return 0;
}
