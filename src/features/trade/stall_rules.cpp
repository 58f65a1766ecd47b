/*
 * Answers the stall windows' questions from live state (own character, role, control panel, scene)
 * and from the item table, and in several checks returns the line to show as the refusal. Rows of
 * a window's copy are matched by item id plus second word, and confirmed prices are written into
 * them from the pending list. Typed numbers are tested for digits first and then read by a parser
 * that cannot wrap. Checks run in a fixed order, which decides the message a player sees when
 * several rules fail.
 */
#include "features/trade/stall_rules.h"

#include <algorithm>
#include <limits>

#include "base/qm_frameclock.h"
#include "gamedata/gb_big5.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "graphics/kits/b_sgame.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "ui/qm_controlform.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/qm_walkground.h"

namespace {

constexpr size_t kStallIntactByteAt = 173;
constexpr size_t kStallClassAt = 176;
constexpr uint8_t kStallMark = 8;
constexpr int32_t kStallMostPieces = 1000;
constexpr int32_t kStallCarriedPlaces = 300;
constexpr uint16_t kStallTradeItem = 58257;
constexpr uint16_t kStallAnyClassItem = 58276;
constexpr uint16_t kStallBeltBag = 40943;
constexpr uint16_t kStallBarredScene = 2465;

bool StallClassSellable(uint8_t cls) { return cls == 1 || cls == 2 || cls == 10 || cls == 11; }

int StallCopyRow(const std::vector<StallItemRec>& copy, uint16_t itemId, uint16_t word) {
  for (size_t i = 0; i < copy.size(); ++i)
    if (copy[i].ItemId == itemId && copy[i].Word == word) return static_cast<int>(i);
  return -1;
}

// An empty text passes too, so callers for whom empty matters test it themselves.
bool StallAllDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A digits-only text as a number, held at the top of the range.
uint64_t StallNumber(const std::string& text) {
  uint64_t n = 0;
  for (char ch : text) {
    n = n * 10 + static_cast<uint64_t>(ch - '0');
    // Stops at the first value beyond 32 bits and returns 4294967296, one above the range, so a
    // very long text cannot wrap round to a small number. Callers then clamp it or find it over
    // their limit.
    if (n > std::numeric_limits<uint32_t>::max()) return std::numeric_limits<uint32_t>::max() + uint64_t{1};
  }
  return n;
}

}  // namespace

bool HasStallPrice(const StallItemRec& entry) {
  return entry.Price1 != 0 || entry.Price2 != 0 || entry.Price3 != 0;
}

int32_t SellableKindsLimit(int32_t tradeLevel) {
  if (tradeLevel < 1 || tradeLevel > 100) return 0;
  // Level 100 would give 11, so the result is held at 10.
  return std::min(tradeLevel / 10 + 1, 10);
}

bool OwnStallFlag() {
  const Tqm_Man* own = OwnMan();
  return own && (own->StatusFlags1 & kStallMark) != 0;
}

bool PanelStallFlag() { return qm_ControlForm && qm_ControlForm->StallSetUp != 0; }

// The own character's mark counts for both kinds, the panel's flag only for the timed stall.
bool StallIsUp(StallKind kind) { return OwnStallFlag() || (kind == StallKind::Timed && PanelStallFlag()); }

int64_t StallTermLeft() {
  const Tqm_ControlForm* panel = qm_ControlForm;
  if (!panel) return 0;
  if (panel->StallFirstState == 1) return panel->StallFirstPeriod;
  // The clock runs in milliseconds and the period in seconds: period 3600, start 10000 and now
  // 70000 leave 3540. The result turns negative once the term has run out, so callers must test
  // for <= 0, not for 0.
  return int64_t{panel->StallFirstPeriod} - (int64_t{qm_NowTime} - int64_t{panel->StallFirstStart}) / 1000;
}

uint8_t StallIntactByte(uint16_t itemId) {
  // Index 0 stands for an unknown id, so it is ruled out before the record is read.
  return gamedata::ItemIndexOfId(itemId) != 0 ? gamedata::ItemRecordOfId(itemId).U8(kStallIntactByteAt) : 0;
}

uint8_t StallItemClass(uint16_t itemId) {
  return gamedata::ItemIndexOfId(itemId) != 0 ? gamedata::ItemRecordOfId(itemId).U8(kStallClassAt) : 0;
}

