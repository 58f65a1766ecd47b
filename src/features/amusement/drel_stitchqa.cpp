/*
 * Runs a timed quiz with four options, from a coded payload to the reply. OpenStitchQuiz makes the
 * one window, and LoadQuestion decodes the answers with a seed from the role's attributes, picks
 * records from the question file and arranges their options. Draw also drives the clock, so time
 * runs only while the window is drawn. Submitting, giving up and running out of time each send
 * Reply before Close, because Close clears the answers Reply reads and may free the window.
 */
#include "features/amusement/drel_stitchqa.h"

#include "base/qm_frameclock.h"
#include "features/amusement/drel_guesslight.h"
#include "features/services/service_window.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

TDrel_StitchQA* DrelStitchQA = nullptr;

namespace {

// The game action of the reply of kinds 3 to 7.
uint8_t StitchReplyAction(uint8_t kind) {
  // A kind not listed gives 0, on which Reply sends nothing.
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

int64_t RoleAttribute(uint16_t code) {
  // A missing role or attribute counts as 0 in the seed.
  int64_t v = 0;
  if (qm_Role1 && qm_Role1->AttributeValue(code, v)) return v;
  return 0;
}

}  // namespace

TDrel_StitchQA::TDrel_StitchQA() {
  SetBounds(180, 60, 500, 400);
  SetBorder(8);
  LoadBorder3();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  BackgroundPicture = c.FindPicture("ash006");
  RowOnPicture = c.FindPicture("ash010");
  RowOffPicture = c.FindPicture("ash009");
  ConfirmButton = new Tqm_Button(this);
  ConfirmButton->SetBounds(110, 315, 56, 30);
  ConfirmButton->Picture = c.FindPicture("Buy002");
  ConfirmButton->OnMouseDown = [this] { SubmitAnswer(); };
  GiveUpButton = new Tqm_Button(this);
  GiveUpButton->SetBounds(300, 315, 56, 30);
  GiveUpButton->Picture = c.FindPicture("Buy003");
  GiveUpButton->OnMouseDown = [this] { GiveUp(); };
  Enabled = true;
  SetVisible(true);
}

TDrel_StitchQA::~TDrel_StitchQA() {
  // Cleared only when it names this window, so destroying another instance leaves the running quiz
  // reachable.
  if (DrelStitchQA == this) DrelStitchQA = nullptr;
}

int64_t TDrel_StitchQA::AnswerSeed(uint8_t kind) {
  // With attributes 21, 23, 25 and 60 at 10, 20, 30 and 5, the seed is 60 for kind 2 and 65 for
  // the others.
  int64_t seed = RoleAttribute(21) + RoleAttribute(23) + RoleAttribute(25);
  if (kind != 2) seed += RoleAttribute(60);
  return seed;
}

void TDrel_StitchQA::LoadQuestion(uint8_t kind, const std::string& payload) {
  Kind = kind;
  // Close resets this flag, so the two must stay paired.
  if (kind == 2 && DrelGuessLightHandler) DrelGuessLightHandler->QuizOpen = true;
  const int64_t seed = AnswerSeed(kind);
  int32_t question = 0;
  if (kind == 1 || kind == 2) {
    // Kinds 1 and 2 carry one coded answer per byte. The cast keeps bytes above 127 from turning
    // negative.
    for (char c : payload) Answers.push_back(gamedata::DecodeAnswerCode(static_cast<uint8_t>(c), seed));
  } else if (payload.size() == 3) {
    // The question number comes low byte first: bytes 0x2C 0x01 give 300. A payload of another
    // length leaves Answers empty, and so no question is chosen.
    question = static_cast<uint8_t>(payload[0]) | static_cast<uint8_t>(payload[1]) << 8;
    const auto code = static_cast<uint8_t>(payload[2]);
    // Kind 5 carries its answer uncoded.
    Answers.push_back(kind == 5 ? code : gamedata::DecodeAnswerCode(code, seed));
  }
  const gamedata::QuizKindInfo info = gamedata::QuizKind(kind);
  std::vector<gamedata::QuestionRec> records;
  std::vector<int32_t> chosen;
  // When the file is unnamed or unreadable, Questions stays empty and Paint shows the failure text
  // instead.
  if (*info.File && gamedata::ReadQuestionFile(platform::ProgramPath(info.File), info.Key, records)) {
    if (kind == 1) {
      chosen = gamedata::ChooseStitchRecords(records, Answers, StitchRandom);
    } else if (Answers.size() == 1 && (kind != 2 || DrelGuessLightHandler)) {
      if (kind == 2) {
        const TDrel_GuessLight* lantern = DrelGuessLightHandler->Lantern(DrelGuessLightHandler->Current);
        // For kind 2 the number comes from the current lantern; no lantern gives 0, which the
        // range check below turns away.
        question = lantern ? lantern->QuestionNo : 0;
      }
      // Question numbers start at 1 and record indexes at 0.
      if (question >= 1 && question <= static_cast<int32_t>(records.size())) chosen.push_back(question - 1);
    }
  }
  // Question s belongs to answer s, so the loop stops at the shorter list.
  for (size_t s = 0; s < chosen.size() && s < Answers.size(); ++s) {
    gamedata::QuestionRec rec = records[static_cast<size_t>(chosen[s])];
    if (!gamedata::ArrangeOptions(rec, Answers[s], kind, StitchRandom)) {
      // One record that can't be arranged drops them all, so a partial quiz is never shown.
      Questions.clear();
      break;
    }
    Questions.push_back(std::move(rec));
  }
  SecondsLeft = info.Seconds;
  TickMark = qm_NowTime;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(ConfirmButton);
    qm_MenuHandler->SetModal(true, this);
  }
}

