/*
 * Renders a small font with 15 rows per glyph and a large one with 24 rows, for two character
 * sets, and writes them as four files. BuildFontSet walks the glyph numbers, GlyphChar turns each
 * into a code point through Big5 and GBK codes, the two font readers give a Bitmap, and Store
 * packs it into bits at the glyph's fixed offset. A glyph that no source supplies stays zero, that
 * is blank. WriteFontFiles keeps the finished sets, already scrambled, in a cache shared by later
 * calls in the process.
 */
#include "genfont/genfont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "gamedata/gb_big5.h"
#include "graphics/font_files.h"

namespace genfont {
namespace {

// One iconv descriptor, double-byte code -> code point.
class Decoder {
 public:
  explicit Decoder(const char* charset) : cd_(iconv_open("UTF-32LE", charset)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no iconv for ") + charset);
  }
  ~Decoder() { iconv_close(cd_); }
  // The descriptor has one owner; a copy would close it a second time.
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  char32_t Decode(uint16_t code) {
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    char out[8];
    char* ip = in;
    char* op = out;
    size_t il = 2, ol = sizeof out;
    // Puts the descriptor back in its initial state, so a code that failed earlier cannot affect
    // this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Accepts exactly one code point: both input bytes used and 4 of the 8 output bytes written. A
    // code that expands to two code points leaves ol at 0 and is refused; 0 stands for no
    // character.
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0 || ol != 4) return 0;
    // The casts to uint8_t stop a signed char from spreading its sign over the higher bytes. The
    // bytes 5F 6C 00 00 give 0x6C5F.
    return static_cast<char32_t>(static_cast<uint8_t>(out[0]) | static_cast<uint8_t>(out[1]) << 8 |
                                 static_cast<uint8_t>(out[2]) << 16 | static_cast<uint8_t>(out[3]) << 24);
  }

 private:
  iconv_t cd_;
};

// A glyph as rows of pixels.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> ink;  // width * height, 1 = ink
  // Anything outside reads as no ink, so callers may ask for more columns or rows than the glyph
  // has.
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
};

// Keeps the hex text of every glyph up to U+FFFF and decodes it only when Glyph asks. Each line of
// the file is a hex code point, a colon and the rows.
class Unifont {
 public:
  explicit Unifont(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the font " + path + " (Debian package unifont)");
    std::string line;
    while (std::getline(in, line)) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const unsigned long cp = std::stoul(line.substr(0, colon), nullptr, 16);
      if (cp > 0xFFFF) continue;
      glyphs_[static_cast<char32_t>(cp)] = line.substr(colon + 1);
    }
  }

  // The 16-row glyph of u (8 or 16 wide), empty when Unifont lacks it.
  Bitmap Glyph(char32_t u) const {
    Bitmap b;
    auto it = glyphs_.find(u);
    if (it == glyphs_.end()) return b;
    const std::string& hex = it->second;
    b.height = 16;
    // 64 hex digits are 32 bytes, two for each of 16 rows; other lengths are read as one byte per
    // row.
    b.width = hex.size() == 64 ? 16 : 8;
    b.ink.assign(b.width * 16, 0);
    const int bytesPerRow = b.width / 8;
    for (int y = 0; y < 16; ++y) {
      for (int k = 0; k < bytesPerRow; ++k) {
        const size_t at = (y * bytesPerRow + k) * 2;
        // A line that is too short leaves the remaining rows blank.
        if (at + 2 > hex.size()) break;
        const int v = std::stoi(hex.substr(at, 2), nullptr, 16);
        // The highest bit is the leftmost pixel: 0x18 inks columns 3 and 4.
        for (int bit = 0; bit < 8; ++bit) b.ink[y * b.width + k * 8 + bit] = (v >> (7 - bit)) & 1;
      }
    }
    return b;
  }

 private:
  std::map<char32_t, std::string> glyphs_;
};

