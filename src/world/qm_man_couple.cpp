// A character in the couple pose: its orbit along the ring, the heart
// pictures under the pair with the pose's time limit, and the name line over
// a joined pair.
#include <algorithm>

#include "base/qm_frameclock.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/stall.h"
#include "world/figure_canvas.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

bool IsOwnPosedMan(const Tqm_Man& m) { return ManManager && &m == ManManager->OwnMan; }

// Two pixels higher at each ring point, up to the scene kind's cap; the
// orbit slows as the pair rises. Other kinds have neither cap nor slowing:
// the pair keeps rising at its speed.
void RiseOnRing(Tqm_Man& m, bool withSpeeds) {
  const uint8_t kind = ViewSceneKind();
  struct Rise {
    int32_t cap, h205, h160, h100;
  };
  Rise rise{};
  if (kind == 1 || kind == 6) rise = {90, 30, 60, 90};
  else if (kind == 0 || kind == 8) rise = {70, 20, 40, 70};
  else {
    m.PoseHeight = static_cast<uint8_t>(m.PoseHeight + 2);
    return;
  }
  m.PoseHeight = static_cast<uint8_t>(std::min(m.PoseHeight + 2, rise.cap));
  if (!withSpeeds) return;
  if (m.PoseHeight == rise.h205) m.PoseSpeed = 205;
  else if (m.PoseHeight == rise.h160) m.PoseSpeed = 160;
  else if (m.PoseHeight == rise.h100) m.PoseSpeed = 100;
}

}  // namespace

void Tqm_Man::StepCouplePose(uint32_t elapsed) {
  int32_t& px = RideOwnerId != 0 ? DeckX : X;
  int32_t& py = RideOwnerId != 0 ? DeckY : Y;
  const int64_t dx = static_cast<int64_t>(TargetX) - StartX, dy = static_cast<int64_t>(TargetY) - StartY;
  if (dx == 0 && dy == 0) {
    StartX = px;
    StartY = py;
    RingIndex = static_cast<uint8_t>((RingIndex + 1) % 8);
    RiseOnRing(*this, false);
  } else {
    if (dx < -kFarLeg || dx >= kFarLeg || dy < -kFarLeg || dy >= kFarLeg) {
      px = TargetX;
      py = TargetY;
      return;
    }
    // The walking point at the pose's speed, without the walk's rule
    // against moving backward.
    int64_t x = 0, y = 0;
    SegmentPoint(PoseSpeed, elapsed, x, y);
    px = static_cast<int32_t>(x);
    py = static_cast<int32_t>(y);
    if (px != TargetX || py != TargetY) return;
    if (PoseLanding) {
      HeadEffectFlags &= static_cast<uint8_t>(~kCouplePoseBit);
      SetAction(0, 0, 8, 100);
      const bool own = IsOwnPosedMan(*this);
      if (PoseSpeed == 100 && own) {
        // The pose ran out: the server ends it.
        if (qm_MsgSender) SendCoupleRequest(*qm_MsgSender, 11, {});
      } else {
        if (own && qm_Role1) qm_Role1->SetAttribute(GetFigure() >= 128 ? 26 : 22, 0);
        if (ManManager) ManManager->EndCouplePose(ManManager->IndexOfId(static_cast<uint32_t>(Id)));
      }
      if (own && qm_Cursor) qm_Cursor->Reset();
      return;
    }
    StartX = px;
    StartY = py;
    RingIndex = static_cast<uint8_t>((RingIndex + 1) % 8);
    RiseOnRing(*this, true);
  }
  const RingPoint& next = RingPoints[RingIndex];
  TargetX = next.X;
  TargetY = next.Y - PoseHeight;
  Dir = static_cast<uint8_t>((RingIndex + 4) % 8);
  StartTime = qm_NowTime;
}

void Tqm_Man::DrawCoupleRing(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  const int32_t baseX = RideOwnerId != 0 ? DeckX : X, baseY = RideOwnerId != 0 ? DeckY : Y;
  if (qm_NowTime - RingFrameTime > RingFrameDelay) {
    RingFrame = static_cast<uint8_t>(RingFrame >= 14 ? 0 : RingFrame + 1);
    RingFrameTime = qm_NowTime;
  }
  if (PoseJoined && !PoseLanding) {
    const int64_t limit = static_cast<int64_t>(PoseSeconds) * 1000;
    const int64_t since = static_cast<int64_t>(qm_NowTime - PoseStart);
    if (since + 3500 > limit) PoseSpeed = 255;
    if (limit < since) {
      // The pose's time is over: the pair glides down.
      StartX = TargetX = baseX;
      StartY = baseY;
      TargetY = baseY + PoseHeight;
      PoseSpeed = 100;
      PoseLanding = 1;
    }
  }
  if (PoseLanding && baseY < TargetY) PoseHeight = static_cast<uint8_t>(std::min(TargetY - baseY, 255));
  if (RingPictureFlag != 1 || !ManManager) return;
  Tqm_FigureCanvas& canvas = ManFigureCanvas();
  const TRect frame{0, RingFrame * 180, 180, RingFrame * 180 + 180};
  if (PoseJoined) canvas.Additive(PoseCentreX - originX - 120, baseY - originY - 145, ManManager->HeartPictures[1], frame, dest);
  canvas.Additive(PoseCentreX - originX - 120, PoseCentreY - originY - 100, ManManager->HeartPictures[0], frame, dest);
}

void Tqm_Man::DrawPoseName(int32_t originX, int32_t originY) {
  if (!PoseJoined) return;
  const int32_t x = AboardShip ? DeckX : X, y = AboardShip ? DeckY : Y;
  WidgetCanvas().DrawText(0, x - originX - 50, y - originY, 0, NameColour(), 0, 200, 15, GetDisplayName(), true);
}
