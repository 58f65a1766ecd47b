// The item cell of the home's windows: an item icon with a description after
// the mouse rests on it, whose clicks follow the home handle's item cell
// mode: 1 the furniture list of the house attribute window (a press starts
// placing the piece), 2 the purchase stall (a visitor's press sells to it,
// the keeper's right press withdraws the wanted item), 3 the basket of a
// selling stall's buyer (shows only).
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"

// What a cell shows.
struct HomeCellItem {
  uint16_t ItemId = 0;  // 0: nothing
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint32_t Value = 0;
};

class TPelk_FurnitureItemImage : public Tqm_Image {
 public:
  static constexpr uint32_t kRestMs = 401;

  TPelk_FurnitureItemImage(Tqm_GrBasic* parent, int32_t column, int32_t row, int32_t left, int32_t top);

  // The list index the cell shows in the current cell mode: the furniture
  // list's (first row + row) x 4 + column, else row x 2 + column.
  int32_t EntryIndex() const;
  // The item at that index (nothing outside the lists, or with no window).
  HomeCellItem Shown() const;
  // The furniture kind of the item of a furniture list entry (0 none).
  static uint8_t FurnitureKindOfEntry(int32_t index);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  int32_t Column = 0, Row = 0;
  uint8_t Kind = 0;
  bool Hovering = false;
  bool InfoShown = false;
  uint32_t HoverStart = 0;
  uint16_t ShownWord = 0;
  uint32_t ShownValue = 0;

 private:
  // Copies the purchase stall entry of the cell into the home handle; false
  // when the cell holds no item.
  bool TakeStallEntry() const;
};
