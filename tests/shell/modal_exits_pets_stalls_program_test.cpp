// The real program, headless, against the loopback server: the modal
// windows of the pets, the costume and appearance items and the stalls (the
// price list and price input among them) let the player out by their cancel
// or close button and by Esc; a window opened over another gives the modal
// state back to the one below; the pet bag window is modal as soon as the
// pet window hands over to it.
#include <SDL.h>

#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "features/pets/b_devilform.h"
#include "features/pets/pelk_castrateinfo.h"
#include "features/pets/pelk_cutbbinfoform.h"
#include "features/pets/pelk_petskillform.h"
#include "features/pets/pets_module.h"
#include "features/pets/rf_airlightform.h"
#include "features/pets/rf_faceoffform.h"
#include "features/pets/rf_petpointform.h"
#include "features/pets/rf_purelistform.h"
#include "features/pets/rf_petform.h"
#include "features/pets/zor_petbankform.h"
#include "features/trade/stall_forms.h"
#include "features/trade/trade_module.h"
#include "graphics/kits/b_jpganim.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "ui/qm_commandform.h"
#include "ui/qm_messageform.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace pet_stall_exits {

using loopback::LoopbackServer;

class PetStallExitsTest;

using namespace modal_exits;
// One modal window and the window that is modal again afterwards.
using PetStallCase = ExitCase<PetStallExitsTest>;

class PetStallExitsTest : public ModalExitTest<PetStallExitsTest> {
 public:
  // A button of the pet window (the pet command opens it).
  void PetWindowButton(Tqm_Button* Trf_PetForm::*button) {
    ASSERT_TRUE(RunUntil([] { return OwnMan() && OwnMan()->Pet; }));
    qm_CommandForm->RunCommand(2017);
    Trf_PetForm* pets = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (pets = PetsModule::Get().PetForm) && pets->Visible; }, 100));
    Step(40);
    Click(Centre(pets->*button));
    clock->Advance(300);
    Step(3);
  }
  // The pet window's bag button: the pet bag window.
  void PetBag() { PetWindowButton(&Trf_PetForm::BankButton); }
  // The pet bag window's money icon: the money window above it.
  void PetMoney() {
    PetBag();
    ASSERT_TRUE(RunUntil([] { return PetsModule::Get().PetBankForm != nullptr; }, 100));
    Click(TPoint{429, 88});
  }
  // A stall's set-up window (the trade-level stall's item asks for trade
  // level 1), then one of its commands.
  void StallCommand(StallKind kind, int32_t command) {
    const bool timed = kind == StallKind::Timed;
    if (!timed) qm_Role1->FTradeLevel = 1;
    UseItem(timed ? 37148 : 58257);
    TStallInOutItemForm* form = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (form = StallInOutItemForm(kind)) != nullptr; }, 100));
    Step(5);
    TPoint at{-1, -1};
    for (const TStallInOutItemForm::Caption& c : form->Captions)
      if (c.Command == command) at = TPoint{form->Left + c.Rect.Left + 10, form->Top + c.Rect.Top + 8};
    ASSERT_GE(at.X, 0);
    Click(at);
  }
  // The stall's price list (its set-up command 0) with one good in the
  // stall; with `row` the good's row pressed: its price input.
  void StallPrices(bool row) {
    qm_Role1->Stall[0] = RoleStallRec{11001, 0, 0, 3};
    qm_Role1->StallLevel = 1;  // one kind may be priced
    StallCommand(StallKind::TradeLevel, 0);
    TB_SetItemPriceForm* prices = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (prices = TradeModule::Get().B_SetItemPriceForm) && prices->Visible; }, 100));
    if (!row) return;
    ASSERT_TRUE(RunUntil([&] { return !prices->List->RowRects.empty(); }, 20));
    Step(40);
    const TRect r = prices->List->RowRects[0];
    Click(TPoint{prices->Left + prices->List->Left + r.Left + 4, prices->Top + prices->List->Top + r.Top + 4});
  }
  // Another player's stall good on the ground, picked up: the buyer's window.
  void StallBuyer() {
    Tqm_GroundItem* good = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (!GdItemManager) return false;
          for (int32_t i = 0; i < GdItemManager->GetHighWater(); ++i)
            if (Tqm_GroundItem* g = GdItemManager->Items(i); g && g->OwnerKey == LoopbackServer::kStallKeeper)
              good = g;
          return good != nullptr;
        },
        300));
    good->StartDrag();
  }
  // 175/1: the players in jail (player 20001, released at 1000).
  void JailList() { server.SendShort(0xAF, std::string(3, '\x01') + PackLong(20001) + PackLong(1000)); }
  // The little ghost named by the server (183/51), then its item used: its
  // window.
  void LittleGhost() {
    server.SendShort(0xB7, std::string(1, '\x33') + "Gui");
    ASSERT_TRUE(RunUntil([] { return PetsModule::Get().B_DevilForm != nullptr; }, 100));
    UseItem(45030);
  }
  // 175/3: the public-enemy answer "no" to a member of sect 12: the message
  // box says the player is not the sect's enemy.
  void PublicEnemyAnswer() {
    Tqm_Player* player = qm_PlayerManager->Ensure(static_cast<int32_t>(OwnManOrRoleId()));
    ASSERT_NE(player, nullptr);
    player->Sect = 12;
    server.SendShort(0xAF, std::string{'\x03', 0, 0, 0, 0, 0});
  }
  // The self-castration command: its pictures, then the warning.
  void Castration() {
    qm_CommandForm->RunCommand(3011);
    ASSERT_TRUE(RunUntil(
        [&] {
          clock->Advance(200);
          return PetsModule::Get().CastrateInfo != nullptr;
        },
        600));
  }
};

