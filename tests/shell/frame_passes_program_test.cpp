// The real program, headless, on the demo town against the loopback server:
// the game stage's frame is the same whatever its pictures held before (the
// map's ground covers them, or the frame clears them where the ground does
// not reach: a view beyond the map's corner, a map without ground), the
// scene comes out lit exactly once (the town's hour, a level that changes
// pixels) or as drawn (indoors, full light), and the light map holds the
// scene's one level until a light is drawn into it (the camp fires at dawn),
// the lit frame as the blend over the written light map gives it.
#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "features/sea/drel_ammumanager.h"
#include "features/services/pelk_importantmes.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_movingpics.h"
#include "features/skills/skills_module.h"
#include "gamedata/qm_displaytext.h"
#include "graphics/dxsurface.h"
#include "graphics/kernel_pixel.h"
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "scene/mib_draw.h"
#include "scene/scene_weather.h"
#include "shell/qm_game.h"
#include "support/stored_picture.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "world/drel_cashgift.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/rf_airlight.h"

namespace shelltest {
namespace {

class FramePassesProgramTest : public ProgramLoopbackTest {
 protected:
  // The game view of one frame drawn by the stage over a screen picture and
  // a back buffer that held `before` everywhere; with the clock stopped and
  // the ground's animation at the same step, the same frame each time.
  static std::vector<uint16_t> FrameOver(uint16_t before) {
    FillRows(ScreenPic.Pixels, before, kScreenHeight);
    DXDraw->Surface.Fill(before);
    MibDraw->FrameCounter = 0;
    qm_StageCtrl->Draw();
    return Shown();
  }
  // The same step of the scene drawn alone into the screen picture, as the
  // stage's frame has it drawn before the light and the labels.
  static std::vector<uint16_t> SceneAlone() {
    MibDraw->FrameCounter = 0;
    qm_SceneCtrl->ScreenClearOwed = true;
    qm_SceneCtrl->DrawScene();
    qm_SceneCtrl->PayScreenClear();
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) out.push_back(ScreenPic.Pixel(x, y));
    return out;
  }
  // The back buffer's 800 x 600 pixels.
  static std::vector<uint16_t> Shown() {
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) out.push_back(DXDraw->Surface.Pixel(x, y));
    return out;
  }
  // The pixels where two frames differ.
  static int Differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      n += a[i] != b[i];
    }
    return n;
  }
  // The scene's pixels lit by the one level the light map holds.
  static std::vector<uint16_t> LitBy(std::vector<uint16_t> scene, uint16_t level) {
    const uint16_t ambient = static_cast<uint16_t>(qm_SceneCtrl->Tint);
    for (uint16_t& p : scene) p = pixel::Lit(p, level, ambient);
    return scene;
  }
  // Shown pixels of the rectangle that hold `before` as the light gives it.
  static int Left(uint16_t before, const TRect& r) {
    uint16_t level = 0;
    if (!LightPic.HeldLevel(level)) return -1;
    const uint16_t lit = pixel::Lit(before, level, static_cast<uint16_t>(qm_SceneCtrl->Tint));
    int n = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) n += DXDraw->Surface.Pixel(x, y) == lit;
    return n;
  }
  static constexpr uint16_t kStale = 0xF81F;
  // The festival manager's blast (188/83) at the middle of the screen, the
  // map's origin at (ox, oy); the manager that holds it.
  static TDrel_AmmuManager* BlastAtTheScreensMiddle(int32_t ox, int32_t oy) {
    qm_StageCtrl->Dispatch(0xBC, std::string(1, static_cast<char>(83)) + PackWord(10000) +
                                     PackWord(static_cast<uint16_t>(ox + 400)) +
                                     PackWord(static_cast<uint16_t>(oy + 300)) + std::string(1, '\x01'));
    return SeaView().AmmuManager();
  }
  // The tester's counts line (at (36, 20), right of the frame rate) as the
  // font draws it in red: its inked pixels and those of them the shown
  // frame has red.
  static std::pair<int, int> CountsLineInRed() {
    std::string counts("人数:");
    counts.append(std::to_string(ManManager->GetCount())).append("/");
    counts.append(std::to_string(qm_PlayerManager ? qm_PlayerManager->GetCount() : 0)).append("   地上物:");
    counts.append(std::to_string(GdItemManager ? GdItemManager->GetCount() : 0));
    Tqm_MemSur line;
    line.SetSize(800, 60);
    ChineseFont->DrawSmallText(36, 20, 0, 0xF800, 0, 800, 16, ToDisplayText(counts), line, true);
    int inked = 0, red = 0;
    for (int32_t y = 20; y < 60; ++y)
      for (int32_t x = 60; x < 800; ++x) {
        if (line.Pixel(x, y) != 0xF800) continue;
        ++inked;
        red += DXDraw->Surface.Pixel(x, y) == 0xF800;
      }
    return {inked, red};
  }
};

