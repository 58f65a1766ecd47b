// The map's weather: the particles a kind and level make, their fall, sway,
// landing and respawn, the scenes' own snow and the announced weather by
// scene and day period, and the rules of a scene change.
#include <gtest/gtest.h>

#include <cmath>

#include "base/qm_frameclock.h"
#include "features/map/b_weather.h"
#include "graphics/memsur.h"
#include "platform/clock.h"
#include "protocol/request_hooks.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_weather.h"
#include "support/global_guard.h"
#include "support/views/map_view.h"
#include "world/qm_mapctrl.h"

namespace weather_test {
namespace {

class WeatherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(qm_NowTime);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_MapCtrl, &view);
    qm_NowTime = 100000;
    view.OriginX = 1000;
    view.OriginY = 2000;
    scene.MapId = 8000;  // default snow at level 1
    scene.Period = 0;
  }
  void TearDown() override { globals.Restore(); }
  TWeatherFrame FrameAt(uint32_t now) const { return TWeatherFrame{now, view.OriginX, view.OriginY, false}; }

  platform::FakeClock clock{5000};
  test_support::SavedGlobals globals;
  Tqm_SceneCtrl scene;
  Tqm_MapCtrl view;
  TB_WeatherManager weather;
};

TEST_F(WeatherTest, EachKindAndLevelMakesItsElements) {
  struct Case {
    uint8_t kind, level;
    size_t count;
  } cases[] = {
      {1, 1, 200}, {1, 2, 400}, {1, 3, 700}, {2, 3, 700}, {3, 2, 400}, {4, 1, 8},   {5, 2, 25},
      {6, 3, 50},  {7, 1, 200}, {8, 3, 700}, {9, 2, 25},  {10, 1, 200}, {10, 3, 200}, {10, 0, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.level);
    weather.SetWeather(c.kind, c.level);
    ASSERT_EQ(weather.Elements.size(), c.count);
    EXPECT_EQ(weather.Kind, c.kind);
    for (const TB_WeatherElement& e : weather.Elements) {
      EXPECT_EQ(e.Kind, c.kind);
      EXPECT_EQ(e.Frame, 0);
      if (c.kind == 10) {
        EXPECT_FALSE(e.Active);
        EXPECT_GE(e.StartY, 237 - 69);
        EXPECT_LE(e.Group, 6);
      } else {
        EXPECT_GE(e.StartX, 800);
        EXPECT_LT(e.StartX, 2000);
        EXPECT_GE(e.StartY, 1800);
        EXPECT_LT(e.StartY, 2600);
        EXPECT_LT(e.Variant, c.level == 1 ? 2 : 5);
        EXPECT_EQ(e.FallPerCycle, 60 + 10 * e.Variant);
        EXPECT_EQ(e.SwayAmplitude, 2 + 2 * e.Variant);
      }
    }
    // The pictures of the kind: groups x frames slots, loaded or empty.
    EXPECT_EQ(weather.Pictures.size(), c.kind == 10 ? 7u : 5u);
  }
}

TEST_F(WeatherTest, ALevelOutsideOneToThreeKeepsTheOldElementsAndKindZeroEmptiesThem) {
  weather.SetWeather(4, 2);
  const size_t made = weather.Elements.size();
  weather.SetWeather(1, 0);
  EXPECT_EQ(weather.Kind, 1);
  EXPECT_EQ(weather.ArchiveName, "pic\\ItemNpc1.mrg");
  EXPECT_EQ(weather.Elements.size(), made);
  EXPECT_EQ(weather.Elements[0].Kind, 4);
  weather.SetWeather(0, 2);
  EXPECT_TRUE(weather.Elements.empty());
  EXPECT_EQ(weather.SwayTable.size(), 1001u);  // the table stays
  weather.SetWeather(1, 2);
  EXPECT_EQ(weather.Elements.size(), 400u);
  weather.SetWeather(42, 3);  // only stored
  EXPECT_EQ(weather.Kind, 42);
  EXPECT_EQ(weather.Elements.size(), 400u);
}

