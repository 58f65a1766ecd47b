// The list boxes of the home windows: TZOR_ListBox5, the home work list
// (pages of 10; the chosen entry becomes the furnishing kind; a chosen
// entry above 21 shows an empty row), and TZOR_ListBox6, the home store
// list (pages of 10 under a heading, never clicked). TZOR_ListBox3 is
// their base and only adds the two setters.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_listbox.h"

class TZOR_ListBox3 : public Tqm_ListBox {
 public:
  using Tqm_ListBox::Tqm_ListBox;

  void SetAutoSize(uint8_t value) { AutoSize = value; }
  void SetRowHeight(int32_t value) { RowHeight = value; }
};

class TZOR_ListBox5 : public TZOR_ListBox3 {
 public:
  static constexpr int32_t kPageSize = 10;
  // The first entry whose selected row shows no text.
  static constexpr int64_t kFirstBlankEntry = 22;

  using TZOR_ListBox3::TZOR_ListBox3;

  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

class TZOR_ListBox6 : public TZOR_ListBox3 {
 public:
  static constexpr int32_t kPageSize = 10;

  using TZOR_ListBox3::TZOR_ListBox3;

  void Draw(Tqm_MenuHandler& handler) override;
};
