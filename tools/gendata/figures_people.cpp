// The sample people (see figures_people.h): a head with hair, a robe tied
// with a sash over trousers and shoes, sleeves over the arms, a bamboo hat
// and three weapons, in eight directions, walking, standing and attacking.
#include "gendata/figures_people.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace gendata {

// Both corners are inclusive, so equal corners paint one pixel, and a corner pair in reverse order
// paints nothing. Set drops what falls outside the canvas, so shapes built on Fill may hang over
// its edges.
void FigureCanvas::Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t index) {
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) Set(x, y, index);
}

// Tests the centre of each pixel (x + 0.5, y + 0.5) in the bounding box against the ellipse
// equation. The radii are divisors and must not be zero. A shoe at cy 116.5 with ry 3.5 fills rows
// 113 to 119, the last row of a person canvas.
void FigureCanvas::Ellipse(float cx, float cy, float rx, float ry, uint8_t index) {
  for (int32_t y = static_cast<int32_t>(std::floor(cy - ry)); y <= static_cast<int32_t>(std::ceil(cy + ry)); ++y)
    for (int32_t x = static_cast<int32_t>(std::floor(cx - rx)); x <= static_cast<int32_t>(std::ceil(cx + rx)); ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) Set(x, y, index);
    }
}

void FigureCanvas::Trapezoid(int32_t y0, int32_t y1, float l0, float r0, float l1, float r1, uint8_t index) {
  for (int32_t y = y0; y <= y1; ++y) {
    // A band of one row would divide by zero here, so it takes the first pair of edges.
    const float t = y1 == y0 ? 0.0f : static_cast<float>(y - y0) / static_cast<float>(y1 - y0);
    const auto l = static_cast<int32_t>(std::lround(l0 + (l1 - l0) * t));
    const auto r = static_cast<int32_t>(std::lround(r0 + (r1 - r0) * t));
    // The right edge is painted too: edges 17 and 35 give 19 pixels, not 18.
    Fill(l, y, r, y, index);
  }
}

// Stamps a square at every step from one end to the other. The steps are at most half a pixel on
// the longer axis, so even a steep or slanting line has no gaps; a line of zero length still gets
// one step, which keeps the division for t valid.
void FigureCanvas::Line(float x0, float y0, float x1, float y1, float thick, uint8_t index) {
  const float len = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
  const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(len * 2)));
  const float r = thick / 2;
  for (int32_t i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    // The half-pixel terms make the stamp about as wide as thick: at x = 26 a thickness of 2
    // covers columns 26 and 27, and 2.5 covers 25 to 27. The stamp also reaches about half the
    // thickness past each end of the line.
    Fill(static_cast<int32_t>(std::lround(x - r + 0.5f)), static_cast<int32_t>(std::lround(y - r + 0.5f)),
         static_cast<int32_t>(std::lround(x + r - 0.5f)), static_cast<int32_t>(std::lround(y + r - 0.5f)), index);
  }
}

