/*
 * Runs the contest window on the client: a question from the server makes it visible, the confirm
 * button sends the chosen row and hides it, and the next question shows it again. The quiz state
 * holds the one window that EnsureContestWindow makes. While it is visible, each Draw takes the
 * modal hold again, so hiding must come before giving it up. The summary reuses the question's
 * texts and turns the confirm button into a close button.
 */
#include "features/quiz/zor_stitchqa.h"

#include <algorithm>
#include <utility>

#include "features/quiz/quiz_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/seasonal.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

Tzor_StitchQA::Tzor_StitchQA() {
  Look = LayOutQuizWindow(*this, ConfirmButton, SecondButton);
  ConfirmButton->OnMouseDown = [this] { SubmitAnswer(); };
  SecondButton->OnMouseDown = [this] { CancelClick(); };
  Tqm_WidgetCanvas& c = WidgetCanvas();
  QuitButton = new Tqm_CloseButton(this);
  QuitButton->SetBounds(460, 5, 16, 16);
  QuitButton->Picture = c.FindPicture("cls002");
  QuitButton->OnMouseDown = [this] { QuitContest(); };
  Enabled = true;
  SetVisible(false);
}

Tzor_StitchQA::~Tzor_StitchQA() {
  // Lets go of the pointer without deleting: this object is already being destroyed, and a reset
  // here would delete it a second time.
  if (QuizState::Of(QuizModule::Get()).ZorStitchQA.get() == this) QuizState::Of(QuizModule::Get()).ZorStitchQA.release();
}

void Tzor_StitchQA::SetQuestion(gamedata::QuestionRec question) {
  Question = std::move(question);
  SetVisible(true);
}

void Tzor_StitchQA::ShowSummary(uint16_t right, uint16_t wrong, uint32_t total) {
  auto cut = [](std::string s) { return s.substr(0, std::min<size_t>(s.size(), gamedata::kQuestionOptionSize)); };
  Question.Question = "「智力大挑战活动结束」";
  Question.Options[0] = cut("累计答对" + std::to_string(total) + "题");
  Question.Options[1] = cut("本次活动一共答对" + std::to_string(right) + "题");
  Question.Options[2] = cut("本次活动一共答错" + std::to_string(wrong) + "题");
  // At least 1, so a contest without answers gives 0 instead of a division by zero. The rate is
  // cut to a whole number: 2 right and 1 wrong give 200 / 3 = 66.
  const uint32_t answered = std::max<uint32_t>(1, uint32_t{right} + wrong);
  Question.Options[3] = cut("本次活动答对率" + std::to_string(uint32_t{right} * 100 / answered) + "_");
  Ended = true;
  SetVisible(true);
}

void Tzor_StitchQA::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  const int32_t row = QuizOptionRowAt(mx, my);
  // A click outside the rows keeps the earlier choice.
  if (row >= 0) Selected = static_cast<uint8_t>(row);
}

void Tzor_StitchQA::SubmitAnswer() {
  if (Closed) return;
  if (Ended) return Close();
  // Rows count from 0 and answers from 1, so row 2 goes out as 3.
  if (qm_MsgSender) SendQuizContestAnswer(*qm_MsgSender, static_cast<uint8_t>(Selected + 1));
  // Hidden until the next question; the player walks meanwhile.
  SetVisible(false);
  // Draw returns early for a hidden window, so the hold given up here is not taken back until the
  // window shows again.
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
}

void Tzor_StitchQA::CancelClick() { AddNote("「智力大挑战活动尚未结束」", 0); }

void Tzor_StitchQA::QuitContest() {
  if (Closed) return;
  if (qm_MsgSender) SendQuizContestQuit(*qm_MsgSender);
  AddNote("结束「智力大挑战活动」", 0);
  // QuizContestRuns also looks at this flag, so closing the window alone would leave it true.
  if (qm_Role1) qm_Role1->QuizEntered = 0;
  Close();
}

void Tzor_StitchQA::Close() {
  if (Closed) return;
  Closed = true;
  // A window the quiz state does not hold is released by itself, leaving the held one alone.
  if (QuizState::Of(QuizModule::Get()).ZorStitchQA.get() != this) return ReleaseServiceWindow(this);
  CloseServiceWindow(QuizState::Of(QuizModule::Get()).ZorStitchQA);
}

void Tzor_StitchQA::KeepModal() {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(ConfirmButton);
  qm_MenuHandler->SetModal(true, this);
}

void Tzor_StitchQA::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Look.Background, Left, Top, true);
  PaintQuizTexts(*this, Question.Question, Question.Options);
  const int32_t mx = MenuMouseX() - Left, my = MenuMouseY() - Top;
  if (PointInRect(TRect{370, -30, 570, 80}, mx, my))
    c.DrawText(0, Left + 360, Top + 33, 0, 0xFFFF, 0xF800, 250, 18, "若点选 「 X 」,即视同放弃比赛！", false);
  if (!Ended) PaintQuizRows(*this, Look, Selected);
}

void Tzor_StitchQA::Draw(Tqm_MenuHandler& handler) {
  if (!Visible || Closed) return;
  Paint();
  KeepModal();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

Tzor_StitchQA& EnsureContestWindow() {
  if (!QuizState::Of(QuizModule::Get()).ZorStitchQA) {
    QuizState::Of(QuizModule::Get()).ZorStitchQA.reset(new Tzor_StitchQA());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(QuizState::Of(QuizModule::Get()).ZorStitchQA.get());
  }
  return *QuizState::Of(QuizModule::Get()).ZorStitchQA;
}

bool QuizContestRuns() { return QuizState::Of(QuizModule::Get()).ZorStitchQA || (qm_Role1 && qm_Role1->QuizEntered == 1); }
