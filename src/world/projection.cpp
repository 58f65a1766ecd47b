/*
 * One fixed matrix turns points of the tilted space into screen points, and its x-y part is
 * inverted for the ground.
 */
#include "world/projection.h"

namespace {

// Rows give the output x, y, z.
constexpr float kM[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.866f}, {0.0f, -0.866f, 0.5f}};

}  // namespace

WorldPoint WorldToScreen(float x, float y, float z) {
  return {kM[0][0] * x + kM[0][1] * y + kM[0][2] * z, kM[1][0] * x + kM[1][1] * y + kM[1][2] * z,
          kM[2][0] * x + kM[2][1] * y + kM[2][2] * z};
}

WorldPoint ScreenToWorld(float x, float y) {
  // Here det is 0.5, so screen (100, 40) returns to ground (100, 80).
  const float det = kM[0][0] * kM[1][1] - kM[0][1] * kM[1][0];
  return {(x * kM[1][1] - y * kM[0][1]) / det, (y * kM[0][0] - x * kM[1][0]) / det, 0.0f};
}
