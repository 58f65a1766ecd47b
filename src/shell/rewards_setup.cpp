#include "shell/rewards_setup.h"

#include "base/qm_sharedutil.h"
#include "features/lottery/lottery_module.h"
#include "features/music/music_module.h"
#include "features/rewards/rewards_module.h"
#include "features/screenshot/screenshot_module.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/chat.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"

void SetUpRewardWindows() {
  // Taken once here: the look-up may block, the key press must not.
  const std::string local = GetLocalIPList();
  // The screenshot companion reads these addresses and the server's time as
  // its last system message put it.
  ScreenshotModule::Get().WireCompanionTexts([local] { return local; }, [] { return ServerTime; });
  MusicModule::Get().WireMusicKind([] { return qm_SceneCtrl ? static_cast<int>(qm_SceneCtrl->MusicKind) : 0; });
  if (qm_CommandForm) {
    qm_CommandForm->Hooks.ShowDailyLogin = [] { RewardsModule::Get().OpenDailyLogin(); };
    qm_CommandForm->Hooks.OpenItemExchange = [] { RewardsModule::Get().OpenItemExchange(); };
    qm_CommandForm->Hooks.OpenMusicChoice = [] { MusicModule::Get().OpenMusicChoice(); };
  }
}

void TakeDownRewardWindows() {
  ScreenshotModule::Get().UnwireCompanionTexts();
  MusicModule::Get().UnwireMusicKind();
  MusicModule::Get().CloseMusicChoice();
  RewardsModule::Get().CloseRewardWindows();
  LotteryModule::Get().CloseWordWindows();
  LotteryModule::Get().CloseGiftWindow();
}
