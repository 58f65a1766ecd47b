// The coast and mountain layers of the map view: pieces of the coast sheet
// and of the mountain sheet (or the road sheet of the maze-road maps) named
// by two bytes of every map cell, drawn over the ground every frame.
#include <algorithm>

#include "scene/mib_draw.h"

namespace {

// Height of one set of coast pieces: the last row of the table in CoastPiece starts at 1392 and is
// 96 high. The second set lies right below the first.
constexpr int32_t kCoastVariantHeight = 1488;

}  // namespace

// Splits the byte into one of three columns and a row kind. Byte 50 gives v 49, column 1 and kind
// 16, which is kind 1 of the second set, so the source is 144, 1488 to 288, 1632. On false the
// piece is left untouched.
bool TMib_Draw::CoastPiece(uint8_t b, MibPiece& piece) {
  if (b == 0) return false;
  const int32_t v = b - 1, c = v % 3;
  int32_t k = v / 3, top = 0;
  if (k > 30) return false;
  // Kinds 16 to 30 fold onto 1 to 15 of the second set. Kind 15 has no row in the table and is
  // turned away below in both sets.
  if (k > 15) k -= 15, top = kCoastVariantHeight;
  struct Row {
    int32_t top, height, width, offsetX;
  };
  static constexpr Row kRows[15] = {
      {0, 0, 0, 0},      {0, 144, 144, 0},    {144, 144, 144, -48}, {288, 144, 144, 0},  {432, 96, 144, 0},
      {528, 144, 144, 0}, {0, 0, 0, 0},       {672, 144, 144, 0},   {816, 96, 144, -48}, {0, 0, 0, 0},
      {912, 144, 144, -48}, {1056, 144, 144, -48}, {1200, 96, 96, 0}, {1296, 96, 96, 0},  {1392, 96, 96, 0}};
  if (k >= 15) return false;
  const Row& r = kRows[k];
  // Rows of zero height, kinds 0, 6 and 9, mark kinds without a piece.
  if (r.height == 0) return false;
  piece.Source = TRect{c * r.width, top + r.top, c * r.width + r.width, top + r.top + r.height};
  piece.OffsetX = r.offsetX;
  piece.OffsetY = 0;
  return true;
}

// The byte gives column and kind as in CoastPiece, while below, the byte two cells further down,
// decides how far the piece reaches. Byte 5 with nothing below gives the source 144, 0 to 288,
// 240, shifted 48 pixels left.
bool TMib_Draw::MountainPiece(uint8_t b, uint8_t below, MibPiece& piece) {
  // Leaves kinds 1 to 14 for the switch.
  if (b < 4 || b > 45) return false;
  const int32_t v = b - 1, c = v % 3, k = v / 3;
  // Kept apart from bk, because bytes 1 to 3 also give kind 0 without the cell being empty.
  const bool empty = below == 0;
  const int32_t bk = empty ? 0 : (below - 1) / 3;
  int32_t width = 96, top = 0, bottom = 0, ox = -48, oy = 0;
  switch (k) {
    // The full 240 pixels show over an empty cell or over kind 5; any other kind below cuts the
    // piece to 144.
    case 1: width = 144, top = 0, bottom = (!empty && bk != 5) ? 144 : 240; break;
    case 2: width = 144, top = 240, bottom = (!empty && bk != 10) ? 288 : 480, ox = -96; break;
    case 3: top = 480, bottom = !empty ? 576 : 672, oy = 48; break;
    case 4: width = 144, top = 672, bottom = bk == 5 ? 864 : 796; break;
    case 5:
      width = 144, top = 864, ox = 0;
      // Three lengths are possible from 864 on: 192 pixels over nothing or kinds 5 and 1, 124 over
      // kind 13, and 96 over the rest.
      bottom = (empty || bk == 5 || bk == 1) ? 1056 : (bk == 13 ? 988 : 960);
      break;
    case 6: top = 864, bottom = 912, oy = 48; break;
    case 7: top = 1056, bottom = bk == 5 ? 1248 : 1152, oy = 48; break;
    case 8: width = 144, top = 1248, bottom = bk == 10 ? 1440 : 1382, ox = -96; break;
    case 9: top = 1344, bottom = 1392; break;
    case 10:
      width = 144, top = 1440, ox = -144;
      bottom = (empty || bk == 10 || bk == 2) ? 1632 : (bk == 14 ? 1564 : 1536);
      break;
    case 11: top = 1632, bottom = bk == 10 ? 1824 : 1738, oy = 48; break;
    case 12: top = 1824, bottom = 1920; break;
    case 13: top = 1920, bottom = 2016; break;
    case 14: top = 2016, bottom = 2108; break;
    default: return false;
  }
  piece.Source = TRect{c * width, top, c * width + width, bottom};
  piece.OffsetX = ox;
  piece.OffsetY = oy;
  return true;
}

