// Sky lanterns on the frame clock: rising, hovering, rising again and
// expiring; the table's slots; figure codes and text places.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/qm_frameclock.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "support/flat_light_masks.h"
#include "support/global_guard.h"
#include "world/mapview_hooks.h"
#include "world/qm_manmanager.h"
#include "world/rf_airlight.h"

namespace airlight {

// Runs sky lanterns through their manager on a clock the tests set themselves, checking movement,
// expiry, slot use, text places and light. DrawInFront does the work of a frame: it moves lanterns
// on, frees expired ones and, when given a surface, lights it. Time must therefore be advanced
// before each call. The scene kind comes through a hook that reads a fixture member, so a test can
// change it before adding a lantern.
class AirLights : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(MapViewHooks);
    globals.Set(qm_NowTime, 100000u);
    MapViewHooks.SceneKind = [this] { return sceneKind; };
  }
  void TearDown() override { globals.Restore(); }
  // Frames of 20 ms, lanterns advanced and (not) drawn.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      qm_NowTime += 20;
      lanterns.DrawInFront(0, 0, false, nullptr);
    }
  }

  Trf_AirLightManager lanterns;
  uint8_t sceneKind = 0;
  test_support::SavedGlobals globals;
};

TEST_F(AirLights, ALanternRisesHoversRisesAgainAndExpires) {
  const int32_t slot = lanterns.Add("low", 40498, 8000, qm_NowTime, 500, 600, "up");
  Trf_AirLight* a = lanterns.Items(slot);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->FigureCode, 42005);
  EXPECT_EQ(a->Lifetime, 50000u);
  EXPECT_EQ(a->FrameInterval, 160u);
  // 251 frames are 5020 ms, and the lantern has risen one pixel in each of them.
  Frames(251);
  EXPECT_EQ(a->Height, 251);
  EXPECT_EQ(a->Phase, 2);
  EXPECT_EQ(a->GlowCode, 66003);
  EXPECT_EQ(a->FigureY, 600 - 251);
  EXPECT_EQ(a->LightY, 600 - 251 - 86);
  EXPECT_EQ(a->GlowY, 600 + 90);
  Frames(500);  // 10 s of hovering
  EXPECT_EQ(a->Height, 251);
  EXPECT_EQ(a->Phase, 2);
  // Hovering lasts until more than 10 s have passed, so exactly 500 frames still hover and one
  // more starts the second rise. That frame does not lift the lantern yet: the next ten take it
  // from 251 to 261.
  Frames(1);
  EXPECT_EQ(a->Phase, 3);
  Frames(10);
  EXPECT_EQ(a->Height, 261);
  EXPECT_EQ(a->GlowCode, 66004);
  // 762 frames have run so far (251 + 500 + 1 + 10); filling up to 2500 gives 50000 ms, exactly
  // the lifetime. A lantern goes only once its lifetime is exceeded, one frame later.
  Frames(2500 - 762);  // 50 s after the start it still shows
  EXPECT_EQ(lanterns.Items(slot), a);
  Frames(1);
  EXPECT_EQ(lanterns.Items(slot), nullptr);
  EXPECT_EQ(lanterns.HighWater, 1);
}

TEST_F(AirLights, FramesTurnOnTheirIntervalAndWrapAfterSix) {
  sceneKind = 3;  // other scene kinds keep the defaults
  Trf_AirLight* a = lanterns.Items(lanterns.Add("", 40497, 1, qm_NowTime, 0, 0, ""));
  EXPECT_EQ(a->Lifetime, 60000u);
  EXPECT_EQ(a->FrameInterval, 80u);
  for (int i = 1; i <= 7; ++i) {
    // One ms over the interval of 80, so each call turns one frame. Frames run from 0 to 6, hence
    // the seventh turn is back at 0.
    qm_NowTime += 81;
    lanterns.DrawInFront(0, 0, false, nullptr);
  }
  EXPECT_EQ(a->FrameNo, 0);
  qm_NowTime += 81;
  lanterns.DrawInFront(0, 0, false, nullptr);
  EXPECT_EQ(a->FrameNo, 1);
}

