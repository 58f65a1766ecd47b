/*
 * Shows a ring of 22 prizes, runs a light to the one the server names, and then lets the prize be
 * taken or doubled. SpinClick only sends a request; TakeResult starts the light, and in the Result
 * state MouseDown accepts a side or the take area. StartDoubling begins a blinking turn that ends
 * back in Result with a new Multiplier. Paint drives both animations, so they advance only while
 * the form is drawn.
 */
#include "features/lottery/zor_laba.h"

#include "base/qm_frameclock.h"
#include "features/lottery/lottery_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/slots.h"
#include "ui/qm_noteform.h"

namespace {

// Places count from 1. A missing role or a place outside 1 to 22 gives 0, so Target 0 is harmless
// to look up.
uint16_t ZorPrizeAt(int32_t k) {
  return qm_Role1 && k >= 1 && k <= 22 ? qm_Role1->LabaPrizes[static_cast<size_t>(k - 1)] : 0;
}

bool ZorInRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

// Frame 1 or 2 of a 92 x 41 strip.
void DrawZorFrame(int32_t picture, int32_t x, int32_t y, int frame) {
  const int32_t left = frame == 1 ? 0 : 92;
  WidgetCanvas().DrawPictureRect(picture, x, y, TRect{left, 0, left + 92, 41}, true);
}

}  // namespace

TZor_Laba::TZor_Laba() {
  Enabled = true;
  SetBounds(230, 14, 522, 480);
  SetBorder(8);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("LabaForm");
  CloseButton = NewCloseButton(this, 490, 5, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  TakePic = canvas.FindPicture("LabaB1");
  RightPic = canvas.FindPicture("LabaB2");
  LeftPic = canvas.FindPicture("LabaB3");
  HighlightPic = canvas.FindPicture("LabaB5");
  MarkerPic = canvas.FindPicture("LabaB6");
  OverlayPic = canvas.FindPicture("LabaB8");
  // Pictures are looked up once, here, so the role's prize table must be filled before the form is
  // made. The hints and TakeResult read the table live.
  for (int32_t k = 1; k <= kPlaces; ++k) PrizePics[static_cast<size_t>(k - 1)] = canvas.FindPicture(PrizePicture(ZorPrizeAt(k)));
  SpinButton = NewPictureButton(this, "LabaB4", 232, 174, 40, 40);
  SpinButton->Enabled = true;
  SpinButton->OnMouseDown = [this] { SpinClick(); };
}

std::string TZor_Laba::PrizeName(uint16_t prize) {
  switch (prize) {
    case 1: return "娱乐币20 两";
    case 2: return "娱乐币150 两";
    case 3: return "娱乐币300 两";
    case 4: return "记忆天书(空)6本";
    default: return LabaItemName(prize);
  }
}

std::string TZor_Laba::PrizePicture(uint16_t prize) {
  if (prize >= 1 && prize <= 3) return "Lab1";
  if (prize == 4) return "Lab58181";
  // Some items borrow another item's picture. In the 34361 to 34463 range, three neighbouring ids
  // share one: 34422 has remainder 2 by 20, and 34110 + 20 * (61 / 20) = 34170, so it shows
  // "Lab34170".
  uint16_t shown = prize;
  if (prize == 28301) shown = 28282;
  else if (prize == 28307) shown = 28202;
  else if (prize == 28308) shown = 28170;
  else if (prize >= 34361 && prize <= 34463 && (prize % 20 >= 1 && prize % 20 <= 3)) shown = static_cast<uint16_t>(34110 + 20 * ((prize - 34361) / 20));
  return "Lab" + std::to_string(shown);
}

std::string TZor_Laba::ResultLine() const {
  const uint16_t prize = ZorPrizeAt(Target);
  std::string line = PrizeName(prize);
  // These ids are won in fives: at Multiplier 4 the line reads the item name, then "5个 X 4".
  if (prize >= 45421 && prize <= 45440) line += "5个";
  return line + " X " + std::to_string(Multiplier);
}

void TZor_Laba::SpinClick() {
  if (State == LabaState::Ready && Target == 0 && qm_MsgSender) SendLabaSpin(*qm_MsgSender);
}

void TZor_Laba::CloseClick() {
  if (qm_MsgSender) SendLabaClose(*qm_MsgSender);
  CloseRing(LotteryState::Of(LotteryModule::Get()).ZorLaba);
}

void TZor_Laba::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (State != LabaState::Result) return;
  // These areas are fixed screen coordinates, repeated in Paint; they do not follow Left and Top,
  // so both places must change together.
  if (ZorInRect(x, y, 366, 132, 458, 173)) {
    Choice = 1;
  } else if (ZorInRect(x, y, 524, 132, 616, 173)) {
    Choice = 2;
  }
  // A lost doubling leaves Multiplier at 0, and then there is nothing to take.
  if (ZorInRect(x, y, 446, 292, 538, 333) && Multiplier > 0) {
    if (qm_MsgSender) SendLabaTakePrize(*qm_MsgSender);
    // Closes after the take request has been sent; the form must not be used after this call.
    CloseClick();
  }
}

