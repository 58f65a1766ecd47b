// The home store window: pages of 10 stored goods with their counts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TZOR_ListBox6;

// A row of a store window (home or headquarters): the name padded to 20
// bytes, the count padded to 14 and the count less the placed ones padded
// to 14.
std::string StoreRow(const std::string& name, int32_t amount, int32_t placed);

class TZOR_HomeStoreForm : public Tqm_Form {
 public:
  static constexpr int32_t kPageSize = 10;

  TZOR_HomeStoreForm();
  ~TZOR_HomeStoreForm() override;

  static constexpr size_t kEntries = 77;

  // A stored furnishing kind and its amount (placed stays 0 in a house).
  struct StoreEntry {
    int32_t Kind = 0, Amount = 0, Placed = 0;
  };
  // Stores the pair; with all 77 entries in use it is dropped.
  void AddEntry(int32_t kind, int32_t amount) {
    if (Entries.size() < kEntries) Entries.push_back({kind, amount, 0});
  }
  // The rows are rebuilt from the entries (the page is kept): a kind
  // with a group name gives its name padded to 20 bytes, the count padded to
  // 14 and the count less the placed ones padded to 14.
  void Refresh();
  // The name of the furniture group whose first kind this is; "" for none.
  static std::string KindName(int32_t kind);
  // The page buttons (never below page 0) and the close button.
  void PageUp();
  void PageDown();
  void CloseClick();
  void Paint() override;
  int32_t Background = -1;

  std::vector<StoreEntry> Entries;
  int32_t Page = 0;
  TZOR_ListBox6* List = nullptr;
};
