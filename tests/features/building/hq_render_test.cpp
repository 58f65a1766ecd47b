// A frame of a headquarters courtyard with many buildings, drawn from the
// sample data's building packs and archives as the map view draws it (the
// ground list, then the depth-sorted records near the view), compared with
// its stored picture: a received layout of stone and wood walls, towers,
// gates and racks, with the banners and the shrine the zone sets up itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "datawriter/datawriter.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_npcmodule.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/shape_pack.h"
#include "features/building/zor_cachepic.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "scene/hq_scene_hooks.h"
#include "scene/qm_scenectrl.h"
#include "support/file_bytes.h"
#include "support/generated_tree.h"
#include "support/global_guard.h"
#include "support/real_pictures.h"
#include "support/scratch_folder.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/building_view.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace hq_render_test {

std::unique_ptr<Tqm_MrgFile> ArchiveOf(const std::string& path) {
  return Tqm_MrgFile::FromBytes(test_support::FileData(path));
}

class HqRender : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::MakeScratchFolder("hq_render_test");
    const std::string root = (dir_ / "data").string();
    test_support::LinkAllFamilies(root);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(ManManager, &men);
    globals.Set(KDraw, &draw);
    globals.Keep(QoFight);
    QoFight = nullptr;
    scene.SceneKind = 6;
    men.CreateOwnMan(7, 10, 10)->MapNo = 9601;
    ASSERT_TRUE(draw.Packs.LoadPicturePacks(root + "/pic/Mib_Kbjs.pkb", root + "/pic/Mib_Kcbs.pkb", false));
    draw.Cache->SetArchive(ArchiveOf(root + "/pic/KComMrg3.Mrg"));
    draw.Cache->AddArchive(ArchiveOf(root + "/pic/KComMrg2.Mrg"));
    // The courtyard template "1234" (3600 x 2400) and its rectangles.
    draw.W = 3700;
    draw.H = 2500;
    std::string name;
    ASSERT_TRUE(TMib_KDraw::ZoneTemplate(9601, false, name, draw.Placement, draw.Room));
    screen.SetSize(800, 600);
    for (int32_t y = 0; y < screen.Height; ++y) std::fill(screen.Row(y), screen.Row(y) + screen.Width, uint16_t{0});
  }
  void TearDown() override {
    globals.Restore();
    std::filesystem::remove_all(dir_);
  }
  // The view centred on a cell, as the map view draws it.
  void DrawAround(int32_t a, int32_t b) {
    int32_t x = 0, y = 0;
    draw.CellToPoint(a, b, x, y);
    const int32_t ox = x - screen.Width / 2, oy = y - screen.Height / 2;
    std::array<int32_t, 2500> indices{};
    const size_t count = draw.DrawInMapView(screen, ox, oy, indices);
    ASSERT_GT(count, 20u);
    for (size_t i = 0; i < count; ++i) draw.DrawBuilding(screen, ox, oy, 0, 0, static_cast<size_t>(indices[i]));
  }
  // A received layout, as the zone's layout message places it: stone and
  // wood walls meeting at a gate, towers, racks and traps.
  std::vector<std::array<int32_t, 3>> ReceiveLayout() {
    draw.ClearZone();
    std::vector<std::array<int32_t, 3>> layout;
    for (int32_t a = 28; a <= 37; ++a) layout.push_back({1, a, 58});  // a stone wall along b 58
    for (int32_t b = 59; b <= 68; ++b) layout.push_back({2, 38, b});  // a wood wall along a 38
    layout.push_back({76, 33, 58});                                   // its gate
    for (int32_t a = 27; a <= 33; a += 3) layout.push_back({12, a, 61});
    layout.push_back({13, 36, 62});
    layout.push_back({13, 36, 66});
    for (int32_t b = 67; b <= 71; b += 2) layout.push_back({36, 30, b});
    layout.push_back({79, 35, 69});
    layout.push_back({85, 37, 71});
    for (const auto& p : layout) PlaceZoneBuilding(p[0], p[1], p[2]);
    draw.SetupZones();
    draw.RebuildBlockGrid();
    return layout;
  }
  void Check(const std::string& name) {
    test_support::ExpectStoredPicture(test_support::SurfacePpm(screen, TRect{0, 0, screen.Width, screen.Height}),
                                      test_support::SourceDir() + "/tests/features/building/pictures/" + name + ".sum",
                                      name);
  }

  std::filesystem::path dir_;
  Tqm_SceneCtrl scene;
  Tqm_ManManager men;
  // Held by the test's module, which frees it.
  TMib_KBuildingNPC& store = BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
  TMib_KDraw draw;
  Tqm_MemSur screen;
  test_support::SavedGlobals globals;
};

