// The real program, headless, against the loopback server: the modal
// windows of the pets (the pet's errands, the pet trade's item choice), the
// mercenaries and their mode chooser, the guardian god's points, the
// organisation merge and dissolve questions, the costume and appearance
// items and the stalls (the price list, the price input and the stall's
// style among them) let the player out by their cancel or close button and
// by Esc; a window opened over another gives the modal state back to the
// one below; the pet bag window is modal as soon as the pet window hands
// over to it.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "features/npcservices/npc_service.h"
#include "features/pets/b_devilform.h"
#include "features/pets/pelk_castrateinfo.h"
#include "features/pets/pelk_cutbbinfoform.h"
#include "features/pets/pelk_petskillform.h"
#include "features/pets/rf_airlightform.h"
#include "features/pets/rf_faceoffform.h"
#include "features/pets/rf_itemselectform.h"
#include "features/pets/rf_mercenaryform.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petpointform.h"
#include "features/pets/rf_pettradeform.h"
#include "features/pets/rf_purelistform.h"
#include "features/pets/rf_textinputform.h"
#include "features/pets/zor_godangel.h"
#include "features/pets/zor_petbankform.h"
#include "features/pets/zor_petlifeskillform.h"
#include "features/trade/stall_forms.h"
#include "features/trade/stall_rules.h"
#include "graphics/kits/b_jpganim.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "loopback/loopback_server.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "scene/mib_draw.h"
#include "stall_room.h"
#include "support/views/lists_view.h"
#include "support/views/pets_view.h"
#include "support/views/trade_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace pet_stall_exits {

using loopback::LoopbackServer;