bool TMib_Draw::RoadPiece(uint8_t b, MibPiece& piece) {
  if (b == 0 || b == 46 || b == 92) return false;
  const int32_t v = b - 1, c = v % 3, k = v / 3, k1 = k - 1;
  int32_t top = 0, bottom = 0;
  // Kinds 5, 7, 10 and 11 are two cells high, the others one, so the later kinds start further
  // down the sheet than their number suggests: kind 8 at 384 and kind 12 at 624. Byte 14 is kind 4
  // in column 1, with the source 48, 144 to 96, 192.
  if (k >= 1 && k <= 4) top = 48 * k1, bottom = 48 * (k1 + 1);
  else if (k == 5 || k == 7 || k == 10) top = 48 * k1, bottom = 48 * (k1 + 2);
  else if (k == 8) top = 48 * (k1 + 1), bottom = 48 * (k1 + 2);
  else if (k == 11) top = 48 * (k1 + 1), bottom = 48 * (k1 + 3);
  else if (k >= 12 && k <= 15) top = 48 * (k1 + 2), bottom = 48 * (k1 + 3);
  else return false;  // kinds 6 and 9 have no piece of their own: nothing is drawn
  piece.Source = TRect{48 * c, top, 48 * c + 48, bottom};
  piece.OffsetX = 0;
  piece.OffsetY = 0;
  return true;
}

void TMib_Draw::DrawCoasts(Tqm_MemSur& screen) {
  if (CoastSheet.Width <= 0) return;
  const int32_t viewX = ViewColumn * 48 + ViewSubX, viewY = ViewRow * 48 + ViewSubY;
  const int32_t x0 = std::max(ViewColumn - 2, 0), x1 = std::min(ViewColumn + VisibleColumns + 3, MapWidth - 1);
  const int32_t y0 = std::max(ViewRow - 2, 0), y1 = std::min(ViewRow + VisibleRows + 3, MapHeight - 1);
  // A view wholly off the map leaves an empty range, and the sizes computed below would then be
  // wrong.
  if (x1 < x0 || y1 < y0) return;
  // The window's coast bytes read column by column, as the cells lie (a
  // step along a row of cells skips a whole column), then drawn row by row.
  const int32_t across = x1 - x0 + 1;
  windowBytes_.resize(static_cast<size_t>(across) * (y1 - y0 + 1));
  // Through a pointer of its own: a byte stored through the vector would
  // have the vector's data read again before each store.
  uint8_t* window = windowBytes_.data();
  for (int32_t x = x0; x <= x1; ++x) {
    const MapCellRec* column = &cells_[static_cast<size_t>(x) * kMaxRows];
    for (int32_t y = y0; y <= y1; ++y) window[static_cast<size_t>(y - y0) * across + (x - x0)] = column[y].Coast;
  }
  MibPiece piece;
  const uint8_t* bytes = windowBytes_.data();
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) {
      // The pointer moves on for every cell, drawn or not, so these loops must run in the same row
      // order the window was filled in.
      const uint8_t b = *bytes++;
      if (b && CoastPiece(b, piece))
        screen.DrawRect(x * 48 - viewX + piece.OffsetX, y * 48 - viewY + piece.OffsetY, CoastSheet, piece.Source,
                        true);
    }
}

void TMib_Draw::DrawMountains(Tqm_MemSur& screen) {
  if (MountainSheet.Width <= 0) return;
  const int32_t viewX = ViewColumn * 48 + ViewSubX, viewY = ViewRow * 48 + ViewSubY;
  MibPiece piece;
  // On these maps MountainSheet is cut by RoadPiece, whose pieces have no offset.
  if (AnimatedGround) {
    const int32_t x0 = std::max(ViewColumn - 2, 0), x1 = std::min(ViewColumn + VisibleColumns + 3, MapWidth - 1);
    const int32_t y0 = std::max(ViewRow - 2, 0), y1 = std::min(ViewRow + VisibleRows + 3, MapHeight - 1);
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) {
        const uint8_t b = cells_[static_cast<size_t>(x) * kMaxRows + y].Mountain;
        if (b && RoadPiece(b, piece))
          screen.DrawRect(x * 48 - viewX, y * 48 - viewY, MountainSheet, piece.Source, true);
      }
    return;
  }
  const int32_t x0 = std::max(ViewColumn, 0), x1 = std::min(ViewColumn + VisibleColumns + 1, MapWidth - 1);
  // Starts four rows above the view because the longest pieces reach five rows down, counting
  // their offset, so one anchored there still shows in the first row.
  const int32_t y0 = std::max(ViewRow - 4, 0), y1 = std::min(ViewRow + VisibleRows + 1, MapHeight - 1);
  // Going from top to bottom lets the pieces of lower rows cover those above.
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) {
      const MapCellRec* column = &cells_[static_cast<size_t>(x) * kMaxRows];
      const uint8_t b = column[y].Mountain;
      if (b < 4 || b > 45) continue;
      // Past the lower map edge the cell counts as empty, which gives the piece its length over an
      // empty cell.
      const uint8_t below = y + 2 < MapHeight ? column[y + 2].Mountain : 0;
      if (MountainPiece(b, below, piece))
        screen.DrawRect(x * 48 - viewX + piece.OffsetX, y * 48 - viewY + piece.OffsetY, MountainSheet, piece.Source,
                        true);
    }
}
