/*
 * Building the state hooks the rewards into the items and the card window; the module's operations
 * forward to window functions, and only the daily-login offer consults the reward records first.
 */
#include "features/rewards/rewards_module.h"

#include "features/items/items_module.h"
#include "features/rewards/card_system.h"
#include "features/rewards/day_login.h"
#include "features/rewards/drel_bonus.h"
#include "features/rewards/item_exchange.h"
#include "features/rewards/rewards_state.h"
#include "graphics/qm_menuhandler.h"

TRewardsHooks RewardsHooks;

RewardsState::RewardsState() {
  // The items open the bonus pop-up and the card system.
  ItemsHooks.OpenBonusPopup = OpenBonusPopup;
  ItemsHooks.OpenCardSystem = OpenCardSystem;
  // The card window reads the collected cards and the claimed set rewards.
  CardHooks.IsCardCollected = [](int key) { return RewardsState::Of(RewardsModule::Get()).Rewards.GetCardFlag(key); };
  // Looks the module up at each call, so the hook keeps no pointer to this state.
  CardHooks.IsSetRewardClaimed = [](int id) { return RewardsState::Of(RewardsModule::Get()).Rewards.GetCardSetFlag(id); };
}

// Defined here because unique_ptr needs the complete RewardsState to delete it.
RewardsModule::~RewardsModule() = default;

RewardsModule::RewardsModule() {
  state_ = std::make_unique<RewardsState>();
}

void RewardsModule::OpenDailyLogin() { OpenDayLogin(); }

void RewardsModule::OfferDailyLoginOnNotice() {
  const Tqm_RewardRecords& records = state_->Rewards;
  if (records.GetFlag40(10)) return;
  for (const Tqm_RewardRecords::RewardSlot& slot : records.RewardSlots) {
    // The first slot of kind 5 decides: with {5, 0} before {5, 3} nothing opens.
    if (slot.Kind != 5) continue;
    if (slot.Value > 0) OpenDayLogin();
    return;
  }
}

// Without the leading :: the method would call itself.
void RewardsModule::OpenItemExchange() { ::OpenItemExchange(); }

void RewardsModule::CloseRewardWindows() {
  CloseDayLogin();
  CloseItemExchange();
  CloseCardSystem();
}

void RewardsModule::AskReferrer(bool byName) { ::AskReferrer(byName); }
