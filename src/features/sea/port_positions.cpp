/*
 * Turns a port code into a landing point by a linear search of a fixed table.
 */
#include "features/sea/port_positions.h"

void PortPosition(int32_t code, int32_t& x, int32_t& y, int32_t& map) {
  static constexpr struct {
    int32_t code, x, y, map;
  } kPorts[] = {{66, 1318, 4869, 9804},    {9853, 422, 800, 9853},    {9854, 422, 800, 9854},
                {9855, 422, 800, 9855},    {9856, 422, 800, 9856},    {10100, 10089, 865, 9813},
                {10110, 3984, 4848, 9804}, {10200, 11084, 8944, 9812}, {10300, 11708, 4875, 9823},
                {10400, 10300, 1945, 9801}};
  // Code 10110 yields 3984, 4848 on map 9804; callers preset the outputs for unmatched codes.
  for (const auto& port : kPorts)
    if (port.code == code) {
      x = port.x;
      y = port.y;
      map = port.map;
      return;
    }
}
