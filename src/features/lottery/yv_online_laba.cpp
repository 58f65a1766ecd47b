/*
 * Runs a ring of 22 prizes on which a light travels to the one won. OpenOnlineLaba lays the
 * received prizes out in qm_Role1, where the drawing, the hints and the result search read them.
 * SpinClick only sends a request; the light starts when TakeResult finds the prize's place and
 * calls SpinTo. State then decides what Paint shows and which clicks count, and Plays limits the
 * player to one replay.
 */
#include "features/lottery/yv_online_laba.h"

#include <string>

#include "features/lottery/lottery_state.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/slots.h"
#include "ui/item_info_popup.h"

namespace {

std::string OnlinePrizeLine(const LabaPrizeRec& prize) {
  return LabaItemName(prize.ItemId) + " X " + std::to_string(prize.Count);
}

const LabaPrizeRec& OnlinePlace(int32_t k) {
  static const LabaPrizeRec kNone{};
  // Places count from 1 and the array from 0, so place 22 is element 21. Place 0, a place past the
  // ring or a missing role gives the empty record, so callers need no check.
  return qm_Role1 && k >= 1 && k <= 22 ? qm_Role1->OnlineLabaPrizes[static_cast<size_t>(k - 1)] : kNone;
}

}  // namespace

TYv_Online_Laba::TYv_Online_Laba() {
  Enabled = true;
  SetBounds(310, 150, 313, 264);
  SetBorder(8);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("trbox03");
  CloseButton = NewCloseButton(this, 293, 0, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  HighlightPic = canvas.FindPicture("trbox05");
  SpinPic = canvas.FindPicture("trbox06");
  CollectPic = canvas.FindPicture("trbox07");
  SpinButton = NewPictureButton(this, "trbox04", 136, 102, 24, 24);
  SpinButton->Enabled = true;
  SpinButton->OnMouseDown = [this] { SpinClick(); };
}

void OpenOnlineLaba(const std::array<LabaPrizeRec, 22>& received) {
  // Without a role the window still opens, with empty places.
  if (qm_Role1) LayOutLabaRing(received, qm_Role1->OnlineLabaPrizes);
  TYv_Online_Laba& laba = EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).YvOnlineLaba);
  laba.OnPrizeHover = [&laba](int32_t k) { laba.ShowPrizeInfo(k); };
  laba.Activate();
}

void TYv_Online_Laba::SpinClick() {
  if (!qm_MsgSender) return;
  // The first spin needs a ring with no target yet; the second is offered only after exactly one
  // accepted result.
  if (State == LabaState::Ready && Target == 0) {
    SendOnlineLabaSpin(*qm_MsgSender);
  } else if (State == LabaState::Result && Plays == 1) {
    SendOnlineLabaPlayAgain(*qm_MsgSender);
  }
}

void TYv_Online_Laba::CloseClick() {
  if (qm_MsgSender) SendOnlineLabaClose(*qm_MsgSender);
  CloseRing(LotteryState::Of(LotteryModule::Get()).YvOnlineLaba);
}

void TYv_Online_Laba::TakeResult(const LabaPrizeRec& prize) {
  if (!qm_Role1) return;
  const int32_t place = FirstPrizePlace(qm_Role1->OnlineLabaPrizes, prize);
  // A prize that is not on the ring is dropped before Plays goes up, so it does not use up the
  // replay.
  if (place == 0) return;
  ++Plays;
  SpinTo(place);
}

void TYv_Online_Laba::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (State != LabaState::Result) return;
  // The collect picture's area in screen coordinates: Left 310 + 122 = 432 and Top 150 + 170 =
  // 320, 70 wide and 30 high. Moving the window or the picture means changing these numbers too.
  if (x >= 432 && x <= 502 && y >= 320 && y <= 350 && Target > 0) CloseClick();
}

void TYv_Online_Laba::ShowPrizeInfo(int32_t k) {
  if (!item_info_popup::Exists()) return;
  if (item_info_popup::Shown() && k == HoverSlot) return;
  const uint16_t id = OnlinePlace(k).ItemId;
  uint8_t grade = LabaItemGrade(id);
  uint16_t extra = 0;
  if (gamedata::ItemIdGroupA(id) == 2) {
    extra = 1000;
    grade = 10;
  }
  item_info_popup::Show(id, extra, grade, 10, Top + 200, -1);
}

void TYv_Online_Laba::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  // Runs before LightPos is read below, so the light is drawn where this frame puts it.
  if (State == LabaState::Spinning) RunningLight(kPlaces);
  for (int32_t k = 1; k <= kPlaces; ++k) {
    const LabaPoint p = OnlineLabaRing(k);
    canvas.DrawItem(p.X + 2, p.Y + 2, OnlinePlace(k).ItemId, true);
  }
  const LabaPoint light = OnlineLabaRing(LightPos);
  canvas.DrawPicture(HighlightPic, light.X - 1, light.Y - 1, true);
  if (State == LabaState::Ready || State == LabaState::Spinning) {
    canvas.DrawPicture(SpinPic, Left + 122, Top + 170, true);
  } else if (State == LabaState::Result) {
    canvas.DrawPictureRect(CollectPic, Left + 122, Top + 170, TRect{0, 0, 70, 30}, true);
    if (Plays == 1) canvas.DrawText(2, 419, 235, 0, 0xF800, 0, 400, 24, "再玩一次", true);
  }
  if (State == LabaState::Ready) canvas.DrawText(2, 482, 258, 0, 0xF800, 0, 400, 24, "←启动", true);
  if (State == LabaState::Result && Target > 0) {
    canvas.DrawText(2, 414, 211, 0, 0xFE04, 0, 400, 24, OnlinePrizeLine(OnlinePlace(Target)), true);
  }
}

void TYv_Online_Laba::Draw(Tqm_MenuHandler& handler) {
  if (!Shown) return;
  Paint();
  Activate();
  // Hints go over the painted ring, so they follow Paint.
  DrawRingHints(kPlaces, OnlineLabaRing, 36, [](int32_t k) { return OnlinePrizeLine(OnlinePlace(k)); }, false,
                OnPrizeHover);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
