// The real program, headless, against the loopback server: the modal
// windows of the docks, the carts and ferries and the sea headquarters let
// the player out by their close (or cancel) button and by Esc; afterwards no
// window holds the game.
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

#include "base/qm_bytes.h"
#include "features/sea/drel_allotwork.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_cart.h"
#include "features/sea/drel_cartgoal.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_cartschedule.h"
#include "features/sea/drel_cartticket.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_donewboat.h"
#include "features/sea/drel_doshipitem.h"
#include "features/sea/drel_invitman.h"
#include "features/sea/drel_mainselform.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/drel_selrebuildship.h"
#include "features/sea/xut_feedstbeast.h"
#include "features/sea/xut_feedstbeastform.h"
#include "features/sea/xut_inquiredepotform.h"
#include "gamedata/cart_lines.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/views/npctalk_view.h"
#include "support/views/sea_view.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace sea_exits {

class SeaExitsTest;

using namespace modal_exits;
using SeaExitCase = ExitCase<SeaExitsTest>;

class SeaExitsTest : public ModalExitTest<SeaExitsTest> {
 public:
  // A dock service of the scene's NPCs: 63 the shipyard, 64 the harbour,
  // 69 the supply dock.
  void DockService(int32_t code) {
    // The sample role's pet and horse would keep it ashore.
    qm_Role1->FPetIndex = 0;
    OwnMan()->Dismount();
    SceneHooks.RunNpcServiceCode(code, nullptr);
  }
  // The server's ship market.
  void Market() { server.SendDocksMarket(); }
  // Row `row` of the open dock menu clicked.
  void DockRow(int32_t row) {
    TDrel_MainSelForm* menu = SeaView().DockMenu();
    ASSERT_NE(menu, nullptr);
    Settle();
    Click(TPoint{menu->Left + 150, menu->Top + menu->FirstRowTop + row * menu->RowPitch + 6});
  }
  // The harbour's supplies row: the server lists the ships to supply.
  void ShipChooser() {
    DockService(64);
    DockRow(3);
  }
  // The first ship chosen: the server sends its supplies.
  void ShipSupplies() {
    qm_Role1->FMoney = 50000;
    ShipChooser();
    ASSERT_TRUE(RunUntil([] { return SeaView().SelReBuildShip() && !SeaView().SelReBuildShip()->Ids.empty(); }));
    Settle();
    Click(TPoint{SeaView().SelReBuildShip()->Left + 40, SeaView().SelReBuildShip()->Top + 85});
  }
  // A cart service of a station's NPC (5 the ticket office, 6 the
  // timetable) at station 10.
  static void CartService(int32_t code) { Service27(code, 10); }
  // The town's timetable with a cart standing at its stop; with a ticket
  // of its line the cart clicked: the choice of the stop to ride to.
  void CartRide() {
    ASSERT_TRUE(RunUntil([] { return SeaView().CartManager() != nullptr; }));
    server.StartDemoCarts();
    TDrel_CartManager& carts = *SeaView().CartManager();
    ASSERT_TRUE(RunUntil([&] { return carts.FindCart(loopback::LoopbackServer::kStandingCart) >= 0; }));
    TDrel_Cart& cart = *carts.Items(carts.FindCart(loopback::LoopbackServer::kStandingCart));
    ASSERT_EQ(cart.AtStation, 1);
    ASSERT_NO_FATAL_FAILURE(GiveCarried(CartLines::TicketItemOf(cart.Line)));
    OwnMan()->Dismount();  // the sample role's horse may not board
    Step(5);
    Click(TPoint{cart.X - qm_MapCtrl->OriginX, cart.Y - qm_MapCtrl->OriginY - 30});
  }
  // The own ship's voyage begins: boarded at sea, its departure supplies
  // and a guest aboard.
  void Voyage() {
    server.StartSailing();
    ASSERT_TRUE(RunUntil([] {
      return SeaView().InvitManGetOnShip() && SeaView().InvitManGetOnShip()->Names.size() == 1;
    }));
  }
  // The boarding invitation's "set out" with the guest aboard: the crew
  // posts before the departure (kind 1).
  void SetOutPosts() {
    ASSERT_NO_FATAL_FAILURE(Voyage());
    Step(40);
    Click(Centre(SeaView().InvitManGetOnShip()->SetOutButton));
  }
  // The voyage set out with the guest at standby (the allotment's OK, then
  // yes to the departure), then the panel's fifth command: the crew posts
  // (kind 2, with its close box).
  void CrewPosts() {
    ASSERT_NO_FATAL_FAILURE(SetOutPosts());
    ASSERT_TRUE(RunUntil([] { return SeaView().AllotWork() != nullptr; }));
    Step(40);
    Click(Centre(SeaView().AllotWork()->OkButton));
    ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Asking(); }));
    Step(40);
    Click(Centre(qm_OKCancelForm->OkButton));
    TDrel_CtrlBoat* panel = SeaView().BoatPanel();
    ASSERT_TRUE(RunUntil([&] {
      return SeaView().AllotWork() == nullptr && panel && panel->Visible && !qm_MenuHandler->Modal &&
             SeaView().BoatManager()->ControlActive == 1;
    }));
    Step(40);
    Click(Centre(panel->Buttons[5]));
  }
  // A new ship of the first kind named at the shipyard (the sample role
  // holds none of the materials, so the kind and name are given as the
  // prompt would), then an empty worker place of its yard clicked: the
  // part order.
  void ShipItems() {
    DockService(63);
    DockRow(0);
    ASSERT_TRUE(RunUntil([] { return SeaView().DoNewBoat() != nullptr; }));
    SeaView().DoNewBoat()->Selected = 1;
    SeaView().DoNewBoat()->OnNameEntered(true, "Sea");
    ASSERT_TRUE(RunUntil([] {
      return SeaView().BuildShip() && SeaView().BuildShip()->PicturesLoaded && qm_SceneCtrl->SceneKind == 5 &&
             SeaView().BuildShip()->Entry(1, 1).PartId == 20;
    }));
    TDrel_BuildShip& yard = *SeaView().BuildShip();
    ASSERT_EQ(yard.Worker(2).PartId, 0);
    const TDrel_BuildShip::Rect& place = yard.Rects[1];
    Step(10);
    Click(TPoint{(place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2});
  }
  // Command 5025 in the headquarters' hall (map 2885), then the stock the
  // server sends: two large mines in store.
  void Stock() {
    OwnMan()->MapNo = 2885;
    qm_CommandForm->RunCommand(5025);
    server.SendShort(0xC2, std::string(1, '\x02') + PackWord(49056) + PackWord(0) + "\xC8" + PackWord(2));
  }
  // The own organisation (7, led by the own character) holds the sea
  // headquarters (the ninth holder of the role notices); its menu's row
  // chosen.
  void HeadquartersRow(int32_t row) {
    qm_Role1->SetOwnOrgId(7);
    Tqm_Organization* org = qm_OrgManager->Items(qm_OrgManager->AddSlot(7));
    org->Members[0] = {static_cast<uint32_t>(OwnMan()->Id), 1};
    std::string holders{6, 9};
    for (uint8_t i = 1; i <= 9; ++i) holders += PackWord(i == 9 ? 7 : static_cast<uint16_t>(20 + i));
    server.SendShort(0x9D, holders);
    ASSERT_TRUE(RunUntil([] { return qm_OrgManager->SeaHqOrgId == 7; }, 50));
    SceneHooks.RunNpcServiceCode(132, nullptr);
    TDrel_Form* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = NpcTalkView().TextWindow()) && menu->Visible; }, 50));
    Settle();
    const TRect r = menu->DrawnRowRect(row - 1);
    Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
  }
  // The sacred beast's panel with the state the server sends.
  void BeastPanel() {
    HeadquartersRow(3);
    ASSERT_TRUE(RunUntil([] { return SeaView().FeedStBeast() != nullptr; }, 50));
    server.SendShort(0xC2, std::string{4, 1} + PackLong(750) + PackLong(77));
  }
  // The panel's feed button: the item feeding window.
  void BeastFeeding() {
    BeastPanel();
    ASSERT_TRUE(RunUntil([] { return SeaView().FeedStBeast() && SeaView().FeedStBeast()->Visible; }, 50));
    Settle();
    Click(TPoint{560, 335});
  }
};

