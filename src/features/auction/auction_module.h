#pragma once

// The auction house, the stored-value card market.
// Depends on: items, services, trade

class TWex_SellsMainForm;
class TWex_SellsSelectObjForm;
class Tzor_InputPriceForm;
class Tzor_MonthCard_info_type;
class Wex_SellsHandle;

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class AuctionModule {
 public:
  static AuctionModule& Get();

  // tzor_monthcard
  // The list window and the listing form (null while not open).
  Tzor_MonthCard_info_type* MonthCardInfo = nullptr;
  Tzor_InputPriceForm* CardPriceForm = nullptr;

  // wex_sellshandle
  // The auction state (null while the auction window is closed).
  Wex_SellsHandle* SellsHandle = nullptr;

  // wex_sellsmainform
  // The auction window while it exists (null otherwise).
  TWex_SellsMainForm* Wex_SellsMainForm = nullptr;

  // wex_sellsselectobjform
  // The batch selection window (null until the first sell button, and after
  // the auction house closes).
  TWex_SellsSelectObjForm* Wex_SellsSelectObjForm = nullptr;
};
