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
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint32_t PriceValue = 0;
  uint32_t Quantity = 0;
  uint32_t Amount = 0;
  uint8_t Wanted = 0;  // 1 while the item stands in the wanted list
};

// A wanted item of the stall.
struct PurchaseWantSlot {
  std::string Name;  // at most 10 bytes
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint32_t PriceValue = 0;
  uint32_t Quantity = 0;
  uint32_t Amount = 0;  // the sum paid for the quantity
  uint8_t Position = 0; // 1..12, the server's number of the order

  bool operator==(const PurchaseWantSlot&) const = default;
};

class TPelk_RegraterForm : public Tqm_Form {
 public:
  static constexpr size_t kSlots = 12;
  static constexpr size_t kCatalogueMax = 2500;
  static constexpr int32_t kRowsShown = 10;

  // True for the item ids a purchase stall may buy up.
  static bool IsPurchasable(uint16_t id);
  // The catalogue name of an item name: the part after the first ")", else
  // from two bytes after the first "_" (no cut when that start is just past
  // the end), at most 12 bytes.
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
};

// The window; null while it is not open.
extern TPelk_RegraterForm* RegraterForm;
