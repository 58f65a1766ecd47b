// The bitmap font for Chinese text: three sizes (15, 19 and 24-pixel lines),
// three modes (0 plain, 1 outlined, 2 shadowed), drawn through six glyph
// caches so that a glyph is rendered once per key, mode, colours and set.
//
// Glyphs are found by BIG5 code: every two-byte window of a GBK text goes
// through GbToBig5 before its glyph is looked up, so the traditional set draws
// traditional characters and the simplified set the simplified ones.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/qm_slotindex.h"
#include "graphics/font_files.h"
#include "graphics/memsur.h"
#include "platform/file_snapshot.h"

// A font file that is missing or has the wrong size.
class EFontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- the 23 named colours of the text markup ------------------------------
enum class TColorType : uint8_t {
  Black, NearBlack, White, Red, DarkRed, Green, DarkGreen,
  Blue, DarkBlue, Purple, DarkPurple, Pink, DarkPink, Yellow, DarkYellow,
  Gold, Orange, DarkOrange, Sky, DarkSky, LightGray, Gray, DarkGray,
};
inline constexpr int kColorTypeCount = 23;
extern const uint16_t ColorTypeValues[kColorTypeCount];

// ---- the loaded glyph set ---------------------------------------------------
// The glyph bits of a font, read unscrambled. Loaded from a font file, it is
// the file's copy as stored (scrambled), taken when loaded and unscrambled
// byte by byte as glyphs are read: only the pages of the glyphs drawn are
// ever brought in. Copies share the bytes.
class TFontData {
 public:
  TFontData() = default;
  // The scrambled contents of a font file.
  explicit TFontData(std::shared_ptr<const platform::FileSnapshot> file);

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Byte i (< size()), unscrambled.
  uint8_t operator[](size_t i) const { return static_cast<uint8_t>(bytes_[i] ^ key_); }
  // Copies the n bytes from first, unscrambled, to out; false, and nothing
  // written, when they pass the end.
  bool CopyOut(size_t first, size_t n, uint8_t* out) const;
  // All bytes, unscrambled.
  std::vector<uint8_t> Bytes() const;
  // n bytes of value, made in memory (no file).
  void assign(size_t n, uint8_t value);
  // Whether both hold the same bytes (copies of one load or assignment).
  bool SameBytes(const TFontData& other) const {
    return bytes_ == other.bytes_ && size_ == other.size_ && key_ == other.key_;
  }

 private:
  std::shared_ptr<const void> owner_;  // what holds the bytes
  const uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
  uint8_t key_ = 0;
};

// 1 the traditional set (.twn files, the initial value), 0 the simplified set.
extern uint16_t FontSet;
// The loaded set's small and large font.
extern TFontData SmallFontData;
extern TFontData LargeFontData;

// Reads the set FontSet names from ShareFolder. A missing file, or one whose
// size is not the font's, raises EFontError naming the file; the data loaded
// before stays then.
void LoadFontData();
// At program start: the set that IsSimplifiedMode(false) names.
void LoadStartupFontSet();
// Receives Tqm_Chinese::Initialize's set (the shell writes it as ChineseType).
void SetSaveChineseType(void (*save)(int value));

// The first two bytes that GbToBig5(pair, true) gives for the two bytes
// (b0, b1) of a text, without building a string: the text routines look
// glyphs up by them.
void ConvertPairForGlyph(uint8_t b0, uint8_t b1, uint8_t* c0, uint8_t* c1);

// The small font's ink of a GBK text on one line, from the loaded small
// font data (the font object is not needed): ink(x, y) for every set pixel,
// from the text's top-left corner, glyphs laid out as the size kind 0 text
// in plain mode. Returns the text's width in pixels.
int32_t ForEachSmallTextInk(std::string_view text, const std::function<void(int32_t x, int32_t y)>& ink);

