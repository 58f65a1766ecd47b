// Interface pictures and plain shapes for sample data.
#include <stdexcept>

#include "datawriter/datawriter.h"

namespace datawriter {

// Writes a 12-byte header of width, height and pixel byte count, then the pixels low byte first.
// An 8 x 6 picture has a count of 96; an empty one is the header alone.
Bytes MenuPicture(int32_t width, int32_t height, const std::vector<uint16_t>& pixels) {
  if (width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::invalid_argument("menu picture: pixel count differs from its size");
  Bytes out;
  PutI32(out, width);
  PutI32(out, height);
  PutI32(out, width * height * 2);
  // The pixels are written into the grown buffer in one pass (a call and a
  // push per byte made the large pictures' archives slow to write).
  const size_t head = out.size();
  out.resize(head + pixels.size() * 2);
  // Taken after the resize, as growing the buffer later would leave this pointer dangling.
  uint8_t* to = out.data() + head;
  for (const uint16_t p : pixels) {
    *to++ = static_cast<uint8_t>(p);
    *to++ = static_cast<uint8_t>(p >> 8);
  }
  return out;
}

// The frame is one pixel thick, so a box at most two pixels wide or high is all frame. A zero size
// gives an empty list.
std::vector<uint16_t> BoxPixels(int32_t width, int32_t height, uint16_t fill, uint16_t frame) {
  if (width < 0 || height < 0) throw std::invalid_argument("box: negative size");
  std::vector<uint16_t> px(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) px[static_cast<size_t>(y) * width + x] = frame;
  return px;
}

std::vector<uint8_t> BlendRgb(int32_t width, int32_t height, uint32_t from, uint32_t to, uint32_t band) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("blend: bad size");
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // The largest x + y in the picture, 54 for 32 x 24. It is 0 for a single pixel, hence the test
  // before the division below.
  const int64_t span = static_cast<int64_t>(width) + height - 2;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      // Bands cover rows 16 to 19, 48 to 51 and so on, over the gradient.
      if ((y / 16) % 2 == 1 && (y % 16) < 4) {
        p[0] = static_cast<uint8_t>(band >> 16);
        p[1] = static_cast<uint8_t>(band >> 8);
        p[2] = static_cast<uint8_t>(band);
        continue;
      }
      // Runs from 0 at the top left to 256 at the bottom right, so the last pixel is exactly the
      // end colour.
      const int64_t t = span > 0 ? (static_cast<int64_t>(x) + y) * 256 / span : 0;
      for (int c = 0; c < 3; ++c) {
        // Signed, because b - a may be negative. From 0x20 to 0xC0 at t = 128 gives 32 + 160 * 128
        // / 256 = 112.
        const int64_t a = (from >> (16 - 8 * c)) & 0xFF, b = (to >> (16 - 8 * c)) & 0xFF;
        p[c] = static_cast<uint8_t>(a + (b - a) * t / 256);
      }
    }
  }
  return rgb;
}

}  // namespace datawriter
