// The real program, headless, against the loopback server in the own house:
// the house layout the server sends is set up on the floor the own
// character stands on; a furnishing session asks to start (0x9D 0x01),
// places two pieces, removes one and confirms with the dialog's OK button;
// the commit request carries kind, a, b per piece in slot order and the
// server's layout then becomes the floor. In a house scene the floor's
// pieces stand in the map view, where a click on one sends its request
// and the piece under the mouse shows its name; the server's start of
// furnishing turns the frame into the furnishing view.
#include <algorithm>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_npcmodule.h"
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "protocol/requests/sender.h"
#include "support/hex.h"
#include "support/views/building_view.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class HousesProgramTest : public ProgramLoopbackTest {
 protected:
  size_t Requests(uint8_t code, uint8_t sub) const {
    size_t n = 0;
    for (const auto& m : server.Received)
      if (m.code == code && !m.payload.empty() && static_cast<uint8_t>(m.payload[0]) == sub) ++n;
    return n;
  }
  std::string LastRequest(uint8_t code) const {
    for (auto it = server.Received.rbegin(); it != server.Received.rend(); ++it)
      if (it->code == code) return std::string(1, static_cast<char>(code)) + it->payload;
    return "";
  }
  // The own character inside its house scene (ground floor, floor 34), in
  // the room; false when it does not get there.
  bool EnterHouse() {
    if (!EnterQuietGame()) return false;
    server.MoveOwnTo(server.HouseMap, 768, 384, 4);
    return RunUntil([&] {
      return qm_SceneCtrl->MapId == server.HouseMap && !qm_SceneCtrl->SceneWait && qm_SceneCtrl->SceneKind == 8 &&
             BuildingView().ZorKDraw() && BuildingView().ZorKBuildingNPC() && OwnMan() &&
             OwnMan()->MapNo == server.HouseMap;
    });
  }
  // The server's layout of one piece at a cell; true once it is the floor.
  bool LayOut(uint8_t kind, uint8_t a, uint8_t b) {
    server.SendHouseLayout(std::string{static_cast<char>(kind), static_cast<char>(a), static_cast<char>(b)});
    const TZOR_KBuildingNPC& store = *BuildingView().ZorKBuildingNPC();
    return RunUntil([&] { return store.Counts[34] == 1 && store.Floors[34][0].Kind == kind; });
  }
  // A point on the screen inside the picture of the piece anchored at a cell.
  static TPoint PiecePoint(int32_t a, int32_t b) {
    int32_t x = 0, y = 0;
    BuildingView().ZorKDraw()->CellToPoint(a, b, x, y);
    return TPoint{x - qm_MapCtrl->OriginX, y - 8 - qm_MapCtrl->OriginY};
  }
};

TEST_F(HousesProgramTest, AFurnishingSessionPlacesRemovesAndConfirms) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(
      RunUntil([&] { return BuildingView().ZorKDraw() && BuildingView().ZorKBuildingNPC() && OwnMan(); }));
  // The own character stands on the ground floor of its house (floor 34).
  OwnMan()->MapNo = server.HouseMap;
  server.SendHouseLayout(std::string{33, 20, 20});
  ASSERT_TRUE(RunUntil([&] { return BuildingView().ZorKBuildingNPC()->Counts[34] == 1; }));
  TZOR_KDraw& draw = *BuildingView().ZorKDraw();
  EXPECT_EQ(draw.Room.Left, 17);  // the room of a small village house
  EXPECT_TRUE(draw.IsCellBlocked(20, 20));
  EXPECT_FALSE(draw.IsCellBlocked(21, 21));

  RequestHomeArrange(qm_MsgSender, 5);
  ASSERT_TRUE(RunUntil([&] { return BuildingView().HomeWorkForm() != nullptr; }));
  EXPECT_EQ(Requests(0x9D, 1), 1u);
  TZOR_KBuildingNPC& store = *BuildingView().ZorKBuildingNPC();
  EXPECT_EQ(store.WorkingCount, 1);  // the floor's piece, taken again
  draw.PlaceFurnitureByRules(77, 22, 22);
  draw.PlaceFurnitureByRules(69, 20, 23);
  ASSERT_EQ(store.WorkingCount, 3);
  EXPECT_EQ(store.Working[1].Kind, 77);
  draw.RemoveAt(22, 22);
  EXPECT_EQ(store.WorkingCount, 2);

  HomeWorkConfirm();
  ASSERT_NE(qm_OKCancelForm, nullptr);
  ASSERT_TRUE(qm_OKCancelForm->Asking());
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return server.HouseCommits == 1 && store.Floors[34][1].Kind == 69 && store.Floors[34][2].Kind == 0; }));
  EXPECT_EQ(test_support::Hex(LastRequest(0x9D)), "9D 02 21 14 14 45 14 17");
  EXPECT_EQ(BuildingView().HomeWorkForm(), nullptr);
  EXPECT_EQ(store.Counts[34], 2);
  EXPECT_EQ(store.Floors[34][0].Kind, 33);
  EXPECT_EQ(store.Floors[34][1].Kind, 69);  // the server's layout packs the slots
}

