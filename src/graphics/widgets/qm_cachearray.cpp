/*
 * Keeps a window of tiles in a flat grid and moves it by swapping whole cells, so picture objects
 * are reused rather than recreated. Init must come first, as the grid has no cells before it.
 * Scroll and ScrollAndClear share ScrollImpl, which falls back to a reset when the old and new
 * windows do not overlap. Changes tells users whether their view of the grid is out of date.
 */
#include "graphics/widgets/qm_cachearray.h"

#include <cstdlib>
#include <utility>

void Tqm_CacheArray::Init(int32_t cols, int32_t rows) {
  if (cols < 3 || rows < 3) throw std::invalid_argument("invalid row, col");
  Cols = cols;
  Rows = rows;
  // Old picture pointers are dropped, not deleted; their owner must still free them. The origin
  // keeps its value.
  Cells.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), TileCell{});
  ++Changes;
}

TileCell& Tqm_CacheArray::At(int32_t c, int32_t r) {
  if (c < 0 || c >= Cols || r < 0 || r >= Rows) throw std::out_of_range("invalid index");
  // With Rows 5, cell (2, 3) is at 2 * 5 + 3 = 13.
  return Cells[static_cast<size_t>(c) * static_cast<size_t>(Rows) + static_cast<size_t>(r)];
}

const TileCell& Tqm_CacheArray::At(int32_t c, int32_t r) const {
  if (c < 0 || c >= Cols || r < 0 || r >= Rows) throw std::out_of_range("invalid index");
  return Cells[static_cast<size_t>(c) * static_cast<size_t>(Rows) + static_cast<size_t>(r)];
}

void Tqm_CacheArray::SwapCells(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  // Picture and valid byte travel together, so a moved tile stays loaded.
  std::swap(At(c1, r1), At(c2, r2));
  ++Changes;
}
void Tqm_CacheArray::SetCellPicture(int32_t c, int32_t r, TObject* picture) {
  At(c, r).Picture = picture;
  ++Changes;
}
void Tqm_CacheArray::SetCellValid(int32_t c, int32_t r, uint8_t value) { At(c, r).Valid = value; }
void Tqm_CacheArray::GetCell(int32_t c, int32_t r, TileCell& cell) const { cell = At(c, r); }

void Tqm_CacheArray::ClearPic(TileCell& cell) {
  // An empty cell, or a picture of another class, makes the cast null and is skipped.
  if (auto* pic = dynamic_cast<Tqm_CahPic*>(cell.Picture)) {
    pic->SetFlags(0);
  }
}

void Tqm_CacheArray::Reset(int32_t x, int32_t y) {
  OriginX = x;
  OriginY = y;
  // Pictures stay in their cells for reuse, and their flags are untouched.
  for (TileCell& cell : Cells) cell.Valid = 0;
  ++Changes;
}

void Tqm_CacheArray::ResetAll(int32_t x, int32_t y) {
  Reset(x, y);
  for (TileCell& cell : Cells) ClearPic(cell);
}

void Tqm_CacheArray::Scroll(int32_t x, int32_t y) { ScrollImpl(x, y, false); }
void Tqm_CacheArray::ScrollAndClear(int32_t x, int32_t y) { ScrollImpl(x, y, true); }

void Tqm_CacheArray::ScrollImpl(int32_t x, int32_t y, bool clear) {
  // Widened first, since the difference of two far-apart 32-bit origins can overflow 32 bits.
  const int64_t dx64 = static_cast<int64_t>(x) - OriginX;
  const int64_t dy64 = static_cast<int64_t>(y) - OriginY;
  if (std::llabs(dx64) >= Cols || std::llabs(dy64) >= Rows) {
    if (clear) {
      ResetAll(x, y);
    } else {
      Reset(x, y);
    }
    return;
  }
  const auto dx = static_cast<int32_t>(dx64), dy = static_cast<int32_t>(dy64);
  if (dx != 0 || dy != 0) {
    // Destination cell (c, r) takes source (c + dx, r + dy); visiting the
    // destinations away from the sources keeps each source unread until moved.
    const int32_t c0 = dx >= 0 ? 0 : Cols - 1, c1 = dx >= 0 ? Cols : -1, cs = dx >= 0 ? 1 : -1;
    const int32_t r0 = dy >= 0 ? 0 : Rows - 1, r1 = dy >= 0 ? Rows : -1, rs = dy >= 0 ? 1 : -1;
    // With five columns A B C D E and dx = 2, the swaps 0-2, 1-3 and 2-4 give C D E B A: the kept
    // tiles move left, and the pictures of A and B end up in the uncovered columns. The opposite
    // order would move tiles that were already placed.
    for (int32_t c = c0; c != c1; c += cs) {
      const int32_t sc = c + dx;
      if (sc < 0 || sc >= Cols) continue;
      for (int32_t r = r0; r != r1; r += rs) {
        const int32_t sr = r + dy;
        if (sr < 0 || sr >= Rows) continue;
        SwapCells(c, r, sc, sr);
      }
    }
    // The uncovered cells: their tiles have no old counterpart.
    for (int32_t c = 0; c < Cols; ++c) {
      for (int32_t r = 0; r < Rows; ++r) {
        // For 5 columns, dx = 2 uncovers columns 3 and 4, and dx = -1 uncovers column 0.
        const bool newCol = (dx > 0 && c >= Cols - dx) || (dx < 0 && c < -dx);
        const bool newRow = (dy > 0 && r >= Rows - dy) || (dy < 0 && r < -dy);
        if (!newCol && !newRow) continue;
        TileCell& cell = At(c, r);
        cell.Valid = 0;
        if (clear) ClearPic(cell);
      }
    }
  }
  // The swaps have counted too, so one scroll can raise Changes by more than one; compare it for
  // equality only. Scrolling to the same origin leaves it as it was.
  if (OriginX != x || OriginY != y) ++Changes;
  OriginX = x;
  OriginY = y;
}