TEST_F(FramePassesProgramTest, TheTownFrameIsTheSameWhateverTheScreenPictureHeldBefore) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_NE(MibDraw, nullptr);
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  ASSERT_GE(ox, 0);
  ASSERT_GE(oy, 0);
  // With the clock stopped, the same frame twice.
  const std::vector<uint16_t> cleared = FrameOver(0);
  ASSERT_EQ(Differing(FrameOver(0), cleared), 0);
  EXPECT_EQ(Differing(FrameOver(kStale), cleared), 0);
  EXPECT_EQ(Left(kStale, TRect{0, 0, 800, 600}), 0);

  struct Case {
    const char* what;
    int32_t originX, originY, mapWidth;
    TRect bare;  // the strip the ground leaves uncovered
  };
  const Case cases[] = {
      {"the view left of and above the map's corner", -30, -20, MibDraw->MapWidth, TRect{0, 0, 30, 20}},
      {"the view left of the map", -47, oy, MibDraw->MapWidth, TRect{0, 0, 47, 600}},
      {"the view above the map", ox, -1, MibDraw->MapWidth, TRect{0, 0, 800, 1}},
      {"a map without ground", ox, oy, 0, TRect{0, 0, 800, 600}},
  };
  const int32_t width = MibDraw->MapWidth;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qm_MapCtrl->OriginX = c.originX;
    qm_MapCtrl->OriginY = c.originY;
    MibDraw->MapWidth = c.mapWidth;
    const std::vector<uint16_t> over = FrameOver(0);
    EXPECT_EQ(Differing(FrameOver(kStale), over), 0);
    EXPECT_EQ(Left(kStale, TRect{0, 0, 800, 600}), 0);
    // Black where nothing else drew either.
    EXPECT_GT(Left(0, c.bare), (c.bare.Right - c.bare.Left) * (c.bare.Bottom - c.bare.Top) / 2);
  }
  MibDraw->MapWidth = width;
  qm_MapCtrl->OriginX = ox;
  qm_MapCtrl->OriginY = oy;
  EXPECT_EQ(Differing(FrameOver(kStale), cleared), 0);
}

// The frame is the scene lit once: in the town at its hour (a level and a
// tint that change almost every pixel) the stage's frame is the scene drawn
// alone, lit, wherever no label lies over it; indoors (full light) it is the
// scene as drawn. A frame that lit twice or not at all, or showed a picture
// other than the one the scene drew, differs nearly everywhere.
TEST_F(FramePassesProgramTest, TheFrameIsTheSceneLitOnceInTheTownAndAsDrawnIndoors) {
  ASSERT_TRUE(EnterTownQuietly());
  struct Place {
    const char* what;
    uint16_t map, x, y;
    bool keeps;  // the light gives every pixel back
  };
  const Place places[] = {
      {"the town at its hour", loopback::LoopbackServer::kTownMap, 0, 0, false},
      {"the house north-east of the square", loopback::LoopbackServer::kHouseMap, 410, 410, true},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    if (p.x != 0) {
      const int changes = server.MapChanges;
      server.MoveOwnTo(p.map, p.x, p.y, 4);
      ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && qm_SceneCtrl->MapId == p.map; }));
      Step(5);
    }
    const std::vector<uint16_t> scene = SceneAlone();
    MibDraw->FrameCounter = 0;
    qm_StageCtrl->Draw();
    const std::vector<uint16_t> shown = Shown();
    uint16_t level = 0;
    ASSERT_TRUE(LightPic.HeldLevel(level));
    EXPECT_EQ(LitLevelKeepsPixels(level, static_cast<uint16_t>(qm_SceneCtrl->Tint)), p.keeps) << level;
    const std::vector<uint16_t> lit = LitBy(scene, level);
    if (!p.keeps) {
      // The light changes most of the scene's pixels, so a frame left unlit
      // or lit again would show it.
      EXPECT_GT(Differing(lit, scene), 400000);
      EXPECT_GT(Differing(LitBy(lit, level), lit), 400000);
    }
    // Only the labels over the frame differ from the lit scene.
    EXPECT_LT(Differing(shown, lit), 800 * 600 / 20);
  }
}

