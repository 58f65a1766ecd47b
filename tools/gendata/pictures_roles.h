// The sample character pictures: body, shadow, robe, hat and weapon frame
// sets of every figure (people of about 120 pixels, 90 on the map view), the
// role palette files and a handful of look-code figures in the look
// archives. The colours are
// fixed so that tests can find them in a drawn picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/frameset.h"
#include "gendata/figures_people.h"

namespace gendata {

// Colours of the body entries' palette.
inline constexpr uint16_t kRoleSkin = 0xF5B0;
inline constexpr uint16_t kRoleHair = 0x2945;
inline constexpr uint16_t kRoleEye = 0x0861;
inline constexpr uint16_t kRoleTrousers = 0x3186;
inline constexpr uint16_t kRoleShoes = 0x5140;
inline constexpr uint16_t kRoleShadow = 0x2104;
// Main colour of the clothing in each of the six colour variants.
inline constexpr uint16_t kRoleClothes[6] = {0xA800, 0x0015, 0x0540, 0xAD40, 0x8010, 0xC618};
inline constexpr uint16_t kRoleBlade = 0xDEFB;
inline constexpr uint16_t kRoleHat = 0x7BC0;

// Body frames: 52 x 120 pixels (a person, figures_people.h) drawn with
// offsets (-26, -64) (cropped to what is painted), so that their last row
// lies on the foot point; shadows 40 x 12 at (-20, 47).
inline constexpr int32_t kRoleBodyWidth = 52;
inline constexpr int32_t kRoleBodyHeight = 120;
inline constexpr int16_t kRoleBodyOffsetX = -26;
inline constexpr int16_t kRoleBodyOffsetY = 56 - kRoleBodyHeight;
inline constexpr int32_t kRoleFramesPerDirection = 15;

// Look codes that have frame sets (walk, stand and attack; still pictures for
// the shadows), their frame size and their main colour.
std::vector<int32_t> SampleLookCodes();
uint16_t SampleLookColour(int32_t code);
// The NPCs' person looks (people in a robe of the look's colour): whether a
// look code is one, its hair, and its palette (person indexes, figures_people.h).
bool IsPersonLook(int32_t code);
HairStyle PersonLookHair(int32_t code);
std::vector<uint16_t> PersonLookColours(int32_t code);
inline constexpr int32_t kLookWidth = 28;
inline constexpr int32_t kLookHeight = 40;
// The chest's figure (a wooden chest with a gold band and lock, the same in
// every direction and frame), in role\NPC.mrg beside the sample looks.
inline constexpr int32_t kChestFigure = 2111;
// The spinning wheel's figure (a wooden wheel on a stand with a spindle of
// thread; the wheel turns through the frames).
inline constexpr int32_t kSpinningWheelFigure = 2203;
// The furnace's figure (a brick furnace with a fire in its mouth that
// flickers through the frames and a chimney).
inline constexpr int32_t kFurnaceFigure = 2204;

// The palette index pictures themselves (tests build archives from them).
datawriter::FrameSetFrame RoleBodyFrame(int32_t direction, int32_t action, int32_t frame);
datawriter::FrameSetFrame RoleClothesFrame(int32_t direction, int32_t action, int32_t frame);
std::vector<uint16_t> RoleBodyPalette();
// One entry: 8 directions x perDirection frames made by make(direction, frame).
template <class Make>
datawriter::Bytes RoleEntry(const std::vector<uint16_t>& palette, int32_t perDirection, Make make) {
  std::vector<datawriter::FrameSetFrame> frames;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < perDirection; ++f) frames.push_back(make(d, f));
  return datawriter::FrameSetEntry(palette, frames);
}

}  // namespace gendata
