// Palettised run-length picture loader over arbitrary bytes: one picture
// after another, as they follow each other in an entry.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/mem8bit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tqm_Mem8bit pic;
  size_t pos = 0;
  for (int k = 0; k < 8 && pos < size; ++k) {
    size_t used = 0;
    if (!pic.LoadFromBytes(data + pos, size - pos, &used)) break;
    Tqm_PlainPic dst(64, 48);
    dst.Draw(pic.OffsetX % 64, pic.OffsetY % 48, pic, true);
    pos += used;
  }
  // The row decoder alone, with the size taken from the first bytes.
  if (size >= 2) {
    const int32_t w = data[0] % 40, h = data[1] % 40;
    std::vector<uint8_t> idx(static_cast<size_t>(w) * h + 1);
    Tqm_Mem8bit::DecodeRows(data + 2, size - 2, w, h, idx.data());
  }
  return 0;
}
