// The real program, headless, trading its Q-pet with the loopback server's
// second trader: the trader lists its items, names its price and confirms;
// the own confirmation completes the trade.
#include "features/pets/rf_pettradeform.h"
#include "program_loopback_fixture.h"
#include <SDL.h>
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/pet.h"
#include "support/views/pets_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace pet_trade_program_test {

using PetTradeProgramTest = ProgramLoopbackTest;

// The notice ticker of the message log holds the line.
bool NoticeShown(const std::string& text) {
  if (!qm_NoteForm) return false;
  for (const auto& n : qm_NoteForm->Notices)
    if (n.text == text) return true;
  return false;
}

TEST_F(PetTradeProgramTest, TheSecondTraderPaysMoneyAndItemsForTheOwnPet) {
  using loopback::LoopbackServer;
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_Role1->GetPetKind() == LoopbackServer::kDemoPetKind; }));
  ASSERT_NE(qm_GameSet, nullptr);
  qm_GameSet->Options[14] = 1;
  const uint32_t money = qm_Role1->FMoney;
  const int32_t potions = qm_Role1->CountItem(LoopbackServer::kDemoPotion);

  SendPetTradeRequest(*qm_MsgSender, 20001);
  ASSERT_TRUE(RunUntil([] {
    return PetsView().PetTradeForm() && PetsView().PetTradeForm()->Visible &&
           PetsView().PetTradeForm()->PartnerConfirmed;
  }));
  Trf_PetTradeForm& trade = *PetsView().PetTradeForm();
  EXPECT_EQ(trade.Side, 1);
  EXPECT_EQ(trade.Offered.Kind, LoopbackServer::kDemoPetKind);
  EXPECT_EQ(trade.Price, static_cast<int32_t>(LoopbackServer::kPetTradePrice));
  ASSERT_EQ(trade.PetList.size(), 1u);
  EXPECT_EQ(trade.ItemList.size(), static_cast<size_t>(LoopbackServer::kPetTradeItemCount));
  EXPECT_EQ(trade.OwnConfirmation, 0);

  trade.ConfirmClick();
  ASSERT_TRUE(RunUntil([] { return NoticeShown("完成Q宝交易!"); }));
  EXPECT_FALSE(trade.Visible);
  EXPECT_EQ(qm_Role1->FMoney, money + LoopbackServer::kPetTradePrice);
  EXPECT_EQ(qm_Role1->CountItem(LoopbackServer::kDemoPotion), potions + LoopbackServer::kPetTradeItemCount);
}

// The command panel's pet trade (2018) arms the pick of the trade partner
// with cursor 6.
TEST_F(PetTradeProgramTest, ThePanelsPetTradeArmsThePartnerPickWithCursorSix) {
  using loopback::LoopbackServer;
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(
      RunUntil([] { return OwnMan() && OwnMan()->Pet && qm_Role1->GetPetKind() == LoopbackServer::kDemoPetKind; }));
  qm_GameSet->Options[14] = 1;
  CtrlKey(SDLK_4);
  ASSERT_TRUE(RunUntil([] { return qm_CommandForm->Visible; }, 20));
  Click(Centre(qm_CommandForm->PageTabs[2]));
  Click(Centre(qm_CommandForm->CommandButtons[2][2]));  // 2018
  ASSERT_TRUE(RunUntil([] { return !qm_CommandForm->Visible; }, 20));
  EXPECT_EQ(qm_Cursor->PickMode, 1);
  EXPECT_EQ(qm_Cursor->CurrentCursor, 6);
}

}  // namespace pet_trade_program_test
}  // namespace shelltest
