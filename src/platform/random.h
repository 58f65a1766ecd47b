// The program's pseudo-random numbers, by the Delphi runtime's linear
// congruential rule: state := state * 134775813 + 1 (mod 2^32); a draw
// below n is the high 32 bits of state * n.
#pragma once
#include <cstdint>

namespace platform {

class DelphiRandom {
 public:
  explicit DelphiRandom(uint32_t seed = 0) : state_(seed) {}
  // A number in [0, n); 0 when n <= 0.
  int32_t Next(int32_t n);
  // A number in [0, 1).
  double NextDouble();
  uint32_t State() const { return state_; }
  void SetState(uint32_t s) { state_ = s; }
  // Seeds from the clock.
  void Randomize();

 private:
  uint32_t state_;
};

// The one program-wide generator (RandSeed / Random / Randomize).
DelphiRandom& GlobalRandom();
inline int32_t Random(int32_t n) { return GlobalRandom().Next(n); }

}  // namespace platform