// A blast of the festival manager (the headquarters' hit of 188/83) is
// added onto the lit frame: where it lies, the frame is the frame without
// it plus the blast's own pixels, whatever the hour's light does to the
// scene beneath.
TEST_F(FramePassesProgramTest, AFestivalBurstIsAddedOntoTheLitFrame) {
  ASSERT_TRUE(EnterTownQuietly());
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  MibDraw->FrameCounter = 0;
  qm_StageCtrl->Draw();
  const std::vector<uint16_t> without = Shown();
  uint16_t level = 0;
  ASSERT_TRUE(LightPic.HeldLevel(level));
  ASSERT_FALSE(LitLevelKeepsPixels(level, static_cast<uint16_t>(qm_SceneCtrl->Tint)));
  TDrel_AmmuManager* festival = BlastAtTheScreensMiddle(ox, oy);
  ASSERT_NE(festival, nullptr);
  ASSERT_NE(festival->Fires[0], nullptr);
  MibDraw->FrameCounter = 0;
  qm_StageCtrl->Draw();
  const std::vector<uint16_t> with = Shown();
  ASSERT_NE(festival->Fires[0], nullptr);
  // The blast's own pixels: the same frame added onto black.
  Tqm_PlainPic burst(800, 600);
  FillRows(burst.Pixels, 0, 600);
  festival->Fires[0]->DrawOnScreen(ox, oy, burst);
  // The labels drawn over the frame afterwards (the own name) cover some of
  // it in both frames alike.
  int drawn = 0, other = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const uint16_t b = burst.Pixel(x, y);
      const size_t i = static_cast<size_t>(y) * 800 + static_cast<size_t>(x);
      if (b == 0 || with[i] == without[i]) continue;
      ++drawn;
      other += with[i] != pixel::Add(without[i], b);
    }
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(other, 0) << drawn;
}

// Over a mini game (an event's, 169/180) the festival manager's blast is not
// drawn: the frame is the game's whether the blast lies there or not.
TEST_F(FramePassesProgramTest, NoFestivalBurstIsDrawnOverAMiniGame) {
  ASSERT_TRUE(EnterTownQuietly());
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  qm_StageCtrl->Dispatch(0xA9, std::string(1, static_cast<char>(180)) + PackWord(1) + PackWord(0) + PackWord(0));
  ASSERT_EQ(qm_SceneCtrl->SceneKind, 3);
  MibDraw->FrameCounter = 0;
  qm_StageCtrl->Draw();
  const std::vector<uint16_t> without = Shown();
  TDrel_AmmuManager* festival = BlastAtTheScreensMiddle(ox, oy);
  ASSERT_NE(festival, nullptr);
  ASSERT_NE(festival->Fires[0], nullptr);
  MibDraw->FrameCounter = 0;
  qm_StageCtrl->Draw();
  ASSERT_NE(festival->Fires[0], nullptr);
  EXPECT_EQ(Differing(Shown(), without), 0);
}

// The flying arrows (a map event's service 46) go over the map's weather:
// wherever an arrow lies the scene shows the arrow's own pixels, also where
// a raindrop falls.
TEST_F(FramePassesProgramTest, TheFlyingArrowsAreDrawnOverTheWeather) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_NE(SceneWeatherHooks.Force, nullptr);
  SceneWeatherHooks.Force(3, 3);
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  SkillsModule::Get().StartArrowPicture(ox, oy);
  TPelk_MovingArrow* arrows = SkillsView().MovingArrow();
  ASSERT_NE(arrows, nullptr);
  // Each arrow a block of one colour.
  for (auto& a : arrows->Arrows) {
    a.Picture = std::make_unique<Tqm_Mem8bit>();
    a.Picture->SetSize(120, 80);
    for (int32_t y = 0; y < 80; ++y) std::fill_n(a.Picture->Row(y), 120, uint16_t{0x07E0});
  }
  const std::vector<uint16_t> scene = SceneAlone();
  ASSERT_NE(SkillsView().MovingArrow(), nullptr);
  // The arrows' own pixels: where they were drawn in that step, onto a
  // picture of one colour.
  Tqm_PlainPic alone(800, 600);
  FillRows(alone.Pixels, kStale, 600);
  int pictures = 0;
  for (const auto& a : arrows->Arrows)
    if (a.Picture) {
      ++pictures;
      alone.Draw(a.X - ox, a.Y - oy, *a.Picture, true);
    }
  ASSERT_GT(pictures, 0);
  int drawn = 0, covered = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const uint16_t p = alone.Pixel(x, y);
      if (p == kStale) continue;
      ++drawn;
      covered += scene[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)] != p;
    }
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(covered, 0) << drawn;
}

