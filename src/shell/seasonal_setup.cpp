/*
 * Lets the command form and the system buttons ask the quiz module whether its contest window is
 * open. At teardown both questions are withdrawn, and the lottery, map and quiz parts are closed.
 */
#include "shell/seasonal_setup.h"

#include "features/lottery/lottery_module.h"
#include "features/map/map_module.h"
#include "features/quiz/quiz_module.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_commandform.h"
#include "ui/qm_sysbutton.h"
#include "world/drel_cashgift.h"
#include "world/drel_letcharfire.h"
#include "world/mapview_hooks.h"
#include "world/qm_mapctrl.h"

namespace {

bool ContestWindowOpen() { return QuizModule::Get().IsContestWindowOpen(); }

}  // namespace

void SetUpSeasonalEvents() {
  if (qm_CommandForm) qm_CommandForm->Hooks.QuizWindowOpen = ContestWindowOpen;
  SysButtonHooks.QuizWindowOpen = ContestWindowOpen;
  QuizModule::Get().WireTimedQuizClose();
  QuizModule::Get().WireLanternView();
}

void TakeDownSeasonalEvents() {
  SysButtonHooks.QuizWindowOpen = nullptr;
  QuizModule::Get().UnwireTimedQuizClose();
  // The form may be absent at either call, so it is tested each time; SysButtonHooks is an object
  // and needs no test.
  if (qm_CommandForm) qm_CommandForm->Hooks.QuizWindowOpen = nullptr;
  LotteryModule::Get().CloseBallWindows();
  MapModule::Get().DropBallWeather();
  QuizModule::Get().CloseGuessLights();
  delete LetCashGift;
  // Reset after the delete, so a second teardown deletes null, which does nothing.
  LetCashGift = nullptr;
  FireTextRegistry.Clear();
}
