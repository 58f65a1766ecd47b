// The auction feature's state: its windows and records, kept by the feature's
// own files (its module's operations are what others call). Made once, by
// the module at start-up; tests reach it here.
#pragma once
#include <cstdint>
#include <memory>

#include "features/auction/auction_module.h"
#include "graphics/qm_menuhandler.h"

class TWex_SellsMainForm;
class TWex_SellsSelectObjForm;
class Tzor_InputPriceForm;
class Tzor_MonthCard_info_type;
class Wex_SellsHandle;

class AuctionState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  AuctionState(const AuctionState&) = delete;
  AuctionState& operator=(const AuctionState&) = delete;

  static AuctionState& Of(AuctionModule& module) { return *module.state_; }

  AuctionState();

  // tzor_monthcard
  // The list window and the listing form (null while not open).
  OwnedForm<Tzor_MonthCard_info_type> MonthCardInfo;
  OwnedForm<Tzor_InputPriceForm> CardPriceForm;

  // wex_sellshandle
  // The auction state (null while the auction window is closed).
  std::unique_ptr<Wex_SellsHandle> SellsHandle;

  // wex_sellsmainform
  // The auction window while it exists (null otherwise).
  OwnedForm<TWex_SellsMainForm> Wex_SellsMainForm;

  // wex_sellsselectobjform
  // The batch selection window (null until the first sell button, and after
  // the auction house closes).
  OwnedForm<TWex_SellsSelectObjForm> Wex_SellsSelectObjForm;

  // Set when a battle start, the activity reset or a tournament's waiting
  // room closed the auction house; the sale results 4 to 7 clear it.
  uint8_t AuctionInterrupted = 0;
};