// The boarding invitation's way out by the mouse: its guests dismissed,
// then "set out" without guests asks whether to depart, and "no" keeps the
// ship in port and closes the window.
std::optional<TPoint> LeaveBoarding() {
  if (qm_OKCancelForm && qm_OKCancelForm->Asking()) return CentreOf(qm_OKCancelForm->CancelButton);
  TDrel_InvitManGetOnShip* window = SeaView().InvitManGetOnShip();
  if (!window) return std::nullopt;
  return CentreOf(window->Names.empty() ? window->SetOutButton : window->DismissButton);
}

// The set-out crew posts' way out by the mouse: OK, which asks whether to
// depart, and "no", which keeps the ship in port and closes the window.
std::optional<TPoint> LeaveSetOutPosts() {
  if (qm_OKCancelForm && qm_OKCancelForm->Asking()) return CentreOf(qm_OKCancelForm->CancelButton);
  TDrel_AllotWork* window = SeaView().AllotWork();
  if (!window) return std::nullopt;
  return CentreOf(window->OkButton);
}

const SeaExitCase kCases[] = {
    {"shipyard menu", [](SeaExitsTest& t) { t.DockService(63); }, [] { return Shown(SeaView().DockMenu()); },
     [] { return CloseBoxOf(SeaView().DockMenu()); }},
    {"harbour menu", [](SeaExitsTest& t) { t.DockService(64); }, [] { return Shown(SeaView().DockMenu()); },
     [] { return CloseBoxOf(SeaView().DockMenu()); }},
    {"supply dock menu", [](SeaExitsTest& t) { t.DockService(69); },
     [] { return Shown(SeaView().DockMenu()); }, [] { return CloseBoxOf(SeaView().DockMenu()); }},
    {"ship market", [](SeaExitsTest& t) { t.Market(); },
     [] { return Shown(SeaView().DockMenu()); }, [] { return CloseBoxOf(SeaView().DockMenu()); }},
    {"new ship",
     [](SeaExitsTest& t) {
       t.DockService(63);
       t.DockRow(0);
     },
     [] { return Shown(SeaView().DoNewBoat()); }, [] { return CloseBoxOf(SeaView().DoNewBoat()); }},
    {"ship chooser", [](SeaExitsTest& t) { t.ShipChooser(); }, [] { return Shown(SeaView().SelReBuildShip()); },
     [] { return CloseBoxOf(SeaView().SelReBuildShip()); }},
    {"ship supplies", [](SeaExitsTest& t) { t.ShipSupplies(); }, [] { return Shown(SeaView().SeaSupply()); },
     [] { return CloseBoxOf(SeaView().SeaSupply()); }},
    {"ticket office", [](SeaExitsTest&) { SeaExitsTest::CartService(5); },
     [] { return Shown(SeaView().CartTicket()); },
     [] { return static_cast<Tqm_GrBasic*>(SeaView().CartTicket()->CloseButton); }},
    {"timetable", [](SeaExitsTest&) { SeaExitsTest::CartService(6); },
     [] { return Shown(SeaView().CartSchedule()); }, [] { return ExitOf(SeaView().CartSchedule()); }},
    {"cart ride", [](SeaExitsTest& t) { t.CartRide(); }, [] { return Shown(SeaView().CartGoal()); },
     [] { return SeaView().CartGoal()->CancelButton; }},
    // A voyage's departure supplies with a guest aboard: the boarding
    // invitation of the captain.
    {"boarding invitation",
     [](SeaExitsTest& t) { t.Voyage(); },
     [] { return Shown(SeaView().InvitManGetOnShip()); }, LeaveBoarding},
    {"crew posts", [](SeaExitsTest& t) { t.CrewPosts(); }, [] { return Shown(SeaView().AllotWork()); },
     [] { return SeaView().AllotWork()->CloseButton; }},
    // Before the departure the posts' only way out is OK and the question
    // it asks; Esc presses OK and then answers no.
    {"set out crew posts", [](SeaExitsTest& t) { t.SetOutPosts(); }, [] { return Shown(SeaView().AllotWork()); },
     LeaveSetOutPosts, nullptr, nullptr, nullptr, 2},
    {"ship items", [](SeaExitsTest& t) { t.ShipItems(); }, [] { return Shown(SeaView().DoShipItem()); },
     [] { return CloseBoxOf(SeaView().DoShipItem()); }},
    {"headquarters stock", [](SeaExitsTest& t) { t.Stock(); },
     [] { return Shown(SeaView().InquireDepotForm()); },
     [] { return CloseBoxOf(SeaView().InquireDepotForm()); }},
    {"sacred beast", [](SeaExitsTest& t) { t.BeastPanel(); }, [] { return Shown(SeaView().FeedStBeast()); },
     [] { return CloseBoxOf(SeaView().FeedStBeast()); }},
    {"beast feeding", [](SeaExitsTest& t) { t.BeastFeeding(); },
     [] { return Shown(SeaView().FeedStBeastForm()); },
     [] { return CloseBoxOf(SeaView().FeedStBeastForm()); }},
    {"feeding price", [](SeaExitsTest& t) { t.HeadquartersRow(4); },
     [] { return Shown(SeaView().RewardFeedForm()); },
     [] { return ExitOf(SeaView().RewardFeedForm()); }},
};

TEST_P(SeaExitsTest, TheWindowClosesAndTheGameTakesInputAgain) {
  const auto& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  InEnteredGame(this, Entry::QuietScene, [&c, way](auto& t) {
    t.LeaveModal(c, way);
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, SeaExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

}  // namespace sea_exits
}  // namespace shelltest
