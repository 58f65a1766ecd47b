/*
 * Turns a short text into sparks and runs them from flight to fade. StartFireText cuts the text
 * and records its length, then runs Setup and SetText; SetText builds a grid per character,
 * ComposeStrip joins the grids into one wide strip, and CreateSparks makes the sparks from its lit
 * cells. TickFireTexts then calls Tick once a frame, where LastBatch and Cursor pace first the
 * launch and later the fade. Lines change with the animation: Draw, called for a line's last
 * spark, flips AdvanceRow through the registry, and Tick answers with NextRow.
 */
#include "world/drel_letcharfire.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "graphics/cachepicdb.h"
#include "graphics/font_files.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/random.h"
#include "world/glide_step.h"

TFireTextRegistry FireTextRegistry;

namespace {

// The glyph bits of a double-byte glyph or a single byte in the style's font
// (zero bits past the font's data): rows of whole bytes, most significant bit
// leftmost.
std::vector<uint8_t> FireGlyphBits(uint8_t style, bool full, uint16_t glyph, uint8_t byte, int32_t& rows,
                                   int32_t& rowBytes) {
  const TFontData& data = style == 2 ? LargeFontData : SmallFontData;
  size_t offset = 0, size = 0;
  if (style == 2) {
    rows = 24;
    rowBytes = full ? 3 : 2;
    size = full ? kLargeFullBytes : kLargeHalfBytes;
    offset = full ? kLargeFullOffset + static_cast<size_t>(glyph) * kLargeFullBytes : size_t{byte} * kLargeHalfBytes;
  } else {
    rows = 15;
    rowBytes = full ? 2 : 1;
    size = full ? kSmallFullBytes : kSmallHalfBytes;
    offset = full ? kSmallFullOffset + static_cast<size_t>(glyph) * kSmallFullBytes : size_t{byte} * kSmallHalfBytes;
  }
  std::vector<uint8_t> bits(size, 0);
  data.CopyOut(offset, size, bits.data());
  return bits;
}

// A uniform random order of 0..n-1.
std::vector<int32_t> FireRandomOrder(int32_t n) {
  // A negative n gives an empty order instead of a huge size. The swaps run from the end down and
  // settle one place per step.
  std::vector<int32_t> order(static_cast<size_t>(std::max(0, n)));
  for (int32_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  for (int32_t i = n - 1; i > 0; --i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(platform::Random(i + 1))]);
  return order;
}

}  // namespace

// ---- a spark ----------------------------------------------------------------------

TDrel_CharFire::TDrel_CharFire(uint8_t colour, uint8_t sparkStyle)
    : SparkStyle(sparkStyle >= 1 && sparkStyle <= 4 ? sparkStyle : 1) {
  // The second variant's colours lie six rows below the first's: colour 3 in style 4 gives row 9,
  // which on cells of 9 pixels spans 72 to 81.
  ColourRow = static_cast<uint8_t>(colour + ((SparkStyle == 2 || SparkStyle == 4) ? 6 : 0));
  SetFrameRect();
}

void TDrel_CharFire::SetFrameRect() {
  const int32_t s = CellSize();
  FrameLeft = s * Frame;
  FrameTop = s * (ColourRow - 1);
  FrameRight = s * (Frame + 1);
  FrameBottom = s * ColourRow;
}

void TDrel_CharFire::Move() {
  if (State != 2) return;
  if (GlideStep(StartX, StartY, TargetX, TargetY, Speed, qm_NowTime - FlightStart, X, Y)) State = 1;
}

void TDrel_CharFire::Draw(int32_t index, uint8_t slot, int32_t viewX, int32_t viewY, Tqm_MemSur& dest) {
  if (PicDB && Picture >= 0)
    PicDB->DrawRectToMem(Picture, dest, X - viewX, Y - viewY, TRect{FrameLeft, FrameTop, FrameRight, FrameBottom}, true);
  // Four frames, each held for over 300 ms, make a full round last more than 1.2 s. A hidden spark
  // keeps its old LastFrameTime.
  if (qm_NowTime - LastFrameTime <= 300) return;
  LastFrameTime = qm_NowTime;
  Frame = static_cast<uint8_t>(Frame + 1 >= FrameCount ? 0 : Frame + 1);
  SetFrameRect();
  if (Frame == 0 && index != 0 && slot >= 1 && slot <= 10)
    if (TDrel_LetCharFire* show = FireTextRegistry.Shows[slot - 1u].get()) show->AdvanceRow = !show->AdvanceRow;
}

// ---- a show ----------------------------------------------------------------------

uint16_t TDrel_LetCharFire::Big5ToGlyph(uint8_t lead, uint8_t trail) {
  if (lead >= 0x80 && trail < 0x40) return kGlyphMissingPair;
  return GlyphIndexOf(lead, trail);
}

