/*
 * Checks a 32-bit linear congruential generator against known values and against a second
 * implementation of its rule. A draw advances the state first and then scales the new state to the
 * range, so equal states give equal draws. The global generator is shared by the process, and its
 * test saves and restores the state around its own use.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/clock.h"
#include "platform/random.h"

namespace {

// The rule written out independently: state := state * 134775813 + 1 mod
// 2^32, draw := (state * n) >> 32.
struct Reference {
  uint32_t state;
  int32_t Next(int32_t n) {
    // The product needs 64 bits; the cast back to 32 bits is the reduction modulo 2^32.
    state = static_cast<uint32_t>(static_cast<uint64_t>(state) * 134775813ull + 1ull);
    // The state is below 2^32, so the quotient is below n.
    return static_cast<int32_t>((static_cast<uint64_t>(state) * static_cast<uint64_t>(n)) / 4294967296ull);
  }
};

TEST(Random, SeedZeroGivesKnownFirstDraws) {
  platform::DelphiRandom r(0);
  EXPECT_EQ(r.Next(100), 0);
  // State 0 becomes 0 * 134775813 + 1 = 1, and 1 * 100 >> 32 is 0.
  EXPECT_EQ(r.State(), 1u);
  // state 134775814: 134775814 * 100 >> 32 = 3
  EXPECT_EQ(r.Next(100), 3);
  EXPECT_EQ(r.State(), 134775814u);
}

TEST(Random, FollowsTheRuleForManySeedsAndRanges) {
  for (uint32_t seed : {0u, 1u, 12345u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    platform::DelphiRandom r(seed);
    Reference ref{seed};
    for (int32_t n : {1, 2, 7, 100, 1000, 65536, 0x7FFFFFFF}) {
      for (int i = 0; i < 20; ++i) {
        const int32_t v = r.Next(n);
        EXPECT_EQ(v, ref.Next(n));
        EXPECT_GE(v, 0);
        EXPECT_LT(v, n);
      }
    }
  }
}

TEST(Random, NonPositiveRangeGivesZeroButStillAdvances) {
  platform::DelphiRandom r(0);
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.State(), 1u);
  EXPECT_EQ(r.Next(-5), 0);
  // Two calls, two steps: a refused range uses up a draw like any other, which keeps later draws
  // in step.
  EXPECT_EQ(r.State(), 134775814u);
}

TEST(Random, StateSavesAndRestores) {
  platform::DelphiRandom r(42);
  r.Next(10);
  const uint32_t saved = r.State();
  const int32_t a = r.Next(1000), b = r.Next(1000);
  r.SetState(saved);
  EXPECT_EQ(r.Next(1000), a);
  EXPECT_EQ(r.Next(1000), b);
}

TEST(Random, DoubleIsStateOver2To32) {
  platform::DelphiRandom r(0);
  EXPECT_DOUBLE_EQ(r.NextDouble(), 1.0 / 4294967296.0);
  r.SetState(0xFFFFFFFFu);
  const double d = r.NextDouble();  // state becomes -134775812 mod 2^32
  EXPECT_DOUBLE_EQ(d, 4160191484.0 / 4294967296.0);
  EXPECT_LT(d, 1.0);
}

TEST(Random, GlobalGeneratorIsShared) {
  const uint32_t saved = platform::GlobalRandom().State();
  platform::GlobalRandom().SetState(0);
  EXPECT_EQ(platform::Random(100), 0);
  EXPECT_EQ(platform::GlobalRandom().State(), 1u);
  platform::GlobalRandom().SetState(saved);
}

// The seed comes from the program's clock: under a fake clock two programs
// started at the same time draw the same numbers.
TEST(Random, RandomizeSeedsFromTheProgramClock) {
  platform::FakeClock clock(1000000);
  // Different seeds, so equal states afterwards can come only from Randomize.
  platform::DelphiRandom a(7), b(9);
  a.Randomize();
  b.Randomize();
  EXPECT_EQ(a.State(), b.State());
  EXPECT_EQ(a.Next(1000), b.Next(1000));
  clock.Advance(20);
  platform::DelphiRandom c;
  c.Randomize();
  b.Randomize();
  EXPECT_EQ(c.State(), b.State());
  // The clock has moved on by 20, so the seed must no longer be the starting value.
  EXPECT_NE(c.State(), platform::DelphiRandom(1000000).State());
}

}  // namespace
