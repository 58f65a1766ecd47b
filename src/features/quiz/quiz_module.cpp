/*
 * Owns the quiz windows and the lantern event through one state object and ties them to the rest
 * of the game. The state frees its windows on GameLeaving and ends the lanterns on MapChanged,
 * while the Wire methods install callbacks in shared hooks. Those callbacks look the module up
 * through Get() when they run, so they hold no pointer to it.
 */
#include "features/quiz/quiz_module.h"

#include "base/game_events.h"
#include "features/minigames/minigames_module.h"
#include "features/quiz/drel_guesslight.h"
#include "features/quiz/drel_stitchqa.h"
#include "features/quiz/quiz_state.h"
#include "features/quiz/zor_inquireqa.h"
#include "features/quiz/zor_qaexchange.h"
#include "features/quiz/zor_stitchqa.h"
#include "graphics/qm_menuhandler.h"
#include "world/mapview_hooks.h"

QuizState::QuizState() {
  GameEvent<GameLeaving>::Subscribe(kGameLeavingQuiz, [](const GameLeaving&) {
    QuizState& s = QuizState::Of(QuizModule::Get());
    FreeManagedForm(s.DrelStitchQA);
    FreeManagedForm(s.ZorStitchQA);
    FreeManagedForm(s.ZorInquireQA);
    FreeManagedForm(s.ZorQAExchange);
  });
  // The guessing lights belong to the old map.
  GameEvent<MapChanged>::Subscribe(kMapChangedGuessLights, [](const MapChanged&) { CloseGuessLights(); });
}

// Defined here, where quiz_state.h is included: the header only declares QuizState, and unique_ptr
// needs the full type to delete it.
QuizModule::~QuizModule() = default;

QuizModule::QuizModule() {
  state_ = std::make_unique<QuizState>();
}

bool QuizModule::IsContestWindowOpen() const { return state_->ZorStitchQA != nullptr; }

void QuizModule::CloseTimedQuiz() {
  if (TDrel_StitchQA* quiz = state_->DrelStitchQA.get()) quiz->Close();
}

bool QuizModule::HasLanternEvent() const { return state_->DrelGuessLightHandler != nullptr; }

void QuizModule::CollectLanterns(uint16_t map, int32_t viewX, int32_t viewY) {
  if (TDrel_GuessLightHandler* h = state_->DrelGuessLightHandler.get()) h->CollectDrawItems(map, viewX, viewY);
}

namespace {

// The lanterns of the running riddle event join the objects of a scene
// (their map is one), not those of a map view.
struct LanternAddObjects {
  std::function<void(uint8_t, int32_t, int32_t)> Next;
  void operator()(uint8_t kind, int32_t ox, int32_t oy) const {
    // The earlier hook runs first, so its objects come before the lanterns. With no MapNumber hook
    // set, no lanterns are added.
    if (Next) Next(kind, ox, oy);
    if (QuizModule::Get().HasLanternEvent() && kind == 1 && MapViewHooks.MapNumber)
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

}  // namespace

void QuizModule::WireTimedQuizClose() {
  MiniGameHooks.CloseTimedQuiz = [] { QuizModule::Get().CloseTimedQuiz(); };
}

void QuizModule::UnwireTimedQuizClose() { MiniGameHooks.CloseTimedQuiz = nullptr; }

void QuizModule::WireLanternView() {
  Tqm_MapViewHooks& h = MapViewHooks;
  // The target check keeps a repeated call from wrapping the wrapper, which would collect the
  // lanterns twice in one pass. The earlier hook is copied into Next before it is replaced.
  if (!h.AddObjects.target<LanternAddObjects>()) h.AddObjects = LanternAddObjects{h.AddObjects};
  if (!h.DrawForeignObject.target<LanternDrawObject>()) h.DrawForeignObject = LanternDrawObject{h.DrawForeignObject};
}

bool QuizModule::DrawHoverLabel(TObject* hovered, int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  const auto* lantern = dynamic_cast<const TDrel_GuessLight*>(hovered);
  if (!lantern) return false;
  // A lantern counts as handled even when no event runs: nothing is drawn, yet the result is true.
  if (HasLanternEvent()) lantern->DrawInfo(originX, originY, dest);
  return true;
}

// The leading :: picks the free function; without it the method would call itself without end.
void QuizModule::CloseGuessLights() { ::CloseGuessLights(); }
