#include "graphics/qm_tpu_chin.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "gamedata/gb_big5.h"
#include "graphics/mrgfile.h"
#include "platform/paths.h"

const uint16_t ColorTypeValues[kColorTypeCount] = {
    0x0000, 0x0841, 0xFFFF, 0xF800, 0xA800, 0x07E0, 0x0540,          // Black .. DarkGreen
    0x001F, 0x0015, 0xF81F, 0xA815, 0xFD55, 0xAD55, 0xFFE0, 0xAD60,  // Blue .. DarkYellow
    0xFE04, 0xFC00, 0xAAA0, 0x07FF, 0x0575, 0xC618, 0x8410, 0x528A,  // Gold .. DarkGray
};

TFontData::TFontData(std::shared_ptr<const platform::FileSnapshot> file)
    : bytes_(file ? file->data() : nullptr), size_(file ? file->size() : 0), key_(kFontFileKey) {
  owner_ = std::move(file);
}

bool TFontData::CopyOut(size_t first, size_t n, uint8_t* out) const {
  if (first > size_ || n > size_ - first) return false;
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(bytes_[first + i] ^ key_);
  return true;
}

std::vector<uint8_t> TFontData::Bytes() const {
  std::vector<uint8_t> out(size_);
  CopyOut(0, size_, out.data());
  return out;
}

void TFontData::assign(size_t n, uint8_t value) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(n, value);
  bytes_ = bytes->data();
  size_ = n;
  key_ = 0;
  owner_ = std::move(bytes);
}

uint16_t FontSet = 1;
TFontData SmallFontData;
TFontData LargeFontData;
int32_t GlyphCacheCapacity[kGlyphCacheCount] = {};
Tqm_PlainPic GlyphCacheSurface[kGlyphCacheCount];
Tqm_Chinese* ChineseFont = nullptr;

namespace {

void NoSave(int) {}
void (*g_saveChineseType)(int) = NoSave;

// Cell, drawn size and glyph box of each cache.
struct CacheShape {
  int cellW, cellH;
  int drawnW, drawnW1;  // mode 0 or 2 / mode 1
  int drawnH;
  int boxW, boxH;       // the source glyph's pixels
  bool full;
  int size;             // 0 small, 1 medium, 2 large
};
constexpr CacheShape kShapes[kGlyphCacheCount] = {
    {10, 17, 8, 9, 15, 8, 15, false, 0},  {12, 21, 10, 11, 19, 10, 19, false, 1},
    {18, 26, 12, 13, 24, 16, 24, false, 2}, {18, 17, 16, 18, 15, 16, 15, true, 0},
    {22, 21, 20, 22, 19, 20, 19, true, 1},  {26, 26, 24, 26, 24, 24, 24, true, 2},
};
static_assert(!kShapes[0].full && !kShapes[1].full && !kShapes[2].full && kShapes[3].full && kShapes[4].full &&
                  kShapes[5].full,
              "Tqm_Chinese::CacheKey takes caches 3..5 for the full-width ones");
// Capacities per tier; the medium caches 2 and 5 are ours.
constexpr int32_t kTierCapacity[3][kGlyphCacheCount] = {
    {100, 100, 40, 360, 200, 40}, {100, 100, 60, 500, 300, 60}, {100, 100, 100, 800, 400, 240}};

constexpr uint8_t kMedRows[19] = {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12, 13, 13, 14};
constexpr uint8_t kMedHalfCols[10] = {0, 1, 1, 2, 3, 4, 5, 5, 6, 7};
constexpr uint8_t kMedFullCols[20] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14, 14, 15};

// Half-width advance of a size kind in a mode.
int32_t HalfAdvance(int kind, uint8_t mode) { return 8 + 2 * kind + (mode == 1 ? 1 : 0); }

// The font file's copy, kept scrambled (TFontData unscrambles as it reads).
TFontData ReadFontFile(const char* name, size_t expected) {
  std::string root = ShareFolder;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  const std::string path = platform::ResolvePath(root, name);
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) throw EFontError(std::string("font file ") + name + " not found");
  in.seekg(0, std::ios::end);
  const auto size = static_cast<size_t>(in.tellg());
  if (size != expected)
    throw EFontError(std::string("font file ") + name + " has " + std::to_string(size) + " bytes, expected " +
                     std::to_string(expected));
  in.close();
  try {
    return TFontData(std::make_shared<const platform::FileSnapshot>(path, expected));
  } catch (const std::runtime_error&) {
    throw EFontError(std::string("font file ") + name + " cannot be read");
  }
}

}  // namespace

void ConvertPairForGlyph(uint8_t b0, uint8_t b1, uint8_t* c0, uint8_t* c1) {
  if (b0 == 0) {
    *c0 = b0;
    *c1 = b1;
    return;
  }
  const char pair[2] = {static_cast<char>(b0), static_cast<char>(b1)};
  int i = GbIndex(std::string_view(pair, 2));
  if (i >= 0 && i < kGbToBig5Count) {
    *c0 = static_cast<uint8_t>(GbToBig5Table[i] >> 8);
    *c1 = static_cast<uint8_t>(GbToBig5Table[i] & 0xFF);
    return;
  }
  *c0 = b0;
  // The second byte is the text's last: GbToBig5 pairs it with a space.
  const char last[2] = {static_cast<char>(b1), ' '};
  i = b1 == 0 ? -1 : GbIndex(std::string_view(last, 2));
  *c1 = (i >= 0 && i < kGbToBig5Count) ? static_cast<uint8_t>(GbToBig5Table[i] >> 8) : b1;
}

void SetSaveChineseType(void (*save)(int value)) { g_saveChineseType = save ? save : NoSave; }