std::string StallItemName(uint16_t itemId) {
  return gamedata::ItemIndexOfId(itemId) != 0 ? gamedata::ItemRecordOfId(itemId).Name() : std::string();
}

bool CheckStallPutIn(StallKind kind, const std::vector<StallItemRec>& copy, uint16_t itemId, uint16_t word,
                     uint8_t pieceByte, bool onePiece, std::string& refusal) {
  refusal.clear();
  const auto refuse = [&refusal](const char* line) {
    refusal = line;
    return false;
  };
  // This refusal is silent, so it has to come before the next check, which would show a line.
  if (kind == StallKind::Timed && PanelStallFlag()) return false;
  if (OwnStallFlag()) return refuse("摆摊时不能做这件事");
  if (kind == StallKind::Timed && StallTermLeft() <= 0) return refuse("摊位期限已到期！");
  const int row = StallCopyRow(copy, itemId, word);
  // Only a new kind needs a free place; an item that already has a row may still grow in a full
  // stall.
  if (row < 0 && qm_Role1 && qm_Role1->CountStallItems() >= Tqm_Role::kStallPlaces)
    return refuse("随身摊内的物品种类已达上限");
  if (itemId == kStallBeltBag && qm_Role1 && qm_Role1->HasBeltItems()) return refuse("请先卸下霹雳腰包上的东西");
  if (itemId == kStallTradeItem) return refuse("随身摊不能摆这种东西");
  // This one id skips the class test but still has to pass the checks below.
  if (itemId != kStallAnyClassItem && !StallClassSellable(StallItemClass(itemId)))
    return refuse("随身摊不能摆这种东西");
  if (gamedata::ItemIdGroupA(itemId) == 1) return refuse("随身摊不能摆这种东西");
  const uint8_t intact = StallIntactByte(itemId);
  // A single piece must match the intact byte exactly. For a chosen count it is enough that the
  // role carries one intact piece of this variant, and without a role there is none.
  if (onePiece && pieceByte != intact) return refuse("已使用过或已受损的物品不能放入随身摊");
  if (!onePiece && (!qm_Role1 || qm_Role1->CountItemVariant(itemId, word, intact) == 0))
    return refuse("无完整的物品可放入随身摊");
  // Refuses only a row that is already full; StallPutInMost trims the count for one that is nearly
  // full.
  if (row >= 0 && copy[static_cast<size_t>(row)].Count >= kStallMostPieces) return refuse("再也放不下这样物品");
  return true;
}

int32_t StallPutInMost(const std::vector<StallItemRec>& copy, uint16_t itemId, uint16_t word) {
  int32_t most = qm_Role1 ? qm_Role1->CountItemVariant(itemId, word, StallIntactByte(itemId)) : 0;
  const int row = StallCopyRow(copy, itemId, word);
  const int32_t held = row >= 0 ? copy[static_cast<size_t>(row)].Count : 0;
  // With 50 intact pieces carried and 980 in the stall, most becomes 1000 - 980 = 20. A row
  // already above 1000 would make it negative, hence the floor of 0 below.
  if (most + held > kStallMostPieces) most = kStallMostPieces - held;
  return std::max(most, 0);
}

// Reads the pending record without removing it. With several timed requests for one item the
// oldest is applied, so it must be deleted before the next confirmation is applied.
int ApplyPendingPriceToCopy(StallKind kind, std::vector<StallItemRec>& copy, uint16_t itemId, uint16_t word) {
  const int pending = FindPendingPrice(kind, itemId, word);
  if (pending < 0) return -1;
  for (size_t i = 0; i < copy.size(); ++i) {
    if (copy[i].ItemId != itemId || copy[i].Word != word) continue;
    const StallPriceRec& p = PendingPrices(kind)[static_cast<size_t>(pending)];
    copy[i].Price1 = p.PriceItemId;
    copy[i].Price2 = p.PriceItemCount;
    copy[i].Price3 = p.Money;
    return static_cast<int>(i);
  }
  return -1;
}

