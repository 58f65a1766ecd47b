// The rules both portable stalls share: what may go into the stall, the
// limits, the price texts, whether the stall is up, where it may be set up,
// how many pieces a buyer may take, and the checks of the price input, the
// hawking sentences and the money withdrawal.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "features/trade/stall_pending_prices.h"

struct RoleStallRec;
// One entry of the portable stall (the role's record).
using StallItemRec = RoleStallRec;

// An entry has a price when its price item, price item count or money is set.
bool HasStallPrice(const StallItemRec& entry);
// How many priced kinds the trade-level stall may hold at a trade level:
// one per ten levels from 1 (1..9 give 1, 90..100 give 10); 0 and above 100
// give 0.
int32_t SellableKindsLimit(int32_t tradeLevel);

// The own character's stall mark (bit value 8 of its first status flags).
bool OwnStallFlag();
// The control panel's own-stall flag (the timed stall on the map).
bool PanelStallFlag();
bool StallIsUp(StallKind kind);
// The control panel's remaining stall term in seconds (a frozen term keeps
// its whole length).
int64_t StallTermLeft();

// Item-table values the stall reads: the item-table byte of an intact
// piece, the class byte, the weight and the name ("" for an unknown id).
uint8_t StallIntactByte(uint16_t itemId);
uint8_t StallItemClass(uint16_t itemId);
std::string StallItemName(uint16_t itemId);

// The checks of putting items in, in order, for one piece (pieceByte is
// the piece's item-table byte) or for a chosen count. copy is the window's
// copy of the stall. Returns true when the item may go in; otherwise
// refusal holds the line to show, empty when nothing is said.
bool CheckStallPutIn(StallKind kind, const std::vector<StallItemRec>& copy, uint16_t itemId, uint16_t word,
                     uint8_t pieceByte, bool onePiece, std::string& refusal);
// The highest count of a chosen put-in: the intact pieces in free bag slots,
// lowered so that the stall holds at most 1000.
int32_t StallPutInMost(const std::vector<StallItemRec>& copy, uint16_t itemId, uint16_t word);
// The server confirmed the price of an item: its row of the window's copy
// takes the pending price of the item. Returns the row, -1 when the copy
// has no row of the item or the item has no pending price.
int ApplyPendingPriceToCopy(StallKind kind, std::vector<StallItemRec>& copy, uint16_t itemId, uint16_t word);

// The price as the set-up and price windows show it: "name X count", then
// the money ("金钱 " and the amount); "" when there is no price.
std::string StallPriceText(uint16_t priceItemId, uint16_t priceItemCount, uint32_t money);
// The price as the buying window shows it: "name x count" and "金钱 amount",
// joined with " + ".
std::string StallBuyPriceText(uint16_t priceItemId, uint16_t priceItemCount, uint32_t money);
// A row of the set-up window: long names are cut (10 bytes and ".. X " for
// the trade-level stall, 20 bytes and ".. x " for the timed one).
std::string StallRowText(StallKind kind, const std::string& name, uint16_t count);

// Whether the stall may be set up where the own character stands: "" when
// it may, else the refusal line.
std::string StallFootprintRefusal(StallKind kind);
// The cells the footprint covers: columns and rows of the cell size for
// the own position (x, y) on a scene kind; false for a scene kind where no
// stall may stand.
struct StallFootprint {
  int32_t FirstColumn = 0, LastColumn = 0, FirstRow = 0, LastRow = 0;
};
bool StallFootprintCells(StallKind kind, uint8_t sceneKind, int32_t x, int32_t y, StallFootprint& cells);

// The highest count a buyer may take of an offer: 0 when the price cannot
// be paid once; else the free bag places, or fewer by the load.
int32_t MaxBuyable(const StallItemRec& offer);

// The price input's checks, in order: "" when the entry is sound (the
// price item id, its count and the money are then set), else the line.
std::string CheckStallPriceInput(const std::string& name, const std::string& count, const std::string& money,
                                 uint16_t& priceItemId, uint16_t& priceItemCount, uint32_t& money_out);

// The hawking window's OK: the sentences to send (number 1..5 and text) and
// the role's sentences afterwards.
struct HawkRequest {
  uint8_t Number = 0;
  std::string Text;
  bool operator==(const HawkRequest&) const = default;
};
std::vector<HawkRequest> HawkChanges(const std::vector<std::string>& editors, std::vector<std::string>& stored,
                                     bool simplified);

// The stall street's map: entering it closes the own stall.
constexpr uint16_t kStallStreetMap = 66;

// The money withdrawal's checks of a typed amount.
enum class StallWithdrawal { Empty, NotDigits, OverCarryLimit, OverStallMoney, Zero, Send };
constexpr uint32_t kStallCarryLimit = 6000000;
StallWithdrawal CheckStallWithdrawal(const std::string& text, uint32_t carried, int64_t stallMoney,
                                     uint32_t& amount);
