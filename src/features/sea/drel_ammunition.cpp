/*
 * Simulates one projectile from launch to landing and draws it with its shadow. The constructor
 * fixes heading, speed, gravity and target; after that Update derives the position from the time
 * since StartTime, not from the previous frame, so a slow frame does not bend the path. Mode picks
 * the path: 1 is a ballistic flight computed in world coordinates and projected to the screen, 4 a
 * plain arc in screen coordinates, 0 the end. A landing sets Mode to 0 and JustLanded to 1
 * together, while a flight that is given up sets Mode alone.
 */
#include "features/sea/drel_ammunition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/qm_frameclock.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/sea_state.h"
#include "graphics/cachepicdb.h"
#include "graphics/memsur.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Festival throw speeds by sector (0 up, clockwise in steps of 30 degrees)
// at the elevations 15, 30 and 45; the angles between lie on straight lines.
constexpr uint16_t kFestivalAnchors[12][3] = {{840, 870, 900}, {760, 865, 924}, {680, 860, 948}, {600, 855, 972},
                                              {580, 790, 908}, {560, 725, 844}, {540, 660, 780}, {553, 708, 860},
                                              {567, 757, 940}, {580, 805, 1020}, {667, 827, 980}, {753, 848, 940}};

// Drops the fraction; values past the 32-bit range stop at its ends.
int32_t Trunc(double v) {
  // The negated test also catches NaN, which is not greater than anything and so becomes INT32_MIN
  // instead of reaching the cast, where it would be undefined.
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// A ballistic flight still going after this long has missed everything: it
// comes down without a report.
constexpr uint32_t kLongestFlightMs = 30000;

}  // namespace

// Headings run 0 to 7 from straight up, turning left first: 1 and 7 are the upward diagonals, 3
// and 5 the downward ones, and 0, 2 and 6 share kOther.
int32_t TDrel_Ammunition::LaunchSpeed(uint8_t direction, int32_t gunClass) {
  if (gunClass < 1 || gunClass > 4) return 0;
  static constexpr int32_t kDiagonalUp[4] = {500, 570, 640, 740};
  static constexpr int32_t kDown[4] = {500, 530, 600, 700};
  static constexpr int32_t kDiagonalDown[4] = {480, 540, 610, 710};
  static constexpr int32_t kOther[4] = {480, 550, 620, 720};
  const size_t c = static_cast<size_t>(gunClass - 1);
  if (direction == 1 || direction == 7) return kDiagonalUp[c];
  if (direction == 4) return kDown[c];
  if (direction == 3 || direction == 5) return kDiagonalDown[c];
  return kOther[c];
}

uint16_t TDrel_Ammunition::FestivalSpeed(uint8_t sector, int32_t elevation) {
  const auto& a = kFestivalAnchors[std::min<uint8_t>(sector, 11)];
  const int32_t e = std::clamp(elevation, 15, 45);
  // Integer division drops the fraction. Sector 3 at elevation 20 gives 600 + 255 * 5 / 15 = 685,
  // and at 40 the second line gives 855 + 117 * 10 / 15 = 933.
  if (e <= 30) return static_cast<uint16_t>(a[0] + (a[1] - a[0]) * (e - 15) / 15);
  return static_cast<uint16_t>(a[1] + (a[2] - a[1]) * (e - 30) / 15);
}

uint8_t TDrel_Ammunition::ReportOffset() {
  int64_t attribute = 0;
  if (qm_Role1) qm_Role1->AttributeValue(43, attribute);
  const Tqm_Man* own = OwnMan();
  const uint32_t id = own ? static_cast<uint32_t>(own->Id) : 0;
  // The remainder keeps the result within 0 to 240, so it fits the byte. Without a role and an own
  // character both inputs are 0 and the result is 101.
  const uint32_t mixed = (static_cast<uint32_t>(attribute) + id + 0x2F1Du) ^ 0x5A3Cu;
  return static_cast<uint8_t>(mixed % 241u);
}

