// The home store window: pages of 10 stored goods with their counts.
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TZOR_ListBox6;

class TZOR_HomeStoreForm : public Tqm_Form {
 public:
  static constexpr int32_t kPageSize = 10;

  TZOR_HomeStoreForm();
  ~TZOR_HomeStoreForm() override;

  // A stored furnishing kind and its amount.
  struct StoreEntry {
    int32_t Kind = 0, Amount = 0;
  };
  void AddEntry(int32_t kind, int32_t amount) { Entries.push_back({kind, amount}); }
  // Back to the first page of the entries.
  void Refresh() { Page = 0; }

  std::vector<StoreEntry> Entries;
  int32_t Page = 0;
  TZOR_ListBox6* List = nullptr;
};

// The window; null while it is not open.
extern TZOR_HomeStoreForm* HomeStoreForm;
