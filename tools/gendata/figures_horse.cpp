// The sample horse (see figures_horse.h). Built as the wolf is: balls and
// limbs in the horse's own body frame (u forward, v to its right, z up, in
// pixels), turned to the direction and projected with the ground seen at
// half height; the parts are painted far to near and the figure gets a dark
// outline.
#include "gendata/figures_horse.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "gendata/figures_balls.h"

namespace gendata {

namespace {

// Palette indexes.
constexpr uint8_t kHorseCoatIx = 1, kHorseDarkIx = 2, kHorseTrimIx = 3, kHorseShadeIx = 4, kHorseLitIx = 5,
                  kHorseOutlineIx = 6, kHorseEyeIx = 7, kHorseSaddleIx = 8, kHorseClothIx = 9, kHorseMuzzleIx = 10,
                  kHorseFarIx = 11;

constexpr float kHorsePi = 3.14159265f;
constexpr int32_t kHorseCanvasW = 220, kHorseCanvasH = 160;
constexpr float kHorseCx = 110, kHorseCy = 128;

struct HorsePoint {
  float u, v, z;
};

struct HorsePart {
  bool limb;
  HorsePoint a, b;
  float radius;
  uint8_t index;
  bool shaded;
  float depth;
};

struct HorseView {
  float fx, fy;
  float GroundY(const HorsePoint& p) const { return p.u * fy + p.v * fx; }
  void Project(const HorsePoint& p, float& sx, float& sy) const {
    sx = kHorseCx + p.u * fx - p.v * fy;
    sy = kHorseCy + GroundY(p) * 0.5f - p.z;
  }
};

std::vector<HorsePart> HorseParts(const HorseView& view, bool walking, int32_t frame) {
  const float phase = 2 * kHorsePi * static_cast<float>(frame % kHorseFrames) / kHorseFrames;
  const float stride = walking ? 1.0f : 0.0f;
  // Standing, the horse breathes and now and then swishes its tail.
  const float breath = walking ? 0 : std::sin(phase);
  const float swish = walking ? 0.4f * std::sin(phase) : 0.8f * std::sin(phase * 2);
  const float bob = stride * 1.5f * std::fabs(std::sin(phase));
  std::vector<HorsePart> parts;
  const auto ball = [&](HorsePoint p, float r, uint8_t index, bool shaded = true) {
    parts.push_back({false, p, p, r, index, shaded, view.GroundY(p)});
  };
  const auto limb = [&](HorsePoint a, HorsePoint b, float thick, uint8_t index) {
    parts.push_back({true, a, b, thick, index, false, (view.GroundY(a) + view.GroundY(b)) / 2});
  };
  // The barrel: a chain of balls from the haunches to the chest.
  for (int32_t k = 0; k <= 12; ++k) {
    const float t = static_cast<float>(k) / 12;
    const float u = -27 + 52 * t;
    const float r = 13.5f + 2.5f * std::sin(kHorsePi * t) + 0.4f * breath;
    for (const float side : {-4.0f, 4.0f}) ball({u, side, 50 + 3 * t + bob}, r, kHorseCoatIx);
  }
  // The legs: long and slender, the far pair darker, diagonal pairs
  // stepping together; a knee (or hock) bend and a dark hoof.
  const float shoulderU = 19, hipU = -21;
  struct Leg {
    float u, v, offset;
    bool front;
  };
  const Leg legs[4] = {
      {shoulderU, 7, 0, true}, {shoulderU, -7, kHorsePi, true}, {hipU, 7, kHorsePi, false}, {hipU, -7, 0, false}};
  for (const Leg& leg : legs) {
    const float s = std::sin(phase + leg.offset);
    const float footU = leg.u + stride * 9 * s;
    const float lift = stride * std::max(0.0f, std::cos(phase + leg.offset)) * 6;
    const float g = view.GroundY({0, leg.v, 0});
    const bool near = g > 0.01f || (std::fabs(g) <= 0.01f && leg.v > 0);
    const uint8_t index = near ? kHorseCoatIx : kHorseFarIx;
    const HorsePoint top{leg.u, leg.v, 42 + bob};
    const HorsePoint knee{(leg.u + footU) / 2 + (leg.front ? 1.5f : -3.5f), leg.v, 22 + lift};
    const HorsePoint foot{footU, leg.v, 5 + lift};
    limb(top, knee, leg.front ? 8.0f : 9.5f, index);
    limb(knee, foot, 5.0f, index);
    limb({footU, leg.v, 5 + lift}, {footU + 1, leg.v, 1.5f + lift}, 6.0f, kHorseDarkIx);
  }
  // The neck rising forward, the head bowed at its top.
  const float nodding = walking ? 2 * std::sin(phase * 2) : breath;
  const HorsePoint neckBase{24, 0, 58 + bob}, neckTop{36, 0, 84 + bob - nodding};
  for (int32_t k = 0; k <= 6; ++k) {
    const float t = static_cast<float>(k) / 6;
    ball({neckBase.u + (neckTop.u - neckBase.u) * t, 0, neckBase.z + (neckTop.z - neckBase.z) * t}, 11 - 4 * t,
         kHorseCoatIx);
  }
  // The mane along the neck's crest.
  for (int32_t k = 0; k <= 6; ++k) {
    const float t = static_cast<float>(k) / 6;
    ball({neckBase.u - 4 + (neckTop.u - neckBase.u) * t, 0, neckBase.z + 8 + (neckTop.z - neckBase.z) * t - 2 * t},
         3.6f, kHorseDarkIx, false);
  }
  const float headZ = neckTop.z + 2;
  for (int32_t k = 0; k <= 5; ++k) {
    const float t = static_cast<float>(k) / 5;
    ball({neckTop.u + 2 + 15 * t, 0, headZ - 10 * t}, 7 - 2.2f * t, t > 0.7f ? kHorseMuzzleIx : kHorseCoatIx, t < 0.5f);
  }
  // The ears and the forelock.
  for (const float side : {-1.0f, 1.0f})
    limb({neckTop.u + 1, side * 3, headZ + 5}, {neckTop.u, side * 3.5f, headZ + 11}, 3.2f, kHorseCoatIx);
  ball({neckTop.u + 4, 0, headZ + 5}, 2.8f, kHorseDarkIx, false);
  // The eyes.
  for (const float side : {-1.0f, 1.0f}) ball({neckTop.u + 6, side * 4.5f, headZ + 1}, 1.5f, kHorseEyeIx, false);
  // The saddle cloth and the saddle on the back.
  for (int32_t k = 0; k <= 4; ++k) {
    const float t = static_cast<float>(k) / 4;
    for (const float side : {-1.0f, 1.0f})
      limb({-8 + 16 * t, side * 13, 56 + bob}, {-8 + 16 * t, side * 13.5f, 43 + bob}, 3.5f,
           k == 0 || k == 4 ? kHorseTrimIx : kHorseClothIx);
  }
  for (int32_t k = 0; k <= 3; ++k) {
    const float t = static_cast<float>(k) / 3;
    ball({-6 + 12 * t, 0, 66 + bob + (k == 0 || k == 3 ? 3.0f : 0.0f)}, 5, kHorseSaddleIx, false);
  }
  // The tail: from the croup, hanging in a curve, swishing.
  for (int32_t k = 0; k <= 9; ++k) {
    const float t = static_cast<float>(k) / 9;
    ball({-33 - 9 * t + 5 * t * t, swish * 8 * t, 56 - 36 * t + bob}, 3.2f + 2 * std::sin(kHorsePi * t), kHorseDarkIx,
         false);
  }
  std::stable_sort(parts.begin(), parts.end(),
                   [](const HorsePart& a, const HorsePart& b) { return a.depth < b.depth; });
  return parts;
}

uint16_t HorseScale(uint16_t c, float k) {
  const auto ch = [&](int32_t v, int32_t max) { return std::clamp(static_cast<int32_t>(std::lround(v * k)), 0, max); };
  return static_cast<uint16_t>((ch(c >> 11, 31) << 11) | (ch((c >> 5) & 63, 63) << 5) | ch(c & 31, 31));
}

}  // namespace

datawriter::FrameSetFrame HorseFigureFrame(int32_t direction, bool walking, int32_t frame) {
  const float a = static_cast<float>(direction) * kHorsePi / 4;
  const HorseView view{-std::sin(a), -std::cos(a)};
  BallCanvas c(kHorseCanvasW, kHorseCanvasH, kHorseLitIx, -0.55f, kHorseShadeIx);
  c.DrawParts(view, HorseParts(view, walking, frame));
  c.Outline(kHorseOutlineIx);
  // The foot point lies 52 pixels below the picture's anchor, as for the
  // other followers.
  return c.Frame(kHorseCx, kHorseCy, 52);
}

datawriter::FrameSetFrame HorseShadowFrame(int32_t direction, bool, int32_t) {
  return FigureShadowFrame(direction, 44, 16);
}

datawriter::FrameSetFrame FigureShadowFrame(int32_t direction, float halfLength, float halfWidth) {
  const float a = static_cast<float>(direction) * kHorsePi / 4;
  const HorseView view{-std::sin(a), -std::cos(a)};
  BallCanvas c(kHorseCanvasW, kHorseCanvasH, kHorseLitIx, -0.55f, kHorseShadeIx);
  // An ellipse on the ground, long along the body.
  for (int32_t y = 0; y < kHorseCanvasH; ++y)
    for (int32_t x = 0; x < kHorseCanvasW; ++x) {
      // Back from the screen to the ground (u, v) of the body frame.
      const float gx = static_cast<float>(x) + 0.5f - kHorseCx, gy = (static_cast<float>(y) + 0.5f - kHorseCy) * 2;
      const float u = gx * view.fx + gy * view.fy, v = -gx * view.fy + gy * view.fx;
      const float du = (u + 2) / halfLength, dv = v / halfWidth;
      if (du * du + dv * dv <= 1.0f) c.Set(x, y, 1);
    }
  return c.Frame(kHorseCx, kHorseCy, 52);
}

std::vector<uint16_t> HorsePalette(uint16_t coat, uint16_t dark, uint16_t light) {
  std::vector<uint16_t> p(256, 0);
  p[kHorseCoatIx] = coat;
  p[kHorseDarkIx] = dark;
  p[kHorseTrimIx] = light;
  p[kHorseShadeIx] = HorseScale(coat, 0.72f);
  p[kHorseLitIx] = HorseScale(coat, 1.18f) | 0x0821;
  p[kHorseOutlineIx] = 0x18C3;
  p[kHorseEyeIx] = 0x0841;
  p[kHorseSaddleIx] = 0x6A05;
  p[kHorseClothIx] = 0xA0C4;
  p[kHorseMuzzleIx] = HorseScale(coat, 0.55f) | 0x0841;
  p[kHorseFarIx] = HorseScale(coat, 0.62f) | 0x0821;
  return p;
}

}  // namespace gendata