TEST_F(HousesProgramTest, AClickOnAPieceSendsItsRequest) {
  ASSERT_TRUE(EnterHouse());
  // The own character is a visitor here: the house is nobody's it knows.
  const struct {
    uint8_t kind;
    const char* what;
    const char* request;  // "" none
  } cases[] = {
      {2, "a cupboard asks for its contents", "9D 05 01"},
      {17, "a purchase stall opens", "9E 10"},
      {21, "a selling stall opens", "9E 14"},
      {26, "a bed asks the visitor's price", "9E 22"},
      {77, "the go board asks the visitor's price", "9E 21"},
      {33, "a cabinet for show does nothing", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(LayOut(c.kind, 20, 20));
    const TPoint p = PiecePoint(20, 20);
    program->Input().InjectMouseMove(p.X, p.Y);
    Step(3);
    const auto* module = dynamic_cast<const TZOR_NPCModule*>(qm_MenuHandler->Hover);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Slot, 0);
    const size_t mark = server.Received.size();
    Click(p);
    Step(2);
    std::vector<std::string> sent = ReceivedOf(0x9D, mark);
    for (const std::string& h : ReceivedOf(0x9E, mark)) sent.push_back(h);
    EXPECT_EQ(sent, c.request[0] ? std::vector<std::string>{c.request} : std::vector<std::string>{});
  }
}

// A rug lies on the floor but is no object: under the mouse it is not the
// object there, and a click on it asks nothing.
TEST_F(HousesProgramTest, ARugUnderTheMouseIsNoObject) {
  ASSERT_TRUE(EnterHouse());
  for (const uint8_t kind : {uint8_t{69}, uint8_t{74}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ASSERT_TRUE(LayOut(kind, 20, 20));
    const TPoint p = PiecePoint(20, 20);
    program->Input().InjectMouseMove(p.X, p.Y);
    Step(3);
    EXPECT_EQ(dynamic_cast<const TZOR_NPCModule*>(qm_MenuHandler->Hover), nullptr);
    const size_t mark = server.Received.size();
    Click(p);
    Step(2);
    EXPECT_TRUE(ReceivedOf(0x9D, mark).empty());
    EXPECT_TRUE(ReceivedOf(0x9E, mark).empty());
  }
}

TEST_F(HousesProgramTest, ThePieceUnderTheMouseShowsItsName) {
  ASSERT_TRUE(EnterHouse());
  ASSERT_TRUE(LayOut(77, 20, 20));
  const TPoint p = PiecePoint(20, 20);
  program->Input().InjectMouseMove(p.X, p.Y);
  Step(3);
  ASSERT_NE(dynamic_cast<const TZOR_NPCModule*>(qm_MenuHandler->Hover), nullptr);
  test_support::ExpectStoredPicture(
      test_support::SurfacePpm(DXDraw->Surface, TRect{p.X - 120, p.Y - 120, p.X + 80, p.Y + 40}),
      test_support::SourceDir() + "/tests/shell/pictures/house_piece_name.sum", "house_piece_name");
}

TEST_F(HousesProgramTest, TheStartOfFurnishingDrawsTheFurnishingView) {
  ASSERT_TRUE(EnterHouse());
  ASSERT_TRUE(LayOut(33, 20, 20));
  Step(2);
  EXPECT_EQ(qm_SceneCtrl->LastDrawn, 1);  // the house in the map view
  RequestHomeArrange(qm_MsgSender, 5);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->SceneKind == 9 && BuildingView().HomeWorkForm(); }));
  // The editing grid shows the blocked cells over the floor and its piece.
  HomeWorkToggleGrid();
  program->Input().InjectMouseMove(400, 300);
  Step(3);
  EXPECT_EQ(qm_SceneCtrl->LastDrawn, 3);
  test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, TRect{100, 60, 700, 460}),
                                    test_support::SourceDir() + "/tests/shell/pictures/house_furnishing_view.sum",
                                    "house_furnishing_view");
}