uint16_t TDrel_LetCharFire::GbPairGlyph(uint8_t b0, uint8_t b1) {
  if (b0 < 0x80) return kGlyphNotDouble;
  uint8_t c0 = 0, c1 = 0;
  ConvertPairForGlyph(b0, b1, &c0, &c1);
  return Big5ToGlyph(c0, c1);
}

void TDrel_LetCharFire::Setup(uint8_t style, int32_t x, int32_t y) {
  Style = style == 2 ? 2 : 1;
  const uint32_t length = ShowNo >= 1 && ShowNo <= 10 ? FireTextRegistry.Counts[ShowNo - 1u] : 0;
  // Eight bytes a line, rounded up: 20 bytes give (20 + 7) / 8 = 3 lines. An empty text still gets
  // one line, so RowWidths and RowLast are never empty.
  Rows = static_cast<uint8_t>(std::clamp<uint32_t>((length + 7) / 8, 1, kMostRows));
  if (Style == 1) {
    OriginX = x - 185;
    OriginY = y - 260;
  } else {
    OriginX = x - 250 > 0 ? x - 250 : x;
    OriginY = y - 300 > 0 ? y - 300 : y;
  }
  FullGrids.reserve(static_cast<size_t>(Rows) * 4);
  HalfGrids.reserve(static_cast<size_t>(Rows) * 8);
  RowWidths.assign(Rows, 0);
  RowLast.assign(Rows, -1);
}

void TDrel_LetCharFire::AddGlyph(bool full, uint16_t glyph, uint8_t byte) {
  int32_t rows = 0, rowBytes = 0;
  const std::vector<uint8_t> bits = FireGlyphBits(Style, full, glyph, byte, rows, rowBytes);
  Grid g;
  g.Number = CharCount;
  g.Columns = full ? FullColumns() : HalfColumns();
  // The cells start dark and can outsize the glyph: style 1 puts 15 rows of 16 bits into 17 rows
  // of 18 columns, which leaves two blank rows and two blank columns as spacing.
  g.Cells.assign(static_cast<size_t>(StripRows() * g.Columns), 0);
  for (int32_t r = 0; r < rows && r < StripRows(); ++r)
    for (int32_t c = 0; c < rowBytes * 8 && c < g.Columns; ++c)
      if (bits[static_cast<size_t>(r * rowBytes + c / 8)] & (0x80 >> (c % 8)))
        g.Cells[static_cast<size_t>(r * g.Columns + c)] = 1;
  if (full) {
    FullGrids.push_back(std::move(g));
    ++FullCount;
  } else {
    HalfGrids.push_back(std::move(g));
    ++HalfCount;
  }
}

void TDrel_LetCharFire::SetText(uint8_t colour, uint8_t style, std::string_view text) {
  Style = style == 2 ? 2 : 1;
  Colour = Style == 2 ? 5 : colour;
  if (RowWidths.size() != Rows) RowWidths.assign(Rows, 0);
  if (RowLast.size() != Rows) RowLast.assign(Rows, -1);
  const size_t n = text.size();
  size_t p = 1;  // 1-based byte position
  int32_t line = 1;
  while (p <= n) {
    ++CharCount;
    const auto b0 = static_cast<uint8_t>(text[p - 1]);
    // Both non-glyph codes lie above kGlyphLast, so a failed pair uses up one byte, and its second
    // byte is tried next as the start of a new character.
    const uint16_t g = p < n ? GbPairGlyph(b0, static_cast<uint8_t>(text[p])) : kGlyphNotDouble;
    int32_t advance = 0;
    if (g <= kGlyphLast) {
      AddGlyph(true, g, 0);
      p += 2;
      advance = FullColumns();
    } else {
      AddGlyph(false, 0, b0);
      p += 1;
      advance = HalfColumns();
    }
    // A line holds the characters that end within its eight bytes; nothing
    // goes past the last line.
    if (p > static_cast<size_t>(8 * line + 1)) ++line;
    if (line <= Rows && p <= static_cast<size_t>(8 * line + 1))
      RowWidths[static_cast<size_t>(line - 1)] = static_cast<int16_t>(RowWidths[static_cast<size_t>(line - 1)] + advance);
  }
  ComposeStrip();
  CreateSparks();
  StartTime = LastBatch = qm_NowTime;
}

