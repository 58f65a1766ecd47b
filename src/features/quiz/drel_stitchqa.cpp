/*
 * Runs the quiz window from opening to its reply. OpenStitchQuiz stores the window in QuizState
 * and LoadQuestion turns the payload into Answers and Questions, two lists that share the index
 * Current. Draw runs the countdown, so time passes only while the window is drawn. Confirming,
 * giving up and running out of time all end in Reply and then Close; that order is needed because
 * Close empties Answers, which Reply reads, and may free the window.
 */
#include "features/quiz/drel_stitchqa.h"

#include "base/qm_frameclock.h"
#include "features/quiz/drel_guesslight.h"
#include "features/quiz/quiz_state.h"
#include "features/quiz/quiz_window.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "protocol/requests/game.h"
#include "protocol/requests/group.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

// The game action of the reply of kinds 3 to 7.
uint8_t StitchReplyAction(uint8_t kind) {
  // 0 stands for a kind without an action, and Reply then sends nothing.
  switch (kind) {
    case 3: return 0x5D;
    case 4: return 0xAB;
    case 5: return 0xAC;
    case 6: return 0xB2;
    case 7: return 0xB4;
    default: return 0;
  }
}

int32_t StitchRandom(int32_t n) { return platform::Random(n); }

// A missing role or attribute counts as 0, so a seed can always be formed.
int64_t RoleAttribute(uint16_t code) {
  int64_t v = 0;
  if (qm_Role1 && qm_Role1->AttributeValue(code, v)) return v;
  return 0;
}

}  // namespace

TDrel_StitchQA::TDrel_StitchQA() {
  Look = LayOutQuizWindow(*this, ConfirmButton, GiveUpButton);
  ConfirmButton->OnMouseDown = [this] { SubmitAnswer(); };
  GiveUpButton->OnMouseDown = [this] { GiveUp(); };
  GiveUpButton->Tag = 9;  // Esc gives up as this button does
  Enabled = true;
  SetVisible(true);
}

TDrel_StitchQA::~TDrel_StitchQA() {
  // Gives up the ownership without deleting: when the window is destroyed by other means while
  // QuizState still holds it, the pointer would otherwise delete it a second time.
  if (QuizState::Of(QuizModule::Get()).DrelStitchQA.get() == this) QuizState::Of(QuizModule::Get()).DrelStitchQA.release();
}

// With the attributes 21, 23, 25 and 60 at 10, 20, 30 and 5, kind 2 gets the seed 60 and the other
// kinds 65.
int64_t TDrel_StitchQA::AnswerSeed(uint8_t kind) {
  int64_t seed = RoleAttribute(21) + RoleAttribute(23) + RoleAttribute(25);
  if (kind != 2) seed += RoleAttribute(60);
  return seed;
}

void TDrel_StitchQA::LoadQuestion(uint8_t kind, const std::string& payload) {
  Kind = kind;
  if (kind == 2 && QuizState::Of(QuizModule::Get()).DrelGuessLightHandler) QuizState::Of(QuizModule::Get()).DrelGuessLightHandler->QuizOpen = true;
  const int64_t seed = AnswerSeed(kind);
  int32_t question = 0;
  // Kinds 1 and 2 carry one answer code per byte. The others carry exactly three bytes: the record
  // number, low byte first, and the answer code. The bytes 0x2C 0x01 give record 300. Kind 5 sends
  // its answer row uncoded.
  if (kind == 1 || kind == 2) {
    for (char c : payload) Answers.push_back(gamedata::DecodeAnswerCode(static_cast<uint8_t>(c), seed));
  } else if (payload.size() == 3) {
    question = static_cast<uint8_t>(payload[0]) | static_cast<uint8_t>(payload[1]) << 8;
    const auto code = static_cast<uint8_t>(payload[2]);
    Answers.push_back(kind == 5 ? code : gamedata::DecodeAnswerCode(code, seed));
  }
  const gamedata::QuizKindInfo info = gamedata::QuizKind(kind);
  std::vector<gamedata::QuestionRec> records;
  std::vector<int32_t> chosen;
  if (*info.File && gamedata::ReadQuestionFile(platform::ProgramPath(info.File), info.Key, records)) {
    if (kind == 1) {
      chosen = gamedata::ChooseStitchRecords(records, Answers, StitchRandom);
    } else if (Answers.size() == 1 && (kind != 2 || QuizState::Of(QuizModule::Get()).DrelGuessLightHandler)) {
      // The payload of kind 2 has no record number; the riddle is the one of the lantern clicked
      // last.
      if (kind == 2) {
        const TDrel_GuessLight* lantern =
            QuizState::Of(QuizModule::Get()).DrelGuessLightHandler->Lantern(QuizState::Of(QuizModule::Get()).DrelGuessLightHandler->Current);
        question = lantern ? lantern->QuestionNo : 0;
      }
      // Record numbers start at 1 and indexes at 0. A number out of range leaves chosen empty, and
      // the window then shows its failure text.
      if (question >= 1 && question <= static_cast<int32_t>(records.size())) chosen.push_back(question - 1);
    }
  }
  for (size_t s = 0; s < chosen.size() && s < Answers.size(); ++s) {
    // Works on a copy, as arranging puts the options in the order in which the right one stands at
    // row Answers[s].
    gamedata::QuestionRec rec = records[static_cast<size_t>(chosen[s])];
    if (!gamedata::ArrangeOptions(rec, Answers[s], kind, StitchRandom)) {
      // One question that can't be arranged drops them all, so the player never gets a partial
      // quiz.
      Questions.clear();
      break;
    }
    Questions.push_back(std::move(rec));
  }
  // Set even when no question was found, so an empty window times out as well.
  SecondsLeft = info.Seconds;
  TickMark = qm_NowTime;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(ConfirmButton);
    qm_MenuHandler->SetModal(true, this);
  }
}