std::string StallPriceText(uint16_t priceItemId, uint16_t priceItemCount, uint32_t money) {
  std::string text;
  if (priceItemId != 0) text = StallItemName(priceItemId) + " X " + std::to_string(priceItemCount);
  // The leading space is added only when an item part stands before the money.
  if (money != 0) text += text.empty() ? "金钱 " + std::to_string(money) : " 金钱 " + std::to_string(money);
  return text;
}

std::string StallBuyPriceText(uint16_t priceItemId, uint16_t priceItemCount, uint32_t money) {
  std::string items, coins;
  if (priceItemId != 0) items = StallItemName(priceItemId) + " x " + std::to_string(priceItemCount);
  if (money != 0) coins = "金钱 " + std::to_string(money);
  if (!items.empty() && !coins.empty()) return items + " + " + coins;
  // At least one part is empty here, so this gives the other alone, or "" when there is no price.
  return items + coins;
}

std::string StallRowText(StallKind kind, const std::string& name, uint16_t count) {
  if (name.size() <= 10) return name + " X " + std::to_string(count);
  if (kind == StallKind::TradeLevel) return name.substr(0, 10) + ".. X " + std::to_string(count);
  return name.substr(0, 20) + ".. x " + std::to_string(count);
}

// The position is the middle of the top edge: the area reaches to both sides of x and downwards
// from y. On scene kind 0 at (800, 640) it covers columns 660 / 16 = 41 to 940 / 16 = 58 and rows
// 640 / 16 = 40 to 780 / 16 = 48. Scene kind 1 has cells of 20, and there the trade-level stall is
// narrower and deeper than the timed one.
bool StallFootprintCells(StallKind kind, uint8_t sceneKind, int32_t x, int32_t y, StallFootprint& cells) {
  const bool timed = kind == StallKind::Timed;
  if (sceneKind == 0) {
    cells = {(x - 140) / 16, (x + 140) / 16, y / 16, (y + 140) / 16};
    return true;
  }
  if (sceneKind == 1) {
    const int32_t half = timed ? 140 : 125, depth = timed ? 140 : 150;
    cells = {(x - half) / 20, (x + half) / 20, y / 20, (y + depth) / 20};
    return true;
  }
  return false;
}

std::string StallFootprintRefusal(StallKind kind) {
  const Tqm_Man* own = OwnMan();
  // Without a scene controller the scene is treated as kind 0.
  const uint8_t sceneKind = qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0;
  if (!own) return "此地不宜摆摊";
  if (sceneKind == 1 && kind == StallKind::TradeLevel && qm_SceneCtrl && qm_SceneCtrl->MapId == kStallBarredScene)
    return "此地不宜摆摊";
  StallFootprint cells;
  if (!StallFootprintCells(kind, sceneKind, own->X, own->Y, cells)) return "此地不宜摆摊";
  // The last row and column belong to the footprint, so both loops include them; one blocked cell
  // is enough to refuse.
  for (int32_t row = cells.FirstRow; row <= cells.LastRow; ++row)
    for (int32_t column = cells.FirstColumn; column <= cells.LastColumn; ++column) {
      // The two map objects take their arguments in opposite order: column, row for MibDraw and
      // row, column for SceneHandle. Scene kind 0 also refuses cells with a walk-ground spot. A
      // map object that is null blocks nothing.
      const bool blocked = sceneKind == 0 ? (MibDraw && MibDraw->IsBlocked(column, row)) || WalkGround.SpotAt(column, row)
                                          : SceneHandle && SceneHandle->IsBlocked(row, column);
      if (blocked) return "这个地方太小了";
    }
  // Nor on a resource spot, a sand castle or another stall.
  if (ui_registry::PlacedObjectAt(own->X, own->Y)) return "这个地方太小了";
  return "";
}