TEST_F(HqRender, ACourtyardWithManyBuildingsMatchesItsStoredPicture) {
  const std::vector<std::array<int32_t, 3>> layout = ReceiveLayout();
  const int32_t zone = store.ZoneOfMap(9601);
  EXPECT_EQ(store.Counts[zone], static_cast<int32_t>(layout.size()) + 8 + 1);  // banners and the shrine
  EXPECT_TRUE(draw.IsCellBlocked(30, 58));   // a wall
  EXPECT_TRUE(draw.IsCellBlocked(30, 63));   // the shrine
  EXPECT_FALSE(draw.IsCellBlocked(40, 75));
  DrawAround(35, 64);
  Check("hq_courtyard");
}

TEST_F(HqRender, AGuardianBeastsLabelFollowsItsWarStateAndLevel) {
  test_support::RealPictures fonts("hq_labels");
  // One white tiger per state: quiet, then at war in states 1..3 at the
  // levels 1, 3 and 5; each label stands at its anchor plus its offset.
  const struct {
    uint8_t state, level;
    int32_t anchorX;
  } cases[] = {{0, 3, 120}, {1, 1, 300}, {2, 3, 480}, {3, 5, 660}};
  uint8_t state = 0, level = 0;
  draw.BeastWarState = [&](int32_t kind, uint8_t& s, uint8_t& l) {
    EXPECT_EQ(kind, 95);
    s = state;
    l = level;
  };
  const TMib_NPCModule& tiger = *store.ModuleOfKind(95);
  for (const auto& c : cases) {
    state = c.state;
    level = c.level;
    store.LabelX = c.anchorX;
    store.LabelY = 420;
    draw.DrawBeastLabel(tiger, screen);
  }
  // No label for a building that is no beast.
  draw.DrawBeastLabel(*store.ModuleOfKind(72), screen);
  Check("hq_beast_labels");
}

TEST_F(HqRender, TheArrangingViewShowsThePieceToPlaceTintedWhereItMayNotStand) {
  ReceiveLayout();
  scene.SceneKind = 7;
  BuildingView().PlaceZoneWorkForm(std::make_unique<TMib_ZoneWorkForm>((dir_ / "Altar.dat").string()));
  draw.SetKindStock(12, 2);
  draw.BeginZoneFurnishing();
  draw.SelectKind(12);
  int32_t cx = 0, cy = 0;
  draw.CellToPoint(35, 64, cx, cy);
  const int32_t ox = cx - screen.Width / 2, oy = cy - screen.Height / 2;
  std::array<int32_t, 2500> indices{};
  const size_t count = draw.DrawInMapView(screen, ox, oy, indices);
  for (size_t i = 0; i < count; ++i) draw.DrawBuilding(screen, ox, oy, 0, 0, static_cast<size_t>(indices[i]));
  // A free cell, then a cell of the stone wall.
  const struct {
    int32_t a, b;
    uint8_t allowed;
  } cases[] = {{35, 66, 1}, {31, 58, 0}};
  for (const auto& c : cases) {
    int32_t x = 0, y = 0;
    draw.CellToPoint(c.a, c.b, x, y);
    draw.SetMousePos(x - ox, y - oy);
    draw.DrawZonePreview(screen, ox, oy);
    EXPECT_EQ(draw.PlaceAllowed, c.allowed) << c.a << " " << c.b;
  }
  // In the remove mode the piece gives way to the remove marker.
  BuildingView().ZoneWorkForm()->Mode = 1;
  draw.PlaceAllowed = 7;
  draw.DrawZonePreview(screen, ox, oy);
  EXPECT_EQ(draw.PlaceAllowed, 7);
  FreeZoneWorkForm();
  Check("hq_arranging");
}

// While a zone is arranged the frame draws the arranging view in place of
// the map view: it starts where the map view last was, the mouse at the
// screen's edges scrolls it and an arrow key's scroll stands in the frames
// after it.
TEST_F(HqRender, TheArrangingViewReplacesTheMapViewAndScrolls) {
  ReceiveLayout();
  globals.Keep(HqSceneHooks);
  BuildingModule::Get().WireHeadquartersScene(nullptr);
  ScreenPic.SetSize(800, 600);
  scene.SceneKind = 7;
  draw.BeginZoneFurnishing();
  int32_t cx = 0, cy = 0;
  draw.CellToPoint(35, 64, cx, cy);
  draw.ViewX = cx - 400;
  draw.ViewY = cy - 200;  // room above for two scrolls up
  const int32_t x0 = draw.ViewX, y0 = draw.ViewY;
  const auto view = [this] { return std::make_pair(draw.ViewX, draw.ViewY); };
  draw.FollowMouse(400, 300);
  scene.DrawScene();
  EXPECT_EQ(scene.LastDrawn, 3);
  EXPECT_EQ(view(), std::make_pair(x0, y0));
  const struct {
    const char* name;
    int32_t mouseX, mouseY, arrow;  // arrow: KeyScroll's direction, 0 none
    int32_t dx, dy;
  } frames[] = {
      {"the mouse at the top left corner", 2, 2, 0, -96, -32},
      {"and again", 0, 5, 0, -96, -32},
      {"the mouse at the right edge", 799, 300, 0, 96, 0},
      {"the mouse at the lower edge", 400, 510, 0, 0, 32},
      {"the mouse inside", 6, 506, 0, 0, 0},
      {"the right arrow", 400, 300, 4, 96, 0},
      {"the up arrow", 400, 300, 1, 0, -32},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.name);
    const auto before = view();
    draw.FollowMouse(f.mouseX, f.mouseY);
    if (f.arrow) draw.KeyScroll(f.arrow);
    scene.DrawScene();
    EXPECT_EQ(view(), std::make_pair(before.first + f.dx, before.second + f.dy));
  }
  // The zone's buildings around the view's centre are drawn.
  for (int32_t y = 0; y < screen.Height; ++y) std::copy(ScreenPic.Row(y), ScreenPic.Row(y) + screen.Width, screen.Row(y));
  Check("hq_arranging_view");
}

