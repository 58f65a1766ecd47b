// The shop of the battles of war kind 19: a modal window with the goods of
// one of six goods tables under dat and the six slots of the player's
// battle bag, each an item grid. A press on a good released on it asks the
// server to buy it into the bag, one on a bag item asks it to sell it; money
// and bag belong to the player's team slot (Warkind19SlotTable), which this
// window only reads.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;
class Tqm_TabButton;

// One record of a goods table.
struct DotaGoodsRec {
  uint16_t ItemId = 0;  // 0 = no good
  uint8_t CellByte = 0;
  int32_t Price = 0;
};

class TZor_DotaStore : public Tqm_Form {
 public:
  static constexpr size_t kRecordSize = 96;
  static constexpr size_t kRecordCount = 500;
  static constexpr size_t kTableSize = kRecordSize * kRecordCount;  // 48,000
  static constexpr int kMostGoods = 255;
  static constexpr int kBagSlots = 6;

  // Builds the window and loads the goods table of the own character's map
  // (kind 3 chooses the fourth table on the maps that have one).
  explicit TZor_DotaStore(int32_t kind);
  ~TZor_DotaStore() override;

  void Paint() override;

  // The table file of a map and kind ("dat\dthing.tbl" ...).
  static std::string TableName(int32_t map, int32_t kind);
  // Reads a table: exactly 48,000 bytes, else no goods and no cell events.
  // The goods grid takes the records with an item id among the first N
  // records (N the number of such records, at most 255), each with its
  // cell byte.
  void LoadTable(std::string_view bytes);
  // The battle bag's six slots into the bag grid, in slot order.
  void LoadBag();
  void Open();

  // A release on a good (its item id) and on a battle-bag cell (its item id
  // and byte).
  void GoodsCellClick(uint16_t itemId);
  void BagCellClick(uint16_t itemId, uint8_t cellByte);
  void BuyTabClick();
  void SellTabClick();
  // Closes the window; outside the maps 17011..17090 the battle gets the
  // cell command that ends the shop's state.
  void CloseClick();

  uint8_t CellCount = 0;
  uint8_t SellMode = 0;
  // The whole table in file order.
  std::vector<DotaGoodsRec> Table;
  // The goods (four rows of five, a scroll bar) and the battle bag (two rows
  // of three); a cell holds the item id and, as its kind, the byte. Neither
  // lets its items be dragged onto another grid.
  TDrel_Grid* GoodsGrid = nullptr;
  TDrel_Grid* BagGrid = nullptr;
  Tqm_TabButton* BuyTab = nullptr;
  Tqm_TabButton* SellTab = nullptr;
};

// Opens the shop of war kind 19 (made when there is none) and makes it the
// modal window.
void ShowDotaStore(int32_t kind);
