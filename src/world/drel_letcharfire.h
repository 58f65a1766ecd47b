// A text written in firework letters over the map, and the table of the ten
// running ones. Every lit pixel of the text's glyphs (the 16-pixel font in
// style 1, the 24-pixel font in style 2) becomes one spark on a 5-pixel
// grid; the sparks of the first line fly up from a launch point to their
// places, then the text is shown line by line (eight bytes a line), and at
// last the sparks vanish in random batches. The map view's wedding
// celebration starts its blessing here; the particle system's per-frame pass
// ticks the shows (TickFireTexts).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Tqm_MemSur;
class TDrel_LetCharFire;

// One spark: rests at its pixel's place or flies there from its start.
class TDrel_CharFire {
 public:
  // A spark of colour 1..6 and style 1..4 (1 and 2 the small sheet "cfr001",
  // 3 and 4 the large "cfr002"; 2 and 4 the second variant); the show gives
  // it the sheet's picture.
  TDrel_CharFire(uint8_t colour, uint8_t sparkStyle);
  // The flight step: moves towards the target, rests on it.
  void Move();
  // Draws the frame; every 300 ms the frame advances, and when it wraps to 0
  // with an index other than 0 the show of the slot flips its AdvanceRow.
  void Draw(int32_t index, uint8_t slot, int32_t viewX, int32_t viewY, Tqm_MemSur& dest);
  void SetFrameRect();
  // The cell size of the sparks' sheet (7 or 9).
  int32_t CellSize() const { return SparkStyle >= 3 ? 9 : 7; }

  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t StartX = 0, StartY = 0;
  uint32_t FlightStart = 0;
  uint8_t State = 1;  // 1 resting, 2 flying
  uint32_t LastFrameTime = 0;
  uint8_t Frame = 0;
  int32_t Speed = 120;
  uint8_t FrameCount = 4;
  int32_t FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0;
  uint8_t ColourRow = 1;
  uint8_t SparkStyle = 1;
  bool Visible = false;
  int32_t Picture = -1;
  // False once the show freed it (its slot stays).
  bool Present = true;
};

class TDrel_LetCharFire {
 public:
  static constexpr int32_t kMostRows = 12;
  static constexpr size_t kMostBytes = 8 * kMostRows;

  // A glyph copied into cells (1 lit), with the number of its character.
  struct Grid {
    int32_t Number = 0;
    int32_t Columns = 0;
    std::vector<uint8_t> Cells;  // rows x Columns
  };

  // Rows from the slot's text length, the origin from the point (style 1 or
  // 2), and room for the glyphs and lines.
  void Setup(uint8_t style, int32_t x, int32_t y);
  // Lays the text out (GBK; a byte below 0x80, a lone last byte and a pair
  // that is no glyph are single-byte characters) and makes the sparks.
  void SetText(uint8_t colour, uint8_t style, std::string_view text);
  // One frame: waits 2 s, launches and flies the first line, then shows the
  // lines in turn and fades; draws the sparks onto dest.
  void Tick(int32_t viewX, int32_t viewY, Tqm_MemSur& dest);
  void NextRow();

  // The glyph index of a BIG5 pair in the fonts' order: 0..13909 a
  // double-byte glyph; 0xFFDC a single-byte character; 0xFFFE no glyph.
  static uint16_t Big5ToGlyph(uint8_t lead, uint8_t trail);
  // The glyph of a GBK pair (0xFFDC/0xFFFE as above).
  static uint16_t GbPairGlyph(uint8_t b0, uint8_t b1);

  // The style's values.
  int32_t StripRows() const { return Style == 2 ? 24 : 17; }
  int32_t FullColumns() const { return Style == 2 ? 24 : 18; }
  int32_t HalfColumns() const { return Style == 2 ? 16 : 10; }
  int32_t RowChangesBeforeFade() const { return Style == 2 ? Rows * 4 : 10; }
  int32_t FadeBatch() const { return Style == 2 ? 50 : 30; }
  // The first column of a line in the strip.
  int32_t LineStart(int32_t line) const;
  // Whether strip cell (row, column) is lit.
  bool Lit(int32_t row, int32_t column) const;

  int32_t CharCount = 0;
  uint8_t FullCount = 0, HalfCount = 0;
  std::vector<int16_t> RowWidths;
  std::vector<int32_t> RowLast;
  int32_t StripCursor = 0;
  int32_t OriginX = 0, OriginY = 0;
  std::vector<Grid> FullGrids, HalfGrids;
  int32_t StripColumns = 0;
  std::vector<uint8_t> Strip;  // StripRows x StripColumns
  std::vector<TDrel_CharFire> Sparks;
  uint8_t RowsShown = 0;
  bool AdvanceRow = false;
  std::vector<int32_t> AllOrder;
  std::vector<int32_t> FirstRowOrder;
  int32_t Cursor = 0;
  int32_t CurrentRow = -1;
  bool Landed = false;
  bool Finished = false;
  bool AllLaunched = false;
  uint32_t LastBatch = 0;
  uint32_t StartTime = 0;
  uint8_t Style = 1;
  uint8_t Colour = 1;
  uint8_t Rows = 1;
  uint8_t ShowNo = 0;

 private:
  void AddGlyph(bool full, uint16_t glyph, uint8_t byte);
  void ComposeStrip();
  void CreateSparks();
  void ShuffleOrders();
  // The line of a spark index.
  int32_t LineOfSpark(int32_t index) const;
};

// The running firework texts: slots 1..10 (at 0..9) with their text
// lengths, and whether any runs.
struct TFireTextRegistry {
  uint8_t Active = 0;
  std::array<uint32_t, 10> Counts{};
  std::array<std::unique_ptr<TDrel_LetCharFire>, 10> Shows;
  // The first free slot's index 0..9, or -1 when all ten run.
  int32_t FirstFree() const {
    for (size_t i = 0; i < Shows.size(); ++i)
      if (!Shows[i]) return static_cast<int32_t>(i);
    return -1;
  }
  void Clear() {
    for (auto& s : Shows) s.reset();
    Counts = {};
    Active = 0;
  }
};

// The firework texts over the map (empty outside a show).
extern TFireTextRegistry FireTextRegistry;

// The text cut to at most 96 bytes at a character boundary (a GBK lead byte
// never loses its trail byte).
std::string CutFireText(std::string_view text);
// Starts a show of the style (1 or 2) at the map point in the first free
// slot; null when all ten run.
TDrel_LetCharFire* StartFireText(uint8_t style, int32_t x, int32_t y, uint8_t colour, std::string_view text);
// The particle system's per-frame pass over the shows: frees the finished
// ones, ticks the others, and clears Active when no show is left.
void TickFireTexts(int32_t viewX, int32_t viewY, Tqm_MemSur& dest);
