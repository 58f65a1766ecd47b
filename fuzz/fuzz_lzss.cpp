// LZSS decoder over arbitrary bytes, with the output sized from the header
// (capped) or a fixed buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  int32_t capacity = LzssHeaderSize(data, size);
  if (capacity <= 0 || capacity > (1 << 22)) capacity = 1 << 16;
  std::vector<uint8_t> out(static_cast<size_t>(capacity));
  LzssDecode(static_cast<int32_t>(size), data, out.data(), capacity);
  // A small output area must stop the decoder exactly.
  uint8_t small[7];
  LzssDecode(static_cast<int32_t>(size), data, small, sizeof small);
  return 0;
}
