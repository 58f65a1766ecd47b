// The quiz contest window: the server pushes one question after another to
// the players on the contest maps; the window shows the question and its
// four options, sends the chosen row and hides until the next question.
// The server judges; at the end the window shows the contest's summary.
// Its close button quits the contest.
#pragma once
#include <cstdint>
#include <string>

#include "features/quiz/quiz_window.h"
#include "gamedata/question_file.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tzor_StitchQA : public Tqm_Form {
 public:
  static constexpr uint8_t kNoRow = 10;

  Tzor_StitchQA();
  ~Tzor_StitchQA() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  // A question and its four options; shows the window.
  void SetQuestion(gamedata::QuestionRec question);
  // The end of the contest: its counts in the question's place.
  void ShowSummary(uint16_t right, uint16_t wrong, uint32_t total);
  void SubmitAnswer();
  void CancelClick();
  void QuitContest();
  void Close();
  void KeepModal();

  Tqm_Button* ConfirmButton = nullptr;
  Tqm_Button* SecondButton = nullptr;
  Tqm_CloseButton* QuitButton = nullptr;
  uint8_t Selected = kNoRow;
  bool Ended = false;
  gamedata::QuestionRec Question;
  bool Closed = false;

 private:
  TQuizWindowLook Look;
};

// The contest window, made and registered when there is none.
Tzor_StitchQA& EnsureContestWindow();
// Whether the contest holds the command panel: its window exists or the
// role's contest flag is set.
bool QuizContestRuns();