TEST_F(WeatherTest, TheSwayTableIsASineOrFlat) {
  weather.SetWeather(1, 1);
  EXPECT_DOUBLE_EQ(weather.SwayTable[250], 1.0);
  EXPECT_NEAR(weather.SwayTable[750], -1.0, 1e-12);
  weather.SetWeather(3, 1);
  for (double v : weather.SwayTable) EXPECT_EQ(v, 1.0);
}

TEST_F(WeatherTest, AnElementFallsSwaysAndBeginsANewCycle) {
  weather.SetWeather(1, 2);
  TB_WeatherElement& e = weather.Elements[0];
  e = TB_WeatherElement{};
  e.Kind = 1, e.Level = 2, e.Variant = 4;
  e.StartX = e.X = 1100, e.StartY = e.Y = 2000;
  e.SwayAmplitude = 10, e.FallPerCycle = 100, e.CycleDuration = 1000, e.FramePeriod = 1000;
  e.CycleStart = 100000;
  struct Case {
    uint32_t now;
    int32_t x, y;
  } steps[] = {
      {99999, 1100, 2000},   // before the cycle's start: unchanged
      {100250, 1110, 2025},  // a quarter: the sway's crest, a quarter of the fall
      {100500, 1100, 2050},
      {101000, 1100, 2100},
      {101001, 1100, 2100},  // past the cycle: a new one from here
      {101501, 1100, 2150},
  };
  for (const Case& s : steps) {
    SCOPED_TRACE(s.now);
    e.Step(weather, FrameAt(s.now));
    EXPECT_EQ(e.X, s.x);
    EXPECT_EQ(e.Y, s.y);
  }
}

TEST_F(WeatherTest, ElementsLeavingTheFieldReappearOnTheOtherSide) {
  weather.SetWeather(3, 1);
  struct Case {
    int32_t startX, startY, wantX, wantY;
  } cases[] = {
      {2001, 2000, 801, 2000},   // more than 1000 right of the view
      {799, 2000, 1999, 2000},   // more than 200 left of it
      {1200, 1799, 1200, 2599},  // more than 200 above it
      {2000, 1800, 2000, 1800},  // on the edges: stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startX * 10000 + c.startY);
    TB_WeatherElement e;
    e.Kind = 3, e.Level = 1, e.StartX = c.startX, e.StartY = c.startY, e.CycleStart = 100000, e.CycleDuration = 1000;
    e.Step(weather, FrameAt(100000));
    EXPECT_EQ(e.StartX, c.wantX);
    EXPECT_EQ(e.StartY, c.wantY);
    EXPECT_EQ(e.X, c.wantX);  // no sway: the flat table with amplitude 0
  }
}

TEST_F(WeatherTest, ALandedElementPlaysItsFramesThenFallsAgainFromTheTop) {
  weather.SetWeather(1, 1);
  TB_WeatherElement e;
  e.Kind = 1, e.Level = 1, e.Landed = 1, e.X = e.StartX = 1500, e.Y = e.StartY = 2400;
  e.CycleStart = 100000, e.FramePeriod = 1000, e.CycleDuration = 3000;
  struct Case {
    uint32_t elapsed;
    uint8_t frame;
  } frames[] = {{0, 0}, {250, 0}, {251, 1}, {549, 1}, {550, 2}, {850, 2}, {851, 3}, {1000, 3}};  // halves to even
  for (const Case& c : frames) {
    SCOPED_TRACE(c.elapsed);
    e.Step(weather, FrameAt(100000 + c.elapsed));
    EXPECT_EQ(e.Frame, c.frame);
    EXPECT_EQ(e.Y, 2400);  // a landed element does not move
    EXPECT_TRUE(e.Landed);
  }
  e.Step(weather, FrameAt(101001));
  EXPECT_FALSE(e.Landed);
  EXPECT_EQ(e.Frame, 0);
  EXPECT_EQ(e.CycleStart, 101001u);
  EXPECT_GE(e.StartY, 2000 - 199);
  EXPECT_LE(e.StartY, 2000);
  EXPECT_EQ(e.Y, e.StartY);
}