TEST_F(HqRender, TheArrangingGridMarksEveryBlockedCell) {
  ReceiveLayout();
  scene.SceneKind = 7;
  draw.BeginZoneFurnishing();
  draw.GridShown = 1;
  draw.RebuildEditGrid();
  DrawAround(35, 64);
  draw.DrawBlockedCells(screen, draw.ViewX, draw.ViewY);
  // The marker lies on the wall's cells and outside the courtyard, not on
  // its free cells.
  const struct {
    int32_t a, b;
    bool marked;
  } cells[] = {{30, 58, true}, {38, 62, true}, {32, 64, true}, {35, 66, false}, {40, 66, false}};
  for (const auto& c : cells) {
    int32_t x = 0, y = 0;
    draw.CellToPoint(c.a, c.b, x, y);
    x -= draw.ViewX;
    y -= draw.ViewY;
    EXPECT_EQ(draw.IsCellBlocked(c.a, c.b), c.marked) << c.a << "," << c.b;
    ASSERT_TRUE(x >= 0 && x < screen.Width && y >= 0 && y < screen.Height) << c.a << "," << c.b;
    // The marker's outline at the cell's left corner.
    if (c.marked) {
      EXPECT_EQ(screen.Pixel(x - 46, y), 0xF800) << c.a << "," << c.b;
    } else {
      EXPECT_NE(screen.Pixel(x - 46, y), 0xF800) << c.a << "," << c.b;
    }
  }
  Check("hq_arranging_grid");
}

TEST_F(HqRender, PoisonAndFirePillarsGlowInABattleOfMode5) {
  // The pillars' own pictures (356 poison, 365 fire) beside the sample
  // buildings, and the glow sheets of pic\Tenth.mrg.
  std::vector<building_packs::ShapeRecipe> kinds(105);
  kinds[103] = {1, 1, 1, {{356, 0, 0, 0}}};
  kinds[104] = {1, 1, 1, {{365, 0, 0, 0}}};
  draw.Packs.LoadShapes(building_packs::ShapePack(kinds));
  datawriter::MrgWriter pillars;
  std::vector<uint8_t> px(64 * 150, 0);
  for (int32_t y = 0; y < 150; ++y)
    for (int32_t x = 16; x < 48; ++x) px[static_cast<size_t>(y) * 64 + x] = y < 20 ? 2 : 1;
  pillars.Add("t00356", datawriter::RlePicture(64, 150, 0, 0, {0, 0x4A69, 0x3D8F}, px));
  pillars.Add("t00365", datawriter::RlePicture(64, 150, 0, 0, {0, 0x6208, 0xB3A6}, px));
  draw.Cache->AddArchive(Tqm_MrgFile::FromBytes(pillars.Build()));
  const std::string overlays = (dir_ / "overlays").string();
  test_support::LinkAllFamilies(overlays);
  draw.LoadTenthPictures(*ArchiveOf(overlays + "/pic/Tenth.mrg"));
  auto fight = std::make_unique<TQo_Fight>();
  QoFight = fight.get();
  fight->BattleMode = 5;
  globals.Keep(qm_NowTime);
  qm_NowTime = 50000;
  draw.ClearZone();
  for (int32_t a = 30; a <= 38; a += 4) PlaceZoneBuilding(103, a, 62);
  for (int32_t a = 30; a <= 38; a += 4) PlaceZoneBuilding(104, a, 67);
  draw.RebuildBlockGrid();
  // The counters stand at frames of their own for each row.
  draw.GlowCounters = {20, 8, 0};
  int32_t x = 0, y = 0;
  draw.CellToPoint(34, 65, x, y);
  const int32_t ox = x - screen.Width / 2, oy = y - screen.Height / 2;
  std::array<int32_t, 2500> indices{};
  const size_t count = draw.DrawInMapView(screen, ox, oy, indices);
  ASSERT_EQ(count, 6u);
  for (size_t i = 0; i < count; ++i) draw.DrawBuilding(screen, ox, oy, 0, 0, static_cast<size_t>(indices[i]));
  QoFight = nullptr;
  // Each counter stepped once in the frame.
  EXPECT_EQ(draw.GlowCounters, (std::array<int32_t, 3>{21, 9, 1}));
  Check("hq_pillars_glow");
}

}  // namespace hq_render_test
