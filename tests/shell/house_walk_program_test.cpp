// The real program, headless, against the loopback game server: the demo
// role steps onto the door of its own house in the town, the door lets it in
// (its plot's ground-floor door is open), the house is set up with its floor
// and shown; a click on the floor walks it round the furniture in straight
// legs over free cells. On the town's square the light-body key (Alt+J)
// lights the leap and the next click asks for a leap within the reach of
// the role's light-body art, which the server answers with the leap. The own
// horse goes along through the west gate and is left at the stable when
// the role enters its house, whose doorway leads back onto the town.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "features/building/pelk_homeattform.h"
#include "features/building/pelk_inputform.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_pickupform.h"
#include "features/building/zor_kdraw.h"
#include "gendata/events_scripts.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/requests/move.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "shell/qm_stagectrl.h"
#include "support/views/building_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/map_geometry.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class HouseWalkProgramTest : public ProgramLoopbackTest {
 protected:
  // Logs in and waits for the town, the pointer resting mid-screen.
  void EnterTheTown() {
    server.ServeLogin({});
    server.ServeCrowd = false;
    server.GiveOwnHouse = true;
    server.GiveLightBodyArt = true;
    Tqm_StageCtrl* st = StartAtLogin();
    ASSERT_NE(st, nullptr);
    program->Input().InjectMouseMove(400, 300);
    st->GatewayHost = GatewayAddress;
    st->GatewayPort = GatewayPortNumber;
    st->Login(LauncherAccount, LauncherPassword);
    ASSERT_TRUE(RunUntil(
        [&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame && SceneShows(LoopbackServer::kTownMap); }));
  }
  bool SceneShows(uint16_t map) const {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == map && !qm_SceneCtrl->SceneWait && !qm_SceneCtrl->ChangePending;
  }
  // Clicks the map point (x, y) where the view shows it, pointing at it
  // first when point is set.
  void ClickMap(int32_t x, int32_t y, bool point = true) {
    const int32_t sx = x - qm_MapCtrl->OriginX, sy = y - qm_MapCtrl->OriginY;
    if (point) {
      program->Input().InjectMouseMove(sx, sy);
      program->RunTicks(2);
    }
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, sx, sy);
    program->RunTicks(1);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, sx, sy);
    program->RunTicks(1);
  }
  // Places the own character at (x, y), as the server knows it.
  void PlaceOwn(int32_t x, int32_t y) {
    ManManager->OwnMan->PlaceAt(x, y, 0);
    SendPosition(*qm_MsgSender, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0);
    program->RunTicks(40);  // past the move throttle; the view follows
  }
  static int32_t WordAt(const std::string& s, size_t at) {
    return static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8);
  }
  // The targets of the walk requests (0x06) received from index from on.
  std::vector<std::pair<int32_t, int32_t>> WalkTargets(size_t from) const {
    std::vector<std::pair<int32_t, int32_t>> targets;
    for (size_t i = from; i < server.Received.size(); ++i)
      if (server.Received[i].code == 0x06 && server.Received[i].payload.size() >= 8)
        targets.emplace_back(WordAt(server.Received[i].payload, 4), WordAt(server.Received[i].payload, 6));
    return targets;
  }
  // The leap requests (0x9F 0x07) received: own x, own y, target x, target y.
  std::vector<std::vector<int32_t>> LeapRequests() const {
    std::vector<std::vector<int32_t>> leaps;
    for (const auto& m : server.Received)
      if (m.code == 0x9F && m.payload.size() == 9 && m.payload[0] == 0x07)
        leaps.push_back({WordAt(m.payload, 1), WordAt(m.payload, 3), WordAt(m.payload, 5), WordAt(m.payload, 7)});
    return leaps;
  }
  void LeapKey() {
    program->Input().InjectKey(SDLK_LALT, true);
    program->Input().InjectKey(SDLK_j, true);
    Step();
    program->Input().InjectKey(SDLK_j, false);
    program->Input().InjectKey(SDLK_LALT, false);
    Step(2);  // the own character's drawing works out the reach
  }
  // The centre of a floor cell of the house.
  static std::pair<int32_t, int32_t> CellCentre(const TZOR_KDraw& draw, int32_t a, int32_t b) {
    int32_t x = 0, y = 0;
    draw.CellToPoint(a, b, x, y);
    return {x, y};
  }
};

