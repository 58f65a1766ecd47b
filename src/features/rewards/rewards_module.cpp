#include "features/rewards/rewards_module.h"

RewardsModule& RewardsModule::Get() {
  static RewardsModule module;
  return module;
}
