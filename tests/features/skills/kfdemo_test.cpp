// The light preview's scene: where the makers' figures and the three
// targets stand for the creator and for the partner, the panel windows
// hidden while it shows, and the scene drawn over the sample pictures,
// compared with the stored picture (tests/features/skills/pictures/
// light_preview.sum; FALRENNE_UPDATE_PICTURES=1 records it).
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "features/org/org_fixture.h"
#include "features/skills/drel_buildlight.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/zor_kfdemo.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "scene/qm_scenectrl.h"
#include "support/generated_tree.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/skills_view.h"
#include "ui/qm_controlform.h"
#include "world/figure_canvas.h"
#include "world/mainrole.h"

namespace kfdemo_test {

struct Figure {
  std::string what;  // "role" (a look code) or "composite" (a character)
  int32_t x, y, code, action, dir, frame;
  bool operator==(const Figure&) const = default;
};

class RecordingFigures : public Tqm_FigureCanvas {
 public:
  void Role(bool, int32_t x, int32_t y, int32_t code, int32_t action, int32_t dir, int32_t frame, int32_t,
            Tqm_MemSur&) override {
    calls.push_back({"role", x, y, code, action, dir, frame});
  }
  void Composite(bool, int32_t x, int32_t y, int32_t figure, int32_t pose, int32_t dir, int32_t frame,
                 std::array<uint16_t, 3>, int32_t, Tqm_MemSur&) override {
    calls.push_back({"composite", x, y, figure, pose, dir, frame});
  }
  std::vector<Figure> calls;
};

class PreviewSceneTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Set(qm_SceneCtrl, &scene);
    OwnMan()->Figure = 3;
    Tqm_Man& partner = *men.Items(men.AddMan(501));
    partner.Figure = 21;
  }
  void TearDown() override {
    if (SkillsView().EditLight() || SkillsView().KFDemo()) ClosePreview();
    Tick();
    OrgTest::TearDown();
  }
  Tqm_SceneCtrl scene;
};

TEST_F(PreviewSceneTest, TheMakersAndTheTargetsStandWhereTheirSideSees) {
  RecordingFigures figures;
  globals.Set(FigureCanvas, &figures);
  const std::vector<Figure> targets = {{"role", 280, 160, 10507, 5, 1, 0},
                                       {"role", 180, 200, 10507, 5, 1, 0},
                                       {"role", 80, 240, 10507, 5, 1, 0}};
  const auto with = [&](std::vector<Figure> makers) {
    makers.insert(makers.end(), targets.begin(), targets.end());
    return makers;
  };
  struct Case {
    const char* name;
    int32_t creator, partner;
    std::vector<Figure> figures;
  } cases[] = {
      {"a local preview", 1234, 0, with({{"composite", 600, 400, 3, 5, 2, 0}})},
      {"the creator's", 1234, 501, with({{"composite", 600, 400, 3, 5, 2, 0}, {"composite", 570, 280, 21, 5, 2, 0}})},
      {"the partner's", 501, 1234, with({{"composite", 600, 280, 3, 5, 2, 0}, {"composite", 600, 400, 21, 5, 2, 0}})},
      {"the partner's, the creator off the map", 777, 1234, with({{"composite", 600, 280, 3, 5, 2, 0}})},
  };
  Tqm_PlainPic screen(800, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZOR_EditLight engine;
    engine.Setup(c.creator, c.partner, {1, 2, 3, 4}, "", 1);
    figures.calls.clear();
    engine.Render(screen);
    EXPECT_EQ(figures.calls, c.figures);
  }
}

TEST_F(PreviewSceneTest, ThePanelWindowsHideWhileThePreviewShows) {
  Tqm_ControlForm panel;
  globals.Set(qm_ControlForm, &panel);
  OpenLocalPreview({1, 2, 3, 4}, "");
  ASSERT_NE(SkillsView().EditLight(), nullptr);
  for (Tqm_SysButton& b : panel.SysButtons) {
    EXPECT_GE(handler.HideList.IndexOf(&b), 0);
    EXPECT_LT(handler.RestoreList.IndexOf(&b), 0);
  }
  Tick();
  ClosePreview();
  for (Tqm_SysButton& b : panel.SysButtons) EXPECT_GE(handler.RestoreList.IndexOf(&b), 0);
  Tick();
  handler.Forget(&panel);
}

