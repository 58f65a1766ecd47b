// A headless render of the control panel over the sample pictures and fonts,
// compared with the stored pictures (tests/ui/pictures/*.sum). With
// FALRENNE_UPDATE_PICTURES=1 the test writes the render as the new stored
// picture; on a difference it leaves the render in the temporary folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "controlform_fixture.h"
#include "gendata/generator.h"
#include "support/real_pictures.h"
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
    pictures.emplace("panel", std::vector<std::string>{"pictures_menu", "fonts"});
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
    pictures.reset();
    ControlFormTest::TearDown();
  }
  void Check(const std::string& name) {
    dx.Surface.Fill(0);
    panel->Draw(handler);
    test_support::ExpectStoredPicture(test_support::SurfacePpm(dx.Surface, TRect{0, kTop, 800, 600}),
                                      test_support::SourceDir() + "/tests/ui/pictures/" + name + ".sum", name);
  }

  platform::FakeClock clock{0, {2026, 5, 7, 20, 15, 0, 0, 4}};
  std::optional<test_support::RealPictures> pictures;
  TDXDraw dx;
  Tqm_SceneCtrl scene;
};

TEST_F(PanelRenderTest, TheFullFormMatchesItsStoredPicture) { Check("panel_full"); }

// The clock, the position and the calendar are drawn first with one value
// changed, then with the stored picture's own values again: each text follows
// every value it shows.
TEST_F(PanelRenderTest, TheClockPositionAndCalendarFollowEachValueTheyShow) {
  const platform::LocalDateTime wall{2026, 5, 7, 20, 15, 0, 0, 4};
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"hour", [&] { clock.SetWall({2026, 5, 7, 21, 15, 0, 0, 4}); }},
      {"minute", [&] { clock.SetWall({2026, 5, 7, 20, 16, 0, 0, 4}); }},
      {"x", [&] { men.OwnMan->PlaceAt(101, 200, 0); }},
      {"y", [&] { men.OwnMan->PlaceAt(100, 201, 0); }},
      {"map offset", [&] { scene.CoordOffsetX = 7; }},
      {"month", [&] { scene.Month = 5; }},
      {"day", [&] { scene.Day = 12; }},
      {"hour of the day", [&] { scene.Period = 7; }},
      {"quarter", [&] { scene.Quarter = 3; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.change();
    dx.Surface.Fill(0);
    panel->Draw(handler);
    clock.SetWall(wall);
    men.OwnMan->PlaceAt(100, 200, 0);
    scene.CoordOffsetX = 0;
    scene.Month = 4, scene.Day = 11, scene.Period = 6, scene.Quarter = 2;
    Check("panel_full");
  }
}

TEST_F(PanelRenderTest, TheCompactFormWithHiddenBarsMatchesItsStoredPicture) {
  panel->ToggleCollapsed();
  panel->ToggleShortcutBar();
  panel->ApplyLogMode();
  Check("panel_compact");
}

}  // namespace controlform_render_test
