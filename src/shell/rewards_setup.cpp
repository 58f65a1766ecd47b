#include "shell/rewards_setup.h"

#include "base/qm_sharedutil.h"
#include "features/lottery/lottery_module.h"
#include "features/music/b_setbackmusicform.h"
#include "features/rewards/rewards_module.h"
#include "features/screenshot/zor_phcamera.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/chat.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"

void SetUpRewardWindows() {
  // Taken once here: the look-up may block, the key press must not.
  const std::string local = GetLocalIPList();
  PhCameraHooks.LocalAddresses = [local] { return local; };
  MusicFormHooks.SceneKind = [] { return qm_SceneCtrl ? static_cast<int>(qm_SceneCtrl->SceneKind) : 0; };
  // The server's time as its last system message put it.
  PhCameraHooks.ServerTimeText = [] { return ServerTime; };
  if (qm_CommandForm) {
    qm_CommandForm->Hooks.ShowDailyLogin = [] { RewardsModule::Get().OpenDailyLogin(); };
    qm_CommandForm->Hooks.OpenItemExchange = [] { RewardsModule::Get().OpenItemExchange(); };
    qm_CommandForm->Hooks.OpenMusicChoice = [] {
      OpenMusicForm();
      ActivateMusicForm();
    };
  }
}

void TakeDownRewardWindows() {
  PhCameraHooks = TPhCameraHooks{};
  MusicFormHooks = TMusicFormHooks{};
  CloseMusicForm();
  RewardsModule::Get().CloseRewardWindows();
  LotteryModule::Get().CloseWordWindows();
  LotteryModule::Get().CloseGiftWindow();
}
