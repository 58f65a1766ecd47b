// The list boxes of the crafting window. Each reads its owner window through
// the owner's global instance (ComChooseForm2):
//  - TMib_ListBox3, the recipe list: pages of 14 products; the product under
//    the mouse shows the item information panel, the chosen one its
//    materials and its large picture;
//  - TMib_ListBox4, the material list.
// Rows of a paged list count within the page: ItemIndex 0 is the page's
// first row.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_listbox.h"

class TMib_ListBox3 : public Tqm_ListBox {
 public:
  static constexpr int32_t kPageSize = 14;

  using Tqm_ListBox::Tqm_ListBox;

  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetAutoSize(uint8_t value) { AutoSize = value; }
  void SetRowHeight(int32_t value) { RowHeight = value; }

  // The entry under the mouse in the last frame; -1 none.
  int16_t HoverIndex = -1;
};

class TMib_ListBox4 : public Tqm_ListBox {
 public:
  using Tqm_ListBox::Tqm_ListBox;

  void Draw(Tqm_MenuHandler& handler) override;
  void SetAutoSize(uint8_t value) { AutoSize = value; }
  void SetRowHeight(int32_t value) { RowHeight = value; }
};
