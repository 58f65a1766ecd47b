// What a test looks at of the trade module in use (the one the test's fresh
// modules built), and what it puts in place that no message reaches in a
// unit test.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "features/trade/mib_store.h"
#include "features/trade/mib_store_form.h"
#include "features/trade/mib_zonestoreresform.h"
#include "features/trade/pya_store.h"
#include "features/trade/stall_forms.h"
#include "features/trade/stall_pending_prices.h"
#include "features/trade/trade_module.h"
#include "features/trade/trade_state.h"
#include "features/trade/wex_playertrade.h"
#include "features/trade/zor_dotastore.h"
#include "graphics/qm_menuhandler.h"
#include "support/views/hand_over.h"

class TradeView {
 public:
  explicit TradeView(TradeModule& module = TradeModule::Get()) : state_(TradeState::Of(module)) {}

  // ---- what a test looks at ----
  // The NPC shop of the current visit, else null.
  TMib_Store* Shop() const { return state_.Mib_Store.get(); }
  // The NPC shop's window while it exists, else null.
  TMib_Store_Form* ShopWindow() const { return state_.Mib_Store_Form.get(); }
  // The materials window while it is open, else null.
  TMib_ZoneStoreResForm* MaterialsWindow() const { return state_.ZoneStoreResForm.get(); }
  // The mall's bulletin as last loaded.
  const std::vector<TPya_Bulletin>& Bulletin() const { return state_.PyaBulletin; }
  // The mall window once it has been opened, else null.
  TPya_store* MallWindow() const { return state_.PyaStore.get(); }
  // The mall's three featured goods (item ids).
  const std::array<uint16_t, 3>& FeaturedIds() const { return state_.PyaFeaturedIds; }
  // The stall windows while they are open, else null: of the trade-level
  // stall and of the timed stall.
  TB_StallInOutItemForm* TradeLevelStallSetUpWindow() const { return state_.B_StallInOutItemForm.get(); }
  TK_StallInOutItemForm* TimedStallSetUpWindow() const { return state_.K_StallInOutItemForm.get(); }
  TB_SetItemPriceForm* TradeLevelStallPriceList() const { return state_.B_SetItemPriceForm.get(); }
  TK_SetItemPriceForm* TimedStallPriceList() const { return state_.K_SetItemPriceForm.get(); }
  TB_InputPriceForm* TradeLevelStallPriceInput() const { return state_.B_InputPriceForm.get(); }
  TK_InputPriceForm* TimedStallPriceInput() const { return state_.K_InputPriceForm.get(); }
  TB_SetHawkString* TradeLevelStallHawkingWindow() const { return state_.B_SetHawkString.get(); }
  TK_SetHawkString* TimedStallHawkingWindow() const { return state_.K_SetHawkString.get(); }
  TB_StallTradeForm* TradeLevelStallBuyWindow() const { return state_.B_StallTradeForm.get(); }
  TK_StallTradeForm* TimedStallBuyWindow() const { return state_.K_StallTradeForm.get(); }
  // The timed stall's money withdrawal window while it is open, else null.
  Tzor_InputEditForm_Money* StallMoneyWindow() const { return state_.zor_InputEditForm_Money.get(); }
  // The prices sent and not yet answered, of each stall.
  const std::vector<StallPriceRec>& TradeLevelPendingPrices() const { return state_.B_PendingPrices; }
  const std::vector<StallPriceRec>& TimedPendingPrices() const { return state_.K_PendingPrices; }
  // The trade with another player while it is open, else null.
  Wex_PlayerTradeHandle* PlayerTrade() const { return state_.PlayerTrade.get(); }
  // That trade's window while it is open, else null.
  Wex_PlayerTradeItemForm* PlayerTradeWindow() const { return state_.PlayerTradeItemForm.get(); }
  // The battle shop's window while it is open, else null.
  TZor_DotaStore* DotaShopWindow() const { return state_.DotaStore.get(); }

  // ---- what a test puts in place ----
  // (a shop or window handed over is the module's from then on)
  TMib_Store& PlaceShop(std::unique_ptr<TMib_Store> shop) {
    return test_views::HandOver(state_.Mib_Store, std::move(shop));
  }
  TMib_Store_Form& PlaceShopWindow(std::unique_ptr<TMib_Store_Form> window) {
    return test_views::HandOver(state_.Mib_Store_Form, std::move(window));
  }
  TMib_ZoneStoreResForm& PlaceMaterialsWindow(std::unique_ptr<TMib_ZoneStoreResForm> window) {
    return test_views::HandOver(state_.ZoneStoreResForm, std::move(window));
  }
  TPya_store& PlaceMallWindow(std::unique_ptr<TPya_store> window) {
    return test_views::HandOver(state_.PyaStore, std::move(window));
  }
  TZor_DotaStore& PlaceDotaShopWindow(std::unique_ptr<TZor_DotaStore> window) {
    return test_views::HandOver(state_.DotaStore, std::move(window));
  }
  // The timed stall's money withdrawal window, made (and registered) when
  // there is none.
  Tzor_InputEditForm_Money& EnsureStallMoneyWindow() { return EnsureManagedForm(state_.zor_InputEditForm_Money); }
  // The windows go (out of the window manager first), as when they close.
  void FreeShopWindow() { state_.Mib_Store_Form.reset(); }
  void FreeMaterialsWindow() { state_.ZoneStoreResForm.reset(); }
  void FreeMallWindow() { state_.PyaStore.reset(); }
  void FreeDotaShopWindow() { state_.DotaStore.reset(); }

 private:
  TradeState& state_;
};
