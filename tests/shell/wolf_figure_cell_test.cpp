// The demo's wolf as a battle field shows it: every frame of its figure, in
// every direction, has the middle of its picture inside the diamond cell the
// wolf stands on, so that a click on the middle of a wolf aims at its own
// cell and not at the empty one beside it.
#include <gtest/gtest.h>

#include <string>

#include "gendata/figures_wolf.h"
#include "scene/qo_diamondgrid.h"

namespace shelltest {
namespace wolf_figure_cell_test {

TEST(WolfFigureCellTest, TheMiddleOfEveryWolfFrameLiesInItsOwnCell) {
  // A field of 960 x 640 pixels seen from its origin, and a cell in its
  // middle. The battle draws a fighter's figure with its foot point at the
  // cell box's left + 49 and top + 29 (its record's point is the box's
  // left - 81, top - 91, the foot 130 to the right of it and 120 below); a
  // figure's picture hangs from its anchor 51 pixels above the foot point.
  constexpr int32_t kWidth = 960, kHeight = 640, kRow = 10, kCol = 10;
  int32_t centreX = 0, centreY = 0;
  DiamondGrid::DiamondCellCenter(centreX, centreY, kRow, kCol, 0, 0, kWidth, kHeight);
  const int32_t footX = centreX - 48 + 49, footY = centreY - 16 + 29;
  struct Action {
    int32_t action, frames;
  };
  for (const Action a : {Action{1, gendata::kWolfWalkFrames}, Action{2, gendata::kWolfStandFrames},
                         Action{3, gendata::kWolfAttackFrames}}) {
    for (int32_t direction = 0; direction < 8; ++direction) {
      for (int32_t frame = 0; frame < a.frames; ++frame) {
        SCOPED_TRACE("action " + std::to_string(a.action) + ", direction " + std::to_string(direction) +
                     ", frame " + std::to_string(frame));
        const datawriter::FrameSetFrame f = gendata::WolfFrame(direction, a.action, frame);
        const int32_t middleX = footX + f.offsetX + f.width / 2;
        const int32_t middleY = footY - 51 + f.offsetY + f.height / 2;
        EXPECT_TRUE(DiamondGrid::IsPointInDiamondCell(kRow, kCol, middleX, middleY, 0, 0, kWidth, kHeight))
            << "middle " << middleX - centreX << "," << middleY - centreY << " from the cell's centre";
      }
    }
  }
}

}  // namespace wolf_figure_cell_test
}  // namespace shelltest
