#pragma once

// The rewards' state (features/rewards/ only; the module's operations are
// what the rest of the program calls).

#include "features/rewards/drel_bonus.h"
#include "features/rewards/reward_records.h"
#include "features/rewards/rewards_module.h"

class TCard_System;
class TDay_Login;
class TItem_Exchange;

// The rewards' windows and state, the feature's own (only the files of
// features/rewards/ and the tests name it). Made with the module at start-up.
class RewardsState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  // Frees the windows and objects it still holds.
  ~RewardsState();
  RewardsState(const RewardsState&) = delete;
  RewardsState& operator=(const RewardsState&) = delete;

  static RewardsState& Of(RewardsModule& module) { return *module.state_; }
  RewardsState();

  // card_system
  // The window while it is open (null otherwise).
  TCard_System* CardSystem = nullptr;

  // day_login
  // The window while it is open (null otherwise).
  TDay_Login* DayLoginForm = nullptr;

  // drel_bonus
  // The popup while it exists (null otherwise).
  TDrel_Bonus* DrelBonus = nullptr;

  // item_exchange
  // The window while it is open (null otherwise).
  TItem_Exchange* ItemExchange = nullptr;

  // rewards_received
  // The reward records of code 169 sub-code 151; the card window reads the
  // collected cards and the claimed set rewards.
  Tqm_RewardRecords Rewards;
};
