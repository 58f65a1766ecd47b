// Palettised run-length pictures: one index byte per pixel, coded row by row
// (a run: count 1..255 and an index; a rest of row: 0 and the remaining
// indices verbatim), with a palette of up to 256 RGB565 colours and a draw
// offset. Loading expands the picture into an ordinary RGB565 surface.
//
// Stored form: int32 width, height, offsetX, offsetY, palette length P in
// bytes, P bytes of palette, int32 coded length L, L bytes of coded rows.
#pragma once
#include <cstddef>
#include <cstdint>

#include "graphics/memsur.h"


class Tqm_Mem8bit : public Tqm_MemSur {
 public:
  Tqm_Mem8bit() = default;

  // Reads one picture from the entry's current read position and replaces
  // size, offsets and pixels (Transparent and KeyColor stay). A picture that
  // does not fit its entry, states a bad size or palette, or whose rows do
  // not decode, is refused: the surface becomes an empty picture and the
  // result is false.
  bool LoadFromArchive(Tqm_MrgFile& archive, int32_t entry);
  // The same from bytes in memory; consumed receives the picture's length.
  bool LoadFromBytes(const uint8_t* data, size_t size, size_t* consumed = nullptr);

  // Expands coded rows into width x height index bytes. False when a run
  // passes the end of its row or the coded data ends before the last row.
  static bool DecodeRows(const uint8_t* coded, size_t codedLength, int32_t width, int32_t height,
                         uint8_t* indices);

  // Releases the pixels and makes the picture empty (0 x 0, no offsets).
  void MakeEmpty();

  int32_t OffsetX = 0;
  int32_t OffsetY = 0;

  static constexpr int32_t kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = int64_t{1} << 24;
  static constexpr int32_t kMaxPaletteBytes = 512;
  static constexpr size_t kHeaderSize = 20;
};