void LoadFontData() {
  // Both files are checked before the loaded data is replaced.
  TFontData large = ReadFontFile(FontFileName(2, FontSet), kLargeFontSize);
  TFontData small = ReadFontFile(FontFileName(1, FontSet), kSmallFontSize);
  LargeFontData = std::move(large);
  SmallFontData = std::move(small);
}

void LoadStartupFontSet() {
  FontSet = IsSimplifiedMode(false) ? 0 : 1;
  LoadFontData();
}

int GlyphCacheTier(uint64_t freeVideoKB) {
  if (freeVideoKB > 6300) return 2;
  if (freeVideoKB > 2400) return 1;
  return 0;
}

void SetupGlyphCaches(int tier) {
  tier = std::clamp(tier, 0, 2);
  for (int c = 0; c < kGlyphCacheCount; ++c) {
    GlyphCacheCapacity[c] = std::min(kTierCapacity[tier][c], kGlyphCacheMax[c]);
    const int rows = (GlyphCacheCapacity[c] + 19) / 20;
    // Zeroed memory: a large cache costs only the pages of the cells filled.
    GlyphCacheSurface[c].SetSize(20 * kShapes[c].cellW, rows * kShapes[c].cellH);
    GlyphCacheSurface[c].SetTransparent(true);
    GlyphCacheSurface[c].SetKeyColor(0);
  }
}

// ---- Tqm_Chinese --------------------------------------------------------------

Tqm_Chinese::Tqm_Chinese() {
  for (int c = 0; c < kGlyphCacheCount; ++c) {
    if (GlyphCacheCapacity[c] <= 0 || GlyphCacheSurface[c].Pixels == nullptr) {
      SetupGlyphCaches(0);
      break;
    }
  }
  // An entry's picture is made when the entry is first looked up.
  for (int c = 0; c < kGlyphCacheCount; ++c) {
    Cache[c].resize(kGlyphCacheMax[c]);
    for (auto& e : Cache[c]) e.Key = 0xFFFF;
  }
}

void Tqm_Chinese::Initialize(int set) {
  const uint16_t before = FontSet;
  FontSet = static_cast<uint16_t>(set);
  try {
    LoadFonts();
  } catch (...) {
    FontSet = before;  // the loaded data is still the old set's
    throw;
  }
  g_saveChineseType(set);
}

void Tqm_Chinese::LoadFonts() { LoadFontData(); }

void Tqm_Chinese::GetGlyphBits(uint8_t* buffer, int kind, int64_t lastOffset) const {
  const TFontData& data = (kind == 1 || kind == 2) ? SmallFontData : LargeFontData;
  const int64_t n = kind == 1 ? kSmallFullBytes : kind == 2 ? kSmallHalfBytes : kind == 3 ? kLargeFullBytes
                    : kind == 4 ? kLargeHalfBytes : 0;
  if (n == 0) throw std::out_of_range("invalid glyph kind");
  const int64_t first = lastOffset - n + 1;
  if (first < 0 || lastOffset >= static_cast<int64_t>(data.size())) throw std::out_of_range("invalid glyph offset");
  data.CopyOut(static_cast<size_t>(first), static_cast<size_t>(n), buffer);
}

namespace {

// A colour of SetColors: a value outside 0..65534 is white.
uint16_t TextColourOf(int32_t value) { return (value >= 0 && value < 65535) ? static_cast<uint16_t>(value) : 0xFFFF; }

// The shade SetColors gives a text colour.
uint16_t ShadeOf(uint16_t text) {
  switch (text) {
    case 0xF800: return 0xA800;
    case 0x07E0: return 0x0540;
    case 0x001F: return 0x0015;
    case 0xF81F: return 0xA815;
    case 0xFD55: return 0xAD55;
    case 0xFFE0: return 0xAD60;
    case 0xFC00: return 0xAAA0;
    case 0x07FF: return 0x0575;
    case 0x8410:
    case 0xC618: return 0x528A;
    case 0xFFFF: return 0x8410;
    default: return text;
  }
}

}  // namespace

void Tqm_Chinese::SetColors(int32_t text, int32_t back) {
  TextColor = TextColourOf(text);
  BackColor = TextColourOf(back);
  ShadeColor = ShadeOf(TextColor);
}

namespace {

// One glyph of a laid-out text: the cache it comes from (half or full
// width), the byte or glyph index, and its pen position (x offset from the
// text's left edge, line number).
struct TPlacedGlyph {
  bool full;
  uint16_t value;
  int64_t dx;
  int64_t line;
};

// The glyph of a character of a laid-out text, its bytes and its width.
struct TLayoutCell {
  uint16_t glyph;
  size_t bytes;
  int32_t width;
};

// Lays out a text of half-width advance a at a wrap width (the walk of the
// text drawing), handing each glyph to emit; returns the number of lines. A
// character whose cell does not fit in the rest of the line starts a new one.
template <class Emit>
int64_t LayOutText(std::string_view text, int32_t a, int32_t wrapWidth, Emit&& emit) {
  // Positions are counted in size_t: texts of any length are drawn whole.
  const size_t n = text.size();
  // The glyph of the character at q and its bytes.
  auto cellAt = [&](size_t q) -> TLayoutCell {
    if (q + 1 >= n) return {kGlyphNotDouble, 1, a};
    uint8_t c0, c1;
    ConvertPairForGlyph(static_cast<uint8_t>(text[q]), static_cast<uint8_t>(text[q + 1]), &c0, &c1);
    const uint16_t g = Tqm_Chinese::GlyphIndex(c0, c1);
    if (g == kGlyphMissingPair) return {g, 2, a};
    if (g > kGlyphLast) return {g, 1, a};
    return {g, 2, 2 * a};
  };
  int64_t cx = 0, line = 0;
  size_t p = 0;
  while (p < n) {
    const TLayoutCell c = cellAt(p);
    if (cx + c.width > wrapWidth) {
      cx = 0;
      ++line;
    }
    if (c.glyph == kGlyphMissingPair)
      emit(TPlacedGlyph{false, '?', cx, line});
    else if (c.glyph > kGlyphLast)
      emit(TPlacedGlyph{false, static_cast<uint8_t>(text[p]), cx, line});
    else
      emit(TPlacedGlyph{true, c.glyph, cx, line});
    cx += c.width;
    p += c.bytes;
  }
  return line + 1;
}

}  // namespace