TDrel_Ammunition::TDrel_Ammunition(uint8_t kind, int32_t elevation, int32_t sx, int32_t sy, int32_t tx, int32_t ty,
                                   int32_t gunClass)
    : Kind(kind) {
  static constexpr uint16_t kRows[7][2] = {{0, 0}, {85, 102}, {34, 51}, {102, 119}, {68, 85}, {0, 17}, {17, 34}};
  if (kind >= 1 && kind <= 6) {
    FrameRowTop = kRows[kind][0];
    FrameRowBottom = kRows[kind][1];
  } else if (kind == 11) {
    FrameRowTop = 0;
    FrameRowBottom = 17;
  } else if (kind == 13) {
    FrameRowTop = 85;
    FrameRowBottom = 102;
  }
  if (PicDB) {
    Picture = PicDB->FindPicture(kind == 11 ? "snowball" : "seaf64");
    if (kind == 11) ShadowPicture = PicDB->FindPicture("seaf64");
  }
  X = sx;
  Y = sy;
  TargetX = tx;
  TargetY = ty;
  Direction = Drel_SeaBoat::DirectionTo(sx, sy, tx, ty);
  // A festival throw starts beside the character, shifted toward its heading. Direction is then
  // taken again from the shifted point and replaced by a sector 0 to 11, so straight down is 6
  // here and not 4.
  if (gunClass == 4 && SeaState::Of(SeaModule::Get()).AmmuManager) {
    switch (Direction) {
      case 0: Y -= 50; break;
      case 1: case 2: case 3: X -= 30, Y -= 25; break;
      case 4: Y += 10; break;
      default: X += 30, Y -= 25; break;
    }
    Direction = TDrel_AmmuManager::ThrowSector(Drel_SeaBoat::DirectionTo(X, Y, tx, ty), X, Y, tx, ty);
  }
  Speed = LaunchSpeed(Direction, gunClass);
  SetSideLine(X, Y, tx, ty);
  // The reference is the side of a point 10 pixels above the target, where the arc flies. A shot
  // to the right gives 1, one to the left -1, and one straight up or down 7.
  RefSide = SideOf(tx, ty - 10);
  // SetRange reads Direction and may replace Speed, so it has to run before the speed is split
  // into its two parts.
  SetRange(elevation, gunClass);
  const float rad = static_cast<float>(elevation * M_PI / 180.0);
  SpeedHorizontal = Speed * std::cos(rad);
  SpeedVertical = Speed * std::fabs(std::sin(rad));
  SpeedTotal = Speed;
  float wx = 0, wy = 0, wz = 0;
  ScreenToWorld(static_cast<float>(X), static_cast<float>(Y), wx, wy, wz);
  WorldStartX = Trunc(wx);
  WorldStartY = Trunc(wy);
  // Level range of a ballistic flight. A vertical shot takes its target from this range instead of
  // the aimed point: gun class 1 fired down at 45 degrees has speed 500 and gravity 680.8, a range
  // of about 367, and so TargetY = Y + 220.
  const double range = Gravity != 0 ? 2.0 * SpeedHorizontal * SpeedVertical / Gravity : 0.0;
  if (kind >= 1 && kind <= 10 && Direction == 4) TargetY = Y + Trunc(0.6 * range);
  else if (kind == 11 && Direction == 6) TargetY = Y + Trunc(1.1 * range);
  else if (kind >= 1 && kind <= 11 && Direction == 0) TargetY = Y - Trunc(0.7 * range);
  ScreenToWorld(static_cast<float>(TargetX), static_cast<float>(TargetY), wx, wy, wz);
  WorldTargetX = Trunc(wx);
  WorldTargetY = Trunc(wy);
  StartX = X;
  StartY = Y;
  // FrameTime stays 0: the first frame of flight steps the picture.
  StartTime = qm_NowTime;
  // The arc's height is two thirds of its length, so 300 pixels give 200. Mode stays 1 here and
  // must be 4 before Update follows this arc.
  if (gunClass == 5) {
    Speed = 250;
    const double ddx = static_cast<double>(tx) - X, ddy = static_cast<double>(ty) - Y;
    Distance = static_cast<float>(std::sqrt(ddx * ddx + ddy * ddy));
    ArcHeight = static_cast<uint16_t>(std::nearbyint(Distance * 2.0 / 3.0));
  }
}

