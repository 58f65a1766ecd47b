#pragma once

// Player trade, shops, stalls, the item mall.
// Depends on: no other feature

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/module_slot.h"

struct RoleStallRec;
class Tqm_Role;

// The two portable stalls: the one of the trade level, drawn at its owner's
// character, and the timed one, placed on the map for a term.
enum class StallKind : uint8_t { TradeLevel = 0, Timed = 1 };

// The own side of a battle of war kind 19 as its battle shop reads it: the
// money and the six entries (item, count) of the battle bag.
struct TDotaSide {
  uint32_t Money = 0;
  std::array<uint16_t, 6> BagItems{};
  std::array<uint8_t, 6> BagCounts{};
};

// What the trade asks of the features built after it, which set it when
// they make their state. Unset: no battle side (the battle shop neither
// buys nor sells), no named little ghost, no stall style window.
struct TTradeHooks {
  // Fills the own side of the running battle of war kind 19; false without
  // one.
  std::function<bool(TDotaSide& side)> DotaOwnSide;
  // The running battle's command state is cleared.
  std::function<void()> ResetDotaCommand;
  // The little ghost has a name.
  std::function<bool()> HasNamedGhost;
  // The stall's style window opens.
  std::function<void()> OpenStallStyleWindow;
};
extern TTradeHooks TradeHooks;

// The feature's operations: what the rest of the program asks of it. Built
// by the shell at start-up (BuildModules) in the listed order; its state
// (features/trade/trade_state.h) is the feature's own.
class TradeState;
class TradeModule : public ModuleSlot<TradeModule> {
 public:
  // ---- the shell's wiring ----
  // What the trade feature: the mall command adds to the shared windows (ui/registries.h).
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();

  TradeModule();
  ~TradeModule();

  // The NPC shop's window is open.
  bool IsShopOpen() const;
  // The visit of the NPC shop ends: the sell basket goes back to the bag,
  // the window goes and the scene's current action ends.
  void EndNpcShop();
  // The server answered the shop's buy request with a refusal (no room or
  // load): the shop window may close again.
  void ShopBuyRefused();

  // A safe trade between two players is open.
  bool IsTrading() const;
  // The open trade ends without completing it: the own money offer and
  // items come back, the window is removed and hidden, the state freed.
  void AbandonPlayerTrade();
  // The completion question of a trade, while the OK/cancel window asks it,
  // is cancelled.
  void CancelTradeCompletionQuestion();
  // The name of a trade side: "GM" and the id for 351..360, else the online
  // player's name (empty when unknown).
  std::string TraderName(int32_t id) const;
  // A trade begins between the requester and the target: the state and
  // window of one still held are freed, its own offer not given back.
  void StartPlayerTrade(int32_t requester, int32_t target);
  // The open trade's items: one side (the own, or the partner's) put one in
  // or took one back.
  void PlayerTradeItemPut(bool own, uint16_t id, uint16_t word, uint8_t itemByte);
  void PlayerTradeItemTakenBack(bool own, uint16_t id, uint16_t word, uint8_t itemByte);
  // The money one side of the open trade offers.
  void PlayerTradeMoneyOffered(bool own, uint32_t amount);
  // The open trade is done: the partner's offer reaches the role, the trade
  // closes.
  void CompletePlayerTrade();
  // The open trade asks the player to complete it.
  void AskPlayerTradeCompletion();
  // The open trade's status line.
  void SetPlayerTradeStatus(const std::string& text);
  // The amusement coins and the points one side offers, shown by the open
  // trade's window (nothing while it has none).
  void ShowPlayerTradeCoins(bool own, uint32_t coins);
  void ShowPlayerTradePoints(bool own, uint16_t points);

  // The mall's three featured goods' item ids.
  void SetFeaturedGoods(const std::array<uint16_t, 3>& ids);
  // The item mall is shown.
  bool IsMallShown() const;
  // The item mall shows (made when there is none).
  void ShowMall();
  // The mall's goods list came: the mall (made when there is none) builds
  // its pages from it and the bulletin file, and shows.
  void ShowMallWithGoods();
  // The set-up window of the trade-level stall opens (the use of its item).
  void OpenTradeLevelStall();
  // The set-up window of the timed stall opens (the use of its item).
  void OpenTimedStall();
  // The trade-level stall's windows (the price entry, the item price, the
  // goods in and out and the buying window) close and go.
  void FreeTradeLevelStallWindows();
  // The server's answer to a price the kind's stall windows asked for the
  // item (id, second word): accepted, the kind's first pending price of the
  // item becomes the price of the role's stall entry of the item (when the
  // role has one) and the open windows show it; either way that pending
  // price ends.
  void StallPriceAnswered(StallKind kind, Tqm_Role* role, uint16_t itemId, uint16_t word, bool accepted);
  // An entry of another player's stall: the kind's buying window shows it
  // (made when there is none).
  void ShowStallOffer(StallKind kind, const RoleStallRec& offer);

  // A visit to NPC shop `shop` starts: a new shop state in place of any
  // earlier one and the open-shop request.
  void OpenNpcShop(uint16_t shop);

  // The battle field's shop of war kind `kind` opens (made when there is
  // none) as the modal window.
  void ShowDotaStore(int32_t kind);
  // The battle field's shop is open.
  bool IsDotaStoreOpen() const;
  // The battle field's shop closes and goes, with nothing sent.
  void CloseDotaStore();
  // The own bag as the battle field's shop shows it: the first cell holding
  // the item with the count empties, or the item with the count goes into
  // the first empty cell.
  void DotaStoreBagTaken(uint16_t item, uint8_t count);
  void DotaStoreBagAdded(uint16_t item, uint8_t count);

  // The materials window opens, when it is not open; true when it opened
  // now (the window then ends the NPC's action).
  bool OpenZoneStoreResources();
 private:
  friend class TradeState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<TradeState> state_;
};