// The scene over the sample pictures: the background, the makers with
// their bars, and the first light fading into the second.
class PreviewPictureTest : public PreviewSceneTest {
 protected:
  void SetUp() override {
    PreviewSceneTest::SetUp();
    dataRoot = (std::filesystem::temp_directory_path() / ("falrenne_kfdemo_" + std::to_string(::getpid()))).string();
    test_support::CopyGeneratedTree(dataRoot, {"skills_effects", "skills_lights", "pictures_battle", "pictures_roles"});
    ShareFolder = dataRoot + "/";  // given back by the fixture
    MainRole = std::make_unique<Tmainrole>();
    MainRole->SetBudgetsForMemoryClass(3);
  }
  void TearDown() override {
    if (SkillsView().EditLight() || SkillsView().KFDemo()) ClosePreview();
    MainRole.reset();
    PreviewSceneTest::TearDown();
    std::filesystem::remove_all(dataRoot);
  }
  std::string dataRoot;
};

TEST_F(PreviewPictureTest, TheJointPreviewMatchesItsStoredPicture) {
  TZOR_EditLight engine;
  ASSERT_NE(engine.Background.Pixels, nullptr);
  engine.Setup(1234, 501, {1, 2, 3, 90}, "", 1);
  EXPECT_EQ(engine.FrameEnds, (std::array<uint8_t, 4>{6, 12, 18, 30}));
  for (int i = 0; i < 6; ++i) engine.Step(true);  // the first light ends, the second begins
  ASSERT_EQ(engine.LayerALight, 0);
  ASSERT_EQ(engine.LayerBLight, 1);
  Tqm_PlainPic screen(800, 600);
  engine.Render(screen);
  test_support::ExpectStoredPicture(test_support::SurfacePpm(screen, TRect{0, 0, 800, 600}),
                                    test_support::SourceDir() + "/tests/features/skills/pictures/light_preview.sum",
                                    "light_preview");
}

// Every light the grid offers (the eighteen rows of the highest grade) shows
// its own animation in its cell, also when a row shows it a second time
// (the rows overlap as the grid moves), and its preview effect has the
// light's number of 350-pixel frames.
TEST_F(PreviewPictureTest, EachLightHasItsOwnCellAndItsPreviewEffect) {
  TDrel_BuildLight grid;
  grid.RowsOffered = 18;
  grid.Frame = 1;
  std::map<int32_t, std::vector<uint16_t>> cells;  // by light
  for (int32_t row = 1; row <= 18; ++row) {
    while (grid.RowCounter < row) grid.NextRow();
    Tqm_PlainPic screen(800, 600);
    grid.Render(screen);
    for (int32_t i = 0; i < TDrel_BuildLight::kCells; ++i) {
      const int32_t x0 = 66 + 84 * (i % 8), y0 = i < 8 ? 204 : 288;
      std::vector<uint16_t>& cell = cells[grid.FirstLight + i];
      cell.clear();
      for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 80; ++x) cell.push_back(screen.Pixel(x0 + x, y0 + y));
      EXPECT_GT(std::count_if(cell.begin(), cell.end(), [](uint16_t c) { return c != 0; }), 40)
          << "light " << grid.FirstLight + i;
    }
  }
  ASSERT_EQ(cells.size(), 144u);
  std::set<std::vector<uint16_t>> looks;
  for (const auto& [light, cell] : cells) looks.insert(cell);
  EXPECT_EQ(looks.size(), 144u) << "two lights look alike";

  // The preview's effects, looked up as the preview looks them up: in the
  // first effect archive, else in the second.
  Tqm_MrgFile first("pic\\KongFu6.mrg"), second("pic\\KongFu7.mrg");
  for (int32_t light = 1; light <= 144; ++light) {
    Tqm_Mem8bit effect;
    const std::string entry = TZOR_EditLight::EffectEntry(light);
    EXPECT_TRUE(TDrel_ItemNpcManager::LoadPicture(first, effect, entry) ||
                TDrel_ItemNpcManager::LoadPicture(second, effect, entry))
        << entry;
    EXPECT_EQ(effect.Width, 350) << entry;
    EXPECT_EQ(effect.Height, 350 * TZOR_EditLight::FrameCount(light)) << entry;
  }
}

}  // namespace kfdemo_test