// Characters are numbered across both lists and each list ascends, so two cursors merge them back
// into text order: full 1 and 3 with half 2 give 1, 2, 3.
void TDrel_LetCharFire::ComposeStrip() {
  StripColumns = 0;
  for (const Grid& g : FullGrids) StripColumns += g.Columns;
  for (const Grid& g : HalfGrids) StripColumns += g.Columns;
  const int32_t rows = StripRows();
  Strip.assign(static_cast<size_t>(rows * StripColumns), 0);
  size_t f = 0, h = 0;
  StripCursor = 0;
  for (int32_t number = 1; number <= CharCount; ++number) {
    const Grid* g = nullptr;
    if (f < FullGrids.size() && FullGrids[f].Number == number) g = &FullGrids[f++];
    else if (h < HalfGrids.size() && HalfGrids[h].Number == number) g = &HalfGrids[h++];
    if (!g) continue;
    for (int32_t r = 0; r < rows; ++r)
      std::copy_n(g->Cells.begin() + r * g->Columns, g->Columns,
                  Strip.begin() + static_cast<std::ptrdiff_t>(r * StripColumns + StripCursor));
    StripCursor += g->Columns;
  }
}

int32_t TDrel_LetCharFire::LineStart(int32_t line) const {
  int32_t start = 0;
  for (int32_t r = 0; r < line && r < static_cast<int32_t>(RowWidths.size()); ++r) start += RowWidths[static_cast<size_t>(r)];
  return start;
}

bool TDrel_LetCharFire::Lit(int32_t row, int32_t column) const {
  if (row < 0 || row >= StripRows() || column < 0 || column >= StripColumns) return false;
  return Strip[static_cast<size_t>(row * StripColumns + column)] != 0;
}

// Sparks are stored line by line, so the first line holds the indices from 0 to firstLine - 1, and
// Tick and FirstRowOrder can address it without a search.
void TDrel_LetCharFire::CreateSparks() {
  const int32_t rows = StripRows();
  size_t count = 0;
  for (uint8_t c : Strip) count += c;
  Sparks.clear();
  Sparks.reserve(count);
  const int32_t launchX = OriginX + (Style == 2 ? 210 : 170), launchY = OriginY - 20;
  // The two spark sheets, looked up once for all sparks.
  const int32_t small = PicDB ? PicDB->FindPicture("cfr001") : -1;
  const int32_t large = PicDB ? PicDB->FindPicture("cfr002") : -1;
  int32_t firstLine = 0;
  for (int32_t r = 0; r < Rows; ++r) {
    const int32_t start = LineStart(r);
    for (int32_t y = 0; y < rows; ++y)
      for (int32_t x = 0; x < RowWidths[static_cast<size_t>(r)]; ++x) {
        if (!Lit(y, start + x)) continue;
        TDrel_CharFire s(Colour, static_cast<uint8_t>(platform::Random(4) + 1));
        s.Picture = s.SparkStyle >= 3 ? large : small;
        s.TargetX = OriginX + 5 * x;
        // y counts from the top of the line, not of the text, so all lines share one place on the
        // map and NextRow has to hide the others.
        s.TargetY = OriginY + 5 * y;
        s.State = 1;
        s.LastFrameTime = qm_NowTime;
        if (r == 0) {
          s.X = s.StartX = launchX;
          s.Y = s.StartY = launchY;
          s.Visible = true;
          s.Speed = Style == 2 ? 250 : 120;
          ++firstLine;
        } else {
          s.X = s.StartX = s.TargetX;
          s.Y = s.StartY = s.TargetY;
          s.Visible = false;
        }
        Sparks.push_back(s);
      }
    // A line without lit cells repeats the value before it, or -1 if it is the first, which makes
    // its index range empty.
    RowLast[static_cast<size_t>(r)] = static_cast<int32_t>(Sparks.size()) - 1;
  }
  AllOrder = FireRandomOrder(static_cast<int32_t>(Sparks.size()));
  FirstRowOrder = FireRandomOrder(firstLine);
}

// RowLast never decreases, so the first entry that reaches the index is the spark's line; an empty
// line after it shares the entry and is not picked.
int32_t TDrel_LetCharFire::LineOfSpark(int32_t index) const {
  for (int32_t r = 0; r < static_cast<int32_t>(RowLast.size()); ++r)
    if (index <= RowLast[static_cast<size_t>(r)]) return r;
  return static_cast<int32_t>(RowLast.size()) - 1;
}

void TDrel_LetCharFire::NextRow() {
  CurrentRow = CurrentRow + 1 >= Rows ? 0 : CurrentRow + 1;
  const int32_t first = CurrentRow == 0 ? 0 : RowLast[static_cast<size_t>(CurrentRow - 1)] + 1;
  const int32_t last = RowLast[static_cast<size_t>(CurrentRow)];
  for (int32_t i = 0; i < static_cast<int32_t>(Sparks.size()); ++i) Sparks[static_cast<size_t>(i)].Visible = i >= first && i <= last;
}

