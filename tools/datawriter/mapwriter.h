// Map data of the map view: the cell grid, the four decoration lists and the
// walk block bitmap, as the map archives ("pic\MapMrgN.mrg") hold them
// (LZSS-packed with the header); and the sea bitmap of the sea archives.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"

namespace datawriter {

struct MapCell {
  uint8_t terrain = 0, maskColumn = 0, skip = 0, mountain = 0, coast = 0;
};

struct MapDeco {
  int32_t id = 0, column = 0, row = 0;
};

class MapWriter {
 public:
  static constexpr int32_t kBlockColumnBytes = 241;
  static constexpr int32_t kBlockRows = 1441;
  static constexpr int32_t kSeaRows = 480;
  static constexpr int32_t kSeaColumnBytes = 80;

  MapWriter(int32_t width, int32_t height);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  MapCell& Cell(int32_t column, int32_t row) { return cells_.at(static_cast<size_t>(column) * height_ + row); }
  // Adds a decoration to list 0 (ground), 1 (standing), 2 (overlay), 3 (top).
  void AddDeco(int list, int32_t id, int32_t column, int32_t row) { decos_.at(list).push_back({id, column, row}); }
  // Blocks (or opens) block cell (x, y) (16-pixel cells).
  void SetBlock(int32_t x, int32_t y, bool blocked = true);
  // Blocks the three by three block cells of map cell (column, row).
  void BlockCell(int32_t column, int32_t row);
  void SetScrollSteps(int32_t x, int32_t y) { stepX_ = x; stepY_ = y; }

  // The unpacked map data; with packed, the LZSS stream with its header.
  Bytes Unpacked() const;
  Bytes Packed() const { return LzssEncode(Unpacked()); }

 private:
  int32_t width_, height_;
  int32_t stepX_ = 1, stepY_ = 1;
  std::vector<MapCell> cells_;  // column-major
  std::array<std::vector<MapDeco>, 4> decos_;
  Bytes block_;
};

// A sea bitmap (80 x 480 bytes, column-major, bit 1 << x mod 8) with the sea
// cells (x, y) of blocked set.
class SeaWriter {
 public:
  SeaWriter() : bits_(MapWriter::kSeaColumnBytes * MapWriter::kSeaRows, 0) {}
  void SetBlocked(int32_t x, int32_t y);
  const Bytes& Data() const { return bits_; }

 private:
  Bytes bits_;
};

// A decoration kind: its picture entry name (the kind file keeps a name with
// an extension, the part before the "." is the entry), size of one frame,
// anchor, frames (255 not animated) and frame delay.
struct DecoKind {
  std::string name;
  int32_t id = 0, width = 0, height = 0, anchorX = 0, anchorY = 0;
  uint8_t frameCount = 255, frameDelay = 0;
};

// The two decoration kind files: "pic\Comt2.Pos" (per kind the id and the
// offset of its record) and "Pic\S02.pak" (the records, each followed by
// its two walk grids of zeros).
struct DecoKindFiles {
  Bytes positions, kinds;
};
DecoKindFiles DecoKindData(const std::vector<DecoKind>& kinds);

}  // namespace datawriter
