// The bank's withdrawal window: the stored items as a text list, one row
// per record ("name X count"). A left press takes one piece of the row
// (at most one a second), a right press asks how many to take. The list
// widget pages in steps of 18 rows.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Wex_BankListBox : public Tqm_GrBasic {
 public:
  static constexpr int32_t kPageRows = 18;
  static constexpr uint32_t kInfoDelayMs = 400;

  Wex_BankListBox(Tqm_GrBasic* parent, std::function<void(int32_t)> take);
  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseLeave() override;
  // Left press: throttled take of the row hit (or of the last selection).
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // Right press: asks the quantity to take for the row hit.
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void SetFontSize(uint8_t kind);
  virtual void Clear();
  void AddLine(const std::string& text);
  void StartHover(int32_t row);
  // The item description of a row, shown once the mouse rested on it.
  virtual void ShowItemInfo(int32_t row, int32_t x, int32_t y);
  // The row whose rectangle holds the screen point; -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  TRect RowRect(int32_t row) const;

  int32_t SelectedRow = -1;
  uint8_t FontSizeKind = 0;
  std::function<void(int32_t)> TakeCallback;
  int32_t TopRow = 0;
  bool Hovering = false;
  bool HoverPending = false;
  uint32_t HoverStart = 0;
  uint8_t HoverRow = 0;
  bool ItemInfoEnabled = true;
  int32_t GlyphAdvance = 8;
  int32_t LineHeight = 15;
  std::vector<std::string> Rows;
  int32_t RowCount = 0;
};

// The close button whose paint also draws the window's footer texts.
class Wex_BankCloseButton : public Tqm_Button {
 public:
  using Tqm_Button::Tqm_Button;
  void Paint() override;
};

class Wex_BankReciveObjForm : public Tqm_Form {
 public:
  Wex_BankReciveObjForm();
  ~Wex_BankReciveObjForm() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void ScrollUp();
  void ScrollDown();

  Wex_BankListBox* List = nullptr;  // children: freed with the window
  Tqm_Button* PageUp = nullptr;
  Tqm_Button* PageDown = nullptr;
  Tqm_Button* CloseButton = nullptr;
  Wex_BankCloseButton* FooterButton = nullptr;
  int32_t Background = -1;
};
