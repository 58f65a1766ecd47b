// The real program, headless, on the loopback server's carts in the demo
// town: the timetable places cart 103 on its leg by the game clock, it
// arrives and the own character boards (the cart's interior scene is
// loaded), the get-off button's question sends the leave request, the cart
// departs, and boarding the ferry shows the ferry passenger panel. The own
// child rides along: it boards and gets off with its parent. Seen from
// inside, the moving cart shows its passengers and their children alone.
// A passenger's mercenary is not drawn.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "drawn_objects.h"
#include "features/sea/drel_boatmenutemp.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_cartpop.h"
#include "features/sea/drel_cartschedule.h"
#include "graphics/dxsurface.h"
#include "loopback/loopback_men.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/mib_effect.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "support/hex.h"
#include "support/views/sea_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/drel_childmanager.h"
#include "world/qm_car.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace shelltest {
namespace carts_program_test {

using Server = loopback::LoopbackServer;
using cartlines::CartPoint;

// Line 1's leg 5-6 in the town as the sample data lays it: north along
// x 1880, then west along y 600 to the stop, a waypoint every 200 pixels;
// cart 103 (departing at minute 360) reaches the stop at minute 661.
const CartPoint kTownLeg[] = {{1880, 1400}, {1880, 1200}, {1880, 1000}, {1880, 800}, {1880, 600},
                              {1680, 600},  {1480, 600},  {1280, 600},  {1080, 600}, {880, 600}};

// Where the timetable puts the cart at a game minute: the waypoint the
// remaining distance (5 x 700 / 2.3 pixels a minute) reaches back from the
// stop, the middle one when the leg is shorter.
CartPoint TimetablePoint(int32_t minute) {
  const float rest = static_cast<float>(TDrel_CartManager::MinutesAhead(661, minute) * 5 * 700) / 2.3f;
  const int last = static_cast<int>(std::size(kTownLeg)) - 1;
  for (int k = last; k >= 1; --k)
    if (static_cast<float>(200 * (last - k + 1)) >= rest) return kTownLeg[k];
  return kTownLeg[last / 2];
}

class CartsProgramTest : public ProgramLoopbackTest {
 protected:
  // The own character, with its child, in the town; cart 103 arrives at the
  // stop and the own character boards it.
  void BoardWithChild() {
    server.GiveDemoChild = true;
    ASSERT_TRUE(EnterTownQuietly());
    ASSERT_TRUE(RunUntil([] { return ChildManager && ChildManager->OwnChild && SeaView().CartManager(); }, 200));
    TDrel_CartManager& carts = *SeaView().CartManager();
    server.StartDemoCarts();
    ASSERT_TRUE(RunUntil([&] { return carts.FindCart(Server::kDemoCart) >= 0; }));
    EXPECT_EQ(ChildManager->OwnChild->CartId, 0);
    server.ArriveDemoCart();
    ASSERT_TRUE(RunUntil([] { return qm_Role1->FCarriageId == Server::kDemoCart; }));
  }
};

TEST_F(CartsProgramTest, TheTimetablePlacesTheCartWhichCarriesTheOwnCharacter) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == Server::kTownMap && !qm_SceneCtrl->SceneWait &&
           SeaView().CartManager();
  }));
  TDrel_CartManager& carts = *SeaView().CartManager();
  const int32_t before = qm_SceneCtrl->GameMinuteOfDay();
  server.StartDemoCarts();
  ASSERT_TRUE(RunUntil([&] { return carts.FindCart(Server::kDemoCart) >= 0 && carts.FindCart(Server::kDemoFerry) >= 0; }));
  const int32_t after = qm_SceneCtrl->GameMinuteOfDay();
  TDrel_Cart& cart = *carts.Items(carts.FindCart(Server::kDemoCart));
  // Placed on its waypoint and walking on from there toward the stop.
  const CartPoint placed{cart.StartX, cart.StartY};
  EXPECT_TRUE(placed == TimetablePoint(before) || placed == TimetablePoint(after))
      << placed.X << "," << placed.Y << " at minute " << before;
  EXPECT_EQ(cart.FromNode, 5);
  EXPECT_EQ(cart.ToNode, 6);
  EXPECT_EQ(cart.AtStation, 0);
  EXPECT_EQ(carts.Items(carts.FindCart(Server::kStandingCart))->PassengerCount(), 1);

  // It arrives and the own character boards: the cart's interior is loaded.
  server.ArriveDemoCart();
  ASSERT_TRUE(RunUntil([] { return qm_Role1->FCarriageId == Server::kDemoCart; }));
  EXPECT_EQ(cart.AtStation, 1);
  EXPECT_EQ(cart.Moving, 0);
  EXPECT_EQ(cart.X, 880);
  EXPECT_EQ(cart.Y, 600);
  EXPECT_EQ(cart.Seats[Server::kCartSeat], Server::LoginReply{}.loginId);
  ASSERT_NE(SceneHandle, nullptr);
  EXPECT_EQ(SceneHandle->CurrentName, "0007");

  // The get-off question, answered yes, sends the leave request; the server
  // lets the passenger off and the cart departs along its next leg.
  carts.AskLeave();
  ASSERT_NE(qm_OKCancelForm, nullptr);
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm->Visible && qm_OKCancelForm->Asking(); }));
  EXPECT_EQ(qm_OKCancelForm->Prompt, "确定要在此站下车？");
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return !server.CartLeaves.empty() && qm_Role1->FCarriageId == 0 && cart.Moving == 1; }));
  ASSERT_EQ(server.CartLeaves.size(), 1u);
  EXPECT_EQ(test_support::Hex(server.CartLeaves[0]), "02 67 00 0A 07");
  ASSERT_TRUE(RunUntil([&] { return cart.X != 880 || cart.Y != 600; }, 200));
  EXPECT_EQ(cart.FromNode, 6);

  // Boarding the ferry puts the ferry passenger panel in the control panel's place.
  server.BoardDemoFerry();
  ASSERT_TRUE(RunUntil([] { return qm_Role1->FCarriageId == Server::kDemoFerry && SeaView().FerryPanel(); }));
  EXPECT_TRUE(SeaView().FerryPanel()->Visible);
  ASSERT_NE(qm_ControlForm, nullptr);
  EXPECT_FALSE(qm_ControlForm->Visible);
  EXPECT_EQ(SceneHandle->CurrentName, "0109");
}

