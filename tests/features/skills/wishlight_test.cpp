// The wishing lights: their places and pictures, which of them join the
// map's draw list, the frames they step through, and what a press on one
// does with and without a wish.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/org/org_fixture.h"
#include "features/skills/pelk_wishlight.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "support/hex.h"
#include "support/views/skills_view.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_mapctrl.h"

namespace wishlight_test {

using test_support::Hex;

// The fixture puts its own empty map control behind qm_MapCtrl and starts the clock at 100000, so
// a test controls both the draw list the lights join and the time their frames step by.
class WishLightTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Keep(qm_NowTime);
    globals.Set(qm_MapCtrl, &map);
    qm_NowTime = 100000;
  }
  // Casts each draw item's object to a wish light without a check. This holds because these tests
  // put nothing but lights into the fixture's map.
  std::vector<int32_t> Listed() const {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < map.GetDrawCount(); ++i)
      out.push_back(static_cast<const TPelk_WishLight*>(map.GetDrawItem(i).Object)->Number);
    return out;
  }

  // Held by the test's module, which frees it.
  TPelk_WhishLightHandler& lights = SkillsView().PlaceWishLightHandler(std::make_unique<TPelk_WhishLightHandler>());
  Tqm_MapCtrl map;
};

TEST_F(WishLightTest, LightsStandAtTheirPlacesWithTheirPictures) {
  // Lights 21, 31 and 32 have the x of lights 1, 11 and 12 and stand 180 lower, as in 720 to 900.
  // The picture name changes between 11 and 12 and again between 31 and 32, so both sides of each
  // change are sampled.
  const struct {
    int32_t number, x, y;
    const char* picture;
  } cases[] = {{1, 103, 720, "glt002"},   {11, 1114, 378, "glt002"}, {12, 1256, 365, "glt001"},
               {20, 2799, 945, "glt001"}, {21, 103, 900, "glt002"},  {31, 1114, 558, "glt002"},
               {32, 1256, 545, "glt001"}, {36, 1582, 656, "glt001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    ASSERT_NE(lights.Light(c.number), nullptr);
    EXPECT_EQ(lights.Light(c.number)->X, c.x);
    EXPECT_EQ(lights.Light(c.number)->Y, c.y);
    EXPECT_STREQ(TPelk_WishLight::PictureName(c.number), c.picture);
  }
  // Lights are numbered from 1. The numbers 0 and 37 lie just past either end and must give null
  // rather than a neighbouring light.
  EXPECT_EQ(lights.Light(0), nullptr);
  EXPECT_EQ(lights.Light(37), nullptr);
}

TEST_F(WishLightTest, LightsInTheWidenedViewOfTheWishingSceneAreListed) {
  // Light 1 stands at (103, 720).
  const struct {
    // A light is listed when its position minus the view's lies within -95..894 across and
    // -204..743 down. With the view at 198, light 1 is at 103 - 198 = -95 and is listed; at 199 it
    // is at -96 and is not. Each pair of rows tests one side, the last point in and the first
    // point out.
    int32_t viewX, viewY;
    bool listed;
  } cases[] = {{198, 924, true},  {199, 924, false},  // the left edge is inside
               {103 - 894, 720, true}, {103 - 895, 720, false},  // the right edge is outside
               {198, 720 + 204, true}, {198, 720 + 205, false},
               {198, 720 - 743, true}, {198, 720 - 744, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewX << ", " << c.viewY);
    // The list is emptied first, or light 1 listed by an earlier case would still be found in this
    // one.
    map.ClearDrawList();
    lights.AddVisible(2808, c.viewX, c.viewY);
    const std::vector<int32_t> listed = Listed();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), 1) != listed.end(), c.listed);
  }
  map.ClearDrawList();
  // From view (0, 500) light 1 would be at offset (103, 220), well inside the range, so it is the
  // map number alone that keeps the list empty.
  lights.AddVisible(2807, 0, 500);
  EXPECT_EQ(map.GetDrawCount(), 0) << "no light outside the wishing scene";
}

TEST_F(WishLightTest, FramesStepEveryQuarterSecond) {
  TPelk_WishLight& light = *lights.Light(5);
  Tqm_MemSur dest;
  light.FrameAt = qm_NowTime;
  // Exactly 250 does not step yet; more than 250 is needed, hence the 251 in the loop. The first
  // loop draw comes 501 after FrameAt and still advances a single frame, so time left over is not
  // caught up.
  qm_NowTime += 250;
  light.DrawFrame(0, 0, dest);
  EXPECT_EQ(light.Frame, 0);
  // Six steps go past the wrap of the five frames and show that the phase turns on its own: step 5
  // gives frame 0 with phase 1, step 6 gives frame 1 with phase 0.
  for (int step = 1; step <= 6; ++step) {
    qm_NowTime += 251;
    light.DrawFrame(0, 0, dest);
    EXPECT_EQ(light.Frame, step % 5);
    EXPECT_EQ(light.Phase, step % 2);
  }
}

