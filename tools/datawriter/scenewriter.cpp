/*
 * Collects a scene and writes it as one binary record. The constructor derives a grid of 20-pixel
 * cells from the pixel size, and blocking works on that grid until the scene is built. Building
 * leaves the writer unchanged, so more can be added and the scene built again.
 */
#include "datawriter/scenewriter.h"

#include <stdexcept>

namespace datawriter {

namespace {

// Always takes 51 bytes, a length byte and 50 zero-padded ones, so the fields behind a name keep
// fixed offsets.
void PutShort(Bytes& out, const std::string& text) {
  if (text.size() > 50) throw std::invalid_argument("scene name longer than 50 bytes");
  out.push_back(static_cast<uint8_t>(text.size()));
  for (size_t i = 0; i < 50; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace

SceneWriter::SceneWriter(std::string ground, uint16_t width, uint16_t height)
    : ground_(std::move(ground)), width_(width), height_(height) {
  // Adding 19 rounds up: 640 pixels give 32 cells, 650 give 33.
  SetCells(static_cast<uint16_t>((height + 19) / 20), static_cast<uint16_t>((width + 19) / 20));
}

// Clears all blocked cells, so it has to come before Block.
void SceneWriter::SetCells(uint16_t rows, uint16_t cols) {
  rows_ = rows;
  cols_ = cols;
  blocked_.assign(static_cast<size_t>(rows) * cols, 0);
}

void SceneWriter::Block(int32_t row, int32_t col, bool blocked) {
  // Cells outside the grid are ignored, which lets BlockPixels take a rectangle that runs over the
  // right or bottom edge.
  if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return;
  blocked_[static_cast<size_t>(row) * cols_ + col] = blocked ? 1 : 0;
}

void SceneWriter::BlockPixels(int32_t x, int32_t y, int32_t w, int32_t h) {
  // The last covered pixel decides the end: x = 10 and w = 20 reach pixel 29, so columns 0 and 1
  // are blocked.
  for (int32_t r = y / 20; r <= (y + h - 1) / 20; ++r)
    for (int32_t c = x / 20; c <= (x + w - 1) / 20; ++c) Block(r, c);
}

Bytes SceneWriter::Build() const {
  Bytes out;
  PutShort(out, ground_);
  PutU16(out, width_);
  PutU16(out, height_);
  PutU16(out, rows_);
  PutU16(out, cols_);
  // A multiple of 8 still gets an extra byte: 32 columns take 5 bytes, as do 33. Within a byte the
  // lowest bit is the first column.
  const size_t rowBytes = cols_ / 8 + 1;
  for (size_t r = 0; r < rows_; ++r) {
    Bytes row(rowBytes, 0);
    for (size_t c = 0; c < cols_; ++c)
      if (blocked_[r * cols_ + c]) row[c / 8] |= static_cast<uint8_t>(1u << (c % 8));
    Append(out, row);
  }
  // All four counts come before the first element.
  for (const auto& layer : layers_) PutU16(out, static_cast<uint16_t>(layer.size()));
  for (const auto& layer : layers_)
    for (const SceneElement& e : layer) {
      PutU16(out, e.frameDelay);
      PutShort(out, e.name);
      PutU16(out, e.width);
      PutU16(out, e.height);
      PutU16(out, e.x);
      PutU16(out, e.y);
      PutU16(out, e.reserved);
      PutU16(out, static_cast<uint16_t>(e.depth));
      out.push_back(e.kind);
      out.push_back(e.frameCount);
      out.push_back(e.extraCols);
      out.push_back(e.extraRows);
      out.insert(out.end(), static_cast<size_t>(e.extraCols) * e.extraRows, 0x5A);
    }
  out.push_back(0);  // the byte before the area count
  out.push_back(static_cast<uint8_t>(areas_.size()));
  for (const SceneArea& a : areas_) {
    PutU16(out, static_cast<uint16_t>(a.x));
    PutU16(out, static_cast<uint16_t>(a.y));
    PutU16(out, static_cast<uint16_t>(a.x2));
    PutU16(out, static_cast<uint16_t>(a.y2));
    out.push_back(a.size);
    Bytes cells = a.cells;
    // Cut or zero-filled to the length that size implies: 3 gives 36 bytes.
    cells.resize(static_cast<size_t>(a.size) * a.size * 4, 0);
    Append(out, cells);
  }
  return out;
}

}  // namespace datawriter
