// A fixed grid of cells following a moving window over an unbounded plane of
// tiles. Each cell holds one picture object (owned by the user) and a valid
// byte. Scrolling swaps cells so that every kept cell keeps its tile; only
// the cells of newly uncovered tiles become invalid, and the user reloads
// them. The grid never loads or draws pictures itself.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "graphics/widgets/qm_object.h"

// The picture object of a cell for users that need more than a bare picture.
class Tqm_CahPic : public TObject {
 public:
  Tqm_CahPic() = default;
  // Per layer (0..2): rendered.
  uint8_t Flag(int32_t layer) const { return flags_[layer]; }
  void SetFlag(int32_t layer, uint8_t value) {
    flags_[layer] = value;
    if (flagChanges_) ++*flagChanges_;
  }
  void SetFlags(uint8_t value) {
    flags_[0] = flags_[1] = flags_[2] = value;
    if (flagChanges_) ++*flagChanges_;
  }
  // Every later SetFlag and SetFlags counts one up in *changes (an owner's
  // count, so that it can tell that no flag changed without reading them).
  void CountFlagChangesIn(uint64_t* changes) { flagChanges_ = changes; }

  int32_t ShownLayer = 0;  // the layer shown, for users with several layers

 private:
  uint8_t flags_[3] = {};
  uint64_t* flagChanges_ = nullptr;
};

struct TileCell {
  uint8_t Valid = 0;
  TObject* Picture = nullptr;
};

class Tqm_CacheArray {
 public:
  // Both at least 3, else std::invalid_argument "invalid row, col".
  void Init(int32_t cols, int32_t rows);
  // Origin (x, y); every cell invalid.
  void Reset(int32_t x, int32_t y);
  // As Reset, and each cell's Tqm_CahPic gets flags 0.
  void ResetAll(int32_t x, int32_t y);
  // Moves the origin keeping the cells that can be kept.
  void Scroll(int32_t x, int32_t y);
  // As Scroll; the cells it invalidates also lose their flags.
  void ScrollAndClear(int32_t x, int32_t y);
  // Cell accessors: std::out_of_range "invalid index" outside the grid.
  void SwapCells(int32_t c1, int32_t r1, int32_t c2, int32_t r2);
  void SetCellPicture(int32_t c, int32_t r, TObject* picture);
  void SetCellValid(int32_t c, int32_t r, uint8_t value);
  void GetCell(int32_t c, int32_t r, TileCell& cell) const;

  int32_t Cols = 0;
  int32_t Rows = 0;
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  // Column-major: cell (c, r) at c * Rows + r; changed only through the
  // methods above.
  std::vector<TileCell> Cells;
  // Counts up whenever the origin moves or a cell gets another picture
  // (Init, Reset, ResetAll, Scroll, ScrollAndClear, SwapCells,
  // SetCellPicture), but not for a valid byte: unchanged, every cell shows
  // the tile it showed.
  uint64_t Changes = 0;

 private:
  TileCell& At(int32_t c, int32_t r);
  const TileCell& At(int32_t c, int32_t r) const;
  void ScrollImpl(int32_t x, int32_t y, bool clear);
  static void ClearPic(TileCell& cell);
};
