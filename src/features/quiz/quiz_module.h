#pragma once

// Quizzes: the timed quiz, the quiz contest, the lantern riddles.
// Depends on: services

class TDrel_GuessLightHandler;
class TDrel_StitchQA;
class Tzor_Inquire_QA;
class Tzor_QA_Exchange;
class Tzor_StitchQA;

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class QuizModule {
 public:
  static QuizModule& Get();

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
