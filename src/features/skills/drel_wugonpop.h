// The drop-down list of the self-made art windows: kind 1 lists the rows of
// the creation window (categories, weapon kinds or reference arts with their
// levels), kind 2 the sounds offered by the light bar. A press on a shown
// row hands the row to its owner; the base scrolls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_popform.h"

class TDrel_WugonPop : public TDrel_PopForm {
 public:
  // Kind 1: 184 x 120 at (90, 50) over "cwugon6"; kind 2: 184 x 180 over
  // "cwugon29". Made hidden; the owner registers it.
  explicit TDrel_WugonPop(uint8_t kind);

  // The base's buttons and thumb with the list's own pictures.
  void CreateControls() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The row under the mouse goes to the creation window (kind 1) or to the
  // light bar (kind 2).
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The list's rows and (kind 1, reference arts) their levels; sets the
  // count and scrolls to the first row.
  void SetRows(std::vector<std::string> rows, std::vector<uint16_t> levels = {});
  // The row (TopIndex + shown row) under a screen point, -1 outside.
  int32_t RowAt(int32_t x, int32_t y) const;

  uint8_t Kind = 1;
  std::vector<std::string> Rows;
  std::vector<uint16_t> Levels;  // empty: no levels listed
};
