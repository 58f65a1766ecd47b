// Element scene records of the scene archives ("dat\WSG*.dat"): the ground
// name, the size in pixels and cells, the blocked bits, four layers of
// element records and the battle areas.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"

namespace datawriter {

struct SceneElement {
  uint16_t frameDelay = 0;
  std::string name;
  uint16_t width = 0, height = 0, x = 0, y = 0, reserved = 0;
  int16_t depth = 0;
  uint8_t kind = 0, frameCount = 0, extraCols = 0, extraRows = 0;  // extra block: extraCols x extraRows bytes
};

struct SceneArea {
  int16_t x = 0, y = 0, x2 = 0, y2 = 0;
  uint8_t size = 0;
  std::vector<uint8_t> cells;  // size x size x 4 bytes; zeros when empty
};

class SceneWriter {
 public:
  // A scene of width x height pixels: rows height / 20 (rounded up), columns
  // width / 20 (rounded up).
  SceneWriter(std::string ground, uint16_t width, uint16_t height);
  void SetCells(uint16_t rows, uint16_t cols);
  uint16_t Rows() const { return rows_; }
  uint16_t Cols() const { return cols_; }
  void Block(int32_t row, int32_t col, bool blocked = true);
  // Blocks the cells under a pixel rectangle.
  void BlockPixels(int32_t x, int32_t y, int32_t w, int32_t h);
  // layer: 2..5.
  void Add(int layer, const SceneElement& e) { layers_.at(static_cast<size_t>(layer - 2)).push_back(e); }
  void AddArea(const SceneArea& a) { areas_.push_back(a); }
  Bytes Build() const;

 private:
  std::string ground_;
  uint16_t width_, height_, rows_, cols_;
  std::vector<uint8_t> blocked_;  // rows x cols
  std::array<std::vector<SceneElement>, 4> layers_;
  std::vector<SceneArea> areas_;
};

}  // namespace datawriter
