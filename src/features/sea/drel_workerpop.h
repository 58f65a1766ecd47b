// The crew and ship status pop-up: while the mouse rests on a status spot of
// the sailing panel it lists who works the masts (mode 1), the gun decks
// (2), the repair rooms (3) or stands by (4), or shows the ship (5); for the
// ferry passenger panel the place (7). A click on a person's row makes that
// person the sailing panel's talk target.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_popform.h"

class TDrel_WorkerPop : public Tqm_PopForm {
 public:
  TDrel_WorkerPop();
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The game time text of a calendar: month and day (0-based), double hour
  // 0..11 and quarter.
  static std::string GameTimeText(uint8_t month, uint8_t day, uint8_t hour, uint8_t quarter);
  // The row rectangle (pop-up positions) of place i of the current mode.
  TRect RowRect(int32_t i) const;
  // The id of the person of place i of the current mode (0 for none).
  uint32_t HolderOf(int32_t i) const;

  uint8_t Mode = 1;
  int32_t MastPicture = -1;
  int32_t SailPictures = -1;
  // The place text of the ferry passenger panel (mode 7).
  std::string PlaceText;
};
