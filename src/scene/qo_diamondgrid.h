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
// The cell under the point: the estimate, else the first of its eight
// neighbours that holds the point (true). Without one the estimate stays
// (false); a row or column below 0 becomes 0 (false).
bool DiamondCellOfPoint(int32_t& row, int32_t& col, int32_t x, int32_t y, int32_t originX, int32_t originY,
                        int32_t width, int32_t height);
// The same answer found the long way: the rounded estimate, then its eight
// neighbours tried one by one with IsPointInDiamondCell. DiamondCellOfPoint
// computes the holding cell directly and takes this way only for points on
// a diamond's edge and far off the grid.
bool DiamondCellOfPointByEstimate(int32_t& row, int32_t& col, int32_t x, int32_t y, int32_t originX,
                                  int32_t originY, int32_t width, int32_t height);
// The last row and column of a field of that height: height div 16, at most
// the grid's last line 250 (the width is not used).
uint8_t GridLimitOfHeight(int32_t width, int32_t height);

inline constexpr int32_t kGridLastLine = 250;

}  // namespace DiamondGrid
