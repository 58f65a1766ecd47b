// The home work window: pages of 10 furnishings to place (one instance
// while it is open).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TZOR_ListBox5;
class Tqm_Button;

class TZOR_HomeWorkForm : public Tqm_Form {
 public:
  static constexpr int32_t kPageSize = 10;

  // At the right edge: the list of groups and the close, scroll, confirm,
  // undo, remove, move and grid buttons.
  TZOR_HomeWorkForm();
  ~TZOR_HomeWorkForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The scroll buttons: a page back (never below 0) or on; the list's
  // choice is cleared.
  void PageUp();
  void PageDown();

  // The list entry's group becomes the one being placed (inside a house
  // scene): nothing when it is that already; without stock no kind is
  // chosen; otherwise editing starts with the group's first kind.
  void ChooseEntry(uint16_t entry);

  // The pieces placed that hold stored items.
  struct PlacedEntry {
    int32_t Kind = 0, X = 0, Y = 0;
  };
  void AddPlaced(int32_t kind, int32_t x, int32_t y) { Placed.push_back({kind, x, y}); }
  // The list shows every furniture group of the home drawing object with
  // its stock (inside a house scene; elsewhere it stays empty).
  void FillKindList();
  // The own character stands in a house scene (maps 23000..24999).
  static bool InHouseScene();
  // The pieces that hold stored items (at most 120): a piece on the list may
  // be neither removed nor moved.
  static constexpr size_t kStoredMarks = 120;
  void AddStoredItemMark(int32_t kind, int32_t a, int32_t b);
  bool IsFreeOfItems(int32_t kind, int32_t a, int32_t b) const;

  std::vector<PlacedEntry> Placed;
  int32_t Page = 0;
  uint8_t Mode = 0;
  // The furnishing kind of each list entry; 0 none.
  std::vector<int32_t> EntryKinds;
  TZOR_ListBox5* List = nullptr;
  int32_t Background = -1;
  // Close, scroll up, scroll down, confirm, undo, remove, move, grid.
  std::array<Tqm_Button*, 8> Buttons{};
};