class PetStallExitsTest;
TSetItemPriceForm* PriceList(StallKind kind);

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
    ASSERT_TRUE(RunUntil([&] { return (pets = PetsView().PetForm()) && pets->Visible; }, 100));
    Settle();
    Click(Centre(pets->*button));
    clock->Advance(300);
    Step(3);
  }
  // The pet window's bag button: the pet bag window.
  void PetBag() { PetWindowButton(&Trf_PetForm::BankButton); }
  // The pet bag window's money icon: the money window above it.
  void PetMoney() {
    PetBag();
    ASSERT_TRUE(RunUntil([] { return PetsView().PetBankForm() != nullptr; }, 100));
    Click(TPoint{429, 88});
  }
  // A stall's set-up window (the trade-level stall's item asks for stall
  // level 1), then one of its commands.
  void StallCommand(StallKind kind, int32_t command) {
    const bool timed = kind == StallKind::Timed;
    if (!timed) qm_Role1->StallLevel = 1;
    if (timed) {
      ASSERT_NO_FATAL_FAILURE(StallTerm());
    }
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
  // The stall's set-up window (the trade-level stall's item, the timed
  // stall's item).
  void StallSetUp(StallKind kind) {
    if (kind != StallKind::Timed) qm_Role1->StallLevel = 1;
    UseItem(kind == StallKind::Timed ? 37148 : 58257);
  }
  // The stall's price list (its set-up command 0) with one good in the
  // stall; with `row` the good's row pressed: its price input.
  void StallPrices(bool row, StallKind kind = StallKind::TradeLevel) {
    qm_Role1->Stall[0] = RoleStallRec{11001, 0, 0, 3};
    qm_Role1->StallLevel = 1;  // one kind may be priced
    StallCommand(kind, 0);
    TSetItemPriceForm* prices = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (prices = PriceList(kind)) && prices->Visible; }, 100));
    if (!row) return;
    ASSERT_TRUE(RunUntil([&] { return !prices->List->RowRects.empty(); }, 20));
    Settle();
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
    ASSERT_TRUE(RunUntil([] { return PetsView().B_DevilForm() != nullptr; }, 100));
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
          return PetsView().CastrateInfo() != nullptr;
        },
        600));
  }
  // The pet window's skill button, then the first life skill (the walking
  // pet has every one): the errand window.
  void PetErrands() {
    PetWindowButton(&Trf_PetForm::SkillButton);
    TPelk_PetSkillForm* skills = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (skills = PetsView().PetSkillForm()) && skills->Visible; }, 100));
    ASSERT_TRUE(OwnWalkingPet() && OwnWalkingPet()->LifeSkillExp[0] > 0);
    Settle();
    Click(TPoint{skills->Left + 60, skills->Top + 120 + 8});
  }
  // 183/27: a pet trade in which the other trader (20001) offers the pet
  // and the own character buys; the trade's item button: the item choice.
  void PetTradeItems() {
    ASSERT_TRUE(RunUntil([] { return qm_Role1->GetPetKind() != 0; }));
    qm_GameSet->Options[14] = 1;  // pet trade windows allowed
    std::string open(1, '\x1B');
    open += PackLong(20001) + PackLong(static_cast<uint32_t>(OwnManOrRoleId()));
    open += std::string(1, '\x3C') + PackLong(12000) + std::string{80, 20, 30, 40, 35, 25, 70, 0, 3};
    open += PackWord(LoopbackServer::kDemoPetKind);
    server.SendShort(0xB7, open);
    Trf_PetTradeForm* trade = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (trade = PetsView().PetTradeForm()) && trade->Visible; }, 100));
    ASSERT_EQ(trade->Side, 2);
    Settle();
    Click(TPoint{trade->Left + 443 + 12, trade->Top + 74 + 19});
  }
  // The server's list of the own mercenaries (183/7, not shown): one of
  // kind 1, then its slot made the current one (183/4).
  void HireMercenary() {
    std::string list{'\x07', '\x01', '\x01', '\x03'};
    list += "Ahu";
    list += std::string(1, '\x05') + PackLong(100) + PackLong(40) + PackLong(50) + std::string(1, '\x02');
    server.SendShort(0xB7, list);
    server.SendShort(0xB7, std::string{'\x04', '\x01'});
    ASSERT_TRUE(RunUntil([] { return qm_Role1->FMercenaryIndex == 1 && qm_Role1->GetMercenaryId() != 0; }, 100));
  }
  // The mercenary command (2019) with a mercenary following: its window.
  void MercenaryAttributes() {
    ASSERT_NO_FATAL_FAILURE(HireMercenary());
    qm_CommandForm->RunCommand(2019);
  }
  // The mercenary window's "更改行动模式": the mode chooser.
  void MercenaryModes() {
    ASSERT_NO_FATAL_FAILURE(MercenaryAttributes());
    Trf_MercenaryForm* form = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (form = PetsView().MercenaryForm()) && form->Visible; }, 100));
    Settle();
    Click(TPoint{form->Left + 380, form->Top + 360});
  }
  // The companions' service 24, answered by the server's list of the
  // mercenaries to claim (183/3): the claim list.
  void MercenaryClaims() {
    NpcService(24, nullptr);
    std::string list{'\x03', '\x01', '\x02', '\x03'};
    list += "Bai";
    list += std::string(1, '\x07') + PackLong(300) + PackLong(60) + PackLong(70) + std::string(1, '\x01');
    server.SendShort(0xB7, list);
  }
  // 169/186: the first guardian god with 5 points, its token used, then the
  // god window's points button: the point allocation.
  void GuardianGodPoints() {
    std::string gods(48, '\0');
    gods[0] = 1;    // kind
    gods[1] = 3;    // level
    gods[9] = 90;   // piety
    gods[10] = 5;   // points
    server.SendShort(0xA9, std::string(1, '\xBA').append(gods));
    ASSERT_TRUE(RunUntil([] { return ListsView().DeitySlotToFill(0).Kind == 1; }, 100));
    UseItem(37186);
    TZor_God_Angel* god = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (god = PetsView().GodAngelForm()) && god->Visible; }, 100));
    Settle();
    Click(Centre(god->Buttons[6]));
  }
  // The allocation with one point given, confirmed: its question.
  void GuardianGodQuestion() {
    ASSERT_NO_FATAL_FAILURE(GuardianGodPoints());
    TZor_God_Angel_Point* points = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (points = PetsView().GodAngelPointForm()) && points->Visible; }, 100));
    Settle();
    Click(Centre(points->AddButtons[1]));
    ASSERT_EQ(points->Pending[1], 1);
    Click(Centre(points->ConfirmButton));
  }
  // The own role leads organisation 7; an organisation command's question
  // (5026 merge, 5027 dissolve). With `clicked` the player then clicks the
  // question's prompt, so that the name box no longer holds the focus.
  void OrganisationQuestion(int32_t command, Tqm_GrBasic* (*question)(), bool clicked) {
    qm_Role1->SetOwnOrgId(7);
    Tqm_Organization* org = qm_OrgManager->Items(qm_OrgManager->AddSlot(7));
    org->Name = "GreenHall";
    org->Members[0] = {static_cast<uint32_t>(OwnMan()->Id), 1};
    qm_CommandForm->RunCommand(command);
    ASSERT_TRUE(RunUntil([&] { return question() != nullptr; }, 100));
    if (!clicked) return;
    Settle();
    Click(TPoint{question()->Left + 100, question()->Top + 60});
    ASSERT_EQ(qm_MenuHandler->Active, question());
  }
  // The timed stall's term of one day (189/54).
  void StallTerm() {
    if (qm_ControlForm->StallFirstPeriod != 0) return;
    const double days = 1.0;
    std::string term(sizeof days, '\0');
    std::memcpy(term.data(), &days, sizeof days);
    server.SendShort(0xBD, std::string(1, '\x36') + term);
    ASSERT_TRUE(RunUntil([] { return qm_ControlForm->StallFirstPeriod != 0; }, 100));
  }
  // The timed stall's set-up command 2 with a priced good (the set-up
  // brings the stall's term): the stall's carpet and style.
  void StallStyle() {
    qm_Role1->Stall[0] = RoleStallRec{11001, 0, 0, 3, 100, 0, 0};
    // The role stands where the stall has room.
    int32_t freeX = -1, freeY = -1;
    ASSERT_TRUE(shelltest::FindStallRoom(StallKind::Timed, freeX, freeY));
    OwnMan()->PlaceAt(freeX, freeY, 4);
    StallCommand(StallKind::Timed, 2);
  }
};

