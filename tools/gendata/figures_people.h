// The people of the sample pictures: a martial-arts figure of about 120
// pixels at full size (90 on the map view), painted in palette indexes so
// that the character pictures can dress it in layers (body, robe, hat,
// weapon) and the NPC looks can paint it whole. The foot point lies at the
// middle of the bottom row.
#pragma once
#include <cstdint>
#include <vector>

#include "datawriter/frameset.h"

namespace gendata {

inline constexpr int32_t kPersonWidth = 52;
inline constexpr int32_t kPersonHeight = 120;

// Palette indexes. Body: skin, hair, eyes, trousers, shoes, skin shade,
// mouth, headband. Robe: main colour, trim, sash, fold shade. Hat and
// weapon: their own indexes.
namespace person {
inline constexpr uint8_t kSkin = 1, kHair = 2, kEye = 3, kTrousers = 4, kShoes = 5, kSkinShade = 6, kMouth = 7,
                         kBand = 8;
inline constexpr uint8_t kRobe = 16, kTrim = 17, kSash = 18, kFold = 19;
inline constexpr uint8_t kBlade = 32, kHilt = 33, kGuard = 34;
inline constexpr uint8_t kHat = 40, kHatRim = 41;
}  // namespace person

// Hair styles: a topknot, a headband, the shaven head of a monk, long hair
// and twin buns (the last two for women).
enum class HairStyle { Topknot, Headband, Shaven, Long, TwinBuns };
// Weapons: a straight sword, a broad saber, a long staff.
enum class WeaponKind { Sword, Saber, Staff };

// A picture of palette indexes (0 transparent).
struct FigureCanvas {
  int32_t w, h;
  std::vector<uint8_t> px;
  FigureCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Set(int32_t x, int32_t y, uint8_t index) {
    if (x >= 0 && x < w && y >= 0 && y < h) px[static_cast<size_t>(y) * w + x] = index;
  }
  void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t index);
  // A filled ellipse centred on (cx, cy).
  void Ellipse(float cx, float cy, float rx, float ry, uint8_t index);
  // A band from row y0 to y1 whose edges run from (l0, r0) to (l1, r1).
  void Trapezoid(int32_t y0, int32_t y1, float l0, float r0, float l1, float r1, uint8_t index);
  // A line of the given thickness.
  void Line(float x0, float y0, float x1, float y1, float thick, uint8_t index);
  // The frame of the painted pixels, its offsets those of the canvas's
  // top-left corner (ox, oy) moved to the first painted row and column.
  datawriter::FrameSetFrame Frame(int16_t ox, int16_t oy) const;
};

// The layers of one frame: direction 0..7 (0 up, 2 left, 4 down, 6 right),
// action 1 walk, 2 stand, 3 attack, 4 others; frame 0..14.
void PaintPersonBody(FigureCanvas& c, int32_t direction, int32_t action, int32_t frame, HairStyle hair);
void PaintPersonRobe(FigureCanvas& c, int32_t direction, int32_t action, int32_t frame);
void PaintPersonHat(FigureCanvas& c, int32_t direction);
void PaintPersonWeapon(FigureCanvas& c, int32_t direction, int32_t action, int32_t frame, WeaponKind kind);

}  // namespace gendata
