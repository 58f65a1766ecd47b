// What a test looks at of the lists module in use (the one the test's fresh
// modules built), and what it puts in place that no message reaches in a
// unit test.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "features/lists/lists_module.h"
#include "features/lists/lists_state.h"

class ListsView {
 public:
  explicit ListsView(ListsModule& module = ListsModule::Get()) : state_(ListsState::Of(module)) {}

  // ---- what a test looks at ----
  // Slots 1..4 (index 0 unused).
  const std::array<WeaponRecord, 5>& CultivatedWeapons() const { return state_.CultivatedWeapons; }
  // The two slots (slot s at index s - 1), written by the deity messages, and
  // the slot whose deity window was opened last (1 or 2).
  const std::array<DeitySlotRec, 2>& DeitySlots() const { return state_.DeitySlots; }
  uint8_t CurrentDeitySlot() const { return state_.CurrentDeitySlot; }
  // The own player's two guardian gods, 24 bytes each as received (code 169
  // sub-code 186), which the deity slots are read from.
  const std::array<std::array<uint8_t, 24>, 2>& GuardianGods() const { return state_.GuardianGods; }
  // The tips read once (dat\tip.dat beside the program); a missing file gives
  // none and is tried again next time.
  const std::vector<TipRec>& CommandTips() const { return state_.CommandTips; }
  // The strongbox (or logistics) list as received, row k at k - 1.
  const std::vector<ListsState::StoredItemRow>& StrongBoxRows() const { return state_.StrongBoxRows; }
  // The storage box list as received, in ascending item ids.
  const std::vector<ListsState::StoredItemRow>& StorageBoxRows() const { return state_.StorageBoxRows; }
  // The 1-based row the player chose in the strongbox (or logistics) list
  // and in the storage box list; written by the lists' choice.
  int32_t ChosenBoxRow() const { return state_.ChosenBoxRow; }

  // ---- what a test puts in place ----
  // No cultivated weapon recorded, as before the server's first record.
  void ClearCultivatedWeapons() { state_.CultivatedWeapons = {}; }
  // The cultivated weapon record of a slot (1..4), for the test to fill as
  // the server's record would.
  WeaponRecord& CultivatedWeaponToFill(size_t slot) { return state_.CultivatedWeapons.at(slot); }
  // The deity slot at an index (slot s at s - 1), for the test to fill as
  // the deity messages would.
  DeitySlotRec& DeitySlotToFill(size_t index) { return state_.DeitySlots.at(index); }
  // Both deity slots empty, as before the deity messages.
  void ClearDeitySlots() { state_.DeitySlots = {}; }
  // No guardian god recorded, as before the server's record.
  void ClearGuardianGods() { state_.GuardianGods = {}; }
  // The slot whose deity window was opened last (1 or 2).
  void SetCurrentDeitySlot(uint8_t slot) { state_.CurrentDeitySlot = slot; }
  // The 1-based row the player chose in the strongbox (or logistics) list.
  void SetChosenStorageRow(int32_t row) { state_.ChosenStorageRow = row; }
  // No storage box open.
  void ClearStorageBox() { state_.StorageBox = TStorageBox{}; }
  // The open box's contents as the contents message lists them (entries
  // 1.. at 0..).
  void SetStorageBoxContents(std::initializer_list<StoredItemRec> entries) {
    size_t i = 0;
    for (const StoredItemRec& e : entries) state_.StorageBox.BoxContents.at(i++) = e;
    state_.StorageBox.EntryCount = static_cast<int32_t>(i);
  }

 private:
  ListsState& state_;
};
