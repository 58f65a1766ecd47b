/*
 * Checks that a scrolling grid of tile pictures reuses what it already holds: after a move, cells
 * whose tile is still in view stay valid and the rest are marked for loading. Make builds a filled
 * grid, a test scrolls it, Reload stamps the picture of each invalid cell with its tile, and
 * ExpectConsistent compares the stamps with the origin. Reload has to run before ExpectConsistent,
 * because uncovered cells still carry the stamps of tiles that left the view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "graphics/widgets/qm_cachearray.h"

namespace {

// A tile picture that remembers the tile it was loaded for.
class TilePic : public Tqm_CahPic {
 public:
  int32_t tx = 0, ty = 0;
};

class CacheArrayTest : public ::testing::Test {
 protected:
  void Make(int32_t cols, int32_t rows) {
    grid.Init(cols, rows);
    for (int32_t c = 0; c < cols; ++c)
      for (int32_t r = 0; r < rows; ++r) {
        // pics owns the pictures and the grid is handed raw pointers, so pics must keep them alive
        // while the grid is in use.
        pics.push_back(std::make_unique<TilePic>());
        grid.SetCellPicture(c, r, pics.back().get());
      }
    grid.Reset(0, 0);
    Reload();
  }
  // The users' loop: reload every invalid cell for its tile.
  int Reload() {
    int loads = 0;
    for (int32_t c = 0; c < grid.Cols; ++c)
      for (int32_t r = 0; r < grid.Rows; ++r) {
        TileCell cell;
        grid.GetCell(c, r, cell);
        if (cell.Valid) continue;
        auto* pic = static_cast<TilePic*>(cell.Picture);
        pic->tx = grid.OriginX + c;
        pic->ty = grid.OriginY + r;
        grid.SetCellValid(c, r, 1);
        ++loads;
      }
    return loads;
  }
  // Every cell shows its own tile.
  void ExpectConsistent() {
    for (int32_t c = 0; c < grid.Cols; ++c)
      for (int32_t r = 0; r < grid.Rows; ++r) {
        TileCell cell;
        grid.GetCell(c, r, cell);
        auto* pic = static_cast<TilePic*>(cell.Picture);
        ASSERT_EQ(pic->tx, grid.OriginX + c);
        ASSERT_EQ(pic->ty, grid.OriginY + r);
      }
  }
  // A scroll that put one picture into two cells would make this set smaller, so comparing it with
  // an earlier one reveals lost pictures as well as doubled ones.
  std::set<TObject*> Held() const {
    std::set<TObject*> s;
    for (const TileCell& cell : grid.Cells) s.insert(cell.Picture);
    return s;
  }
  bool Valid(int32_t c, int32_t r) const {
    TileCell cell;
    grid.GetCell(c, r, cell);
    return cell.Valid != 0;
  }

  Tqm_CacheArray grid;
  std::vector<std::unique_ptr<TilePic>> pics;
};

TEST_F(CacheArrayTest, InitNeedsThreeByThree) {
  EXPECT_THROW(grid.Init(2, 5), std::invalid_argument);
  EXPECT_NO_THROW(grid.Init(3, 3));
  EXPECT_THROW(grid.GetCell(3, 0, *std::make_unique<TileCell>()), std::out_of_range);
}

TEST_F(CacheArrayTest, ScrollOneColumnKeepsFifteenColumns) {
  Make(16, 11);
  TileCell col0;
  grid.GetCell(0, 0, col0);
  grid.Scroll(1, 0);
  EXPECT_EQ(grid.OriginX, 1);
  for (int32_t r = 0; r < 11; ++r) {
    EXPECT_TRUE(Valid(0, r));
    EXPECT_FALSE(Valid(15, r));
  }
  TileCell last;
  grid.GetCell(15, 0, last);
  // The picture of the tile column that left on the left now serves the column uncovered on the
  // right.
  EXPECT_EQ(last.Picture, col0.Picture);
  EXPECT_EQ(Reload(), 11);
  ExpectConsistent();
  EXPECT_THROW(grid.GetCell(16, 0, last), std::out_of_range);
}

TEST_F(CacheArrayTest, ScrollsInEveryDirectionKeepTilesAndPictures) {
  Make(16, 11);
  const auto held = Held();
  const int32_t moves[][2] = {{-2, -3}, {3, 1}, {-1, 4}, {5, -2}, {0, 0}, {15, 10}, {-15, -10}, {16, 0}, {0, -11}};
  int32_t x = 0, y = 0;
  // Scroll takes an absolute origin, so the relative moves are summed before the call.
  for (const auto& m : moves) {
    x += m[0];
    y += m[1];
    grid.Scroll(x, y);
    // The cells kept are the overlap of the old and new views: a move of (-2, -3) keeps 14 * 8 =
    // 112 of the 176 cells and reloads 64. A move of 16 columns or 11 rows leaves no overlap.
    const int expected = (std::abs(m[0]) >= 16 || std::abs(m[1]) >= 11)
                             ? 176
                             : 176 - (16 - std::abs(m[0])) * (11 - std::abs(m[1]));
    EXPECT_EQ(Reload(), expected) << m[0] << "," << m[1];
    ExpectConsistent();
    EXPECT_EQ(Held(), held);
  }
}

TEST_F(CacheArrayTest, ScrollUpLeftInvalidatesTheFirstColumnsAndRows) {
  Make(16, 11);
  grid.Scroll(-2, -3);
  // The tile that stood at cell (0, 0) now stands at (2, 3), so cells left of or above that are
  // new.
  for (int32_t c = 0; c < 16; ++c)
    for (int32_t r = 0; r < 11; ++r) EXPECT_EQ(Valid(c, r), c >= 2 && r >= 3) << c << "," << r;
}

TEST_F(CacheArrayTest, ScrollAndClearClearsOnlyTheUncoveredCells) {
  Make(5, 5);
  for (auto& p : pics) p->SetFlags(7);
  grid.ScrollAndClear(1, 0);
  for (int32_t c = 0; c < 5; ++c) {
    TileCell cell;
    grid.GetCell(c, 2, cell);
    auto* pic = static_cast<TilePic*>(cell.Picture);
    EXPECT_EQ(pic->Flag(2), c == 4 ? 0 : 7);
  }
  grid.ScrollAndClear(100, 0);  // far: everything
  for (auto& p : pics) EXPECT_EQ(p->Flag(0), 0);
}

}  // namespace
