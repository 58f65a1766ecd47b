/*
 * Converts between cells of the isometric grid and screen pixels. DiamondCellBox applies the
 * placement formula; the centre, the visibility test and the hit test build on it, while the
 * search for the cell under a point inverts the formula and lets the hit test confirm the result.
 * Nothing is kept between calls, so answers match only for the same origin, width and height.
 */
#include "scene/qo_diamondgrid.h"

#include <cmath>

namespace DiamondGrid {

void DiamondCellBox(int32_t& left, int32_t& top, int32_t row, int32_t col, int32_t originX, int32_t originY,
                    int32_t width, int32_t height) {
  const int32_t baseX = width / 2 + originX - 96;
  const int32_t baseY = originY - height / 2;
  // Width 800, height 600 and origin (0, 0) give the base (304, -300), so cell (2, 1) has its
  // corner at (256, -252).
  left = baseX + 48 * col - 48 * row;
  top = baseY + 16 * col + 16 * row;
}

void DiamondCellCenter(int32_t& x, int32_t& y, int32_t row, int32_t col, int32_t originX, int32_t originY,
                       int32_t width, int32_t height) {
  DiamondCellBox(x, y, row, col, originX, originY, width, height);
  x += 48;
  y += 16;
}

bool IsDiamondCellVisible(int32_t row, int32_t col, int32_t originX, int32_t originY, int32_t width,
                          int32_t height, int32_t extraRows, uint8_t screens) {
  int32_t left = 0, top = 0;
  DiamondCellBox(left, top, row, col, originX, originY, width, height);
  // The limits are fixed; width and height only move the box.
  return left >= -296 && left < 1000 && top >= -32 && top < screens * 600 + extraRows * 32;
}

bool IsPointInDiamondCell(int32_t row, int32_t col, int32_t x, int32_t y, int32_t originX, int32_t originY,
                          int32_t width, int32_t height) {
  int32_t left = 0, top = 0;
  DiamondCellBox(left, top, row, col, originX, originY, width, height);
  if (!(left < x && x < left + 96 && top < y && y < top + 32)) return false;
  // Doubles keep the thirds: at dx 46, dy 1 the sum is 16.33 and the point is inside, where an
  // integer division would give 16, an edge.
  const double dx = x - left, dy = y - top;
  return dy + dx / 3 > 16 && dy + dx / 3 < 48 && dx > 3 * dy - 48 && dx < 3 * dy + 48;
}

bool DiamondCellOfPointByEstimate(int32_t& row, int32_t& col, int32_t x, int32_t y, int32_t originX,
                                  int32_t originY, int32_t width, int32_t height) {
  const double baseX = width / 2 + originX - 96;
  const double baseY = originY - height / 2;
  // Rounded to the nearest, halves to the even neighbour.
  const double c = std::nearbyint((y - baseY) / 32 + (x - baseX) / 96 - 1);
  // The row is derived from the already rounded column, so it can be one off near an edge; the
  // neighbours below make up for that.
  const double r = std::nearbyint((y - baseY) / 16 - c - 1);
  // Far outside any field the estimate is clamped to the grid's reach.
  auto clampLine = [](double v) { return static_cast<int32_t>(v < -1000 ? -1000 : v > 1000 ? 1000 : v); };
  // Clamped while still a double, since converting an out-of-range double to int32_t is undefined.
  row = clampLine(r);
  col = clampLine(c);
  bool found = IsPointInDiamondCell(row, col, x, y, originX, originY, width, height);
  if (!found) {
    static constexpr int32_t kNeighbours[8][2] = {{-1, 0}, {0, -1}, {-1, -1}, {-1, 1},
                                                  {1, -1}, {1, 1},  {1, 0},   {0, 1}};
    for (const auto& d : kNeighbours) {
      if (IsPointInDiamondCell(row + d[0], col + d[1], x, y, originX, originY, width, height)) {
        row += d[0];
        col += d[1];
        found = true;
        break;
      }
    }
  }
  return ClampToGrid(row, col, found);
}

uint8_t GridLimitOfHeight(int32_t, int32_t height) {
  // Height 600 gives 37, 5000 gives 250 instead of 312.
  const int32_t limit = height / 16;
  if (limit < 0) return 0;
  return static_cast<uint8_t>(limit > kGridLastLine ? kGridLastLine : limit);
}

}  // namespace DiamondGrid