TEST_F(HouseWalkProgramTest, ItsOwnDoorLetsTheRoleInAndAFloorClickWalksRoundTheFurniture) {
  ASSERT_NO_FATAL_FAILURE(EnterTheTown());
  // Below the own house's door (the step is town cell (15, 8)), a little
  // aside so that the own figure does not cover the step the click points at.
  PlaceOwn(680, 470);
  const int changes = server.MapChanges;
  ClickMap(744, 408);
  ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && SceneShows(gendata::kOwnHouseMap); }))
      << "own at " << OwnMan()->GetX() << "," << OwnMan()->GetY();
  Tqm_SceneCtrl& scene = *qm_SceneCtrl;
  EXPECT_EQ(scene.SceneKind, 8);
  EXPECT_EQ(scene.InHouse, 1);
  ASSERT_NE(BuildingView().ZorKDraw(), nullptr);
  const TZOR_KDraw& draw = *BuildingView().ZorKDraw();
  // The village house of style 3: its ground floor's template and room.
  EXPECT_EQ(draw.HouseMap, gendata::kOwnHouseMap);
  EXPECT_EQ(draw.SizeClass, 4);
  EXPECT_EQ(draw.Room.Left, 17);
  EXPECT_EQ(qm_MapCtrl->MapWidth, 1536);
  EXPECT_EQ(qm_MapCtrl->MapHeight, 640);
  // The street's doors are gone: the house holds the event objects and
  // script of the ground floors of its kind, the back door and the doorway.
  ASSERT_NE(MibObjects, nullptr);
  ASSERT_EQ(MibObjects->Count, 2);
  EXPECT_EQ(MibObjects->Items[0].Name, "后门");
  EXPECT_EQ(MibObjects->Items[1].Name, "门口");
  EXPECT_EQ(Mib_Event->EventTable.Count, 2);
  EXPECT_EQ(Mib_Event->FirstTargetMap(0), 8000);
  // The door's target lies in the room: cell (22, 21).
  int32_t a = 0, b = 0;
  draw.MapToCell(OwnMan()->GetX(), OwnMan()->GetY(), a, b);
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(22, 21));
  EXPECT_FALSE(draw.IsCellBlocked(a, b));
  program->RunTicks(2);
  EXPECT_EQ(scene.LastDrawn, 1);  // the house's floor, not the town
  const auto [ownSx, ownSy] =
      std::make_pair(OwnMan()->GetX() - qm_MapCtrl->OriginX, OwnMan()->GetY() - qm_MapCtrl->OriginY);
  EXPECT_NE(DXDraw->Surface.Pixel(ownSx + 60, ownSy), 0);

  // Furniture across the room (cells (20, 18) .. (20, 23)) leaves the way
  // round its end at b 24 and 25.
  std::string pieces;
  for (int32_t pb = 18; pb <= 23; ++pb) pieces += std::string{33, 20, static_cast<char>(pb)};
  server.SendHouseLayout(pieces);
  ASSERT_TRUE(RunUntil([&] { return draw.IsCellBlocked(20, 21); }));
  EXPECT_FALSE(draw.IsCellBlocked(20, 24));

  const auto [tx, ty] = CellCentre(draw, 17, 24);  // behind the furniture, clear of its pictures
  const size_t before = server.Received.size();
  program->RunTicks(40);
  ClickMap(tx, ty);
  ASSERT_TRUE(RunUntil([&] { return OwnMan()->GetX() == tx && OwnMan()->GetY() == ty && ManManager->WalkState == -1; }))
      << "own at " << OwnMan()->GetX() << "," << OwnMan()->GetY();
  program->RunTicks(5);
  server.Poll();
  const auto targets = WalkTargets(before);
  ASSERT_GE(targets.size(), 2u) << "a walk with a turn";
  for (const auto& [x, y] : targets) EXPECT_FALSE(draw.IsBlocked(x, y)) << x << "," << y;
  EXPECT_EQ(targets.back(), std::make_pair(tx, ty));

  // A child's or follower's spot near the own character is a free floor
  // cell that can be reached from it.
  int32_t fx = -1, fy = -1;
  ASSERT_TRUE(FindFreeCellNear(tx, ty, 40, 4, fx, fy));
  draw.MapToCell(fx, fy, a, b);
  EXPECT_FALSE(draw.IsCellBlocked(a, b)) << a << "," << b;
}

