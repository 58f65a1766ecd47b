// A click on a headquarters building: the cabinets ask for their contents,
// the guardian beasts and shrines open the workshop pop-up once, also when
// the beast is a drawn building of the received layout under the mouse, and
// a building of the ground list is pressed as the map view draws it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_npcmodule.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/shape_pack.h"
#include "features/building/tzor_zonecompound.h"
#include "features/building/zor_cachepic.h"
#include "features/building/zor_newholy.h"
#include "graphics/input_router.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/views/building_view.h"
#include "ui/input/qm_inputrouter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace zone_click_test {

class ZoneClickTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(qm_MsgSender, &sender);
    globals.Set(KDraw, &kdraw);
  }
  void TearDown() override {
    if (BuildingView().ZoneCompoundPop()) handler.RemoveForm(BuildingView().ZoneCompoundPop());
    globals.Restore();
    WidgetTest::TearDown();
  }
  void Click(uint16_t kind) {
    TMib_NPCModule module;
    module.Kind = kind;
    module.Select();
  }
  // The headquarters of map 9601 with the own man, one building kind of
  // the given placing class (its picture t00593, 96 x 60) and a 4000 x 3000
  // zone.
  void HeadquartersWithOneKind(uint16_t kind, uint8_t placing) {
    BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
    men.CreateOwnMan(7, 10, 10)->MapNo = 9601;
    std::vector<building_packs::ShapeRecipe> kinds(kind + 1u);
    kinds[kind] = {placing, 1, 1, {{593, 0, 0, 0}}};
    kdraw.Packs.LoadShapes(building_packs::ShapePack(kinds));
    datawriter::MrgWriter archive;
    archive.Add("t00593", datawriter::RlePicture(96, 60, 0, 0, {0, 0x8410}, std::vector<uint8_t>(96 * 60, 1)));
    kdraw.Cache->SetArchive(Tqm_MrgFile::FromBytes(archive.Build()));
    kdraw.W = 4000;
    kdraw.H = 3000;
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  TMib_KDraw kdraw;
  Tqm_ManManager men;
};

TEST_F(ZoneClickTest, CabinetsAskForTheirContents) {
  const struct {
    uint16_t kind;
    char byte;
    uint8_t flag;
  } cases[] = {{72, 0, 1}, {80, 0, 1}, {73, 1, 0}, {74, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    sent.clear();
    kdraw.ChestFlag = 1 - c.flag;
    Click(c.kind);
    EXPECT_EQ(sent, std::vector<std::string>{std::string("\x93\x09", 2) + std::string(1, c.byte)});
    EXPECT_EQ(kdraw.ChestFlag, c.flag);
  }
  sent.clear();
  Click(50);  // an ordinary building
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(BuildingView().ZoneCompoundPop(), nullptr);
}

TEST_F(ZoneClickTest, ABeastOpensTheWorkshopPopUpOnce) {
  for (uint16_t kind : {93, 97, 160, 162}) {
    SCOPED_TRACE(kind);
    Click(kind);
    ASSERT_NE(BuildingView().ZoneCompoundPop(), nullptr);
    EXPECT_EQ(BuildingView().ZoneCompoundPop()->BuildingSlot, kind);
    Click(95);  // open already: it stays as it is
    EXPECT_EQ(BuildingView().ZoneCompoundPop()->BuildingSlot, kind);
    BuildingView().ZoneCompoundPop()->Close();
    EXPECT_EQ(BuildingView().ZoneCompoundPop(), nullptr);
  }
  // While the beast's feeding window is open the pop-up does not open.
  BuildingView().PlaceHolyGrowItemForm(std::make_unique<Tzor_HolyGrowItem>());
  Click(94);
  EXPECT_EQ(BuildingView().ZoneCompoundPop(), nullptr);
  EXPECT_TRUE(sent.empty());
}

// Moving a building of the zone: the frames between the press that picked it
// up and the next press keep the release, so the next press puts it down.
TEST_F(ZoneClickTest, TheNextPressPutsDownTheBuildingPickedUpBefore) {
  TMib_ZoneWorkForm& form = BuildingView().EnsureZoneWorkForm();
  form.Mode = 3;  // a building picked up is carried
  kdraw.PlaceKind = 12;
  kdraw.DropFlag = 0;
  kdraw.ReleaseFlag = 1;  // the pick-up press was released
  for (int i = 0; i < 3; ++i) kdraw.ZoneFurnishStep();
  EXPECT_EQ(kdraw.ReleaseFlag, 1) << "frames without the button keep the release";
  kdraw.DropFlag = 1;  // the next press
  kdraw.ZoneFurnishStep();
  EXPECT_EQ(kdraw.PlaceKind, 0) << "the carried building is put down";
  EXPECT_EQ(kdraw.ReleaseFlag, 0);
  BuildingView().FreeZoneWorkForm();
}

TEST_F(ZoneClickTest, AClickOnADrawnBeastOfTheLayoutOpensItsWorkshop) {
  test_support::ScopedGlobal<Tqm_ManManager*> manGuard(ManManager, &men);
  HeadquartersWithOneKind(93, 1);
  TMib_KBuildingNPC& store = *BuildingView().MibKBuildingNPC();
  // The received layout places the black tortoise of map 9601.
  PlaceZoneBuilding(93, 32, 64);
  ASSERT_EQ(kdraw.Lists[1].Count(), 1u);
  int32_t x = 0, y = 0;
  kdraw.CellToPoint(32, 64, x, y);
  Tqm_MemSur screen;
  screen.SetSize(800, 600);
  std::array<int32_t, 2500> records{};
  // The building's picture spans (352..447, 256..315) on the screen.
  kdraw.FollowMouse(200, 100);
  ASSERT_EQ(kdraw.DrawInMapView(screen, x - 400, y - 300, records), 1u);
  handler.Hover = nullptr;
  kdraw.DrawBuilding(screen, x - 400, y - 300, 0, 0, static_cast<size_t>(records[0]));
  EXPECT_EQ(handler.Hover, nullptr);
  kdraw.FollowMouse(400, 290);
  kdraw.DrawBuilding(screen, x - 400, y - 300, 0, 0, 0);
  auto* module = dynamic_cast<TMib_NPCModule*>(handler.Hover);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->Kind, 93);
  module->Select();
  ASSERT_NE(BuildingView().ZoneCompoundPop(), nullptr);
  EXPECT_EQ(BuildingView().ZoneCompoundPop()->BuildingSlot, 93u);
  // A building of the layout in state 2 shows the marked picture instead.
  store.Zones[2][0].State = 2;
  kdraw.DrawBuilding(screen, x - 400, y - 300, 0, 0, 0);
  EXPECT_EQ(kdraw.Cache->LastPicture, 916);
}

