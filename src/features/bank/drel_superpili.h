// The belt bag ("百纳袋"): a store of up to 100 items. Two item grids side by
// side: the left one the source (the role's carried items when storing, the
// bag's contents when taking out), the right one the selection; a click
// moves an item across, OK sends the selection. Opened by the bag's
// contents message in the mode the bag menu remembered.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;
class Tqm_Button;
class Tqm_CloseButton;

class TDrel_SuperPiLi : public Tqm_Form {
 public:
  static constexpr uint8_t kStore = 1, kTakeOut = 2;
  static constexpr int32_t kBagPlaces = 100;
  static constexpr int32_t kMostCarried = 300;

  // One stored item of the contents message.
  struct BagEntry {
    uint16_t ItemId = 0, Count = 0;
    uint8_t Byte = 0;
  };

  explicit TDrel_SuperPiLi(uint8_t mode);

  // The bag's contents (the keys; in take-out mode also the left grid),
  // the free space, then active and modal.
  void Fill(const std::vector<BagEntry>& entries);
  // Whether an item may not go into the bag.
  static bool IsUnstorable(uint16_t itemId);

  // ---- the grids' events ----------------------------------------------------------
  void PickToStore(uint16_t id, uint16_t count, uint8_t kind, int32_t index);
  void UnpickStored(uint16_t id, uint16_t count, uint8_t kind, int32_t index);
  bool DropOnSelection(uint16_t id);
  bool DropNotActivated(uint16_t id, uint16_t count, uint8_t kind);
  bool DropOnRole();
  void PickToTakeOut(uint16_t id, uint16_t count, uint8_t kind, int32_t index);
  void UnpickTakeOut(uint16_t id, uint16_t count, uint8_t kind, int32_t index);
  bool DropOnTakeOut(uint16_t id);

  // OK: the selection sent (nothing when empty); the window closes.
  void Confirm();
  // Every selected item back to the left grid.
  void CancelSelection();
  void Close();

  bool ClosesItself() const override { return true; }
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The used cells of the selection grid's first tab (S).
  int32_t SelectedCount() const;
  // The entries of the bag (B).
  int32_t BagCount() const { return static_cast<int32_t>(BagKeys.size()); }

  uint8_t Mode = kStore;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* SecondButton = nullptr;
  TDrel_Grid* LeftGrid = nullptr;
  TDrel_Grid* RightGrid = nullptr;
  // One key per stored item: id and count "%.5d", item byte "%.3d".
  std::vector<std::string> BagKeys;
  int32_t FreeSpace = 0;
  // The weight of the items picked for taking out.
  int32_t PickedWeight = 0;
  Tqm_Button* SortButton = nullptr;

 private:
  int32_t Background = -1;
  void UpdateFreeSpace();
  // The refusals of a store pick or drop (false with its note).
  bool StoreAllowed(uint16_t id);
};

// The contents message's opening: only while the role carries the bag item
// (58276); mode 2 first checks the role's load and item count.
void OpenBeltBag(uint8_t mode, const std::vector<TDrel_SuperPiLi::BagEntry>& entries);