int32_t ForEachSmallTextInk(std::string_view text, const std::function<void(int32_t x, int32_t y)>& ink) {
  const int32_t a = HalfAdvance(0, 0);
  int64_t width = 0;
  LayOutText(text, a, INT32_MAX, [&](const TPlacedGlyph& g) {
    const int bytesPerRow = g.full ? 2 : 1;
    const size_t base = g.full ? kSmallFullOffset + static_cast<size_t>(g.value) * kSmallFullBytes
                               : static_cast<size_t>(g.value) * kSmallHalfBytes;
    width = std::max(width, g.dx + (g.full ? 2 * a : a));
    if (base + static_cast<size_t>(bytesPerRow) * 15 > SmallFontData.size()) return;
    for (int r = 0; r < 15; ++r)
      for (int k = 0; k < 8 * bytesPerRow; ++k)
        if ((SmallFontData[base + static_cast<size_t>(r * bytesPerRow + k / 8)] >> (7 - k % 8)) & 1)
          ink(static_cast<int32_t>(g.dx + k), r);
  });
  return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
}

namespace {

// The cache of the half-width glyphs of a size kind; the full-width ones
// are 3 caches on.
int HalfCacheOf(int kind) { return kind == 0 ? 0 : kind == 1 ? 1 : 2; }

// Whether a text of the size kind can be kept as one strip: onto a display
// surface the glyphs come keyed from the cache surfaces, and a strip is
// keyed as they are.
bool KeyedAlike(int kind, bool toMem) {
  if (toMem) return true;
  const Tqm_PlainPic &half = GlyphCacheSurface[HalfCacheOf(kind)], &full = GlyphCacheSurface[HalfCacheOf(kind) + 3];
  return half.Transparent && full.Transparent && half.KeyColor == full.KeyColor;
}

}  // namespace

Tqm_Chinese::TextLook Tqm_Chinese::LookOf(int kind, bool toMem, uint8_t mode, uint16_t text, uint16_t back,
                                          uint16_t shade, int32_t wrapWidth, int32_t lineStep) const {
  const uint16_t key = toMem ? 0 : GlyphCacheSurface[HalfCacheOf(kind)].KeyColor;
  return {uint64_t{text} | uint64_t{back} << 16 | uint64_t{OutlineColor} << 32 | uint64_t{shade} << 48,
          uint64_t{FontSet} | uint64_t{mode} << 16 | static_cast<uint64_t>(kind) << 24 | uint64_t{toMem} << 26 |
              uint64_t{static_cast<uint32_t>(wrapWidth)} << 32,
          uint64_t{static_cast<uint32_t>(lineStep)} | uint64_t{key} << 32};
}

int32_t Tqm_Chinese::DrawTextKind(int kind, bool toMem, int32_t x, int32_t y, uint8_t mode, int32_t textColor,
                                  int32_t backColor, int32_t wrapWidth, int32_t lineStep, std::string_view text,
                                  Tqm_MemSur& surface, bool transparent) {
  if (transparent && text.size() <= kKeptStripBytes && KeyedAlike(kind, toMem) && KeptStripsCurrent()) {
    // A text kept in this look is one blit; the colours and mode are left
    // as drawing it with them and setting them back leaves them.
    const uint16_t textColour = TextColourOf(textColor);
    const TextLook look = LookOf(kind, toMem, mode, textColour, TextColourOf(backColor), ShadeOf(textColour),
                                 wrapWidth, lineStep);
    const LaidText* laid = HeldLaid(look, text);
    if (!laid && (laid = FindLaid(look, text)))
      HoldLaid(text, static_cast<size_t>(laid - laid_.data()));
    if (laid) {
      ShadeColor = ShadeOf(TextColor);
      DrawLaid(*laid, x, y, surface);
      return static_cast<int32_t>(y + int64_t{laid->Lines} * lineStep);
    }
  }
  return DrawTextLaidOut(kind, toMem, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, surface,
                         transparent);
}

int32_t Tqm_Chinese::DrawTextLaidOut(int kind, bool toMem, int32_t x, int32_t y, uint8_t mode, int32_t textColor,
                                     int32_t backColor, int32_t wrapWidth, int32_t lineStep, std::string_view text,
                                     Tqm_MemSur& surface, bool transparent) {
  const uint16_t savedText = TextColor, savedBack = BackColor;
  const uint8_t savedMode = Mode;
  SetColors(textColor, backColor);
  Mode = mode;
  const int32_t a = HalfAdvance(kind, mode);
  const int halfCache = HalfCacheOf(kind);
  const int fullCache = halfCache + 3;
  int64_t lines = 1;
  try {
    if (transparent && KeyedAlike(kind, toMem) && text.size() <= kKeptStripBytes) {
      // Not kept in this look (a kept text was drawn above).
      if (!KeptStripsCurrent()) RestartKeptStrips();
      lines = LayOutAndKeep(LookOf(kind, toMem, Mode, TextColor, BackColor, ShadeColor, wrapWidth, lineStep),
                            halfCache, fullCache, toMem, x, y, a, wrapWidth, lineStep, text, surface);
    } else {
      lines = LayOutText(text, a, wrapWidth, [&](const TPlacedGlyph& g) {
        DrawGlyph(g.full ? fullCache : halfCache, g.value, static_cast<int32_t>(x + g.dx),
                  static_cast<int32_t>(y + g.line * lineStep), transparent, surface, toMem);
      });
    }
  } catch (...) {
    SetColors(savedText, savedBack);
    Mode = savedMode;
    throw;
  }
  Mode = savedMode;
  SetColors(savedText, savedBack);
  return static_cast<int32_t>(y + lines * lineStep);
}

