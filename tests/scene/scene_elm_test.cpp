// Scene elements: the frame timer on the tick count, where a picture is
// taken from, and how an element draws by kind, strip mode, tint and map.
#include <gtest/gtest.h>

#include "graphics/memsur.h"
#include "platform/clock.h"
#include "scene/scene_elm.h"
#include "scene_fixture.h"

using namespace scene_test;

namespace {

TEST(ElmTimer, StepsOnceTheDelayPassedAndSurvivesTheTickWrap) {
  // Start the clock 30 ms before the 32-bit tick count wraps.
  platform::FakeClock clock((uint64_t{1} << 32) - 30);
  TElmTimer t;
  t.Start();
  EXPECT_FALSE(t.Passed(100));
  clock.Advance(99);  // across the wrap
  t.Start();          // armed already: keeps its mark
  EXPECT_FALSE(t.Passed(100));
  clock.Advance(1);
  EXPECT_TRUE(t.Passed(100));
  EXPECT_TRUE(t.Idle);
  t.Start();
  EXPECT_TRUE(t.Passed(0));  // a delay of 0 steps on every draw
}

class ElmDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    Clear(screen);
    ScenePictureArchives.Set(0, Archive({{"10", SolidPicture(8, 8, 0x1111)}, {"11", SolidPicture(8, 8, 0x2222)}}));
    ScenePictureArchives.Set(4, Archive({{"10", SolidPicture(8, 8, 0x5555)}}));
  }
  SceneGlobals g;
  Tqm_PlainPic screen{64, 64};
};

TEST_F(ElmDraw, PictureComesFromTheHighestArchiveThatHoldsIt) {
  TElmHandle e;
  e.LoadPicture("10");
  EXPECT_EQ(e.Picture.Pixel(0, 0), 0x5555);  // "pic\Scene5.mrg" over "pic\ScenePic.mrg"
  e.LoadPicture("11");
  EXPECT_EQ(e.Picture.Pixel(0, 0), 0x2222);
  e.LoadPicture("missing");  // kept as it was
  EXPECT_EQ(e.Picture.Pixel(0, 0), 0x2222);
  ScenePictureArchives.Set(6, Archive({{"11", Bytes{1, 2, 3}}}));  // damaged: empty, no further search
  e.LoadPicture("11");
  EXPECT_EQ(e.Picture.Width, 0);
}

// Static pictures of 8 x 12 in three strips of 4 rows: 0x0100, 0x0200, 0x0300.
TEST_F(ElmDraw, StaticStripModesAndTints) {
  ScenePictureArchives.Set(1, Archive({{"s", FramesPicture(8, 4, {0x0100, 0x0200, 0x0300})}}));
  struct Case {
    uint8_t strip, tint, state;
    uint16_t strip_height;
    uint16_t at_0_0, at_0_4;  // screen pixels at rows 0 and 4 (0: nothing)
  } cases[] = {
      {0, 0, 1, 4, 0x0100, 0x0200},   // whole picture
      {0, 0, 5, 4, 0, 0},             // hidden
      {2, 0, 5, 4, 0x0200, 0},        // strip 2, drawn though hidden
      {5, 0, 1, 4, 0, 0},             // strip mode 5: nothing
      {8, 0, 1, 4, 0, 0},             // 8 and above: nothing
      {6, 0, 1, 4, 0x0100, 0},        // the first strip
      {7, 0, 1, 4, 0x0200, 0x0300},   // all below the first strip
      {1, 0, 1, 0, 0, 0},             // no strip height: an empty rectangle
      {7, 0, 1, 0, 0x0100, 0x0200},   // ... while mode 7 draws the whole picture
      {0, 3, 1, 4, 0x0114, 0x0214},   // tint 3 adds blue 20
      {0, 1, 1, 4, 0x5100, 0x5200},   // tint 1 adds red 10
      {0, 10, 1, 4, 0, 0},            // tint 10: nothing
  };
  for (const Case& c : cases) {
    TElmHandle e;
    e.LoadPicture("s");
    e.Width = 8;
    e.Height = 12;
    e.StripHeight = c.strip_height;
    e.State = c.state;
    Clear(screen);
    e.Draw(screen, 0, 0, c.strip, c.tint, 1001);
    EXPECT_EQ(screen.Pixel(0, 0), c.at_0_0) << int(c.strip) << "/" << int(c.tint) << "/" << int(c.state);
    EXPECT_EQ(screen.Pixel(0, 4), c.at_0_4) << int(c.strip) << "/" << int(c.tint) << "/" << int(c.state);
  }
}

