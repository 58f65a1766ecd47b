#include "features/rewards/rewards_module.h"

#include "features/rewards/rewards_state.h"

RewardsState& RewardsState::Get() {
  static RewardsState state;
  return state;
}

RewardsModule& RewardsModule::Get() {
  static RewardsModule module;
  return module;
}

RewardsModule::RewardsModule() { RewardsState::Get(); }
