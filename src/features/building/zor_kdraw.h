// Home furnishing.
#pragma once
#include <cstdint>

class TZOR_KDraw {
 public:
  virtual ~TZOR_KDraw() = default;
  uint8_t Furnishing = 0;   // a piece is being placed
  uint8_t DropFlag = 0;
  uint8_t ReleaseFlag = 0;
  uint8_t LayoutSaved = 0;  // the spare furniture layer holds a copy
  virtual void FollowMouse(int32_t x, int32_t y) { (void)x, (void)y; }
};

inline TZOR_KDraw* ZorKDraw = nullptr;

// Copies the furniture layer into the spare layer.
inline void SaveHomeLayoutCopy() {
  if (ZorKDraw) ZorKDraw->LayoutSaved = 1;
}
