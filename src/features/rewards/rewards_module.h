#pragma once

// Rewards: the daily login, card sets, item exchange, referral bonuses and gift packs.
// Depends on: items, services, skills

#include "features/rewards/drel_bonus.h"

class TCard_System;
class TDay_Login;
class TItem_Exchange;

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class RewardsModule {
 public:
  static RewardsModule& Get();

  // card_system
  // The window while it is open (null otherwise).
  TCard_System* CardSystem = nullptr;

  // day_login
  // The window while it is open (null otherwise).
  TDay_Login* DayLoginForm = nullptr;

  // drel_bonus
  // The popup while it exists (null otherwise).
  TDrel_Bonus* DrelBonus = nullptr;
  // The server's barring of dropping (set and cleared by its event messages):
  // while 1 the action menu sends no drop.
  uint8_t ItemDropBarred = 0;

  // item_exchange
  // The window while it is open (null otherwise).
  TItem_Exchange* ItemExchange = nullptr;
};