// ---- the glyph caches -------------------------------------------------------
// Cache 1 small half-width, 2 medium half-width, 3 large half-width, 4 small
// full-width, 5 medium full-width, 6 large full-width (index 0..5 here).
inline constexpr int kGlyphCacheCount = 6;
inline constexpr int32_t kGlyphCacheMax[kGlyphCacheCount] = {100, 100, 100, 800, 400, 240};
extern int32_t GlyphCacheCapacity[kGlyphCacheCount];
// One surface per cache, 20 cells wide, colour key 0.
extern Tqm_PlainPic GlyphCacheSurface[kGlyphCacheCount];

// The tier of the free video memory: above 6,300 KB 2, above 2,400 KB 1, else 0.
int GlyphCacheTier(uint64_t freeVideoKB);
// Sets the capacities and creates the cache surfaces of a tier, the medium
// caches included.
void SetupGlyphCaches(int tier);

struct GlyphCacheEntry {
  uint16_t Key = 0xFFFF;  // byte, or glyph g (< 13094) / g - 13094 + 20000
  uint8_t Mode = 0;
  uint16_t BackColor = 0;
  uint16_t TextColor = 0;
  uint16_t FontSet = 0;
  std::unique_ptr<Tqm_PlainPic> Picture;
};

class Tqm_Chinese {
 public:
  // Needs the caches set up (sets up tier 0 when no capacity is set).
  Tqm_Chinese();
  ~Tqm_Chinese() = default;
  Tqm_Chinese(const Tqm_Chinese&) = delete;
  Tqm_Chinese& operator=(const Tqm_Chinese&) = delete;

  // FontSet := set, reload the fonts, and hand the value to SaveChineseType.
  void Initialize(int set);
  void LoadFonts();

  static uint16_t GlyphIndex(uint8_t lead, uint8_t trail) { return GlyphIndexOf(lead, trail); }
  // Copies the raw bytes of one glyph ending at lastOffset: kind 1 small
  // full-width (30 bytes), 2 small half-width (15), 3 large full-width (72),
  // 4 large half-width (48). An offset outside the data raises
  // std::out_of_range.
  void GetGlyphBits(uint8_t* buffer, int kind, int64_t lastOffset) const;

  void SetColors(int32_t text, int32_t back);

  // Text drawing: returns the last line's y plus lineStep.
  int32_t DrawMidText(int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor, int32_t wrapWidth,
                      int32_t lineStep, std::string_view text, Tqm_MemSur& surface, bool transparent) {
    return DrawTextKind(1, false, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, surface, transparent);
  }
  int32_t DrawBigText(int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor, int32_t wrapWidth,
                      int32_t lineStep, std::string_view text, Tqm_MemSur& surface, bool transparent) {
    return DrawTextKind(2, false, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, surface, transparent);
  }
  int32_t DrawTextToMem(int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor, int32_t wrapWidth,
                        int32_t lineStep, std::string_view text, Tqm_MemSur& surface, bool transparent) {
    return DrawTextKind(0, true, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, surface, transparent);
  }
  int32_t DrawBigTextToMem(int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor,
                           int32_t wrapWidth, int32_t lineStep, std::string_view text, Tqm_MemSur& surface,
                           bool transparent) {
    return DrawTextKind(2, true, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, surface, transparent);
  }
  // The size kind 0 text onto a display surface (the free DrawText).
  int32_t DrawSmallText(int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor, int32_t wrapWidth,
                        int32_t lineStep, std::string_view text, Tqm_MemSur& surface, bool transparent) {
    return DrawTextKind(0, false, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, surface, transparent);
  }

  // A hint ahead of drawing a text from the place its bytes lie (a name
  // drawn from its record every frame): the slot the text was last kept in
  // is asked from memory now, so that the draw a little later finds it in
  // the cache. Draws and changes nothing.
  void PrefetchKept(std::string_view text) const {
    const uint64_t hash = HeldHash(text);
    const uint16_t tag = HeldTag(hash);
    for (const HeldPlace& place : held_[HeldSetOf(hash)]) {
      if (place.Tag != tag || place.Slot == 0 || place.Slot > laid_.size()) continue;
      const char* slot = reinterpret_cast<const char*>(&laid_[place.Slot - 1u]);
      PrefetchLine(slot);
      PrefetchLine(slot + sizeof(LaidText) - 1);
      return;
    }
  }

