// The trade feature's state: its windows and records, kept by the feature's
// own files (its module's operations are what others call). Made once, by
// the module at start-up; tests reach it here.
#pragma once

#include <memory>

#include "features/trade/pya_store.h"
#include "features/trade/stall_pending_prices.h"
#include "features/trade/trade_module.h"
#include "graphics/qm_menuhandler.h"

class TB_InputPriceForm;
class TB_SetHawkString;
class TB_SetItemPriceForm;
class TB_StallInOutItemForm;
class TB_StallTradeForm;
class TK_InputPriceForm;
class TK_SetHawkString;
class TK_SetItemPriceForm;
class TK_StallInOutItemForm;
class TK_StallTradeForm;
class TMib_Store;
class TMib_Store_Form;
class TMib_ZoneStoreResForm;
class TZor_DotaStore;
class Tzor_InputEditForm_Money;
class Wex_PlayerTradeHandle;
class Wex_PlayerTradeItemForm;

class TradeState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  TradeState(const TradeState&) = delete;
  TradeState& operator=(const TradeState&) = delete;

  static TradeState& Of(TradeModule& module) { return *module.state_; }

  TradeState();

  // mib_store
  // The shop of the current visit (null while no shop is open).
  std::unique_ptr<TMib_Store> Mib_Store;

  // mib_store_form
  // The shop window while it exists (null otherwise).
  OwnedForm<TMib_Store_Form> Mib_Store_Form;

  // mib_zonestoreresform
  // The materials window while it is open (null otherwise).
  OwnedForm<TMib_ZoneStoreResForm> ZoneStoreResForm;

  // pya_store
  // The bulletin (replaced by each LoadBulletin that finds the file).
  std::vector<TPya_Bulletin> PyaBulletin{};
  // The mall window (null until first opened).
  OwnedForm<TPya_store> PyaStore;
  // The three featured goods' item ids (code 172 sub-code 52).
  std::array<uint16_t, 3> PyaFeaturedIds{};

  // stall_forms
  // The windows while they are open (null otherwise).
  OwnedForm<TB_StallInOutItemForm> B_StallInOutItemForm;
  OwnedForm<TK_StallInOutItemForm> K_StallInOutItemForm;
  OwnedForm<TB_SetItemPriceForm> B_SetItemPriceForm;
  OwnedForm<TK_SetItemPriceForm> K_SetItemPriceForm;
  OwnedForm<TB_InputPriceForm> B_InputPriceForm;
  OwnedForm<TK_InputPriceForm> K_InputPriceForm;
  OwnedForm<TB_SetHawkString> B_SetHawkString;
  OwnedForm<TK_SetHawkString> K_SetHawkString;
  OwnedForm<TB_StallTradeForm> B_StallTradeForm;
  OwnedForm<TK_StallTradeForm> K_StallTradeForm;
  OwnedForm<Tzor_InputEditForm_Money> zor_InputEditForm_Money;

  // stall_pending_prices
  // The pending prices of the trade-level stall and of the timed stall;
  // emptied when the game stage ends.
  std::vector<StallPriceRec> B_PendingPrices{};
  std::vector<StallPriceRec> K_PendingPrices{};

  // wex_playertrade
  // The open trade; null while none is open.
  std::unique_ptr<Wex_PlayerTradeHandle> PlayerTrade;
  // The open trade's window; null while none is open.
  OwnedForm<Wex_PlayerTradeItemForm> PlayerTradeItemForm;

  // zor_dotastore
  // The shop window while it is open (null otherwise).
  OwnedForm<TZor_DotaStore> DotaStore;
};
