/*
 * Plays a draw as a chain of animation callbacks, one round per number: StartCycle mixes,
 * MixingDone drops the ball, BallPointReached steers it and fills in its number at the last
 * waypoint, and BallShown starts the next round or ends the show. BallAnim->Value is the round, 0
 * to 6, and links these steps. Draw then writes the chat lines and hides the window; a press or a
 * battle cuts the show short. The window is kept in LotteryState and opens and closes together
 * with the data form.
 */
#include "features/lottery/b_lotteryanim.h"

#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/lottery/b_dataform.h"
#include "features/lottery/lottery_state.h"
#include "graphics/kits/b_animation.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_noteform.h"

namespace {

// The last five entries repeat frame 0, so the machine rests before the strip ends and the ball
// drops.
const std::vector<uint16_t> kLottoMixing = {3, 4, 5, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0};
const std::vector<uint16_t> kLottoTurning = {3, 4, 5, 6, 7, 8, 9};
// BallPointReached switches on indices 0, 2, 4 and 6 of these points, so adding or removing a
// point means changing its cases too.
const std::vector<TPoint> kLottoBallPath = {{49, 1}, {22, 3}, {20, 31}, {143, 54}, {142, 83}, {80, 95}, {8, 97}};

void LottoStrip(TB_Animation& a, uint16_t frames, uint32_t interval, int32_t picture) {
  a.SetAnimation(1, frames, {picture}, interval);
}

}  // namespace

void AddLottoResultLines(uint16_t issue, const std::array<uint8_t, 7>& numbers) {
  AddTalkLine("乐透讯息:第" + std::to_string(issue) + "期乐透彩开奖结果", 12, -1, false);
  std::string line;
  for (size_t i = 0; i < 6; ++i) line += std::to_string(numbers[i]) + ",";
  AddTalkLine(line + "特别号:" + std::to_string(numbers[6]), 12, -1, false);
}

TB_LotteryAnim::TB_LotteryAnim() {
  Enabled = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(320, 170, 199, 172);
  Picture = canvas.FindPicture("lote10");
  TilePicture = canvas.FindPicture("lote_k1");
  BallPicture = canvas.FindPicture("lote09");
  LandedBallPicture = canvas.FindPicture("lote08");
  MachineAnim = new TB_Animation(this);
  MachineAnim->SetBounds(10, -60, 84, 63);
  MachineAnim->SetX(10);
  MachineAnim->SetY(-60);
  LottoStrip(*MachineAnim, 10, 150, canvas.FindPicture("lote07"));
  MachineAnim->OnEnd = [this](int32_t) { MixingDone(); };
  MachineAnim->Loop = false;
  BallAnim = new TB_Animation(this);
  BallAnim->SetBounds(52, 3, 35, 35);
  BallAnim->SetX(52);
  BallAnim->SetY(3);
  LottoStrip(*BallAnim, 8, 40, BallPicture);
  BallAnim->Loop = true;
  BallAnim->OnWaypoint = [this](int32_t, int32_t index) { BallPointReached(index); };
  BallAnim->SetSpeed(130);
  BallAnim->Value = 0;
}

void TB_LotteryAnim::SetResult(uint16_t issue, const std::array<uint8_t, 7>& numbers) {
  Issue = issue;
  DrawnNumbers = numbers;
}

// Undoes what the landing changed on the ball: its 37 by 24 size and the loop switched off. The
// ball's picture strip is left to MixingDone.
void TB_LotteryAnim::StartCycle() {
  BallAnim->SetVisible(false);
  BallAnim->SetBounds(BallAnim->Left, BallAnim->Top, 35, 35);
  BallAnim->OnWaypoint = [this](int32_t, int32_t index) { BallPointReached(index); };
  BallAnim->StopAnimating();
  BallAnim->Loop = true;
  MachineAnim->SetFrames(kLottoMixing);
  MachineAnim->Loop = false;
  MachineAnim->ResetFrame();
}

void TB_LotteryAnim::MixingDone() {
  LottoStrip(*BallAnim, 8, 40, BallPicture);
  // From the second round on, OnEnd still holds the BallShown call of the last landing; it must
  // not fire while the ball is in flight.
  BallAnim->OnEnd = nullptr;
  BallAnim->SetX(49);
  BallAnim->SetY(-30);
  BallAnim->SetPath(kLottoBallPath);
  BallAnim->StartMoving();
  BallAnim->Frame = 0;
  BallAnim->SetVisible(true);
  MachineAnim->SetFrames(kLottoTurning);
  MachineAnim->Loop = true;
  MachineAnim->ResetFrame();
}

