// The real program, headless, on the demo town against the loopback server:
// the game stage's frame is the same whatever its screen picture held
// before (the map's ground covers it, or the frame clears it where the
// ground does not reach: a view beyond the map's corner, a map without
// ground), and the light map holds the scene's one level until a light is
// drawn into it (the camp fires at dawn), the lit frame as the blend over
// the written light map gives it.
#include <string>

#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/skills_state.h"
#include "graphics/kernel_pixel.h"
#include "graphics/kernels.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/mib_draw.h"
#include "support/stored_picture.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

class FramePassesProgramTest : public ProgramLoopbackTest {
 protected:
  // The game view of one frame drawn by the stage over a screen picture
  // that held `before` everywhere; with the clock stopped and the ground's
  // animation at the same step, the same frame each time.
  static std::vector<uint16_t> FrameOver(uint16_t before) {
    FillRows(ScreenPic.Pixels, before, kScreenHeight);
    MibDraw->FrameCounter = 0;
    qm_StageCtrl->Draw();
    return Shown();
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
  // Screen picture pixels of the rectangle still holding `before`.
  static int Left(uint16_t before, const TRect& r) {
    int n = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) n += ScreenPic.Pixel(x, y) == before;
    return n;
  }
  static constexpr uint16_t kStale = 0xF81F;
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

TEST_F(FramePassesProgramTest, TheLightMapHoldsTheLevelUntilACampFireLightsTheDawn) {
  server.DemoClock = 0;  // dawn
  ASSERT_TRUE(EnterTownQuietly());
  const Tqm_SceneCtrl& scene = *qm_SceneCtrl;
  ASSERT_LT(scene.Light, 64);
  const uint16_t ambient = static_cast<uint16_t>(scene.Tint);
  // No light drawn: the map holds the scene's level, and the frame is the
  // blend of that level.
  qm_StageCtrl->Draw();
  uint16_t level = 0;
  ASSERT_TRUE(LightPic.HeldLevel(level));
  EXPECT_EQ(level, scene.Light);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) ASSERT_EQ(LightPic.Pic().Pixel(x, y), level) << x << "," << y;
  // The screen's corners, away from the labels over the frame.
  for (const TPoint p : {TPoint{0, 0}, TPoint{799, 0}, TPoint{0, 599}, TPoint{799, 599}, TPoint{5, 300}})
    EXPECT_EQ(DXDraw->Surface.Pixel(p.X, p.Y), pixel::Lit(ScreenPic.Pixel(p.X, p.Y), level, ambient)) << p.X << "," << p.Y;

  // The camp fires round the own character light the map.
  const Tqm_Man& own = *OwnMan();
  server.SendSkillMapObjects(own.Id, own.X, own.Y);
  ASSERT_TRUE(RunUntil(
      [] {
        return SkillsState::Get().ItemNpcManager &&
               SkillsState::Get().ItemNpcManager->FindItemNpc(loopback::LoopbackServer::kMapObjectFire, 22) != -1;
      },
      50));
  Step(2);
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
  EXPECT_EQ(shown, pixel::Lit(ScreenPic.Pixel(bx, by), light.Pixel(bx, by), ambient));
  EXPECT_NE(shown, pixel::Lit(ScreenPic.Pixel(bx, by), scene.Light, ambient));
}

}  // namespace
}  // namespace shelltest
