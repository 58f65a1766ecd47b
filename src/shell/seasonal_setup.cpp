#include "shell/seasonal_setup.h"

#include "features/lottery/pya_ballform.h"
#include "features/lottery/pya_selballform.h"
#include "features/minigames/qm_minigames.h"
#include "features/quiz/drel_guesslight.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_commandform.h"
#include "ui/qm_sysbutton.h"
#include "world/drel_cashgift.h"
#include "world/drel_letcharfire.h"
#include "world/mapview_hooks.h"
#include "world/qm_mapctrl.h"
#include "features/lottery/lottery_module.h"
#include "features/map/map_module.h"
#include "features/quiz/quiz_module.h"

namespace {

bool ContestWindowOpen() { return QuizModule::Get().IsContestWindowOpen(); }

// The lanterns of the running riddle event join the map view's objects.
struct LanternAddObjects {
  std::function<void(uint8_t, int32_t, int32_t)> Next;
  void operator()(uint8_t kind, int32_t ox, int32_t oy) const {
    if (Next) Next(kind, ox, oy);
    if (QuizModule::Get().HasLanternEvent() && kind == 0 && MapViewHooks.MapNumber)
      QuizModule::Get().CollectLanterns(MapViewHooks.MapNumber(), ox, oy);
  }
};

struct LanternDrawObject {
  std::function<void(TObject*, int32_t, int32_t, Tqm_MemSur&)> Next;
  void operator()(TObject* object, int32_t ox, int32_t oy, Tqm_MemSur& dest) const {
    if (auto* lantern = dynamic_cast<TDrel_GuessLight*>(object)) lantern->Draw(ox, oy, dest);
    else if (Next) Next(object, ox, oy, dest);
  }
};

// The texts of the hovered lantern go over the map.
struct LanternDrawTop {
  std::function<void(uint8_t, int32_t, int32_t, Tqm_MemSur&)> Next;
  void operator()(uint8_t kind, int32_t ox, int32_t oy, Tqm_MemSur& dest) const {
    if (Next) Next(kind, ox, oy, dest);
    if (!QuizModule::Get().HasLanternEvent() || !qm_MenuHandler) return;
    if (const auto* lantern = dynamic_cast<const TDrel_GuessLight*>(qm_MenuHandler->Hover))
      lantern->DrawInfo(ox, oy, dest);
  }
};

}  // namespace

void SetUpSeasonalEvents() {
  if (qm_CommandForm) qm_CommandForm->Hooks.QuizWindowOpen = ContestWindowOpen;
  SysButtonHooks.QuizWindowOpen = ContestWindowOpen;
  MiniGameHooks.CloseTimedQuiz = [] {
    QuizModule::Get().CloseTimedQuiz();
  };
  Tqm_MapViewHooks& h = MapViewHooks;
  if (!h.AddObjects.target<LanternAddObjects>()) h.AddObjects = LanternAddObjects{h.AddObjects};
  if (!h.DrawObject.target<LanternDrawObject>()) h.DrawObject = LanternDrawObject{h.DrawObject};
  if (!h.DrawTopLayers.target<LanternDrawTop>()) h.DrawTopLayers = LanternDrawTop{h.DrawTopLayers};
}

void TakeDownSeasonalEvents() {
  SysButtonHooks.QuizWindowOpen = nullptr;
  MiniGameHooks.CloseTimedQuiz = nullptr;
  if (qm_CommandForm) qm_CommandForm->Hooks.QuizWindowOpen = nullptr;
  LotteryModule::Get().CloseBallWindows();
  MapModule::Get().DropBallWeather();
  CloseGuessLights();
  delete LetCashGift;
  LetCashGift = nullptr;
  FireTextRegistry.Clear();
}
