// Map geometry helpers of the characters, the children and the carts: facing
// directions, stepping along a line, grid cells and a free place to stand
// near a point. Screen-map pixels (x to the right, y downwards).
#pragma once
#include <array>
#include <cstdint>

// Direction codes: 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right,
// 6 right, 7 up-right. The order in which FindFreeCellNear tries the eight
// candidate points for each preferred direction.
extern const std::array<std::array<uint8_t, 8>, 8> FreeCellSearchOrder;

// The direction of the step from (x1, y1) towards (x0, y0); 0 for one point.
uint8_t DirectionBetween(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The direction from (x0, y0) towards (x1, y1).
uint8_t ReverseDirection(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

struct MapPoint {
  int32_t X = 0, Y = 0;
};
// The point step steps from (x0, y0) along the line to (x1, y1), walked
// along the longer component of the step vector (dx, dy). A line without
// extent along that axis raises std::domain_error, a product past 32 bits
// std::overflow_error.
MapPoint LinePointAt(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t dx, int32_t dy, int32_t step);
// Column and row (zero-based) of a 1-based cell index in rows of width;
// std::invalid_argument for index or width below 1.
MapPoint IndexToCell(int32_t width, int32_t index);
// The eight points at distance r around (x, y) in the ground plane, as
// screen points, by direction.
void CandidatePoints(int32_t x, int32_t y, int32_t r, std::array<int32_t, 8>& xs, std::array<int32_t, 8>& ys);
// The first of the candidate points, in the search order of the preferred
// direction, that the current scene lets a character stand on; false (and
// out unchanged) when none.
bool FindFreeCellNear(int32_t x, int32_t y, int32_t r, uint8_t preferred, int32_t& outX, int32_t& outY);
// The group number of the current map: its hundreds for the groups 13, 28,
// 33, 81 and 107, its thousands for a whole thousand, 98 for 9852, 7 for
// 9804; -1 otherwise.
int32_t MapGroupOfCurrentMap();
// The same for a map number.
int32_t MapGroupOf(int32_t map);
