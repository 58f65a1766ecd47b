// What a test looks at of the auction module in use (the one the test's
// fresh modules built), and what it puts in place that no message reaches in
// a unit test.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "features/auction/auction_module.h"
#include "features/auction/auction_state.h"
#include "features/auction/tzor_monthcard.h"
#include "features/auction/wex_sellshandle.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/auction/wex_sellsselectobjform.h"
#include "support/views/hand_over.h"

class AuctionView {
 public:
  explicit AuctionView(AuctionModule& module = AuctionModule::Get()) : state_(AuctionState::Of(module)) {}

  // ---- what a test looks at ----
  // The stored-value card market's list window while it is open, else null.
  Tzor_MonthCard_info_type* MonthCardList() const { return state_.MonthCardInfo.get(); }
  // The card market's listing form while it is open, else null.
  Tzor_InputPriceForm* CardPriceWindow() const { return state_.CardPriceForm.get(); }
  // The auction house's state while it is in use, else null.
  Wex_SellsHandle* Auction() const { return state_.SellsHandle.get(); }
  // The auction window while it exists, else null.
  TWex_SellsMainForm* AuctionWindow() const { return state_.Wex_SellsMainForm.get(); }
  // The batch selection window while it exists, else null.
  TWex_SellsSelectObjForm* BatchWindow() const { return state_.Wex_SellsSelectObjForm.get(); }
  // A battle, the activity reset or a waiting room closed the auction
  // house and no sale result 4 to 7 has come since (1), else 0.
  uint8_t AuctionInterrupted() const { return state_.AuctionInterrupted; }

  // ---- what a test puts in place ----
  // (a window handed over is the module's from then on)
  TWex_SellsMainForm& PlaceAuctionWindow(std::unique_ptr<TWex_SellsMainForm> window) {
    return test_views::HandOver(state_.Wex_SellsMainForm, std::move(window));
  }
  // The auction window goes (out of the window manager first) and leaves
  // the auction's state behind.
  void FreeAuctionWindow() { state_.Wex_SellsMainForm.reset(); }
  // The interruption mark stands at `value` (1 interrupted, 0 not).
  void SetAuctionInterrupted(uint8_t value) { state_.AuctionInterrupted = value; }

 private:
  AuctionState& state_;
};