TEST_F(AirLights, FreedSlotsAreReusedAndAFullTableReplacesSlotZero) {
  for (int i = 0; i < Trf_AirLightManager::kCapacity; ++i)
    ASSERT_EQ(lanterns.Add("", 40497, 1, qm_NowTime, 0, 0, ""), i);
  EXPECT_EQ(lanterns.HighWater, Trf_AirLightManager::kCapacity - 1);
  // Kept to show that the add to the full table replaces slot 0 alone and leaves the last slot's
  // lantern in place.
  Trf_AirLight* last = lanterns.Items(Trf_AirLightManager::kCapacity - 1);
  EXPECT_EQ(lanterns.Add("new", 40499, 1, qm_NowTime, 0, 0, ""), 0);
  EXPECT_EQ(lanterns.Items(0)->LowerText, "new");
  EXPECT_EQ(lanterns.Items(Trf_AirLightManager::kCapacity - 1), last);
  // All expire; the slots are taken again from the start.
  qm_NowTime += 50001;
  // A single call frees every expired slot, not just one per frame.
  lanterns.DrawInFront(0, 0, false, nullptr);
  for (int i = 0; i < Trf_AirLightManager::kCapacity; ++i) EXPECT_EQ(lanterns.Items(i), nullptr);
  EXPECT_EQ(lanterns.Add("", 40497, 1, qm_NowTime, 0, 0, ""), 0);
}

TEST_F(AirLights, FigureCodesAndTextPlaces) {
  struct Case {
    uint16_t item;
    uint8_t kind;
    int32_t figure, upperDy, lowerDy;
  };
  const Case cases[] = {{40497, 0, 42006, 108, 23}, {40498, 0, 42005, 113, 23}, {40499, 0, 42004, 100, 33},
                        {40497, 1, 42006, 128, 23}, {40499, 6, 42004, 118, 33}, {12345, 0, 0, 108, 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Trf_AirLight a;
    // The first text is the lower one, 13 bytes long, and the last is the upper one with 11; both
    // exceed the lengths they are measured at.
    a.Setup("0123456789ABC", c.item, 1, 0, 0, 0, "abcdefghijk", c.kind);
    EXPECT_EQ(a.FigureCode, c.figure);
    a.FigureX = 400;
    a.FigureY = 300;
    int32_t ux = 0, uy = 0, lx = 0, ly = 0;
    a.TextPlaces(c.kind, ux, uy, lx, ly);
    EXPECT_EQ(ux, 370);  // as if 8 bytes long
    EXPECT_EQ(uy, 300 - c.upperDy);
    EXPECT_EQ(lx, 365);  // as if 10 bytes long
    EXPECT_EQ(ly, 300 - c.lowerDy);
  }
  Trf_AirLight shortText;
  shortText.Setup("ab", 40497, 1, 0, 0, 0, "abcd", 0);
  int32_t ux = 0, uy = 0, lx = 0, ly = 0;
  shortText.TextPlaces(0, ux, uy, lx, ly);
  // Below the limit each missing byte moves the text 3 pixels right: the upper text is 4 bytes
  // short of 8, giving 12, and the lower one 8 short of 10, giving 24.
  EXPECT_EQ(ux, -30 + 12);
  EXPECT_EQ(lx, -35 + 24);
}

// The light mask goes with the lantern: a lantern released on another map
// lights nothing, one on the own character's map lights its place.
TEST_F(AirLights, ALanternOnAnotherMapLightsNothing) {
  const test_support::FlatLightMasks masks;
  Tqm_ManManager men;
  globals.Set(ManManager, &men);
  men.CreateOwnMan(1000, 400, 500)->MapNo = 7;
  Tqm_MemSur dest;
  dest.SetSize(800, 600);
  for (const uint16_t map : {uint16_t{8}, uint16_t{7}}) {
    SCOPED_TRACE(map);
    // Cleared for each map so that a lit pixel can only come from this pass.
    for (int32_t y = 0; y < 600; ++y) std::fill_n(dest.Row(y), 800, uint16_t{0});
    Trf_AirLight* a = lanterns.Items(lanterns.Add("", 40497, map, qm_NowTime, 400, 500, ""));
    qm_NowTime += 20;
    lanterns.DrawInFront(0, 0, true, &dest);
    bool lit = false;
    for (int32_t y = 0; y < 600; ++y)
      lit = lit || std::any_of(dest.Row(y), dest.Row(y) + 800, [](uint16_t p) { return p != 0; });
    EXPECT_EQ(lit, map == 7);
    if (map == 7) {
      EXPECT_NE(dest.Row(a->LightY)[a->LightX], 0);
    }
    // Switched off so that this lantern does not take part in the next pass.
    a->Active = 0;
  }
}

}  // namespace airlight
