#pragma once

// The rewards' state (features/rewards/ only; the module's operations are
// what the rest of the program calls).

#include <memory>

#include "features/rewards/drel_bonus.h"
#include "features/rewards/reward_records.h"
#include "features/rewards/rewards_module.h"
#include "graphics/qm_menuhandler.h"

class TCard_System;
class TDay_Login;
class TItem_Exchange;

// The rewards' windows and state, the feature's own (only the files of
// features/rewards/ and the tests name it). Made with the module at start-up.
class RewardsState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  RewardsState(const RewardsState&) = delete;
  RewardsState& operator=(const RewardsState&) = delete;

  static RewardsState& Of(RewardsModule& module) { return *module.state_; }
  RewardsState();

  // card_system
  // The window while it is open (null otherwise).
  OwnedForm<TCard_System> CardSystem;

  // day_login
  // The window while it is open (null otherwise).
  OwnedForm<TDay_Login> DayLoginForm;

  // drel_bonus
  // The popup while it exists (null otherwise).
  OwnedForm<TDrel_Bonus> DrelBonus;

  // item_exchange
  // The window while it is open (null otherwise).
  OwnedForm<TItem_Exchange> ItemExchange;

  // rewards_received
  // The reward records of code 169 sub-code 151; the card window reads the
  // collected cards and the claimed set rewards.
  Tqm_RewardRecords Rewards;
};