void TDrel_LetCharFire::Tick(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) {
  if (Finished || qm_NowTime - StartTime < 2000) return;
  const int32_t firstCount = static_cast<int32_t>(FirstRowOrder.size());
  if (!Landed) {
    if (!AllLaunched && qm_NowTime - LastBatch > 60) {
      // Sparks set off in shuffled groups of 30, more than 60 ms apart: 100 sparks take four
      // groups. Cursor then returns to 0 because the fade counts with it too.
      for (int32_t k = 0; k < 30 && Cursor < firstCount; ++k, ++Cursor) {
        TDrel_CharFire& s = Sparks[static_cast<size_t>(FirstRowOrder[static_cast<size_t>(Cursor)])];
        s.State = 2;
        s.FlightStart = qm_NowTime;
      }
      if (Cursor >= firstCount) {
        AllLaunched = true;
        Cursor = 0;
      }
      LastBatch = qm_NowTime;
    }
    int32_t resting = 0;
    for (int32_t i = 0; i < firstCount; ++i) {
      TDrel_CharFire& s = Sparks[static_cast<size_t>(i)];
      if (!s.Visible || !s.Present) continue;
      s.Move();
      s.Draw(0, ShowNo, viewX, viewY, dest);
      resting += s.State == 1 ? 1 : 0;
    }
    // Sparks waiting for launch also have State 1, so the resting count alone does not prove
    // arrival; AllLaunched is needed as well. An empty first line passes with 0 equal to 0.
    if (resting == firstCount && AllLaunched) Landed = true;
    return;
  }
  for (int32_t i = 0; i < static_cast<int32_t>(Sparks.size()); ++i) {
    TDrel_CharFire& s = Sparks[static_cast<size_t>(i)];
    if (!s.Visible || !s.Present) continue;
    // Only a line's last spark passes its index, so a frame wrap flips AdvanceRow once; if all
    // sparks passed theirs, an even number of flips would cancel out.
    const bool last = RowLast[static_cast<size_t>(LineOfSpark(i))] == i;
    s.Draw(last ? i : 0, ShowNo, viewX, viewY, dest);
  }
  // A line without sparks has no last spark to move the show on.
  const int32_t shown = CurrentRow < 0 ? 0 : CurrentRow;
  const int32_t shownFirst = shown == 0 ? 0 : RowLast[static_cast<size_t>(shown - 1)] + 1;
  if (RowLast[static_cast<size_t>(shown)] < shownFirst) AdvanceRow = true;
  if (AdvanceRow) {
    AdvanceRow = false;
    NextRow();
    // Stopping at 255 keeps the byte from wrapping to 0 and falling below the fade threshold.
    if (RowsShown < 255) ++RowsShown;
  }
  // The threshold is 10 row changes in style 1 and four per line in style 2. The fade takes sparks
  // from all lines, hidden ones included. Once the shown line's last spark is gone the rows stop
  // changing, but RowsShown keeps its value and the fade runs on.
  if (RowsShown >= RowChangesBeforeFade() && qm_NowTime - LastBatch > 60) {
    const int32_t total = static_cast<int32_t>(AllOrder.size());
    for (int32_t k = 0; k < FadeBatch() && Cursor < total; ++k, ++Cursor)
      Sparks[static_cast<size_t>(AllOrder[static_cast<size_t>(Cursor)])].Present = false;
    if (Cursor >= total) Finished = true;
    LastBatch = qm_NowTime;
  }
}

// ---- the registry ----------------------------------------------------------------

std::string CutFireText(std::string_view text) {
  return CutAtCharacter(text, TDrel_LetCharFire::kMostBytes);
}

// The registry owns the show; the returned pointer is valid only until TickFireTexts or Clear
// frees the slot.
TDrel_LetCharFire* StartFireText(uint8_t style, int32_t x, int32_t y, uint8_t colour, std::string_view text) {
  const int32_t slot = FireTextRegistry.FirstFree();
  if (slot < 0) return nullptr;
  const std::string cut = CutFireText(text);
  // Setup reads this length through ShowNo, so both are set before it runs. The cut to 96 bytes
  // keeps the text within 12 lines.
  FireTextRegistry.Counts[static_cast<size_t>(slot)] = static_cast<uint32_t>(cut.size());
  auto show = std::make_unique<TDrel_LetCharFire>();
  show->ShowNo = static_cast<uint8_t>(slot + 1);
  show->Setup(style, x, y);
  show->SetText(colour, style, cut);
  TDrel_LetCharFire* made = show.get();
  FireTextRegistry.Shows[static_cast<size_t>(slot)] = std::move(show);
  FireTextRegistry.Active = 1;
  return made;
}

void TickFireTexts(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) {
  if (!FireTextRegistry.Active) return;
  bool any = false;
  for (auto& show : FireTextRegistry.Shows) {
    if (!show) continue;
    // A finished show is freed on the pass after its fade ends, not from inside its own Tick.
    // Active drops in the first pass that ticks no show.
    if (show->Finished) {
      show.reset();
      continue;
    }
    show->Tick(viewX, viewY, dest);
    any = true;
  }
  if (!any) FireTextRegistry.Active = 0;
}
