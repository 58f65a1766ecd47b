#include "shell/rewards_setup.h"

#include "features/services/b_lottery.h"
#include "features/services/card_system.h"
#include "features/services/day_login.h"
#include "features/services/item_exchange.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"

void SetUpRewardWindows() {
  CardHooks.IsCardCollected = [](int key) { return qm_StageCtrl && qm_StageCtrl->GetCardFlag(key); };
  CardHooks.IsSetRewardClaimed = [](int id) { return qm_StageCtrl && qm_StageCtrl->GetCardSetFlag(id); };
  if (qm_CommandForm) {
    qm_CommandForm->Hooks.OpenDailyLogin = [] { OpenDayLogin(); };
    qm_CommandForm->Hooks.OpenItemExchange = [] { OpenItemExchange(); };
  }
}

void TakeDownRewardWindows() {
  CardHooks = TCardHooks{};
  CloseDayLogin();
  CloseItemExchange();
  CloseCardSystem();
  CloseChooseWordForm();
  CloseWordTradeForm();
  FreeManagedForm(B_ChangeGiftForm);
  LotteryWordMode = 0;
}
