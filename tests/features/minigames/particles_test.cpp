// The scene's firework particles on a fake clock with a seeded random
// sequence: the counts over a launch's 20 seconds, the capacity stop, the
// clearing, and a burst at 3 s drawn over the sample pictures compared
// with the stored picture (tests/features/minigames/pictures/burst_3s.sum).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/particles.h"
#include "gendata/generator.h"
#include "graphics/cachepicdb.h"
#include "graphics/memsur.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "support/global_guard.h"
#include "support/sample_families.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"

namespace particles_test {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(qm_NowTime);
    qm_NowTime = 0xFFFFF000u;  // the clock wraps during the show
    savedRandom = platform::GlobalRandom().State();
    platform::GlobalRandom().SetState(31337);
  }
  void TearDown() override {
    platform::GlobalRandom().SetState(savedRandom);
    globals.Restore();
  }
  // Advances to ms after the launch, a tick every 20 ms.
  void RunTo(TParticleSystem& ps, uint32_t ms) {
    while (qm_NowTime - launch < ms) {
      qm_NowTime += 20;
      ps.Tick();
    }
  }
  uint32_t Launch(TParticleSystem& ps, int32_t count, int32_t kind = 0) {
    launch = qm_NowTime;
    const uint32_t before = ps.Count;
    ps.Emit(400, 300, count, kind);
    return ps.Count - before;
  }

  test_support::SavedGlobals globals;
  uint32_t savedRandom = 0;
  uint32_t launch = 0;
};

TEST_F(ParticleTest, ALaunchOfEightRocketsOverTwentySeconds) {
  TParticleSystem ps;
  ASSERT_EQ(Launch(ps, 8), 8u);
  // Rocket 1 rises at once and bursts at 280 ms; it throws 50 sparks at its
  // burst and every 220 ms after (ticks of 20 ms) for 4 s; a spark lives
  // 2 s; rocket k starts 2 s after rocket k - 1. At 20 s only the last two
  // sets of rocket 8 are left, at 21 s nothing.
  struct Point {
    uint32_t ms, count;
  } points[] = {{100, 8}, {260, 8}, {280, 58}, {1000, 208}, {20000, 100}, {21000, 0}};
  uint32_t most = 0;
  for (const Point& p : points) {
    while (qm_NowTime - launch < p.ms) {
      qm_NowTime += 20;
      ps.Tick();
      most = std::max(most, ps.Count);
    }
    EXPECT_EQ(ps.Count, p.count) << p.ms << " ms";
  }
  EXPECT_LT(most, TParticleSystem::kCapacity);
  EXPECT_EQ(ps.First, nullptr);
  EXPECT_EQ(ps.Last, nullptr);
}

TEST_F(ParticleTest, EachRocketThrowsNineteenSetsAndSparksLiveTwoSeconds) {
  TParticleSystem ps;
  Launch(ps, 1);
  uint32_t sparksSeen = 0, last = ps.Count, burstAt = 0, rocketGoneAt = 0;
  while (qm_NowTime - launch < 8000) {
    qm_NowTime += 20;
    ps.Tick();
    bool rocket = false;
    for (const TParticle* p = ps.First; p; p = p->Next) {
      rocket |= p->State >= 5;
      EXPECT_LE(p->FrameValue, 20.0f);
      if (p->State <= 4) { EXPECT_LE(p->Z, ps.Floor); }
    }
    if (!burstAt && ps.Count > 1) burstAt = qm_NowTime - launch;
    if (burstAt && !rocket && !rocketGoneAt) rocketGoneAt = qm_NowTime - launch;
    if (ps.Count > last) sparksSeen += ps.Count - last;
    last = ps.Count;
  }
  EXPECT_EQ(burstAt, 280u);
  EXPECT_EQ(rocketGoneAt, 280u + 4020u);
  EXPECT_GE(sparksSeen, 19u * 50u - 1u);
  EXPECT_EQ(ps.Count, 0u);
}

TEST_F(ParticleTest, TheCapacityStopsLaunchesAndSparks) {
  TParticleSystem ps;
  // Twelve launches at once: their rockets burst together, 600 sparks a set.
  for (int i = 0; i < 12; ++i) Launch(ps, 8);
  launch = qm_NowTime;
  uint32_t most = 0;
  while (qm_NowTime - launch < 6000) {
    qm_NowTime += 20;
    ps.Tick();
    most = std::max(most, ps.Count);
    ASSERT_LE(ps.Count, TParticleSystem::kCapacity);
  }
  EXPECT_EQ(most, TParticleSystem::kCapacity);
  // A full list takes no rockets.
  while (ps.Count < TParticleSystem::kCapacity) Launch(ps, 50);
  EXPECT_EQ(Launch(ps, 8), 0u);
  // The count always matches the list.
  uint32_t listed = 0;
  for (const TParticle* p = ps.First; p; p = p->Next) ++listed;
  EXPECT_EQ(listed, ps.Count);
}

TEST_F(ParticleTest, NothingOrABadKindAddsNothingAndClearingTakesWaitingRockets) {
  TParticleSystem ps;
  EXPECT_EQ(Launch(ps, 0), 0u);
  EXPECT_EQ(Launch(ps, 8, 2), 0u);
  EXPECT_EQ(Launch(ps, 8, 1), 8u);
  // Kind 1 spreads the rockets over 800 x 400 ground pixels around (400, 600).
  for (const TParticle* p = ps.First; p; p = p->Next) {
    EXPECT_GE(p->StartX, 0.0f);
    EXPECT_LT(p->StartX, 800.0f);
    EXPECT_GE(p->StartY, 400.0f);
    EXPECT_LT(p->StartY, 800.0f);
    EXPECT_EQ(p->State, 7);
  }
  RunTo(ps, 100);
  ps.Clear();
  EXPECT_EQ(ps.Count, 0u);
  RunTo(ps, 10000);
  EXPECT_EQ(ps.Count, 0u);
}

TEST_F(ParticleTest, ABurstAtThreeSecondsLooksAsStored) {
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_particles_" + std::to_string(::getpid()))).string();
  test_support::LinkAllFamilies(root);
  globals.Keep(ShareFolder);
  ShareFolder = root + "/";
  PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
  {
    TParticleSystem ps;
    ASSERT_GE(ps.SparkPictures[0], 0);
    ASSERT_GE(ps.BurstPictures[0], 0);
    Launch(ps, 2);
    RunTo(ps, 3000);
    Tqm_PlainPic screen(800, 600);
    for (int32_t y = 0; y < 600; ++y) std::fill_n(screen.Row(y), 800, uint16_t{0x0841});
    ps.Draw(screen, -100, -200);
    std::string ppm = "P6\n800 600\n255\n";
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        const uint16_t p = screen.Pixel(x, y);
        ppm.push_back(static_cast<char>((p >> 11) << 3));
        ppm.push_back(static_cast<char>(((p >> 5) & 63) << 2));
        ppm.push_back(static_cast<char>((p & 31) << 3));
      }
    test_support::ExpectStoredPicture(ppm, test_support::SourceDir() + "/tests/features/minigames/pictures/burst_3s.sum",
                                      "burst_3s");
  }
  PicDB.reset();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace particles_test