// The own child rides with its parent: it takes the cart on boarding and
// gets off with the parent when the server lets the passenger go.
TEST_F(CartsProgramTest, TheOwnChildBoardsAndLeavesWithItsParent) {
  ASSERT_NO_FATAL_FAILURE(BoardWithChild());
  TDrel_CartManager& carts = *SeaView().CartManager();
  TDrel_ChildMan& child = *ChildManager->OwnChild;
  Tqm_Man& own = *OwnMan();
  EXPECT_EQ(child.CartId, Server::kDemoCart);

  // The get-off question, answered yes: the server lets the passenger go
  // and the child leaves the cart with its parent.
  carts.AskLeave();
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Visible && qm_OKCancelForm->Asking(); }, 20));
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([] { return qm_Role1->FCarriageId == 0; }));
  EXPECT_EQ(child.CartId, 0);
  EXPECT_EQ(carts.RidingCart(own.Id), 0);
  EXPECT_LE(std::abs(child.X - own.X), 45);
  EXPECT_LE(std::abs(child.Y - own.Y), 45);
}

// The own moving cart, clicked, shows the ride from inside: the map view
// draws the interior with the passengers at their seats and the own child
// beside its parent, and nothing else of the town (the crowd, the cart
// standing at the stop and its passenger).
TEST_F(CartsProgramTest, TheRideSeenFromInsideDrawsItsPassengersAndTheirChildren) {
  ASSERT_NO_FATAL_FAILURE(BoardWithChild());
  TDrel_CartManager& carts = *SeaView().CartManager();
  const TDrel_ChildMan& child = *ChildManager->OwnChild;
  const Tqm_Man& own = *OwnMan();
  TDrel_Cart& cart = *carts.Items(carts.FindCart(Server::kDemoCart));
  server.DepartDemoCart();
  ASSERT_TRUE(RunUntil([&] { return cart.Moving == 1 && cart.AtStation == 0; }));
  Step(2);
  // The own moving cart answers its click with the inside view.
  cart.Click();
  ASSERT_TRUE(RunUntil([&] { return carts.InsideView == 1; }, 20));
  Step(2);
  const CartPoint seat = cartlines::SeatPosition(cart.Line, Server::kCartSeat);
  std::vector<std::string> expected{DrawnAt("own", seat.X, seat.Y), DrawnAt("child", child.X, child.Y)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(DrawnObjects({{&own, "own"}, {&child, "child"}}), expected);
}

// Seen from inside, the ride's two buttons stand at the top of the screen,
// 36 pixels square: (390, 20) asks to get off (the moving cart says to
// wait), (345, 20) ends the inside view and hides them both.
TEST_F(CartsProgramTest, TheRideButtonsAtTheTopOfTheScreenGetOffOrEndTheInsideView) {
  ASSERT_NO_FATAL_FAILURE(BoardWithChild());
  TDrel_CartManager& carts = *SeaView().CartManager();
  TDrel_Cart& cart = *carts.Items(carts.FindCart(Server::kDemoCart));
  server.DepartDemoCart();
  ASSERT_TRUE(RunUntil([&] { return cart.Moving == 1 && cart.AtStation == 0; }));
  Step(2);
  cart.Click();
  ASSERT_TRUE(RunUntil([&] { return carts.InsideView == 1; }, 20));
  Tqm_GrBasic* view = SeaView().RideViewButton();
  Tqm_GrBasic* off = SeaView().GetOffButton();
  ASSERT_TRUE(RunUntil([&] { return view->Visible && off->Visible; }, 20));
  Click(TPoint{408, 38});
  EXPECT_TRUE(RunUntil(
      [] {
        for (const auto& n : qm_NoteForm->Notices)
          if (n.text == "还未靠站请稍候") return true;
        return false;
      },
      20));
  EXPECT_EQ(carts.InsideView, 1);
  Click(TPoint{363, 38});
  EXPECT_EQ(carts.InsideView, 0);
  EXPECT_TRUE(RunUntil([&] { return !view->Visible && !off->Visible; }, 20));
}

// The followers of another character who rides a cart: a mercenary goes
// along unseen, a traveller shows; the same mercenary of one who does not
// ride shows. Whether one shows is read off the screen around its place:
// the frame with it against the same frame once the server has taken it
// away again (0x86, kind 0).
TEST_F(CartsProgramTest, APassengersMercenaryIsNotDrawnButHisTravellerIs) {
  // The crowd holds still: its clock stays at its start.
  server.CrowdClock = [] { return uint64_t{0}; };
  ASSERT_NE(EnterTown(), nullptr);
  TDrel_CartManager& carts = *SeaView().CartManager();
  server.StartDemoCarts();
  ASSERT_TRUE(RunUntil([&] { return carts.FindCart(Server::kStandingCart) >= 0; }));
  // Two of the crowd on the screen, away from the own character (not of the
  // ten who walk); the first boards the cart at the stop (185/4).
  std::vector<uint32_t> standing;
  for (uint32_t id = 20011; id <= 20036 && standing.size() < 2; ++id) {
    const Tqm_Man* m = ManManager->FindMan(id);
    if (!m) continue;
    const int32_t sx = m->X - qm_MapCtrl->OriginX, sy = m->Y - qm_MapCtrl->OriginY;
    if (sx >= 100 && sx < 700 && sy >= 160 && sy < 500 && std::abs(sx - 400) > 100) standing.push_back(id);
  }
  ASSERT_EQ(standing.size(), 2u);
  const uint32_t passenger = standing[0], other = standing[1];
  server.SendShort(0xB9, std::string(1, '\x04') + PackWord(Server::kStandingCart) + std::string(1, '\0') +
                             PackLong(passenger) + std::string(1, '\x04'));
  ASSERT_TRUE(RunUntil([&] { return carts.RidingCart(passenger) == Server::kStandingCart; }));
  ASSERT_EQ(carts.RidingCart(other), 0);
  // The pixels around the follower of that kind that change when the
  // server takes it away from the owner again; -1 when it never came.
  const auto shownPixels = [this](uint32_t owner, uint16_t kind) -> int {
    const auto follower = [owner] {
      const Tqm_Man* man = ManManager->FindMan(owner);
      return man ? man->Followers[Tqm_Man::kBodyguardCar] : nullptr;
    };
    server.SendShort(0x86, loopback::Bodyguard(owner, kind));
    if (!RunUntil([&] { return follower() && follower()->Kind == kind; }, 50)) return -1;
    for (int i = 0; i < 20; ++i) {  // to its place behind its owner
      clock->Advance(200);
      Step();
    }
    program->Input().InjectMouseMove(790, 590);
    Step(2);
    const int32_t fx = follower()->X - qm_MapCtrl->OriginX, fy = follower()->Y - qm_MapCtrl->OriginY;
    const auto around = [fx, fy] {
      std::vector<uint16_t> pixels;
      for (int32_t y = std::max(0, fy - 120); y <= std::min(599, fy + 5); ++y)
        for (int32_t x = std::max(0, fx - 25); x <= std::min(799, fx + 25); ++x)
          pixels.push_back(DXDraw->Surface.Pixel(x, y));
      return pixels;
    };
    const std::vector<uint16_t> with = around();
    server.SendShort(0x86, loopback::Bodyguard(owner, 0));
    if (!RunUntil([&] { return follower() == nullptr; }, 50)) return -1;
    const std::vector<uint16_t> without = around();
    int changed = 0;
    for (size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i];
    return changed;
  };
  constexpr uint16_t kMercenary = 43001, kTraveller = 51019;
  EXPECT_EQ(shownPixels(passenger, kMercenary), 0);
  EXPECT_GT(shownPixels(passenger, kTraveller), 0);
  EXPECT_GT(shownPixels(other, kMercenary), 0);
}

// The timetable at station 10: its route list shows ten entries a page; the
// page button turns to the last ten and a press on the first of them lists
// route 2's run leaving at 寅, seven rows at a time beside the thumb.
TEST_F(CartsProgramTest, TheTimetableListsTheRoutesTenAPage) {
  ASSERT_TRUE(EnterQuietGame());
  TMib_Effect timetable;
  timetable.Kind = 27;
  timetable.Code = 6;
  timetable.Code2 = 10;
  SceneHooks.RunNpcServiceEffect(timetable, nullptr);
  TDrel_CartSchedule* table = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (table = SeaView().CartSchedule()) && table->Visible; }, 50));
  Step(40);
  Click(TPoint{table->Left + 210, table->Top + 54});  // the route arrow
  TDrel_CartSchedulePop& routes = *table->RoutePop;
  ASSERT_TRUE(RunUntil([&] { return routes.Visible; }, 20));
  ExpectScreen(TRect{table->Left, table->Top, table->Left + table->Width, table->Top + table->Height},
               "cart_timetable_routes");
  Click(Centre(routes.PageDownButton));
  clock->Advance(300);
  Step(3);
  EXPECT_EQ(routes.Page, 1);
  Click(TPoint{routes.Left + 20, routes.Top + 14});
  ASSERT_TRUE(RunUntil([&] { return !routes.Visible && table->RowCount == 10; }, 20));
  EXPECT_EQ(table->TimeColumn[0], "约 寅时 0 刻");
  EXPECT_EQ(table->ShownRows, 7);
  program->Input().InjectMouseMove(0, 0);
  Step(2);
  ExpectScreen(TRect{table->Left, table->Top, table->Left + table->Width, table->Top + table->Height},
               "cart_timetable_run");
}

}  // namespace carts_program_test
}  // namespace shelltest
