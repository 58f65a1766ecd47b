// The real program, headless, against the loopback server in an
// organisation's headquarters courtyard (map 9601): the layout the server
// sends on entering is set up as the zone, with its banners and shrine, and
// drawn among the characters as in its stored picture; an arranging
// session opens the building window with the server's stock, places,
// removes and confirms, and the commit carries kind, a, b per building the
// server keeps.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_zoneworkform.h"
#include "graphics/dxsurface.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/building_view.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

constexpr uint16_t kCourtyard = 9601;

class HqProgramTest : public ProgramLoopbackTest {
 protected:
  // The own character in the courtyard, standing at a cell's point.
  bool EnterCourtyardAt(int32_t a, int32_t b) {
    if (!EnterQuietGame()) return false;
    server.MoveOwnTo(kCourtyard, 1800, 1000, 4);
    if (!RunUntil([] { return qm_SceneCtrl->MapId == kCourtyard && !qm_SceneCtrl->SceneWait && KDraw; })) return false;
    int32_t x = 0, y = 0;
    KDraw->CellToPoint(a, b, x, y);
    server.MoveOwnTo(kCourtyard, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 4);
    return RunUntil([&] { return OwnMan() && OwnMan()->X == x && OwnMan()->Y == y && !qm_SceneCtrl->SceneWait; });
  }
  int32_t ZoneCount() const {
    return BuildingView().MibKBuildingNPC()->Counts[static_cast<size_t>(TMib_KBuildingNPC::ZoneOfMap(kCourtyard))];
  }
};

TEST_F(HqProgramTest, TheCourtyardsLayoutIsDrawnAmongTheCharacters) {
  // Walls meeting at a corner with a gate, towers, racks and traps.
  std::string layout;
  auto add = [&](int kind, int a, int b) { layout += std::string{static_cast<char>(kind), static_cast<char>(a), static_cast<char>(b)}; };
  for (int a = 28; a <= 37; ++a) add(a == 33 ? 76 : 1, a, 58);
  for (int b = 59; b <= 68; ++b) add(2, 38, b);
  for (int a = 27; a <= 33; a += 3) add(12, a, 61);
  add(13, 36, 62);
  add(13, 36, 66);
  for (int b = 67; b <= 71; b += 2) add(36, 30, b);
  add(79, 35, 69);
  add(85, 37, 71);
  server.HqLayout = layout;
  ASSERT_TRUE(EnterCourtyardAt(35, 64));
  // The layout's buildings, then the eight banners and the shrine.
  ASSERT_TRUE(RunUntil([&] { return ZoneCount() == static_cast<int32_t>(layout.size() / 3) + 9; }));
  EXPECT_TRUE(KDraw->IsCellBlocked(30, 58));
  EXPECT_FALSE(KDraw->IsCellBlocked(40, 75));
  program->Input().InjectMouseMove(790, 590);
  Step(5);
  test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, TRect{100, 60, 700, 460}),
                                    test_support::SourceDir() + "/tests/shell/pictures/hq_courtyard_zone.sum",
                                    "hq_courtyard_zone");
}

TEST_F(HqProgramTest, AnArrangingSessionPlacesRemovesAndCommits) {
  server.HqLayout = std::string{36, 45, 70};
  server.HqStock = {{12, 2}, {36, 3}};
  ASSERT_TRUE(EnterCourtyardAt(50, 65));
  ASSERT_TRUE(RunUntil([&] { return ZoneCount() == 1 + 9; }));
  RequestZoneArrange();
  ASSERT_TRUE(RunUntil([] { return BuildingView().ZoneWorkForm() != nullptr && qm_SceneCtrl->SceneKind == 7; }));
  // The arranging view, in place of the map view, draws the zone's ground
  // and buildings.
  Step(2);
  EXPECT_EQ(qm_SceneCtrl->LastDrawn, 3);
  EXPECT_EQ(LastReceived(0x93), "93 04 81 25");
  TMib_ZoneWorkForm& form = *BuildingView().ZoneWorkForm();
  EXPECT_TRUE(form.Buttons[1]->Visible);  // a courtyard scrolls its list
  TMib_KBuildingNPC& store = *BuildingView().MibKBuildingNPC();
  EXPECT_EQ(store.WorkingCount, 10);  // the zone's buildings, taken again without stock
  // Two towers from the list's first row, then one taken away again.
  form.ChooseEntry(2);
  ASSERT_EQ(KDraw->PlaceKind, 12);
  KDraw->PlaceCurrentKind(60, 60);
  KDraw->PlaceCurrentKind(62, 60);
  EXPECT_EQ(KDraw->WarGroups[2].Stock, 0);
  KDraw->RemoveAt(60, 60);
  EXPECT_EQ(KDraw->WarGroups[2].Stock, 1);
  Click(Centre(form.Buttons[3]));  // confirm
  ASSERT_TRUE(RunUntil(
      [&] { return server.HqCommits == 1 && BuildingView().ZoneWorkForm() == nullptr && ZoneCount() == 2 + 9; }));
  EXPECT_EQ(LastReceived(0x93), "93 05 81 25 24 2D 46 0C 3E 3C");
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 6);
}

// While arranging, a click on the ground puts the chosen building down at
// the cell under the pointer: the frame between the press and the release
// places it.
TEST_F(HqProgramTest, AClickWhileArrangingPlacesTheChosenPieceUnderThePointer) {
  server.HqLayout = std::string{36, 45, 70};
  server.HqStock = {{12, 2}, {36, 3}};
  ASSERT_TRUE(EnterCourtyardAt(50, 65));
  ASSERT_TRUE(RunUntil([&] { return ZoneCount() == 1 + 9; }));
  RequestZoneArrange();
  ASSERT_TRUE(RunUntil([] { return BuildingView().ZoneWorkForm() != nullptr && qm_SceneCtrl->SceneKind == 7; }));
  Step(2);
  TMib_ZoneWorkForm& form = *BuildingView().ZoneWorkForm();
  form.ChooseEntry(2);
  ASSERT_EQ(KDraw->PlaceKind, 12);
  ASSERT_EQ(KDraw->WarGroups[2].Stock, 2);
  const TPoint p{300, 200};
  const TRect window = form.ScreenRect();
  ASSERT_FALSE(p.X >= window.Left && p.X < window.Right && p.Y >= window.Top && p.Y < window.Bottom);
  int32_t a = 0, b = 0;
  KDraw->ScreenToCell(p.X, p.Y, a, b);
  Click(p);
  EXPECT_EQ(KDraw->WarGroups[2].Stock, 1);
  const TMib_KBuildingNPC& store = *BuildingView().MibKBuildingNPC();
  EXPECT_NE(std::find_if(store.Working.begin(), store.Working.end(),
                         [&](const LayoutEntryRd& e) { return e.Kind == 12 && e.A == a && e.B == b; }),
            store.Working.end());
}

}  // namespace
}  // namespace shelltest
