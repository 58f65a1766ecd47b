// The real program, headless, against the loopback server: the modal
// windows of the pet trade, the pet shop and care list, the bank and its
// collection backpack, the materials shop, the auction house, the
// stored-value card market, the escort agency and the recipe choice let the
// player out by their button and by Esc, and afterwards a click on the
// ground walks the own character again.
#include <SDL.h>

#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "features/auction/tzor_monthcard.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/auction/wex_sellsselectobjform.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/bank/wex_backhandle.h"
#include "features/bank/wex_bankitemform.h"
#include "features/bank/wex_bankreciveobjform.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/lottery/wex_lotteryhandle.h"
#include "features/npcservices/npc_service.h"
#include "features/npctalk/qm_talkform.h"
#include "features/pets/rf_petlistform.h"
#include "features/pets/rf_petstoreform.h"
#include "features/pets/rf_pettradeform.h"
#include "features/trade/mib_zonestoreresform.h"
#include "graphics/qm_menuhandler.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/pet.h"
#include "support/views/auction_view.h"
#include "support/views/bank_view.h"
#include "support/views/crafting_view.h"
#include "support/views/escort_view.h"
#include "support/views/lottery_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/pets_view.h"
#include "support/views/trade_view.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace shop_exits {

class ShopExitsTest;

using namespace modal_exits;
// One modal window and the window the case leaves open under it.
using ShopCase = ExitCase<ShopExitsTest>;

class ShopExitsTest : public ModalExitTest<ShopExitsTest> {
 public:
  // The server's second trader asked for a pet trade: the trade opens with
  // the own pet on offer.
  void PetTrade() {
    ASSERT_TRUE(RunUntil([] { return qm_Role1->GetPetKind() != 0; }));
    qm_GameSet->Options[14] = 1;  // pet trade windows allowed
    SendPetTradeRequest(*qm_MsgSender, 20001);
  }
  // The pet shop's service, once the own pet has gone into care (its slot
  // stays in use, but no pet follows).
  void PetShop() {
    ASSERT_TRUE(RunUntil([] { return qm_Role1->FPetIndex != 0; }));
    server.SendShort(0xB7, std::string{'\x0D', '\x01'});
    ASSERT_TRUE(RunUntil([] { return qm_Role1->FPetIndex == 0; }));
    Step(5);
    NpcService(38, nullptr);
  }
  // 183/12: one pet in care, the list window asked for.
  void PetCareList() {
    std::string pet = std::string{'\x0C', '\x01', '\x00'} + PackWord(52001) + '\x03' + "Bob" + '\x28' + PackLong(100);
    for (uint8_t v : {60, 10, 5, 6, 7, 8, 70, 0, 0}) pet.push_back(static_cast<char>(v));
    pet += PackLong(0) + PackLong(0);
    for (int i = 0; i < 6; ++i) pet += PackLong(0);
    server.SendShort(0xB7, pet);
  }
  // The numbers lottery's service, a number typed into its first field.
  void NumbersLottery() {
    NpcService(27, nullptr);
    Step(2);
    program->Input().InjectText("12");
    Step(2);
    ASSERT_NE(LotteryView().LotteryWindow(), nullptr);
    ASSERT_EQ(LotteryView().LotteryWindow()->NumberEdits[0]->Text, "12");
  }
  // The crafting object's recipes (the spinning wheel's).
  void RecipeChoice() {
    ASSERT_TRUE(NpcHooks.OpenRecipeChoice);
    NpcHooks.OpenRecipeChoice(41003);
  }
  // 169/105: the stored-value card market, empty; its link "sell a card"
  // opens the listing form.
  void CardListing() {
    server.SendShort(0xA9, std::string(1, '\x69'));
    ASSERT_TRUE(RunUntil([] { return AuctionView().MonthCardList() != nullptr; }));
    Step(5);
    Click(TPoint{375, 463});
  }
  // Command 8002, then the sell button of the first channel: the item
  // choice of that channel.
  void AuctionSale() {
    qm_CommandForm->RunCommand(8002);
    ASSERT_TRUE(RunUntil([] { return Shown(AuctionView().AuctionWindow()) != nullptr; }, 50));
    Settle();
    Click(Centre(AuctionView().AuctionWindow()->SellButtons[0]));
  }
  // 185/40: the strong box keeper opens the storage window.
  void PorterStorage() { server.SendShort(0xB9, std::string(1, '\x28')); }
  // A storage box (item 37122) used; its menu's second row "2.存入": the
  // window where items are put in.
  void StorageBoxDeposit() {
    ASSERT_NO_FATAL_FAILURE(UseItem(37122));
    TDrel_Form* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = NpcTalkView().TextWindow()) && menu->Visible; }, 50));
    Settle();
    const TRect r = menu->DrawnRowRect(1);
    Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
  }
  // The escort agency's parcel jobs, chosen in its question.
  void EscortJobs() {
    NpcService(6, nullptr);
    ASSERT_TRUE(NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->OnAnswer);
    NpcTalkView().TalkWindow()->OnAnswer(0);  // parcels
  }
};

