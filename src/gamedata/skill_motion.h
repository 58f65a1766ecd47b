// The motion table of the martial-art moves: three numbers per move that
// the battle screen turns into the time a move takes. The key is the motion
// id, skill id times 100 plus the move number (move 7 of skill 1006 is
// 100607). The table is a constant of the program.
#pragma once
#include <cstdint>
#include <span>

struct SkillMotionRow {
  int32_t MotionId;
  uint8_t Frames;       // animation frames of the move
  uint8_t Pace;         // frame pace, 20 the normal pace
  uint8_t HeavyFrames;  // how many of the frames are slow, never above Frames
};

// Every row, sorted by motion id.
std::span<const SkillMotionRow> SkillMotionRows();

// The three numbers of a move; 0, 0, 0 for a motion id without a row.
void SkillMotionParams(int32_t motionId, int32_t& frames, int32_t& pace, int32_t& heavyFrames);
