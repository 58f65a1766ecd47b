// The headquarters work window: pages of 10 buildings to place (one
// instance while it is open).
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TMib_ListBox5;

class TMib_ZoneWorkForm : public Tqm_Form {
 public:
  static constexpr int32_t kPageSize = 10;

  TMib_ZoneWorkForm();
  ~TMib_ZoneWorkForm() override;

  // A right press while a building is placed.
  virtual void RightClick() {}
  // Makes the building kind of the list entry the headquarters drawing's
  // placement kind, unless it is that already; nothing for an entry
  // without a kind.
  void ChooseEntry(uint16_t entry);

  int32_t Page = 0;
  uint8_t Mode = 0;
  // The building kind of each list entry; 0 none.
  std::vector<int32_t> EntryKinds;
  TMib_ListBox5* List = nullptr;
};

extern TMib_ZoneWorkForm* ZoneWorkForm;
