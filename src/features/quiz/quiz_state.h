// The quiz feature's windows and records: its own files (and the tests)
// reach them; other code calls the operations of QuizModule.
#pragma once

#include <memory>

#include "features/quiz/quiz_module.h"
#include "graphics/qm_menuhandler.h"

class TDrel_GuessLightHandler;
class TDrel_StitchQA;
class Tzor_Inquire_QA;
class Tzor_QA_Exchange;
class Tzor_StitchQA;

// One object, made with the module at start-up (BuildModules). Its
// constructor registers the feature's reaction to the game's end.
class QuizState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  static QuizState& Of(QuizModule& module) { return *module.state_; }

  QuizState();
  QuizState(const QuizState&) = delete;
  QuizState& operator=(const QuizState&) = delete;

  // drel_guesslight
  // The running lantern event (null outside it).
  std::unique_ptr<TDrel_GuessLightHandler> DrelGuessLightHandler;

  // drel_stitchqa
  // The open quiz window (null while none is open).
  OwnedForm<TDrel_StitchQA> DrelStitchQA;

  // zor_inquireqa
  // The inquiry window (null while none).
  OwnedForm<Tzor_Inquire_QA> ZorInquireQA;

  // zor_qaexchange
  // The exchange window (null while none).
  OwnedForm<Tzor_QA_Exchange> ZorQAExchange;

  // zor_stitchqa
  // The contest window (null while none).
  OwnedForm<Tzor_StitchQA> ZorStitchQA;
};