// The houses of a settlement come back when the role enters it again: the
// scene shows the element list the house messages left.
TEST_F(HouseWalkProgramTest, ASettlementShowsItsHousesAgainWhenTheRoleComesBack) {
  // The settlement's element list outlives a game; no earlier test's is kept.
  BuildingView().ClearVillageElements();
  ASSERT_NO_FATAL_FAILURE(EnterTheTown());
  const auto enter = [&](uint16_t map) {
    server.MoveOwnTo(map, 400, 400, 4);
    return RunUntil([&] { return SceneShows(map); }, 300);
  };
  ASSERT_TRUE(enter(LoopbackServer::kHouseVillage));
  server.SendOwnHouseLand();
  const std::vector<int32_t>& list = BuildingView().VillageElements();
  ASSERT_TRUE(RunUntil([&] { return !list.empty(); }));
  size_t house = list.size();
  for (size_t i = 0; i < list.size() && house == list.size(); ++i)
    if (list[i] > 21001 && list[i] < 2200807) house = i;
  ASSERT_LT(house, list.size());
  const int32_t houseValue = list[house];
  ASSERT_EQ(SceneHandle->Element(3, static_cast<int32_t>(house)).State, 1);
  // Away to the other settlement's scene, then back.
  ASSERT_TRUE(enter(22001));
  ASSERT_TRUE(enter(LoopbackServer::kHouseVillage));
  const TElmHandle& shown = SceneHandle->Element(3, static_cast<int32_t>(house));
  EXPECT_EQ(shown.State, 1);
  EXPECT_EQ(shown.Name, std::to_string(houseValue));
}

// In the own house the home's state command opens the house's window; its
// close box and Esc each close it and hand the game its input back.
TEST_F(HouseWalkProgramTest, TheHousesWindowClosesByItsBoxAndByEsc) {
  ASSERT_NO_FATAL_FAILURE(EnterTheTown());
  PlaceOwn(680, 470);
  ClickMap(744, 408);
  ASSERT_TRUE(RunUntil([&] { return SceneShows(gendata::kOwnHouseMap); }));
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Esc" : "close box");
    qm_CommandForm->RunCommand(2029);
    TPelk_homeAttForm* form = BuildingView().HomeAttForm();
    ASSERT_TRUE(RunUntil([&] { return (form = BuildingView().HomeAttForm()) && form->Visible; }, 20));
    ASSERT_EQ(qm_MenuHandler->ModalRoot, form);
    Step(40);  // buttons take presses once their first look has ended
    if (escape) {
      program->Input().InjectKey(SDLK_ESCAPE, true);
      Step();
      program->Input().InjectKey(SDLK_ESCAPE, false);
      Step();
    } else {
      Click(Centre(form->CloseButton));
      clock->Advance(300);
      Step(3);
    }
    ASSERT_TRUE(RunUntil([] { return !BuildingView().HomeAttForm() && !qm_MenuHandler->Modal; }, 100));
  }
}

