/*
 * Supplies the callbacks that run when a row is picked in several choice lists. Each one ignores
 * the form and the row and hands its own name to one shared helper, which logs a warning the first
 * time it meets that name. The set of names lasts as long as the process, so picking from the same
 * list again and again adds one log line.
 */
#include "features/services/choice_answers_pending.h"

#include <set>
#include <string>

#include "base/qm_filelog.h"

namespace {

void PendingAnswer(const char* name) {
  static std::set<std::string> warned;
  // The second part of insert's result is false when the name was already in the set, so a repeat
  // pick of OnPrizeChosen returns here, before the log call.
  if (!warned.insert(name).second) return;
  LogWarning(std::string("choice list answer ") + name + " not built: the chosen row does nothing");
}

}  // namespace

void OnTreasureDrawChosen(TDrel_Form&, int32_t) { PendingAnswer("OnTreasureDrawChosen"); }
void OnTrainingDummyChosen(TDrel_Form&, int32_t) { PendingAnswer("OnTrainingDummyChosen"); }
void OnPrizeChosen(TDrel_Form&, int32_t) { PendingAnswer("OnPrizeChosen"); }
void OnBonusPrizeChosen(TDrel_Form&, int32_t) { PendingAnswer("OnBonusPrizeChosen"); }
void OnWalkingSkillChosen(TDrel_Form&, int32_t) { PendingAnswer("OnWalkingSkillChosen"); }
void OnMemorizePointChosen(TDrel_Form&, int32_t) { PendingAnswer("OnMemorizePointChosen"); }
void OnTravelPointChosen(TDrel_Form&, int32_t) { PendingAnswer("OnTravelPointChosen"); }
void OnPetMerchantChosen(TDrel_Form&, int32_t) { PendingAnswer("OnPetMerchantChosen"); }
void OnRenameChosen(TDrel_Form&, int32_t) { PendingAnswer("OnRenameChosen"); }
void OnVirtualItemChosen(TDrel_Form&, int32_t) { PendingAnswer("OnVirtualItemChosen"); }
void OnExpelMemberChosen(TDrel_Form&, int32_t) { PendingAnswer("OnExpelMemberChosen"); }
void OnTreasureDraw2Chosen(TDrel_Form&, int32_t) { PendingAnswer("OnTreasureDraw2Chosen"); }
void OnPokePrizeChosen(TDrel_Form&, int32_t) { PendingAnswer("OnPokePrizeChosen"); }
void OnIslandChosen(TDrel_Form&, int32_t) { PendingAnswer("OnIslandChosen"); }
void OnStoreMaterialChosen(TDrel_Form&, int32_t) { PendingAnswer("OnStoreMaterialChosen"); }
void OnStorageBoxChosen(TDrel_Form&, int32_t) { PendingAnswer("OnStorageBoxChosen"); }
void OnRewardPrizeChosen(TDrel_Form&, int32_t) { PendingAnswer("OnRewardPrizeChosen"); }
void SectNameInputChosen(int32_t, bool, const std::string&) { PendingAnswer("SectNameInputChosen"); }