TEST_F(WeatherTest, ElementsLandOnlyBelowTheirDepth) {
  // Level 1 lands 350 below the view top; with one chance in fifty a frame,
  // a thousand frames below the depth land it, none above it does.
  weather.SetWeather(1, 1);
  for (int32_t depth : {340, 360}) {
    SCOPED_TRACE(depth);
    TB_WeatherElement e;
    e.Kind = 1, e.Level = 1, e.StartX = 1500, e.StartY = 2000 + depth, e.CycleStart = 100000, e.CycleDuration = 1000000;
    for (uint32_t t = 0; t < 1000 && !e.Landed; ++t) e.Step(weather, FrameAt(100000 + t));
    EXPECT_EQ(e.Landed, depth > 350 ? 1 : 0);
  }
}

TEST_F(WeatherTest, TheFastFallOfTheSnowBattleFields) {
  TB_WeatherElement e;
  e.Kind = 1, e.Level = 1, e.StartX = 1500, e.StartY = 2000, e.CycleStart = 100000, e.CycleDuration = 3400;
  TWeatherFrame f = FrameAt(100000);
  f.FastFall = true;
  e.Step(weather, f);
  EXPECT_EQ(e.CycleDuration, 400u);
  e.Step(weather, f);
  EXPECT_EQ(e.CycleDuration, 400u);
}

TEST_F(WeatherTest, TheBallPiecesBurstByBatchesAndFallOutOfTheScreen) {
  weather.SetWeather(10, 2);
  weather.Burst(1, 325, 287);
  for (size_t i = 0; i < 200; ++i) {
    EXPECT_EQ(weather.Elements[i].Active, i < 100 ? 1 : 0) << i;
    if (i < 100) {
      EXPECT_GE(weather.Elements[i].StartX, 325);
      EXPECT_LT(weather.Elements[i].StartX, 475);
    }
  }
  TB_WeatherElement& e = weather.Elements[0];
  e.StartY = 590, e.FallPerCycle = 60, e.CycleDuration = 1000, e.FramePeriod = 5000, e.CycleStart = 100000;
  e.Step(weather, FrameAt(100200));
  EXPECT_EQ(e.Y, 602);
  EXPECT_FALSE(e.Active);
  weather.SetWeather(3, 1);
  weather.Burst(1, 0, 0);  // not the pieces: nothing
  for (const TB_WeatherElement& el : weather.Elements) EXPECT_EQ(el.Active, 1);
}

TEST_F(WeatherTest, TheBattleScreenShowsTheMainWeatherAndNotTheZodiacPieces) {
  globals.Keep(SceneWeatherHooks, RequestHooks, SceneHooks);
  ScreenPic.SetSize(800, 600);
  MapModule::Get().WireSceneWeather();  // as the shell wires the scene
  RequestHooks.FightRunning = [] { return true; };
  SceneHooks.DrawBattle = [](Tqm_MemSur&) {};
  ForceWeather(3, 1);                   // the battle's forced weather
  MapModule::Get().StartBallWeather();  // a zodiac draw's band is running
  MapModule::Get().BurstBallWeather(1, 325, 287);
  TB_WeatherManager& main = *MapView().Weather();
  TB_WeatherManager& pieces = *MapView().ZodiacWeather();
  scene.SceneKind = 2;
  scene.BattleWeather = 1;
  for (TB_WeatherManager* w : {&main, &pieces})
    for (TB_WeatherElement& e : w->Elements) e.Y = -1000;
  qm_NowTime += 40;
  scene.DrawScene();
  // A manager that was drawn stepped its elements off the marker.
  auto stepped = [](const TB_WeatherManager& w) {
    for (const TB_WeatherElement& e : w.Elements)
      if (e.Active && e.Y != -1000) return true;
    return false;
  };
  EXPECT_TRUE(stepped(main));
  EXPECT_FALSE(stepped(pieces)) << "the battle screen draws only the main weather";
  MapModule::Get().DropBallWeather();
  MapModule::Get().DropWeather();
}

