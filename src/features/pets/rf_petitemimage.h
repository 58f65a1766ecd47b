// The item cell of the pet windows: a 36 x 36 cell that shows the icon of
// one entry of its window's list (found by the cell's column and row and the
// window's top visible row), opens the item's description once the mouse
// has rested on it for more than 400 ms, and turns a press or a right click
// into its window's action. The view kind says whose list the cell shows:
//   0 the pet shop's offers (5 columns; a press selects the offer),
//   1 the pet window's feed list (4 columns; a right click feeds the item).
// The other kinds belong to pet windows this client does not have yet; such
// a cell shows nothing.
#pragma once
#include <cstdint>

#include "features/items/qm_itemform.h"

class Trf_PetItemImage : public Tqm_HoverSlot {
 public:
  static constexpr uint8_t kShopView = 0;
  static constexpr uint8_t kFeedView = 1;

  Trf_PetItemImage(Tqm_GrBasic* parent, uint8_t viewKind, int32_t column, int32_t row);

  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The window manager's right-button press: the cell's click.
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // What the cell shows: the entry of its list (id 0 = nothing).
  struct Entry {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t Byte = 0;
    uint32_t Value = 0;
  };
  // The list index the cell stands for (top row + row) x columns + column;
  // -1 for a view kind without a list.
  int32_t ListIndex() const;
  Entry ShownEntry() const;

  int32_t Side = 0;
  int32_t Column = 0, Row = 0;
  // The list the cell shows and what its input does; the windows set both alike.
  uint8_t ShowKind = 0;
  uint8_t ActKind = 0;
  uint16_t ShownWord = 0;
  uint32_t ShownValue = 0;
};
