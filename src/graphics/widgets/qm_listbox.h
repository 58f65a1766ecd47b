// The toolkit's list box: rows of GBK text picked with the left button; the
// root of the family.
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
  virtual void SetFontSize(uint8_t kind);
  virtual void Clear();
  virtual void AddItem(const std::string& text);

  // The screen rectangle of the text of a row shown at position r (0 = top)
  // with the text offset d and the row step s.
  TRect RowTextRect(int32_t r, const std::string& text, int32_t d, int32_t s) const;

  // The character width and row height of font size kind 0..2 (other kinds
  // leave them as they are).
  static void SizesOf(uint8_t kind, int32_t& charWidth, int32_t& rowHeight);
  // An auto-sized list grows by a row for text, and widens to hold it.
  static void GrowFor(Tqm_GrBasic& w, uint8_t autoSize, int32_t rowHeight, int32_t charWidth,
                      const std::string& text);
};
