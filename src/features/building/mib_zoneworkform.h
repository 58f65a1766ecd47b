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

  // The rows: each group of the current zone's table, its name padded to
  // 12 bytes, then its stock.
  void FillKindList();
  // The arranging ends: the window closes, the editing grid is rebuilt, map
  // mode 6, then the working layout is committed.
  void Finish();

  int32_t Page = 0;
  int32_t PresetSlot = -1;  // the chosen saved arrangement; -1 none
  uint8_t Mode = 0;
  // The building kind of each list entry; 0 none.
  std::vector<int32_t> EntryKinds;
  TMib_ListBox5* List = nullptr;
};

extern TMib_ZoneWorkForm* ZoneWorkForm;

// Closes the building window (freed by the window manager).
void FreeZoneWorkForm();
