#include "features/lottery/lottery_module.h"

LotteryModule& LotteryModule::Get() {
  static LotteryModule module;
  return module;
}