  // The cache line of p asked for. The compiler takes out a prefetch that
  // only some paths of a search reach as code without effect, so on x86 it
  // is written as the instruction itself.
  static void PrefetchLine(const char* p) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*p));
#else
    __builtin_prefetch(p);
#endif
  }

  // Width in pixels of the text on one line.
  int32_t TextWidth(std::string_view text, uint8_t mode) const { return Measure(text, mode, 0); }
  int32_t MidTextWidth(std::string_view text, uint8_t mode) const { return Measure(text, mode, 1); }
  int32_t BigTextWidth(std::string_view text, uint8_t mode) const { return Measure(text, mode, 2); }
  // Lines that the size kind 0 text takes when drawn at this wrap width (at
  // least 1).
  int32_t TextLines(std::string_view text, uint8_t mode, int32_t wrapWidth) const;
  // The same for a text of a size kind (0, 1 or 2), as the text drawing
  // counts them.
  int64_t TextLinesOf(int kind, std::string_view text, uint8_t mode, int32_t wrapWidth) const;

  // Glyph routines onto a display surface, drawn from the cache surface.
  void DrawHalfChar(int32_t x, int32_t y, bool transparent, Tqm_MemSur& target, uint8_t c);
  void DrawMidHalfChar(int32_t x, int32_t y, bool transparent, Tqm_MemSur& target, uint8_t c);
  void DrawBigHalfChar(int32_t x, int32_t y, bool transparent, Tqm_MemSur& target, uint8_t c);
  void DrawFullChar(int32_t x, int32_t y, bool transparent, Tqm_MemSur& target, int range, uint16_t glyph);
  void DrawMidFullChar(int32_t x, int32_t y, bool transparent, Tqm_MemSur& target, int range, uint16_t glyph);
  void DrawBigFullChar(int32_t x, int32_t y, bool transparent, Tqm_MemSur& target, int range, uint16_t glyph);
  // Glyph routines into a memory surface, drawn from the entry's picture.
  void DrawHalfCharToMem(int32_t x, int32_t y, bool transparent, Tqm_MemSur& target, uint8_t c);
  void DrawFullCharToMem(int32_t x, int32_t y, bool transparent, Tqm_MemSur& target, int range, uint16_t glyph);
  void DrawBigHalfCharToMem(int32_t x, int32_t y, bool transparent, Tqm_MemSur& target, uint8_t c);
  void DrawBigFullCharToMem(int32_t x, int32_t y, bool transparent, Tqm_MemSur& target, int range, uint16_t glyph);

  std::vector<GlyphCacheEntry> Cache[kGlyphCacheCount];  // the entries of caches 1..6
  int32_t Cursor[kGlyphCacheCount] = {};
  uint16_t TextColor = 0xFFFF;
  uint16_t BackColor = 0;
  uint16_t OutlineColor = 0x1082;
  uint16_t ShadeColor = 0x8410;
  uint8_t Mode = 0;

  // Renders so far (cache misses), for tests and benchmarks.
  uint64_t Renders = 0;
  // The pixels of the kept texts' strips blitted so far (a pixel of a strip
  // is one its glyphs drew, or one between them), for tests and benchmarks.
  uint64_t StripPixels = 0;
  // The texts laid out and kept as strips so far, for tests and benchmarks.
  uint64_t TextsKept = 0;
  // The texts kept as strips before the strips start again: the names over
  // a crowd of a thousand characters and every window's texts, drawn each
  // frame, all stay kept.
  static constexpr size_t kKeptStrips = 4096;

  // Finds or renders the entry of a glyph in cache c (0..5) in the current
  // Mode and colours; value is the byte or the full-width glyph index, slot
  // the entry's place in the cache. A glyph found costs one probe of the
  // cache's index, inline; the rest is out of line.
  GlyphCacheEntry& Lookup(int c, uint16_t value, int32_t* slot) {
    const uint16_t key = CacheKey(c, value);
    // The index is good while the capacity it was made for holds.
    if (IndexedCapacity[c] == GlyphCacheCapacity[c]) [[likely]] {
      const int32_t found = Index[static_cast<size_t>(c)].Find({StyleKey(key, Mode, BackColor, TextColor), FontSet});
      if (found >= 0) [[likely]] {
        *slot = found;
        return Cache[c][static_cast<size_t>(found)];
      }
    }
    return LookupMiss(c, value, slot);
  }

 private:
  int32_t DrawTextKind(int kind, bool toMem, int32_t x, int32_t y, uint8_t mode, int32_t textColor,
                       int32_t backColor, int32_t wrapWidth, int32_t lineStep, std::string_view text,
                       Tqm_MemSur& surface, bool transparent);
  // DrawTextKind for a text not kept in its look: laid out glyph by glyph
  // (and kept when it can be). Out of line, so that a kept text's path holds
  // its few values in registers.
  [[gnu::noinline]] int32_t DrawTextLaidOut(int kind, bool toMem, int32_t x, int32_t y, uint8_t mode,
                                            int32_t textColor, int32_t backColor, int32_t wrapWidth,
                                            int32_t lineStep, std::string_view text, Tqm_MemSur& surface,
                                            bool transparent);
  int32_t Measure(std::string_view text, uint8_t mode, int kind) const;
  // The key of a value in cache c: the byte, the glyph index, or for a
  // symbol (full-width glyphs from kGlyphSymbolBase on) 20000 and up.
  static uint16_t CacheKey(int c, uint16_t value) {
    if (c < 3 || value < kGlyphSymbolBase) return value;
    return static_cast<uint16_t>(value - kGlyphSymbolBase + 20000);
  }
  // A glyph's key in its cache: the key, Mode and colours (the font set is
  // the index's extra key).
  static uint64_t StyleKey(uint16_t key, uint8_t mode, uint16_t back, uint16_t text) {
    return uint64_t{key} | uint64_t{mode} << 16 | uint64_t{back} << 24 | uint64_t{text} << 40;
  }
  static uint64_t StyleKey(const GlyphCacheEntry& e) { return StyleKey(e.Key, e.Mode, e.BackColor, e.TextColor); }
  // A glyph not found: the index made again for a new capacity, then the
  // glyph looked up again or rendered into the slot at the cursor.
  GlyphCacheEntry& LookupMiss(int c, uint16_t value, int32_t* slot);
  // The index of each cache holds, for each different glyph of the drawn
  // slots (those with a picture) below the capacity it was made for, the
  // first of them; slots never drawn hold no glyph.
  void IndexEntry(int c, int32_t slot);
  void Render(int c, uint16_t value, Tqm_PlainPic& cell) const;
  // Render's cell; a half-width one is taken from the cells rendered before
  // when one was rendered from the same byte, mode, colours and font bytes.
  void RenderOrReuse(int c, uint16_t value, Tqm_PlainPic& cell);
  void DrawGlyph(int c, uint16_t value, int32_t x, int32_t y, bool transparent, Tqm_MemSur& target, bool toMem);
  // A text drawn with a transparent background, kept as the strip its
  // glyphs make (keyed as the glyphs are) by the laid-out glyphs, their
  // caches, mode, colours, font set and whether it goes into memory or onto
  // a display surface: a text drawn again, as the names over the characters
  // and the windows' captions are every frame, is one keyed blit instead of
  // a lookup and a blit a glyph. The key is the strip table's key (built in
  // DrawTextKind).
  struct TextStrip {
    std::unique_ptr<Tqm_PlainPic> Picture;  // null: no glyph
    int32_t Left = 0, Top = 0;              // its corner from the text's pen
  };
  // The strip of the key, made on first use (null: too large a strip to
  // keep; its glyphs were drawn one by one at (x, y)).
  const TextStrip* KeptStrip(const std::string& key, bool toMem, int32_t x, int32_t y, Tqm_MemSur& surface);
  // The strip cut to the box of the pixels its glyphs drew (Left and Top
  // moved with it); no picture when they drew none.
  static void CropToInk(TextStrip& strip);
  // The kept strips (and the texts laid out onto them) start again when
  // the font bytes or the cache surfaces are not those they were drawn
  // from, or when the table is full: they are current while none of that
  // holds.
  bool KeptStripsCurrent() const {
    bool same = laidCount_ < kKeptStrips && !laidHash_.empty() && SmallFontData.SameBytes(stripSmall_) &&
                LargeFontData.SameBytes(stripLarge_);
    for (int c = 0; c < kGlyphCacheCount; ++c) same = same && stripSurfaces_[c] == GlyphCacheSurface[c].Pixels;
    return same;
  }
  void RestartKeptStrips();
  static constexpr size_t kKeptStripBytes = 256;  // longer texts are drawn glyph by glyph
  // A strip's key: a head of the caches, memory or display, mode, colours,
  // font set, line step and the display surface's key colour (20 bytes),
  // then 11 bytes a glyph (its cache, value and pen).
  static constexpr size_t kStripHead = 20, kStripGlyph = 11;
  std::unordered_map<std::string, TextStrip> strips_;
  std::string stripKey_;  // the key being looked up (its buffer kept)
  // A text drawn again with the same look is found by its bytes, without
  // laying it out again: the strip its layout keys and the lines it takes.
  // Held only for strips of strips_, and emptied with it. The look is what
  // besides the bytes lays the text out and colours it.
  struct TextLook {
    uint64_t Colours = 0;  // TextColor, BackColor, OutlineColor, ShadeColor
    uint64_t Form = 0;     // FontSet, Mode, size kind, into memory, wrap width
    uint64_t Step = 0;     // line step, the display surface's key colour
    bool operator==(const TextLook&) const = default;
  };
  // The texts sit in a table of kLaidSlots slots by a hash of their look
  // and bytes (the next free slot on a clash), found by the whole of both;
  // each holds its strip's pixels as the blit takes them.
  struct LaidText {
    TextLook Look;
    std::string Text;
    const uint16_t* Bits = nullptr;  // the strip's pixels; null: none drawn
    int32_t Width = 0, Height = 0, Pitch = 0;
    int32_t Left = 0, Top = 0;  // the strip's corner from the text's pen
    int32_t Lines = 0;
    uint16_t Key = 0;
  };
  static constexpr int kLaidBits = 13;
  static constexpr size_t kLaidSlots = size_t{1} << kLaidBits;
  static_assert(kLaidSlots >= 2 * kKeptStrips, "the laid texts' table keeps a free slot");
  TextLook LookOf(int kind, bool toMem, uint8_t mode, uint16_t text, uint16_t back, uint16_t shade,
                  int32_t wrapWidth, int32_t lineStep) const;
  static uint64_t LaidHash(const TextLook& look, std::string_view text);
  // A kept text's strip blitted with its pen at (x, y) (nothing when its
  // glyphs drew nothing).
  void DrawLaid(const LaidText& laid, int32_t x, int32_t y, Tqm_MemSur& surface);
  // The text kept in the look, or null.
  const LaidText* FindLaid(const TextLook& look, std::string_view text) const;
  // The slot a text was last found or kept in, by where its bytes lie: a
  // text drawn again from the same place (a name drawn from its record
  // every frame) is compared with that slot first, without hashing it or
  // probing the table. The slot is compared whole, look and bytes, so a
  // place that now holds another text, or a slot that holds another since
  // the strips started again, only sends the text to the table. A hash of
  // the place picks a set of kHeldWays places, told apart by more bits of
  // the hash (the tag): a few hundred names drawn every frame seldom fill a
  // set, where one slot a hash would have had a few dozen of them take
  // each other's place every frame.
  static constexpr int kHeldBits = 10;
  static constexpr size_t kHeldWays = 4;
  struct HeldPlace {
    uint16_t Tag = 0;
    uint16_t Slot = 0;  // a slot + 1; 0: none
  };
  static_assert(kLaidSlots < 65536, "a slot + 1 fits a held place");
  using HeldSet = std::array<HeldPlace, kHeldWays>;
  static uint64_t HeldHash(std::string_view text) {
    return reinterpret_cast<uintptr_t>(text.data()) * 0x9E3779B97F4A7C15ull;
  }
  static size_t HeldSetOf(uint64_t hash) { return static_cast<size_t>(hash >> (64 - kHeldBits)); }
  static uint16_t HeldTag(uint64_t hash) { return static_cast<uint16_t>(hash >> (64 - kHeldBits - 16)); }
  const LaidText* HeldLaid(const TextLook& look, std::string_view text) const;
  // Notes the slot a text was found or kept in: in the place of its tag, or
  // else in its set's first place, the others moved down one (the last
  // one's text goes to the table next time).
  void HoldLaid(std::string_view text, size_t slot);
  std::array<HeldSet, size_t{1} << kHeldBits> held_{};
  // A text not found: laid out, its strip found or made and drawn at
  // (x, y), and kept; returns the lines it takes.
  int64_t LayOutAndKeep(const TextLook& look, int halfCache, int fullCache, bool toMem, int32_t x, int32_t y,
                        int32_t advance, int32_t wrapWidth, int32_t lineStep, std::string_view text,
                        Tqm_MemSur& surface);
  std::vector<uint64_t> laidHash_;  // kLaidSlots once a text is kept; 0: a free slot
  std::vector<LaidText> laid_;      // the slots' texts
  size_t laidCount_ = 0;
  // What the kept strips were drawn from: the font bytes and the cache
  // surfaces' pixels; others, and the strips start again.
  TFontData stripSmall_, stripLarge_;
  const uint16_t* stripSurfaces_[kGlyphCacheCount] = {};

  std::array<Tqm_SlotIndex, kGlyphCacheCount> Index{
      Tqm_SlotIndex(kGlyphCacheMax[0]), Tqm_SlotIndex(kGlyphCacheMax[1]), Tqm_SlotIndex(kGlyphCacheMax[2]),
      Tqm_SlotIndex(kGlyphCacheMax[3]), Tqm_SlotIndex(kGlyphCacheMax[4]), Tqm_SlotIndex(kGlyphCacheMax[5])};
  // GlyphCacheCapacity[c] as it was when the index of cache c was made (an
  // empty index suits every capacity).
  int32_t IndexedCapacity[kGlyphCacheCount] = {};
  // The half-width cells rendered so far (caches 1..3 hold few glyphs and
  // are drawn over and over), by mode and colours, then by byte; the font
  // bytes they were rendered from: other bytes loaded, they start again, as
  // they do past kRenderedStyles styles.
  struct RenderedStyle {
    uint64_t colours = 0;  // BackColor, TextColor, OutlineColor, ShadeColor
    uint8_t mode = 0;
    std::array<int32_t, 256> cell;  // the byte's place in pixels, or -1
    std::vector<uint16_t> pixels;   // the cells, row after row, one after another
  };
  static constexpr size_t kRenderedStyles = 64;
  std::vector<RenderedStyle> rendered_[3];
  size_t lastStyle_[3] = {};
  TFontData renderedSmall_, renderedLarge_;
};

// The one font object, created by the shell after the glyph caches.
extern Tqm_Chinese* ChineseFont;

// Size kind 0 text on a display surface through ChineseFont.
int32_t DrawText(int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor, int32_t wrapWidth,
                 int32_t lineStep, std::string_view text, Tqm_MemSur& surface, bool transparent);
