// Frames of a furnished house floor drawn from the sample data's picture
// packs, compared with stored pictures: the floor as the map view shows it,
// and the furnishing view with the preview of a piece that may stand where
// the mouse is and of one that may not (tinted red).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "features/building/zor_cachepic.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "gendata/generator.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "support/file_bytes.h"
#include "support/generated_tree.h"
#include "support/global_guard.h"
#include "support/scratch_folder.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/building_view.h"

namespace house_render_test {

std::string Ppm(const Tqm_MemSur& s) {
  std::string out = "P6\n" + std::to_string(s.Width) + " " + std::to_string(s.Height) + "\n255\n";
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < s.Width; ++x) {
      const uint16_t p = s.Pixel(x, y);
      out.push_back(static_cast<char>((p >> 11) << 3));
      out.push_back(static_cast<char>(((p >> 5) & 63) << 2));
      out.push_back(static_cast<char>((p & 31) << 3));
    }
  return out;
}

class HouseRender : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::MakeScratchFolder("house_render_test");
    const std::string root = (dir_ / "data").string();
    test_support::LinkAllFamilies(root);
    globals.Set(qm_SceneCtrl, &scene);
    ASSERT_TRUE(draw.Packs.LoadPicturePacks(root + "/pic/Zor_Kbjs.pkb", root + "/pic/Zor_Kcbs.pkb", true));
    draw.Cache->SetArchive(Tqm_MrgFile::FromBytes(test_support::FileData(root + "/pic/HomeObj.mrg")));
    // A small village house's ground floor in its 1536 x 640 template.
    draw.W = 1536;
    draw.H = 640;
    draw.HouseStyle = 3;
    draw.SizeClass = 4;
    draw.HouseMap = 23317;
    TZOR_KDraw::HouseTemplate(draw.HouseMap, draw.SizeClass, draw.Room);
    draw.Placement = draw.Room;
    store.CurrentFloor = 34;
    const int pieces[][3] = {{1, 18, 19}, {2, 23, 20}, {69, 21, 23}, {33, 21, 23}, {17, 20, 25}, {77, 23, 25}};
    for (const auto& p : pieces) PlaceHomeFurniture(static_cast<uint16_t>(p[0]), static_cast<uint16_t>(p[1]), static_cast<uint16_t>(p[2]));
    store.StoreFloorValue();
    draw.RebuildFromFloor();
    screen.SetSize(800, 600);
    for (int32_t y = 0; y < screen.Height; ++y) std::fill(screen.Row(y), screen.Row(y) + screen.Width, uint16_t{0});
  }
  void TearDown() override {
    BuildingView().FreeHomeWorkForm();
    globals.Restore();
    std::filesystem::remove_all(dir_);
  }
  void Check(const std::string& name) {
    test_support::ExpectStoredPicture(
        Ppm(screen), test_support::SourceDir() + "/tests/features/building/pictures/" + name + ".sum", name);
  }

  std::filesystem::path dir_;
  Tqm_SceneCtrl scene;
  // Held by the test's module, which frees it.
  TZOR_KDraw& draw = BuildingView().PlaceZorKDraw(std::make_unique<TZOR_KDraw>());
  TZOR_KBuildingNPC& store = BuildingView().PlaceZorKBuildingNPC(std::make_unique<TZOR_KBuildingNPC>());
  Tqm_MemSur screen;
  test_support::SavedGlobals globals;
};

TEST_F(HouseRender, TheFloorInTheMapView) {
  scene.SceneKind = 8;
  std::array<int32_t, 2500> indices{};
  const size_t count = draw.DrawInMapView(screen, 368, 0, indices);
  EXPECT_EQ(count, 5u);  // every piece but the rug
  for (size_t i = 0; i < count; ++i) draw.DrawFurniturePiece(screen, static_cast<size_t>(indices[i]));
  Check("house_floor");
}

TEST_F(HouseRender, TheFurnishingViewWithItsPreview) {
  scene.SceneKind = 9;
  store.Working = store.Floors[34];
  store.WorkingCount = store.Counts[34];
  draw.RebuildFromWork();
  BuildingView().EnsureHomeWorkForm();
  draw.Furnishing = 1;
  draw.SelectKind(33);
  // One preview where the piece may stand, one over the cabinet (refused).
  int32_t x = 0, y = 0;
  draw.CellToPoint(19, 23, x, y);
  draw.SetMousePos(x - 368, y);
  draw.DrawEditView(screen, 368, 0);
  EXPECT_EQ(draw.PlaceAllowed, 1);
  draw.CellToPoint(18, 19, x, y);
  draw.SetMousePos(x - 368, y);
  draw.DrawPreview(screen, 368, 0);
  EXPECT_EQ(draw.PlaceAllowed, 0);
  Check("house_furnishing");
}

}  // namespace house_render_test