void TDrel_StitchQA::MouseDown(TShiftState, int32_t x, int32_t y) {
  // The handler's pointer position is preferred to the arguments; either is made relative to the
  // window.
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  // Row i covers 32 pixels from 150 + 35 * i, so y 190 picks row 1. A click outside the rows keeps
  // the earlier choice.
  for (int32_t i = 0; i < 4; ++i)
    if (PointInRect(TRect{38, 150 + 35 * i, 550, 182 + 35 * i}, mx, my)) Selected = static_cast<uint8_t>(i);
}

void TDrel_StitchQA::Reply(bool confirmed) {
  if (!qm_MsgSender) return;
  // Rows count from 0, but the reply counts options from 1 and keeps 0 for giving up.
  const auto c = static_cast<char>(confirmed ? Selected + 1 : 0);
  if (Kind == 1) {
    // Answered rows of the questions done, 0 for the others.
    std::string rows(Answers.size(), '\0');
    // With five questions, two right and the third wrong, the reply is the first two answers and
    // three zeros; giving up sends zeros only.
    for (size_t i = 0; i < rows.size() && confirmed; ++i)
      if (i < Current) rows[i] = static_cast<char>(Answers[i]);
    return qm_MsgSender->SendMsg94(0x0E, 0, 0, rows);
  }
  if (Kind == 2) {
    const uint8_t lantern = DrelGuessLightHandler ? DrelGuessLightHandler->Current : 0;
    return qm_MsgSender->SendMsg94(0x10, 0, lantern, std::string(1, c));
  }
  // These kinds report giving up as 5, just past options 1 to 4, where kind 2 sends 0.
  if (const uint8_t action = StitchReplyAction(Kind))
    qm_MsgSender->SendGameAction(action, std::string(1, confirmed ? c : '\x05'));
}

void TDrel_StitchQA::SubmitAnswer() {
  if (Closed) return;
  if (Kind == 1) {
    // Only a right answer moves kind 1 on; a wrong one falls through to the reply and ends the
    // quiz.
    const bool right = Current < Answers.size() && Current < Questions.size() && Answers[Current] == Selected + 1;
    if (right) {
      ++Current;
      // The next question starts with no row chosen and the full time again.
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
  // Set before any release, so a further call during closing returns at once.
  Closed = true;
  if (Kind == 2 && DrelGuessLightHandler) DrelGuessLightHandler->QuizOpen = false;
  Answers.clear();
  TDrel_StitchQA* self = this;
  // The shared pointer is used only when it names this window; otherwise just this instance is
  // released.
  if (DrelStitchQA != this) return ReleaseServiceWindow(self);
  CloseServiceWindow(DrelStitchQA);
}

bool TDrel_StitchQA::CountDown() {
  if (Closed) return true;
  // At most one second is taken per call: after a pause of five seconds the clock drops by one,
  // not five.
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
  c.DrawPicture(BackgroundPicture, Left, Top, true);
  for (int32_t i = 0; i < 4; ++i)
    c.DrawPicture(i == Selected ? RowOnPicture : RowOffPicture, Left + 38, Top + 155 + 35 * i, true);
  if (Current < Questions.size()) {
    const gamedata::QuestionRec& q = Questions[Current];
    c.DrawText(2, Left + 25, Top + 40, 0, 0x0841, 0, 476, 32, std::to_string(Current + 1) + "." + q.Question, true);
    static constexpr int32_t kRowTops[4] = {150, 185, 220, 258};
    for (size_t i = 0; i < 4; ++i) c.DrawText(2, Left + 76, Top + kRowTops[i], 0, 0x0841, 0, 476, 18, q.Options[i], true);
  } else {
    c.DrawText(2, Left + 25, Top + 40, 0, 0x0841, 0, 476, 32, "题目读取失败", true);
  }
  c.DrawText(0, Left + 430, Top + 20, 0, 0xF800, 0, 348, 18, std::to_string(SecondsLeft), true);
}

void TDrel_StitchQA::Draw(Tqm_MenuHandler& handler) {
  // A hidden window doesn't count down. When CountDown returns true the window may be gone, so no
  // member may be touched after it.
  if (!Visible || CountDown()) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

TDrel_StitchQA* OpenStitchQuiz(uint8_t kind, const std::string& payload) {
  // A second quiz is turned away while one is open, and its payload is not read.
  if (DrelStitchQA) return nullptr;
  auto* form = new TDrel_StitchQA();
  DrelStitchQA = form;
  // The form is added before LoadQuestion, which makes it modal in the same handler.
  if (qm_MenuHandler) qm_MenuHandler->AddForm(form);
  form->LoadQuestion(kind, payload);
  return form;
}
