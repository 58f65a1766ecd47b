// Bounded pumping for the tests that talk to the loopback game server over
// real sockets: turn after turn until a condition holds, with a short nap
// between turns so that the other end gets to move.
#pragma once
#include <time.h>

#include <functional>

namespace test_support {

inline void Nap(long nanoseconds) {
  if (nanoseconds <= 0) return;
  timespec ts{nanoseconds / 1000000000L, nanoseconds % 1000000000L};
  nanosleep(&ts, nullptr);
}

// Runs turn() until done() holds after it, `turns` times at most; after a
// turn that did not finish, runs rest() (a step of the clock, say) and naps.
// False when the turns ran out.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& turn,
                      const std::function<void()>& rest = {}, int turns = 5000, long napNanoseconds = 200000) {
  for (int i = 0; i < turns; ++i) {
    turn();
    if (done()) return true;
    if (rest) rest();
    Nap(napNanoseconds);
  }
  return false;
}

}  // namespace test_support
