#pragma once

// Rewards: the daily login, card sets, item exchange, referral bonuses and gift packs.
// Depends on: items, services, skills

// The feature's operations: one object, built by the shell at start-up
// (BuildModules) in the listed order. Its windows and state are its own
// (rewards_state.h).
class RewardsModule {
 public:
  static RewardsModule& Get();
  RewardsModule();
};
