// The horse of the sample pictures: a saddled riding horse with a long neck,
// a mane and a flowing tail, slender legs on dark hooves, seen from the
// eight directions, walking and standing. Painted in its own palette
// indexes, so that one drawing serves every coat; the foot point lies at the
// middle of its hooves, as for the other figures.
#pragma once
#include <cstdint>
#include <vector>

#include "datawriter/frameset.h"

namespace gendata {

// Frames per direction of both actions.
inline constexpr int32_t kHorseFrames = 8;

// One frame: direction 0..7 (0 up, 2 left, 4 down, 6 right), walking or
// standing, frame 0 .. kHorseFrames - 1.
datawriter::FrameSetFrame HorseFigureFrame(int32_t direction, bool walking, int32_t frame);
// Its shadow on the ground under the same foot point (palette index 1).
datawriter::FrameSetFrame HorseShadowFrame(int32_t direction, bool walking, int32_t frame);
// A shadow of that kind for any four-legged figure: an ellipse on the
// ground, halfLength along its body and halfWidth across.
datawriter::FrameSetFrame FigureShadowFrame(int32_t direction, float halfLength, float halfWidth);
// The palette of a coat (RGB565): its shades are made from it; mane, tail
// and hooves in the dark colour, the saddle cloth's trim in the light one.
std::vector<uint16_t> HorsePalette(uint16_t coat, uint16_t dark, uint16_t light);

}  // namespace gendata
