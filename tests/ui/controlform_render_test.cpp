// A headless render of the control panel over the sample pictures and fonts,
// compared with the stored pictures (tests/ui/pictures/*.ppm). With
// FALRENNE_UPDATE_PICTURES=1 the test writes the render as the new stored
// picture; on a difference it leaves the render in the temporary folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "controlform_fixture.h"
#include "gendata/generator.h"
#include "support/generated_tree.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "scene/qm_scenectrl.h"

#include "support/stored_picture.h"
#include "support/source_dir.h"

namespace controlform_render_test {

// The rows of the screen the panel draws on.
constexpr int32_t kTop = 420;

class PanelRenderTest : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    root = (std::filesystem::temp_directory_path() / ("falrenne_panel_" + std::to_string(::getpid()))).string();
    test_support::CopyGeneratedTree(root, {"pictures_menu", "fonts"});
    savedShare = ShareFolder;
    ShareFolder = root + "/";
    saved555 = DisplayIs555;
    DisplayIs555 = false;
    FontSet = 1;
    LoadFontData();
    SetupGlyphCaches(2);
    font = std::make_unique<Tqm_Chinese>();
    globals.Set(ChineseFont, font.get());
    PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
    globals.Set(DXDraw, &dx);
    globals.Set(qm_SceneCtrl, &scene);
    scene.Month = 4, scene.Day = 11, scene.Period = 6, scene.Quarter = 2;
    panel = std::make_unique<Tqm_ControlForm>();  // with the pictures found
    qm_ControlForm = panel.get();
    panel->SceneName = "天龙城";
    role.FEssence = 120, role.FMaxEssence = 480;
    role.FQi = 2000000000, role.FMaxQi = 2100000000;
    role.FSpirit = 300, role.FMaxSpirit = 300;
    role.FForce = 0, role.FMaxForce = 100;
    settings.TagPage = 3;
    settings.ShortcutPage = 7;
    panel->ChatEdit->SetText("你好");
    panel->SelectChannel(2);
  }
  void TearDown() override {
    panel.reset();
    PicDB.reset();
    ShareFolder = savedShare;
    DisplayIs555 = saved555;
    ControlFormTest::TearDown();
    font.reset();
    std::filesystem::remove_all(root);
  }
  void Check(const std::string& name) {
    dx.Surface.Fill(0);
    panel->Draw(handler);
    test_support::ExpectStoredPicture(test_support::SurfacePpm(dx.Surface, TRect{0, kTop, 800, 600}),
                                      test_support::SourceDir() + "/tests/ui/pictures/" + name + ".ppm", name);
  }

  platform::FakeClock clock{0, {2026, 5, 7, 20, 15, 0, 0, 4}};
  std::string root, savedShare;
  bool saved555 = false;
  std::unique_ptr<Tqm_Chinese> font;
  TDXDraw dx;
  Tqm_SceneCtrl scene;
};

TEST_F(PanelRenderTest, TheFullFormMatchesItsStoredPicture) { Check("panel_full"); }

TEST_F(PanelRenderTest, TheCompactFormWithHiddenBarsMatchesItsStoredPicture) {
  panel->ToggleCollapsed();
  panel->ToggleShortcutBar();
  panel->ApplyLogMode();
  Check("panel_compact");
}

}  // namespace controlform_render_test
