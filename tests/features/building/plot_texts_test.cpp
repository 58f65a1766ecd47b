// The texts over a village or town map: the label of a sold plot without a
// house, the signboard of a house as a column of characters, and the title
// of the house whose door the own character touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "features/building/pelk_homehandle.h"
#include "graphics/font_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/views/building_view.h"
#include "world/qm_role.h"

namespace plot_texts_test {

class PlotTexts : public fonttest::FontTest {
 protected:
  // The box of the pixels of a colour: left, top, right, bottom (inclusive);
  // left > right when there are none.
  static std::array<int32_t, 4> Box(const Tqm_MemSur& s, uint16_t colour) {
    std::array<int32_t, 4> box{s.Width, s.Height, -1, -1};
    for (int32_t y = 0; y < s.Height; ++y)
      for (int32_t x = 0; x < s.Width; ++x)
        if (s.Pixel(x, y) == colour) {
          box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
          box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
        }
    return box;
  }
};

TEST_F(PlotTexts, SoldPlotsAndSignboards) {
  TPelk_homeHandle home;
  RPelk_EmptySpace sold;
  sold.Map = 21000;
  sold.Plot = 2;
  RPelk_EmptySpace built = sold;
  built.Plot = 3;
  built.HouseKind = 4;
  built.SignText = "福禄寿喜";
  home.PlotList = {sold, built};
  home.UpdateLabelPositions();
  home.UpdateSignPositions();
  auto screen = fonttest::Canvas(800, 600, 0);
  // The view origin puts the signboard of plot 3 (1461, 225) at (261, 125).
  home.DrawSignboards(*screen, 1200, 100);
  const auto sign = Box(*screen, 0xFFE0);
  ASSERT_LE(sign[0], sign[2]) << "no signboard drawn";
  EXPECT_GE(sign[0], 261);
  EXPECT_LT(sign[2], 261 + 16);   // one character wide
  EXPECT_GT(sign[3] - sign[1], 60);  // four lines of 20 pixels
  EXPECT_GE(sign[1], 125);
  // Plot 2 is sold without a house: its label at the catalogue area's
  // corner plus (30, 20), in white; plot 3 has none.
  auto labels = fonttest::Canvas(800, 600, 0);
  home.DrawSoldPlots(*labels, 800, 100);
  const auto label = Box(*labels, 0xFFFF);
  ASSERT_LE(label[0], label[2]) << "no label drawn";
  EXPECT_GE(label[0], 870 + 30 - 800);
  EXPECT_GE(label[1], 120 + 20 - 100);
  EXPECT_LT(label[3], 120 + 20 - 100 + 20);
}

// The title of a house whose owner is not on the map stands 30 pixels over
// the address; while the role is a tester's, the owner's id stands 30
// pixels over the title.
TEST_F(PlotTexts, ATesterReadsTheOwnersIdOverAHouseTitle) {
  test_support::SavedGlobals globals;
  globals.Keep(TesterFlag);
  Tqm_SceneCtrl scene;
  globals.Set(qm_SceneCtrl, &scene);
  // Held by the test's module, which frees it.
  TPelk_homeHandle& home = BuildingView().PlaceHomeHandle(std::make_unique<TPelk_homeHandle>());
  RPelk_EmptySpace house;
  house.Map = 21003;
  house.Plot = 6;
  house.Owner = 4321;
  house.HouseKind = 4;
  house.GroundScene = TPelk_homeHandle::HouseSceneNumber(house.Map, house.Plot);
  house.LabelX = 300;
  house.LabelY = 300;
  home.PlotList = {house};
  home.HouseTitleScene = house.GroundScene;
  home.HouseTitleFlag = 1;
  // The view origin (100, 100) puts the texts at x 230: the title at y 170,
  // the id at y 140.
  for (const uint8_t tester : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(tester);
    TesterFlag = tester;
    auto screen = fonttest::Canvas(800, 600, 0);
    BuildingModule::Get().DrawPlotTexts(*screen, 100, 100);
    EXPECT_EQ(home.PlotList[0].Title, "主人不在家");
    auto title = fonttest::Canvas(800, 600, 0);
    ChineseFont->DrawBigText(230, 170, 0, 0xFFE0, 0, 800, 20, "主人不在家", *title, true);
    auto id = fonttest::Canvas(800, 600, 0);
    if (tester) ChineseFont->DrawBigText(230, 140, 0, 0xFFE0, 0, 800, 20, "4321", *id, true);
    for (int32_t y = 140; y < 190; ++y)
      for (int32_t x = 0; x < 800; ++x)
        ASSERT_EQ(screen->Pixel(x, y), y < 170 ? id->Pixel(x, y) : title->Pixel(x, y)) << x << ", " << y;
  }
  BuildingView().FreeHomeHandle();
}

}  // namespace plot_texts_test
