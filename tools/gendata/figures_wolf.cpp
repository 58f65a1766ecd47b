// The sample wolf (see figures_wolf.h). The wolf is modelled as balls and
// limbs in its own body frame (u forward, v to its right, z up, in pixels),
// turned to the direction and projected onto the picture: the ground is
// seen at half height, as the diamond cells of the maps are. The parts are
// painted far to near, and the figure gets a dark outline.
#include "gendata/figures_wolf.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "gendata/figures_balls.h"

namespace gendata {

namespace {

// Palette indexes.
constexpr uint8_t kWolfFurIx = 1, kWolfBackIx = 2, kWolfBellyIx = 3, kWolfFarIx = 4, kWolfOutlineIx = 5, kWolfEyeIx = 6,
                  kWolfNoseIx = 7, kWolfMouthIx = 8, kWolfTeethIx = 9, kWolfEarIx = 10;

constexpr float kWolfPi = 3.14159265f;
// The picture: the foot point at (kWolfCx, kWolfCy).
constexpr int32_t kWolfCanvasW = 150, kWolfCanvasH = 120;
constexpr float kWolfCx = 75, kWolfCy = 86;
// The wolf is drawn at this size of its body frame, so that its figure
// keeps within the 96 x 32 diamond cell of a battle field it stands on.
constexpr float kWolfScale = 0.7f;
// On a battle field the foot point lies this far below the centre of the
// fighter's cell; each direction's figure is lowered so that the middle of
// its standing figure is the cell's centre: a click on the middle of a
// wolf lands on its own cell.
constexpr int32_t kWolfFootBelowCellCentre = 13;

struct WolfPoint {
  float u, v, z;
};

// A part: a ball (shaded as fur: dark back, pale belly, unless flat) or a
// limb from a to b.
struct WolfPart {
  bool limb;
  WolfPoint a, b;
  float radius;
  uint8_t index;
  bool shaded;
  float depth;
};

struct WolfView {
  float fx, fy;  // the forward direction on the ground (screen axes)
  // The ground position of a body point and its projection.
  float GroundY(const WolfPoint& p) const { return p.u * fy + p.v * fx; }
  void Project(const WolfPoint& p, float& sx, float& sy) const {
    const float gx = p.u * fx - p.v * fy;
    sx = kWolfCx + gx;
    sy = kWolfCy + GroundY(p) * 0.5f - p.z;
  }
};

WolfView WolfViewOf(int32_t direction) {
  const float a = static_cast<float>(direction) * kWolfPi / 4;
  return {-std::sin(a), -std::cos(a)};
}

// The body of one pose: lunge 0..1 (attack), walk phase (radians; walking
// when moving), breath 0..1 (standing).
std::vector<WolfPart> WolfParts(const WolfView& view, int32_t action, int32_t frame) {
  float lunge = 0, phase = 0, stride = 0, breath = 0, wag = 0;
  if (action == 1) {
    phase = 2 * kWolfPi * static_cast<float>(frame % kWolfWalkFrames) / kWolfWalkFrames;
    stride = 1;
    wag = 0.5f * std::sin(phase);
  } else if (action == 3) {
    const float t = static_cast<float>(frame % kWolfAttackFrames) / (kWolfAttackFrames - 1);
    lunge = std::sin(kWolfPi * t);
  } else {
    breath = std::sin(2 * kWolfPi * static_cast<float>(frame % kWolfStandFrames) / kWolfStandFrames);
    wag = 0.8f * breath;
  }
  std::vector<WolfPart> parts;
  const auto sized = [](WolfPoint p) { return WolfPoint{p.u * kWolfScale, p.v * kWolfScale, p.z * kWolfScale}; };
  const auto ball = [&](WolfPoint p, float r, uint8_t index, bool shaded = true) {
    p = sized(p);
    parts.push_back({false, p, p, r * kWolfScale, index, shaded, view.GroundY(p)});
  };
  const auto limb = [&](WolfPoint a, WolfPoint b, float thick, uint8_t index) {
    a = sized(a), b = sized(b);
    parts.push_back({true, a, b, thick * kWolfScale, index, false, (view.GroundY(a) + view.GroundY(b)) / 2});
  };
  const float shift = 8 * lunge;  // the body goes forward in the lunge
  const float crouch = 4 * lunge;
  const float bob = stride * 1.2f * std::fabs(std::sin(phase));
  // The torso: a chain of balls from the hips to the chest.
  for (int32_t k = 0; k <= 9; ++k) {
    const float t = static_cast<float>(k) / 9;
    const float u = -22 + 44 * t + shift;
    const float r = 9.5f + 3.0f * t + 0.4f * breath;
    for (const float side : {-3.0f, 3.0f}) ball({u, side, 31 + 2 * t - crouch + bob}, r, kWolfFurIx);
  }
  // Legs: the far side darker; diagonal pairs step together.
  const float hipU = -17 + shift, shoulderU = 17 + shift;
  struct Leg {
    float u, v, offset;
    bool front;
  };
  const Leg legs[4] = {
      {shoulderU, 7, 0, true}, {shoulderU, -7, kWolfPi, true}, {hipU, 7, kWolfPi, false}, {hipU, -7, 0, false}};
  for (const Leg& leg : legs) {
    const float s = std::sin(phase + leg.offset);
    float footU = leg.u + stride * 7 * s;
    float lift = stride * std::max(0.0f, std::cos(phase + leg.offset)) * 4;
    if (leg.front)
      footU += 10 * lunge;
    else
      footU -= 4 * lunge;
    const bool near =
        view.GroundY({0, leg.v, 0}) > 0.01f || (std::fabs(view.GroundY({0, leg.v, 0})) <= 0.01f && leg.v > 0);
    const uint8_t index = near ? kWolfFurIx : kWolfFarIx;
    const WolfPoint top{leg.u, leg.v, 26 - crouch + bob};
    const WolfPoint knee{(leg.u + footU) / 2 + (leg.front ? 1.5f : -2.5f), leg.v, 13 + lift};
    const WolfPoint foot{footU, leg.v, 2 + lift};
    limb(top, knee, 6.5f, index);
    limb(knee, foot, 4.5f, index);
    ball({footU + 1.5f, leg.v, 2 + lift}, 2.6f, kWolfNoseIx, false);
  }
  // The neck and the head, lowered and thrust forward in the lunge.
  const float headU = 33 + shift + 6 * lunge, headZ = 46 - 9 * lunge + bob;
  for (int32_t k = 0; k <= 3; ++k) {
    const float t = static_cast<float>(k) / 3;
    ball({22 + shift + (headU - 4 - 22 - shift) * t, 0, 37 - crouch + (headZ - 37 + crouch) * t}, 9 - t, kWolfFurIx);
  }
  ball({headU, 0, headZ}, 8.5f, kWolfFurIx);
  // The ears.
  for (const float side : {-1.0f, 1.0f}) {
    limb({headU - 2, side * 4.5f, headZ + 6}, {headU - 3, side * 5.0f, headZ + 14}, 4.5f, kWolfFurIx);
    limb({headU - 1.5f, side * 4.5f, headZ + 7}, {headU - 2.5f, side * 5.0f, headZ + 11}, 1.5f, kWolfEarIx);
  }
  // The muzzle, its nose and, in the lunge, the open jaws.
  for (int32_t k = 1; k <= 4; ++k) {
    const float t = static_cast<float>(k) / 4;
    ball({headU + 12 * t, 0, headZ - 2 - 2 * t}, 5.5f - 2 * t, kWolfFurIx, false);
  }
  ball({headU + 13, 0, headZ - 3}, 2.2f, kWolfNoseIx, false);
  if (lunge > 0.3f) {
    const float open = 6 * lunge;
    limb({headU + 4, 0, headZ - 6}, {headU + 12, 0, headZ - 6 - open}, 4, kWolfMouthIx);
    limb({headU + 6, 0, headZ - 5.5f}, {headU + 11, 0, headZ - 5.5f}, 1.2f, kWolfTeethIx);
    limb({headU + 5, 0, headZ - 7 - open * 0.6f}, {headU + 11, 0, headZ - 7 - open}, 1.2f, kWolfTeethIx);
  }
  // The eyes (hidden behind the head when it looks away).
  for (const float side : {-1.0f, 1.0f}) ball({headU + 5, side * 4.5f, headZ + 2}, 1.6f, kWolfEyeIx, false);
  // The tail: bushy, hanging in a curve, its tip dark; it wags.
  for (int32_t k = 0; k <= 7; ++k) {
    const float t = static_cast<float>(k) / 7;
    const float u = -27 - 17 * t + shift;
    const float z = 32 - 16 * t * t + bob;
    ball({u, wag * 6 * t, z}, 4 + 2.5f * std::sin(kWolfPi * t * 0.8f), k == 7 ? kWolfBackIx : kWolfFurIx, false);
  }
  std::stable_sort(parts.begin(), parts.end(), [](const WolfPart& a, const WolfPart& b) { return a.depth < b.depth; });
  return parts;
}

}  // namespace

namespace {

BallCanvas WolfCanvas(const WolfView& view, int32_t action, int32_t frame) {
  BallCanvas c(kWolfCanvasW, kWolfCanvasH, kWolfBackIx, -0.45f, kWolfBellyIx);
  c.DrawParts(view, WolfParts(view, action, frame));
  c.Outline(kWolfOutlineIx);
  return c;
}

// How far the direction's figures are lowered: the middle of the standing
// figure's painted rows comes kWolfFootBelowCellCentre above the foot point.
int32_t WolfLowering(int32_t direction) {
  static int32_t lowering[8];
  static bool known[8];
  const auto d = static_cast<size_t>(direction & 7);
  if (!known[d]) {
    const BallCanvas c = WolfCanvas(WolfViewOf(direction), 2, 0);
    int32_t top = c.Height(), bottom = -1;
    for (int32_t y = 0; y < c.Height(); ++y)
      for (int32_t x = 0; x < c.Width(); ++x)
        if (c.At(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    const int32_t middle = (top + bottom) / 2 - static_cast<int32_t>(kWolfCy);
    lowering[d] = std::max(0, -kWolfFootBelowCellCentre - middle);
    known[d] = true;
  }
  return lowering[d];
}

}  // namespace

datawriter::FrameSetFrame WolfFrame(int32_t direction, int32_t action, int32_t frame) {
  const BallCanvas c = WolfCanvas(WolfViewOf(direction), action, frame);
  // The foot point lies 51 pixels below the picture's anchor, as for the
  // other looks; the figure is lowered by its direction's amount.
  return c.Frame(kWolfCx, kWolfCy, 51 + WolfLowering(direction));
}

std::vector<uint16_t> WolfPalette() {
  std::vector<uint16_t> p(256, 0);
  p[kWolfFurIx] = kWolfFur;
  p[kWolfBackIx] = 0x5247;
  p[kWolfBellyIx] = 0xBD72;
  p[kWolfFarIx] = 0x62A9;
  p[kWolfOutlineIx] = 0x20E3;
  p[kWolfEyeIx] = 0xEDE5;
  p[kWolfNoseIx] = 0x18C2;
  p[kWolfMouthIx] = 0xA945;
  p[kWolfTeethIx] = 0xF79D;
  p[kWolfEarIx] = 0x9BAD;
  return p;
}

}  // namespace gendata
