// What a test looks at of the rewards module in use (the one the test's fresh
// modules built), and what it puts in place that no message reaches in a
// unit test.
#pragma once

#include "features/rewards/card_system.h"
#include "features/rewards/day_login.h"
#include "features/rewards/drel_bonus.h"
#include "features/rewards/item_exchange.h"
#include "features/rewards/rewards_module.h"
#include "features/rewards/rewards_state.h"
#include "graphics/qm_menuhandler.h"

class RewardsView {
 public:
  explicit RewardsView(RewardsModule& module = RewardsModule::Get()) : state_(RewardsState::Of(module)) {}

  // ---- what a test looks at ----
  // The card collection window while it is open, else null.
  TCard_System* CardWindow() const { return state_.CardSystem.get(); }
  // The daily login window while it is open, else null.
  TDay_Login* DailyLoginWindow() const { return state_.DayLoginForm.get(); }
  // The referral bonus popup while it exists, else null.
  TDrel_Bonus* BonusPopup() const { return state_.DrelBonus.get(); }
  // The item exchange window while it is open, else null.
  TItem_Exchange* ItemExchangeWindow() const { return state_.ItemExchange.get(); }
  // The reward records as the server's reward messages left them; the card
  // window reads the collected cards and the claimed set rewards.
  const Tqm_RewardRecords& RewardRecords() const { return state_.Rewards; }

  // ---- what a test puts in place ----
  // The daily login window freed (it leaves the window manager first).
  void FreeDailyLoginWindow() { state_.DayLoginForm.reset(); }
  // The bonus popup freed (it leaves the window manager first).
  void FreeBonusPopup() { state_.DrelBonus.reset(); }

 private:
  RewardsState& state_;
};