const ShopCase kCases[] = {
    // The close box cancels the trade; the server's cancellation closes it.
    {"pet trade", [](ShopExitsTest& t) { t.PetTrade(); }, [] { return Shown(PetsView().PetTradeForm()); },
     [] { return PetsView().PetTradeForm()->CloseButton; }},
    {"pet shop", [](ShopExitsTest& t) { t.PetShop(); }, [] { return Shown(PetsView().PetStoreForm()); },
     [] { return PetsView().PetStoreForm()->CloseButton; }},
    {"pet care list", [](ShopExitsTest& t) { t.PetCareList(); }, [] { return Shown(PetsView().PetListForm()); },
     [] { return PetsView().PetListForm()->CancelButton; }},
    {"recipe choice", [](ShopExitsTest& t) { t.RecipeChoice(); },
     [] { return Shown(CraftingView().RecipeWindow()); },
     [] { return CraftingView().RecipeWindow()->CloseButton; }},
    {"bank deposit", [](ShopExitsTest&) { NpcService(9, nullptr); },
     [] { return Shown(BankView().BankItemForm()); }, [] { return BankView().BankItemForm()->CloseButton; }},
    {"bank withdrawal", [](ShopExitsTest&) { NpcService(10, nullptr); },
     [] { return Shown(BankView().BankReciveObjForm()); },
     [] { return BankView().BankReciveObjForm()->CloseButton; }},
    {"collection backpack", [](ShopExitsTest&) { qm_CommandForm->RunCommand(8022); },
     [] { return BankView().BackHandle() ? Shown(BankView().BackHandle()->Form) : nullptr; },
     [] { return BankView().BackHandle()->Form->CloseButton; }},
    {"materials shop", [](ShopExitsTest&) { NpcService(37, nullptr); },
     [] { return Shown(TradeView().MaterialsWindow()); },
     [] { return CloseBoxOf(TradeView().MaterialsWindow()); }},
    {"auction", [](ShopExitsTest&) { qm_CommandForm->RunCommand(8002); },
     [] { return Shown(AuctionView().AuctionWindow()); },
     [] { return AuctionView().AuctionWindow()->CloseButton; }},
    // The listing form's cancel gives the modal state to no other window.
    {"card listing", [](ShopExitsTest& t) { t.CardListing(); },
     [] { return Shown(AuctionView().CardPriceWindow()); },
     [] { return AuctionView().CardPriceWindow()->CancelButton; }, nullptr,
     [] { return AuctionView().MonthCardList() ? AuctionView().MonthCardList()->CloseButton : nullptr; }},
    {"escort jobs", [](ShopExitsTest& t) { t.EscortJobs(); },
     [] { return Shown(EscortView().BodyGaurdListCanSendForm()); },
     [] { return EscortView().BodyGaurdListCanSendForm()->CloseButton; }},
    // The item choice gives the modal state back to the auction house.
    {"auction sale", [](ShopExitsTest& t) { t.AuctionSale(); },
     [] { return Shown(AuctionView().BatchWindow()); },
     [] { return CloseBoxOf(AuctionView().BatchWindow()); },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(AuctionView().AuctionWindow()); },
     [] { return AuctionView().AuctionWindow()->CloseButton; }},
    // 185/40: the strong box's storage window.
    {"porter storage", [](ShopExitsTest& t) { t.PorterStorage(); },
     [] { return Shown(BankView().PelkSaveStuffForm()); },
     [] { return CloseBoxOf(BankView().PelkSaveStuffForm()); }},
    {"storage box deposit", [](ShopExitsTest& t) { t.StorageBoxDeposit(); },
     [] { return Shown(BankView().ZorSaveStuffForm()); },
     [] { return CloseBoxOf(BankView().ZorSaveStuffForm()); }},
    // The numbers lottery's cancel buys nothing; Esc only empties the
    // field typed into.
    {"numbers lottery", [](ShopExitsTest& t) { t.NumbersLottery(); },
     [] { return Shown(LotteryView().LotteryWindow()); },
     [] { return LotteryView().LotteryWindow()->CancelButton; }, nullptr, nullptr, nullptr, 1, true},
};

TEST_P(ShopExitsTest, TheWindowClosesAndTheGameTakesInputAgain) {
  const ShopCase& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  InEnteredGame(this, Entry::TownQuietly, [&c, way](auto& t) {
    ASSERT_NO_FATAL_FAILURE(t.LeaveModal(c, way));
    t.ExpectTheGroundWalks();
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

}  // namespace shop_exits
}  // namespace shelltest