int64_t Tqm_Chinese::LayOutAndKeep(const TextLook& look, int halfCache, int fullCache, bool toMem, int32_t x,
                                   int32_t y, int32_t advance, int32_t wrapWidth, int32_t lineStep,
                                   std::string_view text, Tqm_MemSur& surface) {
  // The strip's key: the caches, memory or display, mode, colours, font set
  // and line step, then each glyph's cache, value and pen position.
  char bytes[kStripHead + kStripGlyph * kKeptStripBytes];
  size_t n = 0;
  const auto put = [&bytes, &n](uint64_t v, int count) {
    for (int b = 0; b < count; ++b) bytes[n++] = static_cast<char>(v >> (8 * b));
  };
  put(static_cast<uint64_t>(halfCache), 1);
  put(static_cast<uint64_t>(fullCache), 1);
  put(toMem ? 1 : 0, 1);
  put(Mode, 1);
  put(TextColor, 2);
  put(BackColor, 2);
  put(OutlineColor, 2);
  put(ShadeColor, 2);
  put(FontSet, 2);
  put(static_cast<uint32_t>(lineStep), 4);
  put(toMem ? 0 : GlyphCacheSurface[halfCache].KeyColor, 2);
  const int64_t lines = LayOutText(text, advance, wrapWidth, [&](const TPlacedGlyph& g) {
    put(g.full ? 1 : 0, 1);
    put(g.value, 2);
    put(static_cast<uint32_t>(g.dx), 4);
    put(static_cast<uint32_t>(g.line), 4);
  });
  stripKey_.assign(bytes, n);
  const TextStrip* strip = KeptStrip(stripKey_, toMem, x, y, surface);
  if (!strip) return lines;  // drawn glyph by glyph, not kept
  const uint64_t hash = LaidHash(look, text);
  size_t slot = hash >> (64 - kLaidBits);
  while (laidHash_[slot] != 0) slot = (slot + 1) & (kLaidSlots - 1);
  LaidText& laid = laid_[slot];
  laid.Look = look;
  laid.Text.assign(text);
  laid.Bits = nullptr;
  if (const Tqm_PlainPic* p = strip->Picture.get()) {
    laid.Bits = p->Pixels;
    laid.Width = p->Width;
    laid.Height = p->Height;
    laid.Pitch = p->Pitch;
    laid.Key = p->KeyColor;
    laid.Left = strip->Left;
    laid.Top = strip->Top;
  }
  DrawLaid(laid, x, y, surface);
  // A text of at most kKeptStripBytes bytes takes no more lines than that
  // and one.
  laid.Lines = static_cast<int32_t>(lines);
  laidHash_[slot] = hash;
  HoldLaid(text, slot);
  ++laidCount_;
  ++TextsKept;
  return lines;
}

void Tqm_Chinese::DrawLaid(const LaidText& laid, int32_t x, int32_t y, Tqm_MemSur& surface) {
  if (!laid.Bits) return;
  StripPixels += static_cast<uint64_t>(laid.Width) * static_cast<uint64_t>(laid.Height);
  surface.DrawKeyedBlock(x + laid.Left, y + laid.Top, laid.Bits, laid.Width, laid.Height, laid.Pitch, laid.Key);
}

void Tqm_Chinese::RestartKeptStrips() {
  laidHash_.assign(kLaidSlots, 0);
  laid_.assign(kLaidSlots, LaidText{});
  laidCount_ = 0;
  held_.fill(HeldSet{});
  strips_.clear();
  stripSmall_ = SmallFontData;
  stripLarge_ = LargeFontData;
  for (int c = 0; c < kGlyphCacheCount; ++c) stripSurfaces_[c] = GlyphCacheSurface[c].Pixels;
}

