// What the lotteries add to the shared windows.
#include <cstdint>

#include "features/lottery/b_lottery.h"
#include "features/lottery/lottery_module.h"
#include "ui/registries.h"

void LotteryModule::AddUiEntries() {
  // 5030: the lottery words' gifts; the word list the server answers with
  // fills the gift window and shows it.
  ui_registry::RegisterCommand(5030, [](Tqm_CommandForm&, int32_t) { OpenLotteryGifts(); });
}
