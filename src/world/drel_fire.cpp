/*
 * Moves and draws one spark. The constructor turns colour and kind into valid table rows and
 * copies the kind's motion figures into the object, which Move then changes as the spark loses
 * speed. Tick is the driver: at most once per interval it picks a frame, moves the spark and
 * stores the source rectangle that Draw later reads. Move computes the position afresh from the
 * start point and the travelled distance T, so a landing has to reset both together.
 */
#include "world/drel_fire.h"

#include <cmath>

#include "base/qm_frameclock.h"
#include "graphics/cachepicdb.h"
#include "graphics/memsur.h"
#include "platform/random.h"

namespace {

struct KindRow {
  uint8_t SpeedRange, Motion, Gravity;
  int32_t Depth;
  uint8_t Perspective;
  int16_t SpeedBoost, Lift;
};
// The second row alone has Motion 1, the case in which Move reads Depth. Perspective is a divisor
// there and must not be 0.
constexpr KindRow kKinds[5] = {
    {5, 0, 0, 400, 2, 1, 1}, {20, 1, 1, 300, 2, 1, 1}, {20, 0, 1, 200, 2, 1, 1},
    {1, 0, 1, 200, 2, 15, 1}, {1, 0, 0, 400, 2, 5, 5},
};
struct ColourRow {
  const char* Picture;
  int32_t Width, Height;
};
constexpr ColourRow kColours[5] = {
    {"fre012", 36, 35}, {"fre013", 20, 22}, {"fre015", 20, 20}, {"fre014", 20, 30}, {"fre011", 42, 41},
};

// Maps anything outside 1 to 5 to 1, so that value minus one is a valid index into either table.
uint8_t Valid(uint8_t v) { return v >= 1 && v <= 5 ? v : 1; }

}  // namespace

const char* TDrel_Fire::PictureName(uint8_t colour) { return kColours[Valid(colour) - 1].Picture; }

void TDrel_Fire::FrameSize(uint8_t colour, int32_t& width, int32_t& height) {
  width = kColours[Valid(colour) - 1].Width;
  height = kColours[Valid(colour) - 1].Height;
}

TDrel_Fire::TDrel_Fire(uint8_t colour, uint8_t kind, int32_t x, int32_t y)
    : Colour(Valid(colour)), Kind(Valid(kind)) {
  X0 = x + platform::Random(2);
  Y0 = y + platform::Random(10);
  Z0 = platform::Random(10);
  Direction = static_cast<uint16_t>(platform::Random(360));
  const KindRow& k = kKinds[Kind - 1];
  SpeedRange = k.SpeedRange;
  Motion = k.Motion;
  Gravity = k.Gravity;
  Depth = k.Depth;
  Perspective = k.Perspective;
  SpeedBoost = k.SpeedBoost;
  Lift = k.Lift;
  Speed = platform::Random(SpeedRange);
}

// The random amount added to age makes sparks change to frame 15 at different moments instead of
// together.
void TDrel_Fire::PickFrame(int32_t age) {
  Frame = static_cast<uint8_t>(platform::Random(15));
  if (age + platform::Random(17) > 90) Frame = 15;
}

void TDrel_Fire::Move() {
  // Stops a spark that has come to rest, and guards the divisions by Speed below. Halving on
  // landing leads here: 7, 3, 1, 0 after three landings.
  if (Speed == 0) return;
  // T is a distance, so T / Speed is the number of steps in this arc. With Speed 4, Lift 1 and
  // Gravity 1, two steps give T = 8, a rise of 8 * 1.25 = 10 and a fall of 64 / 32 = 2, so Y is 8
  // above Y0 before depth is added.
  T += Speed;
  const double dir = Direction;  // a number of radians
  X = X0 + static_cast<int32_t>(std::trunc(std::cos(dir) * T));
  Z = Z0 + static_cast<int32_t>(std::trunc(std::sin(dir) * T));
  const double k = static_cast<double>(Lift) / Speed + 1;
  const double depth = static_cast<double>(Z - Z0) / Perspective;
  const double t = T;
  const double speed2 = static_cast<double>(Speed) * Speed;
  // Begins a new arc at the landing point. T must restart with the halved Speed, as the formulas
  // take Speed as constant within an arc.
  const auto land = [this](int32_t limit) {
    Y = limit;
    Y0 = Y;
    X0 = X;
    T = 0;
    Direction = static_cast<uint16_t>(platform::Random(360));
    Speed /= 2;
    Lift = static_cast<int16_t>(Lift / 2);
  };
  // The direction turns by 5 after each step, which bends the path. With Gravity 0 nothing pulls Y
  // back past the limit, so such kinds do not land.
  if (Motion == 0) {
    Y = static_cast<int32_t>(std::trunc(Y0 - t * k + t * t * Gravity / (2 * speed2) + depth));
    Direction = static_cast<uint16_t>(Direction + 5);
    const auto limit = static_cast<int32_t>(std::trunc(Y0 + depth));
    if (Y > limit) land(limit);
    return;
  }
  // The fall is cut to a whole number before it is added, unlike in the branch above: T = 6, Speed
  // 2, Gravity 1 gives 36 / 8 = 4. The 64-bit product keeps T * T from overflowing.
  const int64_t q = (int64_t{T} * T * Gravity) / (2 * int64_t{Speed} * Speed);
  Y = static_cast<int32_t>(std::trunc(Y0 - t * k + static_cast<double>(q) + depth));
  // The first arc ends Depth below the start line. Landing moves Y0 down to that ground, so later
  // bounces are measured from it without Depth.
  if (FirstFall) {
    const auto limit = static_cast<int32_t>(std::trunc(Y0 + depth + Depth));
    if (Y >= limit) {
      land(limit);
      FirstFall = false;
    }
    return;
  }
  const auto limit = static_cast<int32_t>(std::trunc(Y0 + depth));
  if (Y > limit) land(limit);
}

void TDrel_Fire::Tick(int32_t age) {
  // A long gap still gives one step; missed steps are not made up.
  if (qm_NowTime - LastStep <= 30) return;
  PickFrame(age);
  Move();
  int32_t w = 0, h = 0;
  FrameSize(Colour, w, h);
  // For colour 1, 36 wide, frame 15 spans 540 to 576.
  FrameLeft = w * Frame;
  FrameRight = w * (Frame + 1);
  FrameBottom = h;
  LastStep = qm_NowTime;
}

void TDrel_Fire::Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) const {
  if (!PicDB) return;
  const int32_t picture = PicDB->FindPicture(PictureName(Colour));
  if (picture < 0) return;
  PicDB->DrawRectToMem(picture, dest, X - viewX, Y - viewY, TRect{FrameLeft, 0, FrameRight, FrameBottom},
                       true);
}
