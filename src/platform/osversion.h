// What the operating system says about its display at start.
#pragma once
#include <cstdint>

namespace platform {

// Bits per pixel of the display mode the program finds at start. The game's
// frame is always presented as RGB565 in its own window, so this is 16.
uint32_t StartDisplayBitsPerPixel();

}  // namespace platform
