// What the operating system says about itself, in the terms the program's
// display set-up asks about (major and minor version, product type,
// processor architecture, the R2 flag and the suite mask). Here the query
// always fails: the program never runs on the systems those checks single
// out. Tests and the demo may set an answer.
#pragma once
#include <cstdint>
#include <optional>

namespace platform {

struct OsVersionInfo {
  uint32_t major = 0;
  uint32_t minor = 0;
  uint8_t productType = 0;        // 1 workstation, 2 domain controller, 3 server
  uint16_t processorArch = 0;     // 9 = AMD64
  int serverR2 = 0;               // the "R2" system metric
  uint16_t suiteMask = 0;
};

constexpr uint8_t kProductWorkstation = 1;
constexpr uint16_t kProcessorArchAmd64 = 9;

// False when the version cannot be asked (always, unless an answer is set).
bool QueryOsVersion(OsVersionInfo& out);
// Sets (or with nullopt drops) the answer QueryOsVersion gives.
void SetOsVersionAnswer(std::optional<OsVersionInfo> answer);

// Bits per pixel of the display mode the program finds at start. The game's
// frame is always presented as RGB565 in its own window, so this is 16.
uint32_t StartDisplayBitsPerPixel();

}  // namespace platform
