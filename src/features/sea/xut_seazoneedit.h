// The sea zone editor (scene mode 12): the edited cell moves with the arrow
// keys; a press on the map edits there.
#pragma once
#include <cstdint>

class TXut_SeaZoneEdit {
 public:
  uint8_t PressFlag = 0;
  int32_t CellX = 0;
  int32_t CellY = 0;
  void KeyUp();
  void KeyDown();
  void KeyLeft();
  void KeyRight();
};

// The editor; null outside sea zone editing.
extern TXut_SeaZoneEdit* SeaZoneEdit;