void TZor_Laba::TakeResult(uint16_t prize) {
  if (!qm_Role1) return;
  for (int32_t k = 1; k <= kPlaces; ++k) {
    // A prize may fill several places; the light goes to the lowest-numbered one.
    if (ZorPrizeAt(k) == prize) {
      SpinTo(k);
      return;
    }
  }
}

void TZor_Laba::StartDoubling(uint8_t outcome) {
  DoubleWon = outcome;
  LastStep = StartTime = qm_NowTime;
  State = LabaState::Doubling;
}

void TZor_Laba::DoublingStep() {
  const uint32_t now = qm_NowTime;
  if (now - LastStep > 200) {
    Flash = Flash == 1 ? 2 : 1;
    LastStep = now;
  }
  // The marker stops on the chosen side whether the turn is won or lost; DoubleWon alone decides.
  // Choice must be 1 or 2, the only values Flash takes. With frames 50 apart from a start at
  // 10000, Flash flips every 250 and is 1 at 13000: side 1 ends at 13050, side 2 at 13250.
  if (now > StartTime + 3000 && Flash == Choice) {
    if (DoubleWon == 1) {
      Multiplier *= 2;
      PlaySound("E016", true);
      AddNote("赌倍成功", 0);
    } else {
      Multiplier = 0;
      PlaySound("N_N_N_NO", true);
      AddNote("赌倍失败", 0);
    }
    DoubleWon = 0;
    Choice = 0;
    Flash = 1;
    // Back in Result the player may choose a side again, so wins add up: 1, 2, 4, 8.
    State = LabaState::Result;
  }
}

void TZor_Laba::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  if (State == LabaState::Spinning) RunningLight(kPlaces);
  // Runs before the drawing because it can switch State to Result, and the branches below must see
  // the new state.
  if (State == LabaState::Doubling) DoublingStep();
  for (int32_t k = 1; k <= kPlaces; ++k) {
    const LabaPoint p = ZorLabaRing(k);
    canvas.DrawPicture(PrizePics[static_cast<size_t>(k - 1)], p.X + 2, p.Y + 2, true);
  }
  const LabaPoint light = ZorLabaRing(LightPos);
  // Drawn after the prizes so that the light lies over the picture it marks.
  canvas.DrawPicture(HighlightPic, light.X - 2, light.Y - 2, true);
  if (State == LabaState::Ready || State == LabaState::Spinning) {
    DrawZorFrame(LeftPic, 366, 132, 1);
    DrawZorFrame(RightPic, 524, 132, 1);
    DrawZorFrame(TakePic, 446, 292, 1);
  } else if (State == LabaState::Result) {
    DrawZorFrame(LeftPic, 366, 132, Choice == 1 ? 1 : 2);
    DrawZorFrame(RightPic, 524, 132, Choice == 2 ? 1 : 2);
    DrawZorFrame(TakePic, 446, 292, 2);
  } else {
    if (Choice == 1 || Choice == 2) {
      DrawZorFrame(LeftPic, 366, 132, Choice == 1 ? 1 : 2);
      DrawZorFrame(RightPic, 524, 132, Choice == 2 ? 1 : 2);
    }
    canvas.DrawPicture(MarkerPic, Flash == 1 ? 362 : 520, 128, true);
  }
  if (State == LabaState::Ready) canvas.DrawText(2, 515, 205, 0, 0xF800, 0, 400, 24, "←启动", true);
  if ((State == LabaState::Result || State == LabaState::Doubling) && Target > 0) {
    canvas.DrawText(2, 447, 336, 0, 0xFE04, 0, 400, 24, ResultLine(), true);
  }
  canvas.DrawPicture(OverlayPic, Left + 98, Top + 90, true);
}

void TZor_Laba::Draw(Tqm_MenuHandler& handler) {
  if (!Shown) return;
  Paint();
  Activate();
  DrawRingHints(kPlaces, ZorLabaRing, 60, [](int32_t k) { return PrizeName(ZorPrizeAt(k)); }, true, nullptr);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
