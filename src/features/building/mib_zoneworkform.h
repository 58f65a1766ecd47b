// The headquarters work window: pages of 10 building groups to place with
// their stock, the mode buttons, and on the yard maps the saved
// arrangements (one instance while it is open).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/building/mib_altarfile.h"
#include "graphics/widgets/qm_grbasic.h"

class TMib_ListBox5;
class Tqm_Button;

class TMib_ZoneWorkForm : public Tqm_Form {
 public:
  static constexpr int32_t kPageSize = 10;
  // One counter per group of the war, hall and yard tables.
  static constexpr size_t kPresetCounters = 11 + 42 + 9;

  // Reads the saved arrangements from the file at altarPath (defaults when
  // it is missing); the yard maps 9606..9613 get the save and load buttons
  // in place of undo and move, and no scroll buttons.
  explicit TMib_ZoneWorkForm(std::string altarPath = TMib_AltarFile::DefaultPath());
  ~TMib_ZoneWorkForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The list's choice: nothing when the entry's group is the current one;
  // a group without stock clears the placement kind; otherwise its first
  // kind becomes the placement kind with the first variant.
  void ChooseEntry(uint16_t entry);

  // The rows: each group of the current zone's table, its name padded to
  // 12 bytes, then its stock.
  void FillKindList();
  // The arranging ends: the window closes, the editing grid is rebuilt, map
  // mode 6, then the working layout is committed.
  void Finish();
  // The scroll buttons: a page back (never below 0) or on; the list's
  // choice is cleared.
  void PageUp();
  void PageDown();

  // ---- saved arrangements (yard maps) --------------------------------------------
  // The choice window's row: in save mode the slot's name goes into its
  // name field; in load mode the name becomes its caption and the rows show
  // what would be left of each group after loading the slot. The row
  // becomes the chosen slot.
  void PresetRowClicked(int32_t row);
  // The choice window's answer.
  void PresetChosen(bool confirmed, int32_t row);
  // The counter of every group, in each table, whose first kind is the kind.
  void AddPresetNeed(int32_t kind, int32_t amount);
  // The rows with the counters in place of the stock.
  void FillStockRows();
  // Save: the chosen slot takes the working layer's pieces that a commit
  // would send and the typed name, the file is written and the arranging
  // commits. Load: refused with a note when a counter is below 0, else the
  // slot's pieces become the working layer and the arranging commits.
  void ApplyPresetChoice();

  int32_t Page = 0;
  int32_t PresetSlot = -1;  // the chosen saved arrangement; -1 none
  uint8_t Mode = 0;         // 0 place, 1 remove, 2 pick up, 3 carrying, 4 save, 5 load
  int32_t Map = 0;          // the headquarters map the window was made on
  // The building kind of each list entry; 0 none.
  std::vector<int32_t> EntryKinds;
  TMib_ListBox5* List = nullptr;
  int32_t Background = -1;
  // Close, scroll up, scroll down, confirm, undo (save), remove, move
  // (load), grid.
  std::array<Tqm_Button*, 8> Buttons{};
  TMib_AltarFile Altar;
  std::string AltarPath;
  std::array<int16_t, kPresetCounters> PresetCounters{};
};

// Closes the building window (freed by the window manager at its next tick).
void FreeZoneWorkForm();
// The save and load buttons of the yard maps (nothing while the choice
// window is open).
void ZoneWorkSavePreset();
void ZoneWorkLoadPreset();
// The yard's name of a yard map ("" for another map).
std::string HqYardName(int32_t map);