// The stall kind's price list.
TSetItemPriceForm* PriceList(StallKind kind) {
  if (kind == StallKind::Timed) return TradeView().TimedStallPriceList();
  return TradeView().TradeLevelStallPriceList();
}

// The organisation merge's name question and the shared (masked) text
// question while they ask.
Tqm_GrBasic* MergeQuestion() {
  Trf_TextInputForm* form = PetsView().RfTextInputForm();
  return form && form->Asking() ? Shown(form) : nullptr;
}
Tqm_GrBasic* SharedQuestion() { return TextInputForm && TextInputForm->Asking() ? Shown(TextInputForm) : nullptr; }

const PetStallCase kCases[] = {
    {"costume list", [](PetStallExitsTest& t) { t.UseItem(58012); },
     [] { return Shown(PetsView().CutBBInfoForm()); },
     [] { return PetsView().CutBBInfoForm()->CancelButton; }},
    {"appearance", [](PetStallExitsTest& t) { t.UseItem(40759); },
     [] { return Shown(PetsView().FaceOffForm()); }, [] { return PetsView().FaceOffForm()->CancelButton; }},
    {"sky lantern", [](PetStallExitsTest& t) { t.UseItem(40497); },
     [] { return Shown(PetsView().AirLightForm()); }, [] { return PetsView().AirLightForm()->CloseButton; }},
    {"pet bag", [](PetStallExitsTest& t) { t.PetBag(); }, [] { return Shown(PetsView().PetBankForm()); },
     [] { return PetsView().PetBankForm()->CloseButton; }},
    // The points window leaves the pet window open, not modal.
    {"pet points", [](PetStallExitsTest& t) { t.PetWindowButton(&Trf_PetForm::PointButton); },
     [] { return PetsView().PetForm() ? Shown(PetsView().PetForm()->PointForm) : nullptr; },
     [] { return PetsView().PetForm()->PointForm->CancelButton; }},
    // The skill button of a pet that has learnt skills: its skill window.
    {"pet skills", [](PetStallExitsTest& t) { t.PetWindowButton(&Trf_PetForm::SkillButton); },
     [] { return Shown(PetsView().PetSkillForm()); }, [] { return CloseBoxOf(PetsView().PetSkillForm()); }},
    {"pet money", [](PetStallExitsTest& t) { t.PetMoney(); }, [] { return Shown(PetsView().PetMoneyForm()); },
     [] { return PetsView().PetMoneyForm()->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(PetsView().PetBankForm()); }},
    {"stall hawking", [](PetStallExitsTest& t) { t.StallCommand(StallKind::TradeLevel, 1); },
     [] { return Shown(TradeView().TradeLevelStallHawkingWindow()); },
     [] { return TradeView().TradeLevelStallHawkingWindow()->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(TradeView().TradeLevelStallSetUpWindow()); }},
    {"stall money", [](PetStallExitsTest& t) { t.StallCommand(StallKind::Timed, 5); },
     [] { return Shown(TradeView().StallMoneyWindow()); },
     [] { return TradeView().StallMoneyWindow()->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(TradeView().TimedStallSetUpWindow()); }},
    {"stall prices", [](PetStallExitsTest& t) { t.StallPrices(false); },
     [] { return Shown(TradeView().TradeLevelStallPriceList()); },
     [] { return CloseBoxOf(TradeView().TradeLevelStallPriceList()); },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(TradeView().TradeLevelStallSetUpWindow()); }},
    {"stall price input", [](PetStallExitsTest& t) { t.StallPrices(true); },
     [] { return Shown(TradeView().TradeLevelStallPriceInput()); },
     [] { return TradeView().TradeLevelStallPriceInput()->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(TradeView().TradeLevelStallPriceList()); }},
    // The set-up windows close by their close box.
    {"stall set up", [](PetStallExitsTest& t) { t.StallSetUp(StallKind::TradeLevel); },
     [] { return Shown(TradeView().TradeLevelStallSetUpWindow()); },
     [] { return CloseBoxOf(TradeView().TradeLevelStallSetUpWindow()); }},
    {"timed stall set up", [](PetStallExitsTest& t) { t.StallSetUp(StallKind::Timed); },
     [] { return Shown(TradeView().TimedStallSetUpWindow()); },
     [] { return CloseBoxOf(TradeView().TimedStallSetUpWindow()); }},
    {"timed stall hawking", [](PetStallExitsTest& t) { t.StallCommand(StallKind::Timed, 1); },
     [] { return Shown(TradeView().TimedStallHawkingWindow()); },
     [] { return TradeView().TimedStallHawkingWindow()->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(TradeView().TimedStallSetUpWindow()); }},
    {"timed stall prices", [](PetStallExitsTest& t) { t.StallPrices(false, StallKind::Timed); },
     [] { return Shown(TradeView().TimedStallPriceList()); },
     [] { return CloseBoxOf(TradeView().TimedStallPriceList()); },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(TradeView().TimedStallSetUpWindow()); }},
    {"timed stall price input", [](PetStallExitsTest& t) { t.StallPrices(true, StallKind::Timed); },
     [] { return Shown(TradeView().TimedStallPriceInput()); },
     [] { return TradeView().TimedStallPriceInput()->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(TradeView().TimedStallPriceList()); }},
    {"stall buyer", [](PetStallExitsTest& t) { t.StallBuyer(); },
     [] { return Shown(TradeView().TimedStallBuyWindow()); },
     [] { return TradeView().TimedStallBuyWindow()->CancelButton; }},
    {"jail list", [](PetStallExitsTest& t) { t.JailList(); },
     [] { return Shown(PetsView().PureListForm()); }, [] { return PetsView().PureListForm()->CloseButton; }},
    {"message box", [](PetStallExitsTest& t) { t.PublicEnemyAnswer(); }, [] { return Shown(qm_MessageForm); },
     [] { return qm_MessageForm->OkButton; }},
    {"little ghost", [](PetStallExitsTest& t) { t.LittleGhost(); }, [] { return Shown(PetsView().B_DevilForm()); },
     [] { return PetsView().B_DevilForm()->CloseButton; }},
    {"castration", [](PetStallExitsTest& t) { t.Castration(); }, [] { return Shown(PetsView().CastrateInfo()); },
     [] { return PetsView().CastrateInfo()->CancelButton; }},
    // The pet trainer's service 80: the life skill to develop.
    {"pet skill choice", [](PetStallExitsTest&) { NpcService(80, nullptr); },
     [] { return Shown(PetsView().SelSkillForm()); },
     [] { return FirstButtonOf(PetsView().SelSkillForm()); }},
    {"pet errands", [](PetStallExitsTest& t) { t.PetErrands(); },
     [] { return Shown(PetsView().PetLifeSkillForm()); },
     [] { return CloseBoxOf(PetsView().PetLifeSkillForm()); }},
    // The trade stays open, no longer modal.
    {"pet trade items", [](PetStallExitsTest& t) { t.PetTradeItems(); },
     [] { return Shown(PetsView().ItemSelectForm()); },
     [] { return CloseBoxOf(PetsView().ItemSelectForm()); }},
    {"mercenary", [](PetStallExitsTest& t) { t.MercenaryAttributes(); },
     [] { return Shown(PetsView().MercenaryForm()); }, [] { return PetsView().MercenaryForm()->CloseButton; }},
    // The chooser's close box ends the modal state; the mercenary window
    // under it closes by its close box.
    {"mercenary modes", [](PetStallExitsTest& t) { t.MercenaryModes(); },
     [] { return Shown(PetsView().MercenaryListForm()); },
     [] { return PetsView().MercenaryListForm()->CloseButton; }, nullptr,
     [] { return static_cast<Tqm_GrBasic*>(PetsView().MercenaryForm()->CloseButton); }},
    {"mercenary hire list", [](PetStallExitsTest&) { PetStallExitsTest::Service27(1, 0); },
     [] { return Shown(PetsView().MercenaryForm()); }, [] { return PetsView().MercenaryForm()->CancelButton; }},
    {"mercenary claim list", [](PetStallExitsTest& t) { t.MercenaryClaims(); },
     [] { return Shown(PetsView().MercenaryForm()); }, [] { return PetsView().MercenaryForm()->CancelButton; }},
    {"guardian god points", [](PetStallExitsTest& t) { t.GuardianGodPoints(); },
     [] { return Shown(PetsView().GodAngelPointForm()); },
     [] { return PetsView().GodAngelPointForm()->CloseButton; }},
    // "No" to the allocation's question: the allocation is back, modal, and
    // closes by its close box.
    {"guardian god points question", [](PetStallExitsTest& t) { t.GuardianGodQuestion(); },
     [] { return Shown(qm_OKCancelForm); }, [] { return qm_OKCancelForm->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(PetsView().GodAngelPointForm()); },
     [] { return static_cast<Tqm_GrBasic*>(PetsView().GodAngelPointForm()->CloseButton); }},
    {"organisation merge", [](PetStallExitsTest& t) { t.OrganisationQuestion(5026, MergeQuestion, false); },
     MergeQuestion, [] { return PetsView().RfTextInputForm()->CancelButton; }},
    {"organisation merge clicked", [](PetStallExitsTest& t) { t.OrganisationQuestion(5026, MergeQuestion, true); },
     MergeQuestion, [] { return PetsView().RfTextInputForm()->CancelButton; }},
    {"organisation dissolve", [](PetStallExitsTest& t) { t.OrganisationQuestion(5027, SharedQuestion, false); },
     SharedQuestion, [] { return TextInputForm->CancelButton; }, nullptr, nullptr, nullptr, 1, true},
    {"organisation dissolve clicked", [](PetStallExitsTest& t) { t.OrganisationQuestion(5027, SharedQuestion, true); },
     SharedQuestion, [] { return TextInputForm->CancelButton; }},
    {"stall style", [](PetStallExitsTest& t) { t.StallStyle(); },
     [] { return Shown(PetsView().ZorFaceOffForm2()); },
     [] { return PetsView().ZorFaceOffForm2()->CancelButton; }},
};

TEST_P(PetStallExitsTest, TheWindowClosesAndGivesTheModalStateBack) {
  const auto& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  InEnteredGame(this, Entry::TownQuietly, [&c, way](auto& t) {
    t.LeaveModal(c, way);
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, PetStallExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

// The pet skill choice's one button is a plain button: over it the pointer
// stays the arrow (a close box would show its own cursor).
TEST_F(PetStallExitsTest, OverTheSkillChoicesButtonThePointerStaysTheArrow) {
  InEnteredGame(this, Entry::TownQuietly, [](auto& t) {
    const auto choice = std::find_if(std::begin(kCases), std::end(kCases),
                                     [](const auto& c) { return std::string(c.name) == "pet skill choice"; });
    ASSERT_NE(choice, std::end(kCases));
    ASSERT_NO_FATAL_FAILURE(t.OpenModal(*choice));
    Tqm_GrBasic* button = FirstButtonOf(PetsView().SelSkillForm());
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(t.HoverOn(*button));
    EXPECT_EQ(qm_Cursor->CurrentCursor, 0);
  });
}

}  // namespace pet_stall_exits
}  // namespace shelltest
