#include "platform/random.h"

#include <chrono>

namespace platform {

int32_t DelphiRandom::Next(int32_t n) {
  state_ = state_ * 134775813u + 1u;
  if (n <= 0) return 0;
  return static_cast<int32_t>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(n)) >> 32);
}

double DelphiRandom::NextDouble() {
  state_ = state_ * 134775813u + 1u;
  return static_cast<double>(state_) / 4294967296.0;
}

void DelphiRandom::Randomize() {
  state_ = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

DelphiRandom& GlobalRandom() {
  static DelphiRandom r;
  return r;
}

}  // namespace platform