// Elevations below 15 or above 44 use the last band, which sets gravity but keeps the speed from
// LaunchSpeed. Direction 2 at 32 degrees with gun class 2 gives speed 450 and gravity 900.
void TDrel_Ammunition::SetRange(int32_t a, int32_t c) {
  if (c == 4) {
    Speed = FestivalSpeed(Direction, a);
    Gravity = 1800;
    return;
  }
  if (Direction > 7) return;
  int band = 4;
  if (a >= 15 && a <= 29) band = 0;
  else if (a >= 30 && a <= 34) band = 1;
  else if (a >= 35 && a <= 39) band = 2;
  else if (a >= 40 && a <= 44) band = 3;
  struct Band {
    int16_t Speed[3];
    float G;
  };
  static constexpr Band kSideways[5] = {
      {{370, 430, 500}, 1000}, {{390, 450, 550}, 900}, {{420, 490, 580}, 800}, {{450, 520, 600}, 750}, {{0, 0, 0}, 720}};
  static constexpr Band kDiagonal[5] = {
      {{390, 430, 430}, 900}, {{410, 450, 480}, 800}, {{430, 480, 530}, 730}, {{450, 510, 580}, 720}, {{0, 0, 0}, 660.8f}};
  static constexpr Band kVertical[5] = {
      {{420, 410, 450}, 900}, {{440, 440, 500}, 800}, {{460, 470, 550}, 730}, {{480, 500, 600}, 720}, {{0, 0, 0}, 680.8f}};
  const Band* table = Direction == 2 || Direction == 6 ? kSideways : Direction == 0 || Direction == 4 ? kVertical : kDiagonal;
  const Band& b = table[band];
  Gravity = b.G;
  if (band < 4 && c >= 1 && c <= 3) Speed = b.Speed[c - 1];
}

void TDrel_Ammunition::SetSideLine(int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
  SideStartX = sx;
  SideStartY = sy;
  SideTargetX = tx;
  SideTargetY = ty;
}

int8_t TDrel_Ammunition::SideOf(int32_t px, int32_t py) const {
  // The sign of this cross product flips when the point crosses the line. It is multiplied in 64
  // bits because the product of two coordinate differences can exceed 32.
  const int64_t s = static_cast<int64_t>(SideTargetY - SideStartY) * (px - SideStartX) -
                    static_cast<int64_t>(SideTargetX - SideStartX) * (py - SideStartY);
  return s > 0 ? 1 : s < 0 ? -1 : 7;
}

