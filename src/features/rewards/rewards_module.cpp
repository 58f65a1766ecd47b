#include "features/rewards/rewards_module.h"

#include "features/items/items_module.h"
#include "features/rewards/card_system.h"
#include "features/rewards/day_login.h"
#include "features/rewards/drel_bonus.h"
#include "features/rewards/item_exchange.h"
#include "features/rewards/rewards_state.h"

RewardsState& RewardsState::Get() {
  static RewardsState state;
  return state;
}

RewardsState::RewardsState() {
  // The items open the bonus pop-up and the card system.
  ItemsHooks.OpenBonusPopup = OpenBonusPopup;
  ItemsHooks.OpenCardSystem = OpenCardSystem;
}

RewardsModule& RewardsModule::Get() {
  static RewardsModule module;
  return module;
}

RewardsModule::RewardsModule() { RewardsState::Get(); }

void RewardsModule::WireCardRecords(std::function<bool(int key)> isCardCollected,
                                    std::function<bool(int setId)> isSetRewardClaimed) {
  CardHooks.IsCardCollected = std::move(isCardCollected);
  CardHooks.IsSetRewardClaimed = std::move(isSetRewardClaimed);
}

void RewardsModule::UnwireCardRecords() { CardHooks = TCardHooks{}; }

void RewardsModule::OpenDailyLogin() { OpenDayLogin(); }

void RewardsModule::OpenItemExchange() { ::OpenItemExchange(); }

void RewardsModule::CloseRewardWindows() {
  CloseDayLogin();
  CloseItemExchange();
  CloseCardSystem();
}
