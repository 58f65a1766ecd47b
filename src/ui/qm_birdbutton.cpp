#include "ui/qm_birdbutton.h"

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/chat.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"

namespace {

uint8_t PanelLogMode() { return qm_ControlForm ? qm_ControlForm->LogMode : 0; }

}  // namespace

Tqm_BirdButton::Tqm_BirdButton(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  LandingPicture = c.FindPicture("yu029");
  ShortPicture = c.FindPicture("yu030");
  UnreadPicture = c.FindPicture("yu058");
  Picture = LandingPicture;
  Width = kFrameWidth;
  Height = kFrameHeight;
  LastStepTime = qm_NowTime;
}

void Tqm_BirdButton::SetMailWaiting(bool waiting) {
  MailWaiting = waiting ? 1 : 0;
  if (waiting) {
    Picture = LandingPicture;
    Mode = 1;
    Frame = 0;
  } else {
    Picture = ShortPicture;
  }
}

void Tqm_BirdButton::CycleMode() {
  if (Mode == 0 || Mode == 2) {
    Mode = 1;
    Picture = LandingPicture;
  } else if (Mode == 1) {
    Mode = 2;
    Picture = ShortPicture;
  } else {
    return;
  }
  Frame = 0;
}

TPoint Tqm_BirdButton::DrawPlace(uint8_t logMode, int32_t secondLogTop) {
  return logMode == 0 ? TPoint{668, secondLogTop - 192} : TPoint{668, 408};
}

TRect Tqm_BirdButton::HotSpot(uint8_t logMode, int32_t secondLogTop) {
  const int32_t top = logMode == 0 ? secondLogTop - 75 : 525;
  return TRect{680, top, 680 + 42, top + 23};
}

void Tqm_BirdButton::Paint() {
  if (Mode == 0) return;
  if (qm_NowTime - LastStepTime > kStepTime) {
    LastStepTime = qm_NowTime;
    ++Frame;
    if (MailWindowState == 1) {
      // The mail list is open: frames 6 to 9 repeat (also from a bird that
      // had landed, whose frame would otherwise run past the strip).
      if (Frame >= 10) Frame = 6;
    } else if (Mode == 1 && Frame > 12) {
      Frame = 12;
    } else if (Mode == 2 && Frame > 7) {
      Frame = 7;
    }
  }
  int32_t source = Frame;
  if (Frame == 12) {
    if (MailRead == 0) {
      Picture = UnreadPicture;
      source = 0;
    } else {
      Picture = LandingPicture;
    }
  }
  const TPoint at = DrawPlace(PanelLogMode(), SecondLogTop());
  WidgetCanvas().DrawPictureRect(Picture, at.X, at.Y,
                                 TRect{kFrameWidth * source, 0, kFrameWidth * source + kFrameWidth, kFrameHeight}, true);
}

void Tqm_BirdButton::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // Only the landed bird can be clicked, on its hot spot.
  if (Frame == 12) HoverIfInside(handler, HotSpot(PanelLogMode(), SecondLogTop()));
}

void Tqm_BirdButton::MouseDown(TShiftState, int32_t, int32_t) {
  if (Unmuted && !Unmuted()) {
    AddNote("您已经被禁言了", 0);
    return;
  }
  if (MailWindowState != 0) return;
  if (MailWaiting) {
    if (qm_MsgSender) SendMailListRequest(*qm_MsgSender);  // fetch the waiting mail
    return;
  }
  if (OpenMailEditor && OpenMailEditor()) MailWindowState = 3;
}