void TDrel_StitchQA::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  // Rows are found in window coordinates. A press outside the rows gives a negative row and keeps
  // the earlier choice.
  const int32_t row = QuizOptionRowAt(mx, my);
  if (row >= 0) Selected = static_cast<uint8_t>(row);
}

void TDrel_StitchQA::Reply(bool confirmed) {
  if (!qm_MsgSender) return;
  // Rows count from 0 in the window and from 1 in the message, where 0 is the give-up. Confirming
  // without a choice sends 11 (kNoRow + 1), which is none of the rows 1 to 4.
  const auto c = static_cast<char>(confirmed ? Selected + 1 : 0);
  if (Kind == 1) {
    // Answered rows of the questions done, 0 for the others.
    std::string rows(Answers.size(), '\0');
    // With ten answers and Current at 3, the first three rows are sent and seven zeros follow. A
    // give-up sends zeros only, in the same length.
    for (size_t i = 0; i < rows.size() && confirmed; ++i)
      if (i < Current) rows[i] = static_cast<char>(Answers[i]);
    return SendActivityRequest(*qm_MsgSender, 0x0E, 0, 0, rows);
  }
  if (Kind == 2) {
    const uint8_t lantern =
        QuizState::Of(QuizModule::Get()).DrelGuessLightHandler ? QuizState::Of(QuizModule::Get()).DrelGuessLightHandler->Current : 0;
    return SendActivityRequest(*qm_MsgSender, 0x10, 0, lantern, std::string(1, c));
  }
  // These kinds report a give-up as 5, the value after the last row, instead of 0.
  if (const uint8_t action = StitchReplyAction(Kind))
    SendGameAction(*qm_MsgSender, action, std::string(1, confirmed ? c : '\x05'));
}

void TDrel_StitchQA::SubmitAnswer() {
  if (Closed) return;
  if (Kind == 1) {
    // The size tests come first because both lists may be empty; the answer then counts as wrong.
    // Selected 2 is right when the stored row is 3.
    const bool right = Current < Answers.size() && Current < Questions.size() && Answers[Current] == Selected + 1;
    if (right) {
      // A right answer starts the next question with no choice made and the full time. After the
      // last one Current equals the number of questions, and the code goes on to send the result.
      // A wrong answer sends it at once, with the rows done so far.
      ++Current;
      Selected = kNoRow;
      SecondsLeft = gamedata::QuizKind(1).Seconds;
      TickMark = qm_NowTime;
      if (Current < Questions.size()) return;
    }
    Reply(true);
    return Close();
  }
  Reply(true);
  Close();
}

void TDrel_StitchQA::GiveUp() {
  if (Closed) return;
  Reply(false);
  Close();
}

void TDrel_StitchQA::Close() {
  if (Closed) return;
  // Set before anything is released, so a later confirm, give-up or countdown does nothing and
  // only one reply goes out.
  Closed = true;
  // Lets the lanterns be clicked again.
  if (Kind == 2 && QuizState::Of(QuizModule::Get()).DrelGuessLightHandler) QuizState::Of(QuizModule::Get()).DrelGuessLightHandler->QuizOpen = false;
  Answers.clear();
  TDrel_StitchQA* self = this;
  // A window that QuizState doesn't hold is released by its own pointer, the other through the
  // owning one. No member may be touched after either call.
  if (QuizState::Of(QuizModule::Get()).DrelStitchQA.get() != this) return ReleaseServiceWindow(self);
  CloseServiceWindow(QuizState::Of(QuizModule::Get()).DrelStitchQA);
}

bool TDrel_StitchQA::CountDown() {
  if (Closed) return true;
  // Takes off one second at most per frame: after a gap of 3500 ms, 5 seconds become 4, and the
  // next second is counted from now.
  if (qm_NowTime - TickMark > 1000 && SecondsLeft > 0) {
    --SecondsLeft;
    TickMark = qm_NowTime;
  }
  if (SecondsLeft > 0) return false;
  // The window may be freed by the give-up: nothing of it is used after.
  GiveUp();
  AddNote("时间到！请多加练习...", 0);
  return true;
}

void TDrel_StitchQA::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Look.Background, Left, Top, true);
  PaintQuizRows(*this, Look, Selected);
  // Current is also the index of the question shown, so the first one is headed "1.".
  if (Current < Questions.size()) {
    const gamedata::QuestionRec& q = Questions[Current];
    PaintQuizTexts(*this, std::to_string(Current + 1) + "." + q.Question, q.Options);
  } else {
    PaintQuizTexts(*this, "题目读取失败", {});
  }
  c.DrawText(0, Left + 430, Top + 20, 0, 0xF800, 0, 348, 18, std::to_string(SecondsLeft), true);
}

void TDrel_StitchQA::Draw(Tqm_MenuHandler& handler) {
  // The countdown runs before any painting because a time-out may free the window; true then means
  // that Draw must leave at once. A hidden window doesn't count down.
  if (!Visible || CountDown()) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

TDrel_StitchQA* OpenStitchQuiz(uint8_t kind, const std::string& payload) {
  // An open quiz stays as it is and the new payload is dropped.
  if (QuizState::Of(QuizModule::Get()).DrelStitchQA) return nullptr;
  auto* form = new TDrel_StitchQA();
  QuizState::Of(QuizModule::Get()).DrelStitchQA.reset(form);
  // The window joins the handler's forms before LoadQuestion makes it modal and its confirm button
  // active.
  if (qm_MenuHandler) qm_MenuHandler->AddForm(form);
  form->LoadQuestion(kind, payload);
  return form;
}