// A cabinet whose kind lies on the ground (drawn in the ground list, not
// sorted with the characters) answers the mouse as any building: the map
// view's frame makes it the object under the mouse, and the press asks
// for its contents.
TEST_F(ZoneClickTest, APressOnACabinetOfTheGroundListAsksForItsContents) {
  test_support::ScopedGlobal<Tqm_ManManager*> manGuard(ManManager, &men);
  HeadquartersWithOneKind(72, 7);  // a ground class: blocks nothing
  PlaceZoneBuilding(72, 32, 64);
  ASSERT_EQ(kdraw.Lists[0].Count(), 1u);
  ASSERT_EQ(kdraw.Lists[1].Count(), 0u);
  // The presses come through the window manager, as in the game.
  globals.Keep(qm_InputRouting, qm_InputRouter);
  Tqm_StageCtrl stage;
  globals.Set(qm_StageCtrl, &stage);
  WireGameInput();
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  int32_t x = 0, y = 0;
  kdraw.CellToPoint(32, 64, x, y);
  Tqm_MemSur screen;
  screen.SetSize(800, 600);
  std::array<int32_t, 2500> records{};
  // The cabinet's picture spans (352..447, 256..315) on the screen.
  const struct {
    int32_t mouseX, mouseY;
    bool onCabinet;
  } cases[] = {{200, 100, false}, {400, 290, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mouseX);
    sent.clear();
    kdraw.ChestFlag = 0;
    kdraw.FollowMouse(c.mouseX, c.mouseY);
    handler.SetMousePos(c.mouseX, c.mouseY);
    handler.HoverTransition();
    kdraw.DrawInMapView(screen, x - 400, y - 300, records);
    const auto* module = dynamic_cast<TMib_NPCModule*>(handler.Hover);
    EXPECT_EQ(module != nullptr, c.onCabinet);
    if (module) {
      EXPECT_EQ(module->Kind, 72);
    }
    handler.MouseDown(platform::mbLeft, 0, c.mouseX, c.mouseY);
    handler.MouseUp(platform::mbLeft, 0, c.mouseX, c.mouseY);
    const std::vector<std::string> asked{std::string("\x93\x09\x00", 3)};
    EXPECT_EQ(sent == asked, c.onCabinet);
    EXPECT_EQ(kdraw.ChestFlag, c.onCabinet ? 1 : 0);
  }
}

}  // namespace zone_click_test