void TB_LotteryAnim::BallPointReached(int32_t index) {
  // Reverse follows the ball's direction: x falls from 49 to 20 up to point 2, runs right to 142
  // by point 4, then falls to 8 at point 6.
  switch (index) {
    case 0:
      BallAnim->Reverse = true;
      BallAnim->StartAnimating();
      break;
    case 2:
      BallAnim->Reverse = false;
      break;
    case 4:
      BallAnim->Reverse = true;
      break;
    case 6: {
      BallAnim->SetBounds(10, 105, 37, 24);
      BallAnim->SetX(10);
      BallAnim->SetY(105);
      BallAnim->Reverse = false;
      // A strip of one frame that does not loop works as a pause: the landed ball stays for one
      // interval of 1000, then OnEnd calls BallShown.
      LottoStrip(*BallAnim, 1, 1000, LandedBallPicture);
      BallAnim->Loop = false;
      BallAnim->OnEnd = [this](int32_t) { BallShown(); };
      BallAnim->StartAnimating();
      BallAnim->StopMoving();
      const int32_t v = BallAnim->Value;
      if (v >= 0 && v < 7) RevealedNumbers[static_cast<size_t>(v)] = DrawnNumbers[static_cast<size_t>(v)];
      break;
    }
    default:
      break;
  }
}

void TB_LotteryAnim::BallShown() {
  BallAnim->SetVisible(false);
  // Values 0 to 5 lead to another round; at 6 the seventh number is out, and Draw waits EndDelay
  // from EndTime before it closes the show.
  if (BallAnim->Value < 6) {
    ++BallAnim->Value;
    StartCycle();
  } else {
    EndTime = qm_NowTime;
    Finished = true;
  }
}

void TB_LotteryAnim::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height}, true);
  for (size_t j = 0; j < 7; ++j) {
    const int32_t n = RevealedNumbers[j];
    // 0 means not revealed yet, so that tile stays empty.
    if (n == 0) continue;
    // Number 17 in slot 2 goes to Left + 60 and is cut from x 425 to 450 of the tile strip. The
    // special number stands at 165, not the 160 the row's spacing would give, which sets it apart.
    const int32_t x = j < 6 ? Left + 10 + 25 * static_cast<int32_t>(j) : Left + 165;
    canvas.DrawPictureRect(TilePicture, x, Top + 135, TRect{25 * n, 0, 25 * n + 25, 24}, true);
  }
}

void TB_LotteryAnim::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_Form::Draw(handler);
  const bool battle = QoFight != nullptr;
  const bool done = Finished && qm_NowTime - EndTime > EndDelay;
  // LinesWritten is shared with MouseDown, so the chat gets the result once, whichever of the two
  // ends the show first.
  if ((battle || done) && !LinesWritten) {
    LinesWritten = true;
    AddLottoResultLines(Issue, DrawnNumbers);
    Finish();
  }
}

void TB_LotteryAnim::MouseDown(TShiftState, int32_t, int32_t) {
  if (!LinesWritten) {
    LinesWritten = true;
    AddLottoResultLines(Issue, DrawnNumbers);
  }
  if (!qm_MenuHandler) {
    CloseLotteryAnim();
    return;
  }
  // Freed at the next tick, not inside its own press: the window manager
  // is still working with it.
  CloseDataForm();
  qm_MenuHandler->SetModal(false, this);
  qm_MenuHandler->AddHideForm(this);
  qm_MenuHandler->AddOwnedForm(this);
  // AddOwnedForm has handed the window to the menu handler, so the state's pointer lets go without
  // deleting; otherwise the window would have two owners.
  if (LotteryState::Of(LotteryModule::Get()).LotteryAnim.get() == this) LotteryState::Of(LotteryModule::Get()).LotteryAnim.release();
}

// Hides the window but does not free it; it stays in LotteryState until CloseLotteryAnim.
void TB_LotteryAnim::Finish() {
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddHideForm(this);
  } else {
    Visible = false;
  }
  HideDataForm();
}

void OpenLotteryAnim() {
  // A window left from an earlier draw still has its revealed numbers and LinesWritten set, so it
  // is replaced, not reused.
  if (LotteryState::Of(LotteryModule::Get()).LotteryAnim) CloseLotteryAnim();
  EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).LotteryAnim);
  OpenDataForm();
}

void CloseLotteryAnim() {
  CloseDataForm();
  if (!LotteryState::Of(LotteryModule::Get()).LotteryAnim) return;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, LotteryState::Of(LotteryModule::Get()).LotteryAnim.get());
  // A press inside the window's own handler frees it: the window manager
  // lets go of it first.
  FreeManagedForm(LotteryState::Of(LotteryModule::Get()).LotteryAnim);
}

void ShowLotteryAnim() {
  if (!LotteryState::Of(LotteryModule::Get()).LotteryAnim) return;
  if (qm_MenuHandler) {
    qm_MenuHandler->ShowForm(LotteryState::Of(LotteryModule::Get()).LotteryAnim.get(), true);
  } else {
    LotteryState::Of(LotteryModule::Get()).LotteryAnim->Visible = true;
  }
  LotteryState::Of(LotteryModule::Get()).LotteryAnim->StartCycle();
  if (LotteryState::Of(LotteryModule::Get()).DataForm) LotteryState::Of(LotteryModule::Get()).DataForm->SetVisible(true);
}

bool AnnounceLottoDraw(uint16_t issue, const std::array<uint8_t, 7>& numbers, bool animate) {
  if (!animate) {
    AddLottoResultLines(issue, numbers);
    return false;
  }
  OpenLotteryAnim();
  ShowLotteryAnim();
  // Setting the numbers after the show has started is early enough: they are first read when a
  // ball lands or the chat lines are written.
  LotteryState::Of(LotteryModule::Get()).LotteryAnim->SetResult(issue, numbers);
  return true;
}
