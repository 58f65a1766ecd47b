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
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "scene/qm_scenectrl.h"

namespace controlform_render_test {

// The rows of the screen the panel draws on.
constexpr int32_t kTop = 420;

std::string Ppm(const TDirectDrawSurface& s) {
  std::string out = "P6\n800 " + std::to_string(600 - kTop) + "\n255\n";
  for (int32_t y = kTop; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const uint16_t p = s.Pixel(x, y);
      out.push_back(static_cast<char>((p >> 11) << 3));
      out.push_back(static_cast<char>(((p >> 5) & 63) << 2));
      out.push_back(static_cast<char>((p & 31) << 3));
    }
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PanelRenderTest : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    root = (std::filesystem::temp_directory_path() / ("falrenne_panel_" + std::to_string(::getpid()))).string();
    gendata::GenerateFamilies(root, "pictures_menu");
    gendata::GenerateFamilies(root, "fonts");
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
    const std::string render = Ppm(dx.Surface);
    const std::string stored = std::string(FALRENNE_SOURCE_DIR) + "/tests/ui/pictures/" + name + ".ppm";
    if (const char* update = std::getenv("FALRENNE_UPDATE_PICTURES"); update && std::string(update) == "1") {
      std::filesystem::create_directories(std::filesystem::path(stored).parent_path());
      std::ofstream(stored, std::ios::binary) << render;
    }
    const std::string want = ReadFile(stored);
    if (render != want) {
      const std::string kept = (std::filesystem::temp_directory_path() / (name + ".render.ppm")).string();
      std::ofstream(kept, std::ios::binary) << render;
      ADD_FAILURE() << "the render of " << name << " differs from " << stored << " (render kept in " << kept << ")";
    }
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
