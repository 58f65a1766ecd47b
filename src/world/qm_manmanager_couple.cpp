// The couple pose: two characters float around a common centre along a ring
// of eight points, with heart pictures under them, until they part.
#include <algorithm>
#include <cmath>

#include "base/qm_frameclock.h"
#include "graphics/widgets/qm_cursor.h"
#include "world/projection.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Drops the fraction and holds the result within 0 to 65535, because a double outside that range
// has no defined cast to uint16_t: 212.9 becomes 212, -3.5 becomes 0 and 70000 becomes 65535.
uint16_t RingCoordinate(float v) {
  const double t = std::trunc(static_cast<double>(v));
  return static_cast<uint16_t>(std::clamp(t, 0.0, 65535.0));
}

bool IsOwnCoupleMan(const Tqm_Man* m) { return m && ManManager && m == ManManager->OwnMan; }

// The own man's pose lasts its essence (spirit for the figures from 128 on)
// divided by 50 seconds; anyone else's 10000 seconds.
int32_t CouplePoseSeconds(const Tqm_Man& m) {
  if (!IsOwnCoupleMan(&m)) return 10000;
  if (!qm_Role1) return 0;
  // Whole division: a value of 1234 gives 24 seconds, and one under 50 gives 0.
  return (m.GetFigure() >= 128 ? qm_Role1->FSpirit : qm_Role1->FEssence) / 50;
}

// The own role's essence (spirit for the figures from 128 on) spent.
void SpendCouplePoseValue(const Tqm_Man& m) {
  if (qm_Role1) qm_Role1->SetAttribute(m.GetFigure() >= 128 ? 26 : 22, 0);
}

}  // namespace

// Lays the ring out on the world's ground and projects each point back, so its shape follows the
// map's projection. Points four apart in the index lie opposite each other, which JoinCouple uses
// to place the pair.
std::array<Tqm_Man::RingPoint, 8> Tqm_ManManager::ComputeRing(int32_t x, int32_t y, int32_t r) {
  const WorldPoint g = ScreenToWorld(static_cast<float>(x), static_cast<float>(y));
  const double wx = std::trunc(static_cast<double>(g.X)), wy = std::trunc(static_cast<double>(g.Y));
  const double half = r / std::sqrt(2.0);
  // wx is whole, so the difference is a whole offset: with r 30, half is about 21.21, and wx 100
  // gives 121 - 100 = 21.
  const double dx = std::round(wx + half) - wx, dy = std::round(wy + half) - wy;
  const double ground[8][2] = {{wx, wy - r},      {wx - dx, wy - dy}, {wx - r, wy},      {wx - dx, wy + dy},
                               {wx, wy + r},      {wx + dx, wy + dy}, {wx + r, wy},      {wx + dx, wy - dy}};
  std::array<Tqm_Man::RingPoint, 8> points{};
  for (size_t i = 0; i < 8; ++i) {
    const WorldPoint s = WorldToScreen(static_cast<float>(ground[i][0]), static_cast<float>(ground[i][1]), 0);
    points[i] = {RingCoordinate(s.X), RingCoordinate(s.Y)};
  }
  return points;
}

void Tqm_ManManager::SetPoseRing(int32_t slot, int32_t x, int32_t y) {
  if (Tqm_Man* m = Items(slot)) m->RingPoints = ComputeRing(x, y, 30);
}

// Sets a single character on the ring; JoinCouple calls it when neither of the two is posing yet
// and then adds the partner itself. The pictures are loaded even if the slot turns out to be
// empty.
void Tqm_ManManager::StartCouplePose(int32_t slot) {
  LoadOverlayPicture(HeartPictures[0], "pic\\ItemNpc1.mrg", "mLheart2");
  LoadOverlayPicture(HeartPictures[1], "pic\\ItemNpc1.mrg", "mLheart1");
  Tqm_Man* m = Items(slot);
  if (!m) return;
  m->HeadEffectFlags |= Tqm_Man::kCouplePoseBit;
  const int32_t px = m->RideOwnerId != 0 ? m->DeckX : m->X, py = m->RideOwnerId != 0 ? m->DeckY : m->Y;
  SetPoseRing(slot, px - 30, py);
  // SetPoseRing must have run by now, since the start at point 6 and the first target at point 7
  // are read from the ring it fills.
  m->X = m->RingPoints[6].X;
  m->Y = m->RingPoints[6].Y;
  m->TargetX = m->RingPoints[7].X;
  m->TargetY = m->RingPoints[7].Y;
  m->StartX = m->PoseCentreX = px;
  m->StartY = m->PoseCentreY = py;
  m->SetAction(6, 0, 8, 100);
  m->Dir = 2;
  m->RingFrame = 0;
  m->RingIndex = 7;
  m->RingFrameDelay = 100;
  m->PoseHeight = 0;
  m->PoseSpeed = 255;
  m->RingPictureFlag = 1;
  m->PoseStart = qm_NowTime;
  m->PoseSeconds = CouplePoseSeconds(*m);
  m->PoseLanding = 0;
  m->PoseJoined = 0;
  m->RingFrameTime = qm_NowTime;
  m->StartTime = qm_NowTime;
}

