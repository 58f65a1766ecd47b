// Code 184 sub-code 11: the treasure map of a spot the server names.
#include <cstdint>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/map/drel_treasure.h"
#include "features/map/map_received.h"

// u16 map (9800 + zone), u16 x, u16 y.
void OnTreasureWindow(const std::string& rest) {
  FieldReader in(rest, "treasure spot (184/11)");
  const uint16_t map = in.NextU16("map");
  const uint16_t x = in.NextU16("x");
  const uint16_t y = in.NextU16("y");
  OpenTreasureMap(map, x, y, 0);
}
