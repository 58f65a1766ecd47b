// The option panel of the second widget set shows the NPC's figure in its
// portrait frame when the NPC has no portrait.
#include <gtest/gtest.h>

#include "features/npctalk/qo_menu.h"
#include "features/npctalk/talk.h"
#include "gamedata/npc_table.h"
#include "gendata/pictures_roles.h"
#include "graphics/dxsurface.h"
#include "graphics/widgets/widget_fixture.h"
#include "mainrole_fixture.h"

namespace {

// Points the NPC tables at a record that has a figure but no portrait, draws the talk panel onto
// an 800x600 surface and counts the pixels in the figure's colour. The widget fixture's own SetUp
// runs first and its TearDown last, and the globals are restored while dx and menu, which they
// point to, still exist.
class TalkFigure : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    MainRole = role_test::SampleRole();
    dx.Surface.SetSize(800, 600);
    dx.Surface.Fill(0);
    globals.Set(DXDraw, &dx);
    // The table entries are changed in place, so both are copied before the first write and put
    // back by TearDown.
    savedIndex_ = gamedata::NpcIndex[TTalk::kNpcNumber];
    saved_ = gamedata::NpcTable[1];
    gamedata::NpcIndex[TTalk::kNpcNumber] = 1;
    gamedata::NpcTable[1].SetName("npc");
    gamedata::NpcTable[1].SetPortrait(0);
    gamedata::NpcTable[1].SetFigure(2004);
    globals.Set(QoMenu, &menu);
  }
  void TearDown() override {
    gamedata::NpcTable[1] = saved_;
    gamedata::NpcIndex[TTalk::kNpcNumber] = savedIndex_;
    globals.Restore();
    MainRole.reset();
    WidgetTest::TearDown();
  }

  TDXDraw dx;
  TQo_Menu menu;
  uint16_t savedIndex_ = 0;
  gamedata::NpcRecord saved_;
};

TEST_F(TalkFigure, TheFigureStandsInThePortraitFrame) {
  TTalk& talk = *menu.Talk;
  talk.Open(TTalk::kNpcNumber, TTalk::kMapNumber);
  talk.Draw();
  const uint16_t colour = gendata::SampleLookColour(2004);
  int32_t inside = 0, outside = 0;
  // A square of 124 pixels, 172 - 48, with the right and bottom edges excluded.
  const TRect frame{talk.Left + 48, talk.Top + 56, talk.Left + 172, talk.Top + 180};
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      if (dx.Surface.Pixel(x, y) != colour) continue;
      (x >= frame.Left && x < frame.Right && y >= frame.Top && y < frame.Bottom ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);

  // With a portrait the picture is drawn instead.
  dx.Surface.Fill(0);
  // The panel is not reopened, so Draw has to pick up the new portrait by itself.
  gamedata::NpcTable[1].SetPortrait(12);
  talk.Draw();
  int32_t figure = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) figure += dx.Surface.Pixel(x, y) == colour;
  EXPECT_EQ(figure, 0);
  // 50 is two pixels inside the frame's left edge at 48.
  EXPECT_EQ(canvas.Of("pic").back().x, talk.Left + 50);
}

}  // namespace
