// The sea zone editor (scene mode 12).
#pragma once
#include <cstdint>

class TXut_SeaZoneEdit {
 public:
  virtual ~TXut_SeaZoneEdit() = default;
  uint8_t Pressed = 0;  // the left button is down on the zone
  // A press at a screen point.
  virtual void EditClick(int32_t x, int32_t y) { (void)x, (void)y; }
  // The preview follows the mouse.
  virtual void FollowMouse(int32_t x, int32_t y) { (void)x, (void)y; }
};

inline TXut_SeaZoneEdit* SeaZoneEdit = nullptr;
