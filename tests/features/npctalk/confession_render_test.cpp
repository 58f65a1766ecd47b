// A headless render of the confession wall's pop-up over the sample
// pictures and fonts, compared with the stored picture
// (tests/features/npctalk/pictures/confession_pop.sum). With
// FALRENNE_UPDATE_PICTURES=1 the render becomes the new stored picture.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "features/org/confession_wall.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/paths.h"
#include "support/real_pictures.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "ui/valent_notepop.h"

namespace confession_render_test {

// Draws the pop-up with real pictures and fonts into an in-memory surface and compares the pixels
// with a stored picture. SetUp loads the pictures and makes the surface the global drawing target;
// the test turns a confession record into lines, places the window, draws it and hands over just
// the window's rectangle.
class ConfessionRender : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    pictures.emplace("confession", std::vector<std::string>{"pictures_menu", "fonts"});
    globals.Set(DXDraw, &dx);
  }
  void TearDown() override {
    // The pictures are released while the base fixture is still set up.
    pictures.reset();
    WidgetTest::TearDown();
  }

  std::optional<test_support::RealPictures> pictures;
  TDXDraw dx;
};

TEST_F(ConfessionRender, ThePopUpOfAConfessionMatchesItsStoredPicture) {
  TValentNotePop pop;
  pop.CreateControls();
  ConfessionRankRec r;
  r.Id = 5;
  r.Confessor = "阿青";
  r.Target = "小红";
  r.Title = "情人节告白信";
  r.Content = "自从那天在城门口遇见你，我每天都会去那里等你出现，希望你也愿意";
  r.Reply = "谢谢你的心意";
  pop.Lines = ConfessionPopLines(r);
  // The row count is taken from the lines, so it has to follow their assignment.
  pop.SetCount(static_cast<int32_t>(pop.Lines.size()));
  pop.SetLeft(460);
  pop.SetTop(150);
  pop.SetVisible(true);
  // Clearing the surface first gives pixels the pop-up leaves untouched a fixed value in the
  // comparison.
  dx.Surface.Fill(0);
  pop.Draw(handler);
  // The cut starts at the window's own corner, 460 and 150, and is 254 wide and 300 high, so it
  // ends at 714 and 450; moving the window means moving this rectangle too.
  test_support::ExpectStoredPicture(test_support::SurfacePpm(dx.Surface, TRect{460, 150, 460 + 254, 150 + 300}),
                                    test_support::SourceDir() + "/tests/features/npctalk/pictures/confession_pop.sum",
                                    "confession_pop");
}

}  // namespace confession_render_test
