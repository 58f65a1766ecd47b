// The real program, headless, against the loopback server: the questions
// and inputs the house stalls open over their windows, the escort agency's
// parcels and the confession wall's menu let the player out by their button
// and by Esc; afterwards the window under the question is closed and a click
// on the ground walks the own character again.
#include <SDL.h>

#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_npcmodule.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_furnitureitemimage.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputform.h"
#include "features/building/pelk_inputqform.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_regraterform.h"
#include "features/building/tzor_zonecompound.h"
#include "features/building/zor_newholy.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/npcservices/npc_service.h"
#include "graphics/qm_menuhandler.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "support/views/building_view.h"
#include "support/views/escort_view.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace home_exits {

class HomeExitsTest;

using namespace modal_exits;
// One modal window and the window left open under it.
using HomeCase = ExitCase<HomeExitsTest>;

class HomeExitsTest : public ModalExitTest<HomeExitsTest> {
 public:
  // 188/17: the purchase stall's one order (5 of item 11002 for 100), of
  // the own house or of another player's.
  void PurchaseStall(bool own) {
    TPelk_homeHandle& home = *BuildingView().HomeHandle();
    home.CurrentHouse.Owner = own ? static_cast<uint32_t>(OwnManOrRoleId()) : 999;
    home.CurrentHouse.Renter = 0;
    server.SendShort(0xBC, std::string{'\x11', '\x03', '\xFA', '\x2A', 5, 0, 100, 0, 0, 0});
    ASSERT_TRUE(RunUntil([] { return Shown(BuildingView().RegraterForm()); }, 300));
    Settle();
  }
  // The keeper presses the catalogue's first row: its quantity and amount.
  void PurchaseQuantity() {
    PurchaseStall(true);
    const TPelk_RegraterForm* stall = BuildingView().RegraterForm();
    Click(TPoint{stall->Left + 150, stall->Top + 87 + 8});
  }
  // A visitor presses the wanted item's cell: the question whether to sell.
  void SaleQuestion() {
    PurchaseStall(false);
    Click(Centre(BuildingView().RegraterForm()->Cells[0]));
  }
  // 188/24: two goods of the own selling stall (its keeper's window).
  void SellingStall() {
    BuildingView().HomeHandle()->CurrentHouse.Owner = static_cast<uint32_t>(OwnManOrRoleId());
    std::string goods(1, '\x18');
    for (int i = 0; i < 2; ++i) goods += PackWord(501) + PackWord(2) + '\x03' + PackLong(10);
    server.SendShort(0xBC, goods);
    ASSERT_TRUE(RunUntil([] { return Shown(BuildingView().ChandleryForm()); }, 300));
    Settle();
  }
  // The keeper presses his first goods row: the question to take it back.
  void TakeBackQuestion() {
    SellingStall();
    const TPelk_ChandleryForm* stall = BuildingView().ChandleryForm();
    Click(TPoint{stall->Left + 420, stall->Top + 87 + 8});
  }
  // The keeper presses a bag cell: the price to sell it for.
  void StallPrice() {
    SellingStall();
    Click(Centre(BuildingView().ChandleryForm()->BagCells[0]));
  }
  // On the black tortoise's headquarters (map 9601), whose beast (kind 2,
  // level 2) stands in the layout the server sends, the beast clicked: the
  // workshop pop-up.
  void WorkshopPopup() {
    OwnMan()->MapNo = 9601;
    server.SendShort(0xA9, std::string{51, 1, 2, 2});
    server.SendShort(0xA9, std::string{53, 0, 0, 0, 0} + std::string{0x3C, 0x0F, 0, 0});
    server.SendHqLayout(std::string{93, 32, 64});
    TMib_NPCModule* beast = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      return BuildingView().MibKBuildingNPC() &&
             (beast = BuildingView().MibKBuildingNPC()->ModuleOfKind(93)) != nullptr &&
             CurrentHolyBeast().Kind == 2;
    }, 100));
    beast->Select();
  }
  // The pop-up's row chosen (1 the workshop, 3 the beast's window, 4 the
  // weapon attributes).
  void WorkshopRow(int32_t row) {
    ASSERT_NO_FATAL_FAILURE(WorkshopPopup());
    ASSERT_TRUE(RunUntil([] { return Shown(BuildingView().ZoneCompoundPop()) != nullptr; }, 20));
    Step(5);
    const Tzor_ZoneCompound_Pop& pop = *BuildingView().ZoneCompoundPop();
    Click(TPoint{pop.Left + 30, pop.Top + 50 + 25 * row});
  }
  // The pop-up's fourth row: the beast's window.
  void HolyBeast() { WorkshopRow(3); }
  // The beast window's feed button: the feeding window.
  void HolyBeastFeeding() {
    ASSERT_NO_FATAL_FAILURE(HolyBeast());
    ASSERT_TRUE(RunUntil([] { return Shown(BuildingView().NewHolyForm()) != nullptr; }, 20));
    Step(5);
    Click(TPoint{440, 415});
  }
  // The escort agency's parcels asked for; one waits (code 73).
  void EscortParcels() {
    NpcService(5, nullptr);
    server.SendShort(0x49, std::string(1, '\x03') + "Ann" + PackWord(11001) + PackWord(0) + '\x00');
  }
};