TEST_F(WishLightTest, APressReadsTheWishOrMakesOneOncePerDay) {
  TPelk_WishLight& light = *lights.Light(12);
  light.Select();
  // The last byte is the light's number, 12 = 0C.
  EXPECT_EQ(std::vector<std::string>{Hex(sent.at(0))}, std::vector<std::string>{"9E 3F 0C"});
  sent.clear();
  lights.OwnWish = 1;
  light.Select();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Notes().back(), "你今天许过愿了");
  // A light with a wish opens it for reading, whatever the day.
  lights.Wishes[11] = TPelk_WhishLightHandler::Wish{"阿福", "平安", 1};
  // Wishes is indexed from 0, so light 12 reads entry 11. OwnWish is still 1 here, which shows
  // that it blocks making a wish but not reading one.
  EXPECT_EQ(light.WisherName(), "阿福");
  light.Select();
  ASSERT_NE(SkillsView().ReadWishMsg(), nullptr);
  EXPECT_EQ(SkillsView().ReadWishMsg()->Light, 12);
  EXPECT_TRUE(sent.empty());
}

TEST_F(WishLightTest, ALightWithAWishGlowsWhileTheOwnCharacterIsInTheScene) {
  globals.Keep(MapViewHooks);
  MapViewHooks.MapNumber = [] { return uint16_t{2808}; };
  // Two 4 x 4 glow frames of the first kind: the even and the odd phase.
  for (int f = 0; f < 2; ++f) {
    // The frames hold the pixel values 1 and 2, and the cases expect 2 and 4: over a cleared
    // picture the glow shows at twice its value. The differing values tell which phase was drawn.
    MaskPic1[f].SetSize(4, 4);
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 4; ++x) MaskPic1[f].Row(y)[x] = static_cast<uint16_t>(f + 1);
  }
  TPelk_WishLight& light = *lights.Light(5);  // at (551, 557)
  const struct {
    const char* what;
    bool wish;
    uint16_t ownMap;
    int32_t phase;
    uint16_t lit;  // the pixel at the glow's corner afterwards
  } cases[] = {
      {"a wish, even phase", true, 2808, 0, 2},
      {"a wish, odd phase", true, 2808, 1, 4},
      {"no wish", false, 2808, 0, 0},
      {"the own character elsewhere", true, 2807, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lights.Wishes = {};
    if (c.wish) lights.Wishes[4] = TPelk_WhishLightHandler::Wish{"阿福", "平安", 1};
    men.OwnMan->MapNo = c.ownMap;
    Tqm_PlainPic dest(800, 600);
    for (int32_t y = 0; y < 600; ++y) std::fill_n(dest.Row(y), 800, uint16_t{0});
    light.Phase = c.phase;
    // With no time elapsed the draw keeps the phase set above; a step would flip it and pick the
    // other glow frame.
    light.FrameAt = qm_NowTime;  // no frame step
    light.DrawAndHit(500, 500, dest);
    // Centred on (551 - 500 + 45, 557 - 500 + 90) = (96, 147).
    EXPECT_EQ(dest.Row(145)[94], c.lit);
    EXPECT_EQ(dest.Row(148)[97], c.lit);
    // A 4 x 4 glow centred on (96, 147) covers columns 94 to 97 and rows 145 to 148. Column 93 and
    // row 149 are the first pixels outside it.
    EXPECT_EQ(dest.Row(145)[93], 0);
    EXPECT_EQ(dest.Row(149)[97], 0);
  }
  // Near the screen's corner only the part inside is drawn.
  men.OwnMan->MapNo = 2808;
  lights.Wishes[4] = TPelk_WhishLightHandler::Wish{"阿福", "平安", 1};
  Tqm_PlainPic dest(800, 600);
  for (int32_t y = 0; y < 600; ++y) std::fill_n(dest.Row(y), 800, uint16_t{0});
  light.Phase = 0;
  // Centred here the glow would cover columns 797 to 800 and rows 597 to 600. Column 800 and row
  // 600 lie outside the 800 x 600 picture and must be cut off, not written.
  light.DrawGlow(1, 799, 599, dest);
  EXPECT_EQ(dest.Row(599)[799], 2);
  EXPECT_EQ(dest.Row(597)[797], 2);
  EXPECT_EQ(dest.Row(596)[797], 0);
  // The mask pictures are global, so the pixels made here are released before other tests run.
  for (int f = 0; f < 2; ++f) MaskPic1[f].FreePixels();
}

}  // namespace wishlight_test
