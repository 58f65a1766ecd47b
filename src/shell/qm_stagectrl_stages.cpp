// The stage sequence: entering a stage names the one after it.
#include "shell/qm_stagectrl.h"

void Tqm_StageCtrl::NextStage() {
  if (CurrentStage == 4) {
    QuitGame();
    return;
  }
  CurrentStage = FollowingStage;
  FollowingStage = static_cast<uint8_t>(CurrentStage < 4 ? CurrentStage + 1 : 4);
}