// A released lantern's two texts, a snowball in flight, a fireworks show
// and a cash gift in the air are drawn over the lit frame with the labels:
// at the town's hour, where they lie, the frame is the frame without them
// with their own pixels drawn over it, in their own colours.
TEST_F(FramePassesProgramTest, LanternTextsFireworksAndCashGiftsKeepTheirColoursAtNight) {
  ASSERT_TRUE(EnterTownQuietly());
  qm_GameSet->Options[12] = 1;  // lanterns shown
  uint16_t level = 0;
  MibDraw->FrameCounter = 0;
  qm_StageCtrl->Draw();
  ASSERT_TRUE(LightPic.HeldLevel(level));
  ASSERT_FALSE(LitLevelKeepsPixels(level, static_cast<uint16_t>(qm_SceneCtrl->Tint)));
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  const uint16_t map = static_cast<uint16_t>(qm_SceneCtrl->MapId);
  struct Case {
    const char* what;
    std::function<void()> start;                  // through the received message
    std::function<void(Tqm_MemSur&)> drawAlone;  // the effect's own pixels as they stand
    bool stepped;  // it runs a few frames first; the frame without it holds it back
  };
  const Case cases[] = {
      {"a released lantern's texts",
       [&] {
         qm_StageCtrl->Dispatch(0xB8, std::string(1, '\x01') + PackWord(40497) + PackWord(map) + PackLong(900001) +
                                          PackLong(static_cast<uint32_t>(ox + 400)) +
                                          PackLong(static_cast<uint32_t>(oy + 400)) + std::string("平安如意", 8) + "放灯人");
       },
       [](Tqm_MemSur& pic) { AirLightManager->DrawLabels(pic); }, false},
      {"a cash gift in the air",
       [&] {
         qm_StageCtrl->Dispatch(0xB8, std::string("\x04\x01", 2) + PackWord(1001) +
                                          PackWord(static_cast<uint16_t>(ox + 400)) +
                                          PackWord(static_cast<uint16_t>(oy + 1000)));
       },
       [&](Tqm_MemSur& pic) {
         if (LetCashGift) LetCashGift->Draw(ox, oy, pic);
       },
       false},
      {"a snowball in flight",
       [&] {
         qm_StageCtrl->Dispatch(0xB8, std::string(1, '\xA0') + PackLong(static_cast<uint32_t>(OwnMan()->Id)) +
                                          PackWord(9) + PackWord(static_cast<uint16_t>(ox + 600)) +
                                          PackWord(static_cast<uint16_t>(oy + 200)));
         ASSERT_NE(SeaView().AmmuManager(), nullptr);
         ASSERT_EQ(SeaView().AmmuManager()->ShotCount, 1);
       },
       [&](Tqm_MemSur& pic) {
         if (TDrel_AmmuManager* festival = SeaView().AmmuManager()) festival->DrawShots(ox, oy, pic);
       },
       false},
      {"a fireworks show",
       [] {
         qm_StageCtrl->Dispatch(0xB5, std::string(1, '\x11'));
         qm_StageCtrl->Dispatch(0xB5, std::string("\x18\x01", 2));
       },
       [](Tqm_MemSur& pic) { qm_MapCtrl->DrawFireworks(pic); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint16_t> without;
    if (c.stepped) {
      c.start();
      Step(3);
      ASSERT_EQ(qm_MapCtrl->FireActive, 1);
      ASSERT_GT(qm_MapCtrl->ShowFrames[0], 1);
      qm_MapCtrl->FireActive = 0;
    }
    MibDraw->FrameCounter = 0;
    qm_StageCtrl->Draw();
    without = Shown();
    if (c.stepped) qm_MapCtrl->FireActive = 1;
    else c.start();
    MibDraw->FrameCounter = 0;
    qm_StageCtrl->Draw();
    const std::vector<uint16_t> with = Shown();
    // The effect alone onto black, and onto the frame without it.
    Tqm_PlainPic alone(800, 600), over(800, 600);
    FillRows(alone.Pixels, 0, 600);
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) over.Row(y)[x] = without[static_cast<size_t>(y * 800 + x)];
    c.drawAlone(alone);
    c.drawAlone(over);
    int drawn = 0, other = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        // The labels drawn after it (the own name) cover some of it in both
        // frames alike.
        const size_t i = static_cast<size_t>(y * 800 + x);
        if (alone.Pixel(x, y) == 0 || with[i] == without[i]) continue;
        ++drawn;
        other += with[i] != over.Pixel(x, y);
      }
    EXPECT_GT(drawn, 50);
    EXPECT_EQ(other, 0) << drawn;
  }
}