// The house window's buttons open its questions over it: the renter's
// name, the loan instalment, the permission and signboard menus. Each
// closes by its cancel or close box and by Esc, and the house window is
// still there to close.
TEST_F(HouseWalkProgramTest, TheHousesQuestionsCloseByTheirButtonAndByEsc) {
  ASSERT_NO_FATAL_FAILURE(EnterTheTown());
  PlaceOwn(680, 470);
  ClickMap(744, 408);
  ASSERT_TRUE(RunUntil([&] { return SceneShows(gendata::kOwnHouseMap); }));
  const struct {
    const char* name;
    int32_t x, y;  // the house window's button
    std::function<Tqm_GrBasic*()> window;
    std::function<Tqm_GrBasic*()> wayOut;
  } cases[] = {
      {"rent", 72, 364, [] { return static_cast<Tqm_GrBasic*>(BuildingView().HomeInputForm()); },
       [] { return static_cast<Tqm_GrBasic*>(BuildingView().HomeInputForm()->CancelButton); }},
      {"loan", 419, 364, [] { return static_cast<Tqm_GrBasic*>(BuildingView().HomeOkCancelForm()); },
       [] { return static_cast<Tqm_GrBasic*>(BuildingView().HomeOkCancelForm()->CancelButton); }},
      {"grant", 205, 364, [] { return static_cast<Tqm_GrBasic*>(BuildingView().PickUpForm()); },
       [] { return static_cast<Tqm_GrBasic*>(BuildingView().PickUpForm()->CloseButton); }},
      {"signboard", 351, 362, [] { return static_cast<Tqm_GrBasic*>(BuildingView().PickUpForm()); },
       [] { return static_cast<Tqm_GrBasic*>(BuildingView().PickUpForm()->CloseButton); }},
  };
  for (const auto& c : cases) {
    for (const bool escape : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (escape ? " Esc" : " button"));
      qm_CommandForm->RunCommand(2029);
      TPelk_homeAttForm* form = nullptr;
      ASSERT_TRUE(RunUntil([&] { return (form = BuildingView().HomeAttForm()) && form->Visible; }, 20));
      Step(40);
      Click(TPoint{form->Left + c.x + 24, form->Top + c.y + 10});
      clock->Advance(300);
      Step(3);
      ASSERT_TRUE(RunUntil([&] { return c.window() && c.window()->Visible && qm_MenuHandler->ModalRoot == c.window(); },
                           20));
      Step(40);
      if (escape) {
        program->Input().InjectKey(SDLK_ESCAPE, true);
        Step();
        program->Input().InjectKey(SDLK_ESCAPE, false);
        Step();
      } else {
        Click(Centre(c.wayOut()));
        clock->Advance(300);
        Step(3);
      }
      ASSERT_TRUE(RunUntil([&] { return !(c.window() && c.window()->Visible) && !qm_MenuHandler->Modal; }, 100));
      // The house window stays, and its close box still closes it.
      ASSERT_EQ(BuildingView().HomeAttForm(), form);
      Click(Centre(form->CloseButton));
      clock->Advance(300);
      Step(3);
      ASSERT_TRUE(RunUntil([] { return !BuildingView().HomeAttForm(); }, 100));
    }
  }
}

// Leaving for the village while the house window is open closes it: the
// game takes its input again there.
TEST_F(HouseWalkProgramTest, TheHousesWindowClosesWhenTheVillageLoads) {
  ASSERT_NO_FATAL_FAILURE(EnterTheTown());
  PlaceOwn(680, 470);
  ClickMap(744, 408);
  ASSERT_TRUE(RunUntil([&] { return SceneShows(gendata::kOwnHouseMap); }));
  qm_CommandForm->RunCommand(2029);
  ASSERT_TRUE(RunUntil([] { return BuildingView().HomeAttForm() && qm_MenuHandler->Modal; }, 20));
  server.MoveOwnTo(LoopbackServer::kHouseVillage, 400, 400, 4);
  ASSERT_TRUE(RunUntil([&] { return SceneShows(LoopbackServer::kHouseVillage); }, 300));
  EXPECT_EQ(BuildingView().HomeAttForm(), nullptr);
  EXPECT_FALSE(qm_MenuHandler->Modal);
}

TEST_F(HouseWalkProgramTest, TheLeapKeyAndAClickLeapWithinTheLightBodyArtsReach) {
  ASSERT_NO_FATAL_FAILURE(EnterTheTown());
  // In the country, where the own horse is not led along (a character
  // leading a horse does not leap).
  server.MoveOwnTo(LoopbackServer::kCountryMap, 168, 1464, 2);
  ASSERT_TRUE(RunUntil([&] { return SceneShows(LoopbackServer::kCountryMap) && OwnMan() && !OwnMan()->Horse; }));
  PlaceOwn(168, 1464);
  // The demo role's light-body art (凌波微步, 2618) at level 100: 6 cells,
  // twice that on the map view. Too far first: leap mode ends, nothing is
  // sent; then 5 cells east.
  struct Case {
    int32_t dx;
    bool sent;
  };
  for (const Case c : {Case{13 * 16, false}, Case{5 * 16, true}}) {
    LeapKey();
    ASSERT_EQ(ManManager->LeapFlag, 1);
    EXPECT_EQ(ManManager->LeapRadius, 12);
    ClickMap(168 + c.dx, 1464);
    EXPECT_EQ(ManManager->LeapFlag, 0);
    server.Poll();
    EXPECT_EQ(LeapRequests().size(), c.sent ? 1u : 0u) << c.dx;
  }
  EXPECT_EQ(LeapRequests().back(), (std::vector<int32_t>{168, 1464, 248, 1464}));
  ASSERT_TRUE(RunUntil([&] { return server.Leaps == 1 && OwnMan()->GetX() == 248 && OwnMan()->GetY() == 1464; }))
      << "own at " << OwnMan()->GetX() << "," << OwnMan()->GetY();
}

