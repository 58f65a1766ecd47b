// The sea zone editor (scene mode 12): the edited cell moves with the arrow
// keys; a press on the map edits there.
#pragma once
#include <cstdint>
#include <string>

class TXut_SeaZoneEdit {
 public:
  virtual ~TXut_SeaZoneEdit() = default;
  uint8_t PressFlag = 0;  // the left button is down on the zone
  int32_t CellX = 0;
  int32_t CellY = 0;
  // The sea-zone equipment list the editor places (u16 count and 9-byte
  // records, as the headquarters sends it).
  std::string Equipment;
  void LoadEquipment(const std::string& payload) { Equipment = payload; }
  void KeyUp();
  void KeyDown();
  void KeyLeft();
  void KeyRight();
  // A press at a screen point.
  virtual void EditClick(int32_t x, int32_t y) { (void)x, (void)y; }
  // The preview follows the mouse.
  virtual void FollowMouse(int32_t x, int32_t y) { (void)x, (void)y; }
};

// The editor; null outside sea zone editing.
extern TXut_SeaZoneEdit* SeaZoneEdit;
