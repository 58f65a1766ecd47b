// The timed quiz window: one multiple-choice question at a time from the
// quiz kind's question file, a countdown, a confirm and a give-up button.
// The server sends only record numbers and coded answer rows; the window
// sends the player's answer (or the give-up) and closes itself. Kind 1 asks
// ten questions in a row, the others one; kind 2 is the lantern riddle.
//
// A payload or file that sets up no question (a missing or short file, a
// record number past the file, an answer row outside 1..4, a payload of the
// wrong size) leaves the window open, modal and empty: it shows
// "题目读取失败" and its buttons still answer and close it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "features/quiz/quiz_window.h"
#include "gamedata/question_file.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TDrel_StitchQA : public Tqm_Form {
 public:
  static constexpr uint8_t kNoRow = 10;

  TDrel_StitchQA();
  ~TDrel_StitchQA() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  // Sets up the questions of the kind from the payload after the sub-code,
  // then makes the confirm button active and the window modal.
  void LoadQuestion(uint8_t kind, const std::string& payload);
  void SubmitAnswer();
  void GiveUp();
  void Close();

  // The own role's seed of the answer codes (kind 2 leaves attribute 60 out).
  static int64_t AnswerSeed(uint8_t kind);

  Tqm_Button* ConfirmButton = nullptr;
  Tqm_Button* GiveUpButton = nullptr;
  uint8_t Current = 0;
  uint8_t SecondsLeft = 0;
  uint8_t Kind = 0;
  uint32_t TickMark = 0;
  uint8_t Selected = kNoRow;
  std::vector<uint8_t> Answers;
  std::vector<gamedata::QuestionRec> Questions;
  bool Closed = false;

 private:
  void Reply(bool confirmed);
  // The countdown of the frame: true when the window is closed (a time-out
  // gives up and closes it).
  bool CountDown();
  TQuizWindowLook Look;
};

// Opens the quiz of the kind with the payload after the sub-code; nothing
// when a quiz window is open already.
TDrel_StitchQA* OpenStitchQuiz(uint8_t kind, const std::string& payload);
