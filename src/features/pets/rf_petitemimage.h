// The item cell of the pet windows: a 36 x 36 cell that shows the icon of
// one entry of its window's list (found by the cell's column and row and the
// window's top visible row), opens the item's description once the mouse
// has rested on it for more than 400 ms, and turns a press or a right click
// into its window's action. The view kind says whose list the cell shows:
//   0 the pet shop's offers (5 columns; a press selects the offer),
//   1 the pet window's feed list (4 columns; a right click feeds the item),
//   2 the pet trade's item list (2 columns; a right click withdraws the item
//     while the trade may change; pets are not shown),
//   3 a bag slot of the own role's container of the parent window's tab
//     (item selection and pet bag windows; only items that may be listed),
//   4 the item selection's chosen slot at the cell's column and row,
//   5 the pet bag window's copy of the pet's bag (4 columns of 25),
//   6 the errand window's left list (the shop in mode 0, the pet's items in
//     modes 1-4), 7 its chosen list (modes 0-4).
// Kinds 3-7 can be dragged only while they show an item; the end of the drag
// is the parent window's action (its OnEndDrag).
#pragma once
#include <cstdint>
#include <functional>

#include "ui/qm_hoverslot.h"

class Trf_PetItemImage : public Tqm_HoverSlot {
 public:
  static constexpr uint8_t kShopView = 0;
  static constexpr uint8_t kFeedView = 1;
  static constexpr uint8_t kTradeView = 2;
  static constexpr uint8_t kBagView = 3;
  static constexpr uint8_t kChosenView = 4;
  static constexpr uint8_t kPetBankView = 5;
  static constexpr uint8_t kErrandLeftView = 6;
  static constexpr uint8_t kErrandRightView = 7;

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
  // -1 for a view kind without a list (kinds 3-7: the index in the parent
  // window's list, -1 without such a parent).
  int32_t ListIndex() const;
  Entry ShownEntry() const;
  // Kinds 3-7: dragged, the end of the drag is the window's action.
  bool Draggable() const;

  int32_t Side = 0;
  int32_t Column = 0, Row = 0;
  // The list the cell shows and what its input does; the windows set both alike.
  uint8_t ShowKind = 0;
  uint8_t ActKind = 0;
};

class Tqm_ScrollBar;
// The vertical scroll bar of the pet windows at (left, top), width x height,
// with its arrow and thumb pictures; onChange hears its position.
Tqm_ScrollBar* NewPetScrollBar(Tqm_GrBasic* parent, int32_t left, int32_t top, int32_t width, int32_t height,
                               const char* up, const char* down, const char* thumb, std::function<void()> onChange);
