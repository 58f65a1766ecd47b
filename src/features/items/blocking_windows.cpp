// The windows that keep questions and player-trade offers away.
#include "features/crafting/crafting_module.h"
#include "features/items/item_rules.h"
#include "features/skills/skills_module.h"
#include "features/trade/trade_module.h"
#include "protocol/qm_gameset.h"

namespace ItemUnit {

// Any one of the three windows is enough to block.
bool IsBlockingWindowOpen() {
  return SkillsModule::Get().IsStudyWindowOpen() || TradeModule::Get().IsShopOpen() ||
         CraftingModule::Get().IsRecipeChoiceOpen();
}

bool TradeOffersTaken() {
  // The practice window holds off trade offers only; IsBlockingWindowOpen does not count it.
  // Without game settings no offer is taken.
  return qm_GameSet && qm_GameSet->TradingOn() && !IsBlockingWindowOpen() &&
         !SkillsModule::Get().IsPracticeWindowOpen();
}

}  // namespace ItemUnit
