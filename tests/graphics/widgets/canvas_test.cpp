// The widgets drawn through the default canvas: pictures from the picture
// database onto DXDraw's back buffer, hit tests on their opaque pixels.
#include <gtest/gtest.h>

#include <memory>

#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/picdb_fixture.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"

namespace {

constexpr uint16_t kNormal = 0x07E0, kPressed = 0xF800;

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A button strip of two 20 x 10 frames; the left 5 columns of the normal
    // frame are transparent.
    std::vector<uint16_t> px(40 * 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 40; ++x) px[y * 40 + x] = x < 20 ? (x < 5 ? 0 : kNormal) : kPressed;
    datawriter::MrgWriter menu;
    menu.Add("btn", datawriter::MenuPicture(40, 10, px));
    folder.Write("pic\\menu.mrg", menu);
    PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
    DXDraw = &dx;
    qm_MenuHandler = &handler;
    qm_NowTime = 5000;
  }
  void TearDown() override {
    qm_MenuHandler = nullptr;
    DXDraw = nullptr;
  }
  picture_test::DataFolder folder;
  TDXDraw dx;
  Tqm_MenuHandler handler;
};

// A window without a face.
class Plain : public Tqm_Form {};

TEST_F(CanvasTest, ButtonFramesReachTheBackBufferAndTheHoverFollowsOpaquePixels) {
  Plain form;
  form.SetBounds(100, 107, 200, 100);
  form.SetBorder(3);
  auto* b = new Tqm_Button(&form);
  b->Picture = WidgetCanvas().FindPicture("btn");
  ASSERT_GE(b->Picture, 0);
  b->SetBounds(10, 20, 20, 10);
  form.SetVisible(true);
  handler.AddForm(&form);

  handler.SetMousePos(113 + 2, 130 + 5);  // over a transparent pixel
  handler.DrawAll();
  EXPECT_EQ(dx.Surface.Pixel(113 + 10, 130 + 5), kNormal);
  EXPECT_EQ(dx.Surface.Pixel(113 + 2, 130 + 5), 0);  // left out
  EXPECT_EQ(handler.Hover, &form);
  handler.SetMousePos(113 + 8, 130 + 5);
  handler.DrawAll();
  EXPECT_EQ(handler.Hover, b);

  b->MouseDown(0, 0, 0);
  handler.SetMousePos(113 + 2, 130 + 5);  // the pressed frame is opaque there
  handler.DrawAll();
  EXPECT_EQ(dx.Surface.Pixel(113 + 2, 130 + 5), kPressed);
  EXPECT_EQ(handler.Hover, b);
  handler.RemoveForm(&form);
}

}  // namespace