// The horse follows the role through the west gate into the country, where
// the leap key refuses a role that leads it; entering the own house leaves
// it at the stable ("马匹寄放至马厩", 0x9F 0x04). The doorway at the room's
// front runs the home's way out and the role stands on the town again, on
// foot: the leap key lights the leap.
TEST_F(HouseWalkProgramTest, TheHorseGoesThroughTheGateAndStaysAtTheStableOfTheHouseWhoseDoorwayLeadsOut) {
  ASSERT_NO_FATAL_FAILURE(EnterTheTown());
  ASSERT_TRUE(RunUntil([&] { return OwnMan() && OwnMan()->Horse; }));
  PlaceOwn(100, 720);
  ClickMap(24, 720);  // the west gate
  ASSERT_TRUE(RunUntil([&] { return SceneShows(LoopbackServer::kCountryMap) && OwnMan()->Horse; }))
      << "own at " << OwnMan()->GetX() << "," << OwnMan()->GetY();
  Step(5);
  ASSERT_NE(OwnMan()->Horse, nullptr) << "the horse came along";
  LeapKey();
  EXPECT_EQ(ManManager->LeapFlag, 0) << "a role that leads a horse does not leap";

  server.MoveOwnTo(LoopbackServer::kTownMap, 680, 470, 4);
  ASSERT_TRUE(RunUntil([&] { return SceneShows(LoopbackServer::kTownMap) && OwnMan()->Horse; }));
  PlaceOwn(680, 470);
  ClickMap(744, 408);  // the step before the own house's door
  ASSERT_TRUE(RunUntil([&] { return SceneShows(gendata::kOwnHouseMap); }));
  EXPECT_EQ(OwnMan()->Horse, nullptr);
  // The note waits in the message log's ticker.
  const auto noted = [](const std::string& line) {
    for (const auto& n : qm_NoteForm->Notices)
      if (n.text == line) return true;
    return false;
  };
  EXPECT_TRUE(noted("马匹寄放至马厩"));
  ASSERT_TRUE(RunUntil([&] { return server.HorseStabled; }, 20));

  // The doorway: the floor cell (23, 25) at the room's front corner.
  ASSERT_NE(BuildingView().ZorKDraw(), nullptr);
  const auto [dx, dy] = CellCentre(*BuildingView().ZorKDraw(), 23, 25);
  program->RunTicks(40);
  const int changes = server.MapChanges;
  ClickMap(dx, dy);
  ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && SceneShows(LoopbackServer::kTownMap); }))
      << "own at " << OwnMan()->GetX() << "," << OwnMan()->GetY();
  EXPECT_EQ(OwnMan()->GetX(), LoopbackServer::kOwnHouseStepX);
  EXPECT_EQ(OwnMan()->GetY(), LoopbackServer::kOwnHouseStepY);
  Step(20);
  EXPECT_EQ(OwnMan()->Horse, nullptr) << "the horse stays in its stable";
  LeapKey();
  EXPECT_EQ(ManManager->LeapFlag, 1);
  // The first leap from there, along the house's front, rises through the
  // air below the door's step and lands on the town.
  const int32_t tx = LoopbackServer::kOwnHouseStepX + 6 * 16, ty = LoopbackServer::kOwnHouseStepY;
  ClickMap(tx, ty);
  ASSERT_TRUE(RunUntil([&] { return server.Leaps == 1 && OwnMan()->GetX() == tx && OwnMan()->GetY() == ty; }))
      << "own at " << OwnMan()->GetX() << "," << OwnMan()->GetY();
  Step(20);
  EXPECT_TRUE(SceneShows(LoopbackServer::kTownMap));
  EXPECT_EQ(server.MapChanges, changes + 1) << "no way back into the house";
}

}  // namespace
}  // namespace shelltest
