// The purchase stall window: the keeper's wanted items (at most 12, each a
// quantity and the sum paid for it) and the catalogue of the items a stall
// may buy up, built from the item table.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

// A catalogue row: an item the stall may buy up, and what the keeper wants
// of it.
struct PurchaseCatalogueEntry {
  std::string Name;  // at most 12 bytes
  uint16_t ItemId = 0;
  uint8_t ItemByte = 0;  // the item's default byte (item table offset 173)
  uint32_t PriceValue = 0;
  uint32_t Quantity = 0;
  uint32_t Amount = 0;
  uint8_t Wanted = 0;  // 1 while the item stands in the wanted list
};

// A wanted item of the stall.
struct PurchaseWantSlot {
  std::string Name;  // at most 10 bytes
  uint16_t ItemId = 0;
  uint8_t ItemByte = 0;
  uint32_t PriceValue = 0;
  uint32_t Quantity = 0;
  uint32_t Amount = 0;  // the sum paid for the quantity
  uint8_t Position = 0; // 1..12, the server's number of the order

  bool operator==(const PurchaseWantSlot&) const = default;
};

class TPelk_FurnitureItemImage;
class Tqm_Button;
class Tqm_ScrollButton;

class TPelk_RegraterForm : public Tqm_Form {
 public:
  static constexpr size_t kSlots = 12;
  static constexpr size_t kCatalogueMax = 2500;
  static constexpr int32_t kRowsShown = 10;
  static constexpr int32_t kThumbLowest = 107, kThumbHighest = 306;

  // The window, its buttons and its 12 cells (item cell mode 2).
  TPelk_RegraterForm();
  ~TPelk_RegraterForm() override;
  // Empties the wanted list before a contents message refills it.
  void ClearSlots();
  // Appends a received wanted item; false (nothing stored) with all 12 in
  // use.
  bool AddSlot(uint8_t position, uint16_t itemId, uint32_t quantity, uint32_t amount);
  // Close button (and a sale through the confirmation): item cell mode 1,
  // the window ends, 0x9E 0x1D goes out.
  void CloseClick();
  // A row press of the keeper: refusals, or the quantity and amount window
  // for an entry not yet wanted.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The catalogue row under a window-relative point; -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  // Sends the want request for the chosen row with the lowest free position
  // (marked taken at once); false when every position is marked.
  bool SendWant(uint32_t quantity, uint32_t amount);
  // The page buttons (10 rows) and the thumb's place.
  void PageUp();
  void PageDown();
  void PlaceThumb();
  // The thumb dragged: with more than 10 rows the first row follows it.
  void ThumbMoved();
  void Draw(Tqm_MenuHandler& handler) override;

  // True for the item ids a purchase stall may buy up.
  static bool IsPurchasable(uint16_t id);
  // The catalogue name of an item name, read character by character (a
  // two-byte character's trail byte is never taken for a mark): the part
  // after the first ")", else from the character after the first "_" (no
  // cut when that start is just past the end), at most 12 bytes without
  // splitting a character.
  static std::string CatalogueName(const std::string& name);
  // Rebuilds the catalogue from the item table and matches the wanted
  // slots to it (their names and item fields come from their rows; the
  // rows take the slots' quantities and amounts); marks the slots'
  // positions taken.
  void BuildCatalogue();
  // Builds the catalogue and shows the window active and modal.
  void Open();
  // Gives a position back (a refused or removed order); false outside 1..12.
  bool FreePosition(uint8_t position);

  std::vector<PurchaseCatalogueEntry> Catalogue;
  std::array<PurchaseWantSlot, kSlots> Slots{};
  uint8_t SlotCount = 0;
  // Position p is taken while entry p - 1 holds p.
  std::array<int32_t, kSlots> Positions{};
  int32_t FirstRow = 0;
  int32_t RowsShown = 0;
  int32_t RowCount = 0;
  int32_t ChosenRow = -1;  // the catalogue row the keeper last chose
  int32_t ThumbTop = kThumbLowest;
  int32_t Background = -1, Decoration = -1, ThumbPicture = -1;
  // The thumb beside the rows (dragged, it scrolls them).
  Tqm_ScrollButton* Thumb = nullptr;
  std::array<TPelk_FurnitureItemImage*, kSlots> Cells{};
  // The close box (Esc presses it too).
  Tqm_Button* CloseButton = nullptr;

 private:
  bool closed_ = false;
};
