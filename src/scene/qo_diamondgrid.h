// The diamond grid of the battle field and of the building screens: cells
// of 96 x 32 pixels in an isometric view. One step along a column moves a
// cell 48 pixels right and 16 down, one step along a row 48 left and 16
// down. Every routine takes the grid's placement as an origin (x, y) and the
// field's width and height; base x = width div 2 + origin x - 96 and base
// y = origin y - height div 2 (div truncating toward zero), and the box of
// cell (row r, column c) has its top-left corner at
// (base x + 48c - 48r, base y + 16c + 16r).
#pragma once
#include <cstdint>

namespace DiamondGrid {

// The top-left corner of the cell's 96 x 32 box.
void DiamondCellBox(int32_t& left, int32_t& top, int32_t row, int32_t col, int32_t originX, int32_t originY,
                    int32_t width, int32_t height);
// The centre of the cell's box.
void DiamondCellCenter(int32_t& x, int32_t& y, int32_t row, int32_t col, int32_t originX, int32_t originY,
                       int32_t width, int32_t height);
// -296 <= left < 1000 and -32 <= top < screens x 600 + extraRows x 32.
bool IsDiamondCellVisible(int32_t row, int32_t col, int32_t originX, int32_t originY, int32_t width,
                          int32_t height, int32_t extraRows, uint8_t screens);
// The point lies strictly inside the cell's diamond (an edge is outside).
bool IsPointInDiamondCell(int32_t row, int32_t col, int32_t x, int32_t y, int32_t originX, int32_t originY,
                          int32_t width, int32_t height);
// The cell under the point found the long way: the rounded estimate, else
// the first of its eight neighbours that holds the point (true). Without one
// the estimate stays (false); a row or column below 0 becomes 0 (false).
bool DiamondCellOfPointByEstimate(int32_t& row, int32_t& col, int32_t x, int32_t y, int32_t originX,
                                  int32_t originY, int32_t width, int32_t height);
// A row or column below 0 becomes 0, and the point is then in no cell.
inline bool ClampToGrid(int32_t& row, int32_t& col, bool found) {
  if (row < 0) {
    row = 0;
    found = false;
  }
  if (col < 0) {
    col = 0;
    found = false;
  }
  return found;
}
// The same answer computed directly (inline: the path planner asks it three
// times per pixel step); points on a diamond's edge and far off the grid
// take the long way.
inline bool DiamondCellOfPoint(int32_t& row, int32_t& col, int32_t x, int32_t y, int32_t originX,
                               int32_t originY, int32_t width, int32_t height) {
  // From the centre of cell (0, 0) at (X, Y), the centre of cell (r, c) lies
  // at (48c - 48r, 16c + 16r), and the cell holds the point exactly when
  // |X + 3Y - 96c| < 48 and |3Y - X - 96r| < 48: c and r are X + 3Y and
  // 3Y - X over 96, rounded, and a remainder of one half is an edge. The
  // estimate the long way starts from is that c, and a row at most one off,
  // so the long way finds this cell among its nine whenever it exists.
  const int64_t cx = int64_t{width / 2} + originX - 96 + 48;
  const int64_t cy = int64_t{originY} - height / 2 + 16;
  const int64_t dx = int64_t{x} - cx, dy = int64_t{y} - cy;
  // Shifted by 48 and by 1024 cells, so that the division rounds down.
  constexpr int64_t kShift = 96 * 1024 + 48;
  const int64_t a = dx + 3 * dy + kShift, b = 3 * dy - dx + kShift;
  // Only lines within 998 of the grid's corner: the long way clamps its
  // estimate at 1000.
  constexpr int64_t kLow = 96 * (1024 - 998), kHigh = 96 * (1024 + 999);
  const uint32_t ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
  if (a < kLow || a >= kHigh || b < kLow || b >= kHigh || ua % 96 == 0 || ub % 96 == 0) {
    // The long way fills locals of its own, so that the caller's row and
    // column need not live in memory.
    int32_t r = 0, c = 0;
    const bool found = DiamondCellOfPointByEstimate(r, c, x, y, originX, originY, width, height);
    row = r;
    col = c;
    return found;
  }
  col = static_cast<int32_t>(ua / 96) - 1024;
  row = static_cast<int32_t>(ub / 96) - 1024;
  return ClampToGrid(row, col, true);
}

// The last row and column of a field of that height: height div 16, at most
// the grid's last line 250 (the width is not used).
uint8_t GridLimitOfHeight(int32_t width, int32_t height);

inline constexpr int32_t kGridLastLine = 250;

}  // namespace DiamondGrid
