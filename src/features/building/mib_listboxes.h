// The list boxes of the headquarters windows and the chest menu, paged lists
// built on the crafting window's recipe list (TMib_ListBox3). Each reads its
// owner window through the owner's global instance:
//  - TMib_ListBox5, the headquarters work list: pages of 10; the chosen
//    entry becomes the placement kind;
//  - TMib_ListBox6, the headquarters store list: pages of 10 under a heading,
//    never clicked;
//  - TMib_ListBox7, the chest menu's list: its rows act at once and close
//    the menu.
// Rows of a paged list count within the page: ItemIndex 0 is the page's
// first row.
#pragma once
#include <cstdint>

#include "features/crafting/crafting_module.h"
#include "graphics/widgets/qm_listbox.h"

class TMib_ListBox5 : public TMib_ListBox3 {
 public:
  static constexpr int32_t kPageSize = 10;

  using TMib_ListBox3::TMib_ListBox3;

  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

class TMib_ListBox6 : public TMib_ListBox3 {
 public:
  static constexpr int32_t kPageSize = 10;

  using TMib_ListBox3::TMib_ListBox3;

  void Draw(Tqm_MenuHandler& handler) override;
};

class TMib_ListBox7 : public TMib_ListBox3 {
 public:
  using TMib_ListBox3::TMib_ListBox3;

  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The heading of the two store lists.
extern const char* const kStoreListHeading;

namespace listbox_rows {
// The page drawing shared by the two work lists and the two store lists.
// Draws the rows of the page (the selected one last, in its own colours,
// unless selectedShown is false); returns the selected entry when it is
// shown, else -1. emptyFrom: a selected entry at or above it is drawn
// without text (-1: never).
int64_t DrawPage(Tqm_ListBox& list, Tqm_MenuHandler& handler, int32_t page, int32_t pageSize, uint16_t plainColor,
                 bool selectedShown, int64_t emptyFrom);
// The work lists' click: the row whose span holds (x, y) becomes ItemIndex
// and the owner's mode goes to 0; OnSelect follows in any case.
void WorkListClick(Tqm_ListBox& list, int32_t page, int32_t pageSize, uint8_t* ownerMode, int32_t x, int32_t y);
// The store lists' heading.
void DrawStoreHeading(const Tqm_ListBox& list);
}  // namespace listbox_rows