// On the ground floor a closed upper door is drawn over the floor at its
// style's place; an open door, or a style without such a door, draws none.
TEST_F(HousesProgramTest, AClosedUpperDoorIsDrawnOverTheGroundFloor) {
  struct Case {
    uint8_t style, upperDoor;
    int door;  // index into DoorPictures (210902, 210906, 210904, 210903); -1 none
    int32_t x, y;
  } cases[] = {
      {1, 2, 0, 685, 210}, {2, 2, 0, 685, 210}, {1, 1, 0, 685, 210}, {3, 2, -1, 685, 210},
  };
  ASSERT_TRUE(EnterHouse());
  TZOR_KDraw& draw = *BuildingView().ZorKDraw();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + " door " + std::to_string(c.upperDoor));
    server.HouseStyle = c.style;
    server.SendHouseLayout("");
    // The own plot changed: owner, no tenant, plot, style, the doors, no signboard, the name.
    std::string land{34, static_cast<char>(LoopbackServer::kHouseVillage & 0xFF),
                     static_cast<char>(LoopbackServer::kHouseVillage >> 8)};
    land += PackLong(static_cast<uint32_t>(LoopbackServer::LoginReply{}.loginId)) + PackLong(0);
    for (uint8_t v : {LoopbackServer::kHousePlot, c.style, uint8_t{1}, c.upperDoor, uint8_t{0}, uint8_t{4}})
      land.push_back(static_cast<char>(v));
    land += "demo";
    land.resize(3 + 30, '\0');  // the plot record's full length
    server.SendShort(0xBC, land);
    ASSERT_TRUE(RunUntil([&] { return draw.HouseStyle == c.style && draw.UpperDoor == c.upperDoor; }, 100));
    Step(3);
    // The door's pixels where the overlay belongs.
    const Tqm_Mem8bit& picture = draw.DoorPictures[static_cast<size_t>(std::max(c.door, 0))];
    ASSERT_NE(picture.Pixels, nullptr);
    int matching = 0, compared = 0;
    for (int32_t py = 0; py < picture.Height; ++py)
      for (int32_t px = 0; px < picture.Width; ++px) {
        const uint16_t want = picture.Row(py)[px];
        const int32_t sx = c.x - qm_MapCtrl->OriginX + px, sy = c.y - qm_MapCtrl->OriginY + py;
        if (want == 0 || sx < 0 || sy < 0 || sx >= 800 || sy >= 440) continue;
        ++compared;
        const uint16_t* bits = DXDraw->Surface.Bits();
        matching += bits[sy * (DXDraw->Surface.Pitch() / 2) + sx] == want ? 1 : 0;
      }
    ASSERT_GT(compared, 100);
    const bool drawn = c.door >= 0 && c.upperDoor == 2;
    // The role and its labels may stand over a few of the door's pixels.
    if (drawn) {
      EXPECT_GE(matching, compared * 9 / 10);
    } else {
      EXPECT_LT(matching, compared / 2);
    }
  }
}

}  // namespace
}  // namespace shelltest
