// The toolkit's list boxes: rows of GBK text picked with the left button.
// Tqm_ListBox is the root of the family; TMib_ListBox is the mail list with a
// column of toggle marks.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_ListBox : public Tqm_GrBasic {
 public:
  explicit Tqm_ListBox(Tqm_GrBasic* parent = nullptr);

  int32_t ItemIndex = -1;
  uint8_t AutoSize = 1;
  uint8_t HoverMark = 1;
  uint8_t Selectable = 1;
  uint8_t FontSizeKind = 0;
  std::vector<std::string> Items;
  std::function<void(int32_t index)> OnSelect;
  uint16_t NormalColor = 0xF800;
  uint16_t HoverTextColor = 0x07E0;
  uint16_t HoverBackColor = 0xF800;
  uint16_t SelTextColor = 0xFFE0;
  uint16_t SelBackColor = 0x001F;
  int32_t CharWidth = 8;
  int32_t RowHeight = 15;

  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  /* 23 */ virtual void SetFontSize(uint8_t kind);
  /* 24 */ virtual void Clear();
  /* 25 */ virtual void AddItem(const std::string& text);

  // The screen rectangle of the text of a row shown at position r (0 = top)
  // with the text offset d and the row step s.
  TRect RowTextRect(int32_t r, const std::string& text, int32_t d, int32_t s) const;
};

class TMib_ListBox : public Tqm_GrBasic {
 public:
  explicit TMib_ListBox(Tqm_GrBasic* parent = nullptr);

  uint8_t AutoSize = 1;
  int32_t ItemIndex = -1;
  uint8_t FontSizeKind = 0;
  std::vector<std::string> Items;
  int32_t CharWidth = 8;
  int32_t RowHeight = 15;
  int32_t TopIndex = 0;
  int32_t VisibleRows = 0;
  std::vector<std::string> Marks;

  /* 23 */ virtual void Clear();
  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void SetFontSize(uint8_t kind);
  void SetAutoSize(uint8_t value) { AutoSize = value; }
  void AddItem(const std::string& text);
};