TEST_F(ElmDraw, MapsOf21000To24999ShiftSomePictures) {
  ScenePictureArchives.Set(1, Archive({{"2100605", SolidPicture(4, 4, 0x0800)}}));
  TElmHandle e;
  e.Name = "2100605";
  e.LoadPicture(e.Name);
  e.Draw(screen, 10, 20, 0, 3, 21005);  // 34 right, 6 up; no tint there
  EXPECT_EQ(screen.Pixel(44, 14), 0x0800);
  EXPECT_EQ(screen.Pixel(10, 20), 0);
  Clear(screen);
  e.Draw(screen, 10, 20, 0, 0, 20005);
  EXPECT_EQ(screen.Pixel(10, 20), 0x0800);
}

TEST_F(ElmDraw, AnimationStepsOnItsDelayAndRestartsPastTheLastFrame) {
  platform::FakeClock clock(1000);
  ScenePictureArchives.Set(1, Archive({{"a", FramesPicture(4, 4, {0x0001, 0x0002, 0x0003})}}));
  TElmHandle e;
  e.LoadPicture("a");
  e.Kind = 1;
  e.Width = 4;
  e.Height = 4;
  e.FrameCount = 3;
  e.FrameDelay = 100;
  e.Frame = 7;  // beyond the count: starts again at 0
  e.Draw(screen, 0, 0, 0, 0, 0);
  EXPECT_EQ(screen.Pixel(0, 0), 0x0001);
  EXPECT_EQ(e.Frame, 0);
  clock.Advance(100);
  e.Draw(screen, 0, 0, 0, 0, 0);  // drawn with frame 0, then steps
  EXPECT_EQ(e.Frame, 1);
  e.Draw(screen, 0, 0, 0, 0, 0);
  EXPECT_EQ(screen.Pixel(0, 0), 0x0002);
  EXPECT_EQ(e.Frame, 1);  // armed again at this draw
  clock.Advance(100);
  e.Draw(screen, 0, 0, 0, 0, 0);
  EXPECT_EQ(e.Frame, 2);
  e.Draw(screen, 0, 0, 0, 0, 0);  // arms the timer again
  clock.Advance(99);
  e.Draw(screen, 0, 0, 0, 0, 0);
  EXPECT_EQ(e.Frame, 2);
  clock.Advance(1);
  e.Draw(screen, 0, 0, 0, 0, 0);
  EXPECT_EQ(e.Frame, 0);  // 3 wraps to 0
  e.State = 5;
  e.Draw(screen, 0, 0, 0, 0, 0);
  EXPECT_EQ(e.Frame, 0);  // hidden: not drawn, not stepped
}

TEST_F(ElmDraw, AdditiveFramesAddToWhatLiesBelow) {
  ScenePictureArchives.Set(1, Archive({{"glow", FramesPicture(4, 4, {0x0841})}}));
  TElmHandle e;
  e.LoadPicture("glow");
  e.Kind = 2;
  e.Width = 4;
  e.Height = 4;
  e.FrameCount = 1;
  for (int32_t y = 0; y < 4; ++y) screen.Row(y)[0] = 0x1082;
  e.Draw(screen, 0, 0, 0, 0, 0);
  EXPECT_EQ(screen.Pixel(0, 0), 0x18C3);
}

TEST_F(ElmDraw, WidthOverrideByName) {
  TElmHandle e;
  e.Kind = 1;
  e.Name = "21033";
  e.Width = 10;
  e.Draw(screen, 0, 0, 0, 0, 0);
  EXPECT_EQ(e.Width, 68);
  e.Kind = 2;  // the additive kind keeps its width
  e.Name = "21031";
  e.Draw(screen, 0, 0, 0, 0, 0);
  EXPECT_EQ(e.Width, 68);
}

}  // namespace
