// The bank's deposit window: the four bag containers as pages of 5 x 4
// item cells. A left press on a cell stores one piece of the item, a right
// press asks how many; the server quotes the fee before each store. The
// headquarters cabinet's menu shows the same window.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_ScrollBar;
class Wex_BankItemForm;

class Wex_BankItemImage : public Tqm_GrBasic {
 public:
  static constexpr uint32_t kInfoDelayMs = 401;
  Wex_BankItemImage(Wex_BankItemForm* form, int32_t x, int32_t y);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  // Left press: one piece; right press: a quantity.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  int32_t CellX = 0, CellY = 0;
  bool Locked = true;
  bool Hovering = false;
  uint32_t HoverStart = 0;

 private:
  Wex_BankItemForm* form_;
};

class Wex_BankItemForm : public Tqm_Form {
 public:
  Wex_BankItemForm();
  ~Wex_BankItemForm() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The shown tab (drawn over its neighbours), null outside 1..4.
  Tqm_GrBasic* ShownTab() const;
  void MouseDown(TShiftState, int32_t, int32_t) override {}

  // Per page, the last first row: max(ceil(used / 5) - 1, 0); the bar
  // follows the current page.
  void UpdateScrollRange();
  void OnTabClick(int32_t page);
  void OnScroll();
  // Clears the portable bank flag and ends the bank state.
  void OnClose();
  // A press on cell (x, y): collects the matching pieces and quotes one.
  void OnCellClick(int32_t x, int32_t y);
  // The bag slot shown by cell (x, y) of the current page (may lie past the
  // container's 515 slots: then it shows nothing).
  int32_t SlotOf(int32_t x, int32_t y) const;

  int32_t Page = 1;
  std::array<int32_t, 4> FirstRow{};
  std::array<int32_t, 4> LastRow{};
  std::array<Tqm_Button*, 4> Tabs{};
  std::array<Wex_BankItemImage*, 20> Cells{};
  Tqm_ScrollBar* ScrollBar = nullptr;
  Tqm_Button* CloseButton = nullptr;
  int32_t Background = -1;
};