TEST_F(FramePassesProgramTest, TheLightMapHoldsTheLevelUntilACampFireLightsTheDawn) {
  server.DemoClock = 0;  // dawn
  ASSERT_TRUE(EnterTownQuietly());
  const Tqm_SceneCtrl& scene = *qm_SceneCtrl;
  ASSERT_LT(scene.Light, 64);
  const uint16_t ambient = static_cast<uint16_t>(scene.Tint);
  // No light drawn: the map holds the scene's level, and the frame is the
  // blend of that level.
  const std::vector<uint16_t> drawn = SceneAlone();
  MibDraw->FrameCounter = 0;
  qm_StageCtrl->Draw();
  uint16_t level = 0;
  ASSERT_TRUE(LightPic.HeldLevel(level));
  EXPECT_EQ(level, scene.Light);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) ASSERT_EQ(LightPic.Pic().Pixel(x, y), level) << x << "," << y;
  // The screen's corners, away from the labels over the frame.
  for (const TPoint p : {TPoint{0, 0}, TPoint{799, 0}, TPoint{0, 599}, TPoint{799, 599}, TPoint{5, 300}})
    EXPECT_EQ(DXDraw->Surface.Pixel(p.X, p.Y), pixel::Lit(drawn[static_cast<size_t>(p.Y * 800 + p.X)], level, ambient))
        << p.X << "," << p.Y;

  // The camp fires round the own character light the map.
  const Tqm_Man& own = *OwnMan();
  server.SendSkillMapObjects(own.Id, own.X, own.Y);
  ASSERT_TRUE(RunUntil(
      [] {
        return SkillsView().ItemNpcManager() &&
               SkillsView().ItemNpcManager()->FindItemNpc(loopback::LoopbackServer::kMapObjectFire, 22) != -1;
      },
      50));
  Step(2);
  const std::vector<uint16_t> fired = SceneAlone();
  MibDraw->FrameCounter = 0;
  qm_StageCtrl->Draw();
  EXPECT_FALSE(LightPic.HeldLevel(level));
  const Tqm_PlainPic& light = LightPic.Pic();
  int above = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) above += light.Pixel(x, y) > scene.Light;
  EXPECT_GT(above, 1000);
  // Where the fires light it, the frame is the blend of the written map: a
  // pixel of the brightest light, away from the labels over the frame.
  int32_t bx = 0, by = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x)
      if (light.Pixel(x, y) > light.Pixel(bx, by)) bx = x, by = y;
  ASSERT_GT(light.Pixel(bx, by), scene.Light);
  const uint16_t shown = DXDraw->Surface.Pixel(bx, by);
  const uint16_t under = fired[static_cast<size_t>(by * 800 + bx)];
  EXPECT_EQ(shown, pixel::Lit(under, light.Pixel(bx, by), ambient));
  EXPECT_NE(shown, pixel::Lit(under, scene.Light, ambient));
}

