// The pet trade's item selection: the buyer picks items of the own four
// bags (on tabs) into a grid of up to 24 and puts them all into the trade
// with one request. A chosen item's bag slot is marked (state 21) and so
// hidden in the bag grid; the items leave the bag only when the server's add
// notice reaches the trade window.
#pragma once
#include <array>
#include <cstdint>

#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_ScrollBar;
class Tqm_TabButton;
class Trf_PetItemImage;

class Trf_ItemSelectForm : public Tqm_Form {
 public:
  static constexpr int kBagColumns = 5, kBagRows = 4;
  static constexpr int kChosenColumns = 4, kChosenRows = 6, kChosenSlots = kChosenColumns * kChosenRows;
  struct Chosen {
    uint16_t ItemId = 0;  // 0 = empty
    uint16_t Value = 0;
    uint8_t Byte = 0;
  };

  Trf_ItemSelectForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The shown tab (drawn over its neighbours), null outside 1..4.
  Tqm_GrBasic* ShownTab() const;

  int32_t CurrentTab = 1;  // 1..4: the role's item container
  std::array<int32_t, 4> TopRow{}, HighTopRow{};
  std::array<Chosen, kChosenSlots> ChosenItems{};

  // Empties the chosen grid (the bag marks stay); active and modal.
  void ShowForm();
  void CloseForm();
  void SelectTab(int32_t tab);
  void UpdateScrollRange();
  // The bag slot a bag cell of the current tab shows.
  int32_t BagSlotOf(int32_t column, int32_t row) const;
  // A bag cell dropped: its item is chosen (refusals: not tradable with a
  // note, a negative price or a full grid silently).
  void ChooseItem(int32_t column, int32_t row);
  // A chosen cell dropped: the item goes back to its bag (unmarked).
  void ReturnItem(int32_t index);
  // The end of a cell's drag: a bag cell (side 0) chooses its item, a
  // chosen cell (side 1) gives its item back.
  void DropCell(const Trf_PetItemImage& cell);
  // OK: every chosen item into the trade in one request, then closed.
  void OkClick();
  // Cancel and the close button: every chosen item back, then closed.
  void CancelClick();
  int32_t ChosenCount() const;

  std::array<Tqm_TabButton*, 4> Tabs{};
  std::vector<Trf_PetItemImage*> BagCells, ChosenCells;
  Tqm_ScrollBar* BagBar = nullptr;

 private:
  void ClearSelection();
};