const PetStallCase kCases[] = {
    {"costume list", [](PetStallExitsTest& t) { t.UseItem(58012); },
     [] { return Shown(PetsModule::Get().CutBBInfoForm); },
     [] { return PetsModule::Get().CutBBInfoForm->CancelButton; }},
    {"appearance", [](PetStallExitsTest& t) { t.UseItem(40759); },
     [] { return Shown(PetsModule::Get().FaceOffForm); }, [] { return PetsModule::Get().FaceOffForm->CancelButton; }},
    {"sky lantern", [](PetStallExitsTest& t) { t.UseItem(40497); },
     [] { return Shown(PetsModule::Get().AirLightForm); }, [] { return PetsModule::Get().AirLightForm->CloseButton; }},
    {"pet bag", [](PetStallExitsTest& t) { t.PetBag(); }, [] { return Shown(PetsModule::Get().PetBankForm); },
     [] { return PetsModule::Get().PetBankForm->CloseButton; }},
    // The points window leaves the pet window open, not modal.
    {"pet points", [](PetStallExitsTest& t) { t.PetWindowButton(&Trf_PetForm::PointButton); },
     [] { return PetsModule::Get().PetForm ? Shown(PetsModule::Get().PetForm->PointForm) : nullptr; },
     [] { return PetsModule::Get().PetForm->PointForm->CancelButton; }},
    // The skill button of a pet that has learnt skills: its skill window.
    {"pet skills", [](PetStallExitsTest& t) { t.PetWindowButton(&Trf_PetForm::SkillButton); },
     [] { return Shown(PetsModule::Get().PetSkillForm); }, [] { return CloseBoxOf(PetsModule::Get().PetSkillForm); }},
    {"pet money", [](PetStallExitsTest& t) { t.PetMoney(); }, [] { return Shown(PetsModule::Get().PetMoneyForm); },
     [] { return PetsModule::Get().PetMoneyForm->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(PetsModule::Get().PetBankForm); }},
    {"stall hawking", [](PetStallExitsTest& t) { t.StallCommand(StallKind::TradeLevel, 1); },
     [] { return Shown(TradeModule::Get().B_SetHawkString); },
     [] { return TradeModule::Get().B_SetHawkString->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(TradeModule::Get().B_StallInOutItemForm); }},
    {"stall money", [](PetStallExitsTest& t) { t.StallCommand(StallKind::Timed, 5); },
     [] { return Shown(TradeModule::Get().zor_InputEditForm_Money); },
     [] { return TradeModule::Get().zor_InputEditForm_Money->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(TradeModule::Get().K_StallInOutItemForm); }},
    {"stall prices", [](PetStallExitsTest& t) { t.StallPrices(false); },
     [] { return Shown(TradeModule::Get().B_SetItemPriceForm); },
     [] { return CloseBoxOf(TradeModule::Get().B_SetItemPriceForm); },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(TradeModule::Get().B_StallInOutItemForm); }},
    {"stall price input", [](PetStallExitsTest& t) { t.StallPrices(true); },
     [] { return Shown(TradeModule::Get().B_InputPriceForm); },
     [] { return TradeModule::Get().B_InputPriceForm->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(TradeModule::Get().B_SetItemPriceForm); }},
    {"stall buyer", [](PetStallExitsTest& t) { t.StallBuyer(); },
     [] { return Shown(TradeModule::Get().K_StallTradeForm); },
     [] { return TradeModule::Get().K_StallTradeForm->CancelButton; }},
    {"jail list", [](PetStallExitsTest& t) { t.JailList(); },
     [] { return Shown(PetsModule::Get().PureListForm); }, [] { return PetsModule::Get().PureListForm->CloseButton; }},
    {"message box", [](PetStallExitsTest& t) { t.PublicEnemyAnswer(); }, [] { return Shown(qm_MessageForm); },
     [] { return qm_MessageForm->OkButton; }},
    {"little ghost", [](PetStallExitsTest& t) { t.LittleGhost(); }, [] { return Shown(PetsModule::Get().B_DevilForm); },
     [] { return PetsModule::Get().B_DevilForm->CloseButton; }},
    {"castration", [](PetStallExitsTest& t) { t.Castration(); }, [] { return Shown(PetsModule::Get().CastrateInfo); },
     [] { return PetsModule::Get().CastrateInfo->CancelButton; }},
};

TEST_P(PetStallExitsTest, TheWindowClosesAndGivesTheModalStateBack) {
  ASSERT_TRUE(EnterTownQuietly());
  LeaveModal(kCases[std::get<0>(GetParam())], std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Windows, PetStallExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

}  // namespace pet_stall_exits
}  // namespace shelltest