Tqm_GrBasic* HomeQuestion() { return Shown(BuildingView().HomeOkCancelForm()); }
Tqm_GrBasic* HomeQuestionCancel() { return BuildingView().HomeOkCancelForm()->CancelButton; }
Tqm_GrBasic* PurchaseStallClose() {
  return BuildingView().RegraterForm() ? BuildingView().RegraterForm()->CloseButton : nullptr;
}
Tqm_GrBasic* SellingStallClose() {
  return BuildingView().ChandleryForm() ? BuildingView().ChandleryForm()->CloseButton : nullptr;
}

const HomeCase kCases[] = {
    {"purchase quantity", [](HomeExitsTest& t) { t.PurchaseQuantity(); },
     [] { return Shown(BuildingView().PurchaseQuantityForm()); },
     [] { return BuildingView().PurchaseQuantityForm()->CancelButton; }, nullptr, PurchaseStallClose},
    {"sale question", [](HomeExitsTest& t) { t.SaleQuestion(); }, HomeQuestion, HomeQuestionCancel,
     nullptr, PurchaseStallClose},
    {"take back question", [](HomeExitsTest& t) { t.TakeBackQuestion(); }, HomeQuestion, HomeQuestionCancel,
     nullptr, SellingStallClose},
    {"stall price", [](HomeExitsTest& t) { t.StallPrice(); },
     [] { return Shown(BuildingView().HomeInputForm()); },
     [] { return BuildingView().HomeInputForm()->CancelButton; }, nullptr, SellingStallClose},
    {"escort parcels", [](HomeExitsTest& t) { t.EscortParcels(); },
     [] { return Shown(EscortView().BodyGaurdReciveObjForm()); },
     [] { return EscortView().BodyGaurdReciveObjForm()->CloseButton; }},
    {"escort consignment", [](HomeExitsTest&) { NpcService(4, nullptr); },
     [] { return Shown(EscortView().BodyGaurdItemForm()); },
     [] { return EscortView().BodyGaurdItemForm()->CloseButton; }},
    {"workshop menu", [](HomeExitsTest& t) { t.WorkshopPopup(); },
     [] { return Shown(BuildingView().ZoneCompoundPop()); },
     [] { return ExitOf(BuildingView().ZoneCompoundPop()); }},
    {"workshop", [](HomeExitsTest& t) { t.WorkshopRow(1); }, [] { return Shown(BuildingView().ZoneCompound()); },
     [] { return ExitOf(BuildingView().ZoneCompound()); }},
    {"weapon attributes", [](HomeExitsTest& t) { t.WorkshopRow(4); },
     [] { return Shown(ItemsView().WeaponUpgradeWindow()); }, [] { return ExitOf(ItemsView().WeaponUpgradeWindow()); }},
    {"holy beast", [](HomeExitsTest& t) { t.HolyBeast(); },
     [] { return Shown(BuildingView().NewHolyForm()); },
     [] { return BuildingView().NewHolyForm()->CloseButton; }},
    {"holy beast feeding", [](HomeExitsTest& t) { t.HolyBeastFeeding(); },
     [] { return Shown(BuildingView().HolyGrowItemForm()); },
     [] { return BuildingView().HolyGrowItemForm()->LeaveButton; }},
    {"confession menu", [](HomeExitsTest&) { NpcService(208, nullptr); },
     [] { return Shown(NpcTalkView().TextWindow()); },
     [] { return CloseBoxOf(NpcTalkView().TextWindow()); }},
};

TEST_P(HomeExitsTest, TheWindowClosesAndTheGameTakesInputAgain) {
  const HomeCase& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  InEnteredGame(this, Entry::TownQuietly, [&c, way](auto& t) {
    ASSERT_NO_FATAL_FAILURE(t.LeaveModal(c, way));
    t.ExpectTheGroundWalks();
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, HomeExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

}  // namespace home_exits
}  // namespace shelltest