int32_t MaxBuyable(const StallItemRec& offer) {
  if (!qm_Role1) return 0;
  // Only intact pieces whose second word is 0 count as payment.
  const int64_t pieces = qm_Role1->CountItemVariant(offer.Price1, 0, StallIntactByte(offer.Price1));
  const int64_t money = qm_Role1->FMoney;
  const int64_t c = offer.Price2, m = offer.Price3;
  bool pays = false;
  // With both an item and a money price, each must cover one unit. The tests for > 0 also keep the
  // divisions from dividing by zero.
  if (c > 0 && m > 0) pays = pieces / c > 0 && money / m > 0;
  else if (c > 0) pays = pieces / c > 0;
  else if (m > 0) pays = money / m > 0;
  // An offer without any price ends here as well, so it cannot be bought.
  if (!pays) return 0;
  const int32_t places = std::max(kStallCarriedPlaces - qm_Role1->CountCarriedItems(true), 0);
  const int64_t weight = gamedata::ItemIndexOfId(offer.ItemId) != 0 ? gamedata::ItemRecordOfId(offer.ItemId).Weight() : 0;
  int64_t byLoad = places;
  // With 250 of load to spare and a weight of 30, 8 pieces fit. An overloaded role gets 0 instead
  // of a negative count, and an item without weight is limited by the free places alone.
  if (weight > 0) byLoad = std::max<int64_t>((int64_t{qm_Role1->GetMaxLoad()} - qm_Role1->GetLoad()) / weight, 0);
  return static_cast<int32_t>(std::min<int64_t>(byLoad, places));
}

// Use the outputs only when "" is returned: the item id may already be set when a later check
// refuses, while the count and the money are written only at the end. An entry with no name and
// zero or empty numbers passes as a price of zeros, which cancels the sale.
std::string CheckStallPriceInput(const std::string& name, const std::string& count, const std::string& money,
                                 uint16_t& priceItemId, uint16_t& priceItemCount, uint32_t& moneyOut) {
  priceItemId = 0;
  if (!name.empty()) {
    const uint16_t at = gamedata::ItemIndexOfName(name);
    if (at == 0) return "无此样物品,请输入正确的物品名称";
    const gamedata::ItemDataRec& rec = gamedata::ItemRecords[at];
    if (!StallClassSellable(rec.U8(kStallClassAt))) return "此样物品不能交易";
    if (count.empty()) return "请输入物品数量";
    if (!IsDigits(count) || StallNumber(count) < 1) return "请输入大于1的整数";
    priceItemId = rec.ItemId();
  }
  if (!count.empty()) {
    if (!StallAllDigits(count)) return "请输入大于1的整数";
    // A count of 0 without a name has to pass, since the input window fills in "0" for an item
    // that has no price item.
    if (StallNumber(count) > 0 && name.empty()) return "请输入物品名称";
  }
  if (!money.empty() && !StallAllDigits(money)) return "请输入大于1的整数";
  // The editors take at most 4 and 7 digits.
  priceItemCount = static_cast<uint16_t>(std::min<uint64_t>(StallNumber(count), 0xFFFF));
  moneyOut = static_cast<uint32_t>(std::min<uint64_t>(StallNumber(money), 0xFFFFFFFF));
  return "";
}

std::vector<HawkRequest> HawkChanges(const std::vector<std::string>& editors, std::vector<std::string>& stored,
                                     bool simplified) {
  std::vector<HawkRequest> sent;
  // Makes sure that all five sentences exist before they are indexed; with fewer editors the
  // remaining ones stay as they are.
  stored.resize(5);
  for (size_t i = 0; i < 5 && i < editors.size(); ++i) {
    const std::string& text = editors[i];
    const std::string out = simplified ? GbToBig5(text, true) : text;
    if (out == stored[i]) continue;
    sent.push_back({static_cast<uint8_t>(i + 1), out});
    stored[i] = text.substr(0, 20);
  }
  return sent;
}

StallWithdrawal CheckStallWithdrawal(const std::string& text, uint32_t carried, int64_t stallMoney,
                                     uint32_t& amount) {
  amount = 0;
  if (text.empty()) return StallWithdrawal::Empty;
  if (!StallAllDigits(text)) return StallWithdrawal::NotDigits;
  const uint64_t n = StallNumber(text);
  // The sum is taken in 64 bits so that it cannot wrap. With 5999000 carried, 1000 may be
  // withdrawn and 1001 is refused.
  if (uint64_t{carried} + n > kStallCarryLimit) return StallWithdrawal::OverCarryLimit;
  if (static_cast<int64_t>(n) > stallMoney) return StallWithdrawal::OverStallMoney;
  // Zero is tested after the limits, so a role already carrying more than the limit gets
  // OverCarryLimit even for 0. In every outcome but Send, amount stays 0.
  if (n == 0) return StallWithdrawal::Zero;
  amount = static_cast<uint32_t>(n);
  return StallWithdrawal::Send;
}