TEST_F(WeatherTest, TheScenesOwnSnowAndTheAnnouncedKindsByScene) {
  struct Case {
    uint16_t scene;
    uint8_t level;
    bool rain, others;
  } cases[] = {
      {1401, 3, true, true},   {20, 2, false, false},   {8000, 1, false, true}, {1100, 0, false, true},
      {3202, 0, true, true},   {10109, 0, true, true},  {10102, 3, true, true}, {9522, 1, false, true},
      {9523, 0, false, true},  {22006, 2, false, true}, {22007, 0, false, true}, {7, 0, false, false},
      {65535, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    EXPECT_EQ(SceneWeatherLevel(c.scene), c.level);
    EXPECT_EQ(SceneHasWeather(c.scene), c.level != 0);
    EXPECT_EQ(WeatherAllowedInScene(2, c.scene), c.rain);
    for (uint8_t kind : {3, 4, 5, 6}) EXPECT_EQ(WeatherAllowedInScene(kind, c.scene), c.others);
  }
}

TEST_F(WeatherTest, TheDefaultSnowFollowsTheDayPeriodWhileAnnouncedRainGoesOn) {
  TB_WeatherManager& w = EnsureWeatherMgr();
  scene.WeatherOn = 1;
  w.SceneDefault = 1;
  Tqm_MemSur screen;
  screen.SetSize(800, 600);
  for (uint8_t period = 0; period < 12; ++period) {
    SCOPED_TRACE(period);
    const bool allowed = period == 0 || period == 1 || period == 5 || period == 6 || period == 7 || period == 11;
    scene.Period = period;
    EXPECT_EQ(DayPeriodAllowsWeather(), allowed);
    w.SetWeather(0, 2);
    w.Render(screen);
    EXPECT_EQ(w.Kind, allowed ? 1 : 0);
    // Snow that shows stops at the next frame of a period without it, but
    // not during a mini game; rain never stops by the period.
    w.SetWeather(1, 1);
    scene.SceneKind = 3;
    w.Render(screen);
    EXPECT_EQ(w.Kind, 1);
    scene.SceneKind = 0;
    w.Render(screen);
    EXPECT_EQ(w.Kind, allowed ? 1 : 0);
    w.SetWeather(3, 1);
    w.Render(screen);
    EXPECT_EQ(w.Kind, 3);
  }
  // A forced weather stops the automatic rule, and so does the switch.
  scene.Period = 0;
  w.SetWeather(0, 2);
  scene.SavedWeather = 1;
  w.Render(screen);
  EXPECT_EQ(w.Kind, 0);
  scene.SavedWeather = 0;
  scene.WeatherOn = 0;
  w.Render(screen);
  EXPECT_EQ(w.Kind, 0);
}

TEST_F(WeatherTest, ASceneUpdateStartsFreesOrEmptiesTheManager) {
  // Switch off: the manager of a scene with snow stays, empty.
  EnsureWeatherMgr().SetWeather(1, 1);
  scene.WeatherOn = 0;
  UpdateSceneWeather(1401);
  ASSERT_NE(MapView().Weather(), nullptr);
  EXPECT_EQ(MapView().Weather()->Kind, 0);
  EXPECT_TRUE(MapView().Weather()->Elements.empty());
  // Switch on: a scene with snow at level 3 snows at once.
  scene.WeatherOn = 1;
  UpdateSceneWeatherFor(1401);
  ASSERT_NE(MapView().Weather(), nullptr);
  EXPECT_EQ(MapView().Weather()->Kind, 1);
  EXPECT_EQ(MapView().Weather()->Elements.size(), 700u);
  EXPECT_EQ(MapView().Weather()->SceneDefault, 1);
  // A ride (scene 7) frees it while the switch is on.
  UpdateSceneWeather(7);
  EXPECT_EQ(MapView().Weather(), nullptr);
  // A day period without snow makes none.
  scene.Period = 3;
  UpdateSceneWeather(1401);
  EXPECT_EQ(MapView().Weather(), nullptr);
}

TEST_F(WeatherTest, ARideStopsTheScenesSnowAndLeavingItBringsItBack) {
  scene.MapId = 1401;
  for (uint8_t on : {0, 1}) {
    SCOPED_TRACE(on);
    scene.WeatherOn = on;
    EnsureWeatherMgr().SetWeather(1, 3);
    MapView().Weather()->SceneDefault = 1;
    MapModule::Get().WeatherRideBoarded();
    if (on) {
      EXPECT_EQ(MapView().Weather(), nullptr);
    } else {
      ASSERT_NE(MapView().Weather(), nullptr);
      EXPECT_EQ(MapView().Weather()->Kind, 0);
      EXPECT_EQ(MapView().Weather()->SceneDefault, 0);
    }
    MapModule::Get().WeatherRideLeft();
    if (on) {
      ASSERT_NE(MapView().Weather(), nullptr);
      EXPECT_EQ(MapView().Weather()->Kind, 1);
    }
    if (MapView().Weather()) {
      EXPECT_EQ(MapView().Weather()->SceneDefault, 1);
    }
  }
}

TEST_F(WeatherTest, ASceneChangeCarriesTheAnnouncedWeatherWhereTheSceneAllowsIt) {
  struct Case {
    uint8_t kindBefore;
    uint16_t scene;
    uint8_t saved;
    uint8_t kindAfter;
  } cases[] = {
      {1, 1401, 0, 1},  // the old scene's snow: the new scene's own
      {3, 1000, 0, 3},  // announced rain goes on in an open scene
      {2, 1000, 0, 0},  // rain (kind 2) stops in the town
      {3, 9999, 0, 0},
      {3, 9999, 1, 3},  // a forced weather stays
  };
  scene.WeatherOn = 1;
  scene.Thunder = 1;
  qm_NowTime = 123456;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene * 10 + c.kindBefore);
    MapView().SetServerWeather({c.kindBefore, 1});
    EnsureWeatherMgr().SetWeather(c.kindBefore, 1);
    scene.SavedWeather = c.saved;
    scene.ThunderTime = 1;
    WeatherAfterSceneChange(c.scene, true);
    ASSERT_NE(MapView().Weather(), nullptr);
    EXPECT_EQ(MapView().Weather()->Kind, c.kindAfter);
    if (c.kindBefore != 1 && c.saved == 0) { EXPECT_EQ(scene.ThunderTime, c.kindAfter ? 123456u : 0u); }
  }
  scene.SavedWeather = 0;
}

TEST_F(WeatherTest, TheSwitchMessageLetsTheNextFrameSnow) {
  scene.MapId = 1401;
  SceneWeatherOn();
  ASSERT_NE(MapView().Weather(), nullptr);
  EXPECT_EQ(scene.WeatherOn, 1);
  EXPECT_EQ(MapView().Weather()->SceneDefault, 1);
  EXPECT_EQ(MapView().Weather()->Kind, 0);
  Tqm_MemSur screen;
  screen.SetSize(800, 600);
  MapView().Weather()->Render(screen);
  EXPECT_EQ(MapView().Weather()->Kind, 1);
  EXPECT_EQ(MapView().Weather()->Elements.size(), 700u);
}

}  // namespace
}  // namespace weather_test
