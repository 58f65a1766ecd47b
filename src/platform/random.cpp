#include "platform/random.h"

#include "platform/clock.h"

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

// The seed is the program clock's tick count, so a program run under a fake
// clock draws the same numbers every time.
void DelphiRandom::Randomize() {
  state_ = TickCount();
}

DelphiRandom& GlobalRandom() {
  static DelphiRandom r;
  return r;
}

}  // namespace platform
