// A headless render of the confession wall's pop-up over the sample
// pictures and fonts, compared with the stored picture
// (tests/features/npctalk/pictures/confession_pop.ppm). With
// FALRENNE_UPDATE_PICTURES=1 the render becomes the new stored picture.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "features/npctalk/confession_wall.h"
#include "features/npctalk/valent_notepop.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/paths.h"
#include "support/generated_tree.h"
#include "support/stored_picture.h"
#include "support/source_dir.h"

namespace confession_render_test {

class ConfessionRender : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    root = (std::filesystem::temp_directory_path() / ("falrenne_confession_" + std::to_string(::getpid()))).string();
    test_support::CopyGeneratedTree(root, {"pictures_menu", "fonts"});
    savedShare = ShareFolder;
    ShareFolder = root + "/";
    saved555 = DisplayIs555;
    DisplayIs555 = false;
    savedFontSet = FontSet;
    FontSet = 1;
    LoadFontData();
    SetupGlyphCaches(2);
    font = std::make_unique<Tqm_Chinese>();
    globals.Set(ChineseFont, font.get());
    PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
    globals.Set(DXDraw, &dx);
  }
  void TearDown() override {
    PicDB.reset();
    ShareFolder = savedShare;
    DisplayIs555 = saved555;
    FontSet = savedFontSet;
    WidgetTest::TearDown();
    font.reset();
    std::filesystem::remove_all(root);
  }

  std::string root, savedShare;
  bool saved555 = false;
  uint16_t savedFontSet = 0;
  std::unique_ptr<Tqm_Chinese> font;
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
  pop.SetCount(static_cast<int32_t>(pop.Lines.size()));
  pop.SetLeft(460);
  pop.SetTop(150);
  pop.SetVisible(true);
  dx.Surface.Fill(0);
  pop.Draw(handler);
  test_support::ExpectStoredPicture(test_support::SurfacePpm(dx.Surface, TRect{460, 150, 460 + 254, 150 + 300}),
                                    test_support::SourceDir() + "/tests/features/npctalk/pictures/confession_pop.ppm",
                                    "confession_pop");
}

}  // namespace confession_render_test
