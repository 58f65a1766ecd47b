#include "platform/osversion.h"

namespace platform {
namespace {
std::optional<OsVersionInfo>& Answer() {
  static std::optional<OsVersionInfo> answer;
  return answer;
}
}  // namespace

bool QueryOsVersion(OsVersionInfo& out) {
  if (!Answer()) return false;
  out = *Answer();
  return true;
}

void SetOsVersionAnswer(std::optional<OsVersionInfo> answer) { Answer() = answer; }

uint32_t StartDisplayBitsPerPixel() { return 16; }

}  // namespace platform