// A tester's frame names the class of the window under the mouse in red,
// right-aligned on x 400 at y 20: the important-message window's under the
// pointer resting on it.
TEST_F(FramePassesProgramTest, ATestersFrameNamesTheWindowUnderTheMouse) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_NE(ChineseFont, nullptr);
  TesterFlag = 1;
  program->Input().InjectMouseMove(700, 590);
  Step(3);
  ASSERT_NE(dynamic_cast<const TPelk_ImportantMes*>(qm_MenuHandler->Hover), nullptr);
  const std::string name = "TPelk_ImportantMes";
  Tqm_MemSur line;
  line.SetSize(800, 60);
  ChineseFont->DrawSmallText(400 - 4 * static_cast<int32_t>(name.size()), 20, 0, 0xF800, 0, 800, 16, name, line, true);
  int inked = 0, red = 0;
  for (int32_t y = 20; y < 40; ++y)
    for (int32_t x = 300; x < 800; ++x) {
      if (line.Pixel(x, y) != 0xF800) continue;
      ++inked;
      red += DXDraw->Surface.Pixel(x, y) == 0xF800;
    }
  TesterFlag = 0;
  ASSERT_GT(inked, 40);
  EXPECT_EQ(red, inked);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// A character casting a teleport shows the cast's title over its head in
// yellow, lit with the scene, on either of the frame's paths: the title is a
// part of the scene's picture.
TEST_F(FramePassesProgramTest, ACastingCharacterShowsTheCastsTitleOverItsHead) {
  ASSERT_TRUE(EnterTownQuietly());
  const Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  // Pixels of the colour on the title's line over the head in a frame (the
  // recall cast's title starts 35 pixels left of the character).
  const auto onTitleLine = [own](const std::vector<uint16_t>& frame, uint16_t colour) {
    const int32_t x0 = own->X - qm_MapCtrl->OriginX - 35, y0 = own->CastRaisedY - qm_MapCtrl->OriginY - 50;
    int n = 0;
    for (int32_t y = y0; y < y0 + 16; ++y)
      for (int32_t x = x0; x < x0 + 60; ++x) n += frame[static_cast<size_t>(y * 800 + x)] == colour;
    return n;
  };
  // 185/33: the own character casts the recall (effect 2).
  server.SendShort(0xB9, std::string(1, '\x21') + PackLong(static_cast<uint32_t>(own->Id)) + '\x02');
  ASSERT_TRUE(RunUntil([own] { return own->Action == 5; }, 100));
  Step(3);
  ASSERT_EQ(own->Action, 5);
  ASSERT_LT(own->CastEffectFrame, 8);
  // The shown frame: lit at the town's hour.
  uint16_t level = 0;
  ASSERT_TRUE(LightPic.HeldLevel(level));
  const uint16_t litYellow = pixel::Lit(Tqm_Man::kYellow, level, static_cast<uint16_t>(qm_SceneCtrl->Tint));
  EXPECT_GT(onTitleLine(Shown(), litYellow), 20);
  // The scene drawn alone into the screen picture (what the other path
  // lights into the back buffer) holds it as drawn.
  EXPECT_GT(onTitleLine(SceneAlone(), Tqm_Man::kYellow), 20);
}

// A tester's frame carries, beside the frame rate, the counts of the
// characters, the players and the ground items in red at (36, 20): every
// pixel of that line as the font draws it is red on the shown frame.
TEST_F(FramePassesProgramTest, ATestersFrameShowsTheCountsOfCharactersPlayersAndGroundItems) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_NE(ChineseFont, nullptr);
  TesterFlag = 1;
  Step(2);
  const auto [inked, red] = CountsLineInRed();
  TesterFlag = 0;
  ASSERT_GT(inked, 40);
  EXPECT_EQ(red, inked);
}

// The server marks a tester's role with the enter-game message's flag byte:
// that role's frames carry the debug lines, the demo's role's none.
TEST_F(FramePassesProgramTest, TheEnterMessageMarksATestersRoleForTheDebugLines) {
  server.MarkTester = true;
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_NE(ChineseFont, nullptr);
  Step(2);
  const auto [inked, red] = CountsLineInRed();
  ASSERT_GT(inked, 40);
  EXPECT_EQ(red, inked);
}

TEST_F(FramePassesProgramTest, TheDemoRoleEntersWithoutTheDebugLines) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_NE(ChineseFont, nullptr);
  Step(2);
  const auto [inked, red] = CountsLineInRed();
  ASSERT_GT(inked, 40);
  EXPECT_LT(red, inked / 4);
}

}  // namespace
}  // namespace shelltest