class Outline {
 public:
  explicit Outline(const std::string& path) {
    if (FT_Init_FreeType(&lib_)) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(lib_, path.c_str(), 0, &face_)) {
      // The destructor does not run when the constructor throws, so the library is released by
      // hand.
      FT_Done_FreeType(lib_);
      throw std::runtime_error("cannot read the font " + path + " (Debian package fonts-wqy-zenhei)");
    }
    FT_Set_Pixel_Sizes(face_, 0, 23);
    const double asc = face_->ascender, desc = -face_->descender;
    // Splits the 24 rows in the ratio of ascender to descender, which FreeType gives as a negative
    // number. An ascender of 880 and a descender of -120 put the baseline at 21.
    baseline_ = static_cast<int>(24.0 * asc / (asc + desc) + 0.5);
  }
  ~Outline() {
    // The face belongs to the library and has to go first.
    FT_Done_Face(face_);
    FT_Done_FreeType(lib_);
  }
  Outline(const Outline&) = delete;
  Outline& operator=(const Outline&) = delete;

  // u drawn into a cell of width x 24, centred horizontally; empty when the
  // font lacks it.
  Bitmap Glyph(char32_t u, int width) const {
    Bitmap b;
    const FT_UInt index = FT_Get_Char_Index(face_, u);
    // Index 0 means the font has no such glyph. Loading overwrites the face's single glyph slot,
    // so despite the const one Outline must not be used from two threads at once.
    if (!index || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) return b;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    b.width = width;
    b.height = 24;
    b.ink.assign(width * 24, 0);
    // The advance is in 1/64 pixel. Centring uses it rather than the bitmap's width, which keeps
    // the font's own side bearings.
    const int advance = static_cast<int>(slot->advance.x >> 6);
    const int x0 = (width - advance) / 2 + slot->bitmap_left;
    const int y0 = baseline_ - slot->bitmap_top;
    for (unsigned y = 0; y < bm.rows; ++y) {
      for (unsigned x = 0; x < bm.width; ++x) {
        const uint8_t v = bm.buffer[y * bm.pitch + x];
        const int px = x0 + static_cast<int>(x), py = y0 + static_cast<int>(y);
        // Coverage of 112 out of 255 or more counts as ink, and whatever falls outside the cell is
        // cut off.
        if (v >= 112 && px >= 0 && px < width && py >= 0 && py < 24) b.ink[py * width + px] = 1;
      }
    }
    return b;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
  int baseline_ = 20;
};

// Writes rows of a glyph: rows x (bytesPerRow * 8) pixels, taking source row
// map[r] (or r) and the source's pixel at column k.
void Store(const Bitmap& b, const std::vector<int>& rowMap, int bytesPerRow, int drawnWidth, uint8_t* out) {
  // Bits are only ever switched on, so out must be zeroed beforehand and hold rowMap.size() *
  // bytesPerRow bytes. Column 9 goes to byte 1 of its row as 0x40.
  for (size_t r = 0; r < rowMap.size(); ++r) {
    for (int k = 0; k < drawnWidth; ++k) {
      if (b.At(k, rowMap[r])) out[r * bytesPerRow + k / 8] |= static_cast<uint8_t>(0x80 >> (k % 8));
    }
  }
}

// The 15 rows kept of a 16-row Unifont glyph: drop an empty bottom or top
// row, else the bottom one.
std::vector<int> FifteenRows(const Bitmap& b) {
  auto empty = [&](int y) {
    for (int x = 0; x < b.width; ++x)
      if (b.At(x, y)) return false;
    return true;
  };
  std::vector<int> rows;
  // Row 15 goes if it is blank. If it has ink and row 0 is blank, rows 1 to 15 are kept and the
  // glyph moves up by one. If both have ink, the bottom row is lost.
  const int skip = empty(15) ? 15 : empty(0) ? 0 : 15;
  for (int y = 0; y < 16; ++y)
    if (y != skip) rows.push_back(y);
  return rows;
}

std::vector<int> Identity(int n) {
  std::vector<int> v(n);
  for (int i = 0; i < n; ++i) v[i] = i;
  return v;
}

// The character drawn at full-width glyph g in a set, or 0 for none.
char32_t GlyphChar(uint16_t g, int set, Decoder& big5, Decoder& hkscs, Decoder& gbk) {
  const uint16_t code = Big5CodeOfGlyph(g);
  if (!code) return 0;
  // Set 0 swaps a hanzi for the character at its GB counterpart. Codes outside the two hanzi
  // ranges, such as punctuation, and hanzi with no usable counterpart fall through to the plain
  // Big5 reading.
  if (set == 0) {
    const bool hanzi = (code >= 0xA440 && code <= 0xC67E) || (code >= 0xC940 && code <= 0xF9FE);
    if (hanzi) {
      char pair[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
      const int i = Big5Index(std::string_view(pair, 2));
      const uint16_t gb = i >= 0 && i < kBig5ToGbCount ? Big5ToGbTable[i] : kNoCounterpart;
      if (gb != kNoCounterpart)
        if (char32_t u = gbk.Decode(gb)) return u;
    }
  }
  // HKSCS is asked only about codes that CP950 cannot decode; if it fails too, the result is 0.
  if (char32_t u = big5.Decode(code)) return u;
  return hkscs.Decode(code);
}

}  // namespace

