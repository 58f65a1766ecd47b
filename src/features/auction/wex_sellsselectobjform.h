// The auction's batch selection window: the role's first four containers
// page by page in 20 bag cells, and the 24 cells of the auction state's own
// batch. Identical items go into the batch by dragging one or by asking a
// quantity (right button); each pooled entry is marked 21 and leaves the bag
// cells. The auction button asks the minimum price and offers the batch in
// the chosen channel; cancel and close give every pooled item back. Made by
// the first sell button, kept (hidden) until the auction house closes.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "ui/qm_bagtabsform.h"

class Wex_SellsItemImage;

class TWex_SellsSelectObjForm : public Tqm_BagTabsForm {
 public:
  TWex_SellsSelectObjForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The entry of the current tab a bag cell shows (-1 past the container).
  int32_t EntryOf(int32_t column, int32_t row) const;
  // Whether a bag cell shows the entry: an item that may be offered.
  bool CellShowsEntry(int32_t entry) const;

  // A bag cell's right button: asks how many identical items to pool.
  void AskQuantity(int32_t container, int32_t index);
  void QuantityAnswer(bool ok, int32_t quantity);
  // The entries of the container identical to the picked item, not marked
  // (21) nor on the quick bar (20), at most 24; their count.
  int32_t CollectIdentical(int32_t container);
  // Pools one entry after the container's checks; the entry is marked 21.
  void AddToBatch(int32_t container, int32_t index);
  // The end of a cell's drag: a bag cell pools its entry, a pool cell
  // gives its item back.
  void CellDragEnd(const Wex_SellsItemImage& cell);
  // The auction button: the window hides and the minimum price is asked.
  void AskPrice();
  void CancelClick();
  void CloseClick();

  Tqm_Button* AuctionButton = nullptr;
  // The item the quantity is asked for and its container.
  uint16_t PickedId = 0, PickedWord = 0;
  uint8_t PickedByte = 0, PickedContainer = 0;
  std::vector<int32_t> Identical;
  uint8_t LargestQuantity = 0;
};
