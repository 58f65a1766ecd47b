// The lookup of the move table by bisection (no allocation).
#include "gamedata/skill_motion.h"

#include <algorithm>

// Zeroes the outputs before a bisection that relies on the rows being sorted by motion id, so an
// id without a row leaves 0, 0, 0.
void SkillMotionParams(int32_t motionId, int32_t& frames, int32_t& pace, int32_t& heavyFrames) {
  frames = pace = heavyFrames = 0;
  const std::span<const SkillMotionRow> rows = SkillMotionRows();
  const auto it = std::lower_bound(rows.begin(), rows.end(), motionId,
                                   [](const SkillMotionRow& row, int32_t id) { return row.MotionId < id; });
  // lower_bound stops at the first row not below the id, which may belong to another move.
  if (it == rows.end() || it->MotionId != motionId) return;
  frames = it->Frames;
  pace = it->Pace;
  heavyFrames = it->HeavyFrames;
}
