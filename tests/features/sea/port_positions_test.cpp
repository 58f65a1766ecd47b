// The landing places of the port codes; a code without a port leaves the
// place as it was.
#include <gtest/gtest.h>

#include "features/sea/port_positions.h"

namespace port_positions_test {

TEST(PortPositions, EachPortCodeHasItsLandingPlace) {
  const struct {
    int32_t code, x, y, map;
  } cases[] = {{66, 1318, 4869, 9804}, {9856, 422, 800, 9856}, {10400, 10300, 1945, 9801}, {9857, -1, -2, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    int32_t x = -1, y = -2, map = -3;
    PortPosition(c.code, x, y, map);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(map, c.map);
  }
}

}  // namespace port_positions_test
