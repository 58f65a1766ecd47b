// The sales stall: its keeper's window (goods put up for sale, at most 30)
// and the buyer's window, where a visitor chooses goods to buy.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

// One goods row of a sales stall.
struct StallSaleEntry {
  std::string Name;  // at most 10 bytes
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint32_t PriceValue = 0;  // the item table's price value
  uint32_t Price = 0;       // the keeper's asking price
  uint8_t Used = 0;         // 1 for a row that holds goods
  uint8_t Chosen = 0;       // the buyer picked the row
  uint8_t Number = 0;       // the row's 1-based place in the stall

  bool operator==(const StallSaleEntry&) const = default;
};

// The rows of a sales stall window and their scroll figures.
class TPelk_StallRows : public Tqm_Form {
 public:
  static constexpr size_t kRows = 30;
  static constexpr int32_t kRowsShown = 10;

  // Row count := the goods count; the scroll step and rows shown follow.
  void FitRows(int32_t count);

  std::array<StallSaleEntry, kRows> Entries{};
  int32_t RowCount = 0;
  int32_t TopRow = 0;
  int32_t ScrollStep = 0;
  int32_t RowsShown = 0;
};

class TPelk_ChandleryForm : public TPelk_StallRows {
 public:
  // Shows the goods: rows fitted to the home's goods count, active and
  // modal; the keeper's window counts as open.
  void Open();
  // Puts goods into the first row not in use; the goods count rises and
  // the row takes it as its number. False when every row is in use.
  bool AddEntry(const std::string& name, uint16_t itemId, uint32_t price, uint32_t priceValue, uint8_t itemByte,
                uint16_t word);
};

class TPelk_Chandlery_BuyerForm : public TPelk_StallRows {
 public:
  static constexpr size_t kChoiceBytes = 300;

  // Shows the goods: rows fitted to the home's goods count, active and modal.
  void Open();
  // A purchase ended: the item cells' mode back to 1, the buyer's window
  // freed and forgotten, the keeper's window object too, and the stall
  // closed with the server.
  void FinishPurchase();

  std::array<uint8_t, kChoiceBytes> Choices{};  // the buyer's basket
  int32_t Total = 0;
};

// The windows; null while they are not open.
extern TPelk_ChandleryForm* ChandleryForm;
extern TPelk_Chandlery_BuyerForm* ChandleryBuyerForm;
