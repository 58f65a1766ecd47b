// The shape of the windows that pick items out of the own role's first four
// containers (the auction's batch selection, the player trade, the escort's
// consignment): four container tabs side by side, a grid of bag cells five
// across whose first shown row each tab keeps, and the scroll bar of that
// row. The windows add their own cells, buttons and actions.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_ScrollBar;
class Tqm_TabButton;

class Tqm_BagTabsForm : public Tqm_Form {
 public:
  static constexpr int32_t kBagColumns = 5;

  // Makes the four tabs ("tab001".."tab004", "s" appended in simplified
  // mode) 56 x 20 at (left + 50 x (tab - 1), top); tab 1 pressed.
  void MakeBagTabs(int32_t left, int32_t top);
  // Makes the 26 x 166 scroll bar at (left, top) in the window look.
  void MakeBagScrollBar(int32_t left, int32_t top);

  // For each tab, the highest first shown row from its container's item
  // count; the scroll bar takes the current tab's range and first row.
  void UpdateScrollRange();
  // The pressed tab down, the others up; the scroll bar takes the tab's
  // range (recounted first when the window recounts on a tab change).
  void TabClick(int32_t tab);
  // The scroll bar's position becomes the current tab's first shown row.
  void ScrollChange();
  // The slot of the current tab that the bag cell (column, row) shows:
  // (first shown row + row) x 5 + column; -1 outside tabs 1..4.
  int32_t BagSlotAt(int32_t column, int32_t row) const;
  // The highest first shown row of a tab whose container uses count slots.
  virtual int32_t LastFirstRow(int32_t count) const;
  // What a tab change recounts in a window that recounts on it: the ranges
  // (a window may clamp its first rows too).
  virtual void RecountTabs() { UpdateScrollRange(); }

  int32_t Tab = 1;
  std::array<int32_t, 4> FirstRow{};  // per tab
  std::array<int32_t, 4> MaxFirstRow{};
  std::array<Tqm_TabButton*, 4> Tabs{};  // children: freed with the window
  Tqm_ScrollBar* ScrollBar = nullptr;
  // The shown tab (drawn over its neighbours), null outside 1..4.
  Tqm_GrBasic* ShownTab() const;

 protected:
  // recountOnTab: a tab change recounts the ranges (otherwise they are
  // counted only by UpdateScrollRange).
  explicit Tqm_BagTabsForm(bool recountOnTab) : RecountOnTab(recountOnTab) {}

 private:
  bool RecountOnTab;
};
