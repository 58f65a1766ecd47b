// What a test looks at of the quiz module in use (the test's fresh one, or
// a whole program's while the test runs one), and what it puts in place
// that no message reaches in a unit test.
#pragma once

#include "features/quiz/quiz_module.h"
#include "features/quiz/quiz_state.h"
#include "features/quiz/zor_inquireqa.h"
#include "graphics/qm_menuhandler.h"

class QuizView {
 public:
  explicit QuizView(QuizModule& module = QuizModule::Get()) : state_(QuizState::Of(module)) {}

  // ---- what a test looks at ----
  // The running lantern event, else null.
  TDrel_GuessLightHandler* LanternEvent() const { return state_.DrelGuessLightHandler.get(); }
  // The open quiz window, else null.
  TDrel_StitchQA* QuizWindow() const { return state_.DrelStitchQA.get(); }
  // The score inquiry window, else null.
  Tzor_Inquire_QA* InquiryWindow() const { return state_.ZorInquireQA.get(); }
  // The points exchange window, else null.
  Tzor_QA_Exchange* ExchangeWindow() const { return state_.ZorQAExchange.get(); }
  // The contest window, else null.
  Tzor_StitchQA* ContestWindow() const { return state_.ZorStitchQA.get(); }

  // ---- what a test puts in place ----
  // The score inquiry window closed and freed (nothing when none is open).
  void CloseInquiryWindow() { FreeManagedForm(state_.ZorInquireQA); }

 private:
  QuizState& state_;
};
