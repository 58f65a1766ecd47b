// The quiz feature's windows and records: its own files (and the tests)
// reach them; other code calls the operations of QuizModule.
#pragma once

class TDrel_GuessLightHandler;
class TDrel_StitchQA;
class Tzor_Inquire_QA;
class Tzor_QA_Exchange;
class Tzor_StitchQA;

// One object, made with the module at start-up (BuildModules). Its
// constructor registers the feature's reaction to the game's end.
class QuizState {
 public:
  static QuizState& Get();

  QuizState();
  QuizState(const QuizState&) = delete;
  QuizState& operator=(const QuizState&) = delete;

  // drel_guesslight
  // The running lantern event (null outside it).
  TDrel_GuessLightHandler* DrelGuessLightHandler = nullptr;

  // drel_stitchqa
  // The open quiz window (null while none is open).
  TDrel_StitchQA* DrelStitchQA = nullptr;

  // zor_inquireqa
  // The inquiry window (null while none).
  Tzor_Inquire_QA* ZorInquireQA = nullptr;

  // zor_qaexchange
  // The exchange window (null while none).
  Tzor_QA_Exchange* ZorQAExchange = nullptr;

  // zor_stitchqa
  // The contest window (null while none).
  Tzor_StitchQA* ZorStitchQA = nullptr;
};
