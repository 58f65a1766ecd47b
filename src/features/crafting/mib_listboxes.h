// The list boxes of the crafting window. Each reads its owner window through
// the owner's global instance (ComChooseForm2):
//  - TMib_ListBox3, the recipe list (crafting_module.h: the headquarters
//    lists are built on it);
//  - TMib_ListBox4, the material list.
#pragma once
#include <cstdint>

#include "features/crafting/crafting_module.h"
#include "graphics/widgets/qm_listbox.h"

class TMib_ListBox4 : public Tqm_ListBox {
 public:
  using Tqm_ListBox::Tqm_ListBox;

  void Draw(Tqm_MenuHandler& handler) override;
  void SetAutoSize(uint8_t value) { AutoSize = value; }
  void SetRowHeight(int32_t value) { RowHeight = value; }
};