FontSetData BuildFontSet(int set, const Sources& sources) {
  const Unifont unifont(sources.unifontHex);
  const Outline outline(sources.outlineFont);
  Decoder big5("CP950"), hkscs("BIG5-HKSCS"), gbk("CP936");
  FontSetData data;
  // Store relies on this zero fill, and skipped glyphs stay blank because of it.
  data.small.assign(kSmallFontSize, 0);
  data.large.assign(kLargeFontSize, 0);
  // Half-width glyphs: printable ASCII.
  for (int c = 0x21; c <= 0x7E; ++c) {
    const Bitmap s = unifont.Glyph(static_cast<char32_t>(c));
    // Indexed by the character code itself, so the slots below 0x21, the space among them, exist
    // and stay blank.
    if (s.width) Store(s, FifteenRows(s), 1, 8, &data.small[c * kSmallHalfBytes]);
    const Bitmap l = outline.Glyph(static_cast<char32_t>(c), 12);
    if (l.width) Store(l, Identity(24), 2, 12, &data.large[c * kLargeHalfBytes]);
  }
  for (int g = 0; g < kSmallFullGlyphs; ++g) {
    const char32_t u = GlyphChar(static_cast<uint16_t>(g), set, big5, hkscs, gbk);
    // The ideographic space needs no ink, so it is skipped like a missing character.
    if (!u || u == 0x3000) continue;
    Bitmap s = unifont.Glyph(u);
    if (s.width == 16) {
      Store(s, FifteenRows(s), 2, 16, &data.small[kSmallFullOffset + g * kSmallFullBytes]);
    } else if (s.width == 8) {
      // A narrow glyph fills the left half of the full-width cell, still at two bytes per row.
      Store(s, FifteenRows(s), 2, 8, &data.small[kSmallFullOffset + g * kSmallFullBytes]);
    }
    // Glyph numbers from kLargeFullGlyphs on have no slot in the large font.
    if (g < kLargeFullGlyphs) {
      const Bitmap l = outline.Glyph(u, 24);
      if (l.width) Store(l, Identity(24), 3, 24, &data.large[kLargeFullOffset + g * kLargeFullBytes]);
    }
  }
  return data;
}

// XOR undoes itself on a second pass, so each buffer must go through here exactly once before it
// is written.
void Scramble(std::vector<uint8_t>& bytes) {
  for (uint8_t& b : bytes) b ^= kFontFileKey;
}

void WriteFontFiles(const std::string& root, const Sources& sources) {
  static std::mutex lock;
  // Keyed by both source paths and the set number. A source file that changes while the process
  // runs is not read again under the same path.
  static std::map<std::pair<std::string, int>, std::shared_ptr<FontSetData>> built;
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(root) / "font");
  for (int set = 1; set >= 0; --set) {
    std::shared_ptr<FontSetData> data;
    {
      // The lock is held during the build, so a second caller waits for the result instead of
      // building it again. The files are written outside the lock, from the shared copy.
      std::lock_guard<std::mutex> guard(lock);
      auto& slot = built[{sources.unifontHex + "|" + sources.outlineFont, set}];
      // If the build throws, the slot stays null and the next call tries again. Scrambling belongs
      // inside this branch, or cached bytes would be unscrambled by the next call.
      if (!slot) {
        slot = std::make_shared<FontSetData>(BuildFontSet(set, sources));
        Scramble(slot->small);
        Scramble(slot->large);
      }
      data = slot;
    }
    const char* ext = set == 1 ? ".twn" : ".jpc";
    for (int font = 1; font <= 2; ++font) {
      const auto& bytes = font == 1 ? data->small : data->large;
      // Font 1 is the small one and font 2 the large one, so the large font of set 0 becomes
      // tatpc2.jpc.
      const fs::path path = fs::path(root) / "font" / (std::string("tatpc") + char('0' + font) + ext);
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) throw std::runtime_error("cannot write " + path.string());
    }
  }
}

}  // namespace genfont
