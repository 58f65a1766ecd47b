/*
 * Gives other code access to the auction through one module, which owns the AuctionState and
 * answers from it. Creating that state subscribes to two events: leaving the game frees the
 * windows, and the start of a battle interrupts an open auction.
 */
#include "features/auction/auction_module.h"

#include "base/game_events.h"
#include "features/auction/auction_state.h"
#include "features/auction/tzor_monthcard.h"
#include "features/auction/wex_sellshandle.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/auction/wex_sellsselectobjform.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_noteform.h"

namespace {

// The game ends: the auction's windows and its state go, with the card
// market's windows.
void LeaveAuctionGame() {
  AuctionState& s = AuctionState::Of(AuctionModule::Get());
  FreeManagedForm(s.Wex_SellsSelectObjForm);
  // RankPop is reached through the main form, so it has to be freed before that form goes.
  if (s.Wex_SellsMainForm) FreeManagedForm(s.Wex_SellsMainForm->RankPop);
  FreeManagedForm(s.Wex_SellsMainForm);
  DropAuctionState();
  FreeManagedForm(s.CardPriceForm);
  FreeManagedForm(s.MonthCardInfo);
}

}  // namespace

AuctionState::AuctionState() {
  GameEvent<GameLeaving>::Subscribe(kGameLeavingAuction, [](const GameLeaving&) { LeaveAuctionGame(); });
  // An open auction closes, marked until the next sale result 4 to 7.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedAuction, [](const BattleStarted&) {
    RunGuarded("hiding the windows for the battle", [] {
      // With no auction open, neither the note nor the interruption mark is set.
      if (!AuctionModule::Get().IsAuctionOpen()) return;
      AddNote("PK中..玩家拍卖物品不会遗失..", 0);
      AuctionModule::Get().InterruptAuction();
    });
  });
}

AuctionModule::~AuctionModule() = default;

AuctionModule::AuctionModule() {
  state_ = std::make_unique<AuctionState>();
}

bool AuctionModule::IsAuctionOpen() const { return state_->Wex_SellsMainForm != nullptr; }

// The leading :: selects the free function; without it the method would call itself endlessly.
void AuctionModule::CloseAuction() { ::CloseAuction(); }

bool AuctionModule::InterruptAuction() {
  if (!IsAuctionOpen()) return false;
  // Set before closing, so the mark is already in place while the auction closes.
  AuctionState::Of(AuctionModule::Get()).AuctionInterrupted = 1;
  CloseAuction();
  return true;
}

std::string AuctionModule::ItemName(uint16_t itemId) const { return AuctionItemName(itemId); }

// Tests the handle, not the window, so the answer can differ from IsAuctionOpen.
bool AuctionModule::IsAuctionInUse() const { return state_->SellsHandle != nullptr; }

void AuctionModule::SetChannelBidFloor(uint8_t channel, uint8_t floor) {
  Wex_SellsHandle* state = state_->SellsHandle.get();
  // Channels count from 1 and the array from 0: channel 4 uses index 3, while 0 and 5 are ignored.
  if (!state || channel < 1 || channel > 4) return;
  state->Channels[static_cast<size_t>(channel - 1)].BidFloor = floor;
}

void AuctionModule::ShowOwnSaleRank(uint8_t channel, const std::string& name) {
  TWex_SellsMainForm* form = state_->Wex_SellsMainForm.get();
  // Without a visible rank popup the update is dropped, not kept for later.
  if (form && form->RankPopVisible()) form->UpdateMySellRanks(channel, name);
}
