// The wolf of the sample pictures: a four-legged grey-brown wolf with a
// darker back, a pale belly, pricked ears, amber eyes and a bushy tail, seen
// from the eight directions, walking, standing and lunging with its jaws
// open. Painted in its own palette indexes; the foot point lies at the
// middle of its paws, as for the other looks.
#pragma once
#include <cstdint>
#include <vector>

#include "datawriter/frameset.h"

namespace gendata {

// The wolf's look code (role\NPC.mrg: role\10003w.cp, s.cp, a.cp).
inline constexpr int32_t kWolfFigure = 10003;
// Frames per direction: walk, stand, attack.
inline constexpr int32_t kWolfWalkFrames = 8;
inline constexpr int32_t kWolfStandFrames = 8;
inline constexpr int32_t kWolfAttackFrames = 20;
// Its main fur colour (RGB565), for tests that look for it in a drawn picture.
inline constexpr uint16_t kWolfFur = 0x838B;

// One frame: direction 0..7 (0 up, 2 left, 4 down, 6 right), action 1 walk,
// 2 stand, 3 attack; frame 0 .. the action's count - 1.
datawriter::FrameSetFrame WolfFrame(int32_t direction, int32_t action, int32_t frame);
std::vector<uint16_t> WolfPalette();

}  // namespace gendata