namespace {

uint64_t LoadTextWord(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

uint64_t LoadTextHalf(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

uint64_t Tqm_Chinese::LaidHash(const TextLook& look, std::string_view text) {
  // Two words of the text (overlapping for short texts; the length tells
  // them apart) and the look, multiplied apart and then together.
  constexpr uint64_t k0 = 0x9E3779B97F4A7C15ull, k1 = 0xC2B2AE3D27D4EB4Full, k2 = 0x165667B19E3779F9ull,
                     k3 = 0xD6E8FEB86659FD93ull;
  const char* p = text.data();
  const size_t n = text.size();
  uint64_t first = 0, last = 0;
  if (n >= 8) {
    first = LoadTextWord(p);
    last = LoadTextWord(p + n - 8);
    for (size_t i = 8; i + 8 < n; i += 8) first = (first ^ LoadTextWord(p + i)) * k0 + (first >> 31);
  } else if (n >= 4) {
    first = LoadTextHalf(p);
    last = LoadTextHalf(p + n - 4);
  } else if (n > 0) {
    first = uint64_t{static_cast<uint8_t>(p[0])} | uint64_t{static_cast<uint8_t>(p[n / 2])} << 8 |
            uint64_t{static_cast<uint8_t>(p[n - 1])} << 16;
  }
  const uint64_t lookHash = (look.Colours * k1) ^ (look.Form * k2) ^ ((look.Step << 16 | n) * k3);
  uint64_t h = ((first ^ k2) * k0) ^ (((last ^ k3) * k1) >> 17) ^ lookHash;
  h ^= h >> 29;
  h *= k1;
  h ^= h >> 32;
  return h | 1;  // never a free slot's 0
}

namespace {

// Whether the n bytes at a and at b are the same (n at most
// Tqm_Chinese::kKeptStripBytes), read a word at a time.
bool SameTextBytes(const char* a, const char* b, size_t n) {
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8)
      if (LoadTextWord(a + i) != LoadTextWord(b + i)) return false;
    return LoadTextWord(a + n - 8) == LoadTextWord(b + n - 8);
  }
  if (n >= 4) return LoadTextHalf(a) == LoadTextHalf(b) && LoadTextHalf(a + n - 4) == LoadTextHalf(b + n - 4);
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

const Tqm_Chinese::LaidText* Tqm_Chinese::FindLaid(const TextLook& look, std::string_view text) const {
  if (laidHash_.empty()) return nullptr;
  const uint64_t hash = LaidHash(look, text);
  for (size_t slot = hash >> (64 - kLaidBits);; slot = (slot + 1) & (kLaidSlots - 1)) {
    const uint64_t held = laidHash_[slot];
    if (held == 0) return nullptr;
    const LaidText& laid = laid_[slot];
    if (held == hash && laid.Look == look && laid.Text.size() == text.size() &&
        SameTextBytes(laid.Text.data(), text.data(), text.size()))
      return &laid;
  }
}

const Tqm_Chinese::LaidText* Tqm_Chinese::HeldLaid(const TextLook& look, std::string_view text) const {
  const uint64_t hash = HeldHash(text);
  const uint16_t tag = HeldTag(hash);
  for (const HeldPlace& place : held_[HeldSetOf(hash)]) {
    if (place.Tag != tag || place.Slot == 0 || place.Slot > laid_.size()) continue;
    const LaidText& laid = laid_[place.Slot - 1u];
    // A kept text takes a line at least; a free slot none.
    if (laid.Lines != 0 && laid.Look == look && laid.Text.size() == text.size() &&
        SameTextBytes(laid.Text.data(), text.data(), text.size()))
      return &laid;
    return nullptr;  // a set holds a tag once
  }
  return nullptr;
}

void Tqm_Chinese::HoldLaid(std::string_view text, size_t slot) {
  const uint64_t hash = HeldHash(text);
  const uint16_t tag = HeldTag(hash);
  HeldSet& set = held_[HeldSetOf(hash)];
  size_t at = kHeldWays - 1;
  for (size_t w = 0; w < kHeldWays; ++w)
    if (set[w].Slot != 0 && set[w].Tag == tag) {
      at = w;
      break;
    }
  for (; at > 0; --at) set[at] = set[at - 1];
  set[0] = HeldPlace{tag, static_cast<uint16_t>(slot + 1)};
}

void Tqm_Chinese::CropToInk(TextStrip& strip) {
  // The cells' key pixels around the glyphs (a line's cells are taller
  // than its glyphs, a large '?' taller still) are left out of the blit.
  const Tqm_PlainPic& p = *strip.Picture;
  int32_t x0 = p.Width, y0 = p.Height, x1 = -1, y1 = -1;
  for (int32_t y = 0; y < p.Height; ++y) {
    const uint16_t* row = p.Row(y);
    for (int32_t x = 0; x < p.Width; ++x)
      if (row[x] != p.KeyColor) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) {
    strip.Picture.reset();  // no pixel to draw
    return;
  }
  if (x0 == 0 && y0 == 0 && x1 == p.Width - 1 && y1 == p.Height - 1) return;
  auto cut = std::make_unique<Tqm_PlainPic>(x1 - x0 + 1, y1 - y0 + 1);
  cut->SetTransparent(true);
  cut->SetKeyColor(p.KeyColor);
  for (int32_t y = 0; y < cut->Height; ++y) std::copy_n(p.Row(y0 + y) + x0, cut->Width, cut->Row(y));
  strip.Left += x0;
  strip.Top += y0;
  strip.Picture = std::move(cut);
}

const Tqm_Chinese::TextStrip* Tqm_Chinese::KeptStrip(const std::string& key, bool toMem, int32_t x, int32_t y,
                                                     Tqm_MemSur& surface) {
  auto found = strips_.find(key);
  if (found == strips_.end()) {
    const auto get = [&key](size_t at, int bytes) {
      uint64_t v = 0;
      for (int b = bytes - 1; b >= 0; --b) v = v << 8 | static_cast<uint8_t>(key[at + static_cast<size_t>(b)]);
      return v;
    };
    const int halfCache = static_cast<int>(get(0, 1)), fullCache = static_cast<int>(get(1, 1));
    const auto lineStep = static_cast<int32_t>(static_cast<uint32_t>(get(14, 4)));
    // A glyph's place in the strip before the strip's corner is known, and
    // the most it covers (a large glyph past the font is a half-width '?').
    const auto at = [&](size_t g, int64_t& gx, int64_t& gy) {
      gx = static_cast<int32_t>(static_cast<uint32_t>(get(g + 3, 4)));
      gy = static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(get(g + 7, 4)))) * lineStep;
    };
    int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (size_t g = kStripHead; g + kStripGlyph <= key.size(); g += kStripGlyph) {
      const CacheShape& s = kShapes[get(g, 1) ? fullCache : halfCache];
      int64_t gx = 0, gy = 0;
      at(g, gx, gy);
      left = std::min(left, gx);
      top = std::min(top, gy);
      right = std::max(right, gx + std::max({s.drawnW, s.drawnW1, kShapes[2].drawnW, kShapes[2].drawnW1}));
      bottom = std::max(bottom, gy + std::max(s.drawnH, kShapes[2].drawnH));
    }
    TextStrip strip;
    if (right > left && bottom > top) {
      if (right - left > 4096 || bottom - top > 4096) {
        // Too large a strip to keep (a line step far out): glyph by glyph.
        for (size_t g = kStripHead; g + kStripGlyph <= key.size(); g += kStripGlyph) {
          int64_t gx = 0, gy = 0;
          at(g, gx, gy);
          DrawGlyph(get(g, 1) ? fullCache : halfCache, static_cast<uint16_t>(get(g + 1, 2)),
                    static_cast<int32_t>(x + gx), static_cast<int32_t>(y + gy), true, surface, toMem);
        }
        return nullptr;
      }
      // The strip holds the glyphs as they would be drawn onto a picture of
      // their key colour, which the strip's own blit leaves out: the glyphs
      // drawn keyed onto it leave the same pixels as drawn on the screen.
      strip.Left = static_cast<int32_t>(left);
      strip.Top = static_cast<int32_t>(top);
      strip.Picture = std::make_unique<Tqm_PlainPic>(static_cast<int32_t>(right - left),
                                                     static_cast<int32_t>(bottom - top));
      const uint16_t keyColour = toMem ? BackColor : GlyphCacheSurface[halfCache].KeyColor;
      strip.Picture->SetTransparent(true);
      strip.Picture->SetKeyColor(keyColour);
      std::fill_n(strip.Picture->Pixels, static_cast<size_t>(strip.Picture->Width) * strip.Picture->Height, keyColour);
      for (size_t g = kStripHead; g + kStripGlyph <= key.size(); g += kStripGlyph) {
        int64_t gx = 0, gy = 0;
        at(g, gx, gy);
        DrawGlyph(get(g, 1) ? fullCache : halfCache, static_cast<uint16_t>(get(g + 1, 2)),
                  static_cast<int32_t>(gx - left), static_cast<int32_t>(gy - top), true, *strip.Picture, toMem);
      }
      CropToInk(strip);
    }
    found = strips_.emplace(key, std::move(strip)).first;
  }
  return &found->second;
}

int32_t Tqm_Chinese::TextLines(std::string_view text, uint8_t mode, int32_t wrapWidth) const {
  return static_cast<int32_t>(TextLinesOf(0, text, mode, wrapWidth));
}

int64_t Tqm_Chinese::TextLinesOf(int kind, std::string_view text, uint8_t mode, int32_t wrapWidth) const {
  const int32_t a = HalfAdvance(kind, mode);
  // No character is wider than its bytes' half-width advances: a text whose
  // bytes fit the width takes one line.
  if (static_cast<int64_t>(text.size()) * a <= wrapWidth) return 1;
  return LayOutText(text, a, wrapWidth, [](const TPlacedGlyph&) {});
}

int32_t Tqm_Chinese::Measure(std::string_view text, uint8_t mode, int kind) const {
  const int32_t a = HalfAdvance(kind, mode);
  int64_t width = 0;
  const size_t n = text.size();
  size_t p = 0;
  while (p < n) {
    const uint16_t g = p + 1 < n ? GlyphIndex(static_cast<uint8_t>(text[p]), static_cast<uint8_t>(text[p + 1]))
                                 : kGlyphNotDouble;
    if (g == kGlyphMissingPair) {
      width += a;
      p += 2;
    } else if (g > kGlyphLast) {
      width += a;
      p += 1;
    } else {
      width += 2 * a;
      p += 2;
    }
  }
  return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
}

// ---- glyphs ---------------------------------------------------------------------

namespace {

// The entry's cell picture of cache c, made on first use (a transparent
// cell of the cache's size).
GlyphCacheEntry& WithPicture(GlyphCacheEntry& e, int c) {
  if (!e.Picture) {
    e.Picture = std::make_unique<Tqm_PlainPic>(kShapes[c].cellW, kShapes[c].cellH);
    e.Picture->SetTransparent(true);
  }
  return e;
}

bool SameGlyph(const GlyphCacheEntry& a, const GlyphCacheEntry& b) {
  return a.Key == b.Key && a.Mode == b.Mode && a.BackColor == b.BackColor && a.TextColor == b.TextColor &&
         a.FontSet == b.FontSet;
}

}  // namespace

// Enters the slot when it was drawn and no slot before it holds the same glyph.
void Tqm_Chinese::IndexEntry(int c, int32_t slot) {
  const GlyphCacheEntry& e = Cache[c][static_cast<size_t>(slot)];
  if (!e.Picture) return;
  Tqm_SlotIndex& index = Index[static_cast<size_t>(c)];
  if (index.Find({StyleKey(e), e.FontSet}) < 0) index.Insert({StyleKey(e), e.FontSet}, slot);
}

GlyphCacheEntry& Tqm_Chinese::LookupMiss(int c, uint16_t value, int32_t* slot) {
  const uint16_t key = CacheKey(c, value);
  std::vector<GlyphCacheEntry>& cache = Cache[c];
  // A capacity the shell left at 0 still gives one entry (never a modulo by 0).
  const int32_t capacity = std::clamp<int32_t>(GlyphCacheCapacity[c], 1, static_cast<int32_t>(cache.size()));
  Tqm_SlotIndex& index = Index[static_cast<size_t>(c)];
  if (IndexedCapacity[c] != GlyphCacheCapacity[c]) {
    // A new capacity: the index is made again over the slots below it.
    index.Clear();
    IndexedCapacity[c] = GlyphCacheCapacity[c];
    for (int32_t i = 0; i < capacity; ++i) IndexEntry(c, i);
    const int32_t found = index.Find({StyleKey(key, Mode, BackColor, TextColor), FontSet});
    if (found >= 0) {
      *slot = found;
      return cache[static_cast<size_t>(found)];
    }
  }
  // A glyph not in the cache: rendered into the slot after the last one
  // taken (Cursor).
  const int32_t i = Cursor[c] % capacity;
  Cursor[c] = (i + 1) % capacity;
  GlyphCacheEntry& e = cache[static_cast<size_t>(i)];
  // The slot's old glyph leaves the index; a later drawn slot that holds the
  // same glyph takes its place there.
  if (e.Picture && index.Erase({StyleKey(e), e.FontSet}, i))
    for (int32_t k = i + 1; k < capacity; ++k)
      if (cache[static_cast<size_t>(k)].Picture && SameGlyph(cache[static_cast<size_t>(k)], e)) {
        index.Insert({StyleKey(e), e.FontSet}, k);
        break;
      }
  WithPicture(e, c);
  e.Key = key;
  e.Mode = Mode;
  e.BackColor = BackColor;
  e.TextColor = TextColor;
  e.FontSet = FontSet;
  index.Insert({StyleKey(e), e.FontSet}, i);
  RenderOrReuse(c, value, *e.Picture);
  ++Renders;
  // Copy the cell into the cache surface.
  Tqm_PlainPic& surface = GlyphCacheSurface[c];
  const int cellX = (i % 20) * kShapes[c].cellW, cellY = (i / 20) * kShapes[c].cellH;
  if (surface.Pixels && cellX + kShapes[c].cellW <= surface.Width && cellY + kShapes[c].cellH <= surface.Height) {
    for (int r = 0; r < kShapes[c].cellH; ++r) {
      const uint16_t* src = e.Picture->Row(r);
      uint16_t* dst = surface.Row(cellY + r) + cellX;
      std::copy(src, src + kShapes[c].cellW, dst);
    }
  }
  *slot = i;
  return e;
}

void Tqm_Chinese::RenderOrReuse(int c, uint16_t value, Tqm_PlainPic& cell) {
  const int w = kShapes[c].cellW, h = kShapes[c].cellH;
  if (c >= 3 || value > 255 || cell.Width != w || cell.Height != h) {
    Render(c, value, cell);
    return;
  }
  if (!SmallFontData.SameBytes(renderedSmall_) || !LargeFontData.SameBytes(renderedLarge_)) {
    for (auto& styles : rendered_) styles.clear();
    renderedSmall_ = SmallFontData;
    renderedLarge_ = LargeFontData;
  }
  std::vector<RenderedStyle>& styles = rendered_[c];
  const uint64_t colours =
      uint64_t{BackColor} | uint64_t{TextColor} << 16 | uint64_t{OutlineColor} << 32 | uint64_t{ShadeColor} << 48;
  size_t& at = lastStyle_[c];
  if (at >= styles.size() || styles[at].colours != colours || styles[at].mode != Mode) {
    at = 0;
    while (at < styles.size() && (styles[at].colours != colours || styles[at].mode != Mode)) ++at;
    if (at == styles.size()) {
      if (styles.size() >= kRenderedStyles) {
        styles.clear();
        at = 0;
      }
      RenderedStyle& fresh = styles.emplace_back();
      fresh.colours = colours;
      fresh.mode = Mode;
      fresh.cell.fill(-1);
    }
  }
  RenderedStyle& style = styles[at];
  const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
  if (const int32_t kept = style.cell[value]; kept >= 0) {
    const uint16_t* from = style.pixels.data() + static_cast<size_t>(kept) * pixels;
    for (int r = 0; r < h; ++r) std::copy_n(from + static_cast<size_t>(r) * w, w, cell.Row(r));
    return;
  }
  Render(c, value, cell);
  style.cell[value] = static_cast<int32_t>(style.pixels.size() / pixels);
  for (int r = 0; r < h; ++r) style.pixels.insert(style.pixels.end(), cell.Row(r), cell.Row(r) + w);
}

void Tqm_Chinese::Render(int c, uint16_t value, Tqm_PlainPic& cell) const {
  const CacheShape& s = kShapes[c];
  const int w = cell.Width, h = cell.Height;
  auto px = [&](int r, int k) -> uint16_t& { return cell.Row(r)[k]; };
  // 1. Prepare the cell.
  std::fill_n(cell.Pixels, static_cast<size_t>(w) * h, Mode == 1 ? BackColor : 0);
  if (Mode == 0)
    for (int r = 0; r < s.boxH; ++r)
      for (int k = 0; k < s.boxW; ++k) px(r, k) = BackColor;
  // 2. The glyph's bits.
  const TFontData& data = s.size == 2 ? LargeFontData : SmallFontData;
  size_t base;
  int bytesPerRow;
  if (s.size == 2) {
    base = s.full ? kLargeFullOffset + static_cast<size_t>(value) * kLargeFullBytes
                  : static_cast<size_t>(value) * kLargeHalfBytes;
    bytesPerRow = s.full ? 3 : 2;
  } else {
    base = s.full ? kSmallFullOffset + static_cast<size_t>(value) * kSmallFullBytes
                  : static_cast<size_t>(value) * kSmallHalfBytes;
    bytesPerRow = s.full ? 2 : 1;
  }
  const size_t glyphBytes = static_cast<size_t>(bytesPerRow) * (s.size == 2 ? 24 : 15);
  const bool have = base + glyphBytes <= data.size();
  auto bit = [&](int r, int k) {
    if (!have) return false;
    int sr = r, sk = k;
    if (s.size == 1) {
      sr = kMedRows[r];
      sk = s.full ? kMedFullCols[k] : kMedHalfCols[k];
    }
    return ((data[base + sr * bytesPerRow + sk / 8] >> (7 - sk % 8)) & 1) != 0;
  };
  auto shadeIfNotText = [&](int r, int k, uint16_t colour) {
    if (r < h && k < w && px(r, k) != TextColor) px(r, k) = colour;
  };
  auto outlineIfBlack = [&](int r, int k) {
    if (r < h && k < w && px(r, k) == 0) px(r, k) = OutlineColor;
  };
  // 3. Rows from the bottom up, columns from right to left.
  for (int r = s.boxH - 1; r >= 0; --r) {
    for (int k = s.boxW - 1; k >= 0; --k) {
      if (!bit(r, k)) continue;
      if (Mode == 2) {
        shadeIfNotText(r + 1, k + 1, OutlineColor);
      } else if (Mode == 1) {
        shadeIfNotText(r, k + 1, ShadeColor);
        shadeIfNotText(r + 1, k + 1, ShadeColor);
        shadeIfNotText(r + 1, k, ShadeColor);
        outlineIfBlack(r, k + 2);
        outlineIfBlack(r + 1, k + 2);
        outlineIfBlack(r + 2, k + 2);
        outlineIfBlack(r + 2, k);
        outlineIfBlack(r + 2, k + 1);
      }
      px(r, k) = TextColor;
    }
  }
}

void Tqm_Chinese::DrawGlyph(int c, uint16_t value, int32_t x, int32_t y, bool transparent, Tqm_MemSur& target,
                            bool toMem) {
  // The large font holds fewer glyphs than the index range: '?' past them.
  if (c == 5 && value >= kLargeFullGlyphs) {
    DrawGlyph(2, '?', x, y, transparent, target, toMem);
    return;
  }
  int32_t slot = 0;
  GlyphCacheEntry& e = Lookup(c, value, &slot);
  const CacheShape& s = kShapes[c];
  const int32_t dw = Mode == 1 ? s.drawnW1 : s.drawnW;
  if (toMem) {
    if (transparent) e.Picture->SetKeyColor(BackColor);
    target.DrawRect(x, y, *e.Picture, TRect{0, 0, dw, s.drawnH}, transparent);
  } else {
    const int32_t cellX = (slot % 20) * s.cellW, cellY = (slot / 20) * s.cellH;
    target.DrawRect(x, y, GlyphCacheSurface[c], TRect{cellX, cellY, cellX + dw, cellY + s.drawnH}, transparent);
  }
}

namespace {
uint16_t FullGlyph(int range, uint16_t glyph) {
  return range == 1 ? glyph : static_cast<uint16_t>(std::min<int>(glyph + kGlyphSymbolBase, 0xFFFF));
}
}  // namespace

void Tqm_Chinese::DrawHalfChar(int32_t x, int32_t y, bool t, Tqm_MemSur& target, uint8_t c) {
  DrawGlyph(0, c, x, y, t, target, false);
}
void Tqm_Chinese::DrawMidHalfChar(int32_t x, int32_t y, bool t, Tqm_MemSur& target, uint8_t c) {
  DrawGlyph(1, c, x, y, t, target, false);
}
void Tqm_Chinese::DrawBigHalfChar(int32_t x, int32_t y, bool t, Tqm_MemSur& target, uint8_t c) {
  DrawGlyph(2, c, x, y, t, target, false);
}
void Tqm_Chinese::DrawFullChar(int32_t x, int32_t y, bool t, Tqm_MemSur& target, int range, uint16_t glyph) {
  DrawGlyph(3, FullGlyph(range, glyph), x, y, t, target, false);
}
void Tqm_Chinese::DrawMidFullChar(int32_t x, int32_t y, bool t, Tqm_MemSur& target, int range, uint16_t glyph) {
  DrawGlyph(4, FullGlyph(range, glyph), x, y, t, target, false);
}
void Tqm_Chinese::DrawBigFullChar(int32_t x, int32_t y, bool t, Tqm_MemSur& target, int range, uint16_t glyph) {
  DrawGlyph(5, FullGlyph(range, glyph), x, y, t, target, false);
}
void Tqm_Chinese::DrawHalfCharToMem(int32_t x, int32_t y, bool t, Tqm_MemSur& target, uint8_t c) {
  DrawGlyph(0, c, x, y, t, target, true);
}
void Tqm_Chinese::DrawFullCharToMem(int32_t x, int32_t y, bool t, Tqm_MemSur& target, int range, uint16_t glyph) {
  DrawGlyph(3, FullGlyph(range, glyph), x, y, t, target, true);
}
void Tqm_Chinese::DrawBigHalfCharToMem(int32_t x, int32_t y, bool t, Tqm_MemSur& target, uint8_t c) {
  DrawGlyph(2, c, x, y, t, target, true);
}
void Tqm_Chinese::DrawBigFullCharToMem(int32_t x, int32_t y, bool t, Tqm_MemSur& target, int range,
                                       uint16_t glyph) {
  DrawGlyph(5, FullGlyph(range, glyph), x, y, t, target, true);
}

int32_t DrawText(int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor, int32_t wrapWidth,
                 int32_t lineStep, std::string_view text, Tqm_MemSur& surface, bool transparent) {
  if (!ChineseFont) throw std::logic_error("font not created");
  return ChineseFont->DrawSmallText(x, y, mode, textColor, backColor, wrapWidth, lineStep, text, surface,
                                    transparent);
}
