#include "features/quiz/quiz_module.h"

#include "base/game_events.h"
#include "features/quiz/drel_guesslight.h"
#include "features/quiz/drel_stitchqa.h"
#include "features/quiz/quiz_state.h"
#include "features/quiz/zor_inquireqa.h"
#include "features/quiz/zor_qaexchange.h"
#include "features/quiz/zor_stitchqa.h"
#include "graphics/qm_menuhandler.h"

QuizState& QuizState::Get() {
  static QuizState state;
  return state;
}

QuizState::QuizState() {
  GameEvent<GameLeaving>::Subscribe(kGameLeavingQuiz, [](const GameLeaving&) {
    QuizState& s = QuizState::Get();
    FreeManagedForm(s.DrelStitchQA);
    FreeManagedForm(s.ZorStitchQA);
    FreeManagedForm(s.ZorInquireQA);
    FreeManagedForm(s.ZorQAExchange);
  });
}

QuizModule& QuizModule::Get() {
  static QuizModule module;
  return module;
}

QuizModule::QuizModule() { QuizState::Get(); }

bool QuizModule::IsContestWindowOpen() const { return QuizState::Get().ZorStitchQA != nullptr; }

void QuizModule::CloseTimedQuiz() {
  if (TDrel_StitchQA* quiz = QuizState::Get().DrelStitchQA) quiz->Close();
}

bool QuizModule::HasLanternEvent() const { return QuizState::Get().DrelGuessLightHandler != nullptr; }

void QuizModule::CollectLanterns(uint16_t map, int32_t viewX, int32_t viewY) {
  if (TDrel_GuessLightHandler* h = QuizState::Get().DrelGuessLightHandler) h->CollectDrawItems(map, viewX, viewY);
}