void TDrel_Ammunition::Update() {
  const uint32_t t = qm_NowTime - StartTime;
  if (t == 0) return;
  if (Mode == 1) {
    const int32_t prevX = X, prevY = Y, prevShadowX = ShadowX, prevShadowY = ShadowY;
    const int32_t dx = WorldTargetX - WorldStartX, dy = WorldTargetY - WorldStartY;
    // Equal end points would make d zero in the divisions below, so the flight ends without
    // JustLanded.
    if (dx == 0 && dy == 0) {
      Mode = 0;
      return;
    }
    if (t > kLongestFlightMs) {
      Mode = 0;
      return;
    }
    const float d = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
    int32_t wx = Trunc(WorldStartX + dx * SpeedHorizontal * t / (d * 2000.0));
    const int32_t wy = Trunc(WorldStartY + dy * SpeedVertical * t / (d * 2000.0));
    if ((wx + wy) % 2 != 0) ++wx;
    const double T = t / 1000.0;
    const double h = SpeedVertical * T - Gravity * T * T / 2;
    const int32_t y1 = Trunc(wy - h);
    // h falls below zero when the shell is back at launch height, not at the top of its arc. LandY
    // is then taken once, 0 meaning not yet set, as half the way from the start to y1: start 1000,
    // target 1400 and y1 1300 give 1150.
    if (h < 0 && LandY == 0) {
      const int32_t l = static_cast<int32_t>(std::min<int64_t>(std::abs(int64_t{y1} - WorldStartY), INT32_MAX));
      LandY = WorldStartY > WorldTargetY   ? WorldStartY - l / 2
              : WorldStartY < WorldTargetY ? WorldStartY + l / 2
                                           : l;
      Descending = 1;
    }
    float sx = 0, sy = 0, sz = 0;
    WorldToScreen(static_cast<float>(wx), static_cast<float>(y1), static_cast<float>(-(t * SpeedTotal / 2000.0)), sx, sy,
                  sz);
    X = Trunc(sx);
    Y = Trunc(sy);
    ShadowX = X;
    // The shadow keeps to the straight line between start and target: from (100, 100) to (300,
    // 200), X = 150 gives ShadowY = 125. Equal x values would divide by zero here.
    if (TargetX != StartX) {
      ShadowY = Trunc(StartY + static_cast<double>(TargetY - StartY) * (X - StartX) / (TargetX - StartX));
    } else {
      // Straight up or down the screen: the shadow moves by the share of
      // the flight done.
      const double f = std::clamp(SpeedHorizontal * t / (d * 2000.0), 0.0, 1.0);
      ShadowY = Trunc(StartY + (TargetY - StartY) * f);
    }
    bool landed = false;
    const bool vertical = (Kind >= 1 && Kind <= 10 && (Direction == 0 || Direction == 4)) ||
                          (Kind == 11 && (Direction == 0 || Direction == 6));
    if (vertical) {
      const uint8_t v = Kind == 11 ? 6 : 4;
      // For a target higher on the screen, Y >= TargetY is already true at launch, so that case
      // waits for Descending.
      if (TargetY >= StartY) landed = (Direction == v && Y >= LandY && Descending) || Y >= TargetY;
      else landed = Descending && ((Direction == 0 && Y >= LandY) || Y >= TargetY);
    } else {
      const int8_t side = SideOf(X, Y);
      // Crossing to the other side of the side line ends the flight; a point exactly on it does
      // not. The previous position is then put back, so the overshoot is not shown.
      landed = (RefSide > 0 && side == -1) || (RefSide < 0 && side == 1);
      if (landed) {
        X = prevX;
        Y = prevY;
        ShadowX = prevShadowX;
        ShadowY = prevShadowY;
      }
    }
    if (landed) {
      Mode = 0;
      JustLanded = 1;
    }
  } else if (Mode == 4) {
    // Pixels travelled: speed 250 covers 150 in 600 ms. A Distance of 0 passes the test at once,
    // which keeps f from dividing by zero.
    const double p = static_cast<double>(static_cast<uint64_t>(t) * static_cast<uint32_t>(std::max(Speed, 0)) / 1000);
    if (p >= Distance) {
      X = TargetX;
      Y = TargetY;
      Height = 0;
      Mode = 0;
      JustLanded = 1;
    } else {
      const double f = p / Distance;
      X = StartX + static_cast<int32_t>(std::nearbyint((TargetX - StartX) * f));
      Y = StartY + static_cast<int32_t>(std::nearbyint((TargetY - StartY) * f));
      const size_t at = static_cast<size_t>(std::clamp<long>(std::lround(f * 180), 0, 360));
      Height = static_cast<int32_t>(std::nearbyint(Drel_SeaBoat::SineTable[at] * ArcHeight));
    }
  }
  if (FramePeriod > 0 && qm_NowTime - FrameTime > FramePeriod) {
    FrameTime = qm_NowTime;
    if (++Frame >= FrameCount) Frame = 0;
  }
}

void TDrel_Ammunition::Draw(int32_t ox, int32_t oy, Tqm_MemSur& dest) const {
  if (Mode == 0 || !PicDB || !dest.Pixels) return;
  if (Kind >= 7 && Kind <= 10) return;
  if (Kind == 13 && Mode != 4) return;
  const TRect shadow{0, 119, 21, 136};
  const TRect frame{21 * Frame, FrameRowTop, 21 * (Frame + 1), FrameRowBottom};
  const int32_t shadowPicture = Kind == 11 ? ShadowPicture : Picture;
  if (Mode == 1) {
    // A ballistic Y already contains the flight height, so the shadow needs its own point. On the
    // arc, X and Y stay on the ground line and Height moves the picture alone.
    PicDB->DrawRectToMem(shadowPicture, dest, ShadowX - ox, ShadowY - oy, shadow, true);
    PicDB->DrawRectToMem(Picture, dest, X - ox, Y - oy, frame, true);
  } else {
    PicDB->DrawRectToMem(shadowPicture, dest, X - ox, Y - oy, shadow, true);
    PicDB->DrawRectToMem(Picture, dest, X - ox, Y + Height - oy, frame, true);
  }
}
