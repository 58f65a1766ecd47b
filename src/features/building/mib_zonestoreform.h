// The headquarters store window: pages of 10 stored building kinds with
// their counts and the counts not yet placed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TMib_ListBox6;

class TMib_ZoneStoreForm : public Tqm_Form {
 public:
  static constexpr int32_t kPageSize = 10;
  static constexpr size_t kEntries = 71;

  TMib_ZoneStoreForm();
  ~TMib_ZoneStoreForm() override;

  // A stored building kind, its count and how many of it are placed.
  struct StoreEntry {
    int32_t Kind = 0, Amount = 0, Placed = 0;
  };
  // Stores the entry; with all 71 entries in use it is dropped.
  void AddEntry(int32_t kind, int32_t amount, int32_t placed) {
    if (Entries.size() < kEntries) Entries.push_back({kind, amount, placed});
  }
  // The rows are rebuilt from the entries (the page is kept): a kind
  // with a group name gives its name padded to 20 bytes, the count padded to
  // 14 and the count less the placed ones padded to 14.
  void Refresh();
  // The rows rebuilt and the window shown.
  void Open();
  // The name of the headquarters group whose first kind this is; "" for none.
  static std::string KindName(int32_t kind);
  // The page buttons (never below page 0) and the close button.
  void PageUp();
  void PageDown();
  void CloseClick();
  void Paint() override;

  int32_t Background = -1;
  std::vector<StoreEntry> Entries;
  int32_t Page = 0;
  TMib_ListBox6* List = nullptr;
};