void Tqm_ManManager::EndCouplePose(int32_t slot) {
  Tqm_Man* m = Items(slot);
  if (!m) return;
  // Only the pose bit goes; the other head effects keep their bits in the same field.
  m->HeadEffectFlags &= static_cast<uint8_t>(~Tqm_Man::kCouplePoseBit);
  m->PoseCentreX = m->PoseCentreY = 0;
  m->RingFrame = m->RingIndex = m->RingFrameDelay = 0;
  m->PoseHeight = m->PoseSpeed = m->RingPictureFlag = 0;
  m->RingFrameTime = 0;
  m->PoseSeconds = 0;
  m->PoseStart = 0;
  m->PoseLanding = m->PoseJoined = 0;
}

void Tqm_ManManager::JoinCouple(uint32_t id1, uint32_t id2) {
  const Tqm_Man* first = FindMan(id1);
  // After this, id1 is the one already posing, if either is. When neither poses, the ids still
  // change places, so the character given second starts the ring.
  if (!first || !first->InCouplePose()) std::swap(id1, id2);
  Tqm_Man* a = FindMan(id1);
  Tqm_Man* b = FindMan(id2);
  if (!a || !b || (a->InCouplePose() && b->InCouplePose())) return;
  if (!a->InCouplePose()) StartCouplePose(IndexOfId(id1));
  b->RingPoints = a->RingPoints;
  // StartCouplePose sends a from point 6 towards 7, so b takes the opposite point 2 and heads for
  // 3.
  const Tqm_Man::RingPoint p2 = a->RingPoints[2], p3 = a->RingPoints[3];
  if (a->AboardShip) {
    b->DeckX = b->StartX = p2.X;
    b->DeckY = b->StartY = p2.Y;
  } else {
    b->X = b->StartX = p2.X;
    b->Y = b->StartY = p2.Y;
  }
  b->TargetX = p3.X;
  b->TargetY = p3.Y;
  b->PoseCentreX = p2.X;
  b->PoseCentreY = p2.Y;
  b->SetAction(6, 0, 8, 100);
  b->RingPictureFlag = 0;
  b->RingFrame = 3;
  b->PoseStart = qm_NowTime;
  b->RingFrameDelay = 60;
  b->RingIndex = 3;
  b->Dir = 7;
  b->PoseHeight = 0;
  b->PoseSpeed = 255;
  if (IsOwnCoupleMan(b)) {
    b->PoseSeconds = CouplePoseSeconds(*b);
    if (qm_Cursor) qm_Cursor->LoadAndSetCursor(0, 54, "cursor\\Cur25_02.ani");
  } else {
    b->PoseSeconds = IsOwnCoupleMan(a) ? a->PoseSeconds : 10000;
  }
  // Both get the shorter time, so neither outlasts the other: 24 and 10000 leave 24 on both,
  // counted from a PoseStart set to now for each.
  a->PoseSeconds = b->PoseSeconds = std::min(a->PoseSeconds, b->PoseSeconds);
  b->PoseLanding = 0;
  b->HeadEffectFlags |= Tqm_Man::kCouplePoseBit;
  b->RingFrameTime = qm_NowTime;
  b->StartTime = qm_NowTime;
  a->PoseStart = qm_NowTime;
  a->RingFrame = 0;
  a->RingFrameTime = qm_NowTime;
  a->PoseJoined = 1;
  b->PoseJoined = 1;
}

// While both are posing, this only starts their landing. With one or none posing, it ends the pose
// at once for whichever of them is found.
void Tqm_ManManager::PartCouple(uint32_t id1, uint32_t id2) {
  Tqm_Man* men[2] = {FindMan(id1), FindMan(id2)};
  int posed = 0;
  for (Tqm_Man* m : men) {
    if (!m || !m->InCouplePose()) continue;
    ++posed;
    const int32_t x = m->AboardShip ? m->DeckX : m->X, y = m->AboardShip ? m->DeckY : m->Y;
    m->StartX = m->TargetX = x;
    m->StartY = y;
    // The landing target lies PoseHeight further down: y 200 with a height of 15 gives 215.
    m->TargetY = y + m->PoseHeight;
    m->PoseSpeed = 101;
    m->PoseLanding = 1;
  }
  if (posed == 2) return;
  for (Tqm_Man* m : men) {
    if (!m) continue;
    if (IsOwnCoupleMan(m)) {
      // PoseJoined has to be read before EndCouplePose clears it; a pose without a partner spends
      // nothing.
      if (m->PoseJoined) SpendCouplePoseValue(*m);
      if (qm_Cursor) qm_Cursor->Reset();
    }
    EndCouplePose(IndexOfId(static_cast<uint32_t>(m->Id)));
  }
}
