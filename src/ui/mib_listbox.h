// The mail list: rows of GBK text with a column of toggle marks, shown a page
// at a time. A press on a row's text asks the server for that mail.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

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

  virtual void Clear();
  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void SetFontSize(uint8_t kind);
  void SetAutoSize(uint8_t value) { AutoSize = value; }
  void AddItem(const std::string& text);
};
