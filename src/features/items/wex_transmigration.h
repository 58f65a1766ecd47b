// The attribute window of the rebirth and attribute pills: the seven basic
// attributes (codes 30..36) with a plus and a minus each and the free
// points; the mode the server opened it in sets the rules of a move, and
// the confirm button sends the seven values.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TWexTransmigration : public Tqm_Form {
 public:
  TWexTransmigration();

  std::array<uint8_t, 7> ShownValues{};  // the values of the seven rows
  std::array<uint8_t, 7> BaseValues{};   // the start values
  uint8_t Mode = 0;
  int32_t FreePoints = 0;
  bool ButtonsShown = true;  // the fourteen plus and minus buttons

  // Opening in a mode: values, start values and the mode's free points.
  void Open(uint8_t mode, const std::array<uint8_t, 7>& values);
  // The range a start value allows a row to move in (up or down).
  bool CanChangeAttribute(int row, bool up) const;
  void RaiseAttribute(int row);
  void LowerAttribute(int row);
  void ResetTransmigration();
  // Free points left: "属性点未分配完毕"; else the request.
  void ConfirmTransmigration();
  // The close button: hidden, out of the window manager, freed.
  void CloseClick();
  // The background, then the seven values and the free points.
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  std::array<Tqm_Button*, 7> PlusButtons{}, MinusButtons{};
  Tqm_Button* ConfirmButton = nullptr;
  Tqm_Button* ResetButton = nullptr;
  Tqm_Button* CloseButton = nullptr;

 private:
  // The fourteen plus and minus buttons shown or hidden (mode 3's one move).
  void ShowRowButtons(bool shown);
};

// The free points a mode opens with (1 in modes 5, 6, 7 and 9) and has after
// a reset (also 1 in mode 10).
int32_t RebirthOpeningPoints(uint8_t mode);
int32_t RebirthResetPoints(uint8_t mode);