// Finds the bounding box of the non-zero pixels and copies only that. A pixel painted with index 0
// therefore counts as empty and can be cropped away.
datawriter::FrameSetFrame FigureCanvas::Frame(int16_t ox, int16_t oy) const {
  // Cropped to the painted pixels (one pixel when nothing is painted).
  int32_t left = w, top = h, right = -1, bottom = -1;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (px[static_cast<size_t>(y) * w + x] != 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // right is still -1 only when no pixel was found; without this reset, left = w and top = h would
  // give a negative size.
  if (right < 0) left = top = right = bottom = 0;
  datawriter::FrameSetFrame f;
  // Moving the offset by the cropped margin keeps the figure in place: with ox = -26 and left = 10
  // the frame starts at -16.
  f.offsetX = static_cast<int16_t>(ox + left);
  f.offsetY = static_cast<int16_t>(oy + top);
  f.width = static_cast<uint16_t>(right - left + 1);
  f.height = static_cast<uint16_t>(bottom - top + 1);
  // The rows are appended top to bottom without padding, so indices ends up with exactly width *
  // height entries.
  for (int32_t y = top; y <= bottom; ++y)
    f.indices.insert(f.indices.end(), px.begin() + static_cast<std::ptrdiff_t>(y) * w + left,
                     px.begin() + static_cast<std::ptrdiff_t>(y) * w + right + 1);
  return f;
}

namespace {

using namespace person;

constexpr float kCx = kPersonWidth / 2.0f;
constexpr float kPi = 3.14159265f;

// Which way the figure looks: -1 left (directions 1..3), +1 right (5..7).
int32_t Facing(int32_t d) { return d >= 1 && d <= 3 ? -1 : d >= 5 && d <= 7 ? 1 : 0; }
bool SideView(int32_t d) { return d == 2 || d == 6; }
bool BackView(int32_t d) { return d == 0 || d == 1 || d == 7; }

// The swing of a walk (-1..1; 0 when not walking) and the raise of an attack (0..4).
float WalkSwing(int32_t action, int32_t frame) {
  // One full swing takes eight frames: frame 2 gives 1, frame 6 gives -1, and frame 10 repeats
  // frame 2.
  return action == 1 ? std::sin(2 * kPi * static_cast<float>(frame % 8) / 8.0f) : 0.0f;
}
// The raise climbs 0 to 4 and then drops straight back to 0, so frame 7 gives 2.
int32_t AttackRaise(int32_t action, int32_t frame) { return action == 3 ? frame % 5 : 0; }

struct Arm {
  // The shoulder end (x0, y0) and the wrist end (x1, y1), in canvas pixels.
  float x0, y0, x1, y1;
  bool behind;  // the far arm of a side view, hidden by the body
};
// The weapon arm first, then the other.
struct Arms {
  Arm main, other;
};

// The single source of the arm positions: body, robe and weapon all call it, so sleeve and weapon
// meet the hand only if the layers are painted with the same direction, action and frame.
Arms ArmPose(int32_t d, int32_t action, int32_t frame) {
  const float s = WalkSwing(action, frame);
  const auto r = static_cast<float>(AttackRaise(action, frame));
  const auto fx = static_cast<float>(Facing(d));
  if (SideView(d)) {
    // The arms swing against each other. Facing left at s = 1, this hand goes to x = 13 and the
    // far one to x = 35.
    Arm main{kCx, 31, kCx + fx * (3 + s * 10), 63, false};
    // At raise 4 the hand is at y = 61 - 36 = 25, above the shoulder at 31.
    if (action == 3) main = Arm{kCx, 31, kCx + fx * (8 + r * 3), 61 - r * 9, false};
    return {main, Arm{kCx, 31, kCx - fx * (s * 10 - 1), 62, true}};
  }
  const float shift = fx;
  // From the front or back the swing shows only as height: one hand rises up to 3 pixels while the
  // other sinks. The weapon arm stays on the right of the picture in both views.
  Arm right{37 + shift, 31, 40 + shift, 64 - s * 3, false};
  if (action == 3) right = Arm{37 + shift, 31, 41 + r, 64 - r * 11, false};
  return {right, Arm{15 + shift, 31, 12 + shift, 64 + s * 3, false}};
}

// PaintPersonWeapon repeats these offsets of 0.5 and 1.5 to put the grip in the middle of the
// hand; change them together.
void Hand(FigureCanvas& c, const Arm& a, uint8_t index) { c.Ellipse(a.x1 + 0.5f, a.y1 + 1.5f, 2.6f, 3.0f, index); }

}  // namespace

// Later paint covers earlier paint, so the order of the steps is the depth order: far arm, legs,
// torso, near arms, head, hair, face.
void PaintPersonBody(FigureCanvas& c, int32_t d, int32_t action, int32_t frame, HairStyle hair) {
  const int32_t fx = Facing(d);
  const float s = WalkSwing(action, frame);
  const float hx = kCx + static_cast<float>(fx);
  const Arms arms = ArmPose(d, action, frame);

  // The far arm behind everything.
  if (arms.other.behind) {
    c.Line(arms.other.x0, arms.other.y0, arms.other.x1, arms.other.y1, 4.5f, kSkinShade);
    Hand(c, arms.other, kSkinShade);
  }
  // Legs and shoes.
  if (SideView(d)) {
    for (const float k : {-1.0f, 1.0f}) {
      // The feet move apart by opposite signs: s = 1 puts them at 17 and 35. Standing, both legs
      // coincide at the centre.
      const float foot = kCx + k * s * 9;
      c.Line(kCx, 66, foot, 112, 6, kTrousers);
      c.Fill(static_cast<int32_t>(foot) - 3 - (fx < 0 ? 4 : 0), 113, static_cast<int32_t>(foot) + 3 + (fx > 0 ? 4 : 0),
             119, kShoes);
    }
  } else {
    // Only one foot is off the ground at a time. At s = 1 the left trouser leg ends at row 109
    // instead of 112 and its shoe rises by the same 3 pixels.
    const int32_t liftL = s > 0 ? static_cast<int32_t>(std::lround(s * 3)) : 0;
    const int32_t liftR = s < 0 ? static_cast<int32_t>(std::lround(-s * 3)) : 0;
    c.Trapezoid(62, 112 - liftL, 18, 25, 19, 24, kTrousers);
    c.Trapezoid(62, 112 - liftR, 27, 34, 28, 33, kTrousers);
    c.Ellipse(21.5f, 116.5f - static_cast<float>(liftL), 4.5f, 3.5f, kShoes);
    c.Ellipse(30.5f, 116.5f - static_cast<float>(liftR), 4.5f, 3.5f, kShoes);
  }
  // Torso and neck.
  if (SideView(d))
    c.Trapezoid(27, 64, 19, 33, 20, 32, kSkin);
  else
    c.Trapezoid(27, 64, 15, 37, 18, 34, kSkin);
  c.Fill(static_cast<int32_t>(hx) - 3, 22, static_cast<int32_t>(hx) + 2, 28, kSkinShade);
  // Arms and hands.
  for (const Arm* a : {&arms.other, &arms.main}) {
    // Already painted before the legs; painting it again here would bring it in front of the
    // torso.
    if (a->behind) continue;
    c.Line(a->x0, a->y0, a->x1, a->y1, 4.5f, kSkin);
    Hand(c, *a, kSkin);
  }

  // The head: long hair falls behind it.
  if (hair == HairStyle::Long) {
    // Only the back and side views are handled here. In the others the long hair is two strands,
    // painted after the head.
    if (BackView(d))
      c.Trapezoid(14, 50, hx - 8, hx + 8, hx - 9, hx + 9, kHair);
    else if (SideView(d))
      c.Trapezoid(14, 46, hx - static_cast<float>(fx) * 9 - 3, hx - static_cast<float>(fx) * 9 + 3,
                  hx - static_cast<float>(fx) * 10 - 3, hx - static_cast<float>(fx) * 10 + 3, kHair);
  }
  c.Ellipse(hx, 15, SideView(d) ? 7.0f : 7.5f, 9.0f, kSkin);
  if (hair != HairStyle::Shaven) {
    if (BackView(d)) {
      // Slightly larger than the skin ellipse below it, so no rim of skin shows around the hair.
      c.Ellipse(hx, 15, 7.8f, 9.2f, kHair);
    } else {
      // The cap of hair above the brow, and the back of the head seen from the side.
      for (int32_t y = 5; y <= 11; ++y)
        for (int32_t x = 0; x < c.w; ++x) {
          const float dx = (static_cast<float>(x) + 0.5f - hx) / 7.8f, dy = (static_cast<float>(y) + 0.5f - 15) / 9.2f;
          if (dx * dx + dy * dy <= 1.0f) c.Set(x, y, kHair);
        }
      if (SideView(d))
        c.Trapezoid(8, 20, hx - static_cast<float>(fx) * 7 - 1, hx - static_cast<float>(fx) * 2,
                    hx - static_cast<float>(fx) * 7 - 1, hx - static_cast<float>(fx) * 5, kHair);
      if (hair == HairStyle::Long && !SideView(d)) {
        // The strands mirror each other: a pixel column x spans x to x + 1, so both lie 5 to 8
        // pixels from hx.
        c.Fill(static_cast<int32_t>(hx) - 8, 10, static_cast<int32_t>(hx) - 6, 34, kHair);
        c.Fill(static_cast<int32_t>(hx) + 5, 10, static_cast<int32_t>(hx) + 7, 34, kHair);
      }
    }
  } else if (!BackView(d)) {
    c.Fill(static_cast<int32_t>(hx) - 1, 9, static_cast<int32_t>(hx), 9, kSkinShade);  // the monk's marks
  }
  // These extras go over the finished hair. Long shares the topknot case and so gets the knot and
  // its band too.
  switch (hair) {
    case HairStyle::Topknot:
    case HairStyle::Long:
      c.Ellipse(hx - static_cast<float>(fx) * 2, 5, 3.5f, 3.2f, kHair);
      c.Fill(static_cast<int32_t>(hx - static_cast<float>(fx) * 2) - 2, 7,
             static_cast<int32_t>(hx - static_cast<float>(fx) * 2) + 1, 7, kBand);
      break;
    case HairStyle::Headband:
      for (int32_t x = 0; x < c.w; ++x)
        for (int32_t y = 10; y <= 11; ++y) {
          const float dx = (static_cast<float>(x) + 0.5f - hx) / 7.9f;
          if (dx * dx <= 1.0f) c.Set(x, y, kBand);
        }
      // The loose end trails away from the facing side and moves with the walk. Seen straight from
      // behind fx is 0 and it hangs down the middle; the three views that show the face from the
      // front leave it out.
      if (!(d == 3 || d == 4 || d == 5))
        c.Line(hx - static_cast<float>(fx) * 7, 11, hx - static_cast<float>(fx) * 11, 24 + s * 2, 1.5f, kBand);
      break;
    case HairStyle::TwinBuns:
      c.Ellipse(hx - 7, 6.5f, 3.6f, 3.6f, kHair);
      c.Ellipse(hx + 7, 6.5f, 3.6f, 3.6f, kHair);
      break;
    case HairStyle::Shaven:
      break;
  }
  // The face.
  const auto eye = [&](int32_t x) { c.Fill(x, 15, x + 1, 16, kEye); };
  const auto ihx = static_cast<int32_t>(hx);
  // Comes after the hair so that nothing covers the eyes. In the half-turned views the eyes shift
  // by 2 and the mouth by 3 toward the facing side, on top of the head's own shift of 1.
  switch (d) {
    case 4:
      eye(ihx - 5), eye(ihx + 3), c.Fill(ihx - 1, 20, ihx, 20, kMouth);
      break;
    case 3:
    case 5:
      eye(ihx - 5 + fx * 2), eye(ihx + 3 + fx * 2), c.Fill(ihx - 1 + fx * 3, 20, ihx + fx * 3, 20, kMouth);
      break;
    case 2:
    case 6:
      eye(ihx + fx * 4 - (fx < 0 ? 1 : 0)), c.Fill(ihx + fx * 5, 20, ihx + fx * 6, 20, kMouth);
      break;
    default:
      break;  // seen from behind
  }
}

// Also painted back to front: far sleeve, skirt, upper robe, sash, near sleeves.
void PaintPersonRobe(FigureCanvas& c, int32_t d, int32_t action, int32_t frame) {
  const int32_t fx = Facing(d);
  const float s = WalkSwing(action, frame);
  const Arms arms = ArmPose(d, action, frame);
  const auto sleeve = [&](const Arm& a, uint8_t index) {
    // The sleeve stops at 82% of the arm, leaving the hand bare; an arm from y = 31 to 63 is
    // covered down to about 57. The cuff is a wider stroke over the last 8% of the arm's length.
    const float ex = a.x0 + (a.x1 - a.x0) * 0.82f, ey = a.y0 + (a.y1 - a.y0) * 0.82f;
    c.Line(a.x0, a.y0, ex, ey, 7.5f, index);
    c.Line(ex - (a.x1 - a.x0) * 0.08f, ey - (a.y1 - a.y0) * 0.08f, ex, ey, 8.5f, kTrim);
  };
  if (arms.other.behind) sleeve(arms.other, kFold);
  // The skirt, swaying with the walk, its hem and a fold.
  const float sway = s * (SideView(d) ? 3.0f : 1.5f);
  // Only the lower edge sways while the waist stays put. The hem below must use the same lower
  // edges, or it would slip off the skirt.
  if (SideView(d))
    c.Trapezoid(62, 98, 19, 33, 14 + sway, 38 + sway, kRobe);
  else
    c.Trapezoid(62, 98, 17, 35, 13 + sway, 39 + sway, kRobe);
  if (SideView(d))
    c.Trapezoid(96, 98, 14 + sway, 38 + sway, 14 + sway, 38 + sway, kTrim);
  else
    c.Trapezoid(96, 98, 13 + sway, 39 + sway, 13 + sway, 39 + sway, kTrim);
  c.Line(kCx - 7, 66, kCx - 9 + sway, 95, 1, kFold);
  if (!BackView(d) && !SideView(d))
    c.Line(kCx + static_cast<float>(fx) * 2, 64, kCx + static_cast<float>(fx) * 2 + sway, 95, 1, kTrim);
  // The upper robe.
  if (SideView(d))
    c.Trapezoid(27, 62, 19, 33, 19, 33, kRobe);
  else
    c.Trapezoid(27, 62, 14, 38, 17, 35, kRobe);
  c.Ellipse(kCx, 30, SideView(d) ? 8.0f : 12.5f, 4.0f, kRobe);  // the shoulders
  // Two strokes meet in a V at row 40; the other views get a plain band at the neck.
  if (d == 3 || d == 4 || d == 5) {
    const float cx = kCx + static_cast<float>(fx) * 2;
    c.Line(cx - 5, 26, cx, 40, 2, kTrim);
    c.Line(cx + 5, 26, cx, 40, 2, kTrim);
  } else {
    c.Fill(static_cast<int32_t>(kCx) - 5, 26, static_cast<int32_t>(kCx) + 4, 27, kTrim);
  }
  // The sash and its hanging ends.
  if (SideView(d))
    c.Fill(19, 57, 33, 62, kSash);
  else
    c.Fill(17, 57, 35, 62, kSash);
  if (!BackView(d)) {
    // In a side view the ends hang on the side away from the face.
    const float ex = SideView(d) ? kCx - static_cast<float>(fx) * 6 : kCx + 4;
    c.Line(ex, 62, ex + 1 + sway, 78, 2, kSash);
    c.Line(ex + 3, 62, ex + 4 + sway, 75, 2, kSash);
  }
  // The sleeves over the arms.
  for (const Arm* a : {&arms.other, &arms.main})
    if (!a->behind) sleeve(*a, kRobe);
}

// Takes the same head centre as PaintPersonBody. It needs no action or frame, as the head does not
// move with either.
void PaintPersonHat(FigureCanvas& c, int32_t d) {
  const float hx = kCx + static_cast<float>(Facing(d));
  c.Trapezoid(0, 7, hx - 3, hx + 3, hx - 12, hx + 12, kHat);
  c.Ellipse(hx, 8, 17, 2.6f, kHatRim);
  c.Fill(static_cast<int32_t>(hx) - 1, 0, static_cast<int32_t>(hx), 1, kHatRim);
}

void PaintPersonWeapon(FigureCanvas& c, int32_t d, int32_t action, int32_t frame, WeaponKind kind) {
  const Arms arms = ArmPose(d, action, frame);
  const Arm& a = arms.main;
  const float hx = a.x1 + 0.5f, hy = a.y1 + 1.5f;
  const auto fx = static_cast<float>(Facing(d));
  // Facing is 0 seen straight from the front or back, which would lose the lean, so those views
  // and the half-turned ones lean to the right.
  const float lean = SideView(d) ? fx : 1.0f;
  if (kind == WeaponKind::Staff) {
    // Held upright in the hand, iron-shod at both ends.
    c.Line(hx, hy - 52, hx, hy + 44, 2.5f, kHilt);
    // The iron goes over the ends of the shaft, so it must follow it. In a raised hand the top can
    // pass above the canvas, where Set drops it.
    c.Line(hx, hy - 54, hx, hy - 48, 2.5f, kBlade);
    c.Line(hx, hy + 40, hx, hy + 46, 2.5f, kBlade);
    return;
  }
  const float thick = kind == WeaponKind::Saber ? 4.0f : 2.0f;
  if (action == 3) {
    // Raised in the hand, the blade upwards.
    c.Line(hx, hy + 2, hx, hy - 6, 2, kHilt);
    c.Line(hx - 3, hy - 6, hx + 3, hy - 6, 1.5f, kGuard);
    c.Line(hx, hy - 7, hx + lean * (kind == WeaponKind::Saber ? 5.0f : 1.0f), hy - 40, thick, kBlade);
    return;
  }
  // Carried at the hip: hilt above the sash, the blade slanting back.
  const float bx = SideView(d) ? kCx - fx * 4 : kCx + 11, by = 54;
  // The blade points away from the face in a side view. Facing left, bx is 30 and tip 16, so it
  // ends at x = 46. None of this uses the arm, so the carried weapon stays still while the hands
  // swing.
  const float tip = SideView(d) ? -fx * 16 : 7;
  c.Line(bx, by, bx + tip * 0.15f, by + 8, 2, kHilt);
  c.Line(bx - 3, by + 8, bx + 3, by + 8, 1.5f, kGuard);
  c.Line(bx + tip * 0.2f, by + 9, bx + tip, by + 44, thick, kBlade);
  // Gives the saber a further stroke that carries its end 2 rows lower and slightly outwards.
  if (kind == WeaponKind::Saber) c.Line(bx + tip, by + 40, bx + tip * 1.1f, by + 46, 3, kBlade);
}

}  // namespace gendata
