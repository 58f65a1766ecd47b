#include "graphics/lzss.h"

#include <cstring>

namespace {

constexpr int kWindow = 4096;
constexpr int kStart = 4078;

bool HasHeader(const uint8_t* data, size_t length) {
  if (!data || length < static_cast<size_t>(kLzssHeaderLength)) return false;
  const uint32_t magic = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24);
  return magic == kLzssMagic;
}

int32_t RawHeaderSize(const uint8_t* data, size_t length) {
  if (!HasHeader(data, length)) return 0;
  return static_cast<int32_t>(data[4] | (data[5] << 8) | (data[6] << 16) | (static_cast<uint32_t>(data[7]) << 24));
}

}  // namespace

int32_t LzssHeaderSize(const uint8_t* data, size_t length) {
  const int32_t size = RawHeaderSize(data, length);
  return size > 0 ? size : 0;
}

int32_t LzssDecode(int32_t inputLength, const uint8_t* input, uint8_t* output, int32_t outputCapacity) {
  if (inputLength <= 0 || !input || outputCapacity <= 0 || !output) return 0;
  uint8_t window[kWindow];
  std::memset(window, ' ', sizeof window);
  unsigned wp = kStart;
  const uint8_t* in = input;
  const uint8_t* const end = input + inputLength;
  // The header is passed over whenever the magic is there (a header stating
  // 0 bytes unpacks to nothing rather than to its own bytes).
  if (HasHeader(input, static_cast<size_t>(inputLength))) in += kLzssHeaderLength;
  uint8_t* out = output;
  uint8_t* const outEnd = output + outputCapacity;
  unsigned flags = 0;
  while (true) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (in >= end) break;
      flags = *in++ | 0xFF00u;
    }
    if (flags & 1) {
      if (in >= end || out >= outEnd) break;
      const uint8_t c = *in++;
      *out++ = c;
      window[wp] = c;
      wp = (wp + 1) & (kWindow - 1);
    } else {
      if (end - in < 2) break;
      const unsigned b1 = in[0], b2 = in[1];
      in += 2;
      unsigned pos = b1 | ((b2 & 0xF0) << 4);
      const unsigned len = (b2 & 0x0F) + 3;
      for (unsigned k = 0; k < len; ++k) {
        if (out >= outEnd) return static_cast<int32_t>(out - output);
        const uint8_t c = window[(pos + k) & (kWindow - 1)];
        *out++ = c;
        window[wp] = c;
        wp = (wp + 1) & (kWindow - 1);
      }
    }
  }
  return static_cast<int32_t>(out - output);
}
