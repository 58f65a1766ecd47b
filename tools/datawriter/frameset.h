// Frame-set entries of the character picture archives: i32 record count,
// 256 u16 palette colours, 12-byte frame records (i16 offsets, u16 size, u32
// end of the frame's packed stream), then the LZSS-packed 8-bit frames.
#pragma once
#include <cstdint>
#include <vector>

#include "datawriter/datawriter.h"

namespace datawriter {

struct FrameSetFrame {
  int16_t offsetX = 0;
  int16_t offsetY = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint8_t> indices;  // width x height palette indexes
};

// frames in record order (direction d owns records d (n / 8) ..). The
// palette is padded with black to 256 colours.
Bytes FrameSetEntry(const std::vector<uint16_t>& palette, const std::vector<FrameSetFrame>& frames,
                    bool lzssHeader = false);

// A role palette record (3,079 bytes): name (up to 6 characters) and six
// palettes of 256 colours.
Bytes RolePaletteRecord(const std::string& name, const std::vector<std::vector<uint16_t>>& palettes);

}  // namespace datawriter
